// Motion math over the authored direction and unit-step tables: directions
// between points, reaching a target pixel in exactly tm frames with each
// speed profile, and the table invariants.
#include <gtest/gtest.h>
#include <string.h>

#include "CALDIR.h"
#include "OBJPOS.h"
#include "PLCNT.h"

namespace {

// Clearing the whole object first leaves speeds, accelerations and position fractions at zero, so
// a test sets just the words it is about.
WORK object_at(s16 x, s16 y) {
    WORK wk;
    memset(&wk, 0, sizeof wk);
    wk.xyz[0].disp.pos = x;
    wk.xyz[1].disp.pos = y;
    return wk;
}

// Each frame moves by the current speed and then changes the speed by the acceleration. With speed
// v and acceleration a, tm frames therefore cover tm * v + a * tm * (tm - 1) / 2, the sum the
// reach tests depend on.
void run_frames(WORK *wk, s32 tm) {
    for (s32 i = 0; i < tm; i++) {
        add_x_sub(wk);
        add_y_sub(wk);
    }
}

// Positions and speeds are 16.16 fixed point: px(1) is 65536 and 0x8000 is half a pixel.
constexpr s32 px(s32 p) { return p * 65536; }

// Directions run clockwise in 256 steps from 0 for straight up, with y growing upward. The table
// covers one quarter and the signs of the distances pick the mirror: (0, -10) looks up 3 and gives
// 128 - 3 = 125. Two equal points read entry [0][0], which is 32.
TEST(Direction, FromPointToPoint) {
    struct {
        s16 x, y;
        s16 dir;
    } cases[] = {
        {200, 0, 64}, {0, -200, 128}, {-200, 0, 192}, {0, 200, 0}, {0, 0, 32},
        // Near the origin the table is not a true arc tangent.
        {10, 0, 60}, {0, -10, 125},
        // Scaled to (125, 0) before the lookup.
        {1000, 3, 64},
    };
    for (auto &c : cases) {
        EXPECT_EQ(caldir_pos_256(0, 0, c.x, c.y), c.dir) << c.x << "," << c.y;
    }
    // The first point need not be the origin.
    EXPECT_EQ(caldir_pos_256(-50, 20, 150, 20), 64);
    // One of the 32 steps spans eight of the 256, so 64 becomes 8 and 128 becomes 16.
    EXPECT_EQ(caldir_pos_032(0, 0, 200, 0), 8);
    EXPECT_EQ(caldir_pos_032(0, 0, 0, -200), 16);
}

TEST(Direction, ThirtyTwoStepsWrapNearUp) {
    // Directions 252 to 255 lie just left of straight up: (256 - t) for a
    // quarter value t of 1 to 4.
    for (s32 t = 1; t <= 4; t++) {
        // The points are searched for in the table instead of being written down, so the test
        // holds for whichever cell contains t. The first index is the x distance and the second
        // the y distance.
        s32 found = 0;
        // Starting at 1 keeps the point strictly to the left; at 0 it would lie on the vertical
        // axis and mirror differently.
        for (s32 a = 1; a < 128 && !found; a++) {
            for (s32 b = 0; b < 128 && !found; b++) {
                if (dir_sel_table[a][b] != t) continue;
                found = 1;
                EXPECT_EQ(caldir_pos_256(0, 0, (s16)-a, (s16)b), 256 - t);
                // Divided by eight, 252 to 255 give 31.5 and more, which rounds to 32. That is one
                // past the last step and has to wrap to 0.
                EXPECT_EQ(caldir_pos_032(0, 0, (s16)-a, (s16)b), 0);
            }
        }
        EXPECT_TRUE(found) << t;
    }
}

TEST(Direction, MovesAlongSixtyFourSteps) {
    WORK wk = object_at(10, 20);
    wk.direction = 16;  // right
    // A quantity of 256 moves by one unit step. Direction 16 of 64 matches entry 64 of
    // rate_256_table, (65536, 0), which is exactly one pixel to the right.
    add_pos_dir_064(&wk, 256);
    EXPECT_EQ(wk.xyz[0].cal, px(11));
    EXPECT_EQ(wk.xyz[1].cal, px(20));
    wk.direction = 32;  // down: the y step is scaled to 50972
    add_pos_dir_064(&wk, 256);
    EXPECT_EQ(wk.xyz[1].cal, px(20) - 50972);
}

TEST(Distance, ProjectsOnTheDirection) {
    EXPECT_EQ(cal_move_quantity2(0, 0, 100, 0), 100);
    // Moving left still yields a positive distance, because the projection is taken along the
    // direction of travel.
    EXPECT_EQ(cal_move_quantity2(50, 7, -50, 7), 100);
    // The vertical unit step is 50972 instead of 65536, so 100 pixels straight up count as 77.
    EXPECT_EQ(cal_move_quantity2(0, 0, 0, 100), (100 * 50972) >> 16);
}

TEST(Forecast, HeightAndDirectionAhead) {
    WORK wk = object_at(0, 10);
    wk.mvxy.a[1].sp = px(2);
    EXPECT_EQ(cal_move_quantity3(&wk, 0), 10);
    EXPECT_EQ(cal_move_quantity3(&wk, 5), 20);
    // The forecast uses the closed form with half the square of the frames. Stepping the same four
    // frames would add 2 + 1 + 0 - 1 = 2 and end at 12, so the two must not be swapped for one
    // another.
    wk.mvxy.d[1].sp = px(-1);
    EXPECT_EQ(cal_move_quantity3(&wk, 4), 10);  // 10 + 8 - (16 >> 1)

    WORK mover = object_at(0, 0);
    mover.mvxy.a[0].sp = px(2);
    // No frames ahead means no displacement. The result is expected to be 0 here, although two
    // equal points look up 32 of 256 in the direction test.
    EXPECT_EQ(cal_move_dir_forecast(&mover, 0), 0);
    EXPECT_EQ(cal_move_dir_forecast(&mover, 10), 8);
    mover.mvxy.a[0].sp = 0;
    mover.mvxy.a[1].sp = px(-3);
    EXPECT_EQ(cal_move_dir_forecast(&mover, 10), 16);
}

TEST(Forecast, TopOfRise) {
    WORK slow = object_at(0, 30);
    // A speed below one whole pixel counts as no rise, so the present height is the answer even
    // though the speed is positive.
    slow.mvxy.a[1].sp = 0x8000;  // half a pixel a frame: no whole-pixel speed
    slow.mvxy.d[1].sp = -0x8000;
    EXPECT_EQ(cal_top_of_position_y(&slow), 30);

    WORK rising = object_at(0, 30);
    rising.mvxy.a[1].sp = px(5);
    rising.mvxy.d[1].sp = -0x8000;
    // The rise is summed frame by frame: 5 + 4.5 + ... + 1 is 27, and a last 0.5 does not show in
    // whole pixels, so 30 becomes 57. The formula v * v / 2a would give 55.
    EXPECT_EQ(cal_top_of_position_y(&rising), 57);

    WORK falling = object_at(0, 30);
    falling.mvxy.a[1].sp = px(-5);
    falling.mvxy.d[1].sp = -0x8000;
    // An object already moving down has its top behind it, so the present height comes back.
    EXPECT_EQ(cal_top_of_position_y(&falling), 30);
}

// ---- Reaching a target ------------------------------------------------------

const s16 kFrames[] = {1, 2, 10, 37};
// Both signs, zero and single pixels are covered. One pixel over 37 frames does not divide evenly,
// which exercises the handling of the remainder.
const s16 kDistances[] = {-300, -1, 0, 1, 100, 250};
const s16 kStartX = 37, kStartY = -12;

TEST(Reach, AllSpeedDataLandsOnTheTargetWithHalfAPixel) {
    for (s16 tm : kFrames)
        for (s16 d : kDistances)
            for (s16 sw = 0; sw <= 2; sw++) {
                WORK wk = object_at(kStartX, kStartY);
                // A leftover fraction and stale kop values are planted: the call has to discard
                // the first and clear the second, or the exact comparisons below fail.
                wk.xyz[0].disp.low = 0x1234;
                wk.mvxy.kop[0] = wk.mvxy.kop[1] = 5;
                s16 tx = (s16)(kStartX + d), ty = (s16)(kStartY - d);
                // The axes get profiles (0, 2), (1, 1) and (2, 0), so an axis that read the other
                // one's switch would be noticed.
                cal_all_speed_data(&wk, tm, tx, ty, sw, (s16)(2 - sw));
                EXPECT_EQ(wk.mvxy.kop[0], 0);
                EXPECT_EQ(wk.mvxy.kop[1], 0);
                run_frames(&wk, tm);
                // The comparison is exact in 16.16. Any remainder of the division must already be
                // in the start position, since the frames themselves add whole multiples of the
                // speeds.
                EXPECT_EQ(wk.xyz[0].cal, px(tx) + 0x8000) << tm << " " << d << " " << sw;
                EXPECT_EQ(wk.xyz[1].cal, px(ty) + 0x8000) << tm << " " << d << " " << sw;
            }
}

TEST(Reach, InitialSpeedKeepsTheAccelerations) {
    // The accelerations are inputs here and the speed is solved from them. For 100 pixels in 10
    // frames at -0x8000 the speed is (6553600 + 45 * 32768) / 10 = 802816.
    const s32 accels[][2] = {{0, 0}, {-0x8000, 0x1234}, {px(1), -px(2)}};
    for (s16 tm : kFrames)
        for (s16 d : kDistances)
            for (auto &acc : accels) {
                WORK wk = object_at(kStartX, kStartY);
                wk.xyz[1].disp.low = 0x7777;
                wk.mvxy.d[0].sp = acc[0];
                wk.mvxy.d[1].sp = acc[1];
                s16 tx = (s16)(kStartX + d), ty = (s16)(kStartY + 2 * d);
                cal_initial_speed(&wk, tm, tx, ty);
                EXPECT_EQ(wk.mvxy.d[0].sp, acc[0]);
                EXPECT_EQ(wk.mvxy.d[1].sp, acc[1]);
                run_frames(&wk, tm);
                // Unlike cal_all_speed_data, this one lands on the pixel itself, without the added
                // half.
                EXPECT_EQ(wk.xyz[0].cal, px(tx)) << tm << " " << d;
                EXPECT_EQ(wk.xyz[1].cal, px(ty)) << tm << " " << d;

                // The y-only form gets nonzero x words first, so that any write to the x axis
                // shows.
                WORK wy = object_at(kStartX, kStartY);
                wy.xyz[0].disp.low = 0x55;
                wy.mvxy.a[0].sp = 9;
                wy.mvxy.d[1].sp = acc[1];
                cal_initial_speed_y(&wy, tm, ty);
                EXPECT_EQ(wy.xyz[0].disp.low, 0x55);  // x untouched
                EXPECT_EQ(wy.mvxy.a[0].sp, 9);
                for (s32 i = 0; i < tm; i++) add_y_sub(&wy);
                EXPECT_EQ(wy.xyz[1].cal, px(ty)) << tm << " " << d;
            }
}

TEST(Reach, DeltaSpeedKeepsAMovingSpeed) {
    const s32 speeds[] = {0, px(3) + 0x8000, -px(1)};
    for (s16 tm : kFrames)
        for (s16 d : kDistances)
            for (s32 v : speeds)
                for (s16 sw = 0; sw <= 2; sw++) {
                    WORK wk = object_at(kStartX, kStartY);
                    wk.mvxy.a[0].sp = v;
                    wk.mvxy.a[1].sp = v;
                    // An old acceleration is planted to show that it is replaced and not added to.
                    wk.mvxy.d[0].sp = 77;
                    s16 tx = (s16)(kStartX + d), ty = (s16)(kStartY - d);
                    // For 100 pixels in 10 frames from a speed of -1 pixel, an acceleration of 2
                    // pixels fits: the frames move by 1, 3, 5 and so on up to 19, which add up to
                    // 100. At a starting speed of zero the profile given by sw has to reach the
                    // target instead.
                    cal_delta_speed(&wk, tm, tx, ty, sw, sw);
                    if (v != 0) {
                        // The kept speed is v; the new acceleration is added once.
                        EXPECT_EQ(wk.mvxy.a[0].sp, v + wk.mvxy.d[0].sp);
                    }
                    run_frames(&wk, tm);
                    EXPECT_EQ(wk.xyz[0].cal, px(tx)) << tm << " " << d << " " << v << " " << sw;
                    EXPECT_EQ(wk.xyz[1].cal, px(ty)) << tm << " " << d << " " << v << " " << sw;
                }
}

TEST(Reach, NamedValuesOfTheProfiles) {
    struct {
        s16 sw;
        s32 speed, accel, rest;
    } cases[] = {
        {0, 655360, 0, 0},
        {1, 119156, 119156, 20},
        {2, 1191560, -119156, 20},
    };
    for (auto &c : cases) {
        WORK wk = object_at(0, 0);
        cal_all_speed_data(&wk, 10, 100, 0, c.sw, 0);
        EXPECT_EQ(wk.mvxy.a[0].sp, c.speed) << c.sw;
        EXPECT_EQ(wk.mvxy.d[0].sp, c.accel) << c.sw;
        EXPECT_EQ(wk.xyz[0].cal, 0x8000 + c.rest) << c.sw;
    }
}

// With zero frames there is nothing to divide by, and the four functions differ in what they leave
// behind. The target is ignored by all of them.
TEST(Reach, NoFramesLeft) {
    WORK all = object_at(5, 6);
    all.mvxy.a[0].sp = all.mvxy.a[1].sp = 11;
    all.mvxy.d[0].sp = all.mvxy.d[1].sp = 12;
    all.mvxy.kop[0] = all.mvxy.kop[1] = 13;
    cal_all_speed_data(&all, 0, 100, 100, 1, 1);
    MVXY zero;
    memset(&zero, 0, sizeof zero);
    // The whole motion record is compared, so speed, acceleration and kop must be zero on both
    // axes.
    EXPECT_EQ(memcmp(&all.mvxy, &zero, sizeof zero), 0);
    EXPECT_EQ(all.xyz[0].cal, px(5) + 0x8000);

    WORK init = object_at(5, 6);
    init.xyz[0].disp.low = init.xyz[1].disp.low = 0x4444;
    init.mvxy.a[0].sp = init.mvxy.a[1].sp = 11;
    init.mvxy.d[0].sp = 12;
    cal_initial_speed(&init, 0, 100, 100);
    // The position stays where it is and loses its fraction. Speeds go to zero, while the
    // acceleration is kept for the caller.
    EXPECT_EQ(init.xyz[0].cal, px(5));
    EXPECT_EQ(init.xyz[1].cal, px(6));
    EXPECT_EQ(init.mvxy.a[0].sp, 0);
    EXPECT_EQ(init.mvxy.a[1].sp, 0);
    EXPECT_EQ(init.mvxy.d[0].sp, 12);

    // A flight of no frames: no y speed, the x axis untouched.
    WORK fly = object_at(5, 6);
    fly.xyz[0].disp.low = fly.xyz[1].disp.low = 0x4444;
    fly.mvxy.a[0].sp = fly.mvxy.a[1].sp = 11;
    fly.mvxy.d[1].sp = 12;
    cal_initial_speed_y(&fly, 0, 100);
    EXPECT_EQ(fly.xyz[1].cal, px(6));
    EXPECT_EQ(fly.mvxy.a[1].sp, 0);
    EXPECT_EQ(fly.mvxy.d[1].sp, 12);
    EXPECT_EQ(fly.xyz[0].cal, px(5) + 0x4444);
    EXPECT_EQ(fly.mvxy.a[0].sp, 11);

    WORK delta = object_at(5, 6);
    delta.mvxy.a[0].sp = 11;
    delta.mvxy.d[0].sp = delta.mvxy.d[1].sp = 12;
    cal_delta_speed(&delta, 0, 100, 100, 0, 0);
    // Here it is the other way round from cal_initial_speed: the speed survives and the
    // acceleration is cleared.
    EXPECT_EQ(delta.mvxy.a[0].sp, 11);
    EXPECT_EQ(delta.mvxy.d[0].sp, 0);
    EXPECT_EQ(delta.mvxy.d[1].sp, 0);
}

// ---- Tables -----------------------------------------------------------------

TEST(Tables, DirectionTableHoldsItsFixedValues) {
    // Each row fixes the first index and starts at b0 in the second. Entry [127][127] is 27 and
    // not the 32 of a plain diagonal, in keeping with unit steps whose y part is scaled to 50972.
    // A table rebuilt from a bare arc tangent would not match.
    struct {
        s32 a, b0;
        std::vector<u8> v;
    } rows[] = {
        {0, 0, {32, 21, 13, 10, 6, 5, 5, 4, 3, 3, 3, 2}},
        {1, 0, {36, 32, 22, 16, 13, 11, 10, 8, 7, 6, 6, 5}},
        {4, 0, {54, 42, 36, 32, 30, 25, 22, 19, 17, 16, 14, 13}},
        {64, 0, {64, 63, 62, 61, 60, 59, 59, 58, 57, 56, 56, 55}},
        {127, 120, {28, 27, 27, 27, 27, 27, 27, 27}},
    };
    for (auto &r : rows)
        for (size_t i = 0; i < r.v.size(); i++)
            EXPECT_EQ(dir_sel_table[r.a][r.b0 + i], r.v[i]) << r.a << "," << r.b0 + i;
    EXPECT_EQ(dir_sel_table[10][0], 60);
    EXPECT_EQ(dir_sel_table[100][0], 64);
    EXPECT_EQ(dir_sel_table[125][0], 64);
    EXPECT_EQ(dir_sel_table[0][100], 0);
}

TEST(Tables, DirectionTableIsMonotone) {
    for (s32 a = 0; a < 128; a++)
        for (s32 b = 0; b < 128; b++) {
            // ASSERT ends the test at the first bad cell, where EXPECT could print thousands of
            // lines. Staying at or below 64 keeps each entry within the quarter that gets
            // mirrored.
            ASSERT_LE(dir_sel_table[a][b], 64);
            if (b + 1 < 128) {
                // A larger y distance may turn the direction toward up (0) but not away from it;
                // the check on the first index says the same for x and 64.
                ASSERT_GE(dir_sel_table[a][b], dir_sel_table[a][b + 1]) << a << "," << b;
            }
            if (a + 1 < 128) {
                ASSERT_LE(dir_sel_table[a][b], dir_sel_table[a + 1][b]) << a << "," << b;
            }
        }
}

TEST(Tables, UnitStepsHoldTheirFixedPairsAndMirror) {
    struct {
        s32 k, x, y;
    } fixed[] = {{0, 0, 50972},      {1, 1605, 50956},   {2, 3217, 50911},  {16, 25080, 47092},
                  {32, 46340, 36042}, {64, 65536, 0},     {128, 0, -50972},  {192, -65536, 0}};
    for (auto &s : fixed) {
        EXPECT_EQ(rate_256_table[s.k][0], s.x) << s.k;
        EXPECT_EQ(rate_256_table[s.k][1], s.y) << s.k;
    }
    // One quarter determines the other three. At k of 64 the entry mirrors onto itself, which also
    // forces its y part to be 0.
    for (s32 k = 0; k <= 64; k++) {
        s32 x = rate_256_table[k][0], y = rate_256_table[k][1];
        EXPECT_EQ(rate_256_table[128 - k][0], x);
        EXPECT_EQ(rate_256_table[128 - k][1], -y);
        EXPECT_EQ(rate_256_table[(128 + k) & 255][0], -x);
        EXPECT_EQ(rate_256_table[(128 + k) & 255][1], -y);
        // For k of 0 the mirrored index would be 256, one past the end of the table.
        if (k) {
            EXPECT_EQ(rate_256_table[256 - k][0], -x);
            EXPECT_EQ(rate_256_table[256 - k][1], y);
        }
    }
    for (s32 k = 0; k < 256; k++) {
        s32 x = rate_256_table[k][0], y = rate_256_table[k][1];
        EXPECT_LE(x < 0 ? -x : x, 65536);
        EXPECT_LE(y < 0 ? -y : y, 50972);
        // Right half x >= 0, left half x <= 0; upper quarters y >= 0.
        EXPECT_EQ(k <= 128 ? x >= 0 : x <= 0, true) << k;
        // Entries 64 and 192 lie on the border between upper and lower half and pass because their
        // y part is 0.
        EXPECT_EQ((k <= 64 || k >= 192) ? y >= 0 : y <= 0, true) << k;
    }
}

}  // namespace
