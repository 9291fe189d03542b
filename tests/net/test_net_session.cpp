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
        for (const net_caller &c : s_n.callers) n += c.used;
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
    }
    std::vector<uint8_t> hello(uint16_t version = 1, uint8_t shot0 = 3) {
        uint8_t pad[12] = {shot0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0};
        return ks_fix_net_hello(peer.session, identity(), version, pad);
    }
    // Calls the host as a joiner does, a hello every 250 ms, until its
    // welcome arrives (at most 20 hellos): the hellos sent, the welcome in w.
    int hellos_until_welcome(std::vector<net_datagram> *w) {
        for (int i = 1; i <= 20; i++) {
            net_peer_send(&peer, hello());
            ks_net_tick();
            *w = net_peer_take(&peer, NET_WELCOME);
            if (!w->empty()) return i;
            g_play_now += 250;
        }
        return -1;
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

// A hello is answered with a welcome once the caller has sent a quarter of
// its size (the sixth hello); play starts with the joiner's first input.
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

// A caller that never answers its welcome (or sends one hello and goes away)
// gets at most four times the bytes it sent, no game starts, and the host
// goes back to waiting without a word: the next caller joins.
TEST_F(NetSession, AJoinerThatNeverAnswersIsForgotten) {
    struct {
        const char *what;
        int hellos;  // one every 250 ms
        uint64_t forgotten_at;  // the first tick (every 10 ms from the first hello) without it
    } cases[] = {{"one hello", 1, 1010}, {"hellos for three seconds", 12, 2750 + 6010}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        uint64_t start = g_play_now, got = 0, sent = 0;
        size_t welcomes = 0;
        for (uint64_t t = 0; t <= 12000; t += 10) {
            g_play_now = start + t;
            if (t % 250 == 0 && (int)(t / 250) < c.hellos) {
                net_peer_send(&peer, hello());
                sent += 27;
            }
            ks_net_tick();
            net_peer_drain(&peer);
            for (const net_datagram &d : peer.got) {
                got += d.bytes.size();
                welcomes += d.bytes[4] == NET_WELCOME;
                EXPECT_EQ(d.bytes[4], NET_WELCOME);
            }
            peer.got.clear();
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
        uint8_t pad[12] = {};
        std::vector<net_datagram> w;
        for (int i = 0; i < 6; i++) net_peer_send(&other, ks_fix_net_hello(other.session, identity(), 1, pad));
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

// Four machines being welcomed take every place: a fifth is not answered
// until one of them leaves, and then its next call is welcomed.
TEST_F(NetSession, AFifthCallerWaitsForAFreePlace) {
    host();
    uint8_t pad[12] = {};
    net_peer callers[5];
    auto call_host = [&](net_peer *c) {
        for (int i = 0; i < 6; i++) net_peer_send(c, ks_fix_net_hello(c->session, identity(), 1, pad));
        ks_net_tick();
        return net_peer_take(c, NET_WELCOME).size();
    };
    for (int i = 0; i < 5; i++) {
        std::string literal = "127.0.0." + std::to_string(i + 2);
        ASSERT_EQ(net_peer_open(&callers[i], literal.c_str()), 0) << literal;
        callers[i].to_port = peer.to_port;
        callers[i].session = 0x100u + (uint32_t)i;
    }
    for (int i = 0; i < 4; i++) EXPECT_EQ(call_host(&callers[i]), 1u) << i;
    EXPECT_EQ(pending(), 4);
    EXPECT_EQ(call_host(&callers[4]), 0u);
    EXPECT_EQ(pending(), 4);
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
// address, is counted and starts no game, and the call stands. So does a new
// call from its machine (another port and session, as anyone could forge):
// it is not answered and does not take the welcomed call's place.
TEST_F(NetSession, AWelcomedCallerBeforeItPlays) {
    struct {
        const char *what;
        int kind;  // 0 leave, 1 malformed, 2 input of another session, 3 hellos from another port
        int pending_after;
        unsigned malformed, other_session;
    } cases[] = {
        {"its leave", 0, 0, 0, 0},
        {"input one byte short", 1, 1, 1, 0},
        {"input of another session", 2, 1, 0, 1},
        {"a new call from its machine", 3, 1, 0, 0},
    };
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
        std::vector<uint8_t> d = c.kind == 0   ? ks_fix_net_leave(peer.session)
                                 : c.kind == 1 ? ks_fix_net_malformed(KS_FIX_NET_INPUT_SHORT, peer.session)
                                               : ks_fix_net_input(peer.session ^ 1, 701, {}, t);
        ks_net_counts before, after;
        ks_net_get_counts(&before);
        g_play_now += 50;
        net_peer other;
        if (c.kind == 3) {
            ASSERT_EQ(net_peer_open(&other), 0);
            other.to_port = peer.to_port;
            uint8_t pad[12] = {};
            for (int i = 0; i < 6; i++) net_peer_send(&other, ks_fix_net_hello(peer.session + 1, identity(), 1, pad));
        } else {
            net_peer_send(&peer, d);
        }
        ks_net_tick();
        ks_net_get_counts(&after);
        if (c.kind == 3) {
            EXPECT_EQ(net_peer_drain(&other), 0) << "nothing to the new call";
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

// A stream of never-answering hellos from one machine, 1,000 a second: each
// from a new port, or all from one (welcomed, and never answering). It holds
// one pending place: a real caller on 127.0.0.2 is welcomed at its sixth
// hello and plays, and the stream got no more than four times its bytes.
TEST_F(NetSession, AHelloStreamDoesNotKeepAPlayerOut) {
    struct {
        const char *what;
        bool new_port;
    } cases[] = {{"a new port for every hello", true}, {"one port", false}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        host();
        net_peer joiner, stream;
        ASSERT_EQ(net_peer_open(&joiner, "127.0.0.2"), 0);
        joiner.to_port = stream.to_port = peer.to_port;
        joiner.session = 0x1234567;
        uint8_t pad[12] = {};
        std::vector<uint8_t> joiner_hello = ks_fix_net_hello(joiner.session, identity(), 1, pad);
        std::vector<uint8_t> stream_hello = ks_fix_net_hello(0xbad, identity(), 1, pad);
        uint64_t heard = 0, got = 0;
        int most_pending = 0, joiner_hellos = 0, stream_welcomes = 0;
        bool welcomed = false;
        if (!c.new_port) {
            ASSERT_EQ(net_peer_open(&stream), 0);
        }
        for (int t = 0; t <= 3000 && !welcomed; t += 10) {
            for (int i = 0; i < 10; i++) {
                if (c.new_port) {
                    ASSERT_EQ(net_peer_open(&stream), 0);
                    stream.to_port = peer.to_port;
                }
                net_peer_send(&stream, stream_hello);
                heard += stream_hello.size();
                if (c.new_port) net_peer_close(&stream);
            }
            if (t % 250 == 0) {
                net_peer_send(&joiner, joiner_hello);
                joiner_hellos++;
            }
            ks_net_tick();
            most_pending = std::max(most_pending, pending());
            welcomed = !net_peer_take(&joiner, NET_WELCOME).empty();
            if (!c.new_port) {
                net_peer_drain(&stream);
                for (const net_datagram &d : stream.got) {
                    got += d.bytes.size();
                    stream_welcomes += d.bytes[4] == NET_WELCOME;
                }
                stream.got.clear();
            }
            g_play_now += 10;
        }
        ASSERT_TRUE(welcomed);
        EXPECT_EQ(joiner_hellos, 6);
        EXPECT_EQ(most_pending, 2) << "one place for each machine";
        ks_fix_net_trailer tr;
        tr.ack = 700;
        tr.run_frame = 700;
        net_peer_send(&joiner, ks_fix_net_input(joiner.session, 701, {}, tr));
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_PLAYING);
        EXPECT_EQ(s_n.session_id, joiner.session);
        char played[64];
        ks_sys_addr_text(s_n.peer, s_n.peer_len, played, sizeof played);
        EXPECT_EQ(played, joiner.address);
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
        net_peer_close(&joiner);
        ks_net_quit();
    }
}

// When another caller plays, a welcomed caller is told that the host went its
// way only while that stays within four times the bytes it sent: one whose
// bytes paid for its welcome and no more (three hellos and seven 10-byte
// datagrams of its session: 151 bytes, 604 allowed, 603 taken) gets no leave;
// with one more hello it does.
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
        uint8_t pad[12] = {};
        uint64_t heard = 0;
        auto send = [&](const std::vector<uint8_t> &d) {
            net_peer_send(&other, d);
            heard += d.size();
        };
        for (int i = 0; i < 3 + (one_more_hello ? 1 : 0); i++) send(ks_fix_net_hello(session, identity(), 1, pad));
        for (int i = 0; i < 7; i++) send(ks_fix_net_refusal(session, 1));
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
        uint64_t got = 0;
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
        net_peer_send(&peer, hello());
        ks_net_tick();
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
    // Hosting goes on and takes the next good hello.
    net_peer_send(&peer, hello());
    ks_net_tick();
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
