// Effect H0: the ball stage's difficulty sign.
#pragma once
#include "types.h"

struct WORK;
// Starts it for fighter wk; -1 when no slot is free.
s32 effect_H0_init(struct WORK *wk);
