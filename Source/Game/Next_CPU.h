// The arcade ladder and the screens between fights.
#pragma once
#include "types.h"

// The human's side.
extern s8 Player_id;
// The CPU's side.
extern s8 COM_id;
// Fighter number of the next CPU opponent.
extern s8 EM_id;
// Ladder position per side.
extern s16 VS_Index[2];
// Fighters beaten in ladder order.
extern u8 EM_History[2][10];
// Beaten flags by fighter number.
extern s8 Break_Com[2][20];
// Super art of this credit's CPU opponents.
extern s8 Stock_Com_Arts[2];
// Bonus stages played per side.
extern s8 Completion_Bonus[2][2];
// Boss speech and music marks.
extern u8 Introduce_Boss[2][2];
// Bonus stage chosen by the ladder.
extern u8 Bonus_Type;
// Stage kept for the special challenger.
extern u8 VREM_Country;

// Per side: continues in this stage, ranks to show, the CPU's colour, result
// timer, the fighter and colour kept for the result screens.
extern u8 Stage_Continue[2];
extern s8 Request_Disp_Rank[2][4];
extern s16 Stock_Com_Color[2];
extern u8 Stock_My_char[2];
extern s8 Stock_Player_Color[2];
// Country of the battle against the special challenger.
extern u8 Battle_Country;
extern u8 Introduce_Break_Into[2];
extern s8 Used_char[2];
extern s8 Last_Selected_EM[2];
extern s8 Sel_EM_Complete[2];
// The candidate plate under the cursor: 1 upper, 2 lower.
extern s8 Temporary_EM[2];
s32 Next_CPU(void);
s32 Next_VREM(void);
s32 After_Bonus(void);
// The first opponent's choice on the player-select screen.
s32 Select_CPU_First(void);

// Ladder records: the pool of candidates while a table is drawn, the two
// candidates per slot (row 0 the upper plate; slot 8 the rival, 9 the boss),
// the two offered now, the confirmed plate and the CPU's colour button.
extern u8 Candidate_Buff[16];
extern u8 EM_Candidate[2][2][10];
extern u8 EM_List[2][2];
extern s16 Com_Color_Shot;

// The screens' result and the start of background layer 3's scroll (their
// timers are the select's, sel_pl.h).
extern u8 SEL_CPU_X;
extern s16 Start_X;

extern const u8 Middle_Class_Boss_Data[20];
extern const u8 Boss_Speech_Data[20][2];
extern const u8 Arts_Rnd_Data[8];
extern const u8 Voice_EM_Random_Data[16];
extern const u8 EM_Select_Voice_Data[4];

// One row of the colour table: the button, then the colours normal, normal
// on a clash, extra, extra on a clash. The last row (button 0) is any other.
typedef struct {
    u16 button;
    s8 colour[4];
} PL_COLOR_ROW;
extern const PL_COLOR_ROW PL_Color_Button_Data[7];

// The ladder's rules.
void Check_Same_CPU(s16 PL_id);
void Initialize_EM_Candidate(s16 PL_id);
void Setup_Candidate_Buff(s16 PL_id);
s16 Check_EM_Buff(s16 ix, s16 ok_zorvek);
s32 Check_EM_Sub(s16 ix, s16 ok_zorvek, s16 Rnd);
void Setup_EM_List(s16 PL_id);
void Sel_CPU_Sub(s16 PL_id, u16 sw);
void Setup_Next_Fighter(void);
void Setup_Com_Arts(void);
void Setup_Com_Color(void);
// A side's colour from the word that chose its fighter.
s32 Setup_PL_Color(s16 PL_id, u16 sw);
s32 Check_Bonus_Stage(void);
s32 Check_Bonus_Type(void);
s32 Check_EM_Speech(void);

// The screens' objects: the beaten opponents' row, the candidates, the VS
// picture's busts and names.
void Setup_History_OBJ(void);
void Setup_Regular_OBJ(s16 PL_id);
void Setup_VS_OBJ(s16 Option);
// 1 when a human side newly pressed a button this frame.
s32 Check_Auto_Cut(void);

// Set while a held button may hurry the screens' scrolls.
extern s8 Cut_Scroll;

// 1 when a human side newly pressed a button this frame (the talk text
// shortens its line).
s32 Auto_Cut_Sub(void);
