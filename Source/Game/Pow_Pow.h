// Damage, stun and combo scaling: the numbers of one hit on a fighter, the
// combo records of clean hits, and hit scores.
#pragma once
#include "types.h"

struct WORK;
struct PLW;

// Damage by the attack's power class.
extern const u16 Power_Data[256];
// Damage level in percent by Round_Level.
extern const s8 Pow_Control_Data_1[16];
// Score-index ladder: {lower bound of the next step, index}.
extern const s16 rsix_r_table[17][2];
// Stun points by attacking fighter and stun class.
extern const u8 _add_piyo_gauge[20][16];
// Combo weights (multiples of 256) by the current attack's kind group, for
// each earlier hit's kind group 0-35.
extern const s16 *const _exchange_koa[33];
// Combo damage factors in 32nds by the combo weight sum 0-31.
extern const s16 *const _exchange_pow[33];
extern const s16 *const _exchange_pow_pl03_sa3[33];

// Stun points of stun class `piyo` of fighter `fighter` against ds, scaled
// by the attacking side's stun option.
s16 stun_points(s16 fighter, u8 piyo, const struct PLW *ds);
// Damage raised by the struck fighter's posture.
s16 posture_damage(s16 d, u8 pat_status);
// Base damage into ds->dm_vital.
void cal_damage_vitality(struct WORK *as, struct WORK *ds);
// Damage, stun and the attacker's score index of one hit into ds's dm_vital
// and dm_piyo.
void set_damage_and_piyo(struct PLW *as, struct PLW *ds);
// The same with the attacker's state (its routine_no[1]) given, which picks
// the taunt power-up: 2 throwing, 4 attacking.
void set_damage_and_piyo_from(struct PLW *as, struct PLW *ds, s16 state);
// Scales ds->dm_vital by the combo ds is receiving.
void cal_combo_waribiki(struct WORK *as, struct PLW *ds);
// Scales ds->dm_piyo by the length of the combo ds is receiving.
void cal_combo_waribiki2(struct PLW *ds);
// Records one clean hit of as in ds's combo records (nothing for chip).
void add_combo_work(struct WORK *as, struct PLW *ds);
// Records n hits of as at once.
void nise_combo_work(struct WORK *as, struct PLW *ds, s16 n);
// The score index of a damage value.
u16 remake_score_index(s16 dmv);
// Adds score entry ix to the player who scored with wk.
void Additinal_Score_DM(struct WORK *wk, s16 ix);
