// The built program along an arcade credit's road on the complete synthetic
// disc, driven by scripted presses alone, with rounds shortened through the
// saved options (30 seconds, one round won takes the match): the first fight
// is won by time over with side 0 ahead on vitality, and the winner scene and
// the next-opponent screen lead to a second fight. Whole-state rollbacks on
// the way come out the same.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/store_files.h"
#include "support/ks_test_run.h"

namespace {

// A loaded machine runs the software renderer at under 100 frames a second.
enum { RUN_LIMIT_S = 600 };
enum { TIME_LIMIT_S = 30, FRAMES_PER_S = 60 };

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

// Another program folder with a copy of the imported data and saves, so that
// runs at the same time share no file.
std::string copied_program(const std::string &from, const std::string &dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy(from + "/data", dir + "/data", std::filesystem::copy_options::recursive, ec);
    if (ec) {
        ADD_FAILURE() << "copy of the data failed: " << ec.message();
        return "";
    }
    return ks_test_install_program(dir);
}

void expect_clean_end(const ks_run_result &r) {
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
}

// The program's first run writes the default options; the arcade rounds are
// then cut to the shortest time limit with a single round to win.
bool short_rounds_saved(const std::string &program, const std::string &dir) {
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_ROLLBACK_TEST=10:1");
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    expect_clean_end(r);
    std::string db = dir + "/data/save/game.sqlite";
    if (ks_fx_sql_int(db, "SELECT time_limit FROM system") != 99) {
        ADD_FAILURE() << "no default option record written\n" << r.err;
        return false;
    }
    std::string set = "UPDATE system SET time_limit=" + std::to_string((int)TIME_LIMIT_S) + ", battle0=0";
    EXPECT_EQ(ks_fx_sql(db, set.c_str()), 0);
    return ks_fx_sql_int(db, "SELECT time_limit FROM system") == TIME_LIMIT_S;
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

// Frames in [from, to) on which the sync hash equals the frame's before; {0}
// when the log does not reach `to`.
std::vector<uint32_t> still_frames(const std::string &log, uint32_t from, uint32_t to) {
    std::vector<std::pair<uint32_t, uint32_t>> lines = read_sync_log(ks_test_read_file(log));
    std::vector<uint32_t> still;
    if (lines.empty() || lines.back().first + 1 < to) return {0};
    for (size_t i = 1; i < lines.size(); i++)
        if (lines[i].first >= from && lines[i].first < to && lines[i].second == lines[i - 1].second)
            still.push_back(lines[i].first);
    return still;
}

// A fight's stage music streams its parts one after another (the sound
// trace's queued entries); the screens between fights play whole members.
// The spans of frames over which stage music was queued, a pause of more
// than `gap` frames starting a new span.
struct music_span {
    uint32_t from, to;
};
std::vector<music_span> stage_music_spans(const std::string &err, uint32_t gap = 120) {
    std::vector<music_span> spans;
    size_t at = 0;
    while ((at = err.find("sound: frame ", at)) != std::string::npos) {
        unsigned f = 0;
        char kind[32] = "";
        if (sscanf(err.c_str() + at, "sound: frame %u: %31s", &f, kind) == 2 && std::string(kind) == "ADXT_EntryAfs") {
            if (spans.empty() || f > spans.back().to + gap) spans.push_back({f, f});
            else spans.back().to = f;
        }
        at++;
    }
    return spans;
}

std::string rollback_at(int frame) { return "KS_ROLLBACK_TEST=" + std::to_string(frame) + ":60"; }

void expect_rollback_same(const ks_run_result &r) {
    expect_clean_end(r);
    EXPECT_NE(r.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos) << r.err;
}

// Presses by keyboard read (each held six reads): start on the attract loop
// and on the title, ARCADE, the fighter under the cursor, its super art and
// the upper of the first two opponents. In the fight (from about frame 890)
// side 0 walks up to the CPU, who stands, and lands one light attack, which
// takes most but not all of its vitality; then both stand until the time
// runs out.
std::string time_over_presses(void) {
    std::string p = "KS_AUTOPRESS=30:start,150:start,275:a,380:a,471:a,600:a";
    for (int f = 1000; f <= 1300; f += 6) p += "," + std::to_string(f) + ":right";
    return p + ",1310:a";
}

// Frames of the run: the first fight from about 890 to its time over at
// about 2870, the winner scene from about 3400, the next-opponent screen
// from about 3670, the second fight from about 4970.
enum { WINNER_SCENE = 3500, NEXT_OPPONENT = 4300, SECOND_FIGHT = 5100 };

}  // namespace

TEST(ArcadeRoadRun, FightWonByTimeOverLeadsThroughTheWinnerSceneAndNextOpponentToASecondFight) {
    std::string dir = ks_test_temp_dir("arcade_road_time_over");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    ASSERT_TRUE(short_rounds_saved(program, dir));
    std::vector<std::string> programs;
    for (int i = 0; i < 2; i++) {
        programs.push_back(copied_program(dir, dir + "/copy" + std::to_string(i)));
        ASSERT_NE(programs.back(), "");
    }

    // The road with its music traced and hashes logged, ending with a
    // rollback in the second fight; beside it, rollbacks in the winner
    // scene and in the next-opponent screen.
    std::string log = dir + "/sync.log";
    ks_run_result road, winner, next;
    {
        std::thread a([&] {
            std::vector<std::string> env = ks_test_headless_env();
            env.push_back(time_over_presses());
            env.push_back("KS_SOUND_DEBUG=1");
            env.push_back("KS_SYNC_LOG=" + log);
            env.push_back(rollback_at(SECOND_FIGHT));
            road = ks_test_run(program, {}, env, RUN_LIMIT_S);
        });
        std::thread b([&] {
            std::vector<std::string> env = ks_test_headless_env();
            env.push_back(time_over_presses());
            env.push_back(rollback_at(WINNER_SCENE));
            winner = ks_test_run(programs[0], {}, env, RUN_LIMIT_S);
        });
        std::thread c([&] {
            std::vector<std::string> env = ks_test_headless_env();
            env.push_back(time_over_presses());
            env.push_back(rollback_at(NEXT_OPPONENT));
            next = ks_test_run(programs[1], {}, env, RUN_LIMIT_S);
        });
        a.join();
        b.join();
        c.join();
    }
    {
        SCOPED_TRACE("the road, rollback in the second fight");
        expect_rollback_same(road);
    }
    {
        SCOPED_TRACE("rollback in the winner scene");
        expect_rollback_same(winner);
    }
    {
        SCOPED_TRACE("rollback in the next-opponent screen");
        expect_rollback_same(next);
    }

    // Two fights: the first ran out its whole time (a knock-out would have
    // ended its music sooner), the second began after the screens between
    // them. Without the win the credit would have ended in the continue
    // countdown, as nobody presses start again.
    std::vector<music_span> fights = stage_music_spans(road.err);
    ASSERT_GE(fights.size(), 2u) << road.err;
    EXPECT_GE(fights[0].to - fights[0].from, (uint32_t)(TIME_LIMIT_S * FRAMES_PER_S))
        << "the first fight ended before its time ran out";
    EXPECT_LT(fights[1].from, (uint32_t)SECOND_FIGHT) << "the second fight started late";
    std::vector<uint32_t> still = still_frames(log, fights[1].from + 10, SECOND_FIGHT);
    EXPECT_TRUE(still.empty()) << "the second fight's hash stood still on " << still.size() << " frames, first "
                               << still[0];
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
