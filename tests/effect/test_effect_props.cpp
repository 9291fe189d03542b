// Thrown props, fragments, pebbles, dropped objects and the walking prop.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff33.h"
#include "eff34.h"
#include "eff47.h"
#include "eff73.h"
#include "effd0.h"
#include "effd1.h"
#include "effi0.h"
#include "effl7.h"
#include "host/ks_input.h"
#include "hud_fakes.h"
#include "scene_fakes.h"
#include "sel_pl.h"

namespace {

int count_call(const std::string &c) { return (int)std::count(ef_calls.begin(), ef_calls.end(), c); }

// Takes every free slot but `keep`.
void fill_pool_but(int keep) {
    std::vector<s16> held;
    s16 ix;
    while ((ix = pull_effect_work(4)) != -1) held.push_back(ix);
    for (int i = 0; i < keep; i++) push_effect_work(EFFECT_SLOT(held[i]));
}

class Props : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        memset(poison_flag, 0, sizeof poison_flag);
        p1sw_0 = p2sw_0 = 0;
        Exec_Wipe = 0;
        EXE_obroll = 0;
        bg_w.bgw[1].wxy[0].disp.pos = 512;
        bg_w.pos_offset = 192;
        plw[0].wu.xyz[0].disp.pos = 400;
        plw[0].wu.rl_flag = 1;
        plw[1].wu.xyz[0].disp.pos = 600;
        plw[0].wu.my_priority = plw[1].wu.my_priority = 40;
    }
};

TEST_F(Props, DebrisOnlyOutsideTheArtRollAndExactlyOnePieceBouncesOn) {
    static WORK maker;
    maker.xyz[0].disp.pos = 300;
    maker.xyz[1].disp.pos = 0;
    EXE_obroll = 1;
    EXPECT_EQ(effect_73_init(&maker), 0);
    EXPECT_EQ(hf_count(73), 0);
    EXPECT_EQ(ef_random_draws, 0);
    for (int r : {0, 3, 5, 7}) {
        SetUp();
        const int survivor[8] = {0, 1, 2, 3, 3, 2, 1, 0};
        ef_random = {r, 1, 3, 5, 7};  // lives 24, 14, 28, 40
        ASSERT_EQ(effect_73_init(&maker), 0);
        ASSERT_EQ(hf_count(73), 4);
        int bounced = 0, which = -1;
        for (int f = 0; f < 400 && hf_count(73) > 0; f++) {
            hf_pass(4);
            for (int i = 0; i < 4; i++) {
                WORK *w = sf_find(73, i);
                if (w && w->routine_no[0] == 3 && which != w->type) bounced++, which = w->type;
            }
        }
        EXPECT_EQ(hf_count(73), 0) << r;
        EXPECT_EQ(bounced, 1) << r;
        EXPECT_EQ(which, survivor[r]) << r;
    }
}

// Debris made high up: the surviving piece falls on until y 63 before it
// bounces (3 px up, falling back at 0.25), and ends once at y 55 or below.
TEST_F(Props, TheSurvivingDebrisBouncesAtSixtyThreeAndEndsAtFiftyFive) {
    static WORK maker;
    maker.xyz[0].disp.pos = 300;
    maker.xyz[1].disp.pos = 100;  // pieces start at y 164
    ef_random = {0, 1, 3, 5, 7};  // piece 0 survives
    ASSERT_EQ(effect_73_init(&maker), 0);
    WORK *w = nullptr;
    for (int i = 0; i < 4; i++)
        if (sf_find(73, i)->type == 0) w = sf_find(73, i);
    ASSERT_NE(w, nullptr);
    int top = -1000, last_y = 0, bounced_from = -1000;
    for (int f = 0; f < 400 && hf_count(73) > 0; f++) {
        s16 phase = w->routine_no[0];
        hf_pass(4);
        if (phase == 2 && w->routine_no[0] == 3) {
            EXPECT_LE(sf_y(w), 63);
            bounced_from = sf_y(w);
        }
        if (w->routine_no[0] == 3) top = std::max(top, (int)sf_y(w));
        if (w->be_flag && w->id == 73) last_y = sf_y(w);
    }
    EXPECT_EQ(hf_count(73), 0);
    ASSERT_GT(bounced_from, -1000);  // it did bounce
    EXPECT_GT(top, 63);               // and rose again
    EXPECT_LE(last_y, 55);
}

TEST_F(Props, FragmentsStopAtTheFirstSlotThatCannotBeHad) {
    fill_pool_but(2);
    EXPECT_EQ(effect_47_init(&plw[0]), -1);
    EXPECT_EQ(hf_count(47), 2);
    SetUp();
    ASSERT_EQ(effect_47_init(&plw[0]), 0);
    ASSERT_EQ(hf_count(47), 4);
    // Each lives its own frames (50, 50, 30, 30) after its first pass, hides
    // and is freed on the pass after.
    for (int f = 0; f < 32; f++) hf_pass(4);
    EXPECT_EQ(hf_count(47), 4);
    hf_pass(4);
    EXPECT_EQ(hf_count(47), 2);
    for (int f = 0; f < 20; f++) hf_pass(4);
    EXPECT_EQ(hf_count(47), 0);
}

TEST_F(Props, PebblesDrawTheirRandomNumbersEvenWithoutWorks) {
    while (pull_effect_work(3) != -1) {
    }
    EXPECT_EQ(setup_koishi_extra(&plw[0], 7), 0);
    EXPECT_EQ(ef_random_draws, 1 + 16 * 5);
    EXPECT_EQ(hf_count(180), 0);
    SetUp();
    EXPECT_EQ(setup_koishi_extra(&plw[0], 0), 0);
    EXPECT_EQ(hf_count(180), 6);
    // They fly up, come down past their landing line and break up.
    for (int f = 0; f < 300 && hf_count(180) > 0; f++) hf_pass(3);
    EXPECT_EQ(hf_count(180), 0);
    // With animations longer than their flight each one reaches its landing
    // line, jumps to the ending part of its animation there, plays it out and
    // is freed: none is still above its line when it lands.
    SetUp();
    for (int a = 0; a < 224; a++) ef_anims[a] = {{400, 0, 0}};
    EXPECT_EQ(setup_koishi_extra(&plw[0], 0), 0);
    int landed = 0;
    for (int f = 0; f < 300 && hf_count(180) > 0; f++) {
        size_t calls = ef_calls.size();
        hf_pass(3);
        for (size_t i = calls; i < ef_calls.size(); i++) landed += ef_calls[i] == "char_move_wca";
        for (int i = 0; i < hf_count(180); i++) {
            WORK *p = sf_find(180, i);
            if (p->routine_no[1] == 2) {
                EXPECT_LE(p->xyz[1].disp.pos, p->next_y);
            }
        }
    }
    EXPECT_EQ(landed, 6);
    EXPECT_EQ(hf_count(180), 0);
}

TEST_F(Props, PebblesAreThrownAheadOrBehindByTheFightersFacing) {
    // Row 0 of the areas starts 0, 1: offsets 0 and 20. With e = 3 and 5 the
    // pebbles land e + offset - 7 behind a fighter facing right, ahead of one
    // facing left.
    struct Case {
        s8 rl;
        s16 x0, x1;
    } cases[] = {{1, 304, 282}, {0, 296, 318}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.rl_flag = c.rl;
        plw[0].wu.position_x = 300;
        plw[0].wu.position_y = 20;
        plw[0].wu.position_z = 30;
        ef_random = {0, 3, 1, 2, 0, 0, 5, 2, 0, 0, 0};
        ASSERT_EQ(setup_koishi_extra(&plw[0], 0), 0);
        ASSERT_EQ(hf_count(180), 6);
        WORK *p0 = sf_find(180, 0), *p1 = sf_find(180, 1);
        EXPECT_EQ(sf_x(p0), c.x0) << (int)c.rl;
        EXPECT_EQ(sf_x(p1), c.x1) << (int)c.rl;
        EXPECT_EQ(sf_y(p0), 19) << (int)c.rl;
        EXPECT_EQ(sf_y(p1), 18) << (int)c.rl;
        EXPECT_EQ(p0->next_y, -3) << (int)c.rl;
        EXPECT_EQ(p0->position_z, 31) << (int)c.rl;
        EXPECT_EQ(p0->rl_flag, c.rl) << (int)c.rl;
    }
}

// A pebble whose animation runs out while it is still coming down ends with
// it, before its landing line: nothing jumps to an ending part.
TEST_F(Props, APebbleWhoseAnimationEndsInTheAirEndsThere) {
    for (int a = 85; a <= 87; a++) ef_anims[a] = {{2, 0, 0}};
    ASSERT_EQ(setup_koishi_extra(&plw[0], 0), 0);
    ASSERT_EQ(hf_count(180), 6);
    for (int f = 0; f < 300 && hf_count(180) > 0; f++) hf_pass(3);
    EXPECT_EQ(hf_count(180), 0);
    EXPECT_EQ(count_call("char_move_wca"), 0);
}

TEST_F(Props, PebbleScatterTables) {
    for (int k = 0; k < 8; k++)
        for (int i = 0; i < 16; i++) EXPECT_EQ(koishi_app_area[k][i], koishi_app_area[0][(i + 2 * k) % 16]);
    // Rows given by their ends keep both ends.
    const s16 ends_x[5][2] = {{64, -384}, {-256, -1280}, {384, 1408}, {-768, -1664}, {896, 2048}};
    const s16 ends_y[5][2] = {{768, 2048}, {640, 1536}, {576, 1408}, {512, 1152}, {512, 1024}};
    for (int a = 0; a < 5; a++) {
        EXPECT_EQ(koishi_speed_x[a][0], ends_x[a][0]);
        EXPECT_EQ(koishi_speed_x[a][7], ends_x[a][1]);
        EXPECT_EQ(koishi_speed_y[a][0], ends_y[a][0]);
        EXPECT_EQ(koishi_speed_y[a][7], ends_y[a][1]);
    }
    EXPECT_EQ(koishi_speed_x[3][1], -896);  // even steps of 128
    // The rows given in full.
    const s16 area0[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1};
    for (int i = 0; i < 16; i++) EXPECT_EQ(koishi_app_area[0][i], area0[i]) << i;
    const s16 x0[8] = {64, -64, 128, -128, 256, -256, 384, -384};
    const s16 y4[8] = {512, 448, 512, 576, 640, 704, 896, 1024};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(koishi_speed_x[0][i], x0[i]) << i;
        EXPECT_EQ(koishi_speed_y[4][i], y4[i]) << i;
    }
}

// Only the side's own lever held up summons the prop: down, the other
// directions or the other side's up do not.
TEST_F(Props, WalkingPropComesOnlyForItsOwnSidesLeverUp) {
    struct Case {
        const char *what;
        int side;
        u16 p1, p2;
        bool made;
    } cases[] = {
        {"nothing held", 0, 0x0000, 0x0000, false},
        {"down", 0, 0x0002, 0x0000, false},
        {"left and right", 0, 0x000C, 0x0000, false},
        {"punches and kicks", 0, 0x0770, 0x0000, false},
        {"up", 0, 0x0001, 0x0000, true},
        {"up-forward with a punch", 0, 0x0019, 0x0000, true},
        {"side 1, only side 0 holds up", 1, 0x0001, 0x0002, false},
        {"side 1, up", 1, 0x0000, 0x0001, true},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[c.side].wu.id = (s16)c.side;
        plw[c.side].player_number = 5;
        My_char[c.side] = 5;
        p1sw_0 = c.p1;
        p2sw_0 = c.p2;
        EXPECT_EQ(effect_L7_init(&plw[c.side]), 0) << c.what;
        EXPECT_EQ(hf_count(217), c.made ? 1 : 0) << c.what;
        EXPECT_EQ(poison_flag[c.side], c.made ? 1 : 0) << c.what;
    }
}

TEST_F(Props, WalkingPropNeedsUpHeldAndOnlyOnePerSide) {
    plw[0].player_number = 5;
    plw[0].wu.my_family = 2;  // the prop takes the fighter's layer
    My_char[0] = 5;
    EXPECT_EQ(effect_L7_init(&plw[0]), 0);
    EXPECT_EQ(hf_count(217), 0);
    EXPECT_EQ(poison_flag[0], 0);
    p1sw_0 = 0x0001;
    EXPECT_EQ(effect_L7_init(&plw[0]), 0);
    EXPECT_EQ(hf_count(217), 1);
    EXPECT_EQ(poison_flag[0], 1);
    EXPECT_EQ(effect_L7_init(&plw[0]), 0);
    EXPECT_EQ(hf_count(217), 1);
    My_char[0] = 6;
    poison_flag[0] = 0;
    EXPECT_EQ(effect_L7_init(&plw[0]), 0);
    EXPECT_EQ(hf_count(217), 1);
    poison_flag[0] = 1;
    // It walks in, acts, turns at marker 9 and walks off; then the side may
    // have another.
    ef_anims[56] = {{4, 0, 0}, {4, 0, 9}, {4, 0, 0}};
    ef_random.clear();
    WORK *w = sf_find(217);
    w->old_rno[2] = 56;
    for (int f = 0; f < 600 && hf_count(217) > 0; f++) {
        hf_pass(4);
        if (hf_count(217)) {
            EXPECT_EQ(poison_flag[0], 1);
        }
    }
    EXPECT_EQ(hf_count(217), 0);
    EXPECT_EQ(poison_flag[0], 0);
}

TEST_F(Props, WalkingPropStartsBehindTheFighterAndWalksToItsBack) {
    // Camera (layer 1) at 512, pos_offset 192: the far start is 224 past it.
    struct Case {
        int side;
        s16 x;
        s8 rl;
        s16 start, target;
    } cases[] = {
        {0, 400, 1, 144, 368},  // facing right, left of the camera: 256 behind
        {0, 600, 1, 288, 568},  // facing right, right of the camera: the left edge
        {1, 600, 0, 856, 632},  // facing left, right of the camera: 256 behind
        {1, 500, 0, 736, 532},  // facing left, left of the camera: the right edge
        {0, 512, 1, 288, 480},  // at the camera: the edge, either way
        {1, 512, 0, 736, 544},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[c.side].wu.id = (s16)c.side;
        plw[c.side].player_number = 5;
        My_char[c.side] = 5;
        (c.side ? p2sw_0 : p1sw_0) = 0x0001;
        plw[c.side].wu.xyz[0].disp.pos = c.x;
        plw[c.side].wu.xyz[1].disp.pos = 0;
        plw[c.side].wu.rl_flag = c.rl;
        plw[c.side].wu.my_family = 2;  // measured against layer 1 (x 512)
        ASSERT_EQ(effect_L7_init(&plw[c.side]), 0) << c.side << " " << c.x;
        ASSERT_EQ(hf_count(217), 1) << c.side << " " << c.x;
        EXPECT_EQ(poison_flag[c.side], 1) << c.side;
        EXPECT_EQ(poison_flag[c.side ^ 1], 0) << c.side;
        WORK *w = sf_find(217);
        EXPECT_EQ(sf_x(w), c.start) << c.side << " " << c.x;
        EXPECT_EQ(sf_y(w), -12) << c.side << " " << c.x;
        for (int f = 0; f < 81; f++) hf_pass(4);
        EXPECT_EQ(sf_x(w), c.target) << c.side << " " << c.x;
        // After its act it turns at marker 9 and walks back the way it came.
        ef_anims[56] = {{4, 0, 0}, {4, 0, 9}, {4, 0, 0}};
        w->old_rno[2] = 56;
        int last_x = sf_x(w);
        for (int f = 0; f < 600 && hf_count(217) > 0; f++) {
            last_x = sf_x(w);
            hf_pass(4);
        }
        EXPECT_EQ(hf_count(217), 0) << c.side << " " << c.x;
        EXPECT_EQ(poison_flag[c.side], 0) << c.side;
        if (c.start < c.target)
            EXPECT_LT(last_x, c.target - 100) << c.side << " " << c.x;
        else
            EXPECT_GT(last_x, c.target + 100) << c.side << " " << c.x;
    }
}

// A super-art stop or a pause holds the walking prop, the pebbles and the
// debris where they are; they move on after.
TEST_F(Props, PropsHoldStillWhileTheGameIsHeld) {
    struct Case {
        const char *what;
        s16 id, list;
        void (*make)();
    } cases[] = {
        {"walking prop", 217, 4,
         [] {
             plw[0].player_number = 5;
             My_char[0] = 5;
             p1sw_0 = 0x0001;
             plw[0].wu.my_family = 2;
             effect_L7_init(&plw[0]);
         }},
        {"pebbles", 180, 3, [] { setup_koishi_extra(&plw[0], 0); }},
        {"debris", 73, 4,
         [] {
             static WORK maker;
             maker.xyz[0].disp.pos = 300;
             maker.xyz[1].disp.pos = 100;
             effect_73_init(&maker);
         }},
    };
    for (const Case &c : cases)
        for (int by_stop = 0; by_stop < 2; by_stop++) {
            SetUp();
            ef_random = {0, 1, 3, 5, 7};
            c.make();
            for (int f = 0; f < 3; f++) hf_pass(c.list);
            ASSERT_GT(hf_count(c.id), 0) << c.what;
            WORK *w = sf_find(c.id);
            s32 x = w->xyz[0].cal, y = w->xyz[1].cal;
            if (by_stop)
                EXE_flag = 1;
            else
                Game_pause = 1;
            for (int f = 0; f < 5; f++) hf_pass(c.list);
            EXPECT_EQ(w->xyz[0].cal, x) << c.what << " " << by_stop;
            EXPECT_EQ(w->xyz[1].cal, y) << c.what << " " << by_stop;
            EXE_flag = 0;
            Game_pause = 0;
            hf_pass(c.list);
            EXPECT_TRUE(w->xyz[0].cal != x || w->xyz[1].cal != y) << c.what << " " << by_stop;
        }
}

TEST_F(Props, WalkingPropKilledReleasesItsSide) {
    plw[0].player_number = 5;
    My_char[0] = 5;
    p1sw_0 = 0x0001;
    ASSERT_EQ(effect_L7_init(&plw[0]), 0);
    hf_pass(4);
    Suicide[0] = 1;
    hf_pass(4);
    EXPECT_EQ(hf_count(217), 0);
    EXPECT_EQ(poison_flag[0], 0);
}

TEST_F(Props, DroppedObjectsVanishTheFrameAfterAWipe) {
    static WORK maker;
    maker.id = 1;
    maker.xyz[1].disp.pos = 40;
    ASSERT_EQ(effect_D0_init(&maker), 0);
    static WORK_Other d0_maker;
    d0_maker.wu.xyz[1].disp.pos = 40;
    d0_maker.master_id = 1;
    ASSERT_EQ(effect_D1_init(&d0_maker.wu), 0);
    WORK *d0 = sf_find(130), *d1 = sf_find(131);
    EXPECT_EQ(d0->my_col_code, 22);
    EXPECT_EQ(d1->my_col_code, 22);
    hf_pass(3);
    hf_pass(3);
    Exec_Wipe = 1;
    for (int f = 0; f < 5; f++) hf_pass(3);
    EXPECT_EQ(d0->disp_flag, 1);
    EXPECT_EQ(d1->disp_flag, 1);
    Exec_Wipe = 0;
    hf_pass(3);
    EXPECT_EQ(d0->disp_flag, 0);
    EXPECT_EQ(d1->disp_flag, 0);
    hf_pass(3);
    EXPECT_EQ(hf_count(130), 0);
    EXPECT_EQ(hf_count(131), 0);
}

// The dropped prop counts 44 frames: it moves each frame, comes to the front
// (depth 20) on the frame its count reaches 35, and on the frame after the
// one that took the count to 0 it stops moving and only animates.
TEST_F(Props, DroppedPropComesToTheFrontAtThirtyFiveAndStopsAfterItsFortyFourFrames) {
    static WORK_Other maker;
    maker.wu.xyz[1].disp.pos = 40;
    maker.master_id = 0;
    ASSERT_EQ(effect_D1_init(&maker.wu), 0);
    WORK *w = sf_find(131);
    std::vector<int> moved, front;
    s32 x = 0, y = 0;
    for (int pass = 1; pass <= 50; pass++) {
        hf_pass(3);
        if (pass > 1 && (w->xyz[0].cal != x || w->xyz[1].cal != y)) moved.push_back(pass);
        if (w->position_z == 20 && front.empty()) front.push_back(pass);
        x = w->xyz[0].cal;
        y = w->xyz[1].cal;
        if (pass == 44 || pass == 45) {
            EXPECT_EQ(w->routine_no[0], pass == 44 ? 2 : 3) << pass;
        }
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.front(), 2);
    EXPECT_EQ(moved.back(), 44);
    EXPECT_EQ((int)moved.size(), 43);
    EXPECT_EQ(front, (std::vector<int>{10}));
    EXPECT_EQ(w->my_priority, 20);
}

// The prop steps 32 forward and falls towards the creator's x + 32 ahead, or
// towards the other fighter when it stands farther ahead than that (b = own
// fighter's x - the other's, own side by the creator's side).
TEST_F(Props, DroppedPropFallsAheadOrOnTheOtherFighter) {
    struct Row {
        int side, facing_right, own_x, other_x, first_x, target;
    } rows[] = {
        {0, 1, 200, 300, 332, 400},  // b -100: lands on the fighter ahead
        {0, 1, 280, 300, 332, 332},  // b -20: only 32 ahead
        {0, 1, 400, 300, 332, 332},  // the other fighter behind
        {0, 0, 400, 300, 268, 200},  // b 100, facing left
        {0, 0, 320, 300, 268, 268},  // b 20
        {1, 0, 450, 300, 268, 150},  // side 1 measures from fighter 1
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.side << " " << r.facing_right << " " << r.own_x);
        hf_reset();
        plw[r.side].wu.xyz[0].disp.pos = (s16)r.own_x;
        plw[r.side ^ 1].wu.xyz[0].disp.pos = (s16)r.other_x;
        static WORK_Other maker;
        maker = WORK_Other{};
        maker.wu.xyz[0].disp.pos = 300;
        maker.wu.xyz[1].disp.pos = 40;
        maker.wu.rl_flag = (s8)r.facing_right;
        maker.master_id = (s16)r.side;
        ASSERT_EQ(effect_D1_init(&maker.wu), 0);
        WORK *w = sf_find(131);
        hf_pass(3);
        EXPECT_EQ(sf_x(w), r.first_x);
        for (int pass = 2; pass <= 50; pass++) hf_pass(3);
        EXPECT_NEAR(sf_x(w), r.target, 2);
    }
}

// While it falls the prop's animation stops on a marked frame, whether the
// marker comes before or after it has come to the front; once at rest it
// animates on.
TEST_F(Props, DroppedPropHoldsItsMarkedFrameWhileFalling) {
    for (int first_frame : {3, 15}) {
        SCOPED_TRACE(first_frame);
        hf_reset();
        ef_anims[17] = {{first_frame, 0, 0}, {1, 1, 1}, {1, 2, 0}};
        static WORK_Other maker;
        maker = WORK_Other{};
        maker.wu.xyz[1].disp.pos = 40;
        ASSERT_EQ(effect_D1_init(&maker.wu), 0);
        WORK *w = sf_find(131);
        for (int pass = 1; pass <= 44; pass++) hf_pass(3);
        EXPECT_EQ(w->routine_no[0], 2);
        EXPECT_EQ(w->cg_number, 1);
        hf_pass(3);
        EXPECT_EQ(w->routine_no[0], 3);
        EXPECT_EQ(w->cg_number, 1);
        hf_pass(3);
        EXPECT_EQ(w->cg_number, 2);
    }
}

TEST_F(Props, DroppedObjectKeepsBouncingOnItsLastRow) {
    static WORK maker;
    maker.xyz[1].disp.pos = 30000;  // so high it never lands
    maker.rl_flag = 0;
    ef_anims[14] = {{1, 0, 0}, {1, 0, 1}};
    ASSERT_EQ(effect_D0_init(&maker), 0);
    WORK *w = sf_find(130);
    int rows = 0;
    for (int f = 0; f < 700; f++) {
        hf_pass(3);
        rows = w->old_rno[1];
    }
    EXPECT_GT(rows, 9);
    EXPECT_EQ(w->routine_no[0], 2);
    // The last bounce row again: x acceleration 2560, y acceleration -1280.
    EXPECT_EQ(w->mvxy.d[0].sp, 2560);
    EXPECT_EQ(w->mvxy.d[1].sp, -1280);
}

// At its first marker the dropped object moves 22 px ahead and 96 up and
// takes bounce row 0 with both x values negated when it faces right.
TEST_F(Props, DroppedObjectBouncesOffOnItsFacingSide) {
    struct {
        s8 facing;
        s16 x;
        s32 speed, accel;
    } cases[] = {{1, 322, -16384, 2048}, {0, 278, 16384, -2048}};
    for (auto c : cases) {
        SCOPED_TRACE((int)c.facing);
        SetUp();
        static WORK maker;
        maker.xyz[0].disp.pos = 300;
        maker.xyz[1].disp.pos = 100;
        maker.rl_flag = c.facing;
        ef_anims[14] = {{1, 0, 1}};
        ASSERT_EQ(effect_D0_init(&maker), 0);
        WORK *w = sf_find(130);
        for (int f = 0; f < 5 && w->routine_no[0] != 2; f++) hf_pass(3);
        ASSERT_EQ(w->routine_no[0], 2);
        EXPECT_EQ(sf_x(w), c.x);
        EXPECT_EQ(sf_y(w), 196);
        EXPECT_EQ(w->mvxy.a[0].sp, c.speed);
        EXPECT_EQ(w->mvxy.d[0].sp, c.accel);
        EXPECT_EQ(w->mvxy.a[1].sp, -24576);
    }
}

TEST_F(Props, DroppedObjectSettlesOnTheFrameOfItsLandingMarker) {
    static WORK maker;
    maker.xyz[1].disp.pos = 0;
    maker.rl_flag = 0;
    ef_anims[14] = {{1, 0, 1}};
    // The landing animation: its marker on the second frame, two more after it.
    ef_anims[16] = {{1, 1, 0}, {1, 2, 5}, {1, 3, 0}, {1, 4, 0}};
    ASSERT_EQ(effect_D0_init(&maker), 0);
    WORK *w = sf_find(130);
    for (int f = 0; f < 700 && w->routine_no[0] != 4; f++) hf_pass(3);
    ASSERT_EQ(w->routine_no[0], 4);
    EXPECT_EQ(w->cg_number, 2);
    for (int f = 0; f < 5; f++) hf_pass(3);
    // Settled: still shown, on the marked frame.
    EXPECT_EQ(w->routine_no[0], 4);
    EXPECT_EQ(w->cg_number, 2);
    EXPECT_EQ(w->disp_flag, 1);
}

// The prop carried off the stage: aimed in its first pass at 32 px past the
// layer's edge behind the fighter, it waits unseen while the stage is
// scrolled up high, signals the fighter at its marker, turns round at the end
// of its animation, and is carried 60 frames to its target; on the 61st it
// hides, and its slot is given back two passes later.
TEST_F(Props, CarriedPropWaitsSignalsTurnsAndIsCarriedSixtyFrames) {
    bg_w.stage = 0;
    ef_anims[8] = {{2, 0, 0}, {1, 1, 1}, {2, 2, 0}};
    ASSERT_EQ(effect_34_init(&plw[0]), 0);
    WORK *w = sf_find(34);
    EXPECT_EQ(w->char_index, 8);
    EXPECT_EQ(w->old_rno[1], 512 - 192 - 32);
    bg_w.bgw[1].xy[1].disp.pos = 104;
    hf_pass(4);
    ASSERT_EQ(w->routine_no[0], 1);
    size_t drawn = ef_draws.size();
    for (int f = 0; f < 5; f++) hf_pass(4);
    EXPECT_EQ(ef_draws.size(), drawn) << "unseen while scrolled above 103";
    EXPECT_EQ(w->cg_number, 0);
    bg_w.bgw[1].xy[1].disp.pos = 103;
    hf_pass(4);
    EXPECT_EQ(plw[0].wu.cmwk[1], 0);
    hf_pass(4);
    EXPECT_EQ(plw[0].wu.cmwk[1], 9) << "its marker signals the fighter";
    EXPECT_EQ(w->routine_no[0], 2);
    EXPECT_EQ(w->cg_type, 0) << "the marker is cleared";
    for (int f = 0; f < 3; f++) hf_pass(4);
    ASSERT_EQ(w->routine_no[0], 3);
    EXPECT_EQ(w->rl_flag, 0) << "turned round";
    int carried = 0;
    while (w->disp_flag && carried < 100) hf_pass(4), carried++;
    EXPECT_EQ(carried, 61);
    EXPECT_NEAR(sf_x(w), 512 - 192 - 32, 1);
    EXPECT_EQ(hf_count(34), 1);
    hf_pass(4);
    EXPECT_EQ(hf_count(34), 1);
    hf_pass(4);
    EXPECT_EQ(hf_count(34), 0);
}

// The carried prop's animation is 4 on stage 6 and 8 elsewhere; its target
// lies past the layer's edge behind a fighter facing right, and past the
// other edge for one facing left.
TEST_F(Props, CarriedPropTakesItsStagesAnimationAndTheFacingsEdge) {
    struct Case {
        s8 stage, rl;
        s16 anim, target;
    } cases[] = {{6, 1, 4, 512 - 192 - 32}, {0, 0, 8, 512 + 192 + 32}, {6, 0, 4, 512 + 192 + 32}};
    for (const Case &c : cases) {
        SetUp();
        bg_w.stage = c.stage;
        plw[0].wu.rl_flag = c.rl;
        ASSERT_EQ(effect_34_init(&plw[0]), 0);
        WORK *w = sf_find(34);
        EXPECT_EQ(w->char_index, c.anim) << (int)c.stage << " " << (int)c.rl;
        EXPECT_EQ(w->old_rno[1], c.target) << (int)c.stage << " " << (int)c.rl;
    }
    bg_w.stage = 0;
}

TEST_F(Props, VerdictPropCheersForTheWinnersSide) {
    ASSERT_EQ(effect_33_init(&plw[0].wu), 0);
    ASSERT_EQ(effect_33_init(&plw[1].wu), 0);
    Winner_id = 1;
    for (int f = 0; f < 3; f++) hf_pass(4);
    EXPECT_EQ(count_call("anim 0 10") + count_call("anim 0 11"), 0);  // not before the judgement
    pcon_rno[2] = 1;
    Event_Judge_Gals = -1;
    Complete_Judgement = 1;
    for (int f = 0; f < 3; f++) hf_pass(4);
    WORK *side0 = sf_find(33, 0), *side1 = sf_find(33, 1);
    if (((WORK_Other *)side0)->master_id != 0) std::swap(side0, side1);
    EXPECT_EQ(side0->char_index, 10);
    EXPECT_EQ(side1->char_index, 11);
    // It cheers until the scene's kill flag: hidden and no longer drawn on
    // that frame, freed on the next.
    for (int f = 0; f < 30; f++) hf_pass(4);
    EXPECT_EQ(hf_count(33), 2);
    Suicide[0] = 1;
    size_t drawn = ef_draws.size();
    hf_pass(4);
    EXPECT_EQ(side0->disp_flag, 0);
    EXPECT_EQ(side1->disp_flag, 0);
    EXPECT_EQ(ef_draws.size(), drawn);
    EXPECT_EQ(hf_count(33), 2);
    hf_pass(4);
    EXPECT_EQ(hf_count(33), 0);
    Suicide[0] = 0;
    pcon_rno[2] = 0;
    Event_Judge_Gals = 0;
    Complete_Judgement = 0;
}

// The verdict prop waits for all three signs of the finished judgement: with
// any one missing it does not cheer.
TEST_F(Props, VerdictPropWaitsForEverySignOfTheJudgement) {
    struct {
        const char *what;
        s16 pcon;
        s8 judges;
        s8 complete;
        bool cheers;
    } cases[] = {{"all three", 1, -1, 1, true}, {"control not at 1", 2, -1, 1, false},
                 {"judges still raising", 1, 0, 1, false}, {"judgement not complete", 1, -1, 0, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(effect_33_init(&plw[0].wu), 0);
        Winner_id = 0;
        hf_pass(4);
        pcon_rno[2] = c.pcon;
        Event_Judge_Gals = c.judges;
        Complete_Judgement = c.complete;
        for (int f = 0; f < 3; f++) hf_pass(4);
        EXPECT_EQ(count_call("anim 0 10") + count_call("anim 0 11"), c.cheers ? 1 : 0);
        pcon_rno[2] = 0;
        Event_Judge_Gals = 0;
        Complete_Judgement = 0;
    }
}

}  // namespace
