// Fighter 12's move table and its dispatch.
#include "PLPAT12.h"
#include "PLPATUNI.h"

const plpat_fn pl12_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRAREPPA,
    Att_SLIDE_and_JUMP,
    Att_PLUNVAR,
    Att_STRUVENDA,
    Att_TEMBRADOL,
    Att_STRUVENDA,
    Att_KUUCHUUSOLKARN,
    Att_GYRMALD,
    Att_HOMING_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL12_TOKUSHUKOUDOU,
    Att_PL12_BONUS_STAGE,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl12_extra_attack(PLW *wk) { run_extra_attack(wk, pl12_exatt_table); }
