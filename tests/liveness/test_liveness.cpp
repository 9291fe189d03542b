// Liveness of the game on the synthetic disc, played by the runner
// (ks_liveness): the real game headless and unpaced; a case that stands
// still is reported with the wait it stands in, a case that stops the
// program with its stop line. Here the harness's own checks.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "host/store/ks_store_game.h"
#include "live_cases.h"

namespace {

enum { RUN_LIMIT_S = 900 };

// The runner installed beside the imported data (the game reads the data
// folder next to its program): its path, or "".
std::string install_runner(const std::string &dir) {
    std::string dst = dir + "/ks_liveness";
    std::error_code ec;
    std::filesystem::remove(dst, ec);
    if (link(KS_LIVENESS_RUNNER, dst.c_str()) != 0)
        std::filesystem::copy_file(KS_LIVENESS_RUNNER, dst, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? "" : dst;
}

// The options a versus match ends quickly with: the shortest round time, one
// round won wins, no handicap screen. The first run of the program writes
// the defaults, changed here as the option menu would change them.
bool versus_options_saved(const std::string &program, const std::string &dir) {
    ks_run_result r = ks_test_run(program, {}, ks_e2e_env({"KS_ROLLBACK_TEST=10:1"}), RUN_LIMIT_S);
    ks_e2e_expect_clean_end(r);
    std::string db = dir + "/data/save/game.sqlite";
    _SAVE_W options = {};
    if (ks_store_read_system(db.c_str(), &options) != 0) {
        ADD_FAILURE() << "no stored options after the first run: " << r.err;
        return false;
    }
    options.Time_Limit = 30;
    options.Battle_Number[1] = 0;
    options.Handicap = 0;
    return ks_store_write_system(db.c_str(), &options) == 0;
}

// A folder with the disc of tables `t` imported, the options stored and the
// runner beside them; its runner, or "".
std::string liveness_folder(const std::string &dir, const ks_fix_boot_tables &t) {
    std::string program = ks_e2e_imported_program(dir, t, RUN_LIMIT_S);
    if (program.empty()) return "";
    std::filesystem::remove(dir + "/disc.iso");
    if (!versus_options_saved(program, dir)) return "";
    return install_runner(dir);
}

struct outcome {
    std::string line;  // the runner's line, or the stop that ended it
    bool ended = false;
    uint32_t entrance = 0;
};
typedef std::map<std::string, outcome> outcomes;

// Takes a runner's lines for the cases it was given, in order, into out;
// the number of cases it gave an outcome (a fatal stop ends the program:
// the case it stopped in gets the stop's line). All of them when its group's
// opening stood still.
size_t take_outcomes(const ks_run_result &r, const std::vector<std::string> &cases, outcomes *out) {
    size_t done = 0;
    char name[64];
    for (size_t at = 0; at < r.out.size() && done < cases.size();) {
        size_t end = r.out.find('\n', at);
        std::string line = r.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? r.out.size() : end + 1;
        if (line.rfind("opening ", 0) == 0 && line.find(" stuck in ") != std::string::npos) {
            for (const std::string &c : cases) (*out)[c].line = line;
            return cases.size();
        }
        if (sscanf(line.c_str(), "case %63s", name) != 1 || cases[done] != name) continue;
        outcome &o = (*out)[name];
        o.line = line;
        unsigned entrance = 0;
        o.ended = sscanf(line.c_str(), "case %*s ended entrance %u", &entrance) == 1;
        o.entrance = entrance;
        done++;
    }
    if (done < cases.size()) {
        size_t stop = r.err.rfind("stopped: ");
        std::string why = stop != std::string::npos ? r.err.substr(stop, r.err.find('\n', stop) - stop)
                                                    : "the runner ended (status " + std::to_string(r.status) +
                                                          ", signal " + std::to_string(r.signal) + ")";
        (*out)[cases[done]].line = "case " + cases[done] + " " + why;
        done++;
    }
    return done;
}

// Runs lists of cases (each all of one group), one runner per list, the
// runners side by side, until every case has its outcome; the cases after
// one that stopped its runner go to a new runner.
outcomes run_lists(const std::string &runner, std::vector<std::vector<std::string>> lists) {
    outcomes out;
    std::vector<std::string> env = ks_e2e_env({"KS_RENDER_THREAD=0"});
    for (;;) {
        std::vector<ks_test_program> runs;
        std::vector<size_t> which;
        for (size_t i = 0; i < lists.size(); i++)
            if (!lists[i].empty()) {
                runs.push_back({runner, lists[i], env, RUN_LIMIT_S});
                which.push_back(i);
            }
        if (runs.empty()) return out;
        std::vector<ks_run_result> results = ks_test_run_all(runs);
        for (size_t k = 0; k < results.size(); k++) {
            std::vector<std::string> &list = lists[which[k]];
            list.erase(list.begin(), list.begin() + (long)take_outcomes(results[k], list, &out));
        }
    }
}

outcomes run_cases(const std::string &runner, const std::vector<std::string> &cases) {
    return run_lists(runner, {cases});
}

// The folder of the complete disc, imported once per test program.
const std::string &complete_runner(void) {
    static std::string runner;
    static bool made = false;
    if (!made) {
        made = true;
        runner = liveness_folder(ks_test_temp_dir("liveness"), ks_fix_boot_game_tables());
    }
    return runner;
}

}  // namespace

namespace {

// The folder of a disc whose entrance animations are one frame of the end:
// its runner, or "".
std::string plain_entrances_runner(void) {
    return liveness_folder(ks_test_temp_dir("liveness_plain"), ks_fix_boot_game_tables());
}

}  // namespace

// On entrance animations without the frames their scenes wait for, an arcade
// fight never begins, and the case names the wait: the round management's
// step and both entrances, with the scene, its phase and what it waits for.
// A scene that starts its animation past the animation's end stops the
// program; the cases after it run on in a new runner.
TEST(LivenessHarness, AStuckCaseNamesItsWaitAndAStoppedCaseLeavesTheOthersRunning) {
    std::string runner = plain_entrances_runner();
    ASSERT_NE(runner, "");
    const std::vector<std::string> cases = {"arcade/0/1/3", "arcade/0/1/12", "arcade/0/5/1", "arcade/0/1/7"};
    outcomes out = run_cases(runner, cases);
    const struct {
        const char *c, *want;
    } waits[] = {
        {"arcade/0/1/3", "G_No {2,2,1,0} C_No {1,3,0,0} Appear_end 1 Allow_a_battle_f 0"},
        {"arcade/0/1/3", "round management waits for both entrances (Appear_end 1 of 2, bg_app 0)"},
        {"arcade/0/1/3", "side 1 (fighter 3) in entrance scene 4 phase 1, waiting for a frame of type 9 in entrance "
                         "animation 16 (animation 9/16, frame type 255"},
        {"arcade/0/1/12", "side 0 (fighter 1) in entrance scene 14 phase 1, waiting for the opponent's Appear_free 1 "
                          "or 2"},
        {"arcade/0/5/1", "stopped: animation data of set"},
    };
    for (const auto &w : waits) {
        EXPECT_FALSE(out[w.c].ended) << out[w.c].line;
        EXPECT_NE(out[w.c].line.find(w.want), std::string::npos) << out[w.c].line;
    }
    EXPECT_TRUE(out["arcade/0/1/7"].ended) << out["arcade/0/1/7"].line;
}

// Every case starts from the whole state saved at its group's choice point:
// a case run again after others plays the same frames to the same state.
TEST(LivenessHarness, ACaseRunAgainFromTheChoicePointPlaysTheSame) {
    const std::string &runner = complete_runner();
    ASSERT_NE(runner, "");
    ks_run_result r =
        ks_test_run(runner, {"arcade/1/13/7", "arcade/1/9/15", "arcade/1/13/7"}, ks_e2e_env({"KS_RENDER_THREAD=0"}),
                    RUN_LIMIT_S);
    std::vector<std::string> lines;
    for (size_t at = 0; (at = r.out.find("case ", at)) != std::string::npos; at++)
        lines.push_back(r.out.substr(at, r.out.find('\n', at) - at));
    ASSERT_EQ(lines.size(), 3u) << r.out << r.err;
    EXPECT_NE(lines[0].find(" ended "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0], lines[2]);
}

