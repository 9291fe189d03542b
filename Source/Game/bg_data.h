// Tables of the stages: programs, layer counts, camera bounds and parallax
// ratios, chip masks, depths and the chip animation rows and scripts.
#pragma once
#include "types.h"

extern const s8 bg_index_tbl[22][3];
extern const u8 use_scr[22];
extern const u8 use_real_scr[22];
extern const u8 stage_opaque[22];
extern const s16 limit_tbl3[22][3][4];
extern const s32 msp[22][3][2];
extern const s32 msp2[7][3][2];
extern const s32 bg_pos_tbl2[7][3][2];
extern const u8 use_scr2[7];
extern const u8 use_family[22];

// Chips of each stage's textured layers (bit 31 first) and its animation chips.
extern const u32 bgtex_stage_gbix[22][3];
extern const u8 rewrite_scr[22];
extern const u32 stage_priority[22];
// Menu backgrounds: chip masks, file entries of the set chips, palettes, depths.
extern const u32 bgtex_etc_gbix[7];
extern const s16 etcBgGixCnvTable[7][16];
extern const s32 etcBgPalCnvTable[7];
extern const u32 etc_bg_priority[7];

// Plain chip animations: one row per animated chip; rows per stage (-1 ends).
typedef struct BGRW_ROW {
    u8 layer;
    s16 chip;
    const s16 *script;
} BGRW_ROW;
extern const BGRW_ROW bgrw_data_tbl[20];
extern const s8 bgrw_on[22][8];
// Chips the group scripts of stages 3 and 19 replace, and their random tables.
extern const s16 stage03rw_data_tbl[13];
extern const s16 stage19rw_data_tbl[4];
extern const s8 stage03_flash_tbl[16];
extern const s8 stage19_loop_tbl1[16];
extern const s8 stage19_loop_tbl2[16];

// Plain scripts: {frames, texture} pairs ended by -1.
extern const s16 rw070[9];
extern const s16 rw071[9], rw072[9], rw073[9];
extern const s16 rw080[9], rw081[9], rw082[9], rw083[9];
extern const s16 rw084[9], rw085[9], rw086[9], rw087[9];
extern const s16 rw032[9], rw033[9], rw034[9], rw035[9];
extern const s16 rw180[13], rw181[13];
extern const s16 rw140[5];
extern const s16 rw193[7];
// Group scripts: records {frames, textures...} ended by -1, and the colour of
// each record.
extern const s16 rw30[8 * 14 + 1];
extern const s16 rw31[2 * 14 + 1];
extern const u32 rw30col[8];
extern const u32 rw31col[2];
extern const s16 rw190[2 * 5 + 1];
extern const s16 rw191[2 * 5 + 1];
extern const s16 rw192[2 * 5 + 1];
