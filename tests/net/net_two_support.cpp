/*
 * Runs a host and a joiner as separate processes with a relay between them, then judges the match
 * from what they left behind. net_two_run_programs picks the port, starts the relays, builds both
 * environments, runs the pair beside optional stranger and flood threads, and reads back the error
 * output and hash logs. net_two_expect then holds those results against the relay's own counts,
 * and net_two_rates derives the speed from the relay's packet times.
 */
#include "net_two_support.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "fixtures/ks_fix_net.h"

// A port below the range the system hands to sockets bound to port 0: the
// relays and both programs bind such sockets after the host's port is chosen,
// and one of them could take a port picked from that range before the host
// opens it. The test is alone in its network, so the first free port is its.
static int free_port(void) {
    enum { FIRST = 20000, PAST = 32768 };
    for (int port = FIRST; port < PAST; port++) {
        int s = socket(AF_INET6, SOCK_DGRAM, 0);
        if (s < 0) return 0;
        sockaddr_in6 a;
        memset(&a, 0, sizeof a);
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(static_cast<uint16_t>(port));
        // The bind is only a probe: the socket is closed again at once so the host can open the
        // port itself. 0 stands for no port found.
        const int rc = bind(s, (sockaddr *)&a, sizeof a);
        close(s);
        if (rc == 0) return port;
    }
    return 0;
}

std::map<int, uint32_t> net_read_sync_log(const std::string &path) {
    // A file that can't be opened gives an empty map, which later shows up as a compared_to below
    // zero. Reading stops at the first line that isn't a decimal frame and a hexadecimal hash.
    std::map<int, uint32_t> m;
    FILE *f = fopen(path.c_str(), "r");
    if (!f) return m;
    int frame;
    unsigned hash;
    while (fscanf(f, "%d %x\n", &frame, &hash) == 2) m[frame] = hash;
    fclose(f);
    return m;
}

net_counts_line net_last_counts(const std::string &err) {
    net_counts_line c;
    // Searches backwards twice: first for the last counts line, then for the "net: " that begins
    // it. Other "net: " lines printed after the counts therefore don't disturb the parse.
    size_t at = err.rfind(" rollbacks, ");
    if (at == std::string::npos) return c;
    size_t start = err.rfind("net: ", at);
    if (start == std::string::npos) return c;
    // found needs all seven numbers, so the format must stay word for word what the program
    // prints; a changed word leaves found false and net_two_expect stops there.
    c.found = sscanf(err.c_str() + start,
                     "net: %u rollbacks, %u frames run again (deepest %d), %u stalls; ignored %u from other "
                     "addresses, %u of other sessions, %u malformed",
                     &c.rollbacks, &c.frames_again, &c.deepest, &c.stalls, &c.other_address, &c.other_session,
                     &c.malformed) == 7;
    return c;
}

net_two_result net_two_run(const std::string &program, const net_two_setup &s, const std::vector<std::string> &env,
                           const std::string &dir_tag) {
    return net_two_run_programs(program, program, s, env, dir_tag);
}

static uint32_t hello_identity(void) {
    // The fake program's game data identity, continued as the hello's is.
    uint64_t h = 0x5eedf00dull;
    // One FNV-1a step for each 64-bit value, not for each byte; the order of the three values
    // matters. The result is then folded to 32 bits by xoring its halves.
    for (uint64_t v : {1ull, 520ull, 72ull}) h = (h ^ v) * 0x100000001B3ull;
    return (uint32_t)h ^ (uint32_t)(h >> 32);
}

// Three hellos a second apart into the stranger's relay, never reading.
static void stranger_run(int relay_port) {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to;
    memset(&to, 0, sizeof to);
    to.sin_family = AF_INET;
    to.sin_port = htons((uint16_t)relay_port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    uint8_t pad[12] = {};
    ks_fix_datagram hello = ks_fix_net_hello(0xabcdef01u, hello_identity(), 1, pad);
    for (int i = 0; i < 3; i++) {
        usleep(i == 0 ? 300000 : 1000000);
        sendto(s, hello.data(), hello.size(), 0, (sockaddr *)&to, sizeof to);
    }
    close(s);
}

// Input-packet-sized datagrams of another session from 127.0.0.2, paced per
// millisecond, while the match is between run frames from and until.
static void flood_run(const ks_relay *relay, int host_port, int per_s, int32_t from, int32_t until,
                      std::atomic<bool> *stop, uint64_t *sent, double *seconds) {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a, to;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.2", &a.sin_addr);
    bind(s, (sockaddr *)&a, sizeof a);
    // Copies the family and the cleared fields; the port and address are then replaced by the
    // host's. The flood goes straight to the host's port and not through the relay.
    to = a;
    to.sin_port = htons((uint16_t)host_port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ks_fix_net_trailer t;
    ks_fix_datagram d = ks_fix_net_input(0x0f10d, 1, {}, t);
    while (!stop->load() && ks_relay_last_run(relay) < from) usleep(1000);
    timespec t0, now;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    uint64_t due = 0;
    while (!stop->load() && ks_relay_last_run(relay) < until) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        double elapsed = (double)(now.tv_sec - t0.tv_sec) + (double)(now.tv_nsec - t0.tv_nsec) / 1e9;
        // The target comes from the time elapsed, so a late wake-up is made good in the next
        // burst. At 5000 a second, 10.1 ms give a target of 50; with 45 already counted, five more
        // go out.
        uint64_t target = (uint64_t)(elapsed * per_s);
        while (due < target) {
            sendto(s, d.data(), d.size(), 0, (sockaddr *)&to, sizeof to);
            due++;
        }
        *seconds = elapsed;
        usleep(200);
    }
    *sent = due;
    close(s);
}

net_two_result net_two_run_programs(const std::string &host_program, const std::string &joiner_program,
                                    const net_two_setup &s, const std::vector<std::string> &env,
                                    const std::string &dir_tag) {
    net_two_result r;
    std::string dir = ks_test_temp_dir(dir_tag.c_str());
    int host_port = free_port();
    ks_relay_config rc;
    rc.host_port = host_port;
    rc.to_host = rc.to_joiner = s.link;
    rc.seed = 7;
    rc.inject_every_ms = s.inject_every_ms;
    rc.inject_for_ms = s.inject_for_ms;
    // With 2000 frames, injections end at frame 1600.
    rc.inject_until_frame = s.frames - 400;
    rc.forge_trailer_at_frame = s.forge_trailer_at_frame;
    ks_relay *relay = ks_relay_start(rc);
    ks_relay_config sc;
    sc.host_port = host_port;
    ks_relay *stranger = s.stranger_hellos ? ks_relay_start(sc) : nullptr;
    if (!relay || (s.stranger_hellos && !stranger)) {
        ADD_FAILURE() << "relay";
        return r;
    }
    std::vector<std::string> common = env;
    // Bare names go in ahead of the assignments. Of these, KS_NET_LAG, KS_NET_LOSS, KS_NET_HOST
    // and KS_NET_JOIN get a value further down, and only where this run sets them.
    for (const char *name : {"KS_NET_DELAY", "KS_NET_LAG", "KS_NET_LOSS", "KS_NET_HOST", "KS_NET_JOIN",
                             "KS_ROLLBACK_TEST", "KS_HIST_TEST", "KS_BOOT_TEST", "KS_SYNC_TEST"})
        common.push_back(name);
    common.push_back("KS_NET_FRAMES=" + std::to_string(s.frames));
    common.push_back("KS_NET_DEBUG=1");
    if (!s.lag.empty()) common.push_back("KS_NET_LAG=" + s.lag);
    if (!s.loss.empty()) common.push_back("KS_NET_LOSS=" + s.loss);
    ks_test_program host, joiner;
    host.program = host_program;
    joiner.program = joiner_program;
    host.timeout_s = joiner.timeout_s = s.timeout_s;
    host.env = joiner.env = common;
    host.env.push_back("KS_NET_HOST=" + std::to_string(host_port));
    host.env.push_back("KS_NET_FUZZ=1");
    host.env.push_back("KS_SYNC_LOG=" + dir + "/host.log");
    // The joiner is given the relay's port and the host its own, so the joiner's calls pass
    // through the relay, where they can be lost, delayed or counted.
    joiner.env.push_back("KS_NET_JOIN=127.0.0.1:" + std::to_string(ks_relay_port(relay)));
    joiner.env.push_back("KS_NET_FUZZ=2");
    joiner.env.push_back("KS_SYNC_LOG=" + dir + "/joiner.log");
    if (s.joiner_delay_s > 0) {
        // The argument after the script becomes $0 in sh -c, so the path needs no quoting into the
        // script. exec replaces the shell, which makes the exit status the program's own. args
        // must be filled before program is overwritten, since it copies the path.
        joiner.args = {"-c", "sleep " + std::to_string(s.joiner_delay_s) + "; exec \"$0\"", joiner.program};
        joiner.program = "/bin/sh";
    }
    std::thread stranger_thread, flood_thread;
    std::atomic<bool> stop_flood{false};
    if (stranger) stranger_thread = std::thread(stranger_run, ks_relay_port(stranger));
    if (s.flood_per_s > 0)
        flood_thread = std::thread(flood_run, relay, host_port, s.flood_per_s, 800, s.frames - 300, &stop_flood,
                                   &r.flood_sent, &r.flood_seconds);
    timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    ks_test_run_two(host, joiner, &r.host, &r.joiner);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    r.seconds = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) / 1e9;
    // Once the programs have ended the relay sees no further run frames, so a flood still short of
    // its last frame can only leave its loop through this flag. Both threads are joined before the
    // relays stop, because flood_run reads the relay and writes into r.
    stop_flood.store(true);
    if (flood_thread.joinable()) flood_thread.join();
    if (stranger_thread.joinable()) stranger_thread.join();
    if (stranger) ks_relay_stop(stranger, &r.stranger);
    ks_relay_stop(relay, &r.relay);
    r.host_counts = net_last_counts(r.host.err);
    r.joiner_counts = net_last_counts(r.joiner.err);
    r.host_log = net_read_sync_log(dir + "/host.log");
    r.joiner_log = net_read_sync_log(dir + "/joiner.log");
    int last_host = r.host_log.empty() ? 0 : r.host_log.rbegin()->first;
    int last_joiner = r.joiner_log.empty() ? 0 : r.joiner_log.rbegin()->first;
    // The last eight frames are left out: logs ending at 2000 and 1996 are compared up to 1988. An
    // empty log counts as 0, gives -8, and the loop below does nothing.
    r.compared_to = (last_host < last_joiner ? last_host : last_joiner) - 8;
    for (int f = 1; f <= r.compared_to; f++)
        if (r.host_log.count(f) && r.joiner_log.count(f) && r.host_log[f] == r.joiner_log[f]) r.agreed[f] = r.host_log[f];
    // Only after both logs are read; setting KS_TEST_KEEP leaves the folder for inspection.
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
    return r;
}

void net_two_rates(const net_two_result &r, int frames, double out[2]) {
    for (int who = 0; who < 2; who++) {
        // The host's input packets travel to the joiner.
        uint64_t span = r.relay.input_span_ms[who == 0 ? KS_RELAY_TO_JOINER : KS_RELAY_TO_HOST];
        // The first 700 frames are not counted. For 2000 frames, 1300 of them over a span of 26000
        // ms give 50 a second; a span of 0 gives 0 instead of a division by zero.
        out[who] = span ? (double)(frames - 700) * 1000.0 / (double)span : 0;
    }
}

static std::string tail(const std::string &s) { return s.size() > 3000 ? s.substr(s.size() - 3000) : s; }

static void print_counts(const char *who, const net_counts_line &c) {
    printf("  %s: %u rollbacks (%u frames run again, deepest %d), %u stalls; ignored %u other address, "
           "%u other session, %u malformed\n",
           who, c.rollbacks, c.frames_again, c.deepest, c.stalls, c.other_address, c.other_session, c.malformed);
}

void net_two_expect(const net_two_result &r, int frames) {
    printf("net: %.1f s, statuses %d and %d, %d frames agree; relay passed %llu and %llu, lost %llu and %llu, "
           "duplicated %llu and %llu\n",
           r.seconds, r.host.status, r.joiner.status, (int)r.agreed.size(),
           (unsigned long long)r.relay.passed[0], (unsigned long long)r.relay.passed[1],
           (unsigned long long)r.relay.lost[0], (unsigned long long)r.relay.lost[1],
           (unsigned long long)r.relay.duplicated[0], (unsigned long long)r.relay.duplicated[1]);
    print_counts("host", r.host_counts);
    print_counts("joiner", r.joiner_counts);
    std::string why = "host:\n" + tail(r.host.err) + "\njoiner:\n" + tail(r.joiner.err);
    const std::string reached = "net: frame " + std::to_string(frames) + " reached\n";
    // At least one side must finish with 0. The other may end with 2 because its opponent finished
    // first and left, but two sides that both report a departure fail.
    bool host_first = r.host.exited && r.host.status == 0;
    bool joiner_first = r.joiner.exited && r.joiner.status == 0;
    EXPECT_TRUE(host_first || joiner_first) << why;
    for (const ks_run_result *p : {&r.host, &r.joiner}) {
        EXPECT_TRUE(p->exited) << why;
        if (p->status == 0) {
            EXPECT_NE(p->err.find(reached), std::string::npos) << why;
        } else {
            EXPECT_EQ(p->status, 2) << why;
            EXPECT_NE(p->err.find("net: The other player left the game.\n"), std::string::npos) << why;
        }
        EXPECT_EQ(p->err.find("desync"), std::string::npos) << why;
    }
    // Keeps a short match from passing on a handful of equal frames: both logs must reach at least
    // frame 1509, whatever frames was asked for.
    EXPECT_GT(r.compared_to, 1500) << why;
    // A frame missing from either log is not in agreed, so equal sizes mean that each frame from 1
    // to compared_to was logged by both with the same hash.
    EXPECT_EQ((int)r.agreed.size(), r.compared_to) << why;
    // ASSERT leaves the function here, since unparsed counts would be compared as if they had been
    // read.
    ASSERT_TRUE(r.host_counts.found && r.joiner_counts.found) << why;
    // The order matters: index d also selects the relay's direction, so the host must sit at
    // KS_RELAY_TO_HOST.
    const net_counts_line *c[2] = {&r.host_counts, &r.joiner_counts};
    for (int d = 0; d < 2; d++) {
        // Injections and the flood come while both play, when each socket is
        // tied to its peer: datagrams from other addresses never reach them.
        // (A host a stranger kept busy may have turned away the joiner's
        // first hellos: those it counts.)
        if (d != KS_RELAY_TO_HOST || r.stranger.bytes[KS_RELAY_TO_HOST] == 0) {
            EXPECT_EQ(c[d]->other_address, 0u) << d << "\n" << why;
        }
        EXPECT_EQ(c[d]->other_session, r.relay.other_session[d]) << d;
        EXPECT_EQ(c[d]->malformed, r.relay.malformed[d]) << d;
    }
    // Without this, the zero counts above would prove nothing in a run where no foreign datagram
    // was injected.
    EXPECT_GT(r.relay.other_address[0] + r.relay.other_address[1], 0u);
}
