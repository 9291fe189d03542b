// The car of the car stage on the real pool, interpreter and score, with the
// built-in set 17: damage shared between parts and body, levels and points,
// the shakes and sinks, the burst, the wreck and the final flight.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <algorithm>
#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLCNT2.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "effc2.h"
#include "effk2.h"
#include "effk3.h"
#include "bg.h"

#include "facing_fighters.h"

// The codes of the panned sound requests, in order.
static std::vector<s32> s_sounds;
extern "C" void __real__Z12SsRequestPaniiii(s32 code, s32 start, s32 end, s32 time);
extern "C" void __wrap__Z12SsRequestPaniiii(s32 code, s32 start, s32 end, s32 time) {
    s_sounds.push_back(code);
    __real__Z12SsRequestPaniiii(code, start, end, time);
}

namespace {

WORK *slot(s16 ix) { return EFFECT_SLOT(ix); }

std::vector<WORK *> on_list(s16 list, s16 id) {
    std::vector<WORK *> v;
    for (s16 ix = head_ix[list]; ix != -1; ix = slot(ix)->behind)
        if (id < 0 || slot(ix)->id == id) v.push_back(slot(ix));
    return v;
}

// A car part for debris to follow, cleared: on, of the part's number, type 2.
WORK_Other *debris_parent(void) {
    static WORK_Other parent;
    memset(&parent, 0, sizeof parent);
    parent.wu.be_flag = 1;
    parent.wu.id = CAR_PART_ID;
    parent.wu.type = 2;
    return &parent;
}

struct Car : ::testing::Test {
    PLW *human = &plw[0];
    PLW *cpu = &plw[1];
    WORK *body = nullptr;

    void SetUp() override {
        copy_char_base_data();
        fighters_face_each_other();
        human->wu.operator_ = 1;
        human->player_number = 2;
        cpu->player_number = 3;
        human->wu.xyz[0].disp.pos = 300;
        cpu->wu.xyz[0].disp.pos = 468;
        memset(Score, 0, sizeof Score);
        memset(Suicide, 0, sizeof Suicide);
        Bonus_Game_result = 0;
        Time_Over = 0;
        Time_Stop = 0;
        EXE_flag = 0;
        Game_pause = 0;
        hpq_in = 0;
        ASSERT_EQ(effect_C2_init(&cpu->wu, 0), 0);
        body = cpu->wu.my_effadrs;
        ASSERT_NE(body, nullptr);
        frame();
    }
    void frame() {
        hpq_in = 0;
        move_effect_work(1);
        move_effect_work(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    WORK *part(int n) {
        for (WORK *w : on_list(1, CAR_PART_ID))
            if (w->type == n) return w;
        return nullptr;
    }
    u32 points() const { return Score[0][2]; }
    // What hit detection leaves on a struck work.
    static void strike(WORK *w, s16 vital, s16 level = 0, s16 stop = 10, s8 rl = 1) {
        w->routine_no[1] = 1;
        w->routine_no[2] = 0;
        w->dm_vital = vital;
        w->dm_attlv = level;
        w->dm_stop = stop;
        w->dm_rl = rl;
    }
    // Strikes a part and runs the two frames of its hit.
    void hit_part(int n, s16 vital, s16 level = 0) {
        strike(part(n), vital, level);
        frames(2);
    }
    // Destroys the intact car and runs it into the wreck, ready for hits.
    void to_wreck() {
        body->shell_ix[0] = 10;
        body->shell_ix[3] = 1;
        frame();
        hit_part(3, 100);
        ASSERT_EQ(body->dir_timer, 1);
        for (int i = 0; i < 200 && !(body->routine_no[2] == 0 && body->dir_old == 0); i++) frame();
        ASSERT_EQ(body->char_index, 70);
        ASSERT_EQ(body->shell_ix[0], CAR_WRECK_VITALITY);
    }
    void strike_wreck(s16 vital) {
        strike(body, vital, 0, 4);
        for (int i = 0; i < 10 && body->routine_no[0] == 1 && body->routine_no[1] != 0; i++) frame();
    }
};

TEST_F(Car, SetUpMakesTheBodySevenPartsAndTheCompanion) {
    EXPECT_EQ(body->id, CAR_BODY_ID);
    EXPECT_EQ(body->routine_no[0], 1);
    std::vector<int> order;
    for (WORK *w : on_list(1, CAR_PART_ID)) order.push_back(w->type);
    // 4 and 5 swapped to 5, 4: the fighter stands left of the CPU.
    EXPECT_EQ(order, (std::vector<int>{3, 5, 4, 6, 7, 1, 2}));
    EXPECT_EQ(on_list(3, 199).size(), 1u);
    EXPECT_EQ(body->shell_ix[0], 400);
    EXPECT_EQ(body->shell_ix[3], 300);
    EXPECT_EQ(body->shell_ix[4], 500);
    EXPECT_EQ(body->shell_ix[5], 500);
    EXPECT_EQ(part(3)->cg_number, car_parts[2][0][8][0]);
}

TEST_F(Car, AFullPoolLeavesTheCarOut) {
    effect_work_init();
    while (pull_effect_work(1) != -1) {}
    EXPECT_EQ(effect_C2_init(&cpu->wu, 0), -1);
}

TEST_F(Car, LevelsFollowThePoolShares) {
    struct {
        s16 pool;
        s16 left;
        s16 level;
    } cases[] = {{0, 400, 0}, {0, 360, 1}, {0, 41, 5}, {0, 40, 6}, {0, 0, 7}, {0, -5, 7},
                 {3, 271, 0}, {3, 270, 1}, {4, 250, 3}, {5, 1, 6}};
    for (auto c : cases) {
        SetUp();
        body->shell_ix[c.pool] = c.left;
        frame();
        EXPECT_EQ(body->cmwk[c.pool], c.level) << c.pool << " " << c.left;
    }
    // Parts 1, 6 (pool 4) and 2, 7 (pool 5) look like parts 4 and 5.
    body->shell_ix[4] = 100;
    body->shell_ix[5] = 0;
    frame();
    EXPECT_EQ(body->cmwk[1], body->cmwk[4]);
    EXPECT_EQ(body->cmwk[6], body->cmwk[4]);
    EXPECT_EQ(body->cmwk[2], 7);
    EXPECT_EQ(body->cmwk[7], 7);
}

TEST_F(Car, APartPassesItsDamageOnByItsLevel) {
    struct {
        s16 pool;
        s16 left;
        s16 body_gain;
    } cases[] = {{500, 450, 0}, {40, 0, 50}, {150, 100, 25}, {200, 150, 0}};
    for (auto c : cases) {
        SetUp();
        body->shell_ix[4] = c.pool;
        frame();
        strike(part(4), 100);
        frame();  // the body moves before its parts: it has not taken the damage yet
        EXPECT_EQ(body->shell_ix[4], c.left) << c.pool;
        EXPECT_EQ(body->dm_vital, c.body_gain) << c.pool;
        EXPECT_EQ(body->routine_no[1], 1);
        EXPECT_EQ(bs2_current_damage, 4);
        frame();
        EXPECT_EQ(body->shell_ix[0], 400 - c.body_gain);
    }
}

TEST_F(Car, TwoLevelsInOneHitEarnBothAndThrowTheNewLevelsDebris) {
    hit_part(4, 400);  // 500 - 200: level 2
    EXPECT_EQ(part(4)->vital_old, 2);
    EXPECT_EQ(points(), 2000u);
    EXPECT_EQ(on_list(1, 202).size(), (size_t)hahen_data[2][4].kosuu);
    // The same level again earns nothing more.
    hit_part(4, 20);
    EXPECT_EQ(points(), 2000u);
}

// A piece's own kill request ends that piece alone; the round's kill flag
// ends them all: hidden on that pass, freed on the next.
TEST_F(Car, ThrownDebrisEndsOnItsKillRequestOrTheRoundsFlag) {
    for (bool by_flag : {false, true}) {
        SCOPED_TRACE(by_flag);
        SetUp();
        hit_part(4, 400);
        frame();  // the pieces' first pass was their set-up
        std::vector<WORK *> debris = on_list(1, 202);
        ASSERT_GE(debris.size(), 2u);
        for (WORK *d : debris) ASSERT_EQ(d->routine_no[0], 1);
        if (by_flag)
            Suicide[0] = 1;
        else
            debris[0]->dead_f = 1;
        frame();
        for (size_t i = 0; i < debris.size(); i++) {
            bool ends = by_flag || i == 0;
            EXPECT_EQ(debris[i]->be_flag, 1) << i;
            EXPECT_EQ(debris[i]->disp_flag == 0 && debris[i]->routine_no[0] == 2, ends) << i;
        }
        frame();
        EXPECT_EQ(on_list(1, 202).size(), by_flag ? 0u : debris.size() - 1);
    }
}

TEST_F(Car, OnlyPartsThreeToFiveCarryHitBoxes) {
    frame();  // the parts' first frame was their set-up
    for (int p : {1, 2, 6, 7}) EXPECT_EQ(part(p)->cg_hit_ix, 0) << p;
    EXPECT_EQ(part(3)->cg_hit_ix, 48);
    EXPECT_EQ(part(4)->cg_hit_ix, 50);
    EXPECT_EQ(part(5)->cg_hit_ix, 49);
    EXPECT_EQ(hpq_in, 3);
    body->shell_ix[3] = 0;
    frame();
    EXPECT_EQ(part(3)->cg_hit_ix, 0);
    EXPECT_EQ(hpq_in, 2);
}

TEST_F(Car, ShakeAnimationAndHitStopDependOnTheFighterOnTheRoof) {
    struct {
        s8 on_car;
        s8 rl;
        s16 level;
        s16 anim;
        s16 stop;
    } cases[] = {
        {0, 1, 0, 80, 5}, {0, 0, 0, 81, 5}, {0, 1, 2, 84, 5}, {1, 0, 0, 87, 0}, {1, 1, 1, 88, 0},
        {0, 1, 7, 84, 5},  // an attack level past the table acts as 3
    };
    for (auto c : cases) {
        SetUp();
        human->bs2_on_car = c.on_car;
        frames(2);
        strike(part(4), 10, c.level, 10, c.rl);
        frame();
        frame();
        EXPECT_EQ(body->char_index, c.anim) << (int)c.on_car << " " << c.level;
        EXPECT_EQ(body->hit_stop, c.stop);
    }
}

// The shake waits out the hit stop, then plays; the frame its animation
// ends closes the damage, and a fighter landing next sinks the car again.
TEST_F(Car, TheShakesEndClosesTheDamageAndThePressDownResumes) {
    frames(2);
    strike(part(4), 10, 0, 10, 1);
    frames(2);
    ASSERT_EQ(body->char_index, 80);
    ASSERT_EQ(body->routine_no[1], 1);
    ASSERT_EQ(body->hit_stop, 5);
    int ended = 0;
    for (int f = 1; f <= 200 && !ended; f++) {
        const s16 stop = body->hit_stop;
        frame();
        if (stop > 1) {
            EXPECT_EQ(body->routine_no[1], 1) << "held by the hit stop, frame " << f;
        }
        if (body->cg_type == 255) ended = f;
        EXPECT_EQ(body->routine_no[1] == 0, ended != 0) << f;
    }
    ASSERT_GT(ended, 5);
    EXPECT_EQ(body->routine_no[2], 0);
    human->bs2_on_car = 1;
    frame();
    EXPECT_EQ(body->char_index, 77);
    EXPECT_EQ(body->routine_no[2], 1);
}

// New damage on the frame the fighter steps off the roof or lands on it is
// handled at once, as where the fighter now is, instead of the rise back or
// the press-down starting: off the car shake 80 and half the stop, on the
// car shake 80 + 6 and no stop.
TEST_F(Car, AHitOnTheFrameTheFighterStepsOffOrLandsIsHandledAtOnce) {
    const struct {
        s8 lands;
        s16 shake, stop;
    } cases[] = {{0, 80, 5}, {1, 86, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lands ? "lands" : "steps off");
        SetUp();
        human->bs2_on_car = (s8)!c.lands;
        frames(20);
        // Off the car the body is at rest when the hit comes.
        if (c.lands) {
            ASSERT_EQ(body->routine_no[2], 0);
        }
        strike(part(4), 10, 0, 10, 1);
        frame();  // the part passes the hit on
        human->bs2_on_car = c.lands;
        frame();
        EXPECT_EQ(body->char_index, c.shake);
        EXPECT_EQ(body->hit_stop, c.stop);
        EXPECT_EQ(body->routine_no[2], 1);
    }
}

// A fighter who leaves or lands on the roof while the round is frozen (the
// car only notes where the fighter is) finds the car settled at once when
// the round runs again: at rest after leaving, pressed down after landing.
TEST_F(Car, LeavingOrLandingDuringAFreezeSettlesTheCarAtOnce) {
    for (s8 lands : {0, 1}) {
        SCOPED_TRACE((int)lands);
        SetUp();
        human->bs2_on_car = (s8)!lands;
        frames(30);
        ASSERT_EQ(body->cg_number, lands ? CAR_PICTURE_REST : CAR_PICTURE_PRESSED);
        EXE_flag = 1;
        frame();
        human->bs2_on_car = lands;
        frames(2);
        EXE_flag = 0;
        frame();
        EXPECT_EQ(body->routine_no[2], lands);
        EXPECT_EQ(body->routine_no[3], 2);
        EXPECT_EQ(body->cg_number, lands ? CAR_PICTURE_PRESSED : CAR_PICTURE_REST);
    }
}

TEST_F(Car, PressDownSinksTheFighterAndItsEndMarkReadsNoOffset) {
    human->bs2_on_car = 1;
    std::vector<s16> sink;
    for (int i = 0; i < 20; i++) {
        frame();
        sink.push_back(human->wu.next_y);
    }
    EXPECT_EQ(body->old_pos[0], 255);
    EXPECT_EQ(body->cg_number, CAR_PICTURE_PRESSED);
    EXPECT_EQ(human->wu.next_y, 0);
    EXPECT_EQ(part(3)->next_y, 0);
    bool sank = false;
    for (s16 v : sink) sank = sank || v < 0;
    EXPECT_TRUE(sank);
    // Stepping off plays the rise back to the resting picture.
    human->bs2_on_car = 0;
    frames(20);
    EXPECT_EQ(body->cg_number, CAR_PICTURE_REST);
    EXPECT_EQ(body->char_index, 76);
}

TEST_F(Car, PartsFourAndFiveTradePlacesByTheFightersSide) {
    auto order45 = [&] {
        std::vector<int> v;
        for (WORK *w : on_list(1, CAR_PART_ID))
            if (w->type == 4 || w->type == 5) v.push_back(w->type);
        return v;
    };
    auto adjacent = [&] { return part(4)->behind == part(5)->myself || part(5)->behind == part(4)->myself; };
    EXPECT_EQ(body->vital_new, 0);
    EXPECT_EQ(order45(), (std::vector<int>{5, 4}));
    human->wu.xyz[0].disp.pos = 600;
    frame();
    EXPECT_EQ(body->vital_new, 1);
    EXPECT_EQ(order45(), (std::vector<int>{4, 5}));
    EXPECT_TRUE(adjacent());
    EXPECT_EQ(part(4)->my_priority, bs2_data_table[4].prio_low);
    // Standing over the car, or on it, counts as the right side too.
    human->wu.xyz[0].disp.pos = 300;
    frame();
    EXPECT_EQ(body->vital_new, 0);
    EXPECT_EQ(order45(), (std::vector<int>{5, 4}));
    human->bs2_over_car2 = 1;
    frame();
    EXPECT_EQ(body->vital_new, 1);
    EXPECT_EQ(order45(), (std::vector<int>{4, 5}));
    human->bs2_over_car2 = 0;
    human->bs2_on_car = 1;
    frame();
    EXPECT_EQ(body->vital_new, 1);
}

TEST_F(Car, PublishesTheRoofAndTheRangeBesideIt) {
    const s16 *roof = char_init_data[17].hosa[sel_hosei_tbl_ix[3]].hos_box;
    const s16 *beside = char_init_data[17].hosa[sel_hosei_tbl_ix[3] + 1].hos_box;
    EXPECT_EQ(bs2_floor[0], CAR_X + roof[0]);
    EXPECT_EQ(bs2_floor[1], CAR_X + roof[0] + roof[1]);
    EXPECT_EQ(bs2_floor[2], roof[2] + roof[3]);
    EXPECT_EQ(bs2_hosei[0], CAR_X + beside[0]);
    EXPECT_EQ(bs2_hosei[1], CAR_X + beside[0] + beside[1]);
}

TEST_F(Car, TimeOverIgnoresDamage) {
    Time_Over = 1;
    hit_part(4, 400);
    EXPECT_EQ(body->shell_ix[4], 500);
    EXPECT_EQ(points(), 0u);
    EXPECT_EQ(body->routine_no[1], 0);
    Time_Over = 0;
    to_wreck();
    Time_Over = 1;
    strike_wreck(800);
    EXPECT_EQ(body->shell_ix[0], CAR_WRECK_VITALITY);
}

TEST_F(Car, FrozenRoundHoldsTheHitButStillDraws) {
    EXE_flag = 1;
    strike(part(4), 100);
    frames(3);
    EXPECT_EQ(body->shell_ix[4], 500);
    EXPECT_EQ(hpq_in, 3);
    EXE_flag = 0;
    frames(2);
    EXPECT_EQ(body->shell_ix[4], 450);
}

TEST_F(Car, DestructionWithEveryPartBrokenThenTheWreckToItsFinalFlight) {
    body->shell_ix[3] = body->shell_ix[4] = body->shell_ix[5] = 0;
    frame();
    const u32 before = points();
    to_wreck();
    EXPECT_EQ(Bonus_Game_result, 1);
    // Each part's level-7 points at the burst: 14000 (part 3), 12000 twice.
    EXPECT_EQ(points() - before, 14000u + 12000u + 12000u);
    EXPECT_EQ(on_list(1, CAR_PART_ID).size(), 1u);  // part 3 rides on the wreck
    EXPECT_EQ(Time_Stop, 0);

    const s16 wanted[6] = {1440, 1120, 800, 480, 320, 160};
    const u32 earned[6] = {2000, 2500, 3000, 3500, 4000, 5000};
    for (int i = 0; i < 6; i++) {
        const u32 at = points();
        strike_wreck((s16)(body->shell_ix[0] - wanted[i]));
        EXPECT_EQ(points() - at, earned[i]) << i;
        EXPECT_EQ(body->vital_old, i + 1);
    }
    strike_wreck(500);
    ASSERT_EQ(body->routine_no[0], 2);
    EXPECT_EQ(Time_Stop, 1);
    for (int i = 0; i < 20 && body->routine_no[1] != 9; i++) frame();
    // What the bonus CPU waits for.
    EXPECT_EQ(body->routine_no[0], 2);
    EXPECT_EQ(body->routine_no[1], 9);
    EXPECT_EQ(Bonus_Game_result, 3);
    EXPECT_GE(body->char_index, 92);
    for (int i = 0; i < 120 && body->routine_no[2] != 2; i++) frame();
    EXPECT_EQ(body->routine_no[2], 2);
    EXPECT_EQ(body->xyz[1].disp.pos, 64);
}

// The final flight leaves away from the fighter: with the fighter right of
// the car it takes the flight animations from 92 and a positive speed, left
// of it those from 96 and the speed negated.
TEST_F(Car, TheFinalFlightLeavesAwayFromTheFighter) {
    struct {
        const char *what;
        s16 human_x;
        s16 anim;
        bool rightward;
    } cases[] = {{"fighter far right", 900, 92, true}, {"fighter far left", 0, 96, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        to_wreck();
        strike_wreck(2000);
        ASSERT_EQ(body->routine_no[0], 2);
        human->wu.xyz[0].disp.pos = c.human_x;
        for (int i = 0; i < 20 && body->routine_no[1] != 9; i++) frame();
        ASSERT_EQ(body->routine_no[1], 9);
        EXPECT_EQ(body->char_index, c.anim + body->dm_attlv);
        EXPECT_EQ(body->mvxy.a[0].sp > 0, c.rightward);
        // The landing's nudges carry on the same way.
        for (int i = 0; i < 200 && body->routine_no[2] == 0; i++) frame();
        ASSERT_EQ(body->routine_no[2], 1);
        const s32 landed_at = body->xyz[0].cal;
        for (int i = 0; i < 200 && body->routine_no[2] == 1; i++) frame();
        ASSERT_EQ(body->routine_no[2], 2);
        const s32 nudged = body->xyz[0].cal - landed_at;
        EXPECT_NE(nudged, 0);
        EXPECT_EQ(nudged > 0, c.rightward);
    }
}

// A pause or a super-art stop holds the parts waiting through the burst, the
// wreck in its final flight and the part riding on it; the wreck goes on the
// frame after.
TEST_F(Car, AFreezeHoldsTheWaitingPartsTheFinalFlightAndItsRider) {
    for (int flag = 0; flag < 2; flag++) {
        SCOPED_TRACE(flag ? "EXE_flag" : "Game_pause");
        SetUp();
        // The burst: the parts wait for the wreck's jump, held by the freeze.
        body->shell_ix[0] = 10;
        body->shell_ix[3] = 1;
        frame();
        hit_part(3, 100);
        ASSERT_EQ(body->dir_timer, 1);
        WORK *waiting = part(4);
        ASSERT_NE(waiting, nullptr);
        WORK p = *waiting;
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        frame();
        EXE_flag = 0;
        Game_pause = 0;
        p.timing = waiting->timing;
        EXPECT_EQ(memcmp(&p, waiting, sizeof p), 0) << "a waiting part animated";
        SetUp();
        to_wreck();
        strike_wreck(2000);
        ASSERT_EQ(body->routine_no[0], 2);
        frames(3);
        WORK *rider = part(3);
        ASSERT_NE(rider, nullptr);
        WORK b = *body, r = *rider;
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        frame();
        EXE_flag = 0;
        Game_pause = 0;
        b.timing = body->timing;  // the pool's pass stamp
        r.timing = rider->timing;
        EXPECT_EQ(memcmp(&b, body, sizeof b), 0) << "the wreck moved on";
        EXPECT_EQ(memcmp(&r, rider, sizeof r), 0) << "the riding part moved on";
        frame();
        b.timing = body->timing;
        EXPECT_NE(memcmp(&b, body, sizeof b), 0);
    }
}

// A blow that takes the wreck's pool to exactly 0 brings its last level: the
// animation's end then ends the wreck as a pool below 0 does.
TEST_F(Car, AWreckStruckToExactlyNothingEndsAsOneStruckBelowIt) {
    for (s16 past : {0, 1}) {
        SCOPED_TRACE(past);
        SetUp();
        to_wreck();
        strike_wreck((s16)(body->shell_ix[0] + past));
        EXPECT_EQ(body->routine_no[0], 2);
        EXPECT_EQ(body->vital_old, 7);
        EXPECT_EQ(Time_Stop, 1);
    }
}

// The wreck shakes while its hit stop runs: -2 on odd stops above 6, -1 on
// smaller odd ones, 0 on even ones, mirrored when it was struck from the
// other side.
TEST_F(Car, TheWreckShakesByItsHitStop) {
    for (s8 rl : {0, 1}) {
        SCOPED_TRACE((int)rl);
        SetUp();
        to_wreck();
        strike(body, 1, 0, 16, rl);  // hit stop 8
        std::vector<int> stops, shakes;
        for (int i = 0; i < 12; i++) {
            frame();
            stops.push_back(body->hit_stop);
            shakes.push_back(body->position_x - body->xyz[0].disp.pos);
        }
        for (size_t i = 0; i < stops.size(); i++) {
            int s = stops[i];
            int want = s > 0 && (s & 1) ? (s > 6 ? -2 : -1) : 0;
            EXPECT_EQ(shakes[i], rl ? -want : want) << "hit stop " << s;
        }
        EXPECT_NE(std::count(stops.begin(), stops.end(), 7), 0);
        EXPECT_NE(std::count(stops.begin(), stops.end(), 5), 0);
    }
}

TEST_F(Car, DestructionWithPartsStandingEarnsNoResultAndThrowsTheirDebris) {
    to_wreck();
    EXPECT_EQ(Bonus_Game_result, 0);
    EXPECT_GT(on_list(1, 202).size(), 0u);
}

// The burst throws a fighter above the roof line off the car, the final
// flight one in the air or on the roof; the thrown fighter starts the
// thrown-off state from its first step with half its hit stop, never
// less than 1 when it had one.
TEST_F(Car, BurstAndFinalFlightThrowTheFighterOffTheCar) {
    struct {
        const char *when;
        bool at_burst;
        s16 y;
        u8 pat;
        s8 on_car;
        s16 stop;
        bool thrown;
        s16 stop_after;
    } cases[] = {
        {"burst, above the roof line", true, 4, 0, 0, 5, true, 2},
        {"burst, a stop of 1 stays 1", true, 4, 0, 0, 1, true, 1},
        {"burst, no stop stays none", true, 4, 0, 0, 0, true, 0},
        {"burst, at the roof line", true, 3, 0, 0, 5, false, 5},
        {"flight, first jump posture", false, 0, 14, 0, 4, true, 2},
        {"flight, last jump posture", false, 0, 30, 0, 4, true, 2},
        {"flight, past the jump postures", false, 0, 31, 0, 4, false, 4},
        {"flight, standing on the roof", false, 0, 0, 1, 4, true, 2},
    };
    for (auto c : cases) {
        SetUp();
        WORK *f = &human->wu;
        auto set_fighter = [&] {
            f->routine_no[1] = 4;
            f->routine_no[2] = 5;
            f->routine_no[3] = 2;
            f->cg_type = 7;
            f->xyz[1].disp.pos = c.y;
            f->pat_status = c.pat;
            f->hit_stop = c.stop;
        };
        if (c.at_burst) set_fighter();
        to_wreck();
        if (!c.at_burst) {
            strike_wreck(2000);
            ASSERT_EQ(body->routine_no[0], 2) << c.when;
            set_fighter();
            human->bs2_on_car = c.on_car;
            for (int i = 0; i < 20 && body->routine_no[1] != 9; i++) frame();
            ASSERT_EQ(body->routine_no[1], 9) << c.when;
        }
        const s16 thrown[4] = {0, 56, 0, 0};
        const s16 kept[4] = {4, 5, 2, 7};
        const s16 got[4] = {f->routine_no[1], f->routine_no[2], f->routine_no[3], f->cg_type};
        for (int i = 0; i < 4; i++) EXPECT_EQ(got[i], c.thrown ? thrown[i] : kept[i]) << c.when << " " << i;
        EXPECT_EQ(f->hit_stop, c.stop_after) << c.when;
    }
}

TEST_F(Car, SparksFlyFromPartThreeAtLevelsThreeAndFour) {
    body->shell_ix[3] = 200;  // level 3
    frame();
    hit_part(3, 2, 1);
    EXPECT_EQ(on_list(1, 203).size(), (size_t)numof_effK3[1]);
    Suicide[0] = 1;
    frames(2);
    EXPECT_EQ(on_list(1, 203).size(), 0u);
}

// What a held frame must keep of a flying piece: place, speeds, animation
// and the sparks' life.
struct PieceState {
    s32 x, y, sx, sy;
    s16 life, cg_ix;
    u8 cg_ctr;
    bool operator==(const PieceState &o) const {
        return x == o.x && y == o.y && sx == o.sx && sy == o.sy && life == o.life && cg_ix == o.cg_ix &&
               cg_ctr == o.cg_ctr;
    }
};

std::vector<PieceState> piece_states(const std::vector<WORK *> &v) {
    std::vector<PieceState> s;
    for (const WORK *w : v)
        s.push_back({w->xyz[0].cal, w->xyz[1].cal, w->mvxy.a[0].sp, w->mvxy.a[1].sp, w->dir_timer, w->cg_ix,
                     w->cg_ctr});
    return s;
}

// A super-art stop or a pause holds the debris and the sparks where they
// are: no motion, no animation, the sparks' life not counted; the first pass
// after, they fly on.
// Debris from rows of its own. A kind-3 piece with no bounce left ends on its
// landing and stays there (doa 1), not flying on as kind 1; a kind-5 piece
// vanishes once its parent is no longer the same work (freed, or another id
// or type in its place).
TEST_F(Car, DebrisLandsEndsAndFollowsItsParent) {
    const DADD no_bounce_left = {3, 109, -80, 24, 1, 1, 0x11, 0, 9, 0, 0, 1, 1, 0, 8};
    ASSERT_EQ(effect_K2_init((WORK_Other *)part(1), &no_bounce_left), 0);
    WORK *d = on_list(1, 202).back();
    int landed_at = -1;
    for (int f = 0; f < 120 && landed_at < 0; f++) {
        frame();
        if (d->routine_no[0] == 1 && d->xyz[1].disp.pos == 8) landed_at = f;
    }
    ASSERT_GE(landed_at, 0);
    const s16 x = d->xyz[0].disp.pos;
    frames(20);
    EXPECT_EQ(d->routine_no[0], 1);
    EXPECT_EQ(d->xyz[1].disp.pos, 8);
    EXPECT_EQ(d->xyz[0].disp.pos, x);
    EXPECT_EQ(d->disp_flag, 1);
    // Kind 8 flies as kind 1 and sounds 996 at its landing; kind 1 lands silently.
    for (s16 kind : {8, 1}) {
        SCOPED_TRACE(kind);
        SetUp();
        bg_w.bgw[1].wxy[0].disp.pos = 468;  // the camera over the car
        const DADD row = {kind, 109, 20, 10, 1, 1, 0x11, 0, 2, 1, 0, 1, 1, 0, 8};
        ASSERT_EQ(effect_K2_init((WORK_Other *)part(1), &row), 0);
        WORK *p = on_list(1, 202).back();
        s_sounds.clear();
        int landed = -1;
        for (int f = 0; f < 40 && landed < 0; f++) {
            frame();
            if (p->routine_no[0] == 1 && p->xyz[1].disp.pos == 8) landed = f;
        }
        ASSERT_GE(landed, 0);
        EXPECT_EQ(std::count(s_sounds.begin(), s_sounds.end(), 996), kind == 8 ? 1 : 0);
        bg_w.bgw[1].wxy[0].disp.pos = 0;
    }
    enum { FREED, OTHER_ID, OTHER_TYPE, SAME };
    for (int change : {FREED, OTHER_ID, OTHER_TYPE, SAME}) {
        SCOPED_TRACE(change);
        SetUp();
        WORK_Other &parent = *debris_parent();
        const DADD follows = {5, 103, 0, 56, 1, 1, 0x00, 1, 0, 0, 0, 0, 1, 0, 56};
        ASSERT_EQ(effect_K2_init(&parent, &follows), 0);
        WORK *d = on_list(1, 202).back();
        frames(3);
        ASSERT_EQ(d->routine_no[0], 1);
        if (change == FREED) parent.wu.be_flag = 0;
        if (change == OTHER_ID) parent.wu.id = CAR_PART_ID + 1;
        if (change == OTHER_TYPE) parent.wu.type = 3;
        frame();
        EXPECT_EQ(d->disp_flag == 0 && (d->routine_no[0] >= 2 || d->be_flag == 0), change != SAME);
    }
}

TEST_F(Car, DebrisAndSparksHoldStillWhileTheGameIsHeld) {
    struct {
        s16 id;
        bool by_pause;
    } cases[] = {{202, false}, {202, true}, {203, false}, {203, true}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.by_pause ? " pause" : " stop"));
        SetUp();
        if (c.id == 203) {
            body->shell_ix[3] = 200;  // level 3: part 3 throws sparks
            frame();
            hit_part(3, 2, 1);
        } else {
            hit_part(4, 400);
        }
        frame();  // the pieces' first pass was their set-up
        std::vector<WORK *> pieces = on_list(1, c.id);
        ASSERT_FALSE(pieces.empty());
        for (WORK *w : pieces) ASSERT_EQ(w->routine_no[0], 1);
        std::vector<PieceState> before = piece_states(pieces);
        if (c.by_pause)
            Game_pause = 1;
        else
            EXE_flag = 1;
        frame();
        EXPECT_TRUE(piece_states(pieces) == before);
        for (WORK *w : pieces) EXPECT_EQ(w->routine_no[0], 1);
        EXE_flag = 0;
        Game_pause = 0;
        frame();
        std::vector<PieceState> after = piece_states(pieces);
        for (size_t i = 0; i < pieces.size(); i++) {
            EXPECT_NE(after[i].y, before[i].y) << i;
            if (c.id == 203) {
                EXPECT_EQ(after[i].life, before[i].life - 1) << i;
            }
        }
    }
}

// Part 3 rides on the wreck only while the wreck is the same work: once the
// body ends, or its slot is handed to another work, the part ends on that
// pass instead of following whatever the slot now holds.
TEST_F(Car, PartThreeEndsWhenItsBodyIsGone) {
    enum { KEEPS, KILLED, FREED, REUSED };
    struct {
        const char *what;
        int how;
    } cases[] = {
        {"the wreck lives on", KEEPS},
        {"the wreck's kill request", KILLED},
        {"the wreck's slot freed", FREED},
        {"the wreck's slot taken by debris", REUSED},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        to_wreck();
        WORK *p3 = part(3);
        ASSERT_NE(p3, nullptr);
        ASSERT_EQ(p3->routine_no[0], 3);
        const s16 slot_ix = body->myself;
        if (c.how == KILLED) {
            body->dead_f = 1;
            for (int i = 0; i < 5 && !on_list(1, CAR_BODY_ID).empty(); i++) frame();
            ASSERT_TRUE(on_list(1, CAR_BODY_ID).empty());
        } else if (c.how != KEEPS) {
            push_effect_work(body);
            if (c.how == REUSED) {
                ASSERT_EQ(pull_effect_work(1), slot_ix);
                WORK *other = slot(slot_ix);
                other->be_flag = 1;
                other->id = 202;
                other->routine_no[0] = 1;
                other->dead_f = 1;  // vanishes on its own pass
                other->cg_number = 32172;
                other->xyz[0].disp.pos = 100;
                other->position_x = 100;
            }
            frame();
        } else {
            frame();
        }
        if (c.how == KEEPS) {
            ASSERT_EQ(part(3), p3);
            EXPECT_EQ(p3->position_x, body->position_x);
            EXPECT_EQ(p3->my_priority, body->my_priority + 2);
        } else {
            EXPECT_EQ(part(3), nullptr);
            EXPECT_TRUE(on_list(1, CAR_PART_ID).empty());
        }
    }
}

TEST_F(Car, ADeadBodyEnds) {
    body->dead_f = 1;
    frames(3);
    EXPECT_EQ(on_list(1, CAR_BODY_ID).size(), 0u);
}

// A kill request reaches a body in its final flight as well: hidden on that
// pass (state 2, damage step 10) and gone from the list soon after.
TEST_F(Car, ADeadBodyEndsInItsFinalStateToo) {
    to_wreck();
    strike_wreck(body->shell_ix[0]);
    ASSERT_EQ(body->routine_no[0], 2);
    frames(2);
    ASSERT_EQ(body->disp_flag, 1);
    ASSERT_LT(body->routine_no[1], 10);
    body->dead_f = 1;
    frames(1);
    EXPECT_EQ(body->disp_flag, 0);
    EXPECT_EQ(body->routine_no[0], 2);
    EXPECT_EQ(body->routine_no[1], 10);
    frames(3);
    EXPECT_EQ(on_list(1, CAR_BODY_ID).size(), 0u);
}

// The authored debris: batches only where a level throws one, 2 to 8 pieces
// each, routines and pictures in range.
TEST(CarData, BatchesExistWhereTheLevelsThrowThem) {
    for (int lv = 0; lv < 8; lv++) {
        for (int p = 0; p < 8; p++) {
            const bool made = (p == 0 && lv >= 1 && lv <= 5) || (p == 3 && lv >= 6) || (p == 4 && lv >= 1) ||
                              (p == 5 && lv >= 1 && lv != 4);
            const HAHEN &h = hahen_data[lv][p];
            if (!made) {
                EXPECT_EQ(h.kosuu, 0) << lv << " " << p;
                continue;
            }
            EXPECT_GE(h.kosuu, 2) << lv << " " << p;
            EXPECT_LE(h.kosuu, 8) << lv << " " << p;
            ASSERT_NE(h.dadd, nullptr);
        }
    }
    const s16 ill[5] = {8, 6, 4, 9, 3};
    for (int i = 0; i < 5; i++) EXPECT_EQ(ill_hahen_data[i].kosuu, ill[i]);
    EXPECT_EQ(k2_kidou[1][0], 512);
    EXPECT_EQ(k2_kidou[1][1], 0);
    EXPECT_EQ(k2_kidou[1][2], 1280);
    EXPECT_EQ(k2_kidou[1][3], -112);
    // Sparks by attack level: how many, and how long they live.
    const s16 sparks[4] = {2, 4, 6, 6}, life[4] = {24, 20, 16, 12};
    for (int lv = 0; lv < 4; lv++) {
        EXPECT_EQ(numof_effK3[lv], sparks[lv]) << lv;
        EXPECT_EQ(effK3_life_time[lv], life[lv]) << lv;
    }
    auto rows_ok = [](const HAHEN &h) {
        for (int i = 0; i < h.kosuu; i++) {
            const DADD &d = h.dadd[i];
            if (d.rno < 0 || d.rno > 8 || d.cix < 0 || d.cix > 120 || d.ispix < 0 || d.ispix > 82) return false;
        }
        return true;
    };
    for (auto &row : hahen_data)
        for (auto &h : row) EXPECT_TRUE(rows_ok(h));
    for (auto &h : ill_hahen_data) EXPECT_TRUE(rows_ok(h));
}

TEST(CarData, PartsPicturesFollowTheFormula) {
    EXPECT_EQ(car_parts[0][0][0][0], 32016);
    EXPECT_EQ(car_parts[6][7][17][0], 31152 + 18 * 7 + 17);
    EXPECT_EQ(car_parts[3][5][8][0], 31584 + 18 * 5 + 8);
    EXPECT_EQ(car_parts[2][6][0][1], 48);
    EXPECT_EQ(car_parts[2][7][0][1], 0);
    EXPECT_EQ(car_parts[3][7][4][1], 50);
    EXPECT_EQ(car_parts[4][0][4][1], 49);
    EXPECT_EQ(car_parts[5][3][4][1], 0);
}

// The car's animations in set 17 carry the marks its steps wait for.
TEST(CarData, AnimationsCarryTheirMarks) {
    copy_char_base_data();
    WORK wk;
    memset(&wk, 0, sizeof wk);
    wk.charset_id = 17;
    wk.work_id = 16;
    set_char_base_data(&wk);
    auto marks = [&](s16 anim) {
        std::vector<int> v;
        set_char_move_init(&wk, 0, anim);
        for (int i = 0; i < 300 && wk.cg_type != 255; i++) {
            if (wk.cg_type != 0 && (v.empty() || v.back() != wk.cg_type)) v.push_back(wk.cg_type);
            char_move(&wk);
        }
        v.push_back(wk.cg_type);
        return v;
    };
    EXPECT_EQ(marks(77), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 255}));
    EXPECT_EQ(wk.cg_number, CAR_PICTURE_PRESSED);
    EXPECT_EQ(marks(76), (std::vector<int>{8, 9, 10, 11, 12, 255}));
    EXPECT_EQ(wk.cg_number, CAR_PICTURE_REST);
    for (s16 a = 80; a < 92; a++) {
        std::vector<int> m = marks(a);
        EXPECT_EQ(m.back(), 255) << a;
        for (size_t i = 0; i + 1 < m.size(); i++) EXPECT_TRUE(m[i] >= 1 && m[i] <= 6) << a;
    }
    // The burst lands (a jump to its next frame) and then marks 2 and 3.
    set_char_move_init(&wk, 0, 71);
    char_move_z(&wk);
    std::vector<int> burst;
    for (int i = 0; i < 50 && wk.cg_type != 255; i++) {
        char_move(&wk);
        if (wk.cg_type != 0) burst.push_back(wk.cg_type);
    }
    EXPECT_EQ(burst, (std::vector<int>{2, 3, 255}));
    // A final flight reserves its landing, which nudges with marks 2 and 1.
    for (s16 a = 92; a < 100; a++) {
        set_char_move_init(&wk, 0, a);
        char_move_cmja(&wk);
        EXPECT_EQ(wk.char_index, 100) << a;
    }
    // The wreck is struck on box set 51 through its frames.
    set_char_move_init(&wk, 0, 70);
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(wk.cg_hit_ix, 51) << i;
        char_move_z(&wk);
    }
    EXPECT_EQ(wk.cg_type, 255);
    // Box sets 48-51 hold a box; every fighter row has a roof.
    for (int b = 48; b <= 51; b++) EXPECT_GT(char_init_data[17].boda[char_init_data[17].hiit[b].boix].body_dm[0][1], 0);
    for (int f = 0; f < 20; f++)
        for (int r = 0; r < 4; r++) EXPECT_GT(char_init_data[17].hosa[sel_hosei_tbl_ix[f] + r].hos_box[1], 0);
}

// Debris on animation 120 throws the human fighter standing on the car into
// normal state 0, sub-state 58; off the car, or on another animation, the
// fighter is left as it was.
TEST_F(Car, DebrisOnTheThrowAnimationThrowsTheFighterOffTheCar) {
    const struct {
        s16 cix;
        u8 on_car;
        bool thrown;
    } rows[] = {{120, 1, true}, {120, 0, false}, {103, 1, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.cix) + (r.on_car ? " on the car" : " off the car"));
        SetUp();
        WORK_Other &parent = *debris_parent();
        parent.wu.target_adrs = &human->wu;
        human->bs2_on_car = r.on_car;
        human->wu.routine_no[1] = 0;
        human->wu.routine_no[2] = 1;
        human->wu.routine_no[3] = 2;
        const DADD row = {1, r.cix, 0, 56, 1, 1, 0x00, 0, 0, 0, 0, 0, 1, 0, 56};
        ASSERT_EQ(effect_K2_init(&parent, &row), 0);
        frame();
        EXPECT_EQ(human->wu.routine_no[1], 0);
        EXPECT_EQ(human->wu.routine_no[2], r.thrown ? 58 : 1);
        EXPECT_EQ(human->wu.routine_no[3], r.thrown ? 0 : 2);
    }
}

}  // namespace
