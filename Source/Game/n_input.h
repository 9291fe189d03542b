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
extern s8 Name_Input_f[2];
// Per side: the letter codes of the entered name.
extern u8 rank_name_w[2][4];
// One frame of a side's name entry; 1 when the name is done.
s32 Name_Input(s16 PL_id);
