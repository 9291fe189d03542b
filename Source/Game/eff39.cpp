// Effect 39: a side's select-screen name: slides in, follows the cursor,
// slides out or vanishes.
#include "eff39.h"

#include "Game.h"
#include "eff57.h"
#include "eff59.h"
#include "sel_pl.h"

enum { CMD39_FOLLOW = 4, CMD39_VANISH = 5 };

// Fields beyond the family's: old_rno[1] 1 when made to follow the cursor,
// old_rno[2] 1 while following, old_rno[3] the fighter shown.

static void eff39_place(WORK *w, s16 layout, s16 picture, s16 *x, s16 *y) {
    s16 side = ((WORK_Other *)w)->master_id;
    s16 p = (picture >= 0 && picture < 24) ? picture : 0;
    *x = (s16)(sel_layer_x(w) + Name_Pos_Data[side][layout][p][0]);
    *y = (s16)(sel_layer_y(w) + Name_Pos_Data[side][layout][p][1]);
}

static void eff39_show(WORK *w, s16 fighter) {
    w->old_rno[3] = fighter;
    w->dir_step = sel_name_picture(fighter);
    sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
}

static s16 eff39_fighter(const WORK *w) {
    return w->old_rno[1] ? sel_fighter_under_cursor(((const WORK_Other *)w)->master_id) : w->old_rno[3];
}

s32 effect_39_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Target_BG, s16 Option) {
    s16 side = (s16)(PL_id & 1);
    WORK_Other *ew = sel_obj_new(39, side, dir_old, (s16)(Target_BG + 1), 8336, 1, 71);
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->old_rno[1] = Your_Char == 127;
    w->old_rno[3] = (s16)((Your_Char >= 0 && Your_Char < SEL_PICTURES) ? Your_Char : 0);
    w->dir_step = sel_name_picture(w->old_rno[3]);
    if (Option == 1) effect_59_init(w, w->my_family, 5, 1);
    return 0;
}

static void EFF39_SLIDE_IN(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (Order[w->dir_old] == CMD39_VANISH) {
        w->routine_no[0] = CMD39_VANISH;
        w->routine_no[1] = 0;
        return;
    }
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(w->dir_old)) return;
        s16 fighter = eff39_fighter(w);
        eff39_show(w, fighter);
        s16 tx, ty;
        eff39_place(w, Play_Type ? 1 : 0, w->dir_step, &tx, &ty);
        w->disp_flag = 1;
        if (side == 0) {
            // Side 0 aims at layer 2's place on the select screen.
            tx = (s16)(tx - sel_layer_x(w) + 512);
            sel_slide_start(w, (s16)(tx - 256), ty, tx, 15 << 16, 0);
        } else {
            sel_slide_start(w, (s16)(tx + 256), ty, tx, -(15 << 16), 0);
        }
        w->routine_no[1] = 1;
        return;
    }
    if (!sel_slide_move(w, 1)) return;
    if (Select_Start[side] > 0) Select_Start[side]--;
    w->routine_no[1] = 0;
    // A command given on the way waited for the slide's end: the wait takes
    // it up.
    if (Order[w->dir_old] != SEL_SLIDE_IN) {
        w->routine_no[0] = SEL_WAIT;
        return;
    }
    Order[w->dir_old] = CMD39_FOLLOW;
    w->routine_no[0] = CMD39_FOLLOW;
}

static void EFF39_SUDDENLY(WORK *w) {
    if (!order_delay_over(w->dir_old)) return;
    s16 fighter = eff39_fighter(w);
    eff39_show(w, fighter);
    s16 x, y;
    eff39_place(w, 1, w->dir_step, &x, &y);
    w->xyz[0].cal = (s32)x << 16;
    w->xyz[1].cal = (s32)y << 16;
    w->disp_flag = 1;
    Order[w->dir_old] = 0;
    w->routine_no[0] = SEL_WAIT;
}

static void EFF39_MOVE(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (Order[w->dir_old] != CMD39_FOLLOW) {
        sel_wait(w);
        return;
    }
    if (w->routine_no[1] == 0) {
        w->old_rno[2] = w->old_rno[1] && Operator_Status[side];
        w->routine_no[1] = 1;
    }
    if (!w->old_rno[2]) return;
    // The fighter under the cursor first, as the portrait does: a decision
    // seen here may be for the cell the cursor has just reached.
    s16 fighter = sel_fighter_under_cursor(side);
    if (fighter != w->old_rno[3]) {
        eff39_show(w, fighter);
        s16 x, y;
        eff39_place(w, Play_Type ? 1 : 0, w->dir_step, &x, &y);
        if (side == 0) x = (s16)(x - sel_layer_x(w) + 512);
        w->xyz[0].cal = (s32)x << 16;
        w->xyz[1].cal = (s32)y << 16;
    }
    if (Sel_PL_Complete[side] != 0) w->old_rno[2] = 0;
}

void effect_39_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case SEL_WAIT: sel_wait(w); break;
    case SEL_SLIDE_IN: EFF39_SLIDE_IN(w); break;
    case SEL_SLIDE_OUT:
        if (sel_slide_out(w, 15 << 16, 0, 48)) return;
        break;
    case SEL_APPEAR: EFF39_SUDDENLY(w); break;
    case CMD39_FOLLOW: EFF39_MOVE(w); break;
    case CMD39_VANISH:
        if (sel_vanish(w)) return;
        break;
    default: sel_wait(w); break;
    }
    sel_queue(w);
}
