// Effect K6: a name cover or a side panel of the select and versus screens.
#include "effk6.h"

#include "Game.h"
#include "eff57.h"
#include "host/ks_system.h"
#include "sel_pl.h"

enum { CMDK6_FOLLOW = 4, CMDK6_VANISH = 5 };

// Fields beyond the family's: dm_vital the kind, old_rno[3] the fighter
// shown, old_rno[2] 1 while following.

static bool effk6_panel(const WORK *w) { return w->dm_vital == 31 || w->dm_vital == 35; }

// The cover's fighter: the one under the cursor for slots up to 28, the
// decided one on the versus screen.
static s16 effk6_fighter(const WORK *w) {
    s16 side = ((const WORK_Other *)w)->master_id;
    return w->dir_old <= 28 ? sel_fighter_under_cursor(side) : (s16)(My_char[side] < SEL_PICTURES ? My_char[side] : 0);
}

static void effk6_place(WORK *w, s16 layout, s16 *x, s16 *y) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (effk6_panel(w)) {
        *x = (s16)(sel_layer_x(w) + (layout ? (side ? 160 : -160) : -152));
        *y = (s16)(sel_layer_y(w) + (layout ? (side ? 189 : 44) : 208));
        return;
    }
    s16 p = sel_name_picture(effk6_fighter(w));
    if (p < 0 || p >= 24) p = 0;
    *x = (s16)(sel_layer_x(w) + Name_Cover_Pos_Data[side][layout][p][0]);
    *y = (s16)(sel_layer_y(w) + Name_Cover_Pos_Data[side][layout][p][1]);
}

s32 effect_K6_init(s16 PL_id, s16 dir_old, s16 dm_vital, s16 Target_BG) {
    s16 side = (s16)(PL_id & 1);
    bool panel = dm_vital == 31 || dm_vital == 35;
    WORK_Other *ew = sel_obj_new(206, side, dir_old, (s16)(Target_BG + 1), 8336, (s16)(panel ? 15 : 16), 71);
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->dm_vital = dm_vital;
    if (dm_vital == 31)
        w->dir_step = (s16)(2 * (Play_Type ? 1 : 0) + side);
    else if (dm_vital == 35)
        w->dir_step = (s16)(side + 2);
    else
        w->dir_step = 0;
    return 0;
}

static void EFFK6_SLIDE_IN(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (Order[w->dir_old] == CMDK6_VANISH) {
        w->routine_no[0] = CMDK6_VANISH;
        w->routine_no[1] = 0;
        return;
    }
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(w->dir_old)) return;
        s16 tx, ty;
        effk6_place(w, Play_Type ? 1 : 0, &tx, &ty);
        w->disp_flag = 1;
        w->old_rno[3] = effk6_fighter(w);
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
        if (side == 0)
            sel_slide_start(w, (s16)(tx - 256), ty, tx, 15 << 16, 0);
        else
            sel_slide_start(w, (s16)(tx + 256), ty, tx, -(15 << 16), 0);
        w->routine_no[1] = 1;
        return;
    }
    if (!sel_slide_move(w, 1)) return;
    w->routine_no[1] = 0;
    // A command given on the way waited for the slide's end: the wait takes
    // it up; only a slot still saying slide in turns into following.
    if (!effk6_panel(w) && w->dir_old <= 30 && Order[w->dir_old] == SEL_SLIDE_IN) {
        Order[w->dir_old] = CMDK6_FOLLOW;
        w->routine_no[0] = CMDK6_FOLLOW;
    } else {
        if (Order[w->dir_old] == SEL_SLIDE_IN) Order[w->dir_old] = 0;
        w->routine_no[0] = SEL_WAIT;
    }
}

static void EFFK6_SUDDENLY(WORK *w) {
    if (!order_delay_over(w->dir_old)) return;
    s16 x, y;
    effk6_place(w, 1, &x, &y);
    w->xyz[0].cal = (s32)x << 16;
    w->xyz[1].cal = (s32)y << 16;
    w->disp_flag = 1;
    w->old_rno[3] = effk6_fighter(w);
    sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
    if (!effk6_panel(w) && (w->dir_old == 27 || w->dir_old == 28)) {
        Order[w->dir_old] = CMDK6_FOLLOW;
        w->routine_no[0] = CMDK6_FOLLOW;
    } else {
        Order[w->dir_old] = 0;
        w->routine_no[0] = SEL_WAIT;
    }
    w->routine_no[1] = 0;
}

static void EFFK6_MOVE(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (Order[w->dir_old] != CMDK6_FOLLOW) {
        sel_wait(w);
        return;
    }
    if (w->routine_no[1] == 0) {
        w->old_rno[2] = Operator_Status[side] != 0;
        w->routine_no[1] = 1;
    }
    if (!w->old_rno[2]) return;
    // The fighter under the cursor first, as the portrait does: a decision
    // seen here may be for the cell the cursor has just reached.
    s16 fighter = effk6_fighter(w);
    if (fighter != w->old_rno[3]) {
        w->old_rno[3] = fighter;
        s16 x, y;
        effk6_place(w, Play_Type ? 1 : 0, &x, &y);
        w->xyz[0].cal = (s32)x << 16;
        w->xyz[1].cal = (s32)y << 16;
    }
    if (Sel_PL_Complete[side] != 0) w->old_rno[2] = 0;
}

void effect_K6_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case SEL_WAIT: sel_wait(w); break;
    case SEL_SLIDE_IN: EFFK6_SLIDE_IN(w); break;
    case SEL_SLIDE_OUT:
        if (sel_slide_out(w, 15 << 16, 0, 64)) return;
        break;
    case SEL_APPEAR: EFFK6_SUDDENLY(w); break;
    case CMDK6_FOLLOW: EFFK6_MOVE(w); break;
    case CMDK6_VANISH:
        if (sel_vanish(w)) return;
        break;
    default: sel_wait(w); break;
    }
    sel_queue(w);
}
