// The LAN lobby on a real socket bound to 33134 with a fake clock. The test
// plays the other machines from sockets of their own: one on another port
// announces, game sockets on the announced ports answer the lobby's
// questions; it hears the lobby's own announcements through a second socket
// sharing 33134.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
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
    void send(const ks_fix_datagram &d, const char *to_literal = "127.0.0.1") {
        uint8_t to[KS_SYS_ADDR_MAX];
        int to_len = 0;
        ASSERT_EQ(ks_sys_addr_literal(to_literal, KS_LOBBY_PORT, KS_SYS_INET4, to, &to_len), 0);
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

// A machine of the loopback hosting a game: its game socket, bound to the
// game port, announces the game and answers every hello (the lobby's
// question) with a refusal of the hello's session, as a waiting host whose
// game data differ would.
struct hosting_machine {
    net_peer game;
    int open(const char *literal, int port = 33133) { return net_peer_open(&game, literal, port); }
    void announce() {
        game.to_port = KS_LOBBY_PORT;
        net_peer_send(&game, ks_fix_net_announce((uint16_t)game.port));
    }
    // Answers what came: the hellos answered.
    int answer() {
        net_peer_drain(&game);
        int n = 0;
        for (const net_datagram &d : game.got) {
            if (d.bytes.size() < 27 || d.bytes[4] != 1) continue;
            game.to_port = d.from_port;
            net_peer_send(&game, ks_fix_net_refusal(net_datagram_session(d), 2));
            n++;
        }
        game.got.clear();
        return n;
    }
    ~hosting_machine() { net_peer_close(&game); }
};

struct Lobby : ::testing::Test {
    test_sock other;
    // The games of 127.0.0.1 that the announcements of other name.
    hosting_machine game, game_4000;
    void SetUp() override {
        s_now = 1000;
        ks_lobby_use_clock(fake_now);
        ks_lobby_close();
        ks_lobby_use_own_address("");
        other.open_any();
        ASSERT_EQ(game.open("127.0.0.1"), 0);
        ASSERT_EQ(game_4000.open("127.0.0.1", 4000), 0);
        ks_lobby_poll(0, 33133);  // opens the socket before anything is sent
    }
    void TearDown() override {
        ks_lobby_close();
        other.close();
        ks_lobby_use_clock(nullptr);
        ks_lobby_use_own_address(nullptr);
        ks_lobby_use_values(nullptr);
    }
    // A poll, the games' answers to its questions, and the poll that reads
    // them (loopback delivery is done when sending returns).
    void poll_and_answer(int announce = 0, int port = 33133) {
        ks_lobby_poll(announce, port);
        game.answer();
        game_4000.answer();
        ks_lobby_poll(announce, port);
    }
    void hear(const ks_fix_datagram &d) {
        other.send(d);
        poll_and_answer();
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
        {ks_fix_net_announce(4001), nullptr},  // nothing answers on 4001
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

// The question is a hello whose session id is a value of the lobby's own,
// sent to the announced address and port; only an answer (a welcome or a
// refusal) of that value from that port lists the game, whatever address
// it comes from.
TEST_F(Lobby, AnAnswerCarriesTheQuestionsValue) {
    ks_lobby_use_values([]() -> uint32_t { return 0x0A5EED01u; });
    other.send(ks_fix_net_announce(33133));
    ks_lobby_poll(0, 33133);
    net_peer_drain(&game.game);
    ASSERT_EQ(game.game.got.size(), 1u);
    uint8_t pad[12] = {};
    EXPECT_EQ(game.game.got[0].bytes, ks_fix_net_hello(0x0A5EED01u, 0, 1, pad));
    int asker = game.game.got[0].from_port;
    game.game.got.clear();
    net_peer from_4000 = game_4000.game, elsewhere;
    ASSERT_EQ(net_peer_open(&elsewhere, "127.0.0.9", 33133), 0);
    struct {
        const char *what;
        net_peer *from;
        ks_fix_datagram d;
        bool listed;
    } cases[] = {
        {"another value", &game.game, ks_fix_net_refusal(0x0A5EED02u, 2), false},
        {"from another port", &from_4000, ks_fix_net_refusal(0x0A5EED01u, 2), false},
        {"a leave", &game.game, ks_fix_net_leave(0x0A5EED01u), false},
        {"a refusal from another address", &elsewhere, ks_fix_net_refusal(0x0A5EED01u, 2), true},
        {"a cookie", &game.game, ks_fix_net_cookie(0x0A5EED01u, 77), true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.from->to_port = asker;
        net_peer_send(c.from, c.d);
        ks_lobby_poll(0, 33133);
        EXPECT_EQ(listed(), c.listed ? std::vector<std::string>{"127.0.0.1"} : std::vector<std::string>{});
    }
    net_peer_close(&elsewhere);
}

// While it announces its game, a copy never lists it: heard through the
// loopback broadcast or on the network (from its own address). Another copy
// on the same machine announces from the same address and lobby port, but
// another game port: it is listed; and a copy that does not announce (or no
// longer does) lists a game on any port of its machine.
TEST_F(Lobby, TellsItsOwnGameFromAnotherCopysOnTheMachine) {
    test_sock copy;
    ASSERT_EQ(copy.open_lobby_port(1), 0);
    ks_fix_datagram mine = ks_fix_net_announce(33133), theirs = ks_fix_net_announce(4000);
    struct {
        const char *what;
        bool announcing;
        const ks_fix_datagram *d;
        const char *to;
        std::vector<std::string> want;
    } cases[] = {
        {"its own game", true, &mine, "127.255.255.255", {}},
        {"another copy's game", true, &theirs, "127.255.255.255", {"127.0.0.1:4000"}},
        {"a game on its port, not announcing", false, &mine, "127.255.255.255", {"127.0.0.1"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        ks_lobby_close();
        s_now += 5000;
        ks_lobby_poll(c.announcing, 33133);
        copy.take();
        copy.send(*c.d, c.to);
        poll_and_answer(c.announcing);
        EXPECT_EQ(listed(), c.want);
    }
    copy.close();  // the announcements below go to the lobby's port alone
    // The own address learnt for the network: its own game heard from there
    // is its own; another copy's is not.
    ks_lobby_close();
    ks_lobby_use_own_address("127.0.0.5");
    hosting_machine there, copy_there;
    ASSERT_EQ(there.open("127.0.0.5"), 0);
    ASSERT_EQ(copy_there.open("127.0.0.5", 4000), 0);
    s_now += 5000;
    ks_lobby_poll(1, 33133);
    there.announce();
    ks_lobby_poll(1, 33133);
    EXPECT_EQ(there.answer(), 0) << "not asked";
    copy_there.announce();
    ks_lobby_poll(1, 33133);
    EXPECT_EQ(copy_there.answer(), 1);
    ks_lobby_poll(1, 33133);
    EXPECT_EQ(listed(), std::vector<std::string>{"127.0.0.5:4000"});
    // Two seconds after its last announcement it no longer counts its port
    // as its own.
    s_now += 2000;
    ks_lobby_poll(0, 33133);
    there.announce();
    ks_lobby_poll(0, 33133);
    EXPECT_EQ(there.answer(), 1);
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

// Other machines of the loopback, 127.0.0.2 onwards, each hosting on the
// port given.
struct machines {
    std::vector<std::unique_ptr<hosting_machine>> m;
    machines(int n, int port) {
        for (int i = 0; i < n; i++) {
            std::string literal = "127.0.0." + std::to_string(i + 2);
            m.emplace_back(new hosting_machine);
            EXPECT_EQ(m.back()->open(literal.c_str(), port), 0) << literal;
        }
    }
    // Machine i announces; the lobby polls, the machine answers, the lobby
    // polls again.
    void announce(int i) {
        m[(size_t)i]->announce();
        ks_lobby_poll(0, 33133);
        m[(size_t)i]->answer();
        ks_lobby_poll(0, 33133);
    }
};

// Eight games are listed, a ninth is not until one of the eight is gone; a
// listed game is asked again every second and is gone at the first poll
// more than three seconds after its last answer, whether or not it goes on
// announcing; later entries move up one.
TEST_F(Lobby, KeepsEightGamesAndForgetsThemAfterThreeSeconds) {
    machines m(9, 4000);
    for (int i = 0; i < 9; i++) {
        s_now = 1000 + (uint64_t)i;
        m.announce(i);
    }
    ASSERT_EQ(ks_lobby_count(), 8);
    EXPECT_EQ(listed().back(), "127.0.0.9:4000");

    // Asked again at 2500 and 4000, only 127.0.0.4 answers; 127.0.0.2 goes on
    // announcing.
    for (uint64_t t : {2500, 3000, 3500, 4000}) {
        s_now = t;
        m.m[0]->announce();
        ks_lobby_poll(0, 33133);
        m.m[2]->answer();
        ks_lobby_poll(0, 33133);
    }
    EXPECT_EQ(ks_lobby_count(), 8);
    // 127.0.0.2 last answered at 1000: kept at 4000, gone at 4001.
    s_now = 4001;
    ks_lobby_poll(0, 33133);
    std::vector<std::string> l = listed();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "127.0.0.3:4000");
    // The ninth game now finds room at its next announcement.
    m.announce(8);
    EXPECT_EQ(listed().back(), "127.0.0.10:4000");
    // Answered at 4000, 127.0.0.4 outlives the others listed before it.
    s_now = 5400;
    ks_lobby_poll(0, 33133);
    EXPECT_EQ(listed(), (std::vector<std::string>{"127.0.0.4:4000", "127.0.0.10:4000"}));
}

// One machine naming port after port keeps one entry, the port that answered
// last, in its place; ports where nothing answers change nothing; the games
// of other machines still find room.
TEST_F(Lobby, OneEntryPerMachine) {
    std::vector<std::unique_ptr<hosting_machine>> ports;
    for (int i = 0; i < 8; i++) {
        ports.emplace_back(new hosting_machine);
        ASSERT_EQ(ports.back()->open("127.0.0.1", 4010 + i), 0);
    }
    auto hear_all = [&](const ks_fix_datagram &d) {
        s_now += 500;
        other.send(d);
        ks_lobby_poll(0, 33133);
        for (auto &p : ports) p->answer();
        game.answer();
        ks_lobby_poll(0, 33133);
    };
    for (int i = 0; i < 8; i++) hear_all(ks_fix_net_announce((uint16_t)(4010 + i)));
    EXPECT_EQ(listed(), std::vector<std::string>{"127.0.0.1:4017"});
    for (int i = 0; i < 4; i++) hear_all(ks_fix_net_announce((uint16_t)(5000 + i)));
    EXPECT_EQ(listed(), std::vector<std::string>{"127.0.0.1:4017"});
    machines m(1, 33133);
    m.announce(0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"127.0.0.1:4017", "127.0.0.2"}));
    hear_all(ks_fix_net_announce(33133));
    EXPECT_EQ(listed(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
}

// A poll reads a bounded number of datagrams and leaves the rest for the
// next polls: a flood of the lobby port costs each frame a bounded time.
TEST_F(Lobby, APollReadsABoundedNumberOfDatagrams) {
    machines m(1, 33133);
    ks_fix_datagram junk = ks_fix_net_announce(33133, nullptr, 0x504E3557u);
    for (int i = 0; i < 100; i++) other.send(junk);
    m.m[0]->announce();
    ks_lobby_poll(0, 33133);
    EXPECT_EQ(m.m[0]->answer(), 0) << "the announcement behind the junk waits";
    for (int i = 0; i < 4 && ks_lobby_count() == 0; i++) {
        ks_lobby_poll(0, 33133);
        m.m[0]->answer();
    }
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
        // It never lists its own announcements.
        EXPECT_EQ(ks_lobby_count(), 0) << f.size;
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

// Machines 127.0.0.2 onwards (127.1.0.1 onwards for hundreds) announce
// games on 33133 that nobody answers for (their sockets there read nothing),
// from the start or once the real game is listed, at their rate: all in step,
// each at once first, or spread over the second, one after another; a
// real host on 127.0.0.200 announces twice a second from half a second on,
// its announcements lying anywhere among theirs. Its game is listed within
// three seconds of its first announcement and stays listed while the flood
// lasts; no other address is ever shown; the forged addresses got no more
// than four times the bytes they sent. The longest poll is recorded.
TEST_F(Lobby, ForgedAnnouncersNeitherHideNorPushOutARealGame) {
    struct {
        const char *what;
        int forged;
        int per_s;  // per forged address
        int flood_from_ms;
        bool spread;
    } cases[] = {
        {"eight addresses, two announcements a second each", 8, 2, 0, false},
        {"60 addresses, 300 a second each", 60, 300, 0, false},
        {"60 addresses, 300 a second each, once the game is listed", 60, 300, 2000, false},
        {"300 addresses, three a second each", 300, 3, 0, true},
        {"1,000 addresses, one a second each", 1000, 1, 0, true},
        {"1,000 addresses, one a second each, once the game is listed", 1000, 1, 2000, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        ks_lobby_close();
        ks_lobby_poll(0, 33133);
        std::vector<net_peer> forged((size_t)c.forged);
        for (int i = 0; i < c.forged; i++) {
            std::string literal = c.forged <= 100 ? "127.0.0." + std::to_string(i + 2)
                                                  : "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
            ASSERT_EQ(net_peer_open(&forged[(size_t)i], literal.c_str(), 33133), 0) << literal;
            forged[(size_t)i].to_port = KS_LOBBY_PORT;
        }
        hosting_machine real;
        ASSERT_EQ(real.open("127.0.0.200"), 0);
        ks_fix_datagram announcement = ks_fix_net_announce(33133);
        uint64_t base = s_now, sent = 0, got = 0, due = 0, sent_so_far = 0;
        uint32_t lcg = 12345;
        int listed_at = -1, unlisted_after = 0, next_announce = 500;
        int64_t longest_poll_us = 0;
        std::string shown_other;
        for (int t = 0; t <= 8000; t += 16) {
            s_now = base + (uint64_t)t;
            // Each forged address announces at once, then at its rate.
            uint64_t since = t >= c.flood_from_ms ? (uint64_t)(t - c.flood_from_ms) : 0;
            uint64_t forged_due = t < c.flood_from_ms ? 0
                                  : c.spread ? since * (uint64_t)(c.per_s * c.forged) / 1000 + 1
                                             : since * (uint64_t)c.per_s / 1000 + 1;
            int sends = (int)(forged_due - due) * (c.spread ? 1 : c.forged);
            due = forged_due;
            int real_at = -1;
            if (t >= next_announce) {
                lcg = lcg * 1103515245u + 12345u;
                real_at = (int)((lcg >> 8) % (uint32_t)(sends + 1));
                next_announce += 500;
            }
            for (int k = 0; k <= sends; k++) {
                if (k == real_at) real.announce();
                if (k == sends) break;
                net_peer_send(&forged[(size_t)(sent_so_far++ % (uint64_t)c.forged)], announcement);
                sent += announcement.size();
            }
            auto t0 = std::chrono::steady_clock::now();
            ks_lobby_poll(0, 33133);
            longest_poll_us = std::max(longest_poll_us, (int64_t)std::chrono::duration_cast<std::chrono::microseconds>(
                                                            std::chrono::steady_clock::now() - t0)
                                                            .count());
            real.answer();
            for (net_peer &f : forged) {
                net_peer_drain(&f);
                for (const net_datagram &d : f.got) got += d.bytes.size();
                f.got.clear();
            }
            std::vector<std::string> l = listed();
            bool real_listed = false;
            for (const std::string &e : l) {
                if (e == "127.0.0.200") real_listed = true;
                else if (shown_other.empty()) shown_other = e;
            }
            if (real_listed && listed_at < 0) listed_at = t;
            if (!real_listed && listed_at >= 0) unlisted_after++;
        }
        RecordProperty(std::string("listed_ms ") + c.what, listed_at < 0 ? -1 : listed_at - 500);
        RecordProperty(std::string("polls unlisted after ") + c.what, unlisted_after);
        RecordProperty(std::string("longest poll us ") + c.what, (int)longest_poll_us);
        EXPECT_GE(listed_at, 0) << "never listed";
        if (listed_at >= 0) {
            EXPECT_LE(listed_at - 500, 3000);
        }
        if (c.flood_from_ms > 0) {
            EXPECT_LT(listed_at, c.flood_from_ms) << "listed before the flood";
        }
        EXPECT_EQ(unlisted_after, 0) << "pushed out";
        EXPECT_EQ(shown_other, "") << "listed without an answer";
        EXPECT_LE(got, 4 * sent);
        for (net_peer &f : forged) net_peer_close(&f);
    }
}
