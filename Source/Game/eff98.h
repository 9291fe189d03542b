// Effect 98: the CPU's super-art plate on the versus screen of player
// select.
#pragma once
#include "EFFECT.h"

// Side PL_id's plate of art master_player, steered through order slot
// dir_old, on layer Target_BG; -1 when the pool is full or an argument is
// outside its range.
s32 effect_98_init(s16 PL_id, s16 dir_old, s16 master_player, s16 Target_BG);
void effect_98_move(WORK_Other *wk);
