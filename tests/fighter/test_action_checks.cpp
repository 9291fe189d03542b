// Action selection's own measures: the distance to the opponent's body (and
// to the car on the car stage) and the too-low test of air moves.
#include <gtest/gtest.h>

#include <string.h>

#include "CMD_MAIN.h"
#include "Com_Sub.h"
#include "EFFECT.h"
#include "Game.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "PLS03.h"

namespace {

TEST(ActionChecks, BodyRangeAddsTheOpponentsPushBoxOffset) {
    UNK_6 push[2] = {{{0, 0, 0, 0}}, {{-12, 24, 0, 80}}};
    const struct {
        s16 own, em;
        bool box;
        s16 range;
    } cases[] = {{100, 160, true, 48}, {160, 100, true, 48}, {100, 100, true, -12}, {100, 160, false, 60}};
    for (auto &c : cases) {
        static PLW a, b;
        memset(&a, 0, sizeof a);
        memset(&b, 0, sizeof b);
        a.wu.target_adrs = &b.wu;
        a.wu.xyz[0].disp.pos = c.own;
        b.wu.xyz[0].disp.pos = c.em;
        b.wu.hosei_adrs = c.box ? push : nullptr;
        EXPECT_EQ(get_em_body_range(&a.wu), c.range) << c.own << " " << c.em;
    }
}

TEST(ActionChecks, OnTheCarStageTheHumanMeasuresToTheCar) {
    static PLW a, b;
    static WORK_Other car;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    memset(&car, 0, sizeof car);
    // The car's box of its owner's row: from 60 to its left, 80 wide.
    UNK_6 boxes[24] = {};
    car.master_player = 2;
    boxes[sel_hosei_tbl_ix[2] + 1] = UNK_6{{-60, 80, 0, 60}};
    car.wu.hosei_adrs = boxes;
    car.wu.xyz[0].disp.pos = 300;
    b.wu.my_effadrs = &car.wu;
    a.wu.target_adrs = &b.wu;
    a.wu.operator_ = 1;
    a.wu.xyz[0].disp.pos = 150;
    b.wu.xyz[0].disp.pos = 500;
    s16 saved = Bonus_Game_Flag;
    Bonus_Game_Flag = 20;
    // Box 240-320 facing left: centre 280, 130 from it less half the width.
    EXPECT_EQ(get_em_body_range(&a.wu), 130 - 40);
    car.wu.rl_flag = 1; // mirrored: 280-360, centre 320
    EXPECT_EQ(get_em_body_range(&a.wu), 170 - 40);
    a.wu.operator_ = 0; // the CPU measures to the opponent
    EXPECT_EQ(get_em_body_range(&a.wu), 350);
    // A car not made (no free object) or without its push boxes leaves the
    // human measuring to the opponent too.
    a.wu.operator_ = 1;
    car.wu.hosei_adrs = nullptr;
    EXPECT_EQ(get_em_body_range(&a.wu), 350);
    b.wu.my_effadrs = nullptr;
    EXPECT_EQ(get_em_body_range(&a.wu), 350);
    Bonus_Game_Flag = saved;
}

// The reach of a standing normal for the CPU: the low 11 bits of the
// button's first condition word, or of its second when the first gives 0;
// of several buttons the heaviest counts.
TEST(ActionChecks, ReachOfAStandingNormal) {
    const struct {
        u16 buttons;
        s16 reach;
    } cases[] = {
        {0x10, 32},  // light punch {0, 32}
        {0x20, 4},   // medium punch {0x4004, 48}
        {0x40, 4},   // heavy punch {0x8004, 52}
        {0x100, 48}, // light kick {0, 48}
        {0x200, 52}, // medium kick {0, 52}
        {0x400, 0},  // heavy kick {0, 0}
        {0x30, 4},   // light and medium punch: the medium
        {0x210, 52}, // light punch and medium kick: the kick
        {0, 0},      // no button
    };
    for (const auto &c : cases) EXPECT_EQ(get_nearing_range(2, c.buttons), c.reach) << c.buttons;
}

TEST(ActionChecks, ConditionWordsByKind) {
    // Range 60 to the opponent's body; the lever is forward.
    const struct {
        u16 cmd, ex;
        s16 y;
        s32 vy;
        s32 holds;
    } cases[] = {
        {0, 0, 0, 0, 0},             // no condition
        {60, 0, 0, 0, 1},            // a distance reached
        {61, 0, 0, 0, 0},            // and not reached
        {0xC000, 0, 0, 0, 0},        // the whole word as a distance: never
        {0xF03C, 0, 0, 0, 0},
        {0x1000, 20, 20, 0, 1},      // not rising, at least 20 high
        {0x1000, 20, 19, 0, 0},
        {0x1000, 20, 30, 0x10000, 0},
        {0x1000, (u16)-20, 20, -0x10000, 1}, // negative: at most 20 high
        {0x1000, (u16)-20, 21, -0x10000, 0},
        {0x2000, 0, 5, 0x10000, 1},  // rising
        {0x2000, 0, 5, 0, 0},
        {0x3000, 8, 8, 0x10000, 1},  // the height alone
        {0x4001, 0, 0, 0, 0},        // the lever shares a bit
        {0x400C, 0, 0, 0, 1},
        {0x5004, 0, 0, 0, 1},
        {0x5004, 0, 0, 0x10000, 0},
        {0x6004, 0, 0, 0x10000, 1},
        {0x7004, 10, 9, 0, 0},
        {0x8004, 0, 0, 0, 1},        // the lever equals
        {0x8006, 0, 0, 0, 0},
        {0x9004, 0, 0, 0, 1},
        {0xA004, 0, 0, 0, 0},
        {0xB004, 4, 4, 0, 1},
        {0x2000, 10, 9, 0x10000, 0}, // rising but too low
        {0x5004, 10, 9, 0, 0},       // each part of a combined kind can fail
        {0x5001, 0, 0, 0, 0},
        {0x6004, 0, 0, 0, 0},
        {0x6004, 10, 9, 0x10000, 0},
        {0x6001, 0, 0, 0x10000, 0},
        {0x7004, 10, 10, 0, 1},
        {0x7001, 0, 0, 0, 0},
        {0x9004, 0, 0, 0x10000, 0},
        {0x9006, 0, 0, 0, 0},
        {0x9004, 10, 9, 0, 0},
        {0xA004, 0, 0, 0x10000, 1},
        {0xA006, 0, 0, 0x10000, 0},
        {0xA004, 10, 9, 0x10000, 0},
        {0xB006, 0, 0, 0, 0},
        {0xB004, 4, 3, 0, 0},
    };
    for (auto &c : cases) {
        static PLW a, b;
        static WORK_CP cp;
        memset(&a, 0, sizeof a);
        memset(&b, 0, sizeof b);
        memset(&cp, 0, sizeof cp);
        a.cp = &cp;
        a.wu.target_adrs = &b.wu;
        b.wu.xyz[0].disp.pos = 160;
        a.wu.xyz[0].disp.pos = 100;
        a.wu.xyz[1].disp.pos = c.y;
        a.wu.mvxy.a[1].sp = c.vy;
        cp.sw_new = 0x4 | 0x20;
        EXPECT_EQ(decode_wst_data(&a, c.cmd, c.ex), c.holds) << std::hex << c.cmd << " " << c.ex;
    }
}

TEST(ActionChecks, TooLowWhileFallingBelowSixteen) {
    const struct {
        s32 speed;
        s16 y;
        s32 low;
    } cases[] = {{-0x10000, 15, 1}, {-0x10000, 16, 0}, {-1, 0, 1}, {0, 0, 0}, {0x8000, 5, 0}};
    for (auto &c : cases) {
        PLW p = {};
        p.wu.mvxy.a[1].sp = c.speed;
        p.wu.xyz[1].disp.pos = c.y;
        EXPECT_EQ(hikusugi_check(&p), c.low) << c.speed << " " << c.y;
    }
}

} // namespace
