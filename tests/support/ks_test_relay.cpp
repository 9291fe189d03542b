/*
 * Runs a thread that carries datagrams between two UDP peers and degrades them on the way. A round
 * reads both sockets until they are empty; pass looks in each datagram for a session id and run
 * frame, then drops it or queues it with a due time, and flush sends what has come due. Injected
 * datagrams skip the queue. While the thread runs, other threads may touch only the atomics and
 * the port, which is fixed before the start; the counts are copied out after the join.
 */
#include "support/ks_test_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fixtures/ks_fix_net.h"

namespace {

struct queued {
    uint64_t due;
    std::vector<uint8_t> bytes;
    int dir;
};

uint64_t now_ms(void) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u;
}

// Port 0 lets the kernel choose, and getsockname reads the chosen port back for *out. The socket
// is non-blocking because read_all keeps reading until recvfrom fails; a blocking one would hang
// the relay thread there. Returns -1 when it cannot be made or bound.
int bound_socket(const char *literal, int port, sockaddr_in *out) {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    inet_pton(AF_INET, literal, &a.sin_addr);
    if (bind(s, (sockaddr *)&a, sizeof a) != 0) {
        close(s);
        return -1;
    }
    socklen_t n = sizeof a;
    getsockname(s, (sockaddr *)&a, &n);
    if (out) *out = a;
    return s;
}

}  // namespace

struct ks_relay {
    ks_relay_config c;
    int listen = -1;  // the joiner's side: the joiner sends here
    int up = -1;      // the host's side: the host sees this as its peer
    int third[2] = {-1, -1};  // 127.0.0.2 and another port of 127.0.0.1
    int port = 0;
    sockaddr_in host{}, joiner{};
    bool joiner_known = false;
    uint32_t session = 0;
    bool session_known = false;
    bool input_seen[2] = {false, false};
    // The state of a xorshift generator, which must not be zero: from zero it would stay zero and
    // each draw would give 0.
    uint64_t rng;
    std::vector<queued> queue;
    ks_relay_counts counts;
    std::atomic<bool> stop{false};
    std::thread thread;
    uint64_t inject_from = 0, next_inject = 0;
    unsigned inject_turn = 0;
    std::atomic<int32_t> last_run{0};  // the largest run frame seen in passing input
    int32_t sender_run[2] = {0, 0};  // the same per sender
    uint64_t first_input[2] = {0, 0}, last_rise[2] = {0, 0};

    uint32_t draw(uint32_t n) {
        rng ^= rng << 13;
        rng ^= rng >> 7;
        rng ^= rng << 17;
        return n ? (uint32_t)(rng % n) : 0;
    }
    void deliver(const std::vector<uint8_t> &b, int dir) {
        if (dir == KS_RELAY_TO_HOST) sendto(up, b.data(), b.size(), 0, (sockaddr *)&host, sizeof host);
        else if (joiner_known) sendto(listen, b.data(), b.size(), 0, (sockaddr *)&joiner, sizeof joiner);
    }
    void enqueue(const std::vector<uint8_t> &b, int dir) {
        const ks_relay_link &l = dir == KS_RELAY_TO_HOST ? c.to_host : c.to_joiner;
        int span = l.delay_max_ms - l.delay_min_ms;
        // Both ends of the range can come up: 20 to 50 ms gives a span of 30, and draw(31) adds 0
        // to 30.
        uint64_t delay = (uint64_t)l.delay_min_ms + (span > 0 ? draw((uint32_t)span + 1) : 0);
        queue.push_back({now_ms() + delay, b, dir});
    }
    // How long each sender's run frame stands still between rises.
    void watch_run(int32_t run, int dir) {
        uint64_t now = now_ms();
        if (first_input[dir] == 0) first_input[dir] = now;
        counts.input_span_ms[dir] = now - first_input[dir];
        if (run <= sender_run[dir]) return;
        // The first rise has no earlier one to measure from, so it only sets the start. A rise to
        // 5 at 1000 ms and to 6 at 1120 ms gives a still time of 120, ended by frame 6.
        if (sender_run[dir] != 0 && now - last_rise[dir] > counts.longest_still_ms[dir]) {
            counts.longest_still_ms[dir] = now - last_rise[dir];
            counts.longest_still_until[dir] = run;
        }
        sender_run[dir] = run;
        last_rise[dir] = now;
    }
    void pass(const uint8_t *d, size_t n, int dir) {
        std::vector<uint8_t> b(d, d + n);
        counts.bytes[dir] += n;
        if (n >= 9 && memcmp(d, "V5NP", 4) == 0) {
            memcpy(&session, d + 5, 4);
            session_known = true;
            if (d[4] == 4) {
                input_seen[dir] = true;
                // Byte 13 counts records of 27 bytes that start at byte 14. Two records put the
                // run frame at 14 + 54 + 4 = 72, so 76 bytes are needed; a shorter datagram still
                // marks input as seen but yields no run frame.
                size_t run_at = 14 + 27 * (size_t)(n > 13 ? d[13] : 0) + 4;
                if (n >= run_at + 4) {
                    int32_t run;
                    memcpy(&run, d + run_at, 4);
                    if (run > last_run) last_run = run;
                    watch_run(run, dir);
                }
            }
        }
        const ks_relay_link &l = dir == KS_RELAY_TO_HOST ? c.to_host : c.to_joiner;
        // Loss is drawn after the inspection above, so a lost datagram still updates the session
        // id and the run frames. draw(100) gives 0 to 99, which makes 100 percent lose each one.
        if (l.loss_pct > 0 && (int)draw(100) < l.loss_pct) {
            counts.lost[dir]++;
            return;
        }
        counts.passed[dir]++;
        enqueue(b, dir);
        if (l.dup_pct > 0 && (int)draw(100) < l.dup_pct) {
            counts.duplicated[dir]++;
            enqueue(b, dir);
        }
    }
    void read_all(int s, int dir) {
        for (;;) {
            uint8_t buf[2048];
            sockaddr_in from;
            socklen_t len = sizeof from;
            ssize_t n = recvfrom(s, buf, sizeof buf, 0, (sockaddr *)&from, &len);
            if (n < 0) return;
            if (dir == KS_RELAY_TO_HOST) {
                joiner = from;
                joiner_known = true;
            }
            pass(buf, (size_t)n, dir);
        }
    }
    void flush(uint64_t now) {
        size_t kept = 0;
        for (size_t i = 0; i < queue.size(); i++) {
            // Sends what is due and closes the gaps in one pass, keeping arrival order. With
            // entries waiting, due, waiting, the third moves to slot 1 and the queue shrinks to 2.
            // The comparison with i avoids moving an entry onto itself.
            if (queue[i].due <= now) deliver(queue[i].bytes, queue[i].dir);
            else if (kept++ != i) queue[kept - 1] = std::move(queue[i]);
        }
        queue.resize(kept);
    }
    // Sends one injected datagram; counts it under *count when it left.
    void send_from(int s, const std::vector<uint8_t> &b, int dir, uint64_t *count) {
        const sockaddr_in &to = dir == KS_RELAY_TO_HOST ? host : joiner;
        if (sendto(s, b.data(), b.size(), 0, (const sockaddr *)&to, sizeof to) == (ssize_t)b.size()) (*count)++;
    }
    // One injected datagram into one program, taking turns over the kinds.
    void inject(void) {
        // The low bit picks the receiver and the remaining bits the kind, so both programs get a
        // kind before the next one comes: turn 13 is direction 1, kind 6. The cycle repeats after
        // 18 turns.
        int dir = (int)(inject_turn & 1);
        unsigned kind = (inject_turn >> 1) % 9;
        inject_turn++;
        int own = dir == KS_RELAY_TO_HOST ? up : listen;
        int other = third[draw(2)];
        uint8_t pad[12] = {};
        uint8_t save[520] = {}, dir72[72] = {};
        ks_fix_net_trailer t;
        ks_fix_net_record r;
        r.buttons = 0xF;
        switch (kind) {
        case 0: send_from(other, ks_fix_net_leave(session), dir, &counts.other_address[dir]); break;
        case 1: send_from(other, ks_fix_net_input(session, 1, {r, r}, t), dir, &counts.other_address[dir]); break;
        case 2: send_from(other, ks_fix_net_hello(session, 1, 1, pad), dir, &counts.other_address[dir]); break;
        case 3: send_from(other, ks_fix_net_welcome(session, 2, 0, save, dir72), dir, &counts.other_address[dir]); break;
        case 4: send_from(other, ks_fix_net_refusal(session, 1), dir, &counts.other_address[dir]); break;
        // Flipping two bits guarantees an id different from the real one, whatever that is.
        case 5: send_from(own, ks_fix_net_leave(session ^ 0x80000001u), dir, &counts.other_session[dir]); break;
        case 6: send_from(own, ks_fix_net_malformed(KS_FIX_NET_INPUT_COUNT55, session), dir, &counts.malformed[dir]); break;
        case 7: send_from(own, ks_fix_net_malformed(KS_FIX_NET_INPUT_SHORT, session), dir, &counts.malformed[dir]); break;
        default:
            send_from(own, ks_fix_net_malformed(draw(2) ? KS_FIX_NET_SHORT : KS_FIX_NET_OTHER_MAGIC, session), dir,
                      &counts.malformed[dir]);
            break;
        }
    }
    // The forged trailer, once into each program.
    void forge_trailer(void) {
        ks_fix_net_trailer t;
        t.ack = 0x7fffffff;
        t.run_frame = 0x7fffffff;
        t.hash_frame = 2147483610;
        t.hash = 0x12345678;
        ks_fix_datagram d = ks_fix_net_input(session, 1, {}, t);
        send_from(up, d, KS_RELAY_TO_HOST, &counts.malformed[KS_RELAY_TO_HOST]);
        send_from(listen, d, KS_RELAY_TO_JOINER, &counts.malformed[KS_RELAY_TO_JOINER]);
    }
    void run(void) {
        bool forged = false;
        while (!stop.load()) {
            pollfd fds[2] = {{listen, POLLIN, 0}, {up, POLLIN, 0}};
            // The wait of at most 1 ms lets queued datagrams leave on time and a stop be noticed
            // even when nothing arrives.
            poll(fds, 2, 1);
            read_all(listen, KS_RELAY_TO_HOST);
            read_all(up, KS_RELAY_TO_JOINER);
            // Taken after the reads, so a datagram with no delay is already due and leaves in this
            // same round.
            uint64_t now = now_ms();
            flush(now);
            if (!forged && c.forge_trailer_at_frame > 0 && last_run >= c.forge_trailer_at_frame && joiner_known) {
                forge_trailer();
                forged = true;
            }
            if (c.inject_every_ms <= 0 || !session_known || !joiner_known || !input_seen[0] || !input_seen[1])
                continue;
            if (inject_from == 0) inject_from = next_inject = now;
            bool window = now - inject_from < (uint64_t)c.inject_for_ms &&
                          (c.inject_until_frame <= 0 || last_run < c.inject_until_frame);
            if (window && now >= next_inject) {
                inject();
                // Counted from now and not from the planned time, so a late round is not followed
                // by a burst to catch up.
                next_inject = now + (uint64_t)c.inject_every_ms;
            }
        }
    }
};

ks_relay *ks_relay_start(const ks_relay_config &c) {
    ks_relay *r = new ks_relay;
    r->c = c;
    // The set low bit keeps the state from being zero: seed 0 gives 1, seed 5 gives 11.
    r->rng = ((uint64_t)c.seed << 1) | 1u;
    sockaddr_in a;
    r->listen = bound_socket("127.0.0.1", c.listen_port, &a);
    r->port = ntohs(a.sin_port);
    r->up = bound_socket("127.0.0.1", 0, nullptr);
    r->third[0] = bound_socket("127.0.0.2", 0, nullptr);
    r->third[1] = bound_socket("127.0.0.1", 0, nullptr);
    memset(&r->host, 0, sizeof r->host);
    r->host.sin_family = AF_INET;
    r->host.sin_port = htons((uint16_t)c.host_port);
    inet_pton(AF_INET, "127.0.0.1", &r->host.sin_addr);
    // The thread does not exist yet, so stopping here just closes the sockets that did open and
    // frees the relay.
    if (r->listen < 0 || r->up < 0 || r->third[0] < 0 || r->third[1] < 0) {
        ks_relay_counts ignored;
        ks_relay_stop(r, &ignored);
        return nullptr;
    }
    r->thread = std::thread([r] { r->run(); });
    return r;
}

int ks_relay_port(const ks_relay *r) { return r->port; }
int32_t ks_relay_last_run(const ks_relay *r) { return r->last_run.load(); }

void ks_relay_stop(ks_relay *r, ks_relay_counts *out) {
    // The order matters: the thread writes the counts without a lock, so they may be copied only
    // after the join, and the sockets must stay open until then. Datagrams still queued are
    // dropped, and r is invalid afterwards.
    r->stop.store(true);
    if (r->thread.joinable()) r->thread.join();
    *out = r->counts;
    for (int s : {r->listen, r->up, r->third[0], r->third[1]})
        if (s >= 0) close(s);
    delete r;
}
