// Winner, loser, game-over and continue scenes.
#pragma once
#include "types.h"

// The stored final result.
extern s8 Final_Result_id;
// The other values the result items show.
extern u32 WGJ_Score;
extern u16 WGJ_Win;
extern s8 WGJ_Target;

// Per side: best grade in two-player play.
extern s8 Best_Grade[2];
s32 Winner_Scene(void);
s32 Loser_Scene(void);
s32 Game_Over(void);
s32 Continue_Scene(void);

// Per background layer: where its scroll stops, as a target and an offset.
extern s16 Target_BG_X[6];
extern s16 Offset_BG_X[6];

// Each scene's end flag (set on the frame it has ended), the scene timers and
// per side the frames the final result stays up.
extern u8 WIN_X;
extern u8 GAME_OVER_X;
extern u8 CONTINUE_X;
extern s16 M_Timer;
extern s16 Cont_Timer;
extern u16 Result_Timer[2];

// The background kind of each fighter's winner screen.
extern const u8 PL_Color_Data[20];

// The win count, the final result and the continue screen's objects.
void Setup_Wins_OBJ(void);
void Setup_Result_OBJ(void);
void Setup_Continue_OBJ(void);
// Screen plate `slot` with a command and its delay.
void Order_Plate(s16 slot, u8 command, u8 timer);
// The winner's colour background with the layers of the scenes.
void Setup_Winner_BG(void);
