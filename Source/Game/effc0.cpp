// Effect C0: the stun mark over a stunned fighter; mashing speeds it up.
#include "effc0.h"

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff03.h"

s32 effect_C0_init(PLW *wk) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 120;
    w->cgromtype = 1;
    w->my_family = wk->wu.my_family;
    w->position_x = wk->wu.position_x;
    w->position_y = wk->wu.position_y;
    w->position_z = (s16)(wk->wu.position_z - 4);
    eff_take_master(ewk, &wk->wu);
    w->char_table[0] = _plef_char_table;
    return 0;
}

// A row gives the sideways offset, the height offset and the animation number of the mark; a
// fighter number outside 0-19 falls back to row 0 so the table is not overrun.
static const s16 *stun_row(const WORK_Other *ewk) {
    s16 f = ewk->master_player;
    return plhos_data[(f >= 0 && f < 20) ? f : 0];
}

// Turns lgp into animation steps per frame: two neighbouring values share one entry, so 8 and 9
// both read entry 4. Without a cp it counts as 0, and from 14 on the result is a flat 3.
static s32 frames_a_frame(const PLW *pl) {
    s16 lgp = pl->cp != nullptr ? pl->cp->lgp : 0;
    if (lgp < 0) lgp = 0;
    return lgp <= 13 ? hok_table_ef[lgp / 2] : 3;
}

void effect_C0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *pl = (PLW *)ewk->my_master;
    const s16 *row = stun_row(ewk);
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->disp_flag = 1;
        w->my_col_mode = 0x4200;
        w->my_col_code = 0x2020;
        set_char_move_init(w, 0, row[2]);
        break;
    case 1:
        // The mark lasts while the fighter stays in state 1, sub-state 25. It is hidden at once,
        // but its slot is freed two calls later, through states 2 and 3.
        if (w->dead_f == 1 || Suicide[0] || pl->wu.routine_no[1] != 1 || pl->wu.routine_no[2] != 25) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        // A stop halts just the animation; the mark is still placed and drawn below.
        if (!EXE_flag && !Game_pause && pl->sa_stop_flag != 1) {
            for (s32 n = frames_a_frame(pl); n > 0; n--) char_move(w);
        }
        break;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    w->position_x = (s16)(pl->wu.position_x + (pl->wu.rl_flag ? row[0] : -row[0]));
    w->position_y = (s16)(pl->wu.position_y + row[1]);
    w->position_z = (s16)(pl->wu.position_z - 4);
    sort_push_request8(w);
}
