// Fakes for the tests of the screens-between-fights objects, beside
// effect_fakes, hud_fakes and scene_fakes: the select set's recorded sizes.
#pragma once
#include "scene_fakes.h"

// Entries recorded for every animation of the select set (the tests' set
// has 90 animations of 40 entries; animation 26 has 60).
enum { RF_SEL_ANIMS = 90, RF_SEL_ENTRIES = 40, RF_SEL_LETTER_ENTRIES = 60 };
// The grade queries the result items make (answers set by a test) and the
// records they read.
extern s16 rf_grade;
extern s16 rf_percent[4];
