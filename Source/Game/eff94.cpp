// Effect 94: pieces that shake when the screen quakes hard. Depending on the
// row a piece shakes in place, shakes and drops off when it hangs far enough
// right, or (hidden at rest) falls from above at a random place, with three
// loose fragments after the strongest quakes.
#include "eff94.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "bg.h"
#include "stage_obj.h"

enum { R_FAMILY, R_COLOUR, R_X, R_Y, R_PRIO, R_BASE, R_SHAKE, R_HIT_STOP, R_BEHAVIOUR, R_RANGE };
enum { ROWS = 5, FRAGMENT_ROW = 4, FRAGMENTS = 3 };
enum { B_SHAKE, B_DROP_OFF, B_FALL_IN, B_FRAGMENT, B_SHAKE_AGAIN };
enum { QUAKE = 3, STRONG_QUAKE = 23, SHAKE_AGAIN_MARK = 9, DROP_X = 452, DROP_DONE_Y = 10, FALL_TOP = 272, FALL_DONE_Y = 16 };
enum { ANIM_DROP = 47, ANIM_DROPPED = 48, ANIM_LANDED = 3, SKIP_FRAMES = 8, REARM_FRAMES = 4 };
enum { DROP_SPEED_X = 0x8000, DROP_FALL = -0x6000, FALL_SPEED = -0x68000, FALL_ACCEL = -0x6000 };
enum { S_SETUP = 0, S_RUN = 1, S_FREE = 2 };
// Fields: routine_no[1] the behaviour, routine_no[2] its sub-step;
// old_rno[0] the base animation, [1] the range flag, [2] the shake
// animation, [3] 1 when the quake that started a fall was strong, [4] a
// frame count.

s32 effect_94_init(s16 row) {
    if (row < 0 || row >= ROWS) return -1;
    const s16 *r = eff94_data_tbl[row];
    WORK *w = stage_obj_pull(4, 94, stage_obj_char_table());
    if (!w) return -1;
    w->type = (u8)row;
    stage_obj_place(w, r[R_FAMILY], r[R_COLOUR], r[R_X], r[R_Y], r[R_PRIO]);
    w->char_index = r[R_BASE];
    w->old_rno[0] = r[R_BASE];
    w->old_rno[2] = r[R_SHAKE];
    w->hit_stop = r[R_HIT_STOP];
    w->routine_no[1] = r[R_BEHAVIOUR];
    w->old_rno[1] = r[R_RANGE];
    return 0;
}

static s32 quaking(void) { return bg_w.quake_y_index > QUAKE; }
static void anim(WORK *w, s16 n) { set_char_move_init(w, 0, n); }
static s32 in_view(const WORK *w) {
    s16 x = so_x(w);
    return x >= bg_w.bgw[1].l_limit2 - bg_w.pos_offset && x <= bg_w.pos_offset + bg_w.bgw[1].r_limit2;
}

// Behaviours 0 and 4: shake through the shake animation, then rest again.
static void shake(WORK *w, s32 again_at_mark) {
    if (w->routine_no[2] == 0) {
        if (!quaking()) return;
        anim(w, w->old_rno[2]);
        w->routine_no[2] = 1;
        return;
    }
    char_move(w);
    if (w->cg_type == 255) {
        anim(w, w->old_rno[0]);
        w->routine_no[2] = 0;
    } else if (again_at_mark && w->cg_type == SHAKE_AGAIN_MARK && quaking()) {
        anim(w, w->old_rno[2]);
    }
}

// Behaviour 1: shakes; one hanging at 452 or further right drops off.
static void drop_off(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        if (!quaking()) return;
        anim(w, w->old_rno[2]);
        w->routine_no[2] = 1;
        return;
    case 1:
        char_move(w);
        if (w->cg_type != 255) return;
        if (so_x(w) < DROP_X) {
            anim(w, w->old_rno[0]);
            w->routine_no[2] = 0;
            return;
        }
        anim(w, ANIM_DROP);
        w->mvxy.a[0].sp = DROP_SPEED_X;
        w->mvxy.a[1].sp = 0;
        w->mvxy.d[0].sp = 0;
        w->mvxy.d[1].sp = DROP_FALL;
        w->routine_no[2] = 2;
        return;
    case 2:
        char_move(w);
        add_x_sub(w);
        add_y_sub(w);
        if (so_y(w) > DROP_DONE_Y) return;
        anim(w, ANIM_DROPPED);
        so_set_x(w, (s16)(so_x(w) + 2));
        w->old_rno[1] = 0;  // drawn from now on without the range rule
        w->routine_no[2] = 3;
        return;
    default:
        char_move(w);
        if (w->cg_type == 255) stage_obj_end(w);
        return;
    }
}

static void start_fall(WORK *w, s16 x, s16 y) {
    so_set_x(w, x);
    so_set_y(w, y);
    w->mvxy.a[1].sp = FALL_SPEED;
    w->mvxy.d[1].sp = FALL_ACCEL;
    w->routine_no[2] = 2;
}

// Falling to the ground and lying there while in view (behaviours 2 and 3);
// 1 once it has left the view.
static s32 fall_and_lie(WORK *w) {
    if (w->routine_no[2] == 2) {
        add_y_sub(w);
        if (so_y(w) > FALL_DONE_Y) return 0;
        so_set_y(w, FALL_DONE_Y);
        anim(w, ANIM_LANDED);
        w->routine_no[2] = 3;
        return 0;
    }
    if (in_view(w)) {
        char_move(w);
        return 0;
    }
    w->disp_flag = 0;
    return 1;
}

// Behaviour 2: hidden at rest; a quake makes it fall in at a random place.
static void fall_in(WORK *w) {
    switch (w->routine_no[2]) {
    case 0: {
        if (!quaking()) return;
        w->old_rno[3] = bg_w.quake_y_index > STRONG_QUAKE;
        w->disp_flag = 1;
        anim(w, w->old_rno[0]);
        s16 r = (s16)(random_16() & 15);
        if (eff94_2000_1_tbl[r] == 1) {
            w->old_rno[4] = SKIP_FRAMES;
            w->routine_no[2] = 1;
            return;
        }
        if (r == 7 && w->old_rno[3])
            for (s16 i = 0; i < FRAGMENTS; i++) effect_94_init(FRAGMENT_ROW);
        start_fall(w, eff94_2000_tbl[r & 7], FALL_TOP);
        return;
    }
    case 1:
        if (--w->old_rno[4] > 0) return;
        w->disp_flag = 0;
        w->routine_no[2] = 0;
        return;
    case 2:
    case 3:
        if (!fall_and_lie(w)) return;
        w->old_rno[4] = REARM_FRAMES;
        w->routine_no[2] = 4;
        return;
    default:
        if (--w->old_rno[4] <= 0) w->routine_no[2] = 0;
        return;
    }
}

// Behaviour 3: a loose fragment falls from one of four places and ends once
// out of view.
static void fragment(WORK *w) {
    if (w->routine_no[2] == 0) {
        w->disp_flag = 1;
        anim(w, w->old_rno[0]);
        const s16 *p = eff94_3000_tbl[random_16() & 3];
        w->rl_flag = (s8)p[2];
        start_fall(w, p[0], p[1]);
        return;
    }
    if (fall_and_lie(w)) stage_obj_end(w);
}

static void step(WORK *w) {
    switch (w->routine_no[1]) {
    case B_SHAKE: shake(w, 0); return;
    case B_SHAKE_AGAIN: shake(w, 1); return;
    case B_DROP_OFF: drop_off(w); return;
    case B_FALL_IN: fall_in(w); return;
    case B_FRAGMENT: fragment(w); return;
    }
}

void effect_94_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    switch (w->routine_no[0]) {
    case S_SETUP:
        w->disp_flag = w->routine_no[1] != B_FALL_IN;
        anim(w, w->old_rno[0]);
        w->routine_no[0] = S_RUN;
        return;
    case S_RUN:
        if (compel_dead_check(w)) {
            stage_obj_end(w);
            return;
        }
        if (!stage_obj_frozen()) step(w);
        if (w->routine_no[0] != S_RUN || !w->disp_flag) return;
        if (w->old_rno[1]) disp_pos_trans_entry_r(w);
        else disp_pos_trans_entry(w);
        return;
    default: push_effect_work(w); return;
    }
}
