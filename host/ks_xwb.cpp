// Wave-bank reading. Banks come from the disc (colour files carry the
// fighters' banks): all bounds are checked in 64-bit arithmetic.
#include "ks_xwb.h"

#include <string.h>

#include "ks_adx.h"
#include "ks_bytes.h"
#include "ks_mem.h"

// Reads a wave bank held in memory and turns one of its entries into interleaved 16-bit samples
// with rate, channel count and loop. ks_xwb_count, ks_xwb_name and ks_xwb_entry start with
// xwb_check, which validates the header and fills an xwb_header whose offsets can then be used
// directly. ks_xwb_entry goes on to check the entry's own format and range before it allocates and
// decodes. The caller owns the samples and releases them with ks_wave_free.
enum {
    XWB_MAX_ENTRIES = 4096,
    XWB_MAX_FRAMES = 16777216,
    XWB_COMPACT_FLAG = 1 << 17,
    ADPCM_BLOCK_FRAMES = 64,
};

// The standard IMA ADPCM step and index tables.
static const int16_t k_ima_step[89] = {
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
    66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878,
    2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845,
    8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086,
    29794, 32767};
// Indexed by the nibble without its sign bit: small changes lower the step, large ones raise it.
static const int8_t k_ima_index[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct xwb_header {
    // The offsets count from the start of the data.
    uint64_t entry_table;  // E
    uint64_t entry_size;
    uint64_t wave_data;    // W
    uint64_t wave_length;
    uint64_t bank_data;    // B
    int32_t count;
};

static int xwb_fail(char *err, size_t err_size, const char *msg) {
    ks_set_err(err, err_size, "%s", msg);
    return -1;
}

static int xwb_check(const uint8_t *data, size_t size, xwb_header *h, char *err, size_t err_size) {
    memset(h, 0, sizeof *h);
    if (!data || size <= 79 || memcmp(data, "WBND", 4) != 0) return xwb_fail(err, err_size, "xwb header");
    uint32_t version = ks_bytes_le32(data + 4);
    if (version != 2 && version != 3) return xwb_fail(err, err_size, "xwb version");
    const uint64_t sz = size;
    // Widened to 64 bits so that the sum of two 32-bit fields from the file cannot wrap and pass
    // the bounds tests.
    uint64_t b = ks_bytes_le32(data + 8), bl = ks_bytes_le32(data + 12);
    uint64_t e = ks_bytes_le32(data + 16);
    uint64_t w = ks_bytes_le32(data + 32), wl = ks_bytes_le32(data + 36);
    // A bank block of at least 40 bytes covers the fields read below and the 16-byte name at
    // offset 8.
    if (bl < 40 || bl > sz || b + bl > sz || wl > sz || w + wl > sz) return xwb_fail(err, err_size, "xwb header");
    const uint8_t *bank = data + b;
    uint32_t flags = ks_bytes_le32(bank), count = ks_bytes_le32(bank + 4), entry_size = ks_bytes_le32(bank + 24);
    // An entry needs 24 bytes because ks_xwb_entry reads up to its offset 23; larger entries are
    // stepped over by their stated size. Three entries of 24 bytes at offset 100 need data of at
    // least 172 bytes. Banks with the compact flag are refused.
    if ((flags & XWB_COMPACT_FLAG) || count > XWB_MAX_ENTRIES || entry_size < 24 || entry_size > sz ||
        e + (uint64_t)count * entry_size > sz)
        return xwb_fail(err, err_size, "xwb header");
    h->entry_table = e;
    h->entry_size = entry_size;
    h->wave_data = w;
    h->wave_length = wl;
    h->bank_data = b;
    h->count = (int32_t)count;
    return 0;
}

int ks_xwb_count(const uint8_t *data, size_t size, int32_t *count, char *err, size_t err_size) {
    xwb_header h;
    // Set first, so a failed read leaves 0; count may be null.
    if (count) *count = 0;
    if (xwb_check(data, size, &h, err, err_size) != 0) return -1;
    if (count) *count = h.count;
    return 0;
}

int ks_xwb_name(const uint8_t *data, size_t size, char *name) {
    xwb_header h;
    // name must have room for 17 bytes, the 16 stored ones and a terminator. On failure it is left
    // empty.
    name[0] = 0;
    if (xwb_check(data, size, &h, nullptr, 0) != 0) return -1;
    memcpy(name, data + h.bank_data + 8, 16);
    name[16] = 0;
    return 0;
}

// samples counts all channels together, so the interleaving carries over. Sixteen-bit input is
// little-endian: bytes 34 12 give 0x1234. Eight-bit input is unsigned around 128: 0 becomes -32768
// and 255 becomes 32512.
static void decode_pcm(const uint8_t *src, int32_t samples, int sixteen, int16_t *out) {
    for (int32_t i = 0; i < samples; i++)
        out[i] = sixteen ? (int16_t)(uint16_t)(src[2 * i] | src[2 * i + 1] << 8)
                         : (int16_t)(((int32_t)src[i] - 128) * 256);
}

// Bits 0 to 2 add a quarter, a half and the whole of the step to a base of one eighth, and bit 3
// makes the change negative. At index 8 the step is 16, so nibble 5 adds 2 + 4 + 16 = 22 and moves
// the index to 12. Both values are clamped, which keeps the next table lookup in range.
static int16_t ima_nibble(int32_t *pred, int32_t *index, int32_t nib) {
    int32_t step = k_ima_step[*index];
    int32_t diff = step >> 3;
    if (nib & 1) diff += step >> 2;
    if (nib & 2) diff += step >> 1;
    if (nib & 4) diff += step;
    int32_t p = (nib & 8) ? *pred - diff : *pred + diff;
    *pred = p < -32768 ? -32768 : p > 32767 ? 32767 : p;
    int32_t ix = *index + k_ima_index[nib & 7];
    *index = ix < 0 ? 0 : ix > 88 ? 88 : ix;
    return (int16_t)*pred;
}

// One block of Xbox ADPCM: a 4-byte header per channel, then groups of four
// bytes per channel, each group eight samples, low nibble first.
static void decode_adpcm_block(const uint8_t *block, int32_t channels, int16_t *out) {
    for (int32_t c = 0; c < channels; c++) {
        const uint8_t *hdr = block + 4 * c;
        // The starting value only seeds the prediction and is not output; the block's 64 frames
        // come from the nibbles.
        int32_t pred = (int16_t)(uint16_t)(hdr[0] | hdr[1] << 8);
        int32_t index = hdr[2] > 88 ? 88 : hdr[2];
        for (int32_t g = 0; g < ADPCM_BLOCK_FRAMES / 8; g++) {
            // In stereo, group 2 of channel 1 starts at 8 + 16 + 4 = 28, and the last group ends
            // at 72, the size of the block.
            const uint8_t *grp = block + 4 * channels + 4 * channels * g + 4 * c;
            for (int32_t k = 0; k < 8; k++) {
                int32_t nib = (k & 1) ? grp[k / 2] >> 4 : grp[k / 2] & 0x0F;
                out[(size_t)(8 * g + k) * (size_t)channels + (size_t)c] = ima_nibble(&pred, &index, nib);
            }
        }
    }
}

static void set_loop(wave_entry *w, uint64_t start, uint64_t length) {
    // An unusable loop leaves both fields at 0. One that runs past the end is cut: 1000 frames
    // with start 900 and length 200 loop over 100.
    if (start >= (uint64_t)w->frames || length == 0) return;
    if (start + length > (uint64_t)w->frames) length = (uint64_t)w->frames - start;
    w->loop_start = (int32_t)start;
    w->loop_length = (int32_t)length;
}

int ks_xwb_entry(const uint8_t *data, size_t size, int32_t n, wave_entry *entry, char *err, size_t err_size) {
    // Leaves pcm null on failure. Samples still held by the entry must be freed before the call,
    // since their pointer is lost here.
    memset(entry, 0, sizeof *entry);
    xwb_header h;
    if (xwb_check(data, size, &h, err, err_size) != 0) return -1;
    if (n < 0 || n >= h.count) return xwb_fail(err, err_size, "xwb entry");
    const uint8_t *e = data + h.entry_table + (uint64_t)n * h.entry_size;
    uint32_t format = ks_bytes_le32(e + 4);
    uint64_t offset = ks_bytes_le32(e + 8), length = ks_bytes_le32(e + 12);
    uint64_t loop_start = ks_bytes_le32(e + 16), loop_length = ks_bytes_le32(e + 20);
    // The low two bits select the codec: 0 is PCM, 1 is ADPCM, and 2 and 3 are refused.
    if (format & 2) return xwb_fail(err, err_size, "xwb codec");
    int adpcm = (format & 3) == 1;
    // Channels sit in bits 2 to 4, the rate in bits 5 to 30 and the sample width in bit 31:
    // 0x80158888 is 16-bit stereo PCM at 44100.
    int32_t channels = (int32_t)((format >> 2) & 7);
    int32_t rate = (int32_t)((format >> 5) & 0x3FFFFFF);
    int sixteen = (format >> 31) & 1;
    if (channels < 1 || channels > 2 || rate == 0 || length == 0 || offset + length > h.wave_length)
        return xwb_fail(err, err_size, "xwb entry");
    // The smallest whole piece in bytes. An ADPCM block has a 4-byte header and 32 data bytes per
    // channel, and the decoder reads it whole, so a partial one is refused. For stereo ADPCM, 7200
    // bytes make 100 blocks or 6400 frames.
    uint64_t unit = adpcm ? 36u * (uint64_t)channels : (uint64_t)channels * (sixteen ? 2u : 1u);
    if (length % unit != 0) return xwb_fail(err, err_size, "xwb entry");
    uint64_t frames = adpcm ? length / unit * ADPCM_BLOCK_FRAMES : length / unit;
    // The limit also keeps frames times channels within 32 bits for decode_pcm.
    if (frames < 1 || frames > XWB_MAX_FRAMES) return xwb_fail(err, err_size, "xwb entry");
    int16_t *pcm = (int16_t *)ks_alloc((size_t)(frames * (uint64_t)channels * sizeof(int16_t)));
    if (!pcm) return xwb_fail(err, err_size, "xwb memory");
    const uint8_t *src = data + h.wave_data + offset;
    if (adpcm) {
        for (uint64_t b = 0; b < length / unit; b++)
            decode_adpcm_block(src + b * unit, channels, pcm + b * ADPCM_BLOCK_FRAMES * (uint64_t)channels);
    } else {
        decode_pcm(src, (int32_t)(frames * (uint64_t)channels), sixteen, pcm);
    }
    entry->channels = channels;
    entry->rate = rate;
    entry->frames = (int32_t)frames;
    entry->pcm = pcm;
    if (loop_length != 0) {
        uint64_t unit_frames = adpcm ? ADPCM_BLOCK_FRAMES : 1;
        // The file gives the loop in bytes. ADPCM positions round down to a block: byte 100 in
        // mono falls in block 2 and becomes frame 128.
        set_loop(entry, loop_start / unit * unit_frames, loop_length / unit * unit_frames);
    }
    return 0;
}

void ks_wave_free(wave_entry *entry) {
    if (!entry) return;
    ks_free(entry->pcm);
    // Clears the pointer, so a second call does not free the same samples again.
    memset(entry, 0, sizeof *entry);
}
