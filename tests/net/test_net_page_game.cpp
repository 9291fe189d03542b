// The built program on the synthetic disc, driven by pressed keys only: the
// main menu's NETWORK entry, then HOST MATCH on the page. A socket of the
// test sharing 33134 hears its announcements; a second program started with
// KS_NET_JOIN calls it once the host says it waits for a player, and both
// play until KS_NET_FRAMES.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/ks_fix_net.h"
#include "ks_sys.h"
#include "net_two_support.h"
#include "support/ks_test_run.h"

// Counts the announcements of a game on 33133 until told to stop.
static void listen_until(std::atomic<int> *stop, std::atomic<int> *heard) {
    int s = ks_sys_udp_open(KS_SYS_INET4);
    if (s < 0 || ks_sys_udp_share(s) != 0 || ks_sys_udp_bind_any(s, KS_SYS_INET4, 33134) != 0) {
        ks_sys_udp_close(s);
        return;
    }
    const ks_fix_datagram want_short = ks_fix_net_announce(33133);
    while (!stop->load()) {
        uint8_t buf[64], from[KS_SYS_ADDR_MAX];
        int from_len = 0;
        int64_t n = ks_sys_udp_recv(s, buf, sizeof buf, from, &from_len);
        if (n < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // 7 bytes, or 11 with the host's own address.
        if ((n == 7 || n == 11) && memcmp(buf, want_short.data(), 7) == 0) (*heard)++;
    }
    ks_sys_udp_close(s);
}

TEST(NetPageGame, TheMenuHostsAndAnotherProgramJoins) {
    std::string dir = ks_test_temp_dir("net_page_game");
    std::string host, joiner;
    ASSERT_EQ(net_game_programs(dir, &host, &joiner), 0);
    std::vector<std::string> common = ks_test_headless_env();
    for (const char *name : {"KS_NET_DELAY", "KS_NET_LAG", "KS_NET_LOSS", "KS_NET_HOST", "KS_NET_JOIN", "KS_NET_FUZZ",
                             "KS_ROLLBACK_TEST", "KS_HIST_TEST", "KS_BOOT_TEST", "KS_SYNC_TEST", "KS_AUTOPRESS"})
        common.push_back(name);
    common.push_back("KS_PACE=1");
    common.push_back("KS_NET_FRAMES=900");
    ks_test_program h, j;
    h.program = host;
    j.program = joiner;
    h.timeout_s = j.timeout_s = 120;
    h.env = j.env = common;
    h.env.push_back("KS_AUTOPRESS=30:start,150:start,300:up,330:up,400:a,460:a");
    j.env.push_back("KS_NET_JOIN=127.0.0.1");

    std::atomic<int> stop{0}, heard{0};
    std::thread ear(listen_until, &stop, &heard);
    ks_run_result rh, rj;
    // The joiner's call gives up after ten seconds without an answer, so it
    // starts on the host's line that it waits for a player (or after a minute
    // without it, so that the test fails with both logs).
    const std::string hosting = "net: waiting for a player on port 33133\n";
    ks_test_run_two_after(h, hosting, 60, j, &rh, &rj);
    stop = 1;
    ear.join();

    std::string why = "host:\n" + rh.err + "\njoiner:\n" + rj.err;
    EXPECT_GT(heard.load(), 0) << why;
    EXPECT_NE(rh.err.find(hosting), std::string::npos) << why;
    EXPECT_TRUE((rh.exited && rh.status == 0) || (rj.exited && rj.status == 0)) << why;
    for (const ks_run_result *r : {&rh, &rj}) {
        EXPECT_TRUE(r->exited) << why;
        EXPECT_NE(r->err.find("net: playing (input delay"), std::string::npos) << why;
        if (r->status == 0) {
            EXPECT_NE(r->err.find("net: frame 900 reached\n"), std::string::npos) << why;
        } else {
            EXPECT_EQ(r->status, 2) << why;
        }
    }
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
