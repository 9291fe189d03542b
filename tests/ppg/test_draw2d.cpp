// The deferred 2D list, drawing over PPG lists and the render-state calls,
// against recording fakes of submission.
#include <gtest/gtest.h>
#include <string.h>

#include "fixtures/ks_fix_ppg.h"
#include "njdp2d.h"
#include "ppg_fakes.h"
#include "seqs.h"

namespace {

// Each test starts with empty fakes, an empty 2D list and known priority bases. Slot 7 is the only
// base that isn't zero, and its 10 is the limit that decides which late-pass entries are drawn
// early.
struct List2D : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        for (f32 &p : PrioBase) p = 0;
        PrioBase[7] = 10;
        njdp2d_init();
    }
    // A rectangle whose corner 0 x tags it.
    void add(f32 tag, f32 pri, s32 flag, u32 col = 0xFF000000) {
        // Corners are x, y pairs in the order top left, top right, bottom left, bottom right,
        // making a 10 by 10 square. With tag 3 they are (3, 0), (13, 0), (3, 10) and (13, 10).
        f32 pos[8] = {tag, 0, tag + 10, 0, tag, 10, tag + 10, 10};
        njdp2d_sort(pos, pri, col, flag);
    }
    // Tags of the rectangles and polygons drawn, in order.
    std::vector<f32> drawn() {
        std::vector<f32> out;
        // The fake stores a rectangle as two opposite corners and the other kinds as four
        // vertices, so the tag is read from a different field for each.
        for (const fake_quad &q : g_quads) out.push_back(q.kind == "rect" ? q.rect.x0 : q.quad.v[0].x);
        return out;
    }
};

}  // namespace

// A plain TEST, so njdp2d_init is not called here. An index of -1 marks the list as empty, and a
// draw of it still sets state 109 but submits no shape.
TEST(List2DStart, EmptyBeforeTheFirstInit) {
    fakes_reset();
    EXPECT_EQ(njdp2d_w.ix1st, -1);
    njdp2d_draw(31);
    EXPECT_EQ(g_calls, std::vector<std::string>{"flSetRenderState 109 0x1"});
}

// Higher priority is drawn first, and equal ones keep the order in which they were added.
// Priorities 5, 9, 5, 7 for tags 1 to 4 therefore give 2, 4, 1, 3. The priority also ends up as
// the z of the shape.
TEST_F(List2D, EqualPrioritiesKeepTheirOrderBehindHigherOnes) {
    add(1, 5, 2);
    add(2, 9, 2);
    add(3, 5, 2);
    add(4, 7, 2);
    njdp2d_draw(7);
    EXPECT_EQ(drawn(), (std::vector<f32>{2, 4, 1, 3}));
    EXPECT_EQ(g_quads[0].rect.z, 9);
    EXPECT_EQ(g_calls[0], "flSetRenderState 109 0x1");
}

TEST_F(List2D, HundredEntriesAFrameAndOnlyKnownFlags) {
    // One more than the list holds: the 101st entry is dropped and the total stays at 100.
    for (int i = 0; i < 101; i++) add((f32)i, 1, 2);
    EXPECT_EQ(njdp2d_w.total, 100);
    njdp2d_init();
    // The flag must be one of the single bits the other tests use (1, 2, 4, 8, 16). A mix such as
    // 3 or 17, or no bit at all, queues nothing and leaves the list marked empty.
    add(1, 1, 3);
    add(2, 1, 17);
    add(3, 1, 0);
    EXPECT_EQ(njdp2d_w.total, 0);
    EXPECT_EQ(njdp2d_w.ix1st, -1);
}

// Mask 7 covers flags 1, 2 and 4, yet entries with flag 8 or 16 are drawn with it when their
// priority is above PrioBase[7]. With a base of 10, priorities 12 and 11 pass and 10 does not, as
// the comparison is strict.
TEST_F(List2D, LatePassShapesAboveTheSpriteBaseJoinTheFirstPass) {
    add(1, 11, 8);
    add(2, 10, 8);
    add(3, 12, 16);
    njdp2d_draw(7);
    EXPECT_EQ(drawn(), (std::vector<f32>{3, 1}));
    EXPECT_EQ(g_quads[0].kind, "B");
    EXPECT_EQ(g_quads[1].kind, "rect");
    g_quads.clear();
    // A drawn entry is not drawn a second time, so repeating the pass gives nothing. Mask 24 (8
    // and 16) then finds only tag 2, which the first pass left behind.
    njdp2d_draw(7);
    EXPECT_TRUE(g_quads.empty());
    njdp2d_draw(24);
    EXPECT_EQ(drawn(), (std::vector<f32>{2}));
}

// A flag 4 entry goes out as a single quad between InitB and End, after the depth state. Its
// colour arrives unchanged, alpha included.
TEST_F(List2D, EachDrawIsBracketedAsAnUntexturedRun) {
    add(1, 1, 4, 0x80112233);
    g_calls.clear();
    njdp2d_draw(4);
    std::vector<std::string> want = {"flSetRenderState 109 0x1", "InitB", "QuadB 1", "End"};
    EXPECT_EQ(g_calls, want);
    EXPECT_EQ(g_quads[0].colour, 0x80112233u);
    EXPECT_EQ(g_quads[0].quad.v[3].y, 10);
}

// A rectangle entry is drawn from its opposite corners; one whose corners
// are slanted (the diagonal wipe's bands) is drawn through all four, or each
// band would cover its whole slant and the wipe would cut at once.
TEST_F(List2D, SlantedRectangleEntriesKeepTheirFourCorners) {
    add(1, 1, 2);
    // The band is 8 wide but leans 224 to the right over its height. Taken from corners 0 and 3
    // alone it would be a box from x 50 to 282, 232 wide. Both entries have equal priority, so the
    // plain rectangle stays first in g_quads.
    f32 band[8] = {50, 0, 58, 0, 274, 224, 282, 224};
    njdp2d_sort(band, 1, 0xFF000000, 2);
    njdp2d_draw(2);
    ASSERT_EQ(g_quads.size(), 2u);
    EXPECT_EQ(g_quads[0].kind, "rect");
    EXPECT_EQ(g_quads[0].rect.x1, 11);
    EXPECT_NE(g_quads[1].kind, "rect");
    EXPECT_EQ(g_quads[1].quad.v[1].x, 58);
    EXPECT_EQ(g_quads[1].quad.v[2].x, 274);
    EXPECT_EQ(g_quads[1].quad.v[3].y, 224);
}

// 0x1F has all the bits below 0x20 and is refused, while 0x60 contains 0x20 and is queued. Only
// the first colour is filled in, and it becomes the colour of the whole entry.
TEST_F(List2D, PolygonsNeedAttributeBit20) {
    PAL_CURSOR_P pts[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    PAL_CURSOR_COL cols[4] = {{0xFF00FF00}};
    PAL_CURSOR pc = {pts, cols, nullptr, 4, {}};
    njDrawPolygon2D(&pc, 4, 3, 0x1F, 4);
    EXPECT_EQ(njdp2d_w.total, 0);
    njDrawPolygon2D(&pc, 4, 3, 0x60, 4);
    ASSERT_EQ(njdp2d_w.total, 1);
    EXPECT_EQ(njdp2d_w.prim[0].v[3].x, 7);
    EXPECT_EQ(njdp2d_w.prim[0].col, 0xFF00FF00u);
}

// With flag 1 the colour argument carries a pointer-sized work value instead, and drawing calls
// shadow_drawing with it rather than submitting a quad. The first coordinate loses its fraction
// and is cut to a signed 16-bit number: 70000.75 becomes 70000, then 70000 - 65536 = 4464.
TEST_F(List2D, ShadowsCallTheirWorkWithA16BitBaseLine) {
    f32 pos[8] = {70000.75f};
    uintptr_t wk = 0x1234;
    njdp2d_sort(pos, 2, wk, 1);
    g_calls.clear();
    njdp2d_draw(1);
    char want[64];
    snprintf(want, sizeof want, "shadow_drawing %p %d", (void *)wk, (int)(int16_t)70000);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"flSetRenderState 109 0x1", want}));
}

TEST(RenderState, InitialStatesInOrder) {
    fakes_reset();
    // Argument 1 sets just the last five calls. Argument 0 makes nine further state calls first
    // and then the same five, so the tail is shared by both expectations.
    initRenderState(1);
    std::vector<std::string> tail = {"flSetRenderState 94 0x32", "flSetRenderState 13 0x0",
                                     "flSetRenderState 99 0x0", "flSetRenderState 96 0x0",
                                     "xb_SetViewportRect 0 0 640 448"};
    EXPECT_EQ(g_calls, tail);
    g_calls.clear();
    initRenderState(0);
    std::vector<std::string> all = {"flSetRenderState 14 0x0",        "flSetRenderState 1 0x200",
                                    "flSetRenderState 21 0x2",        "flSetRenderState 15 0x80FFFFFF",
                                    "flSetRenderState 16 0x469C4000", "flSetRenderState 17 0x46EA6000",
                                    "flSetRenderState 95 0x4",        "flSetRenderState 108 0x1",
                                    "flSetRenderState 109 0x1"};
    all.insert(all.end(), tail.begin(), tail.end());
    EXPECT_EQ(g_calls, all);
}

// Each case runs one setter on cleared fakes and expects exactly one call. The lambdas capture
// nothing, which lets them be stored as plain function pointers.
TEST(RenderState, SettersTranslateTheGameCodes) {
    struct Case {
        void (*call)(void);
        const char *want;
    } cases[] = {
        {[] { setBlendSource(4, 5); }, "flSetRenderState 94 0x32"},
        {[] { setBlendSource(9, 9); }, "flSetRenderState 94 0x77"},
        {[] { setBlendSource(6, 2); }, "flSetRenderState 94 0x48"},
        {[] { setBlendOperation(1); }, "flSetRenderState 13 0x400"},
        {[] { setBlendOperation(2); }, "flSetRenderState 13 0x800"},
        {[] { setFilterMode(0); }, "flSetRenderState 99 0x10000"},
        {[] { setFilterMode(1); }, "flSetRenderState 99 0x0"},
        {[] { setTexAdrsMode(0); }, "flSetRenderState 100 0x20000"},
        {[] { setTexAdrsMode(1); }, "flSetRenderState 100 0x0"},
        {[] { setTexAdrsMode(2); }, "flSetRenderState 100 0x40000"},
        {[] { setZ_Operation(6); }, "flSetRenderState 109 0x6"},
        {[] { setBackGroundColor(0xFF000000); }, "flSetRenderState 20 0xFF000000"},
        {[] { njSetBackColor(0xFF000000, 0x10, 0x2000); }, "flSetRenderState 20 0xFF002010"},
        {[] { njColorBlendingMode(3, 4); }, "flSetRenderState 94 0x32"},
    };
    for (const Case &k : cases) {
        fakes_reset();
        k.call();
        EXPECT_EQ(g_calls, std::vector<std::string>{k.want});
    }
    fakes_reset();
    // The combined setter makes two calls, the blend factors before the operation, with the same
    // values as the separate setters give above.
    setBlendMode(1, 4, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"flSetRenderState 94 0x32", "flSetRenderState 13 0x400"}));
}

TEST(PpgDrawing, TexturesAndSpritesGoThroughTheCurrentList) {
    fakes_reset();
    std::string px(16 * 16 * 2, '\x11');
    std::string c = ks_fix_ppg_container({ks_fix_ppg_tex(1, 1, 0, 2, 0x1555, {}, px)});
    Texture tex{};
    PPGDataList list{&tex, nullptr};
    // The three stages must run in this order for index 600: the first finds the chunks, the
    // second gives the index its chunk and the third creates the texture. The list can only draw
    // from it afterwards.
    ppgSetupTexChunk_1st(&tex, &c[0], (s32)c.size(), 600, 1, 0, 0);
    ppgSetupTexChunk_2nd(&tex, 600);
    ppgSetupTexChunk_3rd(&tex, 600, 1);
    ppgSetupCurrentDataList(&list);
    Polygon p[4] = {{10, 20, 0.5f, 0, 0, 0xFFFFFFFF},
                    {50, 20, 0.5f, 1, 0, 0},
                    {10, 60, 0.5f, 0, 1, 0},
                    {50, 60, 0.5f, 1, 1, 0}};
    njDrawTexture(p, 0, 600, 0);
    ASSERT_EQ(g_quads.size(), 1u);
    EXPECT_EQ(g_quads[0].kind, "A");
    EXPECT_EQ(g_quads[0].stage, 1u);
    // The colour comes from the first vertex alone, since the other three have 0. The stage holds
    // just texture handle 1, with no palette in its upper half.
    EXPECT_EQ(g_quads[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(g_quads[0].sprite.t[2].t, 1);
    njDrawSprite(p, 0, 600, 0);
    EXPECT_EQ(g_quads.back().kind, "A2");
    // Wholly off the game screen: drawn only while the arcade-screen copy is off.
    for (Polygon &q : p) q.x += 400;
    njDrawSprite(p, 0, 600, 0);
    EXPECT_EQ(g_quads.size(), 3u);
    // The flag stays at 1 for the edge cases below, because sprites off the screen are skipped
    // only while it is set.
    g_qtx_flag = 1;
    njDrawSprite(p, 0, 600, 0);
    EXPECT_EQ(g_quads.size(), 3u);
    // Each edge of the game screen: wholly past it is not drawn, a sprite
    // (40 x 40 at 10, 20) moved to overlap it still is.
    struct {
        float dx, dy;
        // The limits are those of a 384 x 224 screen. Moved by -51 the right edge is at -1 and by
        // -49 at 1; moved by 373 the left edge is at 383 and by 374 at 384, already outside.
        bool drawn;
    } edges[] = {{-51, 0, false}, {-49, 0, true}, {373, 0, true}, {374, 0, false},
                 {0, -61, false}, {0, -59, true}, {0, 203, true}, {0, 204, false}};
    for (const auto &e : edges) {
        Polygon q[4];
        // The copy keeps depth, texture coordinates and colour. The positions are then rebuilt
        // from 10, 20 to 50, 60, because p itself has been shifted by 400. Bit 0 of i picks the
        // right side, bit 1 the bottom.
        memcpy(q, p, sizeof q);
        for (int i = 0; i < 4; i++) {
            q[i].x = (i & 1 ? 50 : 10) + e.dx;
            q[i].y = (i & 2 ? 60 : 20) + e.dy;
        }
        size_t before = g_quads.size();
        njDrawSprite(q, 0, 600, 0);
        EXPECT_EQ(g_quads.size() - before, e.drawn ? 1u : 0u) << e.dx << " " << e.dy;
    }
    // The current list is a local object, so it is unset before it goes out of scope.
    ppgSetupCurrentDataList(nullptr);
}

TEST(PpgDrawing, PaletteCallsForward) {
    fakes_reset();
    u16 colours[4] = {};
    njSetPaletteData(130, 4, colours);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"palCopyGhostDC 130 4", "palUpdateGhostDC"}));
    Palette pal{};
    u16 handles[3] = {5, 6, 7};
    pal.be = 1, pal.total = 3, pal.handle = handles;
    PPGDataList list{nullptr, &pal};
    ppgSetupCurrentDataList(&list);
    // Bank 2 selects the third entry of the handle table, so the current palette handle becomes 7.
    njSetPaletteBankNumG(0, 2);
    EXPECT_EQ(ppg_w.hanPal, 7);
    ppgSetupCurrentDataList(nullptr);
}
