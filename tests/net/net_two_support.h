// Two programs of one network game through the test relay: the host on a
// free port of the loopback, the joiner calling the relay, both with
// KS_NET_FUZZ, KS_NET_FRAMES, KS_SYNC_LOG and KS_NET_DEBUG; injections every
// 20 ms until 400 frames before the end. What both wrote, read back and compared.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "support/ks_test_relay.h"
#include "support/ks_test_run.h"

struct net_two_setup {
    ks_relay_link link;
    std::string lag;      // KS_NET_LAG for both, empty none
    std::string loss;     // KS_NET_LOSS for both, empty none
    int frames = 2000;
    int inject_for_ms = 60000;
    int inject_every_ms = 20;
    int timeout_s = 240;
};

struct net_counts_line {
    uint32_t rollbacks = 0, frames_again = 0, stalls = 0;
    int deepest = 0;
    uint32_t other_address = 0, other_session = 0, malformed = 0;
    bool found = false;
};

struct net_two_result {
    ks_run_result host, joiner;
    ks_relay_counts relay;
    net_counts_line host_counts, joiner_counts;
    std::map<int, uint32_t> host_log, joiner_log;  // the last logged hash of each frame
    std::map<int, uint32_t> agreed;                 // frames up to min(last) - 8
    int compared_to = 0;
    double seconds = 0;
};

net_two_result net_two_run(const std::string &program, const net_two_setup &s, const std::vector<std::string> &env,
                           const std::string &dir_tag = "net_two");
// The same with the host's and the joiner's own program files.
net_two_result net_two_run_programs(const std::string &host, const std::string &joiner, const net_two_setup &s,
                                    const std::vector<std::string> &env, const std::string &dir_tag);
// The expectations every run shares: statuses {0, 0} or {0, 2} with the leave
// line, the frame-reached line, no desync, logs equal, counts as injected.
void net_two_expect(const net_two_result &r, int frames = 2000);
net_counts_line net_last_counts(const std::string &err);
// The last hash logged for each frame of a KS_SYNC_LOG file (a frame run
// again logs again).
std::map<int, uint32_t> net_read_sync_log(const std::string &path);

// The built program in two folders (host/ and joiner/ under dir) beside one
// import of the synthetic disc; 0 or -1.
int net_game_programs(const std::string &dir, std::string *host, std::string *joiner);
