// The built program from the title through the player select into a fight on
// the synthetic disc, driven by scripted presses alone. Arcade: start, start,
// ARCADE, a fighter and its super art, the first opponent, then the versus
// screen, which fades in from white, and the fight, whose sync hash changes on
// every frame. Training: the human's fighter and art, then the partner's with
// the same pad, into the fight; a recording run to its time over, after
// which the training menu comes back. Whole-state rollbacks on the select, the
// opponent choice, the versus screen and in the fight come out the same.
#include <gtest/gtest.h>
#include <algorithm>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"

namespace {

// Presses by keyboard read (each held six reads): start on the attract loop
// and on the title, ARCADE (the mode select's first item), then on the player
// select the fighter under the cursor and, once its plates are up, the
// highlighted super art, and the upper of the first two opponents.
const char *const k_presses = "KS_AUTOPRESS=30:start,150:start,275:a,380:a,471:a,600:a";

// Frames of the arcade run: the select's cursor is free from about frame 340,
// the opponent choice runs from about 485 to 650, the versus screen goes up at
// about 685 (its fade from white lasts 64 frames; pictures are taken on
// multiples of SHOT_EVERY) and the fight starts at about 880.
enum {
    SELECT_CURSOR = 360, OPPONENT_CHOICE = 560, VERSUS_FROM = 670, VERSUS_TO = 740, SHOT_EVERY = 2,
    VERSUS_HELD = 800, FIGHT_FROM = 890, FIGHT_TO = 1300
};

std::string imported_program(const std::string &dir) {
    ks_fix_boot_tables t = ks_fix_boot_graphics_tables();
    // The versus screen waits for its jingle's end: valid jingles.
    t.sound = true;
    return ks_e2e_imported_program(dir, t);
}

// Runs saving the whole state at each frame and running 60 frames again.
void expect_rollbacks_same(const std::string &program, const char *presses, std::initializer_list<int> frames) {
    for (int at : frames) {
        SCOPED_TRACE(at);
        std::vector<std::string> rb = ks_e2e_env({presses, "KS_ROLLBACK_TEST=" + std::to_string(at)});
        ks_run_result r = ks_test_run(program, {}, rb, 300);
        ks_e2e_expect_exit_zero(r);
        EXPECT_NE(r.err.find(ks_e2e_rollback_same_line(60)), std::string::npos) << r.err;
    }
}

}  // namespace

TEST(SelectToFight, ArcadeSelectLeadsThroughTheOpponentAndTheVersusScreenToAFight) {
    std::string dir = ks_test_temp_dir("select_arcade");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");

    // Pictures around the versus screen (one of them is the white it fades
    // in from) and the sync hashes up into the fight.
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = ks_e2e_env({
        k_presses,
        "KS_SHOT_EVERY=" + std::to_string(SHOT_EVERY) + ":" + dir,
        "KS_SHOT_FROM=" + std::to_string(VERSUS_FROM),
        "KS_SHOT_TO=" + std::to_string(VERSUS_TO),
        "KS_SYNC_LOG=" + log,
        ks_e2e_rollback_at(FIGHT_TO, 1),
    });
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ASSERT_TRUE(r.exited) << "signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    std::vector<int> darkest;
    std::string darkest_of;
    for (int f = VERSUS_FROM; f <= VERSUS_TO; f += SHOT_EVERY) {
        int d = ks_e2e_darkest_in_game_area(ks_test_read_file(dir + ks_e2e_shot_name(f)));
        ASSERT_GE(d, 0) << "no picture of frame " << f << "\n" << r.err;
        darkest.push_back(d);
        darkest_of += " " + std::to_string(d);
    }
    // Blank sprites on black: the choice screen has black in it, the versus
    // screen's first picture is white all over and then darkens.
    size_t whitest = (size_t)(std::max_element(darkest.begin(), darkest.end()) - darkest.begin());
    EXPECT_GE(darkest[whitest], 240) << "darkest channel per picture:" << darkest_of;
    EXPECT_GT(whitest, 0u) << darkest_of;
    EXPECT_LT(darkest.front(), 240) << darkest_of;
    EXPECT_LT(darkest.back(), darkest[whitest] / 2) << darkest_of;
    std::vector<uint32_t> still = ks_e2e_still_frames(log, FIGHT_FROM, FIGHT_TO);
    EXPECT_TRUE(still.empty()) << "the fight's hash stood still on " << still.size() << " frames, first " << still[0];

    // Rollbacks while the cursor runs, in the opponent choice, on the versus
    // screen (waiting for the loads) and in the fight.
    expect_rollbacks_same(program, k_presses, {SELECT_CURSOR, OPPONENT_CHOICE, VERSUS_HELD, FIGHT_FROM + 60});
    ks_test_remove_unless_kept(dir);
}

namespace {

// Training: down to TRAINING (VERSUS is skipped with one pad), NORMAL
// TRAINING, then the human's fighter and art and the partner's fighter and
// art, all with player 1's pad.
const char *const k_training_presses =
    "KS_AUTOPRESS=30:start,150:start,215:down,275:a,340:a,460:a,520:a,580:a,640:a,720:a";

// Frames of the training run: the partner chooses from about 640, the versus
// screen is up from about 735 and the fight starts at about 930.
enum { TRAINING_PARTNER = 660, TRAINING_FIGHT_FROM = 940, TRAINING_FIGHT_TO = 1200 };

}  // namespace

TEST(SelectToFight, TrainingPartnerIsChosenWithTheSamePadAndTheFightStarts) {
    std::string dir = ks_test_temp_dir("select_training");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::string log = dir + "/sync.log";
    std::vector<std::string> env =
        ks_e2e_env({k_training_presses, "KS_SYNC_LOG=" + log, ks_e2e_rollback_at(TRAINING_FIGHT_TO, 1)});
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ASSERT_TRUE(r.exited) << "signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    std::vector<uint32_t> still = ks_e2e_still_frames(log, TRAINING_FIGHT_FROM, TRAINING_FIGHT_TO);
    EXPECT_TRUE(still.empty()) << "the fight's hash stood still on " << still.size() << " frames, first " << still[0];
    expect_rollbacks_same(program, k_training_presses, {TRAINING_PARTNER});
    ks_test_remove_unless_kept(dir);
}

namespace {

// Training again, then RECORDING MODE from the training menu; the recording
// run has a 60-second count and nobody moves, so the round is decided by
// its time over at about frame 5115. Then the menu's confirm starts another
// recording and start pauses it.
const char *const k_recording_presses = "KS_AUTOPRESS=30:start,150:start,215:down,275:a,340:a,460:a,520:a,580:a,"
                                        "640:a,720:a,1100:down,1160:a,5400:a,5600:start";

// Pictures are taken on multiples of RECORDING_SHOT_EVERY: the menu before
// the run (1075), the run (3225) and the menu after the time over (5375).
enum {
    RECORDING_SHOT_EVERY = 1075, MENU_BEFORE = 1075, RECORDING_RUN = 3225, MENU_AFTER = 5375,
    SECOND_PAUSE = 5600, RECORDING_END = 5700
};

}  // namespace

// The decided round of a timed training run brings the training menu back;
// it used to leave the battle standing in its end poses with no pause and no
// menu until a soft reset.
TEST(SelectToFight, TrainingMenuComesBackAfterARecordingRunsTimeOver) {
    std::string dir = ks_test_temp_dir("select_recording");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::vector<std::string> env = ks_e2e_env({
        k_recording_presses,
        "KS_SOUND_DEBUG=1",
        "KS_SHOT_EVERY=" + std::to_string(RECORDING_SHOT_EVERY) + ":" + dir,
        "KS_SHOT_FROM=" + std::to_string(MENU_BEFORE),
        "KS_SHOT_TO=" + std::to_string(MENU_AFTER),
        ks_e2e_rollback_at(RECORDING_END, 1),
    });
    ks_run_result r = ks_test_run(program, {}, env, 600);
    ks_e2e_expect_clean_end(r);

    // The menu over the dark battle lights far more of the screen than the
    // run, whose screen holds only the two fighters' blank plates.
    long before = ks_e2e_lit_in_game_area(ks_test_read_file(dir + ks_e2e_shot_name(MENU_BEFORE)));
    long run = ks_e2e_lit_in_game_area(ks_test_read_file(dir + ks_e2e_shot_name(RECORDING_RUN)));
    long after = ks_e2e_lit_in_game_area(ks_test_read_file(dir + ks_e2e_shot_name(MENU_AFTER)));
    ASSERT_GT(before, 0) << r.err;
    EXPECT_LT(run * 4, before) << "run " << run << ", menu " << before;
    EXPECT_GT(after * 4, before * 3) << "after the time over " << after << ", menu before the run " << before;

    // The second run can be paused: the pause halves the music volume.
    bool paused = false;
    for (const ks_e2e_sound_call &c : ks_e2e_sound_calls(r.err)) {
        paused |= c.call == "ADXT_SetOutVol" && c.frame >= SECOND_PAUSE && c.frame <= SECOND_PAUSE + 10;
    }
    EXPECT_TRUE(paused) << "no pause of the second run";
    ks_test_remove_unless_kept(dir);
}
