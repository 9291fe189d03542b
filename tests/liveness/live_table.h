// What the liveness tests share: a folder with the synthetic disc imported,
// the options a versus match ends quickly with and the runner beside them,
// and the runs of lists of cases side by side with their outcomes.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/ks_fix_boot.h"

// A runner is given this long for its cases.
enum { RUN_LIMIT_S = 900 };

// Imports the disc of tables `t` into a fresh folder, stores the options
// (the shortest round time, one round won wins a versus match, no handicap
// screen) and installs the runner beside the data; the folder goes with it.
struct live_folder {
    live_folder(const char *tag, const ks_fix_boot_tables &t);
    ~live_folder();
    std::string dir;
    std::string runner;  // "" when the folder could not be made
  private:
    static std::string folder_runner(const std::string &dir, const ks_fix_boot_tables &t);
};

struct outcome {
    std::string line;  // the runner's line, or the stop that ended it
    bool ended = false;
    uint32_t entrance = 0;
};
typedef std::map<std::string, outcome> outcomes;

// Runs lists of cases (each all of one group), one runner per list, the
// runners side by side, until every case has its outcome; the cases after
// one that stopped its runner go to a new runner.
outcomes run_lists(const std::string &runner, std::vector<std::vector<std::string>> lists);
outcomes run_cases(const std::string &runner, const std::vector<std::string> &cases);
