// Effect B8: the winner quote of the result screens.
#pragma once
#include "EFFECT.h"

// The winner quote's memory of its picks (kept between matches; a replay
// stores the first four): the last two general picks (0-7), the last
// opponent-addressed entry, the entry of the next quote, and the chosen
// entry and fighter for display tests.
extern s16 old_mes_no2;
extern s16 old_mes_no3;
extern s16 old_mes_no_pl;
extern s16 mes_already;
extern s16 test_mes_no;
extern s16 test_pl_no;
// The delay before the quote is laid out, then its hold count.
extern u16 mes_timer;

// Quote entries of a fighter's win-quote table: 0-19 addressed to that
// opponent fighter, 20-27 the general ones.
enum { B8_GENERAL_FIRST = 20, B8_GENERAL_LAST = 27 };

// The winner's quote, laid out `timer` / 2 frames later; -1 when the pool is
// full.
s32 effect_B8_init(s16 winner, s16 timer);
void effect_B8_move(WORK_Other *wk);
void xb_effect_B8_draw(WORK_Other *wk);
// 1 when an opponent-addressed quote is tried this time.
s32 effb8_normal_or_senyou(void);
// The next general pick, 20-27, never one of the last two.
s16 effb8_sel_1_by_8(void);
