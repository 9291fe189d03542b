// Effect 81: the banner of the special challenger breaking in. It slides in
// from the left, holds, and slides on out of view.
#include "eff81.h"

#include "CHARSET.h"
#include "EFFECT.h"
#include "Game.h"
#include "MTRANS.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "effect_sets.h"

// Creates and runs a banner tied to background layer 1, through a delay, a slide in, a hold, a
// slide out and the release of its work. effect_81_init sets Appear_VREM and stores the delay;
// effect_81_move then takes one step a frame. A freeze stops movement and counts, yet a banner
// that has started is still queued for drawing.
s8 Appear_VREM;

// Fields: old_rno[0] the delay, then the hold; old_rno[1] the target x.

s32 effect_81_init(s16 Time) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 81;
    w->old_rno[0] = Time;
    w->char_table[0] = _sel_pl_char_table;
    w->my_family = 2;
    w->position_z = 8;
    w->xyz[2].disp.pos = 8;
    w->my_mts = 14;
    w->my_col_code = 0x2090;
    w->my_mr_flag = 1;
    w->my_mr.size.x = 127;
    w->my_mr.size.y = 127;
    Appear_VREM = 1;
    return 0;
}

static void eff81_slide_start(WORK *w) {
    w->mvxy.a[0].sp = 14 << 16;
    w->mvxy.d[0].sp = 1 << 16;
}

void effect_81_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    bool frozen = EXE_flag || Game_pause;
    switch (w->routine_no[0]) {
    case 0:
        // Returns instead of breaking, because no place is set yet for the drawing code below.
        if (frozen) return;
        // Time 0 and Time 1 both start the slide on the first unfrozen frame.
        if (--w->old_rno[0] > 0) return;
        w->disp_flag = 1;
        w->xyz[0].cal = (s32)(bg_w.bgw[1].position_x - 416) << 16;
        w->xyz[1].cal = (s32)(bg_w.bgw[1].position_y - 24) << 16;
        // Fixed here, 400 to the right of the start, so later scrolling does not shift the target.
        w->old_rno[1] = (s16)(bg_w.bgw[1].position_x - 16);
        eff81_slide_start(w);
        set_char_move_init2(w, 0, 16, 8, 0);
        w->routine_no[0] = 1;
        break;
    case 1:
        if (frozen) break;
        char_move(w);
        add_x_sub(w);
        if (w->xyz[0].disp.pos >= w->old_rno[1]) {
            // A frame's movement can overshoot, so x is put back exactly on the target.
            w->xyz[0].cal = (s32)w->old_rno[1] << 16;
            w->old_rno[0] = 39;
            w->routine_no[0] = 2;
        }
        break;
    case 2:
        if (frozen) break;
        char_move(w);
        if (--w->old_rno[0] > 0) break;
        // Loaded anew because the slide in has built up speed.
        eff81_slide_start(w);
        w->routine_no[0] = 3;
        break;
    case 3:
        if (frozen) break;
        char_move(w);
        add_x_sub(w);
        if (Ck_Range_Out_S(w, (s16)(w->my_family - 1), 240)) {
            w->disp_flag = 0;
            w->routine_no[0] = 4;
        }
        break;
    default: push_effect_work(w); return;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = (s16)(w->xyz[1].disp.pos + base_y_pos - 1);
    sort_push_request4(w);
}
