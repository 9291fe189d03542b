// Effect 55: a piece that rises, rests, sinks and rests again for ever; it
// never animates.
#include "eff55.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "effect_sets.h"
#include "stage_obj.h"

// Moves a stage piece up and down in a four-state loop with a timed rest at each end. The move
// function handles set-up, forced removal and drawing, and calls step for the motion alone. Speeds
// and BOTTOM are 16.16 values: 0x3000 is 0.1875 pixels a frame and 0x614000 is 97.25.
enum { EFF55_FAMILY = 2, EFF55_COLOUR = 8492, EFF55_X = 511, EFF55_Y = 96, EFF55_PRIO = 86, EFF55_ANIM = 3 };
enum { RISE = 0x3000, SINK = 0x4000, TOP = 127, BOTTOM = 0x614000, TOP_REST = 300, BOTTOM_REST = 480 };
enum { S_RISE = 1, S_TOP = 2, S_SINK = 3, S_BOTTOM = 4, S_FREE = 5 };

s32 effect_55_init(void) {
    WORK *w = stage_obj_pull(4, 55, _brz_char_table);
    if (!w) return -1;
    stage_obj_place(w, EFF55_FAMILY, EFF55_COLOUR, EFF55_X, EFF55_Y, EFF55_PRIO);
    w->char_index = EFF55_ANIM;
    return 0;
}

static void step(WORK *w) {
    switch (w->routine_no[0]) {
    case S_RISE:
        w->xyz[1].cal += RISE;
        if (so_y(w) <= TOP) return;
        w->old_rno[0] = TOP_REST;
        w->routine_no[0] = S_TOP;
        return;
    case S_TOP:
        // The count is tested after the decrement, so 300 gives 301 passes of rest.
        if (--w->old_rno[0] >= 0) return;
        w->routine_no[0] = S_SINK;
        return;
    case S_SINK: {
        s32 before = w->xyz[1].cal;
        w->xyz[1].cal -= SINK;
        // This tests the height before the step, so the piece ends one step lower, between 96.75
        // and 97, and the next rise starts there.
        if (before >= BOTTOM) return;
        w->old_rno[0] = BOTTOM_REST;
        w->routine_no[0] = S_BOTTOM;
        return;
    }
    case S_BOTTOM:
        if (--w->old_rno[0] >= 0) return;
        w->routine_no[0] = S_RISE;
        return;
    }
}

void effect_55_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    if (w->routine_no[0] == SO_SETUP) {
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = S_RISE;
        return;
    }
    if (w->routine_no[0] >= S_FREE) {
        push_effect_work(w);
        return;
    }
    if (compel_dead_check(w)) {
        w->disp_flag = 0;
        w->routine_no[0] = S_FREE;
        return;
    }
    // A freeze holds the height and the rest count, but the piece is still drawn.
    if (!stage_obj_frozen()) step(w);
    disp_pos_trans_entry(w);
}
