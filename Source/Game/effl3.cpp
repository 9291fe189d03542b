// Effect L3: the crowd of a perfect win. Six figures walk or jump in around
// the beaten opponent and stand there; when a challenger breaks in they
// scatter (odd rows jump off screen, even rows vanish).
#include "effl3.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "Game.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "eff_scene.h"
#include "effect_sets.h"

// {x from layer 1's x, y from the opponent's y, depth from the opponent's
// depth, rl_flag, shadow sprite, target x from the opponent's x, landing y
// from the opponent's y, behaviour}.
static const s16 effl3_data_tbl[6][8] = {
    {-272, -8, -1, 1, 18, -32, -8, 0}, {272, -8, -1, 0, 18, 48, -8, 0},   {272, 2, 1, 0, 17, 96, 2, 0},
    {-272, -8, -1, 1, 18, -128, -8, 0}, {112, 128, 1, 0, 17, 0, 2, 1},    {-272, 2, 1, 1, 17, -80, 2, 0},
};
// Passes a figure waits before it leaves, by random number & 7.
static const s16 effl3_wait_timer[8] = {3, 0, 30, 50, 40, 8, 20, 1};

enum { WALK_IN = 0, JUMP_IN = 1, LEAVE = 2, STAND = 9, GONE = 99 };

s32 effect_L3_init(PLW *wk) {
    if (!Perfect_Flag) return 0;
    s16 side = wk->wu.id & 1;
    const WORK *opp = &plw[side ^ 1].wu;
    for (s16 row = 0; row < 6; row++) {
        const s16 *d = effl3_data_tbl[row];
        s16 ix = pull_effect_work(3);
        if (ix == -1) return -1;
        WORK *w = EFFECT_SLOT(ix);
        WORK_Other *ewk = (WORK_Other *)w;
        ewk->my_master = &wk->wu;
        ewk->master_id = side;
        w->be_flag = 1;
        w->work_id = 16;
        w->id = 213;
        w->type = (u8)row;
        w->cgromtype = 1;
        w->char_table[0] = wk->wu.char_table[0];
        w->char_table[1] = _etc_char_table;
        w->char_table[9] = wk->wu.char_table[9];
        w->my_col_mode = 0x4200;
        w->my_col_code = side ? 8 : 0;
        w->my_family = 2;
        w->my_mts = wk->wu.my_mts;
        w->my_trans_mode = wk->wu.my_trans_mode;
        scene_priority(w, (s16)(opp->position_z + d[2]));
        scene_shadow(w, 6, 0, (s16)(w->position_z + 5), d[4]);
        w->rl_flag = (s8)d[3];
        scene_set_xy(w, (s16)(bg_w.bgw[1].wxy[0].disp.pos + d[0]), (s16)(opp->xyz[1].disp.pos + d[1]));
        w->old_rno[0] = (s16)(opp->xyz[0].disp.pos + d[5]);
        w->old_rno[1] = (s16)(opp->xyz[1].disp.pos + d[6]);
        w->routine_no[1] = d[7];
    }
    return 0;
}

static void crowd_stand(WORK *w) {
    set_char_move_init(w, 0, 0);
    w->routine_no[1] = STAND;
    w->routine_no[2] = 0;
}

static void crowd_walk_in(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        set_char_move_init(w, 0, 2);
        scene_speed(w, 0, w->rl_flag ? scene_fx(2.5) : scene_fx(-2.5), 0);
        w->routine_no[2] = 1;
        break;
    case 1:
        char_move(w);
        scene_move(w);
        if (w->rl_flag ? scene_x(w) < w->old_rno[0] : scene_x(w) > w->old_rno[0]) break;
        set_char_move_init(w, 0, 11);
        w->routine_no[2] = 2;
        break;
    default:
        char_move(w);
        if (w->cg_type == 255) crowd_stand(w);
        break;
    }
}

static void crowd_jump_in(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        set_char_move_init(w, 1, 49);
        cal_all_speed_data(w, 60, w->old_rno[0], (s16)(scene_y(w) - 32), 2, 2);
        w->dir_timer = 60;
        w->routine_no[2] = 1;
        break;
    case 1:
        char_move(w);
        scene_move(w);
        if (--w->dir_timer > 0) break;
        set_char_move_init(w, 1, 50);
        scene_speed(w, 1, 0, scene_fx(-0.375));
        w->routine_no[2] = 2;
        break;
    default:
        char_move(w);
        add_y_sub(w);
        if (scene_y(w) < w->old_rno[1]) crowd_stand(w);
        break;
    }
}

// Odd rows jump away (up at frame code 1, off sideways at code 2); even rows
// play their vanishing animation.
static void crowd_leave(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        // The table has 8 waits; the random number runs to 15.
        w->dir_timer = effl3_wait_timer[random_16() & 7];
        w->routine_no[2] = 1;
        break;
    case 1:
        if (--w->dir_timer >= 0) break;
        if (w->type & 1) set_char_move_init(w, 9, 39);
        else set_char_move_init(w, 1, 94);
        scene_speed(w, 0, 0, 0);
        scene_speed(w, 1, 0, 0);
        w->routine_no[2] = 2;
        break;
    default:
        char_move(w);
        if (!(w->type & 1)) {
            if (w->cg_type == 255) scene_end(w);
            break;
        }
        if (w->routine_no[2] == 2 && w->cg_type == 1) {
            scene_speed(w, 1, scene_fx(7.5), scene_fx(-0.375));
            w->routine_no[2] = 3;
        } else if (w->routine_no[2] == 3 && w->cg_type == 2) {
            scene_speed(w, 0, w->rl_flag ? scene_fx(-8) : scene_fx(8), 0);
            scene_speed(w, 1, scene_fx(-0.5), scene_fx(0.25));
            w->routine_no[2] = 4;
        }
        scene_move(w);
        if (!range_x_check3(w, 208)) scene_end(w);
        break;
    }
}

void effect_L3_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == GONE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) {
        w->routine_no[0] = 1;
        w->disp_flag = 1;
        switch (w->routine_no[1]) {
        case WALK_IN: crowd_walk_in(w); break;
        case JUMP_IN: crowd_jump_in(w); break;
        case STAND:
            char_move(w);
            if (Appear_VREM) {
                w->routine_no[1] = LEAVE;
                w->routine_no[2] = 0;
            }
            break;
        default: crowd_leave(w); break;
        }
    }
    if (w->routine_no[0] != GONE) pl_eff_trans_entry(w);
}
