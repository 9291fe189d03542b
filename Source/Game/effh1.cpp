// Effect H1: eight pieces that rise over one ending's picture; the first five
// come back after a while, the last three go once.
#include "effh1.h"

#include "OBJPOS.h"
#include "PLS02.h"
#include "eff_scene.h"
#include "effe6.h"

// x (from layer 1's scroll), y, priority, animation, first wait.
const s16 effh1_data_tbl[8][5] = {
    {-96, 256, 74, 34, 10}, {64, 288, 74, 34, 8},  {-64, 256, 78, 35, 4},  {128, 272, 78, 35, 28},
    {-32, 240, 74, 34, 2},  {96, 240, 74, 34, 2},  {-160, 224, 78, 35, 2}, {128, 224, 78, 35, 2},
};
const s16 effh1_wait_timer[8] = {30, 120, 180, 40, 10, 200, 240, 50};

s32 effect_H1_init(void) {
    for (s16 i = 0; i < 8; i++) {
        WORK *w = ending_obj_pull(171);
        if (w == nullptr) return -1;
        w->type = (u8)i;
        w->my_family = 2;
        scene_priority(w, effh1_data_tbl[i][2]);
        w->dir_timer = effh1_data_tbl[i][4];
        ending_obj_set_life(w, 0);
    }
    return 0;
}

void effect_H1_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (ending_obj_closing(w)) return;
    if (ending_obj_expired(w)) {
        ending_obj_end(w);
        return;
    }
    const s16 *row = effh1_data_tbl[w->type & 7];
    switch (w->routine_no[0]) {
    case 0:
        if (--w->dir_timer > 0) return;
        w->disp_flag = 1;
        scene_set_xy(w, (s16)(row[0] + bg_w.bgw[1].xy[0].disp.pos), row[1]);
        set_char_move_init(w, 0, row[3]);
        w->routine_no[0] = 1;
        break;
    default:
        char_move(w);
        if (range_x_check(w) && scene_y(w) >= -7) break;
        if (w->type >= 5) {
            ending_obj_end(w);
            return;
        }
        w->disp_flag = 0;
        w->dir_timer = effh1_wait_timer[random_16() & 7];
        w->routine_no[0] = 0;
        return;
    }
    disp_pos_trans_entry(w);
}
