// Grades and judging: counters, the four totals, match grades, the run's
// final record and the grade bonus.
#include <gtest/gtest.h>

#include <string.h>

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "Win.h"
#include "bg.h"
#include "sa_fakes.h"
#include "sel_pl.h"

namespace {

class Grade : public ::testing::Test {
  protected:
    void SetUp() override {
        sa_fakes_reset();
        memset(judge_item, 0, sizeof judge_item);
        memset(judge_final, 0, sizeof judge_final);
        memset(Round_Operator, 0, sizeof Round_Operator);
        memset(Score, 0, sizeof Score);
        memset(Straight_Counter, 0, sizeof Straight_Counter);
        Round_Operator[0] = 1;
        pcon_rno[0] = 1;
        grade_check_work_round_init(0);
        grade_check_work_round_init(1);
    }
    GradeData &g(int s) { return judge_item[s][Play_Type]; }
};

TEST_F(Grade, GradeOfPoints) {
    struct Case {
        s16 pts, grade;
    } cases[] = {{-1, 0}, {0, 0}, {74, 0}, {75, 1}, {149, 1}, {1549, 20}, {1550, 21}, {2019, 30}, {2020, 31}, {5000, 31}};
    for (const Case &c : cases) {
        EXPECT_EQ(get_grade_ix(c.pts), c.grade) << c.pts;
    }
}

// One round worked by hand: side 0 wins against side 1.
TEST_F(Grade, RoundTotalsByHand) {
    GradeData &a = g(0), &b = g(1);
    a.clean_hits = 6, a.att_renew = 10, a.em_stun = 1, a.max_combo = 3, a.vitality = 100, a.nml_blocking = 1;
    a.first_attack = 1, a.comwaza = 3, a.sa_exec = 1, a.tairyokusa = 20, a.kimarite = 1, a.onaji_waza = 7;
    a.app_nml_block = 50;
    super_arts[0].store_max = 1;
    b.guard_succ = 2, b.clean_hits = 3, b.att_renew = 8, b.grd_miss = 5, b.grd_mcnt = 10;
    // contact 8, hit rate 75 -> 230, f = 230 x 80 / 100 = 184, miss rate 50 -> 34:
    // 184 x 34 / 32 = 195, + stun 100 + combo 30.
    EXPECT_EQ(get_offence_total(0), 325);
    // rate 62 -> 120, contact rate 80 -> 90, life 100 -> 60, one parry 80.
    EXPECT_EQ(get_defence_total(0, 1), 350);
    EXPECT_EQ(get_defence_total(0, 0), 290);
    // first attack 100, 3 command moves 40, one super art of a 1-stock art 60.
    EXPECT_EQ(get_tech_pts_total(0), 200);
    super_arts[0].store_max = 3;
    EXPECT_EQ(get_tech_pts_total(0), 190);
    // deficit 20 -> 20, kimarite 1 -> 50, repeats 7 -> 70, parry at life 50 -> 30.
    EXPECT_EQ(get_ex_point_total(0, 1), 170);
    EXPECT_EQ(get_ex_point_total(0, 0), 100);

    super_arts[0].store_max = 1;
    grade_makeup_round_parameter(0);
    EXPECT_EQ(a.offence_total, 325);
    EXPECT_EQ(a.defence_total, 350);
    EXPECT_EQ(a.round, 1);
    EXPECT_EQ(a.win_round, 1);
    EXPECT_EQ(b.round, 1);
    EXPECT_EQ(b.win_round, 0);
    EXPECT_EQ(RO_backup[0], 1);
}

// A parry counts by its kind and keeps the parrier's life at that moment,
// which the extra points then rate; a kind outside the three counts nothing.
TEST_F(Grade, ParriesCountByKindWithTheLifeLeft) {
    struct Case {
        u8 kind;
        s16 GradeData::*count;
        s16 GradeData::*life;
        s16 ex;
    } cases[] = {
        {0, &GradeData::nml_blocking, &GradeData::app_nml_block, 100 + 100},
        {1, &GradeData::rpd_blocking, &GradeData::app_rpd_block, 100 + 70},
        {2, &GradeData::grd_blocking, &GradeData::app_grd_block, 100 + 120},
        {3, nullptr, nullptr, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        grade_check_work_round_init(0);
        plw[0].kind_of_blocking = c.kind;
        plw[0].wu.vital_new = 10;
        grade_add_blocking(&plw[0]);
        grade_add_blocking(&plw[0]);
        s16 GradeData::*counts[] = {&GradeData::nml_blocking, &GradeData::rpd_blocking, &GradeData::grd_blocking};
        s16 GradeData::*lives[] = {&GradeData::app_nml_block, &GradeData::app_rpd_block, &GradeData::app_grd_block};
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(g(0).*counts[k], counts[k] == c.count ? 2 : 0) << k;
            EXPECT_EQ(g(0).*lives[k], lives[k] == c.life ? 10 : -1) << k;
        }
        EXPECT_EQ(get_ex_point_total(0, 0), c.ex);
    }
}

TEST_F(Grade, EdgeCasesOfTheTotals) {
    // No attack started: no offence from the hit rate, but stun and combo points.
    g(0).em_stun = 2, g(0).max_combo = 5, g(0).clean_hits = 0, g(0).att_renew = 0;
    EXPECT_EQ(get_offence_total(0), 130 + 80);
    // The opponent never attacked: 10 from the defence rate and twice the contact rate.
    g(0).att_renew = 10, g(0).clean_hits = 10;
    EXPECT_EQ(get_defence_total(0, 0), 10 + 2 * 150);
    // More than 29 repeats of one move give nothing for repeats.
    g(0).onaji_waza = 30;
    EXPECT_EQ(get_ex_point_total(0, 0), 0);
    // Percentages stop at 120.
    g(0).offence_total = 600;
    g(0).defence_total = 250;
    EXPECT_EQ(grade_get_my_point_percentage(0, 0), 120);
    EXPECT_EQ(grade_get_my_point_percentage(0, 1), 50);
}

TEST_F(Grade, CpuSideStartsWithGuardMisses) {
    g_sa_cpu_level = 3;
    g(1).grd_miss = 99;
    grade_check_work_round_init(1);
    EXPECT_EQ(g(1).grd_miss, 7);
    EXPECT_EQ(g(1).grd_mcnt, 7);
    grade_check_work_round_init(0);
    EXPECT_EQ(g(0).grd_mcnt, 0);
    EXPECT_EQ(g(0).app_grd_block, -1);
    // Levels above 9 keep one miss in one chance.
    for (int lv = 9; lv < 16; lv++) {
        EXPECT_EQ(ji_grd_init_data[lv], 1);
    }
}

TEST_F(Grade, CountersHoldAtTheirCaps) {
    struct Case {
        const char *name;
        void (*add)(void);
        s16 GradeData::*field;
        s16 cap;
    } cases[] = {
        {"em_stun", [] { grade_add_em_stun(0); }, &GradeData::em_stun, 4},
        {"leap_attack", [] { grade_add_leap_attack(0); }, &GradeData::leap_attack, 12},
        {"grap_def", [] { grade_add_grap_def(0); }, &GradeData::grap_def, 16},
        {"quick_stand", [] { grade_add_quick_stand(0); }, &GradeData::quick_stand, 6},
        {"nml_nage", [] { grade_add_nml_nage(&plw[0].wu); }, &GradeData::nml_nage, 12},
        {"reversal", [] { grade_add_reversal(0); }, &GradeData::reversal, 10},
        {"target_combo", [] { grade_add_target_combo(0); }, &GradeData::target_combo, 24},
        {"comwaza", [] { grade_add_command_waza(0); }, &GradeData::comwaza, 36},
        {"sa_exec", [] { grade_add_super_arts(0, 2); }, &GradeData::sa_exec, 5},
        {"nml_blocking", [] { grade_add_blocking(&plw[0]); }, &GradeData::nml_blocking, 15},
        {"personal_act", [] { grade_add_personal_action(0); }, &GradeData::personal_act, 3},
        {"guard_succ", [] { grade_add_guard_success(0); }, &GradeData::guard_succ, 40},
        {"clean_hits", [] { grade_add_clean_hits(&plw[0].wu); }, &GradeData::clean_hits, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 40; i++) {
            c.add();
        }
        EXPECT_EQ(g(0).*c.field, c.cap);
    }
}

TEST_F(Grade, WhoCountsAHit) {
    WORK_Other shot = {};
    shot.wu.work_id = 2;
    shot.my_master = &plw[1].wu;
    grade_add_clean_hits(&shot.wu);
    grade_add_att_renew(&shot.wu);
    EXPECT_EQ(g(1).clean_hits, 1);
    EXPECT_EQ(g(1).att_renew, 1);
    // An object whose owner is no fighter counts for nobody.
    WORK stage_object = {};
    stage_object.work_id = 16;
    shot.my_master = &stage_object;
    grade_add_clean_hits(&shot.wu);
    grade_add_att_renew(&shot.wu);
    EXPECT_EQ(g(1).clean_hits + g(0).clean_hits, 1);
    EXPECT_EQ(g(1).att_renew + g(0).att_renew, 1);
    // Nothing outside the fight.
    pcon_rno[0] = 0;
    grade_add_clean_hits(&plw[0].wu);
    grade_add_att_renew(&plw[0].wu);
    EXPECT_EQ(g(0).clean_hits, 0);
    EXPECT_EQ(g(0).att_renew, 0);
    // Taunts do not count once the round is decided; guards only for a side.
    pcon_dp_flag = 1;
    grade_add_personal_action(0);
    EXPECT_EQ(g(0).personal_act, 0);
    grade_add_guard_success(2);
    grade_add_guard_success(-1);
}

TEST_F(Grade, RepeatedMoves) {
    plw[0].wu.char_index = 10;
    for (int i = 0; i < 300; i++) {
        grade_add_onaji_waza(0);
    }
    EXPECT_EQ(ji_sat[0][10], 255);
    EXPECT_EQ(g(0).onaji_waza, 255);
    // Special moves count from 240 on; indexes outside the table never count.
    plw[1].wu.char_index = 143;
    plw[1].wu.now_koc = 5;
    grade_add_onaji_waza(1);
    EXPECT_EQ(ji_sat[1][383], 1);
    plw[1].wu.char_index = 144;
    grade_add_onaji_waza(1);
    plw[1].wu.now_koc = 0;
    plw[1].wu.char_index = -3;
    grade_add_onaji_waza(1);
    EXPECT_EQ(g(1).onaji_waza, 1);
    EXPECT_EQ(ji_sat[0][0] + ji_sat[1][0], 0);
}

TEST_F(Grade, GuardChancesAndMisses) {
    WORK_CP cp = {};
    PLW &ds = plw[1];
    ds.cp = &cp;
    WORK &as = plw[0].wu;
    as.att.guard = 0x01;
    struct Case {
        const char *name;
        u16 sw_new;
        u8 jump, guard_flag, lvdir;
        s16 height, parry;
        bool miss;
    } cases[] = {
        {"could not guard", 0, 0, 0, 0, 0, 0, false},
        {"lever up", 0x01, 0, 0, 0, 0, 0, true},
        {"lever forward against a normal attack", 0x04, 0, 0, 0, 0, 0, false},
        {"lever forward against a jump attack", 0x04, 1, 0, 0, 0, 0, true},
        {"guard state 3", 0, 0, 3, 0, 0, 0, true},
        {"in the air", 0, 0, 0, 0, 20, 0, true},
        {"held a guarding direction", 0, 0, 0, 0x08, 0, 0, true},
        {"parry input running", 0, 0, 0, 0, 0, 5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g(1).grd_miss = g(1).grd_mcnt = 0;
        cp.sw_new = c.sw_new;
        as.jump_att_flag = c.jump;
        ds.guard_flag = c.guard_flag;
        ds.saishin_lvdir = c.lvdir;
        ds.wu.xyz[1].disp.pos = c.height;
        cp.waza_flag[3] = c.parry;
        check_guard_miss(&as, &ds, 0x08);
        EXPECT_EQ(g(1).grd_mcnt, 1);
        EXPECT_EQ(g(1).grd_miss, c.miss ? 1 : 0);
    }
    // Nothing while the defender is already in a combo.
    remake_power[1].total = 2;
    check_guard_miss(&as, &ds, 0x08);
    EXPECT_EQ(g(1).grd_mcnt, 1);
}

TEST_F(Grade, FinishKindAndLifeDeficit) {
    struct Case {
        u16 result;
        s16 kimarite;
    } cases[] = {{0x8004, 0}, {0x0201, 0}, {0x0004, 1}, {0x0010, 2}, {0x0080, 3}, {0x0800, 3}, {0x0002, 0}};
    for (const Case &c : cases) {
        Round_Result = c.result;
        grade_set_round_result(1);
        EXPECT_EQ(g(1).kimarite, c.kimarite) << c.result;
    }
    plw[0].wu.vital_new = 40, plw[1].wu.vital_new = 100;
    grade_check_tairyokusa();
    plw[0].wu.vital_new = 90;
    grade_check_tairyokusa();
    EXPECT_EQ(g(0).tairyokusa, 60);
    EXPECT_EQ(g(1).tairyokusa, 0);
}

TEST_F(Grade, JudgesGradeTheRoundWithoutWinnerPoints) {
    g(0).clean_hits = 6, g(0).att_renew = 10;
    g(0).vitality = 160;
    grade_makeup_judgement_gals();
    const JudgeGals &j = judge_gals[0];
    EXPECT_EQ(j.defence_total, get_defence_total(0, 0));
    EXPECT_EQ(j.grade, get_grade_ix(j.offence_total + j.defence_total + j.tech_pts_total + j.ex_point_total));
}

// A ladder run: every match writes a line; a lost match's line is taken back.
TEST_F(Grade, MatchLinesAndFinalGrade) {
    grade_check_work_1st_init(0, 0);
    bg_w.stage = 3;
    My_char[1] = 5;
    WINNER = 0;
    g(0).round = 2, g(0).win_round = 2, g(0).offence_total = 600, g(0).defence_total = 400;
    grade_makeup_stage_parameter(0);
    GradeFinalData &fd = judge_final[0][0];
    EXPECT_EQ(fd.vcr_ix, 1);
    EXPECT_EQ(fd.vs_cpu_result[0], 500);
    EXPECT_EQ(fd.vs_cpu_player[0], 105);
    EXPECT_EQ(fd.vs_cpu_grade[0], get_grade_ix(500));
    EXPECT_EQ(fd.fr_ix, 1);
    EXPECT_EQ(fd.fr_sort_data[1][0], 1); // the list is filled with the next lines
    EXPECT_EQ(fd.fr_sort_data[9][0], 9);
    // Lost with a continue: the line is written again by the next try.
    WINNER = 1;
    g(0).round = 2, g(0).win_round = 0, g(0).offence_total = 100, g(0).defence_total = 0;
    grade_makeup_stage_parameter(0);
    EXPECT_EQ(fd.vcr_ix, 1);
    EXPECT_EQ(fd.vs_cpu_result[1], 50);
    // The CPU side's match averages.
    g(1).round = 0, g(1).offence_total = 300;
    grade_makeup_stage_parameter(1);
    EXPECT_EQ(judge_com[1].round, 1);
    EXPECT_EQ(judge_com[1].offence_total, 300);
}

// Only outside versus and replay does a CPU side get the CPU's match
// averages; there it is graded on its own record as a player is.
TEST_F(Grade, CpuSideOfVersusAndReplayIsGradedAsAPlayer) {
    struct {
        u8 mode, play_type;
        s16 com_round, offence, grade;
    } cases[] = {{0, 0, 2, 300, 0}, {1, 1, 0, 150, 2}, {5, 0, 0, 150, 2}};
    for (auto &c : cases) {
        SetUp();
        grade_check_work_1st_init(1, c.play_type);
        Mode_Type = c.mode;
        Play_Type = c.play_type;
        bg_w.stage = 3;
        WINNER = 0;
        memset(judge_com, 0, sizeof judge_com);
        g(1).round = 2, g(1).offence_total = 300;
        grade_makeup_stage_parameter(1);
        EXPECT_EQ(judge_com[1].round, c.com_round) << int(c.mode);
        EXPECT_EQ(judge_com[1].offence_total, c.com_round ? 150 : 0) << int(c.mode);
        EXPECT_EQ(g(1).offence_total, c.offence) << int(c.mode);
        EXPECT_EQ(g(1).grade, c.grade) << int(c.mode);
    }
    Mode_Type = Play_Type = 0;
}

// A match against the CPU's fighter 17 is graded on its own line, which
// records where in the ladder it came and shows in the list before the
// match fought there; lost, the line is taken back.
TEST_F(Grade, MatchAgainstFighter17OnItsOwnLine) {
    grade_check_work_1st_init(0, 0);
    GradeFinalData &fd = judge_final[0][0];
    bg_w.stage = 3;
    auto match = [this](u8 opponent, s8 winner, s16 offence) {
        My_char[1] = opponent;
        WINNER = winner;
        g(0).round = 1, g(0).win_round = winner == 0, g(0).offence_total = offence;
        g(0).defence_total = g(0).tech_pts_total = g(0).ex_point_total = 0;
        grade_makeup_stage_parameter(0);
    };
    match(5, 0, 300);
    match(17, 0, 900);
    EXPECT_EQ(fd.vcr_ix, 1);
    EXPECT_EQ(fd.vs_cpu_result[15], 900);
    EXPECT_EQ(fd.vs_cpu_grade[15], get_grade_ix(900));
    EXPECT_EQ(fd.vs_cpu_player[15], 1);
    EXPECT_EQ(fd.vs_cpu_result[1], -1);
    match(6, 0, 600);
    EXPECT_EQ(fd.vcr_ix, 2);
    ASSERT_EQ(fd.fr_ix, 3);
    EXPECT_EQ(fd.fr_sort_data[0][0], 0);
    EXPECT_EQ(fd.fr_sort_data[1][0], 9);
    EXPECT_EQ(fd.fr_sort_data[1][1], get_grade_ix(900));
    EXPECT_EQ(fd.fr_sort_data[1][2], 18);
    EXPECT_EQ(fd.fr_sort_data[2][0], 1);
    // The average counts the line of fighter 17 too.
    EXPECT_EQ(fd.vs_cpu_result[11], (300 + 600 + 900) / 3);
    // A lost match against fighter 17 takes its line back.
    match(17, 1, 100);
    EXPECT_EQ(fd.vs_cpu_result[15], -1);
    EXPECT_EQ(fd.vs_cpu_grade[15], -1);
    EXPECT_EQ(fd.vs_cpu_player[15], -1);
    EXPECT_EQ(fd.vcr_ix, 2);
}

TEST_F(Grade, ClearedLadderWithoutContinues) {
    GradeFinalData &fd = judge_final[0][0];
    grade_check_work_1st_init(0, 0);
    fd.vcr_ix = 10;
    for (int i = 0; i < 10; i++) {
        fd.vs_cpu_result[i] = 1000;
        fd.vs_cpu_grade[i] = 10; // no grade-up
        fd.vs_cpu_player[i] = (s16)i;
    }
    fd.all_clear = 1;
    fd.keizoku = 0;
    makeup_spp_frdat(0, 0);
    EXPECT_EQ(fd.sp_point, 0);
    makeup_final_grade(0, 0);
    // 10000 / 10 + 60 (ten lines) + 100 (no continue) + 100 (all clear).
    EXPECT_EQ(fd.vs_cpu_result[12], 1260);
    EXPECT_EQ(fd.vs_cpu_result[11], 1000);
    EXPECT_EQ(fd.grade, get_grade_ix(1260));
    // Grade-ups are counted in list order.
    fd.vs_cpu_grade[3] = 12;
    fd.vs_cpu_grade[4] = 13;
    makeup_spp_frdat(0, 0);
    EXPECT_EQ(fd.sp_point, 2);
    EXPECT_EQ(fd.fr_sort_data[4][3], 1);
}

TEST_F(Grade, FinalGradeBonusHoldsAtCap) {
    WGJ_Target = 1;
    Final_Play_Type[1] = 0;
    judge_final[1][0].grade = 31; // 20000 x 100
    Score[1][0] = 99000000;
    grade_final_grade_bonus();
    EXPECT_EQ(Score[1][0], 99999900u);
    judge_final[1][0].grade = 0;
    Score[1][0] = 1000;
    grade_final_grade_bonus();
    EXPECT_EQ(Score[1][0], 3000u);
}

TEST_F(Grade, BonusGameResults) {
    grade_check_work_1st_init(0, 0);
    bg_w.stage = 21;
    Bonus_Game_result = 20;
    Bonus_Game_ex_result = 20;
    grade_makeup_bonus_parameter(0);
    EXPECT_EQ(judge_final[0][0].vs_cpu_grade[13], 3);
    bg_w.stage = 20;
    Bonus_Game_result = 2;
    grade_makeup_bonus_parameter(0);
    EXPECT_EQ(judge_final[0][0].vs_cpu_grade[14], 2);
    grade_makeup_bonus_parameter(1); // a CPU side has no bonus line
    EXPECT_EQ(judge_final[1][0].vs_cpu_grade[14], 0);
}

// Step tables rise in threshold; grades rise with points.
TEST(GradeTables, ThresholdsAscend) {
    struct T {
        const char *name;
        const GradeStep *t;
        int rows;
    } tables[] = {
        {"table", grade_t_table, 32},           {"m2", grade_t_meichuuritsu2, 24},
        {"m3", grade_t_meichuuritsu3, 21},      {"stun", grade_t_em_stun, 5},
        {"combo", grade_t_max_combo, 19},       {"b2", grade_t_bougyoritsu2, 14},
        {"b3", grade_t_bougyoritsu3, 13},       {"vital", grade_t_nokori_vital, 13},
        {"nml", grade_t_def_nmlblock, 11},      {"rpd", grade_t_def_rpdblock, 11},
        {"grd", grade_t_def_grdblock, 9},       {"leap", grade_t_leap_attack, 10},
        {"target", grade_t_target_combo, 8},    {"nage", grade_t_nml_nage, 10},
        {"grap", grade_t_grap_def, 6},          {"quick", grade_t_quick_stand, 4},
        {"personal", grade_t_personal_act, 4},  {"reversal", grade_t_reversal, 8},
        {"command", grade_t_command_waza, 9},   {"sa1", grade_t_sa_stock_1, 6},
        {"sa2", grade_t_sa_stock_2, 6},         {"sa3", grade_t_sa_stock_3, 6},
        {"tairyoku", grade_t_tairyokusa, 21},   {"onaji", grade_t_onaji_waza, 6},
        {"appn", grade_t_app_nmlblock, 7},      {"appr", grade_t_app_rpdblock, 7},
        {"appg", grade_t_app_grdblock, 7},      {"straight", grade_t_straight, 11},
        {"fstage", grade_t_f_stage, 4},         {"fcont", grade_t_f_continue, 11},
        {"fup", grade_t_f_gradeup, 11},         {"ball", grade_t_f_bss_ball, 4},
        {"car", grade_t_f_bss_car, 4},
    };
    for (const T &t : tables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.t[0].threshold, 0);
        for (int i = 1; i < t.rows; i++) {
            EXPECT_GT(t.t[i].threshold, t.t[i - 1].threshold);
        }
    }
    for (int i = 1; i < 32; i++) {
        EXPECT_GE(grade_t_table[i].points, grade_t_table[i - 1].points);
    }
    EXPECT_EQ(grade_t_table[31].points, 20000);
}

} // namespace
