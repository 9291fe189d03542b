// Effect K6: a select-screen side panel.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_K6_init(s16 PL_id, s16 dir_old, s16 cg_type, s16 option);
