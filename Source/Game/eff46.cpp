// Effect 46: a bird that sits until its fighter comes near, then flies off.
#include "eff46.h"

#include "PLS02.h"
#include "eff_scene.h"
#include "effect_sets.h"

// Sets the bird 112 pixels to one side of layer 1's x, by the owner's id, and keeps the owner as
// my_master for the distance test. bird_step then goes from sitting to waiting, to the take-off
// animation, to flight, and ends the work once it is out of range. effect_46_move frees it on a
// later call and skips the steps, but not the drawing, while the scene is frozen.
s32 effect_46_init(WORK *wk, s16 arg) {
    (void)arg;
    WORK *w = scene_pull(4, 46, _etc2_char_table);
    if (w == nullptr) return -1;
    ((WORK_Other *)w)->my_master = wk;
    w->my_family = wk->my_family;
    w->my_col_code = (s16)(wk->my_col_code + 6);
    w->rl_flag = wk->rl_flag;
    s16 right = wk->id == 1;
    scene_set_x(w, (s16)(scene_layer1_x() + (right ? 112 : -112)));
    // Speed and acceleration share a sign, so the bird gains speed outwards on its own side and
    // never turns back.
    scene_speed(w, 0, right ? scene_fx(5) : scene_fx(-5), right ? scene_fx(0.5) : scene_fx(-0.5));
    // The climb starts at 3 and loses 0.375 a step, reaching zero after 8 steps and turning
    // downwards after that.
    scene_speed(w, 1, scene_fx(3), scene_fx(-0.375));
    scene_set_y(w, (s16)(scene_y(wk) - 12));
    w->old_rno[1] = (s16)(scene_y(wk) - 12);
    w->position_z = (s16)(wk->my_priority - 24);
    w->my_priority = (s16)(wk->my_priority - 12);
    return 0;
}

// 1 once the owner is within 48 pixels in x and 80 in y.
s32 eff46_appear_check(WORK_Other *ewk) {
    const WORK *w = &ewk->wu, *oya = ewk->my_master;
    s32 dx = scene_x(oya) - scene_x(w), dy = scene_y(oya) - scene_y(w);
    return dx >= -48 && dx <= 48 && dy >= -80 && dy <= 80;
}

static void bird_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        setup_shadow_of_the_Effy(w);
        set_char_move_init(w, 0, 43);
        w->routine_no[0] = 1;
        break;
    case 1:
        char_move(w);
        if (!eff46_appear_check(ewk)) break;
        // Either of two take-off animations, picked by the low random bit.
        set_char_move_init(w, 0, (random_16() & 1) ? 45 : 44);
        w->routine_no[0] = 2;
        break;
    case 2:
        char_move(w);
        if (scene_frame_typed(w)) w->routine_no[0] = 3;
        break;
    default:
        char_move(w);
        add_x_sub(w);
        // old_rno[1] is the starting height: once the bird has sunk below it, y stops changing and
        // only x carries on.
        if (scene_y(w) >= w->old_rno[1]) add_y_sub(w);
        if (!range_x_check3(w, 64)) scene_end(w);
        break;
    }
}

void effect_46_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen_roll()) bird_step(ewk);
    disp_pos_trans_entry(w);
}
