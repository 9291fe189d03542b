// Fighter 5's move table and its dispatch.
#include "PLPAT05.h"
#include "PLPATUNI.h"

const plpat_fn pl05_exatt_table[18] = {
    Att_STRUVENDA,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_SKORNWADE,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL05_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl05_extra_attack(PLW *wk) { run_extra_attack(wk, pl05_exatt_table); }
