// The built program left idle on the complete synthetic disc: the attract
// loop runs its cycles (maker logo once, then the title with the opening, the select
// demo and its CPU fight, a ranking, the direct CPU-against-CPU demo fight,
// a ranking) through the fourth direct fight. No stop and no crash; a second
// run matches the first's sync hashes over the first two cycles; whole-state
// rollbacks inside each of the four direct fights (fighters 15 against 19,
// 11 against 18, 2 against 16, 12 against 8) come out the same. The runs
// that do not depend on one another run at the same time, each in its own
// program folder.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "support/ks_test_run.h"

namespace {

// The direct fights begin at these frames and last so many frames
// (measured: the sync hash moves on every frame of a fight); the third ends
// early by damage, the others run out their time. Each rollback saves 150
// frames in, past the entrances, while both CPUs walk and choose their
// first moves.
constexpr int k_fight_starts[4] = {5781, 13929, 22129, 28681};
constexpr int k_fight_lengths[4] = {1864, 1864, 458, 1864};
enum { ROLLBACK_FROM_START = 150, ROLLBACK_FRAMES = 60 };
constexpr int fight_start(int n) { return k_fight_starts[n - 1]; }
constexpr int fight_rollback(int n) { return fight_start(n) + ROLLBACK_FROM_START; }
// A loaded machine runs the software renderer at under 100 frames a second.
enum { RUN_LIMIT_S = 900 };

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

// Another program folder with a copy of the imported data, so that runs at
// the same time share no file.
std::string copied_program(const std::string &from, const std::string &dir) {
    std::error_code ec;
    std::filesystem::copy(from + "/data", dir + "/data", std::filesystem::copy_options::recursive, ec);
    if (ec) {
        ADD_FAILURE() << "copy of the data failed: " << ec.message();
        return "";
    }
    return ks_test_install_program(dir);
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

std::string rollback_at(int frame) {
    return "KS_ROLLBACK_TEST=" + std::to_string(frame) + ":" + std::to_string((int)ROLLBACK_FRAMES);
}

void expect_clean_end(const ks_run_result &r) {
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
}

void expect_rollback_same(const ks_run_result &r) {
    expect_clean_end(r);
    EXPECT_NE(r.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos) << r.err;
}

}  // namespace

TEST(AttractFights, IdleLoopThroughTheFourthCycleStaysInStep) {
    std::string dir = ks_test_temp_dir("attract_fights");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::vector<std::string> dirs;
    std::vector<std::string> programs;
    for (int i = 0; i < 2; i++) {
        dirs.push_back(dir + "/copy" + std::to_string(i));
        std::filesystem::create_directory(dirs.back());
        programs.push_back(copied_program(dir, dirs.back()));
        ASSERT_NE(programs.back(), "");
    }

    // The idle run through the fourth direct fight, logging its hashes and
    // ending with a rollback inside that fight; beside it, rollbacks inside
    // the first and the third.
    std::string log = dir + "/sync.log";
    ks_run_result idle, first, third;
    {
        std::thread a([&] {
            std::vector<std::string> env = ks_test_headless_env();
            env.push_back("KS_SYNC_LOG=" + log);
            env.push_back(rollback_at(fight_rollback(4)));
            idle = ks_test_run(program, {}, env, RUN_LIMIT_S);
        });
        std::thread b([&] {
            std::vector<std::string> env = ks_test_headless_env();
            env.push_back(rollback_at(fight_rollback(1)));
            first = ks_test_run(programs[0], {}, env, RUN_LIMIT_S);
        });
        std::thread c([&] {
            std::vector<std::string> env = ks_test_headless_env();
            env.push_back(rollback_at(fight_rollback(3)));
            third = ks_test_run(programs[1], {}, env, RUN_LIMIT_S);
        });
        a.join();
        b.join();
        c.join();
    }
    {
        SCOPED_TRACE("idle run, rollback in the fourth direct fight");
        expect_rollback_same(idle);
    }
    {
        SCOPED_TRACE("rollback in the first direct fight");
        expect_rollback_same(first);
    }
    {
        SCOPED_TRACE("rollback in the third direct fight");
        expect_rollback_same(third);
    }

    // Each direct fight is played: its hash moves on nearly every frame.
    std::vector<std::pair<uint32_t, uint32_t>> lines = read_sync_log(ks_test_read_file(log));
    ASSERT_GT(lines.size(), (size_t)fight_rollback(4));
    for (int n = 1; n <= 4; n++) {
        int from = fight_start(n), to = n < 4 ? fight_start(n) + k_fight_lengths[n - 1] : fight_rollback(n), moved = 0;
        for (size_t i = 1; i < lines.size(); i++)
            if ((int)lines[i].first > from && (int)lines[i].first <= to) moved += lines[i].second != lines[i - 1].second;
        EXPECT_GE(moved, (to - from) * 9 / 10) << "no fight between frames " << from << " and " << to;
    }

    // The same machine again, over the first two cycles, against the idle
    // run's hashes; it ends with a rollback inside the second direct fight.
    uint32_t listed = (uint32_t)fight_rollback(2) - lines[0].first;
    std::string list = "KSES";
    put32(list, lines[0].first);
    put32(list, listed);
    for (uint32_t i = 0; i < listed; i++) put32(list, lines[i].second);
    std::string list_path = dir + "/sync.kses";
    ASSERT_EQ(ks_fix_write_file(list_path, list), 0);
    std::vector<std::string> again = ks_test_headless_env();
    again.push_back("KS_SYNC_TEST=" + list_path);
    again.push_back(rollback_at(fight_rollback(2)));
    ks_run_result r = ks_test_run(program, {}, again, RUN_LIMIT_S);
    SCOPED_TRACE("sync test, rollback in the second direct fight");
    expect_rollback_same(r);
    EXPECT_NE(r.err.find("sync: The same game as the other machine: all " + std::to_string(listed) + " frames"),
              std::string::npos)
        << r.err;
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
