// Effect 16: the score display of the bonus stages.
#pragma once
#include "EFFECT.h"
#include "types.h"

// Digit sprites 0-9.
extern const u16 bunkai_numobj[10];
// The eight digits, units first: for a CPU on side 1, then on side 0.
extern const CONN bbbs_score[4][8];

struct WORK;
// The score display of the CPU fighter wk's opponent: flag 1 the
// translucent back layer, 0 the front; -1 when no slot is free.
s32 effect_16_init(struct WORK *wk, s16 flag);
