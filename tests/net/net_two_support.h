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
    // Once passing input carries this run frame, one forged trailer into each
    // program (see ks_relay_config); 0 none.
    int forge_trailer_at_frame = 0;
    // A stranger sends the host a hello at 0.3, 1.3 and 2.3 s through a
    // relay of its own and never answers; the joiner starts after joiner_delay_s.
    bool stranger_hellos = false;
    int joiner_delay_s = 0;
    // Datagrams a second sent to the host from 127.0.0.2 while passing input
    // carries run frames from 800 to frames - 300; 0 none.
    int flood_per_s = 0;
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
    ks_relay_counts stranger;  // the stranger's relay: bytes to the host and back
    uint64_t flood_sent = 0;
    double flood_seconds = 0;
};

net_two_result net_two_run(const std::string &program, const net_two_setup &s, const std::vector<std::string> &env,
                           const std::string &dir_tag = "net_two");
// The same with the host's and the joiner's own program files.
net_two_result net_two_run_programs(const std::string &host, const std::string &joiner, const net_two_setup &s,
                                    const std::vector<std::string> &env, const std::string &dir_tag);
// The expectations every run shares: statuses {0, 0} or {0, 2} with the leave
// line, the frame-reached line, no desync, logs equal, counts as injected.
void net_two_expect(const net_two_result &r, int frames = 2000);
// Frames a second each program ran after the prologue (from the first to the
// last input packet it sent), host first.
void net_two_rates(const net_two_result &r, int frames, double out[2]);
net_counts_line net_last_counts(const std::string &err);
// The last hash logged for each frame of a KS_SYNC_LOG file (a frame run
// again logs again).
std::map<int, uint32_t> net_read_sync_log(const std::string &path);

// The built program in two folders (host/ and joiner/ under dir) beside one
// import of the synthetic disc; 0 or -1.
int net_game_programs(const std::string &dir, std::string *host, std::string *joiner);
