// The built program from the title through the player select into a fight on
// the synthetic disc, driven by scripted presses alone. Arcade: start, start,
// ARCADE, a fighter and its super art, the first opponent, then the versus
// screen, which fades in from white, and the fight, whose sync hash changes on
// every frame. Training: the human's fighter and art, then the partner's with
// the same pad, into the fight. Whole-state rollbacks on the select, the
// opponent choice, the versus screen and in the fight come out the same.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "color_ram.h"
#include "texcash.h"
#include "fixtures/ks_fix_boot.h"
#include "fixtures/ks_fix_common.h"
#include "support/ks_test_run.h"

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
    ks_fix_boot_tables t;
    for (int i = 0; i < COLOR_FILE_ROWS; i++)
        if (color_file[i].apfn != COLOR_FILE_NO_MEMBER) t.colors.push_back({color_file[i].apfn, color_file[i].type});
    for (int i = 0; i < TEXGRP_DESCS; i++)
        if (texgrpdat[i].apfn != 0xFFFF)
            t.groups.push_back({texgrpdat[i].apfn, texgrpdat[i].to_tex, texgrpdat[i].to_chd, texgrpdat[i].ix1st == 1});
    // The versus screen waits for its jingle's end: valid jingles.
    t.sound = true;
    std::string image = dir + "/disc.iso";
    if (ks_fix_disc_image(image, ks_fix_boot_disc(t), 0) != 0) return "";
    std::string program = ks_test_install_program(dir);
    ks_run_result r = ks_test_run(program, {"--extract", image, "--data", dir}, ks_test_headless_env());
    if (!r.exited || r.status != 0) {
        ADD_FAILURE() << "import failed: " << r.err;
        return "";
    }
    return program;
}

std::vector<std::string> env_with(const char *presses) {
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back(presses);
    return env;
}

// The darkest channel value of the game area (the game's 448 lines, drawn
// twice as high and centred in the 640x480 picture); -1 when the file is no
// such picture.
int darkest_in_game_area(const std::string &f) {
    int w = 0, h = 0, max = 0, used = 0;
    if (sscanf(f.c_str(), "P6\n%d %d\n%d\n%n", &w, &h, &max, &used) != 3 || used == 0) return -1;
    if (w != 640 || h != 480 || f.size() < (size_t)used + 640 * 480 * 3) return -1;
    int darkest = 255;
    for (int y = 16; y < 464; y++)
        for (int x = 0; x < 640 * 3; x++) darkest = std::min(darkest, (int)(unsigned char)f[used + (size_t)y * 640 * 3 + x]);
    return darkest;
}

// "frame hash" lines of a KS_SYNC_LOG file.
std::vector<std::pair<uint32_t, uint32_t>> read_sync_log(const std::string &text) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        unsigned f = 0, h = 0;
        if (sscanf(text.c_str() + at, "%u %x", &f, &h) == 2) out.push_back({f, h});
        at = end + 1;
    }
    return out;
}

// Frames in [from, to) on which the sync hash equals the frame's before.
std::vector<uint32_t> still_frames(const std::string &log, uint32_t from, uint32_t to) {
    std::vector<std::pair<uint32_t, uint32_t>> lines = read_sync_log(ks_test_read_file(log));
    std::vector<uint32_t> still;
    if (lines.empty() || lines.back().first + 1 < to) return {0};
    for (size_t i = 1; i < lines.size(); i++)
        if (lines[i].first >= from && lines[i].first < to && lines[i].second == lines[i - 1].second)
            still.push_back(lines[i].first);
    return still;
}

// Runs saving the whole state at each frame and running 60 frames again.
void expect_rollbacks_same(const std::string &program, const char *presses, std::initializer_list<int> frames) {
    for (int at : frames) {
        SCOPED_TRACE(at);
        std::vector<std::string> rb = env_with(presses);
        rb.push_back("KS_ROLLBACK_TEST=" + std::to_string(at));
        ks_run_result r = ks_test_run(program, {}, rb, 300);
        EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
        EXPECT_NE(r.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos) << r.err;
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
    std::vector<std::string> env = env_with(k_presses);
    env.push_back("KS_SHOT_EVERY=" + std::to_string(SHOT_EVERY) + ":" + dir);
    env.push_back("KS_SHOT_FROM=" + std::to_string(VERSUS_FROM));
    env.push_back("KS_SHOT_TO=" + std::to_string(VERSUS_TO));
    env.push_back("KS_SYNC_LOG=" + log);
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string(FIGHT_TO) + ":1");
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ASSERT_TRUE(r.exited) << "signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    std::vector<int> darkest;
    std::string darkest_of;
    for (int f = VERSUS_FROM; f <= VERSUS_TO; f += SHOT_EVERY) {
        char name[32];
        snprintf(name, sizeof name, "/%06d.ppm", f);
        int d = darkest_in_game_area(ks_test_read_file(dir + name));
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
    std::vector<uint32_t> still = still_frames(log, FIGHT_FROM, FIGHT_TO);
    EXPECT_TRUE(still.empty()) << "the fight's hash stood still on " << still.size() << " frames, first " << still[0];

    // Rollbacks while the cursor runs, in the opponent choice, on the versus
    // screen (waiting for the loads) and in the fight.
    expect_rollbacks_same(program, k_presses, {SELECT_CURSOR, OPPONENT_CHOICE, VERSUS_HELD, FIGHT_FROM + 60});
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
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
    std::vector<std::string> env = env_with(k_training_presses);
    env.push_back("KS_SYNC_LOG=" + log);
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string(TRAINING_FIGHT_TO) + ":1");
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ASSERT_TRUE(r.exited) << "signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    std::vector<uint32_t> still = still_frames(log, TRAINING_FIGHT_FROM, TRAINING_FIGHT_TO);
    EXPECT_TRUE(still.empty()) << "the fight's hash stood still on " << still.size() << " frames, first " << still[0];
    expect_rollbacks_same(program, k_training_presses, {TRAINING_PARTNER});
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
