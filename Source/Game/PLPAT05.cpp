// Fighter 5's move table and its dispatch.
#include "PLPAT05.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Picks attack routines 16 to 33 for this fighter from shared routines, with only the taunt
// written here, which fills a single counter.
const plpat_fn pl05_exatt_table[18] = {
    Att_STRUVENDA,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_SKORNWADE,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL05_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl05_extra_attack(PLW *wk) { run_extra_attack(wk, pl05_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl05_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        // One type 20 frame takes the counter from 0 to its limit of 10, and further ones leave it
        // there. The limit is applied only together with a gain.
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 10, 10);
    }
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL05_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl05_taunt_powerup, false, nullptr); }
