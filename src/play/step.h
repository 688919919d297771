// The play step: one frame of play, from moving the ship to collecting items.
#pragma once

// One step of the play field: moves, spawns, fires, collides, scores, damages
// and heals, in that order. Visits every slot and allocates nothing.
void PlayStep();
