// Combo records of both fighters (the fighter records point at them) and the
// combo scoring and window tables.
#include "cmb_win.h"

ComboType combo_type[2];
ComboType remake_power[2];

const u16 combo_score_tbl[12][2] = {
    {300, 200},   {500, 400},   {1000, 600},  {1000, 600},  {2000, 800},  {3000, 600},
    {4000, 800},  {5000, 1000}, {6000, 2000}, {8000, 2000}, {9000, 3000}, {10000, 4000},
};
// Side 0 slides in from the right edge, side 1 from the left.
const u8 cmb_pos_tbl[2][21] = {
    {47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
};
const u8 cmb_window_move_tbl[7] = {12, 16, 20, 16, 12, 10, 12};
const u8 cmb_window_time_tbl[7] = {28, 40, 60, 60, 50, 50, 24};
