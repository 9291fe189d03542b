// Quake- and hit-reactive stage pieces: the bouncing props, the falling
// pieces, the shaking and dropping pieces, the breakable piece with its
// thrown pieces, and the hanging piece with the piece under it.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <vector>

#include "OBJPOS.h"
#include "bg.h"
#include "eff11.h"
#include "eff19.h"
#include "eff25.h"
#include "eff94.h"
#include "effi4.h"
#include "hud_fakes.h"
#include "scene_fakes.h"
#include "stage_fakes.h"
#include "stage_obj.h"

namespace {

class Pieces : public ::testing::Test {
  protected:
    void SetUp() override {
        st_reset();
        bg_w.bgw[1].l_limit2 = 320;
        bg_w.bgw[1].r_limit2 = 704;
        bg_w.pos_offset = 192;
    }
};

// ---- Bouncing props.

// Runs a prop's bounce to its end; the rebound speeds it took and the
// frames from its landing to its arrival home.
struct Bounce {
    std::vector<s32> rebounds;
    int home_frames = -1;
    int frames = 0;
};
Bounce run_bounce(WORK *w) {
    Bounce b;
    int landed_at = -1;
    s16 sub = w->routine_no[2];
    bool large = w->old_rno[1] > 4;
    while (b.frames < 2000 && w->routine_no[1] == 1) {
        st_passes(1);
        b.frames++;
        s16 now = w->routine_no[2];
        if (now != sub) {
            if (!large && (now == 3 || now == 5)) b.rebounds.push_back(w->mvxy.a[1].sp);
            if (large && now == 3) landed_at = b.frames;
            if (large && now == 5) b.home_frames = b.frames - landed_at;
        }
        sub = now;
    }
    return b;
}

TEST_F(Pieces, PropsBounceInPlaceForAWeakQuake) {
    bg_w.bg_index = 1;
    ASSERT_EQ(effect_11_init(), 0);
    st_passes(1);
    bg_w.quake_y_index = 2;
    st_passes(2);
    bg_w.quake_y_index = 0;
    for (int i = 0; i < 4; i++) {
        WORK *w = st_find(11, i);
        EXPECT_EQ(w->old_rno[1], 0);
        EXPECT_EQ(w->mvxy.a[0].sp, 0);
    }
    WORK *w = st_find(11, 2);  // speed row 1
    Bounce b = run_bounce(w);
    EXPECT_EQ(b.rebounds, (std::vector<s32>{eff11_quake_speed_y_tbl2[1][1], eff11_quake_speed_y_tbl2[1][1]}));
    EXPECT_EQ(sf_x(w), 720);
    for (int f = 0; f < 3; f++) st_passes(1);
    EXPECT_EQ(w->routine_no[1], 0);
    EXPECT_EQ(w->old_rno[1], 0);
    bg_w.quake_y_index = 1;  // 1 moves nothing
    st_passes(5);
    EXPECT_EQ(w->routine_no[1], 0);
}

TEST_F(Pieces, PropsFlyOffAndHopHomeIn28FramesForAStrongQuake) {
    for (s16 index : {17, 40, 129}) {
        SetUp();
        bg_w.bg_index = 1;
        effect_11_init();
        st_passes(1);
        ef_random = {1, 0, 0, 0};
        bg_w.quake_y_index = index;
        st_passes(1);
        bg_w.quake_y_index = 0;
        WORK *w = st_find(11, 0);  // speed row 0, random odd: leftwards
        EXPECT_EQ(w->old_rno[1], 7);
        st_passes(1);
        EXPECT_EQ(w->mvxy.a[0].sp, -eff11_quake_speed_x_tbl[0][7]) << index;
        EXPECT_EQ(st_find(11, 1)->mvxy.a[0].sp, eff11_quake_speed_x_tbl[0][7]);
        Bounce b = run_bounce(w);
        EXPECT_EQ(b.home_frames, 28) << index;
        EXPECT_EQ(sf_x(w), 816);
        // The third rebound's landing is left where its fall took it, below
        // the ground line, as the middle bounce's last one is.
        EXPECT_LT(w->xyz[1].cal, 51 << 16) << index;
        EXPECT_GT(w->xyz[1].cal, (51 - 8) << 16) << index;
    }
}

// ---- Falling pieces.

TEST_F(Pieces, FallingPiecesFallForMoreDrawsInStrongerQuakes) {
    // {quake index, random values that make a piece fall}
    const std::pair<s16, std::vector<int>> cases[] = {
        {3, {4, 7, 10}}, {7, {4, 7, 10}}, {8, {0, 4, 7, 10, 13, 15}}, {14, {0, 4, 7, 10, 13, 15}},
        {15, {0, 1, 2, 4, 5, 7, 10, 11, 13, 15}}, {60, {0, 1, 2, 4, 5, 7, 10, 11, 13, 15}}};
    for (auto &c : cases) {
        std::vector<int> falls;
        for (int r = 0; r < 16; r++) {
            SetUp();
            bg_w.bg_index = 16;
            effect_19_init();
            st_passes(1);
            ef_random = std::vector<int>(7, r);
            bg_w.quake_y_index = c.first;
            st_passes(1);
            WORK *w = st_find(19, 0);
            EXPECT_EQ(w->routine_no[1], 1);
            EXPECT_EQ(w->old_rno[0], w->old_rno[1] ? eff19_wait_tbl[r] : 60);
            if (w->old_rno[1]) falls.push_back(r);
        }
        EXPECT_EQ(falls, c.second) << c.first;
    }
    SetUp();
    bg_w.bg_index = 16;
    effect_19_init();
    st_passes(1);
    bg_w.quake_y_index = 2;
    st_passes(3);
    EXPECT_EQ(st_find(19, 0)->routine_no[1], 0);
}

TEST_F(Pieces, FallenPieceBreaksAndReturnsOnceOutOfView) {
    bg_w.bg_index = 16;
    ef_anims[6] = {{4, 0, 0}, {4, 0, 3}};
    effect_19_init();
    st_passes(1);
    ef_random = std::vector<int>(7, 4);  // falls after 20 frames
    bg_w.quake_y_index = 5;
    st_passes(1);
    bg_w.quake_y_index = 0;
    WORK *w = st_find(19, 0);  // from (384, 192)
    st_passes(21);
    EXPECT_EQ(w->routine_no[1], 2);
    EXPECT_EQ(sf_y(w), 192);
    int f = 0;
    while (w->routine_no[1] == 2 && f < 200) st_passes(1), f++;
    EXPECT_LE(sf_y(w), 65);
    st_passes(8);
    EXPECT_EQ(w->disp_flag, 0);
    EXPECT_EQ(w->routine_no[1], 4);
    st_passes(10);
    EXPECT_EQ(w->routine_no[1], 4);  // still in view
    bg_w.bgw[1].wxy[0].disp.pos = 900;
    st_passes(1);
    EXPECT_EQ(w->routine_no[1], 0);
    EXPECT_EQ(w->disp_flag, 1);
    EXPECT_EQ(sf_y(w), 192);
}

// ---- Shaking and dropping pieces.

TEST_F(Pieces, DropOffPieceLeftOf452OnlyShakes) {
    bg_w.bg_index = 15;
    ASSERT_EQ(effect_94_init(1), 0);  // at x 408
    WORK *w = st_find(94, 1);
    st_passes(1);
    bg_w.quake_y_index = 4;
    for (int f = 0; f < 300; f++) {
        st_passes(1);
        ASSERT_LT(w->routine_no[2], 2);
    }
    EXPECT_EQ(sf_y(w), 75);
    // Moved right of 452 it drops off, lands 2 pixels on and ends.
    so_set_x(w, 460);
    int f = 0;
    while (w->routine_no[2] != 2 && f++ < 100) st_passes(1);
    ASSERT_EQ(w->routine_no[2], 2);
    bg_w.quake_y_index = 0;
    EXPECT_EQ(w->char_index, 47);
    while (w->routine_no[2] == 2 && f++ < 300) st_passes(1);
    EXPECT_EQ(w->char_index, 48);
    EXPECT_LE(sf_y(w), 10);
    EXPECT_GE(sf_x(w), 462);
    while (sf_count(94) && f++ < 400) st_passes(1);
    EXPECT_EQ(sf_count(94), 0);
}

TEST_F(Pieces, ShakeAgainAtTheMarkedFrameWhileTheQuakeGoesOn) {
    bg_w.bg_index = 16;
    ef_anims[10] = {{4, 0, 0}, {4, 0, 9}, {4, 0, 0}};
    effect_94_init(2);
    effect_94_init(0);
    st_passes(1);
    bg_w.quake_y_index = 4;
    st_passes(40);
    // Row 2 never finishes its shake while the quake lasts; row 0 does.
    EXPECT_EQ(st_find(94, 2)->char_index, 10);
    EXPECT_EQ(st_find(94, 2)->routine_no[2], 1);
    bg_w.quake_y_index = 0;
    st_passes(20);
    EXPECT_EQ(st_find(94, 2)->char_index, 9);
    EXPECT_EQ(st_find(94, 0)->char_index, 22);
}

TEST_F(Pieces, FallingInPieceSkipsFallsOrDropsFragments) {
    bg_w.bg_index = 7;
    effect_94_init(3);
    WORK *w = st_find(94, 3);
    st_passes(1);
    EXPECT_EQ(w->disp_flag, 0);
    ef_random = {1};  // a skipped fall: shown for eight frames
    bg_w.quake_y_index = 30;
    st_passes(1);
    bg_w.quake_y_index = 0;
    EXPECT_EQ(w->disp_flag, 1);
    st_passes(7);
    EXPECT_EQ(w->disp_flag, 1);
    st_passes(1);
    EXPECT_EQ(w->disp_flag, 0);
    EXPECT_EQ(sf_count(94), 1);
    // Random 7 after a quake above 23: three fragments, the fall from x 304.
    ef_random = {7, 2, 0, 3};
    ef_random_draws = 0;
    bg_w.quake_y_index = 24;
    st_passes(1);
    EXPECT_EQ(sf_count(94), 4);
    EXPECT_EQ(sf_x(w), 304);
    EXPECT_EQ(sf_y(w), 272);
    st_passes(1);
    bg_w.quake_y_index = 0;
    for (int f = 0; f < 100 && w->routine_no[2] == 2; f++) st_passes(1);
    EXPECT_EQ(sf_y(w), 16);
    EXPECT_EQ(w->char_index, 3);
    // Lies while in view; leaves with the view, then waits for a quake.
    for (int f = 0; f < 30; f++) {
        st_passes(1);
        ASSERT_EQ(w->disp_flag, 1) << f;
        ASSERT_EQ(w->routine_no[2], 3) << f;
        ASSERT_EQ(sf_y(w), 16) << f;
    }
    bg_w.bgw[1].l_limit2 = 600;
    bg_w.bgw[1].r_limit2 = 1000;
    st_passes(40);
    EXPECT_EQ(w->disp_flag, 0);
    EXPECT_EQ(w->routine_no[2], 0);
    EXPECT_EQ(sf_count(94), 1);  // the fragments ended out of view

    SetUp();
    bg_w.bg_index = 7;
    effect_94_init(3);
    st_passes(1);
    ef_random = {7};
    bg_w.quake_y_index = 23;  // not above 23: no fragments
    st_passes(1);
    EXPECT_EQ(sf_count(94), 1);
    // Another draw that falls, after a strong quake: the fall of its column, no fragments.
    SetUp();
    bg_w.bg_index = 7;
    effect_94_init(3);
    w = st_find(94, 3);
    st_passes(1);
    ef_random = {2};
    bg_w.quake_y_index = 24;
    st_passes(1);
    EXPECT_EQ(sf_count(94), 1);
    EXPECT_EQ(w->routine_no[2], 2);
    EXPECT_EQ(sf_x(w), 320);
}

// ---- The breakable piece and its thrown pieces.

TEST_F(Pieces, KnockedIntoTheBreakablePieceItVanishesAndThrowsItsPieces) {
    bg_w.bg_index = 15;
    ef_anims[7] = {{4, 0, 0}, {4, 0, 1}, {4, 0, 0}};
    ef_anims[8] = {{4, 0, 0}, {4, 0, 1}};
    ASSERT_EQ(effect_25_init(0), 0);
    WORK *w = st_find(25, 0);
    st_passes(2);
    EXPECT_EQ(w->disp_flag, 1);
    EXPECT_EQ(sf_count(27), 0);
    ef_calls.clear();
    hf_eff_hit = 1;
    st_passes(1);
    hf_eff_hit = 0;
    EXPECT_NE(std::find(ef_calls.begin(), ef_calls.end(), "eff_hit 0"), ef_calls.end());  // its test mode
    ASSERT_EQ(sf_count(27), 3);
    // Piece 2 of the first table flies 120 frames at (-1.5, 6.0), falling by 0.5.
    WORK *fly = nullptr;
    for (int i = 0; i < 128; i++) {
        WORK *p = EFFECT_SLOT(i);
        if (p->be_flag && p->id == 27 && p->direction == 2) fly = p;
    }
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(sf_x(fly), 160 - 40);
    EXPECT_EQ(sf_y(fly), 32 + 22);
    EXPECT_EQ(fly->mvxy.a[0].sp, -0x18000);
    EXPECT_EQ(fly->mvxy.a[1].sp, 0x60000);
    EXPECT_EQ(fly->mvxy.d[1].sp, -0x8000);
    s32 x0 = fly->xyz[0].cal;
    int moved = 0;
    while (fly->be_flag && fly->routine_no[0] <= 1 && moved < 500) {
        s32 before = fly->xyz[0].cal;
        st_passes(1);
        if (fly->xyz[0].cal != before) moved++;
    }
    EXPECT_EQ(moved, 120);
    EXPECT_EQ(fly->xyz[0].cal, x0 - 120 * 0x18000);
    st_passes(5);
    // The broken piece is gone; the other two pieces lie on their marked frame.
    EXPECT_EQ(sf_count(25), 0);
    EXPECT_EQ(sf_count(27), 2);
    st_passes(200);
    EXPECT_EQ(sf_count(27), 2);
    for (int i = 0; i < 128; i++) {
        WORK *p = EFFECT_SLOT(i);
        if (p->be_flag && p->id == 27) {
            EXPECT_EQ(p->cg_type, 1);
        }
    }

    // The next round of the match: its count stands, so it is not made visible.
    SetUp();
    bg_w.bg_index = 15;
    eff_hit_flag[0] = 1;
    effect_25_init(0);
    ef_draws.clear();
    st_passes(4);
    EXPECT_EQ(sf_count(25), 0);
    EXPECT_TRUE(ef_draws.empty());
}

// ---- The hanging piece and the piece under it.

TEST_F(Pieces, HangingPieceBumpedThenTouchedFallsAndTheOneUnderItBreaks) {
    bg_w.bg_index = 15;
    ef_anims[24] = {{4, 0, 0}, {4, 0, 1}, {4, 0, 1}, {4, 0, 0}};
    ASSERT_EQ(effect_I4_init(), 0);
    WORK *i4 = st_find(184, 1), *j6 = st_find(196, 3);
    ASSERT_NE(i4, nullptr);
    ASSERT_NE(j6, nullptr);
    st_passes(2);
    // A bump that ends without a second touch: it can be bumped again.
    st_hit2[0] = 1;
    st_passes(1);
    st_hit2[0] = 0;
    EXPECT_EQ(i4->char_index, 24);
    EXPECT_EQ(eff_hit_flag[1], 1);
    st_passes(20);
    EXPECT_EQ(i4->routine_no[1], 0);
    EXPECT_EQ(i4->type, 1);
    EXPECT_EQ(eff_hit_flag[1], 0);
    // Bumped, then touched by box 2 on a marked frame.
    st_hit2[0] = 1;
    st_passes(1);
    st_hit2[0] = 0;
    st_passes(4);  // the first marked frame
    EXPECT_EQ(i4->type, 2);
    st_hit2[2] = 1;
    st_passes(1);
    st_hit2[2] = 0;
    EXPECT_EQ(i4->char_index, 26);
    st_passes(10);
    EXPECT_EQ(i4->routine_no[0], 2);
    EXPECT_EQ(j6->routine_no[0], 2);
    hf_eff_hit = 1;
    st_passes(1);
    hf_eff_hit = 0;
    int pieces = 0;
    for (int i = 0; i < 128; i++) {
        WORK *p = EFFECT_SLOT(i);
        if (p->be_flag && p->id == 27 && p->type == 1) pieces++;
    }
    EXPECT_EQ(pieces, 3);
    st_passes(2);
    EXPECT_EQ(j6->routine_no[0], 4);
    EXPECT_EQ(j6->char_index, 3);
    st_hit2[0] = st_hit2[2] = 1;
    st_passes(10);
    EXPECT_EQ(i4->routine_no[0], 2);  // stays down

    // The next round: both are made in their final form.
    SetUp();
    bg_w.bg_index = 15;
    eff_hit_flag[1] = 1;
    eff_hit_flag[3] = 1;
    effect_I4_init();
    st_passes(1);
    EXPECT_EQ(st_find(184, 1)->routine_no[0], 2);
    EXPECT_EQ(st_find(196, 3)->routine_no[0], 4);
    EXPECT_EQ(st_find(196, 3)->char_index, 3);
}

TEST_F(Pieces, AHardTouchOnTheBumpsLastFrameStillBringsItDown) {
    bg_w.bg_index = 15;
    ef_anims[24] = {{2, 0, 0}};  // no marked frame before its end
    effect_I4_init();
    WORK *i4 = st_find(184, 1);
    st_passes(2);
    st_hit2[0] = 1;
    st_passes(1);  // bumped
    st_hit2[0] = 0;
    st_hit2[2] = 1;
    st_passes(1);  // an unmarked frame: nothing
    EXPECT_EQ(i4->char_index, 24);
    st_passes(2);  // the last frame, then one more
    EXPECT_EQ(i4->char_index, 26);
    EXPECT_EQ(i4->type, 2);
    EXPECT_EQ(i4->routine_no[1], 2);
}

TEST_F(Pieces, AHardHitBringsTheHangingPieceDownAtOnce) {
    bg_w.bg_index = 15;
    effect_I4_init();
    WORK *i4 = st_find(184, 1);
    st_passes(2);
    st_hit2[2] = 1;
    st_passes(1);
    st_hit2[2] = 0;
    EXPECT_EQ(i4->char_index, 25);
    st_passes(10);
    EXPECT_EQ(i4->routine_no[0], 2);
    EXPECT_EQ(i4->routine_no[1], 99);
}

}  // namespace
