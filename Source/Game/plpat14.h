// Fighter 14's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 14's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl14_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl14_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL14_AT1(PLW *wk);
void Att_PL14_AT2(PLW *wk);
void Att_PL14_AT3(PLW *wk);
void Att_PL14_TOKUSHUKOUDOU(PLW *wk);
// Flying grab's catch box by opponent.
extern const s16 pl14_TOVRAS_dat[20];
