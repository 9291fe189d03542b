// Effect B1: the parry marks of the ball stage.
#pragma once
#include "types.h"

struct WORK;
// The 20 parry marks of the CPU fighter wk: flag 1 the translucent back
// layer (with a sound as the marks appear), 0 the front; -1 when no slot is
// free.
s32 effect_B1_init(struct WORK *wk, s16 flag);
