// The built program from the title into an arcade fight against the CPU on
// the synthetic disc, driven by scripted presses alone: start, start, ARCADE,
// a fighter and its super art, then in the fight side 0 walks forward,
// jumps and presses the four buttons while the CPU plays the other side.
// Whole-state rollback over those frames comes out the same; a second run of
// the same presses matches the first's sync hashes frame for frame, and a run
// without the fight's presses parts from them where the first press lands.
#include <gtest/gtest.h>
#include <stdio.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"

namespace {

// Presses by keyboard read (each held six reads): start on the attract loop
// and on the title, ARCADE, the fighter under the cursor, its highlighted
// super art.
const char *const k_to_fight = "30:start,150:start,275:a,380:a,471:a";
// The fight is under way from about frame 1813 (its sync hash moves on every
// frame from then on: the entrances, then the round) and takes input from
// about 2012, before FIGHT_PRESSES: walk forward for half a second, jump,
// then the four buttons one after another.
enum { FIGHT_MOVING = 1830, FIGHT_PRESSES = 2041, ROLLBACK_FRAMES = 60, CHECKED_TO = FIGHT_PRESSES + ROLLBACK_FRAMES };
const char *const k_in_fight = "2041:right,2047:right,2053:right,2059:right,2065:right,2071:up,"
                               "2081:a,2087:b,2093:x,2099:y";
enum { RUN_LIMIT_S = 600 };

std::vector<std::string> env_with(bool fight_presses, const std::vector<std::string> &extra) {
    std::string presses = std::string("KS_AUTOPRESS=") + k_to_fight;
    if (fight_presses) presses += std::string(",") + k_in_fight;
    return ks_e2e_env({presses}, extra);
}

}  // namespace

TEST(ArcadeFight, SideZeroFightsTheCpuInStep) {
    std::string dir = ks_test_temp_dir("arcade_fight");
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables());
    ASSERT_NE(program, "");
    std::string other_program = ks_e2e_copied_program(dir, dir + "/copy");
    ASSERT_NE(other_program, "");

    // The fight with its presses, logged, then the frames of the presses
    // played twice from a whole-state save.
    std::string log = dir + "/sync.log";
    std::vector<std::string> env =
        env_with(true, {"KS_SYNC_LOG=" + log, ks_e2e_rollback_at(FIGHT_PRESSES, ROLLBACK_FRAMES)});
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    ks_e2e_expect_rollback_same(r, ROLLBACK_FRAMES);

    // The fight runs: its hash moves on every frame before the presses.
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(log);
    ASSERT_GT(lines.size(), (size_t)CHECKED_TO);
    ks_e2e_expect_moving(lines, FIGHT_MOVING, FIGHT_PRESSES);

    // Every frame up to the end of the presses, listed for the next runs.
    uint32_t listed = CHECKED_TO - lines[0].first;
    std::string sync_test = ks_e2e_sync_test(dir, lines, listed);
    ASSERT_NE(sync_test, "");

    // The same presses again, and the run without the fight's presses, side
    // by side; each ends one frame past the list.
    std::string end_run = ks_e2e_rollback_at(CHECKED_TO + 1, 1);
    std::vector<ks_run_result> runs = ks_test_run_all({
        {program, {}, env_with(true, {sync_test, end_run}), RUN_LIMIT_S},
        {other_program, {}, env_with(false, {sync_test, end_run}), RUN_LIMIT_S},
    });
    const ks_run_result &same = runs[0], &without = runs[1];
    ks_e2e_expect_clean_end(same);
    ks_e2e_expect_in_step(same, listed);
    ks_e2e_expect_clean_end(without);
    unsigned parted = 0;
    size_t at = without.err.find("sync: This machine plays otherwise from frame ");
    ASSERT_NE(at, std::string::npos) << without.err;
    ASSERT_EQ(sscanf(without.err.c_str() + at, "sync: This machine plays otherwise from frame %u", &parted), 1);
    EXPECT_GE(parted, (unsigned)FIGHT_PRESSES);
    EXPECT_LE(parted, (unsigned)FIGHT_PRESSES + 6) << "the first walk press did not reach the fight";
    ks_test_remove_unless_kept(dir);
}
