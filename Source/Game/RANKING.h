// Ranking tables and screens: the four tables of five rows (scores, wins,
// CPU grades, grades), the insertion of a finished run, and the ranking
// screen after a game over and in the attract loop.
#pragma once
#include "SYS_sub.h"
#include "types.h"

// First row of each table in Ranking_Data.
enum { RANK_SCORE = 0, RANK_WINS = 5, RANK_CPU_GRADE = 10, RANK_GRADE = 15, RANK_ROWS = 5 };

// Per player: the candidate row of the run that just ended.
extern RANK_DATA Present_Data[2];
// Per player and table: the row (0-4) the player's run holds, -1 when none.
extern s8 Rank_In[2][4];
// First row of the table shown (0, 5, 10 or 15).
extern s8 Rank_Type;
// The rows the shown table holds for players 1 and 2; 5 or more: none.
extern u8 Present_Rank[2];
// 1 in the frame the ranking screen has finished.
extern s16 Ranking_X;
// Layout work: the row laid out, the pen and the objects placed in the row.
extern s16 Rank;
extern s16 Rank_Pos_X, Rank_Pos_Y;
extern s16 Rank_X;

// Where the champion group's pieces lie, relative to the group's origin
// (X in the game-over variant, X + 384 in the attract variant, and Y):
// the three frame pieces (family 24 patterns 10, 13, 7) and the pen of the
// name (the face and the score or wins follow it as in a row).
extern const s16 Champion_Frame_Pos[3][2];
extern const s16 Champion_Name_Pos[2];

// One frame of the ranking screen; 1 when it has finished.
s32 Ranking(void);
// Offers the player's finished run to the four tables: 1 when the run holds
// a marked row in any of them (a name entry follows), else 0.
s32 Check_Ranking(s16 PL_id);
s32 Check_Sort_Score(s16 PL_id);
s32 Check_Sort_Wins(s16 PL_id);
s32 Check_Sort_CPU_Grade(s16 PL_id);
s32 Check_Sort_Grade(s16 PL_id);
// 1 when the candidate ranks above that row (0-4) of the table.
s32 Check_CPU_Grade_Score(s16 PL_id, s16 row);
s32 Check_Grade_Score(s16 PL_id, s16 row);
// The other player's row in table `kind` (0-3) after a row was inserted at
// the player's row.
s32 Check_Partners_Rank(s16 kind, s16 PL_id);
// No table marked or requested for the player.
void Clear_Disp_Ranking(s16 PL_id);
