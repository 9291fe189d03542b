// Effect F6: the opening's timed scene pictures that move to a target place
// inside their clock window; type 27 cycles its colours.
#include "efff6.h"

#include "color_ram.h"
#include "eff36.h"
#include "eff_scene.h"
#include "effect_sets.h"

const s16 efff6_move01_tbl[8] = {20, 28, 20, 28, 20, 28, 0, 0};

enum { F6_X_UP = 16, F6_X_DOWN = 32, F6_Y_UP = 256, F6_Y_DOWN = 512 };

s32 effect_F6_init(s16 type) {
    WORK *w = scene_pull(3, 156, _op_char_table);
    if (w == nullptr) return -1;
    const s16 *row = efff6_data_tbl00[type];
    const EFFF6_ETC *etc = &efff6_etc_data[type];
    w->type = (u8)type;
    w->my_family = 2;
    w->my_mts = 9;
    w->my_trans_mode = get_my_trans_mode(9);
    w->my_col_code = (s16)(row[0] + 300);
    scene_set_xy(w, row[1], row[2]);
    scene_priority(w, row[3]);
    w->old_rno[0] = row[4];
    w->char_index = row[5];
    w->old_rno[2] = row[6];
    w->old_rno[1] = row[7];
    w->old_rno[3] = etc->limit_x_pos;
    w->old_rno[4] = etc->limit_y_pos;
    w->my_mr.size.x = w->my_mr.size.y = etc->zoom_v;
    w->direction = etc->dir;
    w->mvxy.a[0].sp = etc->sp_x_a;
    w->mvxy.a[1].sp = etc->sp_y_a;
    w->mvxy.d[0].sp = etc->sp_x_d;
    w->mvxy.d[1].sp = etc->sp_y_d;
    effect_F6_move((WORK_Other *)w);
    return 0;
}

// Moves one axis towards its limit (`up`: until at or above it); 1 once there,
// clamped on it.
static s32 f6_axis(WORK *w, s32 axis, s32 up, s16 limit) {
    if (axis == 0) add_x_sub(w);
    else add_y_sub(w);
    s16 v = w->xyz[axis].disp.pos;
    if (up ? v < limit : v > limit) return 0;
    w->xyz[axis].cal = (s32)limit * 65536;
    return 1;
}

// The directions that move: x up or down, y up or down, or one of each.
static s32 f6_moves(s16 d) {
    switch (d) {
    case F6_X_UP:
    case F6_X_DOWN:
    case F6_Y_UP:
    case F6_Y_DOWN:
    case F6_X_UP | F6_Y_UP:
    case F6_X_DOWN | F6_Y_UP:
    case F6_X_UP | F6_Y_DOWN:
    case F6_X_DOWN | F6_Y_DOWN: return 1;
    default: return 0;
    }
}

// The movement of `direction`; arrival on every axis it names sets
// routine_no[3]. An axis that has arrived (bit 0 x, bit 1 y of routine_no[4])
// stays on its limit.
static void f6_movement(WORK *w) {
    s16 d = w->direction;
    if (w->routine_no[3] != 0 || !f6_moves(d)) return;
    s16 x_rule = d & (F6_X_UP | F6_X_DOWN), y_rule = d & (F6_Y_UP | F6_Y_DOWN);
    if (x_rule && !(w->routine_no[4] & 1) && f6_axis(w, 0, x_rule == F6_X_UP, w->old_rno[3])) w->routine_no[4] |= 1;
    if (y_rule && !(w->routine_no[4] & 2) && f6_axis(w, 1, y_rule == F6_Y_UP, w->old_rno[4])) w->routine_no[4] |= 2;
    s16 need = (s16)((x_rule ? 1 : 0) | (y_rule ? 2 : 0));
    if ((w->routine_no[4] & need) == need) w->routine_no[3] = 1;
}

static void f6_first(WORK *w) {
    opening_start(w);
    w->my_mr_flag = w->my_mr.size.x != 63;
    if (w->type == 54) {
        opening_palette(w, 60, 8);
        opening_palette(w, 61, 9);
        opening_palette(w, 62, 10);
        w->my_col_code = 8;
    } else {
        opening_palette(w, 0, 0);
        w->my_col_code = 0;
    }
    w->routine_no[2] = 1;
}

void efff6_move(WORK *w) {
    if (w->routine_no[2] == 0) f6_first(w);
    f6_movement(w);
    disp_pos_trans_entry(w);
}

// Type 27: every second frame copies the next colour of its cycle, five times.
void efff6_move01(WORK *w) {
    if (w->routine_no[2] == 0) {
        f6_first(w);
        w->old_rno[5] = 0;
        w->old_rno[6] = 0;
    } else if (w->old_rno[6] < 5 && (++w->old_rno[5] & 1) == 0) {
        w->old_rno[6]++;
        push_color_trans_req((s16)(efff6_move01_tbl[w->old_rno[6]] + 300), 0);
    }
    f6_movement(w);
    disp_pos_trans_entry(w);
}

static void f6_step(WORK *w) {
    if (w->type == 27) efff6_move01(w);
    else efff6_move(w);
}

void effect_F6_move(WORK_Other *ewk) { opening_window(&ewk->wu, f6_step); }
