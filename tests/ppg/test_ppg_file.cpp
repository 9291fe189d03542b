// PPG containers: the chunk walk, texture, palette and blob set-up, the heap.
#include "texcash.h"
#include "color_ram.h"
#include <gtest/gtest.h>
#include <string.h>
#include <sys/mman.h>

#include <functional>

#include "OPENING.h"
#include "bg.h"
#include "fixtures/ks_fix_ppg.h"
#include "sc_sub.h"
#include "ppg_fakes.h"
#include "support/ks_test_run.h"

namespace {

// Runs fn in a child and expects the set-up stop with text.
void expect_stop(const std::function<void()> &fn, const std::string &text) {
    // The child entry takes a plain function pointer and one argument, so the std::function
    // travels by address and is called inside. Running in a child keeps the exit with status 1
    // from ending the test program, and leaves the parent's objects as they were, which lets a
    // test go on using its fixture afterwards.
    ks_run_result r = ks_test_child([](void *arg) { (*(const std::function<void()> *)arg)(); }, (void *)&fn, 20);
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("game: " + text), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("stopped: " + text), std::string::npos) << r.err;
}

// Neighbouring bytes differ by 7, and the i >> 8 term shifts the pattern by one in each further
// block of 256. Without it all blocks would be equal and data taken from a wrong offset could
// pass. Seed 3 gives 3, 10, 17, and byte 256 is 4.
std::string bytes_of(size_t n, uint8_t seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; i++) s[i] = (char)(seed + i * 7 + (i >> 8));
    return s;
}

// Reverses the bytes inside each group of width, which is what the expected big-endian to
// little-endian conversion does. Width 1 changes nothing, and an incomplete group at the end is
// left as it is.
std::string swap_words(std::string s, size_t width) {
    for (size_t i = 0; i + width <= s.size(); i += width)
        for (size_t j = 0; j < width / 2; j++) std::swap(s[i + j], s[i + width - 1 - j]);
    return s;
}

struct TexSetup : ::testing::Test {
    std::string box;  // the container, kept alive for the objects over it
    Texture tex{};
    void SetUp() override { fakes_reset(); }
    // First stage over container c with n index slots from 100.
    void first(const std::string &c, int n = 4) {
        // The set-up works on the copy in box, since it takes a writable pointer and later stages
        // still read the chunks from there.
        box = c;
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(ppgSetupTexChunk_1st(&tex, &box[0], (s32)box.size(), 100, n, 0, 0), 1);
    }
    // All three stages for chunk 0 at index 100.
    void whole(const std::string &c) {
        first(c);
        ppgSetupTexChunk_2nd(&tex, 100);
        ASSERT_EQ(ppgSetupTexChunk_3rd(&tex, 100, 1), 1);
    }
};

const std::string kTex4 = bytes_of(512, 3);
// A 2 by 2 chunk is 32 x 32 pixels, which at 4 bits takes the 512 bytes of kTex4. With its 16-byte
// header and two 4-byte rectangles the chunk is 536 bytes long, the offset of a second chunk in
// the tests below. Any extra bytes make the data too long.
std::string raw4(uint8_t pixel, size_t extra = 0) {
    return ks_fix_ppg_tex(2, 2, 0, pixel, 0, {{0, 0, 0}, {1, 1, 0}}, kTex4 + std::string(extra, '\x55'));
}

}  // namespace

TEST_F(TexSetup, WalkFindsChunksAtTheirPaddedOffsets) {
    // The chunk is 0x205 bytes and the walk rounds it up to 0x208. The palette chunk of 0x26
    // rounds to 0x28, so the second texture starts at 0x208 + 0x28 = 0x230. A walk that doesn't
    // pad would miss it.
    std::string big = ks_fix_ppg_chunk("pTEX", std::string("\x01\x01\x00\x01\x00\x00\x00\x00", 8),
                                       std::string(0x205 - 16, '\0'));
    // Mode 3 (one colour), 0x1555, 11 palettes: 22 colour bytes, chunk size 0x26.
    std::string pal = ks_fix_ppg_pal(3, 0x1555, 11, 0, bytes_of(22, 9));
    ASSERT_EQ(pal.size(), 0x26u);
    std::string second = ks_fix_ppg_tex(1, 1, 0, 1, 0, {}, bytes_of(256, 1));
    std::string c = ks_fix_ppg_container({big, pal, second});
    first(c);
    ASSERT_EQ(tex.textures, 2);
    EXPECT_EQ(tex.offset[0], 0u);
    EXPECT_EQ(tex.offset[1], 0x230u);
    Palette p{};
    ASSERT_EQ(ppgSetupPalChunk(&p, &box[0], (s32)box.size(), 0, 0, 0), 1);
    // Palette handles count from 1 in the fakes, so entry 1 is the first one made. In mode 3 it
    // starts with one 2-byte colour, swapped from the container's order.
    EXPECT_EQ(g_palettes[1].bytes.substr(0, 2), swap_words(bytes_of(22, 9), 2).substr(0, 2));
    // Nothing after "pEND" counts.
    Texture t2{};
    std::string cut = ks_fix_ppg_container({big, pal}) + second;
    ASSERT_EQ(ppgSetupTexChunk_1st(&t2, &cut[0], (s32)cut.size(), 0, 1, 0, 0), 1);
    EXPECT_EQ(t2.textures, 1);
}

TEST_F(TexSetup, UnknownTagsAndMissingEndAreWalkedOver) {
    // The header of 16 and 5 data bytes make 21, padded to 24, which is where the texture is
    // found. The false argument leaves out the end chunk, so the walk must also finish at the end
    // of the buffer.
    std::string odd = ks_fix_ppg_chunk("zzzz", "", bytes_of(5, 1));
    std::string c = ks_fix_ppg_container({odd, raw4(0)}, false);
    first(c);
    EXPECT_EQ(tex.textures, 1);
    EXPECT_EQ(tex.offset[0], 24u);
}

// The walk moves on by each chunk's size, so that field is checked before it is used: a size of 0
// would leave it at the same chunk for good. The reported offset is the start of the bad chunk,
// not the point where the data runs out.
TEST_F(TexSetup, DamagedContainersStopInsteadOfHanging) {
    struct Case {
        const char *name;
        std::string container;
        unsigned at;
    } cases[] = {
        {"zero-size chunk", ks_fix_ppg_container({raw4(0), ks_fix_ppg_chunk("zzzz", "", "", 0x1000000)}) , 0},
        {"chunk past the end", ks_fix_ppg_container({raw4(0)}).substr(0, 100), 0},
        {"12-byte pPAL", ks_fix_ppg_container({ks_fix_ppg_chunk("pPAL", "", "", 12)}), 0},
        {"size field cut short", ks_fix_ppg_container({raw4(0)}, false) + "pTEXab", 536},
    };
    // A size field of 0: rewrite the second chunk's size in place.
    std::string zero = ks_fix_ppg_container({raw4(0), ks_fix_ppg_chunk("zzzz", "", "")});
    // The size field follows the 4-byte tag, so this clears the size of the chunk at 536 and
    // nothing else.
    memset(&zero[536 + 4], 0, 4);
    cases[0].container = zero;
    cases[0].at = 536;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        char text[64];
        snprintf(text, sizeof text, "PPG container damaged at offset 0x%X\n", k.at);
        expect_stop([&] {
            Texture t{};
            Palette p{};
            std::string c = k.container;
            // None of the containers has a palette number 5, so this look-up can't end early on a
            // match and walks on until it reaches the damage.
            ppgSetupPalChunk(&p, &c[0], (s32)c.size(), 0, 5, 0);
            ppgSetupTexChunk_1st(&t, &c[0], (s32)c.size(), 0, 1, 0, 0);
        }, text);
    }
}

// The container has one palette chunk, number 0, and number 1 is asked for. The result is -1
// instead of a stop, with the heap unused and the object still free, so a caller has to check the
// return value.
TEST_F(TexSetup, MissingPaletteChunkGivesMinusOneAndAllocatesNothing) {
    std::string c = ks_fix_ppg_container({ks_fix_ppg_pal(0, 0x1555, 1, 0, bytes_of(32, 1))});
    int32_t before = ppg_w.mm.remainder;
    Palette p{};
    EXPECT_EQ(ppgSetupPalChunk(&p, &c[0], (s32)c.size(), 0, 1, 0), -1);
    EXPECT_EQ(ppg_w.mm.remainder, before);
    EXPECT_EQ(p.be, 0);
}

TEST_F(TexSetup, Raw4BitChunkGivesOneHandleWithItsNibbleOrder) {
    for (uint8_t pixel : {0x00, 0x20}) {
        fakes_reset();
        // Both the fakes and the object are reset for each pass, as a first stage on an object in
        // use stops the program.
        tex = Texture{};
        whole(ks_fix_ppg_container({raw4(pixel)}));
        ASSERT_EQ(g_textures.size(), 2u);
        const fake_texture &t = g_textures[1];
        // Bit 0x20 of the pixel byte changes only the descriptor, 0x14 instead of 0x24; the 4-bit
        // data itself is passed on unchanged. The pitch is 16 because 32 pixels of half a byte
        // fill 16 bytes.
        EXPECT_EQ(t.ctx.desc, pixel ? 0x14u : 0x24u);
        EXPECT_EQ(t.ctx.width, 32);
        EXPECT_EQ(t.ctx.height, 32);
        EXPECT_EQ(t.ctx.pitch, 16);
        EXPECT_EQ(t.ctx.bitdepth, 0);
        EXPECT_EQ(t.bytes, kTex4);
        EXPECT_EQ(t.attribute, 1u);
        // A slot has the texture handle in its first half. The second half has the flags together
        // with the chunk's number, here 0.
        EXPECT_EQ(tex.handle[0].b16[0], 1);
        EXPECT_EQ(tex.handle[0].b16[1], PPG_TH_INDEXED | 0);
    }
}

TEST_F(TexSetup, RawChunkOfTheWrongSizeStops) {
    // 513 bytes where the size of the texture calls for 512: raw data has to match exactly.
    expect_stop([this] { whole(ks_fix_ppg_container({raw4(0, 1)})); }, "テクスチャデータの解凍に失敗しました。\n");
}

TEST_F(TexSetup, ColourTexturesArriveLittleEndian) {
    // Colours of 2 and 4 bytes are swapped on the way to the texture. Bit 4 in the pixel byte
    // marks data that is already little-endian, so the second case must arrive as it was, and
    // single bytes have nothing to swap.
    struct Case {
        uint8_t pixel;
        uint16_t form;
        size_t width;  // bytes per pixel
        bool swapped;
    } cases[] = {
        {2, 0x1555, 2, true}, {2 | 4, 0x1555, 2, false}, {3, 0x8888, 4, true}, {1, 0x1555, 1, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.pixel);
        fakes_reset();
        tex = Texture{};
        std::string px = bytes_of(16 * 16 * k.width, 11);
        whole(ks_fix_ppg_container({ks_fix_ppg_tex(1, 1, 2, k.pixel, k.form, {}, px)}));
        EXPECT_EQ(g_textures[1].bytes, k.swapped ? swap_words(px, k.width) : px);
        EXPECT_EQ(g_textures[1].ctx.bitdepth, (int)(k.width == 1 ? 1 : k.width));
    }
    // Still the texture of the last case, 8-bit indexed.
    EXPECT_EQ(g_textures[1].ctx.desc, 4u);
}

// Each hex digit of 0x1555 is the width of a channel in bits: alpha 1, then 5 each for red, green
// and blue. Counted from the lowest bit, blue is at 0, green at 5, red at 10 and alpha at 15. The
// mask is stored unshifted, so alpha's is 1.
TEST_F(TexSetup, ChannelsFollowTheColourLayout) {
    whole(ks_fix_ppg_container({ks_fix_ppg_tex(1, 1, 0, 2, 0x1555, {}, bytes_of(512, 1))}));
    const PixelFormat &pf = g_textures[1].ctx.pixelformat;
    EXPECT_EQ(pf.rl, 5);
    EXPECT_EQ(pf.rs, 10);
    EXPECT_EQ(pf.al, 1);
    EXPECT_EQ(pf.as, 15);
    EXPECT_EQ(pf.am, 1);
}

TEST_F(TexSetup, Lz77DataStopsTheDecode) {
    expect_stop([this] { whole(ks_fix_ppg_container({ks_fix_ppg_tex(1, 1, 1, 1, 0, {}, "xx")})); },
                "テクスチャデータの解凍に失敗しました。\n");
}

TEST_F(TexSetup, ThirdStageOnACreatedIndexDoesNotDecodeAgain) {
    whole(ks_fix_ppg_container({raw4(0)}));
    // The call succeeds without making a second texture: g_textures still has its entry 0 and the
    // one from the first time.
    EXPECT_EQ(ppgSetupTexChunk_3rd(&tex, 100, 1), 1);
    EXPECT_EQ(g_textures.size(), 2u);
}

// A handle keeps its chunk's number in twelve bits: 4,096 chunks set up,
// one more would run into the handle's flags and stops as damaged.
TEST_F(TexSetup, AsManyChunksAsAHandleCanName) {
    std::vector<std::string> many(4097, raw4(0));
    // The failing count runs in the child, so tex is still free here when 4,096 chunks are set up
    // next. Chunks are counted even though only four index slots were asked for.
    expect_stop([&] { first(ks_fix_ppg_container(many)); }, "テクスチャデータが見つかりませんでした。\n");
    many.pop_back();
    first(ks_fix_ppg_container(many));
    EXPECT_EQ(tex.textures, 4096);
}

TEST_F(TexSetup, SetUpStops) {
    std::string c = ks_fix_ppg_container({raw4(0)});
    // There are four slots but a single chunk. Index 100 takes it, and 101 has none left to take.
    expect_stop([&] {
        first(c);
        ppgSetupTexChunk_2nd(&tex, 100);
        ppgSetupTexChunk_2nd(&tex, 101);
    }, "ハンドル取得処理がテクスチャチャンクに格納されているデータ数以上に呼ばれました。\n");
    expect_stop([&] {
        first(c);
        first(c);
    }, "PPG texture object already in use\n");
    expect_stop([&] { first(ks_fix_ppg_container({})); }, "テクスチャデータが見つかりませんでした。\n");

    expect_stop([&] {
        g_fail_texture_after = 0;
        whole(c);
    }, "テクスチャハンドルの取得に失敗しました。\n");
    expect_stop([&] {
        // A heap of 0x180 (384) bytes has room for the small tables but not for the 512 bytes of
        // decoded pixels, so the stop comes in the third stage.
        fakes_reset(0x180);
        whole(c);
    }, "テクスチャデータ展開領域が確保できませんでした。\n");
}

// Tables live as long as the object while the decode buffer is only needed until the texture is
// made. Taking them from opposite ends keeps the released buffer from leaving a hole between
// tables. Only the tables are missing from the heap afterwards: 2 * 32 = 64 bytes.
TEST_F(TexSetup, TablesComeFromTheFrontAndTheDecodeBufferFromTheBack) {
    int32_t before = ppg_w.mm.remainder;
    whole(ks_fix_ppg_container({raw4(0), raw4(0x20)}));
    const uint8_t *table = (const uint8_t *)tex.handle;
    const uint8_t *buffer = (const uint8_t *)g_textures[1].ptr;
    EXPECT_LT(table, (const uint8_t *)tex.offset);
    EXPECT_GT(buffer, (const uint8_t *)tex.offset + 512);
    // 4 slots of 4 bytes and 2 offsets, each a 16-byte block behind a 16-byte header.
    EXPECT_EQ(before - ppg_w.mm.remainder, 2 * 32);
}

TEST_F(TexSetup, SpritePagesAreBlankTexturesOfOneFormat) {
    PPGFileHeader h{};
    memcpy(h.magic, "pTEX", 4);
    h.width = h.height = 16;
    h.pixel = 1;
    // Pages are 256 x 256 with one byte per pixel, 65536 bytes each. The 0xEE filling shows that
    // the set-up itself clears the buffer.
    std::vector<uint8_t> pages(3 * 65536, 0xEE);
    ASSERT_EQ(ppgSetupTexChunkSeqs(&tex, &h, pages.data(), 10, 3, 7), 1);
    ASSERT_EQ(g_textures.size(), 4u);
    EXPECT_EQ(tex.srcSize, 65536u);
    EXPECT_EQ(tex.flags, PPG_TEX_SPRITE_PAGES);
    // The textures point straight into the caller's buffer, the third one 2 * 65536 bytes in, so
    // the buffer must outlive them.
    EXPECT_EQ(g_textures[3].ptr, pages.data() + 2 * 65536);
    EXPECT_EQ(g_textures[3].bytes, std::string(65536, '\0'));
    EXPECT_EQ(tex.handle[2].b16[1], PPG_TH_INDEXED);
    expect_stop([&] {
        Texture t{};
        // Two creations succeed and the third fails, so even a partly built set of pages stops.
        g_fail_texture_after = 2;
        ppgSetupTexChunkSeqs(&t, &h, pages.data(), 10, 3, 7);
    }, "スプライト用テクスチャハンドルの取得に失敗しました。\n");
}

// Adds nothing to TexSetup; it only gives the palette tests a name of their own.
struct PalSetup : TexSetup {};

// The first set-up swaps the colours inside the container and sets bit 4 in the mode byte, c[11]
// here. The second sees the bit and leaves them alone; otherwise they would be swapped back. Two
// palettes made twice, plus the fakes' entry 0, give five entries, with the second round at 3 and
// 4.
TEST_F(PalSetup, RawContainerSetUpTwiceSwapsOnce) {
    std::string colours = bytes_of(2 * 32, 5);
    std::string c = ks_fix_ppg_container({ks_fix_ppg_pal(0, 0x1555, 2, 0, colours)});
    Palette p{};
    ASSERT_EQ(ppgSetupPalChunk(&p, &c[0], (s32)c.size(), 0, 0, 0), 1);
    EXPECT_EQ(ppgReleasePaletteHandle(&p, -1), 0);
    ASSERT_EQ(ppgSetupPalChunk(&p, &c[0], (s32)c.size(), 0, 0, 0), 1);
    ASSERT_EQ(g_palettes.size(), 5u);
    EXPECT_EQ(g_palettes[1].bytes, swap_words(colours, 2).substr(0, 32));
    EXPECT_EQ(g_palettes[3].bytes, g_palettes[1].bytes);
    EXPECT_EQ(g_palettes[4].bytes, swap_words(colours, 2).substr(32));
    EXPECT_EQ(g_palettes[1].ctx.width, 16);
    EXPECT_EQ(g_palettes[1].ctx.bitdepth, 2);
    EXPECT_EQ(c[11] & 4, 4);
}

// Each palette has 64 colours, 128 bytes, but a handle takes 256 colours, 512 bytes. The first is
// filled with all 256 bytes of data and 256 zeros. The second starts 128 bytes in, so it gets the
// last 128 bytes and 384 zeros.
TEST_F(PalSetup, SixtyFourColourPalettesFillTheirHandlesWithFollowingDataThenZero) {
    std::string colours = bytes_of(2 * 64 * 2, 1);
    std::string c = ks_fix_ppg_container({ks_fix_ppg_pal(1, 0x1555, 2, 2, colours)});
    Palette p{};
    ASSERT_EQ(ppgSetupPalChunk(&p, &c[0], (s32)c.size(), 0, 0, 0), 1);
    std::string le = swap_words(colours, 2);
    ASSERT_EQ(g_palettes.size(), 3u);
    EXPECT_EQ(g_palettes[1].ctx.width, 256);
    EXPECT_EQ(g_palettes[1].bytes, le + std::string(512 - 256, '\0'));
    EXPECT_EQ(g_palettes[2].bytes, le.substr(128) + std::string(512 - 128, '\0'));
}

TEST_F(PalSetup, Stops) {
    // Two palettes of 16 two-byte colours need 64 bytes, and only 60 are there.
    std::string shortz = ks_fix_ppg_container({ks_fix_ppg_pal(0, 0x1555, 2, 2, bytes_of(60, 1))});
    expect_stop([&] {
        Palette p{};
        ppgSetupPalChunk(&p, &shortz[0], (s32)shortz.size(), 0, 0, 0);
    }, "パレットデータの解凍に失敗しました。\n");
    std::string ok = ks_fix_ppg_container({ks_fix_ppg_pal(0, 0x8888, 2, 0, bytes_of(128, 1))});
    expect_stop([&] {
        Palette p{};
        // The first palette is created and the second fails, which is enough to stop.
        g_fail_palette_after = 1;
        ppgSetupPalChunk(&p, &ok[0], (s32)ok.size(), 0, 0, 0);
    }, "パレットハンドルの取得に失敗しました。\n");
    expect_stop([&] {
        Palette p{};
        ppgSetupPalChunk(&p, &ok[0], (s32)ok.size(), 0, 0, 0);
        ppgSetupPalChunk(&p, &ok[0], (s32)ok.size(), 0, 0, 0);
    }, "PPG palette object already in use\n");
}

// Header and colours are passed separately, without a container. Mode 1 still steps by the full
// 512-byte handle, so palette 1 begins at byte 512 and not at 128. The caller's colours are
// swapped in place and the header is marked with bit 4, as in a container.
TEST_F(PalSetup, DirectPalettesStepByTheirHandleSize) {
    PPLFileHeader h{};
    memcpy(h.magic, "pPAL", 4);
    h.c_mode = 1;
    h.formARGB[0] = 0x15, h.formARGB[1] = 0x55;
    h.palettes[1] = 2;
    std::string colours = bytes_of(2 * 512, 3);
    Palette p{};
    ASSERT_EQ(ppgSetupPalChunkDir(&p, &h, &colours[0], 0, 0), 1);
    EXPECT_EQ(p.srcSize, 512u);
    EXPECT_EQ(h.c_mode & 4, 4);
    EXPECT_EQ(g_palettes[2].bytes, colours.substr(512));
    EXPECT_EQ(colours.substr(0, 2), swap_words(bytes_of(2, 3), 2));
}

TEST_F(PalSetup, CompressedBlobs) {
    std::string data = bytes_of(300, 7);
    std::string c = ks_fix_ppg_container({ks_fix_ppg_cmp(0, 300, data), ks_fix_ppg_cmp(2, 300, data)});
    // Chunk 0 and chunk 1 are stored in different ways but must give the same 300 bytes. The last
    // 10 bytes of dst keep their 0x7F, so nothing is written beyond the data.
    for (int n : {0, 1}) {
        std::string dst(310, '\x7F');
        EXPECT_EQ(ppgSetupCmpChunk(&c[0], (s32)c.size(), n, &dst[0], 310), 1);
        EXPECT_EQ(dst, data + std::string(10, '\x7F'));
    }
    std::string dst(310, '\0');
    EXPECT_EQ(ppgSetupCmpChunk(&c[0], (s32)c.size(), 2, &dst[0], 310), -1);
    // The chunk declares 299 bytes while its data unpacks to 300, and the mismatch stops.
    std::string wrong = ks_fix_ppg_container({ks_fix_ppg_cmp(2, 299, data)});
    expect_stop([&] { ppgSetupCmpChunk(&wrong[0], (s32)wrong.size(), 0, &dst[0], 310); },
                "圧縮データの解凍に失敗しました。\n");
    // Above the capacity: the stop comes before anything is written.
    uint8_t *shared = (uint8_t *)mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // The stop happens in a child, whose writes to ordinary memory the parent can't see. A shared
    // mapping makes them visible, so the first and last byte of the 299 allowed can be checked
    // here.
    ASSERT_NE(shared, MAP_FAILED);
    memset(shared, 0x7F, 4096);
    expect_stop([&] { ppgSetupCmpChunk(&c[0], (s32)c.size(), 1, shared, 299); }, "圧縮データの解凍に失敗しました。\n");
    EXPECT_EQ(shared[0], 0x7F);
    EXPECT_EQ(shared[298], 0x7F);
    munmap(shared, 4096);
}

// Entry row * 32 + column holds the position in twiddled order: column bits go to the odd bits and
// row bits to the even ones. Column 1 gives 2, row 1 gives 1, both together 3, and column 2 gives
// 8.
TEST(PpgStartup, TwiddleTableIsMortonOrder) {
    ppgMakeConvTableTexDC();
    EXPECT_EQ(dctex_linear[1], 2);
    EXPECT_EQ(dctex_linear[32], 1);
    EXPECT_EQ(dctex_linear[33], 3);
    EXPECT_EQ(dctex_linear[2], 8);
    EXPECT_EQ(dctex_linear[1023], 1023);
}

TEST(PpgStartup, ResetMarksTheScreenObjectsFree) {
    // Marks the objects as used by hand, with the first and last sprite cache standing for the
    // array. An object left marked would stop its next set-up as already in use.
    ppgBgTex[3].be = ppgTitleTex.be = ppgAdxPal.be = ppgScrPalOpt.be = 1;
    mts[0].tex.be = mts[MTS_CACHES - 1].tex.be = 1;
    colEmb_w.palDC.be = colEmb_w.palQTX.be = 1;
    ppgWorkInitializeApprication();
    EXPECT_EQ(mts[0].tex.be, 0);
    EXPECT_EQ(mts[MTS_CACHES - 1].tex.be, 0);
    EXPECT_EQ(colEmb_w.palDC.be, 0);
    EXPECT_EQ(colEmb_w.palQTX.be, 0);
    EXPECT_EQ(ppgBgTex[3].be, 0);
    EXPECT_EQ(ppgTitleTex.be, 0);
    EXPECT_EQ(ppgAdxPal.be, 0);
    EXPECT_EQ(ppgScrPalOpt.be, 0);
}
