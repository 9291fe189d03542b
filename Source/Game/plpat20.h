// Fighter 19's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 19's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl20_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl20_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL20_AT1(PLW *wk);
void Att_PL20_AT2(PLW *wk);
void Att_PL20_AT3(PLW *wk);
void Att_PL20_TOKUSHUKOUDOU(PLW *wk);
