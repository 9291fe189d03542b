// XACT wave banks ("WBND", versions 2 and 3) held in memory: header checks
// and decoding of one entry into 16-bit PCM with its loop region.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct wave_entry {
    int32_t channels;
    int32_t rate;
    int32_t frames;
    int16_t *pcm;  // interleaved, from ks_alloc; release with ks_wave_free
    int32_t loop_start;   // sample frames; both 0 when there is no loop
    int32_t loop_length;
};

int ks_xwb_count(const uint8_t *data, size_t size, int32_t *count, char *err, size_t err_size);
// Copies the 16 name characters and a terminating zero into name (17 bytes).
int ks_xwb_name(const uint8_t *data, size_t size, char *name);
int ks_xwb_entry(const uint8_t *data, size_t size, int32_t n, wave_entry *entry, char *err, size_t err_size);
void ks_wave_free(wave_entry *entry);
