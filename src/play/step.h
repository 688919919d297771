// The play step: one frame of play, from moving the ship to collecting items.
#pragma once

#include <cstdint>

// One step of the play field: moves, spawns, fires, collides, scores, damages
// and heals, in that order. Visits every slot and allocates nothing.
void PlayStep();

// The counts of the play field, kept inside int32 without changing anything
// that happens within range.
int32_t NextSpawnTimer(int32_t timer);
int32_t AddScore(int32_t score, int32_t points);
