// The other machine, as the tests play it: a UDP socket of its own on a
// chosen IPv4 loopback address that sends fixture datagrams to the session
// and collects what the session sends.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

struct net_datagram {
    std::vector<uint8_t> bytes;
    int from_port;
};

struct net_peer {
    int sock = -1;
    int port = 0;
    std::string address;  // "127.0.0.1:port"
    int to_port = 0;      // where sends go (the session's socket)
    uint32_t session = 0; // taken from the packets seen
    std::vector<net_datagram> got;
};

// Binds literal:port (0: any free port); 0 or -1.
int net_peer_open(net_peer *p, const char *literal = "127.0.0.1", int port = 0);
void net_peer_close(net_peer *p);
void net_peer_send(net_peer *p, const std::vector<uint8_t> &bytes);
// Reads everything waiting into got; answers how many arrived.
int net_peer_drain(net_peer *p);
// The session id of a datagram of 9 bytes or more (the caller checks its size).
uint32_t net_datagram_session(const net_datagram &d);
// The datagrams of got of one type (byte 4), and clears got when asked.
std::vector<net_datagram> net_peer_take(net_peer *p, int type);
// True with the cookie when d is the welcome that carries only a waiting
// host's cookie (13 bytes); false for any other datagram.
bool net_cookie_of(const net_datagram &d, uint32_t *cookie);

// A caller as this program is one, played by the test: a hello every 250 ms
// (the next at once after a host's cookie), carrying the cookie back once it
// has one, and its first input (frame 701) once welcomed, unless it is told
// not to answer. What it hears of its own session is noted.
struct net_joiner {
    net_peer peer;
    uint32_t session = 0;
    uint32_t identity = 0;
    bool answers = true;
    bool has_cookie = false;
    uint32_t cookie = 0;
    bool hello_now = true;
    uint64_t hello_at = 0;
    int hellos = 0;
    bool welcomed = false, answered = false, left = false;
    int refusal = -2;  // the reason of a refusal heard (-1: its 9-byte form); -2 none
};

// Binds literal on any port and calls the host's port: 0 or -1.
int net_joiner_open(net_joiner *j, const char *literal, int host_port, uint32_t session, uint32_t identity);
// Reads what arrived, then sends what is due at the clock's now.
void net_joiner_step(net_joiner *j, uint64_t now);
