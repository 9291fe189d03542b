// Fighter 1's move table and its dispatch.
#include "PLPAT01.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl01_exatt_table[18] = {
    Att_STRUVENDA,
    Att_TEMBRADOL,
    Att_VORLOBAST,
    Att_VORLOBAST2,
    Att_STRUVENDA,
    Att_GYRMALD2,
    Att_GYRMALD,
    Att_NM_OKIAGARI,
    Att_PL01_DDT,
    Att_HOMING_JUMP,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL01_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl01_extra_attack(PLW *wk) { run_extra_attack(wk, pl01_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl01_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 30) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 2);
        wk->tk_nage = (s16)(wk->tk_nage + 2);
    } else if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 3);
        wk->tk_nage = (s16)(wk->tk_nage + 2);
    }
    wk->tk_dageki = tk_cap(wk->tk_dageki, 12);
    wk->tk_nage = tk_cap(wk->tk_nage, 16);
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL01_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl01_taunt_powerup, false, nullptr); }
