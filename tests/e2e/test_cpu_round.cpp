// The built program's arcade match against the CPU on the synthetic disc,
// with the human side left idle: start, start, ARCADE, the fighter under the
// cursor and its super art, then the CPU side plays the rounds through to
// their end, and the program goes on to the next screens, the loser's scene
// and the continue screen (each known by the music it starts). No stop and
// no crash; a whole-state rollback inside the first round comes out the same;
// a second run matches the first's sync hashes over the match and into the
// continue screen.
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
// super art. Nothing is pressed in the fight.
const char *const k_to_fight = "KS_AUTOPRESS=30:start,150:start,275:a,380:a,471:a";
// Measured frames: the first round is under way from about frame 1813 (its
// sync hash moves on every frame), the CPU wins it by knock-out at about 2364
// and the second at about 3116, the loser's scene starts its jingle at about
// 3446 and the continue screen its music at about 3722.
enum {
    FIGHT_FROM = 1830, ROLLBACK_AT = 2000, ROLLBACK_FRAMES = 60, SCENES_BY = 4500, RUN_TO = 3900, RUN_LIMIT_S = 600
};
// Music members the game's music table gives the loser's scene and the
// continue screen.
enum { LOSER_JINGLE = 1346, CONTINUE_MUSIC = 1349 };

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

// The frame at which the program starts music member `member` (from the
// sound log's lines), or -1.
int music_start(const std::string &err, int member) {
    size_t at = 0;
    while ((at = err.find("sound: frame ", at)) != std::string::npos) {
        int frame = 0, file = -1;
        unsigned long handle = 0;
        if (sscanf(err.c_str() + at, "sound: frame %d: ADXT_StartAfs %lx file %d", &frame, &handle, &file) == 3 &&
            file == member)
            return frame;
        at++;
    }
    return -1;
}

void put32(std::string &s, uint32_t v) {
    for (int i = 0; i < 4; i++) s.push_back((char)(v >> (8 * i) & 0xFF));
}

std::vector<std::string> env_with(std::vector<std::string> extra) {
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back(k_to_fight);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::string rollback_at(int frame, int frames) {
    return "KS_ROLLBACK_TEST=" + std::to_string(frame) + ":" + std::to_string(frames);
}

void expect_clean_end(const ks_run_result &r) {
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
}

}  // namespace

TEST(ArcadeCpuRound, CpuPlaysTheMatchThroughToTheNextScreens) {
    std::string dir = ks_test_temp_dir("cpu_round");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::string other = dir + "/copy";
    std::filesystem::create_directory(other);
    std::error_code ec;
    std::filesystem::copy(dir + "/data", other + "/data", std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    std::string other_program = ks_test_install_program(other);

    // The match to the loser's scene and the continue screen, logged; beside
    // it, a rollback inside the first round.
    std::string log = dir + "/sync.log";
    ks_run_result match, rollback;
    {
        std::thread a([&] {
            match = ks_test_run(program, {},
                                env_with({"KS_SOUND_DEBUG=1", "KS_SYNC_LOG=" + log, rollback_at(SCENES_BY, 1)}),
                                RUN_LIMIT_S);
        });
        std::thread b([&] {
            rollback = ks_test_run(other_program, {}, env_with({rollback_at(ROLLBACK_AT, ROLLBACK_FRAMES)}),
                                   RUN_LIMIT_S);
        });
        a.join();
        b.join();
    }
    expect_clean_end(rollback);
    EXPECT_NE(rollback.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos)
        << rollback.err;
    expect_clean_end(match);

    // The round is played: its hash moves on every frame up to the rollback's
    // frame; the loser's scene and then the continue screen follow it.
    std::vector<std::pair<uint32_t, uint32_t>> lines = read_sync_log(ks_test_read_file(log));
    ASSERT_GT(lines.size(), (size_t)RUN_TO);
    for (size_t i = 1; i < lines.size(); i++) {
        if (lines[i].first > FIGHT_FROM && lines[i].first < ROLLBACK_AT) {
            EXPECT_NE(lines[i].second, lines[i - 1].second) << "the fight stands still at frame " << lines[i].first;
        }
    }
    int loser = music_start(match.err, LOSER_JINGLE), cont = music_start(match.err, CONTINUE_MUSIC);
    EXPECT_GT(loser, (int)ROLLBACK_AT) << "no loser's scene after the fight\n" << match.err;
    EXPECT_GT(cont, loser) << "no continue screen after the loser's scene\n" << match.err;
    EXPECT_LT(cont, (int)RUN_TO) << match.err;

    // The same presses again against the first run's hashes, into the
    // continue screen.
    uint32_t listed = RUN_TO - lines[0].first;
    std::string list = "KSES";
    put32(list, lines[0].first);
    put32(list, listed);
    for (uint32_t i = 0; i < listed; i++) put32(list, lines[i].second);
    std::string list_path = dir + "/sync.kses";
    ASSERT_EQ(ks_fix_write_file(list_path, list), 0);
    ks_run_result again =
        ks_test_run(program, {}, env_with({"KS_SYNC_TEST=" + list_path, rollback_at(RUN_TO + 1, 1)}), RUN_LIMIT_S);
    expect_clean_end(again);
    EXPECT_NE(again.err.find("sync: The same game as the other machine: all " + std::to_string(listed) + " frames"),
              std::string::npos)
        << again.err;
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
