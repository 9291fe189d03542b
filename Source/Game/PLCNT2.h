// Bonus-stage player control: the frame of the two bonus stages, the bonus
// form of one fighter's frame, and the car stage's checks.
#pragma once
#include "PLCNT.h"
#include "types.h"

// The car's roof: left x, right x and height.
extern s16 bs2_floor[3];
// Field edges per fighter in bonus games: right and left of side 0, then
// of side 1.
extern s16 bs_scrrrl[4];
// The x range within which a fighter counts as beside the car.
extern s16 bs2_hosei[2];

// The two ways of filling bs_scrrrl: fixed by who plays (bonus type 21) and
// from the camera (the car stage).
void setup_bs_scrrrl_bs(void);
void setup_bs_scrrrl_bs2(void);
// 1 when the side stands free, or is the car stage's CPU side.
s32 footwork_check_bns(s16 side);
void move_player_work_bonus(void);
void plcnt_b_init(void);
void plcnt_b_move(void);
void plcnt_b2_move(void);
void plcnt_b_die(void);
void plcnt_b2_die(void);
void check_damage_hosei_bonus(void);

// One fighter's frame in a bonus stage and its phase routines.
void Player_move_bonus(PLW *wk, u16 sw);
void player_mvbs_0000(PLW *wk);
void player_mvbs_1000(PLW *wk);
void player_mvbs_2000(PLW *wk);
void player_mvbs_3000(PLW *wk);
void player_mvbs_4000(PLW *wk);
void plmv_b_1010(PLW *wk);
void plmv_b_1020(PLW *wk, s16 distance);

// Car-stage checks. For the human side: marks whether the fighter is over
// the roof; 1 when it stands within bs2_hosei.
s32 check_rl_on_car(PLW *wk);
s32 saishin_bs2_area_car(PLW *wk);
// Whether the fighter still stands on the car.
s32 saishin_bs2_on_car(PLW *wk);
// Standing on the car but off its roof (the second form also clear of the
// car's box); the ashimoto forms also set normal state 54 or 55.
s32 check_floor(PLW *wk);
s32 check_floor_2(PLW *wk);
s32 check_ashimoto(PLW *wk);
s32 check_ashimoto_ex(PLW *wk);
s32 check_work_position_bonus(WORK *wk, s16 x);
s32 hoseishitemo_eenka(WORK *wk, s16 car_x);
s32 check_be_car_object(void);
void check_body_touch2(void);
s16 get_sel_hosei_tbl_ix(s16 fighter);
