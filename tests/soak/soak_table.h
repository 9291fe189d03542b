// What the soak's tests share: a folder with the soak's disc imported and
// the runner beside it, and runs of numbered matches on runners side by
// side, their outcomes and the totals of what the game's state showed.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/ks_fix_boot.h"
#include "soak_match.h"

// The synthetic disc of the whole-program runs with knock-back types that
// come down (ks_fix_cd_add_falls), air reactions that last their flight and
// guard postures that let go (ks_fix_cd_add_air_reactions,
// ks_fix_cd_add_guard_releases), and attacks that fill the stun gauge
// (ks_fix_cd_add_stuns): on it every fight can end, and stuns come.
ks_fix_boot_tables soak_tables(void);
// The same with an attack power of `pow` instead of the battle set's high
// damage: rounds of many hits, with stuns, super arts and time-overs.
ks_fix_boot_tables soak_long_fight_tables(int pow);
// The soak's disc of attack power `pow` as it was before its reactions were
// a disc's: knock-back types that come down, but air reactions that end at
// their pause point, long before the fighter is down, guard postures that
// hold until a lever lets go, and attacks without stun.
ks_fix_boot_tables soak_short_reaction_tables(int pow);

// Imports the disc of tables `t` into a fresh folder and installs the
// runner beside the data; the folder goes with it.
struct soak_folder {
    soak_folder(const char *tag, const ks_fix_boot_tables &t);
    ~soak_folder();
    std::string dir;
    std::string runner;  // "" when the folder could not be made
};

struct soak_request {
    uint32_t seed = 1;
    uint32_t first = 0;
    uint32_t count = 0;        // matches in all
    uint32_t jobs = 1;         // runners side by side; match I goes to runner I % jobs
    double seconds = 0;        // 0: until count are played
    uint32_t check_every = 0;  // every n-th match is played again with rollbacks
};

struct soak_outcomes {
    std::map<uint32_t, std::string> lines;  // by match: its "ended" or "stuck" line, or the stop that ended it
    std::vector<uint32_t> failed;           // matches stuck or stopped
    soak_counts totals;
    double seconds = 0;                     // wall time of the runs
};

// Runs the matches; a runner that stops (a fatal stop, a crash, its time
// limit) is followed by a new one from its next match.
soak_outcomes soak_play(const std::string &runner, const soak_request &q);
// The totals as the runner prints them, for a test's log.
std::string soak_totals_line(const soak_counts &c, double seconds);
