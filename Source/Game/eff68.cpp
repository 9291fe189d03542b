// Effect 68: three objects travelling a closed path of four points: they
// speed up to the second point, slow down to the third, speed up to the
// fourth and slow down home, then start again.
#include "eff68.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "OBJPOS.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { R_FAMILY, R_X0, R_Y0, R_X1, R_Y1, R_X2, R_Y2, R_X3, R_Y3, R_REST, R_TRAVEL, R_PRIO, R_WAIT };
enum { EFF68_COLOUR = 8492 };
enum { S_WAIT = 1, S_TO_P2 = 2, S_TO_P3 = 3, S_TO_P0 = 4, S_HOME = 5, S_FREE = 6 };
// Frames over which each leg's speeds are worked out, and the frames each
// leg is travelled: the second leg is left ten frames early, short of its
// point, and the third sets off from there.
enum { LEG_P1 = 50, LEG_P2 = 50, LEG_P3 = 40, LEG_P0 = 60, RUN_P2 = 40 };
// Fields: routine_no[4] the leg's counter, [5] the rest animation, [6] the
// travel animation; old_rno[0..7] the four points.

s32 effect_68_init(void) {
    for (s16 i = 0; i < 3; i++) {
        const s16 *r = eff68_data_tbl[i];
        WORK *w = stage_obj_pull(4, 68, _brz_char_table);
        if (!w) return -1;
        w->type = (u8)i;
        w->dead_f = 1;
        stage_obj_place(w, r[R_FAMILY], EFF68_COLOUR, r[R_X0], r[R_Y0], r[R_PRIO]);
        w->char_index = r[R_REST];
        w->routine_no[4] = r[R_WAIT];
        w->routine_no[5] = r[R_REST];
        w->routine_no[6] = r[R_TRAVEL];
        for (s16 k = 0; k < 8; k++) w->old_rno[k] = r[R_X0 + k];
    }
    return 0;
}

static s16 px(const WORK *w, s16 p) { return w->old_rno[2 * p]; }
static s16 py(const WORK *w, s16 p) { return w->old_rno[2 * p + 1]; }

static void move(WORK *w) {
    add_x_sub(w);
    add_y_sub(w);
}

// The leg's counter, counted down each frame, ends the leg at 0 or below.
static s32 leg_done(WORK *w) { return --w->routine_no[4] <= 0; }

static void leg(WORK *w, s16 frames, s16 run, s16 point, s16 profile, s16 next) {
    if (profile == 1) cal_all_speed_data(w, frames, px(w, point), py(w, point), 1, 1);
    else cal_delta_speed(w, frames, px(w, point), py(w, point), 2, 2);
    w->routine_no[4] = run;
    w->routine_no[0] = next;
}

static void step(WORK *w) {
    switch (w->routine_no[0]) {
    case S_WAIT:
    case S_HOME:
        if (w->routine_no[0] == S_HOME) move(w);
        if (!leg_done(w)) return;
        set_char_move_init(w, 0, w->routine_no[6]);
        leg(w, LEG_P1, LEG_P1, 1, 1, S_TO_P2);
        return;
    case S_TO_P2:
        move(w);
        if (!leg_done(w)) return;
        set_char_move_init(w, 0, w->routine_no[6]);
        leg(w, LEG_P2, RUN_P2, 2, 2, S_TO_P3);
        return;
    case S_TO_P3:
        move(w);
        char_move(w);
        if (!leg_done(w)) return;
        leg(w, LEG_P3, LEG_P3, 3, 1, S_TO_P0);
        return;
    case S_TO_P0:
        move(w);
        char_move(w);
        if (!leg_done(w)) return;
        set_char_move_init(w, 0, w->routine_no[5]);
        leg(w, LEG_P0, LEG_P0, 0, 2, S_HOME);
        return;
    }
}

void effect_68_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    if (w->routine_no[0] == SO_SETUP) {
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = S_WAIT;
        return;
    }
    if (w->routine_no[0] >= S_FREE) {
        push_effect_work(w);
        return;
    }
    if (compel_dead_check(w)) {
        w->disp_flag = 0;
        w->routine_no[0] = S_FREE;
        return;
    }
    if (!stage_obj_frozen()) step(w);
    disp_pos_trans_entry(w);
}
