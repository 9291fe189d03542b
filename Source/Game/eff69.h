// Effect 69: a frame panel of the select screen (slots 0 to 4).
#pragma once
#include "types.h"

// Refuses panels 3 and 4 in the trainings (returns 0, makes nothing); -1
// when the pool has no free work.
s32 effect_69_init(s16 dir_old);

// Places of slots 0 to 10 (panels 0-4, timer digits 5-10); x + 512.
extern const s16 Pos_Data_69[11][2];
