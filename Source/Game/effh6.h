// Effect H6: one staff-roll line, a text in the score-screen font or a
// single picture, sliding or scrolling as its value says.
#pragma once
#include "EFFECT.h"

// Glyph of each character (sprite 30896 + entry); -1 draws nothing.
extern const s8 code_tab[128];

// A line showing `str` at (x, y) for `timer` frames; a text beginning with
// "#" shows a picture chosen by `value`. 0, or -1 when the pool is full.
s32 effect_H6_init(s16 timer, const char *str, s16 x, s16 y, s16 value);
