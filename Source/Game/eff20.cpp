// Effect 20: the large sprite of the black-screen finish; tells the
// controller when its animation has ended.
#include "effd3.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "Manage.h"
#include "effect_sets.h"

// Builds one sprite that faces the way the winner faces and takes it through three steps: set up,
// play, free. The creator's old_rno[0] is the shared signal: it is cleared on the first step and
// becomes 1 when the animation ends, so the creator's work must still be in place at that time.
s32 effect_20_init(WORK_Other *oya) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    ewk->my_master = &oya->wu;
    ewk->master_id = oya->wu.id;
    w->position_z = 16;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 20;
    w->cgromtype = 1;
    w->xyz[0].disp.pos = 192;
    w->xyz[1].disp.pos = 24;
    w->position_x = 192;
    w->position_y = 24;
    w->rl_flag = plw[Winner_id & 1].wu.rl_flag;
    w->my_mts = 14;
    w->char_table[0] = _etc2_char_table;
    w->my_col_mode = 0x4200;
    w->my_col_code = 56;
    w->my_priority = 16;
    w->my_family = 8;
    return 0;
}

void effect_20_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        w->my_mr_flag = 1;
        w->my_mr.size.x = 63;
        w->my_mr.size.y = 63;
        set_char_move_init(w, 0, 49);
        ewk->my_master->old_rno[0] = 0;
        w->routine_no[0] = 1;
        break;
    case 1:
        // It runs through pauses: the finish waits for nothing else.
        char_move(w);
        // This branch returns before the draw request, so the end frame is not queued. The work
        // stays allocated until the next call, which falls to the default step and pushes it back.
        if (w->cg_type == 255) {
            w->disp_flag = 0;
            ewk->my_master->old_rno[0] = 1;
            w->routine_no[0] = 2;
            return;
        }
        break;
    default: push_effect_work(w); return;
    }
    sort_push_request4(w);
}
