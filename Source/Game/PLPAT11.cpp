// Fighter 11's move table and its dispatch.
#include "PLPAT11.h"
#include "PLPATUNI.h"

const plpat_fn pl11_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_TEMBRAREPPA,
    Att_TEMBRAREPPA,
    Att_SLIDE_and_JUMP,
    Att_KUUCHUUSOLKARN,
    Att_STRUVENDA,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL11_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl11_extra_attack(PLW *wk) { run_extra_attack(wk, pl11_exatt_table); }
