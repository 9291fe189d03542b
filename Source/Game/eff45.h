// Effect 45: the help message line of Message_Data[id].
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_45_init(s16 id, s16 sync_bg, s16 master_player);
