// Effect M6: the second part of an entrance vehicle. It rides along with the
// vehicle and plays its own stop animation; C6 runs the same steps.
#include "effm5.h"

#include "eff_scene.h"
#include "effect_sets.h"

s32 entrance_part_make(WORK *car, s16 id, s16 anim) {
    WORK *w = scene_pull(3, id, _etc_char_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = car;
    ewk->master_player = ((WORK_Other *)car)->master_player;
    w->my_family = 2;
    scene_priority(w, (s16)(car->my_priority - 1));
    w->rl_flag = car->rl_flag;
    w->my_col_code = car->my_col_code;
    w->xyz[0] = car->xyz[0];
    w->xyz[1] = car->xyz[1];
    w->old_rno[0] = anim;
    return 0;
}

s32 effect_M6_init(WORK *oya) { return entrance_part_make(oya, 226, 105); }

// The part's stop animation: the car's own, or the vehicle's by opponent.
static s16 part_stop_anim(const WORK_Other *ewk) {
    if (ewk->wu.id == 226) return 106;
    s16 opponent = (ewk->master_player & 1) ^ 1;
    return plw[opponent].player_number == 16 ? 19 : 11;
}

static void part_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    WORK *car = ewk->my_master;
    w->xyz[0] = car->xyz[0];
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->old_rno[0]);
        w->routine_no[0] = 1;
        break;
    case 1:
        if (car->routine_no[0] < 2) {
            char_move(w);
            break;
        }
        set_char_move_init(w, 0, part_stop_anim(ewk));
        w->routine_no[0] = 2;
        break;
    default:
        char_move(w);
        if (w->cg_type == 1) scene_end(w);
        break;
    }
}

void entrance_part_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) part_step(ewk);
    disp_pos_trans_entry(w);
}

void effect_M6_move(WORK_Other *ewk) { entrance_part_move(ewk); }
