// The opening's picture layers over recording fakes of the stage screens,
// the zoom, the PPG draw and release calls and the 2D polygon list: block
// writes and releases, the cell drawer's window, the layer routines' moves,
// flashes and zooms, the release of the opening's data and the palette copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game.h"
#include "MTRANS.h"
#include "OPENING.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "seqs.h"
#include "texcash.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

// Neighbour globals.
OP_W op_w;
s8 op_scrn_end;
Texture ppgOpnBgTex;
// The fakes recognise the opening's data by the addresses of this list and of ppgOpnBgTex, so both
// have to be the very objects the layer code uses.
PPGDataList ppgOpnBgList = {&ppgOpnBgTex, NULL};
BG bg_w;
BGW *bgw_ptr;
u16 Screen_Switch;
BackgroundParameters bg_prm[8];
u8 No_Trans;
float Frame_Zoom_X = 1, Frame_Zoom_Y = 1;
f32 scr_sc = 1.0f;
f32 PrioBase[128];
u16 ColorRAM[COLOR_RAM_ROWS][COLOR_ROW_COLOURS];

namespace {

// Log shared by the recording fakes, in call order, one string per call such as "Scrn_Move_Set
// 2,320,0". Tests compare whole strings, so changing a fake's text or argument order breaks them.
// Quads and rectangles go to their own vectors and cannot be ordered against these entries.
std::vector<std::string> s_calls;
// One textured quad, reduced to two opposite corners (vertices 0 and 3) and the depth of vertex 0.
struct Quad {
    float x0, y0, x1, y1, z;
    unsigned col;
    int tex, pal_ix, flip, pal;
};
std::vector<Quad> s_quads;
struct Rect {
    float w, h, pri;
    unsigned col;
};
std::vector<Rect> s_rects;
const void *s_palette_from;

void rec(const std::string &s) { s_calls.push_back(s); }
// Puts a space before the first number and commas before the rest: {2, 320, 0} gives " 2,320,0",
// ready to append to a function name.
std::string args(std::initializer_list<int> v) {
    std::string s;
    for (int x : v) s += (s.empty() ? " " : ",") + std::to_string(x);
    return s;
}

}  // namespace

void Bg_On_W(u16 s_prm) { rec("Bg_On_W" + args({s_prm})); }
void Bg_Off_W(u16 s_prm) { rec("Bg_Off_W" + args({s_prm})); }
void Scrn_Move_Set(s16 bgnm, s16 x, s16 y) { rec("Scrn_Move_Set" + args({bgnm, x, y})); }
void Zoomf_Init(void) { rec("Zoomf_Init"); }
void Zoom_Value_Set(u16 zadd) { rec("Zoom_Value_Set" + args({zadd})); }
void Frame_Up(s16 x, s16 y, s16 add) { rec("Frame_Up" + args({x, y, add})); }
void Frame_Down(s16 x, s16 y, s16 add) { rec("Frame_Down" + args({x, y, add})); }
void njDrawPolygon2D(PAL_CURSOR *p, s32, f32 pri, u32 attr, s32) {
    EXPECT_EQ(attr, 0x20u);
    // Only the size is kept, from points 0 and 3 as opposite corners, with the colour of the first
    // point; the rectangle's position is not recorded.
    s_rects.push_back({p->p[3].x - p->p[0].x, p->p[3].y - p->p[0].y, pri, p->col[0].color});
}
s32 ppgReleaseTextureHandle(Texture *tex, s32 ix) {
    EXPECT_EQ(tex, &ppgOpnBgTex);
    rec("release" + args({ix}));
    return 0;
}
s32 ppgWriteQuadUseTrans(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix, s32 flip, s32 pal) {
    // A null list means the quad uses the current data list, so OPBG_Trans has to select the
    // opening's list before drawing.
    EXPECT_EQ(list, nullptr);
    s_quads.push_back({pv[0].v.x, pv[0].v.y, pv[3].v.x, pv[3].v.y, pv[0].v.z, col, tix, cix, flip, pal});
    return 1;
}
void setTexAdrsMode(s32 mode) { rec("setTexAdrsMode" + args({mode})); }
void setFilterMode(s32 mode) { rec("setFilterMode" + args({mode})); }
void ppgSetupCurrentDataList(PPGDataList *list) { rec(list == &ppgOpnBgList ? "list opening" : "list other"); }
void Scrn_Renew(void) { rec("Scrn_Renew"); }
void Irl_Family(void) { rec("Irl_Family"); }
void Irl_Scrn(void) { rec("Irl_Scrn"); }
void scr_calc(u8 bgnm) { rec("scr_calc" + args({bgnm})); }
void Purge_memory_of_kind_of_key(u8 kokey) { rec("Purge_memory_of_kind_of_key" + args({kokey})); }
void ppgSourceDataReleased(PPGDataList *list) { rec(list == &ppgOpnBgList ? "sources opening" : "sources other"); }
void reset_dma_group(u16 patnum) { rec("reset_dma_group" + args({patnum})); }
void purge_texcash_work(s16 ix) { rec("purge_texcash_work" + args({ix})); }
void njSetPaletteData(s32 offset, s32 count, void *data) {
    rec("njSetPaletteData" + args({offset, count}));
    s_palette_from = data;
}

namespace {

class Layers : public ::testing::Test {
  protected:
    // The globals outlive each test, so the work, logs and scales are put back here. Screen_Switch
    // and bg_prm are not, and a test that draws through OPBG_Trans sets them itself.
    void SetUp() override {
        s_calls.clear();
        s_quads.clear();
        s_rects.clear();
        op_w = OP_W{};
        bg_w = BG{};
        bg_w.pos_offset = 192;
        for (int i = 0; i < 3; i++) {
            op_w.bgw[i].bg_no = (s16)i;
            // Gives layers 0, 1 and 2 the priorities 75, 80 and 85, which the depth checks look up
            // again as PrioBase[75] and PrioBase[80].
            op_w.bgw[i].prio = 75 + 5 * i;
            bg_w.bgw[i].fam_no = (s16)i;
        }
        op_scrn_end = 0;
        No_Trans = 0;
        Frame_Zoom_X = Frame_Zoom_Y = 1;
        scr_sc = 1.0f;
        // Each index gets a different depth, so a matching depth proves which priority was used.
        for (int i = 0; i < 128; i++) PrioBase[i] = (float)i / 128.0f;
    }
    // A shot's first frame: the layer routines start from their set-up.
    void start_shot(s16 shot) {
        // Only the routine steps are cleared. Cells and positions survive from the shot before,
        // which the checks of shots 5 and 84 depend on.
        for (OPBW &l : op_w.bgw) l.r_no_0 = l.r_no_1 = 0;
        // This call is itself a frame, so loops after start_shot begin at the shot's second frame.
        op_bg_move(shot);
    }
    // The horizontal position is read from wxy but the vertical one from xy; these are the fields
    // the layer moves are checked through.
    s16 x(int n) const { return bg_w.bgw[n].wxy[0].disp.pos; }
    s16 y(int n) const { return bg_w.bgw[n].xy[1].disp.pos; }
    int count(const std::string &c) const {
        int n = 0;
        for (const std::string &s : s_calls) n += s == c;
        return n;
    }
};

TEST_F(Layers, BlockWritesReleaseOnlyANonResidentBlockReplacedByAnother) {
    OPBW *l = &op_w.bgw[0];
    OPTW_Small *c = &l->map[1][0];
    // A cell stores 601 plus the block number, so 606 holds block 5 and 650 holds block 49. Blocks
    // 34 to 91 are resident. The last case shows that a resident block coming in releases nothing,
    // even over the non-resident 606.
    struct {
        const char *what;
        u32 before;
        void (*write)(OPBW *, s32, s16, s16, s32);
        int blk;
        bool release;
        s16 ok;
        u16 hv;
    } cases[] = {
        {"empty cell takes 5", 0, oh_bg_blk_w, 5, false, 1, 0},
        {"606 takes 6", 606, oh_bg_blk_wh, 6, true, 1, 1},
        {"606 takes 5 again", 606, oh_bg_blk_wv, 5, false, 0, 2},
        {"resident 650 takes 5", 650, oh_bg_blk_whv, 5, false, 1, 3},
        {"606 takes resident 48", 606, oh_bg_blk_w, 48, false, 0, 0},
    };
    for (auto &k : cases) {
        SCOPED_TRACE(k.what);
        s_calls.clear();
        *c = OPTW_Small{k.before, 7, 9, 0, 0x12345678};
        k.write(l, k.blk, 1, 0, 1);
        EXPECT_EQ(s_calls, k.release ? std::vector<std::string>{"release 606"} : std::vector<std::string>{});
        // The flag ends at 1 only where a non-resident block went into a cell that did not already
        // hold it; rewriting block 5 over 606 or writing resident 48 leaves 0.
        EXPECT_EQ(c->ok, k.ok);
        EXPECT_EQ(c->g_no, (u32)(601 + k.blk));
        EXPECT_EQ(c->hv, k.hv);
        EXPECT_EQ(c->trans, 1);
        // A block write also resets the tint to opaque white, whatever colour the cell had, so a
        // shot wanting black must tint after writing.
        EXPECT_EQ(c->col, 0xFFFFFFFFu);
        EXPECT_EQ(l->blk_no, k.blk);
    }
    EXPECT_EQ(oh_tsr_ck(33), 0);
    EXPECT_EQ(oh_tsr_ck(34), 1);
    EXPECT_EQ(oh_tsr_ck(91), 1);
}

TEST_F(Layers, TheCellDrawerShowsTheCellsUnderItsWindow) {
    OPBW *l = &op_w.bgw[1];
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) l->map[c][r] = OPTW_Small{(u32)(602 + c * 4 + r), 1, (u16)(c & 3), 0, 0xFF00FF00u + (u32)c};
    scr_sc = 0.5f;
    Frame_Zoom_X = 2.0f;
    Frame_Zoom_Y = 3.0f;
    opbg_trans(l, 320, 0);
    // The window spans x 320 to 704, touching column 1 (256 to 511) and column 2 (512 to 767). Row
    // 0 is placed at -32 and ends at 224, filling the screen's height alone, so two quads are
    // enough.
    ASSERT_EQ(s_quads.size(), 2u);
    const float sx = 0.5f * 2.0f, sy = 0.5f * 3.0f;
    for (int i = 0; i < 2; i++) {
        const Quad &q = s_quads[(size_t)i];
        int c = 1 + i;
        // Row 0 of column c was filled with 602 + c * 4, so the two quads must carry 606 and 610.
        EXPECT_EQ(q.tex, 602 + c * 4);
        EXPECT_FLOAT_EQ(q.x0, (float)(256 * c - 320) * sx);
        EXPECT_FLOAT_EQ(q.y0, -32 * sy);
        EXPECT_FLOAT_EQ(q.x1 - q.x0, 256 * sx);
        EXPECT_FLOAT_EQ(q.y1 - q.y0, 256 * sy);
        EXPECT_FLOAT_EQ(q.z, PrioBase[80]);
        EXPECT_EQ(q.col, 0xFF00FF00u + (u32)c);
        EXPECT_EQ(q.pal_ix, -1);
        EXPECT_EQ(q.flip, c & 3);
        EXPECT_EQ(q.pal, 300);
    }
    // Windows clamped to the plane, and windows past its right or bottom.
    struct {
        // At x = -5 the columns start from 0 but keep the offset, giving 0 + 5 and 256 + 5. The
        // plane is 4 * 256 = 1024 wide and high: 641 + 384 and 801 + 224 both come to 1025, one
        // too far, and nothing is drawn.
        s16 x, y;
        std::vector<float> xs;
    } windows[] = {{-5, 0, {5, 261}}, {641, 0, {}}, {0, 801, {}}};
    scr_sc = 1.0f;
    Frame_Zoom_X = Frame_Zoom_Y = 1;
    for (auto &w : windows) {
        s_quads.clear();
        opbg_trans(l, w.x, w.y);
        std::vector<float> xs;
        for (const Quad &q : s_quads) xs.push_back(q.x0);
        EXPECT_EQ(xs, w.xs) << w.x << "," << w.y;
    }
    s_quads.clear();
    No_Trans = 1;
    opbg_trans(l, 320, 0);
    EXPECT_TRUE(s_quads.empty());
}

TEST_F(Layers, DrawingFollowsTheLayerSwitchesAndScreenOffsets) {
    for (int k = 0; k < 3; k++) op_w.bgw[k].map[1][0].g_no = (u32)(700 + k);
    // Bits 0 and 2 switch on layers 0 and 2. Layer 1 has a cell too, so a missing 701 proves the
    // switch was obeyed.
    Screen_Switch = 1 | 4;
    bg_prm[0] = {320, 0};
    bg_prm[2] = {256, 0};
    OPBG_Trans();
    std::vector<int> drawn;
    for (const Quad &q : s_quads) drawn.push_back(q.tex);
    EXPECT_EQ(drawn, (std::vector<int>{700, 702}));
    // Column 1 starts at 256, so an offset of 320 puts it at -64 and an offset of 256 puts it at
    // 0.
    EXPECT_FLOAT_EQ(s_quads[0].x0, -64);
    EXPECT_FLOAT_EQ(s_quads[1].x0, 0);
    // Texture modes and list come first, then the families, then scr_calc for all three layers,
    // including the one switched off.
    EXPECT_EQ(std::vector<std::string>(s_calls.begin(), s_calls.begin() + 9),
              (std::vector<std::string>{"setTexAdrsMode 1", "setFilterMode 0", "list opening", "Scrn_Renew", "Irl_Family",
                                        "Irl_Scrn", "scr_calc 0", "scr_calc 1", "scr_calc 2"}));
    s_calls.clear();
    s_quads.clear();
    No_Trans = 1;
    OPBG_Trans();
    EXPECT_TRUE(s_calls.empty());
    EXPECT_TRUE(s_quads.empty());
}

TEST_F(Layers, TheShakeReturnsEverySixteenFramesAndScreensFollowTheLayers) {
    start_shot(1);
    EXPECT_EQ(count("Bg_On_W 1"), 1);
    EXPECT_EQ(op_w.bgw[0].map[1][0].g_no, 601u + 48);
    EXPECT_EQ(op_w.bgw[0].map[2][0].g_no, 601u + 49);
    EXPECT_EQ(y(0), -8);  // the set-up frame already shakes, from entry 1
    // start_shot ran frame 1, so fifteen more calls complete the sixteen-frame shake.
    for (int f = 2; f <= 16; f++) op_bg_move(1);
    EXPECT_EQ(x(0), 512);
    EXPECT_EQ(y(0), 0);
    // The screen gets the layer position less pos_offset: 512 - 192 = 320. Layer 2 being last also
    // shows that the layers run in ascending order.
    EXPECT_EQ(s_calls.back(), "Scrn_Move_Set 2,320,0");
    EXPECT_EQ(count("Scrn_Move_Set 0,320,0"), 2);  // home halfway and at the end
    // Layer 1 is hidden and layer 2 placed at home by their first calls.
    EXPECT_EQ(count("Bg_Off_W 2"), 1);
    // Shot 21 empties the right cell; shot 3's blocks are flipped and black.
    start_shot(21);
    EXPECT_EQ(op_w.bgw[0].map[1][0].g_no, 601u + 56);
    // start_shot keeps the old cells, so this zero has to come from shot 21's own set-up clearing
    // block 49.
    EXPECT_EQ(op_w.bgw[0].map[2][0].g_no, 0u);
    start_shot(3);
    EXPECT_EQ(op_w.bgw[0].map[1][0].hv, 2);
    EXPECT_EQ(op_w.bgw[0].map[2][0].col, 0xFF000000u);
    // Shot 5 has no blocks of its own: the picture stays, placed at home.
    start_shot(5);
    EXPECT_EQ(op_w.bgw[0].map[1][0].g_no, 601u + 69);
}

TEST_F(Layers, FlashesRunTheirFiveColoursOnceThenStayBlack) {
    start_shot(54);
    op_bg_move(54);
    EXPECT_EQ(s_rects.size(), 2u);
    // Up to here each frame queued just the black rectangle; raising this flag lets the flash
    // begin on the next move.
    op_scrn_end = 1;
    std::vector<unsigned> over;
    for (int f = 0; f < 8; f++) {
        s_rects.clear();
        op_bg_move(54);
        ASSERT_FALSE(s_rects.empty());
        EXPECT_EQ(s_rects[0].col, 0xFF000000u);
        EXPECT_FLOAT_EQ(s_rects[0].w, 384);
        EXPECT_FLOAT_EQ(s_rects[0].h, 224);
        EXPECT_FLOAT_EQ(s_rects[0].pri, PrioBase[75]);
        // The second rectangle is the flash laid over the black one; 0 marks a frame without it.
        // Eight frames cover the five colours and three after them.
        over.push_back(s_rects.size() > 1 ? s_rects[1].col : 0u);
    }
    EXPECT_EQ(over, (std::vector<unsigned>{0xFF005888, 0xFF00A0B0, 0xFF005888, 0xFF000058, 0xFF000000, 0, 0, 0}));
    // The silhouette flash of shots 8 and 14: tints 1 to 5, then black.
    start_shot(8);
    EXPECT_EQ(op_w.bgw[0].map[1][0].g_no, 601u + 65);
    EXPECT_EQ(op_w.bgw[0].map[2][0].col, 0xFF000000u);
    std::vector<unsigned> tints;
    for (int f = 0; f < 7; f++) {
        op_bg_move(8);
        EXPECT_EQ(op_w.bgw[0].map[1][0].col, op_w.bgw[0].map[2][0].col);
        tints.push_back(op_w.bgw[0].map[1][0].col);
    }
    EXPECT_EQ(tints, (std::vector<unsigned>{0xFF005888, 0xFF00A0B0, 0xFF005888, 0xFF000058, 0xFF000000, 0xFF000000,
                                            0xFF000000}));
    // Undrawn passes queue no rectangle.
    s_rects.clear();
    No_Trans = 1;
    start_shot(41);
    EXPECT_TRUE(s_rects.empty());
}

TEST_F(Layers, ZoomBounceAndPans) {
    // Shot 58: zoomed in by 12, settling by 2 a frame, then the bounce home.
    start_shot(58);
    EXPECT_EQ(count("Frame_Up 192,224,12"), 1);
    std::vector<std::pair<int, int>> path;
    for (int f = 0; f < 24; f++) {
        op_bg_move(58);
        path.push_back({x(0), y(0)});
    }
    // Five steps of 2 bring the zoom of 12 down to 2; there is no sixth Frame_Down, and Zoomf_Init
    // is called once.
    EXPECT_EQ(count("Frame_Down 192,224,2"), 5);
    EXPECT_EQ(count("Zoomf_Init"), 1);
    // path[0] is the first move after the set-up, so path[5] is the sixth. The bounce pushes both
    // axes by the same amount and returns home between pushes, 8 and then 7.
    EXPECT_EQ(path[5], std::make_pair(520, 8));
    EXPECT_EQ(path[6], std::make_pair(512, 0));
    EXPECT_EQ(path[7], std::make_pair(519, 7));
    EXPECT_EQ(path[20], std::make_pair(512, 0));
    EXPECT_EQ(path[23], std::make_pair(512, 0));
    // Shot 64: from 192 to 708 by 4.
    start_shot(64);
    EXPECT_EQ(x(0), 192);
    std::vector<int> xs;
    for (int f = 0; f < 140; f++) {
        op_bg_move(64);
        xs.push_back(x(0));
    }
    EXPECT_EQ(xs[0], 196);
    EXPECT_EQ(xs.back(), 708);
    // (708 - 192) / 4 = 129 moves, so xs[128] is the first 708 and the 128 entries before it are
    // still on the way.
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 708), 140 - 128);
    // Shot 60: layer 1 from 256 by 12 until it reaches 480.
    start_shot(60);
    EXPECT_EQ(x(1), 256);
    EXPECT_EQ(count("Bg_On_W 2"), 1);
    for (int f = 0; f < 30; f++) op_bg_move(60);
    // 256 + 18 * 12 = 472 is short of 480, and the next step gives 484. The pan stops there
    // without being pulled back to 480.
    EXPECT_EQ(x(1), 484);
    // Shot 84: layer 0 only switched on; the picture stays where it was.
    start_shot(83);
    op_w.bgw[0].map[1][0].g_no = 620;
    // The whole position sits in the upper 16 bits of cal, so this reads back as 500.
    bg_w.bgw[0].wxy[0].cal = 500 << 16;
    s_calls.clear();
    start_shot(84);
    EXPECT_EQ(count("Bg_On_W 1"), 1);
    EXPECT_EQ(x(0), 500);
    EXPECT_EQ(op_w.bgw[0].map[1][0].g_no, 620u);
}

// The drifts, climbs and the layer-1 pan left run on past their shots'
// lengths: each reaches its end value on the frame the move's arithmetic
// gets there and holds it (counted from the first frame after the set-up;
// shot 69 also moves on its set-up frame).
TEST_F(Layers, DriftsClimbsAndPansHoldTheirEnds) {
    struct {
        s16 shot;
        int layer;
        bool x;
        // Frames needed after the set-up. Shot 89 takes (256 - 96) / 2 = 80. Shot 90 is at 256
        // after 80 frames, which is not yet past it, so it takes one more and ends at 258.
        int start, end, reached;
    } cases[] = {
        {68, 0, true, 464, 512, 64},  // +0.75 a frame until past 511, then 512
        {68, 0, false, -16, 0, 64},   // +0.25 a frame while negative, then 0
        {69, 0, true, 559, 512, 62},  // -0.75 a frame until below 513, then 512
        {69, 0, false, -16, 0, 63},
        {89, 0, false, 256, 96, 80},  // -2 a frame until 96 or less
        {90, 0, false, 96, 258, 81},  // +2 a frame until past 256
        {62, 1, true, 480, 0, 60},    // -8 a frame until the left limit (0) is reached
    };
    for (auto &c : cases) {
        start_shot(c.shot);
        auto at = [&] { return c.x ? x(c.layer) : y(c.layer); };
        EXPECT_EQ(at(), c.start) << c.shot;
        // Zero means the end has not been reached, which works because frames count from 1. After
        // that each frame up to 100 must hold the value; an end that is missed leaves 0 and fails
        // the last check.
        int first = 0;
        for (int f = 1; f <= 100; f++) {
            op_bg_move(c.shot);
            if (!first && at() == c.end) first = f;
            if (first) {
                EXPECT_EQ(at(), c.end) << c.shot << " frame " << f;
            }
        }
        EXPECT_EQ(first, c.reached) << c.shot << (c.x ? " x" : " y");
    }
}

TEST_F(Layers, ReleaseOfTheOpeningAndThePaletteCopy) {
    TexRelease_OP();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"Purge_memory_of_kind_of_key 29", "sources opening", "release -1",
                                                 "reset_dma_group 35904", "purge_texcash_work 9"}));
    s_calls.clear();
    COLOR_COPYn(16, 37, 4);
    // Rows hold 16 colours, so row 16 starts at 16 * 16 = 256 and four rows are 64 colours. The
    // source is row 37, checked by address.
    EXPECT_EQ(s_calls, std::vector<std::string>{"njSetPaletteData 256,64"});
    EXPECT_EQ(s_palette_from, (const void *)(&ColorRAM[0][0] + 37 * 16));
}

TEST(LayerData, TablesFollowTheirRules) {
    // The table lists the resident blocks 34 to 91, the same range oh_tsr_ck accepts, and ends
    // with -1.
    for (int i = 0; i < 58; i++) EXPECT_EQ(optsr_tbl[i], 34 + i);
    EXPECT_EQ(optsr_tbl[58], -1);
    int sum = 0;
    for (s16 v : op_quake_y_tbl0) sum += v;
    // The shake's steps must cancel out, or the picture would not be back at y 0 after sixteen
    // frames.
    EXPECT_EQ(sum, 0);
    sum = 0;
    for (int i = 1; i < 16; i++) sum += op_bg0_0005_tbl[i];
    EXPECT_EQ(sum, -8);
    for (int i = 0; i < 94; i++) EXPECT_NE(op_bg0_move_jp[i], nullptr) << i;
    for (int i = 0; i < 6; i++) EXPECT_EQ(ot_bg0_0004_tbl[i], ot_bg0_0015_tbl[i]);
}

}  // namespace
