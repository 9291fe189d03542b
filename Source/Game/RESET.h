// The reset task (soft reset on start and back held together) and the
// screen-saver task.
#pragma once
#include "TASK.h"
#include "types.h"

// Set while soft resets are refused.
extern u8 Forbid_Reset;
// Per player: 0 idle, 98 start held first, 99 start and back held together.
extern u8 Reset_Status[2];
// 0: the detector reads p1sw_0 and p2sw_0; else the now entries of PLsw.
extern s8 Switch_Type;
// 1 while a soft reset runs.
extern u8 RESET_X;

// 1 while a soft reset runs: the menu, entry, game, pause and saver tasks
// then stand still.
s32 nowSoftReset(void);
// Slot 2: watches both players and performs the soft reset.
void Reset_Task(_TASK *task_ptr);
// Slot 6: dims the screen after five idle minutes.
void Saver_Task(_TASK *task_ptr);
