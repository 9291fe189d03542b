// Effect B3: the round word of the round call; creates the round number.
#include "effb2.h"

#include "CHARSET.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "bg.h"
#include "se.h"

// Plays the round word by following the round call controller: each pass reads the controller's
// state and acts on it, copying its scale or colour where needed. When the word has vanished in
// state 8 it sets rf_b2_flag, which the controller awaits before it sets Next_Step.
s32 effect_B3_init(WORK_Other *oya) {
    WORK_Other *ewk = b2_child_make(oya, 3, 113, 10);
    if (ewk == nullptr) return -1;
    effect_B9_init(oya);
    return 0;
}

static s16 hud_x(void) { return (s16)(bg_w.pos_offset + bg_w.bgw[3].position_x); }

void effect_B3_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 st = b2_child_state(ewk);
    const WORK *oya = ewk->my_master;
    // This must be read after b2_child_state, which zeroes routine_no[1] whenever the controller's
    // state changes.
    bool first = w->routine_no[1] == 0;
    w->routine_no[1] = 1;
    switch (st) {
    case 1:
        if (first) {
            w->disp_flag = 1;
            w->my_mr_flag = 1;
            w->my_mr = oya->my_mr;
            set_char_move_init2(w, 0, 2, 1, 0);
        }
        break;
    case 2:
        if (first) {
            if (oya->type) {
                Sound_SE(138);
                w->xyz[0].disp.pos = (s16)(w->xyz[0].disp.pos - 96);
                w->xyz[1].disp.pos = 144;
                set_char_move_init2(w, 0, 2, 4, 0);
            } else {
                Sound_SE(oya->old_rno[1]);
                w->xyz[0].disp.pos = (s16)(w->xyz[0].disp.pos - 32);
                set_char_move_init2(w, 0, 2, 2, 0);
            }
        }
        break;
    case 3:
    case 5:
    // In state 5 the controller's size.y grows by 6 a pass: 6, 12, up to 60, then 63. That last
    // value arrives together with state 6, so state 6 has to copy too.
    case 6: w->my_mr = oya->my_mr; break;
    case 4:
        if (first) {
            set_char_move_init2(w, 0, 2, 5, 0);
            w->my_mr.size.x = 63;
            w->my_mr.size.y = 0;
            w->xyz[0].disp.pos = hud_x();
            w->xyz[1].disp.pos = 144;
        }
        break;
    case 7: w->extra_col = oya->extra_col; break;
    case 8:
        if (first) {
            w->my_col_code = 82;
            w->extra_col = 0;
            set_char_move_init(w, 0, 4);
            w->old_rno[0] = 0;
        } else if (w->old_rno[0] == 0) {
            char_move(w);
        }
        // old_rno[0] makes the report happen once and also stops the animation.
        if (w->old_rno[0] == 0 && w->cg_type == 255) {
            // Vanished: the controller may hand the fight over.
            rf_b2_flag = 1;
            w->old_rno[0] = 1;
        }
        break;
    case 9:
    case 10:
    case 99: w->disp_flag = 0; break;
    // A lost controller (-1) and a break-in (100) end here, but so does state 0, so the controller
    // must run its first pass before this child.
    default: push_effect_work(w); return;
    }
    disp_pos_trans_entry(w);
}
