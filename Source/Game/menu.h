// Menu task state shared with the host: the screen position and size the
// player adjusted.
#pragma once
#include "TASK.h"
#include "types.h"

// Live picture offset in pixels.
extern s32 X_Adjust, Y_Adjust;
// Display correction and its delay line: entry 0 live, entry 3 newest.
extern s16 Correct_X[4], Correct_Y[4];
// Picture range in percent (88 to 100).
extern u8 Disp_Size_H, Disp_Size_V;

// The player who operates the menu.
extern u8 Decide_ID;
// The side under the player's control in training.
extern u8 Training_ID;
// Training attack-data panel on.
extern u8 Disp_Attack_Data;

// The menu task (slot 3); started with main step 1 it runs the pause menu.
void Menu_Task(_TASK *task_ptr);

// 1 while a menu task runs.
s32 Check_Menu_Task(void);
extern s8 Cursor_Y_Pos[2][4];
void Menu_Init(_TASK *task_ptr);
