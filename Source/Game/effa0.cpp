// Effect A0: a decimal number of a menu page.
#include "effa0.h"

#include "EFFECT.h"
#include "menu_text.h"

// The digit glyphs of the menu font: 28887 + digit.
#define A0_DIGIT_BASE 28887

s32 effect_A0_init(s16 type, s16 disp_target, s16 pos_index, s16 old_rno, s16 zero, s16 target_bg,
                   s16 master_player) {
    WORK_Other_CONN *cw = menu_text_work(100, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->disp_flag = 1;
    w->type = (u8)type;
    w->my_family = (s16)(target_bg + 1);
    cw->master_player = master_player;
    s16 p = (pos_index >= 0 && pos_index < 4) ? pos_index : 0;
    menu_place(w, Pos_Data_A0[p][0], Pos_Data_A0[p][1], 69);
    s16 digits = old_rno < 1 ? 1 : old_rno > 3 ? 3 : old_rno;
    if (digits == 3)
        Convert_16_10_3(w, disp_target);
    else
        Convert_16_10_2(w, disp_target);
    if (digits == 1) w->old_rno[1] = 0;
    bool leading = zero == 0;
    for (s16 i = 0; i < digits; i++) {
        s16 d = w->old_rno[digits - 1 - i];
        CONN *g = &cw->conn[i];
        g->nx = (s16)(8 * i);
        g->col = 0;
        g->chr = (u16)(A0_DIGIT_BASE + d);
        // A leading zero, and a zero right behind it, is moved out of view;
        // the units digit always shows.
        leading = leading && d == 0 && i < digits - 1;
        g->ny = leading ? 256 : 0;
    }
    cw->num_of_conn = digits;
    return 0;
}

void effect_A0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    menu_sync(w);
    sort_push_request3(w);
}
