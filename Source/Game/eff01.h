// Effect 01: a fighter's extra sprite part.
#pragma once
#include "PLCNT.h"

// Creates the part of place 0..3; -1 when the effect pool is full.
s32 effect_01_init(PLW *wk, s16 place);

// Colour of a part row by its colour entry (see eff01.cpp).
extern const s16 parts_colcd_table[14];
