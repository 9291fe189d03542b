// Motion records, body push and field limits of the fighters, and the state
// checks and direction functions the fighter states and the hit code ask.
#pragma once
#include "PLCNT.h"
#include "types.h"

// ---------------------------------------------------------------------------
// Motion. Rows of motion tables are six s16 {speed x, acceleration x, rule x,
// speed y, acceleration y, rule y} in 1/256 pixel; loading multiplies by 256.
// Rules: 0 add the acceleration each frame, 1 add it until the speed crosses
// zero and then stop the axis, anything else keep the speed.

// Half width of each fighter against the field edges, in pixels.
extern const s16 satse[20];
// Push-box row of each fighter against the bonus car.
extern const s16 sel_hosei_tbl_ix[20];

void setup_mvxy_data(WORK *wk, u16 row);
void add_to_mvxy_data(WORK *wk, u16 row);
// From a row of {speed x, acceleration x, speed y, acceleration y}.
void setup_move_data_easy(WORK *wk, const s16 *row, s16 kop_x, s16 kop_y);
// From a six-value row.
void read_adrs_store_mvxy(WORK *wk, const s16 *row);
// Knock-back motion of a hit fighter from the attacker's knock-back rows.
void setup_butt_own_data(WORK *wk);
// The attacker's weight class against the defender's, 0..6.
u8 get_weight_point(WORK *wk);
// The knock-back row [dm_butt_type][weight_level] of the attacker's table.
const s16 *butt_own_row(const WORK *wk);

void cal_mvxy_speed(WORK *wk);
void add_mvxy_speed(WORK *wk);
void add_mvxy_speed_exp(WORK *wk, s16 divisor);
void add_mvxy_speed_no_use_rl(WORK *wk);
void add_mvxy_speed_direct(WORK *wk, s16 dx, s16 dy);
void reset_mvxy_data(WORK *wk);
// Rebound from a parry in the air, and from the ground.
void remake_mvxy_PoSB(WORK *wk);
void remake_mvxy_PoGR(WORK *wk);

// ---------------------------------------------------------------------------
// Body push and field limits

// Pushes the two fighters apart by their push boxes.
void check_body_touch(void);
// Push per fighter for an overlap of the push boxes.
s16 meri_case_switch(s16 overlap);
// 1 when p1 stands to the right of p2.
s16 check_work_position(WORK *p1, WORK *p2);
// Keeps the fighter inside the right edge (which 1) or the left edge (which
// 0); 1 when it is clear of that edge.
s32 set_field_hosei_flag(PLW *wk, s16 edge, s16 which);
