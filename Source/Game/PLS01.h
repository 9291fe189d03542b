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

// Row `row` of the work's motion table (six words), inside the table.
const s16 *move_xy_row(WORK *wk, u16 row);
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

// ---------------------------------------------------------------------------
// State checks. Each check that fires sets the fighter's next normal state
// (routine_no[1] 0, [2] the state, [3] 0) and returns 1; otherwise it
// changes nothing and returns 0.

// Forward (1) or back (2) lever by (lever & 0x0C) + 16 when facing right.
extern const u8 convert_saishin_lvdir[32];
// Guard distances by omop_guard_distance_ix.
extern const s16 guard_distance[4];
// 1 for fighters with the second standing guard posture.
extern const s16 chcgp_hos[20];
// Head point {x, y} of each fighter, from which the direction to the
// opponent's attack box is measured.
extern const s16 sel_hd_fg_hos[20][2];
// 1 at the 32-step directions that call for the second standing guard; the
// second half while the fighter shows animation 29 of set 0.
extern const u16 dir32_sel_tbl[64];
// Mirrored directions.
extern const u16 dir32_rl_conv[32];
extern const u16 dir16_rl_conv[16];
// Head and trunk damage kinds by attack direction.
extern const u16 dir16_hddm[16];
extern const u16 dir16_trdm[16];
// By kind (routine_no[1]): 1 damage and being thrown, 2 throwing and attack.
extern const u8 about_rno[5];

s32 check_F_R_dash(PLW *wk);
s32 check_jump_ready(PLW *wk);
s32 check_hijump_only(PLW *wk);
s32 check_bend_myself(PLW *wk);
s32 check_stand_up(PLW *wk);
s32 check_F_R_walk(PLW *wk);
s32 check_walking_lv_dir(PLW *wk);
s32 check_turn_to_back(PLW *wk);
s32 check_defense_lever(PLW *wk);
// Changes a guard posture the lever or the attack no longer fits: 1, 2 or 3
// for postures 27, 28 and 29, 0 when the posture stands.
s32 check_defense_kind(PLW *wk);
s32 check_air_jump(PLW *wk);
s32 check_sankaku_tobi(PLW *wk);

// 1 when the fighter faces its opponent (equal x counts as facing).
s32 check_hurimuki(WORK *wk);
// The guard condition of check_defense_lever without setting a state.
s32 check_em_catt(PLW *wk);
// 1 when the fighter faces the way it should (rl_waza).
s32 check_rl_flag(WORK *wk);
// rl_waza: 1 when the opponent stands to the right.
void set_rl_waza(PLW *wk);
// 1 while either fighter is in a super-art freeze.
s32 sa_stop_check(void);
// The quick stand-up command state.
s32 check_ukemi_flag(PLW *wk);
// The air-jump and wall-contact timers, at the start of every fight frame.
void check_extra_jump_timer(PLW *wk);
// Motion off a wall: edge 1 right, 2 left, 0 by the camera.
void remake_sankaku_tobi_mvxy(WORK *wk, s16 edge);
// One airborne frame; on landing routine_no[3] = landing_step.
void jumping_union_process(PLW *wk, s16 landing_step);
// Taunt power-ups lost once the fighter has been hit, and those the taunter
// spent on a victim.
void check_my_tk_power_off(PLW *wk);
void check_em_tk_power_off(PLW *victim, PLW *taunter);
// 1 when the opponent's attack box calls for the second standing guard.
s32 check_attbox_dir(PLW *wk);
// The defender's lever as forward/back, or the guard direction while it
// guards.
void setup_saishin_lvdir(PLW *wk, u8 guard_dir);
// The command work's lever_dir after the fighter was turned round.
void setup_lvdir_after_autodir(PLW *wk);

// ---------------------------------------------------------------------------
// Directions for the hit code

// 1, 2 or 3: the guard direction the attack requires.
s16 get_guard_direction(WORK *attacker, WORK *defender);
// The attack's direction 0..15 as seen by the world.
s16 cal_attdir(WORK *wk);
s16 cal_attdir_flip(s16 dir);
// Damage kinds for an attack direction and the defender's facing argument.
u16 get_kind_of_head_dm(s16 dir, s8 facing);
u16 get_kind_of_trunk_dm(s16 dir, s8 facing);
