// Effect D5: a rose thrown at the opponent; it bursts into petals (effect
// D6) when it strikes or is struck.
#pragma once
#include "EFFECT.h"

// -1 when the fighter is not its side's own fighter, already has a rose up,
// or the pool is full.
s32 effect_D5_init(PLW *wk);
// 1 when one of the first two roses on list 3 is the fighter's, or the
// fighter is not its side's own fighter.
s32 my_rose_live_check(PLW *wk);
// Petals of petal set `set` (0-3) at the rose, scaled by spread / 16.
s32 setup_hana_extra(WORK *rose, s16 set, s16 spread);
// The rose's upward speed (pixels) and flight time for a distance in pixels.
void distance2speed(s16 distance, s16 *y_speed, s16 *time);
// Aims the rose at its opponent: speeds and x acceleration to land by the
// opponent (or just ahead when it is already past).
void cal_speeds(WORK *rose);
