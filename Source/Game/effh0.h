// Effect H0: a set piece of the ball stage.
#pragma once
#include "types.h"

struct WORK;
// Starts it for fighter wk; -1 when no slot is free.
s32 effect_H0_init(struct WORK *wk);
