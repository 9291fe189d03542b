// Effect A9: a picture of the next-opponent screen (busts, faces, names, the
// history row, the title band), also used by the continue and game-over
// screens.
#pragma once
#include "EFFECT.h"

// {x, y, priority, view width} by place row.
enum { A9_ROWS = 27 };
extern const s16 Position_Data_A9[A9_ROWS][4];

// Picture kind Char_Index (an animation of the select set) at row
// Pos_Index; Option is its start entry - 1 for the kinds that take one;
// kind 32 with Option2 makes its companion. -1 when the pool is full or the
// row is outside the table.
s32 effect_A9_init(s16 Char_Index, s16 Option, s16 Pos_Index, s16 Option2);
void effect_A9_move(WORK_Other *wk);
// The option rule of the creator: which kinds start at entry Option + 1.
void Setup_A9(WORK *w, s16 Char_Index, s16 Option, s16 Option2);
