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
#include <stdio.h>
#include <stdlib.h>

#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "support/ks_test_run.h"

namespace {

// The direct fights begin at these frames and last so many frames
// (measured: the sync hash moves on every frame of a fight); the first three
// end by knock-out, the fourth runs out its time (on this disc its fighters
// never leave their entrances: fighter 8's waits for the ball of fighter 12's
// home-stage entrance, which the synthetic animations do not throw). Each rollback saves 150
// frames in, past the entrances, while both CPUs walk and choose their first
// moves. The fourth cycle ends (the fifth's maker logo begins) at CYCLES_END.
constexpr int k_fight_starts[4] = {5781, 12632, 19425, 25979};
constexpr int k_fight_lengths[4] = {567, 457, 460, 1864};
enum { CYCLES_END = 28519, ROLLBACK_FROM_START = 150, ROLLBACK_FRAMES = 60 };
constexpr int fight_rollback(int n) { return k_fight_starts[n] + ROLLBACK_FROM_START; }
// A loaded machine runs the software renderer at under 100 frames a second.
enum { RUN_LIMIT_S = 1100 };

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

// Ends the run after `frame` with a one-frame rollback (the program leaves
// once its rollback test is done).
std::string rollback_at(int frame, int frames) {
    return "KS_ROLLBACK_TEST=" + std::to_string(frame) + ":" + std::to_string(frames);
}

void expect_clean_end(const ks_run_result &r) {
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
}

void expect_rollback_same(const ks_run_result &r, int frames) {
    expect_clean_end(r);
    std::string same = "rollback test: the same (0 of " + std::to_string(frames) + " frames differ)";
    EXPECT_NE(r.err.find(same), std::string::npos) << r.err;
}

class AttractDirectFight : public ::testing::TestWithParam<int> {};

// The idle loop up to 150 frames into direct fight n, then 60 frames played
// twice from a whole-state save.
TEST_P(AttractDirectFight, RollbackInsideTheFightComesOutTheSame) {
    const int n = GetParam();
    std::string dir = ks_test_temp_dir(("attract_fight" + std::to_string(n + 1)).c_str());
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back(rollback_at(fight_rollback(n), ROLLBACK_FRAMES));
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    expect_rollback_same(r, ROLLBACK_FRAMES);
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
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
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_SYNC_LOG=" + log);
    env.push_back(rollback_at(CYCLES_END, 1));
    ks_run_result idle = ks_test_run(program, {}, env, RUN_LIMIT_S);
    {
        SCOPED_TRACE("idle run");
        expect_rollback_same(idle, 1);
    }

    // Each direct fight is played: its hash moves on nearly every frame.
    std::vector<std::pair<uint32_t, uint32_t>> lines = read_sync_log(ks_test_read_file(log));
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
    std::string list = "KSES";
    put32(list, lines[0].first);
    put32(list, listed);
    for (uint32_t i = 0; i < listed; i++) put32(list, lines[i].second);
    std::string list_path = dir + "/sync.kses";
    ASSERT_EQ(ks_fix_write_file(list_path, list), 0);
    std::vector<std::string> again = ks_test_headless_env();
    again.push_back("KS_SYNC_TEST=" + list_path);
    again.push_back(rollback_at(CYCLES_END, 1));
    ks_run_result r = ks_test_run(program, {}, again, RUN_LIMIT_S);
    SCOPED_TRACE("sync test");
    expect_clean_end(r);
    EXPECT_NE(r.err.find("sync: The same game as the other machine: all " + std::to_string(listed) + " frames"),
              std::string::npos)
        << r.err;
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}

}  // namespace
