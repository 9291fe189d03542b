// The protocol's datagrams, byte by byte: nothing is cast over the buffer,
// so the layout holds whatever the host's alignment and byte order.
#include "net/ks_packet.h"

#include <string.h>

#include "ks_bytes.h"
#include "ks_fnv.h"
#include "ks_input.h"

// Writes and reads the datagrams at fixed byte offsets, least significant byte first. Each builder
// starts with put_header, which empties the buffer, and then appends its fields through the put
// helpers, which advance len. net_packet_read goes the other way: it checks the length for the
// type before it touches a body, copies the small fields and leaves larger blocks as pointers into
// the datagram, which must therefore outlive the result. The order of the puts and the offsets in
// the reader describe the same layout and have to change together.
static void put_u8(packet_buffer *p, uint32_t v) { p->data[p->len++] = (uint8_t)v; }
static void put_u16(packet_buffer *p, uint32_t v) {
    put_u8(p, v);
    put_u8(p, v >> 8);
}
static void put_u32(packet_buffer *p, uint32_t v) {
    put_u16(p, v);
    put_u16(p, v >> 16);
}
static void put_bytes(packet_buffer *p, const void *src, size_t n) {
    memcpy(p->data + p->len, src, n);
    p->len += (int32_t)n;
}

static void put_header(packet_buffer *p, int type, uint32_t session) {
    // Starts the packet afresh, so this has to come before any other put. Magic, type and session
    // make 4 + 1 + 4 = 9 bytes.
    p->len = 0;
    put_u32(p, NET_MAGIC);
    put_u8(p, (uint32_t)type);
    put_u32(p, session);
}

static uint32_t float_bits(float f) {
    uint32_t u;
    // memcpy carries the bit pattern over without breaking the aliasing rules, so every float, NaN
    // included, travels unchanged.
    memcpy(&u, &f, 4);
    return u;
}

static float bits_float(uint32_t u) {
    float f;
    memcpy(&f, &u, 4);
    return f;
}

static void put_le32(uint8_t *b, uint32_t v) {
    for (int i = 0; i < 4; i++) b[i] = (uint8_t)(v >> (8 * i));
}

void net_record_pack(const pad_record *pad, uint8_t out[NET_RECORD_SIZE]) {
    // Any nonzero value becomes 1, so records that differ only in how they say "connected" pack
    // alike.
    out[0] = pad->connected != 0;
    out[1] = (uint8_t)pad->buttons;
    out[2] = (uint8_t)(pad->buttons >> 8);
    memcpy(out + 3, pad->analog, 8);
    put_le32(out + 11, float_bits(pad->lx));
    put_le32(out + 15, float_bits(pad->ly));
    put_le32(out + 19, float_bits(pad->rx));
    put_le32(out + 23, float_bits(pad->ry));
}

void net_record_unpack(const uint8_t in[NET_RECORD_SIZE], pad_record *pad) {
    memset(pad, 0, sizeof *pad);
    pad->connected = in[0];
    pad->buttons = (uint16_t)ks_bytes_le16(in + 1);
    memcpy(pad->analog, in + 3, 8);
    pad->lx = bits_float(ks_bytes_le32(in + 11));
    pad->ly = bits_float(ks_bytes_le32(in + 15));
    pad->rx = bits_float(ks_bytes_le32(in + 19));
    pad->ry = bits_float(ks_bytes_le32(in + 23));
}

int net_record_same(const pad_record *a, const pad_record *b) {
    // Comparing the packed form keeps the struct's padding out of it. Sticks are compared by bits,
    // so 0.0 and -0.0 count as different.
    uint8_t x[NET_RECORD_SIZE], y[NET_RECORD_SIZE];
    net_record_pack(a, x);
    net_record_pack(b, y);
    return memcmp(x, y, sizeof x) == 0;
}

uint32_t net_data_identity(uint64_t afs_identity) {
    uint64_t h = afs_identity;
    const uint64_t values[] = {NET_VERSION, NET_SAVE_SIZE, NET_DIR_SIZE};
    // Protocol version and block sizes are mixed into the data identity, so a change to any of
    // them normally changes the result. The 64 bits are then folded into 32 by xor.
    for (uint64_t v : values) h = ks_fnv_mix(h, v);
    return (uint32_t)h ^ (uint32_t)(h >> 32);
}

int32_t net_hash_frame(int32_t a, int32_t b) {
    int32_t m = a < b ? a : b;
    if (m < 30) return 0;
    // For 95 and 130 the smaller is 95, and 95 - 5 gives 90. Anything below 30, negative frames
    // included, has already answered 0.
    return m - m % 30;
}

void net_build_hello(packet_buffer *p, uint32_t session, uint32_t identity, const uint8_t pad_infor[12],
                     const uint32_t *cookie) {
    put_header(p, NET_HELLO, session);
    put_u32(p, identity);
    put_u16(p, NET_VERSION);
    put_bytes(p, pad_infor, NET_PAD_INFOR_SIZE);
    // The optional cookie comes last, so the first 27 bytes are the same with and without it, and
    // the reader tells the two apart by length.
    if (cookie) put_u32(p, *cookie);
}

void net_build_cookie(packet_buffer *p, uint32_t session, uint32_t cookie) {
    put_header(p, NET_WELCOME, session);
    put_u32(p, cookie);
}

void net_build_welcome(packet_buffer *p, uint32_t session, int delay, int japanese, const void *save,
                       const void *dir) {
    put_header(p, NET_WELCOME, session);
    put_u8(p, (uint32_t)delay);
    put_u8(p, (uint32_t)japanese);
    put_bytes(p, save, NET_SAVE_SIZE);
    put_bytes(p, dir, NET_DIR_SIZE);
}

void net_build_refusal(packet_buffer *p, uint32_t session, int reason) {
    put_header(p, NET_REFUSAL, session);
    put_u8(p, (uint32_t)reason);
}

void net_build_leave(packet_buffer *p, uint32_t session) { put_header(p, NET_LEAVE, session); }

void net_build_input(packet_buffer *p, uint32_t session, int32_t first, int count, const pad_record *ring,
                     const net_trailer *t) {
    if (count < 0) count = 0;
    // The put helpers do not compare len with the buffer, so this limit also keeps the packet
    // within it: 14 + 40 * 27 + 24 = 1118 of 1400 bytes.
    if (count > NET_MAX_RECORDS) count = NET_MAX_RECORDS;
    put_header(p, NET_INPUT, session);
    put_u32(p, (uint32_t)first);
    put_u8(p, (uint32_t)count);
    for (int i = 0; i < count; i++) {
        int64_t frame = (int64_t)first + i;
        // The sum is made in 64 bits so that it cannot overflow near the largest frame. The mask
        // is the remainder by 256 because the ring size is a power of two: frame 300 is read from
        // slot 44.
        net_record_pack(&ring[(uint64_t)frame & (NET_RING - 1)], p->data + p->len);
        p->len += NET_RECORD_SIZE;
    }
    put_u32(p, (uint32_t)t->ack);
    put_u32(p, (uint32_t)t->run_frame);
    put_u32(p, (uint32_t)t->hash_frame);
    put_u32(p, t->hash);
    put_u32(p, t->send_time);
    put_u32(p, t->echo);
}

static int read_input(const uint8_t *d, size_t size, net_packet *out) {
    // The count is the byte at offset 13, so 14 bytes are needed before it can be read.
    if (size < 14) return -1;
    out->first = (int32_t)ks_bytes_le32(d + 9);
    out->count = d[13];
    // A sender puts at most 40 records in a packet, but the length alone
    // decides: a count the datagram holds is read whole (no datagram read is
    // long enough for 55 or more).
    uint64_t need = (uint64_t)NET_INPUT_MIN + (uint64_t)NET_RECORD_SIZE * (uint64_t)out->count;
    if ((uint64_t)size < need) return -1;
    out->records = d + 14;
    // The trailer has no fixed offset; it follows the records. With two records it starts at 14 +
    // 54 = 68 and the datagram needs 92 bytes.
    const uint8_t *t = d + 14 + (size_t)NET_RECORD_SIZE * (size_t)out->count;
    out->trailer.ack = (int32_t)ks_bytes_le32(t);
    out->trailer.run_frame = (int32_t)ks_bytes_le32(t + 4);
    out->trailer.hash_frame = (int32_t)ks_bytes_le32(t + 8);
    out->trailer.hash = ks_bytes_le32(t + 12);
    out->trailer.send_time = ks_bytes_le32(t + 16);
    out->trailer.echo = ks_bytes_le32(t + 20);
    return 0;
}

int net_packet_read(const uint8_t *d, size_t size, net_packet *out) {
    memset(out, 0, sizeof *out);
    out->reason = -1;
    out->type = -1;
    // The length is tested before the magic is read. On failure the type stays -1, which tells a
    // missing header from a malformed body.
    if (!d || size < NET_HEADER_SIZE || ks_bytes_le32(d) != NET_MAGIC) return -1;
    out->type = d[4];
    out->session = ks_bytes_le32(d + 5);
    switch (out->type) {
    case NET_HELLO:
        if (size >= NET_HELLO_SIZE) {
            out->hello_whole = 1;
            out->identity = ks_bytes_le32(d + 9);
            out->version_low = d[13];
            // Header, identity and version take 9 + 4 + 2 = 15 bytes. Only the low byte of the
            // version is kept.
            out->pad_infor = d + 15;
        }
        if (size >= NET_HELLO_COOKIE_SIZE) {
            out->has_cookie = 1;
            out->cookie = ks_bytes_le32(d + NET_HELLO_SIZE);
        }
        return 0;
    case NET_WELCOME:
        // The exact 13 bytes must be tested first, or the length rule of the full welcome below
        // would reject the cookie form.
        if (size == NET_COOKIE_SIZE) {
            out->cookie_only = 1;
            out->cookie = ks_bytes_le32(d + 9);
            return 0;
        }
        if (size < NET_WELCOME_SIZE) return -1;
        out->delay = d[9];
        out->language = d[10];
        out->save = d + 11;
        out->dir = d + 11 + NET_SAVE_SIZE;
        return 0;
    case NET_REFUSAL:
        if (size > NET_HEADER_SIZE) out->reason = d[9];
        return 0;
    case NET_INPUT: return read_input(d, size, out);
    case NET_LEAVE: return 0;
    default: return 0;  // a type nothing acts upon: only its header is read
    }
}
