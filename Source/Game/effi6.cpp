// Effect I6: the band behind the round word; opens vertically with the
// controller's scale.
#include "effb2.h"

#include "CHARSET.h"
#include "OBJPOS.h"

// Follows the controller's state through b2_child_state: it appears in state 2, copies the
// controller's scale in 2 and 3, hides in 4 and frees its slot in 5, 99 or out of range.
s32 effect_I6_init(WORK_Other *oya) { return b2_child_make(oya, 4, 186, 10) == nullptr ? -1 : 0; }

void effect_I6_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 st = b2_child_state(ewk);
    const WORK *oya = ewk->my_master;
    bool first = w->routine_no[1] == 0;
    w->routine_no[1] = 1;
    switch (st) {
    case 2:
        if (first) {
            w->disp_flag = 1;
            w->my_mr_flag = 1;
            w->my_mr.size.x = oya->my_mr.size.x;
            // Height starts at zero beside the controller's width, so the band opens from a line;
            // later passes copy both.
            w->my_mr.size.y = 0;
            set_char_move_init2(w, 0, 2, 3, 0);
        } else {
            w->my_mr = oya->my_mr;
        }
        break;
    case 3: w->my_mr = oya->my_mr; break;
    case 4: w->disp_flag = 0; break;
    case 5:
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
