// The effect work pool and its eight lists.
#pragma once
#include "types.h"

// Frees every object of the list whose effect number is `kind`; -1 frees the
// whole list.
void effect_work_list_init(s16 list, s16 kind);
