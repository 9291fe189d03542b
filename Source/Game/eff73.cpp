// Effect 73: four pieces of debris; when their lives run out one of them (a
// random one) bounces on and falls away, the others vanish.
#include "eff73.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "eff_scene.h"
#include "effect_sets.h"

// {x speed, -, y speed}, 16.16.
static const s32 eff73_sp_tbl[4][3] = {{163840, 0, -2048}, {65536, 0, 131072}, {-16384, 0, 0}, {-65536, 0, 163840}};
// The piece that bounces on, by random number & 7.
static const s16 eff73_survive_tbl[8] = {0, 1, 2, 3, 3, 2, 1, 0};
// A piece's life, by random number & 7.
static const s16 eff73_vanish_tbl[8] = {60, 24, 38, 14, 22, 28, 18, 40};
// The fall is a quarter pixel a frame in 16.16; the two heights are compared with scene_y.
enum { DEBRIS_FALL = -0x4000, BOUNCE_Y = 63, GONE_Y = 55 };

s32 effect_73_init(WORK *wk) {
    // Nothing is made in this case, yet the answer is 0, the same as for success.
    if (EXE_obroll) return 0;
    // Drawn once before the loop, so no more than one piece is marked to bounce; each piece stands
    // twice in the table and has an equal chance.
    s16 survivor = eff73_survive_tbl[random_16() & 7];
    for (s16 i = 0; i < 4; i++) {
        WORK *w = scene_pull(4, 73, _hkg_char_table);
        // Pieces made before the pool ran out stay alive and play on.
        if (w == nullptr) return -1;
        WORK_Other *ewk = (WORK_Other *)w;
        ewk->my_master = wk;
        w->type = (u8)i;
        w->dead_f = 1;
        w->my_family = 2;
        w->sync_suzi = 0;
        w->rl_flag = 0;
        scene_set_xy(w, wk->xyz[0].disp.pos, (s16)(wk->xyz[1].disp.pos + 64));
        scene_priority(w, 80);
        scene_speed(w, 0, eff73_sp_tbl[i][0], 0);
        scene_speed(w, 1, eff73_sp_tbl[i][2], DEBRIS_FALL);
        w->old_rno[1] = i == survivor;
        w->old_rno[0] = eff73_vanish_tbl[random_16() & 7];
    }
    return 0;
}

static void debris_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 4;
}

void effect_73_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Tested before the display check, so an ended piece is freed even while that check holds the
    // others back.
    if (w->routine_no[0] >= 4) {
        push_effect_work(w);
        return;
    }
    if (obr_no_disp_check()) return;
    if (w->routine_no[0] == 0) {
        w->disp_flag = 1;
        set_char_move_init(w, 0, 2);
        w->routine_no[0] = 1;
    } else if (!scene_frozen()) {
        char_move(w);
        scene_move(w);
        switch (w->routine_no[0]) {
        case 1:
            // The life ends when the counter drops below 0: a life of 14 lasts until the fifteenth
            // unfrozen pass.
            if (--w->old_rno[0] >= 0) break;
            if (!w->old_rno[1]) {
                debris_end(w);
                return;
            }
            w->routine_no[0] = 2;
            break;
        case 2:
            if (scene_y(w) > BOUNCE_Y) break;
            // The bounce restores the piece's first x speed and gives it a y speed of 3 pixels a
            // frame, whatever speed it came down with.
            scene_speed(w, 0, eff73_sp_tbl[w->type & 3][0], 0);
            scene_speed(w, 1, 3 << 16, DEBRIS_FALL);
            w->routine_no[0] = 3;
            break;
        // State 3, after the bounce: the piece ends once it is at height 55 or lower.
        default:
            if (scene_y(w) > GONE_Y) break;
            debris_end(w);
            return;
        }
    }
    disp_pos_trans_entry_r(w);
}
