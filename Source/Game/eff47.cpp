// Effect 47: four fragments of a broken prop, thrown apart from the fighter.
#include "eff47.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "eff_scene.h"
#include "effect_sets.h"

// {x offset, y offset, life} of each fragment.
static const s16 eff47_data_tbl[4][3] = {{16, 144, 50}, {-68, 122, 50}, {24, 48, 30}, {-37, 70, 30}};
// {x speed, x acceleration, y speed}, 16.16.
static const s32 eff47_sp_tbl[4][3] = {
    {262144, -4096, 196608}, {-131072, 2048, 196608}, {65536, 0, 131072}, {-327680, 4096, 262144}};
// A quarter pixel per frame in 16.16. A fragment thrown at 196608, or 3 pixels, stops rising after
// 12 frames.
enum { FRAGMENT_FALL = -0x4000 };

// Copies what it needs from the fighter and keeps no pointer to it, so the fragments do not depend
// on it later. If the pool runs out partway, those already made remain and -1 is returned.
s32 effect_47_init(PLW *wk) {
    for (s16 i = 0; i < 4; i++) {
        WORK *w = scene_pull(4, 47, _etc_char_table);
        if (w == nullptr) return -1;
        w->type = (u8)i;
        w->my_family = wk->wu.my_family;
        w->my_col_mode = wk->wu.my_col_mode;
        w->my_col_code = wk->wu.my_col_code;
        // Offsets and speeds are not mirrored either, so the pieces fly the same way whichever way
        // the fighter faces.
        w->rl_flag = 0;
        w->char_index = (s16)(67 + i);
        scene_priority(w, (s16)(wk->wu.my_priority - 2));
        scene_set_xy(w, (s16)(wk->wu.xyz[0].disp.pos + eff47_data_tbl[i][0]),
                     (s16)(wk->wu.xyz[1].disp.pos + eff47_data_tbl[i][1]));
        w->old_rno[0] = eff47_data_tbl[i][2];
        scene_speed(w, 0, eff47_sp_tbl[i][0], eff47_sp_tbl[i][1]);
        scene_speed(w, 1, eff47_sp_tbl[i][2], FRAGMENT_FALL);
    }
    return 0;
}

void effect_47_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = 1;
        break;
    case 1:
        // A frozen scene holds both life and motion, but the break still leads to the drawing
        // below.
        if (scene_frozen()) break;
        // Tested after the decrement: a life of 50 gives 50 moving frames, and the 51st call hides
        // the piece without drawing it. The call after that frees the work.
        if (--w->old_rno[0] < 0) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        char_move(w);
        scene_move(w);
        break;
    default: push_effect_work(w); return;
    }
    w->position_x = scene_x(w);
    w->position_y = scene_y(w);
    sort_push_request(w);
}
