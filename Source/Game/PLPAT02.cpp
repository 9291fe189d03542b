// Fighter 2's move table and its dispatch.
#include "PLPAT02.h"
#include "PLPATUNI.h"

const plpat_fn pl02_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_SHINTEMBRADOL,
    Att_KARROWVORLOBAST,
    Att_KUUCHUUSOLKARN,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL02_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl02_extra_attack(PLW *wk) { run_extra_attack(wk, pl02_exatt_table); }
