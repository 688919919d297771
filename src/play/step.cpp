#include "play/step.h"

void PlayStep() {}
