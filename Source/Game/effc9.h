// Effect C9: the judges' figures of a drawn round.
#pragma once
#include "EFFECT.h"

// One judge figure (judge 0..2), made beside fighter 0's record.
s32 effect_C9_init(PLW *wk, s16 judge);
// Chooses the judges' flags from the two fighters' grades.
void setup_EJG_index(void);
