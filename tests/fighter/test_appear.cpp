// Entrance scenes: the row tables, the placement, and the scenes driven frame
// by frame on the real interpreter over entrance animations from the
// character-data writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "EFFECT.h"
#include "Game.h"
#include "OPENING.h"
#include "Next_CPU.h"
#include "appear.h"
#include "appear_fakes.h"
#include "bg.h"
#include "charset_fakes.h"
#include "support/ks_test_run.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;

const s16 kRef = 512;

ks_fix_cd_entry fr(uint8_t type, uint8_t ctr = 1) { return ks_fix_cd_A(type, ctr, 1); }
// Register `r` := v.
ks_fix_cd_entry set_reg(int r, int v) { return ks_fix_cd_O(73, (int16_t)r, 0, (int16_t)v); }

// The default entrance animation: a plain frame, a type-9 mark, sixteen plain
// frames (so that every entry a scene starts from exists), then the end held.
E default_anim() {
    E e{fr(0, 2), fr(9)};
    for (int i = 0; i < 16; i++) e.push_back(fr(0));
    e.push_back(fr(255, 200));
    return e;
}

// A set whose entrance table (set 9) holds 64 animations, the default one
// except those given.
ks_fix_chardata entrance_set(const std::map<int, E> &anims) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(9)];
    t.streams.clear();
    t.anims.clear();
    ks_fix_cd_stream d;
    d.entries = default_anim();
    t.streams.push_back(d);
    for (int i = 0; i < 64; i++) {
        auto it = anims.find(i);
        if (it == anims.end()) {
            t.anims.push_back(0);
            continue;
        }
        ks_fix_cd_stream s;
        s.entries = it->second;
        t.anims.push_back((int)t.streams.size());
        t.streams.push_back(s);
    }
    return cd;
}

struct Entrance : ::testing::Test {
    PLW *me = &plw[0];
    PLW *em = &plw[1];

    void SetUp() override { Bind({}); }

    void Bind(const std::map<int, E> &anims) {
        cs_reset();
        appear_fakes_reset();
        const ks_fix_chardata cd = entrance_set(anims);
        ASSERT_TRUE(cs_bind(cd, 6, true));
        ASSERT_TRUE(cs_bind(cd, 3, true));
        cs_fighter(0);
        cs_fighter(1);
        appear_work_clear();
        Appear_end = 0;
        memset(appear_work, 0, sizeof appear_work);
        memset(app_counter, 0, sizeof app_counter);
        memset(Appear_hv, 0, sizeof Appear_hv);
        memset(Appear_car_stop, 0, sizeof Appear_car_stop);
        bg_w.bgw[1].pos_x_work = kRef;
        me->wu.my_priority = 20;
        em->wu.my_priority = 30;
    }

    // Fighters, stage, then both placed and their scenes chosen.
    void Pair(int own, int opp, int stage) {
        me->player_number = (s8)own;
        em->player_number = (s8)opp;
        bg_w.stage = (s8)stage;
        me->wu.routine_no[2] = em->wu.routine_no[2] = 0;
        me->wu.routine_no[3] = em->wu.routine_no[3] = 0;
        appear_data_init_set(me);
        appear_data_init_set(em);
    }
    void Scene(PLW *wk, s16 n) {
        wk->wu.routine_no[2] = 0;
        wk->wu.routine_no[3] = 0;
        wk->wu.routine_no[4] = n;
    }
    static bool Done(const PLW *wk) { return wk->wu.routine_no[2] == 1; }
    PLW *opponent_of(const PLW *wk) const { return wk == me ? em : me; }
    static s16 X(const PLW *wk) { return wk->wu.xyz[0].disp.pos; }
    static s16 Y(const PLW *wk) { return wk->wu.xyz[1].disp.pos; }
    static s16 Phase(const PLW *wk) { return wk->wu.routine_no[3]; }
    // Runs the scene until it hands over (at most `limit` frames); the frames run.
    int RunToEnd(PLW *wk, int limit = 400) {
        int n = 0;
        while (!Done(wk) && n < limit) {
            appear_player(wk);
            n++;
        }
        return n;
    }
    bool Called(const std::string &line) const {
        for (const std::string &c : cs_calls)
            if (c == line) return true;
        return false;
    }
};

// ---------------------------------------------------------------------------
// Row tables

TEST(EntranceRows, RulesGiveTheRowsOfThePairAndStage) {
    struct Case {
        int own, em, stage, row;
    } cases[] = {
        {3, 7, 20, 28},  {15, 2, 21, 27},  {0, 0, 20, 28},                    // bonus stages, any pair
        {12, 5, 12, 8},  {4, 12, 12, 15},  {18, 13, 12, 15}, {11, 12, 12, 15}, // stage 12
        {0, 5, 0, 19},   {0, 0, 0, 19},    {7, 0, 0, 50},    {3, 10, 0, 24},   // stage 0
        {16, 14, 0, 34}, {1, 6, 0, 0},     {5, 9, 0, 0},
        {4, 16, 4, 30},  {16, 4, 4, 31},   {4, 16, 5, 7},    {16, 4, 5, 32},   // fighter 4's stages
        {6, 1, 2, 49},   {6, 2, 2, 25},    {6, 2, 1, 26},                      // pair over stage
        {3, 5, 3, 4},    {3, 10, 3, 24},   {5, 18, 5, 54},   {5, 2, 5, 11},
        {9, 1, 9, 9},    {18, 9, 9, 0},    {18, 9, 8, 42},   {18, 5, 1, 53},
        {11, 14, 1, 47}, {2, 11, 1, 51},   {17, 1, 19, 40},  {17, 1, 18, 44},
        {7, 16, 7, 29},  {7, 3, 7, 16},    {10, 10, 1, 5},   {19, 3, 4, 45},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app_type_tbl[c.own][c.em][c.stage], c.row) << c.own << " vs " << c.em << " on " << c.stage;
}

TEST(EntranceRows, MirrorTableOnItsDiagonal) {
    struct Case {
        int own, stage, row;
    } cases[] = {
        {9, 6, 0},  {9, 5, 10}, {9, 0, 0},   {10, 0, 0}, {10, 1, 5},  {3, 0, 23},  {4, 13, 6},
        {4, 5, 0},  {5, 5, 17}, {5, 6, 0},   {6, 0, 2},  {12, 12, 15}, {12, 11, 0}, {16, 8, 37},
        {0, 0, 0},  {8, 3, 0},  {2, 20, 28}, {2, 21, 27},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app_type_tbl2[c.own][c.own][c.stage], c.row) << c.own << " on " << c.stage;
    // Off the diagonal it holds the first table's rows.
    for (int own = 0; own < 20; own++)
        for (int em = 0; em < 20; em++)
            for (int st = 0; st < 22 && own != em; st++)
                ASSERT_EQ(app_type_tbl2[own][em][st], app_type_tbl[own][em][st]);
}

TEST(EntranceRows, EveryRowNamesASceneOfTheTable) {
    for (int own = 0; own < 20; own++)
        for (int em = 0; em < 20; em++)
            for (int st = 0; st < 22; st++) {
                const int a = app_type_tbl[own][em][st], b = app_type_tbl2[own][em][st];
                ASSERT_TRUE(a >= 0 && a < 55 && b >= 0 && b < 55);
                ASSERT_LT(appear_data[a].rno, APPEAR_SCENES);
            }
}

// ---------------------------------------------------------------------------
// Placement

TEST_F(Entrance, MirrorOfFighter8NeverUsesTheHomeTable) {
    me->wu.operator_ = 1;
    Pair(8, 8, 3);
    EXPECT_EQ(Appear_hv[0], 0);
    EXPECT_EQ(me->wu.routine_no[4], 18);
    // Another mirror: the human side is home and takes the second table.
    Pair(9, 9, 5);
    EXPECT_EQ(Appear_hv[0], 1);
    EXPECT_EQ(Appear_hv[1], 0);
    EXPECT_EQ(me->wu.routine_no[4], 10);
    EXPECT_EQ(em->wu.routine_no[4], 2);
}

TEST_F(Entrance, TwoHumansMakeTheChampionHome) {
    Play_Type = 1;
    Champion = 1;
    me->wu.operator_ = em->wu.operator_ = 1;
    Pair(9, 9, 5);
    EXPECT_EQ(Appear_hv[0], 0);
    EXPECT_EQ(Appear_hv[1], 1);
    EXPECT_EQ(em->wu.routine_no[4], 10);  // mirror table
    EXPECT_EQ(me->wu.routine_no[4], 2);
}

TEST_F(Entrance, AnAreaPutsBothAtTheMarksWithoutAScene) {
    bg_w.area = 2;
    Pair(5, 12, 12);
    EXPECT_EQ(X(me), kRef - 88);
    EXPECT_EQ(X(em), kRef + 88);
    EXPECT_EQ(Y(me), 0);
    EXPECT_EQ(me->wu.rl_flag, 1);
    EXPECT_EQ(em->wu.rl_flag, 0);
    EXPECT_EQ(me->wu.routine_no[4], 0);
    EXPECT_EQ(em->wu.routine_no[4], 0);
}

TEST_F(Entrance, SideOneMirrorsTheRowAndTheHoldFlagCrosses) {
    Pair(10, 10, 1);  // row 5 for both: 288 out, facing in, the other holds
    EXPECT_EQ(X(me), kRef + 288);
    EXPECT_EQ(me->wu.rl_flag, 0);
    EXPECT_EQ(X(em), kRef - 288);
    EXPECT_EQ(em->wu.rl_flag, 1);
    EXPECT_EQ(Appear_flag[0], 1);
    EXPECT_EQ(Appear_flag[1], 1);
    // Row 4: a start height and the row's own animation number.
    Pair(3, 5, 3);
    EXPECT_EQ(X(me), kRef - 256);
    EXPECT_EQ(Y(me), 144);
    EXPECT_EQ(me->wu.routine_no[4], 4);
    Pair(1, 1, 1);  // row 22: scene 1, 120 out
    EXPECT_EQ(X(em), kRef + 120);
    EXPECT_EQ(Appear_flag[0], 0);
}

TEST_F(Entrance, BossCheckOverItsConditions) {
    struct Case {
        int stage, area, f0, f1, play_type, boss_bit, want;
    } cases[] = {
        {0, 0, 0, 3, 0, 0, 0},  {0, 0, 3, 0, 0, 0, 0},  {0, 0, 0, 3, 0, 1, 1}, {0, 0, 0, 3, 1, 0, 1},
        {0, 0, 4, 3, 0, 0, 1},  {3, 1, 0, 3, 0, 0, 1},  {3, 0, 0, 3, 0, 0, 0}, {0, 1, 0, 3, 0, 0, 0},
    };
    for (const Case &c : cases) {
        bg_w.stage = (s8)c.stage;
        bg_w.area = (s8)c.area;
        plw[0].player_number = (s8)c.f0;
        plw[1].player_number = (s8)c.f1;
        Play_Type = (u8)c.play_type;
        Player_id = 1;
        Introduce_Boss[1][1] = (u8)(c.boss_bit ? 0x80 : 0x7F);
        Introduce_Boss[0][1] = 0x80;
        EXPECT_EQ(vosk_appear_check(), c.want) << c.stage << c.area << c.f0 << c.f1 << c.play_type << c.boss_bit;
    }
}

// ---------------------------------------------------------------------------
// Scenes

TEST_F(Entrance, HoldsLastTheirFramesAndSomeOneMore) {
    struct Case {
        s16 scene, phase;
        int frames;
        std::function<void(Entrance *)> prepare;
    } cases[] = {
        {41, 1, 121, nullptr},
        {11, 1, 81, nullptr},
        {5, 1, 29, nullptr},
        {19, 1, 131, nullptr},
        {9, 2, 33, nullptr},
        {26, 1, 20, nullptr},
        {28, 4, 20, [](Entrance *t) {
             Appear_car_stop[1] = 1;
             t->em->wu.routine_no[3] = 3;
         }},
        {36, 2, 16, [](Entrance *t) { t->em->wu.cmwk[0] = 3; }},
    };
    E anim17{fr(0), fr(0), fr(0), fr(9)};
    for (int i = 0; i < 13; i++) anim17.push_back(fr(0));
    anim17.push_back(fr(255, 200));
    for (const Case &c : cases) {
        Bind({{17, anim17}});
        Scene(me, c.scene);
        if (c.prepare) c.prepare(this);
        int guard = 0;
        while (Phase(me) != c.phase && guard++ < 300) appear_player(me);
        ASSERT_EQ(Phase(me), c.phase) << c.scene;
        int n = 0;
        while (Phase(me) == c.phase && !Done(me) && n < 400) {
            appear_player(me);
            n++;
        }
        EXPECT_EQ(n, c.frames) << "scene " << c.scene;
    }
}

TEST_F(Entrance, StandingPoseHoldsWhileItsFlagIsSet) {
    // Pose 1 loops: a type-9 mark every fourth frame.
    Bind({{1, E{fr(0, 2), fr(9), fr(0), ks_fix_cd_O(1)}}, {9, E{fr(0, 3), fr(255, 200)}}});
    cs_random16 = 1;  // pose 1
    Scene(me, 1);
    Appear_flag[0] = 1;
    for (int i = 0; i < 40; i++) appear_player(me);
    EXPECT_EQ(Phase(me), 2);
    EXPECT_EQ(me->wu.char_index, 1);
    Appear_flag[0] = 0;
    int n = 0;
    u8 last = 0;
    while (Phase(me) == 2 && n++ < 10) {
        appear_player(me);
        if (Phase(me) == 2) last = me->wu.cg_type;
    }
    EXPECT_LE(n, 4);
    EXPECT_NE(last, 9) << "the pose is released on the first type-9 frame";
    EXPECT_EQ(Phase(me), 3);
    EXPECT_EQ(me->wu.char_index, 9) << "the pose's own closing animation";
    EXPECT_EQ(RunToEnd(me), 3);
    EXPECT_EQ(Appear_end, 1);
    EXPECT_EQ(me->wu.disp_flag, 1);
    EXPECT_EQ(bg_app_stop, 1);
}

TEST_F(Entrance, BossAndChallengerPlacedAtOnceWhenTheBossEntranceIsOff) {
    Pair(0, 3, 0);
    EXPECT_EQ(me->wu.routine_no[4], 17);
    EXPECT_EQ(em->wu.routine_no[4], 39);
    Vosk_Appear_Flag = 1;
    appear_player(me);
    appear_player(em);
    EXPECT_TRUE(Done(me) && Done(em));
    EXPECT_EQ(X(me), kRef - 88);
    EXPECT_EQ(X(em), kRef + 88);
    EXPECT_EQ(Appear_end, 2);
}

TEST_F(Entrance, BossEntranceWaitsForTheStageThenPlaysItsMarks) {
    Bind({{8, E{fr(0, 2), fr(2), fr(0), fr(3), fr(0), fr(255, 200)}}});
    gSeqStatus = 5;
    bg_app = 1;
    Pair(0, 3, 0);
    appear_player(me);
    EXPECT_EQ(gSeqStatus, 0);
    EXPECT_TRUE(Called("req 60"));
    for (int i = 0; i < 10; i++) appear_player(me);
    EXPECT_EQ(me->wu.cg_type, 0) << "held while the stage demo runs";
    bg_app = 0;
    appear_player(me);
    for (int i = 0; i < 10 && me->wu.cg_type != 2; i++) appear_player(me);
    EXPECT_EQ(me->vosk_ccch_go, 1);
    EXPECT_FALSE(Called("fade 170"));
    RunToEnd(me);
    EXPECT_TRUE(Called("fade 170"));
    EXPECT_TRUE(Called("standby 46"));
    EXPECT_EQ(Appear_end, 1);
}

TEST_F(Entrance, ChallengerWalksInByItsMotionRow) {
    cs_mvxy_hook = [](WORK *wk, u16) {
        wk->mvxy.a[0].sp = 4 << 16;
        wk->mvxy.d[0].sp = 0x4000;
    };
    Pair(0, 3, 0);
    appear_player(em);
    EXPECT_EQ(X(em), kRef + 512 - 2) << "the first step at half speed";
    appear_player(em);
    EXPECT_EQ(em->wu.xyz[0].cal, ((kRef + 510) << 16) - (4 << 16) - 0x4000);
    int n = RunToEnd(em);
    EXPECT_EQ(X(em), kRef + 88);
    EXPECT_EQ(em->wu.xyz[0].cal, (kRef + 88) << 16);
    EXPECT_GT(n, 2);
    EXPECT_EQ(Appear_end, 1);
}

TEST_F(Entrance, PairedEntranceHandsOverThroughRegisterZero) {
    Pair(6, 1, 2);
    ASSERT_EQ(me->wu.routine_no[4], 37);
    ASSERT_EQ(em->wu.routine_no[4], 36);
    int frames = 0;
    bool one_waited = true;
    while ((!Done(me) || !Done(em)) && frames++ < 400) {
        if (!Done(me)) appear_player(me);
        if (!Done(em)) appear_player(em);
        // The object of fighter 6's scene answers its register 0.
        if (me->wu.cmwk[0] == 1) me->wu.cmwk[0] = 2;
        if (me->wu.cmwk[0] != 3 && Phase(em) > 1) one_waited = false;
        if (!Done(em) && Phase(em) < 4) {
            EXPECT_EQ(em->wu.next_z, 20);
        }
    }
    EXPECT_TRUE(Called("M1 0"));
    EXPECT_TRUE(one_waited) << "fighter 1 moves only once register 0 is 3";
    EXPECT_EQ(X(me), kRef - 88);
    EXPECT_EQ(X(em), kRef + 88);
    EXPECT_EQ(me->wu.next_z, 20);
    EXPECT_EQ(em->wu.next_z, 30);
    EXPECT_EQ(Appear_end, 2);
}

TEST_F(Entrance, BonusScenesPlaceTheCpuAndDoNotCount) {
    em->wu.operator_ = 1;
    Pair(3, 7, 21);  // scene 24
    EXPECT_EQ(me->wu.routine_no[4], 24);
    em->wu.xyz[0].cal = 300 << 16;
    appear_player(me);
    appear_player(em);
    EXPECT_TRUE(Done(me) && Done(em));
    EXPECT_EQ(X(me), kRef - 144);
    EXPECT_EQ(X(em), 300) << "a human fighter keeps its place";
    Scene(em, 24);
    em->wu.operator_ = 0;
    appear_player(em);
    EXPECT_EQ(X(em), kRef + 168);
    Pair(3, 7, 20);  // scene 25
    appear_player(me);
    EXPECT_EQ(X(me), kRef);
    EXPECT_EQ(Appear_end, 0);
}

TEST_F(Entrance, RegisterOneFromTheStreamReleasesThePose) {
    // Animation 4: a type-9 frame before the register write, one after.
    Bind({{4, E{fr(0), fr(9), fr(0), set_reg(1, 1), fr(0), fr(9), fr(0, 50)}}, {12, E{fr(0), fr(255, 200)}}});
    Scene(me, 23);
    appear_player(me);
    appear_player(me);
    EXPECT_EQ(me->wu.cg_type, 9);
    EXPECT_EQ(me->wu.char_index, 4) << "register 1 is still clear";
    int n = 0;
    while (me->wu.char_index == 4 && n++ < 10) appear_player(me);
    EXPECT_EQ(me->wu.cmwk[1], 1);
    EXPECT_EQ(me->wu.char_index, 12);
    EXPECT_EQ(RunToEnd(me), 1);
}

TEST_F(Entrance, VehicleHidesTheFighterUntilItLetsItOut) {
    Pair(4, 5, 4);  // row 6: scene 6, 248 out
    ASSERT_EQ(me->wu.routine_no[4], 6);
    appear_player(me);
    EXPECT_TRUE(Called("C5 0 0"));
    for (int i = 0; i < 20; i++) appear_player(me);
    EXPECT_EQ(me->wu.disp_flag, 0);
    EXPECT_EQ(X(me), kRef - 248);
    demo_car_flag[0] = 1;
    appear_player(me);
    EXPECT_EQ(me->wu.disp_flag, 1);
    EXPECT_EQ(me->wu.next_z, 110);
    s16 top = 0;
    for (int i = 0; i < 41; i++) {
        appear_player(me);
        top = std::max(top, Y(me));
        EXPECT_EQ(me->wu.position_x, X(me));
    }
    EXPECT_EQ(Appear_end, 0);
    appear_player(me);  // the 42nd frame lands
    EXPECT_EQ(X(me), kRef - 88);
    EXPECT_EQ(Y(me), 0);
    EXPECT_GT(top, 0);
    EXPECT_EQ(Appear_end, 1);
    RunToEnd(me);
    EXPECT_EQ(Appear_end, 1) << "counted once";
    // Scene 27 takes the other vehicle, 40 the car.
    Scene(em, 27);
    appear_player(em);
    Scene(em, 40);
    appear_player(em);
    EXPECT_TRUE(Called("C5 1 1"));
    EXPECT_TRUE(Called("M5 1"));
}

TEST_F(Entrance, AgainstFighter12OnItsStageTheSceneFollowsTheBall) {
    Bind({{60, E{fr(0, 100)}}});
    Pair(5, 12, 12);
    ASSERT_EQ(me->wu.routine_no[4], 14);
    ASSERT_EQ(em->wu.routine_no[4], 8);
    appear_player(em);
    EXPECT_EQ(em->wu.char_index, 17);
    for (int i = 0; i < 10; i++) appear_player(me);
    EXPECT_EQ(me->vosk_ccch_go, 1);
    EXPECT_FALSE(Done(me));
    Appear_free[1] = 1;
    appear_player(me);
    EXPECT_TRUE(Done(me));
    EXPECT_EQ(Phase(me), 1);
    EXPECT_EQ(me->wu.now_koc, 0);
    EXPECT_EQ(Appear_end, 1);
    // Elsewhere it ends at once.
    Pair(5, 12, 11);
    Scene(me, 14);
    appear_player(me);
    EXPECT_TRUE(Done(me));
}

TEST_F(Entrance, FallingScenesLandOnTheFloorAndCountOnLanding) {
    appear_data_set(me, &appear_data[14]);  // scene 13 from height 384
    ASSERT_EQ(me->wu.routine_no[4], 13);
    EXPECT_EQ(Y(me), 384);
    appear_player(me);
    EXPECT_EQ(me->wu.kage_flag, 0);
    int n = 0;
    while (Appear_end == 0 && n++ < 400) {
        appear_player(me);
        EXPECT_GE(me->wu.xyz[1].cal, 0);
    }
    EXPECT_EQ(Y(me), 0);
    EXPECT_EQ(me->wu.char_index, 62);
    RunToEnd(me);
    EXPECT_EQ(Appear_end, 1);
}

// Every scene from its own row (scene 19 has none) to its hand-over: where it
// leaves the fighter, on the floor, counted once (24 and 25 never), each
// hand-shake answered as its partner would.
TEST_F(Entrance, EverySceneHandsOverOnTheFloorCountedOnce) {
    const s16 kMark = -88;
    struct Case {
        s16 scene;
        s16 x;  // from the reference, side 0
        std::function<void(Entrance *)> prepare;
    } cases[] = {
        {0, -88, nullptr},    {1, -88, nullptr},   {2, -88, nullptr},    {3, -124, nullptr},
        {4, kMark, nullptr},  {5, kMark, nullptr}, {6, kMark, [](Entrance *) { demo_car_flag[0] = 1; }},
        {7, -88, nullptr},    {8, kMark, nullptr}, {9, -88, nullptr},    {10, kMark, nullptr},
        {11, -88, nullptr},   {12, kMark, nullptr}, {13, -88, nullptr},  {14, -88, nullptr},
        {15, -128, nullptr},  {16, -88, nullptr},  {17, -88, nullptr},   {18, kMark, nullptr},
        {19, kMark, nullptr}, {20, 256, nullptr},  {21, -88, nullptr},   {22, -88, nullptr},
        {23, -88, [](Entrance *t) { t->me->wu.cmwk[1] = 1; }},
        {24, -144, nullptr},  {25, 0, nullptr},    {26, kMark, nullptr},
        {27, kMark, [](Entrance *) { demo_car_flag[0] = 1; }},
        {28, -112, [](Entrance *t) {
             Appear_car_stop[1] = 1;
             t->em->wu.routine_no[3] = 3;
         }},
        {29, kMark, [](Entrance *t) { t->me->wu.cmwk[1] = 1; }},
        {30, 256, nullptr},   {31, -64, nullptr},  {32, -258, nullptr},  {33, kMark, nullptr},
        {34, -113, nullptr},  {35, -88, nullptr},
        {36, kMark, [](Entrance *t) { t->em->wu.cmwk[0] = 3; }},
        {37, kMark, nullptr}, {38, -72, nullptr},
        {39, kMark, [](Entrance *) {
             cs_mvxy_hook = [](WORK *wk, u16) { wk->mvxy.a[0].sp = 3 << 16; };
         }},
        {40, kMark, [](Entrance *) { demo_car_flag[0] = 1; }},
        {41, -88, nullptr},
    };
    // Animation 8 carries the marks of scene 7's fall and scene 17's music;
    // animation 17 a type-9 frame after its second entry.
    E anim8{fr(0), fr(1), fr(2, 40), fr(3), fr(4), fr(0), fr(255, 200)};
    E anim17{fr(0), fr(0), fr(0), fr(9)};
    for (int i = 0; i < 13; i++) anim17.push_back(fr(0));
    anim17.push_back(fr(255, 200));
    ASSERT_EQ(sizeof cases / sizeof cases[0], (size_t)APPEAR_SCENES);
    for (const Case &c : cases) {
        Bind({{8, anim8}, {17, anim17}});
        int row = 0;
        while (row < 55 && appear_data[row].rno != c.scene) row++;
        appear_data_set(me, &appear_data[row < 55 ? row : 0]);
        Scene(me, c.scene);
        if (c.prepare) c.prepare(this);
        int frames = 0;
        while (!Done(me) && frames++ < 400) {
            appear_player(me);
            if (me->wu.cmwk[0] == 1 && c.scene == 37) me->wu.cmwk[0] = 2;  // its object's answer
        }
        ASSERT_TRUE(Done(me)) << "scene " << c.scene;
        EXPECT_EQ(X(me), kRef + c.x) << "scene " << c.scene;
        EXPECT_EQ(Y(me), 0) << "scene " << c.scene;
        EXPECT_EQ(Appear_end, c.scene == 24 || c.scene == 25 ? 0 : 1) << "scene " << c.scene;
    }
}

// Scene 29's companions and the two arrivals no other test plays: one random
// number (here the same for both draws) picks the objects, the animals and the
// arrival; variant 2 stands 216 pixels out, variant 3 drops from height 176 onto
// the mark. An opponent of fighter 7 brings companion 6 as well.
TEST_F(Entrance, Scene29PicksItsCompanionsAndArrival) {
    const struct {
        s32 r;
        s16 opponent;
        std::vector<std::string> objects;
        s16 x;
        bool dropped;
    } cases[] = {
        {2, 0, {"M0 1 2"}, -216, false},
        {3, 0, {"09 0 25", "M0 1 3"}, -88, true},
        {9, 0, {"09 0 25", "09 0 27", "M0 1 0", "M0 1 1"}, -88, false},
        {14, 7, {"09 0 27", "M0 1 6"}, -216, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.r);
        Bind({});
        em->player_number = (s8)c.opponent;
        appear_data_set(me, &appear_data[0]);
        Scene(me, 29);
        cs_random16 = c.r;
        appear_player(me);
        std::vector<std::string> objects;
        for (const std::string &l : cs_calls)
            if (l.rfind("09 ", 0) == 0 || l.rfind("M0 ", 0) == 0) objects.push_back(l);
        EXPECT_EQ(objects, c.objects);
        me->wu.cmwk[1] = 1;
        s16 highest = 0;
        int frames = 0;
        while (!Done(me) && frames++ < 400) {
            appear_player(me);
            if (Y(me) > highest) highest = Y(me);
        }
        ASSERT_TRUE(Done(me));
        EXPECT_EQ(X(me), kRef + c.x);
        EXPECT_EQ(Y(me), 0);
        EXPECT_EQ(highest >= 170, c.dropped) << highest;
    }
    cs_random16 = 0;
}

// Scene 7 against fighter 12 on its own stage: animation 17 at once, no object,
// and the scene ends with that animation; elsewhere the ordinary start.
TEST_F(Entrance, Scene7AgainstFighter12OnItsStageSkipsToItsEnd) {
    const struct {
        s8 stage;
        s16 anim;
        bool object;
    } cases[] = {{12, 17, false}, {3, 8, true}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.stage);
        Bind({{17, E{fr(0, 3), fr(255, 200)}}});
        em->player_number = 12;
        bg_w.stage = c.stage;
        Scene(me, 7);
        appear_player(me);
        EXPECT_EQ(me->wu.char_index, c.anim);
        EXPECT_EQ(Called("C8 0"), c.object);
        EXPECT_EQ(Phase(me), c.object ? 1 : 4);
        if (!c.object) {
            EXPECT_LE(RunToEnd(me), 5);
            EXPECT_TRUE(Done(me));
            EXPECT_EQ(Appear_end, 1);
        }
    }
    bg_w.stage = 0;
}

// Scenes 5 and 26 arrive facing away from the opponent and turn about on the
// type-9 frame of their closing animation (5: animation 23 from entry 9, 26:
// animation 16 from entry 3), so that either side ends at its mark facing the
// other. Scene 5 first walks past its mark, to 96 pixels out, then is put at
// 88; scene 26's screen object comes from side 0 only.
TEST_F(Entrance, ArrivalsFacingAwayTurnAboutOnTheirMark) {
    E anim23(10, fr(0));  // entries 0 to 9
    anim23.insert(anim23.end(), {fr(9), fr(0), fr(255, 200)});
    const E anim16{fr(0), fr(0), fr(0), fr(0), fr(9), fr(0), fr(255, 200)};
    const struct {
        int row;
        s16 side;
    } cases[] = {{5, 0}, {5, 1}, {29, 0}, {29, 1}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " side " << c.side);
        Bind({{23, anim23}, {16, anim16}});
        PLW *wk = c.side == 0 ? me : em;
        appear_data_set(wk, &appear_data[c.row]);
        Scene(wk, appear_data[c.row].rno);
        const s8 arriving = wk->wu.rl_flag;
        ASSERT_EQ(arriving, c.side == 0 ? 0 : 1) << "facing away from the other side";
        const s16 toward = c.side == 0 ? -1 : 1;
        bool beyond_mark = false, turned_early = false, backed = false;
        int frames = 0;
        while (!Done(wk) && frames++ < 400) {
            const s16 ph = Phase(wk), x = X(wk);
            const s8 rl = wk->wu.rl_flag;
            const bool closing = ph >= (c.row == 5 ? 3 : 5);
            appear_player(wk);
            if (Phase(wk) == ph && (X(wk) - x) * toward < 0) backed = true;
            if ((X(wk) - (kRef + toward * 88)) * toward > 0) beyond_mark = true;
            if (wk->wu.rl_flag != rl && !(closing && wk->wu.cg_type == 9)) turned_early = true;
        }
        ASSERT_TRUE(Done(wk));
        EXPECT_FALSE(turned_early) << "the turn comes on the closing animation's type-9 frame";
        EXPECT_FALSE(backed) << "always moving toward the mark";
        EXPECT_EQ(wk->wu.rl_flag, 1 - arriving);
        EXPECT_EQ(X(wk), kRef + toward * 88);
        EXPECT_EQ(Y(wk), 0);
        EXPECT_EQ(beyond_mark, c.row == 5) << "scene 5 walks to 96 pixels out";
        EXPECT_EQ(Appear_end, 1);
        EXPECT_EQ(Called("86 0"), c.row == 29 && c.side == 0);
        EXPECT_EQ(Called("SE 265"), c.row == 29);
    }
}

// Scene 18: in the mirror match of fighter 8 each side stands 59 pixels out
// with animation 16 and flies only after its first type-9 frame, its ball flag
// clear; any other fighter flies at once with its flag set. Either way the
// flight starts 8 pixels a frame along the fighter's facing, inward, away
// from its mark further out, and bends back to land on the mark in 31 frames.
TEST_F(Entrance, Scene18FliesToTheMarkAtOnceOrAfterItsMark) {
    const struct {
        const char *name;
        s16 side;
        bool mirror;
        s16 start;  // from the reference
        s8 free_flag;
    } cases[] = {
        {"mirror, side 0", 0, true, -59, 0},
        {"mirror, side 1", 1, true, 59, 0},
        {"other, side 0", 0, false, -48, 1},
        {"other, side 1", 1, false, 48, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bind({});
        PLW *wk = c.side == 0 ? me : em;
        wk->player_number = 8;
        opponent_of(wk)->player_number = c.mirror ? 8 : 3;
        appear_data_set(wk, &appear_data[21]);
        Scene(wk, 18);
        appear_player(wk);
        // The flight's set-up may carry its remainder into the position.
        EXPECT_NEAR(X(wk), kRef + c.start, 1);
        EXPECT_EQ(wk->wu.char_index, c.mirror ? 16 : 8);
        EXPECT_EQ(Appear_free[c.side], c.free_flag);
        int waited = 0;
        while (Phase(wk) == 1 && waited++ < 50) {
            appear_player(wk);
            if (Phase(wk) == 1) {
                EXPECT_EQ(X(wk), kRef + c.start) << "standing until the type-9 frame";
            }
        }
        EXPECT_EQ(waited, c.mirror ? 2 : 0) << "the default animation's type-9 frame is its second";
        ASSERT_EQ(Phase(wk), 2);
        const s16 toward = c.side == 0 ? -1 : 1;
        EXPECT_EQ(wk->wu.rl_flag, c.side == 0 ? 1 : 0) << "facing the other side";
        const s16 x0 = X(wk);
        appear_player(wk);
        EXPECT_GE((x0 - X(wk)) * toward, 7) << "the first step along the facing";
        int frames = 1;
        while (Phase(wk) == 2 && frames < 50) {
            appear_player(wk);
            frames++;
        }
        EXPECT_EQ(frames, 31);
        EXPECT_EQ(X(wk), kRef + toward * 88);
        EXPECT_EQ(Y(wk), 0);
        RunToEnd(wk);
        EXPECT_TRUE(Done(wk));
        EXPECT_EQ(Appear_end, 1);
    }
}

// Scenes 21 (when its random number and 7 is above 5) and 30 put the fighter
// out of sight 256 pixels beyond the reference on its own side's far edge,
// facing on out, and play scene 20's animation 14; scene 21 otherwise keeps
// its place and plays animation (r and 7) + 8.
TEST_F(Entrance, OutOfSightEntrancesStartBeyondTheirSidesEdge) {
    const struct {
        s16 scene, side;
        s32 r;
        s16 x;  // from the reference
        s8 rl;
        s16 anim, scene_after;
    } cases[] = {
        {21, 0, 5, -88, 1, 13, 21}, {21, 0, 6, 256, 1, 14, 20}, {21, 1, 7, -256, 0, 14, 20},
        {21, 1, 13, 88, 0, 13, 21}, {30, 0, 0, 256, 1, 14, 20}, {30, 1, 0, -256, 0, 14, 20},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " side " << c.side << " r " << c.r);
        Bind({});
        PLW *wk = c.side == 0 ? me : em;
        appear_data_set(wk, &appear_data[c.scene == 21 ? 20 : 30]);
        Scene(wk, c.scene);
        cs_random16 = c.r;
        appear_player(wk);
        EXPECT_EQ(X(wk), kRef + c.x);
        EXPECT_EQ(wk->wu.rl_flag, c.rl);
        EXPECT_EQ(wk->wu.char_index, c.anim);
        EXPECT_EQ(wk->wu.routine_no[4], c.scene_after);
        EXPECT_GT(RunToEnd(wk), 1);
        EXPECT_TRUE(Done(wk));
        EXPECT_EQ(X(wk), kRef + c.x);
        EXPECT_EQ(Appear_end, 1);
    }
    cs_random16 = 0;
}

// The scene of an opponent of fighter 12 on its stage follows fighter 12's
// ball flag: 0 keeps animating even past the animation's end, 2 plays the
// animation to its end and then ends the scene; fighter 12's own scene plays
// its animation 17 to the end.
TEST_F(Entrance, AgainstFighter12TheBallFlagDecidesTheEnd) {
    for (s8 flag : {0, 2}) {
        SCOPED_TRACE(flag);
        Bind({{60, E{fr(0, 3), fr(255, 200)}}, {17, E{fr(0, 2), fr(255, 200)}}});
        Pair(5, 12, 12);
        ASSERT_EQ(me->wu.routine_no[4], 14);
        appear_player(em);
        Appear_free[1] = flag;
        int frames = 0;
        while (!Done(me) && frames++ < 20) appear_player(me);
        EXPECT_EQ(Done(me), flag == 2);
        EXPECT_EQ(me->wu.cg_type, 255);
        EXPECT_EQ(Phase(me), flag == 2 ? 0 : 1);
        EXPECT_EQ(me->wu.now_koc, 9);
        EXPECT_EQ(Appear_end, flag == 2 ? 1 : 0);
        EXPECT_EQ(RunToEnd(em), 2);
        EXPECT_EQ(Appear_end, flag == 2 ? 2 : 1);
    }
}

// Scene 7's fall is driven by its animation: the type-1 frame starts a hop of
// 3 pixels a frame up, slowing by 0.375 a frame, the type-2 and type-3 frames
// move it and keep it on the floor once it is back, the type-4 frame ends the
// fall; the scene then ends with the animation.
TEST_F(Entrance, Scene7FallsOnItsAnimationsMarks) {
    E anim8{fr(0, 2), fr(0), fr(1)};
    for (int i = 0; i < 10; i++) anim8.push_back(fr(2));
    for (int i = 0; i < 10; i++) anim8.push_back(fr(3));
    anim8.insert(anim8.end(), {fr(4), fr(0), fr(255, 200)});
    Bind({{8, anim8}});
    appear_data_set(me, &appear_data[7]);
    Scene(me, 7);
    s16 top = 0;
    int moving = 0, landed_at = 0;
    bool marked = false;
    for (int frames = 0; frames < 100 && !Done(me); frames++) {
        appear_player(me);
        const u8 t = me->wu.cg_type;
        if (!marked) {
            EXPECT_EQ(me->wu.xyz[1].cal, 0) << "nothing moves before the type-1 frame";
            marked = me->wu.mvxy.a[1].sp != 0;
            continue;
        }
        EXPECT_GE(me->wu.xyz[1].cal, 0);
        top = std::max(top, Y(me));
        if (t == 2 || t == 3) moving++;
        if (landed_at == 0 && moving > 0 && me->wu.xyz[1].cal == 0) landed_at = moving;
        if (Phase(me) == 4) {
            EXPECT_EQ(Y(me), 0);
        }
    }
    ASSERT_TRUE(marked);
    EXPECT_EQ(top, 13) << "3 + 2.625 + ... + 0 = 13.5";
    EXPECT_EQ(landed_at, 17) << "3k - 0.1875 k (k - 1) is 0 again at k = 17";
    EXPECT_EQ(moving, 20);
    EXPECT_TRUE(Done(me));
    EXPECT_EQ(X(me), kRef - 88);
    EXPECT_EQ(Appear_end, 1);
}

// Scenes that wait for a partner hold where they are until the signal comes:
// scene 28 for the opponent's vehicle to stop and then for the opponent to be
// out of it (its phase above 2), scene 29 for its animation's register 1,
// scene 37 for its object's answer in register 0; then each plays on to its end.
TEST_F(Entrance, ScenesHoldUntilTheirPartnersSignal) {
    const struct {
        const char *name;
        s16 scene, wait_phase;
        std::function<void(Entrance *)> prepare, signal;
    } cases[] = {
        {"28, the vehicle", 28, 1, [](Entrance *t) { t->em->wu.routine_no[3] = 3; },
         [](Entrance *) { Appear_car_stop[1] = 1; }},
        {"28, the opponent", 28, 3,
         [](Entrance *t) {
             Appear_car_stop[1] = 1;
             t->em->wu.routine_no[3] = 2;
         },
         [](Entrance *t) { t->em->wu.routine_no[3] = 3; }},
        {"29", 29, 1, nullptr, [](Entrance *t) { t->me->wu.cmwk[1] = 1; }},
        {"37", 37, 2, nullptr, [](Entrance *t) { t->me->wu.cmwk[0] = 2; }},
    };
    E anim17{fr(0), fr(0), fr(0), fr(9)};
    for (int i = 0; i < 13; i++) anim17.push_back(fr(0));
    anim17.push_back(fr(255, 200));
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bind({{17, anim17}});
        int row = 0;
        while (row < 55 && appear_data[row].rno != c.scene) row++;
        ASSERT_LT(row, 55);
        appear_data_set(me, &appear_data[row]);
        Scene(me, c.scene);
        if (c.prepare) c.prepare(this);
        for (int n = 0; n < 100 && Phase(me) != c.wait_phase; n++) appear_player(me);
        ASSERT_EQ(Phase(me), c.wait_phase);
        const s16 x = X(me), anim = me->wu.char_index;
        for (int n = 0; n < 30; n++) appear_player(me);
        EXPECT_EQ(Phase(me), c.wait_phase) << "still waiting";
        EXPECT_EQ(me->wu.char_index, anim);
        EXPECT_EQ(X(me), x);
        EXPECT_FALSE(Done(me));
        c.signal(this);
        appear_player(me);
        appear_player(me);
        EXPECT_NE(Phase(me), c.wait_phase);
        RunToEnd(me);
        EXPECT_TRUE(Done(me));
        EXPECT_EQ(Appear_end, 1);
    }
}

// First frames that depend on the side or on play: scene 38 plays animation 19
// on side 0 and 20 on side 1; scene 11 asks for its sound only in play.
TEST_F(Entrance, FirstFramesBySideAndPlay) {
    const struct {
        s16 scene, side;
        s8 demo;
        s16 anim;
        bool sound;
    } cases[] = {{38, 0, 0, 19, false}, {38, 1, 0, 20, false}, {11, 0, 0, 0, false}, {11, 1, 1, 0, true}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " side " << c.side);
        Bind({});
        Demo_Flag = c.demo;
        PLW *wk = c.side == 0 ? me : em;
        Scene(wk, c.scene);
        appear_player(wk);
        EXPECT_EQ(wk->wu.char_index, c.anim);
        EXPECT_EQ(Called("pan 681 64 64 0"), c.sound);
    }
    Demo_Flag = 0;
}

void run_scene_42(void *) {
    // Animation 12 of the entrance set writes scene number 42.
    cs_reset();
    appear_fakes_reset();
    const ks_fix_chardata cd = entrance_set({{12, E{fr(0), ks_fix_cd_O(8, 4, 42), fr(0), fr(255, 100)}}});
    cs_bind(cd, 6, true);
    cs_fighter(0);
    plw[0].wu.char_index = 12;
    plw[0].wu.routine_no[4] = 3;
    for (int i = 0; i < 5; i++) appear_player(&plw[0]);
}

// Fighter 14's special entrance waits for its animation's register 0, then
// starts animation 60 of set 1 at once: its first frame ends on the frame it
// starts.
TEST_F(Entrance, SpecialEntranceStartsPastItsFirstFrame) {
    ks_fix_chardata cd = entrance_set({});
    ks_fix_cd_table &dm = cd.anim[ks_fix_cd_file_index(1)];
    ks_fix_cd_stream s;
    s.entries = {fr(0, 5), fr(20, 5), fr(255, 200)};
    if (dm.anims.size() < 61) dm.anims.resize(61, 0);
    dm.anims[60] = (int)dm.streams.size();
    dm.streams.push_back(s);
    cs_reset();
    ASSERT_TRUE(cs_bind(cd, 6, true));
    cs_fighter(0);
    me->wu.routine_no[6] = 0;
    // Until its animation sets register 0 it only animates.
    me->wu.cmwk[0] = 0;
    for (int n = 0; n < 3; n++) razmu_appear(me);
    EXPECT_NE(me->wu.char_index, 60);
    EXPECT_EQ(me->wu.routine_no[6], 0);
    EXPECT_EQ(me->wu.xyz[1].cal, 0);
    me->wu.cmwk[0] = 1;
    razmu_appear(me);
    EXPECT_EQ(me->wu.char_index, 60);
    EXPECT_EQ(me->wu.cg_type, 20);
    EXPECT_EQ(Y(me), -6);
    EXPECT_EQ(me->wu.routine_no[6], 1);
    for (int n = 0; n < 10 && me->wu.routine_no[6] == 1; n++) razmu_appear(me);
    EXPECT_EQ(me->wu.routine_no[6], 2);
}

TEST(EntranceFaults, SceneNumberPastTheTableStops) {
    ks_run_result res = ks_test_child(run_scene_42, nullptr);
    EXPECT_EQ(res.exited, 1);
    EXPECT_EQ(res.status, 1);
    EXPECT_NE(res.err.find("entrance scene number out of range"), std::string::npos) << res.err;
}

} // namespace
