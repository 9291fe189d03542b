// SipHash-2-4: a keyed hash of short messages that an attacker who does not
// know the 128-bit key can neither predict nor steer. The waiting host's
// cookies are taken from it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "ks_bytes.h"

static inline uint64_t ks_sip_rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

static inline void ks_sip_round(uint64_t v[4]) {
    v[0] += v[1];
    v[1] = ks_sip_rotl(v[1], 13);
    v[1] ^= v[0];
    v[0] = ks_sip_rotl(v[0], 32);
    v[2] += v[3];
    v[3] = ks_sip_rotl(v[3], 16);
    v[3] ^= v[2];
    v[0] += v[3];
    v[3] = ks_sip_rotl(v[3], 21);
    v[3] ^= v[0];
    v[2] += v[1];
    v[1] = ks_sip_rotl(v[1], 17);
    v[1] ^= v[2];
    v[2] = ks_sip_rotl(v[2], 32);
}

static inline void ks_sip_take(uint64_t v[4], uint64_t m) {
    v[3] ^= m;
    ks_sip_round(v);
    ks_sip_round(v);
    v[0] ^= m;
}

static inline uint64_t ks_siphash24(const uint8_t key[16], const void *data, size_t size) {
    const uint8_t *d = (const uint8_t *)data;
    uint64_t k0 = ks_bytes_le64(key), k1 = ks_bytes_le64(key + 8);
    uint64_t v[4] = {k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
                     k1 ^ 0x7465646279746573ull};
    size_t whole = size - size % 8;
    for (size_t i = 0; i < whole; i += 8) ks_sip_take(v, ks_bytes_le64(d + i));
    // The last word: the remaining bytes and the length's low byte on top.
    uint64_t last = (uint64_t)(size & 0xff) << 56;
    for (size_t i = whole; i < size; i++) last |= (uint64_t)d[i] << (8 * (i - whole));
    ks_sip_take(v, last);
    v[2] ^= 0xff;
    for (int i = 0; i < 4; i++) ks_sip_round(v);
    return v[0] ^ v[1] ^ v[2] ^ v[3];
}
