// Effect B0: twinkles that light up at random places of one ending's picture
// during the step they were made in.
#include "effb0.h"

#include "PLS02.h"
#include "eff_scene.h"
#include "effe6.h"

// Runs eight ending objects that each wait a random time, play one animation, then go dark, jump
// to a new place and wait again. The closing and expiry tests come before the state switch, so
// they can stop a twinkle in any state.
const s16 effb0_data_tbl[8][2] = {{656, 112}, {328, 96}, {352, 224}, {688, 144},
                                  {344, 128}, {640, 224}, {336, 176}, {672, 72}};
const s16 effb0_timer_tbl[8] = {60, 30, 120, 150, 8, 20, 10, 90};

s32 effect_B0_init(void) {
    for (s16 i = 0; i < 8; i++) {
        WORK *w = ending_obj_pull(110);
        // If the pool runs out midway, the twinkles already made stay alive although the result is
        // -1.
        if (w == nullptr) return -1;
        w->type = (u8)i;
        w->my_family = 1;
        scene_priority(w, 80);
        scene_set_xy(w, effb0_data_tbl[i][0], effb0_data_tbl[i][1]);
        ending_obj_set_life(w, 0);
    }
    return 0;
}

static void twinkle_wait(WORK *w) {
    w->dir_timer = effb0_timer_tbl[random_16() & 7];
    w->routine_no[0] = 1;
}

void effect_B0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (ending_obj_closing(w)) return;
    if (ending_obj_expired(w)) {
        ending_obj_end(w);
        return;
    }
    switch (w->routine_no[0]) {
    case 0: twinkle_wait(w); return;
    case 1:
        if (--w->dir_timer > 0) return;
        w->disp_flag = 1;
        set_char_move_init(w, 0, 29);
        w->routine_no[0] = 2;
        break;
    default:
        char_move(w);
        if (w->cg_type == 0) break;
        w->disp_flag = 0;
        // The coordinates come from separate draws, so mixed places such as 656, 96 occur as well
        // as the table's own pairs.
        scene_set_x(w, effb0_data_tbl[random_16() & 7][0]);
        scene_set_y(w, effb0_data_tbl[random_16() & 7][1]);
        twinkle_wait(w);
        return;
    }
    disp_pos_trans_entry(w);
}
