// Effect 69: a frame panel of the select screen; it obeys a new command at
// once, even in the middle of a slide.
#include "eff69.h"

#include "Game.h"
#include "eff57.h"
#include "eff59.h"

// Slides, shows and removes one panel by the command in Order[slot]. effect_69_move compares that
// command with the last one it took, kept in routine_no[5], and any change restarts the step
// counter routine_no[1]. The chosen state then moves the work, and sel_queue runs at the end of
// the pass unless the slide out or the kill ends it early. Finished commands write 0 back to
// Order.
enum { EFF69_VANISH = 4 };

s32 effect_69_init(s16 dir_old) {
    // A number outside 0 to 4 falls back to panel 0, so the slot can index the Order arrays and
    // Pos_Data_69 directly.
    s16 slot = (dir_old >= 0 && dir_old < 5) ? dir_old : 0;
    if ((Present_Mode == 4 || Present_Mode == 5) && (slot == 3 || slot == 4)) return 0;
    WORK_Other *ew = sel_obj_new(69, 0, slot, 3, 8336, 16, (s16)(73 - slot));
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->dir_step = (s16)(slot + 1);
    w->xyz[0].cal = 800 << 16;
    w->xyz[1].cal = (s32)(sel_layer_y(w) + Pos_Data_69[slot][1]) << 16;
    w->routine_no[5] = SEL_WAIT;
    return 0;
}

static void EFF69_SLIDE_IN(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(slot)) return;
        s16 tx = (s16)(Pos_Data_69[slot][0] + 512);
        s16 y = (s16)(sel_layer_y(w) + Pos_Data_69[slot][1]);
        w->disp_flag = 1;
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
        // Direction 4 enters from x 800 moving left; any other value enters from x 224 moving
        // right, both at 16 pixels a frame.
        if (Order_Dir[slot] == 4)
            sel_slide_start(w, 800, y, tx, -(16 << 16), 0);
        else
            sel_slide_start(w, 224, y, tx, 16 << 16, 0x8000);
        if (slot <= 2) effect_59_init(w, w->my_family, slot, 1);
        w->routine_no[1] = 1;
        return;
    }
    if (w->routine_no[1] != 1 || !sel_slide_move(w, 1)) return;
    // Cleared only if it still holds the slide in, so a newer command survives.
    if (Order[slot] == SEL_SLIDE_IN) Order[slot] = 0;
    w->routine_no[1] = 2;
}

void effect_69_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    // A new command takes over at once.
    if (Order[slot] != w->routine_no[5]) {
        w->routine_no[5] = Order[slot];
        if (Order[slot] != SEL_WAIT) {
            w->routine_no[0] = Order[slot];
            w->routine_no[1] = 0;
        }
    }
    switch (w->routine_no[0]) {
    case SEL_SLIDE_IN: EFF69_SLIDE_IN(ewk); break;
    case SEL_SLIDE_OUT:
        if (sel_slide_out(w, 16 << 16, 0x8000, 128)) return;
        break;
    case SEL_APPEAR:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            w->xyz[0].cal = (s32)(Pos_Data_69[slot][0] + 512) << 16;
            w->xyz[1].cal = (s32)(sel_layer_y(w) + Pos_Data_69[slot][1]) << 16;
            w->disp_flag = 1;
            sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
            Order[slot] = 0;
            // Clearing the remembered command with the order lets the same command, given again
            // before the next pass, count as new.
            w->routine_no[5] = 0;
            w->routine_no[1] = 1;
        } else {
            w->routine_no[0] = SEL_WAIT;
            w->routine_no[1] = 0;
        }
        break;
    case EFF69_VANISH:
        if (EFF57_KILL(ewk)) return;
        break;
    default: break;
    }
    sel_queue(w);
}
