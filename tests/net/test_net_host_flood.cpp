// A waiting host whose frame polls the real lobby while other machines flood
// the lobby port: the host still answers a real caller, who joins while the
// flood goes on. The session runs over the play fakes (their clock too); the
// senders are threads on the loopback, each bounded to 10 s and 5 million
// datagrams, stopped as soon as the caller has joined.
#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <thread>
#include <vector>

#include "SYS_sub.h"
#include "fixtures/ks_fix_net.h"
#include "ks_sys.h"
#include "net/ks_lobby.h"
#include "net/ks_net.h"
#include "net/ks_net_session.h"
#include "net_peer.h"
#include "play_fakes.h"

enum { SENDERS = 5, FLOOD_MS = 10000, FLOOD_MAX = 5000000 };

struct flood {
    std::atomic<int> stop{0};
    std::atomic<int> running{0};
    std::atomic<uint64_t> sent{0};
};

// Announcements of ever new ports (junk 0) or datagrams of another magic, as
// fast as the sender can.
static void send_flood(flood *f, int junk) {
    int s = ks_sys_udp_open(KS_SYS_INET4);
    uint8_t to[KS_SYS_ADDR_MAX];
    int to_len = 0;
    if (s < 0 || ks_sys_udp_bind_any(s, KS_SYS_INET4, 0) != 0 ||
        ks_sys_addr_literal("127.0.0.1", KS_LOBBY_PORT, KS_SYS_INET4, to, &to_len) != 0) {
        ks_sys_udp_close(s);
        return;
    }
    ks_fix_datagram d = ks_fix_net_announce(1, nullptr, junk ? 0x504E3557u : 0x424C3556u);
    uint64_t end = ks_sys_clock_ms() + FLOOD_MS;
    uint64_t n = 0;
    f->running++;
    for (; n < FLOOD_MAX && !f->stop.load(std::memory_order_relaxed); n++) {
        d[5] = (uint8_t)(n % 250 + 1);
        ks_sys_udp_send(s, d.data(), d.size(), to, to_len);
        if ((n & 1023) == 0 && ks_sys_clock_ms() > end) break;
    }
    f->running--;
    f->sent += n;
    ks_sys_udp_close(s);
}

TEST(NetHostFlood, AWaitingHostAnswersACallerWhileTheLobbyIsFlooded) {
    for (int junk = 0; junk < 2; junk++) {
        SCOPED_TRACE(junk ? "junk" : "announcements");
        play_fakes_reset();
        ks_lobby_use_own_address("");
        ASSERT_EQ(ks_net_host(0), 0);
        ks_net_tick();  // opens the lobby socket
        flood f;
        std::vector<std::thread> senders;
        for (int i = 0; i < SENDERS; i++) senders.emplace_back(send_flood, &f, junk);
        for (int i = 0; i < 1000 && f.running.load() < SENDERS; i++) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        net_joiner caller;
        ASSERT_EQ(net_joiner_open(&caller, "127.0.0.2", ks_sys_udp_port(s_n.sock), 0x5eed,
                                  net_data_identity(g_play.afs_identity)),
                  0);
        for (int i = 0; i < 400 && !caller.answered; i++) {
            net_joiner_step(&caller, g_play_now);
            ks_net_tick();
            net_joiner_step(&caller, g_play_now);
            g_play_now += 25;
        }
        ASSERT_TRUE(caller.answered);
        ks_net_tick();
        bool during = f.running.load() == SENDERS;
        f.stop = 1;
        for (std::thread &s : senders) s.join();
        EXPECT_EQ(s_n.state, NET_PLAYING);
        EXPECT_TRUE(during) << "the join came after the flood, " << f.sent.load() << " datagrams";
        ks_net_quit();
        net_peer_close(&caller.peer);
    }
}
