// Fighter 9's move routines: the rock sets.
#pragma once
#include "types.h"

// Fighter 9's small rock set.
extern s16 felskiwa_pos_hosei[4][6];
// Fighter 9's large rock set.
extern s16 felskiwa_pos_hosei2[8][6];
