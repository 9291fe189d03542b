// Effect G5: sweat drops flung in a fan from a fighter.
#pragma once
#include "EFFECT.h"

// Drop set n (0-3; set 0 has none): -1 when the pool runs out or n is past
// the sets.
s32 setup_ase_extra(PLW *wk, s16 n);
