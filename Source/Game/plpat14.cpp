// Fighter 14's move table and its dispatch.
#include "plpat14.h"
#include "PLPATUNI.h"

const plpat_fn pl14_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_KUUCHUUSKORNWADE,
    Att_TEMBRAREPPA,
    Att_SLIDE_and_JUMP,
    Att_KUUCHUUSOLKARN,
    Att_PL14_AT1,
    Att_STRUVENDA,
    Att_PL14_AT2,
    Att_VORLOBAST,
    Att_PL14_AT3,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL14_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl14_extra_attack(PLW *wk) { run_extra_attack(wk, pl14_exatt_table); }
