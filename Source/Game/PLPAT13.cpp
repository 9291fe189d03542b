// Fighter 13's move table and its dispatch.
#include "PLPAT13.h"
#include "PLPATUNI.h"

const plpat_fn pl13_exatt_table[18] = {
    Att_VORLOBAST,
    Att_MOONSALT_KNEE_DROP2,
    Att_PLUNVAR,
    Att_GYRMALD,
    Att_STRUVENDA,
    Att_STRUVENDA,
    Att_VORLOBAST,
    Att_STRUVENDA,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL13_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl13_extra_attack(PLW *wk) { run_extra_attack(wk, pl13_exatt_table); }
