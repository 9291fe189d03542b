// Damage, stun and combo scaling. Fighter arithmetic: 16-bit values, products
// taken in int and stored back as s16, divisions truncating toward zero, in
// the order the game applies them.
#include "Pow_Pow.h"

#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SysDir.h"
#include "cmb_win.h"

static s32 is_fighter(const WORK *wk) { return wk->work_id == 1; }

void cal_damage_vitality(WORK *as, WORK *ds) {
    s16 level = Play_Type == 1 ? Pow_Control_Data_1[3] : Pow_Control_Data_1[Round_Level & 15];
    s16 d = (s16)(Power_Data[as->att.pow] * level / 100);
    if (is_fighter(as)) d = (s16)(d * ((PLW *)as)->att_plus / 8);
    if (is_fighter(ds)) d = (s16)(d * ((PLW *)ds)->def_plus / 8);
    ds->dm_vital = d;
}

// The stun factor of the attacker's side; an option index outside the table
// takes its first entry.
static s16 stun_factor(const PLW *ds) {
    s16 opt = omop_stun_gauge_add[(ds->wu.id + 1) & 1];
    return stun_gauge_omake[(opt < 0 || opt > 3) ? 0 : opt];
}

// Stun points of stun class `piyo` of fighter `fighter`, scaled by the option.
s16 stun_points(s16 fighter, u8 piyo, const PLW *ds) {
    if (fighter < 0 || fighter > 19) return 0;
    s16 p = _add_piyo_gauge[fighter][piyo & 15];
    return (s16)(p * stun_factor(ds) / 32);
}

// The struck fighter's posture raises the damage.
s16 posture_damage(s16 d, u8 pat_status) {
    switch (pat_status) {
    case 1:
    case 21:
    case 37:
        return (s16)(d * 2);
    case 7:
    case 23:
    case 35:
        return (s16)(d * 150 / 100);
    case 3:
    case 25:
    case 32:
        return (s16)(d * 125 / 100);
    default:
        return d;
    }
}

// One use of a taunt power-up: factor (n + 32) / 32, then n falls by 2.
static s16 use_power_up(s16 v, s16 *n) {
    v = (s16)(v * (*n + 32) / 32);
    *n = *n > 2 ? (s16)(*n - 2) : 0;
    return v;
}

u16 remake_score_index(s16 dmv) {
    for (s32 i = 0; i < 16; i++)
        if (dmv < rsix_r_table[i][0]) return (u16)rsix_r_table[i][1];
    return (u16)rsix_r_table[16][1];
}

static s16 *counters(ComboType *cb) { return &cb->kind_of[0][0][0]; }

// Kind groups past the weight tables count as the last row, scaled by the
// heavy factors.
static u32 kind_group(u8 waza) { return waza / 2u > 32 ? 32 : waza / 2u; }

static s16 combo_weight_sum(const ComboType *rp, u32 k) {
    const s16 *kinds = &rp->kind_of[0][0][0];
    s32 n = 0;
    for (s32 m = 0; m < 36; m++) n += (kinds[2 * m] + kinds[2 * m + 1]) * _exchange_koa[k][m];
    n >>= 8;
    return (s16)(n > 31 ? 31 : n < 0 ? 0 : n);
}

static s32 uses_sa_factors(const WORK *as) {
    if (!is_fighter(as)) return 0;
    const PLW *p = (const PLW *)as;
    return (p->player_number == 3 || p->player_number == 10) && p->sa != nullptr && p->sa->kind_of_arts == 2 && p->sa->ok == -1;
}

void cal_combo_waribiki(WORK *as, PLW *ds) {
    s16 d = ds->wu.dm_vital;
    if (d == 0 || ds->rp == nullptr || ds->rp->total <= 0) return;
    u32 k = kind_group(as->kind_of_waza);
    s16 n = combo_weight_sum(ds->rp, k);
    s16 factor = uses_sa_factors(as) ? _exchange_pow_pl03_sa3[k][n] : _exchange_pow[k][n];
    d = (s16)((d * factor) >> 5);
    ds->wu.dm_vital = d <= 0 ? 1 : d;
}

void cal_combo_waribiki2(PLW *ds) {
    s16 p = (s16)ds->wu.dm_piyo;
    if (p == 0 || ds->cb == nullptr || ds->cb->total <= 0) return;
    s32 f = 32 - 2 * ds->cb->total;
    f = f > 32 ? 32 : f < 1 ? 1 : f;
    p = (s16)((p * f) >> 5);
    ds->wu.dm_piyo = (u16)(p == 0 ? 1 : p);
}

// Adds the kept damage of a fighter that stores part of its damage.
static s16 add_kept_damage(const WORK *as, s16 d) {
    if (!is_fighter(as)) return d;
    PLW *p = (PLW *)as;
    if (p->dm_vital_use == 1) {
        d = (s16)(d + p->dm_vital_backup);
        p->dm_vital_backup = 0;
    } else if (p->dm_vital_use == 2) {
        p->dm_vital_backup = (s16)(p->dm_vital_backup / 2);
        d = (s16)(d + p->dm_vital_backup);
    }
    return d;
}

void set_damage_and_piyo(PLW *as, PLW *ds) { set_damage_and_piyo_from(as, ds, as->wu.routine_no[1]); }

void set_damage_and_piyo_from(PLW *as, PLW *ds, s16 state) {
    WORK *aw = &as->wu;
    cal_damage_vitality(aw, &ds->wu);
    s16 d = ds->wu.dm_vital;
    s16 p = stun_points(as->player_number, aw->att.piyo, ds);
    d = posture_damage(d, ds->wu.pat_status);
    if (d != 0) {
        if (state == 2) d = use_power_up(d, &as->tk_nage);
        else if (state == 4) d = use_power_up(d, &as->tk_dageki);
        ds->utk_nage = as->tk_nage;
        ds->utk_dageki = as->tk_dageki;
    }
    if (p != 0) {
        p = use_power_up(p, &as->tk_kizetsu);
        ds->utk_kizetsu = as->tk_kizetsu;
    }
    aw->at_ten_ix = remake_score_index(d);
    ds->wu.dm_vital = d;
    cal_combo_waribiki(aw, ds);
    cal_dm_vital_gauge_hosei(ds);
    ds->wu.dm_piyo = (u16)p;
    cal_combo_waribiki2(ds);
    ds->wu.dm_vital = add_kept_damage(aw, ds->wu.dm_vital);
}

// Counts n hits of move kind w; counters past the records are not written.
static void count_hits(WORK *as, PLW *ds, s16 n) {
    u8 w = as->kind_of_waza;
    if (ds->cb != nullptr) {
        ds->cb->new_dm = w;
        if (w < 80) counters(ds->cb)[w] += n;
        ds->cb->total += n;
    }
    ds->kizetsu_kow = w;
    if (w / 8 < 10 && (ds->wu.id & ~1) == 0) calc_hit[ds->wu.id][w / 8] += n;
    if (ds->rp != nullptr) {
        if (w < 80) counters(ds->rp)[w] += n;
        ds->rp->total += n;
    }
}

void add_combo_work(WORK *as, PLW *ds) {
    if (ds->kezurijini_flag) return;
    count_hits(as, ds, 1);
}

void nise_combo_work(WORK *as, PLW *ds, s16 n) { count_hits(as, ds, n); }

static void add_capped(u32 *score, u32 v) {
    u32 s = *score + v;
    *score = s > 99999900u || s < v ? 99999900u : s;
}

void Additinal_Score_DM(WORK *wk, s16 ix) {
    s16 player;
    if (is_fighter(wk)) {
        player = wk->id;
    } else {
        const WORK_Other *e = (const WORK_Other *)wk;
        if (e->master_work_id != 1) return;
        player = e->master_id;
    }
    if (player < 0 || player > 1 || ix < 0 || ix > 20) return;
    u32 v = (u32)Score_Data[ix];
    add_capped(&Score[player][2], v);
    if (((Mode_Type & ~0x04) == 1 || plw[player].wu.operator_ != 0) && Play_Type < 3) add_capped(&Score[player][Play_Type], v);
}
