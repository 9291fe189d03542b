// Effect J6: the piece under the hanging piece I4 of stage 15.
#pragma once
#include "EFFECT.h"

// The piece, owned by the hanging piece; -1 when the pool is full.
s32 effect_J6_init(WORK *hanging);
