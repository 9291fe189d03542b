// The built program through its menus on the synthetic disc, driven by
// scripted presses alone: into the options, the difficulty lowered twice and
// saved, then out through EXIT GAME. The program ends by itself, the saved
// record holds the new difficulty, and the menus stay in step under
// whole-state rollbacks and against a second run of the same presses.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include "color_ram.h"
#include "texcash.h"
#include "fixtures/ks_fix_boot.h"
#include "fixtures/ks_fix_common.h"
#include "host/store/ks_store_game.h"
#include "support/ks_test_run.h"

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
    ks_fix_boot_tables t;
    for (int i = 0; i < COLOR_FILE_ROWS; i++)
        if (color_file[i].apfn != COLOR_FILE_NO_MEMBER) t.colors.push_back({color_file[i].apfn, color_file[i].type});
    for (int i = 0; i < TEXGRP_DESCS; i++)
        if (texgrpdat[i].apfn != 0xFFFF)
            t.groups.push_back({texgrpdat[i].apfn, texgrpdat[i].to_tex, texgrpdat[i].to_chd, texgrpdat[i].ix1st == 1});
    // Solid texture groups, so that anything drawn shows.
    t.opaque = true;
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

// Runs until the program ends by itself, giving a busy machine longer.
ks_run_result run_to_end(const std::string &program, const std::vector<std::string> &env) {
    ks_run_result r;
    for (int limit = RUN_LIMIT_S; limit <= RUN_LIMIT_MAX_S; limit *= 3) {
        r = ks_test_run(program, {}, env, limit);
        if (r.exited) break;
    }
    return r;
}

std::vector<std::string> menu_env(void) {
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back(k_presses);
    return env;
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

void put32(std::string &s, uint32_t v) {
    for (int i = 0; i < 4; i++) s.push_back((char)(v >> (8 * i) & 0xFF));
}

}  // namespace

TEST(MenusRun, OptionsSavedAndExitGameEndsTheProgramInStep) {
    std::string dir = ks_test_temp_dir("menus_run");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");

    // The whole walk, with its sync hashes and a picture every 15 frames
    // from the running mode select to the game-option page's black hold.
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = menu_env();
    env.push_back("KS_SYNC_LOG=" + log);
    env.push_back("KS_SHOT_EVERY=" + std::to_string(SHOT_EVERY) + ":" + dir);
    env.push_back("KS_SHOT_FROM=" + std::to_string(MODE_SELECT_RUNNING));
    env.push_back("KS_SHOT_TO=" + std::to_string(OPTION_PAGE_BLACK));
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

    char name[32];
    snprintf(name, sizeof name, "/%06d.ppm", (int)MODE_SELECT_RUNNING);
    EXPECT_GT(lit_in_game_area(ks_test_read_file(dir + name)), 0) << "the running mode select shows nothing";
    snprintf(name, sizeof name, "/%06d.ppm", (int)OPTION_PAGE_BLACK);
    EXPECT_EQ(lit_in_game_area(ks_test_read_file(dir + name)), 0) << "the page's black hold is not black";

    // The same presses again against the first run's hashes: every frame
    // but the last is listed, so that the last one reports the whole list.
    std::vector<std::pair<uint32_t, uint32_t>> lines = read_sync_log(ks_test_read_file(log));
    ASSERT_GT(lines.size(), 1000u);
    uint32_t listed = (uint32_t)lines.size() - 1;
    std::string list = "KSES";
    put32(list, lines[0].first);
    put32(list, listed);
    for (uint32_t i = 0; i < listed; i++) put32(list, lines[i].second);
    std::string list_path = dir + "/sync.kses";
    ASSERT_EQ(ks_fix_write_file(list_path, list), 0);
    std::vector<std::string> again = menu_env();
    again.push_back("KS_SYNC_TEST=" + list_path);
    r = run_to_end(program, again);
    std::string same = "sync: The same game as the other machine: all " + std::to_string(listed) + " frames";
    EXPECT_NE(r.err.find(same), std::string::npos) << r.err;

    // Frames from a whole-state save, played twice: on the mode select
    // through its cursor moves and confirm, and on the game-option page
    // through the difficulty edits, the move to EXIT and its confirm.
    for (const char *at : {"KS_ROLLBACK_TEST=212:70", "KS_ROLLBACK_TEST=385:75"}) {
        SCOPED_TRACE(at);
        std::vector<std::string> rb = menu_env();
        rb.push_back(at);
        r = run_to_end(program, rb);
        EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
        EXPECT_NE(r.err.find("rollback test: the same"), std::string::npos) << r.err;
    }
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
