// Effect 85: the swallow of stage 15. It flies a round between two perches;
// a strong quake while it sits on the first perch or idles on the second
// makes it flee off the screen, and it comes back once the stage has
// scrolled far enough.
#include "eff85.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "OBJPOS.h"
#include "bg.h"
#include "effect_sets.h"
#include "stage_obj.h"

// Drives one animated object through a loop of steps, which step() picks by routine_no[1]. go()
// enters a step at SUB_START; that frame only sets things up, and later frames animate or move
// until the step calls go() again. The loop runs from perch A by way of perch B back to perch A;
// fleeing leaves it and rejoins at perch A. effect_85_move wraps this with a clearing frame, the
// freeze test and the drawing.
enum { SW_FAMILY = 2, SW_COLOUR = 8492, SW_PRIO = 10, PERCH_A_X = 491, PERCH_A_Y = 44, PERCH_B_X = 400, PERCH_B_Y = 81 };
enum { S_CLEAR = 0, S_RUN = 1, S_FREE = 2 };
// The order matters: play_through adds 1 to reach the next step, and step values also index
// eff85_char_index_tbl.
enum { P_PERCH_A, P_LEAVE_A, P_TO_B, P_LAND_B, P_IDLE_B, P_LEAVE_B, P_TO_A, P_LAND_A, P_FLEE };
enum { SUB_START = 0, SUB_RUN = 1, SUB_HIDDEN = 2 };
// TO_B_FALL is 16.16 fixed point, so -0x2000 changes the speed by -0.125 a frame. The quake index
// must exceed FLEE_QUAKE, so 4 is the first that scares.
enum { FLEE_QUAKE = 3, TO_B_FRAMES = 34, TO_A_FRAMES = 110, TO_B_FALL = -0x2000, RETURN_SCROLL = 720 };
enum { ANIM_PERCH_1 = 44, ANIM_PERCH_2 = 28, ANIM_TO_B = 31, ANIM_TO_A = 34, ANIM_LAND_A = 35 };
enum { ANIM_FLEE_LEFT = 45, ANIM_FLEE_RIGHT = 46, FLEE_SPEED_X = 5 << 16, FLEE_SPEED_Y = 0xC000 };
// Fields: routine_no[1] the step, routine_no[2] its sub-step, old_rno[0]
// toggles the first perch's animation, dir_timer the flights' count.

s32 effect_85_init(void) {
    WORK *w = stage_obj_pull(4, 85, _chn_char_table);
    if (!w) return -1;
    stage_obj_place(w, SW_FAMILY, SW_COLOUR, PERCH_A_X, PERCH_A_Y, SW_PRIO);
    return 0;
}

static s32 quake_scares(void) { return bg_w.quake_y_index > FLEE_QUAKE; }
static void go(WORK *w, s16 step) {
    w->routine_no[1] = step;
    w->routine_no[2] = SUB_START;
}
// Advances the animation as well as testing it, so a second call in the same frame would play it
// too fast.
static s32 anim_ended(WORK *w) {
    char_move(w);
    return w->cg_type == 255;
}

// Steps 1, 3 and 5: one animation to its end, then the next step.
static void play_through(WORK *w) {
    if (w->routine_no[2] == SUB_START) {
        set_char_move_init(w, 0, eff85_char_index_tbl[w->routine_no[1]]);
        w->routine_no[2] = SUB_RUN;
        return;
    }
    if (anim_ended(w)) go(w, (s16)(w->routine_no[1] + 1));
}

static void perch_a(WORK *w) {
    if (w->routine_no[2] == SUB_START) {
        w->disp_flag = 1;
        // The value before the toggle decides: 0 plays animation 44 and 1 plays 28, so visits
        // alternate.
        set_char_move_init(w, 0, w->old_rno[0] ? ANIM_PERCH_2 : ANIM_PERCH_1);
        w->old_rno[0] ^= 1;
        // Placed afresh because a return from fleeing starts wherever the object left the view.
        so_set_x(w, PERCH_A_X);
        so_set_y(w, PERCH_A_Y);
        w->routine_no[2] = SUB_RUN;
        return;
    }
    // Tested before the animation, so a scare cuts it short instead of waiting for its end.
    if (quake_scares()) go(w, P_FLEE);
    else if (anim_ended(w)) go(w, P_LEAVE_A);
}

static void idle_b(WORK *w) {
    if (w->routine_no[2] == SUB_START) {
        set_char_move_init(w, 0, eff85_char_index_tbl[P_IDLE_B]);
        w->routine_no[2] = SUB_RUN;
        return;
    }
    if (quake_scares()) go(w, P_FLEE);
    else if (anim_ended(w)) go(w, P_LEAVE_B);
}

static void move_xy(WORK *w) {
    add_x_sub(w);
    add_y_sub(w);
}

static void fly_to(WORK *w, s16 x, s16 y, s16 next) {
    if (w->routine_no[2] == SUB_START) {
        if (next == P_LAND_B) {
            set_char_move_init(w, 0, ANIM_TO_B);
            // Both accelerations go in before the call, which is itself given only the frame count
            // and the target.
            w->mvxy.d[0].sp = 0;
            w->mvxy.d[1].sp = TO_B_FALL;
            cal_initial_speed(w, TO_B_FRAMES, x, y);
            w->dir_timer = TO_B_FRAMES;
        } else {
            set_char_move_init(w, 0, ANIM_TO_A);
            cal_all_speed_data(w, TO_A_FRAMES, x, y, 2, 0);
            w->dir_timer = TO_A_FRAMES;
        }
        w->routine_no[2] = SUB_RUN;
        return;
    }
    char_move(w);
    // The count runs out on the frame whose value before it was below 2.
    if (w->dir_timer-- >= 2) {
        // For perch B the counts 34 down to 2 give 33 moves, and count 1 ends the flight on the
        // 34th frame.
        move_xy(w);
        return;
    }
    // The exact place replaces the summed one, so rounding cannot build up from round to round.
    so_set_x(w, x);
    so_set_y(w, y);
    go(w, next);
}

static void land_a(WORK *w) {
    if (w->routine_no[2] == SUB_START) {
        set_char_move_init(w, 0, ANIM_LAND_A);
        w->routine_no[2] = SUB_RUN;
        return;
    }
    // The next step is named because play_through's add of 1 would turn P_LAND_A into P_FLEE.
    if (anim_ended(w)) go(w, P_PERCH_A);
}

static s32 in_view(const WORK *w) {
    const BGW *l1 = &bg_w.bgw[1];
    s16 x = so_x(w);
    // Only the object's own x is tested, not its width, and both ends count as in view.
    return x >= l1->l_limit2 - bg_w.pos_offset && x <= bg_w.pos_offset + l1->r_limit2;
}

static void flee(WORK *w) {
    switch (w->routine_no[2]) {
    case SUB_START: {
        // It flees the way the current frame faces, read before the new animation starts.
        s32 right = w->cg_flip != 0;
        set_char_move_init(w, 0, right ? ANIM_FLEE_RIGHT : ANIM_FLEE_LEFT);
        w->mvxy.a[0].sp = right ? FLEE_SPEED_X : -FLEE_SPEED_X;
        w->mvxy.a[1].sp = FLEE_SPEED_Y;
        // The flight to perch B sets a downward acceleration, which would bend the escape if it
        // stayed.
        w->mvxy.d[0].sp = w->mvxy.d[1].sp = 0;
        w->routine_no[2] = SUB_RUN;
        return;
    }
    case SUB_RUN:
        char_move(w);
        move_xy(w);
        if (in_view(w)) return;
        w->disp_flag = 0;
        w->routine_no[2] = SUB_HIDDEN;
        return;
    case SUB_HIDDEN:
        // There is no time limit: the object stays hidden until layer 1's x reaches 721.
        if (bg_w.bgw[1].wxy[0].disp.pos > RETURN_SCROLL) go(w, P_PERCH_A);
        return;
    }
}

static void step(WORK *w) {
    switch (w->routine_no[1]) {
    case P_PERCH_A: perch_a(w); return;
    case P_LEAVE_A:
    case P_LAND_B:
    case P_LEAVE_B: play_through(w); return;
    case P_TO_B: fly_to(w, PERCH_B_X, PERCH_B_Y, P_LAND_B); return;
    case P_IDLE_B: idle_b(w); return;
    case P_TO_A: fly_to(w, PERCH_A_X, PERCH_A_Y, P_LAND_A); return;
    case P_LAND_A: land_a(w); return;
    case P_FLEE: flee(w); return;
    }
}

// It keeps flying during a special-art display but is not drawn.
void effect_85_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case S_CLEAR:
        w->routine_no[1] = w->routine_no[2] = 0;
        w->rl_flag = 0;
        w->routine_no[0] = S_RUN;
        return;
    case S_RUN:
        // A freeze skips only the step; the object is still drawn where it stands.
        if (!stage_obj_frozen()) step(w);
        if (!obr_no_disp_check()) disp_pos_trans_entry(w);
        return;
    default: push_effect_work(w); return;
    }
}
