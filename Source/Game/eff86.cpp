// Effect 86: a short animation played between the two fighters.
#include "eff86.h"

#include "eff_scene.h"
#include "effect_sets.h"

// Sub-step, family, colour, x, y, priority, animation (x and y are replaced
// by the fighters' places on the first frame).
const s16 eff86_data_tbl00[7] = {0, 2, 0x2020, 511, 56, 10, 18};
const s16 *const eff86_adrs_tbl[1] = {eff86_data_tbl00};

s32 effect_86_init(s16 type86) {
    WORK *w = scene_pull(4, 86, _etc_char_table);
    if (w == nullptr) return -1;
    const s16 *row = eff86_adrs_tbl[type86];
    w->routine_no[1] = row[0];
    w->my_family = row[1];
    w->my_col_code = row[2];
    scene_set_xy(w, row[3], row[4]);
    scene_priority(w, row[5]);
    w->old_rno[0] = row[6];
    return 0;
}

static void short_step(WORK *w) {
    switch (w->routine_no[0]) {
    case 0: {
        s16 y1 = (s16)((s16)(plw[1].wu.xyz[1].disp.pos << 1) >> 1);
        scene_set_xy(w, (s16)((plw[0].wu.xyz[0].disp.pos + plw[1].wu.xyz[0].disp.pos) / 2), (s16)(y1 + 92));
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->old_rno[0]);
        w->routine_no[0] = 1;
        break;
    }
    default:
        char_move(w);
        if (w->cg_type == 255) scene_end(w);
        break;
    }
}

void effect_86_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen_roll()) short_step(w);
    disp_pos_trans_entry(w);
}
