// Player move: the lever correction shared with the CPU control.
#pragma once
#include "types.h"

// Lever correction.
extern u16 Correct_Lv_Data[16];

struct SA_WORK;
// Fills a side's super-art stock (demo and bonus play).
void demo_set_sa_full(struct SA_WORK *sa);

// sw with its low four bits replaced through Correct_Lv_Data.
u16 check_illegal_lever_data(u16 sw);
