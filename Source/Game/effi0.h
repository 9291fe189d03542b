// Effect I0: pebbles and their extra pieces.
#pragma once
#include "EFFECT.h"

s32 setup_koishi_extra(PLW *wk, s16 n);
