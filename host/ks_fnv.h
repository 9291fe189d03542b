// 64-bit FNV-1a: the data identity of the game archive, the network
// handshake's identity and the page hash of the state history build on it.
#pragma once
#include <stdint.h>

inline constexpr uint64_t KS_FNV_BASIS = 0xcbf29ce484222325ull;
inline constexpr uint64_t KS_FNV_PRIME = 0x100000001b3ull;

// One step over v taken as a single unit (a byte, or a whole word).
static inline uint64_t ks_fnv_mix(uint64_t h, uint64_t v) { return (h ^ v) * KS_FNV_PRIME; }
