// Shared special-move routines: phase machines over the animation's frame
// types that load motion rows, fly, land and aim at the opponent.
#pragma once
#include "PLPAT.h"

// Aimed jump by the action's r_no: {aim flag (0 at the opponent), frames,
// x mode, y mode}, and {distance before the opponent, height} by the
// opponent's fighter number.
extern const s16 ahj_kop[3][4];
extern const s16 ahj_empos_hos[3][20][2];
// Fighter 9's aimed jump by its aim count: {kind (0 before the opponent, 1
// the midpoint), frames, -, -} and {distance, height} by opponent.
extern const s16 homing_kop[2][4];
extern const s16 homing_hos[2][20][2];
// {x shift, y drop} of the return from a metamorphosis, by fighter number.
extern const s16 metareb_pos[20][2];

// The moves whose type-1 frames switch between a flight and a hold: true on
// such a frame, whose type is then consumed, since the phase it leads to
// reads the type before its own animation step and would otherwise switch
// straight back.
bool take_type_one_switch(PLW *wk);

void Att_VORLOBAST(PLW *wk);
void Att_VORLOBAST2(PLW *wk);
void Att_NM_OKIAGARI(PLW *wk);
void Att_TEMBRADOL(PLW *wk);
void Att_GYRMALD(PLW *wk);
void Att_GYRMALD2(PLW *wk);
void Att_PLUNVAR(PLW *wk);
void Att_TEMBRAREPPA(PLW *wk);
void Att_SHINTEMBRADOL(PLW *wk);
void Att_KUUCHUUSOLKARN(PLW *wk);
void Att_KUUCHUUSKORNWADE(PLW *wk);
void Att_TORVANDEL(PLW *wk);
void Att_STRUVENDA(PLW *wk);
void Att_SLIDE_and_JUMP(PLW *wk);
void Att_SKORNWADE(PLW *wk);
void Att_HOMING_JUMP(PLW *wk);
void Att_SKORNWADE_EX(PLW *wk);
void Att_METAMOR_WAIT(PLW *wk);
void Att_METAMOR_REBIRTH(PLW *wk);
// Aiming readers of the aimed jumps.
void att_ahj_table_reader(PLW *wk);
void mvxy_table_reader(PLW *wk);
