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

// Result items: 0-6 the winner screen (win count, grade emblem, score, four
// bar graphs), 7-14 the game-over record (stage row, fight results, grade,
// special marks, labels, continues, special points, score).
enum { L1_ITEMS = 15, L1_BASE_ROWS = 20 };
// Per item {priority, family, colour set, visible at start, delay}.
extern const s16 effL1_base_data[L1_BASE_ROWS][5];
// The game-over stage row (ten pictures and the end mark) and the fight
// result rows (an upper and a lower glyph per fight, eleven fights).
extern const CONN gj_f_stage_p[11];
extern const CONN gj_f_stage_r[22];

// One result item; -1 when the pool is full or the item is not one of 0-14.
s32 effect_L1_init(s16 item);
void effect_L1_move(WORK_Other *wk);
// Eight decimal digits of `value` into glyph slots [first, first + 8), the
// highest place first, sprite base + digit.
void effL1_suuchi_bunkai_sub(WORK_Other_CONN *cw, s16 first, u32 value, u16 base);
// The winner's victory colour on top of colour code 144.
void Setup_Color_L1(WORK *w);
