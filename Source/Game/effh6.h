// Effect H6: one credits line.
#pragma once
#include "types.h"

// A line showing `str` at (x, y) for `timer` frames; a text beginning with
// "#" shows a picture chosen by `value`. 0, or -1 when the pool is full.
s32 effect_H6_init(s16 timer, const char *str, s16 x, s16 y, s16 value);
