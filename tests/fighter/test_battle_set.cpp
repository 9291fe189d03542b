// The synthetic disc's fighters on the fight loop of the fighter tests.
#include <gtest/gtest.h>

#include "PLCNT.h"
#include "fight_loop.h"
#include "fixtures/ks_fix_chardata.h"

namespace {

// The synthetic disc's battle set: it passes the load check, and its
// attack's high damage ends a round by knock-out within a few hits, so
// whole-program matches finish quickly by damage.
TEST(FightLoopBattleSet, FewHitsKnockOut) {
    ASSERT_TRUE(fight_loop_setup(ks_fix_battle_set()));
    for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
    int hits = 0, was_hit = 0, first_damage = 0;
    for (int f = 0; f < 1200 && plw[1].wu.vital_new > 0; f++) {
        // Walk in, then punch whenever the opponent stands again.
        bool close = plw[1].wu.xyz[0].disp.pos - plw[0].wu.xyz[0].disp.pos <= 90;
        bool ready = plw[0].wu.routine_no[1] == 0 && plw[1].wu.routine_no[1] == 0;
        fight_loop_frame(!close ? 0x8 : ready && f % 2 == 0 ? 0x10 : 0, 0);
        int hit = plw[1].wu.routine_no[1] == 1;
        hits += hit && !was_hit;
        was_hit = hit;
        if (hits == 1 && first_damage == 0) first_damage = 160 - plw[1].wu.vital_new;
    }
    EXPECT_LE(plw[1].wu.vital_new, 0) << "after " << hits << " hits";
    // The first hit takes over a third of the vitality (later ones less:
    // the damage falls with the vitality left).
    EXPECT_GT(first_damage, 160 / 3) << "after " << hits << " hits";
    EXPECT_EQ(plw[0].wu.vital_new, 160);

    // The knocked-out fighter falls and comes to lie (the round's end waits
    // for that): the standing knock-out's reaction marks where it gives way
    // and sets the lying step once it is down.
    int lying_after = -1;
    for (int f = 0; f < 300 && lying_after < 0; f++) {
        fight_loop_frame(0, 0);
        const WORK &w = plw[1].wu;
        if (w.routine_no[1] == 1 && w.routine_no[2] == 0 && w.routine_no[3] > 2) lying_after = f;
    }
    EXPECT_GE(lying_after, 0) << "damage state " << (int)plw[1].wu.routine_no[2] << " step " << (int)plw[1].wu.routine_no[3];
}

// A round set up after another in the same process hits as hard: the
// combo record of the earlier round's hit does not scale its damage.
TEST(FightLoopBattleSet, ARoundAfterAnotherHitsAsHard) {
    int first[2] = {0, 0};
    for (int round = 0; round < 2; round++) {
        ASSERT_TRUE(fight_loop_setup(ks_fix_battle_set()));
        for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
        for (int f = 0; f < 600 && first[round] == 0; f++) {
            bool close = plw[1].wu.xyz[0].disp.pos - plw[0].wu.xyz[0].disp.pos <= 90;
            fight_loop_frame(!close ? 0x8 : f % 2 == 0 ? 0x10 : 0, 0);
            first[round] = 160 - plw[1].wu.vital_new;
        }
    }
    EXPECT_GT(first[0], 0);
    EXPECT_EQ(first[1], first[0]);
}

// Its jumps leave the ground and come down: straight up and back to the
// same place, forward toward the opponent; each lands and stands again.
TEST(FightLoopBattleSet, JumpsRiseAndLand) {
    struct Case {
        const char *name;
        uint16_t lever;  // side 0 faces right
        int dx_sign;
    } cases[] = {{"straight", 0x1, 0}, {"forward", 0x9, 1}, {"back", 0x5, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fight_loop_setup(ks_fix_battle_set()));
        for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
        const s16 x0 = plw[0].wu.xyz[0].disp.pos;
        int peak = 0, airborne = 0, f = 0;
        for (; f < 120; f++) {
            // The lever held through the take-off, which picks the direction.
            fight_loop_frame(f < 3 ? c.lever : 0, 0);
            s16 y = plw[0].wu.xyz[1].disp.pos;
            if (y > peak) peak = y;
            airborne += y > 0;
            if (airborne && y <= 0 && plw[0].wu.routine_no[1] == 0 && plw[0].wu.routine_no[2] == 1) break;
        }
        EXPECT_LT(f, 120) << "never stood again";
        EXPECT_GE(peak, 48);
        EXPECT_GE(airborne, 24);
        const int dx = plw[0].wu.xyz[0].disp.pos - x0;
        if (c.dx_sign == 0) EXPECT_EQ(dx, 0);
        else EXPECT_GT(dx * c.dx_sign, 40);
    }
}

// The jumps that follow a wall jump (52) and an air jump (53) start their
// animation past its first frame; they too stay in the air until they come
// down, land and stand again on the ground.
TEST(FightLoopBattleSet, JumpsStartedInTheAirComeDown) {
    for (s16 state : {52, 53}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(fight_loop_setup(ks_fix_battle_set()));
        for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
        // Up from a straight jump, then into the state in the air.
        int f = 0;
        for (; f < 60 && plw[0].wu.xyz[1].disp.pos < 24; f++) fight_loop_frame(f < 3 ? 0x1 : 0, 0);
        ASSERT_GE(plw[0].wu.xyz[1].disp.pos, 24);
        WORK &w = plw[0].wu;
        w.routine_no[1] = 0, w.routine_no[2] = state, w.routine_no[3] = 0;
        bool jumped = false;
        for (f = 0; f < 150; f++) {
            fight_loop_frame(0, 0);
            jumped |= w.routine_no[1] == 0 && w.routine_no[2] >= 21 && w.routine_no[2] <= 23;
            if (w.routine_no[1] == 0 && w.routine_no[2] == 1) break;
        }
        EXPECT_TRUE(jumped);
        EXPECT_LT(f, 150) << "never stood again: state " << (int)w.routine_no[2];
        EXPECT_EQ(w.xyz[1].disp.pos, 0);
    }
}

// With the fall of the knock-back types and air reactions that last their
// flight, a fighter hit in the air is knocked back, comes down with its
// reaction still playing (it neither ends nor reaches its recovery mark up
// there), touches down on the landing it reserved and stands again.
TEST(FightLoopBattleSet, AirReactionsLastTheirFlight) {
    for (s16 height : {10, 40, 90}) {
        SCOPED_TRACE(height);
        ks_fix_chardata cd = ks_fix_battle_set();
        ks_fix_cd_add_falls(cd);
        ks_fix_cd_add_air_reactions(cd);
        ASSERT_TRUE(fight_loop_setup(cd));
        for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
        WORK &w = plw[1].wu;
        w.xyz[1].disp.pos = height;
        w.dmg_adrs = &plw[0].wu;
        w.routine_no[1] = 1, w.routine_no[2] = 98, w.routine_no[3] = 0;
        bool touched_down = false, mark_in_the_air = false;
        int f = 0;
        for (; f < 300; f++) {
            fight_loop_frame(0, 0);
            if (w.xyz[1].disp.pos > 0) {
                EXPECT_EQ(w.routine_no[1], 1) << f;
                mark_in_the_air |= w.cg_type == 64 || w.cg_type == 255;
            }
            touched_down |= w.routine_no[1] == 1 && w.cg_type == 5 && w.xyz[1].disp.pos == 0;
            if (w.routine_no[1] == 0 && w.routine_no[2] == 1) break;
        }
        EXPECT_LT(f, 300) << "never stood again: group " << (int)w.routine_no[1] << " state " << (int)w.routine_no[2];
        EXPECT_FALSE(mark_in_the_air);
        EXPECT_TRUE(touched_down);
        EXPECT_EQ(w.xyz[1].disp.pos, 0);
    }
}

// With guard postures that let go, a guard that no lever holds and no attack
// threatens recovers and stands again; the battle set's own postures hold
// it for good.
TEST(FightLoopBattleSet, GuardPosturesLetGo) {
    for (bool releases : {true, false}) {
        SCOPED_TRACE(releases);
        ks_fix_chardata cd = ks_fix_battle_set();
        if (releases) ks_fix_cd_add_guard_releases(cd);
        ASSERT_TRUE(fight_loop_setup(cd));
        for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
        WORK &w = plw[0].wu;
        w.routine_no[1] = 0, w.routine_no[2] = 28, w.routine_no[3] = 0;
        int f = 0;
        for (; f < 120 && !(w.routine_no[1] == 0 && w.routine_no[2] == 1); f++) fight_loop_frame(0, 0);
        if (releases) {
            EXPECT_LT(f, 30);
        } else {
            EXPECT_EQ(f, 120);
            EXPECT_EQ(w.routine_no[2], 28);
        }
    }
}

} // namespace
