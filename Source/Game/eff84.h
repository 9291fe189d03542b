// Effect 84.
#pragma once
#include "types.h"

// Battle message: shows message_index while request_message is set, then clears it; non-zero when the pool is full.
s32 effect_84_init(void);
