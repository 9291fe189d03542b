// Effect G3: a wind sprite of a suction (effect D4), on either side of the
// fighter; it closes when the suction's time is up.
#include "effg3.h"

#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "effect_sets.h"

// Ties a wind sprite to two works: the suction, whose timer decides when it closes, and the
// fighter, whose position places it. The fighter is taken from the suction's own my_master, so
// that must be set before this is called. The move loops animation 0 until the suction's dir_timer
// drops below 1, then plays animation 1 to its end.
s32 effect_G3_init(WORK *suction, s16 side) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 163;
    w->type = (u8)side;
    w->rl_flag = (s8)side;
    w->my_mts = 14;
    w->cgromtype = 1;
    w->my_family = suction->my_family;
    ewk->master_work_id = suction->work_id;
    ewk->master_id = suction->id;
    ewk->my_master = suction;
    w->target_adrs = ((WORK_Other *)suction)->my_master;
    w->char_table[0] = _effD4_char_table;
    return 0;
}

// Hides the sprite now; the next pass only steps on and the one after frees the work.
static void wind_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

void effect_G3_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    WORK *pl = w->target_adrs;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->disp_flag = 1;
        w->my_col_mode = 0x4200;
        w->my_col_code = 0x2020;
        w->position_y = (s16)(pl->position_y - 8);
        w->position_z = (s16)(pl->position_z - 4);
        // With the fighter at x 400, side 0 stands at 480 and side 1 at 320.
        w->position_x = (s16)(pl->position_x + (w->type == 0 ? 80 : -80));
        set_char_move_init(w, 0, 0);
        [[fallthrough]];
    case 1: {
        const WORK *suction = ewk->my_master;
        if (w->dead_f || Suicide[6]) {
            wind_end(w);
            return;
        }
        // routine_no[1] is 0 while the wind blows and 1 while it closes. Once closing, the suction
        // is no longer read and the sprite runs to its end entry, type 255.
        if (w->routine_no[1] == 0) {
            if (suction->dead_f) {
                wind_end(w);
                return;
            }
            if (suction->dir_timer < 1) {
                w->routine_no[1] = 1;
                set_char_move_init(w, 0, 1);
            }
        } else if (w->cg_type == 255) {
            wind_end(w);
            return;
        }
        // While frozen or paused the sprite neither follows nor animates, but it is still queued
        // for drawing.
        if (!EXE_flag && !Game_pause) {
            // Only x follows the fighter; y and depth stay as set in step 0.
            if (w->routine_no[1] == 0) w->position_x = (s16)(pl->position_x + (w->type == 0 ? 80 : -80));
            char_move(w);
        }
        sort_push_request(w);
        return;
    }
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
