// Fighter 0's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 0's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl00_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl00_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_MOONSALT_KNEE_DROP(PLW *wk);
void Att_RESURRECTION(PLW *wk);
void Att_SELVANE(PLW *wk);
void Att_PL00_TOKUSHUKOUDOU(PLW *wk);
// Vitality step of the resurrection by frame type 20/21, 22/23, 24/25,
// 26/27 and 28.
extern const s16 glap_table[5];
// The step for frame type `num` 20..28, else `ori_add`.
s16 get_life_add_point(s16 num, s16 ori_add);
// Knee-drop aim by opponent: {distance before it, height}; row 20 spare.
extern const s16 mnd_em_tall[21][2];
// The knee drop aimed by a table of that form.
void knee_drop(PLW *wk, const s16 (*tall)[2]);
