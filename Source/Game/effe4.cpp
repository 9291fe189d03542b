// Effect E4: in blocking training, applies the settings to its fighter when
// the training (re)starts: vibration, vitality rule, gauges and parrying.
#include "effe4.h"

#include "Entry.h"
#include "Game.h"
#include "SysDir.h"
#include "effe3.h"

// Applies the blocking-training settings to a fighter once per init_E4_flag, in mode 4 only. The
// controller stays in state 0 between requests, so raising the flag again repeats the set-up; when
// another E4 is registered, the work is marked dead or training ends, it moves to state 2 and is
// freed on the next pass.
enum { E4_ID = 144 };

s32 effect_E4_init(PLW *wk) {
    WORK_Other *ewk = training_controller_make(wk, E4_ID);
    if (ewk == nullptr) return -1;
    wk->init_E4_flag = 1;
    wk->wu.E4_work_index = ewk->wu.myself;
    return 0;
}

static void E4_setup(WORK_Other *ewk, PLW *f) {
    s16 side = (s16)(ewk->master_id & 1);
    s32 dummy = side == New_Challenger;
    if (training_byte(15) == 0 || dummy) vib_sel[side] = 0;
    omop_vital_ix[side] = 1;
    f->spmv_ng_flag &= ~0x10000u;
    training_sa_gauge(f, training_byte(dummy ? 9 : 11));
    // 0x80 lies inside 0xF80, so the two branches leave it opposite.
    if (!dummy && training_byte(10) == 1) f->spmv_ng_flag &= ~0xF80u;
    else f->spmv_ng_flag |= 0x80;
    training_copy_masks(f);
}

void effect_E4_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = (PLW *)ewk->my_master;
    if (w->routine_no[0] != 0) {
        push_effect_work(w);
        return;
    }
    if (f->wu.E4_work_index != w->myself || w->dead_f || !training_mode_on()) {
        w->routine_no[0] = 2;
        return;
    }
    if (!f->init_E4_flag) return;
    f->init_E4_flag = 0;
    if (Mode_Type == 4) E4_setup(ewk, f);
}
