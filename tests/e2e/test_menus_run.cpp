// The built program through its menus on the synthetic disc, driven by
// scripted presses alone: into the options, the difficulty lowered twice and
// saved, then out through EXIT GAME. The program ends by itself, the saved
// record holds the new difficulty, and the menus stay in step under
// whole-state rollbacks and against a second run of the same presses.
#include <gtest/gtest.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "host/store/ks_store_game.h"

namespace {

// A run of about 1030 frames takes seconds on an idle machine; a busy one
// gets a longer limit before the run counts as hung.
enum { RUN_LIMIT_S = 60, RUN_LIMIT_MAX_S = 3 * RUN_LIMIT_S };

// Presses by keyboard read (each is held six reads). Every press waits until
// the page before it has finished sliding in, so none is dropped:
//   start on the attract loop, start on the title; mode select up three times
//   (ARCADE wraps to EXIT GAME, then NETWORK, OPTION) and confirm;
//   GAME OPTION; DIFFICULTY left twice, up to EXIT and confirm;
//   down four times to SAVE / LOAD and confirm; SAVE DATA; up to EXIT and
//   confirm; down to the option list's EXIT and confirm; down twice to
//   EXIT GAME, confirm, and YES (where the question opens).
const char *const k_presses =
    "KS_AUTOPRESS=30:start,150:start,"
    "215:up,235:up,255:up,275:a,"
    "330:a,"
    "395:left,415:left,435:up,455:a,"
    "520:down,540:down,560:down,580:down,600:a,"
    "670:a,"
    "740:up,760:a,"
    "830:down,850:a,"
    "930:down,950:down,970:a,"
    "1020:a";

// Frames of the run: the mode select takes input from about frame 210 to 275,
// the game-option page opens with its black hold at about 344-348 and takes
// input from about 383.
enum { MODE_SELECT_RUNNING = 240, OPTION_PAGE_BLACK = 345, SHOT_EVERY = 15 };

std::string imported_program(const std::string &dir) {
    ks_fix_boot_tables t = ks_fix_boot_graphics_tables();
    // Solid texture groups, so that anything drawn shows.
    t.opaque = true;
    return ks_e2e_imported_program(dir, t);
}

// Runs until the program ends by itself, giving a busy machine longer.
ks_run_result run_to_end(const std::string &program, const std::vector<std::string> &env) {
    ks_run_result r;
    for (int limit = RUN_LIMIT_S; limit <= RUN_LIMIT_MAX_S; limit *= 3) {
        r = ks_test_run(program, {}, env, limit);
        if (r.exited) break;
    }
    return r;
}

std::vector<std::string> menu_env(const std::vector<std::string> &extra) { return ks_e2e_env({k_presses}, extra); }

}  // namespace

TEST(MenusRun, OptionsSavedAndExitGameEndsTheProgramInStep) {
    std::string dir = ks_test_temp_dir("menus_run");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");

    // The whole walk, with its sync hashes and a picture every 15 frames
    // from the running mode select to the game-option page's black hold.
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = menu_env({
        "KS_SYNC_LOG=" + log,
        "KS_SHOT_EVERY=" + std::to_string(SHOT_EVERY) + ":" + dir,
        "KS_SHOT_FROM=" + std::to_string(MODE_SELECT_RUNNING),
        "KS_SHOT_TO=" + std::to_string(OPTION_PAGE_BLACK),
    });
    ks_run_result r = run_to_end(program, env);
    ASSERT_TRUE(r.exited) << "the program did not end by itself; signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("save:"), std::string::npos) << r.err;

    // SAVE DATA stored the lowered difficulty (2 by default, left twice).
    _SAVE_W saved = {};
    std::string db = dir + "/data/save/game.sqlite";
    ASSERT_EQ(ks_store_read_system(db.c_str(), &saved), 0);
    EXPECT_EQ(saved.Difficulty, 0);

    std::string running = ks_test_read_file(dir + ks_e2e_shot_name(MODE_SELECT_RUNNING));
    EXPECT_GT(ks_e2e_lit_in_game_area(running), 0) << "the running mode select shows nothing";
    std::string black = ks_test_read_file(dir + ks_e2e_shot_name(OPTION_PAGE_BLACK));
    EXPECT_EQ(ks_e2e_lit_in_game_area(black), 0) << "the page's black hold is not black";

    // The same presses again against the first run's hashes: every frame
    // but the last is listed, so that the last one reports the whole list.
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(log);
    ASSERT_GT(lines.size(), 1000u);
    uint32_t listed = (uint32_t)lines.size() - 1;
    std::string sync_test = ks_e2e_sync_test(dir, lines, listed);
    ASSERT_NE(sync_test, "");
    r = run_to_end(program, menu_env({sync_test}));
    ks_e2e_expect_in_step(r, listed);

    // Frames from a whole-state save, played twice: on the mode select
    // through its cursor moves and confirm, and on the game-option page
    // through the difficulty edits, the move to EXIT and its confirm.
    for (const char *at : {"KS_ROLLBACK_TEST=212:70", "KS_ROLLBACK_TEST=385:75"}) {
        SCOPED_TRACE(at);
        r = run_to_end(program, menu_env({at}));
        ks_e2e_expect_exit_zero(r);
        EXPECT_NE(r.err.find("rollback test: the same"), std::string::npos) << r.err;
    }
    ks_test_remove_unless_kept(dir);
}

// The opening skipped before it began (the walk's own presses) and while it
// plays leaves the same mode select: the menu's layers are placed alike
// whichever screens ran before the title.
TEST(MenusRun, ModeSelectIsTheSameAfterAnEarlyAndALateSkip) {
    std::string dir = ks_test_temp_dir("menus_skip");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    // Each case: the two start presses, then the picture of the running mode
    // select as many frames after the second as in the other case.
    struct skip_case {
        const char *name;
        int first_press;
    };
    const skip_case cases[] = {{"before the opening", 30}, {"during the opening", 1500}};
    enum { TITLE_PRESS_AFTER = 120, SHOT_AFTER = 250 };
    std::string pictures[2];
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(cases[i].name);
        int title = cases[i].first_press + TITLE_PRESS_AFTER, shot = title + SHOT_AFTER;
        std::string path = dir + "/mode-select-" + std::to_string(i) + ".ppm";
        std::vector<std::string> env = ks_e2e_env({
            "KS_AUTOPRESS=" + std::to_string(cases[i].first_press) + ":start," + std::to_string(title) + ":start",
            "KS_SHOT=" + std::to_string(shot) + ":" + path,
            ks_e2e_rollback_at(shot + 2, 1),
        });
        ks_run_result r = run_to_end(program, env);
        ks_e2e_expect_clean_end(r);
        pictures[i] = ks_test_read_file(path);
        ASSERT_GT(ks_e2e_lit_in_game_area(pictures[i]), 0) << "the mode select shows nothing\n" << r.err;
    }
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the mode select differs with the moment of the skip";
    ks_test_remove_unless_kept(dir);
}
