// Wave banks: ADPCM and PCM decoding, header and entry refusals, loops.
#include <gtest/gtest.h>
#include <string.h>

#include "fixtures/fx_sound.h"
#include "ks_xwb.h"

// Builds wave banks in memory, reads them back through ks_xwb_count, ks_xwb_entry and ks_xwb_name,
// and checks samples, loops and refusals against values worked out by hand. Tests describe waves
// in a fx_wbnd_format, turn it into bytes with fx_wbnd, and for refusals overwrite single fields
// afterwards. ADPCM waves start here as zeroed blocks of 36 bytes per channel, a 4-byte head and
// 64 nibbles, which tests then patch. An entry that was read owns its samples until ks_wave_free.
static fx_wave adpcm_wave(int channels, int blocks) {
    fx_wave w;
    w.codec = 1;
    w.channels = channels;
    w.data.assign((size_t)36 * channels * blocks, 0);
    return w;
}

// Overwrites four bytes already in the bank, lowest byte first as the format stores them; the bank
// must reach at least to at + 4.
static void put_le32(fx_bytes &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> (8 * i));
}

// Covers the frame count, the nibble order, the limit on the step index and the clamping of the
// sums.
TEST(Xwb, AdpcmFrameCountAndHandVector) {
    fx_wbnd_format s;
    s.waves.push_back(adpcm_wave(2, 10));  // 720 bytes
    fx_wave mono = adpcm_wave(1, 1);
    // The low nibble comes first. From predictor 0 and step 7, nibble 7 adds 0 + 7 + 3 + 1 = 11;
    // the step grows to 16 and the next 7 adds 30, giving 41. Then 0xF at step 34 takes off 63 for
    // -22, and 0 at step 73 adds 9 for -13.
    mono.data[4] = 0x77;  // first group, samples 0 and 1
    mono.data[5] = 0x0F;  // samples 2 and 3
    s.waves.push_back(mono);
    fx_wave big_index = mono;
    big_index.data[2] = 120;  // acts as 88
    s.waves.push_back(big_index);
    fx_wave index_88 = mono;
    index_88.data[2] = 88;
    s.waves.push_back(index_88);
    fx_bytes bank = fx_wbnd(s);

    int32_t count = 0;
    ASSERT_EQ(ks_xwb_count(bank.data(), bank.size(), &count, nullptr, 0), 0);
    EXPECT_EQ(count, 4);
    wave_entry e;
    ASSERT_EQ(ks_xwb_entry(bank.data(), bank.size(), 0, &e, nullptr, 0), 0);
    // 720 bytes are ten stereo blocks of 72, each giving 64 frames.
    EXPECT_EQ(e.frames, 640);
    EXPECT_EQ(e.channels, 2);
    ks_wave_free(&e);
    EXPECT_EQ(e.pcm, nullptr);

    ASSERT_EQ(ks_xwb_entry(bank.data(), bank.size(), 1, &e, nullptr, 0), 0);
    ASSERT_EQ(e.frames, 64);
    EXPECT_EQ(e.pcm[0], 11);
    EXPECT_EQ(e.pcm[1], 41);
    EXPECT_EQ(e.pcm[2], -22);
    EXPECT_EQ(e.pcm[3], -13);
    ks_wave_free(&e);

    wave_entry a, b;
    ASSERT_EQ(ks_xwb_entry(bank.data(), bank.size(), 2, &a, nullptr, 0), 0);
    ASSERT_EQ(ks_xwb_entry(bank.data(), bank.size(), 3, &b, nullptr, 0), 0);
    EXPECT_EQ(memcmp(a.pcm, b.pcm, 64 * 2), 0);
    // Guards the comparison above: were the index ignored, both waves would match each other and
    // also start with 11.
    EXPECT_NE(a.pcm[0], 11);
    ks_wave_free(&a);
    ks_wave_free(&b);

    // A predictor at either end of the range with the largest step: the
    // sums saturate at 32767 and -32768 instead of wrapping.
    fx_wbnd_format edges;
    fx_wave loud = adpcm_wave(1, 1);
    loud.data[0] = 0xFF;  // predictor 32767
    loud.data[1] = 0x7F;
    loud.data[2] = 88;
    loud.data[4] = 0x07;  // +7, then 0
    fx_wave quiet = loud;
    quiet.data[0] = 0x00;  // predictor -32768
    quiet.data[1] = 0x80;
    quiet.data[4] = 0x0F;  // -7, then 0
    edges.waves = {loud, quiet};
    fx_bytes eb = fx_wbnd(edges);
    // The largest step is 32767, so nibble 7 moves by 61436 and both sums hit their limit. Nibble
    // 0 still adds an eighth of the step, 4095: the loud wave stays at the top, while the quiet
    // one rises from -32768.
    const int16_t want[2][2] = {{32767, 32767}, {-32768, -32768 + 4095}};
    for (int k = 0; k < 2; k++) {
        ASSERT_EQ(ks_xwb_entry(eb.data(), eb.size(), k, &e, nullptr, 0), 0);
        EXPECT_EQ(e.pcm[0], want[k][0]) << k;
        EXPECT_EQ(e.pcm[1], want[k][1]) << k;
        ks_wave_free(&e);
    }
}

// 8-bit samples are unsigned around 0x80 and are scaled by 256, so 0xFF becomes 127 * 256 = 32512
// and full scale is not reached. 16-bit samples are little-endian and pass unchanged, with the
// channels interleaved.
TEST(Xwb, Pcm) {
    fx_wbnd_format s;
    fx_wave w8;
    w8.sixteen = 0;
    w8.data = {0x80, 0x00, 0xFF};
    fx_wave w16;
    w16.channels = 2;
    w16.data = {0x34, 0x12, 0xFF, 0xFF};
    s.waves = {w8, w16};
    fx_bytes bank = fx_wbnd(s);
    wave_entry e;
    ASSERT_EQ(ks_xwb_entry(bank.data(), bank.size(), 0, &e, nullptr, 0), 0);
    ASSERT_EQ(e.frames, 3);
    EXPECT_EQ(e.pcm[0], 0);
    EXPECT_EQ(e.pcm[1], -32768);
    EXPECT_EQ(e.pcm[2], 32512);
    EXPECT_EQ(e.rate, 22050);
    ks_wave_free(&e);
    ASSERT_EQ(ks_xwb_entry(bank.data(), bank.size(), 1, &e, nullptr, 0), 0);
    ASSERT_EQ(e.frames, 1);
    EXPECT_EQ(e.pcm[0], 0x1234);
    EXPECT_EQ(e.pcm[1], -1);
    ks_wave_free(&e);
}

// One good bank with a single 8-byte wave is patched once per case, and the text shows which stage
// refused: header, version, codec or entry.
TEST(Xwb, Refusals) {
    fx_wbnd_format s;
    fx_wave w;
    w.data.assign(8, 0);
    s.waves = {w};
    struct Case { const char *what; void (*patch)(fx_bytes &); int32_t n; const char *msg; };
    // Sizes and counts are tried one step outside their limits: 79 bytes, 39 of bank data, entries
    // of 23, 4097 entries, 9 bytes of an 8-byte wave. A bank offset of 0xFFFFFFF0 plus its length
    // would wrap to a small number in 32 bits, so the range check must not add in that width. The
    // mask 0xE3 clears the three channel bits and leaves the codec bits below them alone.
    const Case cases[] = {
        {"signature", [](fx_bytes &b) { b[0] = 'X'; }, 0, "xwb header"},
        {"too small", [](fx_bytes &b) { b.resize(79); }, 0, "xwb header"},
        {"version 1", [](fx_bytes &b) { b[4] = 1; }, 0, "xwb version"},
        {"compact", [](fx_bytes &b) { b[FX_WBND_BANK + 2] = 2; }, 0, "xwb header"},
        {"bank data past end", [](fx_bytes &b) { put_le32(b, 8, 0xFFFFFFF0u); }, 0, "xwb header"},
        {"wave data past end", [](fx_bytes &b) { put_le32(b, 36, 0xFFFFFFF0u); }, 0, "xwb header"},
        {"wave data offset past end", [](fx_bytes &b) { put_le32(b, 32, 0xFFFFFFF0u); }, 0, "xwb header"},
        {"bank data of 39 bytes", [](fx_bytes &b) { put_le32(b, 12, 39); }, 0, "xwb header"},
        {"entry size 23", [](fx_bytes &b) { put_le32(b, FX_WBND_BANK + 24, 23); }, 0, "xwb header"},
        {"count 4097", [](fx_bytes &b) { put_le32(b, FX_WBND_BANK + 4, 4097); }, 0, "xwb header"},
        {"codec bit 1", [](fx_bytes &b) { b[FX_WBND_ENTRIES + 4] |= 2; }, 0, "xwb codec"},
        {"channels 0", [](fx_bytes &b) { b[FX_WBND_ENTRIES + 4] &= 0xE3; }, 0, "xwb entry"},
        {"length 0", [](fx_bytes &b) { put_le32(b, FX_WBND_ENTRIES + 12, 0); }, 0, "xwb entry"},
        {"length past data", [](fx_bytes &b) { put_le32(b, FX_WBND_ENTRIES + 12, 9); }, 0, "xwb entry"},
        {"odd 16-bit length", [](fx_bytes &b) { put_le32(b, FX_WBND_ENTRIES + 12, 7); }, 0, "xwb entry"},
        {"n = count", [](fx_bytes &) {}, 1, "xwb entry"},
        {"n negative", [](fx_bytes &) {}, -1, "xwb entry"},
    };
    for (const Case &c : cases) {
        fx_bytes b = fx_wbnd(s);
        c.patch(b);
        wave_entry e;
        char err[32] = "";
        EXPECT_EQ(ks_xwb_entry(b.data(), b.size(), c.n, &e, err, sizeof err), -1) << c.what;
        EXPECT_STREQ(err, c.msg) << c.what;
        // A refused read still clears the entry, so a caller that looks at it finds no samples and
        // no frames.
        EXPECT_EQ(e.pcm, nullptr);
        EXPECT_EQ(e.frames, 0);
    }
    fx_wbnd_format adpcm;
    fx_wave a = adpcm_wave(1, 1);
    // One byte short of a mono block, so the wave holds no whole block to decode.
    a.data.resize(35);
    adpcm.waves = {a};
    fx_bytes b = fx_wbnd(adpcm);
    wave_entry e;
    char err[32] = "";
    EXPECT_EQ(ks_xwb_entry(b.data(), b.size(), 0, &e, err, sizeof err), -1);
    EXPECT_STREQ(err, "xwb entry");
}

TEST(Xwb, EntryTableProductIs64Bit) {
    // 4096 entries of 1 MiB in a 1 MiB bank: the product wraps to 0 in 32 bits.
    fx_wbnd_format s;
    fx_wave w;
    w.data.assign(8, 0);
    s.waves = {w};
    fx_bytes b = fx_wbnd(s);
    // The file really is 1 MiB, so a table size that wrapped to 0 would fit and the count would be
    // accepted.
    b.resize(0x100000, 0);
    put_le32(b, FX_WBND_BANK + 4, 4096);
    put_le32(b, FX_WBND_BANK + 24, 0x100000);
    int32_t count = -1;
    char err[32] = "";
    EXPECT_EQ(ks_xwb_count(b.data(), b.size(), &count, err, sizeof err), -1);
    EXPECT_STREQ(err, "xwb header");
    // Starts at -1 and must come back as 0: a failure sets the count too.
    EXPECT_EQ(count, 0);
}

// A bank stores loops in bytes and the entry gives them in frames. In ADPCM only whole blocks
// count: at 36 bytes a block, start 40 is block 1 or frame 64, and length 100 is 2 blocks or 128
// frames. Elsewhere the bytes are divided by the frame size, so 400 bytes of 16-bit mono are 200
// frames, cut to the 50 left after the start. A dropped loop has both values 0.
TEST(Xwb, Loops) {
    struct Case { int codec, channels, sixteen, blocks_or_frames; uint32_t ls, ll; int32_t want_s, want_l; };
    const Case cases[] = {
        {1, 2, 1, 10, 72 * 3, 72 * 4, 192, 256},  // ADPCM: blocks of 72 bytes
        {1, 1, 1, 10, 40, 100, 64, 128},          // partial blocks round down
        {0, 2, 1, 100, 40, 80, 10, 20},           // 16-bit stereo: 4 bytes a frame
        {0, 1, 0, 100, 30, 20, 30, 20},           // 8-bit mono
        {0, 1, 1, 100, 200, 10, 0, 0},            // start past the last frame: dropped
        {0, 1, 1, 100, 100, 400, 50, 50},         // too long: cut
        {0, 1, 1, 100, 10, 1, 0, 0},              // length rounds to 0: dropped
    };
    for (const Case &c : cases) {
        fx_wbnd_format s;
        fx_wave w;
        // The last count means blocks for ADPCM and frames for PCM, so each codec sizes its data
        // its own way.
        if (c.codec == 1) {
            w = adpcm_wave(c.channels, c.blocks_or_frames);
        } else {
            w.channels = c.channels;
            w.sixteen = c.sixteen;
            w.data.assign((size_t)c.blocks_or_frames * c.channels * (c.sixteen ? 2 : 1), 0);
        }
        w.loop_start = c.ls;
        w.loop_length = c.ll;
        s.waves = {w};
        fx_bytes b = fx_wbnd(s);
        wave_entry e;
        ASSERT_EQ(ks_xwb_entry(b.data(), b.size(), 0, &e, nullptr, 0), 0);
        EXPECT_EQ(e.loop_start, c.want_s) << c.codec << " " << c.ls << "+" << c.ll;
        EXPECT_EQ(e.loop_length, c.want_l) << c.codec << " " << c.ls << "+" << c.ll;
        ks_wave_free(&e);
    }
}

// A name that fills all 16 bytes has no terminator in the bank, so the reader must add one and the
// buffer needs 17 bytes.
TEST(Xwb, NameOfSixteenCharacters) {
    fx_wbnd_format s;
    memcpy(s.name, "ABCDEFGHIJKLMNOP", 16);
    fx_bytes b = fx_wbnd(s);
    char name[17];
    // Filled with z so that a terminator the reader failed to write cannot be there by luck.
    memset(name, 'z', sizeof name);
    ASSERT_EQ(ks_xwb_name(b.data(), b.size(), name), 0);
    EXPECT_STREQ(name, "ABCDEFGHIJKLMNOP");
    // With a broken signature the call fails and empties the name, so the one read before does not
    // linger.
    b[0] = 'X';
    EXPECT_EQ(ks_xwb_name(b.data(), b.size(), name), -1);
    EXPECT_STREQ(name, "");
}
