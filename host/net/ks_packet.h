// The two-player protocol's datagrams: a 9-byte header ("V5NP", type, session
// id) and one of five bodies, little-endian without padding. Building them,
// the packed input record, the data identity, and reading a received datagram
// under the length rules (anything else the receiver checks: who sent it and
// whether its session is ours).
#pragma once
#include <stddef.h>
#include <stdint.h>

struct pad_record;

enum {
    NET_MAGIC = 0x504E3556u,  // "V5NP"
    NET_VERSION = 1,
    NET_HELLO = 1,
    NET_WELCOME = 2,
    NET_REFUSAL = 3,
    NET_INPUT = 4,
    NET_LEAVE = 5,
    NET_HEADER_SIZE = 9,
    NET_HELLO_SIZE = 27,
    NET_HELLO_COOKIE_SIZE = 31,  // a hello that carries a host's cookie back
    NET_WELCOME_SIZE = 603,
    NET_COOKIE_SIZE = 13,  // the welcome that carries only the host's cookie
    NET_REFUSAL_SIZE = 10,
    NET_LEAVE_SIZE = 9,
    NET_RECORD_SIZE = 27,
    NET_TRAILER_SIZE = 24,
    NET_INPUT_MIN = 14 + NET_TRAILER_SIZE,
    NET_MAX_RECORDS = 40,
    NET_PACKET_MAX = 1400,
    NET_RECEIVE_MAX = 1500,
    NET_SAVE_SIZE = 520,
    NET_DIR_SIZE = 72,
    NET_PAD_INFOR_SIZE = 12,
    NET_RING = 256,  // the driver's rings, indexed by frame mod 256
};

typedef struct packet_buffer {
    uint8_t data[NET_PACKET_MAX];
    int32_t len;
} packet_buffer;

typedef struct net_trailer {
    int32_t ack;         // last frame of the other side's input held without a gap
    int32_t run_frame;   // last frame the sender has run
    int32_t hash_frame;  // multiple of 30, or 0
    uint32_t hash;       // sync hash of hash_frame, 0 with it
    uint32_t send_time;  // low 32 bits of the sender's clock, bit 0 set
    uint32_t echo;       // send time of the last input packet received, 0 before
} net_trailer;

// A received datagram as read: pointers into the datagram for the bodies.
typedef struct net_packet {
    int type;
    uint32_t session;
    // hello (whole: at least 27 bytes; has_cookie: at least 31)
    int hello_whole;
    uint32_t identity;
    uint8_t version_low;
    const uint8_t *pad_infor;  // 12 bytes
    int has_cookie;
    uint32_t cookie;  // a hello's or a cookie welcome's
    // welcome (cookie_only: the 13-byte form, the cookie alone)
    int cookie_only;
    uint8_t delay;
    uint8_t language;
    const uint8_t *save;  // 520 bytes
    const uint8_t *dir;   // 72 bytes
    // refusal: -1 for the 9-byte form
    int reason;
    // input
    int32_t first;
    int count;
    const uint8_t *records;  // count x 27 bytes
    net_trailer trailer;
} net_packet;

// Reads a datagram: 0 when it has the header and the length rules of its type
// hold (a hello shorter than 27 bytes is read with hello_whole 0, one of 31
// or more carries a cookie; a welcome is the whole one of 603 bytes or more,
// or the cookie welcome of exactly 13; a type without a body here, 0 or 6
// and up, is read as its header alone), -1 when it is malformed, with type -1
// when not even the header is there. Surplus bytes after a body are ignored.
int net_packet_read(const uint8_t *data, size_t size, net_packet *out);

void net_record_pack(const pad_record *pad, uint8_t out[NET_RECORD_SIZE]);
void net_record_unpack(const uint8_t in[NET_RECORD_SIZE], pad_record *pad);
// 1 when two records pack to the same 27 bytes (sticks compared bit for bit).
int net_record_same(const pad_record *a, const pad_record *b);

// The hello's data identity from the game data's 64-bit identity.
uint32_t net_data_identity(uint64_t afs_identity);
// The largest multiple of 30 not above min(a, b); 0 when that is below 30.
int32_t net_hash_frame(int32_t a, int32_t b);

// cookie: the host's cookie to carry back (null: none, the 27-byte hello).
void net_build_hello(packet_buffer *p, uint32_t session, uint32_t identity, const uint8_t pad_infor[12],
                     const uint32_t *cookie);
// The 13-byte welcome by which a waiting host answers a hello that carries no
// cookie of its own: the header and the cookie.
void net_build_cookie(packet_buffer *p, uint32_t session, uint32_t cookie);
void net_build_welcome(packet_buffer *p, uint32_t session, int delay, int japanese, const void *save,
                       const void *dir);
// A refusal's reason: another version (also a hello whose pad settings the
// host cannot take), other game data, or another caller took the game.
enum {
    NET_REFUSAL_VERSION = 1,
    NET_REFUSAL_DATA = 2,
    NET_REFUSAL_TAKEN = 3,
};
void net_build_refusal(packet_buffer *p, uint32_t session, int reason);
void net_build_leave(packet_buffer *p, uint32_t session);
// count records (0 to 40) for frames first .. first + count - 1, taken from
// ring[frame mod 256].
void net_build_input(packet_buffer *p, uint32_t session, int32_t first, int count, const pad_record *ring,
                     const net_trailer *trailer);
