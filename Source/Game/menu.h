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
// 1 once a training recording exists (cleared by player select).
extern u8 Record_Data_Tr;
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

// A request to a help-message object: order 0 show, 1 change after timer
// frames, 2 hide, 3 remove.
typedef struct MessageData {
    u8 order;
    u8 kind_req;
    u8 kind_cnt;
    u8 reserved_3;
    u16 request;
    u16 contents;
    s16 timer;
    s16 pos_x;
    s16 pos_y;
    s16 pos_z;
} MessageData;
extern MessageData Message_Data[4];

// The menu states (task r_no[0]) and the pages of state 0 (r_no[1]).
enum {
    MENU_STATE_PAGES = 0,
    MENU_STATE_IN_GAME = 1,
    MENU_STATE_SUSPEND = 5,
    MENU_STATES = 15,
    MENU_PAGES = 21,
};
void After_Title(_TASK *task_ptr);
void In_Game(_TASK *task_ptr);
void Wait_Replay_Check(_TASK *task_ptr);
void Disp_Auto_Save(_TASK *task_ptr);
void Suspend_Menu(_TASK *task_ptr);
void Wait_Replay_Load(_TASK *task_ptr);
void Training_Menu(_TASK *task_ptr);
void After_Replay(_TASK *task_ptr);
void Disp_Auto_Save2(_TASK *task_ptr);
void Wait_Pause_in_Tr(_TASK *task_ptr);
void Reset_Training(_TASK *task_ptr);
void Reset_Replay(_TASK *task_ptr);
void End_Replay_Menu(_TASK *task_ptr);

// Training: the titles of its pages (by text language: English, Japanese)
// and the highest value of each option [kind][page][row] (0: no value).
typedef struct TrainingTitle {
    s16 x;
    const char *text;
} TrainingTitle;
extern const TrainingTitle training_letter_data[2][6];
extern const u8 Menu_Max_Data_Tr[2][2][6];
// The title shown, the item the menu comes back on, and the dummy's forced
// stance: the side whose switch word is overwritten and with what (0 stand,
// 1 crouch, 2 jump, 99 none).
extern u8 Training_Index, Training_Cursor;
extern u8 control_player, control_pl_rno;
// The TRAINING OPTION page's defaults.
void Default_Training_Option(void);
// Overwrites the dummy's switch word by control_pl_rno (once a frame in a run).
void Control_Player_Tr(void);
// 1 when that side may pause a training run.
s32 Check_Pause_Term_Tr(s16 side);

// The pause menu's shared steps: the paused screen's prompt (1 when play
// should resume), the flashing "1P PAUSE" or "2P PAUSE", and the change of
// characters (back to player select once the loads are done).
s32 Pause_1st_Sub(_TASK *task_ptr);
void Flash_1P_or_2P(_TASK *task_ptr);
void Character_Change(_TASK *task_ptr);

void Mode_Select(_TASK *task_ptr);
void Option_Select(_TASK *task_ptr);
void Training_Mode(_TASK *task_ptr);
void System_Direction(_TASK *task_ptr);
void Load_Replay(_TASK *task_ptr);
void toSelectGame(_TASK *task_ptr);
void Game_Option(_TASK *task_ptr);
void Button_Config(_TASK *task_ptr);
void Screen_Adjust(_TASK *task_ptr);
void Sound_Test(_TASK *task_ptr);
void Memory_Card(_TASK *task_ptr);
void Extra_Option(_TASK *task_ptr);
void VS_Result(_TASK *task_ptr);
void Save_Replay(_TASK *task_ptr);
void Direction_Menu(_TASK *task_ptr);
void Save_Direction(_TASK *task_ptr);
void Load_Direction(_TASK *task_ptr);

// The steps every page shares. Menu_in_Sub: set-up of a page entered from the
// mode select. Menu_Sub_case1: the black hold; Menu_Fade_In_Sub: the fade in;
// Exit_Sub: the leave fade to page next_routine, storing the cursor rows at
// level cursor_ix. The last three answer 1 on the frame their step ends.
void Menu_in_Sub(_TASK *task_ptr);
s32 Menu_Sub_case1(_TASK *task_ptr);
s32 Menu_Fade_In_Sub(_TASK *task_ptr);
s32 Exit_Sub(_TASK *task_ptr, s16 cursor_ix, s16 next_routine);
// Back from a third-level page to the option list at once.
void Return_Option_Mode_Sub(_TASK *task_ptr);
// Back to the menu pages from the screens after a replay.
void Back_to_Mode_Select(_TASK *task_ptr);
// The start/back answer of a yes-or-no question: -1 start (back to the
// title), 1 back, else 0.
s32 Yes_No_Cursor_Move_Sub(_TASK *task_ptr);
// The versus start.
void Setup_VS_Mode(_TASK *task_ptr);
// Prepares the stage-background work for a menu background.
void bg_etc_write_ex(s16 type);
// Ends the program.
void jmpRebootProgram(void);

// The screen offsets being edited: entry 2 the value in steps, entries 1 and
// 0 a two-frame delay line in pixels that feeds X_Adjust and Y_Adjust.
extern s32 X_Adjust_Buff[3], Y_Adjust_Buff[3];

// The highest index of each game option.
extern const u8 Game_Option_Index_Data[10];
// The value-text set shown for each game option.
extern const u8 Setup_Index_64[10];
// The menu-text rows of the game-option page (the last two: DEFAULT SETTING, EXIT).
extern const u8 Game_Option_Row_Data[13];
// The request that confirms a pad's vibration switched on.
extern const s16 Menu_Vib_Request;

// The option list and its pages.
s32 Game_Option_Sub(s16 PL_id);
void GO_Move_Sub_LR(u16 sw, s16 cursor_id);
s32 Button_Config_Sub(s16 PL_id);
void Button_Move_Sub_LR(u16 sw, s16 cursor_id);
void Button_Exit_Check(_TASK *task_ptr, s16 PL_id);
void Setup_Button_Sub(s16 x, s16 y, s16 master_player);

// The save, load and replay-load pages.
s32 Memory_Card_Sub(s16 PL_id);
void Save_Load_Menu(_TASK *task_ptr);
void Go_Back_MC(_TASK *task_ptr);
void Load_Replay_Sub(_TASK *task_ptr);
void Load_Replay_MC_Sub(_TASK *task_ptr, s16 PL_id);
// The memory-unit slot for the slot cursor; -1 when no unit is present.
s32 Setup_Final_Cursor_Pos(s8 cursor_x, s8 dir);

// The menu-text rows of the screen page.
extern const u8 Screen_Row_Data[10];
// Per sound row: the value after 0 stepping down, the highest value, the value
// after the highest stepping up.
extern const u8 Sound_Data_Max[3][6];

// Screen adjust and sound.
void Screen_Move_Sub_LR(u16 sw);
void Screen_Exit_Check(_TASK *task_ptr, s16 PL_id);
s32 Sound_Cursor_Sub(s16 PL_id);
void SD_Move_Sub_LR(u16 sw);
void Setup_Sound_Mode(s8 last_mode);

// The setting pages: rows per direction page and each [page][row]'s highest value.
extern const u8 Page_Data[10];
extern const u8 Dir_Menu_Max_Data[10][7];
// The page shown, the page the objects were built for, the highest page and
// the navigation row.
extern u8 Menu_Page, Menu_Page_Buff, Page_Max, Menu_Max;

// The system-direction list, the direction pages and the extra options.
s32 System_Dir_Move_Sub(s16 PL_id);
void Setup_Next_Page(_TASK *task_ptr);
void Dir_Move_Sub(_TASK *task_ptr, s16 PL_id);
void Dir_Move_Sub_LR(u16 sw);
void Ex_Move_Sub_LR(u16 sw, s16 PL_id);
