// The input stage of the fighter states: ends finished animations into their
// follow-up states, starts actions from the input and moves the fighter.
#include "PLS00.h"

#include "CMD_MAIN.h"
#include "PLCNT.h"

const s8 lvdir_conv[4] = {0, 2, 1, 0};

s32 jumping_guard_type_check(PLW *wk) {
    const u8 t = wk->wu.cg_type;
    if (t == 2 || t == 3 || t == 7 || t == 64 || t == 255) wk->guard_flag = 0;
    return t;
}

void check_jump_rl_dir(PLW *wk) {
    if (wk->wu.rl_flag == wk->wu.rl_waza) return;
    wk->wu.rl_flag = wk->wu.rl_waza;
    wk->cp->lever_dir = (u8)lvdir_conv[wk->cp->lever_dir & 3];
    wk->jpdir = lvdir_conv[wk->jpdir & 3];
}

void set_new_jpdir(PLW *wk) {
    if ((wk->cp->sw_lvbt & 1) && wk->cp->lever_dir != 0) wk->jpdir = (s8)wk->cp->lever_dir;
}
