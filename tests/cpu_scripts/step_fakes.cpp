/*
 * Replaces the step primitives with recorders, so that the script interpreter and the dispatchers
 * can be tested without a fighter engine. Each primitive passes its own number and its arguments
 * to one template, which appends a record to a shared log and then runs an optional hook set by
 * the test. The recorders themselves change no CPU state, so a step that should advance or branch
 * needs the hook to do it. The CPU globals are defined here too, and a reset between tests clears
 * them together with the log and the hook.
 */
#include "step_fakes.h"
#include <cstring>
#include <string>
#include <type_traits>
#include "CPU.h"

// The CPU globals the interpreter, the dispatchers and these fakes use.
u8 CP_No[2][4];
u8 CP_Index[2][8];
u16 Pattern_Index[2];
u16 M_Lv[2];
s8 Disposal_Again[2];
s16 Timer_00[2];

// Grows in call order, for both sides together, until fake_reset empties it.
std::vector<FakeCall> fake_log;
// Stands in for what a primitive would do, such as moving CP_Index on. While it is empty, calls
// are only logged.
std::function<void(PLW *wk, const FakeCall &call)> fake_effect;

// Call it before each test, and set fake_effect afterwards, since the hook is dropped here.
void fake_reset(void) {
    fake_log.clear();
    // A hook that captured an earlier test's local variables by reference would otherwise be
    // called after they are gone.
    fake_effect = nullptr;
    // These are true arrays, so sizeof covers both sides: 8 bytes here and 16 for CP_Index.
    memset(CP_No, 0, sizeof(CP_No));
    memset(CP_Index, 0, sizeof(CP_Index));
    memset(Pattern_Index, 0, sizeof(Pattern_Index));
    memset(M_Lv, 0, sizeof(M_Lv));
    memset(Disposal_Again, 0, sizeof(Disposal_Again));
    memset(Timer_00, 0, sizeof(Timer_00));
}

// The argument types are deduced from what the caller passes, so each primitive has to pass its
// declared parameters straight on. A plain literal would be recorded as a four-byte int instead of
// an s16 or u16.
template <typename... A>
static void fake_call(PLW *wk, int primitive, A... a) {
    // Starts with no arguments; the fold below then appends them from left to right, so their
    // positions agree with prim_param. Values are widened to long long, with signedness and size
    // kept beside them: an s16 of -1 stays -1, while a u16 of 0xFFFF becomes 65535, both with size
    // 2.
    FakeCall c{primitive, wk->wu.id, {}};
    (c.args.push_back(FakeArg{(long long)a, std::is_signed_v<A>, (int)sizeof(A)}), ...);
    // Logged before the hook runs, so if the hook calls another primitive, the outer call still
    // comes first.
    fake_log.push_back(c);
    // The hook gets a reference into the log. If it calls another primitive, the log may grow and
    // move its storage, so it must not use that reference afterwards.
    if (fake_effect) fake_effect(wk, fake_log.back());
}

// Logged as -1, which is no row of prim_info; a test has to handle it before looking up a name.
void End_Pattern(PLW *wk) { fake_call(wk, -1); }
// The unused value is recorded as well, so the argument count equals prim_arity, here 1.
void Next_Be_Passive(PLW *wk, s32 unused) { fake_call(wk, CS_Next_Be_Passive, unused); }
// With no arguments the fold does nothing and the record's list stays empty, matching an arity of
// 0.
void Turn_Over_On(PLW *wk) { fake_call(wk, CS_Turn_Over_On); }
void Pierce_On(PLW *wk) { fake_call(wk, CS_Pierce_On); }
// The two parameters differ in sign: -1 passed for both is logged as -1 and then 65535.
void Next_Another_Menu(PLW *wk, s16 Next_Action, u16 Next_Menu) { fake_call(wk, CS_Next_Another_Menu, Next_Action, Next_Menu); }
void Branch_Unit_Area(PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03) { fake_call(wk, CS_Branch_Unit_Area, Next_Action, Menu_00, Menu_01, Menu_02, Menu_03); }
void Check_SA(PLW *wk, s16 Next_Action, s16 Next_Menu) { fake_call(wk, CS_Check_SA, Next_Action, Next_Menu); }
void Check_EX(PLW *wk, s16 Next_Action, s16 Next_Menu) { fake_call(wk, CS_Check_EX, Next_Action, Next_Menu); }
void Check_SA_Full(PLW *wk, s16 Next_Action, s16 Next_Menu) { fake_call(wk, CS_Check_SA_Full, Next_Action, Next_Menu); }
// The action is a u32 here, not an s16 as in Check_SA, so a -1 arrives as 4294967295 with size 4.
void Check_BOSS(PLW *wk, u32 Next_Action, u16 Next_Menu) { fake_call(wk, CS_Check_BOSS, Next_Action, Next_Menu); }
void Check_BOSS_EX(PLW *wk, u32 Next_Action, u16 Next_Menu) { fake_call(wk, CS_Check_BOSS_EX, Next_Action, Next_Menu); }
// The menus are arguments 1 to 4 and Rnd_Type is argument 5; no choice is made here.
void Com_Random_Select(PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03, s16 Rnd_Type) { fake_call(wk, CS_Com_Random_Select, Next_Action, Menu_00, Menu_01, Menu_02, Menu_03, Rnd_Type); }
void Lever_On(PLW *wk, u16 LR_Lever, u16 UD_Lever) { fake_call(wk, CS_Lever_On, LR_Lever, UD_Lever); }
void Lever_Off(PLW *wk) { fake_call(wk, CS_Lever_Off); }
void Only_Shot(PLW *wk, s16 Lever_Data) { fake_call(wk, CS_Only_Shot, Lever_Data); }
// Returns at once and leaves Timer_00 alone, so a test that wants time to pass has to do that in
// fake_effect.
void Wait(PLW *wk, s16 Time) { fake_call(wk, CS_Wait, Time); }
void Look(PLW *wk, s16 Time) { fake_call(wk, CS_Look, Time); }
void Branch_Wait_Area(PLW *wk, s16 Time_00, s16 Time_01, s16 Time_02, s16 Time_03) { fake_call(wk, CS_Branch_Wait_Area, Time_00, Time_01, Time_02, Time_03); }
// Lever_Data is unsigned here but signed in Only_Shot, so 0x8000 is logged as 32768 here and as
// -32768 there.
void Keep_Status(PLW *wk, u16 Lever_Data, s16 Option_Data) { fake_call(wk, CS_Keep_Status, Lever_Data, Option_Data); }
void Wait_Lie(PLW *wk, u16 Lever_Data) { fake_call(wk, CS_Wait_Lie, Lever_Data); }
void Wait_Get_Up(PLW *wk, u16 Lever_Data, s16 Option) { fake_call(wk, CS_Wait_Get_Up, Lever_Data, Option); }
void Wait_Attack_Complete(PLW *wk, u16 Lever_Data, s16 Option) { fake_call(wk, CS_Wait_Attack_Complete, Lever_Data, Option); }
void Normal_Attack(PLW *wk, s16 Reaction, u16 Lever_Data) { fake_call(wk, CS_Normal_Attack, Reaction, Lever_Data); }
void Normal_Attack_SP(PLW *wk, s16 Reaction, u16 Lever_Data, s16 Time) { fake_call(wk, CS_Normal_Attack_SP, Reaction, Lever_Data, Time); }
void Lever_Attack(PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data) { fake_call(wk, CS_Lever_Attack, Reaction, Lever, Lever_Data); }
void Lever_Attack_SP(PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data, s16 Time) { fake_call(wk, CS_Lever_Attack_SP, Reaction, Lever, Lever_Data, Time); }
void Adjust_Attack(PLW *wk, s16 Reaction, u16 Lever_Data) { fake_call(wk, CS_Adjust_Attack, Reaction, Lever_Data); }
// The last two arguments name a branch target, which is recorded but not followed.
void Short_Range_Attack(PLW *wk, s16 Reaction, u16 Lever_Data, s16 Next_Action, s16 Next_Menu) { fake_call(wk, CS_Short_Range_Attack, Reaction, Lever_Data, Next_Action, Next_Menu); }
void Provoke(PLW *wk, s16 Lever) { fake_call(wk, CS_Provoke, Lever); }
void Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) { fake_call(wk, CS_Command_Attack, Reaction, Tech_Number, Power_Level, Ex_Shot); }
// Has the same parameters as Command_Attack, so only the primitive number tells the two records
// apart.
void J_Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) { fake_call(wk, CS_J_Command_Attack, Reaction, Tech_Number, Power_Level, Ex_Shot); }
void Rapid_Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Shot, u16 Time) { fake_call(wk, CS_Rapid_Command_Attack, Reaction, Tech_Number, Shot, Time); }
void Check_Store_Lever(PLW *wk, u16 Tech_Number, s16 Next_Action, s16 Next_Menu) { fake_call(wk, CS_Check_Store_Lever, Tech_Number, Next_Action, Next_Menu); }
void Setup_KARROW_LEVEL(PLW *wk) { fake_call(wk, CS_Setup_KARROW_LEVEL); }
void Push_Shot(PLW *wk, s16 Power_Level) { fake_call(wk, CS_Push_Shot, Power_Level); }
void Walk(PLW *wk, u16 Lever, s16 Time, s16 unused) { fake_call(wk, CS_Walk, Lever, Time, unused); }
void Approach_Walk(PLW *wk, s16 Target_Pos, s16 Option) { fake_call(wk, CS_Approach_Walk, Target_Pos, Option); }
void Keep_Away(PLW *wk, s16 Target_Pos, s16 Option) { fake_call(wk, CS_Keep_Away, Target_Pos, Option); }
void Jump(PLW *wk, s16 Jump_Dir) { fake_call(wk, CS_Jump, Jump_Dir); }
// Pl_Number comes first, so Jump_Dir is argument 1 here but argument 0 in Jump. Looking it up with
// prim_param avoids the mix-up.
void Hi_Jump(PLW *wk, s16 Pl_Number, s16 Jump_Dir) { fake_call(wk, CS_Hi_Jump, Pl_Number, Jump_Dir); }
void Jump_Attack(PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir) { fake_call(wk, CS_Jump_Attack, Reaction, Time_Data, Lever_Data, Jump_Dir); }
void Hi_Jump_Attack(PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir) { fake_call(wk, CS_Hi_Jump_Attack, Reaction, Time_Data, Lever_Data, Jump_Dir); }
// J_Lever_Data is signed here and unsigned in Hi_Jump_Attack_Term: the bits 0x8010 are logged as
// -32752 here and as 32784 there.
void Jump_Attack_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir, s16 Range_JX, s16 Range_JY, s16 J_Lever_Data) { fake_call(wk, CS_Jump_Attack_Term, Range_X, Range_Y, Reaction, Lever_Data, Jump_Dir, Range_JX, Range_JY, J_Lever_Data); }
void Hi_Jump_Attack_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir, s16 Range_JX, s16 Range_JY, u16 J_Lever_Data) { fake_call(wk, CS_Hi_Jump_Attack_Term, Range_X, Range_Y, Reaction, Lever_Data, Jump_Dir, Range_JX, Range_JY, J_Lever_Data); }
void Jump_Command_Attack_Term(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY, s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD) { fake_call(wk, CS_Jump_Command_Attack_Term, Reaction, Tech_Number, Power_Level, Ex_Shot, RX, RY, Jump_Dir, JRX, JRY, JLD); }
void Hi_Jump_Command_Attack_Term(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY, s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD) { fake_call(wk, CS_Hi_Jump_Command_Attack_Term, Reaction, Tech_Number, Power_Level, Ex_Shot, RX, RY, Jump_Dir, JRX, JRY, JLD); }
void KAMBU_JA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data, s16 RJX, s16 RJY, u16 JLD) { fake_call(wk, CS_KAMBU_JA_Term, Reaction, Jump_Dir, JY, Jump_Dir2, RX, RY, Lever_Data, RJX, RJY, JLD); }
void KAMBU_HJA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data, s16 RJX, s16 RJY, u16 JLD) { fake_call(wk, CS_KAMBU_HJA_Term, Reaction, Jump_Dir, JY, Jump_Dir2, RX, RY, Lever_Data, RJX, RJY, JLD); }
// Takes twelve arguments. Three of them, from Tech_Number at position 6, replace the single
// Lever_Data of KAMBU_JA_Term, so RJX moves from position 7 to 9 and JLD from 9 to 11.
void KAMBU_JCA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD) { fake_call(wk, CS_KAMBU_JCA_Term, Reaction, Jump_Dir, JY, Jump_Dir2, RX, RY, Tech_Number, Power_Level, Ex_Shot, RJX, RJY, JLD); }
void KAMBU_HJCA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD) { fake_call(wk, CS_KAMBU_HJCA_Term, Reaction, Jump_Dir, JY, Jump_Dir2, RX, RY, Tech_Number, Power_Level, Ex_Shot, RJX, RJY, JLD); }
void SA_Term(PLW *wk, u16 SA0, u16 SA1, u16 SA2, u16 Term_No) { fake_call(wk, CS_SA_Term, SA0, SA1, SA2, Term_No); }
// The ranges are only recorded, not tested, so the exit is never taken unless the hook does it.
void EM_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Exit_Number, s16 Next_Action, s16 Next_Menu) { fake_call(wk, CS_EM_Term, Range_X, Range_Y, Exit_Number, Next_Action, Next_Menu); }
void SHELL_Term(PLW *wk, s16 Next_Command, s16 Exit_Number, s16 Next_Action, s16 Next_Menu, s16 unused) { fake_call(wk, CS_SHELL_Term, Next_Command, Exit_Number, Next_Action, Next_Menu, unused); }
// Mixes widths: the recorded sizes are 2, 4 and 2.
void ETC_Term(PLW *wk, s16 Exit_No, u32 Next_Action, u16 Next_Menu) { fake_call(wk, CS_ETC_Term, Exit_No, Next_Action, Next_Menu); }
void Search_Back_Term(PLW *wk, s16 Move_Value, s16 Next_Action, s16 Next_Menu) { fake_call(wk, CS_Search_Back_Term, Move_Value, Next_Action, Next_Menu); }
void Forced_Guard(PLW *wk, s16 Guard_Type) { fake_call(wk, CS_Forced_Guard, Guard_Type); }
void VS_Jump_Guard(PLW *wk) { fake_call(wk, CS_VS_Jump_Guard); }
void Next_Be_Flip(PLW *wk, s16 xx) { fake_call(wk, CS_Next_Be_Flip, xx); }

