// Effect B1: the row of 20 parry marks of the ball stage (a translucent back
// layer and a front layer). Marks light one by one as parries are counted and
// go out for good when the count falls.
#include "effb1.h"

#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff_bonus.h"
#include "se.h"

enum { MARKS = 20, MARK_SPRITE = 32484, LAST_STEP = 4 };
// cmwk: per mark [0..19] state << 12 | step << 8 | timer; then the layer,
// the count of marks to show, the last seen parry count, the reveal counter
// and whether marks are going out.
enum { LAYER = 20, SEEN = 21, COUNTER = 22, GOING_OUT = 23 };
enum { DARK = 0, LIT = 1, OUT = 2 };

static const s16 mark_rows[4][3] = {{-12, 10, -172}, {4, 6, -172}, {20, 3, -172}, {36, 1, -172}};

s32 effect_B1_init(WORK *wk, s16 flag) {
    WORK_Other_CONN *c = bonus_glyphs_pull(111, wk);
    if (c == nullptr) return -1;
    c->wu.cmwk[LAYER] = flag;
    c->wu.type = (u8)flag;
    s16 i = 0;
    for (const s16 *row : mark_rows) {
        for (s16 k = 0; k < row[1]; k++, i++) {
            s16 x = (s16)(row[2] + 18 * k);
            bonus_glyph(c, i, wk->rl_flag == 1 ? (s16)-x : x, row[0], MARK_SPRITE);
        }
    }
    return 0;
}

static s16 mark_state(const s16 m) { return (s16)((m >> 12) & 15); }
static s16 mark_step(const s16 m) { return (s16)((m >> 8) & 15); }
static s16 mark_timer(const s16 m) { return (s16)(m & 255); }
static s16 mark(s16 state, s16 step, s16 timer) { return (s16)((state << 12) | (step << 8) | (timer & 255)); }

// One step of a mark's animation in the rhythm of 2 frames: the sprite moves
// by `dir`.
static void mark_animate(WORK_Other_CONN *c, s16 i, s16 dir) {
    s16 &m = c->wu.cmwk[i];
    s16 st = mark_state(m), step = mark_step(m), timer = mark_timer(m);
    if (step >= LAST_STEP) return;
    if (step != 0) {
        s16 before = timer;
        timer -= 1;
        if (before > 1) {
            m = mark(st, step, timer);
            return;
        }
    }
    c->conn[i].chr = (u16)(c->conn[i].chr + dir);
    // A mark that has gone out keeps its state: it is never dark again, so a
    // parry total that rises later (the end-of-stage count puts it back)
    // does not light it anew.
    m = mark(st, (s16)(step + 1), 2);
}

static void marks_follow(WORK_Other_CONN *c) {
    WORK *w = &c->wu;
    const s16 a = Bonus_Game_result, s = w->cmwk[SEEN];
    if (a < s) {
        for (s16 i = a < 0 ? 0 : a; i < s && i < MARKS; i++) {
            if (mark_state(w->cmwk[i]) != OUT) w->cmwk[i] = mark(OUT, 0, 0);
        }
        w->cmwk[GOING_OUT] = 1;
    } else if (a > 0) {
        for (s16 i = 0; i < a && i < MARKS; i++) {
            if (mark_state(w->cmwk[i]) == DARK)
                w->cmwk[i] = mark(LIT, 0, 0);
            if (mark_state(w->cmwk[i]) == LIT) mark_animate(c, i, 1);
        }
    }
    if (w->cmwk[GOING_OUT]) {
        for (s16 i = 0; i < MARKS; i++)
            if (mark_state(w->cmwk[i]) >= OUT) mark_animate(c, i, -1);
    }
    w->cmwk[SEEN] = a;
}

void effect_B1_move(WORK_Other *o) {
    WORK_Other_CONN *c = (WORK_Other_CONN *)o;
    WORK *w = &c->wu;
    const s32 back = w->cmwk[LAYER] == 1;
    switch (w->routine_no[0]) {
    case 0:
        if (w->routine_no[1] == 0) {
            w->disp_flag = 1;
            c->num_of_conn = 0;
            if (back) {
                bonus_depth(w, 67, 8);
                w->my_clear_level = 128;
            } else {
                bonus_depth(w, 67, 67);
            }
            w->cmwk[SEEN] = Bonus_Game_result;
            w->routine_no[1] = 1;
        } else if (!(EXE_flag || Game_pause) && bonus_every_third(&w->cmwk[COUNTER])) {
            c->num_of_conn += 1;
            if (back) Call_Se(w, 167);
            if (c->num_of_conn >= MARKS) w->routine_no[0] = 1;
        }
        break;
    case 1:
        if (w->dead_f || Suicide[0]) {
            w->disp_flag = 0;
            w->type = 0;
            w->routine_no[0] = 2;
            break;
        }
        marks_follow(c);
        break;
    case 2: w->routine_no[0] = 3; break;
    default: push_effect_work(w); return;
    }
    bonus_glyphs_draw(c, 2);
}
