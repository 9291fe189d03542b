// Stage scenery objects: creation from the per-stage and per-kind records,
// the common scheme (freezing, special-art displays, forced removal, a full
// pool) and the timed objects.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "eff05.h"
#include "eff06.h"
#include "eff07.h"
#include "eff12.h"
#include "eff21.h"
#include "eff29.h"
#include "eff44.h"
#include "eff53.h"
#include "eff55.h"
#include "eff60.h"
#include "eff68.h"
#include "eff71.h"
#include "effect_sets.h"
#include "effl4.h"
#include "hud_fakes.h"
#include "pool_fill.h"
#include "scene_fakes.h"
#include "stage_fakes.h"
#include "stage_obj.h"

namespace {

// Runs `st_reset` before every test. A test that loops over stages or kinds calls it again itself,
// because `SetUp` runs once per test and the exact object counts would otherwise include the
// earlier rounds.
class Scenery : public ::testing::Test {
  protected:
    void SetUp() override { st_reset(); }
};

// ---- Tables.

TEST(StageTables, CountsAndSharedTablesAsGiven) {
    // Both arrays are indexed by stage, 0 to 21, and hold how many objects effects 5 and 6 make
    // there. A zero means the stage creates none.
    const s16 n5[22] = {0, 2, 0, 0, 0, 2, 1, 0, 3, 1, 0, 1, 1, 1, 1, 2, 2, 0, 2, 4, 1, 4};
    const s16 n6[22] = {1, 6, 4, 0, 3, 1, 0, 2, 8, 3, 0, 4, 3, 0, 1, 1, 4, 0, 1, 1, 0, 0};
    for (int i = 0; i < 22; i++) {
        EXPECT_EQ(scr_obj_num[i], n5[i]) << i;
        EXPECT_EQ(scr_obj_num6[i], n6[i]) << i;
        // A stage with objects has records for all of them.
        EXPECT_EQ(scr_obj_num[i] > 0, scr_obj_data[i] != nullptr) << i;
    }
    // Stages may share one record table and still differ in count. Stage 11 points at stage 1's
    // records but has a count of 1 against 2, so editing a shared table changes both stages.
    EXPECT_EQ(scr_obj_data[11], scr_obj_data[1]);
    EXPECT_EQ(scr_obj_data[12], scr_obj_data[9]);
    // Stages 13 and 17 have a count of 0 here yet still point at another stage's table. For effect
    // 6 a non-null pointer therefore doesn't mean the stage has objects, unlike the equivalence
    // checked in the loop above for effect 5.
    EXPECT_EQ(scr_obj_data6[13], scr_obj_data6[1]);
    EXPECT_EQ(scr_obj_data6[17], scr_obj_data6[5]);
    const s16 n12[6] = {1, 1, 2, 3, 3, 2}, n44[10] = {2, 1, 2, 7, 1, 3, 3, 3, 4, 2};
    for (int k = 0; k < 6; k++) EXPECT_EQ(scr_obj_num12[k], n12[k]);
    for (int k = 0; k < 10; k++) EXPECT_EQ(scr_obj_num44[k], n44[k]);
    // Spot values: the last record of stage 19, 44's kind 3 sixth, 68's third row.
    const s16 r19[8] = {0, 3, 300, 512, 320, 83, 5, 0}, r44[8] = {0, 2, 8492, 792, 72, 82, 10, 0};
    EXPECT_TRUE(std::equal(r19, r19 + 8, scr_obj_data[19][3]));
    EXPECT_TRUE(std::equal(r44, r44 + 8, scr_obj_data44[3][5]));
    EXPECT_EQ(eff68_data_tbl[2][0], 3);
    EXPECT_EQ(eff68_data_tbl[2][12], 50);
    EXPECT_EQ(flash_obj_data61[2][9], 2);
    EXPECT_EQ(effl4_data_tbl[5][3], 14);
    EXPECT_EQ(eff53_vanish_time[7], 600);
}

// Sets are shared between stages: 3 and 10 use one, 11 and 17 another. An animation number in a
// record has a meaning only within its stage's set, so repointing an entry changes what those
// records show.
TEST(StageTables, EveryStageNamesItsAnimationSet) {
    EXPECT_EQ(char_add[0], _fnl_char_table);
    EXPECT_EQ(char_add[3], _hkg_char_table);
    EXPECT_EQ(char_add[10], _hkg_char_table);
    EXPECT_EQ(char_add[11], _usa_char_table);
    EXPECT_EQ(char_add[15], _chn_char_table);
    EXPECT_EQ(char_add[17], _usa_char_table);
    EXPECT_EQ(char_add[18], _rca_char_table);
    EXPECT_EQ(char_add[21], _bns_char_table);
}

TEST(StageTables, QuakeBandsAndJoinedPieceMotion) {
    // {index, dog level, prop level}
    const int cases[][3] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 1}, {4, 1, 1}, {5, 1, 2}, {6, 2, 2}, {7, 2, 3},
                            {8, 3, 3}, {10, 3, 4}, {11, 4, 4}, {12, 4, 5}, {13, 5, 5}, {14, 5, 5},
                            {15, 6, 6}, {16, 6, 6}, {17, 7, 7}, {110, 7, 7}};
    for (auto &c : cases) {
        EXPECT_EQ(eff24_quake_index_tbl[c[0]], c[1]) << c[0];
        EXPECT_EQ(eff11_quake_index_tbl[c[0]], c[2]) << c[0];
    }
    // Out-of-range quake values are held to the ends of the tables: 129 becomes row 110, the last
    // one listed above, and -3 becomes row 0.
    EXPECT_EQ(stage_quake_row(129), 110);
    EXPECT_EQ(stage_quake_row(-3), 0);
    // Row 2 of the first piece table flies at (-1.5, 6.0), falling by 0.5.
    EXPECT_EQ(piece_0000[2].speed_x, -0x18000);
    EXPECT_EQ(piece_0000[2].speed_y, 0x60000);
    EXPECT_EQ(piece_0000[2].accel_y, -0x8000);
    EXPECT_EQ(piece_0000[2].y1, 120);
    // Speeds are 16.16 fixed point, so 0x68000 is 6.5, -0x20000 is -2.0 and -0x6000 is -0.375.
    EXPECT_EQ(piece_0001[0].speed_y, 0x68000);
    EXPECT_EQ(piece_0001[1].speed_x, -0x20000);
    EXPECT_EQ(piece_0001[1].accel_y, -0x6000);
    EXPECT_EQ(effj8_sp_tbl[1][1], -18432);
    EXPECT_EQ(effj8_sp_tbl[4][1], -40960);
    EXPECT_EQ(snow_sp[3][11][2], -8192);
    EXPECT_EQ(snow_sp[2][3][0], -4096);
    EXPECT_EQ(eff85_char_index_tbl[4], 29);
    EXPECT_EQ(effl2_dir_tbl[1][12], 1);
}

// ---- Creation.

TEST_F(Scenery, EveryStageMakesItsPicturesFromItsRecords) {
    // One row per effect whose init takes no argument and reads the stage from `bg_w.bg_index`.
    // `data[stage][i]` is a record of SO_WORDS words.
    struct Kind {
        s32 (*init)(void);
        s16 id;
        const s16 *num;
        const s16 (*const *data)[SO_WORDS];
    };
    const Kind kinds[] = {{effect_05_init, 5, scr_obj_num, scr_obj_data}, {effect_06_init, 6, scr_obj_num6, scr_obj_data6}};
    for (const Kind &k : kinds) {
        for (s16 ix = 0; ix < 22; ix++) {
            st_reset();
            bg_w.bg_index = ix;
            // Stages with a count of 0 pass through here too: creating nothing still returns 0,
            // and -1 is kept for failure.
            ASSERT_EQ(k.init(), 0) << ix;
            ASSERT_EQ(sf_count(k.id), k.num[ix]) << k.id << " stage " << ix;
            for (int i = 0; i < k.num[ix]; i++) {
                const s16 *r = k.data[ix][i];
                // Object i is compared with record i, so creation has to keep the order of the
                // records.
                WORK *w = st_find(k.id, i);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->dead_f, r[0]);
                EXPECT_EQ(w->my_family, r[1]);
                EXPECT_EQ(w->my_col_code, r[2]);
                EXPECT_EQ(sf_x(w), r[3]);
                EXPECT_EQ(sf_y(w), r[4]);
                // Word 5 of the record fills two fields, the priority and the depth, which start
                // out equal.
                EXPECT_EQ(w->my_priority, r[5]);
                EXPECT_EQ(w->position_z, r[5]);
                EXPECT_EQ(w->char_index, r[6]);
                EXPECT_EQ(w->char_table[0], char_add[ix]);
                EXPECT_EQ(w->my_mts, 7);
                EXPECT_EQ(w->my_col_mode, 0x4200);
                EXPECT_EQ(w->cgromtype, 1);
                EXPECT_EQ(w->work_id, 16);
                // Objects are created hidden. Showing them is left to later passes, so creation
                // alone puts nothing on screen.
                EXPECT_EQ(w->disp_flag, 0);
            }
        }
    }
    // Effects 12 and 44 by kind, on the set of the stage that asks for them.
    struct Kinds {
        s32 (*init)(s16);
        s16 id, kinds;
        const s16 *num;
        const s16 (*const *data)[SO_WORDS];
    };
    const Kinds by_kind[] = {{effect_12_init, 12, 6, scr_obj_num12, scr_obj_data12},
                             {effect_44_init, 44, 10, scr_obj_num44, scr_obj_data44}};
    for (const Kinds &k : by_kind) {
        for (s16 kind = 0; kind < k.kinds; kind++) {
            st_reset();
            // Every kind is created on stage 19, whose entry in `char_add` is the
            // `_frc_char_table` expected below. This shows that the set comes from the current
            // stage and not from the kind.
            bg_w.bg_index = 19;
            ASSERT_EQ(k.init(kind), 0);
            ASSERT_EQ(sf_count(k.id), k.num[kind]) << k.id << " kind " << kind;
            for (int i = 0; i < k.num[kind]; i++) {
                const s16 *r = k.data[kind][i];
                WORK *w = st_find(k.id, i);
                // Position is not compared in this loop, since it isn't a plain copy for every
                // kind: the third piece of effect 44's kind 6 is expected with an offset in the
                // next test.
                EXPECT_EQ(w->my_family, r[1]);
                EXPECT_EQ(w->my_col_code, r[2]);
                EXPECT_EQ(w->my_priority, r[5]);
                EXPECT_EQ(w->char_index, r[6]);
                EXPECT_EQ(w->char_table[0], _frc_char_table);
            }
        }
        st_reset();
        // `k.kinds` is the first number past the valid kinds, 6 for effect 12 and 10 for effect
        // 44. It must be refused before any object is made.
        EXPECT_EQ(k.init(k.kinds), -1);
        EXPECT_EQ(sf_count(k.id), 0);
    }
    // Stage 11 takes the first of stage 1's records only.
    st_reset();
    bg_w.bg_index = 11;
    effect_05_init();
    ASSERT_EQ(sf_count(5), 1);
    EXPECT_EQ(st_find(5, 0)->xyz[0].disp.pos, 568);
}

TEST_F(Scenery, DoubleSizeShiftAndWideRangeByKind) {
    ASSERT_EQ(effect_12_init(3), 0);
    ASSERT_EQ(sf_count(12), 3);
    // Only the third piece of kind 3 is scaled. The expected value is the comparison itself, so it
    // is 0, 0, 1 for the three pieces.
    for (int i = 0; i < 3; i++) EXPECT_EQ(st_find(12, i)->my_mr_flag, i == 2) << i;
    EXPECT_EQ(st_find(12, 2)->my_mr.size.x, 127);
    EXPECT_EQ(st_find(12, 2)->my_mr.size.y, 127);
    EXPECT_EQ(sf_x(st_find(12, 2)), 607);

    ASSERT_EQ(effect_44_init(6), 0);
    ASSERT_EQ(sf_count(44), 3);
    WORK *third = st_find(44, 2);
    EXPECT_EQ(sf_x(third), 863 - 4);
    EXPECT_EQ(sf_y(third), 104 + 2);
    EXPECT_EQ(third->my_mr_flag, 1);
    EXPECT_EQ(sf_x(st_find(44, 1)), 863);
    EXPECT_EQ(st_find(44, 1)->my_mr_flag, 0);
    EXPECT_EQ(third->hit_stop, 0);

    st_reset();
    ASSERT_EQ(effect_44_init(2), 0);
    ASSERT_EQ(sf_count(44), 2);
    // Kind 2 of effect 44 puts -77 in `hit_stop` on both pieces. Kind 2 of effect 12 also makes
    // two pieces but leaves 0 there, so the mark depends on the effect as well as the kind.
    for (int i = 0; i < 2; i++) EXPECT_EQ(st_find(44, i)->hit_stop, -77);
    st_reset();
    effect_12_init(2);
    for (int i = 0; i < 2; i++) EXPECT_EQ(st_find(12, i)->hit_stop, 0);
}

TEST_F(Scenery, FullPoolKeepsTheObjectsMadeSoFar) {
    bg_w.bg_index = 8;  // eight records
    // Three slots stay free for eight records: the fourth creation fails and the init returns -1,
    // but the three objects already made are not taken back. A caller that sees -1 can't assume
    // that nothing was created.
    fill_pool_but(3);
    EXPECT_EQ(effect_06_init(), -1);
    EXPECT_EQ(sf_count(6), 3);
    for (int i = 0; i < 3; i++) EXPECT_NE(st_find(6, i), nullptr);
    st_reset();
    // With no free slot each init fails without taking one, so a single fill serves all four
    // calls.
    fill_pool_but(0);
    EXPECT_EQ(effect_44_init(3), -1);
    EXPECT_EQ(effect_68_init(), -1);
    EXPECT_EQ(effect_L4_init(), -1);
    EXPECT_EQ(effect_53_init(), -1);
}

// ---- The common scheme.

// Makes one object of every animating kind, runs the set-up pass and one
// running pass.
void make_animating_set(void) {
    bg_w.bg_index = 0;
    effect_07_init();
    effect_12_init(0);
    effect_44_init(7);
    effect_60_init(2);
    effect_68_init();
    effect_L4_init();
    st_passes(2);
}

TEST_F(Scenery, HeldFightKeepsFramesAndTimersButDraws) {
    // The two rounds hold the fight in different ways, 1 through `EXE_flag` and 2 through
    // `Game_pause`. The same results are expected from both.
    for (int hold : {1, 2}) {
        st_reset();
        make_animating_set();
        effect_29_init();
        effect_53_init();
        EXE_obroll = 1;
        st_passes(1);  // the sign lights, its displays are set up
        ef_draws.clear();
        st_passes(1);
        // Counts each draw of one free pass as the yardstick for the held passes. The text after
        // the first space of a draw entry is the slot number, which is turned back into the effect
        // id below.
        std::map<std::string, int> once;
        for (auto &d : ef_draws) once[d]++;
        std::set<int> ids;
        for (auto &kv : once) ids.insert(EFFECT_SLOT(std::stoi(kv.first.substr(kv.first.find(' ') + 1)))->id);
        // Neither 29 nor 53 is in the set: the timed picture is still in its first wait of 120
        // frames, and the sign's controller shows itself through its 54 displays.
        EXPECT_EQ(ids, (std::set<int>{7, 12, 44, 54, 60, 68, 214}));
        if (hold == 1) EXE_flag = 1;
        else Game_pause = 129;
        // A spawner made now would make its first pair on its first running
        // pass; held, it makes none.
        ASSERT_EQ(effect_71_init(), 0);
        std::map<int, int> steps = ef_steps;
        s32 wait29 = st_find(29, 0)->old_rno[0];
        s32 blink53 = st_find(53, 0)->old_rno[0];
        s32 x68 = st_find(68, 0)->xyz[0].cal, y68 = st_find(68, 0)->xyz[1].cal;
        ef_draws.clear();
        st_passes(60);
        EXPECT_EQ(ef_steps, steps) << hold;
        EXPECT_EQ(st_find(71, 0)->routine_no[0], 0);
        EXPECT_EQ(st_find(72, 0), nullptr);
        EXPECT_EQ(st_find(29, 0)->old_rno[0], wait29);
        EXPECT_EQ(st_find(53, 0)->old_rno[0], blink53);
        // The sign was lit when the hold began and must still be lit. A lit phase lasts 30 frames,
        // so 60 passes with a running timer would have taken it through a dark one.
        EXPECT_EQ(st_find(53, 0)->disp_flag, 1);
        EXPECT_EQ(st_find(68, 0)->xyz[0].cal, x68);
        EXPECT_EQ(st_find(68, 0)->xyz[1].cal, y68);
        std::map<std::string, int> held;
        for (auto &d : ef_draws) held[d]++;
        // Each held pass must repeat the free pass exactly, which gives 60 times its count. A
        // picture that stopped being drawn would read as 0 here and fail.
        for (auto &kv : once) EXPECT_EQ(held[kv.first], 60 * kv.second) << kv.first;
        EXE_flag = 0;
        Game_pause = 0;
        // One pass after the release is enough for the spawner to make its pair, so the hold
        // delayed its start without losing it.
        st_passes(1);
        EXPECT_NE(st_find(72, 0), nullptr);
        EXPECT_NE(st_find(72, 1), nullptr);
    }
}

TEST_F(Scenery, SpecialArtDisplayStopsAllButTheListThreeAnimation) {
    make_animating_set();
    effect_29_init();
    bg_w.bg_index = 4;
    effect_53_init();
    EXE_obroll = 1;
    st_passes(1);
    hf_no_disp = 1;
    std::map<int, int> steps = ef_steps;
    s16 wait29 = st_find(29, 0)->old_rno[0];
    s16 blink53 = st_find(53, 0)->old_rno[0];
    ef_draws.clear();
    st_passes(30);
    EXPECT_TRUE(ef_draws.empty());
    EXPECT_EQ(st_find(29, 0)->old_rno[0], wait29);
    EXPECT_EQ(st_find(53, 0)->old_rno[0], blink53);
    // Drawing stops for all objects, but id 214 goes on stepping once per pass, 30 in 30 passes. A
    // slot with no earlier entry counts from 0.
    for (auto &kv : ef_steps) {
        WORK *w = EFFECT_SLOT(kv.first);
        int before = steps.count(kv.first) ? steps[kv.first] : 0;
        EXPECT_EQ(kv.second, before + (w->id == 214 ? 30 : 0)) << w->id;
    }
}

TEST_F(Scenery, ForcedRemovalTakesOnlyMarkedObjects) {
    bg_w.bg_index = 9;
    effect_05_init();
    effect_06_init();
    effect_68_init();  // the only marked ones
    st_passes(2);
    bg_w.compel_flag = 1;
    st_passes(1);
    // Removal takes more than one pass: the first hides the marked objects, and by the end of the
    // next two their slots are free.
    for (int i = 0; i < 3; i++) EXPECT_EQ(st_find(68, i)->disp_flag, 0);
    EXPECT_EQ(st_find(6, 0)->disp_flag, 1);
    ef_draws.clear();
    st_passes(2);
    EXPECT_EQ(sf_count(68), 0);
    EXPECT_EQ(sf_count(6), 3);
    EXPECT_EQ(sf_count(5), 1);
    EXPECT_FALSE(ef_draws.empty());
}

TEST_F(Scenery, LineScrollPicturesShowTheirFirstFrameOnly) {
    bg_w.bg_index = 19;
    effect_05_init();
    effect_06_init();
    st_passes(1);
    EXPECT_TRUE(ef_draws.empty());  // the set-up pass draws nothing
    st_passes(40);
    // The pictures are drawn on each of the 40 passes without their animation ever being stepped,
    // which keeps them on the first frame.
    EXPECT_TRUE(ef_steps.empty());
    EXPECT_EQ(st_draws_of(st_find(5, 0)), 40);
    EXPECT_EQ(st_find(5, 0)->position_x, 505);  // x + 1, line-scroll placement
}

// ---- Timed objects.

TEST_F(Scenery, TimedPictureFirstAfter120FramesThenAfterItsVanishTime) {
    ef_random = {5};  // 340 frames
    effect_29_init();
    WORK *w = st_find(29, 0);
    st_passes(119);
    EXPECT_EQ(w->disp_flag, 0);
    EXPECT_TRUE(ef_draws.empty());
    st_passes(1);
    EXPECT_EQ(w->disp_flag, 1);
    // The default animation holds a plain frame for eight frames, then ends.
    int shown = 0;
    while (w->disp_flag && shown < 50) st_passes(1), shown++;
    EXPECT_EQ(shown, 8);
    // The next wait is loaded on the pass that hides the picture. Counting from there, 339 more
    // passes stay dark and the 340th shows it again.
    EXPECT_EQ(w->old_rno[0], 340);
    st_passes(339);
    EXPECT_EQ(w->disp_flag, 0);
    st_passes(1);
    EXPECT_EQ(w->disp_flag, 1);
}

TEST_F(Scenery, SignBlinksSixTimesThenRestsOnlyWhileTheRollFlagIsSet) {
    bg_w.bg_index = 4;
    ASSERT_EQ(effect_53_init(), 0);
    ASSERT_EQ(sf_count(54), 2);
    // Without `EXE_obroll` the controller never lights and neither of its two displays is drawn,
    // although all three objects exist.
    st_passes(100);
    EXPECT_EQ(st_find(53, 0)->disp_flag, 0);  // nothing sets the flag in play
    EXPECT_EQ(st_draws_of(st_find(54, 0)), 0);

    st_reset();
    bg_w.bg_index = 4;
    effect_53_init();
    EXE_obroll = 1;
    ef_random = {2};  // 900 frames
    WORK *c = st_find(53, 0);
    std::string trace;
    for (int f = 0; f < 360; f++) {
        st_passes(1);
        trace += c->disp_flag ? '#' : '.';
    }
    std::string want;
    for (int k = 0; k < 6; k++) want += std::string(30, '#') + std::string(30, '.');
    EXPECT_EQ(trace, want);
    EXPECT_EQ(c->routine_no[0], 0);
    EXPECT_EQ(c->old_rno[2], 900 - 29);  // the rest began with the sixth dark phase
    // The displays follow the controller (one pass behind its set-up).
    EXPECT_EQ(st_draws_of(st_find(54, 0)), 6 * 30 - 1);
    // After the trace 900 - 29 = 871 frames are left. So 870 more passes stay dark and the next
    // one lights the sign, which makes 30 + 870 = 900 dark frames in all.
    st_passes(870);
    EXPECT_EQ(c->disp_flag, 0);
    st_passes(1);
    EXPECT_EQ(c->disp_flag, 1);
}

TEST_F(Scenery, TravellerEndsEachLegOnItsPointAndCycles) {
    effect_68_init();
    WORK *w = st_find(68, 0);  // first wait 0
    st_passes(1);              // set-up
    // The frames on which the state changes: 50 to P1, 40 of the leg to P2
    // (whose speeds are worked out over 50), 40 to P3, 60 home.
    std::vector<int> states, changes;
    for (int f = 0; f <= 190; f++) {
        st_passes(1);
        // Notes a state only when it differs from the last one, so `changes[i]` is the frame on
        // which `states[i]` began. The differences 50, 40, 40 and 60 are the lengths of the legs.
        if (states.empty() || states.back() != w->routine_no[0]) {
            states.push_back(w->routine_no[0]);
            changes.push_back(f);
        }
        if (f == 0) {
            EXPECT_EQ(st_find(68, 1)->routine_no[0], 1);  // waits 20 first
        }
        if (f == 50) {
            // On P1, give or take the fraction the next leg's set-up moves.
            EXPECT_NEAR(w->xyz[0].cal, 504 << 16, 0x8000);
            EXPECT_NEAR(w->xyz[1].cal, 180 << 16, 0x8000);
        }
        // Only 40 of the 50 frames have been travelled. At an even speed that is about 504 + 72 *
        // 40 / 50, or 561, so the test asks only for a place between the two points.
        if (f == 90) {
            // Left short of P2 (576, 172): the leg's speeds reach it only at 50.
            EXPECT_LT(sf_x(w), 576);
            EXPECT_GT(sf_x(w), 504);
        }
    }
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 5, 2}));
    EXPECT_EQ(changes, (std::vector<int>{0, 50, 90, 130, 190}));
    EXPECT_EQ(sf_x(w), eff68_data_tbl[0][1]);  // home again
    EXPECT_EQ(sf_y(w), eff68_data_tbl[0][2]);
}

TEST_F(Scenery, SpawnerMakesItsFirstPairOnItsFirstRunningFrame) {
    ef_random = {6};
    ASSERT_EQ(effect_71_init(), 0);
    st_passes(1);
    ASSERT_EQ(sf_count(72), 2);
    EXPECT_EQ(st_find(72, 0)->char_index, 9);
    EXPECT_EQ(st_find(72, 0)->my_priority, 72);
    EXPECT_EQ(st_find(72, 1)->char_index, 8);
    EXPECT_EQ(st_find(72, 1)->my_priority, 10);
    st_passes(1);
    EXPECT_EQ(st_find(71, 0)->old_rno[0], 50);
    // Each plays once and is gone; the next pair comes 50 frames on.
    st_passes(49);
    // The first pair must be gone by the 51st pass. Otherwise the count of 2 on the 52nd could not
    // be told from the old pair still being there.
    EXPECT_EQ(sf_count(72), 0);
    st_passes(1);
    EXPECT_EQ(sf_count(72), 2);
}

TEST_F(Scenery, RisingPieceRestsAtTopAndBottom) {
    effect_55_init();
    WORK *w = st_find(55, 0);
    st_passes(1);
    int f = 0;
    while (w->routine_no[0] == 1 && f < 1000) st_passes(1), f++;
    EXPECT_EQ(f, 171);  // (128 - 96) / 0.1875 rounded up
    // The rise is 0x3000 per pass, 0.1875 in 16.16 fixed point. After 171 steps from 96 that gives
    // 128.0625, whose whole part is 128.
    EXPECT_EQ(sf_y(w), 128);
    st_passes(301);
    EXPECT_EQ(w->routine_no[0], 3);
    f = 0;
    while (w->routine_no[0] == 3 && f < 1000) st_passes(1), f++;
    // 0x614000 is 97.25, so the fall ends slightly above or below the start height of 96 and not
    // exactly on it. The rest is therefore checked against the height actually reached.
    EXPECT_LT(w->xyz[1].cal, 0x614000);
    EXPECT_EQ(w->routine_no[0], 4);
    // It rests 480 frames at the bottom, then rises again.
    s32 bottom = w->xyz[1].cal;
    st_passes(480);
    EXPECT_EQ(w->routine_no[0], 4);
    EXPECT_EQ(w->xyz[1].cal, bottom);
    // This pass only switches the state back to rising. The first step of 0x3000 comes on the pass
    // after it.
    st_passes(1);
    EXPECT_EQ(w->routine_no[0], 1);
    st_passes(1);
    EXPECT_EQ(w->xyz[1].cal, bottom + 0x3000);
    EXPECT_TRUE(ef_steps.empty());
}

TEST_F(Scenery, DriftersFollowTheScrollSpeed) {
    bg_w.bg_index = 8;
    effect_21_init(0);
    // The speeds are set after creation, so the drifter has to read them while it runs. Over the
    // two passes 16 takes 2 off x and -8 takes 1 off y: an eighth each, subtracted for x and added
    // for y.
    bg_w.bg2_sp_x2 = 16;
    bg_w.bg2_sp_y = -8;
    st_passes(2);
    WORK *w = st_find(21, 0);
    EXPECT_EQ(sf_x(w), 640 - 2);
    EXPECT_EQ(sf_y(w), 0 - 1);
    EXPECT_EQ(effect_21_init(1), -1);
}

}  // namespace
