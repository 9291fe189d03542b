// One frame of two CPU sides in the reaction mode, through the dispatchers
// and the interpreter, beside
// counting fakes of the step primitives: a step lasts 1 to 4 calls by its
// first word, a step linking to a reaction slot takes the link on every other
// call, the end of a script starts the next slot, and a finished step asks
// for the second pass. Worst variant: every step finishes at once (two passes
// per side every frame). Baseline: the same fake calls with the same words
// replayed from a recorded list, without tables or interpreter.
// Tables: fighters 7 and 8 (the largest of the first ten), 11 and 14 (the
// largest of all: 255 and 253 slots, 627 and 798 steps), or both sides
// moving on to the next of the twenty fighters whenever a script ends.
// Goal: the interpreter's share at most 0.002 % (about 340 ns) of a frame.
#include <benchmark/benchmark.h>
#include <string.h>
#include <vector>

#include "CPU.h"
#include "PLCNT.h"
#include "passive.h"

// State shared by pass, the dispatchers and the fakes, one row per side. CP_No[id][0] is 6 while a
// script runs, and any other value makes pass start the next slot. In CP_Index[id], entry 0 is
// advanced when a step finishes and entry 1 counts the calls the current step has had.
u8 CP_No[2][4];
u8 CP_Index[2][8];
u16 Pattern_Index[2];
u16 M_Lv[2];
// Set by a finished step and cleared by frame before each side's first pass, so it tells frame
// whether that side needs a second one.
s8 Disposal_Again[2];
// Counts a side's step calls, ends of scripts excepted. Only its lowest bit is read, to decide
// whether a link is taken.
s16 Timer_00[2];

namespace {

// One recorded fake call, holding what bench_step needs to repeat it. The side number stands in
// for the PLW pointer, because bench_step reads nothing but wu.id from it.
struct Call {
    s16 side;
    s16 primitive;
    u16 first_word;
    s32 next_action;
    u16 menu;
};

PLW s_side[2];
bool s_worst;
// Null except while BM_Baseline records. Timed frames of both benchmarks therefore pay for the
// same single pointer test and never for a growing vector.
std::vector<Call> *s_record;

}  // namespace

// Common body of all the fakes. It records the call if asked, then either ends the script, leaves
// the step unfinished, or finishes it by following a link or moving on to the next step.
static void bench_step(PLW *wk, s32 primitive, u16 first_word, s32 next_action, u16 menu) {
    s16 id = wk->wu.id;
    // Recording comes before the early returns, so unfinished steps and script ends are replayed
    // as well.
    if (s_record) s_record->push_back(Call{id, (s16)primitive, first_word, next_action, menu});
    // The end of a script leaves Disposal_Again alone. If it comes in the first pass there is no
    // second one, and the next slot starts on the following frame.
    if (primitive < 0) {
        CP_No[id][0] = 1;
        return;
    }
    Timer_00[id]++;
    // The low two bits of the first word give the length. A word of 6 has low bits 2, so the step
    // returns early on its first two calls and finishes on the third; a word of 0 finishes at
    // once, as in the worst variant.
    s32 last = s_worst ? 1 : 1 + (first_word & 3);
    if (++CP_Index[id][1] < last) return;
    // A link needs action 6 and a menu other than 255, which lies outside even the largest table,
    // whose slots run from 0 to 254. The parity is that of all the side's step calls, not of its
    // links alone: a step finishing on the side's 5th call links, on its 6th it falls through.
    // This way both paths are exercised.
    if (next_action == 6 && menu != 255 && (Timer_00[id] & 1)) {
        // CP_No stays 6 here, so pass does not advance the slot again and the next pass enters the
        // linked script at its first step.
        Pattern_Index[id] = menu;
        memset(CP_Index[id], 0, 4);
    } else {
        CP_Index[id][0]++;
        // The call count must return to 0, or the following step would inherit it and finish too
        // early.
        CP_Index[id][1] = 0;
    }
    // Reached only by a finished step, whether it linked or moved on. An unfinished one returns
    // earlier and so costs its side a single pass.
    Disposal_Again[id] = 1;
}

// The negative primitive marks the end of a script; the other fakes pass their CS_ constant.
void End_Pattern(PLW *wk) { bench_step(wk, -1, 0, 0, 0); }
// Each fake from here on forwards its first argument as the first word, whatever its name, and
// drops the arguments that bench_step has no use for. Those without arguments pass 0 and so finish
// on their first call in both variants.
void Next_Be_Passive(PLW *wk, s32 unused) { bench_step(wk, CS_Next_Be_Passive, (u16)unused, 0, 0); }
void Turn_Over_On(PLW *wk) { bench_step(wk, CS_Turn_Over_On, 0, 0, 0); }
void Pierce_On(PLW *wk) { bench_step(wk, CS_Pierce_On, 0, 0, 0); }
// The action doubles as the first word, so a step with action 6 lasts 3 calls outside the worst
// variant before its link is considered.
void Next_Another_Menu(PLW *wk, s16 Next_Action, u16 Next_Menu) { bench_step(wk, CS_Next_Another_Menu, (u16)Next_Action, (s32)Next_Action, (u16)Next_Menu); }
// Of the four menus only the first can be linked to; no area is evaluated. Com_Random_Select is
// treated the same way, which keeps runs repeatable.
void Branch_Unit_Area(PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03) { bench_step(wk, CS_Branch_Unit_Area, (u16)Next_Action, (s32)Next_Action, (u16)Menu_00); }
void Check_SA(PLW *wk, s16 Next_Action, s16 Next_Menu) { bench_step(wk, CS_Check_SA, (u16)Next_Action, (s32)Next_Action, (u16)Next_Menu); }
void Check_EX(PLW *wk, s16 Next_Action, s16 Next_Menu) { bench_step(wk, CS_Check_EX, (u16)Next_Action, (s32)Next_Action, (u16)Next_Menu); }
void Check_SA_Full(PLW *wk, s16 Next_Action, s16 Next_Menu) { bench_step(wk, CS_Check_SA_Full, (u16)Next_Action, (s32)Next_Action, (u16)Next_Menu); }
void Check_BOSS(PLW *wk, u32 Next_Action, u16 Next_Menu) { bench_step(wk, CS_Check_BOSS, (u16)Next_Action, (s32)Next_Action, (u16)Next_Menu); }
void Check_BOSS_EX(PLW *wk, u32 Next_Action, u16 Next_Menu) { bench_step(wk, CS_Check_BOSS_EX, (u16)Next_Action, (s32)Next_Action, (u16)Next_Menu); }
void Com_Random_Select(PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03, s16 Rnd_Type) { bench_step(wk, CS_Com_Random_Select, (u16)Next_Action, (s32)Next_Action, (u16)Menu_00); }
void Lever_On(PLW *wk, u16 LR_Lever, u16 UD_Lever) { bench_step(wk, CS_Lever_On, (u16)LR_Lever, 0, 0); }
void Lever_Off(PLW *wk) { bench_step(wk, CS_Lever_Off, 0, 0, 0); }
void Only_Shot(PLW *wk, s16 Lever_Data) { bench_step(wk, CS_Only_Shot, (u16)Lever_Data, 0, 0); }
// The time is not counted in frames: a wait of 30 lasts 3 calls, since 30 & 3 is 2.
void Wait(PLW *wk, s16 Time) { bench_step(wk, CS_Wait, (u16)Time, 0, 0); }
void Look(PLW *wk, s16 Time) { bench_step(wk, CS_Look, (u16)Time, 0, 0); }
void Branch_Wait_Area(PLW *wk, s16 Time_00, s16 Time_01, s16 Time_02, s16 Time_03) { bench_step(wk, CS_Branch_Wait_Area, (u16)Time_00, 0, 0); }
void Keep_Status(PLW *wk, u16 Lever_Data, s16 Option_Data) { bench_step(wk, CS_Keep_Status, (u16)Lever_Data, 0, 0); }
void Wait_Lie(PLW *wk, u16 Lever_Data) { bench_step(wk, CS_Wait_Lie, (u16)Lever_Data, 0, 0); }
void Wait_Get_Up(PLW *wk, u16 Lever_Data, s16 Option) { bench_step(wk, CS_Wait_Get_Up, (u16)Lever_Data, 0, 0); }
void Wait_Attack_Complete(PLW *wk, u16 Lever_Data, s16 Option) { bench_step(wk, CS_Wait_Attack_Complete, (u16)Lever_Data, 0, 0); }
void Normal_Attack(PLW *wk, s16 Reaction, u16 Lever_Data) { bench_step(wk, CS_Normal_Attack, (u16)Reaction, 0, 0); }
void Normal_Attack_SP(PLW *wk, s16 Reaction, u16 Lever_Data, s16 Time) { bench_step(wk, CS_Normal_Attack_SP, (u16)Reaction, 0, 0); }
void Lever_Attack(PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data) { bench_step(wk, CS_Lever_Attack, (u16)Reaction, 0, 0); }
void Lever_Attack_SP(PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data, s16 Time) { bench_step(wk, CS_Lever_Attack_SP, (u16)Reaction, 0, 0); }
void Adjust_Attack(PLW *wk, s16 Reaction, u16 Lever_Data) { bench_step(wk, CS_Adjust_Attack, (u16)Reaction, 0, 0); }
// Here the length comes from the reaction, while the link comes from the last two arguments. The
// other fakes whose action is not their first argument follow the same split.
void Short_Range_Attack(PLW *wk, s16 Reaction, u16 Lever_Data, s16 Next_Action, s16 Next_Menu) { bench_step(wk, CS_Short_Range_Attack, (u16)Reaction, (s32)Next_Action, (u16)Next_Menu); }
void Provoke(PLW *wk, s16 Lever) { bench_step(wk, CS_Provoke, (u16)Lever, 0, 0); }
void Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) { bench_step(wk, CS_Command_Attack, (u16)Reaction, 0, 0); }
void J_Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) { bench_step(wk, CS_J_Command_Attack, (u16)Reaction, 0, 0); }
void Rapid_Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Shot, u16 Time) { bench_step(wk, CS_Rapid_Command_Attack, (u16)Reaction, 0, 0); }
void Check_Store_Lever(PLW *wk, u16 Tech_Number, s16 Next_Action, s16 Next_Menu) { bench_step(wk, CS_Check_Store_Lever, (u16)Tech_Number, (s32)Next_Action, (u16)Next_Menu); }
void Setup_KARROW_LEVEL(PLW *wk) { bench_step(wk, CS_Setup_KARROW_LEVEL, 0, 0, 0); }
void Push_Shot(PLW *wk, s16 Power_Level) { bench_step(wk, CS_Push_Shot, (u16)Power_Level, 0, 0); }
void Walk(PLW *wk, u16 Lever, s16 Time, s16 unused) { bench_step(wk, CS_Walk, (u16)Lever, 0, 0); }
void Approach_Walk(PLW *wk, s16 Target_Pos, s16 Option) { bench_step(wk, CS_Approach_Walk, (u16)Target_Pos, 0, 0); }
void Keep_Away(PLW *wk, s16 Target_Pos, s16 Option) { bench_step(wk, CS_Keep_Away, (u16)Target_Pos, 0, 0); }
void Jump(PLW *wk, s16 Jump_Dir) { bench_step(wk, CS_Jump, (u16)Jump_Dir, 0, 0); }
void Hi_Jump(PLW *wk, s16 Pl_Number, s16 Jump_Dir) { bench_step(wk, CS_Hi_Jump, (u16)Pl_Number, 0, 0); }
void Jump_Attack(PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir) { bench_step(wk, CS_Jump_Attack, (u16)Reaction, 0, 0); }
void Hi_Jump_Attack(PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir) { bench_step(wk, CS_Hi_Jump_Attack, (u16)Reaction, 0, 0); }
void Jump_Attack_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir, s16 Range_JX, s16 Range_JY, s16 J_Lever_Data) { bench_step(wk, CS_Jump_Attack_Term, (u16)Range_X, 0, 0); }
void Hi_Jump_Attack_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir, s16 Range_JX, s16 Range_JY, u16 J_Lever_Data) { bench_step(wk, CS_Hi_Jump_Attack_Term, (u16)Range_X, 0, 0); }
void Jump_Command_Attack_Term(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY, s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD) { bench_step(wk, CS_Jump_Command_Attack_Term, (u16)Reaction, 0, 0); }
void Hi_Jump_Command_Attack_Term(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY, s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD) { bench_step(wk, CS_Hi_Jump_Command_Attack_Term, (u16)Reaction, 0, 0); }
void KAMBU_JA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data, s16 RJX, s16 RJY, u16 JLD) { bench_step(wk, CS_KAMBU_JA_Term, (u16)Reaction, 0, 0); }
void KAMBU_HJA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data, s16 RJX, s16 RJY, u16 JLD) { bench_step(wk, CS_KAMBU_HJA_Term, (u16)Reaction, 0, 0); }
void KAMBU_JCA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD) { bench_step(wk, CS_KAMBU_JCA_Term, (u16)Reaction, 0, 0); }
void KAMBU_HJCA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD) { bench_step(wk, CS_KAMBU_HJCA_Term, (u16)Reaction, 0, 0); }
void SA_Term(PLW *wk, u16 SA0, u16 SA1, u16 SA2, u16 Term_No) { bench_step(wk, CS_SA_Term, (u16)SA0, 0, 0); }
void EM_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Exit_Number, s16 Next_Action, s16 Next_Menu) { bench_step(wk, CS_EM_Term, (u16)Range_X, (s32)Next_Action, (u16)Next_Menu); }
void SHELL_Term(PLW *wk, s16 Next_Command, s16 Exit_Number, s16 Next_Action, s16 Next_Menu, s16 unused) { bench_step(wk, CS_SHELL_Term, (u16)Next_Command, (s32)Next_Action, (u16)Next_Menu); }
void ETC_Term(PLW *wk, s16 Exit_No, u32 Next_Action, u16 Next_Menu) { bench_step(wk, CS_ETC_Term, (u16)Exit_No, (s32)Next_Action, (u16)Next_Menu); }
void Search_Back_Term(PLW *wk, s16 Move_Value, s16 Next_Action, s16 Next_Menu) { bench_step(wk, CS_Search_Back_Term, (u16)Move_Value, (s32)Next_Action, (u16)Next_Menu); }
void Forced_Guard(PLW *wk, s16 Guard_Type) { bench_step(wk, CS_Forced_Guard, (u16)Guard_Type, 0, 0); }
void VS_Jump_Guard(PLW *wk) { bench_step(wk, CS_VS_Jump_Guard, 0, 0, 0); }
void Next_Be_Flip(PLW *wk, s16 xx) { bench_step(wk, CS_Next_Be_Flip, (u16)xx, 0, 0); }

namespace {

// Counts slots by dividing array sizes, which works only while passive.h declares the tables as
// arrays of known size; a pointer would give a wrong count.
#define KS_SLOTS(nn) (u16)(sizeof(Passive##nn##_Tbl) / sizeof(PASSIVE_SCRIPT))
void (*const s_dispatch[20])(PLW *) = {Passive00, Passive01, Passive02, Passive03, Passive04, Passive05, Passive06,
                                       Passive07, Passive08, Passive09, Passive10, Passive11, Passive12, Passive13,
                                       Passive14, Passive15, Passive16, Passive17, Passive18, Passive19};
// Must keep the order of s_dispatch, because player_number indexes both. A mismatch would let
// Pattern_Index run past the end of the chosen fighter's table.
const u16 s_slots[20] = {KS_SLOTS(00), KS_SLOTS(01), KS_SLOTS(02), KS_SLOTS(03), KS_SLOTS(04),
                         KS_SLOTS(05), KS_SLOTS(06), KS_SLOTS(07), KS_SLOTS(08), KS_SLOTS(09),
                         KS_SLOTS(10), KS_SLOTS(11), KS_SLOTS(12), KS_SLOTS(13), KS_SLOTS(14),
                         KS_SLOTS(15), KS_SLOTS(16), KS_SLOTS(17), KS_SLOTS(18), KS_SLOTS(19)};

// The values equal the benchmarks' second argument and the rows of first in reset, so all three
// have to change together.
enum Tables { PAIR_7_8, PAIR_11_14, ALL_TWENTY };
Tables s_tables;

// Runs one side once, first starting a new script if the last one has ended. Setting CP_No to 6
// keeps the script running over later passes until End_Pattern changes it.
void pass(s32 id) {
    PLW *wk = &s_side[id];
    if (CP_No[id][0] != 6) {
        CP_No[id][0] = 6;
        if (s_tables == ALL_TWENTY) wk->player_number = (s16)((wk->player_number + 1) % 20);
        // Wraps at the slot count of the fighter just chosen, so player_number has to be updated
        // first. With 255 slots, slot 254 is followed by slot 0.
        Pattern_Index[id] = (u16)((Pattern_Index[id] + 1) % s_slots[wk->player_number]);
        memset(CP_Index[id], 0, 4);
    }
    s_dispatch[wk->player_number](wk);
}

// Runs both sides in turn. The flag is not looked at again after the second pass, so a side gets
// at most two passes a frame even if every step finishes at once.
void frame() {
    for (s32 id = 0; id < 2; id++) {
        Disposal_Again[id] = 0;
        pass(id);
        if (Disposal_Again[id]) pass(id);
    }
}

// Both benchmarks start from here because the globals outlive a case; equal arguments then give
// the same sequence of calls. CP_No is left at 0, so the first pass already advances: scripts
// begin at slot 1, and with all twenty tables the sides begin with fighters 1 and 11.
void reset(bool worst, s64 tables) {
    static const s16 first[3][2] = {{7, 8}, {11, 14}, {0, 10}};
    s_tables = (Tables)tables;
    memset(s_side, 0, sizeof s_side);
    s_side[0].wu.id = 0, s_side[1].wu.id = 1;
    s_side[0].player_number = first[tables][0], s_side[1].player_number = first[tables][1];
    memset(CP_No, 0, sizeof CP_No);
    memset(CP_Index, 0, sizeof CP_Index);
    memset(Pattern_Index, 0, sizeof Pattern_Index);
    memset(Timer_00, 0, sizeof Timer_00);
    s_worst = worst;
}

void BM_Frame(benchmark::State &state) {
    reset(state.range(0) != 0, state.range(1));
    for (auto _ : state) {
        frame();
        // Makes the compiler treat the globals as read, so that the frame's stores are not
        // optimised away.
        benchmark::ClobberMemory();
    }
}

// The calls of 4096 frames, replayed frame by frame straight into the fakes.
void BM_Baseline(benchmark::State &state) {
    reset(state.range(0) != 0, state.range(1));
    std::vector<Call> calls;
    // Running totals: frames of 2, 3 and 4 calls give 2, 5 and 9, so the second frame replays
    // calls 2 to 4.
    std::vector<size_t> frame_end;
    s_record = &calls;
    for (s32 f = 0; f < 4096; f++) {
        frame();
        frame_end.push_back(calls.size());
    }
    // Must be cleared before the timed loop, or the replay would append to the very vector it is
    // reading.
    s_record = nullptr;
    size_t f = 0, at = 0;
    for (auto _ : state) {
        for (; at < frame_end[f]; at++) {
            const Call &c = calls[at];
            bench_step(&s_side[c.side], c.primitive, c.first_word, c.next_action, c.menu);
        }
        // Both indices go back together. If only f did, at would already lie past the first
        // frame's end and the replay would make no calls.
        if (++f == frame_end.size()) f = 0, at = 0;
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Second argument: 0 fighters 7 and 8, 1 fighters 11 and 14, 2 all twenty.
BENCHMARK(BM_Frame)->ArgsProduct({{0, 1}, {0, 1, 2}})->ArgNames({"worst", "tables"});
// Uses the same arguments as BM_Frame, so each case has a counterpart to subtract; the difference
// is the cost of the tables, the dispatchers and the interpreter.
BENCHMARK(BM_Baseline)->ArgsProduct({{0, 1}, {0, 1, 2}})->ArgNames({"worst", "tables"});
BENCHMARK_MAIN();
