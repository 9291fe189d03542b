// Constant tables of the fighters' field limits, guard rules and directions.
#include "PLS01.h"

const s16 satse[20] = {32, 32, 28, 24, 32, 36, 40, 24, 28, 28, 24, 28, 28, 32, 30, 28, 28, 24, 36, 24};
const s16 sel_hosei_tbl_ix[20] = {29, 45, 1, 5, 49, 13, 9, 21, 17, 25, 5, 1, 1, 29, 1, 33, 37, 41, 57, 53};

// Lever to forward (1) or back (2): facing left in the first half, facing
// right in the second; left and right together count as neither.
const u8 convert_saishin_lvdir[32] = {
    0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
};

const s16 guard_distance[4] = {48, 112, 256, 512};

const s16 chcgp_hos[20] = {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};

const s16 sel_hd_fg_hos[20][2] = {
    {0, 92}, {24, 76}, {8, 76}, {20, 64}, {0, 84}, {4, 80}, {8, 88}, {4, 68}, {0, 72}, {-16, 64},
    {20, 64}, {8, 76}, {8, 76}, {0, 92}, {8, 76}, {0, 76}, {14, 58}, {0, 104}, {4, 80}, {4, 87},
};

// Directions 5..26 call for the second standing guard; 6..25 while the
// fighter shows animation 29 of set 0.
const u16 dir32_sel_tbl[64] = {
    0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
};

const u16 dir32_rl_conv[32] = {
    0, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17,
    16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1,
};
const u16 dir16_rl_conv[16] = {0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

const u16 dir16_hddm[16] = {35, 35, 35, 32, 32, 32, 36, 36, 36, 36, 36, 32, 32, 32, 35, 35};
const u16 dir16_trdm[16] = {38, 38, 38, 37, 37, 37, 36, 36, 36, 36, 36, 37, 37, 37, 38, 38};

const u8 about_rno[5] = {0, 1, 2, 1, 2};
