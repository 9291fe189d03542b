// Fighter 4's move table and its dispatch.
#include "PLPAT04.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Picks attack routines 16 to 33 for this fighter from shared routines, with only the taunt
// written here, which raises a single counter.
const plpat_fn pl04_exatt_table[18] = {
    Att_GYRMALD,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_TEMBRAREPPA,
    Att_VORLOBAST2,
    Att_STRUVENDA,
    Att_STRUVENDA,
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_NM_OKIAGARI,
    Att_DUMMY,
    Att_HOMING_JUMP,
    Att_DUMMY,
    Att_PL04_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl04_extra_attack(PLW *wk) { run_extra_attack(wk, pl04_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl04_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 8);
    }
    // Step and limit are both 8, so one type 20 frame fills the counter from 0; the next would
    // make it 16, which is cut back to 8 here.
    wk->tk_dageki = tk_cap(wk->tk_dageki, 8);
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL04_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl04_taunt_powerup, false, nullptr); }
