// Levels and choices: the threshold levels, the difficulty adjustment, the
// special cases, and every selector on small test tables.
#include <gtest/gtest.h>

#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"
#include "host/ks_system.h"
#include "sel_pl.h"

// Checks the functions that turn the round clock, the difficulty and random draws into a CPU level
// and then into a table choice. A test sets the globals a selector reads, queues the draws in
// fx_draws, puts a distinctive number in one cell of the cleared tt_ tables and calls the
// selector. Finding that number in Pattern_Index or in the result proves which area, fighter,
// level and column were read. The fixture resets the fakes and tables before each test, and loops
// that need a fresh start for a case call SetUp or fx_reset again.
class CpuSelect : public testing::Test {
  protected:
    void SetUp() override {
        fx_reset();
        tt_clear();
    }
};

// A table of n thresholds gives levels 0 to n, and a clock equal to a threshold still belongs to
// the level below it. Row 7 of the 18 scale has to stay out of this list: it has no level 16, so
// the check of one level per threshold would fail.
TEST_F(CpuSelect, ThresholdLevelsAtAndAboveEachThreshold) {
    struct Scale {
        const char *name;
        const u16 *tbl;
        int count;
        // The lambdas capture nothing, so they convert to plain function pointers; each one fixes
        // its row, which lets functions with different signatures share the loop.
        s32 (*level)(void);
    } scales[] = {
        {"Lv04", Level_04_Data, 3, [] { return Setup_Lv04(0); }},
        {"Lv08 row 0", Level_08_Data[0], 7, [] { return Setup_Lv08(0); }},
        {"Lv08 row 2", Level_08_Data[2], 7, [] { return Setup_Lv08(2); }},
        {"Lv10", Level_10_Data, 9, [] { return (s32)Setup_Lv10(0); }},
        {"Lv18 row 0", Level_18_Data[0], 17, [] { return Setup_Lv18(0); }},
        {"Lv18 row 3", Level_18_Data[3], 17, [] { return Setup_Lv18(3); }},
        {"Lv18 row 8", Level_18_Data[8], 17, [] { return Setup_Lv18(8); }},
    };
    for (const Scale &s : scales) {
        Control_Time = 0;
        EXPECT_EQ(s.level(), 0) << s.name;
        for (int i = 0; i < s.count; i++) {
            Control_Time = (s16)s.tbl[i];
            EXPECT_EQ(s.level(), i) << s.name << " at " << s.tbl[i];
            Control_Time = (s16)(s.tbl[i] + 1);
            EXPECT_EQ(s.level(), i + 1) << s.name << " above " << s.tbl[i];
        }
    }
}

TEST_F(CpuSelect, HardestRowSkipsLevelSixteen) {
    Control_Time = 721;
    EXPECT_EQ(Setup_Lv18(7), 15);
    Control_Time = 722;
    EXPECT_EQ(Setup_Lv18(7), 17);
    // The global itself is the loop counter, so every clock value from 0 to 1999 is fed to the
    // function.
    for (Control_Time = 0; Control_Time < 2000; Control_Time++) EXPECT_NE(Setup_Lv18(7), 16);
}

// The expected levels stay between 0 and max - 1. With country 1, level 19 of 20 becomes 17 at
// difficulty 2, 18 at 6 and stays 19 at 7, while level 2 of 20 at difficulty 0 comes out as 0.
TEST_F(CpuSelect, DifficultyAdjustment) {
    struct Case {
        s32 now, max, exd;
        u8 difficulty, country;
        s32 level;
    } cases[] = {
        {19, 20, 2, 7, 1, 19}, {19, 20, 2, 0, 4, 14}, {19, 20, 2, 2, 1, 17}, {19, 20, 2, 6, 1, 18},
        {5, 8, 0, 1, 4, 5},    {0, 8, 0, 0, 4, 0},    {7, 8, 0, 7, 4, 7},    {19, 20, 2, 7, 4, 19},
        {2, 20, 2, 0, 1, 0},   {3, 4, 0, 6, 4, 3},
    };
    for (const Case &c : cases) {
        // Difficulty is kept per mode, so the entry to change is the one Present_Mode selects.
        save_w[Present_Mode].Difficulty = c.difficulty;
        Country = c.country;
        EXPECT_EQ(emLevelRemake(c.now, c.max, c.exd), c.level)
            << c.now << "," << c.max << "," << c.exd << " difficulty " << (int)c.difficulty << " country "
            << (int)c.country;
    }
    // Country still holds 4 from the last case when these two limits are read.
    save_w[Present_Mode].Difficulty = 7;
    EXPECT_EQ(emGetMaxBlocking(), 10);
    save_w[Present_Mode].Difficulty = 0;
    EXPECT_EQ(emGetMaxBlocking(), 2);
}

// With Break_Into_CPU at 2 the level is the top of whichever scale is asked for: 3 of the 4-step,
// 7 of the 8-step and 19 for the timing tables, although the difficulty is only 3.
TEST_F(CpuSelect, ChallengerFixesTheTopLevels) {
    save_w[Present_Mode].Difficulty = 3;
    Break_Into_CPU = 2;
    Devide_Level(0);
    EXPECT_EQ(Lv, 3);
    Devide_Level(1);
    EXPECT_EQ(Lv, 7);
    EXPECT_EQ(Setup_VS_Catch_Data(&fx_plw[0]), 29);
    fx_draws.r16 = {7};
    EXPECT_EQ(Setup_WT_Data(&fx_plw[0]), 40);
    // The timing tables take fighter 17's row at level 19.
    tt_reflection[17][19][5] = 9;
    tt_combo[17][19][6] = 11;
    // The draws are used up in call order: 5 becomes the reflection column and 6 the combo column,
    // matching the two cells filled above.
    fx_draws.r32 = {5, 6};
    EXPECT_EQ(Select_Reflection_Time(&fx_plw[0]), 9);
    EXPECT_EQ(Select_Combo_Speed(&fx_plw[0]), 11);
    EXPECT_EQ(Lv, 19);
    // A boss (1) uses row 17 on the ordinary scale.
    Break_Into_CPU = 1;
    Control_Time = 0;
    CC_Value[0] = 1;
    tt_reflection[17][1][0] = 4;  // Setup_Lv18(3) 0, plus 1
    fx_draws.r32 = {0};
    EXPECT_EQ(Select_Reflection_Time(&fx_plw[0]), 4);
}

TEST_F(CpuSelect, WeakDemoSideHasFixedLevels) {
    Demo_Flag = 0;
    Weak_PL = 0;
    // A late clock would give 29 for the catch data, as the checks further down show, so the 6
    // below can come only from the fixed weak level.
    Control_Time = 2000;
    EXPECT_EQ(Setup_VS_Catch_Data(&fx_plw[0]), 6);
    fx_draws.r32 = {0};
    EXPECT_EQ(Setup_LP_Data(&fx_plw[0]), 110);
    fx_draws.r16 = {0};
    EXPECT_EQ(Setup_WT_Data(&fx_plw[0]), 10);
    // The weak side reads its own fighter's row at level 2, with the draw 3 as the column.
    tt_reflection[0][2][3] = 13;
    fx_draws.r32 = {3};
    EXPECT_EQ(Select_Reflection_Time(&fx_plw[0]), 13);
    // Reaction level 1.
    VS_Tech[0] = 4;
    // The indexes are area, fighter, trigger, level and column. A nonzero cell is the chosen
    // pattern and makes Select_Passive return 1; a zero cell means no reaction and returns -1.
    tt_passive[0][0][4][1][0] = 21;
    fx_draws.r16 = {0};
    EXPECT_EQ(Select_Passive(&fx_plw[0]), 1);
    EXPECT_EQ(Lv, 1);
    EXPECT_EQ(Pattern_Index[0], 21);
    // The other side plays on the clock.
    Weak_PL = 1;
    EXPECT_EQ(Setup_VS_Catch_Data(&fx_plw[0]), 29);
    // Outside the demo the weak side is not weak.
    Weak_PL = 0;
    Demo_Flag = 1;
    EXPECT_EQ(Setup_VS_Catch_Data(&fx_plw[0]), 29);
}

TEST_F(CpuSelect, LookAndWaitByLevel) {
    Control_Time = 0;
    const u8 look0[] = {130, 110, 90, 80, 60};
    const int cols[] = {0, 8, 16, 24, 28};
    for (int i = 0; i < 5; i++) {
        // The draw is the column of a 32-wide row, sampled at five places; at level 0 the value
        // falls from 130 to 60 as the column rises.
        fx_draws.r32 = {cols[i]};
        EXPECT_EQ(Setup_LP_Data(&fx_plw[0]), look0[i]);
    }
    fx_draws.r16 = {15};  // 15 & 7
    EXPECT_EQ(Setup_WT_Data(&fx_plw[0]), 50);
    EXPECT_EQ(Setup_EM_Rank_Index(&fx_plw[0]), 0);
    EM_Rank = 1;
    EXPECT_EQ(Setup_EM_Rank_Index(&fx_plw[0]), 17);
}

TEST_F(CpuSelect, ActiveChoosesTheAreasTable) {
    fx_reset(5, 1);
    const s16 areas[] = {0, 1, 2, 3, 7};
    // Areas beyond 3 share the last table, so area 7 expects the same table as area 3.
    const int table[] = {0, 1, 2, 3, 3};
    for (int i = 0; i < 5; i++) {
        tt_clear();
        // The value 40 + i differs for each area, so a read from another table cannot pass by
        // accident.
        tt_active[table[i]][5][0][9] = (u8)(40 + i);
        Area_Number[0] = areas[i];
        fx_draws.r32ex = {9};
        Select_Active(&fx_plw[0]);
        EXPECT_EQ(Pattern_Index[0], 40 + i) << areas[i];
        EXPECT_EQ(Rnd, 9);
        EXPECT_EQ(Lv, 0);
    }
    // The level: 8-step row 0, adjusted.
    Control_Time = 722;
    save_w[Present_Mode].Difficulty = 7;
    tt_active[0][5][7][1] = 99;  // 4 + 60% of 8 = 8, held to 7
    Area_Number[0] = 0;
    fx_draws.r32ex = {1};
    Select_Active(&fx_plw[0]);
    EXPECT_EQ(Pattern_Index[0], 99);
}

// A super art row needs ok to be exactly -1 and a listed pair of fighter and art. Fighter 9 has a
// row for each art tried, 1 for arts 1 and 2 and 2 for art 0, while fighters 3 and 17 fall back to
// the ordinary table with another art.
TEST_F(CpuSelect, SuperArtRowsApplyOnlyWhenReadyByTheSidesFighter) {
    struct Case {
        s16 fighter;
        s16 arts;
        s8 ok;
        int row;  // -1: the ordinary table
    } cases[] = {
        {3, 2, -1, 0},  {10, 2, -1, 0}, {9, 1, -1, 1}, {9, 2, -1, 1}, {9, 0, -1, 2}, {17, 2, -1, 3},
        {3, 1, -1, -1}, {17, 0, -1, -1}, {9, 0, 1, -1}, {3, 2, 0, -1}, {0, 2, -1, -1},
    };
    for (const Case &c : cases) {
        fx_reset(c.fighter, 1);
        tt_clear();
        fx_sa[0].ok = c.ok;
        fx_sa[0].kind_of_arts = c.arts;
        Area_Number[0] = 1;
        // The ordinary cell holds 7 and the super art cell 66 at the same area, level and column,
        // so the result tells which table was read.
        tt_active[1][c.fighter][0][4] = 7;
        if (c.row >= 0) tt_sa[1][c.row][0][4] = 66;
        fx_draws.r32ex = {4};
        Select_Active(&fx_plw[0]);
        EXPECT_EQ(Pattern_Index[0], c.row >= 0 ? 66 : 7) << c.fighter << " art " << c.arts << " ok " << (int)c.ok;
        // The start value -5 shows that Check_SA_Active writes through the pointer even when no
        // row applies. Result and output are both the row plus one, so 0 means none: row 3 gives
        // 4.
        s16 row = -5;
        EXPECT_EQ(Check_SA_Active(&fx_plw[0], &row), c.row + 1);
        EXPECT_EQ(row, c.row + 1);
    }
    // The row follows My_char, not the record's fighter number.
    fx_reset(0, 1);
    tt_clear();
    My_char[0] = 17;
    fx_sa[0].ok = -1;
    fx_sa[0].kind_of_arts = 2;
    tt_sa[0][3][0][0] = 55;
    Select_Active(&fx_plw[0]);
    EXPECT_EQ(Pattern_Index[0], 55);
    // On the 4-step scale.
    Control_Time = 872;
    // The cell at level 0 still holds 55, so 56 proves that the level moved to 3, the last of this
    // scale.
    tt_sa[0][3][3][0] = 56;
    Select_Active(&fx_plw[0]);
    EXPECT_EQ(Pattern_Index[0], 56);
}

TEST_F(CpuSelect, PassiveProjectileTriggersUseTheProjectileThresholds) {
    // Fighters 1, 10 and 18 have their third threshold below the second, so
    // past the second a projectile is in area D and area C never occurs;
    // fighter 0 has all four areas.
    struct Case {
        s16 fighter, distance, area;
    } cases[] = {
        {1, 59, 0},   {1, 60, 1},   {1, 163, 1},  {1, 164, 3},  {1, 170, 3},  {1, 400, 3},
        {10, 55, 0},  {10, 88, 1},  {10, 159, 1}, {10, 160, 3}, {10, 223, 3}, {10, 400, 3},
        {18, 59, 0},  {18, 92, 1},  {18, 163, 1}, {18, 164, 3}, {18, 200, 3}, {18, 400, 3},
        {0, 155, 1},  {0, 156, 2},  {0, 219, 2},  {0, 220, 3},
    };
    for (const Case &c : cases) {
        fx_reset(c.fighter, 0);
        tt_clear();
        CP_No[0][0] = 0;
        // Com_Initialize has to follow fx_reset, because the distance limits being tested belong
        // to the fighter set there.
        Com_Initialize(&fx_plw[0]);
        PL_Distance[0] = c.distance;
        for (s16 trigger : {11, 30}) {
            // The area starts at 0 for each trigger, so an expected 1, 2 or 3 must have been
            // worked out from PL_Distance.
            Area_Number[0] = 0;
            VS_Tech[0] = trigger;
            Select_Passive(&fx_plw[0]);
            EXPECT_EQ(Area_Number[0], c.area) << c.fighter << " " << c.distance << " " << trigger;
            // The tables are empty, so no reaction is found and the 120 frames are set. They go to
            // the newly found area, which shows that the area is replaced before the timer is
            // written.
            EXPECT_EQ(Jump_Pass_Timer[0][c.area], 120);
        }
    }
    for (s16 f : {1, 10, 18}) {
        fx_reset(f, 0);
        CP_No[0][0] = 0;
        Com_Initialize(&fx_plw[0]);
        for (s16 d = 0; d <= 400; d++) {
            PL_Distance[0] = d;
            // The trigger is set again on every pass because Select_Passive can rewrite VS_Tech,
            // as it does with 0x1003 and 32.
            VS_Tech[0] = 11;
            Select_Passive(&fx_plw[0]);
            EXPECT_NE(Area_Number[0], 2) << f << " " << d;
        }
    }
    fx_reset(1, 0);
    tt_clear();
    CP_No[0][0] = 0;
    Com_Initialize(&fx_plw[0]);
    PL_Distance[0] = 100;
    VS_Tech[0] = 11;
    Select_Passive(&fx_plw[0]);
    EXPECT_EQ(Area_Number[0], 1);
    // Other triggers keep the area the survey found.
    Area_Number[0] = 0;
    // The distance is still 100, which trigger 11 just placed in area 1, so the 0 that remains
    // shows no new measurement was made.
    VS_Tech[0] = 12;
    Select_Passive(&fx_plw[0]);
    EXPECT_EQ(Area_Number[0], 0);
}

TEST_F(CpuSelect, PassiveCells) {
    // 0x1003 at 8-step level 5 reads trigger 4's row at level 1.
    Control_Time = 871;  // Setup_Lv08(2): 5
    // Levels 4 to 7 of a trigger marked 0x1000 continue in the next trigger's cells: trigger 3 at
    // level 5 reads trigger 4 at 5 - 4 = 1. Lv keeps the 5, and VS_Tech loses the mark.
    VS_Tech[0] = 0x1003;
    tt_passive[0][0][4][1][2] = 30;
    fx_draws.r16 = {2};
    EXPECT_EQ(Select_Passive(&fx_plw[0]), 1);
    EXPECT_EQ(Lv, 5);
    EXPECT_EQ(VS_Tech[0], 3);
    EXPECT_EQ(Pattern_Index[0], 30);
    // Trigger 32 reads trigger 28 with columns 0-7.
    tt_clear();
    Control_Time = 0;
    VS_Tech[0] = 32;
    tt_passive[0][0][28][0][7] = 31;
    fx_draws.r16 = {15};
    EXPECT_EQ(Select_Passive(&fx_plw[0]), 1);
    EXPECT_EQ(VS_Tech[0], 28);
    EXPECT_EQ(Pattern_Index[0], 31);
    // Area D has 16 triggers.
    tt_clear();
    Area_Number[0] = 3;
    VS_Tech[0] = 15;
    // Area 3 has a table of its own without the area index: fighter, trigger, level, column.
    // Trigger 15 is its last.
    tt_passive_d[0][15][0][0] = 32;
    fx_draws.r16 = {0};
    EXPECT_EQ(Select_Passive(&fx_plw[0]), 1);
    EXPECT_EQ(Pattern_Index[0], 32);
}

// The column moves up by 8, from 3 to 11, when either side's vitality is 48 or less or when ok is
// nonzero. At 49 against 160 with ok 0 it stays at 3.
TEST_F(CpuSelect, DramaticHalf) {
    struct Case {
        s16 own, enemy;
        s8 ok;
        int column;
    } cases[] = {{49, 160, 0, 3}, {48, 160, 0, 11}, {160, 48, 0, 11}, {160, 49, 0, 3}, {160, 160, 1, 11},
                 {160, 160, -1, 11}};
    for (const Case &c : cases) {
        SetUp();
        fx_plw[0].wu.vital_new = c.own;
        fx_plw[1].wu.vital_new = c.enemy;
        fx_sa[0].ok = c.ok;
        VS_Tech[0] = 2;
        fx_draws.r16 = {3};
        Setup_Random(&fx_plw[0]);
        EXPECT_EQ(Rnd, c.column) << c.own << " " << c.enemy << " " << (int)c.ok;
    }
}

TEST_F(CpuSelect, NoReactionAndDelayOrNot) {
    VS_Tech[0] = 5;
    Area_Number[0] = 2;
    Counter_Attack[0] = 1;
    Passive_Flag[0] = 1;
    CP_No[0][0] = 1;
    // An empty cell clears the counter and passive flags and blocks area 2 for 120 frames, but
    // leaves the running mode alone.
    EXPECT_EQ(Select_Passive(&fx_plw[0]), -1);
    EXPECT_EQ(Jump_Pass_Timer[0][2], 120);
    EXPECT_EQ(Counter_Attack[0], 0);
    EXPECT_EQ(Passive_Flag[0], 0);
    EXPECT_EQ(CP_No[0][0], 1);
    // One draw for the column and no second one: the reaction time is not drawn when there is no
    // reaction.
    EXPECT_EQ(fx_draw_log, (std::vector<std::string>{"r16=0"}));

    // A nonzero delay leads to mode 5 and a zero delay to mode 6. Triggers 25 and 19 go to mode 6
    // even with a delay of 4, and the 0x1000 mark does not change that.
    struct Case {
        s16 trigger;
        s8 delay;
        u8 mode;
    } cases[] = {{5, 0, 6}, {5, 4, 5}, {25, 4, 6}, {19, 4, 6}, {0x1000 | 19, 4, 6}};
    for (const Case &c : cases) {
        SetUp();
        Area_Number[0] = 2;
        Jump_Pass_Timer[0][2] = 120;
        CP_No[0][0] = 1;
        CP_No[0][2] = 3;
        CP_Index[0][1] = 4;
        VS_Tech[0] = c.trigger;
        tt_passive[2][0][c.trigger & 0xFFF][0][0] = 9;
        // The next trigger's cell is filled too, so a marked trigger finds a reaction at level 4
        // as well as at level 0.
        tt_passive[2][0][(c.trigger & 0xFFF) + 1][0][0] = 9;
        for (auto &lv : tt_reflection[0]) lv[0] = c.delay;
        EXPECT_EQ(Select_Passive(&fx_plw[0]), 1) << c.trigger;
        EXPECT_EQ(CP_No[0][0], c.mode) << c.trigger;
        EXPECT_EQ(CP_No[0][2], 0);
        EXPECT_EQ(Timer_00[0], c.delay);
        EXPECT_EQ(Passive_Flag[0], 1);
        EXPECT_EQ(Jump_Pass_Timer[0][2], 0);
        // Mode 6 starts its step index at 0, while mode 5 leaves the earlier 4 in place.
        EXPECT_EQ(CP_Index[0][1], c.mode == 6 ? 0 : 4);
        EXPECT_EQ(Disposal_Again[0], 0);
        // The order is fixed, column first and delay second, and the delay is drawn even for the
        // triggers whose mode ignores it.
        EXPECT_EQ(fx_draw_log, (std::vector<std::string>{"r16=0", "r32=0"}));
    }
}

TEST_F(CpuSelect, AttackCounterRecordedAtTheChoice) {
    Attack_Counter[0] = 6;
    Standing_Timer[0] = 30;
    VS_Tech[0] = 1;
    // The tables are empty here, so the counter is recorded and the standing timer cleared even
    // though no reaction is found.
    Select_Passive(&fx_plw[0]);
    EXPECT_EQ(Last_Attack_Counter[0], 6);
    EXPECT_EQ(Standing_Timer[0], 0);
}

TEST_F(CpuSelect, ComboWaitIsOneOnTheFirstStep) {
    tt_combo[0][0][2] = 6;
    CP_Index[0][0] = 0;
    Check_First_Menu(&fx_plw[0]);
    EXPECT_EQ(Combo_Speed[0], 1);
    // The first step uses no draw, so later selections still get the queued numbers they expect.
    EXPECT_TRUE(fx_draw_log.empty());
    CP_Index[0][0] = 3;
    fx_draws.r32 = {2};
    Check_First_Menu(&fx_plw[0]);
    EXPECT_EQ(Combo_Speed[0], 6);
}

// The table entry for the row and draw picks one of the four menus. They are numbered 10 to 13 in
// a row, so the expected pattern is 10 plus the entry. The next action 6 becomes the mode, and
// Disposal_Again asks for another pass.
TEST_F(CpuSelect, RandomSelectEveryRow) {
    for (int row = 0; row < 6; row++) {
        for (int r = 0; r < 16; r++) {
            SetUp();
            CP_No[0][0] = 2;
            CP_No[0][1] = 7;
            fx_draws.r16 = {r};
            Com_Random_Select(&fx_plw[0], 6, 10, 11, 12, 13, (s16)row);
            EXPECT_EQ(Pattern_Index[0], 10 + Com_Rnd_Select_Data[row][r]);
            EXPECT_EQ(CP_No[0][0], 6);
            EXPECT_EQ(CP_No[0][1], 7);
            EXPECT_EQ(Disposal_Again[0], 1);
        }
    }
    // Distribution 3 at 15 picks the fourth menu, at 0 the first.
    EXPECT_EQ(Com_Rnd_Select_Data[3][15], 3);
    EXPECT_EQ(Com_Rnd_Select_Data[5][7], 0);
}

TEST_F(CpuSelect, RandomSelectNoneEndsTheScriptUnlessItGuards) {
    for (int guards = 0; guards < 2; guards++) {
        SetUp();
        CP_No[0][0] = 2;
        CP_Index[0][0] = 4;
        CP_Index[0][2] = 2;
        Lever_LR[0] = 8;
        fx_check_guard = guards;
        // The value 255 in a slot means no menu. With all four empty, a guarding side keeps its
        // place in the script, and otherwise the step index becomes 255 to end it. The held lever
        // goes out either way.
        Com_Random_Select(&fx_plw[0], 2, 255, 255, 255, 255, 0);
        EXPECT_EQ(fx_calls, (std::vector<std::string>{"Check_Guard(0)"}));
        EXPECT_EQ(Lever_Buff[0], 8);
        EXPECT_EQ(CP_Index[0][0], guards ? 4 : 255);
        EXPECT_EQ(CP_Index[0][2], guards ? 2 : 0);
        EXPECT_EQ(Disposal_Again[0], 0);
    }
}

TEST_F(CpuSelect, RandomSelectFreesOrStartsInTheSameFrame) {
    // Next action 1 frees the side; the second pass runs the free mode.
    CP_No[0][0] = 14;
    Lever_LR[0] = 4;
    Com_Random_Select(&fx_plw[0], 1, 3, 3, 3, 3, 0);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(Disposal_Again[0], 1);
    // Next action 2 starts the chosen script: a frame that branches in its
    // first pass runs the script in its second.
    SetUp();
    fx_mode_puts_word = 0;
    CP_No[0][0] = 4;
    // A step index left at 5 must return to 0, or the chosen script would start in its middle.
    CP_Index[0][0] = 5;
    Com_Random_Select(&fx_plw[0], 2, 20, 21, 22, 23, 0);
    EXPECT_EQ(CP_No[0][0], 2);
    EXPECT_EQ(CP_Index[0][0], 0);
    EXPECT_EQ(Pattern_Index[0], 20);
    EXPECT_EQ(Disposal_Again[0], 1);
}

TEST_F(CpuSelect, LastTriggerOnTheUpperLevelsReadsNothingPastTheTable) {
    // Trigger 31 at an 8-step level of 4 or more would read the row after the
    // fighter's last trigger: no reaction instead.
    Control_Time = 2000;  // Setup_Lv08(2): 7
    for (s16 f : {0, 19}) {
        fx_reset(f, 1);
        tt_clear();
        Control_Time = 2000;
        // Every cell is made nonzero, so any read, even one from a neighbouring row, would find a
        // reaction. The -1 below therefore means the trigger was refused before the table was
        // used.
        memset(tt_passive, 7, sizeof tt_passive);
        VS_Tech[0] = 0x1000 | 31;
        EXPECT_EQ(Select_Passive(&fx_plw[0]), -1) << f;
        EXPECT_EQ(Jump_Pass_Timer[0][0], 120);
        // Area D ends at trigger 15.
        memset(tt_passive_d, 7, sizeof tt_passive_d);
        Area_Number[0] = 3;
        VS_Tech[0] = 0x1000 | 15;
        EXPECT_EQ(Select_Passive(&fx_plw[0]), -1) << f;
        // Trigger 14 at level 7 reads trigger 15 at level 3, which is still inside the table, so
        // it is accepted.
        VS_Tech[0] = 0x1000 | 14;
        EXPECT_EQ(Select_Passive(&fx_plw[0]), 1) << f;
        // On the lower levels the last trigger reads its own row.
        Control_Time = 0;
        Area_Number[0] = 0;
        VS_Tech[0] = 0x1000 | 31;
        EXPECT_EQ(Select_Passive(&fx_plw[0]), 1) << f;
    }
}
