// Effect J4.
#pragma once
#include "types.h"

// Super-art screen shade.
s32 effect_J4_init(s16 data2);
