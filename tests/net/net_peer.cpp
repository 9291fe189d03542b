/*
 * Plays a remote machine over a real UDP socket. Datagrams built by the ks_fix_net helpers go out
 * through net_peer_send; net_peer_drain queues what arrives in got, which both net_peer_take and
 * the joiner read. The joiner is a small state machine over such a peer: net_joiner_step first
 * digests the queue, then sends a hello or the first input as its flags allow.
 */
#include "net_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "fixtures/ks_fix_net.h"

int net_peer_open(net_peer *p, const char *literal, int port) {
    // SOCK_NONBLOCK is what ends net_peer_drain's loop: with nothing waiting, recvfrom fails
    // instead of blocking.
    p->sock = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (p->sock < 0) return -1;
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    inet_pton(AF_INET, literal, &a.sin_addr);
    if (bind(p->sock, (sockaddr *)&a, sizeof a) != 0) return -1;
    socklen_t n = sizeof a;
    // With port 0 the system picks the port at bind, so the number is read back before it goes
    // into address.
    getsockname(p->sock, (sockaddr *)&a, &n);
    p->port = ntohs(a.sin_port);
    p->address = std::string(literal) + ":" + std::to_string(p->port);
    return 0;
}

void net_peer_close(net_peer *p) {
    if (p->sock >= 0) close(p->sock);
    p->sock = -1;
}

void net_peer_send(net_peer *p, const std::vector<uint8_t> &bytes) {
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)p->to_port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    sendto(p->sock, bytes.data(), bytes.size(), 0, (sockaddr *)&a, sizeof a);
}

uint32_t net_datagram_session(const net_datagram &d) {
    uint32_t session;
    memcpy(&session, d.bytes.data() + 5, 4);
    return session;
}

int net_peer_drain(net_peer *p) {
    int n = 0;
    for (;;) {
        uint8_t buf[2048];
        sockaddr_storage from;
        socklen_t len = sizeof from;
        ssize_t got = recvfrom(p->sock, buf, sizeof buf, 0, (sockaddr *)&from, &len);
        if (got < 0) break;
        net_datagram d;
        d.bytes.assign(buf, buf + got);
        d.from_port = ntohs(((sockaddr_in *)&from)->sin_port);
        // Nine bytes are the five before the session id plus its four; the latest such datagram
        // sets session.
        if (got >= 9) p->session = net_datagram_session(d);
        p->got.push_back(d);
        n++;
    }
    return n;
}

std::vector<net_datagram> net_peer_take(net_peer *p, int type) {
    net_peer_drain(p);
    std::vector<net_datagram> out;
    for (const net_datagram &d : p->got)
        if (d.bytes.size() >= 5 && d.bytes[4] == type) out.push_back(d);
    return out;
}

bool net_cookie_of(const net_datagram &d, uint32_t *cookie) {
    // 13 bytes: the cookie's four follow the nine that end with the session id.
    if (d.bytes.size() != 13 || d.bytes[4] != 2) return false;
    memcpy(cookie, d.bytes.data() + 9, 4);
    return true;
}

int net_joiner_open(net_joiner *j, const char *literal, int host_port, uint32_t session, uint32_t identity) {
    if (net_peer_open(&j->peer, literal) != 0) return -1;
    j->peer.to_port = host_port;
    j->session = session;
    j->identity = identity;
    return 0;
}

static void joiner_hear(net_joiner *j) {
    net_peer_drain(&j->peer);
    for (const net_datagram &d : j->peer.got) {
        if (d.bytes.size() < 9 || net_datagram_session(d) != j->session) continue;
        int type = d.bytes[4];
        if (net_cookie_of(d, &j->cookie)) {
            j->has_cookie = true;
            j->hello_now = true;
        } else if (type == 2 && d.bytes.size() >= 603) {
            j->welcomed = true;
        } else if (type == 3) {
            // A 10-byte refusal with 4 in its last byte gives 4, a 9-byte one gives -1; either
            // differs from -2 and stops the hellos.
            j->refusal = d.bytes.size() > 9 ? d.bytes[9] : -1;
        } else if (type == 5) {
            j->left = true;
        }
    }
    j->peer.got.clear();
}

void net_joiner_step(net_joiner *j, uint64_t now) {
    joiner_hear(j);
    uint8_t pad[12] = {};
    // A hello at 1000 sets hello_at to 1250; a cookie heard at 1100 sends the next at 1100 and
    // moves hello_at to 1350.
    if (!j->welcomed && j->refusal == -2 && (j->hello_now || now >= j->hello_at)) {
        net_peer_send(&j->peer, j->has_cookie ? ks_fix_net_hello_cookie(j->session, j->identity, 1, pad, j->cookie)
                                              : ks_fix_net_hello(j->session, j->identity, 1, pad));
        j->hellos++;
        j->hello_now = false;
        j->hello_at = now + 250;
    }
    if (j->welcomed && j->answers && !j->answered) {
        ks_fix_net_trailer t;
        t.ack = 700;
        t.run_frame = 700;
        net_peer_send(&j->peer, ks_fix_net_input(j->session, 701, {}, t));
        j->answered = true;
    }
}
