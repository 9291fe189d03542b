// Effect 52: the one-human select banner or a side's versus name label.
#include "eff52.h"

#include "eff57.h"
#include "sel_pl.h"

// Runs a select-screen object through the commands posted in its order slot: wait, slide in, slide
// out, appear and vanish. While waiting it polls Order through sel_wait; sliding in or appearing
// clears the slot and goes back to waiting. A label that has appeared later gives itself the
// vanish command. A pass that frees the work returns before sel_queue, so a freed work is not
// queued.
enum { CMD52_VANISH = 4 };
// The banner's picture of animation 16.
#define EFF52_BANNER_PICTURE 8

// Fields beyond the family's: dir_timer the passes the label has played.

static bool eff52_banner(const WORK *w) { return w->dir_old == 37; }

// The result indexes the 21 rows of Pos_Data_52 and Pattern_Data_52, so a value outside 0 to 20
// becomes 0.
static s16 eff52_label_picture(s16 side) {
    s16 f = sel_fighter_under_cursor(side);
    s16 p = (s16)(f + chkNameIskarn(f, 6));
    return (p >= 0 && p < 21) ? p : 0;
}

s32 effect_52_init(s16 PL_id, s16 dir_old) {
    s16 side = (s16)(PL_id & 1);
    bool banner = dir_old == 37;
    WORK_Other *ew = sel_obj_new(52, side, dir_old, 3, 8336, (s16)(banner ? 16 : 18), 74);
    if (ew == nullptr) return -1;
    ew->wu.rl_flag = (s8)side;
    ew->wu.dir_step = banner ? EFF52_BANNER_PICTURE - 1 : eff52_label_picture(side);
    return 0;
}

static void EFF52_SLIDE_IN(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    // A vanish posted during the slide takes over at once; other commands stay in Order until the
    // work waits again.
    if (Order[w->dir_old] == CMD52_VANISH) {
        w->routine_no[0] = CMD52_VANISH;
        w->routine_no[1] = 0;
        return;
    }
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(w->dir_old)) return;
        w->disp_flag = 1;
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
        // Side 0 has 216 pixels to cover at about 18 a frame, gaining 1 each frame: nine steps
        // reach about 502, the tenth passes 520 and is set back onto it.
        s16 y = (s16)(sel_layer_y(w) + 208);
        if (side == 0)
            sel_slide_start(w, 304, y, 520, 0x11FFFD, 1 << 16);
        else
            sel_slide_start(w, 720, y, 502, -0x11FFFD, -(1 << 16));
        w->routine_no[1] = 1;
        return;
    }
    if (!sel_slide_move(w, 1)) return;
    // A command posted during the slide is kept for sel_wait to find.
    if (Order[w->dir_old] == SEL_SLIDE_IN) Order[w->dir_old] = 0;
    w->routine_no[0] = SEL_WAIT;
    w->routine_no[1] = 0;
}

// The label plays its picture for its passes, then leaves once its side's
// objects have all arrived.
static void EFF52_SUDDENLY(WORK *w) {
    s16 side = ((WORK_Other *)w)->master_id;
    switch (w->routine_no[1]) {
    case 0: {
        if (!order_delay_over(w->dir_old)) return;
        s16 p = w->dir_step;
        w->xyz[0].cal = (s32)(Pos_Data_52[side][p][0] + 512) << 16;
        w->xyz[1].cal = (s32)(sel_layer_y(w) + Pos_Data_52[side][p][1]) << 16;
        w->disp_flag = 1;
        sel_pl_picture(w, w->char_index, (s16)(p + 1));
        Order[w->dir_old] = 0;
        w->dir_timer = 0;
        // The banner skips the pass count and returns to waiting, so it stays until another
        // command comes.
        w->routine_no[1] = eff52_banner(w) ? 3 : 1;
        break;
    }
    case 1:
        sel_pl_move(w);
        if (++w->dir_timer >= Pattern_Data_52[w->dir_step][0]) w->routine_no[1] = 2;
        break;
    case 2:
        if (Select_Start[side] != 0) break;
        Order[w->dir_old] = CMD52_VANISH;
        // A delay of 1 runs out on sel_vanish's first call: the next pass hides the label and the
        // one after frees it.
        Order_Timer[w->dir_old] = 1;
        w->routine_no[0] = CMD52_VANISH;
        w->routine_no[1] = 0;
        break;
    default:
        w->routine_no[0] = SEL_WAIT;
        w->routine_no[1] = 0;
        break;
    }
}

void effect_52_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case SEL_WAIT: sel_wait(w); break;
    case SEL_SLIDE_IN: EFF52_SLIDE_IN(w); break;
    case SEL_SLIDE_OUT:
        if (sel_slide_out(w, 15 << 16, 0, 128)) return;
        break;
    case SEL_APPEAR: EFF52_SUDDENLY(w); break;
    case CMD52_VANISH:
        if (sel_vanish(w)) return;
        break;
    default: sel_wait(w); break;
    }
    sel_queue(w);
}
