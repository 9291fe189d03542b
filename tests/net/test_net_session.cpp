// The session on a real socket, the test playing the other machine through a
// socket of its own with fixture datagrams, and a fake clock.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "SYS_sub.h"
#include "fixtures/ks_fix_net.h"
#include "ks_frame.h"
#include "ks_sys.h"
#include "net/ks_net.h"
#include "net/ks_net_session.h"
#include "net/ks_packet.h"
#include "net_peer.h"
#include "play_fakes.h"
#include "support/ks_test_run.h"

static const char *const ENV_SWITCHES[] = {"KS_NET_DELAY", "KS_NET_LAG", "KS_NET_LOSS", "KS_NET_FUZZ",
                                           "KS_NET_FRAMES", "KS_NET_DEBUG", "KS_NET_HOST", "KS_NET_JOIN"};

// A peer's address at literal and port in the form the session's socket
// reads it (an IPv4-mapped one on a dual-stack socket).
static void session_side_address(const char *literal, int port, uint8_t *addr, int *len) {
    ASSERT_EQ(ks_sys_addr_literal(literal, port, ks_sys_udp_family(s_n.sock), addr, len), 0);
}

struct NetSession : ::testing::Test {
    net_peer peer;
    void SetUp() override {
        for (const char *e : ENV_SWITCHES) unsetenv(e);
        play_fakes_reset();
        save_w[1].Pad_Infor[0].Shot[0] = 7;
        save_w[1].Pad_Infor[0].Vibration = 1;
        ASSERT_EQ(net_peer_open(&peer), 0);
    }
    void TearDown() override {
        ks_net_quit();
        net_peer_close(&peer);
        for (const char *e : ENV_SWITCHES) unsetenv(e);
    }
    uint32_t identity() { return net_data_identity(g_play.afs_identity); }
    // Callers a waiting host is welcoming.
    static int pending() {
        int n = 0;
        for (const net_caller &c : s_n.callers) n += c.used && !c.left;
        return n;
    }
    int frames_run() { return (int)g_play.frames.size(); }

    // Calls the test's socket and takes the first hello's session id.
    void call() {
        net_peer_drain(&peer);
        peer.got.clear();
        ASSERT_EQ(ks_net_join(peer.address.c_str()), 0);
        ks_net_tick();
        std::vector<net_datagram> hellos = net_peer_take(&peer, NET_HELLO);
        ASSERT_EQ(hellos.size(), 1u);
        peer.to_port = hellos[0].from_port;
        peer.got.clear();
    }
    void welcome(uint8_t delay, uint8_t lang) {
        net_peer_send(&peer, ks_fix_net_welcome(peer.session, delay, lang, &save_w[1], &system_dir[1]));
    }
    // Answers a hello taken on a socket of the test's own with a welcome of
    // its session id, and lets the session read it.
    static void welcome_from(int s, const uint8_t *hello, const uint8_t *from, int from_len) {
        uint32_t session;
        memcpy(&session, hello + 5, 4);
        std::vector<uint8_t> w = ks_fix_net_welcome(session, 2, 0, &save_w[1], &system_dir[1]);
        ASSERT_EQ(ks_sys_udp_send(s, w.data(), w.size(), from, from_len), 0);
        ks_net_tick();
    }
    // Hosts on any port and sends a hello of the session id.
    void host(uint32_t session = 0x5eed) {
        ASSERT_EQ(ks_net_host(0), 0);
        peer.to_port = ks_sys_udp_port(s_n.sock);
        peer.session = session;
        has_cookie = false;
    }
    // The peer's hello, carrying the host's cookie back once one came.
    std::vector<uint8_t> hello(uint16_t version = 1, uint8_t shot0 = 3) {
        uint8_t pad[12] = {shot0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0};
        return has_cookie ? ks_fix_net_hello_cookie(peer.session, identity(), version, pad, cookie)
                          : ks_fix_net_hello(peer.session, identity(), version, pad);
    }
    bool has_cookie = false;
    uint32_t cookie = 0;
    // The host's cookie for the peer, as if it had come (for tests whose
    // switches keep it from coming).
    void learn_cookie() {
        uint8_t from[KS_SYS_ADDR_MAX];
        int from_len = 0;
        ASSERT_NO_FATAL_FAILURE(session_side_address("127.0.0.1", peer.port, from, &from_len));
        cookie = net_cookie(from, from_len, peer.session);
        has_cookie = true;
    }
    // The welcomes that came to the peer; a cookie among them is kept.
    std::vector<net_datagram> take_welcomes() {
        std::vector<net_datagram> whole;
        for (const net_datagram &d : net_peer_take(&peer, NET_WELCOME)) {
            if (net_cookie_of(d, &cookie)) {
                has_cookie = true;
            } else {
                whole.push_back(d);
            }
        }
        peer.got.clear();
        return whole;
    }
    // Calls the host as a joiner does, a hello every 250 ms, carrying the
    // cookie back once it came, until its welcome arrives (at most 20
    // hellos): the hellos sent, the welcome in w.
    int hellos_until_welcome(std::vector<net_datagram> *w) {
        for (int i = 1; i <= 20; i++) {
            net_peer_send(&peer, hello());
            ks_net_tick();
            *w = take_welcomes();
            if (!w->empty()) return i;
            g_play_now += 250;
        }
        return -1;
    }
    // The hello of another caller that carries the host's cookie for its
    // address, port and session back (asked for with a first hello).
    std::vector<uint8_t> proven_hello(net_peer *c, uint32_t session) {
        uint8_t pad[12] = {};
        net_peer_send(c, ks_fix_net_hello(session, identity(), 1, pad));
        ks_net_tick();
        uint32_t k = 0;
        std::vector<net_datagram> w = net_peer_take(c, NET_WELCOME);
        c->got.clear();
        EXPECT_EQ(w.size(), 1u);
        if (w.size() == 1) net_cookie_of(w[0], &k);
        return ks_fix_net_hello_cookie(session, identity(), 1, pad, k);
    }
    std::vector<uint8_t> input(int32_t first, int count) {
        std::vector<ks_fix_net_record> recs((size_t)count);
        ks_fix_net_trailer t;
        t.ack = s_n.local_last;
        t.run_frame = first + count - 1;
        return ks_fix_net_input(peer.session, first, recs, t);
    }
};

TEST_F(NetSession, CallingSendsHellosEvery250Ms) {
    g_play_now = 0;
    ASSERT_EQ(ks_net_join(peer.address.c_str()), 0);
    EXPECT_STREQ(ks_net_status(), ("calling " + peer.address).c_str());
    EXPECT_TRUE(ks_net_waiting());
    int hellos[3];
    uint64_t at[] = {0, 249, 250};
    for (int i = 0; i < 3; i++) {
        g_play_now = at[i];
        ks_net_tick();
        hellos[i] = (int)net_peer_take(&peer, NET_HELLO).size();
        peer.got.clear();
    }
    EXPECT_EQ(hellos[0], 1);
    EXPECT_EQ(hellos[1], 0);
    EXPECT_EQ(hellos[2], 1);
    EXPECT_EQ(frames_run(), 3);  // the menu goes on while calling
    g_play_now = 500;
    ks_net_tick();
    std::vector<net_datagram> h = net_peer_take(&peer, NET_HELLO);
    ASSERT_EQ(h.size(), 1u);
    uint8_t pad[12];
    memcpy(pad, &save_w[1].Pad_Infor[0], 12);
    EXPECT_EQ(h[0].bytes, ks_fix_net_hello(peer.session, identity(), 1, pad));
}

// The host's cookie is carried back in the next hello, sent at once, and in
// every hello after it; a later cookie takes the earlier one's place. One
// of another session is not the host's answer: nothing leaves for it.
TEST_F(NetSession, ACallerCarriesTheHostsCookieBack) {
    call();
    uint8_t pad[12];
    memcpy(pad, &save_w[1].Pad_Infor[0], 12);
    struct {
        const char *what;
        uint32_t session_xor, cookie;
        uint32_t carried;  // the cookie in the next hello
        bool at_once;
    } cases[] = {
        {"the host's cookie", 0, 0xC0FFEE01u, 0xC0FFEE01u, true},
        {"a cookie of another session", 1, 0x0BAD0BADu, 0xC0FFEE01u, false},
        {"a later cookie", 0, 0x12345678u, 0x12345678u, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        g_play_now += 10;
        net_peer_send(&peer, ks_fix_net_cookie(peer.session ^ c.session_xor, c.cookie));
        ks_net_tick();
        std::vector<net_datagram> h = net_peer_take(&peer, NET_HELLO);
        peer.got.clear();
        EXPECT_EQ(h.size(), c.at_once ? 1u : 0u);
        if (!c.at_once) {
            g_play_now += 250;
            ks_net_tick();
            h = net_peer_take(&peer, NET_HELLO);
            peer.got.clear();
        }
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0].bytes, ks_fix_net_hello_cookie(peer.session, identity(), 1, pad, c.carried));
    }
    g_play_now += 250;
    ks_net_tick();
    std::vector<net_datagram> h = net_peer_take(&peer, NET_HELLO);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].bytes.size(), 31u) << "every later hello carries it";
    EXPECT_EQ(s_n.state, NET_CALLING);
}

TEST_F(NetSession, WelcomeStartsPlay) {
    call();
    welcome(3, 1);
    g_play.stored_japanese = 0;
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    EXPECT_TRUE(ks_net_active());
    EXPECT_EQ(s_n.delay, 3);
    EXPECT_EQ(g_play.language_forced, std::vector<int>{1});
    EXPECT_EQ(g_play.boot_restores, 1);
    EXPECT_EQ(g_play.hist_starts, 1);
    EXPECT_EQ(g_play.lobby_closes, 1);
    // The first frame after the start is frame 1, from the restored state.
    ASSERT_EQ(frames_run(), 1 + 700);
    EXPECT_EQ(g_play.frames[1].number, 1u);
    // The settings in force are the welcome's.
    _SAVE_W save;
    SystemDir dir;
    ASSERT_EQ(ks_net_settings(&save, &dir), 1);
    EXPECT_EQ(memcmp(&save, &save_w[1], 520), 0);
}

TEST_F(NetSession, RefusalsEndCalling) {
    struct {
        int reason;
        const char *text;
    } cases[] = {{-1, "The other machine said no."},
                 {1, "The other machine has another version."},
                 {2, "The other machine has other game data."},
                 {7, "The other machine said no."}};
    for (auto &c : cases) {
        call();
        int before = frames_run();
        net_peer_send(&peer, ks_fix_net_refusal(peer.session, c.reason));
        ks_net_tick();
        EXPECT_STREQ(ks_net_status(), c.text) << c.reason;
        EXPECT_EQ(s_n.state, NET_IDLE);
        EXPECT_EQ(s_n.sock, -1);
        EXPECT_EQ(frames_run(), before) << "no frame in the tick of the refusal";
    }
}

TEST_F(NetSession, SilenceWhileCalling) {
    call();
    uint64_t start = g_play_now;
    g_play_now = start + 10000;
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_CALLING);
    g_play_now = start + 10001;
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_STREQ(ks_net_status(), ("No answer from " + peer.address + ".").c_str());
}

// A hello is answered with the host's cookie alone; the hellos that carry it
// back are answered with a welcome once they sum to a quarter of its size
// (the sixth hello in all); play starts with the joiner's first input.
TEST_F(NetSession, HostAcceptsAHello) {
    host();
    EXPECT_STREQ(ks_net_status(), "waiting for a player on port 0");
    ks_net_tick();
    EXPECT_EQ(g_play.lobby_port, peer.to_port);
    std::vector<net_datagram> w;
    EXPECT_EQ(hellos_until_welcome(&w), 6);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(s_n.state, NET_HOSTING);
    EXPECT_TRUE(ks_net_waiting());
    EXPECT_EQ(g_play.boot_restores, 0) << "no game yet";
    EXPECT_TRUE(net_peer_take(&peer, NET_INPUT).empty());
    // The joiner's first input starts play with the welcome's records; no
    // welcome follows.
    peer.got.clear();
    net_peer_send(&peer, input(701, 0));
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    uint8_t pad[12] = {3, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(s_n.save + 12, pad, 12), 0);
    EXPECT_EQ(memcmp(s_n.save, &save_w[1], 12), 0);
    EXPECT_EQ(memcmp(s_n.save, w[0].bytes.data() + 11, NET_SAVE_SIZE), 0);
    EXPECT_STREQ(ks_net_status(), "playing (input delay 2)");
    EXPECT_EQ(g_play.boot_restores, 1);
    EXPECT_EQ(net_peer_take(&peer, NET_INPUT).size(), 1u);
    g_play_now += 100;
    ks_net_tick();
    EXPECT_EQ(net_peer_take(&peer, NET_WELCOME).size(), 0u);
}

// A hello that does not carry the host's cookie for its own address, port
// and session back is answered with that cookie, in fewer bytes than it
// has, and the host keeps nothing of it; the cookie carried back makes the
// call pending. Every wait draws a new secret: the cookies of the last one
// no longer serve.
TEST_F(NetSession, AHelloIsAnsweredWithACookieAndNothingIsKept) {
    host();
    net_peer_send(&peer, hello());
    ks_net_tick();
    net_peer_drain(&peer);
    ASSERT_EQ(peer.got.size(), 1u);
    std::vector<uint8_t> reply = peer.got[0].bytes;
    ASSERT_EQ(reply.size(), 13u);
    uint32_t k = 0;
    ASSERT_TRUE(net_cookie_of(peer.got[0], &k));
    EXPECT_EQ(reply, ks_fix_net_cookie(peer.session, k));
    EXPECT_EQ(pending(), 0);
    peer.got.clear();

    net_peer other;
    ASSERT_EQ(net_peer_open(&other), 0);
    other.to_port = peer.to_port;
    uint8_t pad[12] = {3, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0};
    struct {
        const char *what;
        net_peer *from;
        uint32_t session, cookie;
        int pending;
    } cases[] = {
        {"another cookie", &peer, peer.session, k ^ 1, 0},
        {"the cookie of another session", &peer, peer.session + 1, k, 0},
        {"the cookie from another port", &other, peer.session, k, 0},
        {"its own cookie", &peer, peer.session, k, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        net_peer_send(c.from, ks_fix_net_hello_cookie(c.session, identity(), 1, pad, c.cookie));
        ks_net_tick();
        EXPECT_EQ(pending(), c.pending);
        std::vector<net_datagram> w = net_peer_take(c.from, NET_WELCOME);
        c.from->got.clear();
        if (c.pending) {
            EXPECT_TRUE(w.empty()) << "the welcome waits for the caller's bytes";
        } else {
            ASSERT_EQ(w.size(), 1u);
            EXPECT_EQ(w[0].bytes.size(), 13u);
            EXPECT_EQ(net_datagram_session(w[0]), c.session);
        }
    }
    net_peer_close(&other);

    ks_net_quit();
    host();
    net_peer_send(&peer, hello());
    ks_net_tick();
    std::vector<net_datagram> again = net_peer_take(&peer, NET_WELCOME);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].bytes, reply) << "the same cookie in another wait";
}

// A caller that never answers its welcome (or carries the cookie back once
// and goes away) gets at most four times the bytes it sent, no game starts,
// and the host goes back to waiting without a word: the next caller joins.
TEST_F(NetSession, AJoinerThatNeverAnswersIsForgotten) {
    struct {
        const char *what;
        int hellos;  // one every 250 ms, the first without the cookie
        uint64_t forgotten_at;  // the first tick (every 10 ms from the first hello) without it
    } cases[] = {{"the cookie carried back once", 2, 250 + 1010},
                 {"hellos for three seconds", 12, 2500 + 6010}};  // the second welcome at 2500
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        uint64_t start = g_play_now, got = 0, sent = 0;
        size_t welcomes = 0;
        for (uint64_t t = 0; t <= 12000; t += 10) {
            g_play_now = start + t;
            if (t % 250 == 0 && (int)(t / 250) < c.hellos) {
                std::vector<uint8_t> h = hello();
                net_peer_send(&peer, h);
                sent += h.size();
            }
            ks_net_tick();
            net_peer_drain(&peer);
            for (const net_datagram &d : peer.got) {
                got += d.bytes.size();
                EXPECT_EQ(d.bytes[4], NET_WELCOME);
                welcomes += d.bytes.size() >= 603;
            }
            take_welcomes();
            if (t == c.forgotten_at - 10 || t == c.forgotten_at) {
                EXPECT_EQ(pending(), t != c.forgotten_at) << t;
            }
        }
        EXPECT_LE(got, 4 * sent);
        EXPECT_LE(welcomes, 4u);
        EXPECT_EQ(s_n.state, NET_HOSTING);
        EXPECT_EQ(pending(), 0);
        EXPECT_STREQ(ks_net_status(), "waiting for a player on port 0");
        EXPECT_EQ(g_play.boot_restores, 0);
        // The next caller is welcomed and plays.
        net_peer other;
        ASSERT_EQ(net_peer_open(&other), 0);
        other.to_port = peer.to_port;
        other.session = 0x777;
        std::vector<uint8_t> h = proven_hello(&other, other.session);
        for (int i = 0; i < 5; i++) net_peer_send(&other, h);
        ks_net_tick();
        EXPECT_EQ(net_peer_take(&other, NET_WELCOME).size(), 1u);
        ks_fix_net_trailer t;
        t.ack = 700;
        t.run_frame = 700;
        net_peer_send(&other, ks_fix_net_input(other.session, 701, {}, t));
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_PLAYING);
        net_peer_close(&other);
        ks_net_quit();
    }
}

// Four callers being welcomed take every place, two of them behind one
// address (told apart by their ports): a third from that address is not
// answered, its address holding its share; a caller from a new address takes
// the place of the first of the two, who is told that the host left. When a
// caller of another address leaves, the third's next call is welcomed.
TEST_F(NetSession, AFifthCallerWaitsForAFreePlace) {
    host();
    net_peer callers[6];
    auto call_host = [&](net_peer *c) {
        std::vector<uint8_t> h = proven_hello(c, c->session);
        for (int i = 0; i < 5; i++) net_peer_send(c, h);
        ks_net_tick();
        return net_peer_take(c, NET_WELCOME).size();
    };
    const char *const literals[6] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.2", "127.0.0.2", "127.0.0.6"};
    for (int i = 0; i < 6; i++) {
        ASSERT_EQ(net_peer_open(&callers[i], literals[i]), 0) << literals[i];
        callers[i].to_port = peer.to_port;
        callers[i].session = 0x100u + (uint32_t)i;
    }
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(call_host(&callers[i]), 1u) << i;
        g_play_now += 10;
    }
    EXPECT_EQ(pending(), 4);
    EXPECT_EQ(call_host(&callers[4]), 0u);
    EXPECT_EQ(pending(), 4);
    callers[0].got.clear();
    EXPECT_EQ(call_host(&callers[5]), 1u);
    EXPECT_EQ(pending(), 4);
    EXPECT_EQ(net_peer_take(&callers[0], NET_LEAVE).size(), 1u);
    EXPECT_EQ(call_host(&callers[4]), 0u) << "its address still holds its share";
    net_peer_send(&callers[1], ks_fix_net_leave(callers[1].session));
    ks_net_tick();
    EXPECT_EQ(pending(), 3);
    EXPECT_EQ(call_host(&callers[4]), 1u);
    EXPECT_EQ(pending(), 4);
    EXPECT_EQ(s_n.state, NET_HOSTING);
    for (net_peer &c : callers) net_peer_close(&c);
}

// What a welcomed caller sends before its first input: its leave ends its
// call (no more welcomes, its place free); a datagram of its session that its
// type's length rule refuses, or an input of another session from its
// address, is counted and starts no game, and the call stands. So do new
// calls that anyone could forge, from another port of its address or from
// its own address and port with another session: they get only cookies and
// take no place, the welcomed call's least of all.
TEST_F(NetSession, AWelcomedCallerBeforeItPlays) {
    enum { LEAVE, MALFORMED, OTHER_SESSION, OTHER_PORT, OWN_PORT };
    struct {
        const char *what;
        int kind;
        int pending_after;
        unsigned malformed, other_session;
    } cases[] = {
        {"its leave", LEAVE, 0, 0, 0},
        {"input one byte short", MALFORMED, 1, 1, 0},
        {"input of another session", OTHER_SESSION, 1, 0, 1},
        {"hellos from another port of its address", OTHER_PORT, 1, 0, 0},
        {"hellos of another session from its address and port", OWN_PORT, 1, 0, 0},
    };
    uint8_t pad[12] = {};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        net_peer_drain(&peer);
        peer.got.clear();  // the welcome looked for is this row's own
        std::vector<net_datagram> w;
        ASSERT_EQ(hellos_until_welcome(&w), 6);
        ks_fix_net_trailer t;
        t.ack = 700;
        t.run_frame = 700;
        ks_net_counts before, after;
        ks_net_get_counts(&before);
        g_play_now += 50;
        net_peer other;
        std::vector<uint8_t> forged = ks_fix_net_hello(peer.session + 1, identity(), 1, pad);
        if (c.kind == OTHER_PORT) {
            ASSERT_EQ(net_peer_open(&other), 0);
            other.to_port = peer.to_port;
            for (int i = 0; i < 6; i++) net_peer_send(&other, forged);
        } else if (c.kind == OWN_PORT) {
            uint8_t from[KS_SYS_ADDR_MAX];
            int from_len = 0;
            ASSERT_NO_FATAL_FAILURE(session_side_address("127.0.0.1", peer.port, from, &from_len));
            for (int i = 0; i < 6; i++) net_take_datagram(forged.data(), forged.size(), from, from_len);
        } else {
            net_peer_send(&peer, c.kind == LEAVE       ? ks_fix_net_leave(peer.session)
                                 : c.kind == MALFORMED ? ks_fix_net_malformed(KS_FIX_NET_INPUT_SHORT, peer.session)
                                                       : ks_fix_net_input(peer.session ^ 1, 701, {}, t));
        }
        ks_net_tick();
        ks_net_get_counts(&after);
        if (c.kind == OTHER_PORT) {
            net_peer_drain(&other);
            EXPECT_EQ(other.got.size(), 6u);
            for (const net_datagram &d : other.got) EXPECT_EQ(d.bytes.size(), 13u) << "a cookie alone";
            net_peer_close(&other);
        }
        EXPECT_EQ(pending(), c.pending_after);
        EXPECT_EQ(after.malformed - before.malformed, c.malformed);
        EXPECT_EQ(after.other_session - before.other_session, c.other_session);
        EXPECT_EQ(s_n.state, NET_HOSTING);
        EXPECT_EQ(g_play.boot_restores, 0);
        // Its first input then plays only while its call stands.
        net_peer_send(&peer, ks_fix_net_input(peer.session, 701, {}, t));
        ks_net_tick();
        EXPECT_EQ(s_n.state, c.pending_after ? NET_PLAYING : NET_HOSTING);
        ks_net_quit();
    }
}

// A stream of hellos from one machine, 1,000 a second: each from a new port
// (never receiving there), or all from one port that receives and carries
// the cookie back but never answers its welcome. The second holds one place:
// a real caller on 127.0.0.2 is welcomed at its sixth hello and plays, and
// the stream got no more than four times its bytes.
TEST_F(NetSession, AHelloStreamDoesNotKeepAPlayerOut) {
    struct {
        const char *what;
        bool new_port;
        int most_pending;
    } cases[] = {{"a new port for every hello", true, 1}, {"one port", false, 2}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        net_joiner joiner;
        ASSERT_EQ(net_joiner_open(&joiner, "127.0.0.2", peer.to_port, 0x1234567, identity()), 0);
        net_peer stream;
        stream.to_port = peer.to_port;
        uint8_t pad[12] = {};
        std::vector<uint8_t> stream_hello = ks_fix_net_hello(0xbad, identity(), 1, pad);
        uint64_t heard = 0, got = 0;
        int most_pending = 0, stream_welcomes = 0;
        if (!c.new_port) {
            ASSERT_EQ(net_peer_open(&stream), 0);
        }
        for (int t = 0; t <= 3000 && !joiner.answered; t += 10) {
            for (int i = 0; i < 10; i++) {
                if (c.new_port) {
                    ASSERT_EQ(net_peer_open(&stream), 0);
                }
                net_peer_send(&stream, stream_hello);
                heard += stream_hello.size();
                if (c.new_port) net_peer_close(&stream);
            }
            net_joiner_step(&joiner, g_play_now);
            ks_net_tick();
            most_pending = std::max(most_pending, pending());
            net_joiner_step(&joiner, g_play_now);
            if (!c.new_port) {
                net_peer_drain(&stream);
                for (const net_datagram &d : stream.got) {
                    got += d.bytes.size();
                    stream_welcomes += d.bytes.size() >= 603;
                    uint32_t k;
                    if (net_cookie_of(d, &k)) stream_hello = ks_fix_net_hello_cookie(0xbad, identity(), 1, pad, k);
                }
                stream.got.clear();
            }
            g_play_now += 10;
        }
        ASSERT_TRUE(joiner.answered);
        EXPECT_EQ(joiner.hellos, 6);
        EXPECT_EQ(most_pending, c.most_pending);
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_PLAYING);
        EXPECT_EQ(s_n.session_id, joiner.session);
        char played[64];
        ks_sys_addr_text(s_n.peer, s_n.peer_len, played, sizeof played);
        EXPECT_EQ(played, joiner.peer.address);
        if (!c.new_port) {
            // Welcomed, it is told that the host went its way, within its bytes.
            std::vector<net_datagram> rest = net_peer_take(&stream, NET_LEAVE);
            EXPECT_EQ(rest.size(), 1u);
            for (const net_datagram &d : stream.got) got += d.bytes.size();
            EXPECT_GT(stream_welcomes, 0);
            EXPECT_LE(stream_welcomes, 4);
            EXPECT_LE(got, 4 * heard);
        }
        net_peer_close(&stream);
        net_peer_close(&joiner.peer);
        ks_net_quit();
    }
}

// When another caller plays, a welcomed caller is told that the host went its
// way only while that stays within four times the bytes it sent since it
// carried the cookie back: one whose bytes paid for its welcome and no more
// (three hellos with the cookie and six refusals of its session: 152 bytes,
// 608 allowed, 603 taken) gets no leave; with one more hello it does.
TEST_F(NetSession, ADismissalStaysWithinTheCallersBytes) {
    for (bool one_more_hello : {false, true}) {
        SCOPED_TRACE(one_more_hello ? "one more hello" : "bytes for the welcome only");
        play_fakes_reset();
        host();
        net_peer_drain(&peer);
        peer.got.clear();
        net_peer other;
        ASSERT_EQ(net_peer_open(&other, "127.0.0.2"), 0);
        other.to_port = peer.to_port;
        uint32_t session = 0x4444;
        std::vector<uint8_t> h = proven_hello(&other, session);
        uint64_t heard = 27;  // the first hello
        uint64_t got = 13;    // its cookie
        auto send = [&](const std::vector<uint8_t> &d) {
            net_peer_send(&other, d);
            heard += d.size();
        };
        for (int i = 0; i < 3 + (one_more_hello ? 1 : 0); i++) send(h);
        for (int i = 0; i < 5; i++) send(ks_fix_net_refusal(session, 1));
        send(ks_fix_net_refusal(session, -1));
        ks_net_tick();
        ASSERT_EQ(net_peer_take(&other, NET_WELCOME).size(), 1u);
        std::vector<net_datagram> w;
        ASSERT_EQ(hellos_until_welcome(&w), 6);
        ks_fix_net_trailer t;
        t.ack = 700;
        t.run_frame = 700;
        net_peer_send(&peer, ks_fix_net_input(peer.session, 701, {}, t));
        ks_net_tick();
        ASSERT_EQ(s_n.state, NET_PLAYING);
        EXPECT_EQ(net_peer_take(&other, NET_LEAVE).size(), one_more_hello ? 1u : 0u);
        for (const net_datagram &d : other.got) got += d.bytes.size();
        EXPECT_LE(got, 4 * heard);
        net_peer_close(&other);
        ks_net_quit();
    }
}

// The host's records are those in force when the player arrives.
TEST_F(NetSession, WelcomeCarriesTheRecordsOfTheMomentAPlayerArrives) {
    host();
    save_w[1].Time_Limit = 60;
    system_dir[1].contents[2][3] = 4;
    std::vector<net_datagram> w;
    ASSERT_GT(hellos_until_welcome(&w), 0);
    ASSERT_EQ(w.size(), 1u);
    _SAVE_W save = save_w[1];
    memcpy(&save.Pad_Infor[1], hello().data() + 15, 12);
    EXPECT_EQ(w[0].bytes, ks_fix_net_welcome(peer.session, 2, 0, &save, &system_dir[1]));
}

// Before the game has set up its option sets and its direction records, a
// host leaves hellos unanswered; the caller's next one is taken once both are
// set up.
TEST_F(NetSession, HellosWaitForTheHostsOwnRecords) {
    struct {
        const char *what;
        s8 *byte;
        s8 not_set_up;
    } cases[] = {
        {"option set", (s8 *)&save_w[1].Pad_Infor[0].Shot[0], 12},
        {"direction record", &system_dir[1].contents[4][0], 6},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        s8 set_up = *c.byte;
        *c.byte = c.not_set_up;  // fails the check
        host();
        net_peer_drain(&peer);
        peer.got.clear();
        net_peer_send(&peer, hello());
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_HOSTING);
        EXPECT_EQ(pending(), 0);
        EXPECT_EQ(net_peer_drain(&peer), 0) << "no refusal";
        *c.byte = set_up;
        for (int i = 0; i < 2; i++) {  // the cookie, then the call
            net_peer_send(&peer, hello());
            ks_net_tick();
            take_welcomes();
        }
        EXPECT_EQ(pending(), 1) << "the caller is being welcomed";
        ks_net_quit();
    }
}

TEST_F(NetSession, HelloRefusals) {
    host();
    // 26 bytes: ignored.
    std::vector<uint8_t> h = hello();
    h.pop_back();
    ks_net_counts before, after;
    ks_net_get_counts(&before);
    net_peer_send(&peer, h);
    ks_net_tick();
    ks_net_get_counts(&after);
    EXPECT_EQ(after.malformed, before.malformed + 1);
    EXPECT_TRUE(net_peer_take(&peer, NET_REFUSAL).empty());
    struct {
        std::vector<uint8_t> d;
        int reason;
    } cases[] = {
        {hello(2), 1},
        {hello(1, 12), 1},  // a button assignment out of range
        {ks_fix_net_hello(peer.session, identity() ^ 1, 1, std::vector<uint8_t>(12).data()), 2},
    };
    for (auto &c : cases) {
        peer.got.clear();
        net_peer_send(&peer, c.d);
        ks_net_tick();
        std::vector<net_datagram> r = net_peer_take(&peer, NET_REFUSAL);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].bytes, ks_fix_net_refusal(peer.session, c.reason));
        EXPECT_EQ(s_n.state, NET_HOSTING);
        EXPECT_EQ(pending(), 0);
    }
    // Hosting goes on and takes the next good call.
    for (int i = 0; i < 2; i++) {
        net_peer_send(&peer, hello());
        ks_net_tick();
        take_welcomes();
    }
    EXPECT_EQ(pending(), 1);
}

TEST_F(NetSession, WelcomeWithValuesOutOfRange) {
    struct {
        uint8_t delay, lang;
        int shot, dir;
    } cases[] = {{9, 0, 0, 0}, {2, 2, 0, 0}, {2, 0, 12, 0}, {2, 0, 0, 6}};
    for (auto &c : cases) {
        call();
        _SAVE_W save = save_w[1];
        SystemDir dir = system_dir[1];
        save.Pad_Infor[1].Shot[3] = (uint8_t)c.shot;
        dir.contents[4][0] = (int8_t)c.dir;
        net_peer_send(&peer, ks_fix_net_welcome(peer.session, c.delay, c.lang, &save, &dir));
        ks_net_tick();
        EXPECT_STREQ(ks_net_status(), "The other machine has another version.");
        EXPECT_EQ(s_n.state, NET_IDLE);
        EXPECT_EQ(g_play.boot_restores, 0);
    }
}

TEST_F(NetSession, PlayingSilenceEndsTheGame) {
    call();
    welcome(2, 1);
    g_play.stored_japanese = 0;
    ks_net_tick();
    uint64_t heard = g_play_now;
    g_play_now = heard + 6000;
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    g_play_now = heard + 6001;
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_FALSE(ks_net_active());
    EXPECT_STREQ(ks_net_status(), "The connection to the other player was lost.");
    EXPECT_EQ(g_play.boot_restores, 2);
    EXPECT_EQ(g_play.language_forced, (std::vector<int>{1, 0}));
    EXPECT_EQ(ks_port_frame, 0u);
    EXPECT_EQ(net_peer_take(&peer, NET_LEAVE).size(), 1u);
    int shown = 0;
    while (ks_net_banner() && shown < 1000) shown++;
    EXPECT_EQ(shown, 300);
}

// A slow machine: its own start-up (the history's set-up, the prologue) is
// not the peer's silence, and the host only starts once this side's first
// input has gone out, so the silence counts from there.
TEST_F(NetSession, SilenceCountsFromTheEndOfTheOwnStartUp) {
    call();
    g_play.hist_start_ms = 6500;
    g_play.frame_ms = 10;
    welcome(2, 1);
    ks_net_tick();
    ASSERT_EQ(s_n.state, NET_PLAYING) << ks_net_status();
    ASSERT_EQ(s_n.frame, 700);
    g_play.frame_ms = 0;
    uint64_t listening = g_play_now;
    g_play_now = listening + 6000;
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING) << ks_net_status();
    g_play_now = listening + 6001;
    ks_net_tick();
    EXPECT_STREQ(ks_net_status(), "The connection to the other player was lost.");
}

// The other program sends its leave and exits; our next packet finds its port
// closed, and the socket reports that refusal before the leave behind it.
TEST_F(NetSession, AReportedRefusalDoesNotHideTheLeaveBehindIt) {
    call();
    welcome(2, 0);
    ks_net_tick();
    ASSERT_EQ(s_n.state, NET_PLAYING);
    net_peer_send(&peer, ks_fix_net_leave(peer.session));
    net_peer_close(&peer);
    net_send_input();
    ks_net_tick();
    EXPECT_STREQ(ks_net_status(), "The other player left the game.");
    EXPECT_EQ(s_n.state, NET_IDLE);
}

TEST_F(NetSession, LeaveStopAndQuit) {
    call();
    welcome(2, 0);
    ks_net_tick();
    net_peer_send(&peer, ks_fix_net_leave(peer.session));
    ks_net_tick();
    EXPECT_STREQ(ks_net_status(), "The other player left the game.");
    EXPECT_EQ(s_n.state, NET_IDLE);

    call();
    welcome(2, 0);
    ks_net_tick();
    peer.got.clear();
    ks_net_stop();
    EXPECT_STREQ(ks_net_status(), "The network game ended.");
    EXPECT_EQ(net_peer_take(&peer, NET_LEAVE).size(), 1u);

    call();
    welcome(2, 0);
    ks_net_tick();
    peer.got.clear();
    int restores = g_play.boot_restores;
    ks_net_quit();
    EXPECT_EQ(net_peer_take(&peer, NET_LEAVE).size(), 3u);
    EXPECT_EQ(g_play.boot_restores, restores);
    EXPECT_EQ(s_n.state, NET_IDLE);
}

TEST_F(NetSession, LossDropsAllButRefusalsAndLeaves) {
    setenv("KS_NET_LOSS", "100", 1);
    ASSERT_EQ(ks_net_join(peer.address.c_str()), 0);
    for (int i = 0; i < 5; i++) {
        g_play_now += 250;
        ks_net_tick();
    }
    EXPECT_EQ(net_peer_drain(&peer), 0);
    // The host side: refusals leave, welcomes do not.
    ks_net_quit();
    host();
    net_peer_send(&peer, hello(2));
    ks_net_tick();
    EXPECT_EQ(net_peer_take(&peer, NET_REFUSAL).size(), 1u);
    peer.got.clear();
    net_peer_send(&peer, hello());
    ks_net_tick();
    EXPECT_EQ(net_peer_drain(&peer), 0) << "no cookie";
    learn_cookie();
    for (int i = 0; i < 6; i++) net_peer_send(&peer, hello());
    ks_net_tick();
    net_peer_send(&peer, input(701, 0));
    ks_net_tick();
    ASSERT_EQ(s_n.state, NET_PLAYING);
    g_play_now += 100;
    ks_net_tick();
    EXPECT_EQ(net_peer_drain(&peer), 0) << "neither welcome nor input";
    ks_net_stop();
    EXPECT_EQ(net_peer_take(&peer, NET_LEAVE).size(), 1u);
}

TEST_F(NetSession, LagHoldsPacketsInOrder) {
    setenv("KS_NET_LAG", "200", 1);
    host();
    net_peer_send(&peer, hello());
    ks_net_tick();  // the cookie is queued
    g_play_now += 200;
    ks_net_tick();
    take_welcomes();
    ASSERT_TRUE(has_cookie);
    for (int i = 0; i < 6; i++) net_peer_send(&peer, hello());
    ks_net_tick();  // the welcome is queued
    net_peer_send(&peer, input(701, 0));
    ks_net_tick();  // and the first input
    EXPECT_EQ(net_peer_drain(&peer), 0);
    g_play_now += 199;
    ks_net_tick();
    EXPECT_EQ(net_peer_drain(&peer), 0);
    g_play_now += 1;
    ks_net_tick();
    net_peer_drain(&peer);
    ASSERT_EQ(peer.got.size(), 2u);
    EXPECT_EQ(peer.got[0].bytes[4], NET_WELCOME);
    EXPECT_EQ(peer.got[1].bytes[4], NET_INPUT);
    // With 64 waiting the next one leaves at once.
    peer.got.clear();
    packet_buffer p;
    net_build_leave(&p, 1);
    while (s_n.lag_count < 64) net_send_packet(&p);
    EXPECT_EQ(net_peer_drain(&peer), 0);
    net_build_refusal(&p, 1, 5);
    net_send_packet(&p);
    EXPECT_EQ(net_peer_take(&peer, NET_REFUSAL).size(), 1u);
}

TEST_F(NetSession, StartFailures) {
    g_play.retail_ok = 0;
    EXPECT_EQ(ks_net_host(0), -1);
    EXPECT_STREQ(ks_net_status(), "Import the disc again first.");
    EXPECT_EQ(ks_net_join("127.0.0.1"), -1);
    EXPECT_STREQ(ks_net_status(), "Import the disc again first.");
    g_play.retail_ok = 1;
    // A port in use: the peer's socket holds it (on IPv4; the dual-stack
    // socket cannot bind it either).
    EXPECT_EQ(ks_net_host(peer.port), -1);
    EXPECT_STREQ(ks_net_status(), ("port " + std::to_string(peer.port) + " could not be opened").c_str());
    EXPECT_EQ(ks_net_host(70000), -1);
    EXPECT_STREQ(ks_net_status(), "port 70000 could not be opened");
    EXPECT_EQ(ks_net_host_delay(peer.port, 5), -1) << "the host's failure, not a game waiting";
    EXPECT_STREQ(ks_net_status(), ("port " + std::to_string(peer.port) + " could not be opened").c_str());
    EXPECT_FALSE(ks_net_waiting());
    EXPECT_EQ(ks_net_join("no.such.name."), -1);
    EXPECT_STREQ(ks_net_status(), "no.such.name. could not be found");
    EXPECT_EQ(ks_net_join("127.0.0.1:70000"), -1);
    EXPECT_STREQ(ks_net_status(), "127.0.0.1:70000 could not be found");
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_EQ(s_n.sock, -1);
}

// KS_NET_HOST hosts on the port it names, 33133 when empty; anything but a
// port from 1 to 65535 is refused with a message. KS_NET_JOIN is ignored
// beside it either way.
TEST_F(NetSession, EnvironmentHosts) {
    struct {
        const char *value;
        int port;  // 0: refused
    } cases[] = {{"", 33133}, {"4000", 4000}, {"65535", 65535}, {"0", 0},     {"abc", 0},
                 {"70000", 0}, {"-1", 0},      {"4000x", 0},     {" 4000", 0}, {"0004000", 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.value);
        setenv("KS_NET_HOST", c.value, 1);
        setenv("KS_NET_JOIN", "127.0.0.1", 1);
        ks_net_env();
        if (c.port) {
            EXPECT_EQ(s_n.state, NET_HOSTING);
            EXPECT_EQ(ks_sys_udp_port(s_n.sock), c.port);
        } else {
            EXPECT_EQ(s_n.state, NET_IDLE);
            EXPECT_EQ(s_n.sock, -1);
            EXPECT_EQ(ks_net_status(), "KS_NET_HOST=" + std::string(c.value) + " is not a port from 1 to 65535");
        }
        ks_net_quit();
    }
}

// KS_NET_DELAY: a delay of 0 to 8 frames, read at every start; anything else
// (or nothing) gives 2. Set, it outranks the delay the menu asks for.
TEST_F(NetSession, EnvironmentDelay) {
    struct {
        const char *value;  // null: unset
        int delay;
    } cases[] = {{nullptr, 2}, {"0", 0}, {"8", 8}, {"9", 2}, {"-1", 2}, {"abc", 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value) setenv("KS_NET_DELAY", c.value, 1);
        else unsetenv("KS_NET_DELAY");
        ASSERT_EQ(ks_net_host_delay(0, 5), 0);
        EXPECT_EQ(s_n.delay, c.value ? c.delay : 5);
        ks_net_quit();
        ASSERT_EQ(ks_net_join(peer.address.c_str()), 0);
        EXPECT_EQ(s_n.delay, c.delay);
        ks_net_quit();
    }
}

// Datagrams with the right session id from anyone but the peer count for
// nothing: not acted upon, no sign of life.
TEST_F(NetSession, OtherSendersAreIgnored) {
    net_peer other_port, other_addr;
    ASSERT_EQ(net_peer_open(&other_port), 0);
    ASSERT_EQ(net_peer_open(&other_addr, "127.0.0.2"), 0);
    call();
    uint64_t start = g_play_now;
    ks_net_counts before, after;
    ks_net_get_counts(&before);
    std::vector<std::vector<uint8_t>> forged = {
        ks_fix_net_welcome(peer.session, 2, 0, &save_w[1], &system_dir[1]),
        ks_fix_net_refusal(peer.session, 1), ks_fix_net_leave(peer.session), input(1, 3)};
    for (net_peer *o : {&other_port, &other_addr}) {
        o->to_port = peer.to_port;
        for (auto &d : forged) net_peer_send(o, d);
    }
    // A wrong session id from the peer itself.
    net_peer_send(&peer, ks_fix_net_refusal(peer.session ^ 1, 1));
    g_play_now = start + 5000;
    ks_net_tick();
    ks_net_get_counts(&after);
    EXPECT_EQ(s_n.state, NET_CALLING);
    EXPECT_EQ(after.other_address - before.other_address, 8u);
    EXPECT_EQ(after.other_session - before.other_session, 1u);
    g_play_now = start + 10001;
    ks_net_tick();
    EXPECT_STREQ(ks_net_status(), ("No answer from " + peer.address + ".").c_str());

    // While playing: forged leaves and inputs change nothing.
    call();
    welcome(2, 0);
    ks_net_tick();
    int32_t remote = s_n.remote_last;
    for (net_peer *o : {&other_port, &other_addr}) {
        o->to_port = peer.to_port;
        net_peer_send(o, input(701, 5));
        net_peer_send(o, ks_fix_net_leave(peer.session));
    }
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    EXPECT_EQ(s_n.remote_last, remote);
    net_peer_close(&other_port);
    net_peer_close(&other_addr);
}

// From the peer's address with its session id: a datagram its type's length
// rule refuses is dropped and counted, with no sign of life; any other one is
// a sign of life, also one of a type nothing acts upon; an input packet with
// more records than a sender puts in one is taken as far as it holds them.
TEST_F(NetSession, WhatThePeerSendsBesideItsGame) {
    struct {
        const char *what;
        ks_fix_net_bad kind;
        bool sign_of_life;
        int32_t remote_last;
    } cases[] = {
        {"8 bytes", KS_FIX_NET_SHORT, false, 700},
        {"another magic", KS_FIX_NET_OTHER_MAGIC, false, 700},
        {"input one byte short", KS_FIX_NET_INPUT_SHORT, false, 700},
        {"type 9", KS_FIX_NET_UNKNOWN_TYPE, true, 700},
        {"input of 41 records", KS_FIX_NET_INPUT_COUNT41, true, 741},
    };
    for (auto &c : cases) {
        call();
        welcome(2, 0);
        ks_net_tick();
        uint64_t start = g_play_now;
        ks_net_counts before, after;
        ks_net_get_counts(&before);
        g_play_now = start + 5000;
        net_peer_send(&peer, ks_fix_net_malformed(c.kind, peer.session));
        ks_net_tick();
        ks_net_get_counts(&after);
        EXPECT_EQ(after.malformed - before.malformed, c.sign_of_life ? 0u : 1u) << c.what;
        EXPECT_EQ(s_n.remote_last, c.remote_last) << c.what;
        g_play_now = start + 6001;
        ks_net_tick();
        EXPECT_EQ(s_n.state, c.sign_of_life ? NET_PLAYING : NET_IDLE) << c.what;
        ks_net_stop();
    }
}

// From the peer with its session, a packet whose type the session does not
// take in its present state is a sign of life and nothing more: a leave or an
// input does not end or start anything while calling, and a welcome, a
// refusal or a hello changes nothing while playing.
TEST_F(NetSession, APacketOutOfItsStateOnlyShowsLife) {
    uint8_t pad[12] = {};
    struct {
        const char *what;
        bool playing;
        int type;
    } cases[] = {
        {"leave while calling", false, NET_LEAVE}, {"input while calling", false, NET_INPUT},
        {"welcome while playing", true, NET_WELCOME}, {"refusal while playing", true, NET_REFUSAL},
        {"hello while playing", true, NET_HELLO},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        call();
        if (c.playing) {
            welcome(2, 0);
            ks_net_tick();
            ASSERT_EQ(s_n.state, NET_PLAYING);
        }
        int32_t state = s_n.state, delay = s_n.delay, remote = s_n.remote_last;
        int restores = g_play.boot_restores;
        std::vector<uint8_t> d;
        if (c.type == NET_LEAVE) d = ks_fix_net_leave(peer.session);
        else if (c.type == NET_INPUT) d = input(701, 3);
        else if (c.type == NET_WELCOME) d = ks_fix_net_welcome(peer.session, 5, 1, &save_w[1], &system_dir[1]);
        else if (c.type == NET_REFUSAL) d = ks_fix_net_refusal(peer.session, 2);
        else d = ks_fix_net_hello(peer.session, identity(), 1, pad);
        uint64_t start = g_play_now;
        // Silence limits: 10000 ms while calling, 6000 ms while playing.
        uint64_t limit = c.playing ? 6000 : 10000;
        g_play_now = start + limit - 1000;
        net_peer_send(&peer, d);
        ks_net_tick();
        EXPECT_EQ(s_n.state, state);
        EXPECT_EQ(s_n.delay, delay);
        EXPECT_EQ(s_n.remote_last, remote);
        EXPECT_EQ(g_play.boot_restores, restores);
        g_play_now = start + limit + 1;
        ks_net_tick();
        EXPECT_EQ(s_n.state, state) << "heard at " << limit - 1000 << " ms";
        ks_net_stop();
    }
}

TEST(NetAddress, Parse) {
    struct {
        const char *text;
        int ok;
        const char *host;
        int port;
    } cases[] = {
        {"[::1]:4000", 0, "::1", 4000},  {"[::1]", 0, "::1", 33133},         {"127.0.0.1:4000", 0, "127.0.0.1", 4000},
        {"fe80::1", 0, "fe80::1", 33133}, {"[::1", 0, "[::1", 33133},         {"h:70000", -1, "", 0},
        {"", 0, "", 33133},               {"h:0", -1, "", 0},                 {"[::1]:x", -1, "", 0},
    };
    for (auto &c : cases) {
        char host[256] = "";
        int port = 0;
        EXPECT_EQ(net_address_parse(c.text, host, sizeof host, &port), c.ok) << c.text;
        if (c.ok != 0) continue;
        EXPECT_STREQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST(NetAddress, LiteralsBySocketFamily) {
    uint8_t a[KS_SYS_ADDR_MAX], b[KS_SYS_ADDR_MAX];
    int alen = 0, blen = 0;
    ASSERT_EQ(ks_sys_addr_literal("10.1.2.3", 4000, KS_SYS_INET6, a, &alen), 0);
    EXPECT_EQ(alen, 28);
    char text[64];
    ks_sys_addr_text(a, alen, text, sizeof text);
    EXPECT_STREQ(text, "10.1.2.3:4000");
    ASSERT_EQ(ks_sys_addr_literal("10.1.2.3", 4000, KS_SYS_INET4, b, &blen), 0);
    EXPECT_EQ(blen, 16);
    EXPECT_TRUE(ks_sys_addr_same(a, alen, b, blen)) << "an IPv4-mapped address equals the plain one";
    ASSERT_EQ(ks_sys_addr_literal("10.1.2.3", 4001, KS_SYS_INET4, b, &blen), 0);
    EXPECT_FALSE(ks_sys_addr_same(a, alen, b, blen));
    EXPECT_TRUE(ks_sys_addr_same_host(a, alen, b, blen)) << "one machine, another port";
    ASSERT_EQ(ks_sys_addr_literal("10.1.2.4", 4000, KS_SYS_INET4, b, &blen), 0);
    EXPECT_FALSE(ks_sys_addr_same_host(a, alen, b, blen));
    EXPECT_EQ(ks_sys_addr_literal("::1", 1, KS_SYS_INET4, b, &blen), -1);
    ASSERT_EQ(ks_sys_addr_literal("fe80::1", 5, KS_SYS_INET6, a, &alen), 0);
    memcpy(b, a, (size_t)alen);
    uint32_t scope = 3;
    memcpy(b + 24, &scope, 4);  // sin6_scope_id
    EXPECT_FALSE(ks_sys_addr_same(a, alen, b, alen)) << "a link-local scope is compared";
    EXPECT_FALSE(ks_sys_addr_same_host(a, alen, b, alen)) << "a link-local scope is compared";
    EXPECT_FALSE(ks_sys_addr_same_site(a, alen, b, alen)) << "a link-local scope is compared";
    // Where one machine can send from: one IPv4 address, one IPv6 /64.
    struct {
        const char *x, *y;
        bool same;
    } sites[] = {
        {"10.1.2.3", "10.1.2.3", true},         {"10.1.2.3", "10.1.2.4", false},
        {"2001:db8:1:2::5", "2001:db8:1:2:ffff::9", true}, {"2001:db8:1:2::5", "2001:db8:1:3::5", false},
        {"::ffff:10.1.2.3", "10.1.2.3", true},  {"::ffff:10.1.2.3", "::ffff:10.1.2.4", false},
    };
    for (auto &t : sites) {
        ASSERT_EQ(ks_sys_addr_literal(t.x, 4000, KS_SYS_INET6, a, &alen), 0) << t.x;
        ASSERT_EQ(ks_sys_addr_literal(t.y, 4001, KS_SYS_INET6, b, &blen), 0) << t.y;
        EXPECT_EQ(ks_sys_addr_same_site(a, alen, b, blen) != 0, t.same) << t.x << " " << t.y;
    }
}

TEST(NetAddress, Ipv6Loopback) {
    int s = ks_sys_udp_open(KS_SYS_INET6);
    if (s < 0 || ks_sys_udp_bind_any(s, KS_SYS_INET6, 0) != 0) {
        ks_sys_udp_close(s);
        GTEST_SKIP() << "no IPv6 on this machine";
    }
    uint8_t to[KS_SYS_ADDR_MAX];
    int len = 0;
    ASSERT_EQ(ks_sys_addr_literal("::1", ks_sys_udp_port(s), KS_SYS_INET6, to, &len), 0);
    if (ks_sys_udp_send(s, "x", 1, to, len) != 0) {
        ks_sys_udp_close(s);
        GTEST_SKIP() << "::1 is missing on this machine";
    }
    uint8_t buf[8], from[KS_SYS_ADDR_MAX];
    int from_len = 0;
    EXPECT_EQ(ks_sys_udp_recv(s, buf, sizeof buf, from, &from_len), 1);
    EXPECT_TRUE(ks_sys_addr_same(from, from_len, to, len));
    EXPECT_EQ(ks_sys_udp_recv(s, buf, sizeof buf, from, &from_len), -1) << "none left";
    ks_sys_udp_close(s);
}

// A call to a name that is no address literal: the resolver's answer for
// "localhost" is the peer, and the call reaches a socket on the any-address
// of the session socket's family (both ::1 and ::ffff:127.0.0.1 reach a
// dual-stack one), whose welcome starts play.
TEST_F(NetSession, CallsAHostByItsName) {
    int family = KS_SYS_INET6;
    int s = ks_sys_udp_open(family);
    if (s < 0 || ks_sys_udp_bind_any(s, family, 0) != 0) {
        ks_sys_udp_close(s);
        family = KS_SYS_INET4;
        s = ks_sys_udp_open(family);
        ASSERT_EQ(ks_sys_udp_bind_any(s, family, 0), 0);
    }
    int port = ks_sys_udp_port(s);
    uint8_t looked_up[KS_SYS_ADDR_MAX];
    int looked_up_len = 0;
    if (ks_sys_addr_lookup("localhost", port, family, looked_up, &looked_up_len) != 0) {
        ks_sys_udp_close(s);
        GTEST_SKIP() << "the resolver knows no localhost here";
    }
    std::string address = "localhost:" + std::to_string(port);
    ASSERT_EQ(ks_net_join(address.c_str()), 0) << ks_net_status();
    EXPECT_TRUE(ks_sys_addr_same(s_n.peer, s_n.peer_len, looked_up, looked_up_len));
    ks_net_tick();
    uint8_t buf[2048], from[KS_SYS_ADDR_MAX];
    int from_len = 0;
    ASSERT_EQ(ks_sys_udp_recv(s, buf, sizeof buf, from, &from_len), 27) << "the hello";
    welcome_from(s, buf, from, from_len);
    EXPECT_EQ(s_n.state, NET_PLAYING);
    ks_sys_udp_close(s);
}

// A call to "[::1]:port" through the session, answered from ::1.
TEST_F(NetSession, CallsTheIpv6Loopback) {
    int s = ks_sys_udp_open(KS_SYS_INET6);
    if (s < 0 || ks_sys_udp_bind_any(s, KS_SYS_INET6, 0) != 0) {
        ks_sys_udp_close(s);
        GTEST_SKIP() << "no IPv6 on this machine";
    }
    std::string address = "[::1]:" + std::to_string(ks_sys_udp_port(s));
    if (ks_net_join(address.c_str()) != 0) {
        ks_sys_udp_close(s);
        GTEST_SKIP() << "::1 is missing on this machine";
    }
    ks_net_tick();
    uint8_t buf[2048], from[KS_SYS_ADDR_MAX];
    int from_len = 0;
    int64_t n = ks_sys_udp_recv(s, buf, sizeof buf, from, &from_len);
    if (n < 0) {
        ks_sys_udp_close(s);
        GTEST_SKIP() << "::1 is missing on this machine";
    }
    ASSERT_EQ(n, 27);
    EXPECT_EQ(s_n.peer_len, 28);
    welcome_from(s, buf, from, from_len);
    EXPECT_EQ(s_n.state, NET_PLAYING);
    ks_sys_udp_close(s);
}

// Senders that name addresses they do not receive at: hellos that never
// carry anything back, from machines 127.0.0.2 onwards (or from the joiner's
// own address), each with a new session. A real caller on 127.0.0.200,
// starting half a second into the flood, joins within two seconds of its
// first hello; the forged calls hold no place, and no sender got more bytes
// back than it sent.
TEST_F(NetSession, ForgedHellosDoNotKeepAPlayerOut) {
    enum { OTHER_ADDRESSES, JOINERS_ADDRESS, JOINERS_PORT };
    struct {
        const char *what;
        int kind;
        int senders;
        int every_ms;  // per sender
    } cases[] = {
        {"four addresses, a hello a second each", OTHER_ADDRESSES, 4, 1000},
        {"59 addresses, 100 hellos a second each", OTHER_ADDRESSES, 59, 10},
        {"the joiner's address, a hello a second", JOINERS_ADDRESS, 1, 1000},
        {"the joiner's address and port, 100 hellos a second", JOINERS_PORT, 1, 10},
    };
    uint8_t pad[12] = {};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        net_joiner j;
        ASSERT_EQ(net_joiner_open(&j, "127.0.0.200", peer.to_port, 0x1234567, identity()), 0);
        std::vector<net_peer> forged((size_t)c.senders);
        for (int i = 0; i < c.senders; i++) {
            std::string literal = c.kind == OTHER_ADDRESSES ? "127.0.0." + std::to_string(i + 2) : "127.0.0.200";
            if (c.kind != JOINERS_PORT) {
                ASSERT_EQ(net_peer_open(&forged[(size_t)i], literal.c_str()), 0) << literal;
            }
            forged[(size_t)i].to_port = peer.to_port;
        }
        uint8_t joiner_addr[KS_SYS_ADDR_MAX];
        int joiner_len = 0;
        ASSERT_NO_FATAL_FAILURE(session_side_address("127.0.0.200", j.peer.port, joiner_addr, &joiner_len));
        uint64_t start = g_play_now, sent = 0, got = 0;
        int first_hello = -1, joined = -1, most_pending = 0;
        uint32_t session = 0x9000000;
        for (int t = 0; t <= 10000 && joined < 0; t += 10) {
            g_play_now = start + (uint64_t)t;
            for (int i = 0; i < c.senders; i++) {
                // Every sender has called before the joiner starts.
                if (t / 10 < i || (t / 10 - i) % (c.every_ms / 10) != 0) continue;
                std::vector<uint8_t> h = ks_fix_net_hello(session++, identity(), 1, pad);
                if (c.kind == JOINERS_PORT) net_take_datagram(h.data(), h.size(), joiner_addr, joiner_len);
                else net_peer_send(&forged[(size_t)i], h);
                sent += h.size();
            }
            if (t >= 500) {
                if (first_hello < 0) first_hello = t;
                net_joiner_step(&j, g_play_now);
            }
            ks_net_tick();
            most_pending = std::max(most_pending, pending());
            if (s_n.state == NET_PLAYING) joined = t;
            for (net_peer &f : forged) {
                if (f.sock < 0) continue;
                net_peer_drain(&f);
                for (const net_datagram &d : f.got) got += d.bytes.size();
                f.got.clear();
            }
        }
        RecordProperty(std::string("join_ms ") + c.what, joined < 0 ? -1 : joined - first_hello);
        EXPECT_GE(joined, 0) << "never joined";
        if (joined >= 0) {
            EXPECT_LT(joined - first_hello, 2000);
        }
        EXPECT_EQ(s_n.session_id, j.session);
        char played[64];
        ks_sys_addr_text(s_n.peer, s_n.peer_len, played, sizeof played);
        EXPECT_EQ(played, j.peer.address);
        EXPECT_EQ(most_pending, 1) << "only the real caller held a place";
        EXPECT_LE(got, sent);
        for (net_peer &f : forged) net_peer_close(&f);
        net_peer_close(&j.peer);
        ks_net_quit();
    }
}

// Two players behind one address (one router) call at about the same time,
// from two ports: both get an answer. The first to answer its welcome plays;
// the other, welcomed too, is told that the host left, or, not welcomed yet,
// is refused.
TEST_F(NetSession, TwoCallersBehindOneAddress) {
    struct {
        const char *what;
        int second_from_ms;
        bool second_welcomed;
    } cases[] = {{"both welcomed", 0, true}, {"the second half a second later", 500, false}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        net_joiner first, second;
        ASSERT_EQ(net_joiner_open(&first, "127.0.0.200", peer.to_port, 0x1111, identity()), 0);
        ASSERT_EQ(net_joiner_open(&second, "127.0.0.200", peer.to_port, 0x2222, identity()), 0);
        second.answers = false;
        uint64_t start = g_play_now;
        for (int t = 0; t <= 10000 && s_n.state != NET_PLAYING; t += 10) {
            g_play_now = start + (uint64_t)t;
            net_joiner_step(&first, g_play_now);
            if (t >= c.second_from_ms) net_joiner_step(&second, g_play_now);
            ks_net_tick();
        }
        EXPECT_EQ(s_n.state, NET_PLAYING) << "nobody plays";
        if (s_n.state == NET_PLAYING) {
            EXPECT_EQ(s_n.session_id, first.session);
            net_joiner_step(&second, g_play_now);
            EXPECT_EQ(second.welcomed, c.second_welcomed);
            if (c.second_welcomed) {
                EXPECT_TRUE(second.left) << "told that the host left";
            } else {
                EXPECT_EQ(second.refusal, 3);
            }
        }
        net_peer_close(&first.peer);
        net_peer_close(&second.peer);
        ks_net_quit();
    }
}

// Calls a waiting host holds from the address literal (any port).
static int held_at(const char *literal) {
    uint8_t at[KS_SYS_ADDR_MAX];
    int at_len = 0;
    EXPECT_EQ(ks_sys_addr_literal(literal, 1, ks_sys_udp_family(s_n.sock), at, &at_len), 0);
    int n = 0;
    for (const net_caller &c : s_n.callers)
        n += c.used && !c.left && ks_sys_addr_same_host(c.addr, c.addr_len, at, at_len);
    return n;
}

// The hello that carries the host's cookie for the peer's port and the
// session back, as a caller that receives there sends it.
static std::vector<uint8_t> cookie_hello(const net_peer &p, const char *literal, uint32_t session, uint32_t identity) {
    uint8_t from[KS_SYS_ADDR_MAX];
    int from_len = 0;
    session_side_address(literal, p.port, from, &from_len);
    uint8_t pad[12] = {};
    return ks_fix_net_hello_cookie(session, identity, 1, pad, net_cookie(from, from_len, session));
}

// One machine that receives holds sockets on one address, 127.0.0.2, each
// carrying the host's cookie for its own port back: four ports that each
// send a leave and a hello every second, or 100 ports that each send a hello
// every second, each port at its own moment of the second. It holds no more
// than half the places: a real caller on 127.0.0.200 who starts two seconds
// into it joins, and two players behind that one address (the second never
// answering) both get their welcome. The time the joiner took is recorded.
TEST_F(NetSession, OneMachineKeepsNoPlayerOut) {
    struct {
        const char *what;
        int ports;
        bool leave;
        int joiners;
    } cases[] = {
        {"4 ports, a leave and a hello a second each", 4, true, 1},
        {"100 ports, a hello a second each", 100, false, 1},
        {"4 ports with leaves, two players behind one address", 4, true, 2},
        {"100 ports, two players behind one address", 100, false, 2},
    };
    enum { JOIN_FROM_MS = 2000 };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        std::vector<net_peer> ports((size_t)c.ports);
        std::vector<std::vector<uint8_t>> hellos;
        for (int i = 0; i < c.ports; i++) {
            net_peer &p = ports[(size_t)i];
            ASSERT_EQ(net_peer_open(&p, "127.0.0.2"), 0);
            p.to_port = peer.to_port;
            hellos.push_back(cookie_hello(p, "127.0.0.2", 0xa000u + (uint32_t)i, identity()));
        }
        net_joiner joiners[2];
        for (int j = 0; j < c.joiners; j++) {
            ASSERT_EQ(net_joiner_open(&joiners[j], "127.0.0.200", peer.to_port, 0x1111u * (uint32_t)(j + 1), identity()),
                      0);
        }
        joiners[1].answers = false;
        uint64_t start = g_play_now;
        int joined = -1, most_held = 0;
        for (int t = 0; t <= JOIN_FROM_MS + 10000 && joined < 0; t += 10) {
            g_play_now = start + (uint64_t)t;
            for (int i = 0; i < c.ports; i++) {
                if (t % 1000 != i * 1000 / c.ports / 10 * 10) continue;
                if (c.leave) net_peer_send(&ports[(size_t)i], ks_fix_net_leave(0xa000u + (uint32_t)i));
                net_peer_send(&ports[(size_t)i], hellos[(size_t)i]);
            }
            if (t >= JOIN_FROM_MS)
                for (int j = 0; j < c.joiners; j++) net_joiner_step(&joiners[j], g_play_now);
            ks_net_tick();
            if (s_n.state == NET_HOSTING) most_held = std::max(most_held, held_at("127.0.0.2"));
            if (t >= JOIN_FROM_MS)
                for (int j = 0; j < c.joiners; j++) net_joiner_step(&joiners[j], g_play_now);
            if (s_n.state == NET_PLAYING) joined = t;
            for (net_peer &p : ports) {
                net_peer_drain(&p);
                p.got.clear();
            }
        }
        RecordProperty(std::string("join_ms ") + c.what, joined < 0 ? -1 : joined - JOIN_FROM_MS);
        EXPECT_LE(most_held, NET_CALLERS / 2);
        EXPECT_GE(joined, 0) << "never joined";
        if (joined >= 0) {
            EXPECT_LT(joined - JOIN_FROM_MS, 3000);
            EXPECT_EQ(s_n.session_id, joiners[0].session);
        }
        if (joined >= 0 && c.joiners == 2) {
            net_joiner_step(&joiners[1], g_play_now);
            EXPECT_TRUE(joiners[1].welcomed);
            EXPECT_TRUE(joiners[1].left) << "told that the host left";
        }
        for (net_peer &p : ports) net_peer_close(&p);
        for (net_joiner &j : joiners) net_peer_close(&j.peer);
        ks_net_quit();
    }
}

// Every place taken by two addresses, two calls each: a call from a third
// address takes the place of the call heard first, however that call renewed
// itself since (a leave and its hello again, or a new session from its
// port). The address that lost a place then waits with its one call.
TEST_F(NetSession, ACallFromANewAddressTakesTheOldestPlace) {
    for (bool new_session : {false, true}) {
        SCOPED_TRACE(new_session ? "a new session from its port" : "a leave and the same hello again");
        play_fakes_reset();
        host();
        const char *const literals[5] = {"127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3", "127.0.0.4"};
        net_peer p[5];
        std::vector<uint8_t> h[5];
        for (int i = 0; i < 5; i++) {
            ASSERT_EQ(net_peer_open(&p[i], literals[i]), 0);
            p[i].to_port = peer.to_port;
            h[i] = cookie_hello(p[i], literals[i], 0xb000u + (uint32_t)i, identity());
        }
        // 127.0.0.2 from 0 ms, 127.0.0.3 from 100 ms, a hello every 250 ms each.
        uint64_t start = g_play_now;
        for (int t = 0; t <= 600; t += 50) {
            g_play_now = start + (uint64_t)t;
            for (int i = 0; i < 4; i++) {
                int from = i < 2 ? 0 : 100;
                if (t >= from && (t - from) % 250 == 0) net_peer_send(&p[i], h[i]);
            }
            if (t == 550) {
                for (int i = 0; i < 2; i++) {
                    if (new_session) {
                        h[i] = cookie_hello(p[i], literals[i], 0xc000u + (uint32_t)i, identity());
                    } else {
                        net_peer_send(&p[i], ks_fix_net_leave(0xb000u + (uint32_t)i));
                    }
                    net_peer_send(&p[i], h[i]);
                }
            }
            if (t == 600) net_peer_send(&p[4], h[4]);
            ks_net_tick();
        }
        EXPECT_EQ(held_at("127.0.0.4"), 1) << "the newcomer has a place";
        EXPECT_EQ(held_at("127.0.0.3"), 2);
        EXPECT_EQ(held_at("127.0.0.2"), 1);
        for (int i = 0; i < 2; i++) net_peer_send(&p[i], h[i]);
        ks_net_tick();
        EXPECT_EQ(held_at("127.0.0.2"), 1) << "its second call waits";
        EXPECT_EQ(held_at("127.0.0.4"), 1);
        for (net_peer &q : p) net_peer_close(&q);
        ks_net_quit();
    }
}
