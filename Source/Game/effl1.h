// Effect L1: the items of the winner's and the game-over result screens, and
// the grade emblem they share with the ranking screen.
#pragma once
#include "EFFECT.h"

// Grade emblem rows by grade 0-31: a frame, a letter and for most grades a
// modifier, all at one spot; the entry after the last glyph carries the
// glyph count in chr (every glyph sprite is GJ_GRADE_FIRST_SPRITE or more).
enum { GJ_GRADES = 32, GJ_GRADE_FIRST_SPRITE = 28375 };
extern const CONN gj_grade[GJ_GRADES][4];
// Puts the emblem of `grade` into the work's glyphs from `first` on, offset
// by (nx, ny); answers the glyphs written, 0 for a grade outside the table.
s16 gj_grade_glyphs(WORK_Other_CONN *cw, s16 first, s16 grade, s16 nx, s16 ny);
