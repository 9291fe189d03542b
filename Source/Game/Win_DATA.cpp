// The scenes' work: steps, timers, results and the values the result items
// show.
#include "Win.h"

s16 M_Timer;
u8 WIN_X;
u8 GAME_OVER_X;
u8 CONTINUE_X;
s16 Cont_Timer;
u32 WGJ_Score;
u16 WGJ_Win;
s8 WGJ_Target;
s8 Final_Result_id;
u16 Result_Timer[2];
s8 Best_Grade[2];
