// Effect B1: a set piece of the ball stage.
#pragma once
#include "types.h"

struct WORK;
// Starts one set piece for fighter wk; -1 when no slot is free.
s32 effect_B1_init(struct WORK *wk, s16 flag);
