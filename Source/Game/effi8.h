// Effect I8: the balls of the ball stage.
#pragma once
#include "CPU.h"
#include "types.h"

struct WORK;
// Starts the entry's kosuu balls owned by wk, each after the running sum of
// the delays; a ball without a free slot is skipped.
void setup_effI8(struct WORK *wk, const BBBSTable *entry);

// Water map of the ball stage: 8 rows of 2 px (y -18..-3) by 80 bits of
// 4 px (x 400..719), the first bit the highest; a set bit is water.
extern u16 cbm_table[8][5];
