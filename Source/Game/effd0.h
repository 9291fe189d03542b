// Effect D0: a thrown prop.
#pragma once
#include "EFFECT.h"

s32 effect_D0_init(WORK *wk);

// The wipe rule of the dropped objects (D0, D1): while a wipe runs the
// object marks itself; the first pass without it hides a marked object and
// the next frees it. 1 when the object is gone or going.
s32 dropped_wipe_check(WORK *w);
