// Effect 25: a breakable piece of stage 15. A fighter knocked into it breaks
// it and throws its pieces; the hit counts of the match survive the rounds,
// so a broken piece comes back broken, or not at all.
#include "eff25.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "eff27.h"
#include "stage_obj.h"

enum { D_DEAD, D_FAMILY, D_COLOUR, D_X, D_Y, D_PRIO, D_BASE, D_ANIMATE, D_SYNC, D_PIECES, D_HIT, D_BROKEN, D_AFTER,
       D_BEHAVIOUR, D_MODE, D_COMPANION };
enum { RECORDS = 1 };
enum { S_STANDING = 0, S_GONE_FIRST = 1, S_GONE_LAST = 3, S_GONE_HELD = 4, S_FREE = 5 };
enum { SUB_START, SUB_WAIT_HIT, SUB_HIT, SUB_BROKEN };
// Fields: routine_no[0] the state (0 while it stands), routine_no[1] the
// sub-step; hit_stop the animate flag; old_rno[0] the behaviour, [1] the
// piece table, [2] the hit animation, [3] the broken animation, [4] the
// hit-test mode, [5] the after-break animation.

static const s16 *const scr_obj_data25[RECORDS] = {eff25_data_0000};

s32 effect_25_init(s16 number) {
    if (number < 0 || number >= RECORDS) return -1;
    const s16 *r = scr_obj_data25[number];
    WORK *w = stage_obj_pull(4, 25, stage_obj_char_table());
    if (!w) return -1;
    w->type = (u8)number;
    w->dead_f = r[D_DEAD];
    stage_obj_place(w, r[D_FAMILY], r[D_COLOUR], r[D_X], r[D_Y], r[D_PRIO]);
    w->char_index = r[D_BASE];
    w->hit_stop = r[D_ANIMATE];
    w->sync_suzi = r[D_SYNC];
    w->old_rno[0] = r[D_BEHAVIOUR];
    w->old_rno[1] = r[D_PIECES];
    w->old_rno[2] = r[D_HIT];
    w->old_rno[3] = r[D_BROKEN];
    w->old_rno[4] = r[D_MODE];
    w->old_rno[5] = r[D_AFTER];
    // No record names a companion, so none is ever made.
    return 0;
}

static s32 struck(WORK *w) { return eff_hit_check(w, w->old_rno[4]) != 0; }

// Odd behaviours throw the pieces of their table.
static void throw_pieces(WORK *w) {
    if ((w->old_rno[0] & 1) && w->old_rno[1] >= 0) effect_27_init(w, w->old_rno[1]);
}

static void idle(WORK *w) {
    if (w->hit_stop) char_move(w);
}

// Behaviours 0, 1, 4, 5, 8, 9: once broken the piece vanishes.
static void vanishes(WORK *w, s32 plays_hit) {
    switch (w->routine_no[1]) {
    case SUB_START:
        if (eff_hit_flag[w->type]) {
            w->routine_no[0] = S_GONE_HELD;
            return;
        }
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[1] = SUB_WAIT_HIT;
        return;
    case SUB_WAIT_HIT:
        if (!struck(w)) {
            idle(w);
            return;
        }
        throw_pieces(w);
        if (plays_hit) set_char_move_init(w, 0, w->old_rno[2]);
        w->routine_no[1] = SUB_HIT;
        return;
    default:
        if (plays_hit) char_move(w);
        w->routine_no[0] = S_GONE_FIRST;
        return;
    }
}

// Behaviours 2, 3, 6, 7: the broken piece stays on screen.
static void stays(WORK *w, s32 after_break) {
    switch (w->routine_no[1]) {
    case SUB_START:
        w->disp_flag = 1;
        if (eff_hit_flag[w->type]) {
            set_char_move_init(w, 0, w->old_rno[3]);
            w->routine_no[1] = SUB_BROKEN;
            return;
        }
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[1] = SUB_WAIT_HIT;
        return;
    case SUB_WAIT_HIT:
        if (!struck(w)) {
            idle(w);
            return;
        }
        throw_pieces(w);
        set_char_move_init(w, 0, w->old_rno[2]);
        w->routine_no[1] = SUB_HIT;
        return;
    case SUB_HIT:
        char_move(w);
        if (w->cg_type == 0) return;
        if (after_break) set_char_move_init(w, 0, w->old_rno[5]);
        w->routine_no[1] = 99;  // held
        return;
    case SUB_BROKEN: char_move(w); return;
    default: return;
    }
}

static void step(WORK *w) {
    switch (w->old_rno[0] >> 1) {
    case 0: vanishes(w, 1); return;
    case 1: stays(w, 0); return;
    case 3: stays(w, 1); return;
    default: vanishes(w, 0); return;  // behaviours 4, 5, 8, 9
    }
}

void effect_25_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    switch (w->routine_no[0]) {
    case S_STANDING:
        if (compel_dead_check(w)) {
            w->disp_flag = 0;
            w->routine_no[0] = S_FREE;
            return;
        }
        if (!stage_obj_frozen()) step(w);
        if (w->routine_no[0] == S_STANDING && w->disp_flag) disp_pos_trans_entry_rs(w);
        return;
    case S_GONE_FIRST:
    case S_GONE_FIRST + 1:
    case S_GONE_LAST:
        w->disp_flag = 0;
        w->routine_no[0]++;
        return;
    case S_GONE_HELD: w->routine_no[0] = S_FREE; return;
    default: push_effect_work(w); return;
    }
}
