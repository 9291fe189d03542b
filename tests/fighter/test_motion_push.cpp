// Motion records, body push and field limits on hand-set fighter records.
#include <gtest/gtest.h>

#include "support/ks_test_run.h"
#include <string.h>

#include "CHARID.h"
#include "PLS01.h"
#include "basics_fakes.h"

namespace {

// Speeds and positions are fixed point with 16 fraction bits, so 65536 is one pixel.
constexpr s32 kPx = 65536;

// An all-zero record faces left (rl_flag 0), stands at the origin without speed and has no motion
// table, so each test sets only the fields it needs.
WORK blank_work() {
    WORK w;
    memset(&w, 0, sizeof w);
    return w;
}

// The push is what each of the two fighters moves: an overlap of 20 gives 8 each, so 16 of the 20
// pixels go in one call. An overlap of 1 moves nobody.
TEST(Motion, PushPerFighterForAnOverlap) {
    const s16 overlap[] = {1, 2, 3, 5, 8, 9, 15, 16, 20, 100, 0};
    const s16 push[] = {0, 1, 1, 1, 2, 2, 4, 6, 8, 40, 0};
    for (size_t i = 0; i < sizeof overlap / sizeof overlap[0]; i++) {
        EXPECT_EQ(meri_case_switch(overlap[i]), push[i]) << "overlap " << overlap[i];
    }
}

// The speed runs 2, 1.25, 0.5 pixels; the next step would give -0.25, so speed and acceleration
// are both cleared. Clearing the acceleration keeps the axis at rest on later frames.
TEST(Motion, RuleOneStopsTheAxisWhenTheSpeedCrossesZero) {
    WORK w = blank_work();
    w.mvxy.a[0].sp = 2 * kPx;
    w.mvxy.d[0].sp = -kPx * 3 / 4;
    w.mvxy.kop[0] = 1;
    cal_mvxy_speed(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, kPx * 5 / 4);
    cal_mvxy_speed(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, kPx / 2);
    cal_mvxy_speed(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, 0);
    EXPECT_EQ(w.mvxy.d[0].sp, 0);

    // A speed of 0 counts as positive: a negative acceleration stops at once.
    w = blank_work();
    w.mvxy.d[1].sp = -kPx;
    w.mvxy.kop[1] = 1;
    cal_mvxy_speed(&w);
    EXPECT_EQ(w.mvxy.a[1].sp, 0);
    EXPECT_EQ(w.mvxy.d[1].sp, 0);
}

// The two axes run under different rules in the same calls, which shows that each reads its own
// kop. In three steps x goes 1, 0, -1, -2, while y stays at 1 despite its acceleration.
TEST(Motion, RuleZeroKeepsAddingAndOtherRulesKeepTheSpeed) {
    WORK w = blank_work();
    w.mvxy.a[0].sp = kPx;
    w.mvxy.d[0].sp = -kPx;
    w.mvxy.kop[0] = 0;
    w.mvxy.a[1].sp = kPx;
    w.mvxy.d[1].sp = -kPx;
    w.mvxy.kop[1] = 2;
    for (int i = 0; i < 3; i++) cal_mvxy_speed(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, -2 * kPx);
    EXPECT_EQ(w.mvxy.d[0].sp, -kPx);
    EXPECT_EQ(w.mvxy.a[1].sp, kPx);
}

TEST(Motion, GroundReboundX) {
    WORK w = blank_work();
    // Half of 0.5 is 0.25 pixel; its whole part is raised to 1, giving 1.25, and the direction is
    // turned.
    w.mvxy.a[0].sp = kPx / 2;
    w.mvxy.d[0].sp = 0x1234;
    w.mvxy.a[1].sp = 3 * kPx;  // acceleration y 0: y untouched
    remake_mvxy_PoGR(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, -(kPx + kPx / 4));  // whole part 0 became 1, fraction kept
    EXPECT_EQ(w.mvxy.d[0].sp, 0);
    EXPECT_EQ(w.mvxy.a[1].sp, 3 * kPx);

    // A halved speed of a whole pixel or more is kept as it is.
    w = blank_work();
    w.mvxy.a[0].sp = 5 * kPx + kPx / 2;
    remake_mvxy_PoGR(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, -(2 * kPx + 3 * kPx / 4));

    w = blank_work();
    // A negative x speed takes another path: it is scaled to 30 percent without changing sign,
    // -131072 to -39321, and the acceleration stays.
    w.mvxy.a[0].sp = -2 * kPx;
    w.mvxy.d[0].sp = 0x1234;
    remake_mvxy_PoGR(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, -39321);  // x 30 / 100 truncated toward zero
    EXPECT_EQ(w.mvxy.d[0].sp, 0x1234);  // and nothing more
}

TEST(Motion, GroundReboundY) {
    WORK w = blank_work();
    // The y speed is scaled only while the y acceleration is not 0. Setting it once is enough,
    // because the first call leaves it in place for the second.
    w.mvxy.d[1].sp = -0x8000;
    w.mvxy.a[1].sp = 2 * kPx;
    remake_mvxy_PoGR(&w);
    EXPECT_EQ(w.mvxy.a[1].sp, 104857);  // rising: x 80 / 100
    w.mvxy.a[1].sp = -2 * kPx;
    remake_mvxy_PoGR(&w);
    EXPECT_EQ(w.mvxy.a[1].sp, -13107);  // falling: x 10 / 100
}

TEST(Motion, AirReboundOnlyTurnsAFall) {
    WORK w = blank_work();
    // The fall of 3 pixels comes back as 30 percent upward: 196608 x 30 / 100 is 58982 after
    // truncation. A rising speed passes through unchanged.
    w.mvxy.a[1].sp = -3 * kPx;
    remake_mvxy_PoSB(&w);
    EXPECT_EQ(w.mvxy.a[1].sp, 58982);  // +0.9 pixel
    w.mvxy.a[1].sp = 2 * kPx;
    remake_mvxy_PoSB(&w);
    EXPECT_EQ(w.mvxy.a[1].sp, 2 * kPx);
}

TEST(Motion, MovesAlongTheFacing) {
    WORK w = blank_work();
    w.mvxy.a[0].sp = 2 * kPx;
    w.mvxy.a[1].sp = kPx;
    // The x speed is relative to the facing and is subtracted when rl_flag is 0; y ignores the
    // facing. Turning round and moving again therefore brings x back to 0.
    add_mvxy_speed(&w);  // facing left
    EXPECT_EQ(w.xyz[0].cal, -2 * kPx);
    EXPECT_EQ(w.xyz[1].cal, kPx);
    w.rl_flag = 1;
    add_mvxy_speed(&w);
    EXPECT_EQ(w.xyz[0].cal, 0);

    w = blank_work();
    w.rl_flag = 1;
    w.mvxy.a[0].sp = -kPx;
    add_mvxy_speed_exp(&w, 3);
    EXPECT_EQ(w.xyz[0].cal, -21845);  // truncated toward zero
    // A third of the speed truncates to 21845 in either direction, so the same move with the
    // facing turned cancels exactly. Rounding down would leave a remainder.
    w.rl_flag = 0;
    add_mvxy_speed_exp(&w, 3);
    EXPECT_EQ(w.xyz[0].cal, 0);

    w = blank_work();
    w.mvxy.a[0].sp = kPx;
    // The record still faces left, yet a positive speed moves it right, since this variant ignores
    // rl_flag.
    add_mvxy_speed_no_use_rl(&w);
    EXPECT_EQ(w.xyz[0].cal, kPx);

    w = blank_work();
    // The arguments are in 1/256 pixel, so 256 is one pixel and 512 two; x still follows the
    // facing.
    add_mvxy_speed_direct(&w, 256, 512);
    EXPECT_EQ(w.xyz[0].disp.pos, -1);
    EXPECT_EQ(w.xyz[1].disp.pos, 2);
    w.rl_flag = 1;
    add_mvxy_speed_direct(&w, 256, 0);
    EXPECT_EQ(w.xyz[0].cal, 0);
}

TEST(Motion, LoadsAndAddsTableRows) {
    // A row holds speed, acceleration and rule for x, then the same for y. Speeds and
    // accelerations are in 1/256 pixel, so -64 loads as a quarter pixel, negative.
    s16 table[2][6] = {{1, 2, 3, 4, 5, 6}, {256, -64, 1, 512, -128, 7}};
    WORK w = blank_work();
    w.move_xy_table = &table[0][0];
    setup_mvxy_data(&w, 1);
    EXPECT_EQ(w.mvxy.index, 1);
    EXPECT_EQ(w.mvxy.a[0].sp, kPx);
    EXPECT_EQ(w.mvxy.d[0].sp, -kPx / 4);
    EXPECT_EQ(w.mvxy.kop[0], 1);
    EXPECT_EQ(w.mvxy.a[1].sp, 2 * kPx);
    EXPECT_EQ(w.mvxy.d[1].sp, -kPx / 2);
    EXPECT_EQ(w.mvxy.kop[1], 7);

    // Adding a row sums only the speeds and accelerations, each times 256. The index and both
    // rules are replaced: kop[0] goes from 1 to 3, not to 4.
    add_to_mvxy_data(&w, 0);
    EXPECT_EQ(w.mvxy.index, 0);
    EXPECT_EQ(w.mvxy.a[0].sp, kPx + 256);
    EXPECT_EQ(w.mvxy.d[0].sp, -kPx / 4 + 512);
    EXPECT_EQ(w.mvxy.kop[0], 3);
    EXPECT_EQ(w.mvxy.a[1].sp, 2 * kPx + 1024);
    EXPECT_EQ(w.mvxy.d[1].sp, -kPx / 2 + 1280);
    EXPECT_EQ(w.mvxy.kop[1], 6);

    // The short form has no rules in its data: the four values are speed and acceleration for x,
    // then for y, and the rules come as the last two arguments.
    const s16 easy[4] = {256, 1, 2, 3};
    setup_move_data_easy(&w, easy, 9, 8);
    EXPECT_EQ(w.mvxy.a[0].sp, kPx);
    EXPECT_EQ(w.mvxy.a[1].sp, 512);
    EXPECT_EQ(w.mvxy.d[1].sp, 768);
    EXPECT_EQ(w.mvxy.kop[0], 9);
    EXPECT_EQ(w.mvxy.kop[1], 8);
    EXPECT_EQ(w.mvxy.index, 0);  // kept

    reset_mvxy_data(&w);
    // Or-ing the fields gives 0 only if every one of them is 0, so a single check covers all four.
    EXPECT_EQ(w.mvxy.a[0].sp | w.mvxy.a[1].sp | w.mvxy.d[0].sp | w.mvxy.d[1].sp, 0);
    EXPECT_EQ(w.mvxy.kop[0] | w.mvxy.kop[1], 0);
}

TEST(Motion, RowsStayInsideATableFromAFile) {
    // Set 6's motion table of two rows, as the load check records it: the
    // rows it holds load and add; the next row, from either entry point,
    // stops the program instead of reading past the table.
    static s16 table[3][6] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {99, 99, 99, 99, 99, 99}};
    basics_reset();
    CharSetExtent &x = char_set_extent[6];
    x.begin[11] = (u8 *)table;
    // The extent is in bytes: two rows of six 16-bit values. The third row exists in memory but
    // lies outside this size, so only the recorded extent can stop row 2.
    x.size[11] = 2 * 12;
    WORK w = blank_work();
    w.charset_id = 6;
    w.move_xy_table = &table[0][0];
    setup_mvxy_data(&w, 1);
    EXPECT_EQ(w.mvxy.a[0].sp, 7 * 256);
    add_to_mvxy_data(&w, 0);
    EXPECT_EQ(w.mvxy.a[0].sp, 8 * 256);
    EXPECT_EQ(move_xy_row(&w, 1), &table[1][0]);
    const struct {
        const char *what;
        void (*step)(void *);
    } rows[] = {
        {"load", [](void *wp) { setup_mvxy_data((WORK *)wp, 2); }},
        {"add", [](void *wp) { add_to_mvxy_data((WORK *)wp, 2); }},
        {"far past", [](void *wp) { setup_mvxy_data((WORK *)wp, 0xFFFF); }},
    };
    // A row outside the table ends the program with status 1, so each step is run through
    // ks_test_child and judged by its status and message.
    for (const auto &r : rows) {
        ks_run_result res = ks_test_child(r.step, &w);
        EXPECT_EQ(res.status, 1) << r.what;
        EXPECT_EQ(res.err, "stopped: motion row outside its table\n") << r.what;
    }
    // A work without a motion table stops too, naming that.
    w.move_xy_table = nullptr;
    ks_run_result res = ks_test_child([](void *wp) { setup_mvxy_data((WORK *)wp, 0); }, &w);
    EXPECT_EQ(res.err, "stopped: motion row without a table\n");
    // The extents are global, so the entry is emptied again; otherwise later tests using set 6
    // would be bounded by this table.
    x.begin[11] = nullptr;
    x.size[11] = 0;
}

TEST(Motion, KnockBackRowByTypeAndWeight) {
    // [type][weight class][six values]
    static s16 rows[3][4][6];
    // Each value spells out its own cell: 213 is type 2, weight class 1, value 3. A wrong index in
    // any dimension shows in the number.
    for (int t = 0; t < 3; t++)
        for (int c = 0; c < 4; c++)
            for (int v = 0; v < 6; v++) rows[t][c][v] = (s16)(t * 100 + c * 10 + v);
    basics_reset();
    parabora_own_table[5] = (u32 *)rows;
    WORK w = blank_work();
    // dm_plnum picks the attacker's table, dm_butt_type the block of four weight classes in it and
    // weight_level the row, so type 2 with class 1 starts at 210.
    w.dm_plnum = 5;
    w.dm_butt_type = 2;
    w.weight_level = 1;
    setup_butt_own_data(&w);
    EXPECT_EQ(w.mvxy.index, 2);
    EXPECT_EQ(w.mvxy.a[0].sp, 210 * 256);
    EXPECT_EQ(w.mvxy.d[0].sp, 211 * 256);
    EXPECT_EQ(w.mvxy.kop[0], 212);
    EXPECT_EQ(w.mvxy.a[1].sp, 213 * 256);
    EXPECT_EQ(w.mvxy.d[1].sp, 214 * 256);
    EXPECT_EQ(w.mvxy.kop[1], 215);

    // A table from a file is bounded by the types its load check counted.
    CharSetExtent &x = char_set_extent[plid_data[5]];
    x.begin[24] = (u8 *)rows;
    // The limit here is a number of types, not bytes. With a count of 2, types 0 and 1 load and
    // type 2 stops, although the array has a third block.
    x.count[24] = 2;
    ks_run_result r = ks_test_child([](void *wp) { setup_butt_own_data((WORK *)wp); }, &w);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "stopped: knock-back type outside the attacker's table\n");
    w.dm_butt_type = 1;
    setup_butt_own_data(&w);
    EXPECT_EQ(w.mvxy.a[0].sp, 110 * 256);
    x.begin[24] = nullptr;

    w.dm_weight = 2;
    EXPECT_EQ(get_weight_point(&w), 4);
    w.dm_weight = 0;
    w.weight_level = 3;
    EXPECT_EQ(get_weight_point(&w), 0);
}

// ---------------------------------------------------------------------------
// Body push

UNK_6 push_box = {{-20, 40, 0, 80}};
// A box of zeros marks a fighter that takes no part in the body push.
UNK_6 no_push_box = {{0, 0, 0, 0}};

// Sets the old height equal to the new one and gives the fighter the normal push box, so a test
// that wants another box must assign it after this call.
void place(int side, s16 x, s16 y, s8 facing_right) {
    plw[side].wu.xyz[0].disp.pos = x;
    plw[side].wu.xyz[1].disp.pos = y;
    plw[side].wu.old_pos[1] = y;
    plw[side].wu.rl_flag = facing_right;
    plw[side].wu.h_hos = &push_box;
}

s16 x_of(int side) { return plw[side].wu.xyz[0].disp.pos; }

TEST(BodyPush, NoPushWithoutBoxOrOverlap) {
    basics_reset();
    place(0, 100, 0, 0);
    place(1, 90, 0, 1);
    // Leftover values: the check has to reset both flags even when it returns without pushing
    // anyone.
    plw[0].hos_em_flag = plw[1].hos_em_flag = 7;
    // The overlap comes from this fake and not from the positions or boxes, so it must be set for
    // each case and stays until changed.
    fake_overlap = 20;
    plw[1].wu.h_hos = &no_push_box;
    check_body_touch();
    EXPECT_EQ(plw[0].hos_em_flag, 0);
    EXPECT_EQ(plw[1].hos_em_flag, 0);
    EXPECT_EQ(x_of(0), 100);

    plw[1].wu.h_hos = &push_box;
    fake_overlap = 0;
    plw[0].hos_em_flag = 7;
    check_body_touch();
    EXPECT_EQ(plw[0].hos_em_flag, 0);
    EXPECT_EQ(x_of(1), 90);
}

TEST(BodyPush, OverlapOnTheFloorPushesBothAndAnEdgeHoldsOne) {
    basics_reset();
    place(0, 100, 0, 0);
    place(1, 90, 0, 1);
    ichikannkei = 1;
    fake_overlap = 20;
    check_body_touch();
    // An overlap of 20 moves each fighter by 8: the one on the right from 100 to 108, the other
    // from 90 to 82. Flag 2 marks the right-hand fighter and 1 the left-hand one.
    EXPECT_EQ(x_of(0), 108);
    EXPECT_EQ(x_of(1), 82);
    EXPECT_EQ(plw[0].hos_em_flag, 2);
    EXPECT_EQ(plw[1].hos_em_flag, 1);

    plw[0].micchaku_flag = 1;  // in the right edge
    // The fighter held by the edge does not move, and the other still moves only its own 8 pixels,
    // from 82 to 74; it does not take over the held one's share.
    check_body_touch();
    EXPECT_EQ(x_of(0), 108);
    EXPECT_EQ(x_of(1), 74);
    EXPECT_EQ(plw[0].hos_em_flag, 2);
}

TEST(BodyPush, SameXOnTheFloorFollowsTheRelationBeforeTheMove) {
    for (u8 rel : {0, 1}) {
        basics_reset();
        // Both have the same x, height and facing, so only the stored relation can decide: 1 puts
        // fighter 0 on the right. An overlap of 9 then moves each by 2.
        place(0, 100, 0, 1);
        place(1, 100, 0, 1);
        ichikannkei = rel;
        fake_overlap = 9;
        check_body_touch();
        EXPECT_EQ(x_of(0), rel ? 102 : 98);
        EXPECT_EQ(x_of(1), rel ? 98 : 102);
    }
}

struct AirCase {
    const char *name;
    s16 x0, y0;
    s8 r0;
    s16 x1, y1;
    s8 r1;
    int fighter_0_right;
};

// The larger x is on the right. With equal x, facing apart decides, then the facing of the only
// fighter on the floor; if both are up, fighter 0 counts as left.
TEST(BodyPush, AirborneFightersGoByPositionThenTies) {
    const AirCase cases[] = {
        {"by x", 50, 60, 1, 60, 0, 0, 0},
        {"by x, other way", 70, 0, 0, 60, 30, 1, 1},
        {"equal x, facing apart: the one facing left is right", 60, 20, 0, 60, 0, 1, 1},
        {"equal x, facing apart, mirrored", 60, 20, 1, 60, 0, 0, 0},
        {"same facing, fighter 0 on the floor facing left", 60, 0, 0, 60, 20, 0, 1},
        {"same facing, fighter 1 on the floor facing right", 60, 20, 1, 60, 0, 1, 1},
        {"same facing, fighter 1 on the floor facing left", 60, 20, 0, 60, 0, 0, 0},
        {"same facing, both up", 60, 20, 0, 60, 30, 0, 0},
    };
    for (const AirCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        place(0, c.x0, c.y0, c.r0);
        place(1, c.x1, c.y1, c.r1);
        ichikannkei = (u8)!c.fighter_0_right;  // must not be consulted
        fake_overlap = 5;
        check_body_touch();
        EXPECT_EQ(plw[0].hos_em_flag, c.fighter_0_right ? 2 : 1);
        EXPECT_EQ(plw[1].hos_em_flag, c.fighter_0_right ? 1 : 2);
        EXPECT_EQ(x_of(0), c.x0 + (c.fighter_0_right ? 1 : -1));
    }
}

struct PosCase {
    const char *name;
    s16 x1, y1;
    s8 r1;
    s16 x2, y2;
    s8 r2;
    // The expected result: 1 when the first work counts as the one on the right.
    s16 right;
};

TEST(BodyPush, WorkPosition) {
    const PosCase cases[] = {
        {"larger x", 10, 0, 1, 5, 0, 1, 1},
        {"smaller x", 5, 0, 0, 10, 0, 0, 0},
        {"16-bit difference", 32767, 0, 1, -32768, 0, 0, 0},
        {"equal, p1 faces left", 5, 0, 0, 5, 0, 1, 1},
        {"equal, p1 faces right", 5, 0, 1, 5, 0, 0, 0},
        {"same facing, only p1 down, faces left", 5, 0, 0, 5, 9, 0, 1},
        {"same facing, only p1 down, faces right", 5, 0, 1, 5, 9, 1, 0},
        {"same facing, only p2 down, faces right", 5, 9, 1, 5, 0, 1, 1},
        {"same facing, only p2 down, faces left", 5, 9, 0, 5, 0, 0, 0},
        {"same facing, both down", 5, 0, 0, 5, 0, 0, 0},
        {"same facing, both up", 5, 3, 0, 5, 9, 0, 0},
    };
    // The x difference is taken in 16 bits: 32767 minus -32768 wraps to -1, so the first work
    // counts as left despite its larger x.
    for (const PosCase &c : cases) {
        SCOPED_TRACE(c.name);
        WORK a = blank_work(), b = blank_work();
        a.xyz[0].disp.pos = c.x1;
        a.xyz[1].disp.pos = c.y1;
        a.rl_flag = c.r1;
        b.xyz[0].disp.pos = c.x2;
        b.xyz[1].disp.pos = c.y2;
        b.rl_flag = c.r2;
        EXPECT_EQ(check_work_position(&a, &b), c.right);
    }
}

// ---------------------------------------------------------------------------
// Field limits

struct EdgeCase {
    const char *name;
    // which selects the edge: 1 is the right one, 0 the left one.
    s16 fighter, x, edge, which;
    // amari is the signed correction that was applied to x: negative away from the right edge,
    // positive away from the left.
    s16 new_x, amari;
    u8 micchaku, hos_fi;
    s32 result;
};

// The limit is the edge moved inward by the half width: 300 - 32 = 268 on the right, 100 + 28 =
// 128 on the left. Exactly at the limit the fighter counts as touching, with no correction; past
// it, x is put back, so 275 becomes 268 with -7 left in hosei_amari.
TEST(FieldLimits, ClampAgainstEitherEdge) {
    const EdgeCase cases[] = {
        // fighter 0: half width 32
        {"right, clear", 0, 263, 300, 1, 263, 0, 0, 0, 1},
        {"right, touching", 0, 268, 300, 1, 268, 0, 1, 0, 0},
        {"right, beyond", 0, 275, 300, 1, 268, -7, 1, 1, 0},
        // fighter 2: half width 28
        {"left, clear", 2, 129, 100, 0, 129, 0, 0, 0, 1},
        {"left, touching", 2, 128, 100, 0, 128, 0, 2, 0, 0},
        {"left, body 10 past the edge", 2, 118, 100, 0, 128, 10, 2, 2, 0},
    };
    for (const EdgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        PLW *pl = &plw[0];
        pl->player_number = c.fighter;
        pl->wu.xyz[0].disp.pos = c.x;
        // A quarter pixel on top of the limit still counts as touching with a correction of 0, so
        // the comparison goes by whole pixels.
        pl->wu.xyz[0].disp.low = 0x4000;
        // Leftover values that no case expects, so the call must write all three fields even when
        // the fighter is clear of the edge.
        pl->micchaku_flag = 9;
        pl->hos_fi_flag = 9;
        pl->hosei_amari = 99;
        EXPECT_EQ(set_field_hosei_flag(pl, c.edge, c.which), c.result);
        EXPECT_EQ(pl->wu.xyz[0].disp.pos, c.new_x);
        EXPECT_EQ(pl->hosei_amari, c.amari);
        EXPECT_EQ(pl->micchaku_flag, c.micchaku);
        EXPECT_EQ(pl->hos_fi_flag, c.hos_fi);
    }
}

} // namespace
