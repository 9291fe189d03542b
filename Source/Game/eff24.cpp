// Effect 24: the dog and its companions of stage 6. A screen quake makes
// them hop by its strength and land back home; a strong quake also sends
// the dog walking, one way and then the other, to a new home.
#include "eff24.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "bg.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { R_COLOUR, R_X, R_Y, R_PRIO, R_ANIM, R_ROW, R_RANGE };
enum { DOG = 0, DOG_FAMILY = 3, FAMILY = 2, EFF24_OBJECTS = 8 };
enum { S_REST, S_FLY, S_HOP_HOME, S_WALK, S_WALK_END };
enum { HOP_FRAMES = 12, WALK_FRAMES = 40, WALK_LEVEL = 2, FALL = -0x6000, WALK_RIGHT_ANIM = 14, WALK_LEFT_ANIM = 13 };
// Fields: routine_no[1] the sub-step; old_rno[1] the level, [2] home y,
// [3] the speed row, [4] home x, [6] the walk direction (1 right), [7] the
// range flag; dir_timer the hop's and the walk's frame count.

s32 effect_24_init(void) {
    for (s16 i = 0; i < EFF24_OBJECTS; i++) {
        const s16 *r = eff24_data_tbl[i];
        WORK *w = stage_obj_pull(4, 24, _grm_char_table);
        if (!w) return -1;
        w->type = (u8)i;
        stage_obj_place(w, i == DOG ? DOG_FAMILY : FAMILY, r[R_COLOUR], r[R_X], r[R_Y], r[R_PRIO]);
        w->char_index = r[R_ANIM];
        w->old_rno[4] = r[R_X];
        w->old_rno[2] = r[R_Y];
        w->old_rno[3] = r[R_ROW];
        w->old_rno[7] = r[R_RANGE];
        w->old_rno[6] = 0;
    }
    return 0;
}

static void move_xy(WORK *w) {
    add_x_sub(w);
    add_y_sub(w);
}

static s32 return_fall(s16 level) { return level <= 1 ? -0x2000 : level <= 3 ? -0x4000 : -0x5000; }

static void take_off(WORK *w) {
    s16 level = eff24_quake_index_tbl[stage_quake_row(bg_w.quake_y_index)];
    s16 row = w->old_rno[3];
    w->old_rno[1] = level;
    s32 sx = eff24_quake_speed_x_tbl[row][level];
    w->mvxy.a[0].sp = (random_16() & 1) ? -sx : sx;
    w->mvxy.d[0].sp = 0;
    w->mvxy.a[1].sp = eff24_quake_speed_y_tbl[row][level];
    w->mvxy.d[1].sp = FALL;
    w->routine_no[1] = S_FLY;
}

static void start_walk(WORK *w) {
    s16 level = w->old_rno[1];
    s16 dist = dog24_x_data[level];
    s16 right = w->old_rno[6];
    s16 target = (s16)(w->old_rno[4] + (right ? dist : -dist));
    cal_all_speed_data(w, WALK_FRAMES, target, w->old_rno[2], 2, 0);
    set_char_move_init(w, 0, right ? WALK_RIGHT_ANIM : WALK_LEFT_ANIM);
    w->old_rno[6] = (s16)!right;
    w->dir_timer = WALK_FRAMES;
    w->routine_no[1] = S_WALK;
}

static void step(WORK *w) {
    switch (w->routine_no[1]) {
    case S_REST:
        if (bg_w.quake_y_index >= 1) take_off(w);
        return;
    case S_FLY:
        move_xy(w);
        if (w->xyz[1].cal >= (s32)w->old_rno[2] << 16) return;
        so_set_y(w, w->old_rno[2]);
        w->mvxy.d[0].sp = 0;
        w->mvxy.d[1].sp = return_fall(w->old_rno[1]);
        cal_initial_speed(w, HOP_FRAMES, w->old_rno[4], w->old_rno[2]);
        w->dir_timer = HOP_FRAMES;
        w->routine_no[1] = S_HOP_HOME;
        return;
    case S_HOP_HOME:
        move_xy(w);
        if (--w->dir_timer > 0) return;
        so_set_x(w, w->old_rno[4]);
        so_set_y(w, w->old_rno[2]);
        if (w->type == DOG && w->old_rno[1] > WALK_LEVEL) start_walk(w);
        else w->routine_no[1] = S_REST;
        return;
    case S_WALK:
        char_move(w);
        add_x_sub(w);
        if (--w->dir_timer > 0) return;
        w->routine_no[1] = S_WALK_END;
        return;
    case S_WALK_END:
        char_move(w);
        add_x_sub(w);
        if (w->cg_type == 0) return;
        w->old_rno[4] = so_x(w);
        w->old_rno[2] = so_y(w);
        w->routine_no[1] = S_REST;
        return;
    }
}

// They keep running during a special-art display but are not drawn.
void effect_24_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case SO_SETUP:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = SO_RUN;
        return;
    case SO_RUN:
        if (compel_dead_check(w)) {
            stage_obj_end(w);
            return;
        }
        if (!stage_obj_frozen()) step(w);
        if (obr_no_disp_check()) return;
        if (w->old_rno[7]) disp_pos_trans_entry_r(w);
        else disp_pos_trans_entry(w);
        return;
    default: push_effect_work(w); return;
    }
}
