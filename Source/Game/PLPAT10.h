// Fighter 10's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 10's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl10_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl10_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL10_MACH_SLIDE2(PLW *wk);
void Att_PL10_TOKUSHUKOUDOU(PLW *wk);
