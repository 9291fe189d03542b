// Effect E2: a fighter's element pieces.
#pragma once
#include "EFFECT.h"

s32 setup_accessories(PLW *wk, s16 data);
