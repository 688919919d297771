// The play step: one frame of play, from moving the ship to collecting items.
#pragma once

void PlayStep();
