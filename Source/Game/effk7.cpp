// Effect K7: fighter 18's transformation into its opponent: the character
// data and colours change at the move's marks, and the fighter turns back
// once its super art is over and it stands free.
#include "effk7.h"

#include "CHARSET.h"
#include "CPU.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "color_ram.h"
#include "sel_pl.h"

// Works as a pool object that polls its fighter's animation mark cg_type and keeps its place in
// routine_no[1]. Mark 20 makes the fighter take the opponent's number, character set and data, and
// mark 30 switches the colours. Once the super art is over and the fighter is free, it is forced
// into the turn-back move, whose own mark 30 brings the saved identity back. give_back then resets
// colours, strength and flags before the slot is freed. K7_muriyari_metamor_rebirth does without
// the saved values and rebuilds the fighter from My_char.
enum { K7_ID = 207, STEP_DONE = 9 };

// The fighter's own number and character set, saved in step 0 before they are overwritten and read
// back in step 4.
#define K7_NUMBER(w) ((w)->old_rno[0])
#define K7_CHARSET(w) ((w)->old_rno[1])

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }
static s16 side_of(const WORK_Other *ewk) { return (s16)(ewk->master_id & 1); }

s32 effect_K7_init(PLW *wk) {
    if (test_flag) return -1;
    s16 ix = pull_effect_work(6);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = K7_ID;
    // These colours are kept for the fighter: give_back copies them to it at the end.
    w->my_col_mode = 0x4200;
    w->my_col_code = (wk->wu.id & 1) ? 0x2010 : 0x2000;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    // Ties fighter and object together: effect_K7_move gives up as soon as this index names
    // another slot.
    wk->metamor_index = ix;
    return 0;
}

void K7_muriyari_metamor_rebirth(PLW *wk) {
    if (!wk->metamorphose) return;
    s16 side = (s16)(wk->wu.id & 1);
    wk->player_number = My_char[side];
    wk->wu.charset_id = (u8)plid_data[My_char[side] % 20];
    set_base_data_metamorphose(wk, side);
    metamor_color_restore(side);
    wk->metamor_over = 0;
    wk->metamorphose = 0;
}

// The fighter as it was before the transformation.
static void give_back(WORK_Other *ewk) {
    PLW *f = fighter_of(ewk);
    metamor_color_restore(side_of(ewk));
    f->metamorphose = 0;
    f->metamor_over = 0;
    // Back to 8 and 8 from the 10 and 6 that step 0 of metamor_step sets.
    f->att_plus = 8;
    f->def_plus = 8;
    f->wu.my_col_mode = ewk->wu.my_col_mode;
    f->wu.my_col_code = ewk->wu.my_col_code;
    f->wu.disp_flag = 1;
}

static void cpu_free(PLW *f) {
    if (f->wu.operator_ == 0) Next_Be_Free(f);
}

static s32 may_turn_back(const PLW *f) {
    const WORK *w = &f->wu;
    if (w->routine_no[1] != 0) return 0;
    if (pcon_dp_flag) return w->routine_no[2] == 1 && w->routine_no[3] != 0;
    return f->guard_flag != 3 && w->hit_stop == 0;
}

static void start_turning_back(PLW *f) {
    WORK *w = &f->wu;
    w->routine_no[1] = 4;
    w->routine_no[2] = 33;
    w->routine_no[3] = 0;
    // A mark 30 left over from the previous animation would let step 4 finish the turn back at
    // once, so it is cleared here.
    w->cg_type = 0;
    w->cg_hit_ix = 0;
    if (w->hit_ix_table != nullptr) w->cg_ja = w->hit_ix_table[0];
    set_jugde_area(w);
}

static void metamor_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    PLW *o = &plw[side_of(ewk) ^ 1];
    switch (w->routine_no[1]) {
    case 0:
        if (f->wu.cg_type != 20) return;
        K7_NUMBER(w) = f->player_number;
        K7_CHARSET(w) = f->wu.charset_id;
        f->player_number = o->player_number;
        f->wu.charset_id = o->wu.charset_id;
        // The other side is passed here to load the opponent's data; step 4 passes the fighter's
        // own side.
        set_base_data_metamorphose(f, (s16)(side_of(ewk) ^ 1));
        f->att_plus = 10;
        f->def_plus = 6;
        w->routine_no[1] = 1;
        cpu_free(f);
        return;
    case 1:
        if (f->wu.cg_type != 30) return;
        metamor_color_trans(side_of(ewk));
        metamor_color_copy(side_of(ewk));
        f->metamorphose = 1;
        w->routine_no[1] = 2;
        return;
    case 2:
        if (f->dead_flag) {
            // No step handles STEP_DONE, so the object idles, with the fighter still changed,
            // until dead_f is set or metamor_index moves on.
            w->routine_no[1] = STEP_DONE;
            return;
        }
        if (f->sa != nullptr && f->sa->ok == -1) return;
        f->metamor_over = 1;
        w->routine_no[1] = 3;
        return;
    case 3:
        if (!may_turn_back(f)) return;
        if (pcon_rno[0] != 1) {
            w->routine_no[1] = STEP_DONE;
            return;
        }
        start_turning_back(f);
        w->routine_no[1] = 4;
        return;
    case 4:
        if (f->wu.cg_type != 30) return;
        f->player_number = K7_NUMBER(w);
        f->wu.charset_id = (u8)K7_CHARSET(w);
        set_base_data_metamorphose(f, side_of(ewk));
        metamor_color_restore(side_of(ewk));
        w->routine_no[1] = 5;
        cpu_free(f);
        return;
    case 5: w->routine_no[0] = 2; return;
    default: return;
    }
}

void effect_K7_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->routine_no[1] = 0;
        [[fallthrough]];
    case 1:
        if (EXE_flag || Game_pause) return;
        if (w->dead_f || f->metamor_index != w->myself) {
            give_back(ewk);
            w->routine_no[0] = 3;
            return;
        }
        metamor_step(ewk);
        return;
    case 2:
        give_back(ewk);
        push_effect_work(w);
        return;
    default: push_effect_work(w); return;
    }
}
