// Effect D0: a thrown prop.
#pragma once
#include "EFFECT.h"

s32 effect_D0_init(WORK *wk);
