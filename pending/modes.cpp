// Weak stand-ins for the game modes and menus (subsystem 7) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing); a screen that reports its end answers "ended" at once. The change
// that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the game modes, zero until their owners define them.
#include "Game.h"
#include "SYS_sub.h"
#include "menu.h"
#include "Entry.h"
#include "Win.h"
#include "SysDir.h"
#include "sel_pl.h"
#include "Next_CPU.h"
#include "RANKING.h"
#include "n_input.h"
KS_PENDING s8 Final_Result_id;
KS_PENDING u32 WGJ_Score;
KS_PENDING u16 WGJ_Win;
KS_PENDING s8 WGJ_Target;
KS_PENDING u8 My_char[2];
KS_PENDING s8 Super_Arts[2];
KS_PENDING s8 Player_Color[2];
KS_PENDING s8 EM_Rank;
KS_PENDING s8 Player_id;
KS_PENDING s8 COM_id;
KS_PENDING s8 EM_id;
KS_PENDING s16 VS_Index[2];
KS_PENDING u8 EM_History[2][10];
KS_PENDING s8 Break_Com[2][20];
KS_PENDING s8 Completion_Bonus[2][2];
KS_PENDING u8 Introduce_Boss[2][2];
KS_PENDING u8 VREM_Country;
KS_PENDING u8 Introduce_Break_Into[2];
KS_PENDING s8 Used_char[2];
KS_PENDING s8 Last_Selected_EM[2];
KS_PENDING s8 Sel_EM_Complete[2];
KS_PENDING s8 Temporary_EM[2];
KS_PENDING s8 Last_My_char[2];

// Menu states and pages not written yet do nothing.
KS_PENDING void Wait_Replay_Check(_TASK *task_ptr) {}
KS_PENDING s8 VS_Stage;
KS_PENDING s32 Next_CPU(void) { return 0; }
KS_PENDING s32 Next_VREM(void) { return 0; }
KS_PENDING s32 After_Bonus(void) { return 0; }
KS_PENDING s32 Check_Bonus_Stage(void) { return 0; }
KS_PENDING s32 Winner_Scene(void) { return 0; }
KS_PENDING s32 Loser_Scene(void) { return 0; }
KS_PENDING s32 Game_Over(void) { return 0; }
KS_PENDING s32 Continue_Scene(void) { return 0; }
// Waits count down without a button.
KS_PENDING s8 Reserve_Cut;
KS_PENDING u8 Continue_Coin2[2];
KS_PENDING s8 Continue_Count_Down[2];
KS_PENDING u8 Stage_Continue[2];
KS_PENDING u16 Result_Timer[2];
KS_PENDING u8 Stock_My_char[2];
KS_PENDING s8 Stock_Player_Color[2];
KS_PENDING u8 Battle_Country;
KS_PENDING s8 Best_Grade[2];

#include "Next_CPU.h"
#include "Win.h"
KS_PENDING s16 Target_BG_X[6];
KS_PENDING s16 Offset_BG_X[6];
KS_PENDING s8 Cut_Scroll;

#include "sel_pl.h"

#include "Next_CPU.h"
KS_PENDING s32 Auto_Cut_Sub(void) { return 0; }

// A side's record of beaten CPU opponents, cleared by the select demo.
KS_PENDING void Clear_Break_Com(s16 side) {}
// The arcade ladder: colour, candidate tables and the first CPU choice (done
// at once without it).
KS_PENDING s32 Setup_PL_Color(s16 PL_id, u16 sw) { return 0; }
KS_PENDING void Initialize_EM_Candidate(s16 PL_id) {}
KS_PENDING void Check_Same_CPU(s16 PL_id) {}
KS_PENDING s32 Select_CPU_First(void) { return 1; }
