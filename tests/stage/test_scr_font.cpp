// The score-screen texture set, its cell and text primitives, the digits and
// the bottom-row cell map.
#include <gtest/gtest.h>

#include <functional>

#include "Game.h"
#include "SysDir.h"
#include "fixtures/ks_fix_scr.h"
#include "host/ks_system.h"
#include "sb_fakes.h"
#include "sc_sub.h"
#include "support/ks_test_run.h"

namespace {

struct ScrFont : ::testing::Test {
    void SetUp() override { sb_fakes_reset(); }
};

// Runs fn in a child process, because the stop under test ends the process with status 1 and would
// take the test runner with it. The text must appear after "stopped: " and, when logged is set,
// also after "game: ".
void expect_stop(const std::function<void()> &fn, const std::string &text, bool logged = true) {
    // The lambda captures nothing and gets fn back through its untyped argument, so fn has to stay
    // alive until the child's result is returned.
    ks_run_result r = ks_test_child([](void *arg) { (*(const std::function<void()> *)arg)(); }, (void *)&fn, 20);
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 1) << r.err;
    if (logged) {
        EXPECT_NE(r.err.find("game: " + text), std::string::npos) << r.err;
    }
    EXPECT_NE(r.err.find("stopped: " + text), std::string::npos) << r.err;
}

// Texel and pixel ends of a two-corner sprite.
struct ends {
    // Corners 0 and 3 are diagonally opposite, so they fix the whole rectangle. Texture
    // coordinates are fractions of a 256-texel page; multiplying by 256 lets the tests state
    // texels.
    f32 u0, v0, u1, v1, x0, y0, x1, y1;
};
ends ends_of(const sb_draw &d) {
    return {d.v[0].u * 256, d.v[0].v * 256, d.v[3].u * 256, d.v[3].v * 256, d.v[0].x, d.v[0].y, d.v[3].x, d.v[3].y};
}

// ---- Loading ----------------------------------------------------------------

TEST_F(ScrFont, LoadBindsEveryPageAndThePaletteBlocksAndReleasesTheSource) {
    g_sb_file = ks_fix_scr_file(7, 4);
    Scrscreen_Init();
    EXPECT_EQ(sb_calls_with("load_it_use_any_key2"), std::vector<std::string>{"load_it_use_any_key2 14 2 0"});
    ASSERT_EQ(ppgScrTex.total, 7);
    for (int i = 0; i < 7; i++) EXPECT_NE(ppgScrTex.handle[i].b16[0], 0) << "page " << i;
    // Block b of the file holds b + 1 palettes.
    EXPECT_EQ(ppgScrPal.total, 1);
    // The totals differ on purpose: 1, 2, 3 and 4 show which block of the file went to which
    // palette set, so a swapped binding fails here.
    EXPECT_EQ(ppgScrPalFace.total, 2);
    EXPECT_EQ(ppgScrPalShot.total, 3);
    EXPECT_EQ(ppgScrPalOpt.total, 4);
    EXPECT_EQ(sb_calls_with("Push_ramcnt_key"), std::vector<std::string>{"Push_ramcnt_key 77"});
    // After the load the handles carry the data and the source pointers must be null, since the
    // memory they pointed into has been given back.
    EXPECT_EQ(ppgScrTex.srcAdrs, nullptr);
    for (Palette *p : {&ppgScrPal, &ppgScrPalFace, &ppgScrPalShot, &ppgScrPalOpt}) EXPECT_EQ(p->srcAdrs, nullptr);
    EXPECT_EQ(ppgScrListShot.tex, &ppgScrTex);
    EXPECT_EQ(ppgScrListShot.pal, &ppgScrPalShot);
}

TEST_F(ScrFont, LoadOfMoreTexturesThanPagesBindsOnlyThePages) {
    // Nine textures are offered for seven pages. The call count at the end shows that the two
    // extra ones don't get a handle at all, which the total alone would not prove.
    g_sb_file = ks_fix_scr_file(9, 4);
    Scrscreen_Init();
    ASSERT_EQ(ppgScrTex.total, 7);
    for (int i = 0; i < 7; i++) EXPECT_NE(ppgScrTex.handle[i].b16[0], 0) << "page " << i;
    EXPECT_EQ(sb_calls_with("flCreateTextureHandle").size(), 7u);
}

TEST_F(ScrFont, LoadClearsTheCellMap) {
    // The cell map begins at screen row 25, so row 26 is sa_frame[1]. The cell is filled before
    // the load so that the zero found afterwards can come from nothing but the load's clearing.
    scfont_put2(5, 26, 3, 0, 1, 1);
    g_sb_file = ks_fix_scr_file();
    Scrscreen_Init();
    EXPECT_EQ(sa_frame[1][5].atr, 0);
}

TEST_F(ScrFont, EmptyFileStopsWithTheMessage) {
    // No file is set after the fixture's reset, so the load has nothing to work on and stops with
    // its own message about the score screen textures.
    expect_stop([] { Scrscreen_Init(); }, "スコアスクリーン用のテクスチャが読み込めませんでした。\n");
}

TEST_F(ScrFont, FewerThanThreeTexturesStopInThePpgLayer) {
    // Here the file does load, and the stop comes later: the expected message reports more handle
    // requests than the texture chunk has entries.
    g_sb_file = ks_fix_scr_file(2, 4);
    expect_stop([] { Scrscreen_Init(); }, "ハンドル取得処理がテクスチャチャンクに格納されているデータ数以上に呼ばれました。");
}

// ---- Cell quads ---------------------------------------------------------------

TEST_F(ScrFont, CellQuadTexelEndsFollowTheFlipBits) {
    // The cell is column 2, row 3 of the page: texels 16 to 24 across and 24 to 32 down. An
    // unflipped axis adds half a texel to both ends; a flipped one swaps the ends and subtracts
    // half a texel, so 0x80 turns 16.5 to 24.5 into 23.5 to 15.5. 0x40 does the same vertically.
    struct {
        u8 atr;
        f32 u0, v0, u1, v1;
    } cases[] = {
        {0x00, 16.5f, 24.5f, 24.5f, 32.5f},
        {0x40, 16.5f, 31.5f, 24.5f, 23.5f},
        {0x80, 23.5f, 24.5f, 15.5f, 32.5f},
        {0xC0, 23.5f, 31.5f, 15.5f, 23.5f},
    };
    // The zoom scales the screen position and size but not the texels: column 3 gives 3 * 8 * 1.5
    // = 36, and the cell is 12 pixels wide.
    Frame_Zoom_X = Frame_Zoom_Y = 1.5f;
    for (auto &c : cases) {
        g_sb_draws.clear();
        // The attribute packs the flips in its top two bits and the palette below them, so palette
        // 5 must come out the same for all four flips.
        scfont_put(3, 4, (u8)(c.atr | 5), 2, 2, 3, 10);
        ASSERT_EQ(g_sb_draws.size(), 1u);
        const sb_draw &d = g_sb_draws[0];
        ends e = ends_of(d);
        EXPECT_FLOAT_EQ(e.u0, c.u0) << (int)c.atr;
        EXPECT_FLOAT_EQ(e.v0, c.v0) << (int)c.atr;
        EXPECT_FLOAT_EQ(e.u1, c.u1) << (int)c.atr;
        EXPECT_FLOAT_EQ(e.v1, c.v1) << (int)c.atr;
        EXPECT_FLOAT_EQ(e.x0, 36) << (int)c.atr;
        EXPECT_FLOAT_EQ(e.y0, 48) << (int)c.atr;
        EXPECT_FLOAT_EQ(e.x1, 48) << (int)c.atr;
        EXPECT_FLOAT_EQ(e.y1, 60) << (int)c.atr;
        EXPECT_EQ(d.kind, "sprite");
        EXPECT_EQ(d.page, 2);
        EXPECT_EQ(d.palette, 5);
        EXPECT_EQ(d.filter, 0);
        EXPECT_EQ(d.v[0].col, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(d.v[0].z, 10);
        EXPECT_FLOAT_EQ(d.v[3].z, 10);
    }
}

TEST_F(ScrFont, CellPositionsWrapAt8192AndBlocksSpanTheirCells) {
    // Column 8195 times 8 is 65560, which is 24 past 65536, so it lands where column 3 does.
    scfont_put(8192 + 3, 1, 0, 0, 0, 0, 2);
    // A block is one sprite, not one per cell: 3 by 2 cells from column 4, row 2 cover x 32 to 56
    // and y 16 to 32, and the texels run on over the same span.
    scfont_sqput(4, 2, 0, 0, 1, 1, 3, 2, 2);
    ASSERT_EQ(g_sb_draws.size(), 2u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 24);
    ends b = ends_of(g_sb_draws[1]);
    EXPECT_FLOAT_EQ(b.x0, 32);
    EXPECT_FLOAT_EQ(b.x1, 56);
    EXPECT_FLOAT_EQ(b.y1, 32);
    EXPECT_FLOAT_EQ(b.u1, 32.5f);
    EXPECT_FLOAT_EQ(b.v1, 24.5f);
}

TEST_F(ScrFont, NoTransDrawsNothingButTheMapStillTakesCells) {
    No_Trans = 1;
    scfont_put(1, 1, 1, 0, 0, 0, 2);
    scfont_sqput(1, 1, 1, 0, 0, 0, 2, 2, 2);
    SSPutStr(1, 1, 1, "AB");
    SSPutDec(1, 1, 1, 5, 1);
    SSPutStr_Bigger(1, 1, 1, "A", 1, 0, 2);
    // This call stores into the map and draws nothing itself, so No_Trans has no effect on it; the
    // flag matters when the map is painted.
    scfont_put2(7, 27, 9, 1, 2, 3);
    EXPECT_TRUE(g_sb_draws.empty());
    EXPECT_EQ(sa_frame[2][7].atr, 9);
    EXPECT_EQ(sa_frame[2][7].cy, 3);
}

TEST_F(ScrFont, FourCornerQuadsTakeTheColourSet) {
    // Position, texel start and size are in pixels here, not cells: the quad runs from x 10 to 10
    // + 76 = 86 and from v 176.5 to 184.5.
    scfont_sqput3(10, 20, 3, 4, 0, 176, 76, 8, 2, 16);
    ASSERT_EQ(g_sb_draws.size(), 1u);
    const sb_draw &d = g_sb_draws[0];
    EXPECT_EQ(d.kind, "texture");
    EXPECT_EQ(d.palette, 3);
    // Corners go top left, bottom left, top right, bottom right. Colour set 2 therefore leaves the
    // left edge white and tints the right edge.
    u32 want[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFF6666FF, 0xFF6666FF};
    f32 xs[4] = {10, 10, 86, 86}, ys[4] = {20, 28, 20, 28};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(d.v[i].col, want[i]);
        EXPECT_FLOAT_EQ(d.v[i].x, xs[i]);
        EXPECT_FLOAT_EQ(d.v[i].y, ys[i]);
        EXPECT_FLOAT_EQ(d.v[i].z, 16);
    }
    EXPECT_FLOAT_EQ(d.v[0].u * 256, 0.5f);
    EXPECT_FLOAT_EQ(d.v[3].u * 256, 76.5f);
    EXPECT_FLOAT_EQ(d.v[3].v * 256, 184.5f);
}

// ---- Text -------------------------------------------------------------------

TEST_F(ScrFont, FixedPitchTextLowersTheCommaOnlyInTheFirstForm) {
    // Row 3 is y 24, and the comma is drawn two pixels lower at 26. The second form below keeps it
    // at 24 and also draws at depth 1 instead of 2.
    SSPutStr(2, 3, 7, "1,2");
    ASSERT_EQ(g_sb_draws.size(), 3u);
    f32 y[3];
    for (int i = 0; i < 3; i++) {
        y[i] = g_sb_draws[i].v[0].y;
        EXPECT_FLOAT_EQ(g_sb_draws[i].v[0].x, 16 + 8 * i);
        EXPECT_EQ(g_sb_draws[i].page, 1);
        EXPECT_FLOAT_EQ(g_sb_draws[i].v[0].z, 2);
    }
    EXPECT_FLOAT_EQ(y[0], 24);
    EXPECT_FLOAT_EQ(y[1], 26);
    EXPECT_FLOAT_EQ(y[2], 24);
    // The comma glyph (44): texel x 128 + 8 * 12, y 8 * 2.
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].u * 256, 224.5f);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].v * 256, 16.5f);
    g_sb_draws.clear();
    SSPutStr2(2, 3, 7, "1,2");
    ASSERT_EQ(g_sb_draws.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(g_sb_draws[i].v[0].y, 24);
        EXPECT_FLOAT_EQ(g_sb_draws[i].v[0].z, 1);
    }
}

TEST_F(ScrFont, ProportionalTextCentresAndAdvancesByTheTrimmedWidths) {
    // With the first argument 1 the text is centred in a span of the given width, and the returned
    // value is its starting x. An empty string has width 0, so it starts at 100 / 2 = 50.
    EXPECT_EQ(SSPutStrPro(1, 100, 5, 0, 0x80FFFFFF, ""), 50);
    EXPECT_TRUE(g_sb_draws.empty());
    EXPECT_EQ(SSPutStrPro(1, 100, 5, 0, 0x80FFFFFF, "AB"), 42);
    g_sb_draws.clear();
    // 'A' keeps its 8 pixels and 'l' is trimmed to 4, so the width is 12 and the start 50 - 6 =
    // 44. The second glyph follows at 52, directly after the first.
    EXPECT_EQ(SSPutStrPro(1, 100, 5, 0, 0x80FFFFFF, "Al"), 44);
    ASSERT_EQ(g_sb_draws.size(), 2u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 44);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].x, 52);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].x, 52);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[3].x, 56);
    // 'l' (108) is trimmed two texels on each side.
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].u * 256, 128 + 8 * 12 + 2 + 0.5f);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[3].u * 256, 128 + 8 * 12 + 6 + 0.5f);
    EXPECT_EQ(g_sb_draws[1].v[0].col, 0x80FFFFFFu);
    EXPECT_EQ(SSGetDrawSizePro("Al"), 12);
    g_sb_draws.clear();
    // With the first argument 0 the given x is the left edge and is returned unchanged.
    EXPECT_EQ(SSPutStrPro(0, 30, 5, 0, 0xFFFFFFFF, "A"), 30);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 30);
    // A comma sits two pixels lower than the letters beside it.
    g_sb_draws.clear();
    SSPutStrPro(0, 30, 5, 0, 0xFFFFFFFF, "A,A");
    ASSERT_EQ(g_sb_draws.size(), 3u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].y, 5);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].y, 7);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[3].y, 15);
    EXPECT_FLOAT_EQ(g_sb_draws[2].v[0].y, 5);
}

TEST_F(ScrFont, ProportionalWidthsOfHighCodesUseTheSevenBitEntry) {
    // 0xE9 measures as 'i' (0x69), trimmed 2 + 2.
    EXPECT_EQ(SSGetDrawSizePro("\xE9"), 4);
    EXPECT_EQ(SSGetDrawSizePro("i,A"), 4 + 4 + 8);
}

TEST_F(ScrFont, ScaledTextSkipsDollarsByHalfACellAndShiftsTexels) {
    // At scale 2 a glyph is 16 pixels wide. The dollar draws nothing and advances by half of that,
    // so 'B' starts at 10 + 16 + 8 = 34.
    SSPutStr_Bigger(10, 20, 2, "A$B", 2.0f, 0, 5);
    ASSERT_EQ(g_sb_draws.size(), 2u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 10);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].x, 26);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].x, 10 + 16 + 8);
    // 'A' is code 65: column 1, row 4 of a font with 16 glyphs to a row. The texel shift depends
    // on the scale, 0.02 at scale 2 and 0.1 at scale 1, and applies to both ends, so the glyph
    // keeps its 8 texels.
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].u * 256, 128 + 8 * 1 + 0.02f);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].u * 256, 128 + 8 * 2 + 0.02f);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].z, 5);
    g_sb_draws.clear();
    SSPutStr_Bigger(10, 20, 2, "A", 1.0f, 0, 5);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].u * 256, 128 + 8 * 1 + 0.1f);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].v * 256, 8 * 4 + 0.1f);
}

// ---- Digits -----------------------------------------------------------------

// Cell columns of the glyphs drawn and their digits.
std::vector<std::pair<int, int>> dec_cells(void) {
    // The character '0' is code 48, the first column of its font row, so a digit's glyph column is
    // its value. The pairs keep the drawing order, which the expected lists rely on.
    std::vector<std::pair<int, int>> out;
    for (const sb_draw &d : g_sb_draws)
        out.push_back({(int)(d.v[0].x / 8), (int)((d.v[0].u * 256 - 128.5f) / 8)});
    return out;
}

TEST_F(ScrFont, DecimalDigitsFollowTheSizeRules) {
    using cells = std::vector<std::pair<int, int>>;
    // Units come first, then hundreds, then tens. 105 at size 3 draws its zero tens because
    // hundreds are present, while at size 2 the hundreds are dropped and the zero tens with them,
    // leaving just the 5.
    struct {
        u8 dec, size;
        cells want;
    } cases[] = {
        {7, 3, {{10, 7}}},
        {105, 3, {{10, 5}, {8, 1}, {9, 0}}},
        {105, 2, {{10, 5}}},
        {105, 0, {}},
        {45, 2, {{10, 5}, {9, 4}}},
        {45, 1, {{10, 5}}},
        {255, 3, {{10, 5}, {8, 2}, {9, 5}}},
    };
    for (auto &c : cases) {
        g_sb_draws.clear();
        SSPutDec(10, 5, 3, c.dec, c.size);
        EXPECT_EQ(dec_cells(), c.want) << (int)c.dec << " size " << (int)c.size;
    }
}

TEST_F(ScrFont, ElevenPixelDigitsUseQuadsForUnitsAndSpritesForTheRest) {
    // Digits are 11 pixels apart and 11 texels wide: units at 100, hundreds at 78, tens at 89,
    // with the 5 read from texel 5 * 11. Just the units quad takes the colour set; the other
    // digits are white sprites.
    SSPutDec3(100, 50, 13, 105, 3, 2, 16);
    ASSERT_EQ(g_sb_draws.size(), 3u);
    const sb_draw &u = g_sb_draws[0];
    EXPECT_EQ(u.kind, "texture");
    EXPECT_EQ(u.page, 4);
    EXPECT_EQ(u.v[2].col, 0xFF6666FFu);
    EXPECT_FLOAT_EQ(u.v[0].x, 100);
    EXPECT_FLOAT_EQ(u.v[3].x, 111);
    EXPECT_FLOAT_EQ(u.v[0].u * 256, 55.5f);
    EXPECT_FLOAT_EQ(u.v[3].v * 256, 208.5f);
    EXPECT_EQ(g_sb_draws[1].kind, "sprite");
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].x, 78);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].u * 256, 11.5f);
    EXPECT_EQ(g_sb_draws[2].kind, "sprite");
    EXPECT_FLOAT_EQ(g_sb_draws[2].v[0].x, 89);
    EXPECT_FLOAT_EQ(g_sb_draws[2].v[0].u * 256, 0.5f);
    EXPECT_EQ(g_sb_draws[2].v[0].col, 0xFFFFFFFFu);
    EXPECT_EQ(g_sb_draws[2].palette, 13);
    g_sb_draws.clear();
    // A negative value is drawn as a single 0, so no texel position left of the digit row is
    // computed.
    SSPutDec3(100, 50, 13, -4, 3, 0, 2);
    ASSERT_EQ(g_sb_draws.size(), 1u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].u * 256, 0.5f);
}

// Which eleven-pixel digits a value draws, by size: the tens after the units
// when they are not 0 (also at size 3 without hundreds), nothing more at size
// 0 or 1.
TEST_F(ScrFont, ElevenPixelDigitsBySize) {
    struct {
        s16 dec;
        u8 size;
        std::vector<float> xs;
    } cases[] = {
        {45, 3, {100, 89}}, {45, 2, {100, 89}}, {45, 1, {100}}, {45, 0, {100}},
        {40, 2, {100, 89}}, {5, 3, {100}},      {205, 3, {100, 78, 89}},
    };
    for (auto &c : cases) {
        g_sb_draws.clear();
        SSPutDec3(100, 50, 13, c.dec, c.size, 2, 16);
        std::vector<float> xs;
        for (const sb_draw &d : g_sb_draws) xs.push_back(d.v[0].x);
        EXPECT_EQ(xs, c.xs) << c.dec << " size " << (int)c.size;
        // With more than one glyph the tens are drawn last, so the final draw must show the tens
        // digit: 4 for 45, and 0 for 205.
        if (xs.size() > 1) {
            EXPECT_FLOAT_EQ(g_sb_draws.back().v[0].u * 256, 11.0f * ((c.dec / 10) % 10) + 0.5f);
        }
    }
}

TEST_F(ScrFont, LargeDigitsReadTheirPagesAndFlip) {
    // The 8-wide digit 4 spans texels 32 to 40 and is flipped across, so it runs from 39.5 to
    // 31.5. The 16-wide digit 3 starts at 48 and is flipped vertically over its 24 rows, 71.5 to
    // 47.5.
    score8x16_put(2, 3, 0x80, 4);
    score16x24_put(2, 3, 0x40, 3);
    ASSERT_EQ(g_sb_draws.size(), 2u);
    ends a = ends_of(g_sb_draws[0]), b = ends_of(g_sb_draws[1]);
    EXPECT_EQ(g_sb_draws[0].page, 0);
    EXPECT_FLOAT_EQ(a.u0, 39.5f);
    EXPECT_FLOAT_EQ(a.u1, 31.5f);
    EXPECT_FLOAT_EQ(a.y1 - a.y0, 16);
    EXPECT_EQ(g_sb_draws[1].page, 2);
    EXPECT_FLOAT_EQ(b.u0, 48.5f);
    EXPECT_FLOAT_EQ(b.v0, 71.5f);
    EXPECT_FLOAT_EQ(b.v1, 47.5f);
    EXPECT_FLOAT_EQ(b.x1 - b.x0, 16);
}

// ---- Cell map ---------------------------------------------------------------

TEST_F(ScrFont, BlockWritesMirrorColumnsOnRequest) {
    // The flip bit mirrors the picture inside one cell, so a mirrored block also needs its cells
    // in reverse order: texture columns 5, 4, 3 instead of 3, 4, 5. Rows keep their order.
    scfont_sqput2(10, 25, 0x80 | 4, 1, 0, 3, 11, 3, 2);
    scfont_sqput2(20, 25, 4, 0, 0, 3, 11, 3, 2);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(sa_frame[0][10 + i].cx, 5 - i);
        EXPECT_EQ(sa_frame[1][10 + i].cy, 12);
        EXPECT_EQ(sa_frame[0][20 + i].cx, 3 + i);
    }
    EXPECT_EQ(sa_frame[0][13].atr, 0);
    // A block of width 0 must leave the map untouched.
    scfont_sqput2(30, 25, 4, 0, 0, 3, 11, 0, 2);
    EXPECT_EQ(sa_frame[0][30].atr, 0);
}

TEST_F(ScrFont, ClearingIncludesBothEndsAndSkipsReversedRanges) {
    // The whole row is filled first, so the cells just outside a cleared range can show that it
    // did not reach too far.
    for (int x = 0; x < 48; x++) scfont_put2((u16)x, 26, 1, 0, 0, 0);
    sc_clear(5, 26, 7, 26);
    EXPECT_EQ(sa_frame[1][4].atr, 1);
    EXPECT_EQ(sa_frame[1][5].atr, 0);
    EXPECT_EQ(sa_frame[1][7].atr, 0);
    EXPECT_EQ(sa_frame[1][8].atr, 1);
    // One call has its columns reversed and the next its rows. Both must clear nothing, so columns
    // 9 and 10 keep their attribute.
    sc_clear(9, 26, 8, 26);
    sc_clear(10, 27, 12, 26);
    EXPECT_EQ(sa_frame[1][9].atr, 1);
    EXPECT_EQ(sa_frame[1][10].atr, 1);
    // Side 1 owns the right half of the 48 columns, so clearing starts at column 24 and leaves 23
    // alone.
    Sa_frame_Clear2(1);
    EXPECT_EQ(sa_frame[1][23].atr, 1);
    EXPECT_EQ(sa_frame[1][24].atr, 0);
}

TEST_F(ScrFont, MapDrawsFilledCellsOfTheShownHalves) {
    scfont_put2(3, 25, 5, 0, 1, 2);
    scfont_put2(4, 25, 6, 0, 1, 2);
    scfont_put2(30, 27, 7, 2, 3, 4);
    // Hiding keeps the cell's contents, as the next check shows, yet the write skips it: three
    // cells are stored and two are drawn.
    sq_paint_chenge(4, 25, 1, 1, 0);  // hidden, not cleared
    EXPECT_EQ(sa_frame[0][4].cx, 1);
    Sa_frame_Write();
    ASSERT_EQ(g_sb_draws.size(), 2u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 24);
    EXPECT_EQ(g_sb_draws[0].palette, 5);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].x, 240);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].y, 216);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].z, 2);
    g_sb_draws.clear();
    // The two switches gate the halves separately: index 0 the left one, holding column 3, and
    // index 1 the right one, holding column 30. omop_cockpit at 0 suppresses both, even with a
    // half switched on.
    omop_sa_bar_disp[1] = 0;
    Sa_frame_Write();
    ASSERT_EQ(g_sb_draws.size(), 1u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 24);
    g_sb_draws.clear();
    omop_sa_bar_disp[0] = 0, omop_sa_bar_disp[1] = 1;
    Sa_frame_Write();
    ASSERT_EQ(g_sb_draws.size(), 1u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 240);
    g_sb_draws.clear();
    omop_cockpit = 0;
    Sa_frame_Write();
    EXPECT_TRUE(g_sb_draws.empty());
}

TEST_F(ScrFont, PredefinedBlocksWriteTheStockFrames) {
    // This call fills the map without drawing, which is why the count after the next call is that
    // call's alone. Attribute 141 is the flip bit 0x80 plus palette 13, and column 47 is the outer
    // edge of the mirrored side.
    sc_ram_to_vram(1);
    EXPECT_EQ(sa_frame[0][47].atr, 141);
    EXPECT_EQ(sa_frame[0][47].cx, 12);
    EXPECT_EQ(sa_frame[0][47].cy, 10);
    EXPECT_EQ(sa_frame[2][42].cx, 12);
    EXPECT_EQ(sa_frame[2][42].cy, 12);
    // Draws the bonus block directly, shifted by 1 column and -1 row. Its first cell (11, 10)
    // moves to (12, 9), pixel (96, 72), and the last of the 55 cells moves from column 37 to 38.
    sc_ram_to_vram_opc(6, 1, -1, 15);
    ASSERT_EQ(g_sb_draws.size(), 55u);
    EXPECT_EQ(g_sb_draws[0].page, 4);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 96);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].y, 72);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].z, 3);
    EXPECT_FLOAT_EQ(g_sb_draws[54].v[0].x, 8 * 38);
    EXPECT_FLOAT_EQ(g_sb_draws[54].v[0].v * 256, 8 * 18 + 0.5f);
}

}  // namespace
