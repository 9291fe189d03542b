// Effect 15: the pebbles of an entrance. Data 0 lies still until the lists
// are cleared; data 1 and 2 fly off, land and crumble.
#include "eff15.h"

#include "eff_scene.h"
#include "effect_sets.h"

s32 effect_15_init(WORK *wk, s16 data) {
    WORK *w = scene_pull(4, 15, _etc2_char_table);
    // With no work to take, the caller gets -1 and nothing has been set up.
    if (w == nullptr) return -1;
    ((WORK_Other *)w)->my_master = wk;
    w->type = (u8)data;
    w->my_family = wk->my_family;
    w->my_col_code = 0x2020;
    scene_set_xy(w, 629, 340);
    scene_priority(w, 76);
    w->rl_flag = 0;
    w->old_rno[0] = data == 0 ? 39 : 40;
    if (data == 1) {
        // Replaces only the x of 629 set above; the start height of 340 stays.
        scene_set_x(w, 640);
        scene_speed(w, 0, scene_fx(0.5), 0);
        scene_speed(w, 1, scene_fx(-2.5), scene_fx(-0.375));
        // Landing height: from 340 the pebble has to drop more than 276 before the move routine
        // ends its flight.
        w->old_rno[1] = 64;
    } else if (data == 2) {
        scene_set_x(w, 576);
        scene_speed(w, 0, scene_fx(-0.5), 0);
        scene_speed(w, 1, 0, scene_fx(-0.25));
        w->old_rno[1] = 72;
    }
    return 0;
}

void eff15_koishi(WORK *w) {
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->old_rno[0]);
        // Type 0 goes to state 3, which has no case below, so it is neither animated nor moved
        // again.
        w->routine_no[0] = w->type == 0 ? 3 : 1;
        break;
    case 1:
        char_move(w);
        scene_move(w);
        if (scene_y(w) >= w->old_rno[1]) break;
        set_char_move_init(w, 0, 41);
        w->routine_no[0] = 2;
        break;
    case 2:
        char_move(w);
        if (scene_frame_typed(w)) scene_end(w);
        break;
    default: break;
    }
}

void eff15_kemuri(WORK *w) { (void)w; }

void effect_15_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Returns before the display entry, so a released work is not queued for drawing.
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    // A freeze skips only the state step; the pebble is still entered for display and stays
    // visible.
    if (!scene_frozen()) eff15_koishi(w);
    disp_pos_trans_entry(w);
}
