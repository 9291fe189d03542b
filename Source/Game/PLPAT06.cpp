// Fighter 6's move table and its dispatch.
#include "PLPAT06.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl06_exatt_table[18] = {
    Att_VORLOBAST2,
    Att_VORLOBAST2,
    Att_STRUVENDA,
    Att_VORLOBAST2,
    Att_TEMBRADOL,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_TEMBRADOL,
    Att_PL06_HASHIRI_NAGE,
    Att_PL06_HASHIRI_NAGE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL06_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl06_extra_attack(PLW *wk) { run_extra_attack(wk, pl06_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl06_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 30) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 6, 6);
        wk->tk_konjyou = tk_cap_add(wk->tk_konjyou, 2, 8);
    } else if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_nage = tk_cap_add(wk->tk_nage, 8, 8);
    }
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL06_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl06_taunt_powerup, false, nullptr); }
