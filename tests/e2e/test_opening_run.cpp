// The opening movie in the built program. On the synthetic disc
// every opening picture (block) is one flat colour of its own, taken from the
// opening's colour file through the colour RAM, so a picture of a frame tells
// which block each layer cell shows, where, and with which tint. Each case
// runs the attract loop from the start to one frame inside a shot, a few
// frames away from its cuts, and reads two points of the game screen: (96,
// 112), in cell [1][0] of a layer at its home position, and (288, 112), in
// cell [2][0]. Layer 1 lies behind layer 0, and the flat blocks hide it.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot.h"
#include "fixtures/ks_fix_boot_game.h"

namespace {
enum { NOTHING = 0, TOLERANCE = 2, PICTURE_W = 640 };
const unsigned UNTINTED = 0xFFFFFFFFu;

struct rgb {
    int r, g, b;
};

struct shot_case {
    int frame;
    int shot;             // for the reader: the shot the frame lies in
    int left, right;      // the blocks under the two points; NOTHING: black
    unsigned tint;        // 0xAARRGGBB the cells are multiplied by
};

std::string imported_program(const std::string &dir) {
    return ks_e2e_imported_program(dir, ks_fix_boot_game_tables(false));
}

// The colour a block shows: its picture's colour-RAM colour as the renderer
// takes it (each 5-bit channel times 8), times the tint.
rgb expected(int block, unsigned tint) {
    if (block == NOTHING) return {0, 0, 0};
    uint16_t c = ks_fix_boot_opening_colour(block - 1);
    int ch[3] = {(c >> 10 & 31) * 8, (c >> 5 & 31) * 8, (c & 31) * 8};
    int t[3] = {(int)(tint >> 16 & 255), (int)(tint >> 8 & 255), (int)(tint & 255)};
    return {ch[0] * t[0] / 255, ch[1] * t[1] / 255, ch[2] * t[2] / 255};
}

// The pixel of a 640x480 picture at a game-screen point: the game's 384 by
// 224 drawn 5/3 as wide and twice as high, its 448 lines centred in 480.
// r is -1 when the file is no such picture.
rgb game_pixel(const std::string &f, int gx, int gy) {
    const unsigned char *px = ks_e2e_picture_640x480(f);
    if (!px) return {-1, 0, 0};
    int x = gx * PICTURE_W / 384, y = 16 + gy * 2;
    const unsigned char *p = px + ((size_t)y * PICTURE_W + x) * 3;
    return {p[0], p[1], p[2]};
}

bool near(rgb a, rgb b) {
    return abs(a.r - b.r) <= TOLERANCE && abs(a.g - b.g) <= TOLERANCE && abs(a.b - b.b) <= TOLERANCE;
}

std::string text(rgb c) {
    char s[32];
    snprintf(s, sizeof s, "(%d, %d, %d)", c.r, c.g, c.b);
    return s;
}

// One picture of frame f (even), the run ended through a one-frame rollback
// test just past it.
std::string picture_of(const std::string &program, const std::string &dir, int f) {
    std::vector<std::string> env = ks_e2e_env({
        "KS_SHOT_EVERY=2:" + dir,
        "KS_SHOT_FROM=" + std::to_string(f),
        "KS_SHOT_TO=" + std::to_string(f),
        ks_e2e_rollback_at(f + 5, 1),
    });
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ks_e2e_expect_exit_zero(r);
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    return ks_test_read_file(dir + ks_e2e_shot_name(f));
}

void check_shots(const char *tag, const std::vector<shot_case> &cases) {
    std::string dir = ks_test_temp_dir(tag);
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    for (const shot_case &c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + ", shot " + std::to_string(c.shot));
        std::string pic = picture_of(program, dir, c.frame);
        rgb left = game_pixel(pic, 96, 112), right = game_pixel(pic, 288, 112);
        ASSERT_GE(left.r, 0) << "no picture";
        EXPECT_TRUE(near(left, expected(c.left, c.tint))) << "left: " << text(left) << ", block " << c.left << " is "
                                                          << text(expected(c.left, c.tint));
        EXPECT_TRUE(near(right, expected(c.right, c.tint))) << "right: " << text(right) << ", block " << c.right
                                                            << " is " << text(expected(c.right, c.tint));
    }
    ks_test_remove_unless_kept(dir);
}
}  // namespace

// Shaking shots set their own two blocks, flipped ones included (the flip
// does not move a block to the other cell); shot 21 empties the right cell;
// shot 8 holds its silhouettes and flashes them through its tints, entry 1
// and 3 (equal) on this frame.
TEST(OpeningPictures, ShakingShotsShowTheirOwnBlocks) {
    check_shots("opening_shake", {
                                     {560, 1, 48, 49, UNTINTED},
                                     {690, 4, 53, 52, UNTINTED},
                                     {720, 8, 65, 66, 0xFF00A0B0},
                                     {888, 21, 56, NOTHING, UNTINTED},
                                     {1456, 55, 77, 78, UNTINTED},
                                     {1858, 75, 84, 83, UNTINTED},
                                 });
}

// A still shot of the frame-timed scene, the zoom of shot 58 settled back,
// the drift of shot 68 and the zoom-out of shot 88.
TEST(OpeningPictures, StillZoomedAndDriftingShots) {
    check_shots("opening_still", {
                                     {1316, 42, 36, 37, UNTINTED},
                                     {1530, 58, 5, 6, UNTINTED},
                                     {1720, 68, 22, 23, UNTINTED},
                                     {2110, 88, 20, 21, UNTINTED},
                                 });
}

// The pan of shot 64 across its three blocks (both points in the middle one
// once the layer has moved half a block), and the two rows of blocks: shot
// 89's lower row (cells [1][1], [2][1]) at its start, shot 90's upper row at
// its start and its lower row once the layer has sunk by a third of a block.
TEST(OpeningPictures, PansAndRowsMoveTheirBlocksAcross) {
    check_shots("opening_pan", {
                                   {1612, 64, 13, 14, UNTINTED},
                                   {1652, 64, 14, 14, UNTINTED},
                                   {2164, 89, 30, 31, UNTINTED},
                                   {2196, 90, 28, 29, UNTINTED},
                                   {2230, 90, 26, 27, UNTINTED},
                               });
}

// Whole-state rollbacks of 60 frames across two scene cuts: into scene 2
// (about frame 583) and into scene 7 (about frame 1188), whose first frame
// gives the opening clock an extra tick.
TEST(OpeningRun, RollbacksAcrossSceneCutsComeOutTheSame) {
    std::string dir = ks_test_temp_dir("opening_rollback");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    for (int from : {560, 1160}) {
        SCOPED_TRACE("from frame " + std::to_string(from));
        ks_run_result r = ks_test_run(program, {}, ks_e2e_env({ks_e2e_rollback_at(from, 60)}), 300);
        ks_e2e_expect_exit_zero(r);
        EXPECT_NE(r.err.find(ks_e2e_rollback_same_line(60)), std::string::npos) << r.err;
    }
    ks_test_remove_unless_kept(dir);
}
