// The one form of every CPU script: a script is a run of constant step
// records, each step one call of a step primitive with its argument words,
// and one runner executes the current step of a script per call.
#pragma once
#include "types.h"

struct PLW;

// One step: the primitive's number (CS_*), its argument count, up to 12
// argument words kept as 16-bit patterns (the runner hands each to the
// primitive as its parameter's type) and the 1-based position of the one
// argument that is the side's current M_Lv instead of a word (0: none).
typedef struct CPU_STEP {
    u8 primitive;
    u8 argc;
    u16 arg[12];
    u8 mlv_arg;
    u8 reserved_27;
} CPU_STEP;
KS_SIZE(CPU_STEP, 28);

// A step of a table: CS_STEP(primitive, argument count, words...), and
// CS_STEP_MLV(primitive, argument count, position of the M_Lv argument,
// words...) for a step whose one argument is the side's current M_Lv.
#define CS_STEP(name, argc, ...) {CS_##name, argc, {__VA_ARGS__}, 0, 0}
#define CS_STEP_MLV(name, argc, mlv, ...) {CS_##name, argc, {__VA_ARGS__}, mlv, 0}

// One script: its steps are steps[first] .. steps[first + count - 1] of its
// table's step array (tables link by index, so they hold no pointer).
typedef struct CPU_SCRIPT {
    u16 first;
    u8 count;
    u8 reserved_3;
} CPU_SCRIPT;
KS_SIZE(CPU_SCRIPT, 4);

// Numbers of the step primitives a step may name. End_Pattern has none: it is
// what the runner calls past a script's last step.
constexpr u8 CS_Next_Be_Passive = 0;
constexpr u8 CS_Turn_Over_On = 1;
constexpr u8 CS_Pierce_On = 2;
constexpr u8 CS_Next_Another_Menu = 3;
constexpr u8 CS_Branch_Unit_Area = 4;
constexpr u8 CS_Check_SA = 5;
constexpr u8 CS_Check_EX = 6;
constexpr u8 CS_Check_SA_Full = 7;
constexpr u8 CS_Check_BOSS = 8;
constexpr u8 CS_Check_BOSS_EX = 9;
constexpr u8 CS_Com_Random_Select = 10;
constexpr u8 CS_Lever_On = 11;
constexpr u8 CS_Lever_Off = 12;
constexpr u8 CS_Only_Shot = 13;
constexpr u8 CS_Wait = 14;
constexpr u8 CS_Look = 15;
constexpr u8 CS_Branch_Wait_Area = 16;
constexpr u8 CS_Keep_Status = 17;
constexpr u8 CS_Wait_Lie = 18;
constexpr u8 CS_Wait_Get_Up = 19;
constexpr u8 CS_Wait_Attack_Complete = 20;
constexpr u8 CS_Normal_Attack = 21;
constexpr u8 CS_Normal_Attack_SP = 22;
constexpr u8 CS_Lever_Attack = 23;
constexpr u8 CS_Lever_Attack_SP = 24;
constexpr u8 CS_Adjust_Attack = 25;
constexpr u8 CS_Short_Range_Attack = 26;
constexpr u8 CS_Provoke = 27;
constexpr u8 CS_Command_Attack = 28;
constexpr u8 CS_J_Command_Attack = 29;
constexpr u8 CS_Rapid_Command_Attack = 30;
constexpr u8 CS_Check_Store_Lever = 31;
constexpr u8 CS_Setup_KARROW_LEVEL = 32;
constexpr u8 CS_Push_Shot = 33;
constexpr u8 CS_Walk = 34;
constexpr u8 CS_Approach_Walk = 35;
constexpr u8 CS_Keep_Away = 36;
constexpr u8 CS_Jump = 37;
constexpr u8 CS_Hi_Jump = 38;
constexpr u8 CS_Jump_Attack = 39;
constexpr u8 CS_Hi_Jump_Attack = 40;
constexpr u8 CS_Jump_Attack_Term = 41;
constexpr u8 CS_Hi_Jump_Attack_Term = 42;
constexpr u8 CS_Jump_Command_Attack_Term = 43;
constexpr u8 CS_Hi_Jump_Command_Attack_Term = 44;
constexpr u8 CS_KAMBU_JA_Term = 45;
constexpr u8 CS_KAMBU_HJA_Term = 46;
constexpr u8 CS_KAMBU_JCA_Term = 47;
constexpr u8 CS_KAMBU_HJCA_Term = 48;
constexpr u8 CS_SA_Term = 49;
constexpr u8 CS_EM_Term = 50;
constexpr u8 CS_SHELL_Term = 51;
constexpr u8 CS_ETC_Term = 52;
constexpr u8 CS_Search_Back_Term = 53;
constexpr u8 CS_Forced_Guard = 54;
constexpr u8 CS_VS_Jump_Guard = 55;
constexpr u8 CS_Next_Be_Flip = 56;
constexpr u8 CS_PRIMITIVES = 57;

// Runs step CP_Index[id][0] of the script, or End_Pattern when the step
// number is at or past the script's count (255 after an abort included).
// It never touches the step counter: only the primitives advance it.
void Com_Run_Script(struct PLW *wk, const CPU_SCRIPT *script, const CPU_STEP *steps);
// Calls the step's primitive with its words; a number that names no
// primitive runs End_Pattern instead.
void Com_Run_Step(struct PLW *wk, const CPU_STEP *step);

// The step primitives, with the parameter types the runner passes.
void End_Pattern(struct PLW *wk);
void Next_Be_Passive(struct PLW *wk, s32 unused);
void Turn_Over_On(struct PLW *wk);
void Pierce_On(struct PLW *wk);
void Next_Another_Menu(struct PLW *wk, s16 Next_Action, u16 Next_Menu);
void Branch_Unit_Area(struct PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03);
void Check_SA(struct PLW *wk, s16 Next_Action, s16 Next_Menu);
void Check_EX(struct PLW *wk, s16 Next_Action, s16 Next_Menu);
void Check_SA_Full(struct PLW *wk, s16 Next_Action, s16 Next_Menu);
void Check_BOSS(struct PLW *wk, u32 Next_Action, u16 Next_Menu);
void Check_BOSS_EX(struct PLW *wk, u32 Next_Action, u16 Next_Menu);
void Com_Random_Select(struct PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03, s16 Rnd_Type);
void Lever_On(struct PLW *wk, u16 LR_Lever, u16 UD_Lever);
void Lever_Off(struct PLW *wk);
void Only_Shot(struct PLW *wk, s16 Lever_Data);
void Wait(struct PLW *wk, s16 Time);
void Look(struct PLW *wk, s16 Time);
void Branch_Wait_Area(struct PLW *wk, s16 Time_00, s16 Time_01, s16 Time_02, s16 Time_03);
void Keep_Status(struct PLW *wk, u16 Lever_Data, s16 Option_Data);
void Wait_Lie(struct PLW *wk, u16 Lever_Data);
void Wait_Get_Up(struct PLW *wk, u16 Lever_Data, s16 Option);
void Wait_Attack_Complete(struct PLW *wk, u16 Lever_Data, s16 Option);
void Normal_Attack(struct PLW *wk, s16 Reaction, u16 Lever_Data);
void Normal_Attack_SP(struct PLW *wk, s16 Reaction, u16 Lever_Data, s16 Time);
void Lever_Attack(struct PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data);
void Lever_Attack_SP(struct PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data, s16 Time);
void Adjust_Attack(struct PLW *wk, s16 Reaction, u16 Lever_Data);
void Short_Range_Attack(struct PLW *wk, s16 Reaction, u16 Lever_Data, s16 Next_Action, s16 Next_Menu);
void Provoke(struct PLW *wk, s16 Lever);
void Command_Attack(struct PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot);
void J_Command_Attack(struct PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot);
void Rapid_Command_Attack(struct PLW *wk, s16 Reaction, u16 Tech_Number, s16 Shot, u16 Time);
void Check_Store_Lever(struct PLW *wk, u16 Tech_Number, s16 Next_Action, s16 Next_Menu);
void Setup_KARROW_LEVEL(struct PLW *wk);
void Push_Shot(struct PLW *wk, s16 Power_Level);
void Walk(struct PLW *wk, u16 Lever, s16 Time, s16 unused);
void Approach_Walk(struct PLW *wk, s16 Target_Pos, s16 Option);
void Keep_Away(struct PLW *wk, s16 Target_Pos, s16 Option);
void Jump(struct PLW *wk, s16 Jump_Dir);
void Hi_Jump(struct PLW *wk, s16 Pl_Number, s16 Jump_Dir);
void Jump_Attack(struct PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir);
void Hi_Jump_Attack(struct PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir);
void Jump_Attack_Term(struct PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir, s16 Range_JX, s16 Range_JY, s16 J_Lever_Data);
void Hi_Jump_Attack_Term(struct PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir, s16 Range_JX, s16 Range_JY, u16 J_Lever_Data);
void Jump_Command_Attack_Term(struct PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY, s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD);
void Hi_Jump_Command_Attack_Term(struct PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY, s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD);
void KAMBU_JA_Term(struct PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data, s16 RJX, s16 RJY, u16 JLD);
void KAMBU_HJA_Term(struct PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data, s16 RJX, s16 RJY, u16 JLD);
void KAMBU_JCA_Term(struct PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD);
void KAMBU_HJCA_Term(struct PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD);
void SA_Term(struct PLW *wk, u16 SA0, u16 SA1, u16 SA2, u16 Term_No);
void EM_Term(struct PLW *wk, s16 Range_X, s16 Range_Y, s16 Exit_Number, s16 Next_Action, s16 Next_Menu);
void SHELL_Term(struct PLW *wk, s16 Next_Command, s16 Exit_Number, s16 Next_Action, s16 Next_Menu, s16 unused);
void ETC_Term(struct PLW *wk, s16 Exit_No, u32 Next_Action, u16 Next_Menu);
void Search_Back_Term(struct PLW *wk, s16 Move_Value, s16 Next_Action, s16 Next_Menu);
void Forced_Guard(struct PLW *wk, s16 Guard_Type);
void VS_Jump_Guard(struct PLW *wk);
void Next_Be_Flip(struct PLW *wk, s16 xx);
