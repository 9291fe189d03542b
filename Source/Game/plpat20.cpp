// Fighter 19's move table and its dispatch.
#include "plpat20.h"
#include "PLPATUNI.h"

const plpat_fn pl20_exatt_table[18] = {
    Att_VORLOBAST,
    Att_PL20_AT1,
    Att_PL20_AT2,
    Att_HOMING_JUMP,
    Att_VORLOBAST,
    Att_PL20_AT3,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL20_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl20_extra_attack(PLW *wk) { run_extra_attack(wk, pl20_exatt_table); }
