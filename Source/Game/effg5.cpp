// Effect G5: a sweat drop. It flies along its heading, slowing, and goes
// when its animation ends.
#include "effg5.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff03.h"

// Flings a set of drops by giving every drop its own effect slot, then moves each slot by itself.
// setup_ase_extra draws one random row for headings and another for speed with its slowing, and
// make_drop stores these in direction, dir_old and dir_step. effect_G5_move places the drop in
// state 0 and flies it in state 1. An ended drop passes through states 2 and 3 before its slot
// goes back to the pool.
static const s16 num_of_ase[4] = {0, 3, 5, 6};
// Offsets in 64ths of a turn. Columns 3 and 5 lie about half a turn from the rest, so set 1, which
// uses three columns, sprays to one side and the larger sets to both.
static const s16 ase_dir_hosei[4][6] = {
    {-2, 3, -1, 30, 1, 33}, {2, -3, 1, 33, -1, 30}, {1, -2, 2, 34, 0, 31}, {-1, 2, -2, 31, 0, 34}};
static const s16 ase_speed_hosei[4][6] = {{1152, 1280, 1664, 1024, 1792, 1280},
                                          {1152, 1280, 1664, 1024, 1792, 1280},
                                          {1152, 1280, 1664, 1024, 1792, 1280},
                                          {1152, 1280, 1664, 1024, 1792, 1280}};
// Shares row and column with ase_speed_hosei, so the two tables must be edited together: 1152
// losing 88 a pass is spent on the 14th pass.
static const s16 ase_delta_hosei[4][6] = {{-88, -96, -112, -80, -128, -88},
                                          {-88, -96, -112, -80, -128, -88},
                                          {-88, -96, -112, -80, -128, -88},
                                          {-88, -96, -112, -80, -128, -88}};

static s32 make_drop(const WORK *pl, s16 heading, s16 speed, s16 decel) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 165;
    w->my_family = pl->my_family;
    w->my_mts = 14;
    w->direction = heading;
    w->dir_old = speed;
    w->dir_step = decel;
    w->xyz[0].disp.pos = pl->position_x;
    w->xyz[1].disp.pos = pl->position_y;
    w->position_z = (s16)(pl->position_z + 1);
    w->char_table[0] = _plef_char_table;
    return 0;
}

s32 setup_ase_extra(PLW *wk, s16 n) {
    if (n < 0 || n >= effinit_data_rows[29]) return -1;
    const WORK *pl = &wk->wu;
    s32 a = random_16();
    s32 b = random_16();
    for (s32 i = 0; i < num_of_ase[n]; i++) {
        // A direction step is four heading steps, and the mask wraps negatives: direction 0 with
        // offset -2 gives 62.
        s16 heading = (s16)((ase_dir_hosei[a & 3][i] + pl->direction * 4) & 63);
        // Drops made before the pool ran out keep flying.
        if (make_drop(pl, heading, ase_speed_hosei[b & 3][i], ase_delta_hosei[b & 3][i]) < 0) return -1;
    }
    return 0;
}

static void drop_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

void effect_G5_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->disp_flag = 1;
        w->my_col_mode = 0x4200;
        w->my_col_code = 0x2020;
        // Starts the drop four steps of its first speed out, clear of the fighter's own position.
        add_pos_dir_064(w, (s16)(w->dir_old * 4));
        set_char_move_init(w, 0, (s16)(8 + (random_16() & 1)));
        break;
    case 1:
        if (w->dead_f == 1) {
            drop_end(w);
            return;
        }
        // Returns before the draw request, so the drop vanishes for the while; under EXE_flag or
        // Game_pause it stays drawn in place.
        if (Pause_Hit_Marks) return;
        if (!EXE_flag && !Game_pause) {
            w->dir_old = (s16)(w->dir_old + w->dir_step);
            // Without this floor the drop would fly backwards once its speed was spent.
            if (w->dir_old < 0) w->dir_old = 0;
            add_pos_dir_064(w, w->dir_old);
            char_move(w);
            if (w->cg_type == 255) {
                drop_end(w);
                return;
            }
        }
        break;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request8(w);
}
