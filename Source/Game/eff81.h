// Effect 81.
#pragma once
#include "types.h"

// The special challenger screen after Time frames.
s32 effect_81_init(s16 Time);
