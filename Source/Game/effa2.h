// The challenger banner.
#pragma once
#include "types.h"
s32 effect_A2_init(s16 dir_old);
