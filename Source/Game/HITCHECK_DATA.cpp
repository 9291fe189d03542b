// Hit-check state of the frame, the red-parry windows and the fixed tables the
// hit check, the defence decision and the scoring read.
#include "HITCHECK.h"

WORK *q_hit_push[32];
s16 hpq_in;
HS hs[32];
s16 mkm_wk[32];
s16 *dmdat_adrs[11];
u8 ca_check_flag;
u8 aiuchi_flag;
s16 grdb[2][2][2];
s16 grdb2[2][2];
u8 paring_counter[2];

s16 blok_r_omake[4] = {-1, 0, 1, 2};
s16 stun_gauge_omake[4] = {0, 24, 32, 44};
s32 Score_Data[21] = {0,    100,  200,  300,  400,  500,  1000, 1500, 2000,  2500, 3000,
                      4000, 5000, 6000, 7000, 8000, 9000, 10000, 3500, 12000, 14000};

// The falling states a throw that may take a falling opponent can grab from.
const u8 dm_oiuchi_catch[32] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1,
};

const u8 parisucc_pts[2][40] = {
    {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38,
     40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 100, 100, 100, 100},
    {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
     20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
};

const u8 sel_hs_add_tbl[6] = {4, 3, 2, 1, 0, 0};

const s8 sel_sp_ch_tbl[12] = {0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0};
