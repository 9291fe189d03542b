// Effect M7: six figures that appear around the opponent and leap away.
#pragma once
#include "EFFECT.h"

// 0, or -1 at the first slot refused (the figures made so far stay).
s32 effect_M7_init(WORK *oya);
