// The rollback frame driver inside a real session: the test plays the host
// through a socket of its own, feeding input packets; the session is the
// joiner (player 2, pad record 1) over the fake game and history.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <map>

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

struct NetDriver : ::testing::Test {
    net_peer peer;
    std::map<int32_t, ks_fix_net_record> sent;  // the host's true input by frame

    void SetUp() override {
        for (const char *e : ENV_SWITCHES) unsetenv(e);
        play_fakes_reset();
        ASSERT_EQ(net_peer_open(&peer), 0);
    }
    void TearDown() override {
        ks_net_quit();
        net_peer_close(&peer);
        for (const char *e : ENV_SWITCHES) unsetenv(e);
    }
    // Joins and plays the prologue (the welcome's tick).
    void start(uint8_t delay = 2) {
        ASSERT_EQ(ks_net_join(peer.address.c_str()), 0);
        ks_net_tick();
        std::vector<net_datagram> hellos = net_peer_take(&peer, NET_HELLO);
        ASSERT_EQ(hellos.size(), 1u);
        peer.to_port = hellos[0].from_port;
        net_peer_send(&peer, ks_fix_net_welcome(peer.session, delay, 0, &save_w[1], &system_dir[1]));
        g_play.frames.clear();
        ks_net_tick();
        ASSERT_EQ(s_n.state, NET_PLAYING);
        peer.got.clear();
    }
    // A game of its own (nothing of an earlier case's is kept) played on the
    // host's input to frame 795, that input held to 797: a menu at 800 is
    // then still ahead.
    void start_to_795() {
        play_fakes_reset();
        sent.clear();
        net_peer_drain(&peer);
        peer.got.clear();
        start();
        while (s_n.frame < 795) play_tick();
        ASSERT_EQ(s_n.remote_last, 797);
    }
    // The host's input for frames first .. first + n - 1 (neutral unless set
    // in sent), with its run frame at the last of them and a hash frame.
    void feed(int32_t first, int n, int32_t hash_frame = 0, uint32_t hash = 0, int32_t ack = -1) {
        ks_fix_net_trailer t;
        t.ack = ack >= 0 ? ack : s_n.local_last;
        t.run_frame = first + n - 1;
        t.hash_frame = hash_frame;
        t.hash = hash;
        feed_trailer(first, n, t);
    }
    void feed_trailer(int32_t first, int n, const ks_fix_net_trailer &t) {
        std::vector<ks_fix_net_record> recs;
        for (int32_t f = first; f < first + n; f++) recs.push_back(sent.count(f) ? sent[f] : ks_fix_net_record());
        net_peer_send(&peer, ks_fix_net_input(peer.session, first, recs, t));
    }
    // Keeps the host's input two frames ahead of the joiner and ticks once.
    void play_tick() {
        int n = s_n.frame + 3 - s_n.remote_last;
        if (n > 0) feed(s_n.remote_last + 1, n);
        ks_net_tick();
    }
    const play_fake_frame *last_run(uint32_t number) {
        for (size_t i = g_play.frames.size(); i-- > 0;)
            if (g_play.frames[i].number == number) return &g_play.frames[i];
        return nullptr;
    }
    ks_net_counts counts() {
        ks_net_counts c;
        ks_net_get_counts(&c);
        return c;
    }
};

static bool is_neutral(const pad_record &p) {
    pad_record n;
    memset(&n, 0, sizeof n);
    n.connected = 1;
    return memcmp(&p, &n, sizeof n) == 0;
}

TEST_F(NetDriver, PrologueRunsAtOnce) {
    start();
    ASSERT_EQ(g_play.frames.size(), 700u);
    struct {
        uint32_t frame;
        int record;
        uint16_t buttons;
        int analog;
    } presses[] = {{300, 0, 0x10, -1}, {305, 0, 0x10, -1}, {420, 0, 0x10, -1}, {440, 1, 0, 2},
                   {445, 1, 0, 2},     {560, 0, 0x02, -1}, {600, 0, 0, 0}};
    for (uint32_t f = 1; f <= 700; f++) {
        const play_fake_frame &r = g_play.frames[f - 1];
        EXPECT_EQ(r.number, f);
        EXPECT_EQ(r.resim, 1);
        bool pressed = false;
        for (auto &p : presses) {
            if (f < p.frame || f > p.frame + 5 || p.frame % 10 == 5) continue;
            pressed = true;
            EXPECT_EQ(r.pads[p.record].buttons, p.buttons) << f;
            if (p.analog >= 0) {
                EXPECT_EQ(r.pads[p.record].analog[p.analog], 255) << f;
            }
        }
        if (!pressed) {
            EXPECT_TRUE(is_neutral(r.pads[0]) && is_neutral(r.pads[1])) << f;
        }
    }
    EXPECT_EQ(ks_net_resim(), 0);
    play_tick();
    ASSERT_EQ(g_play.frames.size(), 701u);
    EXPECT_EQ(g_play.frames.back().resim, 0);
}

TEST_F(NetDriver, LocalInputIsDelayed) {
    start(2);
    g_play.frames.clear();
    for (int i = 0; i < 6; i++) {
        g_play.local.buttons = (uint16_t)(0x100 << i);  // read before frame 701 + i
        play_tick();
    }
    ASSERT_EQ(g_play.frames.size(), 6u);
    EXPECT_TRUE(is_neutral(last_run(701)->pads[1]));
    EXPECT_TRUE(is_neutral(last_run(702)->pads[1]));
    for (int i = 0; i < 4; i++) EXPECT_EQ(last_run(703 + i)->pads[1].buttons, 0x100 << i);
}

TEST_F(NetDriver, NothingReceivedStallsAtTheNinthFrame) {
    start();
    std::vector<net_datagram> before = net_peer_take(&peer, NET_INPUT);
    for (int i = 0; i < 30; i++) ks_net_tick();
    ASSERT_FALSE(g_play.frames.empty());
    EXPECT_EQ(g_play.frames.back().number, 708u);
    for (uint32_t f = 701; f <= 708; f++) {
        ASSERT_NE(last_run(f), nullptr) << f;
        EXPECT_TRUE(is_neutral(last_run(f)->pads[0])) << f;  // frame 700's record
        EXPECT_EQ(s_n.predicted[f % 256], 1) << f;
    }
    EXPECT_GT(g_play.waits, 20);
    EXPECT_GE(net_peer_take(&peer, NET_INPUT).size(), 30u) << "stalled ticks still send";
}

TEST_F(NetDriver, LateInputRollsBackOnlyWhenItDiffers) {
    struct {
        const char *what;
        float lx;
        int rollbacks;
    } cases[] = {{"equal", 0.0f, 0}, {"one ulp off", nextafterf(0.0f, 1.0f), 1}, {"-0.0 for +0.0", -0.0f, 1}};
    for (auto &c : cases) {
        start();
        sent.clear();
        for (int i = 0; i < 5; i++) ks_net_tick();  // 701 .. 704 predicted (one ahead stall)
        ASSERT_EQ(s_n.frame, 704);
        ks_net_counts before = counts();
        sent[703].lx = c.lx;
        g_play.frames.clear();
        feed(701, 4);
        ks_net_tick();
        EXPECT_EQ(counts().rollbacks - before.rollbacks, (uint32_t)c.rollbacks) << c.what;
        if (c.rollbacks) {
            ASSERT_GE(g_play.frames.size(), 3u);
            EXPECT_EQ(g_play.frames[0].number, 703u) << c.what;
            EXPECT_EQ(g_play.frames[0].resim, 1);
            EXPECT_EQ(g_play.frames[0].pads[0].lx, c.lx);
            EXPECT_EQ(signbit(g_play.frames[0].pads[0].lx), signbit(c.lx));
        }
        ks_net_quit();
    }
}

TEST_F(NetDriver, TwoWrongPredictionsRollBackOnceToTheEarlier) {
    start();
    for (int i = 0; i < 8; i++) ks_net_tick();
    ASSERT_EQ(s_n.frame, 707);
    sent[702].buttons = 0x4;
    sent[705].analog[3] = 9;
    ks_net_counts before = counts();
    feed(701, 7);
    ks_net_tick();
    ks_net_counts after = counts();
    EXPECT_EQ(after.rollbacks - before.rollbacks, 1u);
    EXPECT_EQ(after.frames_again - before.frames_again, 6u);  // 702 .. 707
    // The state after the re-run equals a run that had the true inputs from
    // the start: fold every frame's last run from the start-up state.
    uint64_t state = 0;
    for (uint32_t f = 1; f <= (uint32_t)s_n.frame; f++) {
        const play_fake_frame *r = last_run(f);
        ASSERT_NE(r, nullptr) << f;
        if (f > 700 && f <= 707) {
            pad_record want;
            memset(&want, 0, sizeof want);
            want.connected = 1;
            want.buttons = sent[f].buttons;
            memcpy(want.analog, sent[f].analog, 8);
            EXPECT_EQ(memcmp(&r->pads[0], &want, sizeof want), 0) << f;
        }
        state = play_mix(state, f, r->pads);
    }
    EXPECT_EQ(state, play_state());
    EXPECT_EQ(s_n.hash[s_n.frame % 256], (uint32_t)state ^ (uint32_t)(state >> 32));
}

TEST_F(NetDriver, RecordAfterAGapIsDroppedUntilSentAgain) {
    start();
    int32_t last = s_n.remote_last;
    feed(last + 2, 1);
    ks_net_tick();
    EXPECT_EQ(s_n.remote_last, last);
    feed(last + 1, 2);
    ks_net_tick();
    EXPECT_EQ(s_n.remote_last, last + 2);
}

TEST_F(NetDriver, HoldingBackLeaves) {
    start();
    g_play.local.buttons = 0x20;
    for (int i = 0; i < 119; i++) play_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    g_play.local.buttons = 0;
    play_tick();
    g_play.local.buttons = 0x20;
    for (int i = 0; i < 119; i++) play_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    play_tick();
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_STREQ(ks_net_status(), "You left the network game.");
    EXPECT_EQ(net_peer_take(&peer, NET_LEAVE).size(), 1u);
}

// A peer that keeps sending without the missing input holds every tick in a
// stall; the back button still works there.
TEST_F(NetDriver, HoldingBackLeavesAStall) {
    start();
    g_play.frames.clear();
    g_play.local.buttons = 0x20;
    for (int i = 0; i < 200 && s_n.state == NET_PLAYING; i++) {
        feed(s_n.remote_last + 2, 1);  // never the next one
        ks_net_tick();
    }
    EXPECT_STREQ(ks_net_status(), "You left the network game.");
    EXPECT_LE(g_play.frames.size(), 8u);
}

TEST_F(NetDriver, HashesCompareOnceConfirmed) {
    start();
    for (int i = 0; i < 20; i++) play_tick();
    uint32_t mine = s_n.hash[690 % 256];
    feed(s_n.remote_last + 1, 1, 690, mine);
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    // A hash frame whose input is held but not run yet waits.
    int32_t ahead = (s_n.frame / 30 + 1) * 30;
    ks_fix_net_trailer t;
    t.ack = s_n.local_last;
    t.run_frame = ahead;
    t.hash_frame = ahead;
    feed_trailer(s_n.remote_last + 1, ahead - s_n.remote_last, t);
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
    for (int i = 0; i < 60 && s_n.state == NET_PLAYING; i++) play_tick();
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_STREQ(ks_net_status(), ("The two games went apart at frame " + std::to_string(ahead) + " (desync).").c_str());
}

// A trailer claiming more than this side sent or holds is ignored whole and
// counted; the records before it are taken and the game goes on, sending
// records and comparing later hashes.
TEST_F(NetDriver, TrailerBeyondWhatWasSentOrHeldIsIgnored) {
    struct {
        const char *what;
        int ack_past;         // past local_last
        int run_past;         // past local_last
        int64_t hash_frame;   // absolute; -1: the largest multiple of 30 past remote_last
        bool ignored;
    } cases[] = {
        {"ack of local_last", 0, 0, 0, false},
        {"ack one past local_last", 1, 0, 0, true},
        {"ack 2^31 - 1", -1, 0, 0, true},
        {"run frame 256 past", 0, 256, 0, false},
        {"run frame 257 past", 0, 257, 0, true},
        {"run frame 2^31 - 1", 0, -1, 0, true},
        {"hash frame past remote_last", 0, 0, -1, true},
        {"hash frame near 2^31", 0, 0, 2147483610, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        start();
        for (int i = 0; i < 30; i++) play_tick();
        int32_t ack = s_n.peer_ack, run = s_n.peer_frame, hash_frame = s_n.peer_hash_frame;
        uint32_t echo = s_n.echo;
        ks_fix_net_trailer t;
        t.ack = c.ack_past < 0 ? INT32_MAX : s_n.local_last + c.ack_past;
        t.run_frame = c.run_past < 0 ? INT32_MAX : s_n.local_last + c.run_past;
        int32_t next = s_n.remote_last + 1;
        t.hash_frame = c.hash_frame < 0 ? (next + 30) / 30 * 30 : (int32_t)c.hash_frame;
        t.send_time = 0x4321;
        ks_net_counts before = counts();
        feed_trailer(next, 1, t);
        peer.got.clear();
        ks_net_tick();
        EXPECT_EQ(s_n.remote_last, next) << "the record is taken";
        EXPECT_EQ(counts().malformed - before.malformed, c.ignored ? 1u : 0u);
        if (c.ignored) {
            EXPECT_EQ(s_n.peer_ack, ack);
            EXPECT_EQ(s_n.peer_frame, run);
            EXPECT_EQ(s_n.peer_hash_frame, hash_frame);
            EXPECT_EQ(s_n.echo, echo);
        } else {
            EXPECT_EQ(s_n.echo, 0x4321u);
        }
        // The game goes on: records still leave, frames still run, and a
        // later differing hash is still found.
        int32_t frame = s_n.frame;
        for (int i = 0; i < 40; i++) play_tick();
        EXPECT_GT(s_n.frame, frame + 30);
        std::vector<net_datagram> out = net_peer_take(&peer, NET_INPUT);
        ASSERT_FALSE(out.empty());
        net_packet p;
        ASSERT_EQ(net_packet_read(out.back().bytes.data(), out.back().bytes.size(), &p), 0);
        EXPECT_GT(p.count, 0);
        int32_t h = net_hash_frame(s_n.frame, s_n.remote_last);
        feed(s_n.remote_last + 1, 1, h, s_n.hash[h % 256] ^ 1);
        ks_net_tick();
        EXPECT_STREQ(ks_net_status(), ("The two games went apart at frame " + std::to_string(h) + " (desync).").c_str());
        ks_net_quit();
    }
}

TEST_F(NetDriver, DifferingHashOf690) {
    start();
    play_tick();
    feed(s_n.remote_last + 1, 1, 690, s_n.hash[690 % 256] ^ 1);
    ks_net_tick();
    EXPECT_STREQ(ks_net_status(), "The two games went apart at frame 690 (desync).");
}

// The side that finds a desync sends a last input packet naming the frame
// with its own hash, then the leave; the other side, told so, ends with the
// same desync message instead of taking the leave for the player's.
TEST_F(NetDriver, ADesyncIsToldAsADesync) {
    start();
    for (int i = 0; i < 40; i++) play_tick();
    ASSERT_GT(net_hash_frame(s_n.remote_last, s_n.frame), 690) << "its own packets name a later frame";
    peer.got.clear();
    feed(s_n.remote_last + 1, 1, 690, s_n.hash[690 % 256] ^ 1);
    ks_net_tick();
    EXPECT_STREQ(ks_net_status(), "The two games went apart at frame 690 (desync).");
    net_peer_drain(&peer);
    ASSERT_GE(peer.got.size(), 2u);
    EXPECT_EQ(peer.got.back().bytes, ks_fix_net_leave(peer.session));
    const std::vector<uint8_t> &last = peer.got[peer.got.size() - 2].bytes;
    net_packet p;
    ASSERT_EQ(net_packet_read(last.data(), last.size(), &p), 0);
    ASSERT_EQ(p.type, NET_INPUT);
    EXPECT_EQ(p.trailer.hash_frame, 690);
    EXPECT_EQ(p.trailer.hash, s_n.hash[690 % 256]);

    struct {
        const char *what;
        bool ahead;     // the told frame has not run here yet
        uint32_t flip;  // the told hash is ours xor this
        const char *want;  // null: the desync message of the told frame
        bool again = false;  // the told frame ran on a prediction the packet proves wrong
        bool stale = false;  // the told frame lies more than 255 frames back: its hash is gone
        bool reordered = false;  // a packet telling a later, differing hash came first
        int wrong = 0;  // with again: the packet's record (from its first) that proves its prediction wrong
    } cases[] = {
        {"the other side's hash differs", false, 1, nullptr},
        {"the same hash", false, 0, "The other player left the game."},
        {"a frame not run here yet", true, 1, "The other player left the game."},
        {"a frame that will run again", false, 1, "The other player left the game.", true},
        {"a frame whose hash the ring no longer holds", false, 1, "The other player left the game.", false, true},
        {"the same hash after a later differing one", false, 0, nullptr, false, false, true},
        // Only a later frame runs again: the told one rests on real inputs.
        {"a frame before one that will run again", false, 1, nullptr, true, false, false, 4},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        play_fakes_reset();
        sent.clear();  // every row starts at the same frames: no input of an earlier row's
        start();
        for (int i = 0; i < 20; i++) play_tick();
        ks_fix_net_trailer t;
        t.ack = s_n.local_last;
        int32_t first = s_n.remote_last + 1;
        if (c.again) {
            for (int i = 0; i < 12; i++) ks_net_tick();  // on predictions up to the input stall
            ASSERT_EQ(s_n.frame, first + 7);
            sent[first + c.wrong].buttons = 1;
            t.hash_frame = first + 3;
            t.hash = s_n.hash[t.hash_frame % 256] ^ c.flip;
            t.run_frame = first + 5;
            feed_trailer(first, 6, t);
        } else if (c.ahead) {
            t.hash_frame = (s_n.frame / 30 + 1) * 30;
            t.hash = 0x1234;
            t.run_frame = t.hash_frame;
            feed_trailer(first, t.hash_frame - s_n.remote_last, t);
        } else if (c.stale) {
            while (s_n.frame < 690 + 256) play_tick();
            first = s_n.remote_last + 1;
            t.ack = s_n.local_last;
            t.hash_frame = 690;  // a packet of long ago, come again
            t.hash = s_n.hash[690 % 256] ^ c.flip;  // the slot holds a later frame's hash now
            t.run_frame = 690;
            feed_trailer(first, 1, t);
        } else {
            t.hash_frame = net_hash_frame(s_n.remote_last, s_n.frame);
            ASSERT_GT(t.hash_frame, 690);
            t.run_frame = s_n.frame;
            if (c.reordered) {
                ks_fix_net_trailer later = t;
                later.hash = s_n.hash[t.hash_frame % 256] ^ 1;
                feed_trailer(first, 1, later);
                t.hash_frame -= 30;
            }
            t.hash = s_n.hash[t.hash_frame % 256] ^ c.flip;
            feed_trailer(first, 1, t);
        }
        net_peer_send(&peer, ks_fix_net_leave(peer.session));
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_IDLE);
        int32_t apart = c.reordered ? t.hash_frame + 30 : t.hash_frame;
        std::string want = c.want ? c.want : "The two games went apart at frame " + std::to_string(apart) + " (desync).";
        EXPECT_EQ(ks_net_status(), want);
        ks_net_quit();
    }
}

TEST_F(NetDriver, MenuEndsTheGameOnceConfirmed) {
    g_play.menu_at = {800};
    start();
    while (s_n.frame < 805 && s_n.state == NET_PLAYING) play_tick();
    // Confirmed by the peer's input up to 800 by now.
    for (int i = 0; i < 3 && s_n.state == NET_PLAYING; i++) play_tick();
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_STREQ(ks_net_status(), "The network game is over.");
}

TEST_F(NetDriver, MenuReachedUnderAWrongPredictionDoesNotEnd) {
    ASSERT_NO_FATAL_FAILURE(start_to_795());
    // Frames 798 .. 800 run on predictions; the game shows the menu at 800.
    g_play.menu_at = {800};
    while (s_n.frame < 800) ks_net_tick();
    EXPECT_EQ(s_n.menu_frame, 800);
    // The true input of 799 differs: the frames from there run again, and
    // this time the game does not reach the menu.
    g_play.menu_at = {};
    sent[799].buttons = 1;
    feed(798, 3);
    ks_net_tick();
    EXPECT_EQ(s_n.menu_frame, 0);
    for (int i = 0; i < 10; i++) play_tick();
    EXPECT_EQ(s_n.state, NET_PLAYING);
}

// The menu reached on predictions that then prove right: the game goes on
// until the peer's input of that frame arrives, then ends. The menu page asks
// at every frame in which the menu waits: the first frame is the one kept, so
// the end does not wait for the later frames' input too.
TEST_F(NetDriver, MenuReachedOnAPredictionEndsWhenItIsConfirmed) {
    std::vector<uint32_t> every_frame_from_800;
    for (uint32_t f = 800; f <= 820; f++) every_frame_from_800.push_back(f);
    struct {
        const char *what;
        std::vector<uint32_t> menu_at;
    } cases[] = {{"the menu at frame 800 only", {800}}, {"the menu waiting from frame 800 on", every_frame_from_800}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start_to_795());
        g_play.menu_at = c.menu_at;
        while (s_n.frame < 800) ks_net_tick();
        ASSERT_EQ(s_n.menu_frame, 800);
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_PLAYING) << "frame 800 is not confirmed yet";
        feed(798, 2);
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_PLAYING) << "confirmed to 799 only";
        feed(800, 1);
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_IDLE);
        EXPECT_STREQ(ks_net_status(), "The network game is over.");
        ks_net_quit();
    }
}

// The peer ends a game at the menu once it holds this side's input of that
// frame, and sends its last input and then its leave: both can arrive here
// before this side's own check, or while it has still to run the frames to
// the menu. Both games are back at the menu, so here too the game is over;
// only a menu that the peer's input undoes leaves the leave the player's.
TEST_F(NetDriver, ALeaveAfterTheMenuEndsTheGameAsOver) {
    struct {
        const char *what;
        int32_t run_to;  // the last frame run here before the peer's last input
        bool undone;     // that input proves frame 799's prediction wrong, and the frames run again miss the menu
        const char *want;
    } cases[] = {
        {"the menu run here on predictions", 800, false, "The network game is over."},
        {"two frames before the menu", 798, false, "The network game is over."},
        {"the menu run on a prediction proved wrong", 800, true, "The other player left the game."},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start_to_795());
        g_play.menu_at = {800};
        while (s_n.frame < c.run_to) ks_net_tick();
        ASSERT_GE(s_n.local_last, 800) << "the peer holds this side's input of the menu's frame";
        if (c.undone) {
            g_play.menu_at = {};
            sent[799].buttons = 1;
        }
        feed(798, 5);  // the peer's input up to its frame 802
        net_peer_send(&peer, ks_fix_net_leave(peer.session));
        ks_net_tick();
        EXPECT_EQ(s_n.state, NET_IDLE);
        EXPECT_STREQ(ks_net_status(), c.want);
        ks_net_quit();
    }
}

TEST_F(NetDriver, RollbackPastTheHistoryEndsTheGame) {
    start();
    for (int i = 0; i < 4; i++) ks_net_tick();
    g_play.hist_refuse_load = 1;
    sent[702].buttons = 1;
    feed(701, 3);
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_STREQ(ks_net_status(), "The game could not go back far enough (desync).");
}

TEST_F(NetDriver, NewestFortyFramesAreSent) {
    start();
    for (int i = 0; i < 45; i++) {
        feed(s_n.remote_last + 1, 1, 0, 0, 700);  // the host acknowledges nothing
        ks_net_tick();
    }
    std::vector<net_datagram> in = net_peer_take(&peer, NET_INPUT);
    ASSERT_FALSE(in.empty());
    net_packet p;
    const std::vector<uint8_t> &d = in.back().bytes;
    ASSERT_EQ(net_packet_read(d.data(), d.size(), &p), 0);
    ASSERT_GT(s_n.local_last - 700, 40);
    EXPECT_EQ(p.count, 40);
    EXPECT_EQ(p.first, s_n.local_last - 39);
    EXPECT_EQ(p.trailer.ack, s_n.remote_last);
    EXPECT_EQ(p.trailer.run_frame, s_n.frame);
    int32_t h = net_hash_frame(s_n.remote_last, s_n.frame);
    EXPECT_EQ(p.trailer.hash_frame, h);
    EXPECT_EQ(p.trailer.hash, s_n.hash[h % 256]);
    EXPECT_EQ(p.trailer.send_time & 1u, 1u);
}

static void frames_limit_run(void *arg) {
    NetDriver *t = (NetDriver *)arg;
    setenv("KS_NET_FRAMES", "900", 1);
    t->start();
    for (int i = 0; i < 400; i++) t->play_tick();
}

static void early_end_run(void *arg) {
    NetDriver *t = (NetDriver *)arg;
    setenv("KS_NET_FRAMES", "900", 1);
    t->start();
    t->play_tick();
    net_peer_send(&t->peer, ks_fix_net_leave(t->peer.session));
    ks_net_tick();
}

TEST_F(NetDriver, FramesLimitEndsTheProcess) {
    ks_run_result r = ks_test_child(frames_limit_run, this);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("net: frame 900 reached\n"), std::string::npos) << r.err;
    r = ks_test_child(early_end_run, this);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("net: The other player left the game.\n"), std::string::npos) << r.err;
}
