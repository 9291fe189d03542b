// Effect 77: a super-art screen effect.
#pragma once
#include "EFFECT.h"

s32 effect_77_init(WORK *wk, s16 data);

// Cleared by the flash's creator.
extern s8 chk77_flag;
// Cleared on every frame of a flash.
extern s8 Flash_MT;
// {frames, colour entry} by the data byte; the panel colours (ARGB).
extern const s16 eff77_data_tbl[7][2];
extern const u32 eff77_col_tbl[2];
// Stage layer bits (1, 2, 4, 8) a flash or a special finish switches off,
// by stage 0..19.
extern const u8 ake_bg_off[20];
// The current stage's entry of ake_bg_off; 0 on the bonus stages.
u8 ake_bg_off_bits(void);
// Switches those layers back on, one bit at a time.
void ake_layers_on(void);
