// Effect 62: the translucent plate behind a menu title.
#pragma once
#include "EFFECT.h"

// The plate behind title mwk; -1 when the pool has no free work.
s32 effect_62_init(WORK *mwk, s16 ID);
