// The training controllers E3 and E4 over the live training settings, and
// the background hold I3.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "bg.h"
#include "effe3.h"
#include "effe4.h"
#include "effect_fakes.h"
#include "effi3.h"
#include "fighter_work_fakes.h"

// The training record, the option tables and the mode globals the
// controllers read and write.
TrainingData Training[3];
u8 Mode_Type;
s8 New_Challenger;
u8 vib_sel[2];
s16 omop_vital_ix[2];
u32 omop_spmv_ng_table[2];
u32 omop_spmv_ng_table2[2];
s16 bg_stop;

namespace {

enum { ACTION = 0, GUARD = 1, QUICK = 2, STUN = 3, GAUGE = 4, SUB = 7, DUMMY_GAUGE = 9, AUTO_PARRY = 10,
       PLAYER_GAUGE = 11, BLOCK_SUB = 15 };

void setting(int byte, int v) { ((u8 *)Training[0].contents)[byte] = (u8)v; }

PiyoriType stun[2];

// Normal training with the dummy on side 1; both fighters' masks m0 and v0.
void reset(int mode = 3) {
    fw_reset();
    memset(Training, 0, sizeof Training);
    memset(stun, 0, sizeof stun);
    Mode_Type = (u8)mode;
    New_Challenger = 1;
    Game_timer = 0;
    for (int s = 0; s < 2; s++) {
        plw[s].spmv_ng_flag = 0xF5F;
        plw[s].spmv_ng_flag2 = 0xA0001;
        stun[s].genkai = 60;
        plw[s].py = &stun[s];
        vib_sel[s] = 1;
        omop_vital_ix[s] = 0;
    }
}

void pass(void) {
    move_effect_work(3);
    Game_timer++;
}

TEST(Training, GuardMaskAtSetUp) {
    struct Case {
        int action, guard;
        u32 want;
    };
    const std::vector<Case> cases = {
        {0, 0, 0xFCF}, {0, 1, 0xFCF}, {0, 6, 0xFCF}, {0, 3, 0x05F}, {0, 5, 0x05F},
        {0, 2, 0xF8F}, {0, 4, 0xF8F}, {3, 2, 0x0CF}, {4, 5, 0x0CF},
    };
    for (const Case &c : cases) {
        reset();
        setting(ACTION, c.action);
        setting(GUARD, c.guard);
        ASSERT_EQ(effect_E3_init(&plw[1]), 0);
        ASSERT_EQ(effect_E3_init(&plw[0]), 0);
        pass();
        EXPECT_EQ(plw[1].spmv_ng_flag, c.want) << c.action << " " << c.guard;
        EXPECT_EQ(omop_spmv_ng_table[1], c.want);
        EXPECT_EQ(plw[0].spmv_ng_flag, 0xF5Fu);  // the player's guard is its own
        EXPECT_EQ(plw[1].init_E3_flag, 0);
        EXPECT_EQ(vib_sel[1], c.action == 4 ? 1 : 0);  // a human dummy is switched off only in replay
    }
}

TEST(Training, SuperArtGaugeSettingsForBothFighters) {
    struct Case {
        int gauge;
        u32 want;
        const char *calls;
    };
    const std::vector<Case> cases = {
        {0, 0xF0001, "empty"}, {1, 0xB0001, "full"}, {2, 0xE0001, "empty"}, {3, 0x70001, "full"},
    };
    for (const Case &c : cases) {
        reset();
        setting(GAUGE, c.gauge);
        effect_E3_init(&plw[0]);
        effect_E3_init(&plw[1]);
        pass();
        for (int s = 0; s < 2; s++) {
            EXPECT_EQ(plw[s].spmv_ng_flag2, c.want) << c.gauge << " " << s;
            EXPECT_EQ(omop_spmv_ng_table2[s], c.want);
            std::string hud = std::string(c.calls) == "full" ? "sa_hud_full " : "sa_hud_empty ";
            EXPECT_NE(std::find(ef_calls.begin(), ef_calls.end(), hud + std::to_string(s)), ef_calls.end());
        }
    }
}

// The player, and a dummy the human controls, take the same rule.
TEST(Training, VitalityRuleBySubMode) {
    for (int side : {0, 1}) {
        for (int sub : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " sub-mode " << sub);
            reset();
            setting(SUB, sub);
            if (side == 1) setting(ACTION, 4);
            effect_E3_init(&plw[side]);
            pass();
            EXPECT_EQ(omop_vital_ix[side], sub == 0 ? 3 : 1);
            EXPECT_EQ(vib_sel[side], sub == 2 ? 0 : 1);
        }
    }
}

// Runs passes with the dummy hit on the given passes; answers whether its
// guard bit 0x40 is set after each.
std::vector<int> guard_bits(int passes, const std::vector<int> &hit_on) {
    std::vector<int> v;
    for (int p = 0; p < passes; p++) {
        plw[1].wu.routine_no[1] = std::find(hit_on.begin(), hit_on.end(), p) != hit_on.end() ? 1 : 0;
        pass();
        v.push_back((plw[1].spmv_ng_flag & 0x40) ? 1 : 0);
    }
    return v;
}

TEST(Training, AutoGuardGivesTheGuardBack12FramesAfterTheLastHit) {
    reset();
    effect_E3_init(&plw[1]);
    pass();
    std::vector<int> bits = guard_bits(20, {2, 3});
    std::vector<int> want(20, 1);
    for (int p = 2; p <= 14; p++) want[p] = 0;  // 12 frames after pass 3
    EXPECT_EQ(bits, want);
    // A catch counts as a hit.
    plw[1].wu.routine_no[1] = 3;
    pass();
    EXPECT_EQ(plw[1].spmv_ng_flag & 0x40, 0u);
}

// Random guard: a hit in damage steps 4 to 13 takes the guard away until 12
// frames after the last such hit; outside those steps, and otherwise, bit 2
// of the frame counter decides.
TEST(Training, RandomGuardHoldsTheGuardOff12FramesAfterAHitInItsDamageSteps) {
    for (int step : {3, 4, 13, 14}) {
        SCOPED_TRACE(step);
        reset();
        setting(GUARD, 4);
        effect_E3_init(&plw[1]);
        pass();
        plw[1].wu.routine_no[2] = (s16)step;
        std::vector<int> bits = guard_bits(20, {2, 3});
        const bool holds = step >= 4 && step <= 13;
        std::vector<int> want;
        for (int p = 0; p < 20; p++) {
            const int timer = p + 1;  // the set-up pass counted the first frame
            want.push_back(holds && p >= 2 && p <= 14 ? 0 : (timer & 4) ? 0 : 1);
        }
        EXPECT_EQ(bits, want);
    }
}

TEST(Training, GuardMaskEachPassBySettingAndFrame) {
    struct Case {
        int guard, timer;
        u32 want;
    };
    const std::vector<Case> cases = {
        {1, 0, 0xFDF},                  // no guard
        {2, 0, 0xF8F},                  // all guard
        {3, 0, 0x05F},                  // parrying
        {4, 0, 0xFCF}, {4, 4, 0xF8F},   // random guard: bit 2 of the timer takes the guard away
        {5, 0, 0x0DF}, {5, 2, 0x05F},   // random parrying: bit 1 clear is no guard
        {6, 1, 0xFDF}, {6, 3, 0x04F}, {6, 2, 0xF8F},  // all random by the timer modulo 3
    };
    for (const Case &c : cases) {
        reset();
        setting(GUARD, c.guard);
        effect_E3_init(&plw[1]);
        pass();
        Game_timer = (u16)c.timer;
        pass();
        EXPECT_EQ(plw[1].spmv_ng_flag, c.want) << c.guard << " at " << c.timer;
    }
}

// A dummy under CPU or human control keeps its mask from the set-up: the
// guard and quick-standing rules of each pass are for a dummy that stands.
TEST(Training, AControlledDummyKeepsItsMaskEachPass) {
    for (int action : {3, 4}) {
        SCOPED_TRACE(action);
        reset();
        setting(ACTION, action);
        setting(GUARD, 1);  // no guard: a standing dummy takes 0xD0 each pass
        setting(QUICK, 0);  // off: a standing dummy takes 0x200 each pass
        effect_E3_init(&plw[1]);
        pass();
        const u32 m = plw[1].spmv_ng_flag, m2 = plw[1].spmv_ng_flag2;
        plw[1].spmv_ng_flag = m & ~0xD0u;
        plw[1].spmv_ng_flag2 = m2 & ~0x200u;
        for (int p = 0; p < 5; p++) pass();
        EXPECT_EQ(plw[1].spmv_ng_flag, m & ~0xD0u);
        EXPECT_EQ(plw[1].spmv_ng_flag2, m2 & ~0x200u);
    }
}

TEST(Training, RandomQuickStandingFlipsEvery16Frames) {
    reset();
    setting(QUICK, 2);
    effect_E3_init(&plw[1]);
    pass();
    std::vector<int> flips;
    u32 last = plw[1].spmv_ng_flag2 & 0x200;
    for (int p = 0; p < 64; p++) {
        pass();
        u32 now = plw[1].spmv_ng_flag2 & 0x200;
        if (now != last) flips.push_back(Game_timer - 1);
        last = now;
    }
    EXPECT_EQ(flips, (std::vector<int>{16, 32, 48, 64}));
    for (int q : {0, 1}) {
        reset();
        setting(QUICK, q);
        effect_E3_init(&plw[1]);
        pass();
        pass();
        EXPECT_EQ(plw[1].spmv_ng_flag2 & 0x200, q == 0 ? 0x200u : 0u);
    }
}

TEST(Training, StunRefillsTwentyPassesAfterTheLastHit) {
    reset();
    setting(STUN, 1);
    effect_E3_init(&plw[1]);
    pass();
    plw[1].wu.routine_no[1] = 1;
    pass();
    plw[1].wu.routine_no[1] = 0;
    stun[1].now.quantity.h = 5;
    for (int p = 0; p < 19; p++) pass();
    EXPECT_EQ(stun[1].now.quantity.h, 5);
    pass();
    EXPECT_EQ(stun[1].now.quantity.h, 59);
    // A guarded hit does not restart the count.
    stun[1].now.quantity.h = 5;
    plw[1].wu.routine_no[1] = 1;
    plw[1].guard_chuu = 1;
    pass();
    EXPECT_EQ(stun[1].now.quantity.h, 59);
    // A catch restarts it, guarding or not.
    stun[1].now.quantity.h = 5;
    plw[1].wu.routine_no[1] = 3;
    pass();
    plw[1].wu.routine_no[1] = 0;
    for (int p = 0; p < 19; p++) pass();
    EXPECT_EQ(stun[1].now.quantity.h, 5);
    pass();
    EXPECT_EQ(stun[1].now.quantity.h, 59);
}

TEST(Training, ANewSetUpGivesTheSavedMasksBack) {
    reset();
    setting(GUARD, 2);
    effect_E3_init(&plw[1]);
    pass();
    EXPECT_EQ(plw[1].spmv_ng_flag, 0xF8Fu);
    pass();
    EXPECT_EQ(plw[1].spmv_ng_flag, 0xF8Fu);
    setting(GUARD, 3);
    plw[1].init_E3_flag = 1;
    pass();
    EXPECT_EQ(plw[1].spmv_ng_flag, 0xF5Fu);
    pass();
    EXPECT_EQ(plw[1].spmv_ng_flag, 0x05Fu);
}

TEST(Training, ControllersEndOutsideTraining) {
    reset();
    effect_E3_init(&plw[0]);
    effect_E4_init(&plw[0]);
    pass();
    Mode_Type = 1;
    pass();
    pass();
    EXPECT_EQ(frwctr, 128);
}

// An E3 still waiting for its set-up ends as well: when training ends, and
// when the fighter's E3 slot names another work.
TEST(Training, AWaitingControllerEndsBeforeItsSetUp) {
    for (int other_slot = 0; other_slot < 2; other_slot++) {
        SCOPED_TRACE(other_slot);
        reset();
        effect_E3_init(&plw[0]);
        plw[0].init_E3_flag = 0; // the set-up not yet asked for
        pass();
        ASSERT_LT(frwctr, 128) << "still waiting";
        if (other_slot) plw[0].wu.E3_work_index = (s16)(plw[0].wu.E3_work_index + 1);
        else Mode_Type = 1;
        pass();
        pass();
        EXPECT_EQ(frwctr, 128);
    }
}

TEST(Training, BlockingTrainingSetUp) {
    struct Case {
        int side, parry, gauge;
        u32 mask, mask2;
        int vib;
        int block_sub = 1;
    };
    // Side 0 is the player, side 1 the dummy; blocking sub-mode 1 unless
    // named (0, dummy recording, switches the player's vibration off too).
    const std::vector<Case> cases = {
        {0, 1, 1, 0x05F, 0xB0001, 1},
        {0, 0, 1, 0xFDF, 0xB0001, 1},
        {1, 1, 7, 0xFDF, 0xA0001, 0},  // a gauge outside 0-3 is left alone
        {0, 0, 1, 0xFDF, 0xB0001, 0, 0},
    };
    for (const Case &c : cases) {
        reset(4);
        setting(BLOCK_SUB, c.block_sub);
        setting(AUTO_PARRY, c.parry);
        setting(c.side == 1 ? DUMMY_GAUGE : PLAYER_GAUGE, c.gauge);
        plw[c.side].spmv_ng_flag |= 0x10000;
        effect_E3_init(&plw[c.side]);
        effect_E4_init(&plw[c.side]);
        pass();
        EXPECT_EQ(plw[c.side].spmv_ng_flag, c.mask) << c.side << " " << c.parry;
        EXPECT_EQ(plw[c.side].spmv_ng_flag2, c.mask2) << c.side;
        EXPECT_EQ(omop_spmv_ng_table[c.side], c.mask);
        EXPECT_EQ(omop_vital_ix[c.side], 1);
        EXPECT_EQ(vib_sel[c.side], c.vib);
    }
}

TEST(BackgroundHold, TimedByTheCreatorsHitStop) {
    reset();
    plw[0].wu.hit_stop = -6;
    ASSERT_EQ(effect_I3_init(&plw[0], 1), 0);
    std::vector<int> held;
    for (int p = 0; p < 10; p++) {
        EXE_flag = p == 3 ? 1 : 0;
        pass();
        held.push_back(bg_stop);
    }
    EXE_flag = 0;
    EXPECT_EQ(held, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(frwctr, 128);
}

// Kind 0 is timed by the creator's frame code and also ends as soon as the
// creator's animation changes.
TEST(BackgroundHold, KindZeroIsTimedByTheFrameCodeAndEndsOnAChange) {
    struct Case {
        int change_at;  // the pass before which the animation changes; -1 never
        std::vector<int> held;
    } cases[] = {{-1, {1, 1, 1, 1, 1, 0, 0}}, {2, {1, 1, 0, 0, 0, 0, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change_at);
        reset();
        plw[0].wu.cg_type = 4;
        plw[0].wu.hit_stop = 9;
        plw[0].wu.char_index = 7;
        ASSERT_EQ(effect_I3_init(&plw[0], 0), 0);
        std::vector<int> held;
        for (int p = 0; p < 7; p++) {
            if (p == c.change_at) plw[0].wu.char_index = 8;
            pass();
            held.push_back(bg_stop);
        }
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(frwctr, 128);
    }
}

TEST(BackgroundHold, UntilTheAnimationChangesAndTheFirstToEndClears) {
    reset();
    plw[0].wu.now_koc = 4;
    plw[0].wu.char_index = 7;
    ASSERT_EQ(effect_I3_init(&plw[0], 2), 0);
    plw[1].wu.char_index = 9;
    ASSERT_EQ(effect_I3_init(&plw[1], 5), 0);
    for (int p = 0; p < 30; p++) pass();
    EXPECT_EQ(bg_stop, 1);
    plw[0].wu.char_index = 8;
    pass();
    EXPECT_EQ(bg_stop, 0);
    EXPECT_EQ(frwctr, 127);  // the other hold lives on
    EXPECT_EQ(effect_I3_init(&plw[0], 6), -1);
}

}  // namespace
