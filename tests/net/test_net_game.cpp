// The built program plays a network game with itself on the synthetic disc:
// imported once, two program folders, the host on a free port, the joiner
// through the test relay (delay with reordering, injected datagrams), both
// paced, with KS_NET_LOSS and fuzz input, until KS_NET_FRAMES. The games must
// agree frame by frame: a difference is a determinism fault of the game layer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "net_two_support.h"
#include "support/ks_test_run.h"

TEST(NetGame, TwoProgramsAgreeThroughTheRelay) {
    std::string dir = ks_test_temp_dir("net_game");
    std::string host, joiner;
    ASSERT_EQ(net_game_programs(dir, &host, &joiner), 0);
    net_two_setup s;
    s.link = {0, 0, 100, 0};
    s.loss = "10";
    s.frames = 2000;
    s.timeout_s = 120;
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_PACE=1");
    net_two_result r = net_two_run_programs(host, joiner, s, env, "net_game_run");
    net_two_expect(r, 2000);
    // Real-time play is judged by the waits, not by the wall clock of a
    // shared machine: a side kept waiting for its peer on a quarter of the
    // frames has lost it (about 50 waits of 2,000 are usual at this loss).
    EXPECT_LT(r.host_counts.stalls, 500u);
    EXPECT_LT(r.joiner_counts.stalls, 500u);
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
