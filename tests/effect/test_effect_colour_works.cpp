// The colour works of the fighters (flash, fighter 0's palette cycle,
// fighter 16's power-up, the transformation) and the super-art shade, over
// recording fakes of the colour and character-data calls.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EFFECT.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "color_ram.h"
#include "effd9.h"
#include "effect_fakes.h"
#include "effj4.h"
#include "effj7.h"
#include "effk7.h"
#include "effl8.h"
#include "fighter_work_fakes.h"
#include "sel_pl.h"

// Fighter 0's scripts for colour 2: two entries each (colours 100+ and 200+
// in the main script, 300+ and 400+ in the facing script).
static u16 j7_colours[4][48];
static const ColorCode j7_main[3] = {{0, 0, j7_colours[0]}, {2, 0, j7_colours[1]}, {1, 1, j7_colours[0]}};
static const ColorCode j7_facing[3] = {{0, 0, j7_colours[2]}, {2, 0, j7_colours[3]}, {1, 1, j7_colours[2]}};
static const ColorCode *const j7_table[16][2] = {{}, {}, {j7_main, j7_facing}};
const ColorCode *const (&pl00_cctbl)[16][2] = j7_table;

namespace {

bool called(const std::string &s) { return std::find(ef_calls.begin(), ef_calls.end(), s) != ef_calls.end(); }

// The flash kinds' end rules and times are the console's, and so is kind 0's
// script on side 0; every kind plays that script, side 1 through its own
// palette rows, 16 further on.
TEST(ColourWorks, FlashKindsHoldTheConsolesRulesAndScript) {
    const s16 rules[11][2] = {{0x8, 0},  {0x7, 24}, {0x7, 30}, {0x5, 0},  {0x7, 18}, {0x12, 24},
                              {0x11, 24}, {0x2, 10}, {0x8, 0}, {0x13, 52}, {0x11, 24}};
    const s16 kind0_side0[5][2] = {{1, 8192}, {2, 8193}, {1, 8195}, {2, 8193}, {0, 0}};
    for (int k = 0; k < 11; k++) {
        EXPECT_EQ(color_table_index[k].flags, rules[k][0]) << "kind " << k;
        EXPECT_EQ(color_table_index[k].time, rules[k][1]) << "kind " << k;
        for (int side = 0; side < 2; side++)
            for (int pair = 0; pair < 5; pair++) {
                const s16 *got = color_table_index[k].script[side][pair];
                EXPECT_EQ(got[0], kind0_side0[pair][0]) << "kind " << k << " side " << side;
                EXPECT_EQ(got[1], kind0_side0[pair][1] ? kind0_side0[pair][1] + 16 * side : 0)
                    << "kind " << k << " side " << side << ": a side's own palette rows";
            }
    }
}

TEST(ColourWorks, FlashKind7WritesItsScriptForTenUnfrozenFrames) {
    // Frozen by a super-art stop or by a pause, the same.
    for (int flag = 0; flag < 2; flag++) {
        fw_reset();
        ASSERT_EQ(effect_D9_init(&plw[0], 7), 0);
        std::vector<int> seen;
        for (int p = 1; p <= 16; p++) {
            s16 frozen = p == 4 ? 1 : 0;
            if (flag) Game_pause = (u8)frozen;
            else EXE_flag = frozen;
            plw[0].wu.hit_stop = p == 6 ? 2 : 0;
            move_effect_work(6);
            seen.push_back(plw[0].wu.extra_col_2);
        }
        EXE_flag = 0;
        Game_pause = 0;
        // Pairs 1, 2, 3, 4 (wrapping to 0), 1 ...; frozen and hit-stop passes
        // step the script but do not count toward the 10 frames.
        std::vector<int> want{8193, 8193, 8195, 8193, 8193, 8192, 8193, 8193, 8195, 8193, 8193, 8192, 0, 0, 0, 0};
        EXPECT_EQ(seen, want) << flag;
        EXPECT_EQ(plw[0].wu.extra_col, 0);
        EXPECT_EQ(frwctr, 128);
    }
}

TEST(ColourWorks, FlashEndsOnItsConditions) {
    struct Case {
        const char *name;
        s16 kind;
        std::function<void()> change;
        bool extra;  // writes extra_col
    };
    const std::vector<Case> cases = {
        {"super art over (0x08)", 0, [] { plw[0].sa->ok = 0; }, false},
        {"kind of move (0x10)", 6, [] { plw[0].wu.kind_of_waza = 3; }, true},
        {"hit again (0x04)", 3, [] { plw[0].wu.dm_count_up += 1; }, true},
        {"frame code after a plain status (0x04)", 3, [] { plw[0].wu.cg_type = 1; }, true},
    };
    for (const Case &c : cases) {
        fw_reset();
        plw[0].sa->ok = -1;
        plw[0].wu.xyz[1].disp.pos = 40;
        ASSERT_EQ(effect_D9_init(&plw[0], c.kind), 0);
        move_effect_work(6);
        move_effect_work(6);
        s16 *field = c.extra ? &plw[0].wu.extra_col : &plw[0].wu.extra_col_2;
        EXPECT_NE(*field, 0) << c.name;
        c.change();
        move_effect_work(6);
        EXPECT_EQ(*field, 0) << c.name;
        EXPECT_EQ(frwctr, 128) << c.name;
    }
    // A flash made in the air under another status ends on landing.
    fw_reset();
    plw[0].wu.pat_status = 0x21;
    plw[0].wu.xyz[1].disp.pos = 40;
    ASSERT_EQ(effect_D9_init(&plw[0], 3), 0);
    move_effect_work(6);
    plw[0].wu.cg_type = 1;
    move_effect_work(6);
    EXPECT_NE(plw[0].wu.extra_col, 0);
    plw[0].wu.xyz[1].disp.pos = 0;
    move_effect_work(6);
    EXPECT_EQ(plw[0].wu.extra_col, 0);
}

TEST(ColourWorks, FlashKindsPastTheTableAreRefused) {
    fw_reset();
    EXPECT_EQ(effect_D9_init(&plw[0], 11), -1);
    EXPECT_EQ(effect_D9_init(&plw[0], -1), -1);
    EXPECT_EQ(frwctr, 128);
}

TEST(ColourWorks, PaletteCycleAndPowerUpBelongToTheirFighters) {
    fw_reset();
    plw[0].player_number = 3;
    My_char[0] = 3;
    Player_Color[0] = 2;
    EXPECT_EQ(effect_J7_init(&plw[0]), 0);
    EXPECT_EQ(effect_L8_init(&plw[0]), 0);
    EXPECT_EQ(frwctr, 128);
    // Fighter 0 without scripts for its colour, or with a colour out of range.
    plw[0].player_number = 0;
    My_char[0] = 0;
    for (int colour : {0, 1, 16, -1}) {
        Player_Color[0] = (s8)colour;
        EXPECT_EQ(effect_J7_init(&plw[0]), 0) << colour;
        EXPECT_EQ(frwctr, 128) << colour;
    }
}

// Side 1's fighter 0 in colour 2, ready for its palette cycle: entry e of
// the cycle holds 100 * (e + 1) + i in colour i.
static void start_palette_cycle(void) {
    fw_reset();
    for (int e = 0; e < 4; e++)
        for (int i = 0; i < 48; i++) j7_colours[e][i] = (u16)(100 * (e + 1) + i);
    plw[1].player_number = 0;
    My_char[1] = 0;
    Player_Color[1] = 2;
}

TEST(ColourWorks, PaletteCycleStepsBothRowsAndHoldsEntryZeroWhenDefeated) {
    start_palette_cycle();
    ASSERT_EQ(effect_J7_init(&plw[1]), 0);
    move_effect_work(6);  // waits for the round
    EXPECT_EQ(ColorRAM[16][0], 0);
    plw[1].wu.routine_no[2] = 1;
    std::vector<int> main_row, facing_row;
    for (int p = 0; p < 6; p++) {
        move_effect_work(6);
        main_row.push_back(ColorRAM[16][0]);
        facing_row.push_back(ColorRAM[24][5]);
    }
    // Entry 1 for 3 frames (timer 2), entry 2 for 2, then back to entry 1.
    EXPECT_EQ(main_row, (std::vector<int>{200, 200, 200, 100, 100, 200}));
    EXPECT_EQ(facing_row, (std::vector<int>{405, 405, 405, 305, 305, 405}));

    plw[1].wu.vital_new = -1;
    move_effect_work(6);
    move_effect_work(6);
    EXPECT_EQ(ColorRAM[16][0], 100);  // entry 0
    move_effect_work(6);
    EXPECT_EQ(ColorRAM[16][0], 100);
}

// With scripts for its colour but no free slot, the cycle answers -1 and the
// pool is left as it was.
TEST(ColourWorks, PaletteCycleRefusedByAFullPool) {
    start_palette_cycle();
    while (pull_effect_work(4) != -1) {
    }
    std::vector<uintptr_t> slots(&frw[0][0], &frw[0][0] + sizeof frw / sizeof frw[0][0]);
    EXPECT_EQ(effect_J7_init(&plw[1]), -1);
    EXPECT_EQ(frwctr, 0);
    EXPECT_EQ(head_ix[6], -1);
    EXPECT_TRUE(std::equal(slots.begin(), slots.end(), &frw[0][0]));
}

// A super-art stop or a pause holds the cycle: the rows keep their entry and
// the entry's frames are not counted; after it the cycle goes on as if the
// held passes had not been.
TEST(ColourWorks, PaletteCycleHoldsWhileTheGameIsHeld) {
    for (bool by_pause : {false, true}) {
        SCOPED_TRACE(by_pause);
        start_palette_cycle();
        EXE_flag = 0;
        Game_pause = 0;
        ASSERT_EQ(effect_J7_init(&plw[1]), 0);
        move_effect_work(6);
        plw[1].wu.routine_no[2] = 1;
        std::vector<int> main_row;
        for (int p = 0; p < 8; p++) {
            bool held = p == 1 || p == 2;
            if (by_pause)
                Game_pause = held;
            else
                EXE_flag = held;
            move_effect_work(6);
            main_row.push_back(ColorRAM[16][0]);
        }
        EXE_flag = 0;
        Game_pause = 0;
        EXPECT_EQ(main_row, (std::vector<int>{200, 200, 200, 200, 200, 100, 100, 200}));
    }
}

// The kill of the colour works ends the cycle, running or held for a
// defeated fighter, with the rows as they are; its slot is freed on the next
// pass.
TEST(ColourWorks, PaletteCycleEndsOnTheColourWorksKill) {
    for (bool defeated : {false, true}) {
        start_palette_cycle();
        ASSERT_EQ(effect_J7_init(&plw[1]), 0);
        ASSERT_NE(search_effect_index(6, 0, 197), -1);
        plw[1].wu.routine_no[2] = 1;
        for (int p = 0; p < 4; p++) move_effect_work(6);
        if (defeated) {
            plw[1].wu.vital_new = -1;
            move_effect_work(6);
            move_effect_work(6);
        }
        u16 row = ColorRAM[16][0];
        effect_work_kill_mod_plcol();
        move_effect_work(6);
        EXPECT_NE(search_effect_index(6, 0, 197), -1) << defeated;
        EXPECT_EQ(ColorRAM[16][0], row) << defeated;
        move_effect_work(6);
        EXPECT_EQ(search_effect_index(6, 0, 197), -1) << defeated;
        EXPECT_EQ(ColorRAM[16][0], row) << defeated;
    }
}

TEST(ColourWorks, PowerUpLastsWhileTheSuperArtRuns) {
    fw_reset();
    plw[0].player_number = 16;
    plw[0].sa->ok = -1;
    plw[0].spmv_ng_flag = 0x1001;
    plw[0].att_plus = 8;
    ColorRAM[0][3] = 77;
    ASSERT_EQ(effect_L8_init(&plw[0]), 0);
    for (int p = 0; p < 3; p++) {
        move_effect_work(6);
        EXPECT_EQ(plw[0].att_plus, 14);
        EXPECT_EQ(plw[0].spmv_ng_flag, 0x1031u);
    }
    EXPECT_EQ(spmv_ng_save[0], 0x1001u);
    EXPECT_EQ(ColorRAM[8][3], 77);  // no replacement colours: its own
    plw[0].sa->ok = 0;
    move_effect_work(6);
    EXPECT_EQ(plw[0].att_plus, 8);
    EXPECT_EQ(plw[0].spmv_ng_flag, 0x1001u);
    EXPECT_EQ(ColorRAM[0][3], 77);
    move_effect_work(6);
    move_effect_work(6);
    EXPECT_EQ(frwctr, 128);
}

struct Meta {
    WORK *w = nullptr;
};

void metamor_start(Meta &m) {
    fw_reset();
    plw[0].player_number = 18;
    plw[0].wu.charset_id = 22;
    plw[1].player_number = 5;
    plw[1].wu.charset_id = 9;
    plw[0].sa->ok = -1;
    pcon_rno[0] = 1;
    ASSERT_EQ(effect_K7_init(&plw[0]), 0);
    m.w = EFFECT_SLOT(plw[0].metamor_index);
}

// The transformation's two move marks, each on a pass of its own: the fighter
// takes the other's form, then starts its transformed state.
void pass_move_marks(void) {
    plw[0].wu.cg_type = 20;
    move_effect_work(6);
    plw[0].wu.cg_type = 30;
    move_effect_work(6);
}

TEST(ColourWorks, TransformationStepsAtTheMoveMarks) {
    Meta m;
    metamor_start(m);
    move_effect_work(6);
    EXPECT_EQ(plw[0].player_number, 18);
    plw[0].wu.cg_type = 20;
    move_effect_work(6);
    EXPECT_EQ(plw[0].player_number, 5);
    EXPECT_EQ(plw[0].wu.charset_id, 9);
    EXPECT_EQ(plw[0].att_plus, 10);
    EXPECT_EQ(plw[0].def_plus, 6);
    EXPECT_TRUE(called("metamor_data 1"));
    EXPECT_TRUE(called("cpu_free 0"));  // a CPU side starts over in free mode
    EXPECT_EQ(plw[0].metamorphose, 0);
    move_effect_work(6);  // still mark 20: the transformed state waits for mark 30
    EXPECT_EQ(plw[0].metamorphose, 0);
    EXPECT_FALSE(called("metamor_trans 0"));
    plw[0].wu.cg_type = 30;
    move_effect_work(6);
    EXPECT_EQ(plw[0].metamorphose, 1);
    EXPECT_TRUE(called("metamor_trans 0"));
    EXPECT_TRUE(called("metamor_copy 0"));
    move_effect_work(6);
    EXPECT_EQ(plw[0].metamor_over, 0);  // the super art still runs
    plw[0].sa->ok = 0;
    move_effect_work(6);
    EXPECT_EQ(plw[0].metamor_over, 1);
    // Not from a hit or a guard: turns back only from a neutral state.
    plw[0].wu.routine_no[1] = 1;
    move_effect_work(6);
    plw[0].wu.routine_no[1] = 0;
    plw[0].guard_flag = 3;
    move_effect_work(6);
    EXPECT_EQ(m.w->routine_no[1], 3);
    plw[0].guard_flag = 0;
    move_effect_work(6);
    EXPECT_EQ(m.w->routine_no[1], 4);
    EXPECT_EQ(plw[0].wu.routine_no[1], 4);
    EXPECT_EQ(plw[0].wu.routine_no[2], 33);
    plw[0].wu.cg_type = 30;
    move_effect_work(6);
    EXPECT_EQ(plw[0].player_number, 18);
    EXPECT_EQ(plw[0].wu.charset_id, 22);
    EXPECT_TRUE(called("metamor_data 0"));
    move_effect_work(6);
    move_effect_work(6);
    EXPECT_EQ(plw[0].metamorphose, 0);
    EXPECT_EQ(plw[0].wu.my_col_code, 0x2000);
    EXPECT_EQ(frwctr, 128);
}

// Turning back waits for a free fighter: out of hit and guard states with no
// hit stop, or, under the fighter control's display mode, in its step 1 with
// a non-zero sub-step whatever the guard or hit stop.
TEST(ColourWorks, TransformationTurnsBackOnlyFromAFreeState) {
    struct Case {
        const char *what;
        s16 state;
        u8 display;
        s16 step, sub;
        s16 guard, hit_stop;
        bool turns;
    } cases[] = {
        {"free", 0, 0, 0, 0, 0, 0, true},
        {"guarding", 0, 0, 0, 0, 3, 0, false},
        {"in a hit stop", 0, 0, 0, 0, 0, 2, false},
        {"in a hit state", 1, 0, 0, 0, 0, 0, false},
        {"display mode step 1", 0, 1, 1, 2, 3, 2, true},
        {"display mode sub-step 0", 0, 1, 1, 0, 0, 0, false},
        {"display mode step 0", 0, 1, 0, 2, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Meta m;
        metamor_start(m);
        pass_move_marks();
        plw[0].sa->ok = 0;
        move_effect_work(6);
        ASSERT_EQ(plw[0].metamor_over, 1);
        ASSERT_EQ(m.w->routine_no[1], 3);
        plw[0].wu.cg_type = 0;
        plw[0].wu.routine_no[1] = c.state;
        plw[0].wu.routine_no[2] = c.step;
        plw[0].wu.routine_no[3] = c.sub;
        plw[0].guard_flag = c.guard;
        plw[0].wu.hit_stop = c.hit_stop;
        pcon_dp_flag = c.display;
        move_effect_work(6);
        EXPECT_EQ(m.w->routine_no[1], c.turns ? 4 : 3);
        EXPECT_EQ(plw[0].wu.routine_no[1], c.turns ? 4 : c.state);
        // It turns back on the move's mark 30 only.
        plw[0].wu.cg_type = 20;
        move_effect_work(6);
        EXPECT_EQ(plw[0].player_number, 5);
        pcon_dp_flag = 0;
        plw[0].wu.hit_stop = 0;
        plw[0].guard_flag = 0;
    }
}

// Side 1's transformation works on side 1's colours and gives back colour
// code 0x2010; a fighter a human operates is never handed to free mode.
TEST(ColourWorks, TransformationOfAHumanOnSideOne) {
    fw_reset();
    plw[1].wu.id = 1;
    plw[1].wu.operator_ = 1;
    plw[1].player_number = 18;
    plw[1].wu.charset_id = 22;
    plw[0].player_number = 5;
    plw[0].wu.charset_id = 9;
    plw[1].sa->ok = -1;
    pcon_rno[0] = 1;
    ASSERT_EQ(effect_K7_init(&plw[1]), 0);
    WORK *w = EFFECT_SLOT(plw[1].metamor_index);
    EXPECT_EQ(w->my_col_code, 0x2010);
    plw[1].wu.cg_type = 20;
    move_effect_work(6);
    EXPECT_EQ(plw[1].player_number, 5);
    EXPECT_TRUE(called("metamor_data 0"));
    plw[1].wu.cg_type = 30;
    move_effect_work(6);
    EXPECT_TRUE(called("metamor_trans 1"));
    EXPECT_TRUE(called("metamor_copy 1"));
    plw[1].sa->ok = 0;
    move_effect_work(6);
    plw[1].wu.cg_type = 0;
    move_effect_work(6);
    EXPECT_EQ(w->routine_no[1], 4);
    plw[1].wu.cg_type = 30;
    move_effect_work(6);
    EXPECT_EQ(plw[1].player_number, 18);
    EXPECT_TRUE(called("metamor_data 1"));
    EXPECT_TRUE(called("metamor_restore 1"));
    move_effect_work(6);
    move_effect_work(6);
    EXPECT_EQ(plw[1].wu.my_col_code, 0x2010);
    EXPECT_FALSE(called("cpu_free 1"));
    EXPECT_EQ(frwctr, 128);
    plw[1].wu.operator_ = 0;
}

// The whole transformation waits while a super-art stop or a pause holds
// the game: the mark passes by unseen and nothing ends it meanwhile.
TEST(ColourWorks, TransformationWaitsOutAStopOrAPause) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        Meta m;
        metamor_start(m);
        if (by_stop)
            EXE_flag = 1;
        else
            Game_pause = 1;
        plw[0].wu.cg_type = 20;
        move_effect_work(6);
        EXPECT_EQ(plw[0].player_number, 18) << by_stop;
        plw[0].metamor_index = -1;  // replaced: ends only once the game runs
        move_effect_work(6);
        EXPECT_EQ(m.w->routine_no[0], 1) << by_stop;
        EXE_flag = 0;
        Game_pause = 0;
        move_effect_work(6);
        EXPECT_EQ(m.w->routine_no[0], 3) << by_stop;
        EXPECT_EQ(plw[0].player_number, 18) << by_stop;
    }
}

TEST(ColourWorks, TransformationStaysInATrainingPause) {
    Meta m;
    metamor_start(m);
    pass_move_marks();
    plw[0].sa->ok = 0;
    pcon_rno[0] = 2;
    for (int i = 0; i < 4; i++) move_effect_work(6);
    EXPECT_EQ(m.w->routine_no[1], 9);
    EXPECT_EQ(plw[0].metamorphose, 1);
    EXPECT_EQ(plw[0].player_number, 5);
}

TEST(ColourWorks, TransformationStaysOnADownedFighter) {
    Meta m;
    metamor_start(m);
    pass_move_marks();
    plw[0].dead_flag = 1;
    plw[0].sa->ok = 0;
    for (int i = 0; i < 4; i++) move_effect_work(6);
    EXPECT_EQ(m.w->routine_no[1], 9);
    EXPECT_EQ(plw[0].metamor_over, 0);
    EXPECT_EQ(plw[0].metamorphose, 1);
    EXPECT_EQ(plw[0].player_number, 5);
}

// The entrance before the judges turns a transformed fighter back at once,
// from the side's chosen fighter; an untransformed one is left alone.
TEST(ColourWorks, EntranceTurnsATransformationBackAtOnce) {
    Meta m;
    metamor_start(m);
    My_char[0] = 18;
    plw[0].player_number = 5;
    ef_calls.clear();
    K7_muriyari_metamor_rebirth(&plw[0]);
    EXPECT_EQ(plw[0].player_number, 5);
    EXPECT_TRUE(ef_calls.empty());
    plw[0].player_number = 18;

    pass_move_marks();
    plw[0].sa->ok = 0;
    move_effect_work(6);
    ASSERT_EQ(plw[0].metamor_over, 1);
    plw[0].wu.charset_id = 9;
    ef_calls.clear();
    K7_muriyari_metamor_rebirth(&plw[0]);
    EXPECT_EQ(plw[0].player_number, 18);
    EXPECT_EQ(plw[0].wu.charset_id, plid_data[18]);
    EXPECT_EQ(plw[0].metamorphose, 0);
    EXPECT_EQ(plw[0].metamor_over, 0);
    EXPECT_TRUE(called("metamor_data 0"));
    EXPECT_TRUE(called("metamor_restore 0"));
}

TEST(ColourWorks, AKilledTransformationGivesTheFighterBack) {
    Meta m;
    metamor_start(m);
    pass_move_marks();
    plw[0].wu.disp_flag = 0;
    plw[0].wu.my_col_code = 5;
    m.w->dead_f = 1;
    move_effect_work(6);
    EXPECT_TRUE(called("metamor_restore 0"));
    EXPECT_EQ(plw[0].metamorphose, 0);
    EXPECT_EQ(plw[0].att_plus, 8);
    EXPECT_EQ(plw[0].def_plus, 8);
    EXPECT_EQ(plw[0].wu.disp_flag, 1);
    EXPECT_EQ(plw[0].wu.my_col_code, 0x2000);
    EXPECT_EQ(plw[0].wu.my_col_mode, 0x4200);
    move_effect_work(6);
    EXPECT_EQ(frwctr, 128);
    test_flag = 1;
    EXPECT_EQ(effect_K7_init(&plw[0]), -1);
    test_flag = 0;
}

// Passes list 5 and answers whether the shade was drawn on each.
std::vector<int> shade_passes(int n, const std::function<void(int)> &before = nullptr) {
    std::vector<int> drawn;
    for (int p = 1; p <= n; p++) {
        if (before) before(p);
        size_t k = ef_calls.size();
        move_effect_work(5);
        drawn.push_back((int)std::count_if(ef_calls.begin() + (long)k, ef_calls.end(),
                                           [](const std::string &s) { return s.rfind("drawA", 0) == 0; }));
    }
    return drawn;
}

TEST(ColourWorks, ShadeTimedOrEndless) {
    fw_reset();
    ASSERT_EQ(effect_J4_init(3), 0);
    std::vector<int> shadow;
    std::vector<int> drawn = shade_passes(6, [&](int p) {
        EXE_flag = p == 2 ? 1 : 0;
        shadow.push_back(SA_shadow_on);
    });
    EXE_flag = 0;
    EXPECT_EQ(drawn, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(shadow, (std::vector<int>{0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(SA_shadow_on, 0);
    EXPECT_EQ(frwctr, 128);

    fw_reset();
    ASSERT_EQ(effect_J4_init(255), 0);
    drawn = shade_passes(40);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), 40);
    WORK *w = EFFECT_SLOT(head_ix[5]);
    EXPECT_EQ(w->my_clear_level, 160);
    EXPECT_EQ(SA_shadow_on, 0);  // not timed
    Suicide[0] = 1;
    drawn = shade_passes(3);
    Suicide[0] = 0;
    EXPECT_EQ(drawn, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(frwctr, 128);
}

TEST(ColourWorks, ShadeInATrainingPauseShowsOnlyAfterTheRound) {
    fw_reset();
    ASSERT_EQ(effect_J4_init(255), 0);
    Game_pause = 0x81;
    EXPECT_EQ(shade_passes(2), (std::vector<int>{0, 0}));
    pcon_dp_flag = 1;
    EXPECT_EQ(shade_passes(1), (std::vector<int>{1}));
    Game_pause = 0;
    test_flag = 1;
    EXPECT_EQ(setup_sa_shadow(&plw[0].wu, 5), -1);
    test_flag = 0;
}

// Out of test mode the animation's entry makes the timed shade itself.
TEST(ColourWorks, TheAnimationsShadeEntryMakesATimedShade) {
    fw_reset();
    test_flag = 0;
    ASSERT_EQ(setup_sa_shadow(&plw[0].wu, 3), 0);
    ASSERT_NE(head_ix[5], -1);
    WORK *w = EFFECT_SLOT(head_ix[5]);
    EXPECT_EQ(w->id, 194);
    EXPECT_EQ(w->type, 1);
    EXPECT_EQ(w->my_clear_level, 144);
    EXPECT_EQ(shade_passes(5), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(SA_shadow_on, 0);
    EXPECT_EQ(frwctr, 128);
}

}  // namespace
