// Fighter 3's move table and its dispatch.
#include "PLPAT03.h"
#include "PLPATUNI.h"

const plpat_fn pl03_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_DUMMY,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL03_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl03_extra_attack(PLW *wk) { run_extra_attack(wk, pl03_exatt_table); }
