// Player move: the lever correction shared with the CPU control.
#pragma once
#include "types.h"

// Lever correction.
extern u16 Correct_Lv_Data[16];

struct SA_WORK;
// Fills a side's super-art stock (demo and bonus play).
void demo_set_sa_full(struct SA_WORK *sa);
