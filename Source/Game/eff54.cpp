// Effect 54: a display of the blinking sign; shown while its controller is.
#include "eff54.h"

#include "OBJPOS.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { EFF54_FAMILY = 2, EFF54_COLOUR = 8492 };

s32 effect_54_init(WORK *controller) {
    for (s16 i = 0; i < 2; i++) {
        const s16 *r = eff29_data_tbl[i];
        WORK *w = stage_obj_pull(4, 54, _eng_char_table);
        if (!w) return -1;
        w->type = (u8)i;
        stage_obj_place(w, EFF54_FAMILY, EFF54_COLOUR, r[0], r[1], r[2]);
        w->char_index = r[3];
        ((WORK_Other *)w)->my_master = controller;
    }
    return 0;
}

// Follows the controller every frame, also while the fight is held.
static void follow_and_draw(WORK *w) {
    w->disp_flag = ((WORK_Other *)w)->my_master->disp_flag;
    if (w->disp_flag) disp_pos_trans_entry_rs(w);
}

void effect_54_move(WORK_Other *wk) { stage_obj_move(&wk->wu, nullptr, follow_and_draw); }
