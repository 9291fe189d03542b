// Effect 11: the four props of stages 1 and 11 that bounce when the screen
// quakes: a middle bounce with two rebounds in place for a weaker quake, a
// flight off to one side with a hop back home and three rebounds for a
// strong one.
#include "eff11.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "bg.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { R_COLOUR, R_X, R_Y, R_PRIO, R_ANIM, R_ROW };
enum { EFF11_FAMILY = 2, PROPS = 4, FALL = -0x6000, MIDDLE_LEVEL_MAX = 4, HOME_FRAMES = 28 };
enum { ST_REST = 0, ST_BOUNCE = 1, ST_CLEAR = 2 };
enum { JUMP = 1, LAND = 3, APEX_ENTRY = 13, LAND_ENTRY = 7 };
// Fields: routine_no[1] the step, routine_no[2] the bounce's sub-step;
// old_rno[0] the rebound counter, [1] the level, [2] the ground y, [3] the
// speed row, [4] home x, [5] the return's frame count, [6] the base
// animation.

s32 effect_11_init(void) {
    for (s16 i = 0; i < PROPS; i++) {
        const s16 *r = eff11_data_tbl[i];
        WORK *w = stage_obj_pull(4, 11, _usa_char_table);
        if (!w) return -1;
        w->type = (u8)i;
        stage_obj_place(w, EFF11_FAMILY, r[R_COLOUR], r[R_X], r[R_Y], r[R_PRIO]);
        w->char_index = r[R_ANIM];
        w->old_rno[4] = r[R_X];
        w->old_rno[2] = r[R_Y];
        w->old_rno[6] = r[R_ANIM];
        w->old_rno[3] = r[R_ROW];
    }
    return 0;
}

static void anim(WORK *w, s16 plus) { set_char_move_init(w, 0, (s16)(w->old_rno[6] + plus)); }
static void anim_at(WORK *w, s16 plus, s16 entry) { set_char_move_init2(w, 0, (s16)(w->old_rno[6] + plus), entry, 0); }
static s32 below_ground(const WORK *w) { return w->xyz[1].cal < (s32)w->old_rno[2] << 16; }
static void to_ground(WORK *w) { so_set_y(w, w->old_rno[2]); }
static s16 row(const WORK *w) { return w->old_rno[3]; }

static void rebound(WORK *w, s16 plus) {
    anim(w, plus);
    w->old_rno[0] = (s16)((w->old_rno[0] + 1) & 3);
    w->mvxy.a[1].sp = eff11_quake_speed_y_tbl2[row(w)][w->old_rno[0]];
    w->routine_no[2]++;
}

static void settle(WORK *w) {
    w->routine_no[1] = ST_CLEAR;
    anim(w, 0);
}

// Sub-steps 1 to 6: up and down in place, rebounding twice.
static void middle_bounce(WORK *w) {
    char_move(w);
    add_y_sub(w);
    s16 sub = w->routine_no[2];
    if (sub & 1) {
        if (w->mvxy.a[1].sp >= 0) return;
        w->routine_no[2]++;
        anim_at(w, JUMP, APEX_ENTRY);
        w->old_rno[0] = 0;
    } else if (below_ground(w)) {
        if (sub == 6) settle(w);
        else rebound(w, JUMP);
    }
}

static void start_home(WORK *w) {
    to_ground(w);
    anim(w, LAND);
    w->mvxy.d[0].sp = 0;
    w->mvxy.d[1].sp = row(w) == 1 ? -0x6000 : -0x8000;
    cal_initial_speed(w, HOME_FRAMES, w->old_rno[4], w->old_rno[2]);
    w->old_rno[5] = HOME_FRAMES;
    w->routine_no[2] = 3;
}

// Sub-steps 1 to 10: off to one side, back home in 28 frames, then three
// rebounds in place.
static void large_bounce(WORK *w) {
    char_move(w);
    s16 sub = w->routine_no[2];
    if (sub <= 4) add_x_sub(w);
    add_y_sub(w);
    switch (sub) {
    case 1:
        if (w->mvxy.a[1].sp >= 0) return;
        w->routine_no[2] = 2;
        anim_at(w, JUMP, APEX_ENTRY);
        return;
    case 2:
        if (below_ground(w)) start_home(w);
        return;
    case 3:
        w->old_rno[5]--;
        if (w->mvxy.a[1].sp >= 0) return;
        w->routine_no[2] = 4;
        anim_at(w, LAND, LAND_ENTRY);
        return;
    case 4:
        if (w->old_rno[5]-- >= 2) return;
        so_set_x(w, w->old_rno[4]);
        to_ground(w);
        anim(w, LAND);
        w->old_rno[0] = 0;
        w->mvxy.a[1].sp = eff11_quake_speed_y_tbl2[row(w)][0];
        w->mvxy.d[1].sp = FALL;
        w->routine_no[2] = 5;
        return;
    default:
        if (sub & 1) {
            if (w->mvxy.a[1].sp >= 0) return;
            w->routine_no[2]++;
            anim_at(w, LAND, LAND_ENTRY);
        } else if (below_ground(w)) {
            // The last landing is not lifted back to the ground: the prop
            // rests where that frame's fall left it, as after a middle bounce.
            if (sub == 10) {
                settle(w);
                return;
            }
            to_ground(w);
            rebound(w, LAND);
        }
        return;
    }
}

static void take_off(WORK *w) {
    s16 level = w->old_rno[1];
    anim(w, JUMP);
    s32 sx = eff11_quake_speed_x_tbl[row(w)][level];
    if (level > MIDDLE_LEVEL_MAX) {
        w->mvxy.a[0].sp = (random_16() & 1) ? -sx : sx;
        w->mvxy.d[0].sp = 0;
    }
    w->mvxy.a[1].sp = eff11_quake_speed_y_tbl[row(w)][level];
    w->mvxy.d[1].sp = FALL;
    w->routine_no[2] = 1;
}

static void step(WORK *w) {
    switch (w->routine_no[1]) {
    case ST_REST:
        if (bg_w.quake_y_index <= 1) return;
        w->old_rno[1] = eff11_quake_index_tbl[stage_quake_row(bg_w.quake_y_index)];
        w->routine_no[1] = ST_BOUNCE;
        return;
    case ST_BOUNCE:
        if (w->routine_no[2] == 0) take_off(w);
        if (w->old_rno[1] <= MIDDLE_LEVEL_MAX) middle_bounce(w);
        else large_bounce(w);
        return;
    default:
        w->routine_no[1] = ST_REST;
        w->routine_no[2] = 0;
        w->old_rno[1] = 0;
        return;
    }
}

void effect_11_move(WORK_Other *wk) { stage_obj_move(&wk->wu, step, disp_pos_trans_entry_r); }
