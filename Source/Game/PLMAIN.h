// Player move: one fighter's frame (input, histories, command recognition,
// the phase routine) with hit stop, the per-frame timers, the vitality option
// and the three super-art gauge machines.
#pragma once
#include "types.h"

struct PLW;
struct SA_WORK;
struct WORK;

// Lever correction: the four lever bits to their allowed combination.
extern u16 Correct_Lv_Data[16];
// Vitality-option masks by normal state (bit 0 drain, bit 1 slow
// regeneration), by damage state, and the kinds that count as disturbed.
extern const u8 plpnm_mvkind[59];
extern const u8 plpdm_mvkind[32];
extern const u8 plpxx_kind[5];
// Gauge units one EX move costs, and the stun recovery factor in 32nds, by
// the side's option index.
extern const s16 use_ex_gauge[4];
extern const s16 stun_gauge_r_omake[4];

// One fighter frame with switch word `sw`.
void Player_move(struct PLW *wk, u16 sw);
// sw with its low four bits replaced through Correct_Lv_Data.
u16 check_illegal_lever_data(u16 sw);
// 1 when the fighter stays frozen this frame.
s16 check_hit_stop(struct PLW *wk);
// The larger magnitude of a and b with the sign of a.
s16 select_hit_stop(s16 a, s16 b);
void look_after_timers(struct PLW *wk);
void check_omop_vital(struct PLW *wk);
void eag_union(struct PLW *wk);
void sag_union(struct PLW *wk);
void mpg_union(struct PLW *wk);
// The three machines and the per-frame refill step.
void about_gauge_process(struct PLW *wk);
void player_mv_0000(struct PLW *wk);
// The round-start reset of player_mv_0000 without the vitality timer, the
// colours, the stock rule and the gauge step.
void player_round_reset(struct PLW *wk);
void player_mv_1000(struct PLW *wk);
void player_mv_2000(struct PLW *wk);
void player_mv_3000(struct PLW *wk);
void player_mv_4000(struct PLW *wk);
void plmv_1010(struct PLW *wk);
void plmv_1020(struct PLW *wk, s16 distance);
// Fills a side's super-art stock (demo and bonus play).
void demo_set_sa_full(struct SA_WORK *sa);
// The upgrade of a move's kind bits under fighter 3's timed art.
void addSAAttribute(u8 *kind, u16 *koa);
// The position-history step alone.
void get_saikinnno_idouryou(struct PLW *wk);
void clear_attack_num(struct WORK *wk);
void clear_tk_flags(struct PLW *wk);
