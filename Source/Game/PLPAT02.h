// Fighter 2's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 2's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl02_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl02_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_KARROWVORLOBAST(PLW *wk);
void Att_PL02_TOKUSHUKOUDOU(PLW *wk);
// Extra charge steps by half the rapid-input count.
extern const s16 lgix_table[8];
