// A credit played through the game task: select, eight opponents with the
// bonus stages after the third and sixth wins, the rival with its speech,
// the final boss and the ending; and a lost match continued on another
// fighter. The game task, its subroutines and the ladder, scenes and screens
// are real; round management names each match's winner.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "EFFECT.h"
#include "ENDING.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "Win.h"
#include "bg.h"
#include "host/ks_input.h"
#include "modes_fakes.h"
#include "road_world.h"
#include "sel_pl.h"

namespace {

struct Step {
    int phase;  // G_No[1]
    int entry;  // E_No[0]
    bool operator==(const Step &o) const { return phase == o.phase && entry == o.entry; }
};



struct Road : ::testing::Test {
    std::vector<Step> trace;
    // The entry task runs before the game task when set; side 1 presses
    // start on frame challenger_at (counted over all runs).
    bool with_entry = false;
    int challenger_at = -1, frame = 0;
    // The ladder records seen on entering each next-opponent screen.
    std::vector<std::vector<int>> records;

    void SetUp() override {
        fakes_reset();
        road_reset();
        Game_Data_Init();
        g_default_answer["WipeOut"] = 1;
        g_default_answer["WipeIn"] = 1;
        g_default_answer["Check_LDREQ_Clear"] = 1;
        g_default_answer["Wait_Seek_Time"] = 1;
        g_default_answer["xb_GetJoiningPlayer"] = -1;
        g_default_answer["xb_NetSync_IsDone"] = 1;
        cpReadyTask(5, Game_Task);
        task[5].condition = 1;
        Process_Counter = 1;
        Mode_Type = 0;
        Demo_Flag = 1;
        Present_Mode = 1;
        Operator_Status[0] = 1;
        Operator_Status[1] = 0;
        plw[0].wu.operator_ = 1;
        Round_Operator[0] = 1;
        save_w[1].extra_option.contents[0][5] = 1;
        Before_Select_Sub();
        Player_id = 0;
        COM_id = 1;
        G_No[0] = 2;
        G_No[1] = 1;
        G_No[2] = G_No[3] = 0;
    }

    // Runs frames until the phase is `phase` (or the limit).
    bool run_until_phase(int phase, int limit = 20000) {
        for (int f = 0; f < limit; f++) {
            Step now{G_No[1], E_No[0]};
            if (trace.empty() || !(trace.back() == now)) {
                trace.push_back(now);
                if (now.phase == 5 && G_No[2] == 0) {
                    // Side 0 has no history entry before its first win.
                    int last = VS_Index[0] > 0 ? EM_History[0][VS_Index[0] - 1] : -1;
                    records.push_back({VS_Index[0], Break_Com[0][EM_id], last, EM_id});
                }
            }
            if (G_No[1] == phase) return true;
            // The human confirms the upper plate by a press when offered.
            bool choosing = SC_No[1] == 0 && (((G_No[1] == 1 || G_No[1] == 5) && SC_No[0] == 2) ||
                                              (G_No[1] == 10 && SC_No[0] == 4));
            u16 press = choosing && (f & 1) ? 0x10 : 0;
            p1sw_1 = p1sw_0;
            p2sw_1 = p2sw_0;
            p1sw_0 = g_road.side == 0 ? press : 0;
            p2sw_0 = g_road.side == 1 ? press : frame == challenger_at ? 0x4000 : 0;
            frame++;
            road_objects_frame();
            if (with_entry && task[1].condition != 0) task[1].func_adrs(&task[1]);
            Game_Task(&task[5]);
        }
        return false;
    }
};

// The entry task in its select phase, as a credit's start leaves it.
void set4_entry_select(void) {
    cpReadyTask(1, Entry_Task);
    task[1].condition = 1;
    E_No[0] = 2;
    E_No[1] = E_No[2] = E_No[3] = 0;
}

std::vector<int> phases(const std::vector<Step> &t) {
    std::vector<int> out;
    for (const Step &s : t)
        if (out.empty() || out.back() != s.phase) out.push_back(s.phase);
    return out;
}

TEST_F(Road, ACreditFromSelectToTheEnding) {
    g_road.fighter = 1;  // a speech precedes fighter 1's rival
    ASSERT_TRUE(run_until_phase(8)) << "no ending; phases so far " << ::testing::PrintToString(phases(trace));
    std::vector<int> expect = {1};
    for (int win = 1; win <= 10; win++) {
        expect.push_back(2);
        if (win == 10) break;
        expect.push_back(3);
        expect.push_back(5);
        if (win == 3 || win == 6) {
            expect.push_back(9);
            expect.push_back(10);
        }
    }
    expect.push_back(8);
    EXPECT_EQ(phases(trace), expect);
    // The entry task's state that goes with each phase, once it is set.
    for (size_t i = 0; i < trace.size(); i++) {
        const Step &s = trace[i];
        if (i + 1 < trace.size() && trace[i + 1].phase == s.phase) continue;  // the phase's last record
        int want = s.phase == 2 ? 4 : s.phase == 3 ? 5 : s.phase == 5 ? 9 : s.phase == 9 ? 4 : s.phase == 10 ? 9 : -1;
        if (want >= 0) {
            EXPECT_EQ(s.entry, want) << "phase " << s.phase << " at " << i;
        }
    }
    EXPECT_EQ(trace.back(), (Step{8, 10}));
    // The opponents: the table's upper plates, then the rival and the boss.
    ASSERT_EQ(g_road.opponents.size(), 10u);
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(g_road.opponents[k], EM_Candidate[0][0][k]) << k;
        EXPECT_EQ(EM_History[0][k], EM_Candidate[0][0][k]) << k;
        EXPECT_EQ(g_road.stages[k], g_road.opponents[k]) << "stage numbered like the opponent";
    }
    EXPECT_EQ(g_road.opponents[8], Middle_Class_Boss_Data[1]);
    EXPECT_EQ(g_road.opponents[9], 0) << "the final boss";
    EXPECT_EQ(g_road.bonus_stages, (std::vector<int>{20, 21}));
    EXPECT_EQ(Introduce_Boss[0][0] & 1, 1) << "the rival's speech was shown";
    EXPECT_EQ(VS_Index[0], 10);
    EXPECT_EQ(End_PL, 1);
    // Each next-opponent screen starts on the records of the wins so far.
    ASSERT_EQ(records.size(), 9u);
    for (size_t i = 0; i < records.size(); i++) {
        EXPECT_EQ(records[i][0], (int)i + 1) << i;
        EXPECT_EQ(records[i][1], 1) << "the last opponent is marked beaten";
        EXPECT_EQ(records[i][2], records[i][3]) << "and recorded in the history";
    }
}

TEST_F(Road, ALostMatchContinuedOnAnotherFighter) {
    g_road.fighter = 5;
    g_road.lose_at = 3;
    ASSERT_TRUE(run_until_phase(4));
    EXPECT_EQ(VS_Index[0], 2);
    u8 before[2][10];
    memcpy(before, EM_Candidate[0], sizeof before);
    ASSERT_TRUE(run_until_phase(7)) << "the loser scene leads to the continue";
    // The entry task takes an accepted continue back to the select.
    g_road.continues = 1;
    g_road.fighter = 9;
    road_new_select();
    G_No[1] = 1;
    G_No[2] = G_No[3] = 0;
    ASSERT_TRUE(run_until_phase(3));
    for (int k = 0; k < 2; k++)
        for (int r = 0; r < 2; r++) EXPECT_EQ(EM_Candidate[0][r][k], before[r][k]) << "won slots stay";
    for (int k = 2; k < 8; k++) {
        for (int r = 0; r < 2; r++) {
            int f = EM_Candidate[0][r][k];
            EXPECT_NE(f, 9);
            EXPECT_NE(f, Middle_Class_Boss_Data[9]);
            EXPECT_NE(f, g_road.opponents[0]) << "the beaten stay out";
            EXPECT_NE(f, g_road.opponents[1]) << "the beaten stay out";
            EXPECT_EQ(Break_Com[0][f], k == 2 && r == 0 ? 1 : 0) << "only the opponent beaten after the continue";
        }
    }
    EXPECT_EQ(EM_Candidate[0][0][8], Middle_Class_Boss_Data[9]);
    EXPECT_EQ(g_road.opponents.size(), 4u);
    EXPECT_EQ(VS_Index[0], 3) << "the fourth match won";
    EXPECT_EQ(phases(trace), (std::vector<int>{1, 2, 3, 5, 2, 3, 5, 2, 4, 7, 1, 2, 3}));
}

// A second human presses start while the first is still choosing: the entry
// task makes it human in the select, which the two leave for a match of
// their own. Its winner, the side that joined, goes on along its own ladder
// from the first choice; the loser is left to its continue count.
TEST_F(Road, AChallengerJoinsDuringTheSelect) {
    g_road.fighter = 5;
    g_road.choose_frames = 30;
    g_road.challenger_fighter = 11;
    g_road.versus_winner = 1;
    with_entry = true;
    challenger_at = 10;
    set4_entry_select();
    ASSERT_TRUE(run_until_phase(1));
    for (int f = 0; f <= challenger_at; f++) ASSERT_FALSE(run_until_phase(2, 1)) << f;
    EXPECT_EQ(plw[1].wu.operator_, 1) << "the entry task took the challenger in";
    EXPECT_EQ(Operator_Status[1], 1);
    EXPECT_EQ(New_Challenger, 1);
    EXPECT_EQ(Champion, 0);
    EXPECT_EQ(Select_Timer, 0x30) << "the select's time refilled";
    EXPECT_EQ(G_No[1], 1) << "the select goes on";

    ASSERT_TRUE(run_until_phase(2));
    EXPECT_EQ(Play_Type, 1) << "two humans fight each other";
    EXPECT_EQ(My_char[0], 5);
    EXPECT_EQ(My_char[1], 11);
    EXPECT_EQ(g_road.versus_stages, (std::vector<int>{11})) << "on the stage of the side that joined";
    EXPECT_EQ(g_road.selects, 1);
    for (int s = 0; s < 2; s++) EXPECT_EQ(VS_Index[s], 0);

    // The match, the winner scene, the challenger's first choice and its
    // first CPU fight, won.
    ASSERT_TRUE(run_until_phase(5));
    ASSERT_FALSE(run_until_phase(2, 3));
    EXPECT_EQ(Player_id, 1) << "the ladder is the challenger's";
    EXPECT_EQ(Play_Type, 0);
    EXPECT_EQ(VS_Index[1], 0) << "a win over a human is no ladder step";
    EXPECT_EQ(E_Number[0][0], 1) << "the loser counts down to continue";
    ASSERT_TRUE(run_until_phase(2));
    ASSERT_TRUE(run_until_phase(5));
    EXPECT_EQ(phases(trace), (std::vector<int>{1, 2, 3, 5, 2, 3, 5}));
    for (size_t i = 0; i + 1 < trace.size(); i++) {
        const Step &s = trace[i];
        if (trace[i + 1].phase == s.phase) continue;
        int want = s.phase == 1 ? 2 : s.phase == 2 ? 4 : s.phase == 3 ? 5 : -1;
        if (want >= 0) {
            EXPECT_EQ(s.entry, want) << "phase " << s.phase << " at " << i;
        }
    }
    ASSERT_EQ(g_road.opponents.size(), 1u);
    int first = g_road.opponents[0];
    EXPECT_EQ(first, EM_Candidate[1][0][0]) << "the upper plate of the challenger's table";
    EXPECT_NE(first, 11);
    EXPECT_EQ(VS_Index[1], 1);
    EXPECT_EQ(EM_History[1][0], first);
    EXPECT_EQ(Break_Com[1][first], 1);
    EXPECT_EQ(VS_Index[0], 0);
    for (int k = 0; k < 20; k++) EXPECT_EQ(Break_Com[0][k], 0) << "the loser's ladder untouched " << k;
}

}  // namespace
