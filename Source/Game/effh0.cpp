// Effect H0: the ball stage's difficulty sign, shown after a second.
#include "effh0.h"

#include "Manage.h"
#include "eff_bonus.h"

// Draws a digit and a label as two glyphs of one slot, placed by the side chosen at the start.
// Digit sprites run in order from DIGIT. State 0 sets up and then counts down unseen, state 1
// shows the sign until dead_f is set, and the next pass frees it.
enum { DIGIT = 32490, LABEL = 32489 };
// Digit and label places by the CPU's facing.
static const CONN bbbs_nando_small[2][2] = {
    {{176, -16, 0, DIGIT}, {132, -16, 0, LABEL}},
    {{-104, -16, 0, DIGIT}, {-148, -16, 0, LABEL}},
};

s32 effect_H0_init(WORK *wk) {
    WORK_Other_CONN *c = bonus_glyphs_pull(170, wk);
    if (c == nullptr) return -1;
    c->wu.type = (u8)(wk->rl_flag & 1);
    c->num_of_conn = 2;
    for (s16 i = 0; i < 2; i++) c->conn[i] = bbbs_nando_small[c->wu.type][i];
    return 0;
}

void effect_H0_move(WORK_Other *o) {
    WORK_Other_CONN *c = (WORK_Other_CONN *)o;
    WORK *w = &c->wu;
    switch (w->routine_no[0]) {
    case 0:
        if (w->routine_no[1] == 0) {
            w->disp_flag = 0;
            bonus_depth(w, 9, 9);
            // Read once, so a later change of level does not alter the sign; only the last digit
            // shows.
            c->conn[0].chr = (u16)(DIGIT + Bonus_Stage_Level % 10);
            w->dir_timer = 60;
            w->routine_no[1] = 1;
        } else {
            s16 before = w->dir_timer;
            w->dir_timer -= 1;
            // Tests the value from before the decrement, so 60 shows the sign on the 60th pass
            // after set-up.
            if (before <= 1) {
                w->disp_flag = 1;
                w->routine_no[0] = 1;
            }
        }
        break;
    case 1:
        if (w->dead_f) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
        }
        break;
    default: push_effect_work(w); return;
    }
    bonus_glyphs_draw(c, 2);
}
