// Fighter 14's move table and its dispatch.
#include "plpat14.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl14_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_KUUCHUUSKORNWADE,
    Att_TEMBRAREPPA,
    Att_SLIDE_and_JUMP,
    Att_KUUCHUUSOLKARN,
    Att_PL14_AT1,
    Att_STRUVENDA,
    Att_PL14_AT2,
    Att_VORLOBAST,
    Att_PL14_AT3,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL14_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl14_extra_attack(PLW *wk) { run_extra_attack(wk, pl14_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl14_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    wk->tk_dageki = tk_cap_add(wk->tk_dageki, 14, 14);
    wk->tk_kizetsu = tk_cap_add(wk->tk_kizetsu, 9, 9);
    tk_count(wk);
}

void Att_PL14_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl14_taunt_powerup, false, nullptr); }
