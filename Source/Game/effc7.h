// Effect C7: the parry sign.
#pragma once
#include "EFFECT.h"

s32 effect_C7_init(PLW *wk, s16 variant);
// Shared with F8: the creator on list 2 and the first pass by a sign table.
s32 parry_sign_init(PLW *wk, s16 variant, s16 id);
void parry_sign_setup(WORK_Other *ewk, const s16 (*table)[20][2], s16 anim);
