// Command-input work: per-side lever and button processing and special-move
// command recognition.
#pragma once
#include "PLCNT.h"
#include "types.h"

// Readies the fighter's command work at set-up: points `cp` at the side's
// work and clears the command steps and flags.
void cmd_init(PLW *wk);

// Parry hold adjustment by option.
extern s16 blok_b_omake[4];
