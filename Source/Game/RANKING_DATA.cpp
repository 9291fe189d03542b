// The ranking screen's work and the run's candidate rows, kept apart from the
// code so that a module reading them does not link the screen.
#include "RANKING.h"

RANK_DATA Present_Data[2];
s8 Rank_In[2][4];
s8 Rank_Type;
u8 Present_Rank[2];
s16 Ranking_X;
s16 Rank;
s16 Rank_Pos_X, Rank_Pos_Y;
s16 Rank_X;
s16 D_Timer;
