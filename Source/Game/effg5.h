// Effect G5: sweat and its extra pieces.
#pragma once
#include "EFFECT.h"

s32 setup_ase_extra(PLW *wk, s16 n);
