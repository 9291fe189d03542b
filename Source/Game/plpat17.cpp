// Fighter 16's move table and its dispatch.
#include "plpat17.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl17_exatt_table[18] = {
    Att_STRUVENDA,
    Att_PL17_AT1,
    Att_VORLOBAST2,
    Att_PL17_AT2,
    Att_KUUCHUUSKORNWADE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL17_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl17_extra_attack(PLW *wk) { run_extra_attack(wk, pl17_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl17_taunt_powerup(PLW *wk) {
    switch (wk->wu.cg_type) {
    case 10:
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 10, 10);
        tk_count(wk);
        break;
    case 20:
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 10, 20);
        break;
    case 30:
        wk->wu.cg_type = 0;
        wk->wu.routine_no[3] = 2;
        if (wk->tk_success >= 3) break;
        wk->tk_success++;
        tk_recover_up(wk, 110);
        break;
    }
}

void Att_PL17_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl17_taunt_powerup, true, nullptr); }
