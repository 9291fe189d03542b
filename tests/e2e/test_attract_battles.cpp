// The attract loop on the complete synthetic disc, nobody at the pads, with
// the page history driven as the network game drives it across the first
// direct CPU-against-CPU demo fight: rollbacks of 8 frames every 7 frames
// over 900 frames of the fight come out the same, with no stop. (The
// whole-state rollbacks and the second run against the first's hashes are
// test_attract_fights'.)
#include <gtest/gtest.h>
#include <stdio.h>

#include "fixtures/ks_fix_boot_game.h"
#include "support/ks_test_run.h"

namespace {

// The first direct demo fight begins at frame 5781 on this disc (see
// test_attract_fights); the history starts 150 frames in, past the entrances.
enum { HISTORY_FROM = 5781 + 150, RUN_LIMIT_S = 900 };

std::string imported_program(const std::string &dir) {
    std::string image = dir + "/disc.iso";
    if (ks_fix_disc_image(image, ks_fix_boot_disc(ks_fix_boot_game_tables()), 0) != 0) return "";
    std::string program = ks_test_install_program(dir);
    ks_run_result r = ks_test_run(program, {"--extract", image, "--data", dir}, ks_test_headless_env(), RUN_LIMIT_S);
    if (!r.exited || r.status != 0) {
        ADD_FAILURE() << "import failed: " << r.err;
        return "";
    }
    return program;
}

void expect_clean(const ks_run_result &r) {
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
}

TEST(AttractBattles, HistoryRollbacksAcrossADemoFightComeOutTheSame) {
    std::string dir = ks_test_temp_dir("attract_battles");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_HIST_TEST=" + std::to_string(HISTORY_FROM) + ":7:8");
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    expect_clean(r);
    EXPECT_NE(r.err.find("hist test: the same: "), std::string::npos) << r.err;
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}

}  // namespace
