// Effect F9: the ending texts.
#pragma once
#include "types.h"

// Resets the text state and records the fighter whose texts are shown.
void effect_F9_init(s16 end_pl_no);
// Shows text `mes_no` of the recorded fighter; 0, or -1 when the pool is full.
s32 Rewrite_End_Message(s16 mes_no);
