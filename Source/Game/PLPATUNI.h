// Shared special-move routines: phase machines over the animation's frame
// types that load motion rows, fly, land and aim at the opponent.
#pragma once
#include "PLPAT.h"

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
