// Effect 62: the translucent plate behind a menu title; it follows the title
// and leaves one pass after it.
#include "eff62.h"

#include "MTRANS.h"

s32 effect_62_init(WORK *mwk, s16 ID) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 62;
    w->type = (u8)ID;
    ew->my_master = mwk;
    ew->master_work_id = mwk->id;
    w->my_col_code = 1;
    w->my_clear_level = 179;
    w->my_mts = 13;
    w->shell_ix[0] = -190;
    w->shell_ix[1] = 380;
    w->shell_ix[2] = -46;
    w->shell_ix[3] = 30;
    return 0;
}

void effect_62_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] != 0) {
        push_effect_work(w);
        return;
    }
    const WORK *m = ewk->my_master;
    // The title's slot is free (or already another object's): hide now,
    // leave on the next pass.
    if (m == nullptr || m->be_flag == 0 || m->id != ewk->master_work_id) {
        w->disp_flag = 0;
        w->routine_no[0] = 1;
        return;
    }
    w->disp_flag = m->disp_flag;
    w->position_x = m->position_x;
    w->position_y = m->position_y;
    w->position_z = (s16)(m->position_z + 1);
    sort_push_requestA(w);
}
