// The entry task: break-ins and continues.
#pragma once
#include "TASK.h"
#include "types.h"

// Non-zero forbids a new challenger to break in.
extern u8 Extra_Break;
// X cell of each side's prompts.
extern s16 DE_X[2];
// Continues and joins used per side.
extern u8 Continue_Coin[2];
// Continue countdown digit.
extern s8 Continue_Count[2];
// Per side: ignore joins against this loser.
extern s8 Ignore_Entry[2];

// The entry task (slot 1): starts, joins and continues.
void Entry_Task(_TASK *task_ptr);

// Per side: entry state words, ranking entry, coins of this credit, the
// lose-screen flag, the continue count-down and the side that entered last.
extern u8 E_Number[2][4];
extern s8 Rank_In[2][4];
extern u8 Continue_Coin2[2];
extern s8 E_07_Flag[2];
extern s8 Continue_Count_Down[2];
extern s8 New_Challenger;
