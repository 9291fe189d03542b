// Fighter 0's move table and its dispatch.
#include "PLPAT00.h"
#include "PLPATUNI.h"

const plpat_fn pl00_exatt_table[18] = {
    Att_VORLOBAST,
    Att_MOONSALT_KNEE_DROP,
    Att_SLIDE_and_JUMP,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_RESURRECTION,
    Att_SELVANE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL00_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl00_extra_attack(PLW *wk) { run_extra_attack(wk, pl00_exatt_table); }
