// The built program from the title into an arcade fight against the CPU on
// the synthetic disc, driven by scripted presses alone: start, start, ARCADE,
// a fighter and its super art, then in the fight side 0 walks forward,
// jumps and presses the four buttons while the CPU plays the other side.
// Whole-state rollback over those frames comes out the same; a second run of
// the same presses matches the first's sync hashes frame for frame, and a run
// without the fight's presses parts from them where the first press lands.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "support/ks_test_run.h"

namespace {

// Presses by keyboard read (each held six reads): start on the attract loop
// and on the title, ARCADE, the fighter under the cursor, its highlighted
// super art.
const char *const k_to_fight = "30:start,150:start,275:a,380:a,471:a";
// The fight is under way from about frame 1813 (its sync hash moves on every
// frame from then on) and takes input well before FIGHT_PRESSES: walk
// forward for half a second, jump, then the four buttons one after another.
enum { FIGHT_MOVING = 1830, FIGHT_PRESSES = 2000, ROLLBACK_FRAMES = 60, CHECKED_TO = FIGHT_PRESSES + ROLLBACK_FRAMES };
const char *const k_in_fight = "2000:right,2006:right,2012:right,2018:right,2024:right,2030:up,"
                               "2040:a,2046:b,2052:x,2058:y";
enum { RUN_LIMIT_S = 600 };

std::vector<std::string> env_with(bool fight_presses) {
    std::vector<std::string> env = ks_test_headless_env();
    std::string presses = std::string("KS_AUTOPRESS=") + k_to_fight;
    if (fight_presses) presses += std::string(",") + k_in_fight;
    env.push_back(presses);
    return env;
}

std::string imported_program(const std::string &dir) {
    ks_fix_boot_tables t = ks_fix_boot_game_tables();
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

void expect_clean_end(const ks_run_result &r) {
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
}

}  // namespace

TEST(ArcadeFight, SideZeroFightsTheCpuInStep) {
    std::string dir = ks_test_temp_dir("arcade_fight");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::string other = dir + "/copy";
    std::filesystem::create_directory(other);
    std::error_code ec;
    std::filesystem::copy(dir + "/data", other + "/data", std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    std::string other_program = ks_test_install_program(other);

    // The fight with its presses, logged, then the frames of the presses
    // played twice from a whole-state save.
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = env_with(true);
    env.push_back("KS_SYNC_LOG=" + log);
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string((int)FIGHT_PRESSES) + ":" + std::to_string((int)ROLLBACK_FRAMES));
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    expect_clean_end(r);
    EXPECT_NE(r.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos) << r.err;

    // The fight runs: its hash moves on every frame before the presses.
    std::vector<std::pair<uint32_t, uint32_t>> lines = read_sync_log(ks_test_read_file(log));
    ASSERT_GT(lines.size(), (size_t)CHECKED_TO);
    for (size_t i = 1; i < lines.size(); i++) {
        if (lines[i].first > FIGHT_MOVING && lines[i].first < FIGHT_PRESSES) {
            EXPECT_NE(lines[i].second, lines[i - 1].second) << "the fight stands still at frame " << lines[i].first;
        }
    }

    // Every frame up to the end of the presses, listed for the next runs.
    uint32_t listed = CHECKED_TO - lines[0].first;
    std::string list = "KSES";
    put32(list, lines[0].first);
    put32(list, listed);
    for (uint32_t i = 0; i < listed; i++) put32(list, lines[i].second);
    std::string list_path = dir + "/sync.kses";
    ASSERT_EQ(ks_fix_write_file(list_path, list), 0);

    // The same presses again, and the run without the fight's presses, side
    // by side; each ends one frame past the list.
    ks_run_result same, without;
    std::thread a([&] {
        std::vector<std::string> e = env_with(true);
        e.push_back("KS_SYNC_TEST=" + list_path);
        e.push_back("KS_ROLLBACK_TEST=" + std::to_string((int)CHECKED_TO + 1) + ":1");
        same = ks_test_run(program, {}, e, RUN_LIMIT_S);
    });
    std::thread b([&] {
        std::vector<std::string> e = env_with(false);
        e.push_back("KS_SYNC_TEST=" + list_path);
        e.push_back("KS_ROLLBACK_TEST=" + std::to_string((int)CHECKED_TO + 1) + ":1");
        without = ks_test_run(other_program, {}, e, RUN_LIMIT_S);
    });
    a.join();
    b.join();
    expect_clean_end(same);
    EXPECT_NE(same.err.find("sync: The same game as the other machine: all " + std::to_string(listed) + " frames"),
              std::string::npos)
        << same.err;
    expect_clean_end(without);
    unsigned parted = 0;
    size_t at = without.err.find("sync: This machine plays otherwise from frame ");
    ASSERT_NE(at, std::string::npos) << without.err;
    ASSERT_EQ(sscanf(without.err.c_str() + at, "sync: This machine plays otherwise from frame %u", &parted), 1);
    EXPECT_GE(parted, (unsigned)FIGHT_PRESSES);
    EXPECT_LE(parted, (unsigned)FIGHT_PRESSES + 6) << "the first walk press did not reach the fight";
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
