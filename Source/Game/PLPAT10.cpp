// Fighter 10's move table and its dispatch.
#include "PLPAT10.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl10_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TORVANDEL,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_SLIDE_and_JUMP,
    Att_TORVANDEL,
    Att_VORLOBAST,
    Att_PL10_MACH_SLIDE2,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL10_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl10_extra_attack(PLW *wk) { run_extra_attack(wk, pl10_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl10_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 10);
        wk->tk_nage = (s16)(wk->tk_nage + 2);
    }
    wk->tk_dageki = tk_cap(wk->tk_dageki, 10);
    wk->tk_nage = tk_cap(wk->tk_nage, 2);
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL10_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl10_taunt_powerup, false, nullptr); }
