// ADX and AIX decoding. The bytes come from the user's disc: every offset and
// size is checked in 64-bit arithmetic before it is used.
#include "ks_adx.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "ks_bytes.h"
#include "ks_mem.h"

// Turns ADX sound data into interleaved 16-bit PCM, and unpacks the first stream of an AIX
// container so that it can be decoded the same way. An adx_decoder carries all progress: opening
// fills it from the header, bounding lowers its total to what the bytes can hold, stepping
// advances it group by group, and the final call reports the frames and loop really obtained.
// Opening must succeed before the other calls, which rely on its channel count and offsets. The
// AIX path walks the blocks twice, first to count and then to copy, and hands the joined bytes to
// the one-shot ADX decoder.
enum {
    ADX_FRAME_BYTES = 18,
    ADX_FRAME_SAMPLES = 32,
    ADX_MAX_FRAMES = 0x4000000,
    AIX_MAX_BYTES = 0x4000000,
};

// Text that does not fit is cut and still zero-terminated. A null or zero-sized buffer drops the
// message, so callers may pass none.
void ks_set_err(char *buf, size_t size, const char *format, ...) {
    if (!buf || size == 0) return;
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, size, format, ap);
    va_end(ap);
}

// The coefficient arithmetic is fixed (single-precision angle, double
// elsewhere) so that every machine predicts the same samples.
static void adx_coef(int32_t cutoff, int32_t rate, int16_t *coef1, int16_t *coef2) {
    // The results are 12-bit fixed point, 4096 standing for 1.0. A cutoff of 500 at 44100 Hz gives
    // c of about 0.8953, so the pair is 7334 and -3283. A cutoff of 0 makes a equal b and c
    // exactly 1, giving 8192 and -4096. As the cosine never exceeds 1, a is not below b and the
    // square root's argument does not go negative.
    float w = 6.2831855f * (float)cutoff / (float)rate;
    double a = sqrt(2.0) - cos((double)w);
    double b = sqrt(2.0) - 1.0;
    double c = (a - sqrt((a + b) * (a - b))) / b;
    *coef1 = (int16_t)(int32_t)(8192.0 * c);
    *coef2 = (int16_t)(int32_t)(-4096.0 * c * c);
}

int ks_adx_coef(int32_t cutoff, int32_t rate, int16_t *coef1, int16_t *coef2) {
    if (!coef1 || !coef2 || rate < 1 || cutoff < 0) return -1;
    adx_coef(cutoff, rate, coef1, coef2);
    return 0;
}

// Finding no loop is not an error: the function returns with the loop fields as the caller zeroed
// them. Version 4 has each of these fields 12 bytes later, and both the bytes at hand and the
// header's own length must cover them.
static void adx_read_loop(const uint8_t *data, size_t available, uint32_t c, adx_decoder *d) {
    size_t need_size = 48, need_c = 44, flag_at = 22, start_at = 28, end_at = 36;
    if (d->version == 4) {
        need_size = 60;
        need_c = 56;
        flag_at = 34;
        start_at = 40;
        end_at = 48;
    }
    if (available < need_size || c < need_c || ks_bytes_be16(data + flag_at) != 1) return;
    uint32_t start = ks_bytes_be32(data + start_at);
    uint32_t end = ks_bytes_be32(data + end_at);
    // A negative start, or one not before the end, is no loop.
    if ((start & 0x80000000u) || start >= end) return;
    d->loop = 1;
    d->loop_start = (int32_t)start;
    d->loop_end = (int32_t)(end > 0x7FFFFFFFu ? 0x7FFFFFFFu : end);
}

// A zeroed decoder has a total of 0, so a step on it after a failed open only marks it done.
static int adx_fail(adx_decoder *d, char *err, size_t err_size, const char *msg) {
    memset(d, 0, sizeof *d);
    ks_set_err(err, err_size, "%s", msg);
    return -1;
}

// The data may be just the front of a stream, as long as it holds the whole header. The header's
// length field c does not count the first four bytes, so sound data begins at c + 4.
int ks_adx_open(const uint8_t *data, size_t available, adx_decoder *d, char *err, size_t err_size) {
    memset(d, 0, sizeof *d);
    if (!data || available < 20 || data[0] != 0x80 || data[1] != 0x00)
        return adx_fail(d, err, err_size, "adx header");
    uint32_t c = ks_bytes_be16(data + 2);
    if (c < 16 || available < (uint64_t)c + 4) return adx_fail(d, err, err_size, "adx header");
    uint32_t channels = data[7];
    uint32_t rate = ks_bytes_be32(data + 8);
    uint32_t total = ks_bytes_be32(data + 12);
    // One or two channels is a hard limit, since history has two places per channel and stepping
    // has only a mono and a stereo path. The cap on total keeps later frame counts and offsets
    // within 32 bits.
    if (data[4] != 3 || data[5] != ADX_FRAME_BYTES || data[6] != 4 || channels < 1 || channels > 2 ||
        rate < 1 || rate > 0x7FFFFFFFu || total < 1 || total > ADX_MAX_FRAMES)
        return adx_fail(d, err, err_size, "adx header");
    uint32_t version = data[18];
    if (version >= 4) {
        if (data[19] > 7) return adx_fail(d, err, err_size, "adx key");
        // The starting history read below ends at byte 32, which is c + 4 for the smallest c
        // accepted here.
        if (available < 32 || c < 28) return adx_fail(d, err, err_size, "adx header");
    }
    d->channels = (int32_t)channels;
    d->rate = (int32_t)rate;
    d->version = (int32_t)version;
    d->cutoff = (int32_t)ks_bytes_be16(data + 16);
    adx_coef(d->cutoff, d->rate, &d->coef1, &d->coef2);
    d->total = (int32_t)total;
    d->data_start = (int32_t)(c + 4);
    d->read_offset = c + 4;
    if (version >= 4) {
        // The file stores each channel's newest sample and then its older one, but history holds
        // both channels' newest samples first and their older ones after, hence the crossed
        // offsets.
        d->history[0] = (int16_t)ks_bytes_be16(data + 24);
        d->history[1] = (int16_t)ks_bytes_be16(data + 28);
        d->history[2] = (int16_t)ks_bytes_be16(data + 26);
        d->history[3] = (int16_t)ks_bytes_be16(data + 30);
    }
    adx_read_loop(data, available, c, d);
    return 0;
}

// Only lowers the total, and needs the size of the complete stream, not of a part loaded so far. A
// trailing partial group counts for nothing. With stereo data starting at 36 and a size of 1000,
// 964 / 36 gives 26 groups, so a total of 5000 becomes 832.
int32_t ks_adx_bound(adx_decoder *d, uint64_t size) {
    const uint64_t start = (uint64_t)d->data_start;
    const uint64_t groups = size > start ? (size - start) / ((uint64_t)ADX_FRAME_BYTES * (uint64_t)d->channels) : 0;
    if (groups * ADX_FRAME_SAMPLES < (uint64_t)d->total) d->total = (int32_t)(groups * ADX_FRAME_SAMPLES);
    return d->total;
}

static inline int32_t adx_sample(int32_t scale, int32_t nib, int32_t c1, int32_t c2, int32_t *s1, int32_t *s2) {
    // With scale 100, nibble -3, coefficients 7334 and -3283 and previous samples 1000 and 900,
    // the prediction is 4379300 >> 12 = 1069 and the sample 769. The clamped value is what enters
    // the history, so later predictions build on what was output.
    int32_t v = scale * nib + ((c1 * *s1 + c2 * *s2) >> 12);
    v = v < -32768 ? -32768 : v > 32767 ? 32767 : v;
    *s2 = *s1;
    *s1 = v;
    return v;
}

// One channel's frame: 32 samples, high nibble first. Only the first count
// are written (the stream's last group may be short).
static void adx_decode_frame(adx_decoder *d, const uint8_t *frame, int32_t ch, int16_t *out, int32_t count) {
    // The low 13 bits plus one give a scale of 1 to 8192. The top bit is the end marker, which
    // ks_adx_step tests before it decodes a group.
    const int32_t scale = (int32_t)(ks_bytes_be16(frame) & 0x1FFF) + 1;
    const int32_t c1 = d->coef1, c2 = d->coef2;
    const size_t stride = (size_t)d->channels;
    int32_t s1 = d->history[ch], s2 = d->history[2 + ch];
    // The whole frame is decoded here first, so a short last group cannot write past the caller's
    // PCM.
    int16_t buf[ADX_FRAME_SAMPLES];
    for (int32_t i = 0; i < ADX_FRAME_SAMPLES / 2; i++) {
        int32_t byte = frame[2 + i];
        // The casts through int8_t sign-extend each nibble: byte 0xA3 yields -6, then 3.
        buf[2 * i] = (int16_t)adx_sample(scale, (int32_t)(int8_t)(byte & 0xF0) >> 4, c1, c2, &s1, &s2);
        buf[2 * i + 1] = (int16_t)adx_sample(scale, (int32_t)(int8_t)(byte << 4) >> 4, c1, c2, &s1, &s2);
    }
    for (int32_t i = 0; i < count; i++) out[(size_t)i * stride + (size_t)ch] = buf[i];
    d->history[ch] = (int16_t)s1;
    d->history[2 + ch] = (int16_t)s2;
}

// Both frames of a stereo group at once: the two channels' predictions do not
// depend on each other, so interleaving them lets the processor overlap them.
static void adx_decode_stereo(adx_decoder *d, const uint8_t *group, int16_t *out, int32_t count) {
    const uint8_t *f0 = group, *f1 = group + ADX_FRAME_BYTES;
    const int32_t k0 = (int32_t)(ks_bytes_be16(f0) & 0x1FFF) + 1, k1 = (int32_t)(ks_bytes_be16(f1) & 0x1FFF) + 1;
    const int32_t c1 = d->coef1, c2 = d->coef2;
    int32_t a1 = d->history[0], a2 = d->history[2], b1 = d->history[1], b2 = d->history[3];
    int16_t buf[ADX_FRAME_SAMPLES * 2];
    for (int32_t i = 0; i < ADX_FRAME_SAMPLES / 2; i++) {
        int32_t x = f0[2 + i], y = f1[2 + i];
        // Each input byte pair yields two output frames, first from the high nibbles and then from
        // the low ones, already in channel order so that one memcpy can deliver them.
        buf[4 * i] = (int16_t)adx_sample(k0, (int32_t)(int8_t)(x & 0xF0) >> 4, c1, c2, &a1, &a2);
        buf[4 * i + 1] = (int16_t)adx_sample(k1, (int32_t)(int8_t)(y & 0xF0) >> 4, c1, c2, &b1, &b2);
        buf[4 * i + 2] = (int16_t)adx_sample(k0, (int32_t)(int8_t)(x << 4) >> 4, c1, c2, &a1, &a2);
        buf[4 * i + 3] = (int16_t)adx_sample(k1, (int32_t)(int8_t)(y << 4) >> 4, c1, c2, &b1, &b2);
    }
    memcpy(out, buf, (size_t)count * 2 * sizeof(int16_t));
    d->history[0] = (int16_t)a1;
    d->history[2] = (int16_t)a2;
    d->history[1] = (int16_t)b1;
    d->history[3] = (int16_t)b2;
}

// Can be called again as more bytes arrive: data must still point at the stream's first byte and
// pcm at the first output frame, with room for the whole total. The result is the number of frames
// decoded since opening, not in this call. A negative max_frames means no limit.
int32_t ks_adx_step(adx_decoder *d, const uint8_t *data, size_t available, int final, int16_t *pcm,
                    int32_t max_frames) {
    const uint64_t group_bytes = (uint64_t)ADX_FRAME_BYTES * (uint64_t)d->channels;
    int32_t written = 0;
    while (!d->done) {
        if (d->decoded >= d->total) {
            d->done = 1;
            break;
        }
        // Without final, a missing group only pauses decoding, and the next call resumes at the
        // same offset.
        if ((uint64_t)d->read_offset + group_bytes > available) {
            if (final) d->done = 1;
            break;
        }
        int32_t count = d->total - d->decoded;
        if (count > ADX_FRAME_SAMPLES) count = ADX_FRAME_SAMPLES;
        // Groups are not split. A limit of 100 stops after 96 frames, and a limit below 32 makes
        // no progress unless the last group is short enough to fit.
        if (max_frames >= 0 && written + count > max_frames) break;
        const uint8_t *group = data + d->read_offset;
        int end_marker = 0;
        // A marker in either channel's frame ends the stream before anything of that group is
        // decoded.
        for (int32_t ch = 0; ch < d->channels; ch++)
            if (group[ch * ADX_FRAME_BYTES] & 0x80) end_marker = 1;
        if (end_marker) {
            d->done = 1;
            break;
        }
        int16_t *out = pcm + (size_t)d->decoded * (size_t)d->channels;
        if (d->channels == 2) adx_decode_stereo(d, group, out, count);
        else adx_decode_frame(d, group, 0, out, count);
        d->read_offset += (uint32_t)group_bytes;
        d->decoded += count;
        written += count;
        if (d->decoded >= d->total) d->done = 1;
    }
    return d->decoded;
}

void ks_adx_final(const adx_decoder *d, int32_t *frames, int32_t *loop, int32_t *loop_start,
                  int32_t *loop_end) {
    *frames = d->decoded;
    int32_t start = d->loop_start, end = d->loop_end;
    // A loop end past what was decoded would send the player beyond the PCM:
    // cut it always, not only when decoding stopped early.
    int32_t limit = end < d->decoded ? end : d->decoded;
    // A loop from 1000 to 5000 with 4000 frames decoded becomes 1000 to 4000; with only 900
    // decoded nothing is left to repeat and the loop is dropped.
    if (!d->loop || start >= limit) {
        *loop = 0;
        *loop_start = 0;
        *loop_end = 0;
        return;
    }
    *loop = 1;
    *loop_start = start;
    *loop_end = limit;
}

// On success the caller owns the PCM and releases it with ks_adx_free. After a failure the result
// stays zeroed.
int ks_adx_decode(const uint8_t *data, size_t size, adx_pcm *result, char *err, size_t err_size) {
    memset(result, 0, sizeof *result);
    adx_decoder d;
    if (ks_adx_open(data, size, &d, err, err_size) != 0) return -1;
    // The header's total alone could ask for 256 MiB from 20 bytes.
    if (ks_adx_bound(&d, size) == 0) {
        ks_set_err(err, err_size, "adx end");
        return -1;
    }
    uint64_t bytes = (uint64_t)d.total * (uint64_t)d.channels * sizeof(int16_t);
    int16_t *pcm = (int16_t *)ks_alloc((size_t)bytes);
    if (!pcm) {
        ks_set_err(err, err_size, "adx memory");
        return -1;
    }
    ks_adx_step(&d, data, size, 1, pcm, d.total);
    // An end marker in the very first group leaves nothing decoded even though the bytes sufficed.
    // A later marker leaves the buffer larger than needed, and frames tells how much of it is
    // valid.
    if (d.decoded == 0) {
        ks_free(pcm);
        ks_set_err(err, err_size, "adx end");
        return -1;
    }
    result->channels = d.channels;
    result->rate = d.rate;
    result->pcm = pcm;
    ks_adx_final(&d, &result->frames, &result->loop, &result->loop_start, &result->loop_end);
    return 0;
}

void ks_adx_free(adx_pcm *result) {
    if (!result) return;
    ks_free(result->pcm);
    memset(result, 0, sizeof *result);
}

void ks_aix_free(adx_pcm *result) { ks_adx_free(result); }

// Walks the AIX blocks from the first one after the header: counts stream 0's
// bytes (join == null) or copies them into join. Returns 0, or -1 with a message.
static int aix_walk(const uint8_t *data, size_t size, uint64_t first, uint8_t *join, uint64_t *total,
                    const char **msg) {
    // The cap keeps 8 + len within 32 bits.
    const uint64_t max_len = size < 0xFFFFFFF7u ? (uint64_t)size : 0xFFFFFFF7u;
    *total = 0;
    for (uint64_t p = first; p + 16 <= size;) {
        const uint8_t *b = data + p;
        uint64_t len = ks_bytes_be32(b + 4);
        // The length counts from byte 8 of the block, so at least 8 is needed to cover the fields
        // up to the payload at byte 16.
        if (len < 8 || len > max_len || p + 8 + len > size) {
            *msg = "aix packet";
            return -1;
        }
        if (memcmp(b, "AIXE", 4) == 0) break;
        if (memcmp(b, "AIXP", 4) != 0) {
            *msg = "aix packet";
            return -1;
        }
        // A block length of 2056 leaves room for at most 2048 payload bytes.
        uint64_t dlen = ks_bytes_be16(b + 10);
        if (dlen > len - 8) {
            *msg = "aix packet";
            return -1;
        }
        if (b[8] == 0) {
            if (join) memcpy(join + *total, b + 16, (size_t)dlen);
            *total += dlen;
            // The counting pass enforces this limit before anything is allocated. The copying pass
            // relies on reading the same data to stay within the buffer sized from that count.
            if (*total > AIX_MAX_BYTES) {
                *msg = "aix memory";
                return -1;
            }
        }
        p += 8 + len;
    }
    return 0;
}

// The copyright text every AIX header carries after its first two bytes.
static const uint8_t k_aix_copyright[6] = {0x28, 0x63, 0x29, 0x43, 0x52, 0x49};

int ks_aix_decode(const uint8_t *data, size_t size, adx_pcm *result, char *err, size_t err_size) {
    memset(result, 0, sizeof *result);
    if (!data || size < 16 || memcmp(data, "AIXF", 4) != 0) {
        ks_set_err(err, err_size, "aix header");
        return -1;
    }
    uint64_t h = ks_bytes_be32(data + 4);
    // The upper bound on h also covers the text, which ends at h + 8, where the first block
    // starts.
    if (h < 8 || h > (uint64_t)size - 8 || memcmp(data + h + 2, k_aix_copyright, 6) != 0) {
        ks_set_err(err, err_size, "aix header");
        return -1;
    }
    // The first block needs its full 16-byte head.
    if ((uint64_t)size < h + 24) {
        ks_set_err(err, err_size, "aix track");
        return -1;
    }
    uint64_t total = 0, copied = 0;
    const char *msg = nullptr;
    if (aix_walk(data, size, h + 8, nullptr, &total, &msg) != 0) {
        ks_set_err(err, err_size, "%s", msg);
        return -1;
    }
    if (total == 0) {
        ks_set_err(err, err_size, "aix track");
        return -1;
    }
    uint8_t *join = (uint8_t *)ks_alloc((size_t)total);
    if (!join) {
        ks_set_err(err, err_size, "aix memory");
        return -1;
    }
    if (aix_walk(data, size, h + 8, join, &copied, &msg) != 0 || copied != total) {
        ks_free(join);
        ks_set_err(err, err_size, "aix packet");
        return -1;
    }
    // The decoded PCM is a separate allocation, so the joined stream can be freed whether or not
    // decoding succeeded.
    int rc = ks_adx_decode(join, (size_t)total, result, err, err_size);
    ks_free(join);
    return rc;
}
