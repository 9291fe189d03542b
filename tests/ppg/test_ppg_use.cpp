// Using PPG objects: look-ups, release, sprite pages and the quad writers.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>

#include "fixtures/ks_fix_ppg.h"
#include "ppg_fakes.h"
#include "support/ks_test_run.h"

namespace {

// The pattern starts 1, 14, 27, so the first pixel differs from a blank page and neighbours differ
// from each other.
std::string pixels(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; i++) s[i] = (char)(i * 13 + 1);
    return s;
}

// A container of textures (8-bit indexed unless said) set up at index 10 on.
struct Use : ::testing::Test {
    std::string box;
    Texture tex{};
    Palette pal{};
    PPGDataList list{&tex, &pal};
    void SetUp() override { fakes_reset(); }
    // Every chunk that has a slot goes through the second stage, but only the first create of them
    // get a texture. Tests can so have slots without a handle. After the reset in SetUp the
    // texture handles count from 1, so index 10 has handle 1.
    void setup(const std::vector<std::string> &chunks, int slots, int create) {
        box = ks_fix_ppg_container(chunks);
        ASSERT_EQ(ppgSetupTexChunk_1st(&tex, &box[0], (s32)box.size(), 10, slots, 0, 0), 1);
        for (int i = 0; i < (int)chunks.size() && i < slots; i++) ppgSetupTexChunk_2nd(&tex, 10 + i);
        for (int i = 0; i < create; i++) ppgSetupTexChunk_3rd(&tex, 10 + i, 1);
    }
    // Each palette has 256 colours of 2 bytes, hence 512 bytes.
    std::string palettes(int n) {
        std::string c = ks_fix_ppg_container({ks_fix_ppg_pal(2, 0x1555, (uint16_t)n, 0, pixels(512 * n))});
        return c;
    }
    std::string palbox;
    void setup_palettes(int n) {
        // The container is a member because the set-up works on it in place. Palette handles have
        // their own count from 1, so table entry n has handle n + 1.
        palbox = palettes(n);
        ASSERT_EQ(ppgSetupPalChunk(&pal, &palbox[0], (s32)palbox.size(), 0, 0, 0), 1);
    }
};

// Width and height are in units of 16 pixels, and one unit square at 8 bits is 256 bytes.
std::string tex8(uint8_t w, uint8_t h, const std::vector<ks_fix_ppg_rect> &rects = {}) {
    return ks_fix_ppg_tex(w, h, 0, 1, 0, rects, pixels((size_t)w * h * 256));
}

}  // namespace

// Two textures in three slots from index 10: 9 is below the table, 12 has a slot but no handle, 13
// is past the end, and all three give 0 rather than a read outside the table.
TEST_F(Use, LookUpsStayInsideTheTable) {
    setup({tex8(1, 1), tex8(1, 1)}, 3, 2);
    struct Case {
        s32 ix;
        u32 handle;
    } cases[] = {{9, 0}, {10, 1}, {11, 2}, {12, 0}, {13, 0}};
    for (const Case &k : cases) EXPECT_EQ(ppgGetUsingTextureHandle(&tex, k.ix), k.handle) << k.ix;
    EXPECT_EQ(ppgCheckTextureNumber(&tex, 10), 1);
    EXPECT_EQ(ppgCheckTextureNumber(&tex, 12), 0);
    // The number is cut to 16 bits before the check, so 65546 counts as 10.
    EXPECT_EQ(ppgCheckTextureNumber(&tex, 10 + 65536), 1);
    EXPECT_EQ(ppgCheckTextureNumber(&tex, 9), 0);
    setup_palettes(2);
    EXPECT_EQ(ppgGetUsingPaletteHandle(&pal, -1), 0u);
    EXPECT_EQ(ppgGetUsingPaletteHandle(&pal, 1), 2u);
    EXPECT_EQ(ppgGetUsingPaletteHandle(&pal, 2), 0u);
    ppgSetupCurrentDataList(&list);
    // NULL stands for the current list, and works only while one is set.
    EXPECT_EQ(ppgGetUsingTextureHandle(NULL, 11), 2u);
    ppgSetupCurrentPaletteNumber(NULL, 1);
    EXPECT_EQ(ppg_w.hanPal, 2);
    // Entry 2 is past the two palettes; the current handle stays as it was instead of becoming 0.
    ppgSetupCurrentPaletteNumber(NULL, 2);
    EXPECT_EQ(ppg_w.hanPal, 2);
    ppgSetupCurrentDataList(NULL);
    EXPECT_EQ(ppgGetUsingTextureHandle(NULL, 11), 0u);
}

TEST_F(Use, ReleasingTheLastHandleFreesTheTables) {
    int32_t before = ppg_w.mm.remainder;
    setup({tex8(1, 1), tex8(1, 1)}, 2, 2);
    // The result is 1 while other handles remain and 0 once none is left. Index -1 releases the
    // rest, and with the last handle the tables go back to the heap and the object is free again.
    EXPECT_EQ(ppgReleaseTextureHandle(&tex, 11), 1);
    EXPECT_NE(tex.handle, nullptr);
    EXPECT_EQ(tex.be, 1);
    EXPECT_EQ(g_textures[2].live, 0);
    EXPECT_EQ(ppgReleaseTextureHandle(&tex, -1), 0);
    EXPECT_EQ(g_textures[1].live, 0);
    EXPECT_EQ(tex.be, 0);
    EXPECT_EQ(tex.handle, nullptr);
    EXPECT_EQ(ppg_w.mm.remainder, before);
    // Releasing an object that is already free returns 0 and does nothing more, so it may be
    // repeated.
    EXPECT_EQ(ppgReleaseTextureHandle(&tex, -1), 0);
}

TEST_F(Use, SourceReleasedLeavesMadeHandlesAndStopsLaterOnes) {
    // Two slots but one texture made: index 10 can live on without its source, while 11 still
    // needs it.
    setup({tex8(1, 1), tex8(1, 1)}, 2, 1);
    ppgSourceDataReleased(&list);
    EXPECT_EQ(tex.be, 1);
    EXPECT_EQ(ppgGetUsingTextureHandle(&tex, 10), 1u);
    // The third stage decodes from the chunk, so for an index not yet created it stops once the
    // source is marked as gone.
    std::function<void()> fn = [this] { ppgSetupTexChunk_3rd(&tex, 11, 1); };
    ks_run_result r = ks_test_child([](void *a) { (*(std::function<void()> *)a)(); }, &fn, 20);
    EXPECT_EQ(r.status, 1);
    const std::string text = "テクスチャチャンクデータが既に失われています。\n";
    EXPECT_NE(r.err.find("game: " + text), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("stopped: " + text), std::string::npos) << r.err;
    // With no handle left the objects are freed at once.
    Texture t2{};
    std::string c = ks_fix_ppg_container({tex8(1, 1)});
    ppgSetupTexChunk_1st(&t2, &c[0], (s32)c.size(), 0, 1, 0, 0);
    ppgTexSrcDataReleased(&t2);
    EXPECT_EQ(t2.be, 0);
}

// Sprite pages whose pixels live in buf. The textures point into it, so it has to last as long as
// they do.
struct Pages : Use {
    std::vector<uint8_t> buf;
    // n 256x256 pages of 8-bit (kind 1) or 16-bit (kind 2) pixels at index 0 on.
    void pages(int n, int kind) {
        PPGFileHeader h{};
        memcpy(h.magic, "pTEX", 4);
        h.width = h.height = 16;
        h.pixel = (uint8_t)kind;
        h.formARGB[0] = 0x15, h.formARGB[1] = 0x55;
        buf.assign((size_t)n * 65536 * kind, 0);
        ASSERT_EQ(ppgSetupTexChunkSeqs(&tex, &h, buf.data(), 0, n, 1), 1);
    }
    // Counts in bytes with 256 to a row, so it fits the 8-bit pages only.
    uint8_t at(int page, int row, int col) { return buf[(size_t)page * tex.srcSize + row * 256 + col]; }
};

// 64 bytes are an 8 x 8 chip and the code counts 16-pixel cells, 16 to a row: 0x21 is row 2,
// column 1, so pixel row 32, column 16. The chip fills only the top left of its cell. Source
// pixels run down before across, which puts src[1] below src[0] and src[2] beside it.
TEST_F(Pages, ChipsLandTwiddledAtTheirCode) {
    pages(2, 1);
    std::string src = pixels(1024);
    ppgRenewDotDataSeqs(&tex, 1, &src[0], 0x21, 64);
    EXPECT_EQ(at(1, 32, 16), (uint8_t)src[0]);
    EXPECT_EQ(at(1, 32, 17), (uint8_t)src[2]);
    EXPECT_EQ(at(1, 33, 16), (uint8_t)src[1]);
    EXPECT_EQ(at(1, 39, 23), (uint8_t)src[63]);
    EXPECT_EQ(at(1, 40, 16), 0);
    EXPECT_EQ(at(0, 32, 16), 0);
    // 1024 bytes are a 32 x 32 chip, with 8 cells to a row. Code 10 is then row 1, column 2, so it
    // starts at pixel row 32, column 64 and ends at 63, 95.
    ppgRenewDotDataSeqs(&tex, 0, &src[0], 0x0A, 1024);
    EXPECT_EQ(at(0, 32, 64), (uint8_t)src[0]);
    EXPECT_EQ(at(0, 63, 95), (uint8_t)src[1023]);
    EXPECT_EQ(at(0, 31, 64), 0);
    // Writing only changes the buffer and marks the slot; the texture gets the pixels with the
    // next ppgRenewTexChunkSeqs.
    EXPECT_EQ(tex.handle[0].b16[1] & PPG_TH_CHANGED, PPG_TH_CHANGED);
}

// The byte count gives the side: 128, 512 and 2048 are 8, 16 and 32 squared, times two bytes. Code
// 0x11 is 17, which is cell 1, 1 with 16 to a row but row 2, column 1 with 8, hence 64 and 32 for
// the largest.
TEST_F(Pages, SixteenBitChipsAndUnknownSizes) {
    pages(1, 2);
    std::string src = pixels(2048);
    struct Case {
        u32 size;
        int side;
    } cases[] = {{128, 8}, {512, 16}, {2048, 32}};
    for (const Case &k : cases) {
        std::fill(buf.begin(), buf.end(), 0);
        ppgRenewDotDataSeqs(&tex, 0, &src[0], 0x11, k.size);
        int row = k.side == 32 ? 64 : 16, col = k.side == 32 ? 32 : 16;
        size_t first = ((size_t)row * 256 + col) * 2;
        EXPECT_EQ(buf[first], (uint8_t)src[0]) << k.size;
        // The pixel to the right is the third in the source, bytes 4 and 5, as pixels move whole
        // in twiddled order and their bytes aren't swapped.
        EXPECT_EQ(buf[first + 2], (uint8_t)src[4]) << k.size;
        EXPECT_EQ(buf[first + 3], (uint8_t)src[5]) << k.size;
    }
    std::fill(buf.begin(), buf.end(), 0);
    // 100 bytes match no chip size, so nothing is written.
    ppgRenewDotDataSeqs(&tex, 0, &src[0], 0x11, 100);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 0), (long)buf.size());
}

TEST_F(Pages, RenewSendsEachChangedPageOnce) {
    pages(3, 1);
    std::string src = pixels(64);
    // Page 2 is written twice and page 0 once, in mixed order. Renewing goes through the pages
    // from the front and sends each marked one a single time, handles 1 and 3; page 1 is left out.
    ppgRenewDotDataSeqs(&tex, 2, &src[0], 0, 64);
    ppgRenewDotDataSeqs(&tex, 0, &src[0], 1, 64);
    ppgRenewDotDataSeqs(&tex, 2, &src[0], 2, 64);
    g_calls.clear();
    EXPECT_EQ(ppgRenewTexChunkSeqs(&tex), 1);
    std::vector<std::string> want = {"flLockTexture 1 0 2", "flUnlockTexture 1", "flLockTexture 3 0 2",
                                     "flUnlockTexture 3"};
    EXPECT_EQ(g_calls, want);
    EXPECT_EQ(g_textures[3].page, std::string((const char *)buf.data() + 2 * 65536, 65536));
    g_calls.clear();
    // Sending clears the marks, so a second call has nothing to do.
    ppgRenewTexChunkSeqs(&tex);
    EXPECT_TRUE(g_calls.empty());
    Texture none{};
    EXPECT_EQ(ppgRenewTexChunkSeqs(&none), 0);
}

// Holds the four vertices handed to the quad writers. The writers may store texture coordinates
// into them, so corners clears them all before placing top left, top right, bottom left and bottom
// right.
struct Quads : Use {
    PPGVertex v[4]{};
    void corners(f32 x0, f32 y0, f32 x3, f32 y3) {
        memset(v, 0, sizeof v);
        v[0].v = {x0, y0, 0.5f};
        v[1].v = {x3, y0, 0.5f};
        v[2].v = {x0, y3, 0.5f};
        v[3].v = {x3, y3, 0.5f};
    }
};

TEST_F(Quads, CulledQuadSubmitsNothing) {
    setup({tex8(4, 4)}, 1, 1);
    corners(400, 0, 500, 100);
    g_calls.clear();
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0xFFFFFFFF, &list, 10, 0, 0, 0), 0);
    EXPECT_TRUE(g_calls.empty());
}

// Each edge of the 384 x 224 screen: wholly past it submits nothing, a quad
// overlapping it by a pixel is drawn.
TEST_F(Quads, QuadsPastEachEdgeOfTheScreenAreCulled) {
    // A direct-colour texture, so that no palette table is needed and only the position decides.
    setup({ks_fix_ppg_tex(4, 4, 0, 2, 0x1555, {}, pixels(64 * 64 * 2))}, 1, 1);
    struct {
        f32 x0, y0, x3, y3;
        s32 drawn;
    } edges[] = {{384, 0, 484, 100, 0}, {383, 0, 483, 100, 1}, {-101, 0, -1, 100, 0}, {-99, 0, 1, 100, 1},
                 {0, 224, 100, 324, 0}, {0, 223, 100, 323, 1}, {0, -101, 100, -1, 0}, {0, -99, 100, 1, 1}};
    for (const auto &e : edges) {
        corners(e.x0, e.y0, e.x3, e.y3);
        g_quads.clear();
        EXPECT_EQ(ppgWriteQuadUseTrans(v, 0xFFFFFFFF, &list, 10, 0, 0, 0), e.drawn) << e.x0 << " " << e.y0;
        EXPECT_EQ(g_quads.size(), (size_t)e.drawn) << e.x0 << " " << e.y0;
    }
}

TEST_F(Quads, RectanglesOutsideTheScreenAreSkipped) {
    // The texture is 64 x 32 and the quad 512 x 256, so a 16-pixel cell becomes 128. The second
    // number of a rectangle is its cell; the digits of the third add cells to its width and
    // height. Cell 1 with 0x01 is 16 x 32 and reaches from x 128 down to y 256. Cell 3 starts at
    // 48 * 8 = 384, just off the screen, and is skipped.
    setup({tex8(4, 2, {{0, 0, 0x00}, {1, 1, 0x01}, {0, 3, 0x00}})}, 1, 1);
    setup_palettes(4);
    corners(0, 0, 512, 256);
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0x80FFFFFF, &list, 10, 0, 0, 1), 1);
    ASSERT_EQ(g_quads.size(), 2u);
    const corner_quad &a = g_quads[0].corners, &b = g_quads[1].corners;
    EXPECT_FLOAT_EQ(a.x0, 0);
    EXPECT_FLOAT_EQ(a.x1, 128);
    EXPECT_FLOAT_EQ(b.x0, 128);
    EXPECT_FLOAT_EQ(b.y1, 256);
    EXPECT_FLOAT_EQ(a.u0, 0 + 0.02f / 64);
    EXPECT_FLOAT_EQ(a.u1, 0.25f + 0.02f / 64);
    EXPECT_FLOAT_EQ(b.v1, 1.0f + 0.02f / 32);
    EXPECT_EQ(a.colour, 0x80FFFFFFu);
    // Palette pal + the rectangle's offset, from the table's start.
    EXPECT_EQ(g_quads[0].stage, 1u | 2u << 16);
    EXPECT_EQ(g_quads[1].stage, 1u | 3u << 16);
    // The first rectangle wholly past the left edge, then past the top edge;
    // the second reaches into the screen both times.
    g_quads.clear();
    // Shifted by -129, the first rectangle spans -129 to -1 and is dropped. The third moves in
    // from 384 to 255, so two are still drawn.
    corners(-129, 0, 383, 256);
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0x80FFFFFF, &list, 10, 0, 0, 1), 1);
    ASSERT_EQ(g_quads.size(), 2u);
    EXPECT_FLOAT_EQ(g_quads[0].corners.x0, -1);
    g_quads.clear();
    // The second rectangle is twice as high, from -129 to 127, and so stays visible. The third is
    // at x 384 again.
    corners(0, -129, 512, 127);
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0x80FFFFFF, &list, 10, 0, 0, 1), 1);
    ASSERT_EQ(g_quads.size(), 1u);
    EXPECT_FLOAT_EQ(g_quads[0].corners.y0, -129);
    // Mirrored across y the first rectangle takes the lower half: with its
    // top at 224 it is past the bottom edge, at 223 it is drawn.
    for (int top : {224, 223}) {
        g_quads.clear();
        corners(0, (f32)(top - 128), 512, (f32)(top + 128));
        EXPECT_EQ(ppgWriteQuadUseTrans(v, 0x80FFFFFF, &list, 10, 0, 2, 1), 1);
        ASSERT_EQ(g_quads.size(), top == 224 ? 1u : 2u) << top;
        EXPECT_FLOAT_EQ(g_quads.back().corners.y0, (f32)(top - 128)) << top;
        if (top == 223) {
            EXPECT_FLOAT_EQ(g_quads[0].corners.y0, 223);
        }
    }
}

// The rectangle is 32 x 16 at the left of a 64-wide texture; mirrored, it moves to x 32 to 64. Its
// u runs from 0.5 down to 0, and the small inset changes sign with it, while v isn't mirrored and
// keeps a positive one.
TEST_F(Quads, FlipMirrorsRectanglesAndTheirCoordinates) {
    setup({tex8(4, 2, {{0, 0, 0x10}})}, 1, 1);
    setup_palettes(1);
    corners(0, 0, 64, 32);
    ppgWriteQuadUseTrans(v, 0, &list, 10, 0, 1, 0);
    ASSERT_EQ(g_quads.size(), 1u);
    const corner_quad &q = g_quads[0].corners;
    EXPECT_FLOAT_EQ(q.x0, 32);
    EXPECT_FLOAT_EQ(q.x1, 64);
    EXPECT_FLOAT_EQ(q.y0, 0);
    EXPECT_FLOAT_EQ(q.y1, 16);
    EXPECT_FLOAT_EQ(q.u0, 0.5f - 0.06f / 64);
    EXPECT_FLOAT_EQ(q.u1, 0.0f - 0.06f / 64);
    EXPECT_FLOAT_EQ(q.v0, 0.0f + 0.06f / 32);
}

// A direct-colour texture's rectangles are drawn with the slot's handle
// alone: no palette is chosen for them.
TEST_F(Quads, RectanglesOfADirectColourTextureTakeNoPalette) {
    setup({ks_fix_ppg_tex(2, 2, 0, 2, 0x1555, {{1, 0, 0x00}, {0, 3, 0x00}}, pixels(32 * 32 * 2))}, 1, 1);
    setup_palettes(4);
    corners(0, 0, 32, 32);
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0, &list, 10, 0, 0, 1), 1);
    ASSERT_EQ(g_quads.size(), 2u);
    EXPECT_EQ(g_quads[0].stage, 1u);
    EXPECT_EQ(g_quads[1].stage, 1u);
    EXPECT_FLOAT_EQ(g_quads[1].corners.x0, 16);
    EXPECT_FLOAT_EQ(g_quads[1].corners.y0, 16);
}

TEST_F(Quads, RectanglePaletteOutsideTheTableTakesPaletteZero) {
    // The rectangle's 5 plus the argument 1 is entry 6 of a table of two. It is drawn with palette
    // handle 0 instead of reading past the table.
    setup({tex8(2, 2, {{5, 0, 0x00}})}, 1, 1);
    setup_palettes(2);
    corners(0, 0, 32, 32);
    ppgWriteQuadUseTrans(v, 0, &list, 10, 0, 0, 1);
    ASSERT_EQ(g_quads.size(), 1u);
    EXPECT_EQ(g_quads[0].stage, 1u);
}

TEST_F(Quads, WholeTextureCoordinatesByFlip) {
    setup({ks_fix_ppg_tex(4, 4, 0, 2, 0x1555, {}, pixels(64 * 64 * 2))}, 1, 1);
    // This is 0.02 / 64, the inset for a quad drawn larger than its 64-pixel texture. Flip bit 0
    // mirrors u and bit 1 mirrors v; a mirrored axis runs from 1 - t to -t.
    const f32 t = 0.0003125f;
    struct Case {
        s32 flip;
        TexCoord c0, c3;
    } cases[] = {{0, {t, t}, {1 + t, 1 + t}},
                 {1, {1 - t, t}, {-t, 1 + t}},
                 {2, {t, 1 - t}, {1 + t, -t}},
                 {3, {1 - t, 1 - t}, {-t, -t}}};
    for (const Case &k : cases) {
        g_quads.clear();
        corners(10, 20, 138, 148);
        EXPECT_EQ(ppgWriteQuadUseTrans(v, 0, &list, 10, 0, k.flip, 0), 1);
        ASSERT_EQ(g_quads.size(), 1u);
        const corner_quad &q = g_quads[0].corners;
        EXPECT_FLOAT_EQ(q.u0, k.c0.s) << k.flip;
        EXPECT_FLOAT_EQ(q.v0, k.c0.t) << k.flip;
        EXPECT_FLOAT_EQ(q.u1, k.c3.s) << k.flip;
        EXPECT_FLOAT_EQ(q.v1, k.c3.t) << k.flip;
        // The coordinates are also written back into the caller's vertices.
        EXPECT_FLOAT_EQ(v[3].t.s, k.c3.s);
        EXPECT_FLOAT_EQ(q.x1, 138);
        EXPECT_EQ(g_quads[0].stage, 1u);  // not indexed: palette 0
    }
    // Drawn smaller than the texture, the inset grows.
    corners(0, 0, 32, 32);
    g_quads.clear();
    ppgWriteQuadUseTrans(v, 0, &list, 10, 0, 0, 0);
    EXPECT_FLOAT_EQ(g_quads[0].corners.u0, 0.06f / 64);
}

TEST_F(Quads, IndexedTextureNeedsItsPaletteTable) {
    setup({tex8(2, 2)}, 1, 1);
    corners(0, 0, 32, 32);
    // An indexed texture without a palette table that has been set up is not drawn at all, and the
    // result is 0.
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0, &list, 10, 0, 0, 0), 0);
    setup_palettes(2);
    ppg_w.hanPal = 7;
    // Palette -1 means the current handle, 7 here, used as it is. A number from 0 on is looked up
    // in the list's table, so 1 gives handle 2.
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0, &list, 10, -1, 0, 0), 1);
    EXPECT_EQ(g_quads.back().stage, 1u | 7u << 16);
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0, &list, 10, 1, 0, 0), 1);
    EXPECT_EQ(g_quads.back().stage, 1u | 2u << 16);
}

TEST_F(Quads, WritersWithStAndTheirPalettes) {
    // Index 10 is an indexed texture and 11 a direct-colour one. The same palette number 1 adds
    // handle 2 to the stage of the first and is ignored for the second, whose stage is its texture
    // handle alone.
    setup({tex8(2, 2), ks_fix_ppg_tex(2, 2, 0, 2, 0x1555, {}, pixels(2048))}, 2, 2);
    setup_palettes(2);
    corners(0, 0, 32, 32);
    v[3].t = {1, 1};
    EXPECT_EQ(ppgWriteQuadWithST_B(v, 5, &list, 10, 1), 1);
    EXPECT_EQ(g_quads.back().kind, "A");
    EXPECT_EQ(g_quads.back().stage, 1u | 2u << 16);
    EXPECT_EQ(ppgWriteQuadWithST_B2(v, 5, &list, 11, 1), 1);
    EXPECT_EQ(g_quads.back().kind, "A2");
    EXPECT_EQ(g_quads.back().stage, 2u);
    // These writers take the coordinates from the vertices as they are, with no inset added.
    EXPECT_FLOAT_EQ(g_quads.back().sprite.t[3].s, 1);
    // A negative index takes the current texture, which nothing sets.
    size_t n = g_quads.size();
    EXPECT_EQ(ppgWriteQuadWithST_B(v, 5, &list, -1, 0), 0);
    EXPECT_EQ(ppgWriteQuadWithST_B(v, 5, &list, 12, 0), 0);
    EXPECT_EQ(g_quads.size(), n);
    // No list at all: the current texture and palette.
    ppg_w.hanPal = 3;
    EXPECT_EQ(ppgWriteQuadWithST_B(v, 5, NULL, 10, 0), 1);
    EXPECT_EQ(g_quads.back().stage, 3u << 16);
    std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    // The stage state is set before the run is opened, and each quad has a run of its own.
    std::vector<std::string> want = {"flSetRenderState 4 0x30000", "InitA", "QuadA", "End"};
    EXPECT_EQ(tail, want);
}

// The current list does have a texture at index 10, but a list that is passed in is not filled up
// from it: both writers return 0 and submit nothing.
TEST_F(Quads, AListWithoutATextureDrawsNothing) {
    setup({tex8(2, 2)}, 1, 1);
    PPGDataList bare{nullptr, &pal};
    ppgSetupCurrentDataList(&list);
    corners(0, 0, 32, 32);
    EXPECT_EQ(ppgWriteQuadWithST_B(v, 0, &bare, 10, 0), 0);
    EXPECT_EQ(ppgWriteQuadUseTrans(v, 0, &bare, 10, 0, 0, 0), 0);
    EXPECT_TRUE(g_quads.empty());
    ppgSetupCurrentDataList(nullptr);
}
