// Entrance scenes.
#pragma once
#include "types.h"

// The entrance kind.
extern s16 appear_type;
// Handshake of paired entrance scenes.
extern s8 Appear_car_stop[2];
// Companion animals by random number.
extern u8 animal_decide_tbl[16];
// 0 when this round opens with the boss's special entrance, else non-zero.
s32 vosk_appear_check(void);

// Per side: entrance progress (2 once over).
extern s8 Appear_end[2];
// Hand-shake flags between paired entrance scenes; the home fighter of a
// mirror match.
extern s8 Appear_free[2];
extern s8 Appear_hv[2];
// Clears the entrance work.
void appear_work_clear(void);
