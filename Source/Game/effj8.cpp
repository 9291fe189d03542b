// Effect J8: the two dragonflies of stage 7. Each runs through eight steps
// for ever: crossing the screen, darting about from where it is, and passing
// through from one side in darts that slow to a hover.
#include "effj8.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "bg.h"
#include "stage_obj.h"

enum { EFFJ8_ID = 198, J8_FAMILY = 2, J8_COLOUR = 8492, J8_PRIO = 83, ANIM_FLY = 4, ANIM_HOVER = 6 };
enum { CROSS_LEFT, DARTS_LEFT, PASS_RIGHT, PASS_LEFT, CROSS_RIGHT, DARTS_RIGHT, PASS_LEFT2, PASS_RIGHT2 };
enum { SUB_INIT, SUB_WAIT, SUB_FLY, SUB_CHOOSE, SUB_DART, SUB_COAST, SUB_HOVER, SUB_LEAVE };
enum { FACE_RIGHT = 0, FACE_LEFT = 1, COAST_SPEED = 3 << 16, EDGE_OUT = 32, EDGE_GONE = 24 };
// Fields: routine_no[1] the step, routine_no[2] its sub-step, dir_timer the
// current count.

// {first step, x, y} of each dragonfly.
static const s16 j8_start[2][3] = {{CROSS_RIGHT, 16, 120}, {CROSS_LEFT, -1, 104}};

s32 effect_J8_init(void) {
    for (s16 i = 0; i < 2; i++) {
        WORK *w = stage_obj_pull(4, EFFJ8_ID, stage_obj_char_table());
        if (!w) return -1;
        w->type = (u8)i;
        w->dead_f = 1;
        stage_obj_place(w, J8_FAMILY, J8_COLOUR, j8_start[i][1], j8_start[i][2], J8_PRIO);
        w->char_index = ANIM_FLY;
        w->routine_no[1] = j8_start[i][0];
    }
    return 0;
}

static s16 left_edge(void) { return (s16)(bg_w.bgw[1].l_limit2 - bg_w.pos_offset); }
static s16 right_edge(void) { return (s16)(bg_w.pos_offset + bg_w.bgw[1].r_limit2); }
static s32 heads_left(s16 kind) { return kind == CROSS_LEFT || kind == DARTS_LEFT || kind == PASS_LEFT || kind == PASS_LEFT2; }
static s16 next_wait(void) { return effj8_timer_tbl[random_16() & 7]; }
// A count runs out on the frame whose value before it was 1 or less.
static s32 count_out(WORK *w) { return w->dir_timer-- <= 1; }

static void move_xy(WORK *w) {
    add_x_sub(w);
    add_y_sub(w);
}

static void choose_dart(WORK *w, s32 left) {
    const s32 *sp = effj8_sp_tbl[random_16() & 7];
    w->mvxy.a[0].sp = left ? -sp[0] : sp[0];
    w->mvxy.d[0].sp = left ? -sp[1] : sp[1];
    w->mvxy.a[1].sp = sp[2];
    w->mvxy.d[1].sp = sp[3];
    w->xyz[0].disp.low = 0;
    w->xyz[1].disp.low = 0;
    w->routine_no[2] = SUB_DART;
}

static s32 gone(const WORK *w, s32 left) {
    return left ? so_x(w) < left_edge() - EDGE_GONE : so_x(w) > right_edge() + EDGE_GONE;
}

static void leave(WORK *w) {
    w->dir_timer = next_wait();
    w->routine_no[2] = SUB_LEAVE;
}

// One frame of a dart: 1 when it animates once more.
static s32 dart(WORK *w, s32 left) {
    move_xy(w);
    if (gone(w, left)) leave(w);
    else if (left ? w->mvxy.a[0].sp <= -COAST_SPEED : w->mvxy.a[0].sp <= COAST_SPEED) w->routine_no[2] = SUB_COAST;
    return 1;
}

static void coast(WORK *w, s32 left) {
    move_xy(w);
    if (gone(w, left)) {
        set_char_move_init(w, 0, ANIM_HOVER);
        leave(w);
        return;
    }
    if (left ? w->mvxy.a[0].sp < 0 : w->mvxy.a[0].sp > 0) return;
    set_char_move_init(w, 0, ANIM_HOVER);
    w->dir_timer = next_wait();
    w->routine_no[2] = SUB_HOVER;
}

static s32 init(WORK *w, s16 kind) {
    s32 left = heads_left(kind);
    w->rl_flag = left ? FACE_LEFT : FACE_RIGHT;
    switch (kind) {
    case CROSS_LEFT:
        so_set_x(w, (s16)(right_edge() + EDGE_OUT));
        so_set_y(w, 107);
        // fall through
    case CROSS_RIGHT:
    case DARTS_LEFT:
    case DARTS_RIGHT:
        w->dir_timer = next_wait();
        w->routine_no[2] = SUB_WAIT;
        return 0;
    default:
        so_set_x(w, (s16)(left ? right_edge() + EDGE_OUT : left_edge() - EDGE_OUT));
        so_set_y(w, effj8_y_tbl[random_16() & 7]);
        choose_dart(w, left);
        return 1;
    }
}

static s32 first_wait(WORK *w, s16 kind) {
    s32 steps = kind == DARTS_LEFT;
    if (!count_out(w)) return steps;
    switch (kind) {
    case CROSS_LEFT:
    case CROSS_RIGHT:
        w->mvxy.a[0].sp = kind == CROSS_LEFT ? -207967 : 222458;
        w->mvxy.a[1].sp = kind == CROSS_LEFT ? -6990 : -10194;
        w->mvxy.d[0].sp = w->mvxy.d[1].sp = 0;
        w->dir_timer = kind == CROSS_LEFT ? 150 : 180;
        w->routine_no[2] = SUB_FLY;
        return steps;
    case DARTS_RIGHT: w->routine_no[2] = SUB_CHOOSE; return steps;
    default:
        // Darts-left chooses and takes its first dart in the same frame.
        choose_dart(w, 1);
        return steps + 1 + dart(w, 1);
    }
}

static void next_step(WORK *w) {
    w->routine_no[1] = (s16)((w->routine_no[1] + 1) & 7);
    w->routine_no[2] = SUB_INIT;
}

// One frame of the step; answers the extra animation steps it takes.
static s32 run(WORK *w, s16 kind) {
    s32 left = heads_left(kind);
    switch (w->routine_no[2]) {
    case SUB_INIT: return init(w, kind);
    case SUB_WAIT: return first_wait(w, kind);
    case SUB_FLY:
        move_xy(w);
        if (!count_out(w)) return 0;
        so_set_x(w, kind == CROSS_LEFT ? 512 : 627);
        so_set_y(w, kind == CROSS_LEFT ? 91 : 92);
        next_step(w);
        return 0;
    case SUB_CHOOSE:
        choose_dart(w, left);
        if (kind == DARTS_LEFT) return 1 + dart(w, left);
        return 1;
    case SUB_DART: return dart(w, left);
    case SUB_COAST: coast(w, left); return 0;
    case SUB_HOVER:
        if (count_out(w)) {
            set_char_move_init(w, 0, ANIM_FLY);
            w->routine_no[2] = SUB_CHOOSE;
        }
        return 2;
    case SUB_LEAVE:
        if (count_out(w)) {
            set_char_move_init(w, 0, ANIM_FLY);
            next_step(w);
        }
        return 0;
    }
    return 0;
}

static void step(WORK *w) {
    s16 kind = w->routine_no[1];
    s32 steps = kind == CROSS_LEFT || kind == CROSS_RIGHT || kind == DARTS_RIGHT;
    steps += run(w, kind);
    while (steps-- > 0) char_move(w);
}

// The dragonflies stop entirely during a special-art display.
void effect_J8_move(WORK_Other *wk) {
    if (obr_no_disp_check()) return;
    stage_obj_move(&wk->wu, step, disp_pos_trans_entry);
}
