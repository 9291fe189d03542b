// Effect 97: the item an entrance scene throws up once its owner lands.
#include "eff97.h"

#include "eff_scene.h"
#include "effect_sets.h"

// Places an item 108 pixels to one side of its owner and animates it until the owner's
// routine_no[2] and routine_no[3] read 1 and 0. It then waits 16 running frames, turns round and
// flies for 16 more before scene_end hides it. The owner is read until the launch, so it must stay
// valid that long.
s32 effect_97_init(WORK *oya) {
    WORK *w = scene_pull(3, 97, _etc_char_table);
    if (w == nullptr) return -1;
    ((WORK_Other *)w)->my_master = oya;
    w->my_family = oya->my_family;
    w->my_col_code = oya->my_col_code;
    scene_priority(w, oya->my_priority);
    w->rl_flag = oya->rl_flag;
    scene_set_xy(w, (s16)(scene_x(oya) + (w->rl_flag ? 108 : -108)), 40);
    scene_shadow(w, 0, 40, 71, 20);
    return 0;
}

void effect_97_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    WORK *oya = ewk->my_master;
    // Tested ahead of the freeze, so a finished item gives its slot back even during a pause.
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) {
        switch (w->routine_no[0]) {
        case 0:
            w->disp_flag = 1;
            set_char_move_init(w, 0, 44);
            w->routine_no[0] = 1;
            break;
        case 1:
            char_move(w);
            if (oya->routine_no[2] == 1 && oya->routine_no[3] == 0) {
                w->dir_timer = 16;
                w->routine_no[0] = 2;
            }
            break;
        case 2:
            char_move(w);
            if (--w->dir_timer > 0) break;
            w->rl_flag ^= 1;
            set_char_move_init(w, 0, 45);
            // The rise slows from 14.5 by 0.375 a step, so it is still climbing when the 16 steps
            // end.
            scene_speed(w, 1, scene_fx(14.5), scene_fx(-0.375));
            if (oya->id == 0) scene_speed(w, 0, scene_fx(10.5), scene_fx(1.0 / 16));
            else scene_speed(w, 0, scene_fx(-10.5), scene_fx(-1.0 / 16));
            w->dir_timer = 16;
            w->routine_no[0] = 3;
            break;
        case 3:
            char_move(w);
            scene_move(w);
            if (--w->dir_timer <= 0) scene_end(w);
            break;
        }
    }
    disp_pos_trans_entry(w);
}
