// Ranking name entry.
#pragma once
#include "types.h"

// Per-player name-entry work.
typedef struct NAME_WK {
    s8 type;
    s8 form;
    s8 end_flag[4];
    s16 dmm;
    s16 id;
    s16 r_no_0;
    s16 r_no_1;
    u8 rank_in;
    u8 reserved_15;
    s16 rank_status;
    s16 rank;
    s16 status;
    s16 index;
    s16 timer;
    s16 code[4];
    s16 old_code[4];
    s16 count1[2];
    s8 count2[2];
    s16 wait_cnt;
} NAME_WK;
KS_SIZE(NAME_WK, 50);
KS_OFFSET(NAME_WK, timer, 24);

extern NAME_WK name_wk[2];
// Per side: 1 in the frame the entry finished.
extern s8 Name_Input_f[2];
// Per side: the letter codes of the entered name.
extern u8 rank_name_w[2][4];
// Per side: total input time left, the finish countdown, and 1 once the
// entry has been set up (the entry task clears it with the name work).
extern s16 name_limit_timer[2];
extern s16 naming_cnt[2];
extern s16 Name_00[2];

// Blink work of one letter slot.
typedef struct SC_NAME_WK {
    s8 type;
    s8 n_disp_flag;
    s16 c_cnt; // frames into the blink cycle
    s8 r_no_0;
    s8 r_no_1;
    s16 f_cnt;
    u8 tenmetsu_flag; // 1 while the letter is hidden
    u8 tenmetsu_place;
    u8 reserved_10[2];
} SC_NAME_WK;
KS_SIZE(SC_NAME_WK, 12);
extern SC_NAME_WK sc_name_wk[2][4];

// Per side: the finish flash's colour, frames left in its pair, pair index
// and on flag.
extern u8 ne_col[2];
extern s16 ne_timer[2];
extern u8 ne_pointer[2];
extern u8 ne_flash_flag[2];

// The letter wheel: 47 positions and the font letter code of each.
enum {
    NAME_WHEEL = 47,
    NAME_BLANK = 44,  // position of the blank
    NAME_DELETE = 45, // position of the delete mark
    NAME_END = 46,    // position of the end mark
    NAME_EMPTY = 47,  // an empty cell, not on the wheel
};
extern const s8 name_code_tbl[NAME_WHEEL];
// The wheel positions of the three letters no name may spell.
extern const u8 name_slang_tbl[17][3];
// The finish flash: {colour, frames}; 255 frames ends it.
extern const u8 ne_color_tbl[8][2];
// First row of each ranking table.
extern const s16 rank_stage_tbl[4];

// One frame of a side's name entry and its drawing; 1 in the frame it ends.
s32 Name_Input(s16 PL_id);
// 1 from an entry's set-up until it reports its end.
s32 name_entry_runs(void);
// 1 when the three wheel positions spell a refused name.
s32 name_slang_check(const s16 *code);
