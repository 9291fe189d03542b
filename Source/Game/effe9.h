// Effect E9: the four black frame bars of the ending screen.
#pragma once
#include "types.h"

s32 effect_E9_init(void);
