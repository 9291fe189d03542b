// Fighter 19's move table and its dispatch.
#include "plpat20.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl20_exatt_table[18] = {
    Att_VORLOBAST,
    Att_PL20_AT1,
    Att_PL20_AT2,
    Att_HOMING_JUMP,
    Att_VORLOBAST,
    Att_PL20_AT3,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL20_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl20_extra_attack(PLW *wk) { run_extra_attack(wk, pl20_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl20_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    wk->wu.routine_no[3] = 2;
    wk->tk_kizetsu = tk_cap_add(wk->tk_kizetsu, 6, 24);
    tk_count(wk);
}

void Att_PL20_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl20_taunt_powerup, true, nullptr); }
