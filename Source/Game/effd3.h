// Effect D3: the special KO finishes, with the large sprite (effect 20), the
// two text sprites (L9) and the sixteen flying sprites (G8).
#pragma once
#include "EFFECT.h"

extern const u32 ake_color[13];
extern const s16 ake_timer_tbl[13];
extern const s32 effg8_sp_tbl[16][4];

// The finish controller of kind 0 (the white dawn) or 1 (the black screen
// with the large sprite).
s32 effect_D3_init(s16 kind);
s32 effect_20_init(WORK_Other *oya);
s32 effect_L9_init(WORK_Other *oya, s16 text);
s32 effect_G8_init(void);
// 1 when the flying sprite is outside 88..296 by 64..208.
s32 effg8_range_check(WORK *wk);
