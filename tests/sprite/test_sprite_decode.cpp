// The 6-bit LZ chip decoders against hand-made streams and the fixture
// encoder, and the data units' invariants.
#include <gtest/gtest.h>

#include <random>

#include "fixtures/ks_fix_texgrp.h"
#include "mlt_obj.h"
#include "texcash.h"

namespace {

// Decodes into a buffer much larger than the chip and prefilled with 0xEE, and returns the whole
// buffer, so a caller can check the bytes past len as well as the pixels. The last argument is the
// stream's size.
std::vector<u8> fx(const std::vector<u8> &src, u32 len) {
    std::vector<u8> out(4096, 0xEE);
    std::vector<u8> s = src;
    lz_ext_p6_fx(s.data(), out.data(), len, (u32)s.size());
    return out;
}

// The streams pin the command layout. A byte below 0x40 is one pixel. 0x45 copies from distance 2
// (bits 2 to 5 plus 1) for 3 pixels (low two bits plus 2), so it repeats what it has just written.
// 0xE0 supplies the upper bits 0x20 for the nibbles of the next 2 bytes: 0xAB gives 0x2A, 0x2B.
TEST(ChipDecode, CommandForms) {
    struct Case {
        const char *name;
        std::vector<u8> src;
        std::vector<u8> want;
    } cases[] = {
        {"literals", {0x00, 0x3F, 0x12}, {0x00, 0x3F, 0x12}},
        {"short copy repeats", {0x05, 0x40}, {5, 5, 5}},
        {"nibble run", {0xE0, 0xAB, 0xCD}, {0x2A, 0x2B, 0x2C, 0x2D}},
        {"nibble run of three", {0xF1, 0x12, 0x34, 0x56}, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36}},
        {"short copy distance 2", {1, 2, 0x45}, {1, 2, 1, 2, 1}},
    };
    for (auto &c : cases) {
        std::vector<u8> out = fx(c.src, (u32)c.want.size());
        EXPECT_EQ(std::vector<u8>(out.begin(), out.begin() + c.want.size()), c.want) << c.name;
    }
    // One literal and a long copy of 65 from distance 1 fill the 66 pixels.
    std::vector<u8> out = fx({0x07, 0x80, 0x3F}, 66);
    for (int i = 0; i < 66; i++) EXPECT_EQ(out[i], 7) << i;
}

// Commands that run past the chip's length stop at it; the decoders write
// into buffers of exactly the chip's size (the guard bytes after it stay).
TEST(ChipDecode, CommandsStopAtTheChipsLength) {
    // At length 64 one pixel is left for the copy, which takes the pixel before it, 62.
    std::vector<u8> long_copy;  // 63 literals, then a long copy of 65
    for (int i = 0; i < 63; i++) long_copy.push_back((u8)(i & 63));
    long_copy.push_back(0x80);
    long_copy.push_back(0x3F);
    // The output starts 0x01, 0x31, 0x32, 0x31, 0x32, so length 4 cuts the second pair in half and
    // length 5 ends just after it.
    std::vector<u8> long_run = {0x01, 0xFF};  // a literal, then 17 nibble pairs
    for (int i = 0; i < 17; i++) long_run.push_back(0x12);
    struct Case {
        const char *name;
        std::vector<u8> src;
        u32 len;
        u8 last;
    } cases[] = {
        {"copy", long_copy, 64, 62},
        {"run ending inside a pair", long_run, 4, 0x31},
        {"run ending after a pair", long_run, 5, 0x32},
    };
    for (auto &c : cases) {
        std::vector<u8> out = fx(c.src, c.len);
        EXPECT_EQ(out[c.len - 1], c.last) << c.name;
        for (u32 i = c.len; i < c.len + 64; i++) ASSERT_EQ(out[i], 0xEE) << c.name << " " << i;
        u16 row[64];
        // Every row entry is different, so a matching colour also proves the index it came from.
        for (int i = 0; i < 64; i++) row[i] = (u16)(0x8000 | i);
        std::vector<u16> wide(c.len + 64, 0xEEEE);
        lz_ext_p6_cx(c.src.data(), wide.data(), c.len, row, (u32)c.src.size());
        EXPECT_EQ(wide[c.len - 1], row[c.last]) << c.name;
        for (u32 i = c.len; i < c.len + 64; i++) ASSERT_EQ(wide[i], 0xEEEE) << c.name << " " << i;
    }
}

TEST(ChipDecode, BadStreamsEndTheChipWithZeros) {
    // A copy from before the chip's first pixel.
    std::vector<u8> out = fx({0x09, 0x4C}, 8);
    EXPECT_EQ(out[0], 9);
    for (int i = 1; i < 8; i++) EXPECT_EQ(out[i], 0) << i;
    // A stream cut inside a long copy and inside a nibble run.
    out = fx({0x03, 0x80}, 8);
    EXPECT_EQ(out[0], 3);
    for (int i = 1; i < 8; i++) EXPECT_EQ(out[i], 0) << i;
    // 0xC2 announces four bytes of nibbles but one follows; the pair it yields is kept and the
    // rest becomes zero.
    out = fx({0xC2, 0x12}, 8);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    for (int i = 2; i < 8; i++) EXPECT_EQ(out[i], 0) << i;
    // A stream that ends between two commands: the bytes after the chip's
    // data (here more literals) are not read.
    std::vector<u8> src = {0x04, 0x05, 0x21, 0x22, 0x23};
    std::vector<u8> got(8, 0xEE);
    lz_ext_p6_fx(src.data(), got.data(), 8, 2);
    EXPECT_EQ(got, (std::vector<u8>{4, 5, 0, 0, 0, 0, 0, 0}));
    u16 row[64];
    for (int i = 0; i < 64; i++) row[i] = (u16)(0x8000 | i);
    std::vector<u16> wide(8, 0xEEEE);
    lz_ext_p6_cx(src.data(), wide.data(), 8, row, 2);
    // The filler in direct colour is a plain 0 and not row[0], which is 0x8000 here.
    EXPECT_EQ(wide, (std::vector<u16>{row[4], row[5], 0, 0, 0, 0, 0, 0}));
}

TEST(ChipDecode, DirectColourWritesRowColoursAndCopiesThem) {
    u16 row[64];
    for (int i = 0; i < 64; i++) row[i] = (u16)(0x8000 | i * 3);
    std::vector<u8> src = {0x05, 0x40, 0xE0, 0xAB};
    std::vector<u16> out(2048, 0xEEEE);
    // Three pixels come from the literal and its copy, so length 5 ends after the run's first pair
    // and its absent second byte is not needed.
    lz_ext_p6_cx(src.data(), out.data(), 5, row, (u32)src.size());
    std::vector<u16> want = {row[5], row[5], row[5], row[0x2A], row[0x2B]};
    EXPECT_EQ(std::vector<u16>(out.begin(), out.begin() + 5), want);
}

TEST(ChipDecode, FixtureEncoderRoundTrips) {
    // The constant seed makes a failing image reproducible.
    std::mt19937 rng(7);
    for (int side : {8, 16, 32}) {
        for (int kind = 0; kind < 3; kind++) {
            std::string px((size_t)side * side, '\0');
            for (size_t i = 0; i < px.size(); i++) {
                if (kind == 0) px[i] = (char)(rng() & 63);                  // noise
                if (kind == 1) px[i] = (char)((i / 7) & 63);                // runs
                if (kind == 2) px[i] = (char)(((i % side) + (rng() & 1)) & 63);  // gradient
            }
            std::string enc = ks_fix_lz6_encode(px);
            std::vector<u8> out = fx(std::vector<u8>(enc.begin(), enc.end()), (u32)px.size());
            EXPECT_EQ(std::string(out.begin(), out.begin() + px.size()), px) << side << " " << kind;
        }
    }
}

TEST(SpriteData, GroupDescriptionsAndSpriteTable) {
    int with_files = 0;
    for (int d = 0; d < TEXGRP_DESCS; d++) with_files += texgrpdat[d].apfn != 0xFFFF;
    EXPECT_EQ(with_files, 85);
    for (int d : {0, 22, 24, 28, 29, 31, 32, 36, 37, 39, 40, 41, 57, 60, 99}) {
        EXPECT_EQ(texgrpdat[d].apfn, 0xFFFF) << d;
        EXPECT_EQ(texgrpdat[d].num_of_1st | texgrpdat[d].to_tex | texgrpdat[d].ix1st, 0) << d;
    }
    EXPECT_EQ(texgrpdat[1].num_of_1st, 0);
    for (int a = 1; a <= 84; a++) {
        if (texgrpdat[a].apfn == 0xFFFF) continue;
        // Description 1 holds 0 as its first sprite, but sprite 0 belongs to no group, so its
        // range is counted from 1.
        u32 a0 = a == 1 ? 1 : texgrpdat[a].num_of_1st;
        EXPECT_LT(texgrp_last[a], OBJ_GROUP_SPRITES);
        for (int b = a + 1; b <= 84; b++) {
            if (texgrpdat[b].apfn == 0xFFFF) continue;
            // Both ends of a range are inclusive; two ranges are disjoint when one ends before the
            // other begins.
            EXPECT_TRUE(texgrp_last[a] < texgrpdat[b].num_of_1st || texgrp_last[b] < a0) << a << " " << b;
        }
        for (u32 n = a0; n <= texgrp_last[a]; n++) ASSERT_EQ(obj_group_table[n], a) << n;
    }
    EXPECT_EQ(obj_group_table[0], 0);
    EXPECT_EQ(obj_group_table[1], 1);
    EXPECT_EQ(obj_group_table[1548], 1);
    EXPECT_EQ(obj_group_table[1549], 0);
    EXPECT_EQ(obj_group_table[37599], 84);
    for (int n = 37600; n < 37664; n++) EXPECT_EQ(obj_group_table[n], 0);
    struct {
        int desc, group;
    } alt[] = {{85, 45}, {86, 44}, {87, 48}, {88, 42}, {89, 27}, {97, 27}, {98, 23}};
    // These descriptions start on sprites that the table assigns to another group, which is why
    // the overlap check above stops at 84.
    for (auto &a : alt) EXPECT_EQ(obj_group_table[texgrpdat[a.desc].num_of_1st], a.group) << a.desc;
}

TEST(SpriteData, PatternInstanceCachesFitTheirSlotMaps) {
    for (int c = 0; c < MTS_CACHES; c++) {
        // Cache 7 is left out because its page counts depend on the stage; the loop over
        // mts_OB_page holds those to the same limits.
        if (!(mts_base[c].mode & MTS_MODE_PATCASH) || c == 7) continue;
        EXPECT_LE(mts_base[c].p16, 4) << c;
        EXPECT_LE(mts_base[c].p32, 10) << c;
    }
    for (auto &p : mts_OB_page) {
        EXPECT_LE(p[0], 4);
        EXPECT_LE(p[1], 10);
    }
}

}  // namespace
