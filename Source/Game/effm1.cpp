// Effect M1: an object that waits beside its owner and, when the owner
// signals through cmwk[0], walks off to the screen edge.
#include "effm1.h"

#include "eff_scene.h"
#include "effect_sets.h"

// Places an object 64 pixels from its owner and steps it through idling, reacting and walking off.
// The two talk through the owner's cmwk[0]: a nonzero value starts the reaction, and once that
// animation is over the object writes 2 back and leaves. The owner is read through my_master until
// then, so it must stay valid. A frozen scene holds the steps but not the drawing.
enum { M1_WALK = 60 };

s32 effect_M1_init(WORK *wk) {
    WORK *w = scene_pull(4, 221, _etc3_char_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = wk;
    ewk->master_id = wk->id;
    w->my_col_code = wk->my_col_code;
    w->my_family = wk->my_family;
    w->rl_flag = wk->rl_flag;
    scene_set_xy(w, (s16)(scene_x(wk) + (wk->rl_flag ? -64 : 64)), (s16)(scene_y(wk) - 2));
    scene_priority(w, (s16)(wk->my_priority - 12));
    s16 edge = (s16)(bg_w.pos_offset + 32);
    // The walk's target x is fixed here, so later scrolling does not shift it. With layer x 512,
    // pos_offset 192 and rl_flag set it is 512 - 224 = 288.
    w->old_rno[3] = (s16)(w->rl_flag ? scene_layer1_x() - edge : scene_layer1_x() + edge);
    return 0;
}

static void leaver_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    WORK *oya = ewk->my_master;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        scene_shadow(w, 0, 0, 71, 16);
        set_char_move_init(w, 0, 12);
        w->routine_no[0] = 1;
        break;
    case 1:
        char_move(w);
        if (oya->cmwk[0] == 0) break;
        set_char_move_init(w, 0, 13);
        w->routine_no[0] = 2;
        break;
    case 2:
        char_move(w);
        if (w->cg_type != 255) break;
        oya->cmwk[0] = 2;
        w->rl_flag ^= 1;
        set_char_move_init2(w, 0, 0, 3, 0);
        cal_initial_speed(w, M1_WALK, w->old_rno[3], scene_y(w));
        // Must match the frame count given to cal_initial_speed, as this count alone ends the
        // walk.
        w->dir_timer = M1_WALK;
        w->routine_no[0] = 3;
        break;
    default:
        char_move(w);
        scene_move(w);
        if (--w->dir_timer <= 0) scene_end(w);
        break;
    }
}

void effect_M1_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) leaver_step(ewk);
    disp_pos_trans_entry(w);
}
