// Effect H2: the bobbing side marker over a judge's panel in a mirror match.
#include "MTRANS.h"
#include "eff_scene.h"
#include "effc9.h"
#include "effect_sets.h"

// Bob of the marker, by step.
static const s16 panel_guide[8] = {6, 5, 4, 2, 0, 2, 4, 5};

// The marker keeps a pointer to the panel and reads it on each pass in state 1, so the panel's
// slot must outlast it. The side is cut to one bit, which later picks animation 21 or 22.
s32 effect_H2_init(WORK *panel, s16 judge_char, s16 side) {
    WORK *w = scene_pull(4, 172, _ag_face_panel_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = panel;
    ewk->master_id = panel->id;
    w->charset_id = (u8)judge_char;
    w->type = (u8)(side & 1);
    w->rl_flag = 0;
    w->my_family = 2;
    scene_priority(w, (s16)(panel->position_z - 1));
    return 0;
}

void effect_H2_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 0;
        w->my_col_mode = 0x4200;
        w->my_col_code = 34;
        set_char_move_init2(w, 0, 0, (s16)(21 + w->type), 0);
        w->dir_timer = 0;
        w->dir_step = 0;
        w->routine_no[0] = 1;
        break;
    case 1: {
        if (w->dead_f) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        const WORK *panel = ewk->my_master;
        // Waits for the panel to appear, and does not hide again with it.
        if (panel->disp_flag) w->disp_flag = 1;
        w->dir_timer = (s16)((w->dir_timer + 1) & 7);
        // The bob moves on one step every 8 passes, so a full cycle of the eight steps takes 64.
        if (w->dir_timer == 0) w->dir_step = (s16)((w->dir_step + 1) & 7);
        // Bob and fixed offset together hold the marker 17 to 23 above the panel's y.
        scene_set_xy(w, scene_x(panel), (s16)(scene_y(panel) + panel_guide[w->dir_step] + 17));
        break;
    }
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    w->position_x = scene_x(w);
    w->position_y = scene_y(w);
    sort_push_request(w);
}
