// Fighter 3's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 3's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl03_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl03_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL03_TOKUSHUKOUDOU(PLW *wk);
