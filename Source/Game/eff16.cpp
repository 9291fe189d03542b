// Effect 16: the score display of both bonus stages: the fighter's total
// with its continues in the last digit, its digits appearing one by one.
#include "eff16.h"

#include "Entry.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "eff_bonus.h"

const u16 bunkai_numobj[10] = {32474, 32475, 32476, 32477, 32478, 32479, 32480, 32481, 32482, 32483};

#define SCORE_ROW(x0, dx) {{x0, 164, 0, 0}, {x0 + dx, 164, 0, 0}, {x0 + 2 * dx, 164, 0, 0}, {x0 + 3 * dx, 164, 0, 0}, \
    {x0 + 4 * dx, 164, 0, 0}, {x0 + 5 * dx, 164, 0, 0}, {x0 + 6 * dx, 164, 0, 0}, {x0 + 7 * dx, 164, 0, 0}}
// The eight digits, units first: for a CPU on side 1, then on side 0 (the
// last two rows repeat them).
const CONN bbbs_score[4][8] = {SCORE_ROW(-64, -16), SCORE_ROW(176, -16), SCORE_ROW(-64, -16), SCORE_ROW(176, -16)};
#undef SCORE_ROW

enum { LAYER = 0, TOTAL = 1, COUNTER = 2 };

s32 effect_16_init(WORK *wk, s16 flag) {
    WORK_Other_CONN *c = bonus_glyphs_pull(16, wk);
    if (c == nullptr) return -1;
    c->wu.type = (u8)((wk->id & 1) ^ 1);
    c->wu.cmwk[LAYER] = flag;
    const CONN *row = bbbs_score[(wk->id & 1) == 0 ? 1 : 0];
    for (s16 i = 0; i < 8; i++) c->conn[i] = row[i];
    return 0;
}

// Puts the digits of the shown value into the glyphs; answers the number of
// significant digits (1 for 0).
static s16 set_digits(WORK_Other_CONN *c) {
    const u8 side = c->wu.type & 1;
    u32 v = Score[side][0] + Continue_Coin[side];
    s16 count = 1;
    for (s16 i = 0; i < 8; i++) {
        const u32 d = v % 10;
        c->conn[i].chr = bunkai_numobj[d];
        if (d != 0) count = (s16)(i + 1);
        v /= 10;
    }
    return count;
}

void effect_16_move(WORK_Other *o) {
    WORK_Other_CONN *c = (WORK_Other_CONN *)o;
    WORK *w = &c->wu;
    switch (w->routine_no[0]) {
    case 0:
        if (w->routine_no[1] == 0) {
            w->cmwk[TOTAL] = set_digits(c);
            c->num_of_conn = 0;
            w->disp_flag = 1;
            if (w->cmwk[LAYER] == 1) {
                bonus_depth(w, 29, 29);
                w->my_clear_level = 128;
            } else {
                bonus_depth(w, 67, 67);
            }
            w->routine_no[1] = 1;
        } else if (!(EXE_flag || Game_pause) && bonus_every_third(&w->cmwk[COUNTER])) {
            c->num_of_conn += 1;
            if (c->num_of_conn >= w->cmwk[TOTAL]) w->routine_no[0] = 1;
        }
        break;
    case 1:
        if (w->dead_f) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            break;
        }
        c->num_of_conn = set_digits(c);
        break;
    default: push_effect_work(w); return;
    }
    bonus_glyphs_draw(c, 2);
}
