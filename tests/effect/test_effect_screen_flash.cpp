// The super-art screen flash, the super-art backgrounds and fighter 19's
// fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "Entry.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff77.h"
#include "effk8.h"
#include "effk9.h"
#include "effl0.h"
#include "hud_fakes.h"

namespace {

// Counts the log lines that start with p. Searching backwards from position 0 can only match at
// the start, so a call can be counted whatever its later arguments are. Counts run from the last
// time the log was cleared.
int count_prefix(const std::vector<std::string> &v, const std::string &p) {
    return (int)std::count_if(v.begin(), v.end(), [&](const std::string &s) { return s.rfind(p, 0) == 0; });
}

// One kind of flash: the data value handed to its creator, the length of its countdown in passes,
// the panel's colour, and the value Extra_Break must have while the fighters are hidden.
struct FlashCase {
    s16 data;
    int frames;
    const char *colour;
    int extra_break;
};

// The fixture has no set-up of its own, so the test body must call hf_reset before it touches
// anything.
class Flash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(Flash, HidesTheFightBehindThePanelThenRestoresIt) {
    const FlashCase c = GetParam();
    hf_reset();
    bg_w.stage = 2; // layers 1, 2 and 4
    plw[0].wu.disp_flag = plw[1].wu.disp_flag = 1;
    ASSERT_EQ(0, effect_77_init(&plw[0].wu, c.data));
    // The flag is up as soon as the flash is created, before its first pass.
    EXPECT_EQ(1, sa_pa_flag);
    int panels = 0, frames = 0;
    // The limit of 200 is far above the longest case, 64 + 3 = 67 passes, and turns a flash that
    // never ends into a failure instead of a hang.
    for (; frames < 200 && hf_count(77); frames++) {
        // Clearing the log before each pass makes p the number of panels drawn in that pass alone.
        ef_calls.clear();
        hf_pass(4);
        int p = count_prefix(ef_calls, std::string("panel ") + c.colour + " 70");
        panels += p;
        // Checks only the passes on which the fight is hidden; those before the hiding and after
        // the restoring have other values.
        if (hf_count(77) && plw[0].wu.disp_flag == 0) {
            EXPECT_EQ(c.extra_break, Extra_Break) << frames;
            EXPECT_EQ(0, plw[1].wu.disp_flag);
            EXPECT_EQ(1, sa_pa_flag);
            EXPECT_EQ(1, p) << frames;
        }
    }
    // The first frame and each frame of the countdown.
    EXPECT_EQ(c.frames + 1, panels);
    // Both fighters come back, although only the first was handed to the creator.
    EXPECT_EQ(1, plw[0].wu.disp_flag);
    EXPECT_EQ(1, plw[1].wu.disp_flag);
    EXPECT_EQ(0, Extra_Break);
    EXPECT_EQ(0, sa_pa_flag);
    // The shortest case, data 2, has a countdown of 1: two panels over four passes.
    EXPECT_EQ(c.frames + 3, frames); // its frames and three steps
}

INSTANTIATE_TEST_SUITE_P(Data, Flash,
                         ::testing::Values(FlashCase{0, 64, "ffffffff", 1}, FlashCase{2, 1, "ff000000", 0},
                                           FlashCase{3, 32, "ff000000", 0}));

TEST(FlashLayers, SwitchesTheStageLayersOffAndBackBitByBit) {
    hf_reset();
    bg_w.stage = 2;
    // The flash also runs without an owner; several tests below create it this way.
    effect_77_init(nullptr, 1);
    for (int f = 0; f < 10; f++) hf_pass(4);
    // Layers 1, 2 and 4 are switched off together as one mask, 1 + 2 + 4 = 7, on two passes. They
    // come back one call per layer, in rising order and with nothing logged between them.
    EXPECT_EQ(2, count_prefix(ef_calls, "bg_off 7"));
    EXPECT_EQ((std::vector<std::string>{"bg_on 1", "bg_on 2", "bg_on 4"}),
              std::vector<std::string>(std::find(ef_calls.begin(), ef_calls.end(), "bg_on 1"),
                                       std::find(ef_calls.begin(), ef_calls.end(), "bg_on 1") + 3));
    // A bonus stage is past the stage table: no layer is touched.
    for (s8 stage : {20, 21}) {
        hf_reset();
        bg_w.stage = stage;
        effect_77_init(nullptr, 1);
        for (int f = 0; f < 10; f++) hf_pass(4);
        EXPECT_EQ(0, count_prefix(ef_calls, "bg_on") + count_prefix(ef_calls, "bg_off 1") +
                         count_prefix(ef_calls, "bg_off 2") + count_prefix(ef_calls, "bg_off 3"));
        // Without layers to switch, the flash still runs through its steps and leaves the list.
        EXPECT_EQ(0, hf_count(77));
    }
}

TEST(FlashPause, HoldsTheCountdownButKeepsThePanel) {
    hf_reset();
    effect_77_init(nullptr, 3);
    // Two passes bring the flash into its countdown, whose remaining passes are kept in
    // old_rno[0].
    hf_pass(4);
    hf_pass(4);
    WORK *w = nullptr;
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i)->id == 77) w = EFFECT_SLOT(i);
    ASSERT_NE(nullptr, w);
    s16 left = w->old_rno[0];
    Game_pause = 1;
    // From here the log holds only the paused passes, so ten panels mean one for each of them.
    ef_calls.clear();
    for (int f = 0; f < 10; f++) hf_pass(4);
    EXPECT_EQ(left, w->old_rno[0]);
    EXPECT_EQ(10, count_prefix(ef_calls, "panel ff000000 70"));
    Game_pause = 0;
    hf_pass(4);
    // The countdown goes on from the value it was held at, one less per pass.
    EXPECT_EQ(left - 1, w->old_rno[0]);
}

// Finds the running flash, or null when there is none. The slot must be in use as well as carry id
// 77, since the id alone does not show that the flash is alive.
WORK *flash_work() {
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i)->be_flag && EFFECT_SLOT(i)->id == 77) return EFFECT_SLOT(i);
    return nullptr;
}

// A super-art stop (EXE_flag) as well as a pause holds every step: before it
// starts, at its countdown's start, and at either closing step. The flash of
// data 2 lasts four passes; held five passes anywhere it lasts nine.
TEST(FlashPause, EveryStepWaitsOutAStopOrAPause) {
    // Data 2 lives for four passes, so holding after 0, 1, 2 or 3 of them stops it once before
    // each of its passes.
    for (int held_after = 0; held_after < 4; held_after++) {
        for (int by_stop = 0; by_stop < 2; by_stop++) {
            hf_reset();
            plw[0].wu.disp_flag = plw[1].wu.disp_flag = 1;
            effect_77_init(nullptr, 2);
            WORK *w = flash_work();
            ASSERT_NE(nullptr, w);
            for (int f = 0; f < held_after; f++) hf_pass(4);
            // The step, the fighters' visibility and the flag are recorded just before the hold,
            // and must read the same after every held pass.
            s16 step = w->routine_no[0];
            s8 shown = plw[0].wu.disp_flag;
            s16 pa = sa_pa_flag;
            if (by_stop)
                EXE_flag = 1;
            else
                Game_pause = 1;
            for (int f = 0; f < 5; f++) {
                hf_pass(4);
                ASSERT_EQ(1, hf_count(77)) << held_after << " " << by_stop;
                EXPECT_EQ(step, w->routine_no[0]) << held_after << " " << by_stop;
                EXPECT_EQ(shown, plw[0].wu.disp_flag) << held_after << " " << by_stop;
                EXPECT_EQ(pa, sa_pa_flag) << held_after << " " << by_stop;
            }
            // Only one of the two was raised, but clearing both serves either round.
            EXE_flag = 0;
            Game_pause = 0;
            // Counts on from the passes already run. Held after three, that is 8, and the one
            // remaining pass makes 9.
            int passes = held_after + 5;
            for (; passes < 40 && hf_count(77); passes++) hf_pass(4);
            EXPECT_EQ(9, passes) << held_after << " " << by_stop;
            EXPECT_EQ(1, plw[0].wu.disp_flag);
            EXPECT_EQ(1, plw[1].wu.disp_flag);
            EXPECT_EQ(0, sa_pa_flag);
        }
    }
}

// Kill flag 6 empties the countdown: the next pass that is not held ends the
// flash, even one held when the flag came.
TEST(FlashKill, KillFlagSixEndsTheCountdownAtOnce) {
    for (int held = 0; held < 2; held++) {
        hf_reset();
        plw[0].wu.disp_flag = plw[1].wu.disp_flag = 1;
        effect_77_init(nullptr, 0);
        // Four passes into a countdown of 64 the flash is at step 3 with most of its time left, so
        // an ending now can only come from the flag.
        for (int f = 0; f < 4; f++) hf_pass(4);
        WORK *w = flash_work();
        ASSERT_NE(nullptr, w);
        ASSERT_EQ(3, w->routine_no[0]);
        Suicide[6] = 1;
        if (held) {
            Game_pause = 1;
            hf_pass(4);
            // The kill flag is honoured even on a held pass: the count drops to 0 at once, but the
            // step does not advance and the fighters stay hidden until the hold is over.
            EXPECT_EQ(0, w->old_rno[0]);
            EXPECT_EQ(0, plw[0].wu.disp_flag);
            Game_pause = 0;
        }
        hf_pass(4);
        // Leaving the countdown shows the fighters and drops sa_pa_flag in the same pass, while
        // Extra_Break waits for one more.
        EXPECT_EQ(4, w->routine_no[0]) << held;
        EXPECT_EQ(1, plw[0].wu.disp_flag) << held;
        EXPECT_EQ(1, plw[1].wu.disp_flag) << held;
        EXPECT_EQ(0, sa_pa_flag) << held;
        EXPECT_EQ(1, Extra_Break) << held;  // cleared by the next step
        hf_pass(4);
        EXPECT_EQ(0, Extra_Break) << held;
        // The flag is a global, so it is lowered again before the next round or test.
        Suicide[6] = 0;
    }
}

TEST(FlashFinish, ASpecialFinishCutsItShort) {
    hf_reset();
    effect_77_init(nullptr, 0);
    hf_pass(4);
    akebono_flag = 1;
    hf_pass(4);
    // One pass is enough: the flash leaves the list directly, where the kill flag still takes it
    // through its closing steps. Undisturbed, it would have had 66 passes to go.
    EXPECT_EQ(0, hf_count(77));
    EXPECT_EQ(0, sa_pa_flag);
    akebono_flag = 0;
}

TEST(Background, K8EndsOnTheFirstFrameTheFighterAnimationChanges) {
    hf_reset();
    // The move group and animation the fighter has while the background starts; K8 lasts until
    // they change.
    plw[0].wu.now_koc = 5;
    plw[0].wu.char_index = 40;
    ASSERT_EQ(0, effect_K8_init(&plw[0], 0));
    hf_pass(5);
    EXPECT_EQ(1, aurvin_flag);
    EXPECT_EQ(1, count_prefix(ef_calls, "bg_disp 1"));
    for (int f = 0; f < 5; f++) hf_pass(5);
    EXPECT_EQ(0, count_prefix(ef_calls, "bg_disp 0"));
    // Six passes have run but only five colour copies are logged, because the first pass just sets
    // up.
    EXPECT_EQ(5, count_prefix(ef_calls, "coltrans 98 2"));
    plw[0].wu.char_index = 41;
    hf_pass(5);
    // The background is hidden, its y put back and the flag cleared on the very pass that sees the
    // new animation. The work itself is released one pass later.
    EXPECT_EQ(1, count_prefix(ef_calls, "bg_disp 0"));
    EXPECT_EQ(1, count_prefix(ef_calls, "bg_y 0 0"));
    EXPECT_EQ(0, aurvin_flag);
    hf_pass(5);
    EXPECT_EQ(0, hf_count(208));
}

// Both backgrounds only set up on their first pass; their colours and sprite
// start with the second pass and come once a pass from then on.
TEST(Background, FirstPassSetsUpThenEachPassDraws) {
    // Both creators have the same signature, so one table can run the same checks on each.
    struct Case {
        const char *what;
        s32 (*make)(PLW *, s16);
        const char *colours;  // the per-pass colour copy, if any
    } cases[] = {
        {"K8", effect_K8_init, "coltrans 98 2"},
        {"K9", effect_K9_init, nullptr},
    };
    for (const Case &c : cases) {
        hf_reset();
        plw[0].wu.now_koc = 5;
        plw[0].wu.char_index = 40;
        // One animation frame of 20 passes, so neither animation can run out within the four
        // passes watched.
        ef_anims[143] = ef_anims[144] = {{20, 0, 0}};
        ASSERT_EQ(0, c.make(&plw[0], 0)) << c.what;
        std::vector<size_t> draws, colours;
        for (int p = 0; p < 4; p++) {
            // Both logs are emptied before each pass, which makes the sizes below counts per pass
            // and not running totals.
            ef_calls.clear();
            ef_draws.clear();
            hf_pass(5);
            draws.push_back(ef_draws.size());
            // K9 has no colour copy to look for in the table, so it records 0 here and its colours
            // are not compared.
            colours.push_back(c.colours ? (size_t)count_prefix(ef_calls, c.colours) : 0);
        }
        EXPECT_EQ(std::vector<size_t>({0, 1, 1, 1}), draws) << c.what;
        if (c.colours) {
            EXPECT_EQ(std::vector<size_t>({0, 1, 1, 1}), colours) << c.what;
        }
    }
}

// Frozen by a super-art stop or a pause, K8 neither animates nor looks at the
// fighter's animation, but keeps its colours and stays queued; the first pass
// after the freeze ends it when the animation has changed meanwhile.
TEST(Background, K8WaitsOutAStopOrAPause) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        hf_reset();
        plw[0].wu.now_koc = 5;
        plw[0].wu.char_index = 40;
        ASSERT_EQ(0, effect_K8_init(&plw[0], 0));
        // The set-up pass must be over before the freeze, as the colours are copied only from the
        // second pass on.
        hf_pass(5);
        if (by_stop)
            EXE_flag = 1;
        else
            Game_pause = 1;
        // The animation changes while K8 is frozen. It must not notice during the four held
        // passes, but must on the first one after them.
        plw[0].wu.char_index = 41;
        ef_calls.clear();
        for (int f = 0; f < 4; f++) hf_pass(5);
        EXPECT_EQ(1, hf_count(208)) << by_stop;
        EXPECT_EQ(1, aurvin_flag) << by_stop;
        EXPECT_EQ(0, count_prefix(ef_calls, "bg_disp 0")) << by_stop;
        // One colour copy for each of the four frozen passes.
        EXPECT_EQ(4, count_prefix(ef_calls, "coltrans 98 2")) << by_stop;
        EXE_flag = 0;
        Game_pause = 0;
        hf_pass(5);
        EXPECT_EQ(1, count_prefix(ef_calls, "bg_disp 0")) << by_stop;
        EXPECT_EQ(0, aurvin_flag) << by_stop;
        hf_pass(5);
        EXPECT_EQ(0, hf_count(208)) << by_stop;
    }
}

TEST(Background, K9LivesAsLongAsItsAnimationAndTheFighters) {
    hf_reset();
    plw[0].wu.now_koc = 5;
    plw[0].wu.char_index = 40;
    // Two frames of three passes each give the animation a life of six passes.
    ef_anims[144] = {{3, 1, 0}, {3, 2, 0}};
    effect_K9_init(&plw[0], 0);
    hf_pass(5);
    // Here the colours are copied on the set-up pass itself.
    EXPECT_EQ(1, count_prefix(ef_calls, "coltrans 54 10"));
    int passes = 1;
    while (hf_count(209) && passes < 50) {
        hf_pass(5);
        passes++;
    }
    // One pass to set up, six of animation and one to leave: eight.
    EXPECT_EQ(1 + 6 + 1, passes);
    // Frozen, it is drawn every pass without animating, and its life waits.
    hf_reset();
    ef_anims[144] = {{3, 1, 0}, {3, 2, 0}};
    effect_K9_init(&plw[0], 0);
    hf_pass(5);
    Game_pause = 1;
    // This log is not cleared here, so the paused draws are counted as its growth from this size.
    size_t drawn = ef_draws.size();
    for (int p = 0; p < 10; p++) hf_pass(5);
    EXPECT_EQ(ef_draws.size() - drawn, 10u);
    EXPECT_EQ(1, hf_count(209));
    Game_pause = 0;
    // Starts at 1 for the set-up pass before the pause. The total is again eight, so the ten
    // paused passes cost none of its life.
    passes = 1;
    while (hf_count(209) && passes < 50) {
        hf_pass(5);
        passes++;
    }
    EXPECT_EQ(1 + 6 + 1, passes);
    hf_reset();
    effect_K9_init(&plw[0], 0);
    hf_pass(5);
    // A new fighter animation ends K9 as well: one pass to see it and one to leave.
    plw[0].wu.char_index = 3;
    hf_pass(5);
    hf_pass(5);
    EXPECT_EQ(0, hf_count(209));
}

TEST(Fade, FortyFramesHideBlinkAndBrighten) {
    hf_reset();
    PLW *f = &plw[1];
    f->wu.disp_flag = 1;
    ASSERT_EQ(0, effect_L0_init(&f->wu, 40));
    // Both lists start with the state before the first pass, so entry n is the state after n
    // passes.
    std::vector<int> disp{f->wu.disp_flag}, level{f->wu.my_bright_level};
    for (int p = 0; p < 45; p++) {
        hf_pass(3);
        disp.push_back(f->wu.disp_flag);
        level.push_back(f->wu.my_bright_level);
    }
    // The fighter is hidden for 10 passes and blinks, disp_flag 2, for 20; the rest of the 40 show
    // it plainly.
    EXPECT_EQ(10, std::count(disp.begin(), disp.begin() + 30, 0));
    EXPECT_EQ(20, std::count(disp.begin(), disp.end(), 2));
    // The brightness falls by one a pass, from 9 at entry 30 to 1 at entry 38, and is 0 at entry
    // 39.
    for (int k = 0; k < 9; k++) EXPECT_EQ(9 - k, level[30 + k]) << k;
    EXPECT_EQ(1, disp[39]);
    EXPECT_EQ(0, level[39]);
    EXPECT_EQ(0x4200, f->wu.my_col_mode);
    EXPECT_EQ(0, hf_count(210));
}

// The fade ends, showing the fighter plainly, on the pass its fighter is hit
// (states 1-3) or starts, in group 5, a move of kind bit 0x20 or animation 1
// or 64; anything else keeps the fighter hidden.
TEST(Fade, EndsOnTheFightersHitsAndItsOwnLeavingMoves) {
    // Each case sets the fighter's state, move group, move kind and animation at once. The last
    // one has a leaving kind and animation but group 4, which shows that they count only in group
    // 5.
    struct Case {
        const char *what;
        s16 state, koc, kind, anim;
        bool ends;
    } cases[] = {
        {"hit state 2", 2, 0, 0, 0, true},       {"hit state 3", 3, 0, 0, 0, true},
        {"state 4", 4, 0, 0, 0, false},          {"group 5 kind 0x20", 0, 5, 0x20, 0, true},
        {"group 5 animation 1", 0, 5, 0, 1, true}, {"group 5 animation 64", 0, 5, 0, 64, true},
        {"group 5 animation 2", 0, 5, 0x10, 2, false}, {"group 4 kind 0x20", 0, 4, 0x20, 1, false},
    };
    for (const Case &c : cases) {
        hf_reset();
        PLW *f = &plw[0];
        f->wu.routine_no[1] = 0;
        f->wu.now_koc = 0;
        f->wu.kind_of_waza = 0;
        f->wu.char_index = 0;
        f->wu.my_col_mode = 0x4200;
        effect_L0_init(&f->wu, 40);
        // Five passes are still inside the hidden stretch. The check after them makes sure that a
        // fighter shown later was shown by the case and not by the fade's own progress.
        for (int p = 0; p < 5; p++) hf_pass(3);
        ASSERT_EQ(0, f->wu.disp_flag) << c.what;
        f->wu.routine_no[1] = c.state;
        f->wu.now_koc = c.koc;
        f->wu.kind_of_waza = (u8)c.kind;
        f->wu.char_index = c.anim;
        hf_pass(3);
        EXPECT_EQ(c.ends ? 1 : 0, f->wu.disp_flag) << c.what;
        hf_pass(3);
        // The ending pass only shows the fighter; the fade leaves the list on the pass after it.
        EXPECT_EQ(c.ends ? 0 : 1, hf_count(210)) << c.what;
    }
    // The fighters are globals, so the state and group of the last case are put back for whatever
    // runs next.
    plw[0].wu.routine_no[1] = 0;
    plw[0].wu.now_koc = 0;
}

// A super-art stop (EXE_flag) or a pause holds the fade where it is.
TEST(Fade, AStopOrAPauseHoldsTheFade) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        hf_reset();
        PLW *f = &plw[0];
        f->wu.routine_no[1] = 0;
        f->wu.now_koc = 0;
        effect_L0_init(&f->wu, 40);
        for (int p = 0; p < 5; p++) hf_pass(3);
        if (by_stop)
            EXE_flag = 1;
        else
            Game_pause = 1;
        // Forty held passes would use up the whole fade if they counted, yet the fighter must
        // still be hidden.
        for (int p = 0; p < 40; p++) hf_pass(3);
        EXPECT_EQ(0, f->wu.disp_flag) << by_stop;
        EXPECT_EQ(1, hf_count(210)) << by_stop;
        EXE_flag = 0;
        Game_pause = 0;
        for (int p = 0; p < 20; p++) hf_pass(3);
        EXPECT_EQ(2, f->wu.disp_flag) << by_stop;  // 14 frames left: blinking
        // 5 + 20 + 16 = 41 passes have now been played outside the hold, just past the fade's 40
        // frames.
        for (int p = 0; p < 16; p++) hf_pass(3);
        EXPECT_EQ(0, hf_count(210)) << by_stop;
    }
}

TEST(Fade, EndsWhenTheFighterIsHitAndHoldsDuringASuperArtStop) {
    hf_reset();
    PLW *f = &plw[0];
    effect_L0_init(&f->wu, 40);
    // This stop flag belongs to the fighter itself, and it holds the fade as the global stop does.
    // After 30 counted passes the fighter would no longer be hidden.
    f->sa_stop_flag = 1;
    for (int p = 0; p < 30; p++) hf_pass(3);
    EXPECT_EQ(0, f->wu.disp_flag);
    f->sa_stop_flag = 0;
    // State 1 is the hit state that the table above leaves out.
    f->wu.routine_no[1] = 1;
    hf_pass(3);
    EXPECT_EQ(1, f->wu.disp_flag);
    hf_pass(3);
    EXPECT_EQ(0, hf_count(210));

    // The scene's kill flag ends it at once and leaves the fighter as it was,
    // here blinking and brightened.
    hf_reset();
    f->wu.routine_no[1] = 0;
    effect_L0_init(&f->wu, 40);
    // Fifteen passes reach the blinking stretch, where the visibility, brightness and colour mode
    // all differ from a plainly shown fighter, so any clean-up by the kill flag would show.
    for (int p = 0; p < 15; p++) hf_pass(3);
    ASSERT_EQ(2, f->wu.disp_flag);
    Suicide[0] = 1;
    hf_pass(3);
    EXPECT_EQ(2, f->wu.disp_flag);
    EXPECT_EQ(13, f->wu.my_bright_level);
    EXPECT_EQ(0x4400, f->wu.my_col_mode);
    // The pass that sees the flag does not release the work yet; the next one does.
    EXPECT_EQ(1, hf_count(210));
    hf_pass(3);
    EXPECT_EQ(0, hf_count(210));
    Suicide[0] = 0;
}

} // namespace
