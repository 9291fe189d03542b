// The session record shared by the session (ks_net.cpp) and the rollback
// frame driver (ks_rollback.cpp). Host-only: no state restore touches it.
#pragma once
#include <stdint.h>

#include "ks_input.h"
#include "net/ks_net.h"
#include "net/ks_packet.h"

enum { NET_IDLE = 0, NET_HOSTING = 1, NET_CALLING = 2, NET_PLAYING = 3 };
enum { NET_DEFAULT_PORT = 33133, NET_LAG_SLOTS = 64, NET_PROLOGUE = 700, NET_CALLERS = 4 };
// The places one machine's address (an IPv4 address, an IPv6 /64) may hold:
// two players behind one router both get an answer, and the other half
// stays for other machines.
enum { NET_CALLER_SHARE = NET_CALLERS / 2 };

typedef struct delayed_packet {
    packet_buffer packet;
    uint64_t due_ms;
    uint8_t to[128];  // where it goes (a waiting host welcomes several callers)
    int32_t to_len;
} delayed_packet;

// A caller a waiting host has not played with yet but that has shown it
// receives at its address and port (see ks_net.cpp, welcoming): its address
// and session, when it was first heard, the welcomes sent to it, the bytes
// heard from it and sent to it since, and the records its welcomes carry.
// A caller that left keeps its record (left 1, its place free for others)
// until it falls silent, so that calling again does not make it new.
typedef struct net_caller {
    int32_t used;
    int32_t left;
    uint8_t addr[128];
    int32_t addr_len;
    uint32_t session_id;
    uint64_t first_ms;
    uint64_t heard_ms;
    uint64_t sent_ms;
    int32_t send_now;
    int32_t welcomes;
    uint64_t heard_bytes;
    uint64_t sent_bytes;
    uint8_t pad_infor[NET_PAD_INFOR_SIZE];
    uint8_t save[NET_SAVE_SIZE];
    uint8_t dir[NET_DIR_SIZE];
} net_caller;

typedef struct net_session {
    int32_t state;
    int32_t is_host;
    int32_t sock;
    uint8_t peer[128];
    int32_t peer_len;
    int32_t peer_known;
    uint32_t session_id;
    uint64_t heard_ms;
    uint64_t sent_ms;
    int32_t send_now;  // the next hello leaves at the first chance
    net_caller callers[NET_CALLERS];  // a waiting host's
    uint8_t cookie_key[16];  // a waiting host's secret, drawn when it starts hosting
    int32_t has_cookie;      // a caller's: the host's cookie, carried back in its hellos
    uint32_t cookie;
    uint8_t save[NET_SAVE_SIZE];
    uint8_t dir[NET_DIR_SIZE];
    int32_t japanese;
    int32_t settings_on;
    uint8_t pad_infor[NET_PAD_INFOR_SIZE];
    int32_t delay;
    // the frame driver's
    int32_t frame;
    int32_t resim;
    pad_record local[NET_RING];
    int32_t local_last;
    int32_t peer_ack;
    pad_record remote[NET_RING];
    int32_t remote_last;
    pad_record prediction[NET_RING];
    int32_t predicted[NET_RING];
    int32_t rollback_to;
    int32_t peer_frame;
    uint32_t hash[NET_RING];
    int32_t peer_hash_frame;
    uint32_t peer_hash;
    // the hash frame and hash of the peer's latest input packet
    int32_t told_hash_frame;
    uint32_t told_hash;
    int32_t stall_cooldown;
    uint32_t rtt_ms;
    uint32_t echo;
    // test switches
    int32_t lag_ms;
    int32_t loss_pct;
    uint32_t fuzz_seed;
    int32_t fuzz;
    int32_t frames_limit;
    int32_t debug;
    delayed_packet lag_queue[NET_LAG_SLOTS];
    int32_t lag_count;
    char status[160];
    char peer_text[64];
    int32_t got_input;
    int32_t banner_frames;
    int32_t menu_frame;
    int32_t leave_frames;
} net_session;

extern net_session s_n;
extern ks_net_counts s_net_counts;

uint64_t net_now(void);
void net_say(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Sends through the loss and lag switches (hellos, welcomes, input).
void net_send_packet(const packet_buffer *p);
// Ends a game with the message (see ks_net.cpp).
void net_end(const char *msg);
void net_debug_counts(void);
// A waiting host's cookie for a call from the address (its port included)
// with the session id.
uint32_t net_cookie(const uint8_t *from, int from_len, uint32_t session);
// Takes one received datagram from the sender's address (the receive loop's
// step, also the fuzz harness's entry).
void net_take_datagram(const uint8_t *d, size_t n, const uint8_t *from, int from_len);

// The frame driver.
void net_driver_begin(void);
void net_driver_tick(void);
void net_take_input(const net_packet *p);
void net_send_input(void);
// Sends at once, past the loss and lag switches (refusals, leaves, and the
// last input packet of a game that ends in a desync).
void net_send_now(const packet_buffer *p);
// A leave from the peer while playing: ends the game.
void net_take_leave(void);

// Splits an address text into its host part and port (33133 unless named):
// 0, or -1 when a named port lies outside 1-65535.
int net_address_parse(const char *text, char *host, size_t host_size, int *port);
