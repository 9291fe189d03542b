// The setup canvas and its font: the glyph table's invariants, the drawing
// rules (case, blanks, clipping, newlines, wrapping, colours) and the setup
// screenshot.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <vector>

#include "fixtures/ks_fix_common.h"
#include "host/import/ks_setup.h"
#include "host/import/ks_ui.h"
#include "import/ks_ui_read.h"
#include "support/ks_test_run.h"

namespace {

const char k_first[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.:-/()_";
const char k_added[] = "abcdefghijklmnopqrstuvwxyz!\"#$%&'*+,;<=>?@[\\]^`{|}~";

std::vector<uint8_t> glyph(int ch) {
    std::vector<uint8_t> g(8);
    ks_ui_glyph(ch, g.data());
    return g;
}

// Every printable character has a glyph of its own; everything else,
// the blank included, draws the empty glyph.
TEST(Font, OneGlyphForEveryPrintableCharacter) {
    std::set<std::vector<uint8_t>> seen;
    std::string all = std::string(k_first) + k_added;
    for (char k : all) {
        std::vector<uint8_t> g = glyph(k);
        EXPECT_NE(g, std::vector<uint8_t>(8, 0)) << k;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), all.size());
    EXPECT_EQ(all.size() + 1, (size_t)KS_UI_GLYPHS);  // and the empty glyph
    for (int c = -128; c < 256; c++) {
        bool mapped = c > 0 && strchr(all.c_str(), c);
        if (!mapped) {
            EXPECT_EQ(glyph(c), std::vector<uint8_t>(8, 0)) << c;
        }
    }
    EXPECT_EQ(glyph('K'), (std::vector<uint8_t>{0x42, 0x44, 0x48, 0x70, 0x48, 0x44, 0x42, 0x42}));
    EXPECT_EQ(glyph('0'), (std::vector<uint8_t>{0x3c, 0x42, 0x46, 0x4a, 0x52, 0x62, 0x42, 0x3c}));
    EXPECT_EQ(glyph('Y'), (std::vector<uint8_t>{0x41, 0x22, 0x14, 0x08, 0x08, 0x08, 0x08, 0x08}));
    EXPECT_EQ(glyph(')'), (std::vector<uint8_t>{0x18, 0x04, 0x02, 0x02, 0x02, 0x04, 0x18, 0x00}));
}

// The added glyphs are drawn as the first ones are: one-pixel strokes inside
// the 8 x 8 cell, none in its leftmost column (the pen's gap between
// characters); lower case keeps to the body below the capitals' top line
// except for its ascenders.
TEST(Font, AddedGlyphsKeepTheFontsStyle) {
    for (const char *k = k_added; *k; k++) {
        std::vector<uint8_t> g = glyph(*k);
        for (uint8_t row : g) EXPECT_EQ(row & 0x80, 0) << *k;
    }
    for (char c : std::string("acegmnopqrsuvwxyz")) EXPECT_EQ(glyph(c)[0] | glyph(c)[1], 0) << c;
    for (char c : std::string("bdfhklt")) EXPECT_NE(glyph(c)[0], 0) << c;
}

// A canvas whose pixels sit between guard bytes, to catch writes outside it.
struct GuardedCanvas {
    enum { GUARD = 4096 };
    std::vector<uint8_t> mem;
    canvas c;
    GuardedCanvas() : mem((size_t)KS_SETUP_WIDTH * KS_SETUP_HEIGHT * 4 + 2 * GUARD, 0xA5) {
        c.width = KS_SETUP_WIDTH;
        c.height = KS_SETUP_HEIGHT;
        c.pixels = mem.data() + GUARD;
    }
    void draw(const char *status, const char *message = nullptr) {
        setup_texts t = {status, message, 0};
        ks_ui_draw(&c, &t);
    }
    bool guards_intact() const {
        for (size_t i = 0; i < GUARD; i++)
            if (mem[i] != 0xA5 || mem[mem.size() - 1 - i] != 0xA5) return false;
        return true;
    }
    std::vector<uint8_t> pixels() const { return std::vector<uint8_t>(c.pixels, c.pixels + (size_t)c.width * c.height * 4); }
    std::string status() const { return ks_ui_read_line(&c, 430, 220, 120, 120); }
};

TEST(Canvas, FixedLinesAndNothingElseWithoutTexts) {
    GuardedCanvas a, b, n;
    a.draw(nullptr);
    b.draw("", "");
    ks_ui_draw(&n.c, nullptr);
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_EQ(a.pixels(), n.pixels());
    struct line {
        int y;
        const char *text;
        uint8_t r, g, b;
    } lines[] = {
        {28, "KESTRUNE", 240, 210, 140},
        {52, "EMBERFALL", 240, 210, 140},
        {100, "XBOX DATA WAS NOT FOUND.", 220, 220, 220},
        {140, "CLICK OR ENTER: XBOX ISO / ZIP / 7Z", 180, 190, 210},
        {164, "F: EXTRACTED XBOX FOLDER", 180, 190, 210},
        {188, "OR DROP THE XBOX DATA HERE", 180, 190, 210},
        {228, "XBOX DISC ONLY. NOTHING LEAVES THIS COMPUTER.", 180, 190, 210},
        {252, "ESC: QUIT", 180, 190, 210},
    };
    for (const line &l : lines) EXPECT_EQ(ks_ui_read_line(&a.c, l.y, l.r, l.g, l.b), l.text) << l.y;
    // Below the fixed lines only the fill.
    for (int y = 300; y < KS_SETUP_HEIGHT; y++)
        for (int x = 0; x < KS_SETUP_WIDTH; x++) {
            const uint8_t *p = a.c.pixels + ((size_t)y * KS_SETUP_WIDTH + x) * 4;
            ASSERT_TRUE(p[0] == 12 && p[1] == 16 && p[2] == 28 && p[3] == 255) << x << "," << y;
        }
    EXPECT_TRUE(a.guards_intact());
}

TEST(Canvas, StatusAndMessageLinesWithTheirColours) {
    GuardedCanvas a;
    a.draw("Cannot read /tmp/x (2): No such file, or directory", "note: done_1");
    EXPECT_EQ(a.status(), "Cannot read /tmp/x (2): No such file, or directory");
    EXPECT_EQ(ks_ui_read_line(&a.c, 470, 160, 170, 190), "note: done_1");
}

TEST(Canvas, DrawingTable) {
    struct row {
        const char *a, *b;  // draw the same
    } same[] = {
        {"A\tB", "A B"}, {"A\x7f" "B", "A B"}, {"A\xc3\xa9" "B", "A  B"}, {" \t", nullptr},
    };
    for (const row &w : same) {
        GuardedCanvas a, b;
        a.draw(w.a);
        b.draw(w.b);
        EXPECT_EQ(a.pixels(), b.pixels()) << w.a;
    }
    GuardedCanvas lower, upper;
    lower.draw("abc");
    upper.draw("ABC");
    EXPECT_NE(lower.pixels(), upper.pixels());
    GuardedCanvas blank;
    blank.draw("A B");
    EXPECT_EQ(blank.status(), "A B");
    // Pen at x 32, 16 a character: "B" starts at 64.
    const uint8_t *p = blank.c.pixels + ((size_t)430 * KS_SETUP_WIDTH + 64 + 2) * 4;  // row 0x7c of B, column 1
    EXPECT_TRUE(p[0] == 220 && p[1] == 120 && p[2] == 120);

    GuardedCanvas lines;
    lines.draw("AB\nCD\n\nE");
    EXPECT_EQ(lines.status(), "AB");
    EXPECT_EQ(ks_ui_read_line(&lines.c, 450, 220, 120, 120), "CD");
    EXPECT_EQ(ks_ui_read_line(&lines.c, 490, 220, 120, 120), "E");
}

TEST(Canvas, LongTextsWrapAtTheScreensWidth) {
    std::string hundred;
    for (int i = 0; i < 100; i++) hundred.push_back((char)('A' + i % 26));
    GuardedCanvas a;
    a.draw(hundred.c_str());
    EXPECT_EQ(a.status(), hundred.substr(0, 58));
    EXPECT_EQ(ks_ui_read_line(&a.c, 450, 220, 120, 120), hundred.substr(58));
    EXPECT_TRUE(a.guards_intact());
    // Lines break after the last blank or slash that fits; a one-line
    // status keeps the message at 470, a longer one pushes it down.
    GuardedCanvas b;
    std::string path = "CANNOT READ /" + std::string(40, 'P') + "/" + std::string(30, 'Q') + ".ISO";
    b.draw(path.c_str(), "IMPORT THE DISC AGAIN: THE SOUND EFFECTS COME FROM KSEMBR.XBE");
    EXPECT_EQ(b.status(), "CANNOT READ /" + std::string(40, 'P') + "/");
    EXPECT_EQ(ks_ui_read_line(&b.c, 450, 220, 120, 120), std::string(30, 'Q') + ".ISO");
    EXPECT_EQ(ks_ui_read_line(&b.c, 490, 160, 170, 190), "IMPORT THE DISC AGAIN: THE SOUND EFFECTS COME FROM");
    EXPECT_EQ(ks_ui_read_line(&b.c, 510, 160, 170, 190), "KSEMBR.XBE");
    // Texts that would run past the bottom move up together; the last line
    // ends inside the screen.
    GuardedCanvas c;
    std::string four = hundred + hundred + hundred.substr(0, 30), three = hundred + hundred.substr(0, 40);
    c.draw(four.c_str(), three.c_str());
    // Four status lines, 40 pixels, three message lines: 430 to 570, moved up by 46.
    EXPECT_EQ(ks_ui_read_line(&c.c, 384, 220, 120, 120), four.substr(0, 58));
    EXPECT_EQ(ks_ui_read_line(&c.c, 444, 220, 120, 120), four.substr(174));
    EXPECT_EQ(ks_ui_read_line(&c.c, 484, 160, 170, 190), three.substr(0, 58));
    EXPECT_EQ(ks_ui_read_line(&c.c, 524, 160, 170, 190), three.substr(116));
    EXPECT_TRUE(c.guards_intact());
    // Texts too long for any room stay below the fixed lines and are cut
    // at the bottom.
    GuardedCanvas low;
    std::string many = std::string(5, '\n') + hundred + "\n" + hundred + hundred + hundred;
    low.draw(many.c_str(), many.c_str());
    EXPECT_EQ(ks_ui_read_line(&low.c, 252, 180, 190, 210), "ESC: QUIT");
    EXPECT_EQ(ks_ui_read_line(&low.c, 280 + 5 * 20, 220, 120, 120), hundred.substr(0, 58));
    EXPECT_TRUE(low.guards_intact());
    // The 58th glyph's last columns touch x 959.
    std::string w(58, 'W');
    GuardedCanvas edge;
    edge.draw(w.c_str());
    const uint8_t *p = edge.c.pixels + ((size_t)430 * KS_SETUP_WIDTH + 32 + 57 * 16 + 2) * 4;
    EXPECT_EQ(p[0], 220);
    EXPECT_EQ(ks_ui_read_line(&edge.c, 450, 220, 120, 120), "");
}

// A data folder that holds the archive: every fixed line but the one that
// says no data was found.
TEST(Canvas, FoundDataLeavesOutTheNotFoundLine) {
    GuardedCanvas plain, found;
    plain.draw(nullptr, "M");
    setup_texts t = {nullptr, "M", 1};
    ks_ui_draw(&found.c, &t);
    EXPECT_EQ(ks_ui_read_line(&plain.c, 100, 220, 220, 220), "XBOX DATA WAS NOT FOUND.");
    EXPECT_EQ(ks_ui_read_line(&found.c, 100, 220, 220, 220), "");
    for (int y : {28, 140, 252})
        for (int x = 0; x < KS_SETUP_WIDTH; x++)
            ASSERT_EQ(memcmp(plain.c.pixels + ((size_t)y * KS_SETUP_WIDTH + x) * 4,
                             found.c.pixels + ((size_t)y * KS_SETUP_WIDTH + x) * 4, 4),
                      0);
    EXPECT_EQ(ks_ui_read_line(&found.c, 470, 160, 170, 190), "M");
}

TEST(Canvas, OpenAndClose) {
    canvas c;
    ASSERT_EQ(ks_canvas_open(&c, 4, 3), 0);
    EXPECT_EQ(c.width, 4);
    EXPECT_EQ(c.height, 3);
    EXPECT_NE(c.pixels, nullptr);
    ks_canvas_close(&c);
    EXPECT_EQ(c.pixels, nullptr);
    ks_canvas_close(&c);
    ks_canvas_close(nullptr);
    EXPECT_EQ(ks_canvas_open(&c, 1 << 20, 1 << 20), -1);  // 4 TiB
    EXPECT_EQ(c.width, 1 << 20);
    EXPECT_EQ(c.pixels, nullptr);
}

// ---- the setup screenshot ----

struct ShotTest : ::testing::Test {
    std::string dir;
    void SetUp() override { dir = ks_test_temp_dir("shot"); }
    void TearDown() override {
        unsetenv("KS_SETUP_SHOT");
        ks_test_remove_tree(dir);
    }
    int shot(const std::string &path, std::vector<const char *> args) {
        setenv("KS_SETUP_SHOT", path.c_str(), 1);
        args.insert(args.begin(), "ksembrsxb");
        int r = ks_setup_cli((int)args.size(), const_cast<char **>(args.data()));
        unsetenv("KS_SETUP_SHOT");
        return r;
    }
};

TEST_F(ShotTest, WritesTheScreenAsPpmAndIgnoresArguments) {
    std::string path = dir + "/shot.ppm";
    std::string data = dir + "/inst";
    ASSERT_EQ(shot(path, {"--extract", "/nowhere.iso", "--data", data.c_str()}), 0);
    EXPECT_FALSE(ks_fix_exists(data));
    std::string f = ks_fix_read_file(path);
    ASSERT_EQ(f.size(), 1555215u);
    EXPECT_EQ(f.substr(0, 15), "P6\n960 540\n255\n");
    auto px = [&](int x, int y) {
        size_t at = 15 + ((size_t)y * 960 + x) * 3;
        return std::vector<int>{(uint8_t)f[at], (uint8_t)f[at + 1], (uint8_t)f[at + 2]};
    };
    EXPECT_EQ(px(0, 0), (std::vector<int>{12, 16, 28}));
    EXPECT_EQ(px(34, 28), (std::vector<int>{240, 210, 140}));
    EXPECT_EQ(px(32, 28), (std::vector<int>{12, 16, 28}));
    EXPECT_EQ(shot(dir + "/no/such/folder/shot.ppm", {}), 1);
}

}  // namespace
