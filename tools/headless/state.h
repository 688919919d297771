// One pass's state as a line of JSON.
#pragma once

#include <string>

namespace runner {

// Appends the game's state after pass `pass` as one JSON object and a newline.
void AppendState(int pass, std::string* out);

}  // namespace runner
