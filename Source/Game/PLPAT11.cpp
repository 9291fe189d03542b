// Fighter 11's move table and its dispatch.
#include "PLPAT11.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Gives fighter 11's attack routines their handlers, all but the taunt from shared code, and
// builds that taunt by handing taunt_frame a callback that reacts to frame types. The order of
// entries is fixed by the dispatch: routine 30 runs entry 14, the taunt.
const plpat_fn pl11_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_TEMBRAREPPA,
    Att_TEMBRAREPPA,
    Att_SLIDE_and_JUMP,
    Att_KUUCHUUSOLKARN,
    Att_STRUVENDA,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL11_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl11_extra_attack(PLW *wk) { run_extra_attack(wk, pl11_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl11_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 20) {
        // Clearing the used type keeps a later call from adding the bonus again.
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 10, 10);
    }
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL11_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl11_taunt_powerup, false, nullptr); }
