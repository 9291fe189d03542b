// Fighter 3's move table and its dispatch.
#include "PLPAT03.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Picks attack routines 16 to 33 for this fighter from shared routines, with only the taunt
// written here. The taunt raises two counters when its animation reaches marked frames.
const plpat_fn pl03_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_DUMMY,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL03_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl03_extra_attack(PLW *wk) { run_extra_attack(wk, pl03_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl03_taunt_powerup(PLW *wk) {
    // Clearing the type makes each marked frame pay once, however many game frames it is shown.
    if (wk->wu.cg_type == 30) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 2);
        wk->tk_nage = (s16)(wk->tk_nage + 1);
    } else if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 2);
        wk->tk_nage = (s16)(wk->tk_nage + 2);
    }
    // One frame of each type adds 4 to tk_dageki and 3 to tk_nage in all. A tk_nage of 7 that
    // gains 2 reaches 9 and is cut to 8.
    wk->tk_dageki = tk_cap(wk->tk_dageki, 16);
    wk->tk_nage = tk_cap(wk->tk_nage, 8);
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL03_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl03_taunt_powerup, false, nullptr); }
