// Effect A6: the next opponent's talk text beside the versus portraits.
#pragma once
#include "EFFECT.h"
#include "types.h"

// The talk of the human side's fighter beside balloon mwk (its dir_old 66
// or 67 says which); -1 when the pool has no free work.
s32 effect_A6_init(WORK *mwk);
// 1 while the human side's pad holds start.
s32 check2_A6_shortcut(void);
// Sets the talk work's common fields.
void wwwk_set(WORK_Other_CONN *ewk);

// Per fighter two halves of 16 pairs (message, frames): a message 0 hides
// the text, a negative frame count ends the talk.
extern const s16 effA6_pl2_data_tbl[20][64];
