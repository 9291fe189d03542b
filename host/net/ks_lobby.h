// The LAN lobby: announcements of hosting machines on the local network.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The lobby's port, and the public address whose route tells the machine its
// own IPv4 address (connecting a UDP socket sends nothing).
enum { KS_LOBBY_PORT = 33134 };
#define KS_NET_ROUTE_PROBE "9.9.9.9"

// Opens the lobby socket when needed, reads announcements, and with announce
// non-zero and a port above 0 announces this machine's game on that port.
void ks_lobby_poll(int announce, int port);
// Closes the lobby socket and forgets the list; the own address stays.
void ks_lobby_close(void);
// The games found, 0 to 8.
int ks_lobby_count(void);
// Copies entry index's text ("a.b.c.d" or "a.b.c.d:port", cut to size): 0, or
// -1 for a null buffer, size 0 or an index outside the list.
int ks_lobby_address(int index, char *buf, size_t size);

// Tests: the millisecond clock the lobby reads (null: the system's), and the
// own address in place of the learnt one ("" unknown; null: learn it again at
// the next opening).
typedef uint64_t (*ks_lobby_clock_fn)(void);
void ks_lobby_use_clock(ks_lobby_clock_fn now);
void ks_lobby_use_own_address(const char *text);
// One datagram from the IPv4 sender (4 bytes, network order) and its port,
// heard at now: lists or renews its game, or ignores it.
void ks_lobby_take(const uint8_t *data, size_t size, const uint8_t sender[4], int sender_port, uint64_t now);
