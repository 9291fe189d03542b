// Effect G9: one puff of a trail, jittered a little and moving by the trail's
// speeds.
#include "effg9.h"

#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "eff03.h"

// Takes everything a puff needs from its trail at birth, so the puff then lives apart from it.
// Position, speeds, colours and master are copied, while the display flag travels in type and the
// animation in char_index. effect_G9_move applies jitter and depth once in state 0, then animates
// and drifts the puff until its animation ends, and frees the slot two passes later.
s32 effect_G9_init(WORK_Other *trail) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    const WORK *t = &trail->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 169;
    w->type = (u8)t->vitality;
    w->rl_flag = t->rl_flag;
    w->char_index = t->direction;
    w->my_family = t->my_family;
    w->cgromtype = t->cgromtype;
    w->my_col_mode = t->my_col_mode;
    w->my_col_code = t->my_col_code;
    w->mvxy.a[0] = t->mvxy.a[0];
    w->mvxy.a[1] = t->mvxy.a[1];
    w->blink_timing = t->blink_timing;
    // The trail has just set these to the fighter's place plus its offset. They are not read
    // again, so the puff stays behind as the fighter moves on.
    for (s32 i = 0; i < 3; i++) w->xyz[i] = t->xyz[i];
    // The master is the fighter, not the trail, whose slot may be freed while this puff is still
    // showing.
    ewk->my_master = trail->my_master;
    ewk->master_work_id = trail->master_work_id;
    ewk->master_id = trail->master_id;
    ewk->master_player = trail->master_player;
    w->char_table[0] = _plef_char_table;
    return 0;
}

static void puff_place(WORK *w) {
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    w->position_z = w->xyz[2].disp.pos;
}

void effect_G9_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0: {
        w->routine_no[0] = 1;
        w->disp_flag = (s8)w->type;
        // Two separate draws, masked to 15, so g9_pos_hos needs sixteen entries.
        s16 dx = g9_pos_hos[random_16() & 15];
        s16 dy = g9_pos_hos[random_16() & 15];
        w->xyz[0].disp.pos = (s16)(w->xyz[0].disp.pos + dx);
        w->xyz[1].disp.pos = (s16)(w->xyz[1].disp.pos + dy);
        // Replaces the depth copied from the trail, and hangs on the vertical jitter: dy 1 gives
        // 33, dy 2 gives 67.
        w->xyz[2].disp.pos = dy < 2 ? 33 : 67;
        set_char_move_init(w, 0, w->char_index);
        // Set-up only: the puff is placed now but queued from the next pass on.
        puff_place(w);
        return;
    }
    case 1:
        if (w->dead_f == 1) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        if (Pause_Hit_Marks) return;
        if (!EXE_flag && !Game_pause) {
            char_move(w);
            // Tested before the movement and the draw request, so the closing frame is neither
            // moved nor queued.
            if (w->cg_type == 255) {
                w->disp_flag = 0;
                w->routine_no[0] = 2;
                return;
            }
            add_mvxy_speed(w);
        }
        break;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    puff_place(w);
    sort_push_request8(w);
}
