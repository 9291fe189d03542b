// Fighter 16's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 16's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl17_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl17_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL17_AT1(PLW *wk);
void Att_PL17_AT2(PLW *wk);
void Att_PL17_TOKUSHUKOUDOU(PLW *wk);
// Flight to the screen edge behind the fighter in tm frames; 1.
s32 set_kabe_move_spd(WORK *wk, s16 tm);
// Above height 84, at or past the wall behind the fighter: x on the wall, 1.
s32 kabe_check(WORK *wk);
