// The attract loop on the complete synthetic disc, nobody at the pads, with
// the page history driven as the network game drives it across the first
// direct CPU-against-CPU demo fight: rollbacks of 8 frames every 7 frames
// over 900 frames from the round's start, through its knock-out into the
// ranking after it, come out the same, with no stop. (The
// whole-state rollbacks and the second run against the first's hashes are
// test_attract_fights'.)
#include <gtest/gtest.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"

namespace {

// The first direct demo fight begins at frame 5781 on this disc (see
// test_attract_fights); the history starts 210 frames in, past the entrances
// and the round call.
enum { HISTORY_FROM = 5781 + 210, RUN_LIMIT_S = 900 };

TEST(AttractBattles, HistoryRollbacksAcrossADemoFightComeOutTheSame) {
    std::string dir = ks_test_temp_dir("attract_battles");
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables(), RUN_LIMIT_S);
    ASSERT_NE(program, "");
    ks_run_result r = ks_test_run(program, {}, ks_e2e_env({ks_e2e_history_from(HISTORY_FROM)}), RUN_LIMIT_S);
    ks_e2e_expect_history_same(r);
    ks_test_remove_unless_kept(dir);
}

}  // namespace
