// Effect 27: the pieces a broken stage piece throws.
#pragma once
#include "EFFECT.h"

// The three pieces of piece table `table` (0 or 1) at the parent's place,
// owned by the parent; -1 at the first the pool refuses.
s32 effect_27_init(WORK *parent, s16 table);
