// Two built programs play versus matches with each other over the loopback,
// through the test relay: each direction loses 10 % of the datagrams and
// delays the rest by 100 to 200 ms (so they also arrive out of order). The
// host's stored options would hand both versus sides to the CPU, which a
// network game (two humans in the network mode) leaves to its players, with
// 30-second rounds of one win; each side's keyboard only confirms (a light
// punch in the fight), now and then, so the fighters are chosen, the fights
// run out their time and a match over ends in a rematch. Both run paced for
// 10,000 frames after the prologue. Judged by
// what they wrote and sent: the last sync hash of every frame the same on
// both sides, their counts lines (rollbacks, the deepest within what the
// stall rules allow), and the relay's view of each side's run frame (the
// longest stall, far below the silence after which a game is given up).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/store_files.h"
#include "net/net_two_support.h"
#include "support/ks_test_relay.h"
#include "support/ks_test_run.h"

namespace {

// The prologue's 700 frames run at once; the match is played after them.
enum {
    PROLOGUE = 700, PLAYED = 10000, LAST_FRAME = PROLOGUE + PLAYED,
    // The stall rules keep at most 8 frames predicted: no rollback runs more
    // frames again.
    DEEPEST_ALLOWED = 8,
    // A game whose peer stays silent this long is given up.
    SILENCE_MS = 6000,
    RUN_LIMIT_S = 900,
    CONFIRM_EVERY = 30, CONFIRM_UNTIL = 3 * LAST_FRAME
};

// A port the kernel has just handed out and taken back: the host binds it at
// once, and no fixed number collides with other test runs on the machine.
int free_udp_port(void) {
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return -1;
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    socklen_t n = sizeof a;
    int port = -1;
    if (bind(s, (sockaddr *)&a, sizeof a) == 0 && getsockname(s, (sockaddr *)&a, &n) == 0) port = ntohs(a.sin_port);
    close(s);
    return port;
}

std::string load_average(void) {
    std::string s = ks_test_read_file("/proc/loadavg");
    size_t end = s.find(' ', s.find(' ', s.find(' ') + 1) + 1);
    return end == std::string::npos ? s : s.substr(0, end);
}

// The complete synthetic disc imported once; the host's game database written
// by a first short run, then given the match's options; both program folders
// holding the same data.
bool install_pair(const std::string &dir, std::string *host, std::string *joiner) {
    // Fighters whose jumps stay on the ground, as when the CPU played these
    // fights (a CPU that jumps holds in place).
    ks_fix_boot_tables t = ks_fix_boot_game_tables();
    t.airborne = false;
    std::string a = dir + "/host";
    std::error_code ec;
    std::filesystem::create_directories(a, ec);
    *host = ks_e2e_imported_program(a, t, 300);
    if (host->empty()) return false;
    ks_run_result first = ks_test_run(*host, {}, ks_e2e_env({"KS_ROLLBACK_TEST=30:1"}), 300);
    EXPECT_TRUE(first.exited && first.status == 0) << first.err;
    // Versus would give both sides to the CPU and open no handicap screen
    // (confirming alone does not get past it); the network mode plays two
    // humans and has no handicap screen. 30-second rounds; one round wins the
    // match.
    std::string db = a + "/data/save/game.sqlite";
    EXPECT_EQ(ks_fx_sql(db, "UPDATE system SET partner0=1, partner1=1, time_limit=30, battle1=0, handicap=0"), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT partner0 + partner1 FROM system"), 2);
    *joiner = ks_e2e_copied_program(a, dir + "/joiner");
    return !joiner->empty() && first.exited && first.status == 0;
}

// Each side's keyboard presses confirm (A) every half second, and nothing
// else: on the player select they choose the fighter under the cursor and its
// first super art, in the fight they punch, on the versus result both ask for
// the rematch. No press leads back to the main menu, which would end
// the network game. Presses count by keyboard reads, which stalled frames
// make too, so each side presses at its own moments: the peers must exchange
// them.
std::string confirm_presses(void) {
    std::string s = "KS_AUTOPRESS=";
    for (int read = CONFIRM_EVERY; read < CONFIRM_UNTIL; read += CONFIRM_EVERY)
        s += std::to_string(read) + ":a,";
    s.pop_back();
    return s;
}

struct side {
    const char *who;
    ks_run_result run;
    net_counts_line counts;
    std::map<int, uint32_t> log;
    // From the relay, of what this side sent: the longest stall and the frame
    // that ended it, the time from its first input packet to its last.
    uint64_t longest_still_ms;
    int32_t still_until;
    uint64_t play_ms;
};

void print_side(const side &s) {
    double seconds = (double)s.play_ms / 1000.0;
    printf("  %s: status %d; %u rollbacks (%.2f a second over %.1f s of play), %u frames run again, deepest %d; "
           "%u stalls, the longest %llu ms between two new frames sent (up to frame %d)\n",
           s.who, s.run.status, s.counts.rollbacks, seconds > 0 ? s.counts.rollbacks / seconds : 0.0, seconds,
           s.counts.frames_again, s.counts.deepest, s.counts.stalls, (unsigned long long)s.longest_still_ms,
           s.still_until);
}

std::string tail(const std::string &s) { return s.size() > 3000 ? s.substr(s.size() - 3000) : s; }

}  // namespace

TEST(NetMatch, CpuVersusOverLossAndDelayStaysInStepForTenThousandFrames) {
    std::string dir = ks_test_temp_dir("net_match");
    std::string host_program, joiner_program;
    ASSERT_TRUE(install_pair(dir, &host_program, &joiner_program));

    ks_relay_config rc;
    rc.host_port = free_udp_port();
    ASSERT_GT(rc.host_port, 0);
    rc.to_host = rc.to_joiner = {10, 100, 200, 0};
    rc.seed = 57;
    ks_relay *relay = ks_relay_start(rc);
    ASSERT_NE(relay, nullptr);

    std::vector<std::string> common = ks_test_headless_env();
    for (const char *name : {"KS_NET_DELAY", "KS_NET_LAG", "KS_NET_LOSS", "KS_NET_HOST", "KS_NET_JOIN",
                             "KS_ROLLBACK_TEST", "KS_HIST_TEST", "KS_BOOT_TEST", "KS_SYNC_TEST", "KS_NET_FUZZ",
                             "KS_RECORD", "KS_REPLAY"})
        common.push_back(name);
    common.push_back("KS_PACE=1");
    common.push_back("KS_NET_FRAMES=" + std::to_string(LAST_FRAME));
    common.push_back("KS_NET_DEBUG=1");
    common.push_back(confirm_presses());
    ks_test_program h, j;
    h.program = host_program;
    j.program = joiner_program;
    h.timeout_s = j.timeout_s = RUN_LIMIT_S;
    h.env = j.env = common;
    h.env.push_back("KS_NET_HOST=" + std::to_string(rc.host_port));
    h.env.push_back("KS_SYNC_LOG=" + dir + "/host.log");
    j.env.push_back("KS_NET_JOIN=127.0.0.1:" + std::to_string(ks_relay_port(relay)));
    j.env.push_back("KS_SYNC_LOG=" + dir + "/joiner.log");

    std::string load_before = load_average();
    side host{"host", {}, {}, {}, 0, 0, 0}, joiner{"joiner", {}, {}, {}, 0, 0, 0};
    ks_test_run_two(h, j, &host.run, &joiner.run);
    ks_relay_counts relayed;
    ks_relay_stop(relay, &relayed);
    host.longest_still_ms = relayed.longest_still_ms[KS_RELAY_TO_JOINER];
    host.still_until = relayed.longest_still_until[KS_RELAY_TO_JOINER];
    host.play_ms = relayed.input_span_ms[KS_RELAY_TO_JOINER];
    joiner.longest_still_ms = relayed.longest_still_ms[KS_RELAY_TO_HOST];
    joiner.still_until = relayed.longest_still_until[KS_RELAY_TO_HOST];
    joiner.play_ms = relayed.input_span_ms[KS_RELAY_TO_HOST];
    host.log = net_read_sync_log(dir + "/host.log");
    joiner.log = net_read_sync_log(dir + "/joiner.log");

    printf("net match: load average %s before, %s after; relay passed %llu and %llu, lost %llu and %llu\n",
           load_before.c_str(), load_average().c_str(), (unsigned long long)relayed.passed[0],
           (unsigned long long)relayed.passed[1], (unsigned long long)relayed.lost[0],
           (unsigned long long)relayed.lost[1]);
    std::string why = "host:\n" + tail(host.run.err) + "\njoiner:\n" + tail(joiner.run.err);
    const std::string reached = "net: frame " + std::to_string(LAST_FRAME) + " reached\n";
    EXPECT_TRUE((host.run.exited && host.run.status == 0) || (joiner.run.exited && joiner.run.status == 0)) << why;
    for (side *s : {&host, &joiner}) {
        SCOPED_TRACE(s->who);
        s->counts = net_last_counts(s->run.err);
        print_side(*s);
        const std::string &err = s->run.err;
        ASSERT_TRUE(s->run.exited) << "signal " << s->run.signal << "\n" << why;
        // The first to reach the last frame ends; the other hears its leave.
        if (s->run.status == 0) {
            EXPECT_NE(err.find(reached), std::string::npos) << why;
        } else {
            EXPECT_EQ(s->run.status, 2) << why;
            EXPECT_NE(err.find("net: The other player left the game.\n"), std::string::npos) << why;
        }
        EXPECT_EQ(err.find("desync"), std::string::npos) << why;
        EXPECT_EQ(err.find("stopped:"), std::string::npos) << why;
        EXPECT_EQ(err.find("The connection to the other player was lost."), std::string::npos) << why;
        ASSERT_TRUE(s->counts.found) << why;
        EXPECT_GT(s->counts.rollbacks, 0u);
        EXPECT_LE(s->counts.deepest, DEEPEST_ALLOWED);
        EXPECT_GT(s->longest_still_ms, 0u);
        EXPECT_LT(s->longest_still_ms, (uint64_t)SILENCE_MS);
    }

    // Every frame both ran, up to the last 8 (which may still rest on a
    // prediction when a side ends), ends with the same state on both.
    int last_host = host.log.empty() ? 0 : host.log.rbegin()->first;
    int last_joiner = joiner.log.empty() ? 0 : joiner.log.rbegin()->first;
    int compared_to = std::min(last_host, last_joiner) - DEEPEST_ALLOWED;
    EXPECT_GE(compared_to, LAST_FRAME - 40) << why;
    int first_apart = 0, apart = 0;
    for (int f = 1; f <= compared_to; f++) {
        auto a = host.log.find(f), b = joiner.log.find(f);
        if (a != host.log.end() && b != joiner.log.end() && a->second == b->second) continue;
        apart++;
        if (!first_apart) first_apart = f;
    }
    EXPECT_EQ(apart, 0) << "first at frame " << first_apart << " of " << compared_to;
    if (getenv("KS_TEST_KEEP")) {
        // Kept for a look: both standard errors beside the sync logs.
        for (const side *s : {&host, &joiner})
            if (FILE *f = fopen((dir + "/" + s->who + ".err").c_str(), "w")) {
                fputs(s->run.err.c_str(), f);
                fclose(f);
            }
        printf("kept in %s\n", dir.c_str());
    } else {
        ks_test_remove_tree(dir);
    }
}
