// Effect L4: six animated pictures of stage 19 on list 3; they keep
// animating during a screen-wide special-art display, when only their
// drawing stops.
#include "effl4.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "effect_sets.h"
#include "MTRANS.h"
#include "stage_obj.h"

// Creates six pictures from table rows and runs each as its own state machine: a setup pass starts
// the animation without drawing, later passes advance and draw it, and the last state returns the
// slot. Each row gives x, y, priority and the animation number that setup reads back from
// char_index.
enum { EFFL4_ID = 214, EFFL4_FAMILY = 2, EFFL4_COLOUR = 300, EFFL4_MARGIN = 208 };

s32 effect_L4_init(void) {
    for (s16 i = 0; i < 6; i++) {
        const s16 *r = effl4_data_tbl[i];
        WORK *w = stage_obj_pull(3, EFFL4_ID, _frc_char_table);
        // Running out of slots partway leaves the pictures already made in place.
        if (!w) return -1;
        w->type = (u8)i;
        stage_obj_place(w, EFFL4_FAMILY, EFFL4_COLOUR, r[0], r[1], r[2]);
        w->char_index = r[3];
    }
    return 0;
}

static void draw(WORK *w) {
    if (obr_no_disp_check() || !range_x_check3(w, EFFL4_MARGIN)) return;
    w->position_x = (s16)(so_x(w) + 1);
    w->position_y = so_y(w);
    sort_push_request4(w);
}

void effect_L4_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case SO_SETUP:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = SO_RUN;
        return;
    case SO_RUN:
        if (compel_dead_check(w)) {
            stage_obj_end(w);
            return;
        }
        // A freeze holds the current frame; drawing still goes on.
        if (!stage_obj_frozen()) char_move(w);
        draw(w);
        return;
    default: push_effect_work(w); return;
    }
}
