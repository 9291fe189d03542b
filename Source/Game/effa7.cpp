// Effect A7: the mark on a fighter taking damage, of the kind that the
// attack chose for the one being hit.
#include "eff02.h"

// Spawns a hit mark on the fighter just hit, at its position, and leaves the animation to the
// shared hit-mark code: move passes call the setup while routine_no[0] is 0 and the run step after
// that. The attacker is stored as master and the one hit as target_adrs.
s32 effect_A7_init(WORK *wk) {
    if (wk->work_id != 1) return -1;
    if (!hit_mark_kind_ok(wk->hm_dm_side)) return -1;
    s16 ix = pull_effect_work(2);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    // With no target set, the fighter stands in as its own attacker, so the master fields and
    // colour below always have a source.
    WORK *attacker = wk->target_adrs != nullptr ? wk->target_adrs : wk;
    w->be_flag = 1;
    w->work_id = 64;
    w->id = 107;
    w->my_col_mode = 0x4200;
    w->my_family = 2;
    w->cgromtype = 1;
    w->kohm = wk->hm_dm_side;
    w->xyz[0].disp.pos = wk->xyz[0].disp.pos;
    w->xyz[1].disp.pos = wk->xyz[1].disp.pos;
    w->xyz[2].disp.pos = 26;
    w->position_x = wk->xyz[0].disp.pos;
    w->position_y = wk->xyz[1].disp.pos;
    ewk->my_master = attacker;
    ewk->master_id = attacker->id;
    ewk->master_work_id = attacker->work_id;
    w->target_adrs = wk;
    w->my_col_code = (s16)(attacker->my_col_code + 1);
    // The cast to PLW relies on the work_id test at the top.
    ewk->master_player = ((PLW *)wk)->player_number;
    w->dir_timer = ewk->master_player;
    w->blink_timing = (u8)ewk->master_id;
    return 0;
}

void effect_A7_move(WORK_Other *ewk) {
    if (ewk->wu.routine_no[0] == 0) {
        hit_mark_setup(ewk, 1);
        return;
    }
    hit_mark_run(ewk);
}
