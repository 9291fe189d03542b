// Effect 56.
#pragma once
#include "types.h"

// Winner message.
s32 effect_56_init(s16 type, s16 kill);
