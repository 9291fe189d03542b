// Timed screen events: delays, sound cues, scrolls, the fade-in, the title
// logo, kill flags and layer set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff58.h"
#include "effect_fakes.h"

namespace {

class Screen : public ::testing::Test {
  protected:
    // Each test starts from an empty pool and log, so the first event a test creates lands in slot
    // 0; run_scroll relies on that.
    void SetUp() override { ef_reset(); }
    // Passes of list 4 until the log gains a line; the pass number, 0 none.
    int passes_until_call(int limit) {
        for (int i = 1; i <= limit; i++) {
            move_effect_work(4);
            if (!ef_calls.empty()) return i;
        }
        return 0;
    }
};

TEST_F(Screen, ASoundCueActsOnThePassAfterItsDelayAndIsGoneOnTheNext) {
    for (s8 demo : {1, 0}) {
        // SetUp covers the first round only, so the second demo value needs its own reset.
        ef_reset();
        Demo_Flag = demo;
        // With a delay of 10, passes 1 to 10 are silent and pass 11 acts. With Demo_Flag 0 the cue
        // is swallowed, but the event keeps the same timing.
        ASSERT_EQ(effect_58_init(6, 10, 169), 0);
        for (int i = 1; i <= 10; i++) move_effect_work(4);
        EXPECT_TRUE(ef_calls.empty());
        move_effect_work(4);
        EXPECT_EQ(ef_calls, demo ? std::vector<std::string>{"ss 169"} : std::vector<std::string>{});
        // The event is still queued on the pass it acts on. The next pass unlinks it, and the free
        // count is back at the full 128.
        EXPECT_EQ(head_ix[4], 0);
        move_effect_work(4);
        EXPECT_EQ(head_ix[4], -1);
        EXPECT_EQ(frwctr, 128);
    }
}

TEST_F(Screen, AFullPoolRefusesTheEvent) {
    // The pool is shared by the lists: 128 slots taken for list 3 leave none for an event on list
    // 4.
    for (int i = 0; i < 128; i++) pull_effect_work(3);
    EXPECT_EQ(effect_58_init(6, 1, 1), -1);
}

// Layer 2 at x 100 scrolls to 110: passes until done and the final x.
struct Scroll {
    int type;
    // Speeds are 16.16 fixed point, so 2 << 16 is two pixels a pass.
    s32 own_speed;
    s32 shared_speed;
    s32 target;
};

// Returns the pass on which the event reaches step 2, or 0 if 99 passes were not enough. xs
// receives the x after each counted pass, the finishing one included.
int run_scroll(const Scroll &s, std::vector<int> *xs) {
    BGW *l = &bg_w.bgw[2];
    l->wxy[0].cal = 100 << 16;
    l->speed_x = s.own_speed;
    bg_mvxy.a[0].sp = s.shared_speed;
    // The target is split between two globals to show that the event adds them: for 105 it gets
    // 101 and 4, and would stop at 101 if the offset were ignored.
    Target_BG_X[2] = (s16)(s.target - 4);
    Offset_BG_X[2] = 4;
    effect_58_init((s16)s.type, 1, 2);
    // This pass uses up the delay of 1 and is not counted, so pass 1 of the loop is the first that
    // moves the layer.
    move_effect_work(4);
    for (int pass = 1; pass < 100; pass++) {
        move_effect_work(4);
        xs->push_back(l->wxy[0].disp.pos);
        if (EFFECT_SLOT(0)->routine_no[0] == 2) return pass;
    }
    return 0;
}

TEST_F(Screen, ScrollsStopExactlyOnTheTargetAndReportIt) {
    std::vector<int> xs;
    // From 100 at two a pass: 102, 104, then 106 is past the target and is pulled back to 105.
    EXPECT_EQ(run_scroll({0, 2 << 16, 0, 105}, &xs), 3);
    EXPECT_EQ(xs, (std::vector<int>{102, 104, 105}));
    EXPECT_EQ(Next_Step & 1, 1);
    ef_reset();
    xs.clear();
    // A negative shared speed is done as soon as x is at or left of the target.
    EXPECT_EQ(run_scroll({12, 0, -(1 << 16), 95}, &xs), 2);
    // Type 12 triples the shared speed of -1: 97, then 94 is past the target and becomes 95.
    EXPECT_EQ(xs, (std::vector<int>{97, 95}));
    EXPECT_EQ(Next_Step & 1, 1);
}

TEST_F(Screen, ScrollSpeedsByType) {
    // Types 12, 13 and 14 move at 3, 5 and 1 times the shared speed. With Cut_Scroll set,
    // ef_cut_cut gives the factor for 12 and 13, while 14 stays at 1.
    struct Case {
        int type;
        s8 cut_scroll;
        s16 cut;
        int step;
    } cases[] = {{12, 0, 1, 3}, {13, 0, 1, 5}, {14, 0, 1, 1}, {12, 1, 1, 1}, {13, 1, 4, 4}, {14, 1, 4, 1}};
    for (const Case &c : cases) {
        ef_reset();
        Cut_Scroll = c.cut_scroll;
        ef_cut_cut = c.cut;
        std::vector<int> xs;
        // A target of 200 is far enough away that even the fastest case, five a pass, is not
        // clamped in the two passes checked.
        run_scroll({c.type, 0, 1 << 16, 200}, &xs);
        ASSERT_GE(xs.size(), 2u);
        EXPECT_EQ(xs[0], 100 + c.step) << c.type << " cut " << (int)c.cut_scroll;
        EXPECT_EQ(xs[1] - xs[0], c.step) << c.type;
    }
}

TEST_F(Screen, TheSharedSpeedAccelerates) {
    // The acceleration is added after each move, so the steps are 1, 2 and 3: 101, 103, 106.
    bg_mvxy.d[0].sp = 1 << 16;
    std::vector<int> xs;
    run_scroll({14, 0, 1 << 16, 200}, &xs);
    EXPECT_EQ(xs[0], 101);
    EXPECT_EQ(xs[1], 103);
    EXPECT_EQ(xs[2], 106);
}

TEST_F(Screen, FadeInCoversTenFramesThenClearsBySixteens) {
    effect_58_init(4, 1, 78);
    // One delay pass and 75 drawing passes fit well within 90, so the event must also have left
    // the list by then.
    for (int i = 0; i < 90; i++) move_effect_work(4);
    std::vector<std::string> want;
    for (int i = 0; i < 10; i++) want.push_back("tone 255 78");
    // The values run 255, 239 and so on down to 15, sixteen of them for four passes each. The next
    // step would be -1, so a single 0 closes the fade: 10 + 64 + 1 = 75 lines.
    for (int t = 255; t >= 0; t -= 16)
        for (int k = 0; k < 4; k++) want.push_back("tone " + std::to_string(t) + " 78");
    want.push_back("tone 0 78");
    EXPECT_EQ(want.size(), 75u);
    EXPECT_EQ(ef_calls, want);
    EXPECT_EQ(head_ix[4], -1);
}

TEST_F(Screen, TitleLogoAppearsHoldsAndLeavesOnRequest) {
    Disappear_LOGO = 1;  // cleared by the first pass
    effect_58_init(10, 1, 0);
    move_effect_work(4);
    // The pass before this loop only used up the delay; these 30 give two lines for each of stages
    // 1 to 8, then 14 more of stage 8.
    for (int i = 0; i < 30; i++) move_effect_work(4);
    EXPECT_EQ(Disappear_LOGO, 0);
    std::vector<std::string> want;
    for (int s = 1; s <= 8; s++) want.insert(want.end(), 2, "logo " + std::to_string(s));
    want.insert(want.end(), 14, "logo 8");
    EXPECT_EQ(ef_calls, want);
    ef_calls.clear();
    Disappear_LOGO = 1;
    for (int i = 0; i < 20; i++) move_effect_work(4);
    want.clear();
    for (int s = 9; s <= 16; s++) want.insert(want.end(), 2, "logo " + std::to_string(s));
    want.insert(want.end(), 4, "logo 16");
    EXPECT_EQ(ef_calls, want);
    EXPECT_NE(head_ix[4], -1);  // only its screen ends it
}

TEST_F(Screen, ScreenSwitchHoldsWhileCoveredThenRevives) {
    Cover_Timer = 2;
    effect_58_init(1, 1, -1);
    for (int i = 0; i < 6; i++) move_effect_work(4);
    // The timer of 2 gives two covered passes; only then do the initialisation and the revival
    // follow, once each and in this order.
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"switch 1", "switch 1", "switch init", "revival 1"}));
    EXPECT_EQ(head_ix[4], -1);
}

TEST_F(Screen, KillFlagsLayerSetUpAndUnknownTypes) {
    effect_58_init(15, 1, 2);
    bg_w.bgw[0].wxy[0].disp.pos = 40;
    bg_w.bgw[0].wxy[1].disp.pos = 7;
    // Type 17 adds 512 to the layer's x and leaves y alone: 40 becomes 552, 7 stays.
    effect_58_init(17, 1, 0);
    bg_w.bgw[3].wxy[0].disp.pos = 5;
    bg_w.bgw[3].wxy[1].disp.pos = 9;
    // Type 16 adds 256 to y instead: layer 3 goes from 9 to 265, with x still 5.
    effect_58_init(16, 1, 3);
    effect_58_init(7, 1, 0);
    for (int i = 0; i < 4; i++) move_effect_work(4);
    EXPECT_EQ(Suicide[2], 1);
    EXPECT_EQ(bg_w.bgw[0].wxy[0].disp.pos, 552);
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"setup_bg 0 552 7", "setup_bg 3 5 265"}));
    EXPECT_EQ(frwctr, 127);  // the unknown type stays
    // routine_no[1] holds the event's type, which proves that the one slot still in use belongs to
    // type 7.
    EXPECT_EQ(EFFECT_SLOT(head_ix[4])->routine_no[1], 7);
}

}  // namespace
