// ADX and AIX decoding: coefficients, the frame rule, header refusals, loops,
// incremental against whole decoding, and AIX joining.
#include <gtest/gtest.h>
#include <malloc.h>
#include <string.h>

#include "fixtures/fx_sound.h"
#include "ks_adx.h"

// Builds small ADX and AIX streams in memory, decodes them, and compares samples, frame counts,
// loop points and error texts with values worked out by hand or with a second decode. The refusal
// tests take a good stream and change a few bytes so that one rule fails, then expect -1, the
// error text and a null pcm. Whole decodes hand back a buffer that the test frees before it uses
// the result again; the stepwise tests open a decoder, feed it a growing prefix of the stream and
// own the pcm buffer themselves. Where sample values don't matter, frames carry these sixteen zero
// bytes, which add nothing to the prediction.
static const uint8_t k_zero_nibbles[16] = {0};

// A stream of frames with the given header, each channel's frame scale 0 and
// silent nibbles, frames_total frames in groups of 32.
static fx_bytes silent_stream(fx_adx_format s, uint32_t groups) {
    fx_bytes b = fx_adx_header(s);
    // A group is one frame for each channel in turn and yields 32 samples per channel, so 4 groups
    // hold 128 frames whether the stream is mono or stereo.
    for (uint32_t g = 0; g < groups; g++)
        for (int c = 0; c < s.channels; c++) fx_adx_frame(b, 0, k_zero_nibbles);
    return b;
}

// The coefficients are fixed point with 4096 standing for 1, and c2 is the negated square of half
// of c1: for 500 Hz at 44100, 7334 / 2 = 3667 and 3667 * 3667 / 4096 is about 3283. Cutoff 0 gives
// 2 and -1 at either rate, which the sample tests below use because the results can be worked out
// by hand.
TEST(AdxCoef, Table) {
    struct { int32_t cutoff, rate; int16_t c1, c2; } cases[] = {
        {500, 44100, 7334, -3283}, {500, 48000, 7400, -3342}, {500, 32000, 7034, -3020},
        {0, 44100, 8192, -4096}, {0, 8000, 8192, -4096},
    };
    for (auto &c : cases) {
        int16_t c1 = 0, c2 = 0;
        ASSERT_EQ(ks_adx_coef(c.cutoff, c.rate, &c1, &c2), 0);
        EXPECT_EQ(c1, c.c1) << c.cutoff << "/" << c.rate;
        EXPECT_EQ(c2, c.c2) << c.cutoff << "/" << c.rate;
    }
    int16_t a, b;
    // A rate of 0, a negative cutoff and a null output on either side are each refused with -1.
    // The last two calls use a cutoff and rate that succeed above, so only the null pointer can be
    // the cause.
    EXPECT_EQ(ks_adx_coef(500, 0, &a, &b), -1);
    EXPECT_EQ(ks_adx_coef(-1, 44100, &a, &b), -1);
    EXPECT_EQ(ks_adx_coef(500, 44100, nullptr, &b), -1);
    EXPECT_EQ(ks_adx_coef(500, 44100, &a, nullptr), -1);
}

// Pins the order of the nibbles, their sign and the scale rule at once.
TEST(AdxDecode, HandVector) {
    fx_adx_format s;
    // With cutoff 0 the prediction is 2 * latest - previous, so no rounding enters the expected
    // values.
    s.cutoff = 0;
    s.total = 32;
    fx_bytes b = fx_adx_header(s);
    // The high nibble comes first: 1, 2, -1, 0, then zeros. The stored scale 0 multiplies by 1, so
    // the samples are 1, then 2 + 2 * 1 = 4, then -1 + 2 * 4 - 1 = 6, then 0 + 2 * 6 - 4 = 8, and
    // from there the line rises by 2.
    uint8_t nib[16] = {0x12, 0xF0};
    fx_adx_frame(b, 0x0000, nib);
    adx_pcm r;
    ASSERT_EQ(ks_adx_decode(b.data(), b.size(), &r, nullptr, 0), 0);
    ASSERT_EQ(r.frames, 32);
    // coef (8192, -4096): each sample continues the line of the two before.
    const int16_t want[] = {1, 4, 6, 8, 10, 12, 14, 16};
    for (int i = 0; i < 8; i++) EXPECT_EQ(r.pcm[i], want[i]) << i;
    ks_adx_free(&r);
    // Freeing also clears the pointer, so a stale result cannot be mistaken for a live one.
    EXPECT_EQ(r.pcm, nullptr);
}

// Two rules that act on the first sample: the clamp to 16 bits, and the history that a version 4
// header supplies in place of zeros.
TEST(AdxDecode, ClampsAndHistorySeeds) {
    fx_adx_format s;
    s.cutoff = 0;
    s.total = 32;
    fx_bytes b = fx_adx_header(s);
    // The first nibble is 7 and the scale 0x1FFF multiplies by 0x2000, so the sum is 7 * 8192 =
    // 57344, which must stop at 32767 instead of wrapping to a negative sample.
    uint8_t nib[16] = {0x70};
    fx_adx_frame(b, 0x1FFF, nib);
    adx_pcm r;
    ASSERT_EQ(ks_adx_decode(b.data(), b.size(), &r, nullptr, 0), 0);
    EXPECT_EQ(r.pcm[0], 32767);
    ks_adx_free(&r);

    fx_adx_format v4 = s;
    v4.version = 4;
    v4.history[0] = 100;  // latest
    v4.history[2] = 50;   // previous
    fx_bytes b4 = fx_adx_header(v4);
    // Zero nibbles leave only the prediction, so the output shows the seeds directly: 150 from the
    // header's two values, then 2 * 150 - 100 = 200 once the first decoded sample has joined the
    // history.
    fx_adx_frame(b4, 0, k_zero_nibbles);
    ASSERT_EQ(ks_adx_decode(b4.data(), b4.size(), &r, nullptr, 0), 0);
    EXPECT_EQ(r.pcm[0], 150);  // 2 * 100 - 50
    EXPECT_EQ(r.pcm[1], 200);
    ks_adx_free(&r);
}

// One header rule is broken per case. The text matters as well as the -1, since unsupported flags
// report "adx key" and every other case "adx header".
TEST(AdxDecode, HeaderRefusals) {
    struct Case { const char *what; int (*patch)(fx_bytes &); const char *msg; };
    fx_adx_format s;
    s.total = 32;
    // The patches write big-endian fields: the header offset c at 2, encoding at 4, block size at
    // 5, bits at 6, channels at 7, rate at 8, total at 12, version at 18 and flags at 19. Limits
    // are hit one step outside: total 67108865 is 2^26 + 1, and version 4 with c 27 is one below
    // the accepted 28. The cases that shorten the stream to 19 or 31 bytes also lower c to 16, so
    // that a large c is not what refuses the 31-byte one.
    const Case cases[] = {
        {"signature", [](fx_bytes &b) { b[0] = 0x81; return 0; }, "adx header"},
        {"c 15", [](fx_bytes &b) { b[2] = 0; b[3] = 15; return 0; }, "adx header"},
        {"shorter than c+4", [](fx_bytes &b) { b.resize(40); return 0; }, "adx header"},
        {"shorter than 20", [](fx_bytes &b) { b[3] = 16; b.resize(19); return 0; }, "adx header"},
        {"encoding 2", [](fx_bytes &b) { b[4] = 2; return 0; }, "adx header"},
        {"block 17", [](fx_bytes &b) { b[5] = 17; return 0; }, "adx header"},
        {"8 bits", [](fx_bytes &b) { b[6] = 8; return 0; }, "adx header"},
        {"channels 0", [](fx_bytes &b) { b[7] = 0; return 0; }, "adx header"},
        {"channels 3", [](fx_bytes &b) { b[7] = 3; return 0; }, "adx header"},
        {"rate 0", [](fx_bytes &b) { memset(&b[8], 0, 4); return 0; }, "adx header"},
        {"total 0", [](fx_bytes &b) { memset(&b[12], 0, 4); return 0; }, "adx header"},
        {"total 67108865", [](fx_bytes &b) { b[12] = 4; b[13] = 0; b[14] = 0; b[15] = 1; return 0; }, "adx header"},
        {"v4 31 bytes", [](fx_bytes &b) { b[18] = 4; b[3] = 16; b.resize(31); return 0; }, "adx header"},
        {"v4 c 27", [](fx_bytes &b) { b[18] = 4; b[3] = 27; return 0; }, "adx header"},
        {"v4 flags 8", [](fx_bytes &b) { b[18] = 4; b[19] = 8; return 0; }, "adx key"},
    };
    for (const Case &c : cases) {
        // A fresh stream for each case, because the patches change it in place.
        fx_bytes b = silent_stream(s, 1);
        c.patch(b);
        adx_pcm r;
        char err[64] = "";
        EXPECT_EQ(ks_adx_decode(b.data(), b.size(), &r, err, sizeof err), -1) << c.what;
        EXPECT_STREQ(err, c.msg) << c.what;
        EXPECT_EQ(r.pcm, nullptr);
    }
    fx_adx_format v4 = s;
    v4.version = 4;
    // The counterpart to the flags 8 case: 7 is still accepted, so version 4 flags are refused
    // from 8 up and not whenever they are set.
    v4.flags = 7;
    fx_bytes ok = silent_stream(v4, 1);
    adx_pcm r;
    EXPECT_EQ(ks_adx_decode(ok.data(), ok.size(), &r, nullptr, 0), 0);
    ks_adx_free(&r);
}

// Loop fields that cannot be used are dropped while the decode still succeeds; a loop never makes
// the stream a refusal. The end is first cut to the decoded frames and then compared with the
// start, which is why 128 to 500 is dropped but 10 to 500 becomes 10 to 128.
TEST(AdxDecode, LoopHeaders) {
    struct Case {
        int version; uint16_t c; uint32_t start, end; int want_loop; int32_t want_start, want_end;
    };
    // 4 groups: 128 frames decoded.
    const Case cases[] = {
        {3, 44, 10, 100, 1, 10, 100},
        {5, 44, 10, 100, 1, 10, 100},
        {4, 56, 10, 100, 1, 10, 100},
        {3, 43, 10, 100, 0, 0, 0},          // c too small for loop fields
        {4, 55, 10, 100, 0, 0, 0},
        {3, 44, 0x80000001u, 100, 0, 0, 0}, // negative start
        {3, 44, 100, 100, 0, 0, 0},         // start not below end
        {3, 44, 10, 500, 1, 10, 128},       // end cut to decoded
        {3, 44, 128, 500, 0, 0, 0},         // start at decoded: dropped
        {3, 44, 10, 0x90000000u, 1, 10, 128}, // an end past 2^31 is cut like any other
    };
    for (const Case &c : cases) {
        fx_adx_format s;
        s.version = c.version;
        s.header_offset = c.c;
        s.total = 128;
        s.loop = 1;
        s.loop_start = c.start;
        s.loop_end = c.end;
        fx_bytes b = fx_adx_header(s);
        // A short header cannot carry the loop fields: write them where the
        // version would read them if the stream were long enough.
        if (b.size() < 64) b.resize(64, 0);
        // Version 4 keeps the loop fields 12 bytes later than the other versions. From the flag,
        // the start lies 6 bytes on and the end 14, so version 3 has them at 28 and 36 and version
        // 4 at 40 and 48, both big-endian.
        size_t flag_at = c.version == 4 ? 34 : 22;
        b[flag_at] = 0; b[flag_at + 1] = 1;
        for (int i = 0; i < 4; i++) {
            b[flag_at + 6 + i] = (uint8_t)(c.start >> (24 - 8 * i));
            b[flag_at + 14 + i] = (uint8_t)(c.end >> (24 - 8 * i));
        }
        // Cuts the header back to exactly c + 4 bytes, where the first frame must begin. Without
        // this the padding to 64 bytes would be read as frame data.
        b.resize(c.c + 4);
        for (int g = 0; g < 4; g++) fx_adx_frame(b, 0, k_zero_nibbles);
        adx_pcm r;
        ASSERT_EQ(ks_adx_decode(b.data(), b.size(), &r, nullptr, 0), 0) << c.version << " " << c.c;
        EXPECT_EQ(r.frames, 128);
        EXPECT_EQ(r.loop, c.want_loop) << c.version << " c=" << c.c << " start=" << c.start;
        EXPECT_EQ(r.loop_start, c.want_start);
        EXPECT_EQ(r.loop_end, c.want_end);
        ks_adx_free(&r);
    }
}

// The frame count is the smallest of what the header announces, what is present and what comes
// before an end marker.
TEST(AdxDecode, FrameCountsAndEndMarker) {
    fx_adx_format s;
    s.channels = 2;
    s.total = 100;
    // Four groups hold 128 frames but the header says 100, so the last group gives only 4 of its
    // 32.
    fx_bytes b = silent_stream(s, 4);
    adx_pcm r;
    ASSERT_EQ(ks_adx_decode(b.data(), b.size(), &r, nullptr, 0), 0);
    EXPECT_EQ(r.frames, 100);
    EXPECT_EQ(r.channels, 2);
    ks_adx_free(&r);

    s.total = 128;
    fx_bytes m = silent_stream(s, 1);
    fx_adx_end_marker(m, 2);
    // Good frames after the marker must stay unread: decoding them would give 96 frames instead of
    // 32.
    for (int g = 0; g < 2; g++)
        for (int c = 0; c < 2; c++) fx_adx_frame(m, 0, k_zero_nibbles);
    ASSERT_EQ(ks_adx_decode(m.data(), m.size(), &r, nullptr, 0), 0);
    EXPECT_EQ(r.frames, 32);
    ks_adx_free(&r);

    // A marker before the first frame leaves nothing to play, and that is an error, not an empty
    // result.
    fx_bytes none = fx_adx_header(s);
    fx_adx_end_marker(none, 2);
    char err[32] = "";
    EXPECT_EQ(ks_adx_decode(none.data(), none.size(), &r, err, sizeof err), -1);
    EXPECT_STREQ(err, "adx end");
}

// Feeding the stream in pieces must give the same bytes as one call, whatever the size of the
// pieces. The non-zero history and two channels make any lost or repeated state show in the
// samples.
TEST(AdxDecode, IncrementalEqualsWhole) {
    fx_adx_format s;
    s.channels = 2;
    s.version = 4;
    s.history[0] = 300;
    s.history[3] = -200;
    std::vector<int16_t> sig = fx_signal(1000, 2, 97, 12000);
    fx_bytes b = fx_adx_encode(s, sig.data(), 1000);
    adx_pcm whole;
    ASSERT_EQ(ks_adx_decode(b.data(), b.size(), &whole, nullptr, 0), 0);
    ASSERT_EQ(whole.frames, 1000);
    // A frame is 18 bytes and a stereo group 36, so the sizes fall on and one byte short of both;
    // 1 also stops inside the header, and 4096 passes the whole stream at once.
    for (size_t chunk : {1, 17, 18, 35, 36, 4096}) {
        adx_decoder d;
        // Opening needs only the start of the stream, at most 64 bytes here, and tells the total
        // needed to size the buffer.
        ASSERT_EQ(ks_adx_open(b.data(), b.size() < 64 ? b.size() : 64, &d, nullptr, 0), 0);
        // The filler 0x5555 makes a sample that was never written differ from the whole decode.
        std::vector<int16_t> pcm((size_t)d.total * d.channels, 0x5555);
        size_t have = 0;
        while (!d.done) {
            have = have + chunk > b.size() ? b.size() : have + chunk;
            // Each step gets the stream from its beginning with the length available so far, not
            // just the new piece. The flag after the length says that no more will come, and -1
            // sets no frame limit.
            ks_adx_step(&d, b.data(), have, have == b.size(), pcm.data(), -1);
            // With everything handed over another step could bring nothing new; leaving here keeps
            // a decoder that fails to finish from looping for ever, and the check of done below
            // reports it.
            if (have == b.size()) break;
        }
        int32_t frames, loop, ls, le;
        ks_adx_final(&d, &frames, &loop, &ls, &le);
        ASSERT_EQ(frames, 1000) << chunk;
        EXPECT_EQ(d.done, 1);
        EXPECT_EQ(memcmp(pcm.data(), whole.pcm, pcm.size() * 2), 0) << chunk;
    }
    ks_adx_free(&whole);
}

TEST(AdxDecode, StepLimitNeverExceeded) {
    fx_adx_format s;
    s.total = 200;
    fx_bytes b = silent_stream(s, 7);
    adx_decoder d;
    ASSERT_EQ(ks_adx_open(b.data(), b.size(), &d, nullptr, 0), 0);
    std::vector<int16_t> pcm(200);
    // Only whole groups are decoded under a limit: two make 64, a third would make 96 and pass 70.
    // The return value counts from the start of the stream, so the next call gives 200, not 136.
    EXPECT_EQ(ks_adx_step(&d, b.data(), b.size(), 1, pcm.data(), 70), 64);
    EXPECT_EQ(d.done, 0);
    // The seven groups hold 224 frames while the buffer has room for 200, so the last group must
    // be cut to 8 frames.
    EXPECT_EQ(ks_adx_step(&d, b.data(), b.size(), 1, pcm.data(), -1), 200);
    EXPECT_EQ(d.done, 1);
}

// A 20-byte header announcing the most frames a header may (2^26, stereo:
// 256 MiB of samples): the buffer follows the frame groups that are present.
static const uint8_t k_huge_total_header[20] = {0x80, 0x00, 0x00, 0x10, 3,    18,   4, 2,    0x00, 0x00,
                                               0xAC, 0x44, 0x04, 0x00, 0x00, 0x00, 0x01, 0xF4, 3, 0};

// Bytes the C library holds in separately mapped blocks: where any
// allocation of more than a few hundred KiB lands.
static size_t mapped_bytes() { return mallinfo2().hblkhd; }

// A header's total is only a claim, so memory must follow the data that came with it.
TEST(AdxDecode, HeaderTotalIsBoundedByTheFramesPresent) {
    fx_bytes header(k_huge_total_header, k_huge_total_header + sizeof k_huge_total_header);
    fx_bytes one_group = header;
    fx_adx_frame(one_group, 0, k_zero_nibbles);
    fx_adx_frame(one_group, 0, k_zero_nibbles);
    struct {
        const char *what;
        fx_bytes data;
        int aix;
        int32_t frames;  // -1: refused with "adx end"
    } cases[] = {
        {"header alone", header, 0, -1},
        {"one frame group", one_group, 0, 32},
        {"one frame group in an AIX", fx_aix_file({one_group}, 100), 1, 32},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = mapped_bytes();
        adx_pcm r;
        char err[32] = "";
        int rc = c.aix ? ks_aix_decode(c.data.data(), c.data.size(), &r, err, sizeof err)
                       : ks_adx_decode(c.data.data(), c.data.size(), &r, err, sizeof err);
        // Measured while r still holds its samples, so the output buffer counts. 32 stereo frames
        // need 128 bytes; a buffer sized from the header would add 256 MiB and pass the 1 MiB
        // bound.
        EXPECT_LT(mapped_bytes() - before, (size_t)1 << 20);
        if (c.frames < 0) {
            EXPECT_EQ(rc, -1);
            EXPECT_STREQ(err, "adx end");
            continue;
        }
        ASSERT_EQ(rc, 0) << err;
        EXPECT_EQ(r.frames, c.frames);
        EXPECT_EQ(r.channels, 2);
        ks_adx_free(&r);
    }
}

// AIX: stream 0 only, and the refusals.
static fx_bytes two_stream_aix(fx_bytes *first) {
    fx_adx_format s;
    s.total = 300;
    // Both streams have the same length and format, so only the samples can tell which one was
    // decoded.
    std::vector<int16_t> a = fx_signal(300, 1, 50, 8000), b = fx_signal(300, 1, 13, 20000);
    *first = fx_adx_encode(s, a.data(), 300);
    fx_bytes second = fx_adx_encode(s, b.data(), 300);
    return fx_aix_file({*first, second}, 100);
}

TEST(AixDecode, TakesStreamZeroOnly) {
    fx_bytes first;
    fx_bytes aix = two_stream_aix(&first);
    adx_pcm want, got;
    // The reference is the first stream decoded on its own, before it was packed into the AIX.
    ASSERT_EQ(ks_adx_decode(first.data(), first.size(), &want, nullptr, 0), 0);
    char err[32] = "";
    ASSERT_EQ(ks_aix_decode(aix.data(), aix.size(), &got, err, sizeof err), 0) << err;
    ASSERT_EQ(got.frames, want.frames);
    EXPECT_EQ(memcmp(got.pcm, want.pcm, (size_t)want.frames * 2), 0);
    ks_aix_free(&got);
    // Without its end block, or with fewer than 16 bytes after the last
    // packet, the walk ends there and the same stream comes out.
    for (size_t tail : {0, 10}) {
        fx_bytes cut = aix;
        cut.resize(cut.size() - 16);  // the end block
        // The filler is the letter A, with which a packet's tag begins, so ten stray bytes must be
        // left alone for being too few and not for looking wrong.
        cut.resize(cut.size() + tail, 0x41);
        ASSERT_EQ(ks_aix_decode(cut.data(), cut.size(), &got, err, sizeof err), 0) << tail << " " << err;
        ASSERT_EQ(got.frames, want.frames);
        EXPECT_EQ(memcmp(got.pcm, want.pcm, (size_t)want.frames * 2), 0);
        ks_aix_free(&got);
    }
    ks_adx_free(&want);
}

// With H = 24 the first block starts at H + 8 = 32: its tag there, its length L at 36, its stream
// number at 40 and D at 42. Each case breaks one of these, and the text tells whether the header,
// the track table or a packet was at fault.
TEST(AixDecode, Refusals) {
    fx_bytes first;
    const fx_bytes good = two_stream_aix(&first);
    const size_t h = 24, block = h + 8;
    struct Case { const char *what; void (*patch)(fx_bytes &); const char *msg; };
    const Case cases[] = {
        {"magic", [](fx_bytes &b) { b[0] = 'X'; }, "aix header"},
        {"H below 8", [](fx_bytes &b) { b[4] = b[5] = b[6] = 0; b[7] = 7; }, "aix header"},
        {"H past size-8", [](fx_bytes &b) { b[4] = 0x7F; }, "aix header"},
        {"copyright", [](fx_bytes &b) { b[24 + 2] = 'x'; }, "aix header"},
        {"shorter than H+24", [](fx_bytes &b) { b.resize(24 + 20); }, "aix track"},
        {"unknown tag", [](fx_bytes &b) { b[32] = 'Z'; }, "aix packet"},
        {"L below 8", [](fx_bytes &b) { b[36] = b[37] = b[38] = 0; b[39] = 7; }, "aix packet"},
        {"block past end", [](fx_bytes &b) { b[36] = 0x00; b[37] = 0x10; }, "aix packet"},
        {"block within the file's size but past its end", [](fx_bytes &b) {
             uint32_t len = (uint32_t)b.size() - 32;  // from offset 32 the block ends 8 bytes out
             b[36] = (uint8_t)(len >> 24); b[37] = (uint8_t)(len >> 16); b[38] = (uint8_t)(len >> 8); b[39] = (uint8_t)len;
         }, "aix packet"},
        {"D above L-8", [](fx_bytes &b) { b[42] = 0x7F; }, "aix packet"},
        {"no stream 0", [](fx_bytes &b) {
             // Walks the blocks by their lengths and renumbers each packet to stream 1. The file
             // stays well formed but holds no data for stream 0, which is reported as a track
             // error and not a packet error.
             for (size_t p = 32; p + 16 <= b.size();) {
                 uint32_t len = (uint32_t)b[p + 4] << 24 | b[p + 5] << 16 | b[p + 6] << 8 | b[p + 7];
                 if (b[p] == 'A' && b[p + 3] == 'P') b[p + 8] = 1;
                 p += 8 + len;
             } }, "aix track"},
    };
    (void)block;
    for (const Case &c : cases) {
        fx_bytes b = good;
        c.patch(b);
        adx_pcm r;
        char err[32] = "";
        EXPECT_EQ(ks_aix_decode(b.data(), b.size(), &r, err, sizeof err), -1) << c.what;
        EXPECT_STREQ(err, c.msg) << c.what;
        EXPECT_EQ(r.pcm, nullptr);
    }
}

// Five bytes hold four characters and the terminator, so the text is cut to "adx ". A null buffer
// or a size of 0 writes nothing, which lets callers pass nullptr and 0 when they want no text.
TEST(SetErr, CutsToSizeAndIgnoresNull) {
    char buf[5] = "xxxx";
    ks_set_err(buf, sizeof buf, "%s", "adx header");
    EXPECT_STREQ(buf, "adx ");
    ks_set_err(nullptr, 10, "x");
    char one[1] = {'y'};
    ks_set_err(one, 0, "x");
    EXPECT_EQ(one[0], 'y');
}
