// Effect D9: a fighter's colour flash.
#pragma once
#include "EFFECT.h"

s32 effect_D9_init(PLW *wk, s16 kind);
