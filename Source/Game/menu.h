// The menu task (slot 3): its input and cursor work, the lever with
// auto-repeat and the shared cursor mover, and the screen position and size
// the player adjusted (shared with the host).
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

// Input work, rebuilt at the start of every menu-task frame: each player's
// switch word of this frame and of the previous one.
extern u16 plsw_00[2], plsw_01[2];
// 1 while both pads are present.
extern u8 Connect_Status;
// This frame's menu result: 0 nothing, 1 moved up, 2 moved down, or the one
// button newly pressed alone.
extern u16 IO_Result;
// Per player: the auto-repeat stage (0 to 2) and the frames until the next
// repeat. Player select reuses the pair with its own meaning.
extern s8 Deley_Shot_No[2], Deley_Shot_Timer[2];
// Repeat delays by stage: three for up and down, then three for left and right.
extern const u8 Menu_Deley_Time[6];

// The rows under the cursors; entry 1 is the second player's own cursor or
// the previous row, as the page uses it.
extern s8 Menu_Cursor_Y[2];
// The horizontal cursor and its previous value.
extern s8 Menu_Cursor_X[2];
// Remembered rows per cursor and menu level.
extern s8 Cursor_Y_Pos[2][4];
// Above 0 while items still slide in: the cursor is locked, choices ignored.
extern s8 Menu_Cursor_Move;
// The current menu id: decides which rows the cursor mover passes over.
extern s32 D_00796884;
extern u8 r_no_plus;

// Menu ids with rows of their own that the cursor never rests on.
enum {
    MENU_ID_BUTTON_CONFIG = 10,
    MENU_ID_SOUND = 12,
    MENU_ID_SAVE_LOAD = 13,
    MENU_ID_AFTER_REPLAY = 19,
    MENU_ID_MODE_SELECT = 20,
};

// The menu task (slot 3); started with main step 1 it runs the pause menu.
void Menu_Task(_TASK *task_ptr);

// 1 while a menu task runs.
s32 Check_Menu_Task(void);
void Menu_Init(_TASK *task_ptr);

// Resets the auto-repeat work of both players, the cursor lock and r_no_plus.
void Menu_Common_Init(void);
// Copies PLsw into plsw_00/plsw_01 for screens outside the menu task.
void Setup_Pad_or_Stick(void);
// The menu lever of player PL_id with auto-repeat: new buttons, else new
// directions, else the held directions when a repeat falls due, else 0.
// type 0 takes the new presses from plsw_00/plsw_01, else from PLsw; the
// repeat always follows plsw_00.
u16 Check_Menu_Lever(u8 PL_id, s16 type);
// Moves Menu_Cursor_Y[cursor_id] for up (1) or down (2) over rows 0 to
// menu_max, passing over cansel_menu while one pad is present (255: no such
// row) and the rows the current menu id hides; sets IO_Result and returns it.
// Does nothing while Menu_Cursor_Move is above 0.
u16 MC_Move_Sub(u16 sw, s16 menu_max, s16 cansel_menu, s16 cursor_id);
