// The entry task's work. Kept apart from the code so that a module reading
// it does not link the entry task.
#include "Entry.h"

s16 E_Timer;
u8 E_Number[2][4];
s16 ENTRY_X;
s8 New_Challenger;
u8 Extra_Break;
s8 Ignore_Entry[2];
s8 E_07_Flag[2];
s8 Continue_Count[2];
u8 Continue_Cut[2];
s8 Personal_Timer[2];
u8 Continue_Coin[2];
u8 Continue_Coin2[2];
s8 Continue_Count_Down[2];
s8 Naming_Cut[2];
u8 F_No0[2];
u8 F_No1[2];
u8 F_No2[2];
u8 F_No3[2];
s16 F_Timer[2];
u8 Personal_Disp_Flag[2];
s16 DE_X[2];
s16 Insert_Y;
s8 Request_E_No;

