// Effect 78: the crows of stage 2. A strong quake makes a crow take off away
// from the fighters (straight up when they stand below it), circle and come
// back to its perch.
#include "eff78.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLCNT.h"
#include "bg.h"
#include "effect_sets.h"
#include "stage_obj.h"

// Drives each crow by two nested state numbers: routine_no[0] says whether it perches or flies,
// and routine_no[1] walks one flight from take-off to settling. A perched crow watches the
// vertical quake index; once it leaves, its direction is fixed for the whole flight and picks the
// crow_char_tbl row that gives the animations and the rise offset. Its type picks the
// eff78_data_tbl row, read at creation and again on the way back, so it returns to its own perch.
enum { CROWS = 2, CROW_FAMILY = 2, CROW_COLOUR = 8492, CROW_PRIO = 83, PERCH_ANIM = 4 };
enum { S_PERCHED = 1, S_FLYING = 2 };
enum { F_START, F_TAKE_OFF, F_RISE, F_TURN, F_BACK_START, F_BACK, F_LAND, F_SETTLE };
enum { TAKE_OFF_QUAKE = 3, NEAR = 64, RISE_FRAMES = 28, TURN_FRAMES = 4, BACK_FRAMES = 48, BACK_MARK = 2 };
// Fields: routine_no[1] the flight's sub-step, routine_no[2] the direction,
// old_rno[1..2] the point aimed at, dir_timer the flight's frame count.

s32 effect_78_init(void) {
    // When the pool runs out at the second crow, the first one stays in place although -1 is
    // returned.
    for (s16 i = 0; i < CROWS; i++) {
        WORK *w = stage_obj_pull(4, 78, _j10_char_table);
        if (!w) return -1;
        w->type = (u8)i;
        stage_obj_place(w, CROW_FAMILY, CROW_COLOUR, eff78_data_tbl[i][0], eff78_data_tbl[i][1], CROW_PRIO);
        w->char_index = PERCH_ANIM;
    }
    return 0;
}

// Compares the crow with the midpoint between the fighters: at x 300 with fighters at 100 and 200,
// the distance is 150 and the result 2. A distance of exactly 64 either way still gives 0.
static s16 flight_direction(const WORK *w) {
    s16 mid = (s16)((plw[0].wu.xyz[0].disp.pos + plw[1].wu.xyz[0].disp.pos) >> 1);
    s16 d = (s16)(so_x(w) - mid);
    return d > NEAR ? 2 : d < -NEAR ? 1 : 0;
}

static void move_xy(WORK *w) {
    add_x_sub(w);
    add_y_sub(w);
}

static s16 base_anim(const WORK *w) { return crow_char_tbl[w->routine_no[2]][0]; }
static void anim(WORK *w, s16 plus) { set_char_move_init(w, 0, (s16)(base_anim(w) + plus)); }
// The count runs out on the frame whose value before the count was below 2.
static s32 count_out(WORK *w) { return w->dir_timer-- < 2; }

// The speeds are worked out for the given number of frames, so dir_timer must start from the same
// number.
static void aim(WORK *w, s16 x, s16 y, s16 frames, s16 profile) {
    cal_all_speed_data(w, frames, x, y, profile, profile);
    w->old_rno[1] = x;
    w->old_rno[2] = y;
    w->dir_timer = frames;
}

static void fly(WORK *w) {
    const s16 *dir = crow_char_tbl[w->routine_no[2]];
    switch (w->routine_no[1]) {
    case F_START:
        anim(w, 0);
        w->routine_no[1] = F_TAKE_OFF;
        return;
    case F_TAKE_OFF:
        char_move(w);
        // The next step waits for the animation's mark 255, so the crow does not move before the
        // take-off animation has played.
        if (w->cg_type != 255) return;
        anim(w, 1);
        aim(w, (s16)(so_x(w) + dir[1]), (s16)(so_y(w) + dir[2]), RISE_FRAMES, 2);
        w->routine_no[1] = F_RISE;
        return;
    case F_RISE:
        char_move(w);
        // From 28 the crow moves on 27 frames; the 28th starts the turn without a move.
        if (!count_out(w)) {
            move_xy(w);
            return;
        }
        anim(w, 2);
        w->dir_timer = TURN_FRAMES;
        w->routine_no[1] = F_TURN;
        return;
    case F_TURN:
        char_move(w);
        if (count_out(w)) w->routine_no[1] = F_BACK_START;
        return;
    case F_BACK_START:
        char_move(w);
        if (w->cg_type != 255) return;
        anim(w, 3);
        aim(w, eff78_data_tbl[w->type][0], (s16)(eff78_data_tbl[w->type][1] + 4), BACK_FRAMES, 0);
        w->routine_no[1] = F_BACK;
        return;
    case F_BACK:
        // Counted but not tested here, because the animation's mark ends this step; the landing
        // step uses up what is left. A mark on frame 20 leaves 28 more moves, 48 in all.
        w->dir_timer--;
        move_xy(w);
        char_move(w);
        if (w->cg_type == BACK_MARK) w->routine_no[1] = F_LAND;
        return;
    case F_LAND:
        if (w->dir_timer-- > 0) {
            move_xy(w);
            return;
        }
        // The flight back aimed 4 off the perch's height, so the exact place is set here.
        so_set_x(w, eff78_data_tbl[w->type][0]);
        so_set_y(w, eff78_data_tbl[w->type][1]);
        anim(w, 4);
        w->routine_no[1] = F_SETTLE;
        return;
    case F_SETTLE:
        char_move(w);
        if (w->cg_type != 255) return;
        set_char_move_init(w, 0, PERCH_ANIM);
        w->routine_no[0] = S_PERCHED;
        return;
    }
}

static void perched(WORK *w) {
    // An index of 4 or more starts a flight, whose first step runs on the next unfrozen frame.
    // Quakes during a flight are ignored, since this test runs only while perched.
    if (bg_w.quake_y_index <= TAKE_OFF_QUAKE) {
        char_move(w);
        return;
    }
    w->routine_no[2] = flight_direction(w);
    w->routine_no[1] = F_START;
    w->routine_no[0] = S_FLYING;
}

// The crows keep flying during a special-art display but are not drawn.
void effect_78_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case SO_SETUP:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = S_PERCHED;
        return;
    case S_PERCHED:
    case S_FLYING:
        // A freeze stops movement and animation but not the drawing below.
        if (!stage_obj_frozen()) {
            if (w->routine_no[0] == S_PERCHED) perched(w);
            else fly(w);
        }
        if (!obr_no_disp_check()) disp_pos_trans_entry(w);
        return;
    default: push_effect_work(w); return;
    }
}
