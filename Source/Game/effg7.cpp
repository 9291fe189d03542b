// Effect G7: an ending-scene picture that plays one animation and stays on
// its last frame until the ending moves to its next scene.
#include "effg7.h"

#include "ENDING.h"
#include "eff_scene.h"
#include "effect_sets.h"

enum { G7_ANIM = 51, G7_DEPTH = 74 };

s32 effect_G7_init(void) {
    WORK *w = scene_pull(4, 167, _end_char_table);
    if (w == nullptr) return -1;
    w->old_rno[0] = end_w.r_no_2;
    scene_priority(w, G7_DEPTH);
    scene_set_xy(w, 688, 0);
    w->my_col_code = 300;
    w->my_family = 3;
    w->my_mts = 8;
    w->my_trans_mode = get_my_trans_mode(8);
    return 0;
}

void effect_G7_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (end_w.r_no_2 > w->old_rno[0]) {
        push_effect_work(w);
        return;
    }
    if (w->routine_no[0] == 0) {
        w->disp_flag = 1;
        set_char_move_init2(w, 0, G7_ANIM, 1, 0);
        w->routine_no[0] = 1;
    } else if (w->cg_type != 255) {
        char_move(w);
    }
    disp_pos_trans_entry(w);
}
