// Effect A5: the select timer.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_A5_init(void);
