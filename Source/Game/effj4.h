// Effect J4.
#pragma once
#include "types.h"

// Super-art screen shade.
s32 effect_J4_init(s16 data2);

struct WORK;
// The super-art shade from the creation table (the work is not used).
s32 setup_sa_shadow(struct WORK *wk, s16 time);
