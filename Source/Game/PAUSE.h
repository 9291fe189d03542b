// The pause task (slot 4): a fresh start press or a lost controller stops
// the fight and opens the pause menu until the menu ends the pause.
#pragma once
#include "TASK.h"
#include "types.h"

// 0x81 while paused or resetting.
extern u8 Game_pause;

// A pause is on.
extern u8 Pause_Down;
// 1 start pressed, 2 controller removed.
extern u8 Pause_Type;
// The player who paused (or reset), 0 or 1.
extern u8 Pause_ID;
// This frame's decision: 0 none, 1 start, 2 controller removed.
extern u8 PAUSE_X;
// Set by the pause menu to end the pause.
extern u8 Exit_Menu;
extern u8 Pause;
// The frame-pass counters as they were when the pause began.
extern u8 Stock_Turbo_Timer;
extern u8 Stock_Process_Counter;

void Pause_Task(_TASK *task_ptr);
// Whether the player pauses now with these switch bits: 0 no, 1 start
// pressed, 2 controller removed.
s32 Check_Pause_Term(u16 sw, s16 player);
// The reconnect-controller message for the player (x, y and step unused).
void dispControllerWasRemovedMessage(s16 x, s16 y, s16 step, s16 player);
