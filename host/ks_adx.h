// ADX streams (4-bit ADPCM in 18-byte frames) and AIX files (ADX streams
// interleaved in packets) into interleaved signed 16-bit PCM.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct adx_decoder {
    int32_t channels;     // 1 or 2
    int32_t rate;         // Hz
    int32_t version;      // header version byte
    int32_t cutoff;       // high-pass cut-off frequency
    int16_t coef1, coef2; // prediction coefficients
    int32_t total;        // sample frames the header announces
    int32_t loop;         // 1 when the header gives a usable loop
    int32_t loop_start;   // first frame of the loop
    int32_t loop_end;     // frame at which the loop jumps back
    int32_t data_start;   // byte offset of the first audio frame
    int16_t history[4];   // latest sample of channel 0 and 1, then the one before of each
    uint32_t read_offset; // byte offset of the next frame group
    int32_t decoded;      // sample frames written so far
    int32_t done;         // 1 when decoding has ended
};

// A stream decoded whole. pcm comes from ks_alloc; release with ks_adx_free.
struct adx_pcm {
    int32_t channels;
    int32_t rate;
    int32_t frames;
    int32_t loop;
    int32_t loop_start;
    int32_t loop_end;
    int16_t *pcm;
};

// Formats a message into buf (at most size bytes with the terminating zero)
// when buf is not null and size is not 0.
void ks_set_err(char *buf, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

int ks_adx_open(const uint8_t *data, size_t available, adx_decoder *d, char *err, size_t err_size);
// Lowers total to the frames that a stream of size bytes can hold (whole
// frame groups after the header), so that a buffer sized from total is never
// larger than the data can fill. Returns the new total (0: not one group).
int32_t ks_adx_bound(adx_decoder *d, uint64_t size);
// Decodes whole frame groups of data[0, available) from read_offset into pcm
// (room for total frames), at most max_frames more frames (-1: no limit).
// Returns the frames decoded so far in all.
int32_t ks_adx_step(adx_decoder *d, const uint8_t *data, size_t available, int final, int16_t *pcm,
                    int32_t max_frames);
void ks_adx_final(const adx_decoder *d, int32_t *frames, int32_t *loop, int32_t *loop_start,
                  int32_t *loop_end);
int ks_adx_decode(const uint8_t *data, size_t size, adx_pcm *result, char *err, size_t err_size);
int ks_aix_decode(const uint8_t *data, size_t size, adx_pcm *result, char *err, size_t err_size);
int ks_adx_coef(int32_t cutoff, int32_t rate, int16_t *coef1, int16_t *coef2);
void ks_adx_free(adx_pcm *result);
void ks_aix_free(adx_pcm *result);
