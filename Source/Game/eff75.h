// Effect 75: the versus sign of the select and versus screens.
#pragma once
#include "types.h"

// First picture ID, on layer Target_BG; -1 when the pool has no free work.
s32 effect_75_init(s16 dir_old, s16 ID, s16 Target_BG);
