// Effect L5: the call to fight. It comes in large, plays the fight voice,
// shrinks to size and tells the controller it is in place.
#include "effb2.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "se.h"

s32 effect_L5_init(WORK_Other *oya) { return b2_child_make(oya, 3, 215, 9) == nullptr ? -1 : 0; }

// Its own steps run across the controller's states 5 and 6 in routine_no[2],
// with the wait in old_rno[0].
static void l5_entry(WORK *w, const WORK *oya) {
    switch (w->routine_no[2]) {
    case 0:
        w->disp_flag = 1;
        w->my_mr_flag = 1;
        w->my_mr.size.x = 127;
        w->my_mr.size.y = 127;
        set_char_move_init2(w, 0, 2, 6, 0);
        w->old_rno[0] = 2;
        w->routine_no[2] = 1;
        break;
    case 1:
        if (--w->old_rno[0] > 0) break;
        Sound_SE((s16)(oya->old_rno[1] + 1));
        w->routine_no[2] = 2;
        break;
    case 2:
        w->my_mr.size.x = (s16)(w->my_mr.size.x - 6);
        w->my_mr.size.y = (s16)(w->my_mr.size.y - 6);
        if (w->my_mr.size.x > 63) break;
        w->my_mr.size.x = 63;
        w->my_mr.size.y = 63;
        set_char_move_init2(w, 0, 2, 7, 0);
        w->old_rno[0] = 4;
        w->routine_no[2] = 3;
        break;
    case 3:
        if (--w->old_rno[0] > 0) break;
        rf_b2_flag = 1;
        w->routine_no[2] = 4;
        break;
    default: break;
    }
}

void effect_L5_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 st = b2_child_state(ewk);
    const WORK *oya = ewk->my_master;
    switch (st) {
    case 5:
    case 6: l5_entry(w, oya); break;
    case 7: w->extra_col = oya->extra_col; break;
    case 8: w->disp_flag = 0; break;
    case 9:
    case 99: push_effect_work(w); return;
    default:
        if (st < 0 || st >= 100) {
            push_effect_work(w);
            return;
        }
        break;
    }
    disp_pos_trans_entry(w);
}
