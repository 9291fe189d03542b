// Effect E2: element pieces. A hit with fire, electricity or freezing fixes
// flames, a spark or ice to the centre of the struck fighter's body boxes;
// they follow the fighter while its hit pose lasts. A newer hit of the same
// element replaces them at once; leaving the pose, or a hit of another
// element, lets them play their ending.
#include "effe2.h"

#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff03.h"

enum { E2_ID = 142, FIRE = 1, SPARK = 2, ICE = 3 };

static s32 frozen(void) { return EXE_flag || Game_pause; }

s32 effect_E2_init(PLW *wk, const s16 *row, s16 colour, s16 flame) {
    const WORK *pl = &wk->wu;
    s16 box = row[0], anim = row[3];
    if (anim == 0 || box < 0 || box > 3 || pl->h_bod == nullptr) return -1;
    const s16 *b = pl->h_bod->body_dm[box];
    if (b[1] == 0) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = E2_ID;
    w->rl_flag = (s8)(pl->rl_flag ^ 1);
    w->type = pl->pat_status;
    w->dir_old = pl->dm_count_up;
    w->dm_attribute = pl->dm_attribute;
    w->old_pos[0] = (s16)(row[1] + b[0] + b[1] / 2);
    w->old_pos[1] = (s16)(row[2] + b[2] + b[3] / 2);
    w->old_pos[2] = -1;
    w->weight_level = (s8)(flame ? 1 : 0);
    w->charset_id = (u8)(flame ? ((anim & 1) ? 4 : 5) : 0);
    w->char_index = anim;
    w->my_col_mode = 0x4200;
    w->my_col_code = (s16)(colour | 0x2000);
    w->my_family = 2;
    w->cgromtype = 1;
    w->my_mts = 14;
    ewk->my_master = &wk->wu;
    w->target_adrs = &wk->wu;
    ewk->master_id = pl->id;
    ewk->master_work_id = pl->work_id;
    ewk->master_player = wk->player_number;
    w->blink_timing = pl->blink_timing;
    w->my_mr_flag = 0;
    w->char_table[0] = _plef_char_table;
    return 0;
}

// Four pieces of one row set (one piece for the spark); a row that makes
// none leaves the others.
static void make_pieces(PLW *wk, const s16 (*rows)[4], s32 n, s16 flame) {
    for (s32 i = 0; i < n; i++) effect_E2_init(wk, rows[i], 32, flame);
}

s32 setup_accessories(PLW *wk, s16 data) {
    if (wk->wu.work_id != 1) return -1;
    s32 f = wk->player_number;
    if (f < 0 || f >= 20) return 0;
    s32 pose = data == 0 ? 0 : data == 32 ? 1 : 2;
    if (wk->wu.dm_attribute == FIRE) {
        const s16(*rows)[4] = pose == 0 ? flames_stand[f] : pose == 1 ? flames_crunch[f] : flames_ariel[f];
        make_pieces(wk, rows, 4, 1);
    }
    if (wk->wu.dm_attribute == SPARK) make_pieces(wk, &thunder_set_pos_SKB[f], 1, 0);
    if (wk->wu.dm_attribute == ICE) {
        const s16(*rows)[4] = pose == 0 ? freeze_stand[f] : pose == 1 ? freeze_crunch[f] : freeze_set_pos_B[f];
        make_pieces(wk, rows, 4, 0);
    }
    return 0;
}

void effe2_erase_or_die(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

// The piece at its place on the fighter, queued for drawing.
void effE2_sort_push(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *pl = ewk->my_master;
    s16 dx = w->rl_flag ? w->old_pos[0] : (s16)-w->old_pos[0];
    w->xyz[0].disp.pos = (s16)(pl->xyz[0].disp.pos + dx);
    w->xyz[1].disp.pos = (s16)(pl->xyz[1].disp.pos + w->old_pos[1]);
    w->position_x = (s16)(pl->position_x + dx);
    w->position_y = (s16)(pl->position_y + w->old_pos[1]);
    w->position_z = (s16)(pl->position_z + w->old_pos[2]);
    sort_push_request8(w);
}

// The fighter still holds the pose it was hit in.
static s32 pose_held(const WORK *w, const WORK *pl) {
    if (w->type == 0 || w->type == 32) return pl->cg_type == 0;
    return pl->xyz[1].disp.pos > 0;
}

static void piece_follow(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *pl = ewk->my_master;
    if (pl->dm_count_up == w->dir_old && pose_held(w, pl)) {
        effE2_sort_push(ewk);
        return;
    }
    if (pl->dm_count_up != w->dir_old && pl->dm_attribute == w->dm_attribute) {
        effe2_erase_or_die(ewk);
        return;
    }
    if (w->cg_wca_ix == 0) {
        effe2_erase_or_die(ewk);
        return;
    }
    char_move_wca(w);
    w->routine_no[1] = 1;
    effE2_sort_push(ewk);
}

void effect_E2_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] < 2) w->hit_stop = ewk->my_master->hit_stop;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->disp_flag = (s8)(w->weight_level ? 2 : 1);
        w->cg_wca_ix = 0;
        set_char_move_init(w, 0, w->char_index);
        piece_follow(ewk);
        return;
    case 1:
        if (w->dead_f == 1 || Suicide[0]) {
            effe2_erase_or_die(ewk);
            return;
        }
        if (w->routine_no[1] == 1) {
            if (!frozen()) {
                char_move(w);
                if (w->cg_type == 255) {
                    effe2_erase_or_die(ewk);
                    return;
                }
            }
            // The ending plays where the piece was when it began.
            sort_push_request8(w);
            return;
        }
        if (!frozen()) {
            char_move(w);
            if (w->cg_type == 255) {
                effe2_erase_or_die(ewk);
                return;
            }
            if (w->cg_type == 1) {
                w->routine_no[1] = 1;
                effE2_sort_push(ewk);
                return;
            }
        }
        piece_follow(ewk);
        return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
