// The objects of the screens between fights: the grade emblem, the ranking
// objects and the winner quote.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff35.h"
#include "eff67.h"
#include "effg0.h"
#include "effb8.h"
#include "effl1.h"
#include "Grade.h"
#include "Win.h"
#include "host/ks_system.h"
#include "hud_fakes.h"
#include "result_fakes.h"
#include "scene_fakes.h"
#include "sel_pl.h"

namespace {

// Sprites of a glyph list.
std::vector<int> sprites(const std::vector<CONN> &g) {
    std::vector<int> out;
    for (const CONN &c : g) out.push_back(c.chr);
    return out;
}

// ---- Grade emblem --------------------------------------------------------

TEST(GradeEmblem, RowsHoldTheirGlyphsThenTheCount) {
    // Scans each row up to its first entry below GJ_GRADE_FIRST_SPRITE. That entry is the count,
    // not a sprite, and it must equal the number of glyphs before it.
    for (int g = 0; g < GJ_GRADES; g++) {
        // The bound of 4 ends the scan in a row that has no count entry. The assert after it then
        // leaves the test before an entry past the scanned four is read.
        int n = 0;
        while (n < 4 && gj_grade[g][n].chr >= GJ_GRADE_FIRST_SPRITE) n++;
        ASSERT_LT(n, 4) << g;
        EXPECT_EQ(gj_grade[g][n].chr, n) << g;
        // Two glyphs for grades divisible by 3 and for 31, three for the others. Grade 30 is the
        // exception to the first rule: 27 has two, 30 has three, 31 has two.
        EXPECT_EQ(n, (g == 31 || g % 3 == 0) && g != 30 ? 2 : 3) << g;
    }
    struct {
        s16 grade;
        std::vector<int> want;
    } cases[] = {{0, {28472, 28483}},
                 {2, {28472, 28483, 28485}},
                 {23, {28469, 28476, 28485}},
                 {25, {28468, 28475, 28386}},
                 {26, {28468, 28475, 28385}},
                 {29, {28467, 28474, 28388}},
                 {30, {28467, 28474, 28389}},
                 {31, {28466, 28473}}};
    for (auto &c : cases) {
        WORK_Other_CONN cw;
        memset(&cw, 0, sizeof cw);
        // Writing starts at conn[1] here, so the return value is the number of glyphs added, not
        // an end index. The range copied below relies on that.
        s16 n = gj_grade_glyphs(&cw, 1, c.grade, -29, 75);
        std::vector<CONN> got(cw.conn + 1, cw.conn + 1 + n);
        EXPECT_EQ(sprites(got), c.want) << c.grade;
        for (const CONN &g : got) EXPECT_TRUE(g.nx == -29 && g.ny == 75) << c.grade;
    }
    WORK_Other_CONN cw;
    // Grades on both sides of the 0 to 31 range add nothing. cw is uninitialised here, so only the
    // return value may be looked at.
    for (s16 bad : {-1, 32, 40}) EXPECT_EQ(gj_grade_glyphs(&cw, 0, bad, 0, 0), 0) << bad;
}

// ---- Ranking objects -----------------------------------------------------

class RankingObjects : public ::testing::Test {
  protected:
    void SetUp() override { hf_reset(); }
    // The x drawn each frame for `frames` passes (-9999 when not drawn).
    std::vector<int> xs(int frames) {
        // The records are cleared before each pass, so entry 0 belongs to that pass alone. With
        // several objects alive only the first one drawn is followed.
        std::vector<int> out;
        for (int f = 0; f < frames; f++) {
            ef_draw_recs.clear();
            hf_pass(4);
            out.push_back(ef_draw_recs.empty() ? -9999 : ef_draw_recs[0].x);
        }
        return out;
    }
};

// Travel differs by direction: 39 steps left end at 200 - 390 = -190, 38 steps right end at 200 +
// 380 = 580. The letter kinds draw one animation pattern (draw4), the emblem kind a glyph list
// (draw3).
TEST_F(RankingObjects, WaitThenSlideTenPixelsAFrameAndRest) {
    struct {
        s16 no;
        s16 id;
        int dx;
        int moves;
        const char *kind;
    } cases[] = {{EFF67_SLIDE_LEFT, 26, -10, 39, "draw4"},
                 {EFF67_SLIDE_RIGHT, 24, 10, 38, "draw4"},
                 {EFF67_EMBLEM_SLIDE, 0, -10, 39, "draw3"}};
    for (auto &c : cases) {
        SetUp();
        ASSERT_EQ(effect_67_init(c.id, 200, 60, 180, 25, 30, c.no, 1), 0);
        hf_pass(4);
        ASSERT_EQ(ef_draw_recs.size(), 1u) << c.no;
        EXPECT_EQ(ef_draw_recs[0].kind, c.kind);
        EXPECT_EQ(ef_draw_recs[0].x, 200);
        EXPECT_EQ(ef_draw_recs[0].y, 60);
        EXPECT_EQ(ef_draw_recs[0].z, 30);
        EXPECT_EQ(ef_draw_recs[0].col, 144);
        // Code 25 names grade 25's three glyphs for the emblem kind, but pattern 26 for the letter
        // kinds, one more than the code.
        if (c.id == 0) EXPECT_EQ(sprites(ef_draw_recs[0].glyphs), (std::vector<int>{28468, 28475, 28386}));
        else EXPECT_EQ(ef_calls.back(), "entry 26");
        // One pass was already spent above, so the 180 still frames counted here come after the
        // first drawn one. The five extra passes show that the object rests after the longest
        // slide.
        std::vector<int> got = xs(180 + 39 + 5);
        for (int f = 0; f < 180; f++) ASSERT_EQ(got[f], 200) << c.no << " wait " << f;
        for (int m = 0; m < c.moves; m++) ASSERT_EQ(got[180 + m], 200 + c.dx * (m + 1)) << c.no << " move " << m;
        for (int f = 180 + c.moves; f < (int)got.size(); f++) ASSERT_EQ(got[f], 200 + c.dx * c.moves) << c.no;
    }
}

TEST_F(RankingObjects, StillKindsStayAndColourZeroIsTheOtherPalette) {
    ASSERT_EQ(effect_67_init(26, 100, 40, 0, 3, 20, EFF67_STILL, 0), 0);
    ASSERT_EQ(effect_67_init(0, 120, 40, 0, 31, 20, EFF67_EMBLEM_STILL, 0), 0);
    hf_pass(4);
    ASSERT_EQ(ef_draw_recs.size(), 2u);
    EXPECT_EQ(ef_draw_recs[0].col, 106);
    EXPECT_EQ(sprites(ef_draw_recs[1].glyphs), (std::vector<int>{28466, 28473}));
    ef_draw_recs.clear();
    sf_passes(4, 300);
    // Two objects drawn on each of 300 passes give 600 records, so the last pass holds records 598
    // and 599, in the order the objects were made.
    ASSERT_EQ(ef_draw_recs.size(), 600u);
    EXPECT_EQ(ef_draw_recs[598].x, 100);
    EXPECT_EQ(ef_draw_recs[599].x, 120);
}

// Creation still answers 0 for a row that names nothing: the work takes its slot but is not drawn.
// Callers therefore can't tell such a row from the return value.
TEST_F(RankingObjects, RowsNamingNothingLeaveTheirWorksHidden) {
    // Grades outside the emblem table, a letter code past the letters'
    // animation, a family past the set, and a negative pattern.
    ASSERT_EQ(effect_67_init(0, 10, 10, 0, 40, 20, EFF67_EMBLEM_STILL, 1), 0);
    ASSERT_EQ(effect_67_init(0, 10, 10, 5, -3, 20, EFF67_EMBLEM_SLIDE, 1), 0);
    ASSERT_EQ(effect_67_init(26, 10, 10, 0, 200, 20, EFF67_STILL, 1), 0);
    ASSERT_EQ(effect_67_init(300, 10, 10, 0, 1, 20, EFF67_SLIDE_LEFT, 1), 0);
    ASSERT_EQ(effect_67_init(24, 10, 10, 0, -2, 20, EFF67_SLIDE_RIGHT, 1), 0);
    // The last valid letter still shows.
    ASSERT_EQ(effect_67_init(26, 10, 10, 0, RF_SEL_LETTER_ENTRIES - 1, 20, EFF67_STILL, 1), 0);
    sf_passes(4, 60);
    // Six works over 60 passes leave just 60 records, so one work alone was drawn, and slot 5 is
    // the sixth one made.
    ASSERT_EQ(ef_draw_recs.size(), 60u);
    EXPECT_EQ(ef_draw_recs[0].slot, 5);
    for (const std::string &c : ef_calls) EXPECT_EQ(c.find("anim 0 300"), std::string::npos);
}

// ---- Result score digits ---------------------------------------------------

class ResultDigits : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        memset(Order, 0, sizeof Order);
        memset(Order_Dir, 0, sizeof Order_Dir);
        Perfect_Flag = 0;
        Next_Step = 0;
    }
    // The pointer goes into ef_draw_recs and holds only until the next pass or clear. nullptr
    // means that nothing was drawn on this pass.
    const ef_draw_rec *pass_one() {
        ef_draw_recs.clear();
        hf_pass(4);
        return ef_draw_recs.empty() ? nullptr : &ef_draw_recs[0];
    }
};

// Glyphs run from the units digit at nx 40 leftwards, 8 px apart, and stop at the highest
// significant digit. 1005 gives 5, 0, 0, 1 at 40, 32, 24, 16, while a score of 0 still shows one
// 0.
TEST_F(ResultDigits, ScoresShowTheirSignificantDigits) {
    struct {
        u32 score;
        std::vector<int> nx;
        std::vector<int> digits;
    } cases[] = {{0, {40}, {0}},
                 {999999, {40, 32, 24, 16, 8, 0}, {9, 9, 9, 9, 9, 9}},
                 {1005, {40, 32, 24, 16}, {5, 0, 0, 1}},
                 {100000, {40, 32, 24, 16, 8, 0}, {0, 0, 0, 0, 0, 1}}};
    for (auto &c : cases) {
        SetUp();
        ASSERT_EQ(effect_G0_init(20, 0, c.score, 0), 0);
        const ef_draw_rec *r = pass_one();
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->glyphs.size(), c.nx.size()) << c.score;
        for (size_t i = 0; i < c.nx.size(); i++) {
            EXPECT_EQ(r->glyphs[i].nx, c.nx[i]) << c.score;
            EXPECT_EQ(r->glyphs[i].chr, 27159 + c.digits[i]) << c.score;
        }
    }
    for (int d = 0; d < 10; d++) EXPECT_EQ(bunkai_numobj_G0[d], 27159 + d);
    // An order index of 148 and a kind of 4 are refused with -1 before any digits are shown.
    EXPECT_EQ(effect_G0_init(148, 0, 1, 0), -1);
    EXPECT_EQ(effect_G0_init(20, 0, 1, 4), -1);
}

TEST_F(ResultDigits, SlideInHiddenThenAcceleratingOntoTheRowAndReport) {
    for (int perfect : {0, 1}) {
        SetUp();
        Perfect_Flag = (s8)perfect;
        bg_w.bgw[1].wxy[0].disp.pos = 100;
        bg_w.bgw[1].xy[1].disp.pos = 7;
        Order_Dir[20] = 3;
        // The wait of 5 gives five undrawn passes; the first move is drawn on the sixth.
        ASSERT_EQ(effect_G0_init(20, 5, 42, 3), 0);
        for (int f = 0; f < 5; f++) EXPECT_EQ(pass_one(), nullptr) << f;
        // 16.16 fixed point: the row starts 416 px right of its place at 236 and first moves 1.5
        // px, then 2.5 px more on each step. After 18 steps it stands at 242.5. The 19th would
        // take it to 196, so it is set to 236 instead.
        s32 x = (236 + 416) << 16, speed = -0x18000;
        for (int m = 1; m <= 19; m++) {
            const ef_draw_rec *r = pass_one();
            ASSERT_NE(r, nullptr);
            x += speed;
            speed -= 0x28000;
            int want = m == 19 ? 236 : (s16)(x >> 16);
            EXPECT_EQ(r->x, want) << m;
            // The row's height depends on Perfect_Flag, 88 or 104, plus layer 1's y of 7. The
            // layer's x of 100 must not show up in the x checked above.
            EXPECT_EQ(r->y, (perfect ? 88 : 104) + 7);
            EXPECT_EQ(r->z, 5);
            // The direction byte keeps its 3 through the whole slide and drops to 0 on the very
            // step that reaches the row. That drop is the only sign of arrival checked here.
            EXPECT_EQ(Order_Dir[20], m == 19 ? 0 : 3) << m;
        }
        EXPECT_GT(x >> 16, 236 - 50) << "the 19th step passes the row";
        EXPECT_EQ(pass_one()->x, 236);
    }
}

// The round's end raises the direction byte again with the flash order and
// waits for it to fall: the count must report its end there, or a won match
// never leaves the tally.
TEST_F(ResultDigits, FlashOrderBlinksFourTimesThenClearsTheOrderAndReports) {
    ASSERT_EQ(effect_G0_init(20, 0, 7, 0), 0);
    // Lets the digits come to rest before the order is given, so that the flash count starts from
    // a known state.
    sf_passes(4, 25);
    EXPECT_EQ(pass_one()->glyphs[0].chr, 27166);
    Order[20] = 1;
    Order_Dir[20] = 1;
    std::string seen;
    std::vector<int> order, reported;
    for (int f = 0; f < 30; f++) {
        // While lit the 7 is drawn ten sprites further on, 27176 in place of 27166. Four lit runs
        // and three dark ones of 3 passes each make 21 passes.
        seen += pass_one()->glyphs[0].chr == 27176 ? 'R' : 'L';
        order.push_back(Order[20]);
        reported.push_back(Order_Dir[20]);
    }
    EXPECT_EQ(seen, "RRRLLLRRRLLLRRRLLLRRRLLLLLLLLL");
    for (int f = 0; f < 30; f++) {
        // Both bytes stay up for those 21 passes and fall together on the 22nd, the first pass
        // after the last lit run.
        EXPECT_EQ(order[f], f < 21 ? 1 : 0) << f;
        EXPECT_EQ(reported[f], f < 21 ? 1 : 0) << f;
    }
}

// ---- Result items ------------------------------------------------------------

class ResultItems : public ResultDigits {
  protected:
    // Resets in two stages: the base fixture clears the works and orders, then the record, grade
    // and score inputs are cleared. A test that calls SetUp again must set its inputs after the
    // call.
    void SetUp() override {
        ResultDigits::SetUp();
        memset(judge_final, 0, sizeof judge_final);
        rf_grade = 0;
        memset(rf_percent, 0, sizeof rf_percent);
        WGJ_Win = 0;
        WGJ_Score = 0;
        WGJ_Target = 0;
        Winner_id = 0;
        Play_Type = 0;
        My_char[0] = 1;
        My_char[1] = 2;
        for (int l = 0; l < 4; l++) {
            // Each layer gets its own position, so a drawn x or y shows which layer an item
            // follows: layer 2 stands at 1200, 20.
            bg_w.bgw[l].wxy[0].disp.pos = (s16)(1000 + 100 * l);
            bg_w.bgw[l].wxy[1].disp.pos = (s16)(10 * l);
        }
    }
    // The glyphs item `item` draws on its first frame.
    std::vector<CONN> item_glyphs(s16 item, const ef_draw_rec **rec = nullptr) {
        EXPECT_EQ(effect_L1_init(item), 0);
        const ef_draw_rec *r = nullptr;
        // Items wait for different times before their first drawing, so up to 100 passes are
        // tried. An empty result may mean no drawing or a drawing without glyphs; `rec` tells the
        // two apart, being nullptr for the first.
        for (int f = 0; f < 100 && r == nullptr; f++) r = pass_one();
        if (rec) *rec = r;
        return r ? r->glyphs : std::vector<CONN>{};
    }
    static std::vector<int> nxs(const std::vector<CONN> &g) {
        std::vector<int> out;
        for (const CONN &c : g) out.push_back(c.nx);
        return out;
    }
};

// Each full 20 percent draws one whole segment, 28496, and the rest picks a partial one: 50 gives
// two whole segments and one for the remaining 10. Past 100 a sixth glyph is added, which stops
// changing at 120, so 300 looks the same.
TEST_F(ResultItems, BarGraphsBySegmentsOfTwentyWithAPartialRest) {
    struct {
        s16 percent;
        std::vector<int> want;
    } cases[] = {{0, {}},
                 {1, {28487}},
                 {50, {28496, 28496, 28491}},
                 {100, {28496, 28496, 28496, 28496, 28496}},
                 {119, {28496, 28496, 28496, 28496, 28496, 28526}},
                 {120, {28496, 28496, 28496, 28496, 28496, 28527}},
                 {300, {28496, 28496, 28496, 28496, 28496, 28527}}};
    for (auto &c : cases) {
        SetUp();
        rf_percent[2] = c.percent;
        const ef_draw_rec *r = nullptr;
        std::vector<CONN> g = item_glyphs(5, &r);
        // Even at 0 percent the item is drawn, with an empty glyph list, so the record must exist
        // before its contents are compared.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(sprites(g), c.want) << c.percent;
        for (size_t k = 0; k < g.size(); k++) {
            EXPECT_EQ(g[k].nx, -123 + 10 * (int)k);
            EXPECT_EQ(g[k].ny, 98 - 20);
        }
        EXPECT_EQ(r->x, 1200 - 384) << "winner items stand 384 left of layer 2";
        EXPECT_EQ(r->z, 68);
    }
}

TEST_F(ResultItems, WinnerCountsScoreAndColour) {
    WGJ_Win = 1234;
    WGJ_Score = 12345678;
    const ef_draw_rec *r = nullptr;
    std::vector<CONN> g = item_glyphs(0, &r);
    // Only three glyphs come out for a count of 1234: the item has three places, 13 px apart.
    EXPECT_EQ(sprites(g), (std::vector<int>{28377, 28378, 28379}));
    EXPECT_EQ(nxs(g), (std::vector<int>{149, 162, 175}));
    EXPECT_EQ(r->x, 1000);
    EXPECT_EQ(r->col, 144 + 53) << "fighter 1's victory colour";
    SetUp();
    WGJ_Score = 907;
    g = item_glyphs(2, &r);
    // This item pads to eight digits from left to right, so 907 becomes 00000907, with 28508 as
    // the sprite of 0.
    EXPECT_EQ(sprites(g), (std::vector<int>{28508, 28508, 28508, 28508, 28508, 28517, 28508, 28515}));
    EXPECT_EQ(nxs(g), (std::vector<int>{-119, -111, -103, -95, -87, -79, -71, -63}));
    SetUp();
    WGJ_Score = 907;
    g = item_glyphs(14, &r);
    // The same score in item 14 uses another digit set, based at 28393. Its units digit 7 is glyph
    // 7, sprite 28400, and two further glyphs follow the digits.
    ASSERT_EQ(g.size(), 10u);
    EXPECT_EQ(g[7].nx, -32);
    EXPECT_EQ(g[7].chr, 28400);
    EXPECT_EQ(g[0].nx, -102);
    EXPECT_EQ(r->col, 144);
}

// The item itself sits in slot 0 and stays undrawn for 93 passes; it appears on the 94th. Draws
// from other slots are allowed meanwhile, because the zoom copies show first.
TEST_F(ResultItems, TheGradeItemWaitsNinetyTwoFramesAndMakesAZoomCopyPerGlyph) {
    rf_grade = 25;
    ASSERT_EQ(effect_L1_init(1), 0);
    for (int f = 0; f < 93; f++) {
        ef_draw_recs.clear();
        hf_pass(4);
        for (const ef_draw_rec &r : ef_draw_recs) ASSERT_NE(r.slot, 0) << f;
    }
    // Grade 25 has three glyphs, hence three copies, each a work with id 223 of its own.
    EXPECT_EQ(sf_count(223), 3);
    ef_draw_recs.clear();
    hf_pass(4);
    ASSERT_FALSE(ef_draw_recs.empty());
    EXPECT_EQ(ef_draw_recs[0].slot, 0);
    EXPECT_EQ(sprites(ef_draw_recs[0].glyphs), (std::vector<int>{28468, 28475, 28386}));
    EXPECT_EQ(ef_draw_recs[0].glyphs[0].nx, -29);
    EXPECT_EQ(ef_draw_recs[0].glyphs[0].ny, 75);
}

TEST_F(ResultItems, GameOverRowsFollowTheRecordAndItsMissingLastFight) {
    // The shown player's record (player 1, play type 1).
    auto record = [this](s16 missing, s16 fights) {
        // SetUp has to come first: it clears judge_final, WGJ_Target and Play_Type, which are all
        // filled in below.
        SetUp();
        WGJ_Target = 1;
        Play_Type = 1;
        GradeFinalData &r = judge_final[1][1];
        // The four columns get different values so that a mix-up shows. For k = 2 they are 2, 3, 4
        // and 0: the first goes to item 7, the next two to item 8 and the last to item 10.
        for (int k = 0; k < 16; k++) {
            r.fr_sort_data[k][0] = (u8)k;
            r.fr_sort_data[k][1] = (u8)(k + 1);
            r.fr_sort_data[k][2] = (u8)(k + 2);
            r.fr_sort_data[k][3] = (u8)(k % 3 == 0);
        }
        r.fr_ix = fights;
        // A result of -1 in entry 15 marks the last fight as missing; the test uses 2 as an
        // ordinary value.
        r.vs_cpu_result[15] = missing ? -1 : 2;
    };
    for (s16 missing : {0, 1}) {
        record(missing, 11);
        std::vector<CONN> g = item_glyphs(7);
        // Eleven fights give eleven glyphs in item 7, one fewer without the last fight.
        ASSERT_EQ(g.size(), missing ? 10u : 11u);
        EXPECT_EQ(g[3].chr, 28497 + 3);
        // Without the last fight the end mark moves into glyph 9 with its
        // own place, over the column the last fight's rows move to.
        EXPECT_EQ(g[9].chr, missing ? 28507 : 28497 + 9);
        EXPECT_EQ(g[9].nx, missing ? 176 : 128);
        if (!missing) {
            EXPECT_EQ(g[10].nx, 176);
        }
        for (const CONN &c : g) EXPECT_EQ(c.ny, 72);

        record(missing, 11);
        g = item_glyphs(8);
        // Item 8 draws two glyphs a fight, so fight 2 owns glyphs 4 and 5, and fight 9 owns 18 and
        // 19. The total stays 22 when the last fight is missing; only the place of fight 9 moves,
        // from 120 to 168.
        ASSERT_EQ(g.size(), 22u);
        EXPECT_EQ(g[4].chr, 28434 + 3);
        EXPECT_EQ(g[5].chr, 28410 + 4);
        EXPECT_EQ(g[5].ny, 65);
        EXPECT_EQ(g[18].nx, missing ? 168 : 120);
        EXPECT_EQ(g[19].nx, missing ? 168 : 120);

        record(missing, 11);
        g = item_glyphs(10);
        // Records 0, 3, 6 and 9 carry the mark.
        EXPECT_EQ(nxs(g), (std::vector<int>{-168, -72, 24, missing ? 168 : 120}));
    }
    // A count of fights past the rows draws no more than eleven, a negative
    // one nothing.
    record(0, 300);
    EXPECT_EQ(item_glyphs(8).size(), 22u);
    record(0, -4);
    EXPECT_TRUE(item_glyphs(8).empty());
}

TEST_F(ResultItems, MarksCycleEveryNineFramesAndCountsShowTwoDigits) {
    // Record 2 is the only one marked, so glyph 0 is its mark. The fight count is still 0 here,
    // and the mark is drawn all the same.
    judge_final[0][0].fr_sort_data[2][3] = 1;
    ASSERT_EQ(effect_L1_init(10), 0);
    std::vector<int> codes;
    for (int f = 0; f < 40; f++) codes.push_back(pass_one()->glyphs[0].chr);
    for (int f = 0; f < 40; f++) {
        static const int cycle[4] = {28431, 28432, 28433, 28432};
        // The four steps run there and back over three sprites, 36 frames a round: frame 27
        // returns to 28432 and frame 36 starts again at 28431.
        EXPECT_EQ(codes[f], cycle[(f / 9) % 4]) << f;
    }
    SetUp();
    // Only the last two digits are shown: 123 ends in the glyphs for 2 and 3.
    judge_final[0][0].keizoku = 123;
    std::vector<CONN> g = item_glyphs(12);
    ASSERT_EQ(g.size(), 7u);
    EXPECT_EQ(nxs(g), (std::vector<int>{-102, -90, -78, -66, -54, -42, -32}));
    EXPECT_EQ(g[5].chr, 28393 + 2);
    EXPECT_EQ(g[6].chr, 28393 + 3);
    SetUp();
    judge_final[0][0].sp_point = 7;
    g = item_glyphs(13);
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0].nx, -110);
    EXPECT_EQ(g[0].chr, 28406);
    // The tens place keeps its zero, so 7 is drawn as 07.
    EXPECT_EQ(g[6].chr, 28393);
    EXPECT_EQ(g[7].chr, 28400);
    // all_clear changes both the last sprite and the places of the last two glyphs, which stand
    // wider apart when it is set: 16 px against 18 px from each other, and further left.
    for (int all : {0, 1}) {
        SetUp();
        judge_final[0][0].all_clear = (s16)all;
        g = item_glyphs(11);
        ASSERT_EQ(g.size(), 6u);
        EXPECT_EQ(g[4].nx, all ? -58 : -54);
        EXPECT_EQ(g[5].nx, all ? -42 : -36);
        EXPECT_EQ(g[5].chr, all ? 28409 : 28408);
    }
    EXPECT_EQ(effect_L1_init(15), -1);
}

TEST_F(ResultItems, ZoomCopiesShrinkOntoTheEmblemAndTheFirstEndsTheStep) {
    rf_grade = 29;
    ASSERT_EQ(effect_L1_init(1), 0);
    hf_pass(4);
    // The first pass of the grade item already makes the copies; they then wait in slots after
    // slot 0. copy0 is kept so that its size can be read while it is hidden.
    WORK *copy0 = sf_find(223, 0);
    ASSERT_NE(copy0, nullptr);
    sf_passes(4, 10);
    // Raised by hand so that its fall at the end of the zoom can be seen. It must stay 1 through
    // the twelve shrinking steps.
    Next_Step = 1;
    hf_pass(4);
    for (int f = 0; f < 77; f++) {
        ef_draw_recs.clear();
        hf_pass(4);
        for (const ef_draw_rec &r : ef_draw_recs) ASSERT_NE(r.slot, 1) << f;
    }
    // Excess 64.99 in 16.16, falling by 0.125 x 1.6^n (truncated).
    s32 excess = 0x40FD70, step = 0x2000;
    std::vector<int> sizes;
    for (int s = 1; s <= 12; s++) {
        ef_draw_recs.clear();
        hf_pass(4);
        excess -= step;
        step = step * 16 / 10;
        EXPECT_EQ(copy0->my_mr.size.x, 63 + (excess >> 16)) << s;
        bool drawn = false;
        for (const ef_draw_rec &r : ef_draw_recs)
            if (r.slot == 1) {
                drawn = true;
                // The glyph's own offset (-29, 75) is added to layer 2's position (1200, 20), with
                // 40 more in y.
                EXPECT_EQ(r.x, 1200 - 29);
                EXPECT_EQ(r.y, 20 + 75 + 40);
                EXPECT_EQ(r.z, 58);
                EXPECT_EQ(r.glyphs[0].chr, 28467);
            }
        EXPECT_TRUE(drawn) << s;
        EXPECT_EQ(Next_Step, 1);
    }
    ef_draw_recs.clear();
    hf_pass(4);
    EXPECT_EQ(Next_Step, 0) << "the 13th step ends the copies";
    EXPECT_EQ(copy0->my_mr.size.x, 63);
    // Only slot 0, the grade item, may still be drawn: all the copies disappear on the pass that
    // clears Next_Step. Their slots are given back within two more passes.
    for (const ef_draw_rec &r : ef_draw_recs) EXPECT_LT(r.slot, 1);
    sf_passes(4, 2);
    EXPECT_EQ(sf_count(223), 0);
}

// A killed work goes through three passes: hidden on the first, still holding its slot on the
// second, freed on the third. Five works take part: one digit row, two items, and two copies
// because grade 3 has two glyphs.
TEST_F(ResultItems, TheResultGroupKillHidesDigitsItemsAndCopiesAtOnce) {
    rf_grade = 3;
    ASSERT_EQ(effect_G0_init(20, 0, 5, 0), 0);
    ASSERT_EQ(effect_L1_init(0), 0);
    ASSERT_EQ(effect_L1_init(1), 0);
    // The number of passes matters: the grade item appears on pass 94 and its copies end on pass
    // 102, so at 100 the items and the copies are all alive together.
    sf_passes(4, 100);
    ASSERT_EQ(sf_count(223), 2);
    Suicide[2] = 1;
    EXPECT_EQ(pass_one(), nullptr);
    hf_pass(4);
    EXPECT_EQ(sf_count(160) + sf_count(211) + sf_count(223), 5);
    hf_pass(4);
    EXPECT_EQ(sf_count(160) + sf_count(211) + sf_count(223), 0);
}

// ---- Bonus-game pictures -------------------------------------------------

class BonusPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        Bonus_Game_result = Bonus_Game_ex_result = 0;
        pcon_rno[0] = pcon_rno[1] = pcon_rno[2] = pcon_rno[3] = 0;
    }
    // Drawn (1) or not (0) on each of `frames` passes, with the x drawn.
    std::vector<int> shown(int frames, std::vector<int> *x = nullptr) {
        std::vector<int> out;
        for (int f = 0; f < frames; f++) {
            ef_draw_recs.clear();
            hf_pass(4);
            out.push_back(!ef_draw_recs.empty());
            if (x) x->push_back(ef_draw_recs.empty() ? -9999 : ef_draw_recs[0].x);
        }
        return out;
    }
    // Lengths of the runs of equal values in `v`.
    static std::vector<int> runs(const std::vector<int> &v) {
        // For example 0, 0, 1, 1, 1, 0 gives 2, 3, 1. The last run may be cut short by the end of
        // the recording.
        std::vector<int> out;
        for (size_t i = 0; i < v.size(); i++) {
            if (i == 0 || v[i] != v[i - 1]) out.push_back(0);
            out.back()++;
        }
        return out;
    }
};

// The type asked for is not always the row used. Countries 2 and 4 turn 5 into row 9, country 4
// turns 7 into row 8, and type 10 becomes row 11 for a bonus result of 2 but stays 10 for 3.
TEST_F(BonusPictures, RowsChosenByCountryAndByTheBonusResult) {
    struct {
        s16 c_type;
        u8 country;
        s16 result;
        int row;
    } cases[] = {{5, 1, 0, 5}, {5, 8, 0, 5}, {5, 4, 0, 9}, {5, 2, 0, 9}, {7, 1, 0, 7}, {7, 8, 0, 7},
                 {7, 4, 0, 8}, {10, 4, 2, 11}, {10, 4, 3, 10}, {0, 4, 0, 0}, {4, 4, 0, 4}};
    for (auto &c : cases) {
        SetUp();
        Country = c.country;
        Bonus_Game_result = c.result;
        ASSERT_EQ(effect_35_init(1, c.c_type), 0);
        WORK *w = sf_find(35);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->type, c.row) << c.c_type << " " << (int)c.country;
        hf_pass(4);
        ASSERT_EQ(ef_draw_recs.size(), 1u) << c.c_type;
        EXPECT_EQ(ef_calls.back(), "entry " + std::to_string(eff35_data_tbl[c.row][4]));
        EXPECT_EQ(ef_draw_recs[0].z, eff35_data_tbl[c.row][2]);
        EXPECT_EQ(Next_Step, 0);
    }
    // With these results type 10 has no picture. The init raises Next_Step itself, without waiting
    // the 60 frames, and the work leaves undrawn within two passes, so the flow isn't held up.
    for (s16 result : {0, 1, 4}) {
        SetUp();
        Bonus_Game_result = result;
        ASSERT_EQ(effect_35_init(60, 10), 0);
        EXPECT_EQ(Next_Step, 1) << result;
        EXPECT_EQ(sf_count(35), 1);
        sf_passes(4, 2);
        EXPECT_EQ(sf_count(35), 0);
        EXPECT_TRUE(ef_draw_recs.empty());
    }
    EXPECT_EQ(effect_35_init(1, 12), -1);
    EXPECT_EQ(effect_35_init(1, -1), -1);
}

// n drawn frames make n - 1 steps. Row 2 goes from 848 to 420 in 57 steps of about 7.5 px to the
// left, row 3 from 512 to 765 in 44 steps of 5.75 px to the right.
TEST_F(BonusPictures, PassingPropsPassAndStayAwayByTheirDelayLists) {
    struct {
        s16 row;
        int start;
        int last_drawn;
        int moves;
        std::vector<int> gaps;
    } cases[] = {{2, 848, 420, 58, {120, 240, 60, 180, 120}},
                 {3, 512, 512 + (44 * 23) / 4, 45, {130, 220, 60, 190, 130}}};
    for (auto &c : cases) {
        SetUp();
        ASSERT_EQ(effect_35_init(12, c.row), 0);
        std::vector<int> x;
        std::vector<int> v = shown(11 + 6 * 60 + 850, &x);
        std::vector<int> r = runs(v);
        // Run 0 is the wait, odd runs are passes and even runs are gaps. The twelfth run, the
        // start of the sixth pass, has to be there, or the fifth gap would have no proven end.
        ASSERT_GE(r.size(), 12u);
        EXPECT_EQ(r[0], 11) << "hidden through the wait";
        EXPECT_EQ(x[11], c.start);
        EXPECT_EQ(x[11 + c.moves - 1], c.last_drawn) << c.row;
        for (int p = 0; p < 5; p++) {
            EXPECT_EQ(r[1 + 2 * p], c.moves) << c.row << " pass " << p;
            EXPECT_EQ(r[2 + 2 * p], c.gaps[p]) << c.row << " gap " << p;
        }
    }
}

TEST_F(BonusPictures, SignsShowSixtyFramesAndTheNextStepKindLetsTheFlowGoOn) {
    bg_w.bgw[1].wxy[0].disp.pos = 300;
    bg_w.bgw[1].wxy[1].disp.pos = 10;
    for (s16 c_type : {6, 7}) {
        SetUp();
        bg_w.bgw[1].wxy[0].disp.pos = 300;
        bg_w.bgw[1].wxy[1].disp.pos = 10;
        // Country 1 keeps type 7 on row 7, which makes eff35_data_tbl[c_type] below the right row
        // to compare with.
        Country = 1;
        ASSERT_EQ(effect_35_init(60, c_type), 0);
        std::vector<int> x;
        // A wait of 60 means 59 hidden passes and the first drawing on the 60th. That drawing and
        // the 59 after it are the sixty frames shown.
        std::vector<int> v = shown(59);
        EXPECT_EQ(std::count(v.begin(), v.end(), 1), 0);
        ef_draw_recs.clear();
        hf_pass(4);
        ASSERT_EQ(ef_draw_recs.size(), 1u);
        EXPECT_EQ(ef_draw_recs[0].x, 300);
        EXPECT_EQ(ef_draw_recs[0].y, eff35_data_tbl[c_type][1] + 10);
        EXPECT_EQ(ef_draw_recs[0].col, 73);
        v = shown(59);
        EXPECT_EQ(std::count(v.begin(), v.end(), 1), 59);
        EXPECT_EQ(Next_Step, 0);
        v = shown(1);
        EXPECT_EQ(v[0], 0);
        // Only type 7 raises Next_Step, and it does so on the pass that hides the sign, not on the
        // later one that frees it.
        EXPECT_EQ(Next_Step, c_type == 7 ? 1 : 0) << c_type;
        sf_passes(4, 2);
        EXPECT_EQ(sf_count(35), 0);
    }
}

TEST_F(BonusPictures, ABreakInEndsPropsAndSignsAtOnceButNotTheOthers) {
    for (s16 c_type : {0, 2, 3, 4, 5, 6, 7}) {
        // A wait of 30 catches the work still hidden when the break-in comes, a wait of 1 catches
        // it already on show. Both must end the same way.
        for (int wait : {30, 1}) {
            SetUp();
            ASSERT_EQ(effect_35_init((s16)wait, c_type), 0);
            sf_passes(4, 3);
            Break_Into = 1;
            ef_draw_recs.clear();
            hf_pass(4);
            bool ends = c_type == 2 || c_type == 3 || c_type >= 5;
            EXPECT_EQ(sf_count(35), ends ? 0 : 1) << c_type << " wait " << wait;
            // Types 0 and 4 survive the break-in. They are drawn at once after the short wait, and
            // with the long one they are still waiting, so nothing is drawn although the work
            // lives.
            EXPECT_EQ(ef_draw_recs.empty(), ends || wait == 30) << c_type;
        }
    }
}

TEST_F(BonusPictures, ResultPictureWaitsForTheFightersThenPlaysToItsMarkForAHighResult) {
    // The pair sits on both sides of the limit: only a result above 9 jumps at the mark, so 9
    // itself plays straight through.
    for (s16 result : {12, 9}) {
        SetUp();
        // Animation 7: a type-9 frame third.
        ef_anims[7] = {{2, 100, 0}, {2, 101, 0}, {2, 102, 9}, {2, 103, 0}, {2, 104, 0},
                       {2, 105, 0}, {2, 106, 0}, {2, 107, 0}, {50, 108, 0}};
        Bonus_Game_ex_result = result;
        ASSERT_EQ(effect_35_init(2, 4), 0);
        WORK *w = sf_find(35);
        sf_passes(4, 2);
        EXPECT_EQ(w->cg_number, 100);
        // Each set has one of the two values wrong. The animation may start only when pcon_rno[0]
        // is 2 and pcon_rno[2] is 3 at the same time.
        for (auto pr : {std::vector<s16>{1, 0, 3}, std::vector<s16>{2, 0, 2}}) {
            pcon_rno[0] = pr[0];
            pcon_rno[2] = pr[2];
            sf_passes(4, 10);
            EXPECT_EQ(w->cg_number, 100) << "waits for the fighters";
        }
        pcon_rno[0] = 2;
        pcon_rno[2] = 3;
        // Frozen: still drawn, the animation holds.
        EXE_flag = 1;
        ef_draw_recs.clear();
        sf_passes(4, 10);
        EXPECT_EQ(ef_draw_recs.size(), 10u);
        EXPECT_EQ(w->cg_number, 100);
        EXE_flag = 0;
        ef_calls.clear();
        sf_passes(4, 6);
        if (result > 9) {
            EXPECT_EQ(ef_calls, (std::vector<std::string>{"anim 0 7", "entry 8"}));
            // The mark on the 4th frame, pattern 8, then a step on.
            EXPECT_EQ(w->cg_number, 108);
        } else {
            // No restart and no jump: the animation runs past the type-9 frame 102 to 103 like
            // past an ordinary one.
            EXPECT_TRUE(ef_calls.empty());
            EXPECT_EQ(w->cg_number, 103);
        }
        Game_pause = 1;
        u16 held = w->cg_number;
        sf_passes(4, 8);
        EXPECT_EQ(w->cg_number, held);
        Game_pause = 0;
    }
}

// The prop has to be in mid-pass when the pause comes, hence five passes first. It goes on being
// drawn on every held pass, but at one x.
TEST_F(BonusPictures, PropsHoldStillWhileTheRoundIsFrozen) {
    ASSERT_EQ(effect_35_init(1, 2), 0);
    sf_passes(4, 5);
    Game_pause = 1;
    std::vector<int> x;
    std::vector<int> v = shown(20, &x);
    EXPECT_EQ(std::count(v.begin(), v.end(), 1), 20);
    EXPECT_EQ(x.front(), x.back());
    Game_pause = 0;
}

// ---- Winner quote --------------------------------------------------------

class WinnerQuote : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        // The quote history lives in globals, so it is cleared for each test; otherwise picks made
        // by one test would steer the next.
        old_mes_no2 = old_mes_no3 = old_mes_no_pl = mes_already = 0;
        My_char[0] = 3;
        My_char[1] = 7;
    }
    // Creates a quote for winner side 0 and answers the entry chosen.
    s16 pick(std::vector<int> draws) {
        ef_random = draws;
        ef_random_draws = 0;
        EXPECT_EQ(effect_B8_init(0, 60), 0);
        // Clears the works so that each pick starts with free slots. The history globals are left
        // as they are, because the rules under test compare one pick with those before it.
        effect_work_init();
        return mes_already;
    }
};

// The eight general quotes are entries 20 to 27, and a draw of 13 asks for 13 % 8 = 5, entry 25,
// unless that was one of the last two.
TEST_F(WinnerQuote, GeneralPicksDifferFromTheLastTwo) {
    Country = 4;
    // Repeats, neighbours and wrap-arounds of the modulo-8 draw.
    const int draws[] = {0, 0, 0, 1, 1, 0, 7, 7, 6, 6, 7, 3, 4, 3, 4, 5, 13, 21, 2, 2, 1, 1, 2, 9, 0};
    s16 last = -1, before = -1;
    for (int d : draws) {
        s16 e = pick({d, 1, 1});
        ASSERT_GE(e, 20) << d;
        ASSERT_LE(e, 27) << d;
        EXPECT_NE(e, last) << d;
        EXPECT_NE(e, before) << d;
        EXPECT_EQ(test_mes_no, e);
        // One draw a pick also means that a clash with the history is settled by moving to another
        // entry, not by drawing again.
        EXPECT_EQ(ef_random_draws, 1) << "no coin outside Country 1";
        before = last;
        last = e;
    }
    // The history holds numbers from 0 to 7, without the base of 20: old_mes_no2 is the latest
    // pick, old_mes_no3 the one before it.
    EXPECT_EQ(old_mes_no2, last - 20);
    EXPECT_EQ(old_mes_no3, before - 20);
}

TEST_F(WinnerQuote, CountryOneAddressesTheLoserOnAnOddCoinButNotTheSameOpponentTwice) {
    Country = 1;
    // An odd coin picks the entry with the loser's character number, 7, and takes no second draw.
    // test_pl_no is the winner's character, 3.
    EXPECT_EQ(pick({1}), 7);
    EXPECT_EQ(old_mes_no_pl, 7);
    EXPECT_EQ(test_pl_no, 3);
    // The same opponent again: a general quote from the next draw.
    EXPECT_EQ(pick({3, 5}), 25);
    // A general pick overwrites the remembered opponent with its own entry, 25. Character 7
    // therefore counts as new again, and the last pick below may address it once more.
    EXPECT_EQ(old_mes_no_pl, 25);
    // An even coin: a general quote.
    EXPECT_EQ(pick({2, 2}), 22);
    // A different opponent after a general one: addressed again.
    EXPECT_EQ(pick({5}), 7);
}

TEST_F(WinnerQuote, LaidOutOnTheThirtiethFrameThenSlidesInAndStops) {
    Country = 4;
    bg_w.bgw[0].wxy[0].disp.pos = 100;
    bg_w.bgw[0].wxy[1].disp.pos = 20;
    ef_random = {4};
    ASSERT_EQ(effect_B8_init(0, 60), 0);
    WORK *w = sf_find(118);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(((WORK_Other *)w)->master_player, 3);
    sf_passes(4, 29);
    EXPECT_TRUE(ef_draw_recs.empty());
    hf_pass(4);
    ASSERT_EQ(ef_draw_recs.size(), 1u);
    EXPECT_EQ(ef_draw_recs[0].kind, "draw3");
    EXPECT_GT(ef_draw_recs[0].glyphs.size(), 3u);
    // The first drawing is at the start of the slide, 168 px right of layer 0's x of 100, and 15
    // below its y of 20.
    EXPECT_EQ(ef_draw_recs[0].x, 268);
    EXPECT_EQ(ef_draw_recs[0].y, 35);
    EXPECT_EQ(ef_draw_recs[0].z, 35);
    EXPECT_EQ(w->my_mts, 12);
    EXPECT_EQ(mes_timer, 55);
    std::vector<int> xs;
    for (int f = 0; f < 22; f++) {
        hf_pass(4);
        xs.push_back(ef_draw_recs.back().x);
    }
    // Twenty steps of 16 px cover 320 px, from 268 to -52, which is 152 left of the layer. The
    // last two passes show that the quote stays there.
    for (int f = 0; f < 20; f++) EXPECT_EQ(xs[f], 268 - 16 * (f + 1)) << f;
    EXPECT_EQ(xs[19], 100 - 152);
    EXPECT_EQ(xs[21], 100 - 152);

    // The result screen's group kill: hidden at once, freed two frames on.
    Suicide[2] = 1;
    ef_draw_recs.clear();
    hf_pass(4);
    hf_pass(4);
    EXPECT_EQ(hf_count(118), 1);
    hf_pass(4);
    EXPECT_EQ(hf_count(118), 0);
    EXPECT_TRUE(ef_draw_recs.empty());
}

TEST_F(WinnerQuote, OnlineOutsideCountryOneKeepsToTheGeneralQuotes) {
    // The online flag never rises in this program; its clamp still holds.
    hf_online_flag = 1;
    Country = 4;
    ef_random = {1, 1};
    ASSERT_EQ(effect_B8_init(0, 4), 0);
    // Online the odd coin picks the loser's entry 7 even outside Country 1. The choice is put back
    // to 20, the first general entry, only later, in the passes before the first drawing.
    EXPECT_EQ(mes_already, 7);
    sf_passes(4, 2);
    EXPECT_EQ(mes_already, 20);
    ASSERT_FALSE(ef_draw_recs.empty());
}

}  // namespace

// The bonus game's own result above 9 plays the result picture to its mark as
// a high extra result does.
TEST_F(BonusPictures, ResultPicturePlaysToItsMarkForAHighGameResultToo) {
    ef_anims[7] = {{2, 100, 0}, {2, 101, 0}, {2, 102, 9}, {2, 103, 0}, {2, 104, 0},
                   {2, 105, 0}, {2, 106, 0}, {2, 107, 0}, {50, 108, 0}};
    // The extra result stays 0, so only the game's own result can cause the jump to pattern 8.
    Bonus_Game_result = 12;
    Bonus_Game_ex_result = 0;
    ASSERT_EQ(effect_35_init(2, 4), 0);
    WORK *w = sf_find(35);
    sf_passes(4, 2);
    pcon_rno[0] = 2;
    pcon_rno[2] = 3;
    ef_calls.clear();
    sf_passes(4, 6);
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"anim 0 7", "entry 8"}));
    EXPECT_EQ(w->cg_number, 107);  // pattern 8, the eighth frame
    Bonus_Game_result = 0;
}
