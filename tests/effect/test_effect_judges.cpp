// The judges of a decided round: votes, the judges' panel steps, the panels'
// placement and the side markers of a mirror match.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff37.h"
#include "effc9.h"
#include "hud_fakes.h"
#include "scene_fakes.h"

namespace {

struct VoteCase {
    s16 grade0, grade1;
    s8 winner;
    u16 timer;
    u8 votes[3];
};

TEST(JudgeVotes, CloseGradesSplitTwoToOneOtherwiseAllForTheWinner) {
    const VoteCase cases[] = {
        {40, 44, 1, 1, {0, 1, 1}}, {40, 44, 1, 0, {1, 1, 0}}, {44, 40, 0, 0, {0, 0, 1}},
        {44, 40, 0, 3, {1, 0, 0}}, {40, 45, 1, 1, {0, 1, 1}},  // a gap of 5 is still close
        {40, 46, 1, 1, {1, 1, 1}}, {46, 40, 0, 1, {0, 0, 0}},  {0, 30, 0, 0, {0, 0, 0}},
    };
    for (const VoteCase &c : cases) {
        judge_gals[0].grade = c.grade0;
        judge_gals[1].grade = c.grade1;
        Winner_id = c.winner;
        Game_timer = c.timer;
        memset(EJG_index, 7, sizeof EJG_index);
        setup_EJG_index();
        EXPECT_EQ(EJG_index[0], c.votes[0]) << c.grade0 << "/" << c.grade1 << " t" << c.timer;
        EXPECT_EQ(EJG_index[1], c.votes[1]) << c.grade0 << "/" << c.grade1 << " t" << c.timer;
        EXPECT_EQ(EJG_index[2], c.votes[2]) << c.grade0 << "/" << c.grade1 << " t" << c.timer;
        EXPECT_EQ(EJG_index[3], 255);
    }
}

class Judges : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        Event_Judge_Gals = 0;
        bg_w.bgw[1].wxy[0].disp.pos = 512;
        // Raising the panel takes 2 frames; holding it shows codes 1, 2, 3.
        ef_anims[1] = {{2, 1, 0}};
        ef_anims[2] = {{3, 2, 1}, {3, 3, 2}, {3, 4, 3}};
        judge_gals[0].grade = 40;
        judge_gals[1].grade = 50;
        Winner_id = 1;
        setup_EJG_index();
    }
    void make_judges() {
        for (s16 place = 0; place < 3; place++) ASSERT_EQ(effect_C9_init(nullptr, place), 0);
    }
    int in_step(int step) {
        int n = 0;
        for (int i = 0; i < 3; i++) n += sf_find(129, i)->routine_no[1] == step;
        return n;
    }
};

// The judges' placement tables are our own apart from the rows the console's
// data fixes: the line-ups of stage 0's first round and stage 17's last, and
// the panel holds of judges 0 and 7. Every line-up names judges 0-7 in its
// three places and ends in 0.
TEST(JudgeTables, FixedRowsAndTheFormOfEveryRow) {
    struct LineUp {
        int stage, round;
        u8 judges[4];
    } line_ups[] = {{0, 0, {6, 7, 3, 0}}, {17, 3, {7, 7, 7, 0}}};
    for (const LineUp &c : line_ups)
        EXPECT_EQ(memcmp(ag_sel_table[c.stage][c.round], c.judges, 4), 0) << "stage " << c.stage << " round " << c.round;
    for (int st = 0; st < 22; st++)
        for (int r = 0; r < 4; r++) {
            for (int p = 0; p < 3; p++) EXPECT_LT(ag_sel_table[st][r][p], 8) << st << " " << r << " " << p;
            EXPECT_EQ(ag_sel_table[st][r][3], 0) << st << " " << r;
        }
    struct Hold {
        int judge;
        s16 rows[4][2];
    } holds[] = {{0, {{25, 99}, {25, 100}, {0, 0}, {25, 100}}}, {7, {{-86, 60}, {0, 0}, {0, 0}, {-86, 60}}}};
    for (const Hold &c : holds)
        EXPECT_EQ(memcmp(panel_pos_hosei[c.judge], c.rows, sizeof c.rows), 0) << "judge " << c.judge;
}

TEST_F(Judges, StandInTheirPlacesWithTheStageLineUp) {
    make_judges();
    hf_pass(4);
    const s16 x[3] = {448, 512, 576}, y[3] = {-6, -8, -6}, z[3] = {30, 28, 30};
    const u8 who[3] = {6, 7, 3};  // stage 0, round 0
    for (int i = 0; i < 3; i++) {
        WORK *w = sf_find(129, i);
        EXPECT_EQ(w->charset_id, who[i]);
        EXPECT_EQ(w->my_col_code, 8257 + who[i]);
        EXPECT_EQ(w->kage_hy, y[i] == -8 ? -8 : -6);
        EXPECT_EQ(w->position_z, z[i]);
        EXPECT_EQ(sf_y(w), y[i]);
        if (who[i] != 7) EXPECT_EQ(sf_x(w), x[i]);
        else EXPECT_EQ(sf_x(w), x[i] - 368);
    }
}

TEST_F(Judges, SignalCountsDownOnlyAsEachJudgeFinishesHerPanel) {
    Event_Judge_Gals = 3;
    // Judges made on different passes finish on different passes.
    for (s16 place = 0; place < 3; place++) {
        ASSERT_EQ(effect_C9_init(nullptr, place), 0);
        for (int f = 0; f < 5; f++) hf_pass(4);
    }
    int seen_two = 0;
    for (int f = 0; f < 60 && Event_Judge_Gals > 0; f++) {
        hf_pass(4);
        EXPECT_EQ(Event_Judge_Gals, 3 - in_step(3));
        seen_two += Event_Judge_Gals == 2;
    }
    EXPECT_EQ(Event_Judge_Gals, 0);
    EXPECT_EQ(in_step(3), 3);
    EXPECT_GT(seen_two, 0);
    EXPECT_EQ(hf_count(37), 3);
    // Each panel shows the side its judge voted for: 0, 1, 1 or 1, 1, 0.
    int for_winner = 0;
    for (int i = 0; i < 3; i++) for_winner += sf_find(37, i)->type == 1;
    EXPECT_EQ(for_winner, 3);  // a gap of 10 is decisive
}

// A super-art stop or a pause holds the judges, raising panels or not, and
// they are still drawn; they go on after.
TEST_F(Judges, AFreezeHoldsThemDrawn) {
    for (int flag = 0; flag < 2; flag++) {
        SetUp();
        Event_Judge_Gals = 3;
        make_judges();
        for (int f = 0; f < 2; f++) hf_pass(4);
        WORK *w = sf_find(129, 0);
        s16 ix = w->myself;
        WORK before = *w;
        int steps = ef_steps[ix];
        ef_draws.clear();
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        for (int f = 0; f < 3; f++) hf_pass(4);
        EXE_flag = 0;
        Game_pause = 0;
        EXPECT_EQ(ef_steps[ix], steps) << flag;
        EXPECT_EQ(w->routine_no[1], before.routine_no[1]) << flag;
        EXPECT_EQ(w->cg_ctr, before.cg_ctr) << flag;
        EXPECT_EQ(std::count(ef_draws.begin(), ef_draws.end(), "draw " + std::to_string(ix)), 3) << flag;
        hf_pass(4);
        EXPECT_EQ(ef_steps[ix], steps + 1) << flag;
    }
}

TEST_F(Judges, MirrorMatchHangsAMarkerOverEveryPanel) {
    for (int mirror = 0; mirror < 2; mirror++) {
        SetUp();
        plw[1].player_number = mirror ? 0 : 5;
        Event_Judge_Gals = 3;
        make_judges();
        for (int f = 0; f < 40; f++) hf_pass(4);
        EXPECT_EQ(hf_count(37), 3);
        EXPECT_EQ(hf_count(172), mirror ? 3 : 0) << mirror;
    }
    // The marker bobs over its panel and stays shown.
    WORK *h2 = sf_find(172);
    WORK *panel = ((WORK_Other *)h2)->my_master;
    EXPECT_EQ(h2->disp_flag, 1);
    EXPECT_EQ(sf_x(h2), sf_x(panel));
    std::vector<int> bob;
    for (int f = 0; f < 24; f++) {
        hf_pass(4);
        bob.push_back(sf_y(h2) - sf_y(panel) - 17);
        EXPECT_TRUE(bob.back() >= 0 && bob.back() <= 6);
    }
    EXPECT_NE(std::count(bob.begin(), bob.end(), bob.front()), (long)bob.size());
}

// A panel or a marker told to end hides at once, stays one hidden pass and
// only then gives its slot back, as every effect does.
TEST_F(Judges, AKilledPanelOrMarkerHidesAPassBeforeItsSlotIsFree) {
    for (s16 id : {37, 172}) {
        SetUp();
        plw[0].player_number = plw[1].player_number = 0;
        Event_Judge_Gals = 3;
        make_judges();
        for (int f = 0; f < 40; f++) hf_pass(4);
        ASSERT_EQ(hf_count(id), 3);
        WORK *w = sf_find(id);
        w->dead_f = 1;
        hf_pass(4);
        EXPECT_EQ(w->disp_flag, 0) << id;
        EXPECT_EQ(hf_count(id), 3) << id;
        hf_pass(4);
        EXPECT_EQ(hf_count(id), 3) << id << ": freed without its hidden pass";
        hf_pass(4);
        EXPECT_EQ(hf_count(id), 2) << id;
    }
}

TEST_F(Judges, JudgeSevenLeapsInAndLands) {
    bg_w.stage = 17;
    Round_num = 3;  // three of judge 7
    make_judges();
    WORK *w = sf_find(129, 0);
    hf_pass(4);
    EXPECT_EQ(sf_x(w), 512 - 64 - 368);
    int top = -6, landed_on = -1;
    for (int f = 1; f < 120 && landed_on < 0; f++) {
        hf_pass(4);
        top = std::max(top, sf_y(w));
        if (std::count(ef_calls.begin(), ef_calls.end(), "se_let 309") > 0) landed_on = f;
    }
    ASSERT_GT(landed_on, 39);  // waits for her counter first
    EXPECT_GT(top, -6);
    EXPECT_EQ(sf_y(w), -6);
    EXPECT_EQ(std::count(ef_calls.begin(), ef_calls.end(), "se_let 309"), 3);
    EXPECT_EQ(hf_count(3), 3);  // a landing effect each
    int x = sf_x(w);
    for (int f = 0; f < 60; f++) hf_pass(4);
    EXPECT_GT(sf_x(w), x);  // slides on after landing
    int rest = sf_x(w);
    for (int f = 0; f < 10; f++) hf_pass(4);
    EXPECT_EQ(sf_x(w), rest);  // and stops, never turning back
}

struct PanelCase {
    u8 judge;
    u8 code;
    s8 rl;
    s8 shown;
    s16 dx, dy;
};

TEST(JudgePanel, FollowsTheJudgesFrameCode) {
    const PanelCase cases[] = {
        {0, 0, 0, 0, 0, 0},      {0, 1, 0, 1, 25, 99},  {0, 2, 1, 1, -25, 100}, {0, 3, 0, 1, 0, 0},
        {0, 255, 0, 1, 25, 100}, {7, 255, 1, 1, 86, 60}, {7, 1, 0, 1, -86, 60},
        {0, 9, 0, 0, 0, 0},  // a code outside the table keeps the panel down
    };
    for (const PanelCase &c : cases) {
        hf_reset();
        static WORK judge;
        memset(&judge, 0, sizeof judge);
        judge.id = 129;
        judge.rl_flag = c.rl;
        judge.position_z = 30;
        judge.xyz[0].disp.pos = 300;
        judge.xyz[1].disp.pos = 20;
        ASSERT_EQ(effect_37_init(&judge, c.judge, 1), 0);
        WORK *p = sf_find(37);
        hf_pass(4);
        EXPECT_EQ(p->disp_flag, 0);
        EXPECT_EQ(p->my_col_code, 41);
        EXPECT_EQ(p->position_z, 29);
        judge.cg_type = c.code;
        hf_pass(4);
        EXPECT_EQ(p->disp_flag, c.shown) << (int)c.judge << " code " << (int)c.code;
        if (c.shown) {
            EXPECT_EQ(sf_x(p), 300 + c.dx) << (int)c.judge << " code " << (int)c.code;
            EXPECT_EQ(sf_y(p), 20 + c.dy) << (int)c.judge << " code " << (int)c.code;
        }
    }
}

TEST_F(Judges, KillFlagEndsTheJudgesAndAFullPoolRefusesThem) {
    make_judges();
    hf_pass(4);
    Suicide[0] = 1;
    hf_pass(4);
    EXPECT_EQ(sf_find(129)->disp_flag, 0);
    for (int f = 0; f < 3; f++) hf_pass(4);
    EXPECT_EQ(hf_count(129), 0);
    while (pull_effect_work(4) != -1) {
    }
    EXPECT_EQ(effect_C9_init(nullptr, 0), -1);
}

}  // namespace
