// An effect strikes an effect: reflection, projectile clashes and the bonus car.
#include "HITCHECK.h"

#include "EFFECT.h"
#include "Pow_Pow.h"
#include "eff02.h"

static s32 is_bonus_car(const WORK *wk) { return wk->id == 122 || wk->id == 123; }

// Two projectiles wear each other down: each loses the smaller of their
// strengths, so the weaker one is spent and the stronger flies on with the
// rest.
static void projectile_clash(WORK *aw, WORK *dw) {
    s16 loss = aw->vital_new < dw->vital_new ? aw->vital_new : dw->vital_new;
    aw->dm_vital = loss;
    dw->dm_vital = loss;
}

void effect_at_vs_effect_dm(s16 a, s16 d) {
    WORK_Other *ao = (WORK_Other *)q_hit_push[a];
    WORK *aw = &ao->wu;
    WORK *dw = q_hit_push[d];
    aw->dm_rl = dw->rl_flag;
    dw->dm_rl = aw->rl_flag;
    cal_hit_mark_pos(aw, dw, a, d);
    if (dw->att.dipsw & 0x02) {
        aw->dm_vital = 128;
        dw->dm_vital = 128;
        if (!(aw->att.dipsw & 0x02) && aw->shell_vs_refrect == 0) {
            ao->dm_refrect = 1;
            ao->refrected = 1;
            aw->att_hit_ok = 1;
        }
    } else if (is_bonus_car(dw)) {
        cal_damage_vitality(aw, dw);
        aw->dm_vital = 256;
    } else if (dw->id == 13 && aw->work_id == 4) {
        projectile_clash(aw, dw);
    } else {
        // Only a projectile striker clashes; anything else that strikes a
        // projectile costs it one hit.
        dw->dm_vital = 256;
    }
    aw->hf.hit.effect = dw->xyz[1].disp.pos > 0 ? 2 : 1;
    dw->routine_no[1] = 1;
    dw->routine_no[2] = 0;
    aw->hit_stop = 6;
    dw->hit_stop = 6;
    dw->dm_dir = aw->dir_atthit;
    dw->dm_kind_of_waza = aw->kind_of_waza;
    if (is_bonus_car(dw)) effect_02_init(aw, (s8)hs[d].dm_body, 1, dw->dm_rl);
    hit_pattern_extdat_check(aw);
}
