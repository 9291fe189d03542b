// An effect strikes a fighter: the damage comes from the effect's attack and
// the power-ups its owner had when the effect was made.
#include "HITCHECK.h"

#include "EFFECT.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "PLS02.h"
#include "Pow_Pow.h"

static s16 powered(s16 v, s16 n) { return (s16)(v * (n + 32) / 32); }

void effect_at_vs_player_dm(s16 a, s16 d) {
    WORK_Other *eo = (WORK_Other *)q_hit_push[a];
    WORK *aw = &eo->wu;
    PLW *ds = (PLW *)q_hit_push[d];
    WORK *dw = &ds->wu;
    ds->dm_point = hs[d].dm_body;
    s16 g = get_guard_direction(aw, dw);
    setup_saishin_lvdir(ds, (u8)g);
    setup_dm_rl_pldm(aw, dw);
    cal_hit_mark_pos(aw, dw, a, d);
    cal_damage_vitality(aw, dw);
    s16 dmg = dw->dm_vital;
    s16 p = stun_points(eo->master_player, aw->att.piyo, ds);
    dmg = posture_damage(dmg, dw->pat_status);
    if (eo->master_work_id == 1) {
        // Entries 0-3: the owner's strike, throw and stun power-ups and its
        // routine group when the effect was made. None is used up.
        const s16 *up = aw->olc_work_ix;
        if (up[3] == 2) dmg = powered(dmg, up[1]);
        else if (up[3] == 4) dmg = powered(dmg, up[0]);
        p = powered(p, up[2]);
        ds->utk_dageki = up[0];
        ds->utk_nage = up[1];
        ds->utk_kizetsu = up[2];
    }
    aw->at_ten_ix = remake_score_index(dmg);
    dw->dm_vital = dmg;
    cal_combo_waribiki(aw, ds);
    cal_dm_vital_gauge_hosei(ds);
    dw->dm_piyo = (u16)p;
    cal_combo_waribiki2(ds);
    aw->dm_vital = 256;
    ds->atemi_flag = 0;
    plef_at_vs_player_damage_union(aw, ds, g);
}
