/*
 * Spreads a run of matches over several runner processes at once and gathers what they print into
 * one set of outcomes. soak_play deals the match numbers out by their remainder modulo the job
 * count, waits for the batch, has take_lines read the output, and launches again the runners that
 * stopped within a match, from their next number. soak_folder prepares the folder and program they
 * run from, and the table functions choose the game data for it.
 */
#include "soak_table.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"

namespace {

// A runner is given this much past what it is asked to play for, or, asked
// for a count, this much and a generous time a match (one takes a fraction
// of a second).
enum { RUNNER_SLACK_S = 600, RUNNER_LIMIT_S = 1800, MATCH_LIMIT_S = 5 };

// One runner's share of the run, kept across its launches; next moves by the stride, so two shares
// never meet on a number.
struct runner_part {
    uint32_t next;   // its next match
    uint32_t left;   // matches left to it
};

// Reads one runner's lines into out; the part's next match and count move
// past every match it gave an outcome, and past the one it stopped in.
void take_lines(const ks_run_result &r, uint32_t stride, runner_part *part, soak_outcomes *out) {
    // begun stays true from a "begins" line until the same runner prints an outcome. Still true at
    // the end of the output, it means the process stopped inside match `at`.
    bool begun = false, totals = false;
    uint32_t at = 0;
    for (size_t pos = 0; pos < r.out.size();) {
        size_t end = r.out.find('\n', pos);
        std::string line = r.out.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? r.out.size() : end + 1;
        unsigned m = 0;
        char word[16] = "";
        // The width 15 leaves room for the terminator in word. Any word but "begins" closes the
        // match, and any of those but "ended" counts as a failure.
        if (sscanf(line.c_str(), "match %u %15s", &m, word) == 2) {
            if (!strcmp(word, "begins")) {
                begun = true;
                at = m;
                continue;
            }
            begun = false;
            out->lines[m] = line;
            if (strcmp(word, "ended") != 0) out->failed.push_back(m);
            part->next = m + stride;
            part->left = part->left > 0 ? part->left - 1 : 0;
            continue;
        }
        soak_counts c;
        unsigned long long v[20];
        double secs, mps, fps;
        unsigned modes, scenes, states;
        unsigned long long damage, air;
        int deepest;
        // The line counts only when all 25 values are read, so one cut off before its last value
        // is ignored. The order and the hexadecimal masks must agree with what the runner prints.
        if (sscanf(line.c_str(),
                   "soak: totals matches %llu seconds %lf matches_per_s %lf frames %llu frames_per_s %lf rounds %llu "
                   "knock_outs %llu double_knock_outs %llu time_overs %llu perfects %llu judged %llu stuns %llu "
                   "throws %llu supers %llu pauses %llu checked %llu rollbacks %llu frames_again %llu deepest %d "
                   "cpu_modes %x damage %llx air_damage %llx scenes %x fighter_states %x replays %llu",
                   &v[0], &secs, &mps, &v[1], &fps, &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                   &v[11], &v[12], &v[13], &v[14], &deepest, &modes, &damage, &air, &scenes, &states, &v[15]) == 25) {
            c.matches = v[0], c.frames = v[1], c.rounds = v[2], c.knock_outs = v[3], c.double_knock_outs = v[4];
            c.time_overs = v[5], c.perfects = v[6], c.judged = v[7], c.stuns = v[8], c.throws = v[9];
            c.supers = v[10], c.pauses = v[11], c.checked = v[12], c.rollbacks = v[13], c.frames_again = v[14];
            c.deepest = deepest, c.cpu_modes = modes, c.damage = damage, c.air_damage = air, c.scenes = scenes;
            c.fighter_states = states, c.replays = v[15];
            totals = true;
            // Only the last totals line of a runner counts: each sums all before it.
            out->totals = soak_counts{};
            out->totals = c;
        }
    }
    (void)totals;
    // The match it stopped in is recorded as failed and stepped over, otherwise the next launch
    // would run into it again. With stride 4, a stop in match 6 makes 10 the next one.
    if (begun) {
        // The last "stopped: " on the error output gives the reason, up to the end of its line;
        // without one, the exit status and signal stand in for it.
        size_t stop = r.err.rfind("stopped: ");
        std::string why = stop != std::string::npos ? r.err.substr(stop, r.err.find('\n', stop) - stop)
                                                    : "the runner ended (status " + std::to_string(r.status) +
                                                          ", signal " + std::to_string(r.signal) + ")";
        out->lines[at] = "match " + std::to_string(at) + " " + why;
        out->failed.push_back(at);
        part->next = at + stride;
        part->left = part->left > 0 ? part->left - 1 : 0;
    }
}

// A steady clock, so a change of the system time can't stretch or cut a timed run. Only
// differences between two readings mean anything.
double now_s(void) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ks_fix_boot_tables soak_tables(void) {
    ks_fix_boot_tables t = ks_fix_boot_game_tables();
    t.falls = true;
    t.air_reactions = true;
    t.guard_releases = true;
    t.stuns = true;
    t.art_gains = true;
    t.resurrection = true;
    t.throws = true;
    return t;
}

ks_fix_boot_tables soak_long_fight_tables(int pow) {
    ks_fix_boot_tables t = soak_tables();
    t.attack_pow = pow;
    return t;
}

// Falls, art gains, resurrection and throws stay on from soak_tables; just the three reactions
// below are taken out again.
ks_fix_boot_tables soak_short_reaction_tables(int pow) {
    ks_fix_boot_tables t = soak_long_fight_tables(pow);
    t.air_reactions = false;
    t.guard_releases = false;
    t.stuns = false;
    return t;
}

soak_folder::soak_folder(const char *tag, const ks_fix_boot_tables &t) : dir(ks_test_temp_dir(tag)) {
    // If the import or the install fails, runner is not set here, so that is what tells a usable
    // folder from a failed one.
    std::string program = ks_e2e_imported_program(dir, t, RUNNER_LIMIT_S);
    if (program.empty()) return;
    std::filesystem::remove(dir + "/disc.iso");
    // The game reads the data folder next to its program.
    if (ks_test_install(KS_SOAK_RUNNER, dir + "/ks_soak")) runner = dir + "/ks_soak";
}

// The runner's path lies inside dir, so the object has to outlive any soak_play that uses it.
soak_folder::~soak_folder() { ks_test_remove_unless_kept(dir); }

soak_outcomes soak_play(const std::string &runner, const soak_request &q) {
    soak_outcomes out;
    const uint32_t jobs = q.jobs ? q.jobs : 1;
    std::vector<runner_part> parts(jobs);
    // The first count % jobs runners take one match more. Ten matches from 100 over 4 jobs give
    // shares of 3, 3, 2 and 2, and the second runner plays 101, 105 and 109.
    for (uint32_t j = 0; j < jobs; j++) parts[j] = {q.first + j, q.count / jobs + (j < q.count % jobs ? 1u : 0u)};
    std::vector<std::string> env = ks_e2e_env({"KS_RENDER_THREAD=0"});
    const double start = now_s();
    soak_counts totals;
    for (;;) {
        const double left_s = q.seconds > 0 ? q.seconds - (now_s() - start) : 0;
        if (q.seconds > 0 && left_s <= 0) break;
        std::vector<ks_test_program> runs;
        std::vector<uint32_t> which;
        for (uint32_t j = 0; j < jobs; j++) {
            if (parts[j].left == 0) continue;
            const double by_count = (double)RUNNER_LIMIT_S + (double)parts[j].left * (double)MATCH_LIMIT_S;
            // The limit bounds the whole process: 100 matches left without a time give 1800 + 500
            // = 2300 seconds, 60 seconds left give 660. The cap at 2e9 keeps the conversion to int
            // in range.
            const int limit = (int)(q.seconds > 0 ? left_s + (double)RUNNER_SLACK_S : by_count < 2e9 ? by_count : 2e9);
            // The job count is passed as the stride. The seconds are cut to a whole number plus
            // one, so 0.4 left becomes 1 and not the 0 that a run without a time passes.
            runs.push_back({runner,
                            {std::to_string(q.seed), std::to_string(parts[j].next), std::to_string(jobs),
                             std::to_string(parts[j].left), std::to_string(q.seconds > 0 ? (int)left_s + 1 : 0), std::to_string(q.check_every)},
                            env, limit});
            // Finished parts are skipped, so a result's position is not its part's; which leads
            // back from one to the other.
            which.push_back(j);
        }
        if (runs.empty()) break;
        std::vector<ks_run_result> results = ks_test_run_all(runs);
        bool all_done = true;
        for (size_t k = 0; k < results.size(); k++) {
            runner_part &part = parts[which[k]];
            // Compared after the output is read: a runner that moved past no match would do the
            // same on every launch, and the loop would never end.
            const uint32_t before = part.left;
            // Fresh for each launch, because take_lines replaces the totals while the sum over
            // launches is made here.
            soak_outcomes one;
            take_lines(results[k], jobs, &part, &one);
            for (auto &l : one.lines) out.lines[l.first] = l.second;
            out.failed.insert(out.failed.end(), one.failed.begin(), one.failed.end());
            soak_add(&totals, one.totals);
            // A runner that ran out of time with matches left to it stops
            // the run; one that stopped in a match goes on from the next.
            if (part.left > 0 && part.left == before) part.left = 0;
            // Without a time, a clean exit with matches left is no end: the part is launched again
            // as long as it moved on.
            if (part.left > 0 && results[k].exited && results[k].status == 0 && q.seconds > 0) part.left = 0;
            if (part.left > 0) all_done = false;
        }
        if (all_done) break;
    }
    out.totals = totals;
    out.seconds = now_s() - start;
    return out;
}

std::string soak_totals_line(const soak_counts &c, double seconds) {
    char line[1024];
    // Keeps the rates from dividing by zero; the printed time is still the one passed in.
    const double s = seconds > 0 ? seconds : 1e-9;
    snprintf(line, sizeof line,
             "matches %llu in %.1f s (%.2f a second, %llu frames, %.0f a second); rounds %llu, knock-outs %llu, "
             "double knock-outs %llu, time-overs %llu, perfects %llu, judged %llu, stuns %llu, throws %llu, supers "
             "%llu, pauses %llu; checked %llu with %llu rollbacks (%llu frames again), deepest %d; replays played "
             "back %llu; CPU modes %x, "
             "damage states %llx (in the air %llx), scenes %x, fighter states %x",
             (unsigned long long)c.matches, seconds, (double)c.matches / s, (unsigned long long)c.frames,
             (double)c.frames / s, (unsigned long long)c.rounds, (unsigned long long)c.knock_outs,
             (unsigned long long)c.double_knock_outs, (unsigned long long)c.time_overs,
             (unsigned long long)c.perfects, (unsigned long long)c.judged, (unsigned long long)c.stuns,
             (unsigned long long)c.throws, (unsigned long long)c.supers, (unsigned long long)c.pauses,
             (unsigned long long)c.checked, (unsigned long long)c.rollbacks, (unsigned long long)c.frames_again,
             c.deepest, (unsigned long long)c.replays, c.cpu_modes, (unsigned long long)c.damage,
             (unsigned long long)c.air_damage, c.scenes, c.fighter_states);
    return line;
}
