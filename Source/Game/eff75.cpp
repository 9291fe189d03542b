// Effect 75: the versus sign: appears, changes its picture, vanishes.
#include "eff75.h"

#include "eff57.h"

// Carries out the commands of one slot on a sign work: routine_no[0] picks the state and
// Order_Dir[slot] names the picture. Showing or changing the sign waits for order_delay_over, then
// clears Order[slot] and returns to SEL_WAIT. Order_Dir must therefore be set before the delay
// runs out.
enum { EFF75_CHAR_CHANGE = 2, EFF75_VANISH = 4 };

s32 effect_75_init(s16 dir_old, s16 ID, s16 Target_BG) {
    WORK_Other *ew = sel_obj_new(75, 0, dir_old, (s16)(Target_BG + 1), 144, 19, 76);
    if (ew == nullptr) return -1;
    ew->wu.dir_step = ID;
    return 0;
}

void effect_75_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    switch (w->routine_no[0]) {
    case SEL_WAIT: sel_wait(w); break;
    case EFF75_CHAR_CHANGE:
        if (!order_delay_over(slot)) break;
        w->dir_step = Order_Dir[slot];
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
        Order[slot] = 0;
        w->routine_no[0] = SEL_WAIT;
        break;
    case SEL_APPEAR:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            w->xyz[0].cal = (s32)(sel_layer_x(w) + 1) << 16;
            w->xyz[1].cal = (s32)(sel_layer_y(w) + 1) << 16;
            w->disp_flag = 1;
            // The picture number given at creation is replaced here, so Order_Dir decides what
            // first appears.
            w->dir_step = Order_Dir[slot];
            sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
            Order[slot] = 0;
            w->routine_no[1] = 1;
        } else {
            w->routine_no[0] = SEL_WAIT;
            w->routine_no[1] = 0;
        }
        break;
    case EFF75_VANISH:
        // A true answer skips sel_queue for this pass.
        if (EFF57_KILL(ewk)) return;
        break;
    default: sel_wait(w); break;
    }
    sel_queue(w);
}
