// Fighter 17's move table and its dispatch.
#include "plpat18.h"
#include "PLPATUNI.h"

const plpat_fn pl18_exatt_table[18] = {
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_VORLOBAST2,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_VORLOBAST,
    Att_PL18_GRENMOTH,
    Att_VORLOBAST,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL18_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl18_extra_attack(PLW *wk) { run_extra_attack(wk, pl18_exatt_table); }
