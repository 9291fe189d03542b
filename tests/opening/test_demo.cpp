// The attract demo fights over recording fakes of the select and battle
// steps, the wipes and a scripted random source: the direct fight's end by
// decision or time, the select demo's fixed length, the driven side, the
// rows, stages and super arts drawn, and the input scripts' shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPU.h"
#include "DEMO.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "MORLOGO.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "appear.h"
#include "bg.h"
#include "ramcnt.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"

// Neighbour globals.
decltype(Next_Demo) Next_Demo;
decltype(D_No) D_No;
decltype(D_Timer) D_Timer;
decltype(Cover_Timer) Cover_Timer;
decltype(G_No) G_No;
decltype(Game_pause) Game_pause;
decltype(Conclusion_Flag) Conclusion_Flag;
decltype(appear_type) appear_type;
decltype(Control_Time) Control_Time;
decltype(Round_Level) Round_Level;
decltype(Weak_PL) Weak_PL;
decltype(Stop_SG) Stop_SG;
decltype(Stop_Combo) Stop_Combo;
decltype(Disappear_LOGO) Disappear_LOGO;
decltype(Demo_Flag) Demo_Flag;
decltype(Present_Mode) Present_Mode;
decltype(Play_Game) Play_Game;
decltype(Demo_Time_Stop) Demo_Time_Stop;
decltype(My_char) My_char;
decltype(Super_Arts) Super_Arts;
decltype(Player_Color) Player_Color;
decltype(Operator_Status) Operator_Status;
PLW plw[2];
BG bg_w;

namespace {

struct Call {
    int frame;
    std::string text;
};
std::vector<Call> s_calls;
int s_frame;
std::vector<int> s_randoms;  // played in order, then 0
size_t s_random_at;
int s_switch_calls, s_revival_calls;
int s_decide_on_battle_frame;  // Conclusion_Flag set on this Game02 call of step 3 or later (0: never)
int s_battle_calls_in_fight;
int s_select_frames;  // Game01 sets Demo_Time_Stop on this call

void rec(const std::string &text) { s_calls.push_back({s_frame, text}); }

}  // namespace

int random_16(void) {
    int v = s_random_at < s_randoms.size() ? s_randoms[s_random_at] : 0;
    s_random_at++;
    return v;
}
void init_omop(void) { rec("init_omop"); }
void Switch_Screen_Init(void) {
    s_switch_calls = s_revival_calls = 0;
    rec("Switch_Screen_Init");
}
s32 Switch_Screen(u8 type) {
    rec("Switch_Screen " + std::to_string(type));
    return ++s_switch_calls >= 10;
}
s32 Switch_Screen_Revival(u8 type) {
    rec("Switch_Screen_Revival " + std::to_string(type));
    return ++s_revival_calls >= 10;
}
void Purge_texcash_of_list(s16 list) { rec("Purge_texcash_of_list " + std::to_string(list)); }
void Make_texcash_of_list(s16 list) { rec("Make_texcash_of_list " + std::to_string(list)); }
void Game01(void) {
    rec("Game01");
    if (--s_select_frames == 0) Demo_Time_Stop = 1;
}
void Game02(void) {
    rec("Game02");
    if (D_No[1] >= 3 && ++s_battle_calls_in_fight == s_decide_on_battle_frame) Conclusion_Flag = 1;
}
void SsBgmFadeOut(s32 time) { rec("SsBgmFadeOut " + std::to_string(time)); }
void BGM_Stop(void) { rec("BGM_Stop"); }
void Before_Select_Sub(void) { rec("Before_Select_Sub"); }
void Clear_Break_Com(s16 side) { rec("Clear_Break_Com " + std::to_string(side)); }
void grade_check_work_1st_init(s16 ix, s16 ix2) {
    rec("grade_check_work_1st_init " + std::to_string(ix) + "," + std::to_string(ix2));
}

namespace {

class Demo : public ::testing::Test {
  protected:
    void SetUp() override {
        s_calls.clear();
        s_frame = 0;
        s_randoms.clear();
        s_random_at = 0;
        s_switch_calls = s_revival_calls = 0;
        s_decide_on_battle_frame = 0;
        s_battle_calls_in_fight = 0;
        s_select_frames = 100;
        for (u8 &d : D_No) d = 0;
        D_Timer = 0;
        Cover_Timer = 20;
        Game_pause = Conclusion_Flag = 0;
        Demo_Time_Stop = 0;
        Stop_Combo = Stop_SG = 1;
        Disappear_LOGO = 0;
        Demo_Flag = 1;
        Present_Mode = 3;
        Play_Game = 0;
        Select_Demo_Index = Demo_PL_Index = Demo_Stage_Index = 0;
    }
    // Runs Play_Demo until it reports the demo over; frames numbered from 1.
    int run(int limit = 4000) {
        for (int f = 1; f <= limit; f++) {
            s_frame = f;
            if (Play_Demo()) return f;
        }
        return 0;
    }
    // Frame of the first frame on which step `step` is current after the call.
    std::vector<int> step_starts;
    int run_tracking_steps(int limit = 4000) {
        step_starts.assign(9, -1);
        for (int f = 1; f <= limit; f++) {
            s_frame = f;
            s32 over = Play_Demo();
            if (step_starts[D_No[1] < 8 ? D_No[1] : 8] < 0) step_starts[D_No[1] < 8 ? D_No[1] : 8] = f;
            if (over) return f;
        }
        return 0;
    }
    int first(const std::string &text) const {
        for (const Call &c : s_calls)
            if (c.text == text) return c.frame;
        return -1;
    }
    int count(const std::string &text) const {
        int n = 0;
        for (const Call &c : s_calls) n += c.text == text;
        return n;
    }
};

TEST_F(Demo, DirectFightDecidedEndsNinetyFramesLaterThenPausesAndWipes) {
    D_No[0] = 0;
    s_randoms = {1};
    s_decide_on_battle_frame = 300;  // the round decided on the 300th frame of step 3
    int done = run_tracking_steps();
    ASSERT_GT(done, 0);
    // Step 0 sets the fight up; the cover counts 20 frames; the reveal 10.
    EXPECT_EQ(first("Purge_texcash_of_list 3"), 1);
    EXPECT_EQ(first("Make_texcash_of_list 3"), 1);
    EXPECT_EQ(appear_type, 1);
    EXPECT_EQ(Control_Time, 2048);
    EXPECT_EQ(Round_Level, 7);
    EXPECT_EQ(Weak_PL, 1);
    EXPECT_EQ(step_starts[2], 1 + 20);
    EXPECT_EQ(step_starts[3], step_starts[2] + 10);
    int decided = step_starts[3] + 300;
    EXPECT_EQ(step_starts[4], decided);
    EXPECT_EQ(Stop_Combo, 1);
    EXPECT_EQ(Stop_SG, 0);
    EXPECT_EQ(step_starts[5], decided + 90);
    EXPECT_EQ(Game_pause, 1);
    EXPECT_EQ(Disappear_LOGO, 1);
    EXPECT_EQ(step_starts[6], decided + 90 + 16);
    EXPECT_EQ(first("SsBgmFadeOut 2048"), step_starts[6]);
    EXPECT_EQ(first("Switch_Screen_Init"), step_starts[2]);
    // The wipe out over 10 calls, then one frame more reports the end.
    EXPECT_EQ(step_starts[7], step_starts[6] + 10);
    EXPECT_EQ(done, step_starts[7] + 1);
    EXPECT_EQ(first("BGM_Stop"), step_starts[7]);
    EXPECT_EQ(Cover_Timer, 23);
    EXPECT_EQ(Demo_Flag, 0);
    EXPECT_EQ(Present_Mode, 0);
    EXPECT_EQ(Select_Demo_Index, 1);
    EXPECT_EQ(Play_Game, 1);
    EXPECT_EQ(count("Game02"), done - 2);  // every frame but the set-up and the last
}

TEST_F(Demo, DirectFightNeverDecidedEndsAfter1799FramesAndOneMore) {
    D_No[0] = 0;
    int done = run_tracking_steps();
    ASSERT_GT(done, 0);
    EXPECT_EQ(step_starts[4] - step_starts[3], 1799);
    EXPECT_EQ(step_starts[5] - step_starts[4], 1);
    EXPECT_EQ(step_starts[6] - step_starts[5], 16);
}

TEST_F(Demo, SelectDemoFightsItsFullTimeWhateverTheOutcome) {
    D_No[0] = 1;
    Select_Demo_Index = 1;
    s_select_frames = 50;
    s_decide_on_battle_frame = 5;
    Cover_Timer = 12;
    int done = run_tracking_steps();
    ASSERT_GT(done, 0);
    // The select screen runs until its own step reports its end.
    EXPECT_EQ(count("Game01"), 50);
    EXPECT_EQ(step_starts[2], 50);
    EXPECT_EQ(step_starts[3], step_starts[2] + 12);
    EXPECT_EQ(step_starts[4], step_starts[3] + 10);
    EXPECT_EQ(step_starts[5] - step_starts[4], 1200);
    EXPECT_EQ(Demo_Time_Stop, 1);
    EXPECT_EQ(Game_pause, 1);
    EXPECT_EQ(Stop_Combo, 1);
    EXPECT_EQ(Disappear_LOGO, 1);
    EXPECT_EQ(first("SsBgmFadeOut 2048"), step_starts[6]);
    EXPECT_EQ(step_starts[6] - step_starts[5], 16);
    EXPECT_EQ(done, step_starts[7] + 1);
    EXPECT_EQ(Cover_Timer, 23);
    // The select demo leaves the index and the demo flag to the direct fight.
    EXPECT_EQ(Select_Demo_Index, 1);
    EXPECT_EQ(Demo_Flag, 1);
    // Both sides' records are prepared on the first frame, side 0 first.
    std::vector<std::string> prep;
    for (const Call &c : s_calls)
        if (c.frame == 1) prep.push_back(c.text);
    EXPECT_EQ(prep, (std::vector<std::string>{"Switch_Screen 1", "Before_Select_Sub", "Clear_Break_Com 0",
                                              "grade_check_work_1st_init 0,0", "grade_check_work_1st_init 0,1",
                                              "Clear_Break_Com 1", "grade_check_work_1st_init 1,0",
                                              "grade_check_work_1st_init 1,1", "Game01"}));
}

TEST_F(Demo, SelectDemoDrivesSideByItsIndex) {
    const int driven[4] = {0, 1, 0, 1};
    for (int ix = 0; ix < 4; ix++) {
        Select_Demo_Index = (s8)ix;
        Operator_Status[0] = Operator_Status[1] = 1;
        plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
        D_No[0] = 1;
        D_No[1] = 0;
        Play_Demo();
        int d = driven[ix];
        EXPECT_EQ(Operator_Status[d], 1) << ix;
        EXPECT_EQ(plw[d].wu.operator_, 1) << ix;
        EXPECT_EQ(Operator_Status[1 - d], 0) << ix;
        EXPECT_EQ(plw[1 - d].wu.operator_, 0) << ix;
    }
}

TEST_F(Demo, DirectFightsCycleRowsStagesByTheRandomBit) {
    s_randoms = {0, 1, 1, 0, 3, 2};  // stage columns 0, 1, 1, 0, 1 (low bit), 0
    const int expected_pairs[5][2] = {{15, 19}, {11, 18}, {2, 16}, {12, 8}, {15, 19}};
    const int expected_stage[5] = {15, 18, 16, 12, 19};
    for (int n = 0; n < 5; n++) {
        Setup_Demo_PL();
        Setup_Demo_Stage();
        EXPECT_EQ(My_char[0], expected_pairs[n][0]) << n;
        EXPECT_EQ(My_char[1], expected_pairs[n][1]) << n;
        EXPECT_EQ(bg_w.stage, expected_stage[n]) << n;
        EXPECT_EQ(bg_w.area, 0);
        EXPECT_EQ(Demo_PL_Index, Demo_Stage_Index);
        EXPECT_EQ(Demo_PL_Index, (n + 1) % 4) << n;
    }
    EXPECT_EQ(count("init_omop"), 5);
    // Each direct fight's end moves the select demo on, 3 back to 0.
    for (int n = 0; n < 4; n++) {
        SetUp();
        Select_Demo_Index = (s8)n;
        D_No[0] = 0;
        ASSERT_GT(run(), 0);
        EXPECT_EQ(Select_Demo_Index, (n + 1) % 4);
    }
}

TEST_F(Demo, SuperArtsComeFromTheTableSideZeroFirst) {
    const int arts[8] = {0, 0, 0, 1, 1, 1, 2, 2};
    for (int r = 0; r < 8; r++) {
        s_randoms = {r, 8 + (7 - r)};  // only the low three bits count
        s_random_at = 0;
        Player_Color[0] = Player_Color[1] = 5;
        Setup_Demo_Arts();
        EXPECT_EQ(Super_Arts[0], arts[r]) << r;
        EXPECT_EQ(Super_Arts[1], arts[7 - r]) << r;
        EXPECT_EQ(Player_Color[0], 0);
        EXPECT_EQ(Player_Color[1], 0);
    }
    // The select demo draws both arts, then the weak side's bit.
    for (int bit : {0, 1}) {
        SetUp();
        s_randoms = {6, 2, 2 + bit};
        D_No[0] = 1;
        Play_Demo();
        EXPECT_EQ(Super_Arts[0], 2);
        EXPECT_EQ(Super_Arts[1], 0);
        EXPECT_EQ(Weak_PL, bit);
    }
}

// Every script: its listed entries, then the guard wait; the frames its
// waits and presses name add up to 1,024.
TEST(DemoData, ScriptsHoldTheirEntriesAGuardAnd1024Frames) {
    struct {
        const u16 *script;
        size_t entries;
    } cases[] = {{Sel_PL_Data_00, 64}, {Sel_PL_Data_01, 109}, {Sel_PL_Data_02, 33}, {Sel_PL_Data_03, 53}};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Sel_PL_Data_Address[i], cases[i].script);
        int frames = 0;
        for (size_t e = 0; e < cases[i].entries; e++) {
            u16 v = cases[i].script[e];
            EXPECT_NE(v, 0xFFFF);
            frames += v & 0x8000 ? v & 0x7FFF : 1;
        }
        EXPECT_EQ(frames, 1024);
        EXPECT_EQ(cases[i].script[cases[i].entries], 0xFFFF);
    }
    EXPECT_EQ(sizeof Sel_PL_Data_01 / sizeof Sel_PL_Data_01[0], 110u);
}

}  // namespace
