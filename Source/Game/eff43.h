// Effect 43: a select-screen frame.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_43_init(s16 Time, s16 option);
