#include "live_table.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>

#include "SYS_sub.h"
#include "e2e/e2e_common.h"

namespace {

// The options a versus match ends quickly with: the shortest round time, one
// round won wins, no handicap screen.
void versus_options(_SAVE_W *options) {
    options->Time_Limit = 30;
    options->Battle_Number[1] = 0;
    options->Handicap = 0;
}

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

}  // namespace

live_folder::live_folder(const char *tag, const ks_fix_boot_tables &t) : dir(ks_test_temp_dir(tag)) {
    runner = folder_runner(dir, t);
}

live_folder::~live_folder() { ks_test_remove_unless_kept(dir); }

std::string live_folder::folder_runner(const std::string &dir, const ks_fix_boot_tables &t) {
    std::string program = ks_e2e_imported_program(dir, t, RUN_LIMIT_S);
    if (program.empty()) return "";
    std::filesystem::remove(dir + "/disc.iso");
    if (!ks_e2e_options_stored(program, dir, 10, RUN_LIMIT_S, versus_options)) return "";
    // The game reads the data folder next to its program.
    std::string runner = dir + "/ks_liveness";
    return ks_test_install(KS_LIVENESS_RUNNER, runner) ? runner : "";
}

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

