// Effect H9: the ball stage's count of balls still to come. It counts up to
// the stage's balls at the start, then follows the count.
#include "effh9.h"

#include "PAUSE.h"
#include "SLOWF.h"
#include "eff_bonus.h"

// Shows a two-digit number and a label as three glyphs of one slot. State 0 raises its own count
// in cmwk from 0, paced by bonus_every_third and held during pauses, until it reaches
// Bonus_Game_Work. State 1 then shows Bonus_Game_Work directly on each pass, until dead_f hides
// the sign and the slot is freed.
enum { ZERO = 32464, LABEL = 32488 };
enum { COUNT = 0, COUNTER = 1 };
// Units, tens and label by the CPU's facing.
static const CONN bbbs_ball[2][3] = {
    {{153, 0, 0, ZERO}, {142, 0, 0, ZERO}, {172, 8, 0, LABEL}},
    {{-141, 0, 0, ZERO}, {-152, 0, 0, ZERO}, {-174, 8, 0, LABEL}},
};

s32 effect_H9_init(WORK *wk) {
    WORK_Other_CONN *c = bonus_glyphs_pull(179, wk);
    if (c == nullptr) return -1;
    c->wu.type = (u8)(wk->rl_flag & 1);
    c->num_of_conn = 3;
    for (s16 i = 0; i < 3; i++) c->conn[i] = bbbs_ball[c->wu.type][i];
    return 0;
}

// Units go to glyph 0 and tens to glyph 1: 37 gives ZERO + 7 and ZERO + 3. n must be 0 to 99, as
// 100 would ask for a tenth digit sprite.
static void show(WORK_Other_CONN *c, s16 n) {
    c->conn[0].chr = (u16)(ZERO + n % 10);
    c->conn[1].chr = (u16)(ZERO + n / 10);
}

void effect_H9_move(WORK_Other *o) {
    WORK_Other_CONN *c = (WORK_Other_CONN *)o;
    WORK *w = &c->wu;
    switch (w->routine_no[0]) {
    case 0:
        if (w->routine_no[1] == 0) {
            bonus_depth(w, 9, 9);
            show(c, 0);
            w->cmwk[COUNT] = 0;
            w->disp_flag = 1;
            w->routine_no[1] = 1;
        } else if (!(EXE_flag || Game_pause)) {
            // With no balls to count, this ends the count-up without a step.
            if (w->cmwk[COUNT] >= Bonus_Game_Work) {
                w->routine_no[0] = 1;
            } else if (bonus_every_third(&w->cmwk[COUNTER])) {
                w->cmwk[COUNT] += 1;
                show(c, w->cmwk[COUNT]);
                if (w->cmwk[COUNT] >= Bonus_Game_Work) w->routine_no[0] = 1;
            }
        }
        break;
    case 1:
        if (w->dead_f) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            break;
        }
        // Held to the two digits that show() can draw.
        show(c, Bonus_Game_Work < 0 ? 0 : Bonus_Game_Work > 99 ? 99 : Bonus_Game_Work);
        break;
    default: push_effect_work(w); return;
    }
    bonus_glyphs_draw(c, 2);
}
