// Cuts two kinds of files out of the console executable ("ksembr.xbe"): the
// twenty-one "SDBK" sound banks, byte for byte, and the section image, every
// section at its console address.
#pragma once
#include <stddef.h>
#include <stdint.h>

// sound_bank_file, "data/audio/sdbk/%02d.sdbk": one "SDBK" block as long as
// its length field says. Bank 0 is the system bank "SE", banks 1 to 20 the
// fighters' "pl00" to "pl19".
enum {
    KS_SDBK_BANKS = 21,
    KS_SDBK_HEADER = 56,
    KS_SDBK_VERSION = 11,
    KS_SDBK_MAX = 262144,
    KS_SDBK_VERSION_AT = 4,  // u16 (the low half of a u32)
    KS_SDBK_TABLE_AT = 8,    // u32 offset of the wave-bank name table
    KS_SDBK_LENGTH_AT = 20,  // u32 total length
    KS_SDBK_TRACKS_AT = 28,  // u16
    KS_SDBK_CUES_AT = 30,    // u16
    KS_SDBK_ZERO_AT = 32,    // u16, 0 in every bank
    KS_SDBK_NAMES_AT = 34,   // u16 wave-bank names
    KS_SDBK_NAME_AT = 40,    // 16 bytes, zero-terminated
};

// retail_image, "data/xbe/image.bin": "KSEIMG1\0", u32 count n (1 to 64), n
// entries {u32 console address, u32 length, u32 file offset}, then each
// section's bytes (raw bytes, then zeros up to its virtual size).
enum { KS_RETAIL_MAX_SECTIONS = 64, KS_XBE_MAX_SIZE = 0x4000000 };

// 0 when all 21 banks were written into out_dir, else -1 with a message
// (banks written before a failure stay).
int ks_xbe_sound_banks(const char *xbe_path, const char *out_dir, char *err, size_t err_size);
// Writes the section image; 0 or -1 with a message.
int ks_xbe_image(const char *xbe_path, const char *image_path, char *err, size_t err_size);
