// The opening's scene pictures, moving pictures, letters and the title logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OPENING.h"
#include "eff36.h"
#include "eff48.h"
#include "eff_scene.h"
#include "effe1.h"
#include "efff6.h"
#include "scene_fakes.h"

namespace {

class Opening : public ::testing::Test {
  protected:
    void SetUp() override {
        sf_reset();
        memset(&op_w, 0, sizeof op_w);
        gSeqStatus = 0;
        op_obj_disp = 0;
        op_scrn_end = 0;
    }
    // One frame of list `list` at clock `t`; whether `w` queued a sprite.
    bool frame_drawn(s16 list, WORK *w, s16 t) {
        op_w.index = t;
        ef_draws.clear();
        move_effect_work(list);
        std::string me = "draw4 " + std::to_string(w->myself);
        return std::find(ef_draws.begin(), ef_draws.end(), me) != ef_draws.end();
    }
};

TEST_F(Opening, PicturesLiveInsideTheirClockWindow) {
    struct {
        s16 effect, type;
    } cases[] = {{36, 0}, {36, 3}, {156, 1}, {156, 30}};
    for (auto c : cases) {
        // The window as the type's row gives it.
        const s16 *window = c.effect == 36 ? eff36_data_tbl[c.type] + 7 : efff6_data_tbl00[c.type] + 6;
        const s16 start = window[0], end = window[1];
        SetUp();
        op_w.index = (s16)(start - 1);
        ef_draws.clear();
        ASSERT_EQ(c.effect == 36 ? effect_36_init(c.type) : effect_F6_init(c.type), 0);
        WORK *w = sf_find(c.effect);
        EXPECT_TRUE(ef_draws.empty()) << c.type;
        EXPECT_FALSE(frame_drawn(3, w, (s16)(start - 1)));
        EXPECT_TRUE(frame_drawn(3, w, start)) << c.type;
        EXPECT_FALSE(frame_drawn(3, w, end));
        EXPECT_EQ(sf_count(c.effect), 1);
        move_effect_work(3);
        EXPECT_EQ(sf_count(c.effect), 0);
        // Made inside its window it shows in its first frame; made at its end
        // it is gone on the next.
        SetUp();
        op_w.index = start;
        ef_draws.clear();
        c.effect == 36 ? effect_36_init(c.type) : effect_F6_init(c.type);
        EXPECT_EQ(ef_draws.size(), 1u) << c.type;
        SetUp();
        op_w.index = end;
        c.effect == 36 ? effect_36_init(c.type) : effect_F6_init(c.type);
        move_effect_work(3);
        EXPECT_EQ(sf_count(c.effect), 0);
    }
}

TEST_F(Opening, GrowingPictureIsDrawnOnlyWhileItGrows) {
    op_w.index = 42;
    effect_36_init(2);
    WORK *w = sf_find(36);
    EXPECT_EQ(w->my_mr.size.x, 63);
    // Sizes 64 to 88, the frame that reaches 88 included; then no more.
    int drawn = 0;
    for (int f = 0; f < 40; f++) drawn += frame_drawn(3, w, 43);
    EXPECT_EQ(drawn, 25);
    EXPECT_EQ(w->my_mr.size.x, 88);
    EXPECT_EQ(w->my_mr.size.y, 88);
    EXPECT_EQ(sf_count(36), 1);
}

TEST_F(Opening, ScrollingPictureIsDrawnUpToTheFrameItReachesItsEnd) {
    op_w.index = 89;
    effect_36_init(16);  // kind 3, from x 600
    WORK *w = sf_find(36);
    s16 last_drawn_x = -1;
    int frames = 0;
    while (sf_count(36) == 1 && frames++ < 400) {
        if (frame_drawn(3, w, 89)) last_drawn_x = w->xyz[0].disp.pos;
    }
    EXPECT_EQ(sf_count(36), 0);
    // Drawn on the frame it moves to x 287 too; freed on the next.
    EXPECT_EQ(last_drawn_x, 287);
    EXPECT_EQ(frames, 600 - 287 + 1);
}

TEST_F(Opening, FlashingPictureShowsEachNewPictureForFourFrames) {
    op_w.index = 91;
    effect_36_init(17);
    WORK *w = sf_find(36);
    // Shown for four frames from its creation, then hidden until the music
    // moves it on.
    int first = 1;
    for (int f = 0; f < 8; f++) first += frame_drawn(3, w, 91);
    EXPECT_EQ(first, 4);
    struct {
        u8 status;
        int picture;
    } beats[] = {{116, 0}, {5, 23}, {8, 0}, {9, 24}, {12, 0}, {13, 25}, {200, 0}};
    for (auto b : beats) {
        gSeqStatus = b.status;
        ef_calls.clear();
        int n = 0;
        for (int f = 0; f < 8; f++) n += frame_drawn(3, w, 91);
        if (b.picture) {
            EXPECT_EQ(n, 4) << (int)b.status;
            EXPECT_EQ(ef_calls, std::vector<std::string>({"anim 0 3", "entry " + std::to_string(b.picture)}));
        } else {
            EXPECT_EQ(n, 0) << (int)b.status;
        }
    }
}

TEST_F(Opening, MovingPicturesStopClampedOnTheirLimits) {
    struct {
        s16 dir;
        s32 sx, sy;
        bool moves;
        int x, y;
    } cases[] = {
        {16, 3, 0, true, 520, 100},    {32, -3, 0, true, 500, 100},    {256, 0, 3, true, 510, 120},
        {512, 0, -3, true, 510, 80},   {272, 3, 3, true, 520, 120},    {288, -3, 3, true, 500, 120},
        {528, 3, -3, true, 520, 80},   {544, -3, -3, true, 500, 80},   {48, 3, 3, false, 510, 100},
        {0, 3, 3, false, 510, 100},    {1, 3, 3, false, 510, 100},
    };
    for (auto c : cases) {
        SetUp();
        op_w.index = 1;
        effect_F6_init(1);
        WORK *w = sf_find(156);
        scene_set_xy(w, 510, 100);
        w->direction = c.dir;
        w->old_rno[3] = c.dir & 32 ? 500 : 520;
        w->old_rno[4] = c.dir & 512 ? 80 : 120;
        w->mvxy.a[0].sp = c.sx * 65536;
        w->mvxy.a[1].sp = c.sy * 65536;
        sf_passes(3, 20);
        // Only the named axes move; the others keep their place.
        int want_x = (c.dir & 48) && c.moves ? c.x : 510;
        int want_y = (c.dir & 768) && c.moves ? c.y : 100;
        EXPECT_EQ(sf_x(w), want_x) << c.dir;
        EXPECT_EQ(sf_y(w), want_y) << c.dir;
        EXPECT_EQ(w->xyz[0].cal & 0xFFFF, 0) << c.dir;
        EXPECT_EQ(w->routine_no[3], c.moves ? 1 : 0) << c.dir;
    }
}

// Type 54 takes three palettes (its rows 60, 61, 62 into 8, 9, 10) and
// colour 8; every other plain type one (row 0 into 0) and colour 0.
TEST_F(Opening, PicturesTakeTheirPalettesOnTheirFirstPass) {
    struct {
        s16 type;
        std::vector<int> offsets, targets;
        s16 colour;
    } cases[] = {{54, {60, 61, 62}, {8, 9, 10}, 8}, {1, {0}, {0}, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        op_w.index = efff6_data_tbl00[c.type][6];  // inside its window: the first pass runs at once
        const int base = (efff6_data_tbl00[c.type][0] + 300) & 0x1FF;
        ef_calls.clear();
        ASSERT_EQ(effect_F6_init(c.type), 0);
        WORK *w = sf_find(156);
        ASSERT_NE(w, nullptr);
        std::vector<std::string> copies, want;
        for (auto &call : ef_calls)
            if (call.rfind("coltrans", 0) == 0) copies.push_back(call);
        for (size_t i = 0; i < c.offsets.size(); i++)
            want.push_back("coltrans " + std::to_string(base + c.offsets[i]) + " " + std::to_string(c.targets[i]));
        EXPECT_EQ(copies, want);
        EXPECT_EQ(w->my_col_code, c.colour);
    }
}

TEST_F(Opening, ColourCycleStopsAfterItsFifthCopy) {
    op_w.index = 27;
    effect_F6_init(27);
    sf_passes(3, 30);
    std::vector<std::string> copies;
    for (auto &c : ef_calls)
        if (c.rfind("coltrans", 0) == 0) copies.push_back(c);
    std::vector<std::string> want = {"coltrans 320 0", "coltrans 328 0", "coltrans 320 0",
                                     "coltrans 328 0", "coltrans 320 0", "coltrans 328 0"};
    EXPECT_EQ(copies, want);
}

// The line's end value (1) frees its letters on that pass; any other non-zero
// flag hides them on that pass and frees them on the next.
TEST_F(Opening, LettersLeaveWhenTheFlagReachesTheirEnd) {
    const struct {
        s16 flag;
        int left_then;
    } cases[] = {{1, 0}, {2, 4}};
    for (auto c : cases) {
        SCOPED_TRACE(c.flag);
        SetUp();
        ASSERT_EQ(effect_48_init(2), 0);
        EXPECT_EQ(sf_count(48), 4);
        EXPECT_EQ(std::count(ef_calls.begin(), ef_calls.end(), "colour_copy 48 1200 4"), 4);
        sf_passes(4, 5);
        EXPECT_EQ(sf_count(48), 4);
        EXPECT_EQ(ef_draws.size(), 4u * 5);
        op_obj_disp = c.flag;
        ef_draws.clear();
        move_effect_work(4);
        EXPECT_EQ(sf_count(48), c.left_then);
        EXPECT_TRUE(ef_draws.empty());
        move_effect_work(4);
        EXPECT_EQ(sf_count(48), 0);
        EXPECT_TRUE(ef_draws.empty());
    }
}

TEST_F(Opening, SlidingLineSettlesAndBringsOneScenePicture) {
    const struct {
        s16 line, picture;
    } lines[] = {{16, 24}, {17, 25}, {20, 26}, {21, 27}};
    for (auto l : lines) {
        SetUp();
        op_w.index = 91;
        ASSERT_EQ(effect_48_init(l.line), 0);
        WORK *first = sf_find(48);
        move_effect_work(4);
        EXPECT_EQ(op_scrn_end, 0);
        EXPECT_EQ(sf_y(first), 80);
        sf_passes(4, 9);
        EXPECT_NE(sf_y(first), 112);
        move_effect_work(4);
        EXPECT_EQ(op_scrn_end, 0);
        move_effect_work(4);
        EXPECT_EQ(sf_y(first), 112);
        EXPECT_EQ(op_scrn_end, 1);
        ASSERT_EQ(sf_count(36), 1) << l.line;
        EXPECT_EQ(sf_find(36)->type, l.picture);
        sf_passes(4, 20);
        EXPECT_EQ(sf_count(36), 1);
    }
}

TEST_F(Opening, TitleLogoHalvesKeepNormalSizeAndStay) {
    ASSERT_EQ(effect_E1_init(0, 30), 0);
    ASSERT_EQ(effect_E1_init(1, 30), 0);
    WORK *a = sf_find(141, 0), *b = sf_find(141, 1);
    EXPECT_EQ(a->position_z, 69);
    EXPECT_EQ(b->position_z, 68);
    EXPECT_EQ(a->my_mts, 9);
    EXPECT_EQ(b->my_mts, 9);
    move_effect_work(4);
    EXPECT_EQ(a->char_index, 89);
    EXPECT_EQ(b->char_index, 90);
    a->my_mr.size.x = 10;
    sf_passes(4, 3000);
    EXPECT_EQ(a->my_mr.size.x, 63);
    EXPECT_EQ(a->my_mr.size.y, 63);
    EXPECT_EQ(sf_count(141), 2);
}

// The opening's scenes, as the first shot of each (scene 16 ends on its one
// shot 91), and the shot of each scene that makes each picture.
const s16 scene_first_shot[17] = {0, 2, 5, 17, 24, 25, 29, 41, 54, 59, 65, 70, 79, 83, 89, 91, 92};
s16 scene_end(s16 shot) {
    for (s16 s : scene_first_shot)
        if (s > shot) return s;
    return 92;
}
struct Made {
    s16 first, last, shot;
    bool by_letters;  // made when a sliding line settles, on that shot or a later one of its scene
};
const Made made_36[] = {
    {22, 22, 8, false},  {23, 23, 14, false}, {18, 21, 25, false}, {0, 7, 41, false},
    {8, 15, 43, false},  {24, 24, 54, true},  {25, 25, 57, true},  {26, 26, 79, true},
    {27, 27, 81, true},  {16, 16, 89, false}, {17, 17, 91, false}, {28, 28, 91, false},
};
const Made made_f6[] = {
    {0, 1, 0, false},    {2, 4, 2, false},    {5, 10, 5, false},   {11, 16, 6, false},  {17, 23, 17, false},
    {24, 24, 24, false}, {25, 28, 25, false}, {29, 34, 29, false}, {35, 40, 34, false}, {41, 43, 65, false},
    {54, 54, 70, false}, {44, 50, 70, false}, {51, 51, 70, false}, {52, 53, 79, false},
};

// A window [start, end) of the opening's clock (the shot number): a picture
// shows from the shot that makes it, stays inside that scene, and one made by
// a sliding line lasts to the scene's end. Rows fixed from the console edition
// keep their own windows (which may open a shot or two after the making).
void expect_windows(const char *table, const Made *made, size_t n, const s16 *const *rows, int start_col,
                    const std::vector<int> &fixed) {
    for (size_t i = 0; i < n; i++)
        for (s16 t = made[i].first; t <= made[i].last; t++) {
            const s16 start = rows[t][start_col], end = rows[t][start_col + 1];
            const s16 shot = made[i].shot;
            SCOPED_TRACE(std::string(table) + " type " + std::to_string(t) + " made on shot " + std::to_string(shot));
            EXPECT_LT(start, end);
            EXPECT_GT(end, shot) << "over before it is made";
            EXPECT_LE(end, scene_end(shot)) << "shows in a later scene";
            if (std::find(fixed.begin(), fixed.end(), t) == fixed.end()) {
                EXPECT_LE(start, shot) << "does not show when made";
            }
            if (made[i].by_letters) {
                EXPECT_EQ(end, scene_end(shot));
            }
        }
}

TEST(OpeningTables, EveryStatedFactOfThePictureAndLetterTables) {
    // Letters: the count of each line, and only the four sliding lines slide.
    const s16 letters[22] = {21, 13, 4, 7, 9, 4, 7, 10, 6, 4, 6, 5, 19, 4, 5, 14, 11, 10, 3, 4, 10, 13};
    for (int l = 0; l < 22; l++) {
        EXPECT_EQ(eff48_num_tbl[l], letters[l]) << l;
        bool slides = l == 16 || l == 17 || l == 20 || l == 21;
        for (int i = 0; i < eff48_num_tbl[l]; i++) {
            s16 routine = eff48_adrs_tbl[l][i][0];
            EXPECT_TRUE(slides ? routine == 1 : routine == 0 || routine == 2) << l << " " << i;
        }
    }
    // The kind of every scene picture.
    const s16 kind_of_type[29] = {1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1,
                                  2, 3, 4, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 6};
    for (int t = 0; t < 29; t++) EXPECT_EQ(eff36_data_tbl[t][1], kind_of_type[t]) << t;
    // Fixed scene-picture rows; -1 where the row is free.
    const s16 rows36[][10] = {
        {0, 0, 1, 512, 128, 73, 5, 1, 41, 42},   {2, 25, 0, 496, 192, 80, 3, 12, 42, 45},
        {16, -1, 3, 600, 128, 65, 10, -1, 89, 91}, {17, -1, 4, 512, 128, 65, 3, 22, 91, 92},
        {28, -1, 6, 488, 120, 66, 11, -1, 91, 92},
    };
    for (const auto &r : rows36)
        for (int c = 0; c < 9; c++)
            if (r[c + 1] != -1) {
                EXPECT_EQ(eff36_data_tbl[r[0]][c], r[c + 1]) << r[0] << " " << c;
            }
    // Fixed moving-picture rows: the main row, then direction, target x and
    // y, zoom, x and y speed.
    struct {
        int type;
        s16 row[8];
        s16 dir, limit_x, limit_y, zoom;
        s32 sp_x_a, sp_y_a;
    } rows_f6[] = {
        {0, {10, 512, 16, 70, 3, 1, 0, 1}, 512, 0, -32, 79, 0, -32768},
        {27, {20, 452, -122, 70, 3, 8, 27, 28}, 32, 384, 0, 127, -131072, 0},
        {55, {0, 392, 178, 67, 3, 27, 91, 93}, 0, 0, 0, 127, 0, 0},
        {56, {0, 520, 178, 67, 3, 27, 91, 93}, 0, 0, 0, 127, 0, 0},
        {57, {0, 648, 178, 67, 3, 27, 91, 93}, 0, 0, 0, 127, 0, 0},
        {58, {0, 392, 50, 67, 3, 27, 91, 93}, 0, 0, 0, 127, 0, 0},
        {59, {0, 520, 50, 67, 3, 27, 91, 93}, 0, 0, 0, 127, 0, 0},
        {60, {0, 648, 50, 67, 3, 27, 91, 93}, 0, 0, 0, 127, 0, 0},
    };
    for (const auto &r : rows_f6) {
        for (int c = 0; c < 8; c++) EXPECT_EQ(efff6_data_tbl00[r.type][c], r.row[c]) << r.type << " " << c;
        const EFFF6_ETC &e = efff6_etc_data[r.type];
        EXPECT_EQ(e.dir, r.dir) << r.type;
        EXPECT_EQ(e.zoom_v, r.zoom) << r.type;
        EXPECT_EQ(e.sp_x_a, r.sp_x_a) << r.type;
        EXPECT_EQ(e.sp_y_a, r.sp_y_a) << r.type;
        if (r.dir == 512) {
            EXPECT_EQ(e.limit_y_pos, r.limit_y) << r.type;
        }
        if (r.dir == 32) {
            EXPECT_EQ(e.limit_x_pos, r.limit_x) << r.type;
        }
    }
    for (int t = 0; t < 61; t++) EXPECT_EQ(efff6_data_tbl00[t][4], 3) << t;
    const s16 cycle[8] = {20, 28, 20, 28, 20, 28, 0, 0};
    for (int i = 0; i < 8; i++) EXPECT_EQ(efff6_move01_tbl[i], cycle[i]) << i;

    // Each picture's clock window against the shot that makes it.
    const s16 *r36[29], *rf6[61];
    for (int t = 0; t < 29; t++) r36[t] = eff36_data_tbl[t];
    for (int t = 0; t < 61; t++) rf6[t] = efff6_data_tbl00[t];
    expect_windows("36", made_36, sizeof made_36 / sizeof made_36[0], r36, 7, {0, 2, 16, 17, 28});
    expect_windows("F6", made_f6, sizeof made_f6 / sizeof made_f6[0], rf6, 6, {0, 27});
}

}  // namespace

// A one-shot picture ends with its animation, inside its clock window: the
// frame its animation reports the end it is done, and the next frees it.
TEST_F(Opening, OneShotPictureEndsWithItsAnimation) {
    for (s16 type : {22, 27}) {
        SCOPED_TRACE(type);
        SetUp();
        op_w.index = 0;
        ASSERT_EQ(effect_36_init(type), 0);
        WORK *w = sf_find(36);
        const s16 start = w->old_rno[2];
        ASSERT_LT(start, w->old_rno[1]);
        int drawn = 0;
        for (int f = 0; f < 20 && w->routine_no[0] == 0; f++) drawn += frame_drawn(3, w, start);
        EXPECT_EQ(w->routine_no[0], 1);
        EXPECT_EQ(w->cg_type, 255);
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(sf_count(36), 1);
        frame_drawn(3, w, start);
        EXPECT_EQ(sf_count(36), 0);
    }
}
