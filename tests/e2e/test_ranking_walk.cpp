// The built program on the synthetic disc, driven by a recorded input file
// on the keyboard: ARCADE, a fighter and its art, the first opponent and the
// fight; start pauses it, the pause menu's EXIT asks "QUIT GAME ?" and the
// confirm button answers it, back to the title. Left idle from there, the
// attract loop plays a demo fight and shows its ranking screen, where a
// whole-state rollback comes out the same.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_input.h"
#include "support/ks_test_run.h"

namespace {

// Each press is held three frames.
const std::vector<ks_fix_press> k_walk = {
    // Start on the attract loop and on the title, ARCADE, the fighter under
    // the cursor and its highlighted art; the opponent choice runs out.
    {30, 0, "start"}, {150, 0, "start"}, {275, 0, "a"}, {380, 0, "a"}, {471, 0, "a"},
    // In the fight: start pauses, the confirm button opens the pause menu,
    // down twice past BUTTON CONFIG. to EXIT, confirm; the question takes the
    // confirm button as its yes.
    {2050, 0, "start"}, {2070, 0, "a"}, {2090, 0, "down"}, {2110, 0, "down"}, {2130, 0, "a"}, {2160, 0, "a"},
};
enum { WALK_FRAMES = 2200 };

// Frames of the walk: the fight's hash moves from about 1813; the pause
// holds it from 2051; the quit at 2161 leaves for the title, which stands
// still until the attract loop starts over (about 4400). The attract loop's
// demo fight ends at about 9053 and its ranking screen follows, up to about
// 9740.
enum {
    FIGHT_FROM = 1830, PAUSED_FROM = 2055, QUIT = 2162, TITLE_TO = 4400, DEMO_FIGHT_FROM = 7900,
    DEMO_FIGHT_TO = 9000, RANKING_FROM = 9060, RANKING_ROLLBACK = 9300, RANKING_SHOT = 9290
};
enum { ROLLBACK_FRAMES = 60, RUN_LIMIT_S = 900 };

std::string imported_program(const std::string &dir) {
    std::string image = dir + "/disc.iso";
    if (ks_fix_disc_image(image, ks_fix_boot_disc(ks_fix_boot_game_tables()), 0) != 0) return "";
    std::string program = ks_test_install_program(dir);
    ks_run_result r = ks_test_run(program, {"--extract", image, "--data", dir}, ks_test_headless_env());
    if (!r.exited || r.status != 0) {
        ADD_FAILURE() << "import failed: " << r.err;
        return "";
    }
    return program;
}

// Pixels of the game area (the game's 448 lines, drawn twice as high and
// centred in the 640x480 picture) that are not black; -1 when the file is no
// such picture.
long lit_in_game_area(const std::string &f) {
    int w = 0, h = 0, max = 0, used = 0;
    if (sscanf(f.c_str(), "P6\n%d %d\n%d\n%n", &w, &h, &max, &used) != 3 || used == 0) return -1;
    if (w != 640 || h != 480 || f.size() < (size_t)used + 640 * 480 * 3) return -1;
    long lit = 0;
    for (int y = 16; y < 464; y++)
        for (int x = 0; x < 640; x++) {
            const unsigned char *p = (const unsigned char *)f.data() + used + ((size_t)y * 640 + x) * 3;
            lit += p[0] != 0 || p[1] != 0 || p[2] != 0;
        }
    return lit;
}

}  // namespace

TEST(RankingWalk, QuitFromTheArcadePauseLeavesForTheTitleAndTheIdleLoopShowsItsRankingInStep) {
    std::string dir = ks_test_temp_dir("ranking_walk");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    ASSERT_EQ(ks_fix_write_file(dir + "/walk.input", ks_fix_input_recording(WALK_FRAMES, k_walk)), 0);

    std::string log_path = dir + "/sync.log";
    std::string shot = dir + "/ranking.ppm";
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_REPLAY=" + dir + "/walk.input");
    env.push_back("KS_SYNC_LOG=" + log_path);
    env.push_back("KS_SHOT=" + std::to_string((int)RANKING_SHOT) + ":" + shot);
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string((int)RANKING_ROLLBACK) + ":" + std::to_string((int)ROLLBACK_FRAMES));
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos) << r.err;

    // The fight runs until the pause, which holds it until the quit; the
    // title after it has no fight; the demo fight moves again and the
    // ranking screen after it holds the fighters still.
    std::vector<std::pair<uint32_t, uint32_t>> log = ks_test_read_sync_log(ks_test_read_file(log_path));
    ASSERT_GT(log.size(), (size_t)RANKING_ROLLBACK) << r.err;
    uint32_t first = log[0].first;
    auto moved = [&](uint32_t f) { return log[f - first].second != log[f - 1 - first].second; };
    struct stretch {
        const char *what;
        uint32_t from, to;
        bool moving;
    } const stretches[] = {
        {"the arcade fight", FIGHT_FROM, PAUSED_FROM - 5, true},
        {"the pause", PAUSED_FROM, QUIT - 2, false},
        {"the title after the quit", QUIT + 10, TITLE_TO, false},
        {"the attract loop's demo fight", DEMO_FIGHT_FROM, DEMO_FIGHT_TO, true},
        {"the ranking screen", RANKING_FROM, RANKING_ROLLBACK, false},
    };
    for (const stretch &s : stretches)
        for (uint32_t f = s.from; f < s.to; f++)
            ASSERT_EQ(moved(f), s.moving) << s.what << (s.moving ? " stands still" : " moves") << " at frame " << f;
    EXPECT_GT(lit_in_game_area(ks_test_read_file(shot)), 0) << "the ranking screen shows nothing";
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
