// The bonus stages' CPU: the ball stage's table and level choice, its throws
// frame by frame, and the car stage.
#include <gtest/gtest.h>

#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "cpu_fakes.h"
#include "host/ks_input.h"

// Drives the CPU side through both bonus stages by calling its per-frame functions by hand and
// checking the globals they leave behind. Allow_a_battle_f starts at 0 and holds either stage in
// its opening state until a test sets it to 1. Bonus_Stage_RNO[0] then goes from 0 through 1 to 2;
// in the ball stage Bonus_Stage_RNO[1] is the phase within a throw and Bonus_Stage_Tix the table
// entry. Effect and texture calls collect in fx_calls as strings, so their order is checked too.
class CpuBonus : public testing::Test {
  protected:
    // Two tests call this again inside their loops, so it has to bring back whatever one case
    // changes before the next one starts.
    void SetUp() override {
        fx_reset(12, 3);
        Allow_a_battle_f = 0;
        bbbs_com_initialize();
    }
};

// The grades sit on both sides of each threshold: level 1 starts at 9, 2 at 15, 3 at 18 and 4 at
// 21. The values -3 and 40 show that grades far outside stay at levels 0 and 4.
TEST_F(CpuBonus, LevelFromTheHumansGrade) {
    const s16 grades[] = {8, 9, 14, 15, 17, 18, 20, 21, -3, 40};
    const s16 levels[] = {0, 1, 1, 2, 2, 3, 3, 4, 0, 4};
    for (int i = 0; i < 10; i++) {
        judge_final[1][0].vs_cpu_grade[11] = grades[i];
        judge_final[0][0].vs_cpu_grade[11] = 30;  // the CPU side's record is not read
        // Cleared on each round so that the 1 expected below must come from the call.
        bbbs_type = 0;
        makeup_bonus_game_level(0);
        EXPECT_EQ(bbbs_type, 1);
        EXPECT_EQ(Bonus_Stage_Level, levels[i]) << grades[i];
    }
}

TEST_F(CpuBonus, EntryCodes) {
    judge_final[0][0].vs_cpu_grade[11] = 21;  // level 4 without a code
    // In word, bit 0 is up and bit 1 down, 0x10 to 0x40 are punches and 0x100 to 0x400 kicks. Up
    // with a punch gives type 1 and down with a kick type 0. A combination whose exact word is no
    // code gives level 0, while a word with no combination falls back to the grade.
    struct Case {
        u16 word;
        u8 type;
        s16 level;
    } cases[] = {
        {0x0011, 1, 1}, {0x0021, 1, 2}, {0x0041, 1, 3}, {0x0071, 1, 4}, {0x0102, 0, 0}, {0x0202, 0, 1},
        {0x0402, 0, 2}, {0x0302, 0, 3}, {0x0702, 0, 4},
        {0x0031, 1, 0},             // up with punches, no code
        {0x0013, 1, 0},             // up with a punch, also down: compared with the up codes only
        {0x0111 | 0x2, 1, 0},       // up, punch, down, kick
        {0x0103, 1, 0},             // up without a punch, down with a kick: no code
        {0x0104, 1, 4},             // a kick without down: no combination, by grade
        {0x0000, 1, 4},
        {0x0010, 1, 4},
        {0x0022, 1, 4},  // down with a punch, no kick: no combination, by grade
    };
    for (const Case &c : cases) {
        p1sw_0 = c.word;
        p2sw_0 = 0x0011;  // the CPU side's word is not read
        makeup_bonus_game_level(1);
        EXPECT_EQ(bbbs_type, c.type) << std::hex << c.word;
        EXPECT_EQ(Bonus_Stage_Level, c.level) << std::hex << c.word;
    }
    // The word 0x0103 asked of the two helpers separately: type 1 and level 0, the same pair as
    // its row in the table.
    EXPECT_EQ(katteni_bonus_nando(0x0103), 1);
    EXPECT_EQ(set_bonus_game_nando(0x0103), 0);
}

// Plays the fighter's part: back to neutral one frame after the landing
// state, the throw cue a few frames into the jump, the landing after it.
struct FakeFighter {
    PLW *wk;
    int frames_in_jump = 0;
    // Must run after the stage's own call in each frame. Counting from the first step that sees
    // the jump, step 5 gives the cue, step 12 sets the landing state and step 13 returns to
    // neutral. The landing therefore stays visible to the stage for exactly one call.
    void step(void) {
        s16 *r = wk->wu.routine_no;
        if (r[1] == 4 && r[2] == 31) {
            frames_in_jump++;
            if (r[3] == 0 && frames_in_jump == 5) wk->wu.cg_type = 20;
            if (r[3] == 0 && frames_in_jump == 12) r[3] = 3;
            else if (r[3] == 3 && frames_in_jump > 12) {
                r[1] = 0;
                r[2] = 1;
                r[3] = 0;
            }
        } else {
            // The count restarts only on a step outside the jump, so two jumps need at least one
            // such step between them.
            frames_in_jump = 0;
        }
    }
};

TEST_F(CpuBonus, BallStageRunsItsTable) {
    bbbs_type = 1;
    Bonus_Stage_Level = 0;
    PLW *wk = &fx_plw[0];
    wk->wu.routine_no[2] = 1;
    // With the battle not yet allowed, repeated calls must neither start the stage nor create an
    // effect.
    for (int i = 0; i < 10; i++) bbbs_com_execute(wk);
    EXPECT_EQ(Bonus_Stage_RNO[0], 0);
    EXPECT_TRUE(fx_calls.empty());
    Allow_a_battle_f = 1;
    FakeFighter ff{wk};
    int frame = 0, first_jump = -1, last_landing = -1, final_wait = -1, allow_off = -1;
    std::vector<int> jump_heights;
    // The frame cap stops a stage that never ends from hanging the test; the later check for state
    // 2 tells the two exits apart.
    while (frame < 5000 && Bonus_Stage_RNO[0] != 2) {
        // The phase is read before the call because the call may change it: this is the phase that
        // ran, and the value afterwards is the one it moved to.
        s16 before = Bonus_Stage_RNO[1];
        bbbs_com_execute(wk);
        if (before == 2) {
            if (first_jump < 0) first_jump = frame;
            jump_heights.push_back(wk->wu.mvxy.a[1].sp);
            EXPECT_EQ(wk->wu.char_index, 71);
            EXPECT_EQ(wk->wu.mvxy.d[1].sp, -0x3000);
        }
        if (before == 4 && Bonus_Stage_RNO[1] == 0) last_landing = frame;
        if (before == 0 && Bonus_Stage_RNO[1] == 5) final_wait = frame;
        if (allow_off < 0 && Allow_a_battle_f == 0) allow_off = frame;
        ff.step();
        frame++;
    }
    EXPECT_EQ(wk->zettai_muteki_flag, 1);
    // Frame 0 starts the stage; the countdown runs on frames 1 to 100 and the
    // jump follows.
    EXPECT_EQ(first_jump, 101);
    // Back on its feet after the last landing, the fighter reads the final
    // wait; the stage ends 90 frames later.
    EXPECT_EQ(final_wait, last_landing + 1);
    EXPECT_EQ(allow_off - final_wait, 90);
    EXPECT_EQ(Bonus_Stage_RNO[0], 2);
    EXPECT_EQ(Allow_a_battle_f, 0);
    std::vector<std::string> expected = {"effect_B1_init(0)", "effect_B1_init(1)", "effect_16_init(0)",
                                         "effect_16_init(1)", "effect_H9_init(0)", "effect_H0_init(0)"};
    // One countdown for each throwing entry; the closing wait sets up none. These sum to 484, and
    // with the final 90 make 574, the total listed below for set 1, level 0.
    const s16 timers[16] = {100, 50, 40, 30, 30, 20, 20, 20, 10, 10, 10, 8, 40, 36, 32, 28};
    for (s16 t : timers) expected.push_back("setup_effI8(" + std::to_string(t) + ")");
    EXPECT_EQ(fx_calls, expected);
    EXPECT_EQ(jump_heights.front(), 0x48000);
    // Fewer jumps than the table's 20 balls, because one entry can hold two.
    EXPECT_EQ(jump_heights.size(), 16u);
    // Phase 2 does nothing.
    fx_calls.clear();
    bbbs_com_execute(wk);
    EXPECT_TRUE(fx_calls.empty());
}

// After a landing the next throw waits for the fighter's neutral: normal
// state 1, 36, 37 or 38, and nothing else.
TEST_F(CpuBonus, TheNextThrowWaitsForANeutralState) {
    struct {
        s16 class_, state;
        bool next;
    } cases[] = {{0, 1, true},   {0, 36, true},  {0, 37, true}, {0, 38, true},
                 {0, 35, false}, {0, 39, false}, {0, 0, false}, {1, 1, false}};
    for (auto &c : cases) {
        SetUp();
        bbbs_type = 1;
        Bonus_Stage_Level = 0;
        PLW *wk = &fx_plw[0];
        Allow_a_battle_f = 1;
        bbbs_com_execute(wk);
        ASSERT_EQ(Bonus_Stage_RNO[0], 1);
        // Puts the stage straight into the phase that waits for neutral, skipping the first
        // countdown and jump.
        Bonus_Stage_RNO[1] = 0;
        wk->wu.routine_no[1] = c.class_;
        wk->wu.routine_no[2] = c.state;
        bbbs_com_execute(wk);
        // Taking the next entry moves the index from 0 to 1 and leaves phase 0; otherwise both
        // stay put. The last case shows that state 1 does not count when routine_no[1] is not 0.
        EXPECT_EQ(Bonus_Stage_Tix, c.next ? 1 : 0) << c.class_ << " " << c.state;
        EXPECT_EQ(Bonus_Stage_RNO[1] != 0, c.next) << c.class_ << " " << c.state;
    }
}

TEST_F(CpuBonus, EveryTableThrowsTwentyBallsAtEveryHeight) {
    // Entry counts include the end mark, whose timer is -1; the wait totals leave it out but
    // include the closing 90 frames.
    const int entries[2][5] = {{18, 16, 15, 13, 11}, {18, 16, 17, 11, 12}};
    const int waits[2][5] = {{585, 520, 390, 320, 230}, {574, 500, 331, 284, 256}};
    for (int set = 0; set < 2; set++) {
        for (int lv = 0; lv < 5; lv++) {
            const BBBSTable *t = bbbs_table[set][lv];
            int balls = 0, wait = 0, n = 0, heights = 0, most = 0;
            for (; t[n].timer != -1; n++) {
                wait += t[n].timer;
                balls += t[n].kosuu;
                if (t[n].kosuu > most) most = t[n].kosuu;
                // One bit for each jump height, counted only where balls are thrown. The 15
                // expected below is 1 + 2 + 4 + 8, so heights 0 to 3 must all occur.
                if (t[n].kosuu) heights |= 1 << t[n].jmplv;
                EXPECT_LE(t[n].kosuu, 4);
                EXPECT_GE(t[n].timer, 1);
            }
            EXPECT_EQ(t[0].timer, 100) << set << " " << lv;
            EXPECT_EQ(balls, 20) << set << " " << lv;
            EXPECT_EQ(heights, 15) << set << " " << lv;
            EXPECT_EQ(n + 1, entries[set][lv]) << set << " " << lv;
            EXPECT_EQ(wait, waits[set][lv]) << set << " " << lv;
            EXPECT_EQ(t[n - 1].timer, 90);
            EXPECT_EQ(t[n - 1].kosuu, 0);
            if (lv == 0) {
                EXPECT_LE(most, 2);
            }
            if (lv >= 3) {
                EXPECT_EQ(most, 4) << set << " " << lv;
            }
        }
    }
    // Single values deep inside the tables, which the totals above would not show to be wrong if
    // two entries were swapped.
    const BBBSTable &a = bbbs_table[0][3][10];
    EXPECT_EQ(a.timer, 5);
    EXPECT_EQ(a.kosuu, 4);
    EXPECT_EQ(a.bbdat[3][1], 28);
    const BBBSTable &b = bbbs_table[0][4][7];
    EXPECT_EQ(b.bbdat[3][3], -8);
    const BBBSTable &c = bbbs_table[1][4][9];
    EXPECT_EQ(c.timer, 1);
    EXPECT_EQ(c.bbdat[0][0], 4);
    EXPECT_EQ(c.bbdat[3][3], 128);
}

TEST_F(CpuBonus, BallStageTableIndexStaysInsideTheTable) {
    bbbs_type = 1;
    Bonus_Stage_RNO[0] = 1;
    Bonus_Stage_RNO[1] = 0;
    // Far past the longest table of 18 entries. With the fighter in neutral the stage asks for the
    // next entry, and it must end instead of reading there.
    Bonus_Stage_Tix = 400;
    fx_plw[0].wu.routine_no[2] = 1;
    bbbs_com_execute(&fx_plw[0]);
    EXPECT_EQ(Bonus_Stage_RNO[0], 2);
}

TEST_F(CpuBonus, CarStage) {
    for (s16 side = 0; side < 2; side++) {
        SetUp();
        WORK car = {};
        fx_car = &car;
        PLW *wk = &fx_plw[side];
        wk->wu.id = side;
        bbbs_com_execute2(wk);
        // The two numbers cross over: side 0 purges 3 and uses 4, side 1 purges 4 and uses 3.
        std::vector<std::string> expected = {side ? "purge_texcash_work(4)" : "purge_texcash_work(3)",
                                             "make_texcash_work(5)", "effect_C2_init(0)", "effect_16_init(0)",
                                             "effect_16_init(1)"};
        EXPECT_EQ(fx_calls, expected);
        EXPECT_EQ(wk->wu.my_mts, side ? 3 : 4);
        EXPECT_EQ(wk->wu.xyz[0].disp.pos, 468);
        EXPECT_EQ(wk->wu.my_effadrs, &car);
        bbbs_com_execute2(wk);
        EXPECT_EQ(Bonus_Stage_RNO[0], 0);
        Allow_a_battle_f = 1;
        bbbs_com_execute2(wk);
        EXPECT_EQ(Bonus_Stage_RNO[0], 1);
        EXPECT_EQ(wk->zettai_muteki_flag, 1);
        for (int i = 0; i < 30; i++) {
            // Moves the fighter up to 29 pixels away before each call, which must put it back at
            // 468.
            wk->wu.xyz[0].disp.pos = (s16)(468 + i);
            bbbs_com_execute2(wk);
            EXPECT_EQ(wk->wu.xyz[0].disp.pos, 468);
        }
        car.routine_no[0] = 2;
        // A near miss: with routine_no[0] at 2 the stage still runs at 8 and ends only at 9.
        car.routine_no[1] = 8;
        bbbs_com_execute2(wk);
        EXPECT_EQ(Bonus_Stage_RNO[0], 1);
        car.routine_no[1] = 9;
        // The frame that ends the stage must also put the fighter back in place.
        wk->wu.xyz[0].disp.pos = 500;
        bbbs_com_execute2(wk);
        EXPECT_EQ(Bonus_Stage_RNO[0], 2);
        EXPECT_EQ(Allow_a_battle_f, 0);
        EXPECT_EQ(pcon_dp_flag, 1);
        EXPECT_EQ(wk->wu.xyz[0].disp.pos, 468);
    }
}

// The car's state is what ends this stage, so with no car set here it must stay in state 1 on
// repeated calls.
TEST_F(CpuBonus, CarStageWithoutACarRunsOn) {
    bbbs_com_execute2(&fx_plw[0]);
    Allow_a_battle_f = 1;
    for (int i = 0; i < 5; i++) bbbs_com_execute2(&fx_plw[0]);
    EXPECT_EQ(Bonus_Stage_RNO[0], 1);
}
