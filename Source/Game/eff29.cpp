// Effect 29: a picture that shows itself at random times, plays its
// animation up to its first typed frame and hides again.
#include "eff29.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "effect_sets.h"
#include "stage_obj.h"

// One work alternates between a hidden wait and a shown animation, with old_rno[0] as the
// countdown. The first wait is fixed; later ones are drawn at random from eight table entries when
// a frame with a non-zero cg_type ends the showing. A freeze holds both the wait and the
// animation, but a picture already shown is still drawn.
enum { EFF29_FAMILY = 2, EFF29_COLOUR = 300, EFF29_X = 512, EFF29_Y = 0, EFF29_PRIO = 82, FIRST_WAIT = 120 };
enum { S_HIDDEN = 0, S_SHOWN = 1 };

s32 effect_29_init(void) {
    WORK *w = stage_obj_pull(4, 29, _hkg_char_table);
    if (!w) return -1;
    stage_obj_place(w, EFF29_FAMILY, EFF29_COLOUR, EFF29_X, EFF29_Y, EFF29_PRIO);
    w->old_rno[0] = FIRST_WAIT;
    return 0;
}

void effect_29_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    switch (w->routine_no[0]) {
    case S_HIDDEN:
        // The freeze test comes first, so a frozen call does not count down. A wait of 120 ends on
        // the 120th counted call.
        if (stage_obj_frozen() || --w->old_rno[0] > 0) return;
        w->disp_flag = 1;
        set_char_move_init(w, 0, 0);
        w->routine_no[0] = S_SHOWN;
        return;
    case S_SHOWN:
        if (!stage_obj_frozen()) {
            char_move(w);
            if (w->cg_type != 0) {
                w->disp_flag = 0;
                w->old_rno[0] = eff29_vanish_time[random_16() & 7];
                w->routine_no[0] = S_HIDDEN;
                return;
            }
        }
        disp_pos_trans_entry_r(w);
        return;
    default: push_effect_work(w); return;
    }
}
