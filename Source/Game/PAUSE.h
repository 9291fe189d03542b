// The pause task's state.
#pragma once
#include "types.h"

// 0x81 while paused or resetting.
extern u8 Game_pause;

// A pause is on.
extern u8 Pause_Down;
// 1 start pressed, 2 controller removed.
extern u8 Pause_Type;
// The player who paused (or reset), 0 or 1.
extern u8 Pause_ID;
// Set by the pause menu to end the pause.
extern u8 Exit_Menu;
extern u8 Pause;
