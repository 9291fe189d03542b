// The special KO finishes.
#include <gtest/gtest.h>

#include <algorithm>

#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "bg.h"
#include "effd3.h"
#include "hud_fakes.h"

namespace {

// Searches the call log the fakes keep. rfind(p, 0) can match only at position 0, so this counts
// lines that begin with p, not lines that contain it. The count runs from the last time the log
// was emptied.
int count_prefix(const std::string &p) {
    return (int)std::count_if(ef_calls.begin(), ef_calls.end(), [&](const std::string &s) { return s.rfind(p, 0) == 0; });
}

// One frame runs list 3 and then list 4. A change made by a work in list 4 is therefore seen by
// list 3 only on the next frame, which the frame counts below depend on.
void frame() {
    hf_pass(3);
    hf_pass(4);
}

TEST(BlackFinish, TwoBlackFramesThenTheSpriteAndTheKoMessage) {
    hf_reset();
    Conclusion_Flag = 0;
    plw[0].wu.disp_flag = plw[1].wu.disp_flag = 1;
    // Animation 49 lasts 5 frames here. The large sprite appears on frame 3, so it ends on frame
    // 8.
    ef_anims[49] = {{5, 1, 0}};
    ASSERT_EQ(0, effect_D3_init(1));
    frame();
    EXPECT_EQ(1, akebono_flag);
    EXPECT_EQ(1, Pause_Hit_Marks);
    EXPECT_EQ(0, plw[0].wu.disp_flag);
    EXPECT_EQ(0, hf_count(20));
    frame();
    EXPECT_EQ(0, hf_count(20));
    frame();
    EXPECT_EQ(1, hf_count(20));
    EXPECT_EQ(2, hf_count(219));
    int f = 3;
    // f already counts the three frames run above. The limit of 100 stops the loop if the
    // controller, id 133, is never freed.
    while (hf_count(133) && f < 100) {
        frame();
        f++;
        // Between the sprite's end and the controller's own release the hit marks must already be
        // running again.
        if (hf_count(20) == 0 && hf_count(133)) {
            EXPECT_EQ(0, Pause_Hit_Marks);
        }
    }
    EXPECT_EQ(1, Conclusion_Flag);
    EXPECT_EQ(0, Conclusion_Type);
    EXPECT_EQ(1, count_prefix("center 0"));
    EXPECT_EQ(1, plw[0].wu.disp_flag);
    EXPECT_EQ(0, akebono_flag);
    EXPECT_EQ(0, hf_count(219));
    // The sprite ends on frame 8; the controller sees it on 9 and is freed on 11.
    EXPECT_EQ(11, f);
}

TEST(BlackFinish, TheLowerTextSitsOnePixelLeftForAWinnerFacingRight) {
    struct Case {
        s16 winner;
        s8 rl;
        s16 x;
    } cases[] = {{0, 1, 191}, {0, 0, 192}, {1, 1, 191}, {1, 0, 192}};
    for (const Case &c : cases) {
        hf_reset();
        Winner_id = c.winner;
        plw[c.winner].wu.rl_flag = c.rl;
        // The loser faces the other way, so a text placed by the wrong fighter's facing would miss
        // its expected x.
        plw[c.winner ^ 1].wu.rl_flag = (s8)!c.rl;
        ef_anims[49] = {{5, 1, 0}};
        ASSERT_EQ(0, effect_D3_init(1));
        for (int f = 0; f < 3; f++) frame();
        ASSERT_EQ(2, hf_count(219));
        // Of the two texts, type 1 is the lower one at y 24 and follows the winner's facing; the
        // other stays at 192, 8 in all four cases.
        for (int i = 0; i < 128; i++) {
            WORK *t = EFFECT_SLOT(i);
            if (!t->be_flag || t->id != 219) continue;
            EXPECT_EQ(t->position_x, t->type == 1 ? c.x : 192) << c.winner << " " << (int)c.rl;
            EXPECT_EQ(t->position_y, t->type == 1 ? 24 : 8) << c.winner << " " << (int)c.rl;
        }
    }
}

TEST(BlackFinish, NoSlotForTheLargeSpriteEndsTheWaitAtOnce) {
    hf_reset();
    effect_D3_init(1);
    frame();
    frame();
    // Takes every slot left after the second black frame, just before the sprite would be made on
    // the third.
    while (pull_effect_work(4) != -1) {
    }
    for (int f = 0; f < 5; f++) frame();
    EXPECT_EQ(0, hf_count(133));
    EXPECT_EQ(1, count_prefix("center 0"));
    EXPECT_EQ(0, Pause_Hit_Marks);
}

TEST(WhiteFinish, FlashesRisingWhiteAndFullWhite) {
    hf_reset();
    ef_random = std::vector<int>(16, 0);
    ASSERT_EQ(0, effect_D3_init(0));
    std::vector<std::string> panels;
    int g8_max = 0, flag_frames = 0;
    for (int f = 0; f < 200 && hf_count(133); f++) {
        // The log is emptied before each frame, so a panel line found afterwards belongs to that
        // frame alone. A frame that draws no panel is stored as an empty string.
        ef_calls.clear();
        frame();
        flag_frames += akebono_flag;
        auto it = std::find_if(ef_calls.begin(), ef_calls.end(), [](const std::string &s) { return s.rfind("panel", 0) == 0; });
        panels.push_back(it == ef_calls.end() ? "" : it->substr(6, 8));
        g8_max = std::max(g8_max, hf_count(168));
        if (!akebono_flag) {
            EXPECT_EQ(0, hf_count(168));
        }
    }
    std::vector<std::string> want;
    const char *flash[5] = {"ffffffff", "10ffffff", "ffffffff", "10ffffff", "ffffffff"};
    for (auto c : flash) want.insert(want.end(), 4, c);
    // The first rising colour comes with the flying sprites and shows for one
    // frame only; the rest hold their 10 frames.
    want.push_back("10ffffff");
    const char *rise[6] = {"28ffffff", "40ffffff", "60ffffff", "88ffffff", "b0ffffff", "d8ffffff"};
    for (auto c : rise) want.insert(want.end(), 10, c);
    want.insert(want.end(), 21, "ffffffff");
    want.push_back("");
    ASSERT_LE(want.size(), panels.size());
    EXPECT_EQ(want, std::vector<std::string>(panels.begin(), panels.begin() + want.size()));
    // The flag is up on exactly the frames with a panel: 5 flashes of 4, 1 single frame, 6 colours
    // of 10 and 21 full white make 20 + 1 + 60 + 21 = 102.
    EXPECT_EQ(102, flag_frames);
    EXPECT_EQ(16, g8_max);
    EXPECT_EQ(0, hf_count(168));
}

// A flying sprite waits its drawn delay hidden, then grows by 2 a frame from
// 0 by 0 and stops growing once past 62, staying at full size.
TEST(WhiteFinish, FlyingSpriteGrowsAfterItsDelayAndStopsPast62) {
    hf_reset();
    // No controller runs in this test, so the flag is raised by hand; the sprites live only while
    // it is up.
    akebono_flag = 1;
    ef_random = std::vector<int>(16, 3);
    effect_G8_init();
    WORK *w = nullptr;
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i)->id == 168 && EFFECT_SLOT(i)->old_rno[2] == 0) w = EFFECT_SLOT(i);
    ASSERT_NE(nullptr, w);
    std::vector<int> shown, sizes;
    for (int pass = 1; pass <= 40; pass++) {
        hf_pass(4);
        // Held in the middle of the window so it lives through its growth.
        if (pass == 1) w->mvxy = MVXY{};
        shown.push_back(w->disp_flag);
        sizes.push_back(w->my_mr.size.x);
        EXPECT_EQ(w->my_mr.size.y, w->my_mr.size.x) << pass;
    }
    // Set up on pass 1; the delay's old values 3, 2, 1: shown on pass 4.
    EXPECT_EQ(std::vector<int>({0, 0, 0, 1}), std::vector<int>(shown.begin(), shown.begin() + 4));
    EXPECT_EQ(0, sizes[3]);
    // Pass 5 gives 2 and pass 35 gives 62. As 62 is not yet past the limit, pass 36 adds one more
    // step and the size rests at 64.
    for (int pass = 5; pass <= 40; pass++) EXPECT_EQ(std::min(2 * (pass - 4), 64), sizes[pass - 1]) << pass;
    EXPECT_EQ(1, w->disp_flag);
    akebono_flag = 0;
    hf_pass(4);
}

TEST(WhiteFinish, FlyingSpriteLeavingTheWindowIsFreed) {
    hf_reset();
    akebono_flag = 1;
    effect_G8_init();
    hf_pass(4);
    hf_pass(4);
    WORK *w = nullptr;
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i)->id == 168 && EFFECT_SLOT(i)->old_rno[2] == 3) w = EFFECT_SLOT(i);
    ASSERT_NE(nullptr, w);
    // The position is held with 16 fraction bits, so this puts the sprite at 300 whole pixels. The
    // next pass only hides it, and the one after gives its slot back.
    w->xyz[0].cal = 300 << 16;
    hf_pass(4);
    EXPECT_EQ(0, w->disp_flag);
    EXPECT_EQ(16, hf_count(168));
    hf_pass(4);
    EXPECT_EQ(15, hf_count(168));
    akebono_flag = 0;
    hf_pass(4);
    EXPECT_EQ(0, hf_count(168));
}

} // namespace
