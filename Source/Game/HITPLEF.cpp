// A fighter strikes an effect.
#include "HITCHECK.h"

#include "EFFECT.h"
#include "PLCNT.h"
#include "Pow_Pow.h"
#include "PulPul.h"
#include "eff02.h"

// The car of the car bonus stage and its parts take real damage.
static s32 is_bonus_car(const WORK *wk) { return wk->id == 122 || wk->id == 123; }

// Which spark a struck effect shows: 0 none, 1 hit, 2 guard.
static s8 effect_spark(const WORK *dw) {
    if (dw->id == 135 && dw->work_id == 2) return 0;
    if (dw->att.dipsw & 0x02) return 2;
    if (dw->id == 13) return dw->charset_id == 2 ? 2 : 0;
    return 1;
}

void player_at_vs_effect_dm(s16 a, s16 d) {
    WORK *aw = q_hit_push[a];
    WORK *dw = q_hit_push[d];
    s32 above = dw->xyz[1].disp.pos > 0;
    pp_pulpara_hit(aw);
    dw->dm_rl = aw->rl_flag;
    cal_hit_mark_pos(aw, dw, a, d);
    if (is_bonus_car(dw)) cal_damage_vitality(aw, dw);
    else dw->dm_vital = 256;
    if (is_bonus_car(dw) && dw->work_id == 2) aw->hf.hit.player = above ? 1 : 2;
    else aw->hf.hit.player = above ? 0x10 : 0x20;
    dw->routine_no[1] = 1;
    dw->routine_no[2] = 0;
    s8 spark = effect_spark(dw);
    if (spark != 0) effect_02_init(aw, (s8)hs[d].dm_body, spark, dw->dm_rl);
    dm_status_copy(aw, dw);
    if (dw->work_id == 2 && !is_bonus_car(dw)) {
        aw->att_hit_ok = 1;
        aw->hit_stop = (s16)(aw->hit_stop / 2);
        dw->dm_stop = (s16)(dw->dm_stop / 2);
    }
    hit_pattern_extdat_check(aw);
}
