// The handicap screen's letter rows and the next opponent's talk text.
#include <gtest/gtest.h>

#include <string.h>

#include "Game.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff99.h"
#include "effa6.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "menu_obj_fakes.h"
#include "menu_text.h"
#include "message.h"
#include "sel_pl.h"

// The next-opponent screen's skip test, set by the test.
static int g_skip;
s32 Auto_Cut_Sub(void) { return g_skip; }
// Scripted message layout: one glyph naming the message.
s32 get_message_conn_data(WORK_Other_CONN *wk, s16 kind, s16 index, s16 msg) {
    // The call is logged with its three numbers, so a test can tell from the last entry which line
    // the text has just asked for.
    ef_calls.push_back("message " + std::to_string(kind) + " " + std::to_string(index) + " " + std::to_string(msg));
    wk->num_of_conn = 1;
    wk->conn[0] = {0, 0, 0, (u16)msg};
    return 1;
}

namespace {

class VersusTexts : public ::testing::Test {
  protected:
    // Two of the TalkText tests also call this by hand to start afresh in the middle of their
    // body, so every global a test changes has to be put back here.
    void SetUp() override {
        mf_reset();
        memset(Vital_Handicap, 0, sizeof Vital_Handicap);
        memset(Suicide, 0, sizeof Suicide);
        Present_Mode = 1;
        VS_Stage = 0;
        g_skip = 0;
        p1sw_0 = p2sw_0 = 0;
        Player_id = 0;
        My_char[0] = 3;
        Next_Step = 0;
        bg_w.bgw[2].wxy[0].disp.pos = 512;
    }
    // Index of the work at the tail of list 4. Read it straight after an init call, before
    // anything else joins that list.
    static int last() { return tail_ix[4]; }
    static WORK *wk(int s) { return EFFECT_SLOT(s); }
};

TEST(VersusTables, RowsAndTalkLists) {
    for (int l = 0; l < 2; l++)
        for (int v = 0; v < 8; v++) {
            // Value v is drawn with v + 1 marks, at the right end in row 0 and at the left end in
            // row 1. For v = 2, row 0 ends in "###" and row 1 begins with it.
            std::string a = Letter_Data_99[l][0][v], b = Letter_Data_99[l][1][v];
            ASSERT_EQ(a.size(), 8u);
            EXPECT_EQ(std::count(a.begin(), a.end(), '#'), v + 1);
            EXPECT_EQ(a.substr(8 - (v + 1)), std::string(v + 1, '#'));
            EXPECT_EQ(b.substr(0, v + 1), std::string(v + 1, '#'));
        }
    // Three lines name each stage 0..20: stage 17 has none, the random stage
    // (20) only the first.
    for (int l = 0; l < 2; l++)
        for (int s = 0; s < 21; s++)
            for (int r = 2; r < 5; r++) {
                // The next check reads the first character, so a null entry has to stop the test
                // here.
                ASSERT_NE(Letter_Data_99[l][r][s], nullptr) << l << " " << s << " " << r;
                const bool text = s != 17 && (s != 20 || r == 2);
                EXPECT_EQ(Letter_Data_99[l][r][s][0] != 0, text) << l << " " << s << " " << r;
            }
    // Our own lines, the same in both languages.
    const struct {
        int stage;
        const char *rows[3];
    } lines[] = {{5, {"STAGE 05", "PLACE 05", "REGION 05"}}, {19, {"STAGE 19", "PLACE 19", "REGION 19"}},
                 {17, {"", "", ""}}, {20, {"RANDOM", "", ""}}};
    // Rows 0 and 1 of the table hold the bars, so name line r is table row r + 2.
    for (int l = 0; l < 2; l++)
        for (const auto &c : lines)
            for (int r = 0; r < 3; r++) EXPECT_STREQ(Letter_Data_99[l][r + 2][c.stage], c.rows[r]) << l << " " << c.stage;
    // Every half ends within its 16 pairs.
    for (int f = 0; f < 20; f++)
        for (int half = 0; half < 2; half++) {
            bool ends = false;
            // Each half is 32 values, read as 16 pairs, and a negative second value ends the list.
            // Pair 3 of the second half has its second value at 32 + 6 + 1 = 39.
            for (int p = 0; p < 16 && !ends; p++) ends = effA6_pl2_data_tbl[f][half * 32 + 2 * p + 1] < 0;
            EXPECT_TRUE(ends) << f << " " << half;
        }
}

TEST_F(VersusTexts, HandicapBarFollowsTheValue) {
    effect_99_init(1, 0, MENU_FONT_LARGE, 1, 1, 0);
    int bar = last();
    mf_frame();
    const ef_draw_rec *r = mf_drawn(bar);
    // Glyph 7 is indexed below, so a wrong count must stop the test first.
    ASSERT_EQ(r->glyphs.size(), 8u);
    EXPECT_EQ(mf_text(*r, MENU_FONT_LARGE), "#;;;;;;;");
    EXPECT_EQ(r->x, 512 + 48);
    EXPECT_EQ(r->y, 128);
    EXPECT_EQ(r->z, 23);
    // Glyphs stand 14 apart, so the eighth is at 7 * 14 = 98.
    EXPECT_EQ(r->glyphs[7].nx, 98);
    Vital_Handicap[1][1] = 7;
    mf_frame();
    EXPECT_EQ(mf_text(*mf_drawn(bar), MENU_FONT_LARGE), "########");
    // A saved handicap outside the bar's entries shows entry 0.
    Vital_Handicap[1][1] = 30;
    mf_frame();
    EXPECT_EQ(mf_text(*mf_drawn(bar), MENU_FONT_LARGE), "#;;;;;;;");
}

TEST_F(VersusTexts, StageLinesAreCentred) {
    effect_99_init(0, 1, MENU_FONT_LARGE, 2, 2, 0);
    int line = last();
    // Set after the line was created: the text has to follow the stage frame by frame, not keep
    // the one from its init.
    VS_Stage = 5;
    mf_frame();
    const ef_draw_rec *r = mf_drawn(line);
    EXPECT_EQ(mf_text(*r, MENU_FONT_LARGE), "STAGE05");
    // Eight characters centred at 16 pixels each on x 512 + 8.
    EXPECT_EQ(r->x, 512 + 8 - 64);
    // The space draws no glyph but keeps its cell, so glyph 5, the "0", stands in cell 6.
    EXPECT_EQ(r->glyphs[5].nx, 6 * 14);
    VS_Stage = 17;
    mf_frame();
    EXPECT_TRUE(mf_drawn(line)->glyphs.empty());
    Menu_Suicide[0] = 1;
    mf_frame();
    EXPECT_EQ(mf_find(99), -1);
}

class TalkText : public VersusTexts {
  protected:
    int balloon = -1, talk = -1;
    void make(int dir_old) {
        // The balloon is made first because the init takes its work, with the number that selects
        // the talk list already in dir_old.
        balloon = ef_make(4, 200);
        wk(balloon)->dir_old = (s16)dir_old;
        ASSERT_EQ(effect_A6_init(wk(balloon)), 0);
        talk = last();
    }
    // Frames left for the current line; -1 once the end pair holds it.
    s16 countdown() { return wk(talk)->dir_timer; }
};

TEST_F(TalkText, LinesFollowTheListAndAnEndPairHolds) {
    make(66);
    for (int f = 0; f < 59; f++) mf_frame();
    EXPECT_EQ(wk(talk)->disp_flag, 0);
    mf_frame();
    EXPECT_EQ(wk(talk)->disp_flag, 1);
    EXPECT_EQ(ef_calls.back(), "message 1 3 1");
    EXPECT_EQ(countdown(), 180);
    for (int f = 0; f < 180; f++) mf_frame();
    EXPECT_EQ(ef_calls.back(), "message 1 3 2");
    // The second line also lasts 180 frames, and only its last one raises the 0x80 bit. The text
    // then stays alive and visible.
    for (int f = 0; f < 179; f++) mf_frame();
    EXPECT_EQ(Next_Step, 0);
    mf_frame();
    EXPECT_EQ(Next_Step & 0x80, 0x80);
    EXPECT_EQ(wk(talk)->disp_flag, 1);
    EXPECT_EQ(countdown(), -1);
    for (int f = 0; f < 20; f++) mf_frame();
    EXPECT_EQ(countdown(), -1);
    EXPECT_NE(mf_find(106), -1);
}

// A press drops the countdown to the next lower multiple of 210, less one for the frame itself:
// 500 gives 420, then 419, and an exact 420 gives 209. From 210 down nothing is left, so the next
// line starts with its full 180.
TEST_F(TalkText, ButtonPressesShortenTheLine) {
    struct {
        int left, after;
        bool next;
    } cases[] = {{500, 419, false}, {211, 209, false}, {420, 209, false}, {630, 419, false},
                 {700, 629, false}, {900, 839, false}, {210, 180, true},   {1, 180, true}};
    for (auto &c : cases) {
        SetUp();
        make(66);
        // Sixty frames bring up the first line; its countdown is then overwritten with the case's
        // value.
        for (int f = 0; f < 60; f++) mf_frame();
        wk(talk)->dir_timer = (s16)c.left;
        g_skip = 1;
        mf_frame();
        g_skip = 0;
        EXPECT_EQ(countdown(), c.after) << c.left;
        EXPECT_EQ(ef_calls.back(), c.next ? "message 1 3 2" : "message 1 3 1") << c.left;
    }
}

TEST_F(TalkText, StartMarksTheTalkEndedAtOnce) {
    make(67);
    mf_frame();
    EXPECT_EQ(Next_Step, 0);
    // Pressed on the second frame, long before the first line appears on the sixtieth.
    p1sw_0 = 0x4000;
    mf_frame();
    EXPECT_EQ(Next_Step & 0x80, 0x80);
}

TEST_F(TalkText, SlidesBesideItsBalloon) {
    bg_w.bgw[0].wxy[0].disp.pos = 100;
    make(67);
    for (int f = 0; f < 60; f++) mf_frame();
    EXPECT_EQ(wk(talk)->xyz[0].disp.pos, 100 - 384);
    EXPECT_EQ(wk(talk)->xyz[1].disp.pos, 186);
    int f = 0;
    // The text must land exactly on the target, 192 pixels from its start. The limit of 40 keeps a
    // miss from looping forever.
    while (wk(talk)->xyz[0].disp.pos != 100 - 192 && f < 40) {
        mf_frame();
        f++;
    }
    EXPECT_EQ(f, 20);
    EXPECT_EQ(wk(balloon)->xyz[0].disp.pos, 100 - 192);
    // The human on side 1 reads the second half of balloon 67's list.
    SetUp();
    // Set after SetUp, which puts side 0 back, and before make, whose init picks the half: 32 is
    // the offset of the second one.
    Player_id = 1;
    My_char[1] = 4;
    make(67);
    EXPECT_EQ(wk(talk)->old_rno[0], 32);
    Suicide[3] = 1;
    mf_frame();
    mf_frame();
    mf_frame();
    EXPECT_EQ(mf_find(106), -1);
}

}  // namespace
