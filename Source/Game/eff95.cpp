// Effect 95: a part of the continue figure. While the count stands each part
// moves in its own way (a tick every 6 frames, a random step, a random
// flicker); a new count restarts them, and the end of the continue lets the
// figure go when it scrolls out of view.
#include "eff95.h"

#include "Entry.h"
#include "Game.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PLS02.h"
#include "bg.h"
#include "eff57.h"

const s16 eff95_data_tbl[10][4] = {{0, 0, 0, 0}, {0, 0, 1, 1}, {2, 2, 3, 3}, {4, 4, 5, 5}, {6, 6, 6, 7},
                                    {7, 7, 8, 8}, {8, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}};
s16 RND_95;

enum { EFF95_ID = 95, EFF95_PICTURE = 85, EFF95_WIDTH = 64, EFF95_START_STEP = 9, EFF95_TICK = 6,
       END_OF_95 = 10 };
enum { S95_START = 0, S95_COUNTING = 1, S95_HOLD = 2, S95_ENDING = 3, S95_ENDED = 4 };

// Fields: dm_vital the part, old_rno[0] the count it was made with (then the
// last seen), old_rno[1] the part's counter (ticks or steps), dir_step the
// entry - 1 shown.

static s8 loser_count(void) { return Continue_Count[LOSER & 1]; }

static void show_step(WORK *w, s16 step) {
    w->dir_step = step;
    sel_pl_picture(w, EFF95_PICTURE, (s16)(step + 1));
}

s32 effect_95_init(s16 vital_new) {
    s16 dx;
    switch (vital_new) {
    case 1: dx = 594; break;
    case 2: dx = 570; break;
    case 4: dx = 514; break;
    case 8: dx = 538; break;
    default: return -1;
    }
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = EFF95_ID;
    w->cgromtype = 1;
    w->my_family = 2;
    w->my_col_code = 0x2090;
    sel_pl_work(w);
    w->dm_vital = vital_new;
    w->dir_step = EFF95_START_STEP;
    w->position_z = w->my_priority = 15;
    w->xyz[0].cal = (s32)(bg_w.bgw[1].wxy[0].disp.pos + dx) << 16;
    w->xyz[1].cal = (s32)(bg_w.bgw[1].wxy[1].disp.pos + 152) << 16;
    w->old_rno[0] = loser_count();
    w->old_rno[1] = EFF95_TICK;
    return 0;
}

static void part_moves(WORK *w) {
    switch (w->dm_vital) {
    case 4:
        if (--w->old_rno[1] > 0) return;
        w->old_rno[1] = EFF95_TICK;
        show_step(w, (s16)(w->dir_step > 0 ? w->dir_step - 1 : 0));
        return;
    case 8: {
        w->old_rno[1] = (s16)(w->old_rno[1] <= 1 ? EFF95_TICK : w->old_rno[1] - 1);
        s16 r = (s16)((random_16() >> 1) & 3);
        RND_95 = r;
        show_step(w, eff95_data_tbl[w->old_rno[1]][r]);
        return;
    }
    default: {
        s16 e = (s16)((random_16() >> 1) & 7);
        show_step(w, (s16)(e == 7 ? 0 : e + 3));
        RND_95 = w->dir_step;
        return;
    }
    }
}

static void count_changed(WORK *w) {
    s8 now = loser_count();
    w->old_rno[0] = now;
    if (now < 0 || (now == 0 && Continue_Cut[Loser_id & 1])) {
        show_step(w, 0);
        w->routine_no[0] = S95_ENDING;
        return;
    }
    w->old_rno[1] = EFF95_TICK;
    show_step(w, EFF95_START_STEP);
}

void effect_95_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case S95_START:
        w->disp_flag = 1;
        show_step(w, w->dir_step);
        w->routine_no[0] = S95_COUNTING;
        break;
    case S95_COUNTING:
        if (Break_Into) {
            w->routine_no[0] = S95_HOLD;
            break;
        }
        if (loser_count() == w->old_rno[0]) part_moves(w);
        else count_changed(w);
        break;
    case S95_HOLD: break;
    case S95_ENDING:
        if (!Ck_Range_Out_S(w, 1, EFF95_WIDTH)) break;
        w->disp_flag = 0;
        w->routine_no[0] = S95_ENDED;
        return;
    default: push_effect_work(w); return;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    if (w->disp_flag && !sel_pl_refused(w)) sort_push_request4(w);
}
