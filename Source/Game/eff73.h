// Effect 73: four props.
#pragma once
#include "EFFECT.h"

s32 effect_73_init(WORK *wk);
