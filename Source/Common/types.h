// Fixed-width numbers of the game layer. Records are stored, sent and hashed
// byte for byte, so game code and records use only these (never long, whose
// width differs between LP64 and LLP64).
#pragma once
#include <stddef.h>
#include <stdint.h>

typedef int8_t s8;
typedef uint8_t u8;
typedef int16_t s16;
typedef uint16_t u16;
typedef int32_t s32;
typedef uint32_t u32;
typedef int64_t s64;
typedef uint64_t u64;
typedef float f32;
typedef double f64;

// Layout checks: the build fails when a record's size or a checked field offset moves.
#define KS_SIZE(type, size) static_assert(sizeof(type) == (size), #type " size")
#define KS_OFFSET(type, field, off) static_assert(offsetof(type, field) == (off), #type "." #field " offset")
