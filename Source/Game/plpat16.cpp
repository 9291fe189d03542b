// Fighter 15's move table and its dispatch.
#include "plpat16.h"
#include "PLPATUNI.h"

const plpat_fn pl16_exatt_table[18] = {
    Att_GYRMALD,
    Att_VORLOBAST2,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL16_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl16_extra_attack(PLW *wk) { run_extra_attack(wk, pl16_exatt_table); }
