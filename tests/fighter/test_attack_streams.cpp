// The attack state on the whole game library: normals, specials and taunts
// driven frame by frame through Player_attack over attack (set 4) and
// special (set 5) animations from the character-data writer, with motion rows
// whose speeds tell which row was loaded.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "PLCNT.h"
#include "PLPAT.h"
#include "PLS03.h"
#include "fight_setup.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;

// A frame of `ctr` game frames with drawing priority class `prio`.
ks_fix_cd_entry fr(uint8_t type, uint8_t ctr = 1, uint16_t prio = 0) {
    ks_fix_cd_entry e = ks_fix_cd_A(type, ctr, 1);
    e.f.se = (uint16_t)(prio << 2);
    return e;
}

// Frames of the given types, one game frame each, then the end held.
E frames(std::initializer_list<uint8_t> types) {
    E e;
    for (uint8_t t : types) e.push_back(fr(t));
    e.push_back(fr(255, 200));
    return e;
}

// Motion row n: n + 1 pixels a frame along, 4 up falling by half a pixel.
const int kRows = 40;
s32 row_speed(int n) { return (n + 1) << 16; }

void put_table(ks_fix_chardata &cd, int koc, const std::vector<E> &anims) {
    if (anims.empty()) return;
    ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(koc)];
    t.streams.clear();
    t.anims.clear();
    for (const E &e : anims) {
        ks_fix_cd_stream s;
        s.entries = e;
        t.streams.push_back(s);
    }
    for (int i = 0; i < 48; i++) t.anims.push_back(i < (int)anims.size() ? i : 0);
}

struct AttackStreams : ::testing::Test {
    PLW *me = &plw[0];
    PLW *em = &plw[1];
    AS as{};

    // The minimal fight set with the given attack and special animations.
    static ks_fix_chardata Set(const std::vector<E> &set4, const std::vector<E> &set5) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        put_table(cd, 4, set4);
        put_table(cd, 5, set5);
        cd.mvxy.clear();
        for (int n = 0; n < kRows; n++) cd.mvxy.push_back({(int16_t)((n + 1) * 256), 0, 0, 1024, -128, 0});
        return cd;
    }
    void Bind(const std::vector<E> &set4, const std::vector<E> &set5) { BindData(Set(set4, set5)); }
    void BindData(const ks_fix_chardata &cd) {
        ASSERT_TRUE(fight_setup(cd));
        memset(wcp, 0, sizeof wcp);
        for (int i = 0; i < 2; i++) {
            plw[i].wu.target_adrs = &plw[1 - i].wu;
            plw[i].cp = &wcp[i];
            plw[i].as = &as;
        }
        Place(me, 200, 0);
        Place(em, 300, 0);
        em->wu.my_priority = 40;
    }
    static void Place(PLW *wk, s16 x, s16 y) {
        wk->wu.xyz[0].cal = x << 16;
        wk->wu.xyz[1].cal = y << 16;
        wk->wu.position_x = x;
        wk->wu.position_y = y;
    }
    void Start(int fighter, s16 routine, AS a) {
        me->player_number = (s8)fighter;
        as = a;
        me->wu.routine_no[1] = 4;
        me->wu.routine_no[2] = routine;
        me->wu.routine_no[3] = 0;
        me->wu.rl_waza = 1;
    }
    void Frame() { Player_attack(me); }
    s16 X() const { return me->wu.xyz[0].disp.pos; }
    s16 Y() const { return me->wu.xyz[1].disp.pos; }
    s16 Phase() const { return me->wu.routine_no[3]; }
};

TEST_F(AttackStreams, NormalHandsOverOnTypeTwentyAndDrawsByPriorityClass) {
    Bind({E{fr(0, 1, 0), fr(20, 1, 1), fr(0, 1, 2), fr(20, 1, 1), fr(255, 200)}}, {});
    for (s16 r : {0, 11, 12, 13}) {
        Start(3, r, AS{0, 0, 0});
        Frame();
        EXPECT_EQ(me->wu.next_z, 40 - 3);
        Frame();
        EXPECT_EQ(me->wu.routine_no[2], 4) << r;
        EXPECT_EQ(me->wu.next_z, 40 + 1);
        Frame();
        EXPECT_EQ(me->wu.next_z, 40 - 7);
        Frame();
        EXPECT_EQ(me->wu.routine_no[2], 1) << "routine 4 hands over to 1";
    }
}

TEST_F(AttackStreams, RisingAttackMovesOnlyFromItsFirstRow) {
    // Fighter 2's routine 17: rows added on 25, loaded on 20, the flight row on 30.
    Bind({}, {frames({0, 0, 0, 0, 25, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    Start(2, 17, AS{2, 0, 11});
    me->wu.mvxy.a[0].sp = 5 << 16;  // left over from before the move
    for (int i = 0; i < 4; i++) Frame();  // the start, three plain frames
    EXPECT_EQ(X(), 200) << "no movement before the first row";
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 0) << "the motion is cleared at the start";
    Frame();  // type 25: row 2 added
    EXPECT_EQ(X(), 200);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, row_speed(2));
    Frame();  // type 20: row 3 loaded after the step by row 2
    EXPECT_EQ(X(), 203);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, row_speed(3));
    Frame();  // type 30: the flight row
    EXPECT_EQ(me->wu.mvxy.a[0].sp, row_speed(11));
    EXPECT_EQ(me->wu.mvxy.index, 11);
    EXPECT_EQ(Phase(), 3);
    int n = 0;
    while (Phase() == 3 && n++ < 60) Frame();
    EXPECT_EQ(Phase(), 4) << "landed";
    EXPECT_EQ(Y(), 0);
}

TEST_F(AttackStreams, SlideKeepsToTheFloorUntilItsJump) {
    // Fighter 3's routine 20 from row 2: slide rows lose their rise, a stop
    // holds the fighter in place, the jump takes its row whole and loads the
    // next one in the air.
    Bind({}, {frames({0, 30, 0, 30, 0, 21, 0, 20, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    Start(3, 20, AS{2, 0, 0});
    me->wu.mvxy.a[0].sp = 5 << 16;  // left over from before the move
    // Position, phase and the x speed held after each frame.
    const struct {
        s16 x, y, phase;
        s32 vx;
    } steps[] = {
        {200, 0, 1, 0},             // the start: motion cleared
        {203, 0, 3, row_speed(2)},  // type 30: row 2 flat, its speed applied once
        {206, 0, 3, row_speed(2)},
        {209, 0, 3, row_speed(3)},  // type 30 again: row 3 flat, taken after this step
        {213, 0, 3, row_speed(3)},
        {217, 0, 1, 0},             // type 21: the last step, then everything stops
        {217, 0, 1, 0},
        {222, 4, 2, row_speed(4)},  // type 20: row 4 whole, its speeds applied once
        {227, 8, 2, row_speed(5)},  // type 20 in the air: row 5, taken after this step
    };
    for (const auto &s : steps) {
        Frame();
        const int f = (int)(&s - steps);
        EXPECT_EQ(X(), s.x) << "frame " << f;
        EXPECT_EQ(Y(), s.y) << "frame " << f;
        EXPECT_EQ(Phase(), s.phase) << "frame " << f;
        EXPECT_EQ(me->wu.mvxy.a[0].sp, s.vx) << "frame " << f;
    }
    EXPECT_EQ(me->wu.mvxy.index, 6);
    int n = 0;
    while (Phase() == 2 && n++ < 60) Frame();
    EXPECT_EQ(Phase(), 1) << "landed back into the slide's phase";
    EXPECT_EQ(Y(), 0);
}

TEST_F(AttackStreams, RisingJumpsEndOnlyOnExactlyThreePunches) {
    // Fighter 4's routine 19: a type-40 frame held while the buttons are read.
    Bind({}, {E{fr(0), fr(40, 10), fr(255, 200)}});
    for (u16 buttons : {0x170, 0x30, 0x70}) {
        Start(4, 19, AS{2, 0, 9});
        Frame();
        wcp[0].sw_new = buttons;
        Frame();
        Frame();
        const bool ends = buttons == 0x70;
        EXPECT_EQ(me->wu.routine_no[1], ends ? 0 : 4) << std::hex << buttons;
        EXPECT_EQ(me->wu.routine_no[2], ends ? 6 : 19) << std::hex << buttons;
    }
}

TEST_F(AttackStreams, AimedJumpArrivesBeforeTheOpponent) {
    // Fighter 4's routine 28, aiming row 2: against fighter 4, 64 pixels before
    // it at height 40; against fighter 1, 48 before at 48; in 23 frames.
    E flight{fr(0), fr(30)};
    for (int i = 0; i < 40; i++) flight.push_back(fr(0));
    flight.push_back(fr(255, 200));
    Bind({}, {flight});
    const struct {
        s8 opponent;
        s16 before, height;
    } cases[] = {{4, 64, 40}, {1, 48, 48}};
    for (const auto &c : cases) {
        Start(4, 28, AS{2, 0, 5});
        em->player_number = c.opponent;
        Frame();
        Frame();  // the aim frame
        ASSERT_EQ(Phase(), 2);
        // The aim frame took the first of the 23 steps.
        for (int i = 0; i < 22; i++) Frame();
        EXPECT_EQ(X(), 300 - c.before) << (int)c.opponent;
        // The aim frame applies the speeds without the acceleration, so a
        // decelerating rise ends a few pixels above the aimed height.
        EXPECT_NEAR(Y(), c.height, 4) << (int)c.opponent;
        Place(me, 200, 0);
    }
}

TEST_F(AttackStreams, LeapAttackFlightByOutcome) {
    // Common routine 10 with row 5 (6 pixels a frame): the flight starts on
    // the type-20 frame; the outcome of the hit changes it.
    Bind({}, {frames({0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    const struct {
        u8 got;
        s16 phase;
        s32 vx;
        bool stops_y;
        int held;
    } cases[] = {
        {0x01, 4, row_speed(5) / 4, false, 0},   // hit: a quarter
        {0x10, 3, row_speed(5) / 4, true, 2},    // guarded: hangs two frames
        {0x40, 4, -row_speed(5) / 2, true, 0},   // parried: half back
    };
    for (const auto &c : cases) {
        Start(5, 10, AS{0, 0, 5});
        Place(me, 200, 20);
        Frame();
        Frame();
        ASSERT_EQ(Phase(), 2);
        me->wu.hf.hit.player = c.got;
        Frame();
        EXPECT_EQ(Phase(), c.phase) << std::hex << (int)c.got;
        EXPECT_EQ(me->wu.mvxy.a[0].sp, c.vx) << std::hex << (int)c.got;
        if (c.stops_y) {
            EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);
        }
        const s32 x = me->wu.xyz[0].cal;
        for (int i = 0; i < c.held; i++) {
            Frame();
            EXPECT_EQ(me->wu.xyz[0].cal, x) << "held in the air";
        }
        Frame();
        EXPECT_NE(me->wu.xyz[0].cal, x);
        me->wu.hf.hit.player = 0;
    }
}

TEST_F(AttackStreams, TauntPowerUpOnItsMarkAndCapped) {
    // Fighter 0's taunt (routine 30): the power-up on the type-64 frame.
    Bind({}, {frames({0, 64, 0, 0})});
    for (int taunts = 1; taunts <= 2; taunts++) {
        Start(0, 30, AS{0, 0, 0});
        for (int i = 0; i < 6; i++) Frame();
    }
    EXPECT_EQ(me->tk_dageki, 16);
    EXPECT_EQ(me->tk_nage, 8);
    EXPECT_EQ(me->tk_kizetsu, 2);
}

TEST_F(AttackStreams, ChargeStepsItsAnimationExtraByRapidInput) {
    // Fighter 2's routine 21: the charge animation is set 8, animation 13,
    // reached from the special's stream.
    ks_fix_chardata cd = Set({}, {E{fr(0), ks_fix_cd_O(3, 8, 13, 1)}});
    // The charge, long enough to count steps.
    E charge;
    for (int i = 0; i < 120; i++) charge.push_back(fr(0));
    charge.push_back(fr(255, 200));
    ks_fix_cd_table &t8 = cd.anim[ks_fix_cd_file_index(8)];
    t8.streams.assign(1, ks_fix_cd_stream{});
    t8.streams[0].entries = charge;
    t8.anims.assign(16, 0);
    BindData(cd);
    const struct {
        s16 lgp;
        int extra;
    } cases[] = {{0, 0}, {6, 3}, {13, 4}, {14, 5}, {30, 5}};
    for (const auto &c : cases) {
        Start(2, 21, AS{0, 0, 0});
        wcp[0].lgp = c.lgp;
        Frame();
        Frame();  // onto the charge
        ASSERT_EQ(me->wu.now_koc, 8);
        ASSERT_EQ(me->wu.char_index, 13);
        const s16 before = me->wu.cg_ix;
        Frame();
        const s16 len = me->wu.cgd_type;
        EXPECT_EQ((me->wu.cg_ix - before) / len, 1 + c.extra) << c.lgp;
    }
}

} // namespace
