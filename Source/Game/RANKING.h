// Ranking tables and screens.
#pragma once
#include "types.h"

// Per side and kind: the row reached in the ranking, negative when none.
extern s8 Rank_In[2][4];
// First row of the ranking shown.
extern s8 Rank_Type;
extern s8 Present_Rank[2];
// One frame of the ranking screen; 1 when it has ended.
s32 Ranking(void);
// 1 when the side's run entered a ranking (Rank_In says where).
s32 Check_Ranking(s16 PL_id);
void Clear_Disp_Ranking(s16 PL_id);
