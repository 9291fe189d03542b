// Fighter 15's move table and its dispatch.
#include "plpat16.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// A move table made of shared routines except for the taunt at entry 14. Its hook grants bonuses
// by the animation's frame type, clearing each type it uses so that a repeated call grants nothing
// twice.
const plpat_fn pl16_exatt_table[18] = {
    Att_GYRMALD,
    Att_VORLOBAST2,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL16_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl16_extra_attack(PLW *wk) { run_extra_attack(wk, pl16_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl16_taunt_powerup(PLW *wk) {
    switch (wk->wu.cg_type) {
    case 30:
        wk->wu.cg_type = 0;
        if (wk->tk_konjyou == 0) wk->tk_konjyou = 6;
        break;
    case 50:
        wk->wu.cg_type = 0;
        // This is a floor, not a sum: 3 becomes 10, while 12 stays 12.
        if (wk->tk_dageki <= 9) wk->tk_dageki = 10;
        break;
    case 64:
        wk->wu.cg_type = 0;
        tk_count(wk);
        wk->wu.routine_no[3] = 2;
        // Recovery rises at most three times, but the count and the phase change above still
        // happen.
        if (wk->tk_success >= 3) break;
        wk->tk_success++;
        tk_recover_up(wk, 110);
        break;
    }
}

void Att_PL16_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl16_taunt_powerup, true, nullptr); }
