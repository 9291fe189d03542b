// Fighter 4's move table and its dispatch.
#include "PLPAT04.h"
#include "PLPATUNI.h"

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
