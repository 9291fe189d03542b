// Combo window and score: what a finished combo, the first hit, a reversal, a
// parry and a super-art finish pay, and when.
#include <gtest/gtest.h>

#include <string.h>

#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "cmb_win.h"
#include "PAUSE.h"
#include "menu.h"
#include "sc_sub.h"
#include "sa_fakes.h"

namespace {

// Side 0 (human) hits side 1 (CPU) in one-player play.
class CmbWin : public ::testing::Test {
  protected:
    void SetUp() override {
        sa_fakes_reset();
        combo_cont_init();
        memset(Score, 0, sizeof Score);
        Conclusion_Flag = Conclusion_Type = 0;
        Loser_id = 0;
        plw[0].wu.operator_ = 1;
        first_attack = 3;
    }
    // Runs battle frames; returns the frame on which side 0's score changed
    // last, or -1.
    int run(int frames) {
        int paid = -1;
        for (int f = 0; f < frames; f++) {
            u32 before = Score[0][2];
            Game_timer++;
            combo_cont_main();
            if (Score[0][2] != before) {
                paid = f;
            }
        }
        return paid;
    }
    void hits_of_kind(int kind, int n) { combo_type[1].kind_of[0][kind][0] = (s16)n; }
};

TEST_F(CmbWin, TwoHitComboOfKindZeroPays500AfterItsCount) {
    combo_type[1].total = 2;
    hits_of_kind(0, 2);
    int paid = run(80);
    EXPECT_EQ(Score[0][2], 500u);
    EXPECT_EQ(Score[0][0], 500u);
    EXPECT_EQ(Score[1][2], 0u);
    // 8 frames of sliding before the digits, then one digit frame per cell.
    EXPECT_GE(paid, 8);
    EXPECT_EQ(cmb_stock[1], 0);
    EXPECT_EQ(cmb_all_stock, 0);
    EXPECT_EQ(sa_calls_with("Score_Sub").size(), 1u);
    EXPECT_EQ(combo_type[1].total, 0);
}

TEST_F(CmbWin, ComboStaysOpenWhileItGoesOn) {
    combo_type[1].total = 3;
    hits_of_kind(0, 3);
    g_sa_combo_goes_on[1] = 1;
    run(30);
    EXPECT_EQ(cmb_stock[1], 0);
    EXPECT_EQ(cmb_calc_now[1], 1);
    g_sa_combo_goes_on[1] = 0;
    run(1);
    EXPECT_EQ(cmb_stock[1], 1);
}

TEST_F(CmbWin, FirstHitOfTheRoundPays1500) {
    first_attack = 0;
    combo_type[1].total = 1;
    run(1);
    EXPECT_EQ(first_attack, 2);
    run(60);
    EXPECT_EQ(Score[0][2], 1500u);
    // The single hit is then closed without a window of its own.
    EXPECT_EQ(first_attack, 3);
}

TEST_F(CmbWin, BonusStepsForFirstAttackAndReversal) {
    combo_type[1].total = 2;
    hits_of_kind(0, 2);
    first_attack = 2; // side 1 was hit first
    check_and_set_combo(1);
    EXPECT_EQ(cmst_buff[1][0].pts, 900u);
    rever_attack[0] = 1;
    combo_type[1].total = 2;
    hits_of_kind(0, 2);
    check_and_set_combo(1);
    EXPECT_EQ(cmst_buff[1][1].pts, 700u);
}

TEST_F(CmbWin, SingleSuperArtKnockOutOpensFinishWindow) {
    struct Case {
        s16 new_dm;
        u32 pts;
    } cases[] = {{0x20 | 10, 20000}, {0x20 | 50, 30000}};
    for (const Case &c : cases) {
        combo_cont_init();
        first_attack = 3;
        Conclusion_Flag = 1;
        Conclusion_Type = 0;
        Loser_id = 1;
        combo_type[1].total = 1;
        combo_type[1].new_dm = c.new_dm;
        combo_control(1);
        ASSERT_EQ(cmb_stock[1], 1);
        EXPECT_EQ(cmst_buff[1][0].kind, 3);
        EXPECT_EQ(cmst_buff[1][0].pts, c.pts);
    }
}

TEST_F(CmbWin, CpuWindowsInOnePlayerPlayAreNotPaid) {
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = 0;
    combo_type[0].total = 2; // the CPU hits the human
    combo_type[0].kind_of[0][0][0] = 2;
    run(100);
    EXPECT_EQ(Score[1][2], 0u);
    EXPECT_EQ(cmb_stock[0], 0);
    // In versus every window pays.
    Mode_Type = 1;
    Play_Type = 1;
    combo_type[0].total = 2;
    combo_type[0].kind_of[0][0][0] = 2;
    run(100);
    EXPECT_EQ(Score[1][2], 500u);
    EXPECT_EQ(Score[1][1], 500u);
}

TEST_F(CmbWin, SixthWindowPaysAtOnce) {
    plw[0].wu.operator_ = 0; // paid even without the points flag
    paring_counter[0] = 3;
    for (int i = 0; i < 5; i++) {
        combo_window_push(1, 6);
    }
    EXPECT_EQ(Score[0][2], 0u);
    combo_window_push(1, 6);
    EXPECT_EQ(Score[0][2], 300u);
    EXPECT_EQ(cmb_stock[1], 5);
    EXPECT_TRUE(sa_calls_with("Score_Sub").empty());
}

TEST_F(CmbWin, WindowPointsHoldAt999900) {
    calc_hit[1][7] = 99; // kind 10
    calc_hit[1][8] = 99; // kind 11
    hit_num = 99;
    combo_window_push(1, 0);
    const CMST_BUFF &e = cmst_buff[1][0];
    EXPECT_EQ(e.pts, 999900u);
    EXPECT_EQ(e.first_digit, 3);
    for (int d = 0; d < 4; d++) {
        EXPECT_EQ(e.pts_digit[d], 9);
    }
    EXPECT_EQ(e.hit_hi, 9);
    EXPECT_EQ(e.hit_low, 9);
}

TEST_F(CmbWin, SidesAlternateWithTheFrameCounter) {
    Game_timer = 9; // the next frame is even: side 1 first
    run(1);
    run(1);
    EXPECT_EQ(sa_calls_with("check_combo_end"),
              (std::vector<std::string>{"check_combo_end 1", "check_combo_end 0", "check_combo_end 0",
                                        "check_combo_end 1"}));
}

TEST_F(CmbWin, ScoresHoldAtTheCap) {
    Score[0][2] = 99999000;
    Score[0][0] = 99999800;
    SCORE_PLUS(0, 999900);
    EXPECT_EQ(Score[0][2], 99999900u);
    EXPECT_EQ(Score[0][0], 99999900u);
}

TEST_F(CmbWin, StoppedOrPausedWindows) {
    combo_type[1].total = 2;
    hits_of_kind(0, 2);
    Stop_Combo = 1;
    run(40);
    EXPECT_EQ(Score[0][2], 0u);
    Stop_Combo = 0;
    run(1);
    EXPECT_EQ(cmb_stock[1], 1);
    Game_pause = 1;
    run(60);
    EXPECT_EQ(Score[0][2], 0u);
    EXPECT_EQ(cmb_stock[1], 1);
    Game_pause = 0;
    run(60);
    EXPECT_EQ(Score[0][2], 500u);
}

TEST_F(CmbWin, TrainingRecordOfTheLongestCombo) {
    Disp_Attack_Data = 1;
    Champion = 0;
    combo_type[1].total = 7;
    hits_of_kind(0, 7);
    check_and_set_combo(1);
    EXPECT_EQ(tr_data[1].max_hitcombo, 7);
    EXPECT_EQ(tr_data[1].new_max_flag, 20);
    EXPECT_EQ(sa_calls_with("SsRequest"), (std::vector<std::string>{"SsRequest 156"}));
    combo_type[1].total = 5;
    hits_of_kind(0, 5);
    check_and_set_combo(1);
    EXPECT_EQ(tr_data[1].max_hitcombo, 7);
}

// Window columns slide one step at a time toward the screen centre.
TEST(CmbWinTables, WindowTables) {
    for (int i = 1; i < 21; i++) {
        EXPECT_EQ(cmb_pos_tbl[0][i], cmb_pos_tbl[0][i - 1] - 1);
        EXPECT_EQ(cmb_pos_tbl[1][i], cmb_pos_tbl[1][i - 1] + 1);
    }
    for (int k = 0; k < 7; k++) {
        EXPECT_LE(cmb_window_move_tbl[k], 20);
    }
    for (int k = 0; k < 12; k++) {
        EXPECT_GE(combo_score_tbl[k][0], combo_score_tbl[k][1]);
    }
}

} // namespace
