// Damage states and knock-back flight.
#pragma once
#include "types.h"

struct PLW;
struct WORK;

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

// Motion class by predicted direction.
extern s16 dir32_guard_air[32];
// Juggle time by option and counter.
extern s16 sky_dm_zuru_table[4][16];
// Juggle counter step by the attack's juggle class 0-6.
extern const s16 sky_dm_zuru_ix[8];
