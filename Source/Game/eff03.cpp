// Effect 03: dust, flashes, splashes and marks at an offset from the work
// that made them, standing where they were made or following it.
#include "eff03.h"

#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"

// The owner fields a fighter gives, or an effect passes on.
void eff_take_master(WORK_Other *ewk, WORK *wk) {
    // `my_master` is the direct creator, while the three id fields are copied down: a fighter
    // (`work_id` 1) gives its own and an effect passes on those it was given. A mark made by a
    // fighter's effect therefore still carries that fighter's ids.
    ewk->my_master = wk;
    if (wk->work_id == 1) {
        ewk->master_work_id = 1;
        ewk->master_id = wk->id;
        ewk->master_player = ((PLW *)wk)->player_number;
    } else {
        WORK_Other *eff = (WORK_Other *)wk;
        ewk->master_work_id = eff->master_work_id;
        ewk->master_id = eff->master_id;
        ewk->master_player = eff->master_player;
    }
}

s32 effect_03_init(WORK *wk, s16 row) {
    // The row is tested before a work is pulled, so a bad row costs nothing; it is then kept in
    // the u8 `type`, which indexes `plef_data` on every later pass.
    if (row < 0 || row >= effinit_data_rows[1]) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 3;
    w->type = (u8)row;
    w->rl_waza = wk->rl_flag;
    w->my_family = wk->my_family;
    w->cgromtype = wk->cgromtype;
    w->my_col_mode = wk->my_col_mode;
    w->my_col_code = wk->my_col_code;
    eff_take_master(ewk, wk);
    w->xyz[0].disp.pos = wk->position_x;
    w->xyz[1].disp.pos = wk->position_y;
    w->xyz[2].disp.pos = wk->position_z;
    w->char_table[0] = _plef_char_table;
    return 0;
}

// Inlined into the move routine, which runs it every frame.
[[gnu::always_inline]] static inline void disp_pos(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const PLEF *row = &plef_data[w->type];
    const WORK *m = ewk->my_master;
    // For a following mark `xyz` holds an offset from the creator, otherwise a stage place. With
    // `sel_pri` set the depth is absolute, so the creator's `position_z` is left out.
    if (row->ichi == 1 && m != nullptr) {
        w->position_x = (s16)(m->position_x + w->xyz[0].disp.pos);
        w->position_y = (s16)(m->position_y + w->xyz[1].disp.pos);
        w->position_z = (s16)(w->xyz[2].disp.pos + (row->sel_pri ? 0 : m->position_z));
    } else {
        w->position_x = w->xyz[0].disp.pos;
        w->position_y = w->xyz[1].disp.pos;
        w->position_z = w->xyz[2].disp.pos;
    }
}

void eff03_disp_pos(WORK_Other *ewk) { disp_pos(ewk); }

// Out of line: it runs once, and the every-frame path then needs no saved registers.
[[gnu::noinline]] static void setup(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const PLEF *row = &plef_data[w->type];
    w->routine_no[0] = 1;
    w->disp_flag = row->dspf;
    w->blink_timing = (u8)ewk->master_id;
    w->rl_flag = row->sel_rl == 1 ? w->rl_waza : 0;
    // `hx` counts forward: 30 gives +30 with `rl_flag` set and -30 with it clear.
    s16 dx = w->rl_flag ? row->hx : (s16)-row->hx;
    s16 z = row->sel_pri ? row->hz : (s16)(w->xyz[2].disp.pos + row->hz);
    w->my_col_code = row->sel_col == 1 ? (s16)(row->color | 0x2000) : (s16)(w->my_col_code + row->color);
    w->my_mts = 14;
    set_char_move_init(w, 0, row->chix);
    // A follower replaces the creator's position, stored by the init, with the bare offset, since
    // `disp_pos` adds the creator's position each time. A standing mark adds the offset once and
    // keeps the sum.
    if (row->ichi == 1) {
        w->xyz[0].disp.pos = dx;
        w->xyz[1].disp.pos = row->hy;
        w->xyz[2].disp.pos = row->hz;
    } else {
        w->xyz[0].disp.pos = (s16)(w->xyz[0].disp.pos + dx);
        w->xyz[1].disp.pos = (s16)(w->xyz[1].disp.pos + row->hy);
        w->xyz[2].disp.pos = z;
    }
    if (w->type == 146) {
        w->my_mr_flag = 1;
        w->my_mr.size.x = 127;
        w->my_mr.size.y = 63;
    }
}

// State 2 only moves on to state 3, and the pass after that frees the work, so the hidden work
// stays allocated for two more passes.
static void end_mark(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

// The running mark (state 1) comes first: it is the pass of every frame.
void effect_03_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 state = w->routine_no[0];
    if (state != 1) {
        if (state == 2) {
            w->routine_no[0] = 3;
            return;
        }
        if (state != 0) {
            push_effect_work(w);
            return;
        }
        setup(ewk);
    }
    // Tested before the pause checks, so a mark can be ended while the game is paused.
    if (w->dead_f == 1 || Suicide[0]) {
        end_mark(w);
        return;
    }
    // This skips drawing as well; `EXE_flag` and `Game_pause` below stop only the animation, and
    // the mark is still placed and queued.
    if (Pause_Hit_Marks) return;
    if (!EXE_flag && !Game_pause) {
        char_move(w);
        if (w->cg_type == 255) {
            end_mark(w);
            return;
        }
        if (w->cg_type != 0) w->disp_flag = 2;
    }
    disp_pos(ewk);
    sort_push_request(w);
}
