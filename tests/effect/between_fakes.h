// Fakes for the slot, next-opponent and continue objects' tests, beside the
// menu-object fakes: the grade query, the ranking rows and the champion side.
#pragma once
#include "menu_obj_fakes.h"

// What grade_get_my_grade answers.
extern s16 bf_grade;
// mf_reset plus the globals these objects read.
void bf_reset(void);
