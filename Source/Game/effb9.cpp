// Effect B9: the round number of the round call (the final-round sign in
// the last round).
#include "effb2.h"

#include "CHARSET.h"
#include "Manage.h"
#include "OBJPOS.h"

s32 effect_B9_init(WORK_Other *oya) {
    WORK_Other *ewk = b2_child_make(oya, 3, 119, 10);
    if (ewk == nullptr) return -1;
    ewk->wu.xyz[0].disp.pos = (s16)(ewk->wu.xyz[0].disp.pos + (oya->wu.type ? 80 : 112));
    return 0;
}

void effect_B9_move(WORK_Other *ewk) {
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
            if (oya->type)
                set_char_move_init2(w, 0, 2, 2, 0);
            else
                set_char_move_init2(w, 0, 3, (s16)(Round_num + 1), 0);
        }
        w->my_mr = oya->my_mr;
        break;
    case 3: w->my_mr = oya->my_mr; break;
    case 4: w->disp_flag = 0; break;
    case 5:
    case 99: push_effect_work(w); return;
    default:
        // Before the band opens, and after a challenger stopped the call
        // (the controller is then gone or on its way out).
        if (st < 0 || st >= 100) {
            push_effect_work(w);
            return;
        }
        break;
    }
    disp_pos_trans_entry(w);
}
