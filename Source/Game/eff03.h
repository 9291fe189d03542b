// Effect 03: a mark at an offset from its creator (a row of plef_data); the
// fighter marks' tables live here.
#pragma once
#include "EFFECT.h"

s32 effect_03_init(WORK *wk, s16 row);
// The display position step of effect 03.
void eff03_disp_pos(WORK_Other *ewk);
// Owner fields: a fighter gives its own, an effect passes on its owner's.
void eff_take_master(WORK_Other *ewk, WORK *wk);

// One fighter mark row.
typedef struct PLEF {
    s16 hx;      // in front of the facing
    s16 hy;
    s16 hz;      // depth: relative or absolute
    s8 sel_pri;  // 1: hz absolute
    s8 sel_rl;   // 1: facing of the creator, 0: left
    s16 color;
    s8 sel_col;  // 1: color | 0x2000, 0: creator colour + color
    s8 dspf;     // display flag at the start
    s8 ichi;     // 1: follows the creator
    s8 mts;
    s16 chix;    // animation
} PLEF;
KS_SIZE(PLEF, 16);

extern const PLEF plef_data[165];
// Fighter 0's marks {hx, hy, hz, animation}.
extern const s16 vosk_eff_data[54][4];
// Stun mark {x, y, animation} by fighter; frames a game frame by input count.
extern const s16 plhos_data[20][3];
extern const s16 hok_table_ef[8];
// Trail kinds {flags, time, x, y, x speed, y speed, mask, animation}.
extern const s16 effg6_data[230][8];
extern const s16 g9_pos_hos[16];
extern u32 _plef_char_table[];
