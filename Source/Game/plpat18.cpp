// Fighter 17's move table and its dispatch.
#include "plpat18.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl18_exatt_table[18] = {
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_VORLOBAST2,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_VORLOBAST,
    Att_PL18_GRENMOTH,
    Att_VORLOBAST,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL18_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl18_extra_attack(PLW *wk) { run_extra_attack(wk, pl18_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl18_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    tk_count(wk);
    wk->wu.routine_no[3] = 2;
    if (wk->tk_success != 0) return;
    wk->tk_success = 1;
    tk_recover_up(wk, 120);
}

static void pl18_taunt_gauge(PLW *wk) { wk->tk_konjyou = tk_cap_add(wk->tk_konjyou, 4, 12); }

void Att_PL18_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl18_taunt_powerup, true, pl18_taunt_gauge); }
