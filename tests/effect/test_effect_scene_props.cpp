// The fighters' scene props (effect 09): creation rules, the steerable ball,
// and the routines whose timing or owner hand-shake matters.
#include <gtest/gtest.h>

#include <set>

#include <string.h>

#include <algorithm>
#include <cstdlib>

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "appear.h"
#include "bg.h"
#include "eff09.h"
#include "host/ks_input.h"
#include "hud_fakes.h"
#include "scene_fakes.h"

namespace {

int count_call(const std::string &c) { return (int)std::count(ef_calls.begin(), ef_calls.end(), c); }

class SceneProps : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        p1sw_0 = p2sw_0 = 0;
        bg_w.bgw[1].wxy[0].disp.pos = 512;
        bg_w.bgw[1].pos_x_work = 512;
        bg_w.pos_offset = 192;
        bg_w.compel_flag = 0;
        plw[0].wu.xyz[0].disp.pos = 480;
        plw[0].wu.my_family = 2;  // the fighters' layer, the one set up above
        plw[0].wu.rl_flag = 1;
        plw[0].wu.my_priority = 40;
        plw[0].wu.position_z = 40;
        plw[1].wu.xyz[0].disp.pos = 600;
        memset(Appear_free, 0, sizeof Appear_free);
    }
    WORK *make(s16 row) {
        EXPECT_EQ(effect_09_init2(&plw[0].wu, row), 0);
        return sf_find(9, sf_count(9) - 1);
    }
};

TEST(ScenePropRows, FortyThreeRowsAsConverted) {
    EXPECT_EQ(sizeof eff09_data2 / sizeof eff09_data2[0], 43u);
    const s16 spot[][9] = {{0, 1, 0, 0, 4, 1, 25, 1, 0},     {22, 16, 0, 0, 0, -12, 87, 1, 0},
                           {31, 0, 26, 34, 42, -2, 60, 1, 0}, {38, 24, 0, -432, 4, 3, 98, 1, 0},
                           {42, 27, 0, 0, 16, -10, 107, 1, 0}};
    for (const auto &r : spot)
        for (int i = 0; i < 8; i++) EXPECT_EQ(eff09_data2[r[0]][i], r[i + 1]) << "row " << r[0] << " column " << i;
    for (int row = 0; row < 43; row++) {
        EXPECT_EQ(eff09_data2[row][6], 1) << row;
        EXPECT_EQ(eff09_data2[row][7], 0) << row;
        EXPECT_LT(eff09_data2[row][0], 28) << row;
    }
}

TEST_F(SceneProps, RowsRefusedOnTheirStageOrInTheTestMode) {
    struct Case {
        s16 row;
        s8 stage;
        u8 test;
        int made;
    } cases[] = {{31, 10, 0, 0}, {31, 9, 0, 1}, {32, 0, 1, 0}, {36, 0, 1, 0}, {40, 0, 1, 0},
                 {41, 0, 1, 1}, {32, 0, 0, 1}, {31, 10, 1, 0}};
    for (const Case &c : cases) {
        SetUp();
        bg_w.stage = c.stage;
        test_flag = c.test;
        EXPECT_EQ(effect_09_init2(&plw[0].wu, c.row), 0) << c.row;
        EXPECT_EQ(sf_count(9), c.made) << c.row << " stage " << (int)c.stage << " test " << (int)c.test;
    }
    test_flag = 0;
}

TEST_F(SceneProps, PlacedBesideTheCreatorByItsRow) {
    plw[0].wu.my_col_code = 100;
    WORK *w = make(1);  // x -34, y 153, priority -10
    EXPECT_EQ(sf_x(w), 480 + 34);
    EXPECT_EQ(sf_y(w), 153);
    EXPECT_EQ(w->position_z, 30);
    EXPECT_EQ(w->my_col_code, 100);
    EXPECT_EQ(make(18)->my_col_code, 8224);
    EXPECT_EQ(make(34)->my_mts, 16);
    EXPECT_EQ(make(4)->rl_flag, 0);
    EXPECT_EQ(effect_09_init2(&plw[0].wu, 43), -1);
    // The stage-placed rows take their own place and face left.
    plw[0].wu.id = 1;
    ASSERT_EQ(effect_09_init(&plw[0].wu, 1), 0);
    WORK *b = sf_find(9, sf_count(9) - 1);
    EXPECT_EQ(sf_x(b), 528);
    EXPECT_EQ(sf_y(b), 108);
    EXPECT_EQ(b->position_z, 78);
    EXPECT_EQ(b->routine_no[0], 19);
    EXPECT_EQ(b->rl_flag, 0);
    EXPECT_EQ(((WORK_Other *)b)->master_id, 1);
    EXPECT_EQ(effect_09_init(&plw[0].wu, 2), -1);
    // Facing left the row's x offset is added.
    plw[0].wu.rl_flag = 0;
    WORK *l = make(1);
    EXPECT_EQ(sf_x(l), 480 - 34);
    EXPECT_EQ(l->rl_flag, 0);
}

TEST_F(SceneProps, BallLaunchRowFollowsTheStartButton) {
    p1sw_0 = 0x4000;
    ef_random = {1};
    WORK *w = make(1);
    hf_pass(4);
    EXPECT_EQ(w->mvxy.a[1].sp, 327680);  // row 0
    EXPECT_EQ(w->mvxy.a[0].sp, 65536);   // x negated: the ball faces right
    EXPECT_EQ(ef_random_draws, 0);
    SetUp();
    ef_random = {1};
    w = make(1);
    hf_pass(4);
    EXPECT_EQ(w->mvxy.a[1].sp, 393216);  // row 1, drawn
    EXPECT_EQ(w->dir_step, 1);
    EXPECT_EQ(ef_random_draws, 1);
}

TEST_F(SceneProps, BallSteersAFewFramesEachWay) {
    struct Case {
        u16 lever;
        int axis;
        s32 per_frame;
        int frames;
        s8 rl = 1;     // the ball's facing (its owner's)
        s16 side = 0;  // the owner's side: whose switch word steers
        s16 row = 0;   // the launch row (1: drawn at random, start not held)
    } cases[] = {
        {1, 1, 2048, 7},         // up
        {2, 1, -2048, 7},        // down, launch row 0
        {4, 0, -2048, 3},        // toward its back (it faces right)
        {8, 0, 2048, 7},         // toward its front
        {4, 0, -2048, 7, 0},     // facing left: toward its front
        {8, 0, 2048, 3, 0},      // facing left: toward its back
        {1, 1, 2048, 7, 1, 1},   // the second player's ball follows its own pad
        {4, 0, -4096, 7, 0, 0, 1},  // launch row 1: the facing's own table row
        {8, 0, 4608, 3, 0, 0, 1},
        {4, 0, -4608, 3, 1, 0, 1},
        {8, 0, 4096, 7, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.operator_ = 1;
        plw[0].wu.rl_flag = c.rl;
        plw[0].wu.id = c.side;
        u16 &pad = c.side ? p2sw_0 : p1sw_0;
        pad = c.row ? 0 : 0x4000;
        ef_random = {c.row};
        WORK *w = make(1);
        hf_pass(4);
        s32 launch_x = c.row ? -327680 : -65536;
        EXPECT_EQ(w->mvxy.a[0].sp, c.rl ? -launch_x : launch_x) << c.lever;  // negated facing right
        s32 base = w->mvxy.d[c.axis].sp;
        pad = c.lever;
        (c.side ? p1sw_0 : p2sw_0) = 2;  // the other pad is not read
        for (int f = 0; f < 12 && w->routine_no[1] == 1; f++) hf_pass(4);
        EXPECT_EQ(w->mvxy.d[c.axis].sp - base, c.per_frame * c.frames) << c.lever << " " << (int)c.rl;
    }
    plw[0].wu.id = 0;
}

TEST_F(SceneProps, BallOffTheStageOrStrikingTellsTheEntrance) {
    // Off the stage before landing.
    WORK *w = make(1);
    hf_pass(4);
    w->xyz[0].cal = 800 * 65536;
    hf_pass(4);
    EXPECT_EQ(Appear_free[0], 1);
    EXPECT_EQ(w->disp_flag, 0);
    hf_pass(4);
    EXPECT_EQ(sf_count(9), 0);
    // A strike.
    SetUp();
    static UNK_1 body;
    plw[1].wu.h_bod = &body;
    plw[0].wu.target_adrs = &plw[1].wu;
    w = make(1);
    hf_pass(4);
    hf_overlap = 1;
    hf_pass(4);
    hf_overlap = 0;
    EXPECT_EQ(Appear_free[0], 2);
    EXPECT_EQ(hf_count(114), 1);
    EXPECT_EQ(count_call("gauge 0 1"), 1);
    EXPECT_EQ(count_call("anim 9 63"), 1);
    EXPECT_EQ(w->routine_no[1], 2);
    EXPECT_GT(w->mvxy.a[1].sp, 0);  // bounces up
    // A landing: its sound, the same bounce, 1 for the entrance; then it
    // falls on until below y -56, hides, and is freed on the next pass.
    SetUp();
    w = make(1);
    hf_pass(4);
    w->xyz[1].cal = 65536;
    w->mvxy.a[1].sp = -2 * 65536;
    hf_pass(4);
    EXPECT_EQ(count_call("sound 343"), 1);
    EXPECT_EQ(Appear_free[0], 1);
    EXPECT_EQ(w->routine_no[1], 2);
    EXPECT_EQ(w->mvxy.a[1].sp, 6 * 65536);
    EXPECT_EQ(w->mvxy.d[1].sp, -32768);
    int passes = 0;
    while (w->disp_flag && passes < 100) hf_pass(4), passes++;
    EXPECT_LT(w->xyz[1].disp.pos, -56);
    EXPECT_EQ(w->routine_no[1], 3);
    EXPECT_EQ(sf_count(9), 1);
    hf_pass(4);
    EXPECT_EQ(sf_count(9), 0);
}

// A ball made by an effect (its animation naming the ball) strikes like any
// other, but only a fighter has a super-art gauge to gain.
TEST_F(SceneProps, ABallMadeByAnEffectStrikesWithoutAGauge) {
    static WORK_Other maker;
    static UNK_1 body;
    memset(&maker, 0, sizeof maker);
    maker.wu = plw[0].wu;
    maker.wu.work_id = 4;
    maker.my_master = &plw[0].wu;
    plw[1].wu.h_bod = &body;
    maker.wu.target_adrs = &plw[1].wu;
    ASSERT_EQ(effect_09_init2(&maker.wu, 1), 0);
    WORK *w = sf_find(9, sf_count(9) - 1);
    ASSERT_NE(w, nullptr);
    w->target_adrs = &plw[1].wu;
    hf_pass(4);
    hf_overlap = 1;
    hf_pass(4);
    hf_overlap = 0;
    EXPECT_EQ(w->routine_no[1], 2);
    EXPECT_EQ(count_call("anim 9 63"), 1);
    for (const std::string &c : ef_calls) EXPECT_NE(c.rfind("gauge", 0), 0u) << c;
}

// The ball stays in flight on x 240..784, edges included, and leaves one
// pixel past either; its bounce goes 4 px a frame (1/16 more each frame)
// toward its facing side: right when it faces right, left otherwise.
TEST_F(SceneProps, BallBoundsAndItsBounceByFacing) {
    struct Out {
        s16 x;
        bool out;
    } outs[] = {{239, true}, {240, false}, {784, false}, {785, true}};
    for (const Out &o : outs) {
        SetUp();
        WORK *w = make(1);
        hf_pass(4);
        w->xyz[0].cal = o.x * 65536;
        w->mvxy.a[0].sp = w->mvxy.d[0].sp = 0;
        hf_pass(4);
        EXPECT_EQ(w->disp_flag, o.out ? 0 : 1) << o.x;
        EXPECT_EQ(Appear_free[0], o.out ? 1 : 0) << o.x;
    }
    for (s8 rl : {1, 0}) {
        SetUp();
        plw[0].wu.rl_flag = rl;
        WORK *w = make(1);
        hf_pass(4);
        w->xyz[1].cal = 65536;
        w->mvxy.a[1].sp = -2 * 65536;
        hf_pass(4);
        ASSERT_EQ(w->routine_no[1], 2) << (int)rl;
        EXPECT_EQ(w->mvxy.a[0].sp, rl ? 4 * 65536 : -4 * 65536) << (int)rl;
        EXPECT_EQ(w->mvxy.d[0].sp, rl ? 4096 : -4096) << (int)rl;
        // Bouncing away it holds through a frozen frame of either flag.
        for (int flag = 0; flag < 2; flag++) {
            s32 bx = w->xyz[0].cal, by = w->xyz[1].cal;
            if (flag) EXE_flag = 1;
            else Game_pause = 1;
            hf_pass(4);
            EXE_flag = 0;
            Game_pause = 0;
            EXPECT_EQ(w->xyz[0].cal, bx) << (int)rl << " " << flag;
            EXPECT_EQ(w->xyz[1].cal, by) << (int)rl << " " << flag;
            hf_pass(4);
            EXPECT_NE(w->xyz[0].cal, bx) << (int)rl << " " << flag;
        }
    }
    // After its bounce it hides once it leaves x 240..784 or falls below y -56.
    struct Gone {
        s16 x, y;
        bool out;
    } gones[] = {{239, 0, true}, {240, 0, false}, {784, 0, false}, {785, 0, true}, {500, -56, false}, {500, -57, true}};
    for (const Gone &g : gones) {
        SetUp();
        WORK *w = make(1);
        hf_pass(4);
        w->xyz[1].cal = 65536;
        w->mvxy.a[1].sp = -2 * 65536;
        hf_pass(4);
        ASSERT_EQ(w->routine_no[1], 2);
        w->xyz[0].cal = g.x * 65536;
        w->xyz[1].cal = g.y * 65536;
        w->mvxy.a[0].sp = w->mvxy.d[0].sp = w->mvxy.a[1].sp = w->mvxy.d[1].sp = 0;
        hf_pass(4);
        EXPECT_EQ(w->disp_flag, g.out ? 0 : 1) << g.x << " " << g.y;
        EXPECT_EQ(w->routine_no[1], g.out ? 3 : 2) << g.x << " " << g.y;
    }
}

TEST_F(SceneProps, ThrownPropFliesThirtyTwoFramesPausedOrNot) {
    for (int paused = 0; paused < 2; paused++) {
        SetUp();
        Game_pause = (u8)paused;
        WORK *w = make(6);
        int shown = 0;
        for (int f = 0; f < 40; f++) {
            hf_pass(4);
            if (f > 0 && w->disp_flag) shown++;
        }
        EXPECT_EQ(shown, 32) << paused;
        EXPECT_EQ(sf_count(9), 0) << paused;
        Game_pause = 0;
    }
}

// Sides of the small props' set-up: the thrown prop (row 6) goes right for
// the second player and left for the first; the base-line prop (row 10)
// steps 6 px left when it faced right, 2 when it faced left, and faces
// left; the sinking prop (row 14) drifts 2 px backward.
TEST_F(SceneProps, SmallPropsSetUpByTheirSideOrFacing) {
    for (s16 side : {0, 1}) {
        SetUp();
        plw[0].wu.id = side;
        WORK *w = make(6);
        hf_pass(4);
        EXPECT_EQ(w->mvxy.a[0].sp, side ? 3 * 65536 : -3 * 65536) << side;
        EXPECT_EQ(w->mvxy.d[0].sp, side ? 4096 : -4096) << side;
        EXPECT_EQ(w->mvxy.a[1].sp, 9 * 65536) << side;
        EXPECT_EQ(w->mvxy.d[1].sp, -24576) << side;
    }
    plw[0].wu.id = 0;
    for (s8 rl : {1, 0}) {
        SetUp();
        plw[0].wu.rl_flag = rl;
        WORK *b = make(10);
        int made = sf_x(b);
        hf_pass(4);
        EXPECT_EQ(sf_x(b), made - (rl ? 6 : 2)) << (int)rl;
        EXPECT_EQ(b->rl_flag, 0) << (int)rl;
        WORK *k = make(14);
        hf_pass(4);
        EXPECT_EQ(k->mvxy.a[0].sp, rl ? -2 * 65536 : 2 * 65536) << (int)rl;
        EXPECT_EQ(k->mvxy.a[1].sp, -65536) << (int)rl;
    }
}

TEST_F(SceneProps, CueingPropSwapsItsDepthAroundTheOwnerEveryFrame) {
    WORK *w = make(41);
    std::vector<int> depth;
    for (int f = 0; f < 6; f++) {
        hf_pass(4);
        if (f > 0) depth.push_back(w->position_z);
    }
    for (size_t i = 0; i < depth.size(); i++) EXPECT_EQ(depth[i], i % 2 == 0 ? 42 : 38) << i;
}

TEST_F(SceneProps, ForcedRemovalTakesOnlyMarkedPropsInThePassItActs) {
    struct Case {
        s16 row;
        int taken;
    } cases[] = {
        {41, 1},  // marks itself removable and never ends by itself
        {12, 1},  // marks itself, ends at a marker
        {1, 0},   // the ball does not mark itself
        {5, 0},   // nor does the blinking prop
    };
    for (const Case &c : cases) {
        SetUp();
        WORK *w = make(c.row);
        hf_pass(4);
        bg_w.compel_flag = 1;
        hf_pass(4);
        EXPECT_EQ(sf_count(9), c.taken ? 0 : 1) << c.row;
        if (!c.taken) {
            EXPECT_NE(w->disp_flag, 0) << c.row;
        }
    }
    bg_w.compel_flag = 0;
}

TEST_F(SceneProps, WhichPropsEndByThemselvesAndWhichWaitForACue) {
    enum { NONE, OWNER_MARK_9, KILL_0 };
    struct Case {
        s16 row;
        int ends_alone;  // freed within 40 passes with no cue (animations end after 8 frames)
        int cue;         // then ends within 2 passes of this cue
    } cases[] = {
        {7, 1, NONE},           // goes at its own marker
        {8, 1, NONE},           // goes at its animation's end
        {12, 1, NONE},          // goes at its own marker
        {22, 1, NONE},          // goes at its own marker
        {21, 1, NONE},          // its owner is not in the move it follows
        {23, 1, NONE},          // swoops onto its owner in 35 frames and goes
        {2, 0, NONE},           // rises and stays
        {13, 0, NONE},          // comes in, cues its owner, walks past it and stays
        {33, 0, NONE},          // waits for its owner's marker 1
        {3, 0, NONE},           // walks in and stays
        {4, 0, NONE},           // plays on
        {10, 0, NONE},          // plays on
        {41, 0, NONE},          // waits for its owner's words
        {20, 0, OWNER_MARK_9},  // goes at its owner's marker 9
        {29, 0, KILL_0},        // goes when the kill flag is raised
    };
    for (const Case &c : cases) {
        SetUp();
        memset(Suicide, 0, sizeof Suicide);
        plw[0].wu.cg_type = 0;
        make(c.row);
        for (int f = 0; f < 40; f++) hf_pass(4);
        EXPECT_EQ(sf_count(9), c.ends_alone ? 0 : 1) << c.row;
        if (c.cue == NONE) continue;
        if (c.cue == OWNER_MARK_9) plw[0].wu.cg_type = 9;
        if (c.cue == KILL_0) Suicide[0] = 1;
        hf_pass(4);
        hf_pass(4);
        EXPECT_EQ(sf_count(9), 0) << c.row;
    }
    memset(Suicide, 0, sizeof Suicide);
    plw[0].wu.cg_type = 0;
}

// The props that end by themselves hide on the pass their rule names (pass 1
// is the set-up pass) and their slot is free on the next; all counted from
// the rules: 6 blinks from its marker 9 and goes at its animation's end; 12
// sinks 1 px a pass from y 74 to 55 (pass 20), then blinks 20 more passes;
// 19 bounces three times on y 63 (19, 25 and 17 moves); 25 drops below 0
// once (sound 343) and leaves the layer range with margin 16 on its 25th
// move; 27 falls from y 16 below -8 on its 12th move, then goes on at 3.5 px
// a pass until it leaves the range with margin 36 (48 passes later). Those
// that wait for their owner's marker 1 (given from pass 3): row 38 of 24 goes
// at once; row 39 plays to its marker 9 and walks 1.5 px a pass from x 672
// until past the range with margin 88 (81 moves); 23 plays its animation out
// and walks back 2 px a pass from x 408 until past the range with margin 64
// (77 moves).
TEST_F(SceneProps, PropsThatEndByThemselvesHideOnThePassTheirRuleNames) {
    struct Case {
        const char *name;
        s16 row;      // of the fighter's rows; -1: the stage's row 1
        void (*script)();
        int hidden;   // the pass that hides it
        int blink_from;
        int sounds;
        int cue_pass = 0;  // the owner shows its marker 1 from this pass
    } cases[] = {
        {"6 blink then end", 5, [] { ef_anims[47] = {{2, 0, 0}, {1, 1, 9}, {2, 2, 0}}; }, 6, 3, 0},
        {"12 sinks, then blinks 20", 14, nullptr, 41, 20, 0},
        {"19 three bounces", -1, nullptr, 62, 0, 0},
        {"25 bounces off the stage", 36, nullptr, 26, 0, 1},
        {"27 falls, then slides off", 42, nullptr, 61, 0, 0},
        {"24 row 38 goes at the cue", 38, nullptr, 3, 0, 0, 3},
        {"24 row 39 walks off from its marker 9", 39, [] { ef_anims[88] = {{2, 0, 0}, {1, 1, 9}, {50, 2, 0}}; },
         86, 0, 0, 3},
        {"23 walks back off after its animation", 33, [] { ef_anims[63] = {{2, 0, 0}, {1, 1, 0}}; }, 83, 0, 0, 3},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.xyz[1].disp.pos = 0;
        plw[0].wu.cg_type = 0;
        if (c.script) c.script();
        WORK *w;
        if (c.row >= 0) {
            w = make(c.row);
        } else {
            ASSERT_EQ(effect_09_init(&plw[0].wu, 1), 0);
            w = sf_find(9);
        }
        int hidden = 0, blink = 0;
        for (int pass = 1; pass <= 200 && hidden == 0; pass++) {
            if (c.cue_pass && pass == c.cue_pass) plw[0].wu.cg_type = 1;
            hf_pass(4);
            if (blink == 0 && w->disp_flag == 2) blink = pass;
            if (w->disp_flag == 0) hidden = pass;
        }
        EXPECT_EQ(hidden, c.hidden) << c.name;
        EXPECT_EQ(blink, c.blink_from) << c.name;
        EXPECT_EQ(count_call("sound 343"), c.sounds) << c.name;
        EXPECT_EQ(sf_count(9), 1) << c.name;
        hf_pass(4);
        EXPECT_EQ(sf_count(9), 0) << c.name;
    }
    plw[0].wu.cg_type = 0;
}

// Which way a prop leaves, by its row and the facing it took from its
// owner: routine 24 walks 1.5 px a frame from its marker 9, row 35 backward
// (negative facing right), the others forward (negative facing left);
// routine 25 bounces off at 4.5 px (row 36) or 2.5 px (row 37), and facing
// right at its y speed less 5.5 px (1 and 3 px).
TEST_F(SceneProps, LeavingPropsTakeTheirDirectionFromRowAndFacing) {
    struct Case {
        s16 row;
        s8 owner_rl;
        double x_speed;
    } cases[] = {
        {35, 1, -1.5}, {35, 0, 1.5}, {34, 1, 1.5}, {34, 0, -1.5}, {39, 1, 1.5}, {39, 0, -1.5},
        {36, 0, 4.5},  {36, 1, -4.5}, {37, 0, 2.5}, {37, 1, -2.5},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.rl_flag = c.owner_rl;
        plw[0].wu.xyz[1].disp.pos = 0;
        plw[0].wu.cg_type = 0;
        ef_anims[97] = ef_anims[98] = ef_anims[88] = {{2, 0, 0}, {1, 1, 9}, {50, 2, 0}};
        WORK *w = make(c.row);
        hf_pass(4);  // set-up
        if (c.row == 36 || c.row == 37) {
            EXPECT_EQ(w->mvxy.a[0].sp, (s32)(c.x_speed * 65536)) << c.row << " " << (int)c.owner_rl;
            continue;
        }
        plw[0].wu.cg_type = 1;
        for (int f = 0; f < 8 && w->routine_no[1] != 3; f++) hf_pass(4);
        ASSERT_EQ(w->routine_no[1], 3) << c.row << " " << (int)c.owner_rl;
        EXPECT_EQ(w->mvxy.a[0].sp, (s32)(c.x_speed * 65536)) << c.row << " " << (int)c.owner_rl;
        // Row 34 leaves only 176 px past the screen, the others 88 px past.
        w->mvxy.a[0].sp = 0;
        w->xyz[0].cal = (512 + 192 + 100) * 65536;
        hf_pass(4);
        EXPECT_EQ(w->disp_flag != 0, c.row == 34) << c.row << " " << (int)c.owner_rl;
    }
    plw[0].wu.cg_type = 0;
}

// Row 2's prop rises from its height to y 40 in 96 frames after its
// winner's call, then calls out on every frame a wipe runs; made while a
// wipe runs it goes at once without a sound.
TEST_F(SceneProps, RisingPropCallsOutWhileAWipeRuns) {
    Winner_id = 1;
    Exec_Wipe = 1;
    make(2);
    hf_pass(4);
    EXPECT_EQ(count_call("sound 1078"), 0);
    hf_pass(4);
    EXPECT_EQ(sf_count(9), 0);

    SetUp();
    Winner_id = 1;
    Exec_Wipe = 0;
    WORK *w = make(2);
    hf_pass(4);
    EXPECT_EQ(count_call("sound 1078"), 1);
    int f = 0;
    while (w->routine_no[1] == 1 && f < 200) hf_pass(4), f++;
    EXPECT_EQ(f, 96);
    EXPECT_NEAR(sf_y(w), 40, 1);
    hf_pass(4);
    EXPECT_EQ(count_call("sound 1072"), 0);
    Exec_Wipe = 1;
    for (int i = 0; i < 3; i++) hf_pass(4);
    EXPECT_EQ(count_call("sound 1072"), 3);
    EXPECT_EQ(sf_count(9), 1);
    Exec_Wipe = 0;
    Winner_id = 0;
}

// The gliding props: row 29 glides 42 px the way it faces and 6 px up in 70
// frames, row 30 to 28 px the way the winner faces from the winner and 162
// px above it in 64; then animation 58 plays and its first marker tells the
// winner (word 24 of its cmwk) and hides the prop, freed on the next pass.
TEST_F(SceneProps, GlidingPropsReachTheirPlaceAndTellTheWinner) {
    struct Case {
        s16 row;
        s8 creator_rl, winner_rl;
        int frames;
    } cases[] = {{29, 1, 1, 70}, {29, 0, 1, 70}, {30, 1, 1, 64}, {30, 1, 0, 64}};
    for (const Case &c : cases) {
        SetUp();
        memset(Suicide, 0, sizeof Suicide);
        Winner_id = 1;
        plw[0].wu.rl_flag = c.creator_rl;
        plw[1].wu.rl_flag = c.winner_rl;
        plw[1].wu.xyz[1].disp.pos = 10;
        plw[1].wu.cmwk[24] = 0;
        ef_anims[58] = {{2, 0, 0}, {1, 1, 5}, {8, 2, 0}};
        WORK *w = make(c.row);
        hf_pass(4);  // set-up
        int x0 = sf_x(w), y0 = sf_y(w);
        int want_x = c.row == 29 ? x0 + (c.creator_rl ? 42 : -42) : 600 + (c.winner_rl ? 28 : -28);
        int want_y = c.row == 29 ? y0 + 6 : 10 + 162;
        int f = 0;
        while (w->routine_no[1] == 1 && f < 200) hf_pass(4), f++;
        EXPECT_EQ(f, c.frames) << c.row << " " << (int)c.creator_rl << (int)c.winner_rl;
        EXPECT_NEAR(sf_x(w), want_x, 1) << c.row << " " << (int)c.creator_rl << (int)c.winner_rl;
        EXPECT_NEAR(sf_y(w), want_y, 1) << c.row << " " << (int)c.creator_rl << (int)c.winner_rl;
        EXPECT_EQ(w->char_index, 58) << c.row;
        for (int i = 0; i < 4 && plw[1].wu.cmwk[24] == 0; i++) {
            EXPECT_EQ(w->disp_flag, 1) << c.row;
            hf_pass(4);  // animation 58 reaches its marker
        }
        EXPECT_EQ(plw[1].wu.cmwk[24], 1) << c.row;
        EXPECT_EQ(w->disp_flag, 0) << c.row;
        EXPECT_EQ(sf_count(9), 1) << c.row;
        hf_pass(4);
        EXPECT_EQ(sf_count(9), 0) << c.row;
    }
    Winner_id = 0;
    plw[1].wu.cmwk[24] = 0;
}

// Routine 20 (rows 24-27) goes once it is past the stage edge on its side's
// way out (the second player's leftward below layer x - pos_offset - 64, the
// first player's rightward above layer x + pos_offset + 64) and tells its
// owner (cmwk[1] = 1) on that pass; freed on the next.
TEST_F(SceneProps, PassingPropGoesPastTheEdgeAndTellsItsOwner) {
    struct Case {
        s16 side, x;
        bool gone;
    } cases[] = {{0, 768, false}, {0, 769, true}, {1, 256, false}, {1, 255, true}, {1, 769, false}, {0, 255, false}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.id = c.side;
        plw[0].wu.cmwk[1] = 0;
        WORK *w = make(24);
        EXPECT_EQ(w->my_col_code, 62);  // rows 24-27 take colour 62
        hf_pass(4);  // set-up
        w->xyz[0].cal = c.x * 65536;
        hf_pass(4);
        EXPECT_EQ(plw[0].wu.cmwk[1], c.gone ? 1 : 0) << c.side << " " << c.x;
        EXPECT_EQ(w->disp_flag, c.gone ? 0 : 1) << c.side << " " << c.x;
        hf_pass(4);
        EXPECT_EQ(sf_count(9), c.gone ? 0 : 1) << c.side << " " << c.x;
    }
    plw[0].wu.id = 0;
    plw[0].wu.cmwk[1] = 0;
}

// Routine 13 (rows 15-17) waits for its owner's marker 99, then starts
// animation 83 with its row's motion (y acceleration 0) and flies until it
// is more than 240 px from the layer's pos_x_work or above y 512.
TEST_F(SceneProps, FlyingOffPropStartsAtTheOwnersMarkerAndEndsPastItsBounds) {
    const s32 motion[3][3] = {{0, 4096, 196608}, {294912, 4096, 163840}, {-294912, -4096, 163840}};
    for (s16 row = 15; row <= 17; row++) {
        SetUp();
        plw[0].wu.cg_type = 0;
        WORK *w = make(row);
        hf_pass(4);
        hf_pass(4);
        EXPECT_EQ(w->routine_no[1], 1) << row;
        plw[0].wu.cg_type = 99;
        hf_pass(4);
        plw[0].wu.cg_type = 0;
        EXPECT_EQ(w->routine_no[1], 2) << row;
        EXPECT_EQ(w->char_index, 83) << row;
        EXPECT_EQ(w->mvxy.a[0].sp, motion[row - 15][0]) << row;
        EXPECT_EQ(w->mvxy.d[0].sp, motion[row - 15][1]) << row;
        EXPECT_EQ(w->mvxy.a[1].sp, motion[row - 15][2]) << row;
        EXPECT_EQ(w->mvxy.d[1].sp, 0) << row;
    }
    struct Bound {
        s16 dx, y;
        bool ends;
    } bounds[] = {{240, 0, false}, {241, 0, true}, {-240, 0, false}, {-241, 0, true}, {0, 512, false}, {0, 513, true}};
    for (const Bound &b : bounds) {
        SetUp();
        WORK *w = make(16);
        hf_pass(4);
        plw[0].wu.cg_type = 99;
        hf_pass(4);
        plw[0].wu.cg_type = 0;
        w->mvxy.a[0].sp = w->mvxy.d[0].sp = w->mvxy.a[1].sp = w->mvxy.d[1].sp = 0;
        w->xyz[0].cal = (512 + b.dx) * 65536;
        w->xyz[1].cal = b.y * 65536;
        hf_pass(4);
        EXPECT_EQ(w->disp_flag, b.ends ? 0 : 1) << b.dx << " " << b.y;
    }
}

// Routine 18 (row 23) swoops in from beyond the layer's edge behind its
// owner: 256 px behind an owner on the near side of the layer x, else the
// layer x -/+ (pos_offset + 32); from y 160 toward the owner's x and 106 px
// above it, moving on 34 of its 35 timer passes; the pass after them hides
// it, the next frees it.
TEST_F(SceneProps, SwoopingPropStartsBeyondTheEdgeBehindItsOwner) {
    struct Case {
        s8 rl;
        s16 owner_x, start_x;
    } cases[] = {{1, 480, 480 - 256}, {1, 600, 512 - 224}, {1, 512, 512 - 224},
                 {0, 600, 600 + 256}, {0, 480, 512 + 224}, {0, 512, 512 + 224}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.rl_flag = c.rl;
        plw[0].wu.xyz[0].disp.pos = c.owner_x;
        plw[0].wu.xyz[1].disp.pos = 20;
        WORK *w = make(23);
        hf_pass(4);  // set-up
        EXPECT_EQ(sf_x(w), c.start_x) << (int)c.rl << " " << c.owner_x;
        EXPECT_EQ(sf_y(w), 160) << (int)c.rl << " " << c.owner_x;
        int moves = 0, passes = 0;
        while (w->disp_flag && passes < 60) {
            int x = sf_x(w), y = sf_y(w);
            hf_pass(4);
            passes++;
            if (sf_x(w) != x || sf_y(w) != y) moves++;
        }
        EXPECT_EQ(passes, 36) << (int)c.rl << " " << c.owner_x;
        EXPECT_EQ(moves, 34) << (int)c.rl << " " << c.owner_x;
        int step = std::abs(c.owner_x - c.start_x) / 35 + 1;
        EXPECT_NEAR(sf_x(w), c.owner_x, step) << (int)c.rl << " " << c.owner_x;
        EXPECT_NEAR(sf_y(w), 20 + 106, 2) << (int)c.rl << " " << c.owner_x;
        hf_pass(4);
        EXPECT_EQ(sf_count(9), 0) << (int)c.rl << " " << c.owner_x;
    }
}

// Routine 14 (rows 18, 19) is held every frame beside its owner, the row's x
// behind a prop facing right and ahead of one facing left, at the owner's y
// plus the row's; a nonzero marker hides it, freed on the next pass.
TEST_F(SceneProps, HeldPropKeepsBesideItsOwnerUntilItsMarker) {
    struct Case {
        s16 row;
        s8 rl;
        s16 dx;
    } cases[] = {{18, 1, -45}, {18, 0, 45}, {19, 1, -12}, {19, 0, 12}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.rl_flag = c.rl;
        ef_anims[84] = {{4, 0, 0}, {1, 1, 3}, {8, 2, 0}};
        WORK *w = make(c.row);
        hf_pass(4);
        plw[0].wu.xyz[0].disp.pos = 500;
        plw[0].wu.xyz[1].disp.pos = 30;
        hf_pass(4);
        EXPECT_EQ(sf_x(w), 500 + c.dx) << c.row << " " << (int)c.rl;
        EXPECT_EQ(sf_y(w), 30) << c.row << " " << (int)c.rl;
        plw[0].wu.xyz[0].disp.pos = 520;
        hf_pass(4);
        EXPECT_EQ(sf_x(w), 520 + c.dx) << c.row << " " << (int)c.rl;
        int passes = 0;
        while (w->disp_flag && passes < 10) hf_pass(4), passes++;
        EXPECT_LT(passes, 10) << c.row << " " << (int)c.rl;
        EXPECT_EQ(sf_count(9), 1) << c.row << " " << (int)c.rl;
        hf_pass(4);
        EXPECT_EQ(sf_count(9), 0) << c.row << " " << (int)c.rl;
    }
}

// Routine 11 (row 13) cues its owner (cmwk[0] = 9) when its walk's timer
// runs out, walks on past the owner (no freeze test) and then stays where
// it stopped, drawn.
TEST_F(SceneProps, CueingWalkerPassesItsOwnerAndStays) {
    for (s8 rl : {1, 0}) {
        SetUp();
        plw[0].wu.rl_flag = rl;
        plw[0].wu.cmwk[0] = 0;
        WORK *w = make(13);
        hf_pass(4);
        int f = 0;
        while (w->routine_no[1] == 1 && f < 400) hf_pass(4), f++;
        ASSERT_EQ(w->routine_no[1], 2) << (int)rl;
        EXPECT_EQ(plw[0].wu.cmwk[0], 9) << (int)rl;
        Game_pause = 1;  // the walk past the owner does not wait
        int x = sf_x(w);
        hf_pass(4);
        EXPECT_NE(sf_x(w), x) << (int)rl;
        Game_pause = 0;
        f = 0;
        while (w->routine_no[1] == 2 && f < 400) hf_pass(4), f++;
        ASSERT_EQ(w->routine_no[1], 3) << (int)rl;
        EXPECT_TRUE(rl ? sf_x(w) < 480 : sf_x(w) > 480) << (int)rl << " " << sf_x(w);
        x = sf_x(w);
        for (int i = 0; i < 5; i++) hf_pass(4);
        EXPECT_EQ(sf_x(w), x) << (int)rl;
        EXPECT_EQ(w->disp_flag, 1) << (int)rl;
        EXPECT_EQ(sf_count(9), 1) << (int)rl;
    }
    plw[0].wu.cmwk[0] = 0;
}

// The second player's ground prop counts into hit counter 10; made while
// the special-art roll runs it always stands (animation 25), and it does
// not animate until the roll is over.
TEST_F(SceneProps, GroundPropTakesItsSidesCounterAndStandsThroughTheRoll) {
    struct Case {
        s16 side;
        s8 roll;
        u16 random_bit;
        u8 type;
        s16 anim;
    } cases[] = {{1, 0, 1, 10, 25}, {1, 0, 0, 10, 65}, {0, 1, 0, 9, 25}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.id = c.side;
        ef_anims[25] = {{1, 1, 0}, {1, 2, 3}, {8, 3, 0}};
        ef_anims[65] = {{1, 4, 0}, {1, 5, 2}, {1, 6, 0}, {1, 7, 0}};
        ef_random = {c.random_bit};
        EXE_obroll = c.roll;
        WORK *w = make(0);
        hf_pass(4);
        EXPECT_EQ(w->type, c.type) << c.side << " " << (int)c.roll;
        EXPECT_EQ(w->char_index, c.anim) << c.side << " " << (int)c.roll;
        EXPECT_EQ(w->old_rno[0], c.anim == 25 ? 1 : 0) << c.side << " " << (int)c.roll;
        for (int f = 0; f < 3; f++) hf_pass(4);
        EXPECT_EQ(w->routine_no[1], c.roll ? 1 : 2) << c.side << " " << (int)c.roll;
        EXE_obroll = 0;
        for (int f = 0; f < 3; f++) hf_pass(4);
        EXPECT_EQ(w->routine_no[1], 2) << c.side << " " << (int)c.roll;
    }
    plw[0].wu.id = 0;
}

// The follower (row 21) faces left and ends (hidden, freed on the next pass)
// on the frame its owner shows marker 9, leaves its attack, or leaves move
// 30; while frozen it tests nothing.
TEST_F(SceneProps, FollowerEndsWhenItsOwnerLeavesTheMove) {
    struct Case {
        u8 cg;
        s16 r1, r2;
        u8 pause;
        bool ends;
    } cases[] = {{9, 4, 30, 0, true}, {0, 3, 30, 0, true}, {0, 4, 29, 0, true},
                 {0, 4, 30, 0, false}, {9, 4, 30, 1, false}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.cg_type = 0;
        plw[0].wu.routine_no[1] = 4;
        plw[0].wu.routine_no[2] = 30;
        WORK *w = make(21);
        hf_pass(4);
        EXPECT_EQ(w->rl_flag, 0);
        hf_pass(4);
        ASSERT_EQ(w->disp_flag, 1);
        plw[0].wu.cg_type = c.cg;
        plw[0].wu.routine_no[1] = c.r1;
        plw[0].wu.routine_no[2] = c.r2;
        Game_pause = c.pause;
        hf_pass(4);
        Game_pause = 0;
        EXPECT_EQ(w->disp_flag, c.ends ? 0 : 1) << (int)c.cg << " " << (int)c.r1 << " " << (int)c.r2 << " " << (int)c.pause;
        plw[0].wu.cg_type = 0;
        plw[0].wu.routine_no[1] = 4;
        plw[0].wu.routine_no[2] = 30;
        hf_pass(4);
        EXPECT_EQ(sf_count(9), c.ends ? 0 : 1) << (int)c.cg << " " << (int)c.r1 << " " << (int)c.r2;
    }
    plw[0].wu.routine_no[1] = plw[0].wu.routine_no[2] = 0;
}

TEST_F(SceneProps, GroundPropFallsOnlyWhenItStandsAndADamagedFighterTouchesIt) {
    // The random bit decides whether the prop stands (animation 25) or lies
    // already (65); only a standing one can be knocked over.
    for (int standing = 0; standing < 2; standing++) {
        SetUp();
        ef_anims[25] = {{1, 1, 0}, {1, 2, 3}, {8, 3, 0}};
        ef_anims[65] = {{2, 4, 0}, {1, 5, 2}, {1, 6, 0}, {1, 7, 0}};
        ef_random = {standing};
        WORK *w = make(0);
        hf_pass(4);
        EXPECT_EQ(w->char_index, standing ? 25 : 65);
        EXPECT_EQ(w->type, 9);  // the first player's hit counter
        hf_pass(4);
        hf_pass(4);
        EXPECT_EQ(w->routine_no[1], 2) << standing;
        hf_eff_hit = 1;
        Game_pause = 1;  // a touch on a frozen frame knocks nothing over
        hf_pass(4);
        Game_pause = 0;
        EXPECT_EQ(w->routine_no[1], 2);
        hf_pass(4);
        if (!standing) {
            EXPECT_EQ(w->routine_no[1], 2);
            continue;
        }
        EXPECT_EQ(w->char_index, 65);
        EXPECT_EQ(w->routine_no[1], 3);
        hf_pass(4);  // falling, no marker yet
        EXPECT_EQ(w->routine_no[1], 3);
        hf_pass(4);
        EXPECT_EQ(w->routine_no[1], 4);
        // Down: it stays on the frame whose marker laid it there.
        for (int f = 0; f < 4; f++) hf_pass(4);
        EXPECT_EQ(w->cg_number, 5);
        EXPECT_EQ(sf_count(9), 1);
    }
    hf_eff_hit = 0;
}

// The walkers come in from the layer's edge on the side their rule names
// for the owner's facing and stop beside the owner on the side it names;
// the follower keeps 32 px to the side the owner faces.
TEST_F(SceneProps, WalkersAndFollowersTakeTheirSideFromTheOwnersFacing) {
    struct Case {
        s16 row;
        s8 owner_rl;
        s16 start_x;  // after the set-up pass
        s16 end_x;    // when the walk's timer has run out (-1: follows)
        s8 faces;
        int frames;
    } cases[] = {
        {3, 1, 512 - 272, 480 - 88, 1, 202},  {3, 0, 512 + 272, 480 + 88, 0, 202},
        {13, 1, 512 + 272, 480 + 56, 0, 220}, {13, 0, 512 - 272, 480 - 56, 1, 220},
        {21, 1, 480 + 32, -1, 0, 0},          {21, 0, 480 - 32, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.rl_flag = c.owner_rl;
        plw[0].wu.routine_no[1] = 4;
        plw[0].wu.routine_no[2] = 30;
        plw[0].wu.cg_type = 0;
        WORK *w = make(c.row);
        hf_pass(4);
        hf_pass(4);
        if (c.end_x < 0) {
            EXPECT_EQ(sf_x(w), c.start_x) << c.row << " " << (int)c.owner_rl;
            plw[0].wu.xyz[0].disp.pos = 500;
            hf_pass(4);
            EXPECT_EQ(sf_x(w), 500 + (c.owner_rl ? 32 : -32)) << c.row << " " << (int)c.owner_rl;
            continue;
        }
        EXPECT_EQ(w->rl_flag, c.faces) << c.row << " " << (int)c.owner_rl;
        EXPECT_NEAR(sf_x(w), c.start_x, 3) << c.row << " " << (int)c.owner_rl;
        int f = 1;
        while (w->routine_no[1] == 1 && f < 400) hf_pass(4), f++;
        EXPECT_NEAR(f, c.frames, 2) << c.row << " " << (int)c.owner_rl;
        EXPECT_NEAR(sf_x(w), c.end_x, 3) << c.row << " " << (int)c.owner_rl;
    }
    plw[0].wu.routine_no[1] = plw[0].wu.routine_no[2] = 0;
}

TEST_F(SceneProps, MirroringPropFollowsTheOwnersFrame) {
    plw[0].wu.cgd_type = 4;
    WORK *w = make(32);
    hf_pass(4);
    struct Step {
        s16 owner_ix;
        const char *entry;
    } steps[] = {{0, "entry 1"}, {12, "entry 4"}, {36, "entry 10"}, {200, "entry 10"}};
    for (const Step &s : steps) {
        ef_calls.clear();
        plw[0].wu.cg_ix = s.owner_ix;
        hf_pass(4);
        EXPECT_EQ(count_call("anim 0 61"), 1) << s.owner_ix;
        EXPECT_EQ(count_call(s.entry), 1) << s.owner_ix;
        ef_calls.clear();
        hf_pass(4);  // same frame: no restart
        EXPECT_EQ(count_call("anim 0 61"), 0) << s.owner_ix;
    }
    plw[0].wu.cg_type = 99;
    hf_pass(4);
    EXPECT_EQ(count_call("anim 0 62"), 1);
    plw[0].wu.cg_type = 0;
    for (int f = 0; f < 20; f++) hf_pass(4);
    EXPECT_EQ(sf_count(9), 0);
    (void)w;
}

// Fighter 9's win prop cues its owner at its marker 9, waits for the owner's
// answer 2 and then rides at the owner's drawn height.
TEST_F(SceneProps, CueingPropTalksWithItsOwnersWinPose) {
    base_y_pos = 40;
    ef_anims[101] = {{2, 1, 0}, {1, 2, 9}, {2, 3, 0}};
    ef_anims[102] = {{50, 4, 0}};
    plw[0].wu.cmwk[0] = 0;
    plw[0].wu.position_y = 30;
    WORK *w = make(41);
    std::vector<int> cue;
    for (int f = 0; f < 8; f++) {
        hf_pass(4);
        cue.push_back(plw[0].wu.cmwk[0]);
    }
    EXPECT_EQ(cue, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(count_call("anim 0 102"), 1);
    for (int f = 0; f < 5; f++) hf_pass(4);
    EXPECT_EQ(w->routine_no[1], 3);  // no answer yet
    plw[0].wu.cmwk[0] = 2;
    hf_pass(4);
    EXPECT_EQ(w->routine_no[1], 4);
    hf_pass(4);
    EXPECT_EQ(sf_y(w), 30 + 40 - 42);
    plw[0].wu.position_y = 50;
    hf_pass(4);
    EXPECT_EQ(sf_y(w), 50 + 40 - 42);
    // Frozen, its animation holds while it keeps to its owner's height.
    int steps = ef_steps[w->myself];
    Game_pause = 1;
    plw[0].wu.position_y = 60;
    hf_pass(4);
    Game_pause = 0;
    EXPECT_EQ(ef_steps[w->myself], steps);
    EXPECT_EQ(sf_y(w), 60 + 40 - 42);
    hf_pass(4);
    EXPECT_EQ(ef_steps[w->myself], steps + 1);
    EXPECT_EQ(sf_count(9), 1);
    base_y_pos = 0;
}

TEST_F(SceneProps, SparkPicksItsAnimationAtRandom) {
    static WORK ball;
    ball.position_z = 30;
    ef_random = {9};
    ASSERT_EQ(effect_B4_init(&ball), 0);
    WORK *w = sf_find(114);
    hf_pass(4);
    EXPECT_EQ(count_call("anim 0 36"), 1);  // 34 + entry 9 (2)
    EXPECT_EQ(w->position_z, 29);
    for (int f = 0; f < 12; f++) hf_pass(4);
    EXPECT_EQ(sf_count(114), 0);
}

// A frozen prop neither animates nor moves but is still drawn, except the
// routines that have no freeze test (rows 5, 6, 8, 9, 14), which go on; row
// 41 swaps its depth every frame whatever holds it, the rest of it holds. While the display is
// suppressed the props whose routines heed it do nothing at all and are not
// drawn. Every row of both tables and the ball's spark, over their first 220
// frames while shown: each running frame is followed by one frozen (by
// either flag) or suppressed frame, which must leave the prop as it was.
TEST_F(SceneProps, EveryRowHoldsThroughAFrozenFrameAndTheHeedingOnesThroughSuppression) {
    // Rows of the second table, then the first table's two (100 + row) and
    // the spark (200).
    std::vector<int> rows;
    for (int r = 0; r < 43; r++) rows.push_back(r);
    rows.insert(rows.end(), {100, 101, 200});
    const std::set<int> heeding = {0, 4, 7, 20, 21, 23, 28, 31, 100, 101};
    const std::set<int> never_frozen = {5, 6, 8, 9, 14};
    static WORK ball;
    // Each row also runs with its owner showing marker 1 or 99 throughout,
    // the cues that send rows 32-35 and 38-40 on their way.
    const int cues[3] = {0, 1, 99};
    for (size_t run = 0; run < rows.size() * 3; run++) {
        const int row = rows[run / 3], cue = cues[run % 3];
        for (int how = 0; how < 3; how++) {
            if (how == 2 && !heeding.count(row)) continue;
            SCOPED_TRACE("row " + std::to_string(row) + (how == 0 ? " Game_pause" : how == 1 ? " EXE_flag" : " suppressed") +
                         " owner marker " + std::to_string(cue));
            SetUp();
            plw[0].wu.cg_type = (u8)cue;
            // Animations long enough that none ends in the frames looked at.
            for (int a = 0; a < 256; a++) ef_anims[a] = {{255, 0, 0}};
            s16 id = row == 200 ? 114 : 9;
            s32 made = row == 200 ? effect_B4_init(&ball)
                       : row >= 100 ? effect_09_init(&plw[0].wu, (s16)(row - 100))
                                    : effect_09_init2(&plw[0].wu, (s16)row);
            ASSERT_EQ(made, 0);
            // Every row is made for this owner; a row refused here would
            // leave nothing to look at and pass unseen.
            ASSERT_EQ(sf_count(id), 1);
            WORK *w = sf_find(id, 0);
            hf_pass(4);
            for (int frame = 0; frame < 220 && w->be_flag && w->id == id; frame++) {
                WORK before = *w;
                // A hidden prop is ending (its next pass frees it whatever
                // holds the round); row 23 hides in its phase 2 and the first
                // table's row 1 falls in its phase 3 without a freeze test.
                if (!before.disp_flag || (row == 23 && before.routine_no[1] == 2) ||
                    (row == 101 && before.routine_no[1] == 3)) {
                    hf_pass(4);
                    continue;
                }
                int steps = ef_steps[w->myself];
                size_t drawn = ef_draws.size();
                if (how == 0) Game_pause = 1;
                if (how == 1) EXE_flag = 1;
                if (how == 2) hf_no_disp = 1;
                hf_pass(4);
                Game_pause = 0;
                EXE_flag = 0;
                hf_no_disp = 0;
                before.timing = w->timing;  // the pool's pass stamp
                if (row == 41) {  // the depth and its toggle
                    before.position_z = w->position_z;
                    before.my_priority = w->my_priority;
                    before.old_rno[0] = w->old_rno[0];
                }
                if (how < 2 && never_frozen.count(row)) {
                    // It animates on, or its life runs out on this frame.
                    EXPECT_TRUE(ef_steps[w->myself] != steps || !w->disp_flag) << "a prop without a freeze test stood still";
                } else {
                    EXPECT_EQ(memcmp(&before, w, sizeof before), 0) << "frame " << frame << ": the prop changed";
                    EXPECT_EQ(ef_steps[w->myself], steps) << "frame " << frame;
                    if (how == 2) {
                        EXPECT_EQ(ef_draws.size(), drawn) << "frame " << frame << ": drawn while suppressed";
                    }
                }
                hf_pass(4);
            }
        }
    }
}

// Once the walker of row 3 has arrived it shows animation 29 for good: it
// animates every frame unless the game is held, and never ends by itself.
TEST_F(SceneProps, ArrivedWalkerAnimatesUnlessHeldAndStays) {
    plw[0].wu.rl_flag = 1;
    plw[0].wu.routine_no[1] = 4;
    plw[0].wu.routine_no[2] = 30;
    plw[0].wu.cg_type = 0;
    WORK *w = make(3);
    for (int f = 0; f < 400 && w->routine_no[1] != 2; f++) hf_pass(4);
    ASSERT_EQ(w->routine_no[1], 2);
    EXPECT_EQ(w->char_index, 29);
    for (int held = 0; held < 3; held++) {
        EXE_flag = held == 1;
        Game_pause = held == 2;
        const int steps = ef_steps[w->myself];
        for (int f = 0; f < 5; f++) hf_pass(4);
        EXPECT_EQ(ef_steps[w->myself], held ? steps : steps + 5) << held;
        EXPECT_EQ(sf_find(9, 0), w) << held;
        EXPECT_EQ(w->routine_no[1], 2) << held;
    }
    EXE_flag = 0;
    Game_pause = 0;
    plw[0].wu.routine_no[1] = plw[0].wu.routine_no[2] = 0;
}

}  // namespace
