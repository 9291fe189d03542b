// Effect I8: the balls of the ball stage.
#pragma once
#include "CPU.h"
#include "types.h"

struct WORK;
// Starts the entry's kosuu balls owned by wk, each after the running sum of
// the delays; a ball without a free slot is skipped.
void setup_effI8(struct WORK *wk, const BBBSTable *entry);
