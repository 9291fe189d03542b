// Effect C8: a part that shows the frame matching its owner's animation while
// the owner's entrance runs, then falls off.
#include "effc8.h"

#include "eff_scene.h"
#include "effect_sets.h"

s32 effect_C8_init(WORK *wk) {
    WORK *w = scene_pull(2, 128, _etc_char_table);
    if (w == nullptr) return -1;
    ((WORK_Other *)w)->my_master = wk;
    w->my_family = 2;
    w->rl_flag = wk->rl_flag;
    w->my_col_code = wk->my_col_code;
    w->xyz[0] = wk->xyz[0];
    w->xyz[1] = wk->xyz[1];
    scene_priority(w, 20);
    return 0;
}

// The owner's frame numbers come from the user's fighter files: a frame past
// the part's own animation holds its last entry instead of reading past it.
static void follow_frame(WORK *w, const WORK *oya) {
    s32 entry = (oya->cgd_type > 0 ? oya->cg_ix / oya->cgd_type : 0) + 2;
    s32 last = _etc_char_table_entries[12];
    if (entry > last) entry = last;
    set_char_move_init2(w, 0, 12, (s16)entry, 0);
    w->old_rno[1] = oya->cg_ix;
}

static void part_fall(WORK *w, const WORK *oya) {
    set_char_move_init(w, 0, 13);
    s16 first = oya->id == 0;
    scene_set_xy(w, (s16)(scene_x(w) + (first ? -61 : 61)), 137);
    if (first) scene_speed(w, 0, scene_fx(-3), scene_fx(-1.0 / 128));
    else scene_speed(w, 0, scene_fx(3), scene_fx(1.0 / 128));
    scene_speed(w, 1, 0, scene_fx(-0.09375));
    w->routine_no[0] = 2;
}

static void follower_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *oya = ewk->my_master;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        set_char_move_init(w, 0, 12);
        w->old_rno[1] = oya->cg_ix;
        w->routine_no[0] = 1;
        break;
    case 1:
        if (oya->routine_no[3] == 3) {
            part_fall(w, oya);
            break;
        }
        if ((oya->routine_no[3] == 0 || oya->routine_no[3] == 2) && oya->cg_ix != w->old_rno[1]) follow_frame(w, oya);
        break;
    default:
        char_move(w);
        scene_move(w);
        if (scene_frame_typed(w)) scene_end(w);
        break;
    }
}

void effect_C8_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) follower_step(ewk);
    disp_pos_trans_entry(w);
}
