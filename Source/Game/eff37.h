// Effect 37: a judge's face panel.
#pragma once
#include "EFFECT.h"

s32 effect_37_init(WORK *judge, s16 judge_char, s16 side);
