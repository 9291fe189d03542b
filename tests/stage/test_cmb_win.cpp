// Combo window and score: what a finished combo, the first hit, a reversal, a
// parry and a super-art finish pay, and when.
#include <gtest/gtest.h>

#include <string.h>

#include "Game.h"
#include "Grade.h"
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

// Combo points by kind: a kind hit once pays its first-hit value, a kind hit
// more often pays by the running count; bonus steps pay at the highest kind.
TEST_F(CmbWin, ComboPointsByKind) {
    struct Case {
        const char *name;
        s16 light_a, light_b, medium;
        s16 kind4;
        s8 bonus;
        u32 pts;
    } cases[] = {
        {"two of kind 0 from both halves", 1, 1, 0, 0, 0, 500},
        {"one of kind 0, one of kind 1", 1, 0, 1, 0, 0, 800},
        {"two of kind 0, two of kind 1", 2, 0, 2, 0, 0, 2200},
        {"one of kind 0, three of kind 4", 1, 0, 0, 3, 0, 4700},
        {"bonus steps at the highest kind", 1, 0, 0, 3, 2, 6300},
        {"bonus step with kind 0 alone", 2, 0, 0, 0, 1, 700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        combo_cont_init();
        combo_type[1].kind_of[0][0][0] = c.light_a;
        combo_type[1].kind_of[0][0][1] = c.light_b;
        combo_type[1].kind_of[0][1][0] = c.medium;
        calc_hit[1][1] = c.kind4;
        bonus_pts[1] = c.bonus;
        EXPECT_EQ(SCORE_CALCULATION(1), c.pts);
        EXPECT_EQ(score_calc[1][4], c.kind4);
    }
}

// A finished combo with a special or super move in it opens the special
// window; when its last hit was a super art that knocked the receiver out,
// the finish window adds bonus steps and the art's points by where the
// move's counter lies.
TEST_F(CmbWin, ComboWithSpecialsAndSuperArtFinish) {
    struct Case {
        const char *name;
        s16 special; // pair index among the special and super counters, -1 none
        s16 new_dm;
        u8 ko;
        s8 kind;
        u32 pts;
        u8 sa_kind;
    } cases[] = {
        {"normal hits only", -1, 0x20 | 10, 1, 0, 500, 0},
        {"a special in it", 0, 3, 0, 1, 500, 0},
        {"last hit a super art, no KO", 0, 0x20 | 10, 0, 1, 500, 0},
        {"KO, art counted at pair 7", 7, 0x20 | 10, 1, 2, 500 + 2 * 200 + 20000, 2},
        {"KO, art counted at pair 8", 8, 0x20 | 10, 1, 2, 500 + 3 * 200 + 30000, 3},
        {"KO by a normal last hit", 8, 10, 1, 1, 500, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        combo_cont_init();
        first_attack = 3;
        sa_kind = 0;
        pcon_dp_flag = 1; // the round is being decided
        Conclusion_Flag = c.ko;
        Conclusion_Type = 0;
        Loser_id = 1;
        combo_type[1].total = 2;
        combo_type[1].new_dm = c.new_dm;
        hits_of_kind(0, 2);
        if (c.special >= 0) {
            combo_type[1].kind_of[4 + c.special / 4][c.special % 4][1] = 1;
        }
        combo_control(1);
        ASSERT_EQ(cmb_stock[1], 1);
        EXPECT_EQ(cmst_buff[1][0].kind, c.kind);
        EXPECT_EQ(cmst_buff[1][0].pts, c.pts);
        EXPECT_EQ(sa_kind, c.sa_kind);
        EXPECT_EQ(bonus_pts[1], 0);
        EXPECT_EQ(combo_type[1].total, 0);
    }
    pcon_dp_flag = 0;
}

// A special or super move started straight out of damage is a reversal: it
// opens a window without points once, counts for the grade, and ends with the
// attack; a normal attack, an attack not from damage or one after the round
// is decided is none.
TEST_F(CmbWin, ReversalOutOfDamage) {
    struct Case {
        const char *name;
        u8 rno1, old1, rno2, decided;
        s8 window;
    } cases[] = {
        {"special straight out of damage", 4, 1, 16, 0, 1},
        {"a normal attack", 4, 1, 15, 0, 0},
        {"not from damage", 4, 0, 16, 0, 0},
        {"the round decided", 4, 1, 16, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        combo_cont_init();
        memset(judge_item, 0, sizeof judge_item);
        plw[0].wu.routine_no[1] = c.rno1;
        plw[0].wu.old_rno[1] = c.old1;
        plw[0].wu.routine_no[2] = c.rno2;
        pcon_dp_flag = c.decided;
        combo_control(0);
        EXPECT_EQ(cmb_stock[1], c.window);
        EXPECT_EQ(rever_attack[0], c.window);
        EXPECT_EQ(judge_item[0][0].reversal, c.window);
        if (!c.window) continue;
        EXPECT_EQ(cmst_buff[1][0].kind, 5);
        EXPECT_EQ(cmst_buff[1][0].pts_flag, 0);
        // Still attacking: no second window.
        combo_control(0);
        EXPECT_EQ(cmb_stock[1], 1);
        // The window slides in over its 10 steps and shows for 36 frames.
        int frames = 0;
        while (cmb_stock[1] != 0 && frames < 200) {
            combo_window_trans(1);
            frames++;
        }
        EXPECT_EQ(frames, 10 + 36);
        EXPECT_EQ(Score[0][2], 0u);
        plw[0].wu.routine_no[1] = 0;
        combo_control(0);
        EXPECT_EQ(rever_attack[0], 0);
    }
    pcon_dp_flag = 0;
}

// A parry opens a window that pays the parrier 100 a parry in the row, and
// nothing else of that side is watched in that frame.
TEST_F(CmbWin, ParryPaysByTheParriesInARow) {
    paring_bonus_r[0] = 1;
    paring_counter[0] = 4;
    combo_type[0].total = 2;
    hits_of_kind(0, 0);
    combo_type[0].kind_of[0][0][0] = 2;
    combo_control(0);
    EXPECT_EQ(paring_bonus_r[0], 0);
    EXPECT_EQ(paring_attack[0], 1);
    ASSERT_EQ(cmb_stock[1], 1);
    EXPECT_EQ(cmst_buff[1][0].kind, 6);
    EXPECT_EQ(cmb_stock[0], 0);
    EXPECT_EQ(combo_type[0].total, 2);
    for (int f = 0; f < 80 && cmb_stock[1] != 0; f++) {
        combo_window_trans(1);
    }
    EXPECT_EQ(Score[0][2], 400u);
    EXPECT_EQ(Score[0][0], 400u);
}

// In normal training the windows of the trained side are dropped unpaid at
// once; the other side's and those of the other training mode run.
TEST_F(CmbWin, TrainingDropsTheTrainedSidesWindows) {
    struct Case {
        u8 mode, trained;
        s8 stock_after;
    } cases[] = {{3, 1, 0}, {3, 0, 1}, {4, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.trained);
        combo_cont_init();
        Mode_Type = c.mode;
        Training_ID = c.trained;
        combo_type[1].total = 2;
        hits_of_kind(0, 2);
        check_and_set_combo(1);
        combo_window_trans(1);
        EXPECT_EQ(cmb_stock[1], c.stock_after);
        for (int f = 0; f < 100; f++) {
            combo_window_trans(1);
        }
        EXPECT_EQ(Score[0][2], c.stock_after ? 500u : 0u);
        memset(Score, 0, sizeof Score);
    }
    Mode_Type = 0;
    Training_ID = 0;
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

// A finished combo: a special counted in either half of its pair makes it a
// combo with specials, and the super-art finish needs a KO on the side the
// combo was landed on.
TEST_F(CmbWin, SpecialInEitherHalfAndArtFinishOnlyOnTheKnockedOutSide) {
    struct Case {
        const char *name;
        s16 total, new_dm;
        s8 half;  // half of pair 0 of the special counters holding the special, -1 none
        u8 type;  // Conclusion_Type of the decided round
        s8 loser;
        u8 stock;
        s8 kind;
    } cases[] = {
        {"special in the first half", 2, 3, 0, 0, 1, 1, 1},
        {"special in the second half", 2, 3, 1, 0, 1, 1, 1},
        {"single super art, KO on the loser", 1, 0x20 | 10, -1, 0, 1, 1, 3},
        {"single super art, time over", 1, 0x20 | 10, -1, 1, 1, 0, -1},
        {"single super art on the winner", 1, 0x20 | 10, -1, 0, 0, 0, -1},
        {"art in the combo, time over", 2, 0x20 | 10, 1, 1, 1, 1, 1},
        {"art in the combo on the winner", 2, 0x20 | 10, 1, 0, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        combo_cont_init();
        first_attack = 3;
        sa_kind = 0;
        pcon_dp_flag = 1;
        Conclusion_Flag = 1;
        Conclusion_Type = c.type;
        Loser_id = c.loser;
        combo_type[1].total = c.total;
        combo_type[1].new_dm = c.new_dm;
        if (c.total > 1) {
            hits_of_kind(0, c.total);
        }
        if (c.half >= 0) {
            combo_type[1].kind_of[4][0][c.half] = 1;
        }
        combo_control(1);
        ASSERT_EQ(cmb_stock[1], c.stock);
        if (c.stock) {
            EXPECT_EQ(cmst_buff[1][0].kind, c.kind);
        }
    }
    pcon_dp_flag = 0;
    Conclusion_Flag = Conclusion_Type = 0;
}

// Clearing a side's combo keeps its scaling record only while its fighter is
// in a small air hit past its first step, other than step 3.
TEST_F(CmbWin, ScalingRecordKeptOnlyInASmallAirHitsMiddleSteps) {
    struct Case {
        const char *name;
        u8 r1, r2, r3;
        bool kept;
    } cases[] = {
        {"small air hit, step 1", 1, 17, 1, true},
        {"small air hit, step 2", 1, 17, 2, true},
        {"small air hit, step 0", 1, 17, 0, false},
        {"small air hit, step 3", 1, 17, 3, false},
        {"another damage state", 1, 16, 1, false},
        {"not in damage", 4, 17, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plw[1].wu.routine_no[1] = c.r1;
        plw[1].wu.routine_no[2] = c.r2;
        plw[1].wu.routine_no[3] = c.r3;
        combo_type[1].total = 4;
        remake_power[1].total = 4;
        combo_hensuu_clear(1);
        EXPECT_EQ(combo_type[1].total, 0);
        EXPECT_EQ(remake_power[1].total, c.kept ? 4 : 0);
    }
    memset(plw[1].wu.routine_no, 0, sizeof plw[1].wu.routine_no);
}

// A new longest combo sounds its cue only when it was landed on the side
// other than the champion's.
TEST_F(CmbWin, NewTrainingRecordOnTheChampionsSideIsSilent) {
    Disp_Attack_Data = 1;
    Champion = 1;
    combo_type[1].total = 4;
    hits_of_kind(0, 4);
    check_and_set_combo(1);
    EXPECT_EQ(tr_data[1].max_hitcombo, 4);
    EXPECT_EQ(tr_data[1].new_max_flag, 20);
    EXPECT_TRUE(sa_calls_with("SsRequest").empty());
    Champion = 0;
    Disp_Attack_Data = 0;
}

} // namespace
