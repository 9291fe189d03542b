// Effect J4: the super-art shade, a translucent box over the whole game
// screen behind the fighters.
#include "effj4.h"

#include "EFFECT.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"

// Requests a 384 by 224 box for drawing until its time runs out, it is marked dead or Suicide[0]
// is set. The time 255 means no countdown, and such a shade leaves SA_shadow_on alone; a timed one
// raises that flag at setup and lowers it as it ends. shade_setup must come before shade_pass,
// since it fills in the box and depth.
enum { J4_ID = 194, ENDLESS = 255, DEPTH = 71 };

#define J4_TIME(w) ((w)->dir_timer)

s32 effect_J4_init(s16 data2) {
    s16 ix = pull_effect_work(5);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = J4_ID;
    w->my_family = 8;
    w->my_col_code = 1;
    w->my_clear_level = 144;
    J4_TIME(w) = data2;
    w->type = data2 != ENDLESS ? 1 : 0;
    return 0;
}

s32 setup_sa_shadow(WORK *wk, s16 time) {
    (void)wk;
    if (test_flag) return -1;
    return effect_J4_init(time);
}

static void shade_setup(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    w->disp_flag = 1;
    if (w->type) SA_shadow_on = 1;
    if (J4_TIME(w) == ENDLESS) w->my_clear_level = 160;
    w->shell_ix[0] = 0;
    w->shell_ix[1] = 384;
    w->shell_ix[2] = (s16)-base_y_pos;
    w->shell_ix[3] = 224;
    w->position_z = DEPTH;
    w->my_priority = DEPTH;
    w->routine_no[0] = 1;
}

static void shade_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (Game_pause != 0x81 || pcon_dp_flag) sort_push_requestA(w);
    s32 counting = Game_pause == 0 && EXE_flag == 0 && J4_TIME(w) != ENDLESS;
    // The draw request comes first, so the last pass can still be drawn: a time of 3 gives three
    // unpaused passes, the setup pass included.
    if (w->dead_f || Suicide[0] || (counting && J4_TIME(w) <= 1)) {
        if (w->type) SA_shadow_on = 0;
        w->routine_no[0] = 2;
        return;
    }
    if (counting) J4_TIME(w) -= 1;
}

void effect_J4_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        shade_setup(ewk);
        shade_pass(ewk);
        return;
    case 1: shade_pass(ewk); return;
    case 2:
        w->disp_flag = 0;
        w->routine_no[0] = 3;
        return;
    default: push_effect_work(w); return;
    }
}
