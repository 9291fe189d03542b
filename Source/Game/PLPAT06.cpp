// Fighter 6's move table and its dispatch.
#include "PLPAT06.h"
#include "PLPATUNI.h"

const plpat_fn pl06_exatt_table[18] = {
    Att_VORLOBAST2,
    Att_VORLOBAST2,
    Att_STRUVENDA,
    Att_VORLOBAST2,
    Att_TEMBRADOL,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_TEMBRADOL,
    Att_PL06_HASHIRI_NAGE,
    Att_PL06_HASHIRI_NAGE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL06_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl06_extra_attack(PLW *wk) { run_extra_attack(wk, pl06_exatt_table); }
