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
