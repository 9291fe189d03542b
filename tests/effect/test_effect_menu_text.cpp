// The menu text objects: their tables, layouts, slides, transparencies and
// the bounded reading of saved option values.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "PAUSE.h"
#include "SYS_sub.h"
#include "eff10.h"
#include "eff18.h"
#include "eff23.h"
#include "eff40.h"
#include "eff45.h"
#include "eff51.h"
#include "eff61.h"
#include "eff63.h"
#include "eff64.h"
#include "effa0.h"
#include "effa3.h"
#include "effa8.h"
#include "effc4.h"
#include "bg.h"
#include "host/ks_system.h"
#include "host/store/ks_language.h"
#include "menu.h"
#include "menu_obj_fakes.h"
#include "menu_text.h"

namespace {

// The tests create text objects, run frames and compare the glyph records or, for score-font
// texts, the call strings in ef_calls. Options, cursors and language are plain globals, so a test
// sets the ones it depends on after mf_reset and before the frame that reads them.
class MenuText : public ::testing::Test {
  protected:
    void SetUp() override { mf_reset(); }
    // The slot of the work the last creator made.
    static int last() { return tail_ix[4]; }
};

// Collects the glyph x offsets in drawing order, so that a whole line's spacing can be compared at
// once, including the gaps left by characters that make no glyph.
std::vector<int> nx_of(const ef_draw_rec &r) {
    std::vector<int> v;
    for (const CONN &c : r.glyphs) v.push_back(c.nx);
    return v;
}

// Uses no fixture because it only reads tables; no object is created and no frame is run.
TEST(MenuTextTables, CountsAndSpotValues) {
    for (int h = 0; h < 2; h++)
        for (int r = 0; r < 71; r++) {
            ASSERT_NE(Menu_Letter_Data[h][r], nullptr) << h << " " << r;
            // Row 55 is the one label whose wording differs between the two halves, PARRYING
            // against BLOCKING. Every other row must read the same in both, so a label edited in
            // one half must be edited in the other too.
            if (r != 55) {
                EXPECT_STREQ(Menu_Letter_Data[0][r], Menu_Letter_Data[1][r]) << r;
            }
        }
    EXPECT_STREQ(Menu_Letter_Data[0][12], "SAVE#/#LOAD");
    EXPECT_STREQ(Menu_Letter_Data[0][22], "SAVE  DATA");
    EXPECT_STREQ(Menu_Letter_Data[0][26], "DIFFICULTY^^^^^^ L         #H");
    EXPECT_STREQ(Menu_Letter_Data[0][55], "PARRYING TRAINING");
    EXPECT_STREQ(Menu_Letter_Data[1][55], "BLOCKING TRAINING");
    EXPECT_STREQ(Menu_Letter_Data[0][70], "LANGUAGE^^^^^^^^");

    struct {
        int row, x, y;
    } pos[] = {{0, -128, 164}, {7, -16, 24}, {8, -120, 164}, {14, -24, 32}, {19, -152, 104}, {24, -72, -52},
               {35, -56, 61},  {48, -104, 156}, {53, -24, 36}, {60, -160, 291}, {66, 0, 0},  {70, -48, 49}};
    // The samples run from row 0 to row 70, so a row dropped or inserted somewhere in the table
    // shifts the later samples and shows up here.
    for (auto &p : pos) {
        EXPECT_EQ(Slide_Pos_Data_61[p.row][0], p.x) << p.row;
        EXPECT_EQ(Slide_Pos_Data_61[p.row][1], p.y) << p.row;
    }

    // Counts the texts before the first null pointer. The bound n is tested first, so a completely
    // filled table returns n without reading past its end, and a gap in the middle hides the texts
    // after it.
    auto count = [](const char *const *t, int n) {
        int c = 0;
        while (c < n && t[c]) c++;
        return c;
    };
    int c64[16] = {2, 8, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 16, 2, 1, 1};
    for (int i = 0; i < 16; i++) EXPECT_EQ(count(Letter_Data_64[i], 16), c64[i]) << i;
    EXPECT_STREQ(Letter_Data_64[0][1], "\"/ON/\"");
    EXPECT_STREQ(Letter_Data_64[1][7], "########");
    EXPECT_STREQ(Letter_Data_64[12][1], "-14");
    EXPECT_STREQ(Letter_Data_64[12][15], "Standard");
    EXPECT_EQ(count(Letter_Data_63[0], 21), 21);
    EXPECT_EQ(count(Letter_Data_63[1], 21), 8);
    EXPECT_EQ(count(Letter_Data_63[2], 21), 4);
    EXPECT_STREQ(Letter_Data_63[1][7], "100%");
    EXPECT_STREQ(Letter_Data_23[1][1], "  ON");
    EXPECT_STREQ(Letter_Data_23[3][11], "PLAYER 2");
    EXPECT_EQ(count(Ex_Letter_Data[0][1][4], 17), 17);
    EXPECT_STREQ(Ex_Letter_Data[0][1][4][8], "NORMAL");
    EXPECT_STREQ(Ex_Letter_Data[1][0][3][3], "AUTO BLOCKING");
    EXPECT_STREQ(Ex_Letter_Data[0][0][1][6], "S/#######/L");
    // Direction values: the rows whose highest value is 3 show the four
    // gauges, three rows name two editions' rules, every other row is
    // OFF / ON.
    const char *const gauges[4] = {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"};
    // Looks for a (page, row) pair in a list written out at the call, which keeps the exceptional
    // rows next to the expectation that applies to them.
    auto is_row = [](int page, int row, std::initializer_list<std::pair<int, int>> rows) {
        for (auto &r : rows)
            if (r.first == page && r.second == row) return true;
        return false;
    };
    // Ten pages of six rows make 60 value sets: five show the gauges, three hold two differing
    // names, and the remaining 52 must be exactly OFF and ON.
    for (int page = 0; page < 10; page++)
        for (int row = 0; row < 6; row++) {
            const char *const *v = Letter_Data_51[page][row];
            if (is_row(page, row, {{0, 3}, {0, 5}, {1, 2}, {5, 3}, {9, 2}})) {
                for (int i = 0; i < 4; i++) EXPECT_STREQ(v[i], gauges[i]) << page << " " << row << " " << i;
            } else if (is_row(page, row, {{3, 3}, {4, 1}, {6, 4}})) {
                EXPECT_EQ(count(v, 4), 2) << page << " " << row;
                EXPECT_STRNE(v[0], v[1]) << page << " " << row;
            } else {
                EXPECT_EQ(count(v, 4), 2) << page << " " << row;
                EXPECT_STREQ(v[0], "OFF") << page << " " << row;
                EXPECT_STREQ(v[1], "ON") << page << " " << row;
            }
        }
    EXPECT_STREQ(button_string_data[0][6], "QUIT TRAINING?");
    for (int l = 0; l < 2; l++)
        for (int s = 0; s < 2; s++) {
            EXPECT_EQ(count(Letter_Data_A8[l][s], LETTER_A8_ENTRIES), LETTER_A8_ENTRIES);
            EXPECT_STREQ(Letter_Data_A8[l][s][0], "-PLAY(  )");
            // Entry 0 is the play line, so the tunes are shifted by one: entry 68 holds number 67.
            EXPECT_STREQ(Letter_Data_A8[l][s][68], "MUSIC 67");
        }
    // Every value set of the training texts has a text for each value the
    // training options can hold.
    const int maxima[2][2][4] = {{{4, 6, 2, 1}, {3, 1, 3, 7}}, {{2, 3, 1, 3}, {0, 0, 0, 0}}};
    // Five set numbers belong to each group, beginning at set 2. Set 10 gives buff 8 / 5 = 1 and
    // row 8 % 5 = 3, whose highest value is 7, so eight texts are needed. Sets 0 and 1 would give
    // a negative row, sets 6, 11, 16 and 21 row 4, and set 22 a buff beyond the array; those
    // depend on having no check data.
    for (int set = 0; set < 23; set++) {
        if (!Contents_Check_Data_A3[set]) continue;
        int buff = (set - 2) / 5, row = (set - 2) % 5;
        ASSERT_LT(row, 4) << set;
        EXPECT_EQ(count(Letter_Data_A3[0][set], 8), maxima[buff >> 1][buff & 1][row] + 1) << set;
    }
    EXPECT_STREQ(Letter_Data_A3[0][0][7], "EXIT");
    EXPECT_STREQ(Letter_Data_A3[1][11][1], "BLOCKING TRAINING");
}

TEST_F(MenuText, LabelLayout) {
    // In the large font a letter advances 14 and '#' half of that without making a glyph, so the
    // slash falls on 56 + 7 = 63. With the flag at 0 it is drawn 8 further left and at another
    // height, but L stays on 84, so the shift belongs to the slash alone. In the small font the
    // steps are 8 and 4, which gives 36 and 48.
    struct {
        int row;
        u16 font;
        u8 japanese;
        std::vector<int> nx;
        int slash_ny;
    } cases[] = {
        {12, MENU_FONT_LARGE, 0, {0, 14, 28, 42, 55, 84, 98, 112, 126}, -17},
        {12, MENU_FONT_LARGE, 1, {0, 14, 28, 42, 63, 84, 98, 112, 126}, -1},
        {22, MENU_FONT_SMALL, 0, {0, 8, 16, 24, 48, 56, 64, 72}, 0},
        {12, MENU_FONT_SMALL, 0, {0, 8, 16, 24, 36, 48, 56, 64, 72}, 0},
    };
    for (auto &c : cases) {
        mf_reset();
        D_007AA5F1 = c.japanese;
        ASSERT_EQ(effect_61_init(0, 0, 0, 0, (s16)c.row, 0, c.font), 0);
        int slot = last();
        Order[0] = 3;
        mf_frame();
        mf_frame();
        const ef_draw_rec *r = mf_drawn(slot);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(nx_of(*r), c.nx) << c.row << " " << (int)c.japanese;
        // mf_text returns only characters that have a glyph, so the two spaces of "SAVE  DATA" and
        // the '#' marks are missing from the expected strings.
        std::string want = c.row == 12 ? "SAVE/LOAD" : "SAVEDATA";
        EXPECT_EQ(mf_text(*r, c.font), want);
        if (c.row == 12) {
            EXPECT_EQ(r->glyphs[4].ny, c.slash_ny);
        }
    }
}

TEST_F(MenuText, SlideInTiming) {
    // Delays 1 and 5 cover the shortest wait and a longer one. The label is hidden for as many
    // frames as its delay, counting the one that takes the command up, and appears in the frame
    // after.
    for (int n : {1, 5}) {
        mf_reset();
        bg_w.bgw[1].wxy[0].disp.pos = 300;
        bg_w.bgw[1].wxy[1].disp.pos = 40;
        Menu_Cursor_Move = 3;
        ASSERT_EQ(effect_61_init(0, 20, 1, 0, 9, 1, MENU_FONT_LARGE), 0);
        int slot = last();
        mf_frame();  // waiting: nothing set yet
        Order[20] = 1;
        Order_Timer[20] = (u8)n;
        mf_frame();  // takes the command up
        EXPECT_EQ(mf_drawn(slot)->disp, 0);
        for (int f = 1; f < n; f++) {
            mf_frame();
            EXPECT_EQ(mf_drawn(slot)->disp, 0) << f;
        }
        mf_frame();
        const int tx = 300 - 104, ty = 40 + 142;
        EXPECT_EQ(mf_drawn(slot)->disp, 1);
        EXPECT_EQ(mf_drawn(slot)->x, tx + 384);
        EXPECT_EQ(mf_drawn(slot)->y, ty);
        EXPECT_EQ(mf_drawn(slot)->z, 68);
        int x = tx + 384;
        // The first eight steps shrink from 64 to 29 and add up to 372. Only 12 of the 384 pixels
        // are left then, fewer than the 24 the pattern would give next, so the ninth step ends on
        // the target and is checked by position rather than by length.
        for (int step = 0; step < 9; step++) {
            mf_frame();
            int moved = x - mf_drawn(slot)->x;
            x = mf_drawn(slot)->x;
            if (step < 8) {
                EXPECT_EQ(moved, 64 - 5 * step) << step;
                EXPECT_EQ(Order[20], 1);
            }
        }
        EXPECT_EQ(x, tx);
        EXPECT_EQ(Order[20], 0);
        // Arrival also lowers Menu_Cursor_Move by one, from 3 to 2. It works as a count of labels
        // still moving, so a label that failed to lower it would leave the count above zero.
        EXPECT_EQ(Menu_Cursor_Move, 2);
        mf_frame();
        EXPECT_EQ(mf_drawn(slot)->x, tx);
    }
}

TEST_F(MenuText, ModeSelectLabelsArriveOneFrameApart) {
    // The mode select's own calls: eight labels, delays 20 to 27.
    Menu_Cursor_Move = 8;
    for (int r = 0; r < 8; r++) {
        ASSERT_EQ(effect_61_init(0, (s16)(20 + r), 0, 0, (s16)r, (s16)r, MENU_FONT_LARGE), 0);
        Order[20 + r] = 1;
        Order_Dir[20 + r] = 4;
        Order_Timer[20 + r] = (u8)(20 + r);
    }
    std::vector<int> arrival(8, -1);
    for (int f = 1; f <= 60; f++) {
        mf_frame();
        // Stores just the first frame in which a label's command is found cleared; the test for a
        // negative entry keeps later frames from overwriting it.
        for (int r = 0; r < 8; r++)
            if (arrival[r] < 0 && Order[20 + r] == 0) arrival[r] = f;
    }
    // A label with delay n appears in frame n + 1 and needs nine steps, so it arrives in frame n +
    // 10: delay 20 gives frame 30 and delay 27 gives frame 37. The eight arrivals bring
    // Menu_Cursor_Move down to 0.
    for (int r = 0; r < 8; r++) EXPECT_EQ(arrival[r], 30 + r) << r;
    EXPECT_EQ(Menu_Cursor_Move, 0);
}

TEST_F(MenuText, LabelTransparency) {
    // Clear 0 is opaque and larger values are fainter. Row 1 shows the use of Connect_Status: away
    // from the cursor it is at 179 without a connection and at 128 with one, while under the
    // cursor it is at 0 even without one. Row 38 also depends on the cursor's x, and row 58 is the
    // only case with a brightness setting.
    struct {
        int row, cursor_y, cursor_x, connect;
        int clear, bright_type, bright_level;
    } cases[] = {
        {1, 0, 0, 0, 179, 0, 0},  {1, 0, 0, 1, 128, 0, 0},  {1, 1, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 128, 0, 0},
        {38, 1, 1, 1, 0, 0, 0},   {38, 1, 0, 1, 51, 0, 0},  {40, 0, 1, 1, 179, 0, 0}, {57, 1, 0, 1, 0, 0, 0},
        {58, 0, 0, 1, 51, 1, 8},
    };
    // A label follows the cursor of its own side (its master); the other
    // side's cursor stands where it would give the other outcome.
    for (s16 master : {0, 1}) {
        for (auto &c : cases) {
            mf_reset();
            Connect_Status = (u8)c.connect;
            Menu_Cursor_Y[master] = (s8)c.cursor_y;
            Menu_Cursor_X[master] = (s8)c.cursor_x;
            // If the label read the wrong side, it would find the opposite row and column and come
            // out with another transparency. Equal cursors on both sides would let such a mix-up
            // pass.
            Menu_Cursor_Y[master ^ 1] = (s8)(c.cursor_y == 1 ? 0 : 1);
            Menu_Cursor_X[master ^ 1] = (s8)(c.cursor_x ? 0 : 1);
            // The label stands on menu row 1; cursor_y 1 selects it.
            ASSERT_EQ(effect_61_init(master, 0, 0, 0, (s16)c.row, 1, MENU_FONT_LARGE), 0);
            mf_frame();
            const ef_draw_rec *r = mf_drawn(last());
            EXPECT_EQ(r->clear, c.clear) << master << " " << c.row << " " << c.cursor_y;
            EXPECT_EQ(r->bright_type, c.bright_type) << master << " " << c.row;
            EXPECT_EQ(r->bright_level, c.bright_level) << master << " " << c.row;
        }
    }
}

TEST_F(MenuText, ScreenValues) {
    mf_display_text[1] = "1280X960";
    mf_language_text = "JAPANESE";
    // Offsets are stored in pixels and shown in steps of 4, so 40 reads as 10. The last case has
    // the same letter type 4 as the screen-mode rows, but row 10 makes it show the language in the
    // small font, so the row counts as well as the letter type.
    struct {
        int letter_type, row;
        int x_adjust, size_h, mode;
        const char *text;
        u16 font;
    } cases[] = {
        {0, 0, -40, 100, 0, "-10", MENU_FONT_LARGE}, {0, 0, 0, 100, 0, "0", MENU_FONT_LARGE},
        {0, 0, 40, 100, 0, "10", MENU_FONT_LARGE},   {2, 2, 0, 86, 0, "86%", MENU_FONT_LARGE},
        {2, 2, 0, 100, 0, "100%", MENU_FONT_LARGE},  {4, 4, 0, 100, 5, "OFF", MENU_FONT_LARGE},
        {4, 4, 0, 100, 2, "CRTCURVED", MENU_FONT_LARGE}, {6, 6, 0, 100, 0, "1280X960", MENU_FONT_LARGE},
        {4, 10, 0, 100, 0, "JAPANESE", MENU_FONT_SMALL},
    };
    for (auto &c : cases) {
        mf_reset();
        // Set again after mf_reset, so that the resolution and language cases do not depend on
        // what the reset does to these two texts.
        mf_display_text[1] = "1280X960";
        mf_language_text = "JAPANESE";
        X_Adjust = c.x_adjust;
        Disp_Size_H = (u8)c.size_h;
        sys_w.screen_mode = (u8)c.mode;
        ASSERT_EQ(effect_63_init(0, 0, 0, (s16)c.letter_type, (s16)c.row), 0);
        mf_frame();
        const ef_draw_rec *r = mf_drawn(last());
        EXPECT_EQ(mf_text(*r, c.font), c.text) << c.row;
    }
    // Large glyphs stand 16 apart, a space 12 more.
    mf_reset();
    sys_w.screen_mode = 2;
    effect_63_init(0, 0, 0, 4, 4);
    mf_frame();
    // The space after "CRT" shows the rule: T stands at 32, and the next letter at 32 + 16 + 12 =
    // 60.
    EXPECT_EQ(nx_of(*mf_drawn(last())), (std::vector<int>{0, 16, 32, 60, 76, 92, 108, 124, 140}));
}

// A direction value stands at x 112, from y 187 (184 outside Country 1)
// 18 pixels higher per row, z 68.
TEST_F(MenuText, DirectionValuesStandByRowAndCountry) {
    // Both countries are tried on row 0 and on a later row, to separate the starting height from
    // the row distance: 187 - 2 * 18 = 151 and 184 - 3 * 18 = 130.
    struct {
        u8 country;
        s16 row;
        int y;
    } rows[] = {{1, 0, 187}, {1, 2, 151}, {4, 0, 184}, {4, 3, 130}};
    for (auto r : rows) {
        SCOPED_TRACE(std::to_string(r.country) + " row " + std::to_string(r.row));
        mf_reset();
        Country = r.country;
        effect_51_init(r.row, r.row, 0);
        int dir = last();
        mf_frame();
        ASSERT_NE(mf_drawn(dir), nullptr);
        EXPECT_EQ(mf_drawn(dir)->x, 112);
        EXPECT_EQ(mf_drawn(dir)->y, r.y);
        EXPECT_EQ(mf_drawn(dir)->z, 68);
    }
    Country = 4;
}

TEST_F(MenuText, ValuesFollowTheOptionsAndMarkChanges) {
    // A direction value: palette offset 0 at its default, 24 otherwise.
    Menu_Page_Buff = 1;
    // The saved value starts equal to its default, so the first frame has to show palette offset
    // 0. Page 1, row 2 is one of the gauge rows, which is why value 2 reads as a bar and not as ON
    // or OFF.
    Dir_Default_Data.contents[1][2] = 2;
    system_dir[1].contents[1][2] = 2;
    effect_51_init(2, 2, 0);
    int dir = last();
    // An extra-option value against option set 0.
    Menu_Page_Buff = 1;
    save_w[0].extra_option.contents[1][0] = 1;
    save_w[1].extra_option.contents[1][0] = 1;
    effect_C4_init(1, 0, 0, 0);
    int ex = last();
    // An option value through its table.
    Convert_Buff[0][0][3] = 0;
    effect_64_init(0, 0, 0, 3, 3, MENU_FONT_SMALL, 4, 0, 0);
    int opt = last();
    mf_frame();
    EXPECT_EQ(mf_text(*mf_drawn(dir), MENU_FONT_SMALL), "S###;L");
    for (const CONN &g : mf_drawn(dir)->glyphs) EXPECT_EQ(g.col, 0);
    EXPECT_EQ(mf_text(*mf_drawn(ex), MENU_FONT_SMALL), "INFINITY");
    for (const CONN &g : mf_drawn(ex)->glyphs) EXPECT_EQ(g.col, 0);
    EXPECT_EQ(mf_text(*mf_drawn(opt), MENU_FONT_SMALL), "1");

    // The values change while the objects live on. The next frame must show the new texts, so each
    // object has to look its value up again instead of keeping what it read when it was created.
    system_dir[1].contents[1][2] = 0;
    save_w[1].extra_option.contents[1][0] = 2;
    Convert_Buff[0][0][3] = 3;
    mf_frame();
    EXPECT_EQ(mf_text(*mf_drawn(dir), MENU_FONT_SMALL), "S#;;;L");
    for (const CONN &g : mf_drawn(dir)->glyphs) EXPECT_EQ(g.col, 24);
    EXPECT_EQ(mf_text(*mf_drawn(ex), MENU_FONT_SMALL), "MAXIMUM");
    for (const CONN &g : mf_drawn(ex)->glyphs) EXPECT_EQ(g.col, 24);
    EXPECT_EQ(mf_text(*mf_drawn(opt), MENU_FONT_SMALL), "7");
    // '/' makes no glyph and advances half a character.
    EXPECT_EQ(nx_of(*mf_drawn(dir)), (std::vector<int>{0, 12, 20, 28, 36, 48}));
}

TEST_F(MenuText, TrainingAndExtraValuesTakeTheLanguagesHalf) {
    // The parry names are the blocking names in Japanese text.
    struct {
        u8 japanese;
        const char *training, *extra;
    } cases[] = {
        {0, "bigger 112 88 9 PARRYING TRAINING 1 0 1", "SEMI-PARRYING"},
        {1, "bigger 112 88 9 BLOCKING TRAINING 1 0 1", "SEMI-BLOCKING"},
    };
    for (auto &c : cases) {
        mf_reset();
        D_007AA5F1 = c.japanese;
        // With a recording present the training line is not grey, and with the cursor on row 0 it
        // is not selected either. The two languages therefore differ in nothing but the wording.
        Record_Data_Tr = 1;
        Menu_Cursor_Y[0] = 0;
        effect_A3_init(0, 11, 1, 1, 0, 112, 88, 0);
        Menu_Page_Buff = 0;
        save_w[1].extra_option.contents[0][3] = 2;
        effect_C4_init(1, 3, 0, 0);
        int extra = last();
        mf_frame();
        // Comparing the complete call list also catches a second drawing call, which a search for
        // the expected string would miss.
        EXPECT_EQ(ef_calls, std::vector<std::string>{c.training}) << (int)c.japanese;
        EXPECT_EQ(mf_text(*mf_drawn(extra), MENU_FONT_SMALL), c.extra);
    }
}

TEST_F(MenuText, Numbers) {
    struct {
        int value, digits;
        std::vector<int> shown;
    } cases[] = {
        {7, 3, {7}}, {0, 3, {0}}, {70, 3, {7, 0}}, {105, 3, {1, 0, 5}}, {7, 2, {7}}, {42, 2, {4, 2}},
    };
    for (auto &c : cases) {
        mf_reset();
        ASSERT_EQ(effect_A0_init(0, (s16)c.value, 1, (s16)c.digits, 0, 0, 0), 0);
        mf_frame();
        const ef_draw_rec *r = mf_drawn(last());
        ASSERT_EQ((int)r->glyphs.size(), c.digits);
        std::vector<int> shown;
        // The glyph count always equals the digit count; a leading zero is only moved away by a
        // nonzero ny, so glyphs at ny 0 are the visible ones. Subtracting 28887 turns the glyph
        // number back into a digit. The value 0 still shows its last digit.
        for (const CONN &g : r->glyphs)
            if (g.ny == 0) shown.push_back(g.chr - 28887);
        EXPECT_EQ(shown, c.shown) << c.value;
        EXPECT_EQ(r->x, 140);
        EXPECT_EQ(r->z, 69);
    }
    mf_reset();
    // Here the third argument is 0 and the fifth is 1. All three glyphs stay at ny 0, so 7 is
    // shown with its leading zeros.
    effect_A0_init(0, 7, 0, 3, 1, 0, 0);
    mf_frame();
    for (const CONN &g : mf_drawn(last())->glyphs) EXPECT_EQ(g.ny, 0);
}

TEST_F(MenuText, ScoreFontTexts) {
    // Row 1 decides the colours expected below: YES and the training lines on row 1 are drawn in
    // 5, while NO and the lines on other rows get 9.
    Menu_Cursor_Y[0] = 1;
    effect_10_init(0, 1, 1, 0, 0, 10, 12);   // YES, cursor on its row
    effect_10_init(0, 1, 2, 1, 0, 10, 14);   // NO
    Convert_Buff[1][0][4] = 10;
    effect_10_init(0, 2, 4, 0, 0, 3, 5);     // live assignment
    effect_10_init(0, 0, 3, 3, 0, 0, 0);     // the quit question
    effect_10_init(0, 5, 2, 6, 0, 2, 3);     // a pad-button picture
    Record_Data_Tr = 0;
    Training[0].contents[0][0][0] = 3;
    effect_A3_init(0, 0, 1, 1, 0, 120, 72, 0);  // RECORDING MODE with ACTION CPU: grey
    effect_A3_init(0, 0, 2, 2, 0, 120, 88, 0);  // REPLAY without a recording: grey
    effect_A3_init(0, 11, 1, 1, 0, 112, 88, 0); // blocking: grey without a recording
    // Set 10 reads buffer 1, row 3 of the training options, the same split as in the table test.
    // The value counts from zero, so 5 is drawn as six stars.
    Training[2].contents[0][1][3] = 5;
    effect_A3_init(2, 10, 3, 0, 0, 230, 120, 1);  // a live value: difficulty 6 stars
    effect_A3_init(0, 22, 99, 0, 0, 20, 20, 0);   // the pause page, row 99
    mf_frame();
    std::vector<std::string> want = {
        "put2 10 12 5 YES",
        "put2 10 14 9 NO",
        "put2 3 5 9 KICK*3",
        "sysmsg 1 190 170 22",
        "shot 18.3333 38 10 33 32 0 6",
        "bigger 120 72 5 RECORDING MODE 1 1 1",
        "bigger 120 88 9 REPLAY 1 1 1",
        "bigger 112 88 5 PARRYING TRAINING 1 1 1",
        "bigger 230 120 9 ****** 1 0 1",
        "bigger 20 20 10 CONTINUE 1 0 2",
    };
    // Each of the ten objects makes one call, in the order of creation. The whole list is
    // compared, so a change in drawing order fails as well as a wrong text.
    EXPECT_EQ(ef_calls, want);

    // Held by the pause task without the pause display: effect 10 draws nothing.
    ef_calls.clear();
    Game_pause = 0x81;
    Pause_Down = 0;
    mf_frame();
    // rfind with position 0 tests only whether the string begins with "put2". Calls by other kinds
    // of object are allowed here, since the check concerns effect 10 alone.
    for (const std::string &c : ef_calls) EXPECT_EQ(c.rfind("put2", 0), std::string::npos) << c;
    Pause_Down = 1;
    // The list must be emptied before this frame, because entry 0 is then the first call made with
    // the pause display up. YES was created first, so it has to come back first.
    ef_calls.clear();
    mf_frame();
    EXPECT_EQ(ef_calls[0], "put2 10 12 5 YES");
}

TEST_F(MenuText, ButtonPageTexts) {
    // Value 7 belongs to side 1, row 2, and that side's cursor stands on the same row, so the text
    // is expected opaque.
    Convert_Buff[1][1][2] = 7;
    Menu_Cursor_Y[1] = 2;
    effect_23_init(1, 90, 0, 0, 0, 2, MENU_FONT_SMALL, 2, 0);  // side 1 value of row 2
    int value = last();
    effect_23_init(1, 103, 0, 0, 3, 11, MENU_FONT_SMALL, 20, 1);  // side 1 header
    int header = last();
    effect_23_init(0, 80, 0, 0, 2, 3, MENU_FONT_SMALL, 12, 1);  // side 0 label of row 3
    int label = last();
    mf_frame();
    EXPECT_EQ(mf_text(*mf_drawn(value), MENU_FONT_SMALL), "M.P+M.K");
    EXPECT_EQ(mf_drawn(value)->clear, 0);
    EXPECT_EQ(mf_text(*mf_drawn(header), MENU_FONT_SMALL), "PLAYER2");
    EXPECT_EQ(mf_drawn(header)->clear, 0);
    EXPECT_EQ(mf_text(*mf_drawn(label), MENU_FONT_SMALL), "^^^");
    EXPECT_EQ(mf_drawn(label)->clear, 96);
    // No command has been given to this label yet: its glyphs are already laid out, but it stays
    // hidden until Order[80] is written.
    EXPECT_EQ(mf_drawn(label)->disp, 0);
    // Shown labels of pad rows draw their button.
    ef_calls.clear();
    Order[80] = 1;
    Order_Timer[80] = 1;
    mf_frame();
    mf_frame();
    ASSERT_EQ(mf_drawn(label)->disp, 1);
    // Must be an ASSERT, because the next lines index back from the end of the list and would read
    // outside it with fewer than two calls.
    ASSERT_GE(ef_calls.size(), 2u);
    EXPECT_EQ(ef_calls[ef_calls.size() - 2], "button_scale");
    EXPECT_EQ(ef_calls.back().rfind("button ", 0), 0u);
    // The last number of the button call is compared with the label's row, 3, so each pad row has
    // to draw its own button.
    EXPECT_EQ(ef_calls.back().substr(ef_calls.back().size() - 2), " 3");
    // Side 1 texts slide 192 pixels right of side 0's.
    Order[90] = 1;
    Order_Timer[90] = 1;
    // Twelve frames are enough for the slide to end, so the x read afterwards is the resting
    // place: the table's x for row 2 plus 192 for side 1.
    for (int f = 0; f < 12; f++) mf_frame();
    EXPECT_EQ(mf_drawn(value)->x, Slide_Pos_Data_23[2][0] + 192);
}

TEST_F(MenuText, MusicTest) {
    Menu_Cursor_Y[0] = 5;
    Flash_Synchro = 77;
    effect_A8_init(0, 40, 0, 0, 5, MENU_FONT_SMALL, 1);
    int stop = last();
    Order_Dir[40] = 1;
    effect_A8_init(2, 41, 0, 0, 5, MENU_FONT_SMALL, 2);
    int name = last();
    Order_Dir[41] = 4;
    effect_A8_init(3, 42, 0, 0, 5, MENU_FONT_SMALL, 3);
    int box = last();
    mf_frame();
    EXPECT_EQ(mf_text(*mf_drawn(stop), MENU_FONT_SMALL), "STOP()BUTTON-");
    EXPECT_EQ(mf_text(*mf_drawn(name), MENU_FONT_SMALL), "MUSIC05");
    // "MUSIC 05" is eight characters of 8 pixels, 64 in all, so a centred line begins at -32. The
    // space counts in the width although it makes no glyph.
    EXPECT_EQ(mf_drawn(name)->glyphs[0].nx, -32);
    EXPECT_EQ(mf_drawn(name)->clear, 77);
    EXPECT_EQ(mf_drawn(box)->kind, "boxA");
    EXPECT_EQ(mf_drawn(box)->z, 69);
    EXPECT_EQ(mf_drawn(box)->clear, 128);
    EXPECT_EQ(ef_calls.back(), "button -33 92 68 18 14 0 4");
    // The name and its box were created for row 5, so moving the cursor to row 4 hides both in the
    // next frame without a new command.
    Menu_Cursor_Y[0] = 4;
    mf_frame();
    EXPECT_EQ(mf_drawn(name)->disp, 0);
    EXPECT_EQ(mf_drawn(box)->disp, 0);
}

// Saved and received option values outside their tables show entry 0.
TEST_F(MenuText, OutOfRangeValuesShowEntryZero) {
    // The offset table holds 21 texts, from -10 to 10, which covers -40 to 40 pixels. An offset of
    // 400 would be far past its end and falls back to the first text.
    X_Adjust = 400;
    effect_63_init(0, 0, 0, 0, 0);
    int x = last();
    // 85 lies just below the smallest size and 255 far above the largest, so the two size rows try
    // both ends of one table and both must show 86%.
    Disp_Size_H = 85;
    effect_63_init(0, 0, 0, 2, 2);
    int size = last();
    Disp_Size_V = 255;
    effect_63_init(0, 0, 0, 3, 3);
    int size_v = last();
    Menu_Page_Buff = 0;
    system_dir[1].contents[0][0] = 9;
    effect_51_init(0, 0, 0);
    int dir = last();
    save_w[1].extra_option.contents[0][0] = 40;
    effect_C4_init(1, 0, 0, 0);
    int ex = last();
    // The cast makes 200 a negative signed byte, -56, so this tests the lower bound; the 30 stored
    // for the next object tests the upper one.
    Convert_Buff[1][0][0] = (s8)200;
    effect_23_init(0, 120, 0, 0, 0, 0, MENU_FONT_SMALL, 0, 0);
    int assign = last();
    Convert_Buff[0][0][1] = 30;
    effect_64_init(0, 0, 0, 3, 1, MENU_FONT_SMALL, 1, 0, 0);
    int opt = last();
    Convert_Buff[1][0][4] = -3;
    effect_10_init(0, 2, 4, 0, 0, 1, 1);
    sys_w.bgm_type = 5;
    Menu_Cursor_Y[0] = 5;
    effect_A8_init(0, 40, 0, 0, 5, MENU_FONT_SMALL, 0);
    int music = last();
    Training[0].contents[0][0][1] = 100;
    effect_A3_init(0, 3, 1, 0, 0, 1, 1, 0);
    mf_frame();
    EXPECT_EQ(mf_text(*mf_drawn(x), MENU_FONT_LARGE), "-10");
    EXPECT_EQ(mf_text(*mf_drawn(size), MENU_FONT_LARGE), "86%");
    EXPECT_EQ(mf_text(*mf_drawn(size_v), MENU_FONT_LARGE), "86%");
    EXPECT_EQ(mf_text(*mf_drawn(dir), MENU_FONT_SMALL), "OFF");
    EXPECT_EQ(mf_text(*mf_drawn(ex), MENU_FONT_SMALL), "DECREASE");
    EXPECT_EQ(mf_text(*mf_drawn(assign), MENU_FONT_SMALL), "L.PUNCH");
    EXPECT_EQ(mf_text(*mf_drawn(opt), MENU_FONT_SMALL), "1");
    EXPECT_EQ(mf_text(*mf_drawn(music), MENU_FONT_SMALL), "-PLAY()");
    // Only the presence of these two calls matters, so they are searched for; several objects draw
    // in this frame and may add calls of their own.
    EXPECT_NE(std::find(ef_calls.begin(), ef_calls.end(), "put2 1 1 9 L.PUNCH"), ef_calls.end());
    EXPECT_NE(std::find(ef_calls.begin(), ef_calls.end(), "bigger 1 1 9 AUTO GUARD 1 0 1"), ef_calls.end());
}

TEST_F(MenuText, KillGroupFreesTheWork) {
    effect_61_init(0, 0, 0, 2, 0, 0, MENU_FONT_LARGE);
    // This number belongs to group 1 and is there as the control: raising the flag of group 2 must
    // free the label and leave the number alone.
    effect_A0_init(0, 5, 0, 3, 0, 0, 1);
    Menu_Suicide[2] = 1;
    mf_frame();
    EXPECT_EQ(mf_find(61), -1);
    EXPECT_NE(mf_find(100), -1);
}

// Every member of the menu texts watches the kill flag of its own group: the
// frame the flag of group 2 is set frees the group-2 work and keeps the same
// kind of work of group 1, which is still drawn.
TEST_F(MenuText, EachMemberFreesItselfOnItsOwnGroupsFlag) {
    struct Case {
        const char *name;
        int id;
        // A function pointer is enough because none of the lambdas captures anything. Each one
        // passes the group on in the position its own init function expects, which differs from
        // effect to effect.
        void (*make)(s16 group);
    } cases[] = {
        {"value text 23", 23, [](s16 g) { effect_23_init(0, 120, 0, g, 0, 0, MENU_FONT_SMALL, 0, 0); }},
        {"direction value 51", 51, [](s16 g) { effect_51_init(0, 0, g); }},
        {"help line 18", 18, [](s16 g) { effect_18_init(0, 0, 0, g); }},
        {"extra option title C4", 124, [](s16 g) { effect_C4_init(0, 0, 0, g); }},
        {"music test A8", 108, [](s16 g) { effect_A8_init(0, 40, 0, g, 5, MENU_FONT_SMALL, 0); }},
        // Drawn as a score-font text at (group, 1).
        {"training value A3", 103, [](s16 g) { effect_A3_init(0, 3, 1, 0, g, g, 1, 0); }},
        {"navigation sign 40", 40, [](s16 g) { effect_40_init(0, 0, 72, 0, g, 1); }},
        {"help message 45", 45, [](s16 g) { effect_45_init(g, 0, g); }},
    };
    for (const Case &c : cases) {
        SetUp();
        c.make(1);
        int kept = mf_find(c.id);
        c.make(2);
        // The lookup has to find the newer of the two works. The ASSERT_NE below ends the test if
        // it gives the older one again, since the comparison would then look at one object twice.
        int killed = mf_find(c.id);
        ASSERT_NE(kept, -1) << c.name;
        ASSERT_NE(killed, kept) << c.name;
        // Training values leave no draw record, so for id 103 the call list is searched for a text
        // whose x is the group number. Only calls from calls_from onwards count; otherwise the
        // text drawn before the flag was set would be found again afterwards.
        auto drawn = [&](int slot, s16 group, size_t calls_from) {
            if (c.id != 103) return mf_drawn(slot) != nullptr;
            std::string head = "bigger " + std::to_string(group) + " 1 ";
            return std::any_of(ef_calls.begin() + (long)calls_from, ef_calls.end(),
                               [&](const std::string &s) { return s.rfind(head, 0) == 0; });
        };
        size_t from = ef_calls.size();
        mf_frame();
        // The work must be seen drawn before its group is killed, or its absence in the next frame
        // would prove nothing.
        ASSERT_TRUE(drawn(killed, 2, from)) << c.name;
        Menu_Suicide[2] = 1;
        from = ef_calls.size();
        mf_frame();
        EXPECT_EQ(ef_slot((s16)killed)->wu.be_flag, 0) << c.name;
        EXPECT_FALSE(drawn(killed, 2, from)) << c.name;
        EXPECT_EQ(ef_slot((s16)kept)->wu.id, c.id) << c.name;
        EXPECT_TRUE(drawn(kept, 1, from)) << c.name;
    }
}

}  // namespace

// A system-direction label is drawn fully opaque while the side-0 cursor is
// on its row and at clear level 128 otherwise.
TEST_F(MenuText, DirectionLabelLightsOnItsCursorRow) {
    effect_18_init(0, 0, 0, 0);
    int first = last();
    effect_18_init(1, 1, 0, 0);
    int second = last();
    // The cursor visits both rows, so each label is seen once lit and once dimmed. After the first
    // pass the second label has to go back from 0 to 128.
    for (s8 row : {1, 0}) {
        Menu_Cursor_Y[0] = row;
        mf_frame();
        EXPECT_EQ(mf_drawn(first)->clear, row == 0 ? 0 : 128) << (int)row;
        EXPECT_EQ(mf_drawn(second)->clear, row == 1 ? 0 : 128) << (int)row;
    }
}

// A button-page value in the large font advances 14 pixels a character.
TEST_F(MenuText, ButtonPageValueInTheLargeFont) {
    Convert_Buff[1][1][2] = 7;
    effect_23_init(1, 90, 0, 0, 0, 2, MENU_FONT_LARGE, 2, 0);
    int value = last();
    mf_frame();
    ASSERT_NE(mf_drawn(value), nullptr);
    EXPECT_EQ(mf_text(*mf_drawn(value), MENU_FONT_LARGE), "M.P+M.K");
    // Seven glyphs at 14 pixels each put the last one at 6 * 14 = 84.
    EXPECT_EQ(nx_of(*mf_drawn(value)), (std::vector<int>{0, 14, 28, 42, 56, 70, 84}));
}

// The screen page's first two rows show the horizontal and the vertical
// offset, each in steps of 4 pixels, however the other is set.
TEST_F(MenuText, ScreenOffsetRowsShowTheirOwnAxis) {
    // The two offsets differ in each case, so a row that read the other axis would show the wrong
    // number. For example, -8 must give -2 in the second row while the first shows 10.
    const struct {
        int x_adjust, y_adjust;
        const char *row0, *row1;
    } cases[] = {{-40, 40, "-10", "10"}, {40, -8, "10", "-2"}, {0, 12, "0", "3"}};
    for (const auto &c : cases) {
        mf_reset();
        X_Adjust = c.x_adjust;
        Y_Adjust = c.y_adjust;
        ASSERT_EQ(effect_63_init(0, 0, 0, 0, 0), 0);
        int x_row = last();
        ASSERT_EQ(effect_63_init(0, 0, 0, 1, 1), 0);
        int y_row = last();
        mf_frame();
        EXPECT_EQ(mf_text(*mf_drawn(x_row), MENU_FONT_LARGE), c.row0) << c.x_adjust << " " << c.y_adjust;
        EXPECT_EQ(mf_text(*mf_drawn(y_row), MENU_FONT_LARGE), c.row1) << c.x_adjust << " " << c.y_adjust;
    }
}
