// Unaligned reads of little- and big-endian integers from file and packet
// bytes. The caller checks that the bytes lie inside its buffer.
#pragma once
#include <stdint.h>

static inline uint16_t ks_bytes_le16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

static inline uint32_t ks_bytes_le32(const uint8_t *p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static inline uint64_t ks_bytes_le64(const uint8_t *p) {
    return (uint64_t)ks_bytes_le32(p) | (uint64_t)ks_bytes_le32(p + 4) << 32;
}

static inline uint16_t ks_bytes_be16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

static inline uint32_t ks_bytes_be32(const uint8_t *p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
