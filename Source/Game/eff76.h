// Effect 76.
#pragma once
#include "types.h"

// A caption line of the result screens.
s32 effect_76_init(s16 dir_old);
