// Fighter 2's move table and its dispatch.
#include "PLPAT02.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl02_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_SHINTEMBRADOL,
    Att_KARROWVORLOBAST,
    Att_KUUCHUUSOLKARN,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL02_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl02_extra_attack(PLW *wk) { run_extra_attack(wk, pl02_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl02_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    wk->wu.routine_no[3] = 2;
    // Only the first three taunts of the fight speed up the stun recovery.
    if (wk->tk_success >= 3) return;
    wk->tk_success++;
    tk_recover_up(wk, 110);
    tk_count(wk);
}

void Att_PL02_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl02_taunt_powerup, true, nullptr); }
