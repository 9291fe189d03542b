// The built program left idle on the complete synthetic disc: the attract
// loop runs its cycles (maker logo, title with the opening, the select demo
// and its CPU fight, a ranking, the direct CPU-against-CPU demo fight, a
// ranking) to the end of the fourth. No stop and no crash; every direct
// fight is played; a second run matches the first's sync hashes over all
// four cycles; whole-state rollbacks inside each of the four direct fights
// (fighters 15 against 19, 11 against 18, 2 against 16, 12 against 8) come
// out the same. Each case is an entry of its own, so they run at the same
// time, each in its own program folder.
#include <gtest/gtest.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"

namespace {

// The direct fights begin at these frames and last so many frames
// (measured: the sync hash moves on every frame of a fight, the entrances
// included); all four end by knock-out. Each fight's round begins 180 to 200
// frames in. Each rollback saves 210 frames in, past the entrances and the
// round call, while both CPUs walk and choose their first moves. The fourth
// cycle ends (the fifth's maker logo begins) at CYCLES_END. The select
// demos' super-art plates wait for the face board's slide: the first cycle
// runs 13 frames later than when they came during the slide, and the second
// cycle's demo select takes another opponent (fighter 1 for fighter 4), so
// the random draws after it, and the direct fights' courses, differ.
constexpr int k_fight_starts[4] = {5794, 12564, 19434, 26160};
constexpr int k_fight_lengths[4] = {473, 521, 619, 595};
enum { CYCLES_END = 27422, ROLLBACK_FROM_START = 210, ROLLBACK_FRAMES = 60 };
constexpr int fight_rollback(int n) { return k_fight_starts[n] + ROLLBACK_FROM_START; }
// A loaded machine runs the software renderer at under 100 frames a second.
enum { RUN_LIMIT_S = 1100 };

class AttractDirectFight : public ::testing::TestWithParam<int> {};

// The idle loop up to 210 frames into direct fight n, then 60 frames played
// twice from a whole-state save.
TEST_P(AttractDirectFight, RollbackInsideTheFightComesOutTheSame) {
    const int n = GetParam();
    std::string dir = ks_test_temp_dir(("attract_fight" + std::to_string(n + 1)).c_str());
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables());
    ASSERT_NE(program, "");
    ks_run_result r = ks_test_run(program, {}, ks_e2e_env({ks_e2e_rollback_at(fight_rollback(n), ROLLBACK_FRAMES)}),
                                  RUN_LIMIT_S);
    ks_e2e_expect_rollback_same(r, ROLLBACK_FRAMES);
    ks_test_remove_unless_kept(dir);
}

std::string fight_name(const ::testing::TestParamInfo<int> &i) {
    static const char *const names[4] = {"Fighters15And19", "Fighters11And18", "Fighters2And16", "Fighters12And8"};
    return names[i.param];
}

INSTANTIATE_TEST_SUITE_P(FourCycles, AttractDirectFight, ::testing::Values(0, 1, 2, 3), fight_name);

// The idle loop to the end of its fourth cycle, logging its hashes: no stop,
// every direct fight played; then a second run of the same frames against
// the first's hashes matches every one.
TEST(AttractFights, IdleLoopThroughFourCyclesStaysInStep) {
    std::string dir = ks_test_temp_dir("attract_sync");
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables());
    ASSERT_NE(program, "");
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = ks_e2e_env({"KS_SYNC_LOG=" + log, ks_e2e_rollback_at(CYCLES_END, 1)});
    ks_run_result idle = ks_test_run(program, {}, env, RUN_LIMIT_S);
    {
        SCOPED_TRACE("idle run");
        ks_e2e_expect_rollback_same(idle, 1);
    }

    // Each direct fight is played: its hash moves on nearly every frame.
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(log);
    ASSERT_GT(lines.size(), (size_t)CYCLES_END);
    for (int n = 0; n < 4; n++) {
        int from = k_fight_starts[n], to = from + k_fight_lengths[n], moved = 0;
        for (size_t i = 1; i < lines.size(); i++)
            if ((int)lines[i].first > from && (int)lines[i].first <= to) moved += lines[i].second != lines[i - 1].second;
        EXPECT_GE(moved, (to - from) * 9 / 10) << "no fight between frames " << from << " and " << to;
    }

    // The same machine again over the four cycles, against the idle run's
    // hashes.
    uint32_t listed = (uint32_t)CYCLES_END - lines[0].first;
    std::string sync_test = ks_e2e_sync_test(dir, lines, listed);
    ASSERT_NE(sync_test, "");
    ks_run_result r = ks_test_run(program, {}, ks_e2e_env({sync_test, ks_e2e_rollback_at(CYCLES_END, 1)}), RUN_LIMIT_S);
    SCOPED_TRACE("sync test");
    ks_e2e_expect_clean_end(r);
    ks_e2e_expect_in_step(r, listed);
    ks_test_remove_unless_kept(dir);
}

}  // namespace
