// Effect 67: every letter, digit, face, label and grade sign of the ranking
// screen.
#pragma once
#include "EFFECT.h"

// Motion kinds (`no`): 0 wait then slide left, 1 wait then slide right, 2 the
// grade emblem waiting then sliding left, 5 a still picture, 6 a still
// emblem; 3 and 4 are where they come to rest.
enum { EFF67_SLIDE_LEFT = 0, EFF67_SLIDE_RIGHT = 1, EFF67_EMBLEM_SLIDE = 2, EFF67_STAY = 3,
       EFF67_EMBLEM_STAY = 4, EFF67_STILL = 5, EFF67_EMBLEM_STILL = 6 };

// id: the picture family (24 labels and frame pieces, 26 letters, digits,
// faces and grade signs) or 0 for a grade emblem of grade Char_Index; col 1
// selects colour code 144, 0 colour code 106. -1 when the pool is full.
s32 effect_67_init(s16 id, s16 X, s16 Y, s16 time0, s16 Char_Index, s16 Priority, s16 no, s16 col);
void effect_67_move(WORK_Other *wk);
void xb_effect_67_draw(WORK_Other *wk);
