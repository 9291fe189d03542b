// The name entry's work and tables, kept apart from the code so that a module
// reading them does not link the entry.
#include "n_input.h"

NAME_WK name_wk[2];
s8 Name_Input_f[2];
u8 rank_name_w[2][4];
s16 name_limit_timer[2];
s16 naming_cnt[2];
s16 Name_00[2];
SC_NAME_WK sc_name_wk[2][4];
u8 ne_col[2];
s16 ne_timer[2];
u8 ne_pointer[2];
u8 ne_flash_flag[2];

// A..Z, then the marks and the digits; 44 the blank, 45 "-" (delete) and
// 46 "." (end).
const s8 name_code_tbl[NAME_WHEEL] = {
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
    34, 35, 36, 72, 37, 38, 39, 40, 41, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  42, 46, 43, 44,
};

const u8 name_slang_tbl[17][3] = {
    {18, 4, 23}, {15, 4, 4},   {0, 7, 14},  {7, 8, 21},   {3, 8, 4},    {15, 8, 18},
    {10, 10, 10}, {15, 11, 14}, {8, 17, 0},  {0, 18, 18},  {14, 18, 8},  {4, 19, 0},
    {5, 20, 2},  {5, 20, 10},  {0, 20, 12}, {39, 39, 39}, {44, 44, 44},
};

const u8 ne_color_tbl[8][2] = {{22, 2}, {21, 2}, {20, 2}, {21, 2}, {22, 2}, {21, 2}, {20, 2}, {20, 255}};

const s16 rank_stage_tbl[4] = {0, 5, 10, 15};
