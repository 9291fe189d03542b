// One playing session fed a sequence of datagrams from its peer's address,
// mixed with ticks of the real frame driver over the fake game and its page
// history. The input is a list of steps: a byte whose bit 0 asks for ticks
// (bits 1-3: one to eight of them), else a datagram (bit 1: its magic and
// session id are put right, so its body is acted upon) whose 11-bit length
// follows in two bytes. The first two bytes choose the side and the delay.
// After the steps, a well-behaved peer plays twenty more frames.
//
// Aborts when the driver runs more than 8 frames on predictions, a rollback
// goes deeper than 8 frames or cannot go back, or the session has stopped
// sending its input records to a peer that still lacks them.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "fixtures/ks_fix_net.h"
#include "fuzz_support.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_net_session.h"
#include "net/play_fakes.h"

namespace {

enum { SESSION = 0x5eed, MAX_TICKS = 1500, TAIL_FRAMES = 20, FRAME_MS = 16 };

// The peer's socket on the loopback, opened once: what the session sends is
// read back from it. The session's own socket is opened anew whenever the
// session closed it (a game that ended).
struct sockets {
    int session = -1, peer = -1;
    uint8_t peer_addr[KS_SYS_ADDR_MAX];
    int peer_len = 0;
};

void no_sockets(void) {
    fprintf(stderr, "fuzz_net_play: no loopback sockets\n");
    abort();
}

sockets &socks(void) {
    static sockets s;
    if (s.peer >= 0) return s;
    s.peer = ks_sys_udp_open(KS_SYS_INET4);
    if (s.peer < 0 || ks_sys_udp_bind_any(s.peer, KS_SYS_INET4, 0) != 0 ||
        ks_sys_addr_literal("127.0.0.1", ks_sys_udp_port(s.peer), KS_SYS_INET4, s.peer_addr, &s.peer_len) != 0)
        no_sockets();
    return s;
}

int session_socket(void) {
    sockets &s = socks();
    if (s.session >= 0 && s_n.sock == s.session) return s.session;
    s.session = ks_sys_udp_open(KS_SYS_INET4);
    if (s.session < 0 || ks_sys_udp_bind_any(s.session, KS_SYS_INET4, 0) != 0) no_sockets();
    return s.session;
}

void fail(const char *what) {
    fprintf(stderr, "fuzz_net_play: %s (frame %d, theirs to %d, acked %d of %d)\n", what, s_n.frame, s_n.remote_last,
            s_n.peer_ack, s_n.local_last);
    abort();
}

// The input packets the session sent since the last call.
std::vector<net_packet> sent_inputs(std::vector<std::vector<uint8_t>> *keep) {
    std::vector<net_packet> out;
    keep->clear();
    for (;;) {
        uint8_t buf[NET_RECEIVE_MAX], from[KS_SYS_ADDR_MAX];
        int from_len = 0;
        int64_t n = ks_sys_udp_recv(socks().peer, buf, sizeof buf, from, &from_len);
        if (n < 0) break;
        keep->emplace_back(buf, buf + n);
    }
    for (const std::vector<uint8_t> &d : *keep) {
        net_packet p;
        if (net_packet_read(d.data(), d.size(), &p) == 0 && p.type == NET_INPUT) out.push_back(p);
    }
    return out;
}

void start(int is_host, int delay) {
    int sock = session_socket();
    play_fakes_reset();
    memset(&s_n, 0, sizeof s_n);
    memset(&s_net_counts, 0, sizeof s_net_counts);
    s_n.sock = sock;
    memcpy(s_n.peer, socks().peer_addr, (size_t)socks().peer_len);
    s_n.peer_len = socks().peer_len;
    s_n.peer_known = 1;
    s_n.session_id = SESSION;
    s_n.is_host = is_host;
    s_n.delay = delay;
    s_n.fuzz = 1;  // varied local input; holding back never leaves
    s_n.fuzz_seed = 12345;
    s_n.state = NET_PLAYING;
    s_n.settings_on = 1;
    net_driver_begin();
    s_n.heard_ms = g_play_now;
    ks_hist_start(0);
    std::vector<std::vector<uint8_t>> drop;
    sent_inputs(&drop);
}

// One tick of the session; the checks that hold after every tick.
void tick(void) {
    g_play_now += FRAME_MS;
    ks_net_tick();
    if (s_n.state != NET_PLAYING) {
        if (strstr(s_n.status, "could not go back")) fail("a rollback could not go back");
        return;
    }
    if (s_n.frame >= NET_PROLOGUE && s_n.frame > s_n.remote_last + 8) fail("more than 8 frames predicted");
    if (s_net_counts.deepest > 8) fail("a rollback deeper than 8 frames");
}

void take(const uint8_t *d, size_t n) { net_take_datagram(d, n, socks().peer_addr, socks().peer_len); }

// A peer that sends its next input and acknowledges nothing past the
// prologue: the session must go on sending every record it holds.
void well_behaved_tail(void) {
    std::vector<std::vector<uint8_t>> keep;
    for (int i = 0; i < TAIL_FRAMES && s_n.state == NET_PLAYING; i++) {
        ks_fix_net_trailer t;
        t.ack = NET_PROLOGUE;
        t.run_frame = s_n.remote_last + 1;
        std::vector<ks_fix_net_record> recs(1);
        ks_fix_datagram d = ks_fix_net_input(SESSION, s_n.remote_last + 1, recs, t);
        take(d.data(), d.size());
        sent_inputs(&keep);
        tick();
    }
    if (s_n.state != NET_PLAYING) return;
    std::vector<net_packet> sent = sent_inputs(&keep);
    if (sent.empty()) fail("no input packet in a tick");
    const net_packet &last = sent.back();
    if (s_n.local_last > NET_PROLOGUE && (last.count == 0 || last.first + last.count - 1 != s_n.local_last))
        fail("the records the peer lacks are not sent");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    start(data[0] & 1, data[1] % 9);
    size_t at = 2;
    int ticks = 0;
    while (at < size && s_n.state == NET_PLAYING && ticks < MAX_TICKS) {
        uint8_t op = data[at++];
        if (op & 1) {
            for (int i = 0; i <= (op >> 1 & 7) && s_n.state == NET_PLAYING; i++, ticks++) tick();
            continue;
        }
        if (at + 2 > size) break;
        size_t n = (size_t)(data[at] | data[at + 1] << 8) & 0x7FF;
        at += 2;
        if (n > size - at) n = size - at;
        if (n > NET_RECEIVE_MAX) n = NET_RECEIVE_MAX;
        // A copy of exactly the datagram's size, so reads past it are seen.
        uint8_t *d = new uint8_t[n ? n : 1];
        memcpy(d, data + at, n);
        at += n;
        if ((op & 2) && n >= NET_HEADER_SIZE) {
            const uint32_t magic = NET_MAGIC, session = SESSION;
            memcpy(d, &magic, 4);
            memcpy(d + 5, &session, 4);
        }
        take(d, n);
        delete[] d;
    }
    if (s_n.state == NET_PLAYING) well_behaved_tail();
    return 0;
}
