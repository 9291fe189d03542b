// Hit checks, defence and damage: the option tables and the score table.
#pragma once
#include "types.h"

struct WORK;

// Box hd1 of wk1 against box hd2 of wk2 (boxes {x offset, width, y offset,
// height}, x mirrored by each work's facing): the x overlap, 0 when none.
s16 hit_check_subroutine(struct WORK *wk1, struct WORK *wk2, s16 *hd1, s16 *hd2);
// The centre of the work's first attack box, as a pixel position; the work's
// own position when it has none.
void get_target_att_position(struct WORK *wk, s16 *tx, s16 *ty);

// Derives side `id`'s red-parry windows from the parry hold time `num` of
// command slot `ix` (3 high, 4 low, 5 air); other slots change nothing.
void make_red_blocking_time(s16 id, s16 ix, s16 num);

// Red-parry adjustment by option.
extern s16 blok_r_omake[4];
// Stun factor in 32nds by option.
extern s16 stun_gauge_omake[4];
// Score by score index.
extern s32 Score_Data[21];

// 1 when the move kind `waza` is a normal attack.
s32 check_normal_attack(u8 waza);

// Per side: the points of the current parry run (100 each in the window).
extern u8 paring_counter[2];

// Parries in a row by [Play_Type][side], and per side.
extern u8 paring_ctr_vs[2][2];
extern u8 paring_ctr_ori[2];
void hit_check_main_process(void);
void clear_hit_queue(void);
