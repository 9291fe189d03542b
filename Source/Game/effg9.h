// Effect G9: one puff of a trail.
#pragma once
#include "EFFECT.h"

s32 effect_G9_init(WORK_Other *trail);
