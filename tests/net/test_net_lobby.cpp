// The LAN lobby on a real socket bound to 33134 with a fake clock. The test
// plays the other machines from a socket on another port, and hears the
// lobby's own announcements through a second socket sharing 33134.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "fixtures/ks_fix_net.h"
#include "ks_sys.h"
#include "net/ks_lobby.h"
#include "net_peer.h"

static uint64_t s_now;
static uint64_t fake_now(void) { return s_now; }

// A socket of the test on 127.0.0.1.
struct test_sock {
    int fd = -1;
    void open_any() {
        fd = ks_sys_udp_open(KS_SYS_INET4);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ks_sys_udp_bind_any(fd, KS_SYS_INET4, 0), 0);
    }
    // Shares 33134 with the lobby (shared 1) or holds it alone (shared 0).
    int open_lobby_port(int shared) {
        fd = ks_sys_udp_open(KS_SYS_INET4);
        if (fd < 0) return -1;
        if (shared && ks_sys_udp_share(fd) != 0) return -1;
        return ks_sys_udp_bind_any(fd, KS_SYS_INET4, KS_LOBBY_PORT);
    }
    void send(const ks_fix_datagram &d) {
        uint8_t to[KS_SYS_ADDR_MAX];
        int to_len = 0;
        ASSERT_EQ(ks_sys_addr_literal("127.0.0.1", KS_LOBBY_PORT, KS_SYS_INET4, to, &to_len), 0);
        ASSERT_EQ(ks_sys_udp_send(fd, d.data(), d.size(), to, to_len), 0);
    }
    // Every datagram waiting (loopback delivery is done when sending returns).
    std::vector<ks_fix_datagram> take() {
        std::vector<ks_fix_datagram> got;
        for (;;) {
            uint8_t buf[64], from[KS_SYS_ADDR_MAX];
            int from_len = 0;
            int64_t n = ks_sys_udp_recv(fd, buf, sizeof buf, from, &from_len);
            if (n < 0) return got;
            got.emplace_back(buf, buf + n);
        }
    }
    void close() {
        ks_sys_udp_close(fd);
        fd = -1;
    }
};

struct Lobby : ::testing::Test {
    test_sock other;
    void SetUp() override {
        s_now = 1000;
        ks_lobby_use_clock(fake_now);
        ks_lobby_close();
        ks_lobby_use_own_address("");
        other.open_any();
        ks_lobby_poll(0, 33133);  // opens the socket before anything is sent
    }
    void TearDown() override {
        ks_lobby_close();
        other.close();
        ks_lobby_use_clock(nullptr);
        ks_lobby_use_own_address(nullptr);
    }
    // Sends, then polls: loopback delivery is done when sending returns.
    void hear(const ks_fix_datagram &d) {
        other.send(d);
        ks_lobby_poll(0, 33133);
    }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (int i = 0; i < ks_lobby_count(); i++) {
            char text[32];
            EXPECT_EQ(ks_lobby_address(i, text, sizeof text), 0);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(Lobby, ListsGamesByTheirAddressAndPort) {
    const uint8_t named[4] = {10, 1, 2, 3}, zero[4] = {0, 0, 0, 0}, all[4] = {255, 255, 255, 255};
    const uint8_t loopback[4] = {127, 0, 0, 1};
    const uint8_t part_zero[4] = {0, 0, 0, 1}, part_all[4] = {255, 255, 255, 0};
    // Each byte of the field decides: a nonzero (or non-255) one anywhere
    // makes it an address of its own.
    const uint8_t zero_but_second[4] = {0, 7, 0, 0}, zero_but_third[4] = {0, 0, 7, 0};
    const uint8_t all_but_second[4] = {255, 7, 255, 255}, all_but_third[4] = {255, 255, 7, 255};
    struct {
        ks_fix_datagram d;
        const char *want;  // null: nothing listed
    } cases[] = {
        {ks_fix_net_announce(33133), "127.0.0.1"},
        {ks_fix_net_announce(4000), "127.0.0.1:4000"},
        {ks_fix_net_announce(4000, loopback), "127.0.0.1:4000"},
        {ks_fix_net_announce(4000, named), nullptr},  // names another address than its own
        {ks_fix_net_announce(33133, zero), "127.0.0.1"},
        {ks_fix_net_announce(33133, all), "127.0.0.1"},
        {ks_fix_net_announce(33133, part_zero), nullptr},  // only the whole of 0.0.0.0 names none
        {ks_fix_net_announce(33133, part_all), nullptr},   // and only the whole of 255.255.255.255
        {ks_fix_net_announce(33133, zero_but_second), nullptr},
        {ks_fix_net_announce(33133, zero_but_third), nullptr},
        {ks_fix_net_announce(33133, all_but_second), nullptr},
        {ks_fix_net_announce(33133, all_but_third), nullptr},
        {ks_fix_datagram{0x56, 0x35, 0x4C, 0x42, 1, 0x2D}, nullptr},
        {ks_fix_net_announce(33133, nullptr, 0x504E3557u), nullptr},
        {ks_fix_net_announce(33133, nullptr, 0x424C3556u, 2), nullptr},
        {ks_fix_net_announce(0), nullptr},
    };
    for (auto &c : cases) {
        ks_lobby_close();
        ks_lobby_poll(0, 33133);
        hear(c.d);
        std::vector<std::string> want;
        if (c.want) want.push_back(c.want);
        EXPECT_EQ(listed(), want) << (c.want ? c.want : "ignored") << ", " << c.d.size() << " bytes";
    }
}

TEST_F(Lobby, NeverListsItsOwnGame) {
    // Heard from the lobby port of the loopback: the own loopback broadcast.
    test_sock own;
    ASSERT_EQ(own.open_lobby_port(1), 0);
    uint8_t to[KS_SYS_ADDR_MAX];
    int to_len = 0;
    ASSERT_EQ(ks_sys_addr_literal("127.255.255.255", KS_LOBBY_PORT, KS_SYS_INET4, to, &to_len), 0);
    ASSERT_EQ(ks_sys_udp_share(own.fd), 0);
    ks_fix_datagram d = ks_fix_net_announce(33133);
    ASSERT_EQ(ks_sys_udp_send(own.fd, d.data(), d.size(), to, to_len), 0);
    ks_lobby_poll(0, 33133);
    EXPECT_EQ(ks_lobby_count(), 0);
    own.close();

    // The own announcement heard on the network, with the address and
    // without. The test cannot send from 10.9.8.7: the datagram goes in as
    // the receive loop hands it on.
    const uint8_t mine[4] = {10, 9, 8, 7};
    ks_lobby_use_own_address("10.9.8.7");
    ks_fix_datagram named = ks_fix_net_announce(33133, mine), bare = ks_fix_net_announce(33133);
    ks_lobby_take(named.data(), named.size(), mine, KS_LOBBY_PORT, s_now);
    ks_lobby_take(bare.data(), bare.size(), mine, KS_LOBBY_PORT, s_now);
    EXPECT_EQ(ks_lobby_count(), 0);
    // The same from a machine that is not this one is listed.
    ks_lobby_use_own_address("10.9.8.6");
    ks_lobby_take(named.data(), named.size(), mine, KS_LOBBY_PORT, s_now);
    EXPECT_EQ(listed(), std::vector<std::string>{"10.9.8.7"});
}

// Announcements that name other machines cannot fill the list: a real host
// heard after eight of them is listed.
TEST_F(Lobby, ForgedAddressesDoNotFillTheList) {
    for (uint8_t i = 0; i < 8; i++) {
        const uint8_t other[4] = {10, 0, 0, (uint8_t)(i + 1)};
        hear(ks_fix_net_announce(33133, other));
    }
    EXPECT_EQ(ks_lobby_count(), 0);
    hear(ks_fix_net_announce(4000));
    EXPECT_EQ(listed(), std::vector<std::string>{"127.0.0.1:4000"});
}

// Other machines of the loopback, 127.0.0.2 onwards, each announcing from a
// socket of its own.
struct machines {
    std::vector<net_peer> peers;
    explicit machines(int n) : peers((size_t)n) {
        for (int i = 0; i < n; i++) {
            std::string literal = "127.0.0." + std::to_string(i + 2);
            EXPECT_EQ(net_peer_open(&peers[(size_t)i], literal.c_str()), 0) << literal;
            peers[(size_t)i].to_port = KS_LOBBY_PORT;
        }
    }
    ~machines() {
        for (net_peer &p : peers) net_peer_close(&p);
    }
    // Machine i (127.0.0.(i + 2)) announces, then the lobby polls.
    void announce(int i, uint16_t port) {
        net_peer_send(&peers[(size_t)i], ks_fix_net_announce(port));
        ks_lobby_poll(0, 33133);
    }
};

TEST_F(Lobby, KeepsEightGamesAndForgetsThemAfterThreeSeconds) {
    machines m(9);
    for (int i = 0; i < 9; i++) {
        s_now = 1000 + (uint64_t)i;
        m.announce(i, 4000);
    }
    ASSERT_EQ(ks_lobby_count(), 8);
    EXPECT_EQ(listed().back(), "127.0.0.9:4000");

    // The same game again: one entry, heard anew.
    s_now = 2500;
    m.announce(2, 4000);
    EXPECT_EQ(ks_lobby_count(), 8);

    // 127.0.0.2 was last heard at 1000: kept at 4000, gone at 4001, and the
    // later entries move up one.
    s_now = 4000;
    ks_lobby_poll(0, 33133);
    EXPECT_EQ(ks_lobby_count(), 8);
    s_now = 4001;
    ks_lobby_poll(0, 33133);
    std::vector<std::string> l = listed();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "127.0.0.3:4000");
    // The ninth game now finds room at its next announcement.
    m.announce(8, 4000);
    EXPECT_EQ(listed().back(), "127.0.0.10:4000");
    // Renewed at 2500, 127.0.0.4 outlives the others heard before it.
    s_now = 5400;
    ks_lobby_poll(0, 33133);
    EXPECT_EQ(listed(), (std::vector<std::string>{"127.0.0.4:4000", "127.0.0.10:4000"}));
}

// One machine naming port after port keeps one entry, the port it named
// last, in its place: the games of other machines still find room.
TEST_F(Lobby, OneEntryPerMachine) {
    machines m(1);
    for (uint16_t i = 0; i < 8; i++) hear(ks_fix_net_announce((uint16_t)(4000 + i)));
    EXPECT_EQ(listed(), std::vector<std::string>{"127.0.0.1:4007"});
    m.announce(0, 33133);
    EXPECT_EQ(listed(), (std::vector<std::string>{"127.0.0.1:4007", "127.0.0.2"}));
    hear(ks_fix_net_announce(33133));
    EXPECT_EQ(listed(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
}

// A poll reads a bounded number of datagrams and leaves the rest for the
// next polls: a flood of the lobby port costs each frame a bounded time.
TEST_F(Lobby, APollReadsABoundedNumberOfDatagrams) {
    machines m(1);
    ks_fix_datagram junk = ks_fix_net_announce(33133, nullptr, 0x504E3557u);
    for (int i = 0; i < 100; i++) other.send(junk);
    m.announce(0, 33133);
    EXPECT_EQ(ks_lobby_count(), 0) << "the announcement behind the junk waits";
    for (int i = 0; i < 4 && ks_lobby_count() == 0; i++) ks_lobby_poll(0, 33133);
    EXPECT_EQ(listed(), std::vector<std::string>{"127.0.0.2"});
}

TEST_F(Lobby, AddressCopiesWithinItsBounds) {
    hear(ks_fix_net_announce(4000));
    char buf[32];
    EXPECT_EQ(ks_lobby_address(0, nullptr, 32), -1);
    EXPECT_EQ(ks_lobby_address(0, buf, 0), -1);
    EXPECT_EQ(ks_lobby_address(1, buf, sizeof buf), -1);
    EXPECT_EQ(ks_lobby_address(-1, buf, sizeof buf), -1);
    EXPECT_EQ(ks_lobby_address(0, buf, 5), 0);
    EXPECT_STREQ(buf, "127.");
}

TEST_F(Lobby, AnnouncesTwiceASecond) {
    test_sock ear;
    ASSERT_EQ(ear.open_lobby_port(1), 0);
    struct {
        const char *own;
        size_t size;
    } forms[] = {{"", 7}, {"10.1.2.3", 11}};
    for (auto &f : forms) {
        ks_lobby_close();
        ks_lobby_use_own_address(f.own);
        int heard[3];
        uint64_t at[] = {5000, 5499, 5500};
        for (int i = 0; i < 3; i++) {
            s_now = at[i];
            ks_lobby_poll(1, 4321);
            std::vector<ks_fix_datagram> got = ear.take();
            heard[i] = (int)got.size();
            for (auto &d : got) {
                const uint8_t named[4] = {10, 1, 2, 3};
                EXPECT_EQ(d, ks_fix_net_announce(4321, f.size == 11 ? named : nullptr)) << f.size;
            }
        }
        // The loopback broadcast always arrives; the local one only where
        // the machine has a route for it.
        EXPECT_GE(heard[0], 1) << f.size;
        EXPECT_EQ(heard[1], 0) << f.size;
        EXPECT_EQ(heard[2], heard[0]) << f.size;
        // Knowing its address, it never lists its own announcements (without
        // it, the local broadcast is heard from the machine's own address).
        if (f.size == 11) {
            EXPECT_EQ(ks_lobby_count(), 0);
        }
    }
    ear.close();
}

TEST_F(Lobby, RetriesABusyPortAndReportsOncePerOpening) {
    ks_lobby_close();
    test_sock holder;
    ASSERT_EQ(holder.open_lobby_port(0), 0);
    testing::internal::CaptureStderr();
    ks_lobby_poll(0, 33133);
    ks_lobby_poll(0, 33133);
    ks_lobby_close();
    ks_lobby_poll(0, 33133);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "lobby: port 33134 could not be opened\nlobby: port 33134 could not be opened\n");
    holder.close();
    ks_lobby_poll(0, 33133);
    hear(ks_fix_net_announce(33133));
    EXPECT_EQ(listed(), std::vector<std::string>{"127.0.0.1"});
}

TEST_F(Lobby, CloseForgetsTheListButNotTheOwnAddress) {
    ks_lobby_use_own_address("10.9.8.7");
    hear(ks_fix_net_announce(4000));
    ASSERT_EQ(ks_lobby_count(), 1);
    ks_lobby_close();
    EXPECT_EQ(ks_lobby_count(), 0);
    ks_lobby_poll(0, 33133);
    const uint8_t mine[4] = {10, 9, 8, 7};
    hear(ks_fix_net_announce(33133, mine));
    EXPECT_EQ(ks_lobby_count(), 0);
}
