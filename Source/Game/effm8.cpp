// Effect M8: fighter 7's companion animal. At the entrance one runs by; in
// the win scene, on half the draws, five run across.
#include "effm8.h"

#include "PLS02.h"
#include "eff_scene.h"
#include "effect_sets.h"

// Makes companion animals for two scenes and moves them all through one set of steps.
// effect_M8_init picks the scene by data; both ways store the run speed, the first animation in
// old_rno[0] and the wait in dir_timer, and companion_step uses them later. The type decides the
// path: type 0 waits in view and plays its animation out before running, while type 1 stays hidden
// during its wait and then runs at once.
const u8 effm8_random_tbl[16] = {0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1};
const s16 effm8_timer_tbl[4] = {24, 56, 72, 112};

static WORK *animal_make(WORK *oya, u8 type) {
    WORK *w = scene_pull(3, 228, _etc2_char_table);
    if (w == nullptr) return nullptr;
    ((WORK_Other *)w)->my_master = oya;
    w->type = type;
    w->my_family = 2;
    w->my_col_code = oya->my_col_code;
    return w;
}

static s32 entrance_animal(WORK *oya) {
    WORK *w = animal_make(oya, 0);
    if (w == nullptr) return -1;
    s16 first = oya->id == 0;
    scene_set_xy(w, first ? 376 : 648, scene_y(oya));
    // The speed is set now but has no effect until the last step, the only one that calls
    // add_x_sub, so the animal keeps its place while it waits and acts.
    scene_speed(w, 0, first ? scene_fx(-4.5) : scene_fx(4.5), 0);
    scene_priority(w, (s16)(oya->my_priority + 1));
    w->rl_flag = (s8)!oya->rl_flag;
    scene_shadow(w, -2, 4, 71, 8);
    w->old_rno[0] = 54;
    w->dir_timer = 60;
    return 0;
}

static s32 win_animals(WORK *oya) {
    // Eight of the sixteen entries are 0; drawing one answers 0 with no animals made, which is not
    // a failure.
    if (effm8_random_tbl[random_16() & 15] == 0) return 0;
    for (s16 i = 0; i < 5; i++) {
        WORK *w = animal_make(oya, 1);
        if (w == nullptr) return -1;
        w->rl_flag = oya->rl_flag;
        if (w->rl_flag) {
            scene_set_x(w, (s16)(bg_w.bgw[1].position_x - 48));
            scene_speed(w, 0, scene_fx(4.5), 0);
        } else {
            scene_set_x(w, (s16)(scene_layer1_x() + bg_w.pos_offset + 48));
            scene_speed(w, 0, scene_fx(-4.5), 0);
        }
        scene_set_y(w, (s16)(scene_y(oya) - 5));
        scene_priority(w, (s16)(oya->my_priority - 2));
        scene_shadow(w, -2, 0, 71, 8);
        w->old_rno[0] = i == 0 ? 52 : 55;
        // The wait spaces the animals out: the first sets off on frame 1 and the second, with 24,
        // on frame 24, by which time the first is 23 * 4.5 = 103.5 pixels ahead.
        w->dir_timer = i == 0 ? 0 : effm8_timer_tbl[i - 1];
    }
    return 0;
}

s32 effect_M8_init(WORK *oya, s16 data) { return data == 0 ? entrance_animal(oya) : win_animals(oya); }

static void companion_step(WORK *w) {
    switch (w->routine_no[0]) {
    case 0:
        // The entrance animal shows at once and stands while it waits; the win
        // animals show when their wait is over.
        if (w->type == 0) {
            w->disp_flag = 1;
            set_char_move_init(w, 0, w->old_rno[0]);
        }
        w->routine_no[0] = 1;
        /* fall through */
    case 1:
        // A count of 0 passes straight through without going negative, which lets the first win
        // animal start on its first frame.
        if (w->dir_timer > 0 && --w->dir_timer > 0) break;
        if (w->type == 0) {
            w->routine_no[0] = 2;
            break;
        }
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->old_rno[0]);
        w->routine_no[0] = 3;
        break;
    case 2:
        char_move(w);
        if (w->cg_type != 255) break;
        set_char_move_init(w, 0, 52);
        w->routine_no[0] = 3;
        break;
    default:
        char_move(w);
        add_x_sub(w);
        if (!range_x_check3(w, 56)) scene_end(w);
        break;
    }
}

void effect_M8_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) companion_step(w);
    disp_pos_trans_entry(w);
}
