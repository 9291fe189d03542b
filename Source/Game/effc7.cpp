// Effect C7: the parry sign beside a fighter; also the run shared with the
// second parry sign F8.
#include "effc7.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff02.h"

// Creates a parry sign of `id` on list 2 for the fighter; -1 when the variant
// has no row or the pool is full.
s32 parry_sign_init(PLW *wk, s16 variant, s16 id) {
    if (variant < 0 || variant >= 3) return -1;
    s16 ix = pull_effect_work(2);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 64;
    w->id = id;
    w->type = (u8)variant;
    w->cgromtype = 1;
    w->my_family = 2;
    w->my_col_mode = 0x4200;
    w->my_col_code = 0x2020;
    w->char_table[0] = _ef01_char_table;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = 1;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    return 0;
}

// First pass: stands at the owner's position moved by the sign table.
void parry_sign_setup(WORK_Other *ewk, const s16 (*table)[20][2], s16 anim) {
    WORK *w = &ewk->wu;
    const WORK *owner = ewk->my_master;
    s16 fighter = (ewk->master_player >= 0 && ewk->master_player < 20) ? ewk->master_player : 0;
    const s16 *d = table[w->type][fighter];
    w->disp_flag = 1;
    w->xyz[2].disp.pos = 26;
    w->position_z = 26;
    w->next_z = owner->position_z;
    s16 x = (s16)(owner->xyz[0].disp.pos + (owner->rl_flag ? d[0] : -d[0]));
    s16 y = (s16)(owner->xyz[1].disp.pos + d[1]);
    w->xyz[0].disp.pos = x;
    w->xyz[1].disp.pos = y;
    w->position_x = x;
    w->position_y = y;
    set_char_move_init(w, 0, anim);
    w->routine_no[0] = 1;
}

void sign_run(WORK_Other *ewk, s32 suicide6, s32 (*queue)(WORK *)) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 1:
        if (w->dead_f == 1 || (suicide6 && Suicide[6])) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        if (!EXE_flag && !Game_pause) {
            char_move(w);
            if (w->cg_type == 255) {
                w->disp_flag = 0;
                w->routine_no[0] = 2;
                return;
            }
        }
        queue(w);
        return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}

s32 effect_C7_init(PLW *wk, s16 variant) { return parry_sign_init(wk, variant, 127); }

void effect_C7_move(WORK_Other *ewk) {
    if (ewk->wu.routine_no[0] == 0) {
        parry_sign_setup(ewk, paring_mark_data, 0);
        return;
    }
    sign_run(ewk, 0, sort_push_request8);
}
