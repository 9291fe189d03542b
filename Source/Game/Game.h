// The game task's mode state machine and the mode variables.
#pragma once
#include "TASK.h"
#include "types.h"

// Step numbers of the game task; [0] top level, [1] phase, [2] and [3] steps.
// Several four-byte step arrays are written as one 32-bit word: use memcpy.
extern u8 G_No[4];
extern u8 E_No[4];
extern u8 C_No[4];
extern u8 S_No[4];
extern s16 G_Timer;
extern s8 Cover_Timer;
// 1 on every logic pass but the last of a frame: nothing is drawn then.
extern u8 No_Trans;
extern u8 Play_Game;
// The battle frame counter.
extern u16 Game_timer;
// 0 arcade, 1 versus, 2 online, 3 normal training, 4 blocking training, 5 replay.
extern u8 Mode_Type;
// 1 when both sides are human.
extern u8 Play_Type;
// Replay state: 0 none, 1 recording, 3 playing back.
extern u8 Play_Mode;
extern s8 Demo_Flag;
// The option set in force (0 to 5).
extern u8 Present_Mode;
// Per side: 1 human, 0 CPU.
extern s8 Operator_Status[2];
extern s16 Control_Time;
extern s16 Round_Level;
extern u8 Allow_a_battle_f;
extern s8 Demo_Time_Stop;
extern s16 Bonus_Game_Flag;
extern s8 Break_Into;
extern s8 Champion;
extern s8 WINNER;
extern s8 LOSER;
extern u16 Keep_Grade[2];
extern u8 Scene_Cut;

// A side asked to break in during a game over.
extern s8 Request_Break[2];
// The game task (slot 5): runs its logic Process_Counter times a frame and
// draws on the last pass.
void Game_Task(_TASK *task_ptr);

extern u8 M_No[4];
// A skip request held over to the next round.
extern s8 Reserve_Cut;
// Hit marks stand still.
extern s8 Pause_Hit_Marks;
// The special challenger's entrance.
extern s8 Appear_VREM;
// Car bonus: exit step and timer unit.
extern u8 Exit_No;
extern s16 Unit_Of_Timer;
// Counts logic passes while the game is not held by the pause (0x81).
extern u32 system_timer;
// A player started a game at the title.
extern s8 Request_G_No;
// Frames left in the current second of the operating clock.
extern s16 Time_in_Time;
// Step arrays of the scenes, next opponent, continue, game over, ranking and demo.
extern u8 SC_No[4];
extern u8 Cont_No[4];
extern u8 GO_No[4];
extern u8 D_No[4];
// Frame counter of the attract screens.
extern s16 D_Timer;
// CPU colour kept for the ladder; -1 none.
extern s16 Stock_Com_Color[2];
extern s8 Last_Player_id;
extern s8 Player_Number;
// Per side and ranking kind: the row the side reached, negative when none.
extern s8 Request_Disp_Rank[2][4];
extern u8 Reset_Bootrom;

void Game(void);
// Leaves the attract loop for the title (also the soft reset's way back).
void Next_Title_Sub(void);
// Per-credit reset.
void Before_Select_Sub(void);
// Resets the battle HUD for a new match.
void Game01_Sub(void);
// One frame of the player-select step and of the battle step (the attract
// demos run them too).
void Game01(void);
void Game02(void);
// Clears a side's record of beaten CPU opponents.
void Clear_Break_Com(s16 side);
// One bonus-stage frame; the result of Game_Management.
s32 Bonus_Sub(void);
s32 Check_Disp_Ranking(void);
s32 Disp_Ranking(void);
void xb_InitSelectWork(void);
