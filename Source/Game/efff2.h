// Effect F2: ten ending particles.
#pragma once
#include "types.h"

s32 effect_F2_init(void);
