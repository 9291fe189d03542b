// The game task's work: step arrays, timers and the mode state. Kept apart
// from the code so that a module reading them does not link the game task.
#include "Game.h"
#include "Next_CPU.h"
#include "ENDING.h"

u8 G_No[4];
u8 E_No[4];
u8 C_No[4];
u8 S_No[4];
u8 M_No[4];
u8 SC_No[4];
u8 Cont_No[4];
u8 GO_No[4];
u8 D_No[4];
s16 G_Timer;
s8 Cover_Timer;
u8 No_Trans;
u8 Play_Game;
u32 system_timer;
u16 Game_timer;
s8 Request_G_No;
u8 Mode_Type;
u8 Play_Type;
u8 Play_Mode;
s8 Demo_Flag;
u8 Present_Mode;
s8 Operator_Status[2];
s16 Control_Time;
s16 Time_in_Time;
s16 Round_Level;
u8 Allow_a_battle_f;
s8 Demo_Time_Stop;
u8 Bonus_Type;
s16 Bonus_Game_Flag;
s8 Request_Break[2];
s8 Break_Into;
s8 Champion;
s8 WINNER;
s8 LOSER;
s8 Reserve_Cut;
u16 Keep_Grade[2];
s16 Stock_Com_Color[2];
s8 Stock_Com_Arts[2];
s8 Last_Player_id;
s8 Player_Number;
u8 Scene_Cut;
// The fighter whose ending plays: the winner of a finished arcade run.
u8 End_PL;
s8 Request_Disp_Rank[2][4];
u8 Reset_Bootrom;

