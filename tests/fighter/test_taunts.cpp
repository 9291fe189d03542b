// Taunts and their power-ups per fighter, the repeat of uncleared frame
// types, fighter 9's stun drain, fighter 8's healing and fighter 0's
// resurrection.
#include <gtest/gtest.h>

#include "PLPAT00.h"
#include "PLPAT01.h"
#include "PLPAT02.h"
#include "PLPAT03.h"
#include "PLPAT04.h"
#include "PLPAT05.h"
#include "PLPAT06.h"
#include "PLPAT07.h"
#include "PLPAT08.h"
#include "PLPAT09.h"
#include "PLPAT10.h"
#include "PLPAT11.h"
#include "PLPAT12.h"
#include "PLPAT13.h"
#include "attack_fakes.h"
#include "plpat14.h"
#include "plpat16.h"
#include "plpat17.h"
#include "plpat18.h"
#include "plpat19.h"
#include "plpat20.h"

namespace {

// Each test drives one fighter's routine by hand on this one player slot, with the fakes' globals
// standing in for the animation: a queue of frame types, a hold switch, a landing switch and a log
// of calls. Power-ups add up in the slot from taunt to taunt, so a case that needs a fresh total
// calls attack_reset() first and sets its own starting values after it.
PLW *const me = &plw[0];

// One whole taunt: the start frame, then one frame per type.
void taunt(plpat_fn routine, std::vector<u8> types) {
    // Only the phase and the type queue are put back. The power-up totals and the call log stay,
    // so calling this twice without a reset tests accumulation. An empty list runs the start frame
    // alone.
    me->wu.routine_no[3] = 0;
    fake_types.clear();
    routine(me);
    for (u8 t : types) {
        // One type is queued just before each call, so the start frame above never sees one. A
        // list of n types makes n + 1 calls of the routine.
        fake_types.push_back(t);
        routine(me);
    }
}

TEST(Taunts, PowerUpsAreCapped) {
    attack_reset();
    taunt(Att_PL00_TOKUSHUKOUDOU, {0, 64});
    EXPECT_EQ(me->wu.routine_no[3], 2);
    // The second taunt goes on from the first one's totals. It is still counted, so the log shows
    // two counts for the two taunts.
    taunt(Att_PL00_TOKUSHUKOUDOU, {0, 64});
    EXPECT_EQ(me->tk_dageki, 16);
    EXPECT_EQ(me->tk_nage, 8);
    EXPECT_EQ(me->tk_kizetsu, 2);
    EXPECT_EQ(fake_count("count"), 2);
    EXPECT_EQ(me->scr_pos_set_flag, 0);

    attack_reset();
    taunt(Att_PL01_TOKUSHUKOUDOU, {30, 20});
    EXPECT_EQ(me->tk_dageki, 5);
    EXPECT_EQ(me->tk_nage, 4);
    // One {30, 20} pair gives 5 and 4, so three more pairs would bring 20 and 16 even before the
    // last 30. The totals stop at 12 and 16 instead.
    taunt(Att_PL01_TOKUSHUKOUDOU, {30, 20, 30, 20, 30, 20, 30});
    EXPECT_EQ(me->tk_dageki, 12);
    EXPECT_EQ(me->tk_nage, 16);

    attack_reset();
    taunt(Att_PL01_TOKUSHUKOUDOU, {40});
    EXPECT_EQ(fake_count("gauge"), 1);
    // The type is cleared once it has paid out its gauge gain, so a frame that lasts longer cannot
    // pay again.
    EXPECT_EQ(me->wu.cg_type, 0);

    // Fighter 15's type 50 raises a low striking power-up to 10 and leaves a
    // higher one alone.
    for (s16 before : {9, 10, 12}) {
        attack_reset();
        me->tk_dageki = before;
        taunt(Att_PL16_TOKUSHUKOUDOU, {50});
        EXPECT_EQ(me->tk_dageki, before < 10 ? 10 : before) << before;
    }
}

// Each fighter's own frame types, raises and caps; a taunt of the types
// another fighter uses gives nothing.
TEST(Taunts, PowerUpsByFighter) {
    const struct {
        const char *name;
        plpat_fn routine;
        // Whole taunts played without a reset in between, for caps that one taunt cannot reach:
        // fighter 8 gets 6 from one taunt, and five give 24 rather than 30.
        int times;
        std::vector<u8> types;
        s16 dageki, nage, kizetsu, konjyou;
        int counted;
        // The phase left after the last frame. A counted 64 does not settle it: fighters 1, 3 and
        // 5 stay in phase 1 after it, while fighters 2, 8 and 15 go on to phase 2.
        s16 phase;
        int gauges = -1;  // taunt gauge gains (-1: not looked at)
    } cases[] = {
        {"1 counted", Att_PL01_TOKUSHUKOUDOU, 1, {30, 64}, 2, 2, 0, 0, 1, 1},
        {"2", Att_PL02_TOKUSHUKOUDOU, 1, {20, 30, 64}, 0, 0, 0, 0, 1, 2},
        {"3 once", Att_PL03_TOKUSHUKOUDOU, 1, {30, 20, 64}, 4, 3, 0, 0, 1, 1},
        {"3 capped", Att_PL03_TOKUSHUKOUDOU, 1, {30, 20, 30, 20, 30, 20, 30, 20, 30}, 16, 8, 0, 0, 0, 1},
        {"5", Att_PL05_TOKUSHUKOUDOU, 1, {20, 20, 30, 64}, 10, 0, 0, 0, 1, 1},
        {"11", Att_PL11_TOKUSHUKOUDOU, 1, {20, 20, 30, 64}, 10, 0, 0, 0, 1, 1},
        {"13", Att_PL13_TOKUSHUKOUDOU, 1, {20, 20, 30, 64}, 10, 0, 0, 0, 1, 1},
        {"6", Att_PL06_TOKUSHUKOUDOU, 1, {30, 30, 30, 30, 30, 20, 20, 64}, 6, 8, 0, 8, 1, 1},
        {"6 one of each", Att_PL06_TOKUSHUKOUDOU, 1, {30, 20}, 6, 8, 0, 2, 0, 1},
        {"8", Att_PL08_TOKUSHUKOUDOU, 1, {20, 30, 64}, 0, 0, 6, 0, 1, 2},
        {"8 capped", Att_PL08_TOKUSHUKOUDOU, 5, {64}, 0, 0, 24, 0, 5, 2},
        {"19", Att_PL20_TOKUSHUKOUDOU, 5, {64}, 0, 0, 24, 0, 5, 2},
        {"19 once", Att_PL20_TOKUSHUKOUDOU, 1, {20, 30, 64}, 0, 0, 6, 0, 1, 2},
        {"10", Att_PL10_TOKUSHUKOUDOU, 1, {20, 20, 30, 64}, 10, 2, 0, 0, 1, 1},
        {"14", Att_PL14_TOKUSHUKOUDOU, 2, {20, 30, 64}, 14, 0, 9, 0, 2, 1},
        {"15", Att_PL16_TOKUSHUKOUDOU, 1, {30, 50, 30, 20, 64}, 10, 0, 0, 6, 1, 2},
        {"16", Att_PL17_TOKUSHUKOUDOU, 1, {10, 20, 20, 40, 30}, 20, 0, 0, 0, 1, 2, 1},
        {"17", Att_PL18_TOKUSHUKOUDOU, 1, {40, 40, 40, 40, 64}, 0, 0, 0, 12, 1, 2, 4},
        {"9 gauge", Att_PL09_TOKUSHUKOUDOU, 1, {40, 30, 64}, 0, 0, 0, 0, 1, 2, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        attack_reset();
        // The reset stands outside this loop, so the expected values are totals over all of the
        // case's taunts.
        for (int n = 0; n < c.times; n++) taunt(c.routine, c.types);
        EXPECT_EQ(me->tk_dageki, c.dageki);
        EXPECT_EQ(me->tk_nage, c.nage);
        EXPECT_EQ(me->tk_kizetsu, c.kizetsu);
        EXPECT_EQ(me->tk_konjyou, c.konjyou);
        EXPECT_EQ(fake_count("count"), c.counted);
        EXPECT_EQ(me->wu.routine_no[3], c.phase);
        if (c.gauges >= 0) {
            EXPECT_EQ(fake_count("gauge"), c.gauges);
        }
    }
}

TEST(Taunts, StunRecoveryGrowsOnlyAFewTimes) {
    const struct {
        plpat_fn routine;
        u8 type;
        // Each raise is a tenth of the current value, not of the first one: 1000 + 100 = 1100, +
        // 110 = 1210, + 121 = 1331, and then no more. The last row raises once, by a fifth, and
        // stays at 1200.
        s32 after[5];
    } cases[] = {
        {Att_PL02_TOKUSHUKOUDOU, 64, {1100, 1210, 1331, 1331, 1331}},
        {Att_PL16_TOKUSHUKOUDOU, 64, {1100, 1210, 1331, 1331, 1331}},
        {Att_PL17_TOKUSHUKOUDOU, 30, {1100, 1210, 1331, 1331, 1331}},
        {Att_PL18_TOKUSHUKOUDOU, 64, {1200, 1200, 1200, 1200, 1200}},
    };
    for (auto &c : cases) {
        attack_reset();
        // Set once before the five taunts, because the raises compound on what the taunt before
        // left.
        me->py->recover = 1000;
        for (int n = 0; n < 5; n++) {
            taunt(c.routine, {c.type});
            EXPECT_EQ(me->py->recover, c.after[n]) << n;
            EXPECT_EQ(me->wu.routine_no[3], 2);
        }
    }
    // Fighter 2's fourth taunt is not counted either.
    attack_reset();
    // Puts the counter where three taunts would have left it, so the single taunt below acts as
    // the fourth.
    me->tk_success = 3;
    taunt(Att_PL02_TOKUSHUKOUDOU, {64});
    EXPECT_EQ(fake_count("count"), 0);
    EXPECT_EQ(me->tk_success, 3);
}

TEST(Taunts, UnclearedTypeRepeatsEveryGameFrame) {
    attack_reset();
    // The start frame alone, so that the three held calls below all fall in the phase that reads
    // frame types.
    taunt(Att_PL04_TOKUSHUKOUDOU, {});
    // With the hold on, a call does not move on to a new type. Type 64 is left in place and counts
    // on all three calls, while 20 is cleared at its first call and so gives its 8 once.
    fake_hold = true;
    fake_types = {64};
    for (int i = 0; i < 3; i++) Att_PL04_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("count"), 3);
    // A cleared type acts once however long its frame lasts.
    taunt(Att_PL04_TOKUSHUKOUDOU, {});
    fake_types = {20};
    for (int i = 0; i < 3; i++) Att_PL04_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->tk_dageki, 8);
    fake_hold = false;
}

TEST(Taunts, FighterNineDrainsTheStunToExactlyZero) {
    attack_reset();
    me->py->recover = 100;
    // 65536 + 5000 = 70536. Fifteen frames at 1700 would take off only 25500, so reaching 0 below
    // shows that the timer does not fall at one fixed rate all the way down.
    me->py->now.timer = 0x10000 + 5000;
    me->tk_success = 7;
    taunt(Att_PL09_TOKUSHUKOUDOU, {});
    EXPECT_EQ(me->tk_success, 0);
    s32 last = me->py->now.timer;
    for (int i = 0; i < 15; i++) {
        fake_types = {20};
        Att_PL09_TOKUSHUKOUDOU(me);
        // Less or equal, since the timer may already stand at zero while frames go on. What must
        // not happen is a rise, such as a wrap below zero would give.
        EXPECT_LE(me->py->now.timer, last);
        last = me->py->now.timer;
    }
    // The start frame cleared the preset 7, and the fifteen draining frames brought the counter to
    // 13, not 15.
    EXPECT_EQ(me->tk_success, 13);
    EXPECT_EQ(me->py->now.timer, 0);
    // From a large amount: 1700 x recover / 100 a frame.
    me->py->recover = 250;
    me->py->now.timer = 0x30000;
    Att_PL09_TOKUSHUKOUDOU(me);
    // 1700 x 250 / 100 = 4250, which leaves 196608 - 4250 = 192358.
    EXPECT_EQ(me->py->now.timer, 0x30000 - 4250);
    fake_types = {30};
    Att_PL09_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

TEST(Taunts, FighterTwelveBallAndFighterEighteenCopy) {
    const struct {
        u8 meta;
        s32 ball;
        const char *anim;
        int tries;
    } cases[] = {{0, 0, "init 5 7", 1}, {0, -1, "init 5 8", 1}, {1, 0, "init 5 8", 0}};
    for (auto c : cases) {
        attack_reset();
        me->metamorphose = c.meta;
        fake_d7 = c.ball;
        taunt(Att_PL12_TOKUSHUKOUDOU, {});
        EXPECT_EQ(fake_calls.back(), c.anim);
        EXPECT_EQ(fake_count("d7"), c.tries);
        EXPECT_EQ(me->tk_success, 1);
    }

    attack_reset();
    me->wu.disp_flag = 1;
    me->wu.my_col_mode = 0x4200;
    taunt(Att_pl19_TOKUSHUKOUDOU, {40, 255});
    EXPECT_EQ(fake_count("init 5 63"), 1);
    EXPECT_EQ(fake_count("gauge"), 1);
    EXPECT_EQ(fake_count("count"), 1);
    EXPECT_EQ(fake_count("l0 180"), 1);
    EXPECT_EQ(me->wu.cg_type, 255);
    // This is tested ahead of the display state: the flag and colour mode that chose animation 63
    // above are unchanged, yet 62 is played. The start frames of 62 and 64 lead straight to phase
    // 2.
    me->sa->ok = -1;
    taunt(Att_pl19_TOKUSHUKOUDOU, {});
    EXPECT_EQ(fake_calls.back(), "init 5 62");
    EXPECT_EQ(me->wu.routine_no[3], 2);
    // Its own phase 2 only animates: neither gauge nor count.
    fake_calls.clear();
    fake_types = {40, 255};
    Att_pl19_TOKUSHUKOUDOU(me);
    Att_pl19_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("move"), 2);
    EXPECT_EQ(fake_count("gauge"), 0);
    EXPECT_EQ(fake_count("count"), 0);
    me->sa->ok = 0;
    me->wu.my_col_mode = 0;
    taunt(Att_pl19_TOKUSHUKOUDOU, {});
    EXPECT_EQ(fake_calls.back(), "init 5 64");
    // Not shown plainly either when hidden, whatever the colour mode.
    me->wu.my_col_mode = 0x4200;
    me->wu.disp_flag = 0;
    taunt(Att_pl19_TOKUSHUKOUDOU, {});
    EXPECT_EQ(fake_calls.back(), "init 5 64");
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

// The taunts that move: fighter 7's jump (its motion rows, the landing and the
// power-up phase the animation enters), fighter 12's ball throw through its
// reserved entry, and the count of fighters 9 and 12 after their main phase.
TEST(Taunts, MovingTauntsStepTheirRowsAndCountAfterLanding) {
    attack_reset();
    const int d = fake_as.data_ix;
    taunt(Att_PL07_TOKUSHUKOUDOU, {});
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(fake_count("load " + std::to_string(d)), 1);
    EXPECT_EQ(me->wu.mvxy.index, d + 1);
    // Type 0 leaves the jump waiting in phase 1; 20 starts the flight, with one speed and one
    // acceleration step in all.
    fake_types = {0, 20};
    Att_PL07_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    Att_PL07_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("speed"), 1);
    EXPECT_EQ(fake_count("accel"), 1);
    fake_types = {40, 20};
    Att_PL07_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("gauge"), 1);
    Att_PL07_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("load " + std::to_string(d + 2)), 1);
    // The flight ends only when the fake reports a landing, so the calls before this one stay
    // airborne whatever their type.
    fake_land = true;
    Att_PL07_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->tk_dageki, 0);
    // Landed: only the animation, a power-up type does nothing here.
    fake_calls.clear();
    fake_types = {30};
    Att_PL07_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->tk_dageki, 0);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"move"}));
    // The power-up phase, entered only by the animation: 14 a frame, at most 28.
    me->wu.routine_no[3] = 4;
    // Three raises of 14 would make 42, so the third meets the cap. The 64 is counted but not
    // cleared, as the last check shows.
    fake_types = {30, 30, 30, 64};
    for (int i = 0; i < 4; i++) Att_PL07_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->tk_dageki, 28);
    EXPECT_EQ(me->tk_nage, 28);
    EXPECT_EQ(fake_count("count"), 1);
    EXPECT_EQ(me->wu.cg_type, 64);

    attack_reset();
    taunt(Att_PL09_TOKUSHUKOUDOU, {30});
    EXPECT_EQ(me->wu.routine_no[3], 2);
    fake_types = {0, 64};
    Att_PL09_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("count"), 0);
    Att_PL09_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("count"), 1);

    attack_reset();
    taunt(Att_PL12_TOKUSHUKOUDOU, {0, 20});
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("load " + std::to_string(d)), 1);
    EXPECT_EQ(me->wu.mvxy.index, d + 1);
    // Marks the reserved entry as pending. The next call takes it, clears the mark and still runs
    // the flight, so that single call uses up two types.
    me->wu.cmwk[7] = 1;
    fake_types = {0, 30};  // the reserved entry's frame, then the flight's
    Att_PL12_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("cmj4"), 1);
    EXPECT_EQ(me->wu.cmwk[7], 0);
    EXPECT_EQ(fake_count("gauge"), 1);
    EXPECT_EQ(me->tk_kizetsu, 4);
    // The 20 loads the next motion row. The three 30s start from 4 and would reach 16 at 4 each,
    // but stop at 12.
    fake_types = {20, 30, 30, 30};
    for (int i = 0; i < 4; i++) Att_PL12_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("load " + std::to_string(d + 2)), 1);
    EXPECT_EQ(me->tk_kizetsu, 12);
    EXPECT_EQ(fake_count("cmj4"), 1);
    fake_land = true;
    Att_PL12_TOKUSHUKOUDOU(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    fake_types = {0, 64};
    Att_PL12_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("count"), 0);
    Att_PL12_TOKUSHUKOUDOU(me);
    EXPECT_EQ(fake_count("count"), 1);
}

TEST(Healing, StopsAtVitalityAndIsCutShortByTwoButtons) {
    attack_reset();
    me->wu.vitality = 100;
    me->wu.vital_new = 90;
    taunt(Att_PL08_HEALING, {20, 22, 24, 0});
    EXPECT_EQ(me->wu.vital_new, 96);
    EXPECT_EQ(me->sa_healing, 0);
    // The 96 reached above carries over. sa_healing turns 1 only once the vitality is full, so it
    // tells a finished healing from one still running.
    taunt(Att_PL08_HEALING, {24, 24});
    EXPECT_EQ(me->wu.vital_new, 100);
    EXPECT_EQ(me->sa_healing, 1);

    attack_reset();
    me->wu.vitality = 100;
    // With this flag set the two healing frames add nothing. It is a global, so it is put back to
    // 0 before the next cases.
    pcon_dp_flag = 1;
    taunt(Att_PL08_HEALING, {24, 24});
    EXPECT_EQ(me->wu.vital_new, 0);
    pcon_dp_flag = 0;

    const struct {
        u16 now;
        bool cut;
    } presses[] = {{0x30, true}, {0x600, true}, {0x110, false}, {0x10, false}, {0x70, true}};
    for (auto p : presses) {
        attack_reset();
        me->wu.cmwk[0] = 1;
        fake_cp[0].sw_now = p.now;
        fake_cp[0].sw_new = 0x770;  // held buttons do not count
        taunt(Att_PL08_HEALING, {0});
        EXPECT_EQ(fake_count("cmms"), p.cut ? 1 : 0) << std::hex << p.now;
        EXPECT_EQ(me->wu.cmwk[0], p.cut ? 0 : 1);
    }
}

TEST(Resurrection, ClimbsByFrameTypeAndEndsAtVitality) {
    EXPECT_EQ(get_life_add_point(20, 9), 1);
    EXPECT_EQ(get_life_add_point(23, 9), 2);
    EXPECT_EQ(get_life_add_point(27, 9), 4);
    // Types 20 to 27 give 1 to 4 in pairs and 28 gives 0. Outside that range the second argument
    // comes back, so a plain frame keeps the rate already in force.
    EXPECT_EQ(get_life_add_point(28, 9), 0);
    EXPECT_EQ(get_life_add_point(29, 9), 9);
    EXPECT_EQ(get_life_add_point(19, 9), 9);

    attack_reset();
    round_slow_flag = 1;
    me->resurrection_resv = 1;
    me->wu.vitality = 20;
    taunt(Att_RESURRECTION, {20, 0, 26, 0, 28, 0, 24});
    EXPECT_EQ(round_slow_flag, 0);
    EXPECT_EQ(me->resurrection_resv, 0);
    EXPECT_EQ(me->wu.vital_new, 1 + 1 + 4 + 4 + 0 + 0 + 3);
    EXPECT_EQ(me->wu.cg_type, 0);  // consumed
    // No new rate is given, so the 3 from type 24 goes on: 13, 16, 19, and then 22 is cut to the
    // vitality of 20.
    fake_types = {0, 0, 0};
    Att_RESURRECTION(me);
    Att_RESURRECTION(me);
    EXPECT_EQ(me->wu.vital_new, 19);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    Att_RESURRECTION(me);  // 19 + 3 reaches 20
    EXPECT_EQ(me->wu.vital_new, 20);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.direction, 0);
    EXPECT_EQ(me->wu.mvxy.d[1].sp, -32768);
    EXPECT_EQ(fake_count("cmja"), 1);
    // Phase 2 falls until it lands to 3; then only the animation runs.
    fake_calls.clear();
    // Types that would have added vitality in phase 1 are queued on purpose, to show that falling
    // and landing leave it alone.
    fake_types = {20, 0, 20};
    Att_RESURRECTION(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    fake_land = true;
    Att_RESURRECTION(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    Att_RESURRECTION(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->wu.vital_new, 20);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"fly 3", "fly 3", "move"}));
}

}  // namespace
