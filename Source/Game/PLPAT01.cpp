// Fighter 1's move table and its dispatch.
#include "PLPAT01.h"
#include "PLPATUNI.h"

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
