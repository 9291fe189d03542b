// Message layout into the glyphs of a text object, on test tables.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "effect_fakes.h"
#include "ks_system.h"
#include "message.h"

namespace {

struct Glyph {
    int x, y, chr;
    bool operator==(const Glyph &o) const { return x == o.x && y == o.y && chr == o.chr; }
};

std::vector<Glyph> glyphs(const WORK_Other_CONN *w) {
    std::vector<Glyph> v;
    for (int i = 0; i < w->num_of_conn; i++) {
        EXPECT_EQ(w->conn[i].col, 0);
        v.push_back({w->conn[i].nx, w->conn[i].ny, w->conn[i].chr});
    }
    return v;
}

class Message : public ::testing::Test {
  protected:
    WORK_Other_CONN w;
    void SetUp() override {
        ef_reset();
        memset(&w, 0xEE, sizeof w);
        w.num_of_conn = 0;
    }
    std::vector<Glyph> lay(int msg, int language, s32 want_lines) {
        mpp_w.language = (int8_t)language;
        EXPECT_EQ(get_message_conn_data(&w, 0, 0, (s16)msg), want_lines);
        return glyphs(&w);
    }
};

TEST_F(Message, LinePitchByLanguage) {
    EXPECT_EQ(lay(0, 0, 3), (std::vector<Glyph>{{0, 0, 32560}, {0, -16, 32561}, {0, -32, 32565}}));
    EXPECT_EQ(lay(0, 1, 3), (std::vector<Glyph>{{0, 0, 32560}, {0, -18, 32561}, {0, -36, 32565}}));
}

TEST_F(Message, NarrowLayout) {
    // A, space, B, an unknown byte, a known caret pair, an unknown caret pair
    // (the caret alone, then D of table 1), C.
    EXPECT_EQ(lay(1, 0, 1), (std::vector<Glyph>{{0, 0, 32560}, {16, 0, 32561}, {32, 0, 32562}, {48, 0, 32691},
                                               {56, 0, 32565}}));
}

TEST_F(Message, WideLayout) {
    // Narrow blank, wide blank, Z only among the wide glyphs (two bytes), Q in
    // neither (two bytes), W in narrow table 2 (one byte), a two-byte glyph.
    EXPECT_EQ(lay(2, 1, 1), (std::vector<Glyph>{{24, 0, 33207}, {56, 0, 32820}, {64, 0, 32945}}));
}

// Only 98 104 is the narrow blank and only 0x81 0x40 and 0x81 0x51 are wide
// blanks: a b before another byte is a one-byte character (here without a
// wide form: two bytes, 16 across), 0x81 0x41 a two-byte glyph.
TEST_F(Message, WideBlanksAreExactlyTheirPairs) {
    EXPECT_EQ(lay(6, 1, 1), (std::vector<Glyph>{{16, 0, 32560}, {40, 0, 32560}, {48, 0, 32946}}));
}

TEST_F(Message, NothingIsReadPastALinesEnd) {
    EXPECT_EQ(lay(5, 0, 2), (std::vector<Glyph>{{0, 0, 32560}}));
    EXPECT_EQ(lay(5, 1, 2), (std::vector<Glyph>{{0, 0, 32560}, {0, -18, 32820}}));
}

TEST_F(Message, ALongTextKeepsItsFirst108Glyphs) {
    WORK_Other_CONN before = w;
    std::vector<Glyph> g = lay(4, 0, 2);
    ASSERT_EQ(g.size(), 108u);
    EXPECT_EQ(g[79], (Glyph{632, 0, 32560}));
    EXPECT_EQ(g[107], (Glyph{216, -16, 32560}));
    EXPECT_EQ(memcmp(w.reserved_1964, before.reserved_1964, sizeof w.reserved_1964), 0);
}

TEST_F(Message, MessagesItCannotNameChangeNothing) {
    lay(0, 0, 3);
    WORK_Other_CONN before = w;
    struct Case {
        s16 kind, index, msg;
    } cases[] = {{0, 0, 255}, {0, 0, 7}, {6, 0, 0}, {-1, 0, 0}, {0, 20, 0}, {3, 1, 0}, {0, 0, -1}};
    for (const Case &c : cases) {
        EXPECT_EQ(get_message_conn_data(&w, c.kind, c.index, c.msg), 0) << c.kind << " " << c.index << " " << c.msg;
        EXPECT_EQ(memcmp(&w, &before, sizeof w), 0);
    }
    EXPECT_EQ(lay(3, 0, 0), (std::vector<Glyph>{}));
    EXPECT_EQ(w.num_of_conn, 0);
}

}  // namespace
