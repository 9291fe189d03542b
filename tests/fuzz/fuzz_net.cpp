// Datagrams of the two-player protocol as the session takes them from its
// peer's address. The input's last byte chooses the session's state (waiting
// host, calling, playing) and, for a waiting host, whether the sender is a
// caller it is welcoming already (bit 4) and whether a hello carries the
// host's right cookie (bit 5, written over bytes 27 to 30); the session id is
// taken from the datagram, so the bodies are read and acted upon rather than
// dropped at the id check.
#include <string.h>

#include "fuzz_support.h"
#include "ks_sys.h"
#include "net/ks_net_session.h"
#include "net/play_fakes.h"

static void playing_driver(void) {
    net_driver_begin();
    s_n.frame = 712;
    s_n.remote_last = 705;
    s_n.local_last = 714;
    s_n.peer_ack = 700;
    for (int f = 706; f <= 712; f++) s_n.predicted[f % NET_RING] = 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    static int ready;
    if (!ready) {
        play_fakes_reset();
        ready = 1;
    }
    size_t n = size - 1;
    int state = data[n] % 3;
    memset(&s_n, 0, sizeof s_n);
    s_n.sock = -1;
    uint8_t peer[KS_SYS_ADDR_MAX];
    int peer_len = 0;
    ks_sys_addr_literal("127.0.0.1", 4000, KS_SYS_INET6, peer, &peer_len);
    // A copy of exactly the datagram's size, so reads past it are seen.
    uint8_t *d = new uint8_t[n ? n : 1];
    memcpy(d, data, n);
    if (state == 0) {
        s_n.state = NET_HOSTING;
        s_n.is_host = 1;
        if (data[n] & 0x10) {
            net_caller *c = &s_n.callers[1];
            c->used = 1;
            memcpy(c->addr, peer, (size_t)peer_len);
            c->addr_len = peer_len;
            if (n >= 9) memcpy(&c->session_id, d + 5, 4);
            c->welcomes = 1;
            c->heard_bytes = 27;
        }
        if ((data[n] & 0x20) && n >= 31) {
            uint32_t session, cookie;
            memcpy(&session, d + 5, 4);
            cookie = net_cookie(peer, peer_len, session);
            memcpy(d + 27, &cookie, 4);
        }
    } else {
        memcpy(s_n.peer, peer, (size_t)peer_len);
        s_n.peer_len = peer_len;
        s_n.peer_known = 1;
        if (n >= 9) memcpy(&s_n.session_id, d + 5, 4);
        s_n.state = state == 1 ? NET_CALLING : NET_PLAYING;
        if (state == 2) playing_driver();
    }
    net_take_datagram(d, n, peer, peer_len);
    delete[] d;
    return 0;
}
