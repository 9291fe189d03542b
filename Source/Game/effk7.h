// Effect K7: fighter 18's metamorphosis object; -1 when it cannot be made.
#pragma once
#include "EFFECT.h"

s32 effect_K7_init(PLW *wk);
// Ends fighter 18's transformation at once (fighter number, data and colours
// back from My_char).
void K7_muriyari_metamor_rebirth(PLW *wk);
