// Effect 36: the opening's timed scene pictures; each exists while the
// opening clock lies inside its window.
#pragma once
#include "EFFECT.h"

// Per type: palette (+300), kind, x, y, priority, animation, picture, start, end.
extern const s16 eff36_data_tbl[29][9];

// 0, or -1 when the pool is full; runs the first frame at once.
s32 effect_36_init(s16 type);

// Shared by the opening's pictures: the clock window (before the start
// nothing, inside it `step`, at or past the end freed on the next frame;
// 1 while the object lives), palette `a` above the object's own into display
// slot `b`, and showing and starting its animation at its picture.
s32 opening_window(WORK *w, void (*step)(WORK *));
void opening_palette(WORK *w, s16 a, s16 b);
void opening_start(WORK *w);
