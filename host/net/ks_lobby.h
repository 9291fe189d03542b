// The LAN lobby: announcements of hosting machines on the local network.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The lobby's port, and the public address whose route tells the machine its
// own IPv4 address (connecting a UDP socket sends nothing).
enum { KS_LOBBY_PORT = 33134 };
#define KS_NET_ROUTE_PROBE "9.9.9.9"

// Opens the lobby's sockets when needed, reads announcements and answers,
// asks the announced games, and with announce non-zero and a port above 0
// announces this machine's game on that port.
void ks_lobby_poll(int announce, int port);
// Closes the lobby's sockets and forgets the list and the games asked about;
// the own address stays.
void ks_lobby_close(void);
// The games found, 0 to 8.
int ks_lobby_count(void);
// Writes entry index's address ("a.b.c.d" or "a.b.c.d:port", cut to size): 0, or
// -1 for a null buffer, size 0 or an index outside the list.
int ks_lobby_address(int index, char *buf, size_t size);

// Tests: the millisecond clock the lobby reads (null: the system's), the
// values its questions carry (null: random ones), and the own address in
// place of the learnt one ("" unknown; null: learn it again at the next
// opening).
typedef uint64_t (*ks_lobby_clock_fn)(void);
void ks_lobby_use_clock(ks_lobby_clock_fn now);
typedef uint32_t (*ks_lobby_value_fn)(void);
void ks_lobby_use_values(ks_lobby_value_fn next);
void ks_lobby_use_own_address(const char *text);
// One announcement from the IPv4 sender (4 bytes, network order), heard at
// now: makes its game a candidate to ask, or is ignored.
void ks_lobby_take(const uint8_t *data, size_t size, const uint8_t sender[4], uint64_t now);
// One datagram to the questions' socket from the sender's port, heard at now:
// an answer carrying a question's value lists or renews its game.
void ks_lobby_take_answer(const uint8_t *data, size_t size, int sender_port, uint64_t now);
// Asks the games due a question at now (the poll's step; while the lobby is
// closed nothing is sent, the questions count as asked).
void ks_lobby_ask(uint64_t now);
