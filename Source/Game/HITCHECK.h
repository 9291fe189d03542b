// Hit checks, defence and damage: the option tables and the score table.
#pragma once
#include "types.h"

// Red-parry adjustment by option.
extern s16 blok_r_omake[4];
// Stun factor in 32nds by option.
extern s16 stun_gauge_omake[4];
// Score by score index.
extern s32 Score_Data[21];
