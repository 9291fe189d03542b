// Effect H9: the ball stage's count of balls still to come.
#pragma once
#include "types.h"

struct WORK;
// Starts it for fighter wk; -1 when no slot is free.
s32 effect_H9_init(struct WORK *wk);
