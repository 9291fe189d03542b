// Effect E1: the two halves of the title logo, drawn at normal size until the
// title clears the screen; they never free themselves.
#include "effe1.h"

#include "MTRANS.h"
#include "eff_scene.h"
#include "effect_sets.h"

s32 effect_E1_init(s16 id, s16 time) {
    WORK *w = scene_pull(4, 141, _etc_char_table);
    if (w == nullptr) return -1;
    w->type = (u8)id;
    w->my_family = 1;
    // The logo draws from the opening's sprite cache, like the opening's
    // other pictures, though its animations come from the common table.
    w->my_mts = 9;
    w->my_trans_mode = get_my_trans_mode(9);
    w->my_mr_flag = 1;
    w->my_mr.size.x = w->my_mr.size.y = 63;
    w->dir_timer = time;
    w->char_index = id == 0 ? 89 : 90;
    scene_set_xy(w, 512, 144);
    scene_priority(w, id == 0 ? 69 : 68);
    return 0;
}

void effect_E1_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == 0) {
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = 1;
    }
    w->my_mr.size.x = w->my_mr.size.y = 63;
    w->position_x = scene_x(w);
    w->position_y = scene_y(w);
    sort_push_request4(w);
}
