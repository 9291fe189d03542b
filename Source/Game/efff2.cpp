// Effect F2: ten pieces that fall over one ending's picture and start over
// from their places, during the step they were made in.
#include "efff2.h"

#include "PLS02.h"
#include "eff_scene.h"
#include "effe6.h"

// Family, x, y, priority.
const s16 efff2_data_tbl1[10][4] = {
    {1, 384, 608, 80}, {2, 592, 496, 86}, {1, 640, 576, 80}, {2, 336, 584, 86}, {1, 464, 584, 80},
    {1, 544, 640, 80}, {2, 640, 512, 86}, {1, 480, 592, 80}, {2, 416, 640, 86}, {1, 576, 576, 80},
};
// Start delays in frames; a random number masked to 0-15 picks one, so the pieces do not drop
// together.
const s16 efff2_timer_tbl[16] = {60, 0, 40, 90, 20, 10, 8, 130, 1, 34, 50, 70, 6, 80, 22, 100};
// Sideways speed by piece number, matching the rows of efff2_data_tbl1; the sixth piece falls
// straight down.
const s32 efff2_sp_tbl1[10] = {scene_fx(-0.75), scene_fx(-0.09375), scene_fx(0.125), scene_fx(-0.125),
                               scene_fx(-0.125), 0, scene_fx(0.1875), scene_fx(-0.5),
                               scene_fx(-0.375), scene_fx(0.375)};

// Piece i keeps its number in type, which selects its place and speed later. If the pool runs out
// partway it answers -1 and the pieces made so far stay.
s32 effect_F2_init(void) {
    for (s16 i = 0; i < 10; i++) {
        WORK *w = ending_obj_pull(152);
        if (w == nullptr) return -1;
        w->type = (u8)i;
        w->my_family = efff2_data_tbl1[i][0];
        scene_priority(w, efff2_data_tbl1[i][3]);
        ending_obj_set_life(w, 0);
    }
    return 0;
}

// Three steps in a loop: place the piece and draw a delay, wait and play the animation up to its
// mark, then fall. The lifetime checks come first, so a closing piece does nothing else.
void effect_F2_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (ending_obj_closing(w)) return;
    if (ending_obj_expired(w)) {
        ending_obj_end(w);
        return;
    }
    const s16 *row = efff2_data_tbl1[w->type % 10];
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        scene_set_xy(w, row[1], row[2]);
        set_char_move_init2(w, 0, 19, 1, 0);
        w->dir_timer = efff2_timer_tbl[random_16() & 15];
        w->routine_no[0] = 1;
        break;
    case 1:
        // A delay of 60 holds the piece for 60 passes and the animation starts on the next one; a
        // delay of 0 starts it on the first.
        if (w->dir_timer > 0) {
            w->dir_timer--;
            break;
        }
        char_move(w);
        // The fall waits for the animation to reach an entry of type 9.
        if (w->cg_type != 9) break;
        scene_speed(w, 0, efff2_sp_tbl1[w->type % 10], 0);
        scene_speed(w, 1, scene_fx(-1.5), scene_fx(-1.0 / 64));
        w->routine_no[0] = 2;
        break;
    default:
        char_move(w);
        scene_move(w);
        // Back to step 0 at height 255 or below: the next pass returns the piece to its own row's
        // place with a newly drawn delay.
        if (scene_y(w) <= 255) w->routine_no[0] = 0;
        break;
    }
    disp_pos_trans_entry(w);
}
