// Effect M7: six figures appear around the opponent, act, and leap away.
#include "effm7.h"

#include "eff_scene.h"
#include "effect_sets.h"

// Per figure: x offset, y offset, priority offset, facing, shadow picture,
// wait, act time.
const s16 effm7_data_tbl[6][7] = {
    {48, -8, -1, 0, 18, 30, 90},   {64, 2, 1, 0, 17, 16, 98},     {-32, -8, -1, 1, 18, 4, 92},
    {-64, 2, 1, 1, 17, 24, 96},    {-112, -8, -1, 1, 18, 8, 102}, {-224, 2, 1, 1, 17, 10, 106},
};

static WORK *opponent_of(const WORK *oya) { return &plw[(oya->id & 1) ^ 1].wu; }

s32 effect_M7_init(WORK *oya) {
    WORK *opp = opponent_of(oya);
    for (s16 i = 0; i < 6; i++) {
        const s16 *row = effm7_data_tbl[i];
        WORK *w = scene_pull(3, 227, oya->char_table[0]);
        if (w == nullptr) return -1;
        ((WORK_Other *)w)->my_master = oya;
        // The figures use two tables: the owner's own, at index 0, for the appearance and act, and
        // this one, at index 1, for the leap animation 108.
        w->char_table[1] = _etc_char_table;
        w->type = (u8)i;
        w->my_family = 2;
        w->my_col_code = (oya->id & 1) ? 8 : 0;
        scene_set_y(w, (s16)(scene_y(opp) + row[1]));
        scene_priority(w, (s16)(opp->my_priority + row[2]));
        w->rl_flag = (s8)row[3];
        scene_shadow(w, 6, 0, (s16)(w->position_z + 5), row[4]);
        w->old_rno[1] = row[5];
        w->old_rno[2] = row[6];
    }
    return 0;
}

static void figure_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0: {
        WORK *opp = opponent_of(ewk->my_master);
        s16 off = effm7_data_tbl[w->type % 6][0];
        w->disp_flag = 1;
        // The table is laid out for an opponent with rl_flag clear; when it is set, facing and x
        // offset are both mirrored. Figure 0 then gets facing 1 and stands at x - 48 instead of x
        // + 48.
        w->rl_flag ^= opp->rl_flag;
        scene_set_x(w, (s16)(scene_x(opp) + (opp->rl_flag ? -off : off)));
        set_char_move_init(w, 0, 0);
        w->routine_no[0] = 1;
        break;
    }
    case 1:
        // The act time also runs during the wait, so it counts from the appearance: figure 0 holds
        // still for 30 frames and acts for the remaining 60 of its 90. A wait longer than the act
        // time would leave no act.
        w->old_rno[2]--;
        if (--w->old_rno[1] <= 0) w->routine_no[0] = 2;
        break;
    case 2:
        char_move(w);
        if (--w->old_rno[2] > 0) break;
        set_char_move_init(w, 1, 108);
        w->routine_no[0] = 3;
        break;
    case 3:
        char_move(w);
        if (w->cg_type != 1) break;
        scene_speed(w, 1, scene_fx(7.5), scene_fx(-0.375));
        w->routine_no[0] = 4;
        break;
    case 4:
        char_move(w);
        add_y_sub(w);
        if (w->cg_type != 2) break;
        scene_speed(w, 0, w->rl_flag ? scene_fx(8) : scene_fx(-8), 0);
        // The vertical speed starts at -0.5 and gains 0.25 a frame, so the figure dips briefly,
        // then climbs ever faster while it crosses at 8 pixels a frame.
        scene_speed(w, 1, scene_fx(-0.5), scene_fx(0.25));
        w->routine_no[0] = 5;
        break;
    default:
        scene_move(w);
        if (!range_x_check3(w, 208)) scene_end(w);
        break;
    }
}

void effect_M7_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) figure_step(ewk);
    disp_pos_trans_entry(w);
}
