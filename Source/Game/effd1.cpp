// Effect D1: a prop dropped by a D0 object. It falls in an arc in front of
// its creator and comes to rest; a wipe takes it away like D0.
#include "effd1.h"

#include "effd0.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "OBJPOS.h"
#include "eff_scene.h"
#include "effect_sets.h"

enum { FALL_FRAMES = 44, FALL_Y = -8, FRONT_DEPTH_AT = 35, FRONT_DEPTH = 20 };

s32 effect_D1_init(WORK *wk) {
    WORK *w = scene_pull(3, 131, _etc_char_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = wk;
    ewk->master_id = ((WORK_Other *)wk)->master_id;
    w->char_index = 17;
    w->my_family = 2;
    w->sync_suzi = 0;
    scene_priority(w, wk->position_z);
    w->rl_flag = wk->rl_flag;
    w->my_col_code = (ewk->master_id & 1) ? 22 : 6;
    scene_set_xy(w, wk->xyz[0].disp.pos, (s16)(wk->xyz[1].disp.pos + 138));
    w->no_death_attack = 0;
    return 0;
}

// Aims the fall 32 pixels ahead, or at the other fighter when it stands
// farther ahead than that.
static void fall_data_set(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id & 1;
    s16 b = (s16)(plw[side].wu.xyz[0].disp.pos - plw[side ^ 1].wu.xyz[0].disp.pos);
    s16 x = scene_x(w);
    scene_set_x(w, (s16)(x + (w->rl_flag ? 32 : -32)));
    w->old_rno[0] = FALL_FRAMES;
    w->old_rno[2] = FALL_Y;
    s16 target = w->rl_flag ? (s16)(x + (b < -31 ? -b : 32)) : (s16)(x - (b >= 32 ? b : 32));
    cal_all_speed_data(w, FALL_FRAMES, target, FALL_Y, 2, 1);
}

void effect_D1_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (dropped_wipe_check(w)) return;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        fall_data_set(ewk);
        w->routine_no[0] = 1;
        break;
    case 1:
        if (w->cg_type == 0) char_move(w);
        if (--w->old_rno[0] <= FRONT_DEPTH_AT) {
            scene_priority(w, FRONT_DEPTH);
            w->routine_no[0] = 2;
        }
        scene_move(w);
        break;
    case 2:
        if (w->cg_type == 0) char_move(w);
        if (w->old_rno[0]-- == 1) {
            w->routine_no[0] = 3;
            break;
        }
        scene_move(w);
        break;
    default: char_move(w); break;
    }
    pl_eff_trans_entry(w);
}
