// The built program on the synthetic disc, driven by a recorded input file
// on the keyboard: ARCADE, a fighter and its art, the first opponent and the
// fight; start pauses it, the pause menu's EXIT asks "QUIT GAME ?" and the
// confirm button answers it, back to the title. Left idle from there, the
// attract loop plays a demo fight and shows its ranking screen, where a
// whole-state rollback comes out the same.
#include <gtest/gtest.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_input.h"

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
// demo fight ends at about 9066 and its ranking screen follows, up to about
// 9743: the select demos before it wait for the face board's slide before
// their super-art plates come, so the loop runs 13 frames later than when
// the plates came during the slide.
enum {
    FIGHT_FROM = 1830, PAUSED_FROM = 2055, QUIT = 2162, TITLE_TO = 4400, DEMO_FIGHT_FROM = 7900,
    DEMO_FIGHT_TO = 9000, RANKING_FROM = 9075, RANKING_ROLLBACK = 9300, RANKING_SHOT = 9290
};
enum { ROLLBACK_FRAMES = 60, RUN_LIMIT_S = 900 };

}  // namespace

TEST(RankingWalk, QuitFromTheArcadePauseLeavesForTheTitleAndTheIdleLoopShowsItsRankingInStep) {
    std::string dir = ks_test_temp_dir("ranking_walk");
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables());
    ASSERT_NE(program, "");
    ASSERT_EQ(ks_fix_write_file(dir + "/walk.input", ks_fix_input_recording(WALK_FRAMES, k_walk)), 0);

    std::string log_path = dir + "/sync.log";
    std::string shot = dir + "/ranking.ppm";
    std::vector<std::string> env = ks_e2e_env({
        "KS_REPLAY=" + dir + "/walk.input",
        "KS_SYNC_LOG=" + log_path,
        "KS_SHOT=" + std::to_string((int)RANKING_SHOT) + ":" + shot,
        ks_e2e_rollback_at(RANKING_ROLLBACK, ROLLBACK_FRAMES),
    });
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    ks_e2e_expect_rollback_same(r, ROLLBACK_FRAMES);

    // The fight runs until the pause, which holds it until the quit; the
    // title after it has no fight; the demo fight moves again and the
    // ranking screen after it holds the fighters still.
    ks_e2e_sync_lines log = ks_e2e_read_sync_log(log_path);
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
    EXPECT_GT(ks_e2e_lit_in_game_area(ks_test_read_file(shot)), 0) << "the ranking screen shows nothing";
    ks_test_remove_unless_kept(dir);
}
