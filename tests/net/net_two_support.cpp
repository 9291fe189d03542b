#include "net_two_support.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

static int free_port(void) {
    int s = socket(AF_INET6, SOCK_DGRAM, 0);
    sockaddr_in6 a;
    memset(&a, 0, sizeof a);
    a.sin6_family = AF_INET6;
    bind(s, (sockaddr *)&a, sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, (sockaddr *)&a, &n);
    close(s);
    return ntohs(a.sin6_port);
}

std::map<int, uint32_t> net_read_sync_log(const std::string &path) {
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
    size_t at = err.rfind(" rollbacks, ");
    if (at == std::string::npos) return c;
    size_t start = err.rfind("net: ", at);
    if (start == std::string::npos) return c;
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
    rc.inject_until_frame = s.frames - 400;
    ks_relay *relay = ks_relay_start(rc);
    if (!relay) {
        ADD_FAILURE() << "relay";
        return r;
    }
    std::vector<std::string> common = env;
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
    joiner.env.push_back("KS_NET_JOIN=127.0.0.1:" + std::to_string(ks_relay_port(relay)));
    joiner.env.push_back("KS_NET_FUZZ=2");
    joiner.env.push_back("KS_SYNC_LOG=" + dir + "/joiner.log");
    timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    ks_test_run_two(host, joiner, &r.host, &r.joiner);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    r.seconds = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) / 1e9;
    ks_relay_stop(relay, &r.relay);
    r.host_counts = net_last_counts(r.host.err);
    r.joiner_counts = net_last_counts(r.joiner.err);
    r.host_log = net_read_sync_log(dir + "/host.log");
    r.joiner_log = net_read_sync_log(dir + "/joiner.log");
    int last_host = r.host_log.empty() ? 0 : r.host_log.rbegin()->first;
    int last_joiner = r.joiner_log.empty() ? 0 : r.joiner_log.rbegin()->first;
    r.compared_to = (last_host < last_joiner ? last_host : last_joiner) - 8;
    for (int f = 1; f <= r.compared_to; f++)
        if (r.host_log.count(f) && r.joiner_log.count(f) && r.host_log[f] == r.joiner_log[f]) r.agreed[f] = r.host_log[f];
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
    return r;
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
    EXPECT_GT(r.compared_to, 1500) << why;
    EXPECT_EQ((int)r.agreed.size(), r.compared_to) << why;
    ASSERT_TRUE(r.host_counts.found && r.joiner_counts.found) << why;
    const net_counts_line *c[2] = {&r.host_counts, &r.joiner_counts};
    for (int d = 0; d < 2; d++) {
        EXPECT_EQ(c[d]->other_address, r.relay.other_address[d]) << d << "\n" << why;
        EXPECT_EQ(c[d]->other_session, r.relay.other_session[d]) << d;
        EXPECT_EQ(c[d]->malformed, r.relay.malformed[d]) << d;
    }
    EXPECT_GT(r.relay.other_address[0] + r.relay.other_address[1], 0u);
}
