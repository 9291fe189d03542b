// The ending driver and the credits roll over recording fakes: fake fighter
// routines in place of the twenty endings and a small credits list of its own.
#include <gtest/gtest.h>
#include "ending_fakes.h"
#include "ENDING.h"
#include "STAFF.h"
#include "bg.h"
#include "Game.h"
#include "Entry.h"
#include "SYS_sub.h"
#include "n_input.h"
#include "host/ks_input.h"

// ---- Fake fighter routines and credits list ----------------------------------

static int s_finish_on_call; // the playing call on which the fake's last scene ends
// Counts the fake's playing calls across scenes; the set-up call is left out, because it returns
// before the count.
static int s_playing_calls;

// Stands in for a whole ending and keeps its state in end_w. r_no_1 goes from 0 (set up) to 1
// (playing) to 2 (over), and r_no_2 is the scene number. The call is logged before anything
// changes, so the second logged argument is the step the driver called it in: 0 on the set-up
// call.
static void fake_fighter(s16 pl) {
    fk_record("fighter", {pl, end_w.r_no_1});
    if (end_w.r_no_1 == 0) {
        end_w.r_no_1 = 1;
        end_w.timer = 100;
        return;
    }
    if (end_w.r_no_1 != 1) return;
    // A timer of 100 drops below 0 on its 101st decrement, so a scene left alone lasts 101 playing
    // calls. A test that sees r_no_2 rise after a few frames is therefore seeing a cut, not the
    // scene running out.
    if (--end_w.timer < 0) {
        end_w.r_no_2++;
        end_w.timer = 100;
    }
    // The equality lets the ending finish on one chosen call. A target of -1 is never met, since
    // the count starts at 0 and goes up.
    if (++s_playing_calls != s_finish_on_call) return;
    end_w.r_no_1 = 2;
    end_w.end_flag = 1;
    fadeout_to_staff_roll();
}

// Every ending gets the same body, so the tests depend on the driver's handling and not on which
// fighter was picked. The list goes from end_14000 to end_16000, as there is no 15000.
#define FAKE_END(name) \
    void name(s16 pl) { fake_fighter(pl); }
FAKE_END(end_00000)
FAKE_END(end_01000)
FAKE_END(end_02000)
FAKE_END(end_03000)
FAKE_END(end_04000)
FAKE_END(end_05000)
FAKE_END(end_06000)
FAKE_END(end_07000)
FAKE_END(end_08000)
FAKE_END(end_09000)
FAKE_END(end_10000)
FAKE_END(end_11000)
FAKE_END(end_12000)
FAKE_END(end_13000)
FAKE_END(end_14000)
FAKE_END(end_16000)
FAKE_END(end_17000)
FAKE_END(end_18000)
FAKE_END(end_19000)
FAKE_END(end_20000)

const StaffRow kse_staff[] = {
    {-1, 0, 136, 6, "ABCD"}, {-1, 0, 160, 8, "?ABCDE"}, {50, 0, 136, 6, "`AB"},
    {10, 0, 136, 6, "EFG"},  {256, 0, 0, 0, NULL},
};
// Includes the closing row with the NULL text, so it has to change together with the list. In a
// row the first number is the pacing: -1 brings the next row in the same frame, 10 puts the
// following row 11 frames later, and 256 closes the list.
const s32 kse_staff_rows = 5;

namespace {

class Driver : public ::testing::Test {
  protected:
    // Some tests call this again in mid-test to start afresh, so it has to reset whatever a run
    // leaves behind. The name cut flags are cleared separately because they are not part of end_w.
    void SetUp() override {
        fakes_reset();
        s_finish_on_call = -1;
        s_playing_calls = 0;
        end_w = {};
        end_name_cut[0] = end_name_cut[1] = 0;
        Ending_init();
    }
    s8 frame(s16 pl = 7) {
        // Advanced before the driver runs, so calls made in the first frame are logged as frame 1.
        fk_frame++;
        return Ending_main(pl);
    }
    // Runs until the driver has reached `step`.
    void run_to_step(s16 step, s16 pl = 7) {
        // Stops at the first step that is not below the wanted one, and the check after it catches
        // a step that was jumped over: step 5 goes straight to 7, so asking for 6 would fail. The
        // 5000 frames bound a driver that is stuck. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        for (int i = 0; i < 5000 && end_w.r_no_0 < step; i++) frame(pl);
        ASSERT_EQ(end_w.r_no_0, step);
    }
    std::vector<int> fighter_frames() {
        std::vector<int> f;
        for (const FakeCall &c : fk_named("fighter")) f.push_back(c.frame);
        return f;
    }
};

TEST_F(Driver, SetUpUnderTheCoverFirstSceneOnItsLastFrameNoCallDuringTheWipeIn) {
    end_w.timer = 77;
    // SetUp has already run this once; the second run is there to show that the 77 survives it.
    Ending_init();
    EXPECT_EQ(end_w.timer, 77); // every fighter routine sets it before use
    run_to_step(3);
    frame();
    // Set-up on frame 1, 29 frames of cover (2-30), the wipe-in 31-38.
    EXPECT_EQ(fighter_frames(), (std::vector<int>{1, 30, 39}));
    EXPECT_EQ(fk_named("fighter")[0].args[1], 0);
    EXPECT_EQ(fk_named("System_all_clear_Level_B").size(), 1u);
    EXPECT_EQ(fk_named("Switch_Screen_Init")[0].frame, 30);
    EXPECT_EQ(Ignore_Entry[LOSER], 0);
    EXPECT_EQ(Forbid_Break, -1);
    EXPECT_EQ(Game_timer, 39);
}

struct SkipCase {
    const char *what;
    u16 p1_now, p1_before, p2_now;
    s8 no_cut;
    // Fighter calls expected in the frame of the press: 1 when the scene plays on, 2 when it is
    // cut, because the driver then calls the routine again within the same frame.
    int calls;
    s8 winner = 0;
};

class DriverSkip : public Driver, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(DriverSkip, OnlyANewPressOfTheWinnersButtonsEndsTheScene) {
    const SkipCase &c = GetParam();
    run_to_step(3);
    // Moves past the wipe-in, so the press falls on an ordinary playing frame.
    frame();
    s16 scene = end_w.r_no_2;
    WINNER = c.winner;
    p1sw_0 = c.p1_now;
    p1sw_1 = c.p1_before;
    p2sw_0 = c.p2_now;
    p2sw_1 = 0;
    end_no_cut = c.no_cut;
    frame();
    EXPECT_EQ(fk_count("fighter", fk_frame), c.calls) << c.what;
    EXPECT_EQ(fk_count("effect_work_kill", fk_frame), c.calls - 1) << c.what;
    // A cut makes two calls, hence one kill and a scene number one higher; with one call both
    // differences are 0.
    EXPECT_EQ(end_w.r_no_2, scene + (c.calls - 1)) << c.what;
    if (c.calls == 2) {
        EXPECT_EQ(fk_named("effect_work_kill")[0].args, (std::vector<int>{4, 159}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DriverSkip,
                         ::testing::Values(SkipCase{"punch", 0x10, 0, 0, 0, 2}, SkipCase{"0x80", 0x80, 0, 0, 0, 2},
                                           SkipCase{"0x800", 0x800, 0, 0, 0, 2},
                                           SkipCase{"held", 0x10, 0x10, 0, 0, 1},
                                           SkipCase{"loser's pad", 0, 0, 0x10, 0, 1},
                                           SkipCase{"directions", 0x000f, 0, 0, 0, 1},
                                           SkipCase{"high bits", 0xf000, 0, 0, 0, 1},
                                           SkipCase{"no cut", 0x10, 0, 0, 1, 1},
                                           SkipCase{"winner 2P", 0, 0, 0x10, 0, 2, 1},
                                           SkipCase{"winner 2P, 1P's pad", 0x10, 0, 0, 0, 1, 1}));

TEST_F(Driver, LastSceneEndsIntoTheFadeTheCreditsAndTheClosingWait) {
    // The call on frame 30, under the cover, is playing call 1. The five frames after the wipe-in
    // are calls 2 to 6, so the ending finishes on the last of them.
    s_finish_on_call = 6;
    run_to_step(3);
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(end_w.r_no_0, 4);
    EXPECT_EQ(end_no_cut, 1);
    EXPECT_EQ(fk_count("effect_work_kill", fk_frame), 1);
    ASSERT_EQ(fk_named("SsBgmFadeOut").size(), 1u);
    EXPECT_EQ(fk_named("SsBgmFadeOut")[0].args[0], 273);
    EXPECT_EQ(fk_named("Request_Fade")[0].args[0], 7);

    frame(); // step 4 sees end_no_cut and passes on
    EXPECT_EQ(end_w.r_no_0, 5);
    s16 scene = end_w.r_no_2;
    run_to_step(7);
    int done = fk_frame;
    // The scene number rises once more after the fighter's last call, so here it is the driver
    // that moves it and not the fake.
    EXPECT_EQ(end_w.r_no_2, scene + 1);
    EXPECT_EQ(fk_named("overwrite_panel")[0].args, (std::vector<int>{0xff, 0x00, 18}));
    EXPECT_EQ(fk_named("Bg_Off_W").back().args[0], 15);
    EXPECT_EQ(fk_named("Bg_Off_W").back().frame, done);
    EXPECT_EQ(bg_w.bgw[0].xy[0].disp.pos, 256);
    EXPECT_EQ(bg_w.bgw[0].xy[1].disp.pos, 0);
    EXPECT_EQ(bg_w.bgw[0].abs_x, 512);
    EXPECT_EQ(fk_count("Zoomf_Init", done), 0);

    frame();
    EXPECT_EQ(fk_named("Request_Fade").back().args[0], 6);
    run_to_step(9);
    EXPECT_EQ(end_no_cut, 0);
    EXPECT_EQ(fk_named("Bg_Close").size(), 1u);
    frame();
    EXPECT_EQ(fk_count("scr_calc", fk_frame), 1);
    EXPECT_EQ(fk_count("Sound_SE", fk_frame), 1); // the roll's first frame
    run_to_step(10);
}

struct ClosingCase {
    s16 name_timer;
    int music;
    int frames;
    int fade; // 0: none posted
};

class DriverClosing : public Driver, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(DriverClosing, NameEntryCutGivesTheLongerWait) {
    const ClosingCase &c = GetParam();
    WINNER = 1;
    name_wk[1].timer = c.name_timer;
    fk_bgm_status = c.music;
    // Jumps straight to the closing step; the name timer and the music status must be in place
    // before its first frame, which picks the wait and the fade.
    end_w.r_no_0 = 10;
    EXPECT_EQ(frame(), 0);
    int waited = 0;
    while (frame() == 0 && waited < 1000) waited++;
    // Counts the frames that returned 0: the first one above plus those in the loop. With a name
    // entry cut short that is 1 + 180 = 181, otherwise 1 + 60 = 61. A wait that never ends stops
    // at 1000 and fails here.
    EXPECT_EQ(waited + 1, c.frames);
    std::vector<FakeCall> fades = fk_named("SsBgmFadeOut");
    ASSERT_EQ(fades.size(), c.fade ? 1u : 0u);
    if (c.fade) {
        EXPECT_EQ(fades[0].args[0], c.fade);
    }
    // The flag and the timer are looked up under 1 because WINNER is 1. A running timer is cut to
    // 0 and the cut is noted; a timer already at 0 leaves the flag clear.
    EXPECT_EQ(end_name_cut[1], c.name_timer > 0);
    EXPECT_EQ(name_wk[1].timer, c.name_timer > 0 ? 0 : c.name_timer);
}

INSTANTIATE_TEST_SUITE_P(Table, DriverClosing,
                         ::testing::Values(ClosingCase{1, 2, 181, 182}, ClosingCase{0, 2, 61, 546},
                                           ClosingCase{1, 0, 181, 0}, ClosingCase{0, 1, 61, 0}));

TEST_F(Driver, FighterFourHasItsZoomResetBeforeTheCredits) {
    for (s16 type : {4, 3}) {
        // Drops the calls of the previous pass, so the count below belongs to one fighter.
        fakes_reset();
        end_w.r_no_0 = 5;
        end_w.type = type;
        frame(type);
        EXPECT_EQ(fk_named("Zoomf_Init").size(), type == 4 ? 1u : 0u);
        EXPECT_EQ(end_w.r_no_0, 7);
    }
}

TEST_F(Driver, OnceOverEveryCallReturnsOneAndChangesNothing) {
    end_w.r_no_0 = 11;
    end_w.timer = 1;
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(frame(), 1); // the flag is set before the call returns
    // Taken after the driver has reported its end, so the five calls that follow are compared with
    // the finished state, byte for byte, and with the number of logged calls.
    END_W before = end_w;
    size_t calls = fk_calls.size();
    for (int i = 0; i < 5; i++) EXPECT_EQ(frame(), 1);
    EXPECT_EQ(memcmp(&before, &end_w, sizeof before), 0);
    EXPECT_EQ(fk_calls.size(), calls);
}

TEST_F(Driver, SetUpPlacesLayerThreeAndPlacementRunsScreensPositionsFamilies) {
    common_end_init00(2);
    EXPECT_EQ(bg_w.scno, 3);
    EXPECT_EQ(bg_w.scrno, 2);
    EXPECT_EQ(bg_w.bg_opaque, 0);
    EXPECT_EQ(base_y_pos, 40);
    EXPECT_EQ(bg_w.bgw[2].fam_no, 2);
    fk_calls.clear();
    common_end_init01();
    // The family is passed as a bit: fam_no 2 gives 4 here, and fam_no 1 gives 2 further down.
    EXPECT_EQ(fk_named("Family_Set_W")[0].args, (std::vector<int>{4, 320, 16}));
    EXPECT_EQ(fk_named("Scrn_Move_Set")[0].args, (std::vector<int>{3, 320, 0}));
    EXPECT_EQ(fk_named("effect_F9_init")[0].args[0], 2);

    // Two layers, so entries 1 and 3 of the log are those of layer 1. Its x values come out 192
    // lower, 700 as 508 and 600 as 408, and abs_y 12 comes out 16 higher as 28. wxy keeps the
    // unshifted 700.
    bg_w.scno = 2;
    bg_w.bgw[1].fam_no = 1;
    bg_w.bgw[1].xy[0].disp.pos = 700;
    bg_w.bgw[1].xy[1].disp.pos = 30;
    bg_w.bgw[1].abs_x = 600;
    bg_w.bgw[1].abs_y = 12;
    fk_calls.clear();
    end_layer_placement();
    std::vector<std::string> order;
    for (const FakeCall &c : fk_calls) order.push_back(c.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Scrn_Move_Set", "Scrn_Move_Set", "Family_Set_W", "Family_Set_W"}));
    EXPECT_EQ(fk_calls[1].args, (std::vector<int>{1, 508, 30}));
    EXPECT_EQ(fk_calls[3].args, (std::vector<int>{2, 408, 28}));
    EXPECT_EQ(bg_w.bgw[1].wxy[0].disp.pos, 700);
}

TEST_F(Driver, IdleStepSwitchesItsFamilyOffOnce) {
    bg_w.bgw[2].fam_no = 2;
    bgw_ptr = &bg_w.bgw[2];
    end_X_com01();
    end_X_com01();
    ASSERT_EQ(fk_named("Bg_Off_W").size(), 1u);
    EXPECT_EQ(fk_named("Bg_Off_W")[0].args[0], 4);
}

// ---- Credits roll ---------------------------------------------------------

class Credits : public Driver {
  protected:
    void SetUp() override {
        Driver::SetUp();
        bg_w.pos_offset = 192;
        // The roll keeps its step here and not in end_w, so clearing end_w does not restart it.
        staff_r_no = 0;
    }
    s32 roll() {
        fk_frame++;
        return staff_credits(0);
    }
    std::vector<FakeCall> lines() { return fk_named("effect_H6_init"); }
};

TEST_F(Credits, LinesAreCentredCuedAndPacedByTheirRows) {
    EXPECT_EQ(roll(), 0);
    EXPECT_EQ(fk_named("Sound_SE")[0].args[0], 63);
    EXPECT_EQ(fk_named("Scrn_Move_Set")[0].args, (std::vector<int>{5, 64, 0}));
    EXPECT_EQ(fk_named("Family_Set_W")[0].args, (std::vector<int>{6, -64, 768}));

    roll(); // three rows in one frame: next -1, -1, 50
    std::vector<FakeCall> l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].text, "ABCD");
    EXPECT_EQ(l[0].args, (std::vector<int>{240, 238, 136, 6}));
    // The leading ? is a cue and not text: it is neither shown nor counted in the width. The x
    // values fit 9 units a character centred on 256: four characters give 256 - 18 = 238, five
    // give 256 - 22 = 234 (the half dropped), and two give 247.
    EXPECT_EQ(l[1].text, "ABCDE");
    EXPECT_EQ(l[1].args, (std::vector<int>{240, 234, 160, 8}));
    EXPECT_EQ(l[2].text, "AB");
    EXPECT_EQ(l[2].args[1], 247);
    EXPECT_EQ(fk_named("SsBgmFadeOut")[0].args[0], 78);
    EXPECT_EQ(fk_named("Sound_SE")[1].args[0], 64);
    int third = fk_frame;

    while (lines().size() == 3) roll(); // then 240 frames
    EXPECT_EQ(fk_frame - third, 241);
    EXPECT_EQ(lines()[3].text, "EFG");
    int fourth = fk_frame;

    while (fk_named("SsBgmFadeOut").size() == 1) EXPECT_EQ(roll(), 0);
    // A plain row's 10 gives 11 frames. The cued row before it names 50, yet its gap is 241.
    EXPECT_EQ(fk_frame - fourth, 11);
    EXPECT_EQ(fk_named("SsBgmFadeOut")[1].args[0], 136);
    int end_row = fk_frame;
    while (roll() == 0) ASSERT_LT(fk_frame, end_row + 1000);
    EXPECT_EQ(fk_frame - end_row, 259);
    EXPECT_EQ(roll(), 1);
}

// The name timer's brief rows never appear: every shown line sets the timer
// far up, and on the roll's first frame, when it is still 0, a skip only
// counts it below 0 and ends the roll. So neither a skip on one of the first
// frames nor the whole roll shows a row with the brief lifetime.
TEST_F(Credits, NoBriefRowsOnAnEarlySkipNorInAWholeRoll) {
    // Counts lines logged with a lifetime of 20; the ordinary rows carry 240.
    auto brief = [&] {
        int n = 0;
        for (const FakeCall &c : lines()) n += c.args[0] == 20;
        return n;
    };
    // Frame 2 is the one that would bring the first three rows, so a skip there must leave the log
    // empty; on frames 3 and 4 the three rows are already out and no more may follow.
    for (int skip_on : {2, 3, 4}) {
        SCOPED_TRACE(skip_on);
        SetUp();
        for (int f = 1; f < skip_on; f++) roll();
        size_t before = lines().size();
        WINNER = 0;
        p1sw_0 = 0x0010;
        roll();
        EXPECT_EQ(lines().size(), before);
        EXPECT_EQ(roll(), 1);
        // Released so that the whole roll below is not skipped.
        p1sw_0 = 0;
    }
    SetUp();
    while (roll() == 0) ASSERT_LT(fk_frame, 20000);
    EXPECT_GT(lines().size(), 3u);
    EXPECT_EQ(brief(), 0);
}

// Unlike SkipCase this has no earlier pad value: a button that is down is enough to skip the roll,
// without a new press.
struct CreditSkip {
    const char *what;
    u16 p1, p2;
    s8 no_cut;
    bool skips;
    s8 winner = 0;
};

class CreditsSkip : public Credits, public ::testing::WithParamInterface<CreditSkip> {};

TEST_P(CreditsSkip, OnlyTheWinnersButtonsSkipInTheLinesAndInTheClosingWait) {
    const CreditSkip &c = GetParam();
    // First during the lines, then in the wait after the closing row, which staff_r_no 3 marks.
    // Without a skip the two rolls below fall inside the 241-frame gap before the fourth line, or
    // well within the closing wait, so 0 is expected and no fade is due.
    for (bool closing : {false, true}) {
        SetUp();
        roll();
        roll();
        if (closing) {
            while (staff_r_no != 3) roll();
        }
        size_t fades = fk_named("SsBgmFadeOut").size();
        WINNER = c.winner;
        p1sw_0 = c.p1;
        p2sw_0 = c.p2;
        end_no_cut = c.no_cut;
        roll();
        // The roll before this one takes the skip; the end is reported on the next call.
        EXPECT_EQ(roll(), c.skips ? 1 : 0) << c.what << " closing " << closing;
        EXPECT_EQ(fk_named("SsBgmFadeOut").size(), fades) << c.what; // the music untouched
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CreditsSkip,
                         ::testing::Values(CreditSkip{"kick held", 0x0400, 0, 0, true},
                                           CreditSkip{"loser", 0, 0x0400, 0, false},
                                           CreditSkip{"directions", 0x000f, 0, 0, false},
                                           CreditSkip{"high bits", 0xf000, 0, 0, false},
                                           CreditSkip{"no cut", 0x0400, 0, 1, false},
                                           CreditSkip{"winner 2P", 0, 0x0400, 0, true, 1},
                                           CreditSkip{"winner 2P, 1P's pad", 0x0400, 0, 0, false, 1}));

} // namespace
