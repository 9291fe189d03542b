// Fighter 8's move table and its dispatch.
#include "PLPAT08.h"
#include "PLPATUNI.h"

const plpat_fn pl08_exatt_table[18] = {
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_GYRMALD,
    Att_TEMBRAREPPA,
    Att_TEMBRAREPPA,
    Att_PL08_HEALING,
    Att_DUMMY,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL08_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl08_extra_attack(PLW *wk) { run_extra_attack(wk, pl08_exatt_table); }
