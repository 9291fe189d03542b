// Damage states and knock-back flight.
#pragma once
#include "types.h"

struct AS;
struct PLW;
struct WORK;

// One damage state's routine, run every frame of the state.
typedef void (*plpdm_fn)(struct PLW *wk);
// The routine of each damage state 0-31.
extern const plpdm_fn plpdm_lv_00[32];
void Damage_00000(struct PLW *wk);
void Damage_01000(struct PLW *wk);
void Damage_04000(struct PLW *wk);
void Damage_07000(struct PLW *wk);
void Damage_12000(struct PLW *wk);
void Damage_14000(struct PLW *wk);
void Damage_16000(struct PLW *wk);
void Damage_17000(struct PLW *wk);
void Damage_18000(struct PLW *wk);
void Damage_19000(struct PLW *wk);
void Damage_20000(struct PLW *wk);
void Damage_21000(struct PLW *wk);
void Damage_23000(struct PLW *wk);
void Damage_24000(struct PLW *wk);
void Damage_25000(struct PLW *wk);
void Damage_26000(struct PLW *wk);
void Damage_27000(struct PLW *wk);
void Damage_28000(struct PLW *wk);
void Damage_29000(struct PLW *wk);
void Damage_30000(struct PLW *wk);
void Damage_31000(struct PLW *wk);

// The damage routine of one frame (routine group 1).
void Player_damage(struct PLW *wk);
// The first-frame work of a new reaction: vitality, knock-out, stun, the
// reaction code and its damage state.
void get_damage_reaction_data(struct PLW *wk);
// The vitality, knock-out and stun part alone; the trade form requests the
// damage vibration always and gains no super art.
void subtract_dm_vital(struct PLW *wk);
void subtract_dm_vital_aiuchi(struct PLW *wk);
// 1 when a fighter with negative vitality outside the damage routine starts
// to collapse.
s32 setup_kuzureochi(struct PLW *wk);
// A counter move of wk takes the hit of ek.
void damage_atemi_setup(struct PLW *wk, struct WORK *ek);
// Points wk->as at reaction entry ix.
void get_catch_off_data(struct PLW *wk, s16 ix);
// Counts a projectile hit.
void check_bullet_damage(struct PLW *wk);
// The per-frame resets of the damage routine.
void setup_damage_process_flags(struct PLW *wk);
// The landing check of a knock-back, with the quick stand.
void buttobi_chakuchi_cg_type_check(struct PLW *wk);
// Steps the juggle counter and sets the juggle time.
void get_sky_dm_timer(struct PLW *wk);
// 1 when the fighter switches to a small air hit because the opponent is out.
s32 setup_kuuchuu_nmdm(struct PLW *wk);

// Helpers of the states: an air guard's new flight (1 when it lands at
// once), the dust of a slide, one slide step read off the step row (0 past its
// end), and the push flags on the ground and in the air.
s32 remake_initial_speeds(struct PLW *wk);
void setup_smoke_type(struct PLW *wk);
s8 add_dm_step_tbl(struct PLW *wk);
void set_dm_hos_flag_grd(struct PLW *wk);
void set_dm_hos_flag_sky(struct PLW *wk);

// Reaction entry of each reaction code 0-114.
#define DM_REACTION_CODES 115
extern const struct AS dm_reaction_table[DM_REACTION_CODES];
// Reaction code of a knocked-out fighter by code and attack level 0-3.
extern const s16 dd_convert[DM_REACTION_CODES][4];
// Guard stun kind by guard state - 4.
extern const u8 guard_kind[12];
// Stun lengths of hits by row and attack level, of guards on the ground and
// in the air.
extern const s16 _damage_pause_table[4][4];
extern const s16 _guard_pause_table[2][4];
// Slide rows of 32 signed steps, and the row by impact and weight point.
extern const s8 _dm_step_data[64][32];
extern const u8 _select_hit_dsd[64][8];
extern const u8 _select_grd_dsd[64][8];
// Stun times by kind of the stunning hit, spread and a random slot.
extern const s16 *const *const kizetsu_timer_table[9];
// Stun animation steps per frame by mash count / 2.
extern const s16 hok_table[8];
// Air-guard flight times by motion class and attack level.
extern const s16 ris_data_table[4][4];
// Projectile hit counter step by projectile kind.
extern const s8 tama_select[32];

// Raises the fighter to its reaction's start height; returns the height.
s16 buttobi_add_y_check(struct PLW *wk);
// The touch-down of a ground knock-back with its speed divisor.
void first_TtktV_union(struct PLW *wk, s16 step, s16 divisor);
// The landing of an air knock-back with its speed divisor.
void first_flight_union(struct PLW *wk, s16 step, s16 divisor);
// Knock-back start heights and flight times by animation index and level.
extern const s16 _buttobi_add_y_table[35][4];
extern const s16 _buttobi_time_table[35][4];
// Held poses by `dm_exdm_ix` and fighter number: x, y, facing bit,
// `cg_olc_ix`, `cg_number`.
extern const u16 exdm_ix_data[2][20][5];
// Air-recovery animation by fighter number; quick-stand code by facing.
extern const s16 dm17_to_nm23_change[20];
extern const s16 oki_select_table2[4];

// Motion class by predicted direction.
extern s16 dir32_guard_air[32];
// Juggle time by option and counter.
extern s16 sky_dm_zuru_table[4][16];
// Juggle counter step by the attack's juggle class 0-6.
extern const s16 sky_dm_zuru_ix[8];
