// The objects of the screens between fights: the winner quote.
#include <gtest/gtest.h>

#include <string.h>

#include "PLCNT.h"
#include "SYS_sub.h"
#include "bg.h"
#include "effb8.h"
#include "host/ks_system.h"
#include "hud_fakes.h"
#include "scene_fakes.h"
#include "sel_pl.h"

namespace {

// ---- Winner quote --------------------------------------------------------

class WinnerQuote : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        old_mes_no2 = old_mes_no3 = old_mes_no_pl = mes_already = 0;
        My_char[0] = 3;
        My_char[1] = 7;
    }
    // Creates a quote for winner side 0 and answers the entry chosen.
    s16 pick(std::vector<int> draws) {
        ef_random = draws;
        ef_random_draws = 0;
        EXPECT_EQ(effect_B8_init(0, 60), 0);
        effect_work_init();
        return mes_already;
    }
};

TEST_F(WinnerQuote, GeneralPicksDifferFromTheLastTwo) {
    Country = 4;
    // Repeats, neighbours and wrap-arounds of the modulo-8 draw.
    const int draws[] = {0, 0, 0, 1, 1, 0, 7, 7, 6, 6, 7, 3, 4, 3, 4, 5, 13, 21, 2, 2, 1, 1, 2, 9, 0};
    s16 last = -1, before = -1;
    for (int d : draws) {
        s16 e = pick({d, 1, 1});
        ASSERT_GE(e, 20) << d;
        ASSERT_LE(e, 27) << d;
        EXPECT_NE(e, last) << d;
        EXPECT_NE(e, before) << d;
        EXPECT_EQ(test_mes_no, e);
        EXPECT_EQ(ef_random_draws, 1) << "no coin outside Country 1";
        before = last;
        last = e;
    }
    EXPECT_EQ(old_mes_no2, last - 20);
    EXPECT_EQ(old_mes_no3, before - 20);
}

TEST_F(WinnerQuote, CountryOneAddressesTheLoserOnAnOddCoinButNotTheSameOpponentTwice) {
    Country = 1;
    EXPECT_EQ(pick({1}), 7);
    EXPECT_EQ(old_mes_no_pl, 7);
    EXPECT_EQ(test_pl_no, 3);
    // The same opponent again: a general quote from the next draw.
    EXPECT_EQ(pick({3, 5}), 25);
    EXPECT_EQ(old_mes_no_pl, 25);
    // An even coin: a general quote.
    EXPECT_EQ(pick({2, 2}), 22);
    // A different opponent after a general one: addressed again.
    EXPECT_EQ(pick({5}), 7);
}

TEST_F(WinnerQuote, LaidOutOnTheThirtiethFrameThenSlidesInAndStops) {
    Country = 4;
    bg_w.bgw[0].wxy[0].disp.pos = 100;
    bg_w.bgw[0].wxy[1].disp.pos = 20;
    ef_random = {4};
    ASSERT_EQ(effect_B8_init(0, 60), 0);
    WORK *w = sf_find(118);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(((WORK_Other *)w)->master_player, 3);
    sf_passes(4, 29);
    EXPECT_TRUE(ef_draw_recs.empty());
    hf_pass(4);
    ASSERT_EQ(ef_draw_recs.size(), 1u);
    EXPECT_EQ(ef_draw_recs[0].kind, "draw3");
    EXPECT_GT(ef_draw_recs[0].glyphs.size(), 3u);
    EXPECT_EQ(ef_draw_recs[0].x, 268);
    EXPECT_EQ(ef_draw_recs[0].y, 35);
    EXPECT_EQ(ef_draw_recs[0].z, 35);
    EXPECT_EQ(w->my_mts, 12);
    EXPECT_EQ(mes_timer, 55);
    std::vector<int> xs;
    for (int f = 0; f < 22; f++) {
        hf_pass(4);
        xs.push_back(ef_draw_recs.back().x);
    }
    for (int f = 0; f < 20; f++) EXPECT_EQ(xs[f], 268 - 16 * (f + 1)) << f;
    EXPECT_EQ(xs[19], 100 - 152);
    EXPECT_EQ(xs[21], 100 - 152);

    // The result screen's group kill: hidden at once, freed two frames on.
    Suicide[2] = 1;
    ef_draw_recs.clear();
    hf_pass(4);
    hf_pass(4);
    EXPECT_EQ(hf_count(118), 1);
    hf_pass(4);
    EXPECT_EQ(hf_count(118), 0);
    EXPECT_TRUE(ef_draw_recs.empty());
}

TEST_F(WinnerQuote, OnlineOutsideCountryOneKeepsToTheGeneralQuotes) {
    // The online flag never rises in this program; its clamp still holds.
    hf_online_flag = 1;
    Country = 4;
    ef_random = {1, 1};
    ASSERT_EQ(effect_B8_init(0, 4), 0);
    EXPECT_EQ(mes_already, 7);
    sf_passes(4, 2);
    EXPECT_EQ(mes_already, 20);
    ASSERT_FALSE(ef_draw_recs.empty());
}

}  // namespace
