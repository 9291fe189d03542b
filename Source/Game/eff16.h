// Effect 16: a set piece of the bonus stages.
#pragma once
#include "types.h"

struct WORK;
// Starts one set piece for fighter wk; -1 when no slot is free.
s32 effect_16_init(struct WORK *wk, s16 flag);
