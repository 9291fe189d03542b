// Effect B0: eight ending particles.
#pragma once
#include "types.h"

s32 effect_B0_init(void);
