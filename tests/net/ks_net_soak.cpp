// Soak of network play, run by hand: the built program against itself on the
// synthetic disc, then two fake-game programs, each for at least 10,000
// frames with KS_NET_LOSS=10, relay delay 0-200 ms (reordering), 2 %
// duplicates and injected datagrams every second. Prints wall time, frames,
// rollbacks, stalls, ignored datagrams by kind and the frames that agree.
//   ks_net_soak [frames]
// With "flood" first: the built program paced against itself, quiet and
// then with 190,000 datagrams a second from another address into the host,
// printing the frames a second of each (the measure of the flood goal).
//   ks_net_soak flood [frames]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "net_two_support.h"
#include "support/ks_test_run.h"

static void report(const char *what, const net_two_result &r, int frames) {
    printf("%s: %.1f s wall, %d frames asked, statuses %d and %d, %d of %d compared frames agree\n", what, r.seconds,
           frames, r.host.status, r.joiner.status, (int)r.agreed.size(), r.compared_to);
    const net_counts_line *c[2] = {&r.host_counts, &r.joiner_counts};
    const char *who[2] = {"host", "joiner"};
    for (int d = 0; d < 2; d++)
        printf("  %s: %u rollbacks (%u frames run again, deepest %d), %u stalls; ignored %u from other addresses, "
               "%u of other sessions, %u malformed (injected %llu, %llu, %llu)\n",
               who[d], c[d]->rollbacks, c[d]->frames_again, c[d]->deepest, c[d]->stalls, c[d]->other_address,
               c[d]->other_session, c[d]->malformed, (unsigned long long)r.relay.other_address[d],
               (unsigned long long)r.relay.other_session[d], (unsigned long long)r.relay.malformed[d]);
    printf("  relay: passed %llu and %llu, duplicated %llu and %llu\n", (unsigned long long)r.relay.passed[0],
           (unsigned long long)r.relay.passed[1], (unsigned long long)r.relay.duplicated[0],
           (unsigned long long)r.relay.duplicated[1]);
    fflush(stdout);
}

static int flood_run(int frames) {
    std::string dir = ks_test_temp_dir("net_soak_flood");
    std::string host, joiner;
    if (net_game_programs(dir, &host, &joiner) != 0) return 1;
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_PACE=1");
    bool ok = true;
    for (int flooded = 0; flooded < 2; flooded++) {
        net_two_setup s;
        s.frames = frames;
        s.timeout_s = frames / 20 + 120;
        s.flood_per_s = flooded ? 190000 : 0;
        net_two_result r = net_two_run_programs(host, joiner, s, env, "net_soak_flood_run");
        report(flooded ? "flooded" : "quiet", r, frames);
        double rates[2];
        net_two_rates(r, frames, rates);
        printf("  frames a second: host %.2f, joiner %.2f", rates[0], rates[1]);
        if (flooded)
            printf("; flood of %llu datagrams in %.1f s", (unsigned long long)r.flood_sent, r.flood_seconds);
        printf("\n");
        fflush(stdout);
        ok = ok && (int)r.agreed.size() == r.compared_to;
    }
    ks_test_remove_tree(dir);
    return ok ? 0 : 2;
}

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "flood") == 0) return flood_run(argc > 2 ? atoi(argv[2]) : 4000);
    int frames = argc > 1 ? atoi(argv[1]) : 10000;
    net_two_setup s;
    s.link = {0, 0, 200, 2};
    s.loss = "10";
    s.frames = frames;
    s.inject_every_ms = 1000;
    s.inject_for_ms = 24 * 3600 * 1000;
    s.timeout_s = frames / 20 + 120;
    std::string dir = ks_test_temp_dir("net_soak");
    std::string host, joiner;
    if (net_game_programs(dir, &host, &joiner) != 0) return 1;
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_PACE=1");
    net_two_result game = net_two_run_programs(host, joiner, s, env, "net_soak_game");
    report("program", game, frames);
    net_two_result fake = net_two_run(KS_NET_FAKE_NET_PROGRAM, s, {}, "net_soak_fake");
    report("fake program", fake, frames);
    ks_test_remove_tree(dir);
    bool ok = (int)game.agreed.size() == game.compared_to && (int)fake.agreed.size() == fake.compared_to;
    return ok ? 0 : 2;
}
