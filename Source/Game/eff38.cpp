// Effect 38: a side's big select-screen portrait: slides in (faster while a
// human holds a button), follows the cursor, shifts aside for a challenger,
// slides out or vanishes.
#include "eff38.h"

#include "CALDIR.h"
#include "Game.h"
#include "SYS_sub.h"
#include "eff57.h"
#include "sel_pl.h"

enum { CMD38_SHIFT = 4, CMD38_FOLLOW = 5, CMD38_VANISH = 6 };

// Fields beyond the family's: old_rno[0] the layout, old_rno[1] 1 when made
// to follow the cursor, old_rno[2] 1 while following, old_rno[3] the fighter
// shown, dir_timer the frames of the shift left.

static s16 eff38_picture(s16 side, s16 fighter) { return (side == 0 && fighter == 0) ? 23 : fighter; }

static void eff38_target(WORK *w, s16 layout, s16 fighter, s16 *tx, s16 *ty) {
    s16 side = ((WORK_Other *)w)->master_id;
    s16 p = eff38_picture(side, fighter);
    s16 cx = 0, cy = 0;
    if (p < 22) {
        cx = EFF38_Correct_Data[side][layout][p][0];
        cy = EFF38_Correct_Data[side][layout][p][1];
    }
    *tx = (s16)(sel_layer_x(w) + EFF38_Base_XY[side][layout][0] + cx);
    *ty = (s16)(sel_layer_y(w) + EFF38_Base_XY[side][layout][1] + cy);
}

static void eff38_show(WORK *w, s16 fighter) {
    s16 side = ((WORK_Other *)w)->master_id;
    w->old_rno[3] = fighter;
    w->dir_step = eff38_picture(side, fighter);
    sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
}

static s16 eff38_fighter(const WORK *w) {
    return w->old_rno[1] ? sel_fighter_under_cursor(((const WORK_Other *)w)->master_id) : w->old_rno[3];
}

s32 effect_38_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Play_Status, s16 Target_BG) {
    s16 side = (s16)(PL_id & 1);
    WORK_Other *ew = sel_obj_new(38, side, dir_old, (s16)(Target_BG + 1), 144, 2, (s16)(side ? 75 : 77));
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->rl_flag = (s8)(side ^ 1);
    w->old_rno[0] = (s16)(Play_Status ? 1 : 0);
    w->old_rno[1] = Your_Char == 127;
    w->old_rno[3] = (s16)((Your_Char >= 0 && Your_Char < SEL_PICTURES) ? Your_Char : 0);
    return 0;
}

static void EFF38_SLIDE_IN(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(w->dir_old)) return;
        s16 fighter = eff38_fighter(w);
        s16 tx, ty;
        eff38_target(w, w->old_rno[0], fighter, &tx, &ty);
        w->disp_flag = 1;
        eff38_show(w, fighter);
        if (side == 0)
            sel_slide_start(w, (s16)(sel_layer_x(w) - 272), ty, tx, 15 << 16, 0x8000);
        else
            sel_slide_start(w, (s16)(sel_layer_x(w) + 272), ty, tx, -(15 << 16), -0x8000);
        w->routine_no[1] = 1;
        return;
    }
    if (!sel_slide_move(w, Cut_Cut_Sub(3))) return;
    if (Select_Start[side] > 0) Select_Start[side]--;
    w->routine_no[1] = 0;
    // A command given on the way (a challenger's shift) waited for the slide's
    // end: the wait takes it up; only a slot still saying slide in turns into
    // following the cursor.
    if (w->old_rno[1] && Order[w->dir_old] == SEL_SLIDE_IN) {
        Order[w->dir_old] = CMD38_FOLLOW;
        w->routine_no[0] = CMD38_FOLLOW;
    } else {
        if (Order[w->dir_old] == SEL_SLIDE_IN) Order[w->dir_old] = 0;
        w->routine_no[0] = SEL_WAIT;
    }
}

static void EFF38_SUDDENLY(WORK *w) {
    if (!order_delay_over(w->dir_old)) return;
    s16 fighter = eff38_fighter(w);
    s16 tx, ty;
    eff38_target(w, w->old_rno[0], fighter, &tx, &ty);
    w->xyz[0].cal = (s32)tx << 16;
    w->xyz[1].cal = (s32)ty << 16;
    w->disp_flag = 1;
    eff38_show(w, fighter);
    Order[w->dir_old] = 0;
    w->routine_no[0] = SEL_WAIT;
}

// Moves to the versus place in 10 frames (3 steps a frame while the scene
// is cut short).
static void EFF38_SHIFT(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(w->dir_old)) return;
        s16 p = eff38_picture(side, w->old_rno[3]);
        s16 cx = p < 22 ? EFF38_Correct_Data[side][1][p][0] : 0;
        s16 cy = p < 22 ? EFF38_Correct_Data[side][1][p][1] : 0;
        w->hit_quake = (s16)(sel_layer_x(w) + (side ? 128 : -128) + cx);
        w->vital_new = (s16)(sel_layer_y(w) + (side ? -32 : 32) + cy);
        w->mvxy.a[0].sp = side ? 6 << 16 : -(6 << 16);
        w->mvxy.a[1].sp = side ? -(3 << 16) : 3 << 16;
        cal_delta_speed(w, 10, w->hit_quake, w->vital_new, 0, 0);
        w->dir_timer = 10;
        w->old_rno[0] = 1;
        w->routine_no[1] = 1;
        return;
    }
    s32 steps = Scene_Cut ? 3 : 1;
    for (s32 i = 0; i < steps && w->dir_timer > 0; i++, w->dir_timer--) {
        w->xyz[0].cal += w->mvxy.a[0].sp;
        w->xyz[1].cal += w->mvxy.a[1].sp;
        w->mvxy.a[0].sp += w->mvxy.d[0].sp;
        w->mvxy.a[1].sp += w->mvxy.d[1].sp;
    }
    if (w->dir_timer > 0) return;
    w->xyz[0].cal = (s32)w->hit_quake << 16;
    w->xyz[1].cal = (s32)w->vital_new << 16;
    if (Select_Start[side] > 0) Select_Start[side]--;
    Order[w->dir_old] = CMD38_FOLLOW;
    w->routine_no[0] = CMD38_FOLLOW;
    w->routine_no[1] = 0;
}

// Follows the cursor while the side is human and undecided; any other
// command ends it. The fighter under the cursor is taken before the decision
// is looked at: the select steps the cursor and decides in one call, so a
// decision seen here may be for the cell the cursor has just reached (or
// reached while the portrait was shifting).
static void EFF38_MOVE(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    if (Order[w->dir_old] != CMD38_FOLLOW) {
        sel_wait(w);
        return;
    }
    if (w->routine_no[1] == 0) {
        w->old_rno[2] = w->old_rno[1] && Operator_Status[side];
        w->routine_no[1] = 1;
    }
    if (!w->old_rno[2]) return;
    s16 fighter = sel_fighter_under_cursor(side);
    if (fighter != w->old_rno[3]) {
        s16 tx, ty;
        eff38_target(w, w->old_rno[0], fighter, &tx, &ty);
        w->xyz[0].cal = (s32)tx << 16;
        w->xyz[1].cal = (s32)ty << 16;
        eff38_show(w, fighter);
    }
    if (Sel_PL_Complete[side] != 0) w->old_rno[2] = 0;
}

void effect_38_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case SEL_WAIT: sel_wait(w); break;
    case SEL_SLIDE_IN: EFF38_SLIDE_IN(w); break;
    case SEL_SLIDE_OUT:
        if (sel_slide_out(w, 15 << 16, 0x8000, 80)) return;
        break;
    case SEL_APPEAR: EFF38_SUDDENLY(w); break;
    case CMD38_SHIFT: EFF38_SHIFT(w); break;
    case CMD38_FOLLOW: EFF38_MOVE(w); break;
    case CMD38_VANISH:
        if (sel_vanish(w)) return;
        break;
    default: sel_wait(w); break;
    }
    sel_queue(w);
}
