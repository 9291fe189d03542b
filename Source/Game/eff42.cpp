// Effect 42: a digit of the select timer. It runs the command of its slot
// directly every frame: 0 appear, 1 slide in, 2 slide out, 3 count, 4
// vanish.
#include "eff42.h"

#include "Game.h"
#include "Manage.h"
#include "eff57.h"
#include "eff69.h"
#include "sel_pl.h"

enum { EFF42_SUDDENLY = 0, EFF42_SLIDE_IN = 1, EFF42_SLIDE_OUT = 2, EFF42_MOVE = 3, EFF42_KILL = 4 };

// Fields beyond the family's: type the digit type, old_rno[0] the timer
// value shown, routine_no[5] the command last run, dir_timer the frames
// until the timer starts.

static s16 eff42_digit(const WORK *w) {
    u8 t = (u8)Select_Timer;
    bool tens = w->type == 5 || w->type == 7 || w->type == 9;
    s16 d = (s16)(tens ? (t >> 4) : (t & 0x0F));
    if (d > 9) d = 9;
    return (s16)(d + (w->type <= 6 ? 0 : 10));
}

static void eff42_show(WORK *w) {
    w->old_rno[0] = (u8)Select_Timer;
    w->dir_step = eff42_digit(w);
    sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
}

static void eff42_place(WORK *w, s16 *x, s16 *y) {
    s16 t = w->type;
    // The next-opponent screen's digits stand on layer 4's own place.
    *x = (s16)(Pos_Data_69[t][0] + (t >= 9 ? sel_layer_x(w) : 512));
    *y = (s16)(sel_layer_y(w) + Pos_Data_69[t][1]);
}

s32 effect_42_init(s16 type) {
    if (Present_Mode == 4 || Present_Mode == 5) return 0;
    if (type < 5 || type > 10) type = 5;
    WORK_Other *ew = sel_obj_new(42, 0, type, (s16)(type >= 9 ? 5 : 4), 8336, 3, 14);
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->type = (u8)type;
    w->direction = (s16)((type & 1) ? 4 : 8);
    w->old_rno[0] = (u8)Select_Timer;
    w->routine_no[5] = -1;
    return 0;
}

void xb_effect_42_draw(WORK_Other *ewk) { sel_queue(&ewk->wu); }

static void eff42_count_start(WORK *w) {
    Order[w->dir_old] = EFF42_MOVE;
    w->routine_no[5] = EFF42_MOVE;
    w->routine_no[1] = 0;
    w->dir_timer = 10;
}

void effect_42_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    // The slot's command runs directly; a new one starts from its first step.
    if (Order[slot] != w->routine_no[5]) {
        w->routine_no[5] = Order[slot];
        w->routine_no[1] = 0;
    }
    switch (Order[slot]) {
    case EFF42_SUDDENLY: {
        if (!order_delay_over(slot)) break;
        s16 x, y;
        eff42_place(w, &x, &y);
        w->xyz[0].cal = (s32)x << 16;
        w->xyz[1].cal = (s32)y << 16;
        w->disp_flag = 1;
        eff42_show(w);
        eff42_count_start(w);
        break;
    }
    case EFF42_SLIDE_IN: {
        s16 x, y;
        eff42_place(w, &x, &y);
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            w->disp_flag = 1;
            eff42_show(w);
            if (Order_Dir[slot] == 4)
                sel_slide_start(w, 800, y, x, -(16 << 16), 0);
            else
                sel_slide_start(w, 224, y, x, 16 << 16, 0x8000);
            w->routine_no[1] = 1;
        } else if (sel_slide_move(w, 1)) {
            eff42_count_start(w);
        }
        break;
    }
    case EFF42_SLIDE_OUT:
        if (sel_slide_out(w, 16 << 16, 0x8000, 16)) return;
        break;
    case EFF42_MOVE:
        if (w->dir_timer > 0 && --w->dir_timer == 0) Time_Stop = 0;
        if ((u8)Select_Timer != (u8)w->old_rno[0]) eff42_show(w);
        break;
    case EFF42_KILL:
        if (sel_vanish(w)) return;
        break;
    default: break;
    }
    sel_queue(w);
}
