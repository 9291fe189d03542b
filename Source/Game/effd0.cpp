// Effect D0: an object dropped onto the stage. It bounces through rows of
// the bounce table until it lands, then settles. A wipe over the screen
// takes it away.
#include "effd0.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "SYS_sub.h"
#include "eff_scene.h"
#include "effect_sets.h"

// Bounce rows {x speed, x acceleration, y speed, y acceleration}, 16.16,
// and the frames of each.
static const s32 effd0_data_tbl[8][4] = {
    {16384, -2048, -24576, -1024}, {-16384, 1536, -16384, -1536}, {16384, -3072, -12288, -1024},
    {2048, -768, -24576, -1536},   {0, -256, -20480, -1280},      {24576, -2560, -12288, -1536},
    {24576, 2560, -8192, -1280},   {-24576, 2560, -4096, -1280},
};
static const s16 effd0_conter[8] = {32, 40, 30, 48, 64, 16, 32, 36};
static const s16 LAST_BOUNCE = 7;
enum { WIPED = 99 };

s32 effect_D0_init(WORK *wk) {
    WORK *w = scene_pull(3, 130, _etc_char_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = wk;
    ewk->master_id = wk->id;
    w->char_index = 14;
    w->my_family = 2;
    w->sync_suzi = 0;
    scene_priority(w, (s16)(wk->my_priority + 1));
    scene_set_xy(w, wk->xyz[0].disp.pos, wk->xyz[1].disp.pos);
    w->rl_flag = wk->rl_flag;
    w->no_death_attack = 0;
    w->my_col_code = (wk->id & 1) ? 22 : 6;
    return 0;
}

// The next bounce row; past the last one the last repeats until it lands.
static void next_bounce(WORK *w) {
    s16 row = w->old_rno[1] < LAST_BOUNCE ? w->old_rno[1] : LAST_BOUNCE;
    w->old_rno[1]++;
    w->old_rno[0] = effd0_conter[row];
    const s32 *d = effd0_data_tbl[row];
    scene_speed(w, 0, w->rl_flag ? -d[0] : d[0], w->rl_flag ? -d[1] : d[1]);
    scene_speed(w, 1, d[2], d[3]);
}

s32 dropped_wipe_check(WORK *w) {
    if (w->routine_no[0] == WIPED) {
        push_effect_work(w);
        return 1;
    }
    if (Exec_Wipe) {
        w->no_death_attack = 1;
        return 0;
    }
    if (!w->no_death_attack) return 0;
    w->disp_flag = 0;
    w->routine_no[0] = WIPED;
    return 1;
}

void effect_D0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (dropped_wipe_check(w)) return;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        w->old_rno[1] = 0;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = 1;
        break;
    case 1:
        char_move(w);
        if (w->cg_type == 0) break;
        set_char_move_init(w, 0, 15);
        scene_set_xy(w, (s16)(scene_x(w) + (w->rl_flag ? 22 : -22)), (s16)(scene_y(w) + 96));
        next_bounce(w);
        w->routine_no[0] = 2;
        break;
    case 2:
        if (--w->old_rno[0] < 0) {
            next_bounce(w);
            break;
        }
        char_move(w);
        scene_move(w);
        if (scene_y(w) >= 0) break;
        set_char_move_init(w, 0, 16);
        w->routine_no[0] = 3;
        break;
    case 3:
        char_move(w);
        if (w->cg_type != 0) w->routine_no[0] = 4;
        break;
    default: break;  // settled: it stays on the frame that ended its landing
    }
    pl_eff_trans_entry(w);
}
