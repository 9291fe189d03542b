// Player select: each side's fighter, super art and colour, and the select's
// exit (stage choice, versus handicap, versus screen).
#pragma once
#include "types.h"

// Fighter number of each side.
extern u8 My_char[2];
// Chosen super art 0..2 of each side.
extern s8 Super_Arts[2];
// Colour variation of each side.
extern s8 Player_Color[2];
// Selects the rank row of the CPU's defence tables.
extern s8 EM_Rank;

// Step numbers: [0] screen set-up, [3] the training pad hand-over.
// (S_No itself is the game task's, Game.h.)
// Face board: [0] its step, [1] 1 while a board slide runs.
extern u8 Face_No[2];
// Select objects: [0] their step.
extern u8 SO_No[2];
// Per side: [0] choice step, [1] super-art step, [2] handicap step, [3] the
// wait flag of the art step.
extern u8 SP_No[2][4];
// The side whose choice step (ID) or art/handicap step (ID2) is running.
extern s16 ID;
extern s8 ID2;
// 1 on the frame the select (exit included) is done.
extern u8 SEL_PL_X;
// [0]: bit 0 side 0 human, bit 1 side 1 human.
extern s8 Select_Status[2];
// The human side when select started: 0, 1 (also with none), 153 both.
extern u8 Aborigine;

// Per side: fighter and super art chosen.
extern s16 Sel_PL_Complete[2];
// 1 freezes the side's choice (during slides and after each decision).
extern s8 Stop_Cursor[2];
extern s16 Sel_Arts_Complete[2];
extern s16 Arts_Y[2];
extern s8 Last_Super_Arts[2];
extern s8 Select_Start[2];
extern s8 Last_My_char[2];
extern s8 Last_My_char2[2];
extern s8 Cursor_X[2];
extern s8 Cursor_Y[2];
// 1 when the side's cursor stepped this frame.
extern s8 Cursor_Move[2];
// Frames until the side's cursor may step again.
extern s8 Cursor_Timer[2];
// Held-direction repeat: active, direction, frames to the next step, index
// into the repeat times.
extern s8 Auto_No[2];
extern s8 Auto_Cursor[2];
extern s8 Auto_Timer[2];
extern s8 Auto_Index[2];
// Buttons collected in the three-frame window of a held-back press.
extern u16 Color7[2];
// Per side: the next entry of its voice row, as an index into
// Voice_Random_Data (flattened).
extern u8 Free_Ptr[2];
// Select timer: two BCD digits, and frames left in the current unit.
extern s8 Select_Timer;
extern s16 Unit_Of_Timer;
// The fighter on each cell of the select grid (rows, columns).
extern s8 ID_of_Face[3][8];
// Face-board slide: the request (1..4) and its delay.
extern s8 Face_MV_Request;
extern s16 Face_MV_Time;

// Exit step 0..9 (the car bonus stage uses it as its own exit step too),
// its wait, and the handicap screen's end countdown.
extern u8 Exit_No;
extern s16 Exit_Timer;
extern s16 S_Timer;
// 1 once the stage is fixed on the handicap screen.
extern u8 Decide_Stage;
// Blink level 0..16 of the stage-choice marker and its step (+1 or -1).
extern u8 hc3alpha;
extern u8 hc3alphaadd;
// The stage chosen for a versus game (20: at random).
extern s8 VS_Stage;

// Constant tables of the select.
extern const s8 Face_Cursor_Data[3][8];
extern const u8 Voice_Random_Data[2][4][3];
extern const s8 Repeat_Time_Data[3];
extern const s8 Repeat_Time_Data_Wife[3];
extern const u8 Arts_Y_Data[3][3];
extern const s16 Correct_Cont_Time_Data[2][16];
extern const u8 Random_Stage_Data[2][32];

// One frame of player select; 1 when the selection is done.
s32 Select_Player(void);
void Setup_Face_ID(void);
// Sets up the select screen's background families (also the menus').
void Setup_BG_General(void);

// Pieces of the select, callable on their own.
void Setup_Select_Status(void);
// Fighter 0 may be chosen once every other fighter's ending mark is set.
void Check_Use_Vosk(void);
// The side's input word of the face grid: new directions (diagonals reduced)
// and buttons, a lone 0x10, 0x40 or 0x200 held back up to three frames.
u16 Deley_Shot_Sub(s16 PL_id);
// Reduces a diagonal to one direction (down-left down, up-right up, others
// to their left or right).
u16 Disposal_Of_Diagonal(u16 sw);
// The cursor and the fighter decision of a side for one frame.
void Sel_PL_Sub(s16 PL_id, u16 sw);
void Sel_PL_Sub_CR(s16 PL_id);
void Sel_PL_Sub_CL(s16 PL_id);
void Sel_PL_Sub_CU(s16 PL_id);
void Sel_PL_Sub_CD(s16 PL_id);
// Held-direction repeat on the face grid and on the art plates.
u16 Auto_Repeat_Sub(s16 PL_id);
u16 Auto_Repeat_Sub_Wife(s16 PL_id);
// The super-art choice of a side for one frame.
void Sel_Arts_Sub(s16 PL_id, u16 sw);
void Setup_Plates(s16 PL_id, s16 Time);
// The continue's CPU time correction of a side.
void Correct_Control_Time(s16 PL_id);
// The training pad hand-over.
void Switch_Work(void);
// The stage of a match between two humans.
s16 Setup_Battle_Country(void);
