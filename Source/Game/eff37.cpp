// Effect 37: a judge's face panel. It shows the face of the fighter she votes
// for while her animation holds the panel up (frame codes 1-3 and 255).
#include "eff37.h"

#include "PLCNT.h"
#include "MTRANS.h"
#include "eff_scene.h"
#include "effc9.h"
#include "effect_sets.h"

s32 effect_37_init(WORK *judge, s16 judge_char, s16 side) {
    WORK *w = scene_pull(4, 37, _ag_face_panel_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = judge;
    ewk->master_id = judge->id;
    w->charset_id = (u8)(judge_char & 7);
    w->type = (u8)(side & 1);
    w->rl_waza = judge->rl_flag;
    w->my_family = 2;
    scene_priority(w, (s16)(judge->position_z - 1));
    return 0;
}

// Row of `panel_pos_hosei` for a judge frame code, or -1 when the panel is
// down. Codes other than 1-3 and 255 come only from faulty data; they hide it.
static s32 panel_row(u8 code) {
    if (code >= 1 && code <= 3) return code - 1;
    if (code == 255) return 3;
    return -1;
}

void effect_37_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0: {
        w->disp_flag = 0;
        w->my_col_mode = 0x4200;
        w->my_col_code = (s16)(40 + w->type);
        set_char_move_init2(w, 0, 0, (s16)(plw[w->type].player_number + 1), 0);
        if (plw[0].player_number == plw[1].player_number) effect_H2_init(w, w->charset_id, w->type);
        w->routine_no[0] = 1;
        break;
    }
    case 1: {
        if (w->dead_f) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        const WORK *judge = ewk->my_master;
        s32 row = panel_row(judge->cg_type);
        if (row < 0) {
            w->disp_flag = 0;
            break;
        }
        const s16 *d = panel_pos_hosei[w->charset_id][row];
        w->disp_flag = 1;
        scene_set_xy(w, (s16)(scene_x(judge) + (w->rl_waza ? -d[0] : d[0])), (s16)(scene_y(judge) + d[1]));
        break;
    }
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    w->position_x = scene_x(w);
    w->position_y = scene_y(w);
    sort_push_request(w);
}
