// Effect 27: a piece thrown off a broken stage piece. It flies off for a
// while, or plays up to its marked frame and lies there (or vanishes).
#include "eff27.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "stage_obj.h"

enum { TABLES = 2, PIECES = 3 };
enum { S_START = 0, S_RUN = 1, S_HIDE = 2, S_HIDE2 = 3, S_FREE = 4 };
enum { P_FLY = 2, P_LIE = 6, P_VANISH = 7, LIE_MARK = 1 };
// Fields: routine_no[1] the piece behaviour, direction the piece's index;
// old_rno[1] the flight's frame count, [2] the second count of the row,
// [3] the parent's sub-step when the piece started; hit_stop the animate
// flag.

static const STAGE_PIECE *const scr_obj_data27[TABLES] = {piece_0000, piece_0001};

s32 effect_27_init(WORK *parent, s16 table) {
    if (table < 0 || table >= TABLES) return -1;
    for (s16 i = 0; i < PIECES; i++) {
        const STAGE_PIECE *p = &scr_obj_data27[table][i];
        WORK *w = stage_obj_pull(4, 27, parent->char_table[0]);
        if (!w) return -1;
        w->type = (u8)table;
        w->direction = i;
        w->dead_f = 1;
        stage_obj_place(w, p->family, p->colour, (s16)(so_x(parent) + p->dx), (s16)(so_y(parent) + p->dy),
                        p->priority);
        w->char_index = p->anim;
        w->hit_stop = p->animate;
        w->sync_suzi = p->sync;
        w->routine_no[1] = p->behaviour;
        w->old_rno[1] = p->y1;
        w->old_rno[2] = p->y2;
        w->mvxy.a[0].sp = p->speed_x;
        w->mvxy.d[0].sp = p->accel_x;
        w->mvxy.a[1].sp = p->speed_y;
        w->mvxy.d[1].sp = p->accel_y;
        ((WORK_Other *)w)->my_master = parent;
    }
    return 0;
}

static void end(WORK *w) { w->routine_no[0] = S_HIDE; }

static void fly(WORK *w) {
    if (w->hit_stop) char_move(w);
    if (--w->old_rno[1] < 0) {
        end(w);
        return;
    }
    add_x_sub(w);
    add_y_sub(w);
}

// Plays up to the marked frame; then lies on it, or vanishes.
static void to_mark(WORK *w, s32 vanish) {
    if (w->routine_no[2]) return;
    char_move(w);
    if (w->cg_type != LIE_MARK) return;
    if (vanish) end(w);
    else w->routine_no[2] = 1;
}

static void step(WORK *w) {
    switch (w->routine_no[1]) {
    case P_FLY: fly(w); return;
    case P_LIE: to_mark(w, 0); return;
    case P_VANISH: to_mark(w, 1); return;
    default: end(w); return;  // no piece row uses another behaviour
    }
}

void effect_27_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    switch (w->routine_no[0]) {
    case S_START:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->old_rno[3] = wk->my_master->routine_no[1];
        w->routine_no[0] = S_RUN;
        // fall through
    case S_RUN:
        if (compel_dead_check(w)) {
            stage_obj_end(w);
            return;
        }
        if (!stage_obj_frozen()) step(w);
        if (w->routine_no[0] == S_RUN) disp_pos_trans_entry_rs(w);
        return;
    case S_HIDE:
    case S_HIDE2:
        w->disp_flag = 0;
        w->routine_no[0]++;
        return;
    default: push_effect_work(w); return;
    }
}
