// Round management through Game_Management, frame by frame.
#include <gtest/gtest.h>

#include <string.h>

#include "EFFECT.h"
#include "ENDING.h"
#include "Entry.h"
#include "bg.h"
#include "Flash_LP.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "TASK.h"
#include "Win.h"
#include "appear.h"
#include "cmb_win.h"
#include "count.h"
#include "round_script.h"
#include "sel_pl.h"
#include "sa_fakes.h"

namespace {

using calls = std::vector<std::string>;

// Plays the next round up to the fight with both fighters at full life.
void next_round_to_fight(void) {
    round_run_until([] { return C_No[0] == 1; });
    plw[0].wu.vital_new = plw[1].wu.vital_new = 160;
    round_to_fight();
}

// Training waits for its menu after the wipe-in.
void training_to_fight(void) {
    round_run_until([] { return C_No[0] == 1 && C_No[1] == 1 && C_No[2] == 1; });
    task[3].r_no[0] = 10;
    round_to_fight();
}

// Runs until the machine has left the round (state 8 step 2 back to state 1,
// or the match end).
void play_out_round(void) {
    round_run_until([] { return C_No[0] == 9 || C_No[0] == 10 || C_No[0] == 12 || (C_No[0] == 1 && C_No[1] == 0); });
}

TEST(Manage, HumanWinsTwoRoundsAndTheMatch) {
    round_stage_setup(1);
    round_to_fight();
    EXPECT_EQ(Allow_a_battle_f, 1);
    EXPECT_EQ(sa_calls_with("cpReadyTask"), (calls{"cpReadyTask 4"}));
    round_settle(0, 0, 100);
    play_out_round();
    EXPECT_EQ(C_No[0], 1);
    EXPECT_EQ(Round_num, 1);
    EXPECT_EQ(G_No[2], 5);
    next_round_to_fight();
    round_settle(0, 0, 90);
    play_out_round();
    EXPECT_EQ(PL_Wins[0], 2);
    EXPECT_EQ(PL_Wins[1], 0);
    EXPECT_EQ(win_type[0][0], 1);
    EXPECT_EQ(win_type[0][1], 1);
    EXPECT_EQ(C_No[0], 9);
    EXPECT_EQ(WINNER, 0);
    EXPECT_EQ(sa_calls_with("cpExitTask"), (calls{"cpExitTask 4"}));
    // The match end waits 75 frames, then the wipe.
    int n = round_run_until([] { return G_No[1] == 3; });
    EXPECT_EQ(n, 75 + 10);
    EXPECT_EQ(E_No[0], 5);
    EXPECT_EQ(E_No[1] + E_No[2] + E_No[3], 0);
    // Two lamp slots per side.
    g_sa_calls.clear();
    Flash_Lamp();
    EXPECT_EQ(sa_calls_with("scfont_sqput").size(), 4u);
}

// A human who wins the match with the special challenger earned goes to the
// challenger scene instead of the match end, unless two humans play; the
// scene hands the game over to the challenger phase with the colour works
// ended.
TEST(Manage, EarnedChallengerBreaksInAfterAOnePlayerWin) {
    struct {
        const char *name;
        u8 earned, play_type;
        u8 state;
    } cases[] = {
        {"earned, one player", 1, 0, 10},
        {"not earned", 0, 0, 9},
        {"earned, two players", 1, 1, 9},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        Battle_Country = 6;
        round_to_fight();
        round_settle(0, 0, 100);
        play_out_round();
        next_round_to_fight();
        round_settle(0, 0, 90);
        // The grading of the won match has decided the challenger.
        round_run_until([] { return C_No[0] == 8; });
        Battle_VREM[0] = c.earned;
        Play_Type = c.play_type;
        play_out_round();
        ASSERT_EQ(C_No[0], c.state);
        if (c.state != 10) continue;
        EXPECT_EQ(round_run_until([] { return C_No[1] == 1; }), 1);
        EXPECT_EQ(Forbid_Break, (s8)255);
        EXPECT_EQ(EM_Rank, 2);
        EXPECT_EQ(VREM_Country, 6);
        EXPECT_EQ(sa_calls_with("effect_81_init"), (calls{"effect_81_init 30"}));
        g_sa_calls.clear();
        // 90 and 60 frames of the scene, the wipe's start, its 10 frames.
        EXPECT_EQ(round_run_until([] { return G_No[1] == 11; }), 90 + 60 + 1 + 10);
        EXPECT_EQ(G_No[2] + G_No[3], 0);
        EXPECT_EQ(E_No[0], 9);
        EXPECT_EQ(E_No[1] + E_No[2] + E_No[3], 0);
        EXPECT_EQ(Cover_Timer, 21);
        EXPECT_EQ(sa_calls_with("effect_work_kill_mod_plcol").size(), 1u);
    }
    Play_Type = 0;
}

// Off match point a double KO gives both sides a win and mark 5; the side
// that thereby reaches the needed wins takes the match, and its match end
// leads to the winner's or the loser's scene.
TEST(Manage, DoubleKnockOutOffMatchPointGivesBothAWin) {
    struct Case {
        const char *name;
        u8 wins0, wins1;
        u8 state;
        s8 winner;
        u8 scene;
    } cases[] = {
        {"no one reaches the wins", 0, 0, 1, -1, 0},
        {"the human reaches them", 1, 0, 9, 0, 3},
        {"the CPU reaches them", 0, 1, 9, 1, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        PL_Wins[0] = c.wins0;
        PL_Wins[1] = c.wins1;
        Round_num = (u8)(c.wins0 + c.wins1);
        round_to_fight();
        round_settle(1, 0, 0);
        plw[1].wu.vital_new = 0;
        // The double-KO end waits for both fighters to settle, then 60 frames.
        Complete_Victory = 0;
        round_run_until([] { return C_No[0] == 5; });
        EXPECT_EQ(round_run_until([] { return C_No[1] != 0; }, 30), -1);
        Complete_Victory = 1;
        EXPECT_EQ(round_run_until([] { return C_No[0] != 5; }), 1 + 60);
        play_out_round();
        EXPECT_EQ(PL_Wins[0], c.wins0 + 1);
        EXPECT_EQ(PL_Wins[1], c.wins1 + 1);
        EXPECT_EQ(win_type[0][c.wins0], 5);
        EXPECT_EQ(win_type[1][c.wins1], 5);
        EXPECT_TRUE(Round_Result & 0x400);
        // Counted in the double-KO end and again at the round end.
        EXPECT_EQ(Round_num, c.wins0 + c.wins1 + 2);
        EXPECT_EQ(Lost_Round[0], 1);
        ASSERT_EQ(C_No[0], c.state);
        if (c.state != 9) continue;
        EXPECT_EQ(Winner_id, c.winner);
        EXPECT_EQ(Loser_id, c.winner ^ 1);
        EXPECT_EQ(WINNER, c.winner);
        EXPECT_EQ(LOSER, c.winner ^ 1);
        round_run_until([] { return G_No[1] != 0; });
        EXPECT_EQ(G_No[1], c.scene);
    }
}

// A round's winner gets its new win mark and the round-win event, and a
// double KO both sides' new marks, only with the HUD on.
TEST(Manage, WinMarksAndTheRoundWinEventNeedTheHud) {
    struct Case {
        bool double_ko;
        s16 cockpit;
        calls marks;
    } cases[] = {
        {false, 1, {"effect_92_init 0 0"}},
        {false, 0, {}},
        {true, 1, {"effect_92_init 0 0", "effect_92_init 1 0"}},
        {true, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.double_ko);
        SCOPED_TRACE(c.cockpit);
        round_stage_setup(1);
        PL_Wins[0] = PL_Wins[1] = 0;
        Round_num = 0;
        omop_cockpit = c.cockpit;
        round_to_fight();
        round_settle(c.double_ko ? 1 : 0, 0, c.double_ko ? 0 : 100);
        if (c.double_ko) plw[1].wu.vital_new = 0;
        g_sa_calls.clear();
        play_out_round();
        EXPECT_EQ(sa_calls_with("effect_92_init"), c.marks);
        EXPECT_EQ(sa_calls_with("effect_58_init 6 1 10").size(), c.cockpit ? 1u : 0u);
        if (!c.double_ko) {
            EXPECT_EQ(sa_calls_with("effect_58_init 6 1 10"), c.cockpit ? calls{"effect_58_init 6 1 100"} : calls{});
        }
        // The round ends the same way either way.
        EXPECT_EQ(PL_Wins[0], 1);
        EXPECT_EQ(PL_Wins[1], c.double_ko ? 1 : 0);
        EXPECT_EQ(C_No[0], 1);
        EXPECT_EQ(C_No[1], 0);
    }
    omop_cockpit = 1;
}

// On match point a double KO, and at any round a time over with equal life,
// goes to the judges; ties go to the human in one-player play and to the
// champion in two-player play. A judged round that does not decide the match
// leads to the next round, whose wipe fades the judges' music out.
TEST(Manage, JudgesDecideTiedRounds) {
    struct Case {
        const char *name;
        u8 kind, play_type;
        s8 champion;
        s16 offence1;
        u8 wins;
        s8 winner;
    } cases[] = {
        {"double KO, higher grade", 1, 0, 0, 1, 1, 1},
        {"time over, tie to the human", 2, 0, 0, 0, 1, 0},
        {"time over, tie to the champion", 2, 1, 1, 0, 1, 1},
        {"time over off match point", 2, 0, 0, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        Play_Type = c.play_type;
        Champion = c.champion;
        PL_Wins[0] = PL_Wins[1] = c.wins;
        Round_num = (u8)(2 * c.wins);
        round_to_fight();
        round_settle(c.kind, 0, 80);
        plw[1].wu.vital_new = c.kind == 1 ? 0 : 80;
        round_run_until([] { return C_No[0] == 4 && C_No[1] == 3; });
        ASSERT_EQ(C_No[0], 4);
        EXPECT_EQ(sa_calls_with("SsRequest 154").size(), 1u);
        // Stuns and a long combo lift side 1's grade.
        judge_item[1][Play_Type].em_stun = c.offence1 ? 4 : 0;
        judge_item[1][Play_Type].max_combo = c.offence1 ? 32 : 0;
        round_run_until([] { return C_No[0] == 6; });
        EXPECT_EQ(Winner_id, c.winner);
        EXPECT_EQ(win_type[c.winner][c.wins], 6);
        EXPECT_TRUE(Round_Result & 0x8000);
        EXPECT_EQ(PL_Wins[c.winner], c.wins + 1);
        EXPECT_EQ(judge_flag, 1);
        if (c.wins != 0) continue;
        g_sa_calls.clear();
        play_out_round();
        EXPECT_EQ(C_No[0], 1);
        EXPECT_EQ(Round_num, 1);
        EXPECT_EQ(judge_flag, 0);
        EXPECT_EQ(sa_calls_with("SsBgmFadeOut"), (calls{"SsBgmFadeOut 2048"}));
        EXPECT_EQ(Lost_Round[0], c.winner == 1 ? 1 : 0);
    }
    Play_Type = 0;
}

TEST(Manage, PerfectStraightWinOfAOneRoundMatch) {
    round_stage_setup(0);
    round_to_fight();
    round_settle(0, 0, 160);
    round_run_until([] { return C_No[0] == 6 && C_No[1] == 5; });
    EXPECT_EQ(win_type[0][0], 3);
    EXPECT_EQ(message_index, 4);
    EXPECT_EQ(Perfect_Flag, 1);
    round_run_until([] { return C_No[0] == 7 && C_No[1] == 1 && C_No[2] == 1; });
    EXPECT_EQ(Score[0][0], 50000u + 50000u + 12000u + 30000u);
    EXPECT_EQ(sa_calls_with("effect_76_init"),
              (calls{"effect_76_init 74", "effect_76_init 76", "effect_76_init 78", "effect_76_init 79",
                     "effect_76_init 75"}));
    EXPECT_EQ(sa_calls_with("effect_G0_init"),
              (calls{"effect_G0_init 81 6 50000 0", "effect_G0_init 83 11 50000 1", "effect_G0_init 84 16 12000 2",
                     "effect_G0_init 80 21 30000 3"}));
    EXPECT_EQ(Straight_Counter[0], 1);
    // The lines come in; the numbers count; the match ends.
    Order_Dir[80] = 0;
    round_run_until([] { return C_No[2] == 3; });
    Order_Dir[80] = 0;
    play_out_round();
    EXPECT_EQ(C_No[0], 9);
}

TEST(Manage, WinMarkByFinish) {
    struct Case {
        u16 result;
        u8 shin;
        u8 mark;
        calls sounds;
    } cases[] = {
        {0x200, 0, 7, {"SsRequest 121", "SsRequest 140", "Finish_SE"}},
        {0x80, 0, 4, {"SsBgmControl 0 -128", "SsRequest 140", "Finish_SE"}},
        {0x800, 1, 4, {"SsRequest 140", "Finish_SE"}},
        {0x800, 0, 4, {"SsBgmControl 0 -128", "SsRequest 140", "Finish_SE"}},
        {0x0, 0, 1, {"SsRequest 121", "SsRequest 140", "Finish_SE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        round_stage_setup(1);
        Round_Result = c.result;
        Shin_Razmu_BGM = c.shin;
        Winner_id = 1;
        PL_Wins[1] = 1;
        g_sa_calls.clear();
        Setup_Win_Mark();
        EXPECT_EQ(win_type[1][1], c.mark);
        calls got;
        for (const std::string &s : g_sa_calls) {
            if (s.rfind("Ss", 0) == 0 || s == "Finish_SE") {
                got.push_back(s);
            }
        }
        EXPECT_EQ(got, c.sounds);
        EXPECT_EQ(Shin_Razmu_BGM, 0);
    }
}

// The winner's wait holds while a combo window shows or a combo still runs
// on either side, and goes on the frame after they are over.
TEST(Manage, WinnerWaitsForTheComboWindows) {
    struct Case {
        s8 stock, calc0, calc1;
    } cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stock * 100 + c.calc0 * 10 + c.calc1);
        round_stage_setup(1);
        round_to_fight();
        round_settle(0, 0, 100);
        round_run_until([] { return C_No[0] == 6 && C_No[1] == 2; });
        cmb_all_stock = c.stock;
        cmb_calc_now[0] = c.calc0;
        cmb_calc_now[1] = c.calc1;
        EXPECT_EQ(round_run_until([] { return C_No[1] != 2; }, 40), -1);
        EXPECT_EQ(C_Timer, 1);
        cmb_all_stock = cmb_calc_now[0] = cmb_calc_now[1] = 0;
        EXPECT_EQ(round_run_until([] { return C_No[1] != 2; }), 1);
        EXPECT_EQ(C_No[1], 3);
    }
}

TEST(Manage, TrainingEndsDecidedRoundsForItsMenu) {
    round_stage_setup(1);
    Mode_Type = 3;
    Score[0][2] = Score[1][2] = 777;
    training_to_fight();
    EXPECT_EQ(Score[0][2], 0u);
    EXPECT_EQ(sa_calls_with("cpReadyTask"), (calls{"cpReadyTask 3"}));
    // A perfect KO is no perfect in training.
    round_settle(0, 0, 160);
    play_out_round();
    EXPECT_EQ(win_type[0][0], 1);
    EXPECT_EQ(C_No[0], 12);
    EXPECT_EQ(End_Training, 1);
    // A time over with equal life is not judged.
    round_stage_setup(1);
    Mode_Type = 3;
    training_to_fight();
    round_settle(2, 0, 100);
    plw[1].wu.vital_new = 100;
    play_out_round();
    EXPECT_EQ(C_No[0], 12);
    EXPECT_EQ(win_type[0][0], 1);
    // A double KO on match point is not judged either: both sides win, the
    // round ends for the menu after the double-KO end's 60 frames, and the
    // machine then stands still.
    round_stage_setup(0);
    Mode_Type = 3;
    training_to_fight();
    round_settle(1, 0, 0);
    plw[1].wu.vital_new = 0;
    round_run_until([] { return C_No[0] == 5 && C_No[1] == 1; });
    EXPECT_EQ(round_run_until([] { return C_No[0] != 5; }), 60);
    EXPECT_EQ(C_No[0], 12);
    EXPECT_EQ(End_Training, 1);
    EXPECT_EQ(PL_Wins[0], 1);
    EXPECT_EQ(PL_Wins[1], 1);
    EXPECT_EQ(Round_num, 0);
    EXPECT_TRUE(sa_calls_with("effect_92_init").empty());
    g_sa_calls.clear();
    round_run_until([] { return false; }, 5);
    EXPECT_EQ(C_No[0], 12);
    EXPECT_TRUE(sa_calls_with("effect_").empty());
}

TEST(Manage, ScoresHoldAtTheCap) {
    round_stage_setup(1);
    Winner_id = 0;
    Loser_id = 1;
    PL_Wins[1] = 1;
    Score[0][0] = 99990000;
    Vital_Bonus[0] = 50000;
    Additional_Bonus(0);
    EXPECT_EQ(Score[0][0], 99999900u);
}

// The round bonuses of the winner: the perfect, the life left (both
// divisions truncating) and the seconds left; with no time limit the time
// sum is set to 0, not left as it was.
TEST(Manage, RoundBonusesOfTheWinner) {
    struct Case {
        const char *name;
        s8 perfect;
        s16 life;
        s8 time_limit;
        u16 seconds;
        u32 time_before;
        u32 perfect_bonus, vital_bonus, time_bonus;
    } cases[] = {
        {"perfect round", 1, 160, 99, 40, 0, 50000, 50000, 12000},
        {"life bonus truncates twice", 0, 159, 99, 0, 0, 0, 49500, 0},
        {"sums add up over the stage", 0, 1, 99, 10, 6000, 0, 0, 9000},
        {"no time limit", 0, 80, -1, 40, 6000, 0, 25000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        memset(Perfect_Bonus, 0, sizeof Perfect_Bonus);
        memset(Vital_Bonus, 0, sizeof Vital_Bonus);
        Time_Bonus[0] = Time_Bonus[1] = c.time_before;
        Winner_id = 1;
        Loser_id = 0;
        Perfect_Flag = c.perfect;
        plw[1].wu.vital_new = c.life;
        save_w[1].Time_Limit = c.time_limit;
        round_timer.size.h = c.seconds;
        Pool_Score(1);
        EXPECT_EQ(Perfect_Bonus[1], c.perfect_bonus);
        EXPECT_EQ(Vital_Bonus[1], c.vital_bonus);
        EXPECT_EQ(Time_Bonus[1], c.time_bonus);
        EXPECT_EQ(Perfect_Bonus[0] + Vital_Bonus[0], 0u);
        EXPECT_EQ(Time_Bonus[0], c.time_before);
    }
}

// The straight bonus of a won match: by the straight count in one-player
// play (held at 11, reset by a lost round), a flat 30000 between two humans
// when the loser won no round.
TEST(Manage, StraightBonusOfAWonMatch) {
    struct Case {
        const char *name;
        u8 play_type, loser_wins, straight;
        u32 bonus;
        u8 straight_after;
    } cases[] = {
        {"first straight win", 0, 0, 0, 30000, 1},
        {"eleventh straight win", 0, 0, 10, 130000, 11},
        {"beyond eleven", 0, 0, 11, 130000, 11},
        {"a round lost", 0, 1, 5, 0, 0},
        {"two humans, straight", 1, 0, 3, 30000, 3},
        {"two humans, a round lost", 1, 1, 3, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        Play_Type = c.play_type;
        Winner_id = 0;
        Loser_id = 1;
        PL_Wins[0] = 2;
        PL_Wins[1] = c.loser_wins;
        Straight_Counter[0] = c.straight;
        memset(Vital_Bonus, 0, sizeof Vital_Bonus);
        memset(Time_Bonus, 0, sizeof Time_Bonus);
        memset(Perfect_Bonus, 0, sizeof Perfect_Bonus);
        Additional_Bonus(0);
        EXPECT_EQ(Complete_Bonus, c.bonus);
        EXPECT_EQ(Straight_Counter[0], c.straight_after);
        EXPECT_EQ(Score[0][c.play_type], c.bonus);
        EXPECT_EQ(Score[0][c.play_type ^ 1], 0u);
    }
    Play_Type = 0;
}

// The finishes a decided round counts for the winner: a running healing art
// counts as a super-art finish alone; a perfect is counted and may also be a
// super-art finish; a chip finish is counted only without a perfect; nothing
// between two humans.
TEST(Manage, FinishesCountedForTheWinner) {
    struct Case {
        const char *name;
        u8 play_type, healing;
        s16 life;
        u16 result;
        u8 sa, perfect, cheap;
    } cases[] = {
        {"plain KO", 0, 0, 100, 0x0, 0, 0, 0},
        {"healing art over a perfect", 0, 1, 160, 0x200, 1, 0, 0},
        {"perfect chip finish", 0, 0, 160, 0x200, 0, 1, 0},
        {"perfect super-art finish", 0, 0, 160, 0x100, 1, 1, 0},
        {"chip finish by a super art", 0, 0, 100, 0x280, 0, 0, 1},
        {"level-1 super-art finish", 0, 0, 100, 0x80, 1, 0, 0},
        {"special finish", 0, 0, 100, 0x800, 1, 0, 0},
        {"two humans", 1, 0, 160, 0x100, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        memset(Cheap_Finish, 0, sizeof Cheap_Finish);
        memset(Stage_Cheap_Finish, 0, sizeof Stage_Cheap_Finish);
        memset(Stage_Perfect_Finish, 0, sizeof Stage_Perfect_Finish);
        memset(Stage_SA_Finish, 0, sizeof Stage_SA_Finish);
        Play_Type = c.play_type;
        Winner_id = 1;
        Loser_id = 0;
        plw[1].sa_healing = c.healing;
        plw[1].wu.vital_new = c.life;
        Round_Result = c.result;
        setFinishType();
        EXPECT_EQ(Super_Arts_Finish[1], c.sa);
        EXPECT_EQ(Stage_SA_Finish[1], c.sa);
        EXPECT_EQ(Perfect_Finish[1], c.perfect);
        EXPECT_EQ(Stage_Perfect_Finish[1], c.perfect);
        EXPECT_EQ(Cheap_Finish[1], c.cheap);
        EXPECT_EQ(Stage_Cheap_Finish[1], c.cheap);
        EXPECT_EQ(Super_Arts_Finish[0] + Perfect_Finish[0] + Cheap_Finish[0], 0);
    }
    Play_Type = 0;
}

// The match-deciding arcade win of a human past its ninth opponent marks the
// loser's entry state 99, unless that state is 2.
TEST(Manage, DecidingWinPastTheNinthOpponentMarksTheLoser) {
    struct Case {
        const char *name;
        u8 mode, wins;
        s16 vs_index;
        u8 entry, entry_after;
    } cases[] = {
        {"deciding win", 0, 1, 9, 0, 99},
        {"entry state 2 kept", 0, 1, 9, 2, 2},
        {"not the deciding win", 0, 0, 9, 0, 0},
        {"ninth opponent", 0, 1, 8, 0, 0},
        {"versus", 1, 1, 9, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        Mode_Type = c.mode;
        Winner_id = 0;
        Loser_id = 1;
        PL_Wins[0] = c.wins;
        VS_Index[0] = c.vs_index;
        E_Number[1][0] = c.entry;
        setFinishType();
        EXPECT_EQ(E_Number[1][0], c.entry_after);
    }
    E_Number[1][0] = 0;
    Mode_Type = 0;
}

// The human's lost rounds and the time-over finishes counted when a round
// is decided.
TEST(Manage, LostRoundsCountedAtTheConclusion) {
    struct Case {
        const char *name;
        u8 kind;
        s8 winner;
        s16 life0, life1;
        u8 lost0, time_finish;
    } cases[] = {
        {"KO by the human", 0, 0, 100, 0, 0, 0},
        {"KO by the CPU", 0, 1, 0, 100, 1, 0},
        {"double KO", 1, 1, 0, 0, 1, 0},
        {"time over, the human ahead", 2, 0, 100, 50, 0, 1},
        {"time over, the CPU ahead", 2, 1, 50, 100, 1, 1},
        {"time over, equal life", 2, 0, 80, 80, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        memset(Stage_Lost_Round, 0, sizeof Stage_Lost_Round);
        memset(Stage_Time_Finish, 0, sizeof Stage_Time_Finish);
        Round_Operator[0] = 1;
        Conclusion_Type = c.kind;
        Winner_id = c.winner;
        Loser_id = c.winner ^ 1;
        plw[0].wu.vital_new = c.life0;
        plw[1].wu.vital_new = c.life1;
        chkComWins();
        EXPECT_EQ(Lost_Round[0], c.lost0);
        EXPECT_EQ(Stage_Lost_Round[0], c.lost0);
        EXPECT_EQ(Lost_Round[1] + Stage_Lost_Round[1], 0);
        EXPECT_EQ(Stage_Time_Finish[c.winner], c.time_finish);
        EXPECT_EQ(Stage_Time_Finish[c.winner ^ 1], 0);
    }
}

// A human who beats its tenth opponent goes from the match end to the
// ending, and unlocks its fighter's extra colours in the four settings sets
// unless system directions are on; fighter 0 also unlocks the extra option.
TEST(Manage, TenthWinGoesToTheEnding) {
    struct Case {
        const char *name;
        u8 play_type;
        s16 vs_index;
        u8 fighter, directions;
        u8 scene, colours, extra;
    } cases[] = {
        {"ninth opponent beaten", 0, 8, 3, 0, 3, 0, 0},
        {"tenth opponent beaten", 0, 9, 3, 0, 8, 1, 0},
        {"tenth with fighter 0", 0, 9, 0, 0, 8, 1, 1},
        {"system directions on", 0, 9, 3, 1, 8, 0, 0},
        {"two humans", 1, 10, 3, 0, 3, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(0);
        Play_Type = c.play_type;
        Round_Operator[1] = c.play_type;
        plw[1].wu.operator_ = c.play_type;
        VS_Index[0] = c.vs_index;
        My_char[0] = c.fighter;
        Direction_Working[1] = c.directions;
        Control_Time = 700;
        round_to_fight();
        round_settle(0, 0, 100);
        play_out_round();
        ASSERT_EQ(C_No[0], 9);
        round_run_until([] { return G_No[1] != 0; });
        EXPECT_EQ(G_No[1], c.scene);
        EXPECT_EQ(E_No[0], c.scene == 8 ? 10 : 5);
        EXPECT_EQ(sa_calls_with("Ending_init").size(), c.scene == 8 ? 1u : 0u);
        if (c.scene == 8) {
            EXPECT_EQ(End_PL, c.fighter);
            EXPECT_EQ(Control_Time, 481);
            EXPECT_EQ(plw[0].wu.operator_, 0);
            EXPECT_EQ(Break_Com[0][0], 1);
        }
        for (int k = 0; k < 6; k++) {
            u8 want = (k >= 1 && k <= 4) ? c.colours : 0;
            EXPECT_EQ(save_w[k].PL_Color[0][c.fighter], want) << k;
            EXPECT_EQ(save_w[k].PL_Color[1][c.fighter], want) << k;
        }
        EXPECT_EQ(save_w[1].Extra_Option, c.extra);
    }
    Play_Type = 0;
    Direction_Working[1] = 0;
}

TEST(Manage, ButtonsEndWaits) {
    // The match end's 75 frames end at once on a button.
    round_stage_setup(0);
    round_to_fight();
    round_settle(0, 0, 100);
    play_out_round();
    ASSERT_EQ(C_No[0], 9);
    g_sa_button = 1;
    Game_Management();
    EXPECT_EQ(C_No[1], 1);
    // The judges' waits only in their last 10 frames.
    round_stage_setup(1);
    PL_Wins[0] = PL_Wins[1] = 1;
    round_to_fight();
    round_settle(2, 0, 80);
    plw[1].wu.vital_new = 80;
    round_run_until([] { return C_No[0] == 4 && C_No[1] == 1; });
    g_sa_button = 1;
    int n = round_run_until([] { return C_No[1] == 2; });
    EXPECT_EQ(n, 20);
    // A break-in request of the losing side ends the wait after the tally.
    round_stage_setup(0);
    round_to_fight();
    round_settle(0, 0, 100);
    round_run_until([] { return C_No[0] == 7 && C_No[1] == 2; });
    ASSERT_EQ(C_No[0], 7);
    ASSERT_EQ(C_Timer, 50);
    Request_Break[1] = 1;
    Game_Management();
    EXPECT_EQ(C_No[0], 8);
    EXPECT_EQ(C_Timer, 30);
    EXPECT_EQ(Disp_Cockpit, 0);
    Request_Break[1] = 0;
}

TEST(Manage, RoundStartRetriesFullPool) {
    round_stage_setup(1);
    round_run_until([] { return C_No[0] == 1 && C_No[1] == 2; });
    g_sa_fail_84 = 2;
    EXPECT_EQ(round_run_until([] { return C_No[1] == 3; }), 3);
    g_sa_fail_b2 = 2;
    EXPECT_EQ(round_run_until([] { return C_No[1] == 4; }), 3);
    round_to_fight();
    EXPECT_EQ(C_No[0], 2);
}

// The round call is asked for only once the entrances are over, the stage's
// own entrance has ended and the fighters' control has reached the fight.
TEST(Manage, RoundCallWaitsForTheEntrancesAndTheFight) {
    struct Case {
        const char *name;
        s16 appear_end;
        s8 stage_app;
        u8 pcon0, pcon1;
        u8 step;
    } cases[] = {
        {"all ready", 2, 0, 0, 1, 4},
        {"an entrance runs", 1, 0, 0, 1, 3},
        {"the stage's entrance runs", 2, 1, 0, 1, 3},
        {"control not yet fighting", 2, 0, 0, 0, 3},
        {"control past the fight", 2, 0, 1, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        round_run_until([] { return C_No[0] == 1 && C_No[1] == 3; });
        Appear_end = c.appear_end;
        bg_app = c.stage_app;
        pcon_rno[0] = c.pcon0;
        pcon_rno[1] = c.pcon1;
        g_sa_calls.clear();
        round_run_until([] { return false; }, 5);
        EXPECT_EQ(C_No[1], c.step);
        EXPECT_EQ(sa_calls_with("effect_B2_init").size(), c.step == 4 ? 1u : 0u);
        bg_app = 0;
    }
}

// A new challenger may break in again after a round unless the winner has
// earned the special challenger or, in one-player play, the sixth opponent
// is reached.
TEST(Manage, BreakInReopensAfterARound) {
    struct Case {
        const char *name;
        u8 earned, play_type;
        s16 vs_index;
        s8 forbid;
    } cases[] = {
        {"early in the ladder", 0, 0, 5, 0},
        {"sixth opponent", 0, 0, 6, (s8)255},
        {"challenger earned", 1, 0, 2, (s8)255},
        {"two humans late in the ladder", 0, 1, 9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        Play_Type = c.play_type;
        Winner_id = WINNER = 0;
        Loser_id = 1;
        Battle_VREM[0] = c.earned;
        VS_Index[0] = c.vs_index;
        Forbid_Break = (s8)255;
        Extra_Break = 1;
        Quick_Entry();
        EXPECT_EQ(Forbid_Break, c.forbid);
        EXPECT_EQ(Extra_Break, c.forbid ? 1 : 0);
    }
    Play_Type = 0;
}

// Between two humans the winner's best grade is the best of the matches it
// won, each counted as soon as it is won: the grade ranking of a run that
// won a single versus match shows that match's grade. A match won by a
// deciding double KO counts the same.
TEST(Manage, TwoHumansKeepTheBestGradeOfTheirWonMatches) {
    struct Match {
        const char *name;
        u8 double_ko;
        s16 points;  // the winner's match points
        s8 best;     // its best grade after the match
    } matches[] = {
        {"a first won match", 0, 1000, 13},
        {"a worse one keeps it", 0, 400, 13},
        {"a better one by a double KO", 1, 1300, 17},
    };
    memset(judge_item, 0, sizeof judge_item);
    Best_Grade[0] = Best_Grade[1] = -1;
    for (const Match &m : matches) {
        SCOPED_TRACE(m.name);
        round_stage_setup(1);
        Play_Type = 1;
        plw[1].wu.operator_ = 1;
        PL_Wins[0] = 1; // on match point
        Round_num = 1;
        round_to_fight();
        round_settle(m.double_ko, 0, m.double_ko ? 0 : 100);
        if (m.double_ko) {
            plw[1].wu.vital_new = 0;
        }
        // The round's grading is done; the match's comes at the round end.
        round_run_until([] { return C_No[0] == 7; });
        GradeData *g = &judge_item[0][1];
        g->round = 1;
        g->offence_total = m.points;
        g->defence_total = g->tech_pts_total = g->ex_point_total = 0;
        play_out_round();
        ASSERT_EQ(C_No[0], 9);
        ASSERT_EQ(WINNER, 0);
        EXPECT_EQ(g->grade, get_grade_ix(m.points));
        EXPECT_EQ(Best_Grade[0], m.best);
        EXPECT_EQ(Best_Grade[1], -1);
    }
    Play_Type = 0;
}

// A human who loses an arcade match to the CPU is owed the continue
// countdown even when a special finish held break-ins back in the deciding
// round: nothing after the match clears that hold again, and a continue
// press would only be stored, never honoured. The CPU side may still carry
// the ladder of the player who lost a versus match there.
TEST(Manage, ALostMatchLeavesNoBreakInHoldOnTheLosersContinue) {
    struct Case {
        const char *name;
        s16 cpu_vs_index;
    } cases[] = {
        {"a CPU side never played", 0},
        {"a former player's ladder on the CPU side", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        VS_Index[0] = 3;
        VS_Index[1] = c.cpu_vs_index;
        memset(E_Number, 0, sizeof E_Number);
        Continue_Count[0] = 0;
        for (int r = 0; r < 2; r++) {
            next_round_to_fight();
            Extra_Break = 1; // the CPU's special finish
            round_settle(0, 1, 100);
            play_out_round();
        }
        ASSERT_EQ(C_No[0], 9);
        EXPECT_EQ(WINNER, 1);
        EXPECT_EQ(plw[0].wu.operator_, 0);
        EXPECT_EQ(E_Number[0][0], 5);
        EXPECT_EQ(Continue_Count[0], 9);
        EXPECT_EQ(Extra_Break, 0);
    }
    VS_Index[0] = VS_Index[1] = 0;
    memset(E_Number, 0, sizeof E_Number);
}

TEST(Manage, StoredRoundsOptionAbove3CountsAs3) {
    round_stage_setup(200);
    EXPECT_EQ(Wins_Needed(), 4);
    u8 guard[2][4];
    memset(guard, 0, sizeof guard);
    for (int r = 0; r < 4; r++) {
        next_round_to_fight();
        round_settle(0, 1, 100);
        play_out_round();
    }
    EXPECT_EQ(PL_Wins[1], 4);
    EXPECT_EQ(C_No[0], 9);
    EXPECT_EQ(win_type[1][3], 1);
    EXPECT_EQ(win_type[0][0], 0);
    g_sa_calls.clear();
    Flash_Lamp();
    EXPECT_EQ(sa_calls_with("scfont_sqput").size(), 8u);
}

TEST(Manage, BreakIntoStandsStill) {
    round_stage_setup(1);
    Break_Into = 1;
    EXPECT_EQ(Game_Management(), 0);
    EXPECT_EQ(C_No[0], 0);
    EXPECT_TRUE(g_sa_calls.empty());
}

TEST(Manage, ReplayLagPacing) {
    round_stage_setup(1);
    memset(Replay_w.lag, 1, sizeof Replay_w.lag);
    Replay_w.lag[0] = 3;
    Play_Mode = 3;
    Lag_Timer = Replay_w.lag[0];
    Lag_Ptr = 1;
    EXPECT_EQ(Wait_Seek_Time(), 0);
    EXPECT_EQ(Wait_Seek_Time(), 0);
    EXPECT_EQ(Wait_Seek_Time(), 1);
    // Recording past the last lag byte stores nothing; playback then takes 1.
    Play_Mode = 1;
    Mode_Type = 2;
    Replay_w.sum = 0x12345678;
    Lag_Ptr = 0;
    for (int i = 0; i < 20; i++) {
        Lag_Timer = 7;
        EXPECT_EQ(Wait_Seek_Time(), 1);
    }
    EXPECT_EQ(Replay_w.sum, 0x12345678u);
    EXPECT_EQ(Replay_w.lag[13], 7);
    Play_Mode = 3;
    Mode_Type = 0;
    Lag_Timer = 1;
    EXPECT_EQ(Wait_Seek_Time(), 1);
    EXPECT_EQ(Lag_Timer, 1);
    // Training plays back without pacing.
    Mode_Type = 3;
    Lag_Timer = 5;
    EXPECT_EQ(Wait_Seek_Time(), 1);
    EXPECT_EQ(Lag_Timer, 5);
    Play_Mode = 0;
}

// In playback the round start and the judges' end wait for the recorded lag,
// asking again each frame, and take the next lag byte when it runs out.
TEST(Manage, PlaybackWaitsForTheRecordedLag) {
    round_stage_setup(1);
    memset(Replay_w.lag, 1, sizeof Replay_w.lag);
    Replay_w.lag[1] = 2;
    Play_Mode = 3;
    Lag_Timer = 3;
    Lag_Ptr = 1;
    // The stage set-up, then three asks.
    EXPECT_EQ(round_run_until([] { return C_No[0] == 1 && C_No[1] == 1; }), 1 + 3);
    EXPECT_EQ(Lag_Timer, 2);
    EXPECT_EQ(Lag_Ptr, 2);
    round_to_fight();
    round_settle(2, 0, 80);
    plw[1].wu.vital_new = 80;
    round_run_until([] { return C_No[0] == 4 && C_No[1] == 7; });
    ASSERT_EQ(C_No[0], 4);
    // 60 frames of the last judges' step, then one more ask.
    EXPECT_EQ(round_run_until([] { return C_No[0] == 6; }), 60 + 1);
    EXPECT_EQ(C_No[1], 7);
    EXPECT_EQ(Lag_Timer, 1);
    EXPECT_EQ(Lag_Ptr, 3);
    Play_Mode = 0;
}

TEST(Manage, LampsBlinkAndWaitForTheMark) {
    round_stage_setup(0);
    Lamp_No = 0;
    flash_win_type[0][0] = sync_win_type[0][0] = 3;
    std::vector<std::pair<int, int>> runs;
    for (int f = 0; f < 230; f++) {
        Flash_Lamp();
        if (runs.empty() || runs.back().first != Lamp_Color) {
            runs.push_back({Lamp_Color, 0});
        }
        runs.back().second++;
    }
    EXPECT_EQ(runs[0], (std::pair<int, int>{7, 111}));
    EXPECT_EQ(runs[1], (std::pair<int, int>{30, 3}));
    EXPECT_EQ(runs[2], (std::pair<int, int>{7, 111}));
    g_sa_calls.clear();
    Flash_Lamp();
    EXPECT_EQ(sa_calls_with("scfont_sqput")[0], "scfont_sqput 19 4 7 0 6 26 2 1 2");
    // A mark whose object has not arrived yet is not drawn.
    sync_win_type[0][0] = 0;
    g_sa_calls.clear();
    Flash_Lamp();
    EXPECT_EQ(sa_calls_with("scfont_sqput").size(), 1u);
    // No lamps in either training or without the HUD, and no blinking.
    for (u8 mode : {3, 4}) {
        Mode_Type = mode;
        g_sa_calls.clear();
        s16 timer = Lamp_Timer;
        Flash_Lamp();
        EXPECT_TRUE(sa_calls_with("scfont_sqput").empty()) << (int)mode;
        EXPECT_EQ(Lamp_Timer, timer);
    }
    Mode_Type = 0;
    omop_cockpit = 0;
    g_sa_calls.clear();
    Flash_Lamp();
    EXPECT_TRUE(sa_calls_with("scfont_sqput").empty());
    omop_cockpit = 1;
}

// --- Difficulty, records and music ---

TEST(Difficulty, ControlTimeMovesByForty) {
    round_stage_setup(1);
    Round_Operator[0] = 1;
    Winner_id = 0, Loser_id = 1;
    Control_Time = Limit_Time - 10;
    Update_Level_Control();
    EXPECT_EQ(Control_Time, Limit_Time);
    Winner_id = 1, Loser_id = 0;
    Control_Time = 30;
    Update_Level_Control();
    EXPECT_EQ(Control_Time, 0);
    Round_Operator[1] = 1; // two humans
    Control_Time = 500;
    Update_Level_Control();
    EXPECT_EQ(Control_Time, 500);
}

TEST(Difficulty, LadderAndRoundLevel) {
    round_stage_setup(0);
    Round_Operator[0] = 1;
    Winner_id = 0, Loser_id = 1;
    PL_Wins[0] = 1;
    Round_Level = 7;
    VS_Index[0] = 3;
    Update_VS_Data();
    EXPECT_EQ(Round_Level, 7);
    EXPECT_EQ(VS_Index[0], 4);
    EXPECT_EQ(EM_History[0][3], 5);
    EXPECT_EQ(Break_Com[0][5], 1);
    // Beating fighter 17 records the ladder position and does not advance.
    EM_id = 17;
    Update_VS_Data();
    EXPECT_EQ(Break_Com[0][17], 4);
    EXPECT_EQ(VS_Index[0], 4);
    // A lost match gives up the stage's points; a lost round only its own.
    Winner_id = 1, Loser_id = 0;
    PL_Wins[0] = 0;
    PL_Wins[1] = 0;
    Score[0][0] = 5000;
    Stock_Score[0] = 4000;
    Stage_Stock_Score[0] = 1000;
    Update_VS_Data();
    EXPECT_EQ(Score[0][0], 4000u);
    PL_Wins[1] = 1;
    Update_VS_Data();
    EXPECT_EQ(Score[0][0], 1000u);
    EXPECT_EQ(Straight_Flag[0], 1);
    // Losing the match takes one from the damage level, never below 0.
    LOSER = 0;
    Round_Level = 0;
    plw[0].wu.operator_ = 1;
    Loser_Sub();
    EXPECT_EQ(Round_Level, 0);
}

TEST(Difficulty, WinRecordsHoldAt999) {
    round_stage_setup(0);
    Winner_id = 1, Loser_id = 0;
    PL_Wins[1] = 1;
    Mode_Type = 1;
    VS_Win_Record[1] = 998;
    Ck_Win_Record();
    Ck_Win_Record();
    EXPECT_EQ(VS_Win_Record[1], 999);
    Mode_Type = 0;
    Play_Type = 1;
    Win_Record[1] = 999;
    Win_Record[0] = 50;
    Ck_Win_Record();
    EXPECT_EQ(Win_Record[1], 999);
    EXPECT_EQ(Win_Record[0], 0);
    EXPECT_EQ(Stock_Win_Record[1], 999);
}

TEST(Difficulty, SecretChallengerRefusals) {
    struct Case {
        const char *name;
        void (*change)(void);
        s16 expect;
    } cases[] = {
        {"all clear", [] {}, 1},
        {"judged round", [] { Round_Result = 0x8000; }, 0},
        {"fighter 17 fought", [] { Break_Com[0][17] = 3; }, 0},
        {"continued", [] { Continue_Coin[0] = 1; }, 0},
        {"sixth opponent", [] { VS_Index[0] = 6; }, 0},
        {"straight broken", [] { Straight_Flag[0] = 1; }, 0},
        {"one grade-up", [] { judge_final[0][0].sp_point = 1; }, 0},
        {"too few super-art finishes", [] { Super_Arts_Finish[0] = 4; }, 0},
        {"a grade of 8", [] { judge_final[0][0].vs_cpu_grade[2] = 8; }, 0},
        {"the eighth line at 8 on the ninth opponent", [] {
             VS_Index[0] = 8;
             judge_final[0][0].vs_cpu_grade[7] = 8;
         }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1); // 5 super-art finishes needed
        memset(judge_final, 0, sizeof judge_final);
        memset(Break_Com, 0, sizeof Break_Com);
        Round_Result = 0;
        VS_Index[0] = 7;
        Super_Arts_Finish[0] = 5;
        judge_final[0][0].sp_point = 2;
        for (int i = 0; i < 16; i++) {
            judge_final[0][0].vs_cpu_grade[i] = 9;
        }
        c.change();
        EXPECT_EQ(Check_Break_Into_CPU(0), c.expect);
        EXPECT_EQ(Battle_VREM[0], c.expect);
        EXPECT_EQ(Break_Into_CPU, c.expect ? 2 : 0);
    }
}

TEST(Music, FadeInRisesAfterItsWait) {
    round_stage_setup(1);
    Control_Music_Fade(150);
    EXPECT_EQ(sa_calls_with("SsBgmControl"), (calls{"SsBgmControl 0 -128"}));
    g_sa_calls.clear();
    int frames = 0;
    while (BGM_No[1] != 0 && frames < 1000) {
        BGM_Fade_Sub();
        frames++;
    }
    auto levels = sa_calls_with("SsBgmControl");
    EXPECT_EQ(levels.front(), "SsBgmControl 0 -127");
    EXPECT_EQ(levels.back(), "SsBgmControl 0 0");
    EXPECT_EQ(frames, 150 + 255);
    // While the music fades out for good the rising fade sends no level.
    Control_Music_Fade(1);
    Music_Fade = 1;
    g_sa_calls.clear();
    for (int f = 0; f < 20; f++) {
        BGM_Fade_Sub();
    }
    EXPECT_EQ(BGM_No[1], 2);
    EXPECT_TRUE(sa_calls_with("SsBgmControl").empty());
    Music_Fade = 0;
    BGM_No[1] = 0;
    // No fade-in while music is off, but the drop still happens.
    PB_Music_Off = 1;
    g_sa_calls.clear();
    Control_Music_Fade(150);
    EXPECT_EQ(BGM_No[1], 0);
    EXPECT_EQ(sa_calls_with("SsBgmControl"), (calls{"SsBgmControl 0 -128"}));
}

TEST(Music, StageMusicChoice) {
    round_stage_setup(1);
    BGM_No[0] = 1;
    BGM_Timer[0] = 1;
    BGM_Control();
    EXPECT_EQ(sa_calls_with("Stage_BGM"), (calls{"Stage_BGM 3 0"}));
    g_sa_calls.clear();
    EM_id = 0; // the boss brings its own music until the fight begins
    Introduce_Boss[0][1] = 0;
    Check_Stage_BGM();
    EXPECT_TRUE(sa_calls_with("Stage_BGM").empty());
    Introduce_Boss[0][1] = 0x80;
    Check_Stage_BGM();
    EXPECT_EQ(sa_calls_with("Stage_BGM").size(), 1u);
    g_sa_calls.clear();
    EM_id = 17;
    Check_Stage_BGM();
    EXPECT_EQ(sa_calls_with("Stage_BGM"), (calls{"Stage_BGM 17 0"}));
    // The next round's music request against fighter 17 is its own music, in
    // one-player play only.
    for (u8 play_type : {0, 1}) {
        g_sa_calls.clear();
        Play_Type = play_type;
        Round_num = 1;
        BGM_No[0] = 1;
        BGM_Timer[0] = 1;
        BGM_Control();
        EXPECT_EQ(sa_calls_with("Stage_BGM"), (calls{play_type ? "Stage_BGM 3 1" : "Stage_BGM 17 1"}));
        EXPECT_EQ(BGM_No[0], 0);
    }
    Play_Type = 0;
    Round_num = 0;
}

// The final boss's music waits for the first fight of the stage and starts
// there once; other opponents have their stage music from the stage start.
TEST(Music, BossMusicStartsWithTheFirstFight) {
    struct Case {
        const char *name;
        s16 em;
        u8 fighter, play_type;
        size_t at_setup, at_fight;
        u8 bit;
    } cases[] = {
        {"against fighter 0", 0, 3, 0, 0, 1, 0x80},
        {"fighter 0 against fighter 1", 1, 0, 0, 0, 1, 0x80},
        {"fighter 3 against fighter 1", 1, 3, 0, 1, 0, 0},
        {"another opponent", 5, 3, 0, 1, 0, 0},
        {"two humans", 0, 3, 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        memset(Introduce_Boss, 0, sizeof Introduce_Boss);
        EM_id = c.em;
        My_char[0] = c.fighter;
        Play_Type = c.play_type;
        Game_Management();
        EXPECT_EQ(sa_calls_with("Stage_BGM").size(), c.at_setup);
        g_sa_calls.clear();
        round_to_fight();
        EXPECT_EQ(sa_calls_with("Stage_BGM").size(), c.at_fight);
        EXPECT_EQ(Introduce_Boss[0][1], c.bit);
        // The next round's start asks for nothing more.
        round_settle(0, 0, 100);
        play_out_round();
        g_sa_calls.clear();
        next_round_to_fight();
        EXPECT_TRUE(sa_calls_with("Stage_BGM").empty());
    }
    Play_Type = 0;
    memset(Introduce_Boss, 0, sizeof Introduce_Boss);
}

// --- Bonus games ---

void bonus_setup(u8 type) {
    round_stage_setup(1);
    bg_w.stage = (s8)type;
    Bonus_Type = type;
    Bonus_Game_Complete = 0;
    Game_Management(); // stage set-up
    EXPECT_EQ(C_No[0], 11);
    Bonus_Game_result = Bonus_Game_ex_result = Bonus_Stage_Level = 0;
    round_run_until([] { return C_No[1] != 0; }); // the bonus round's variables
    Next_Step = 1;                                // the start message is over
}

TEST(Bonus, BallBonusWithBothPerfects) {
    bonus_setup(21);
    Score[0][0] = 1000;
    round_run_until([] { return C_No[1] == 2; });
    Bonus_Game_result = 25;
    Bonus_Game_ex_result = 20;
    Bonus_Stage_Level = 2;
    Bonus_Game_Complete = 1;
    round_run_until([] { return C_No[1] == 3; });
    EXPECT_EQ(Final_Bonus_Score, 1000u + 25000u + 50000u + 40000u);
    EXPECT_EQ(PB_Status, 3);
    round_run_until([] { return C_No[1] == 4; });
    g_sa_calls.clear();
    round_run_until([] { return C_No[1] == 5; });
    EXPECT_EQ(Score[0][0], Final_Bonus_Score);
    EXPECT_EQ(sa_calls_with("Sound_SE 100").size(), 25u);
    EXPECT_EQ(sa_calls_with("SsRequest 102").size(), 1u);
    EXPECT_EQ(round_run_until([] { return MANAGE_X == 1; }), 10 + 20);
    EXPECT_EQ(Game_Management(), 1);
}

// The ball bonus by its perfects: without one the result goes straight to
// the count, which puts the result back when it is over; a second perfect
// alone with nothing counted still shows its line and pays; with nothing at
// all the count ends at once.
TEST(Bonus, BallBonusByItsPerfects) {
    struct Case {
        const char *name;
        s16 result, ex;
        u8 status;
        u32 score;
        size_t perfect_lines;
    } cases[] = {
        {"no perfect", 12, 5, 0, 12000, 0},
        {"second perfect alone", 0, 20, 2, 20000, 1},
        {"nothing", 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bonus_setup(21);
        round_run_until([] { return C_No[1] == 2; });
        Bonus_Game_result = c.result;
        Bonus_Game_ex_result = c.ex;
        Bonus_Stage_Level = 1;
        Bonus_Game_Complete = 1;
        Game_Management();
        EXPECT_EQ(PB_Status, c.status);
        EXPECT_EQ(C_No[1], c.status ? 3 : 4);
        EXPECT_EQ(Final_Bonus_Score, c.score);
        EXPECT_GE(round_run_until([] { return MANAGE_X == 1; }), 0);
        EXPECT_EQ(Score[0][0], c.score);
        EXPECT_EQ(Bonus_Game_result, c.result);
        EXPECT_EQ(sa_calls_with("effect_58_init 6 1 155").size(), c.status ? 1u : 0u);
        EXPECT_EQ(sa_calls_with("effect_08_init 6 0 5 26 1").size(), c.perfect_lines);
        EXPECT_EQ(sa_calls_with("SsRequest 102").size(), c.perfect_lines);
        EXPECT_EQ(sa_calls_with("Sound_SE 100").size(), (size_t)c.result);
    }
}

// A ball bonus result shows the counted score on its first line and each
// perfect's points on a line of its own, whether the count ran out or was
// skipped: a perfect line never takes the counted score's number.
TEST(Bonus, BallBonusResultKeepsTheCountedScoreBesideThePerfects) {
    struct Case {
        const char *name;
        s16 result, ex;
        bool skip;
        u32 perfect_1, perfect_2;  // 0: no such line
    } cases[] = {
        {"first count perfect", 20, 5, false, 30000, 0},
        {"first count perfect, count skipped", 24, 0, true, 30000, 0},
        {"both perfect", 25, 20, false, 30000, 20000},
        {"both perfect, count skipped", 21, 22, true, 30000, 20000},
        {"second count perfect", 3, 20, false, 0, 20000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bonus_setup(21);
        round_run_until([] { return C_No[1] == 2; });
        Bonus_Game_result = c.result;
        Bonus_Game_ex_result = c.ex;
        Bonus_Stage_Level = 1;
        Bonus_Game_Complete = 1;
        g_sa_calls.clear();
        if (c.skip) {
            round_run_until([] { return C_No[1] == 4 && C_No[2] == 2; });
            Scene_Cut = 1;
            Game_Management();
            Scene_Cut = 0;
        }
        EXPECT_GE(round_run_until([] { return MANAGE_X == 1; }), 0);
        EXPECT_EQ(Disp_Score_Buff[BONUS_NUM_SCORE], (u32)c.result * 1000u);
        EXPECT_EQ(sa_calls_with("effect_14_init 2 35 15 15").size(), c.perfect_1 ? 1u : 0u);
        if (c.perfect_1) {
            EXPECT_EQ(Disp_Score_Buff[BONUS_NUM_PERFECT_1], c.perfect_1);
        }
        const char *second = c.perfect_1 ? "effect_14_init 1 35 19 26" : "effect_14_init 1 35 15 26";
        EXPECT_EQ(sa_calls_with(second).size(), c.perfect_2 ? 1u : 0u);
        if (c.perfect_2) {
            EXPECT_EQ(Disp_Score_Buff[BONUS_NUM_PERFECT_2], c.perfect_2);
        }
        EXPECT_TRUE(sa_calls_with("effect_14_init 0 35 15").empty());
    }
}

// The perfects that make the result cells flash belong to one bonus: a car
// bonus that ends by time over, played after an earlier credit's perfect
// ball bonus, has none.
TEST(Bonus, CarBonusAfterAPerfectBallBonusHasNoPerfect) {
    bonus_setup(21);
    round_run_until([] { return C_No[1] == 2; });
    Bonus_Game_result = 22;
    Bonus_Game_ex_result = 21;
    Bonus_Game_Complete = 1;
    EXPECT_GE(round_run_until([] { return MANAGE_X == 1; }), 0);
    ASSERT_EQ(PB_Status, 3);
    bonus_setup(20);
    round_run_until([] { return C_No[1] == 7; });
    Time_Over = 1;
    round_run_until([] { return Suicide[5] == 1; });
    EXPECT_EQ(PB_Status, 0);
    Bonus_Game_result = 2;
    Counter_hi = 3;
    g_sa_bcounter = 3;
    Bonus_Game_Complete = 1;
    EXPECT_GE(round_run_until([] { return MANAGE_X == 1; }), 0);
    EXPECT_EQ(PB_Status, 0);
}

// With the effect pool full the car result picture is asked for again each
// frame until it comes; its end then lets the count go on.
TEST(Bonus, CarResultPictureRetriesFullPool) {
    bonus_setup(20);
    round_run_until([] { return C_No[1] == 7; });
    Bonus_Game_result = 2;
    Counter_hi = 3;
    g_sa_bcounter = 3;
    Bonus_Game_Complete = 1;
    round_run_until([] { return C_No[1] == 8; });
    g_sa_fail_35 = 2;
    EXPECT_EQ(round_run_until([] { return C_No[3] == 1; }), 3);
    EXPECT_EQ(sa_calls_with("effect_35_init"), (calls{"effect_35_init 60 10"}));
    EXPECT_GE(round_run_until([] { return MANAGE_X == 1; }), 0);
    EXPECT_EQ(Score[0][0], 30000u + 3u * 1000u);
}

// Only the last 10 frames of the car result picture's wait are skippable; a
// skip there empties the counter, sets the final score and waits 90 frames.
TEST(Bonus, CarResultPictureSkippableInItsLastTenFrames) {
    bonus_setup(20);
    round_run_until([] { return C_No[1] == 7; });
    Bonus_Game_result = 2;
    Counter_hi = 10;
    g_sa_bcounter = 10;
    Bonus_Game_Complete = 1;
    round_run_until([] { return C_No[1] == 8 && C_No[3] == 1; });
    Next_Step = 1;
    Game_Management();
    ASSERT_EQ(C_No[3], 2);
    ASSERT_EQ(C_Timer, 20);
    Scene_Cut = 1;
    EXPECT_EQ(round_run_until([] { return C_No[2] == 4; }), 11);
    EXPECT_EQ(Score[0][0], 30000u + 10u * 1000u);
    EXPECT_EQ(g_sa_bcounter, 0);
    EXPECT_EQ(C_No[3], 99);
    EXPECT_EQ(C_Timer, 90);
    EXPECT_EQ(sa_calls_with("effect_14_init 0 35 11 15").size(), 1u);
    EXPECT_EQ(Disp_Score_Buff[0], 40000u);
    Scene_Cut = 0;
}

TEST(Bonus, SkipSetsTheTotalAtOnce) {
    // With the bonus contents already on the screen the skip creates no
    // second score caption or number; the total is set the same way.
    auto skip_frame = [](u8 shown) {
        Scene_Cut = 1;
        Disp_Bonus_Contents = shown;
        g_sa_calls.clear();
        Game_Management();
        EXPECT_EQ(sa_calls_with("effect_08_init 7 "), shown ? calls{} : calls{"effect_08_init 7 0 1 15 0"});
        EXPECT_EQ(sa_calls_with("effect_14_init 0 "), shown ? calls{} : calls{"effect_14_init 0 35 11 15"});
    };
    for (u8 shown : {0, 1}) {
        SCOPED_TRACE(shown);
        bonus_setup(21);
        round_run_until([] { return C_No[1] == 2; });
        Bonus_Game_result = 12;
        Bonus_Game_Complete = 1;
        round_run_until([] { return C_No[1] == 4 && C_No[2] == 2; });
        skip_frame(shown);
        EXPECT_EQ(Score[0][0], 12000u);
        EXPECT_EQ(C_No[3], 99);
        EXPECT_EQ(C_Timer, 90);
        Scene_Cut = 0;
        Disp_Bonus_Contents = 0;
        // The car bonus: a skip while the remaining counter is counted in empties
        // it and sets the final score.
        bonus_setup(20);
        round_run_until([] { return C_No[1] == 7; });
        Bonus_Game_result = 3;
        Counter_hi = 20;
        g_sa_bcounter = 20;
        Bonus_Game_Complete = 1;
        round_run_until([] { return C_No[1] == 8 && C_No[2] == 3; });
        ASSERT_EQ(C_No[1], 8);
        round_run_until([] { return false; }, 10);
        EXPECT_GT(Score[0][0], 50000u);
        EXPECT_LT(Score[0][0], 70000u);
        skip_frame(shown);
        EXPECT_EQ(Score[0][0], 50000u + 20u * 1000u);
        EXPECT_EQ(g_sa_bcounter, 0);
        EXPECT_EQ(C_No[2], 4);
        EXPECT_EQ(C_No[3], 99);
        EXPECT_EQ(C_Timer, 90);
        Scene_Cut = 0;
        Disp_Bonus_Contents = 0;
    }
}

// A skip shows what is not on the screen yet and nothing twice: one score
// caption and number, the perfect lines and their voice once, wherever in
// the count it comes; the result is the final one in every case.
TEST(Bonus, SkipShowsEachResultOnce) {
    struct Case {
        const char *name;
        u8 type;
        bool (*at)();
    } cases[] = {
        {"ball, before the score", 21, [] { return C_No[1] == 4 && C_No[2] == 0; }},
        {"ball, score shown", 21, [] { return C_No[1] == 4 && C_No[2] == 1; }},
        {"ball, counting", 21, [] { return C_No[1] == 4 && C_No[2] == 2 && Bonus_Score == 5000; }},
        {"ball, count done", 21, [] { return C_No[1] == 4 && C_No[2] == 3 && C_No[3] == 1; }},
        {"ball, perfect lines shown", 21, [] { return C_No[1] == 4 && C_No[2] == 3 && C_No[3] == 2; }},
        {"car, result picture", 20, [] { return C_No[1] == 8 && C_No[2] == 0 && C_No[3] == 2 && C_Timer == 5; }},
        {"car, before the score", 20, [] { return C_No[1] == 8 && C_No[2] == 1; }},
        {"car, score shown", 20, [] { return C_No[1] == 8 && C_No[2] == 2; }},
        {"car, counting", 20, [] { return C_No[1] == 8 && C_No[2] == 3 && g_sa_bcounter == 15; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bonus_setup(c.type);
        round_run_until([] { return C_No[1] == 2 || C_No[1] == 7; });
        Bonus_Game_result = c.type == 21 ? 24 : 3;
        Bonus_Game_ex_result = 21;
        Bonus_Stage_Level = 1;
        Counter_hi = 20;
        g_sa_bcounter = 20;
        Bonus_Game_Complete = 1;
        g_sa_calls.clear();
        ASSERT_GE(round_run_until(c.at), 0);
        Scene_Cut = 1;
        Game_Management();
        Scene_Cut = 0;
        ASSERT_EQ(C_No[3], 99);
        ASSERT_EQ(C_Timer, 90);
        EXPECT_EQ(Score[0][0], Final_Bonus_Score);
        EXPECT_GE(round_run_until([] { return MANAGE_X == 1; }), 0);
        EXPECT_EQ(Score[0][0], Final_Bonus_Score);
        EXPECT_EQ(sa_calls_with("effect_08_init 7 "), calls{"effect_08_init 7 0 1 15 0"});
        EXPECT_EQ(sa_calls_with("effect_14_init 0 "), calls{"effect_14_init 0 35 11 15"});
        if (c.type == 21) {
            EXPECT_EQ(Final_Bonus_Score, 24000u + 30000u + 20000u);
            EXPECT_EQ(Disp_Score_Buff[BONUS_NUM_SCORE], 24000u);
            EXPECT_EQ(sa_calls_with("effect_08_init 6 "), (calls{"effect_08_init 6 0 5 15 0", "effect_08_init 6 0 9 26 1"}));
            EXPECT_EQ(sa_calls_with("effect_14_init 2 ").size() + sa_calls_with("effect_14_init 1 ").size(), 2u);
            EXPECT_EQ(sa_calls_with("SsRequest 102").size(), 1u);
        } else {
            EXPECT_EQ(Final_Bonus_Score, 50000u + 20000u);
            EXPECT_EQ(Disp_Score_Buff[BONUS_NUM_SCORE], 70000u);
            EXPECT_EQ(g_sa_bcounter, 0);
        }
    }
}

TEST(Bonus, CarBonusResults) {
    struct Case {
        s16 result;
        u8 counter;
        u32 bonus, score;
    } cases[] = {
        {0, 5, 5000, 0}, // a result of 0 skips the remaining-counter count
        {2, 10, 40000, 40000},
        {3, 2, 52000, 52000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        bonus_setup(20);
        EXPECT_EQ(C_No[1], 6);
        round_run_until([] { return C_No[1] == 7; });
        Time_Over = 1;
        Game_Management();
        EXPECT_EQ(message_index, 2);
        EXPECT_EQ(sa_calls_with("SsRequest 143").size(), 1u);
        Bonus_Game_result = c.result;
        Counter_hi = c.counter;
        g_sa_bcounter = c.counter;
        Bonus_Game_Complete = 1;
        round_run_until([] { return C_No[1] == 8; });
        EXPECT_EQ(Final_Bonus_Score, c.bonus);
        round_run_until([] { return C_No[1] == 9; });
        EXPECT_EQ(Score[0][0], c.score);
    }
}

// The match's first frame: only one-player play sets the secret challenger's
// level, from the opponent alone, and only online play goes without the pause
// task.
TEST(Manage, MatchStartSetsTheChallengerLevelAndThePauseTask) {
    struct Case {
        const char *name;
        u8 mode, play_type;
        s16 em;
        s8 level_before, level_after;
        bool pause;
    } cases[] = {
        {"one player against fighter 17", 0, 0, 17, 0, 2, true},
        {"one player against another", 0, 0, 5, 2, 0, true},
        {"versus keeps the level", 1, 1, 17, 0, 0, true},
        {"online: no pause task", 2, 1, 5, 2, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        Mode_Type = c.mode;
        Play_Type = c.play_type;
        EM_id = c.em;
        Break_Into_CPU = c.level_before;
        round_run_until([] { return C_No[0] == 1; });
        EXPECT_EQ(Break_Into_CPU, c.level_after);
        EXPECT_EQ(sa_calls_with("cpReadyTask"), c.pause ? (calls{"cpReadyTask 4"}) : calls{});
    }
    Mode_Type = 0;
    Play_Type = 0;
    Break_Into_CPU = 0;
}

// A deciding win past the ninth opponent marks the loser only when the
// winner's fighter is played by a human.
TEST(Manage, DecidingWinOfACpuFighterLeavesTheLoser) {
    round_stage_setup(1);
    Winner_id = 0;
    Loser_id = 1;
    PL_Wins[0] = 1;
    VS_Index[0] = 9;
    plw[0].wu.operator_ = 0;
    E_Number[1][0] = 0;
    setFinishType();
    EXPECT_EQ(E_Number[1][0], 0);
    plw[0].wu.operator_ = 1;
    setFinishType();
    EXPECT_EQ(E_Number[1][0], 99);
    E_Number[1][0] = 0;
}

// The ball bonus waits for the game to report its end and for the perfect
// message to go; a first perfect alone pays only its own points.
TEST(Bonus, BallBonusFirstPerfectAloneAndItsWaits) {
    bonus_setup(21);
    round_run_until([] { return C_No[1] == 2; });
    Bonus_Game_result = 20;
    Bonus_Game_ex_result = 5;
    Bonus_Stage_Level = 1;
    EXPECT_EQ(round_run_until([] { return C_No[1] != 2; }, 30), -1);
    Bonus_Game_Complete = 1;
    Game_Management();
    EXPECT_EQ(C_No[1], 3);
    EXPECT_EQ(PB_Status, 1);
    EXPECT_EQ(Final_Bonus_Score, 20000u + 30000u);
    round_run_until([] { return C_No[2] == 1; });
    for (int f = 0; f < 20; f++) {
        Game_Management();
    }
    EXPECT_EQ(C_No[1], 3);
    EXPECT_EQ(C_No[2], 1);
    request_message = 0;
    Game_Management();
    EXPECT_EQ(C_No[2], 2);
    EXPECT_EQ(C_Timer, 6);
    EXPECT_GE(round_run_until([] { return MANAGE_X == 1; }), 0);
    EXPECT_EQ(Score[0][0], 20000u + 30000u);
}

// The bonus round's message object is asked for again each frame while the
// pool is full; the round's variables wait for it.
TEST(Bonus, BonusRoundStartRetriesFullPool) {
    round_stage_setup(1);
    bg_w.stage = 21;
    Bonus_Type = 21;
    Bonus_Game_Complete = 0;
    Game_Management();
    ASSERT_EQ(C_No[0], 11);
    ASSERT_EQ(C_No[1], 0);
    request_message = 1;
    g_sa_fail_84 = 2;
    EXPECT_EQ(round_run_until([] { return C_No[1] != 0; }), 3);
    EXPECT_EQ(sa_calls_with("effect_84_init").size(), 1u);
}

// The car bonus's result picture holds the count until it reports its end.
TEST(Bonus, CarResultWaitsForThePicturesEnd) {
    bonus_setup(20);
    round_run_until([] { return C_No[1] == 7; });
    Bonus_Game_result = 2;
    Counter_hi = 3;
    g_sa_bcounter = 3;
    Bonus_Game_Complete = 1;
    round_run_until([] { return C_No[1] == 8; });
    round_run_until([] { return C_No[3] == 1; });
    Next_Step = 0;
    EXPECT_EQ(round_run_until([] { return C_No[3] != 1; }, 40), -1);
    Next_Step = 1;
    EXPECT_EQ(round_run_until([] { return C_No[3] != 1; }), 1);
    EXPECT_EQ(C_No[3], 2);
    EXPECT_EQ(C_Timer, 20);
}

// A round won by a CPU side pools the score and, at the match end, leads to
// the winner's scene in versus and in replay, as for a human winner; in
// arcade play it does neither.
TEST(Manage, CpuWinnerOfVersusOrReplayIsScoredAsAWinner) {
    struct Case {
        const char *name;
        u8 mode;
        s16 timer;
        u8 scene;
    } cases[] = {
        {"arcade", 0, 30, 4},
        {"versus", 1, 1, 3},
        {"replay", 5, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(1);
        Mode_Type = c.mode;
        Play_Type = c.mode ? 1 : 0;
        round_to_fight();
        round_settle(0, 1, 100);
        round_run_until([] { return C_No[0] == 7; });
        Game_Management();
        EXPECT_EQ(C_No[1], 3);
        EXPECT_EQ(C_Timer, c.timer);
        play_out_round();
        next_round_to_fight();
        round_settle(0, 1, 90);
        play_out_round();
        ASSERT_EQ(C_No[0], 9);
        round_run_until([] { return G_No[1] != 0; });
        EXPECT_EQ(G_No[1], c.scene);
    }
    Mode_Type = 0;
    Play_Type = 0;
}

// After the bonus tally a break-in is allowed again only when the winner has
// not earned the secret challenger and, in one-player play, is before its
// sixth opponent.
TEST(Manage, TallyEndAllowsBreakInsOnlyWithoutAnEarnedChallenger) {
    struct Case {
        const char *name;
        u8 earned;
        s16 vs_index;
        s8 forbid;
    } cases[] = {
        {"early opponent", 0, 3, 0},
        {"challenger earned", 1, 3, (s8)255},
        {"sixth opponent", 0, 6, (s8)255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        round_stage_setup(0);
        VS_Index[0] = c.vs_index;
        round_to_fight();
        round_settle(0, 0, 100);
        round_run_until([] { return C_No[0] == 7 && C_No[1] == 2; });
        EXPECT_EQ(Forbid_Break, (s8)255);
        Battle_VREM[0] = c.earned;
        round_run_until([] { return !(C_No[0] == 7 && C_No[1] == 2); });
        EXPECT_EQ(Forbid_Break, c.forbid);
    }
    Battle_VREM[0] = 0;
}

// The match end clears the name-entry rows of a side only when its entry
// state is neither 2 nor 3.
TEST(Manage, NamingRowsKeptForEntryStatesTwoAndThree) {
    for (u8 state = 0; state < 6; state++) {
        SCOPED_TRACE(state);
        memset(Rank_In[1], 4, sizeof Rank_In[1]);
        E_Number[1][0] = state;
        Check_Naming(1);
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(Rank_In[1][k], (state == 2 || state == 3) ? 4 : -1);
        }
    }
    E_Number[1][0] = 0;
}

// With extra options other than the defaults the tenth win still goes to the
// ending but unlocks no colour and no extra option.
TEST(Manage, TenthWinWithChangedExtraOptionsUnlocksNothing) {
    round_stage_setup(0);
    VS_Index[0] = 9;
    My_char[0] = 0;
    Direction_Working[1] = 0;
    for (int k = 0; k < 6; k++) {
        save_w[k].PL_Color[0][0] = save_w[k].PL_Color[1][0] = 0;
    }
    save_w[1].Extra_Option = 0;
    g_sa_extra_setting = 1;
    round_to_fight();
    round_settle(0, 0, 100);
    play_out_round();
    ASSERT_EQ(C_No[0], 9);
    round_run_until([] { return G_No[1] != 0; });
    EXPECT_EQ(G_No[1], 8);
    EXPECT_EQ(End_PL, 0);
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(save_w[k].PL_Color[0][0], 0) << k;
        EXPECT_EQ(save_w[k].PL_Color[1][0], 0) << k;
    }
    EXPECT_EQ(save_w[1].Extra_Option, 0);
    g_sa_extra_setting = 0;
}

} // namespace
