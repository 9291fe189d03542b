// Effect J2: the level sign shown before a ball stage.
#include "effj2.h"

#include "Game.h"
#include "Manage.h"
#include "eff_bonus.h"

// Waits out a delay hidden, then shows a label and the last digit of the stage level for up to 60
// passes. dir_timer serves both waits; a dead work or Break_Into ends the showing early, and the
// next pass frees the slot.
enum { DIGIT = 32455, LABEL = 32454, SHOWN_FRAMES = 60 };

s32 effect_J2_init(s16 delay) {
    WORK_Other_CONN *c = bonus_glyphs_pull(192, nullptr);
    if (c == nullptr) return -1;
    c->wu.my_family = 2;
    c->wu.dir_timer = delay;
    c->num_of_conn = 2;
    bonus_glyph(c, 0, 92, 78, DIGIT);
    bonus_glyph(c, 1, -20, 78, LABEL);
    return 0;
}

void effect_J2_move(WORK_Other *o) {
    WORK_Other_CONN *c = (WORK_Other_CONN *)o;
    WORK *w = &c->wu;
    switch (w->routine_no[0]) {
    case 0: {
        w->disp_flag = 0;
        s16 before = w->dir_timer;
        w->dir_timer -= 1;
        // A delay of 0 or 1 shows the sign on the first pass.
        if (before <= 1) {
            w->disp_flag = 1;
            w->routine_no[0] = 1;
            w->dir_timer = SHOWN_FRAMES;
            bonus_depth(w, 27, 27);
            // Level 13 leaves 3, which picks glyph 32455 + 3 = 32458.
            c->conn[0].chr = (u16)(DIGIT + Bonus_Stage_Level % 10);
        }
        break;
    }
    case 1: {
        s16 before = w->dir_timer;
        w->dir_timer -= 1;
        if (before <= 1 || w->dead_f || Break_Into) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
        }
        break;
    }
    default: push_effect_work(w); return;
    }
    bonus_glyphs_draw(c, 1);
}
