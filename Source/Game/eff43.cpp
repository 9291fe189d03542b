// Effect 43: the versus flash: after its delay visible and animated until the
// pool is cleared.
#include "eff43.h"

#include "eff57.h"

// Stays hidden while dir_timer counts down, then shows its first picture and steps the animation
// from the following call on. The place is taken from the layer once, here, so later layer
// movement does not shift it.
s32 effect_43_init(s16 Time, s16 Target_BG) {
    WORK_Other *ew = sel_obj_new(43, 0, 0, (s16)(Target_BG + 1), 8336, 77, 15);
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->dir_timer = Time;
    w->xyz[0].cal = (s32)sel_layer_x(w) << 16;
    w->xyz[1].cal = (s32)(sel_layer_y(w) + 128) << 16;
    return 0;
}

void xb_effect_43_draw(WORK_Other *ewk) { sel_queue(&ewk->wu); }

void effect_43_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == 0) {
        if (w->dir_timer > 0) w->dir_timer--;
        // Tested after the decrement, so Time 0 and Time 1 both show the flash on the first move.
        if (w->dir_timer == 0) {
            w->disp_flag = 1;
            sel_pl_picture(w, w->char_index, 1);
            w->routine_no[0] = 1;
        }
    } else {
        sel_pl_move(w);
    }
    sel_queue(w);
}
