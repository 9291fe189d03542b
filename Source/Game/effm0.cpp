// Effect M0: the small animals that run across the stage during an entrance.
// The type chooses the animal and its routine; speeds are signed by the
// animal's facing (R: rl_flag set).
#include "effm0.h"

#include "PLS02.h"
#include "eff_scene.h"
#include "effect_sets.h"

// Runs one small animal from its start place until it is out of view. effect_M0_init takes a slot
// and records facing and type; placing waits for the first unfrozen frame, when effect_M0_move
// calls animal_first and then, in the same frame, the routine that the type picks from
// animal_jmp_tbl. routine_no[0] tells a fresh work from a running one and from one to be freed,
// while routine_no[1] is the routine's own sub-step. dir_timer serves both waits and run lengths,
// so it is loaded anew before a count starts.
const s16 animal_0005_tbl[16] = {40, 50, 160, 70, 80, 100, 30, 200, 340, 10, 110, 18, 40, 60, 30, 150};

s32 effect_M0_init(s16 pl_rl, s16 animal_type) {
    WORK *w = scene_pull(4, 220, _etc2_char_table);
    if (w == nullptr) return -1;
    w->my_family = 2;
    w->my_col_code = 58;
    w->rl_flag = (s8)pl_rl;
    w->type = (u8)animal_type;
    return 0;
}

// Named steps: animation and speed, the sign following the facing.
static void animal_step(WORK *w, s16 anim, s32 speed) {
    set_char_move_init(w, 0, anim);
    // The speed is given for rl_flag set and negated otherwise: the cats' 3.5 becomes +3.5 or
    // -3.5, the mouse's -3 becomes -3 or +3. Settle rl_flag before calling a step, since a later
    // flip would not turn the speed.
    scene_speed(w, 0, w->rl_flag ? speed : -speed, 0);
}
void mouse_run_set(WORK *w) { animal_step(w, 25, scene_fx(-3)); }
void mouse_stand_set(WORK *w) { animal_step(w, 18, 0); }
void cat_run_set(WORK *w) { animal_step(w, 26, scene_fx(3.5)); }
void cat_run_set2(WORK *w) { animal_step(w, 26, scene_fx(2.75)); }
void cat_walk_set(WORK *w) { animal_step(w, 27, scene_fx(1.5)); }
void tibb_run_set(WORK *w) { animal_step(w, 52, scene_fx(4.5)); }

static void animal_run_start(WORK *w, void (*step)(WORK *), s16 y) {
    w->disp_flag = 1;
    step(w);
    scene_set_y(w, y);
    scene_priority(w, 27);
}

// Runs one frame; 1 once the animal is more than 192 + r pixels out of view.
static s32 animal_run(WORK *w, s16 r) {
    char_move(w);
    add_x_sub(w);
    return !range_x_check3(w, r);
}

// Sub-steps 0 and 1: a wait of `frames` set, then counted down; 1 on the
// frame it is over.
static s32 animal_waited(WORK *w, s16 frames) {
    // The call that loads the count does not count down, so with 30 the answer is 1 on the 31st
    // call. The caller must then move routine_no[1] to 2, or the expired count would answer 1
    // again on the next frame.
    if (w->routine_no[1] == 0) {
        w->dir_timer = frames;
        w->routine_no[1] = 1;
        return 0;
    }
    return --w->dir_timer <= 0;
}

static void animal_0000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
    case 1:
        if (!animal_waited(w, w->type == 6 ? 10 : 60)) break;
        if (w->type == 6) animal_run_start(w, tibb_run_set, 24);
        else animal_run_start(w, cat_run_set, 32);
        w->routine_no[1] = 2;
        break;
    case 2:
        if (animal_run(w, 48)) w->routine_no[1] = 3;
        break;
    default:
        animal_run(w, 48);
        scene_end(w);
        break;
    }
}

static void animal_0001(WORK *w) {
    if (w->routine_no[1] >= 2) {
        if (animal_run(w, 32)) scene_end(w);
        return;
    }
    if (!animal_waited(w, 30)) return;
    animal_run_start(w, mouse_run_set, 32);
    w->routine_no[1] = 2;
}

static void animal_0002(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        w->disp_flag = 1;
        scene_set_xy(w, scene_layer1_x(), 32);
        scene_priority(w, 27);
        set_char_move_init(w, 0, 47);
        w->routine_no[1] = 1;
        break;
    case 1:
        char_move(w);
        if (w->cg_type != 255) break;
        // animal_first has already flipped a type 2 once, so this second flip restores the facing
        // given to init: for 1 the cat acts with 0, then runs with 1 at +3.5.
        w->rl_flag ^= 1;
        cat_run_set(w);
        w->routine_no[1] = 2;
        break;
    default:
        if (animal_run(w, 32)) scene_end(w);
        break;
    }
}

static void animal_0004(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        w->disp_flag = 1;
        scene_set_xy(w, (s16)(scene_layer1_x() + (w->rl_flag ? 48 : -48)), 32);
        scene_priority(w, 27);
        mouse_stand_set(w);
        w->dir_timer = 30;
        w->routine_no[1] = 1;
        break;
    case 1:
        if (--w->dir_timer <= 0) w->routine_no[1] = 2;
        break;
    case 2:
        char_move(w);
        if (w->cg_type != 255) break;
        mouse_run_set(w);
        w->routine_no[1] = 3;
        break;
    default:
        if (animal_run(w, 32)) scene_end(w);
        break;
    }
}

static void animal_0005(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
    case 1:
        if (!animal_waited(w, 30)) break;
        animal_run_start(w, mouse_run_set, 32);
        w->dir_timer = animal_0005_tbl[random_16() & 15];
        w->routine_no[1] = 2;
        break;
    case 2:
        // The out-of-view answer is dropped on purpose of the count: with 340 drawn the mouse
        // covers 1020 pixels, yet it still stands and runs again before the last step may end it.
        animal_run(w, 32);
        if (--w->dir_timer > 0) break;
        mouse_stand_set(w);
        w->routine_no[1] = 3;
        break;
    case 3:
        char_move(w);
        if (w->cg_type != 255) break;
        mouse_run_set(w);
        w->routine_no[1] = 4;
        break;
    default:
        if (animal_run(w, 32)) scene_end(w);
        break;
    }
}

static void (*const animal_jmp_tbl[7])(WORK *) = {animal_0000, animal_0001, animal_0002, animal_0001,
                                                 animal_0004, animal_0005, animal_0000};

// The first frame: shadow, start place and facing by type.
static void animal_first(WORK *w) {
    s16 layer = scene_layer1_x(), off = bg_w.pos_offset;
    switch (w->type) {
    case 2:
        scene_shadow(w, -4, 33, 71, 3);
        w->rl_flag ^= 1;
        break;
    case 6: {
        scene_shadow(w, -2, 24, 71, 8);
        // Only player 0 is tested; if that is not fighter 7, player 1's colour is taken untested,
        // so this type expects fighter 7 on one of the sides.
        s16 side = plw[0].player_number == 7 ? 0 : 1;
        w->my_col_code = plw[side].wu.my_col_code;
        scene_set_x(w, (s16)(w->rl_flag ? layer - off : layer + off));
        break;
    }
    case 0:
        scene_shadow(w, -4, 33, 71, 3);
        scene_set_x(w, (s16)(w->rl_flag ? layer - off : layer + off));
        break;
    default:
        scene_shadow(w, 0, 33, 71, 0);
        scene_set_x(w, (s16)(w->rl_flag ? layer + off : layer - off));
        w->rl_flag ^= 1;
        break;
    }
}

void effect_M0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) {
        if (w->routine_no[0] == 0) {
            animal_first(w);
            w->routine_no[0] = 1;
        }
        // A type past the seven entries, such as 255 from an animal_type of -1, takes entry 0
        // instead of reading beyond the table.
        animal_jmp_tbl[w->type < 7 ? w->type : 0](w);
    }
    disp_pos_trans_entry(w);
}
