// System messages, the yes/no row, the button-picture queue, the darkening
// and the text printer, over recording fakes of the 2D list and the font.
#include <string.h>

#include "Game.h"
#include "page_test.h"
#include "seqs.h"
#include "store/ks_buttons.h"
#include "store/ks_sysmsg.h"

namespace {

using SystemMessages = PageTest;

std::vector<std::string> quads(void) { return fake_calls_of("quad "); }

// Lines are centred on a screen 384 units wide at 8 units a character: EXIT THE GAME. has 14, so
// it starts at (384 - 112) / 2 = 136. Kinds 0 and 1 end in the yes/no row, which queues two
// pictures; kind 5 has no row.
TEST_F(SystemMessages, EachKindDrawsItsLinesAndPrompt) {
    struct {
        int kind;
        std::vector<std::string> lines;
        size_t pictures;
    } cases[] = {
        {0,
         {"136 88 6 EXIT THE GAME.", "144 102 6 IS THIS OK ?", "104 124 6 YES: ", "160 124 6 (Z)   NO:",
          "256 124 6 (X)"},
         2},
        {1,
         {"88 80 6 RETURNING TO TITLE SCREEN.", "72 94 6 ALL UNSAVED DATA WILL BE LOST.", "144 108 6 IS THIS OK ?",
          "104 130 6 YES: ", "160 130 6 (Z)   NO:", "256 130 6 (X)"},
         2},
        {5, {"64 90 6 THE GAME DATA COULD NOT BE READ.", "104 104 6 IMPORT THE DISC AGAIN."}, 0},
    };
    for (auto &c : cases) {
        g_texts.clear();
        g_calls.clear();
        xb_DrawSystemMessage(c.kind, 130, 140, 22);
        EXPECT_EQ(drawn_lines(), c.lines) << c.kind;
        // The message merely queues its pictures; this call draws them and empties the queue, so
        // the next case starts with none.
        ks_button_images_draw();
        EXPECT_EQ(quads().size(), c.pictures) << c.kind;
    }
}

// YES: starts at 104 and takes 5 x 8 = 40 units, so the first picture stands at 144 and fills 16
// up to the key name at 160. The row ends at 280, which leaves 104 on the right as well.
TEST_F(SystemMessages, YesNoRowPlacesPicturesBetweenTheKeyNames) {
    D_007A9AA8 = 0xFFFFFF;
    ks_page_yes_no(124);
    ks_button_images_draw();
    // Picture 4 at game x 144 (240 across 640), picture 5 at game x 240 (400).
    EXPECT_EQ(quads(), (std::vector<std::string>{
                           "quad 240 244 262 266 z 0.96875 uv 0 0 0.25 0.25 col ffffffff",
                           "quad 400 244 422 266 z 0.96875 uv 0.25 0 0.5 0.25 col ffffffff"}));
    EXPECT_EQ(fake_calls_of("state "), (std::vector<std::string>{"state 4 0x400025", "state 4 0x400025"}));

    // A key SDL cannot name shows as NONE; the row re-centres.
    g_texts.clear();
    // NONE is three characters longer than Z, which widens the row by 24, so it starts 12 further
    // left, at 92.
    g_key_names.erase(29);
    ks_page_yes_no(138);
    EXPECT_EQ(drawn_lines(),
              (std::vector<std::string>{"92 138 6 YES: ", "148 138 6 (NONE)   NO:", "268 138 6 (X)"}));

    // Names too long to centre (m + n = 47) start the row at the left edge.
    g_texts.clear();
    // The row at 138 queued two pictures that were not drawn; without this clear the next draw
    // would put out four.
    xb_ClearButtonImages();
    g_calls.clear();
    g_key_names[29] = "Right Shift Long Name";
    g_key_names[27] = "Keypad Backspace";
    ks_page_yes_no(124);
    EXPECT_EQ(drawn_lines(), (std::vector<std::string>{"0 124 6 YES: ", "56 124 6 (RIGHT SHIFT LONG NAME)   NO:",
                                                       "312 124 6 (KEYPAD BACKSPACE)"}));
    ks_button_images_draw();
    std::vector<std::string> q = quads();
    ASSERT_EQ(q.size(), 2u);
    // Game x is scaled by 640 / 384 and cut to a whole number: 40 gives 66.67, drawn at 66.
    EXPECT_EQ(q[0].rfind("quad 66 244 ", 0), 0u) << q[0];   // game x 40
    EXPECT_EQ(q[1].rfind("quad 493 244 ", 0), 0u) << q[1];  // game x 296
}

TEST_F(SystemMessages, QueueHoldsSixteenPicturesAFrame) {
    for (int i = 0; i < 17; i++) xb_DrawScreenShot((float)i, 10, 1, 20, 20, 0, 1);
    g_calls.clear();
    ks_button_images_draw();
    // Two set-up calls, a state and a quad for each of the 16 pictures, then quad_end; the
    // seventeenth picture is dropped.
    ASSERT_EQ(g_calls.size(), 2u + 2 * 16 + 1);
    EXPECT_EQ(g_calls[0], "setFilterMode 1");
    EXPECT_EQ(g_calls[1], "quad_init");
    std::vector<std::string> q = quads();
    ASSERT_EQ(q.size(), 16u);
    for (int i = 0; i < 16; i++) EXPECT_EQ(q[i].rfind("quad " + std::to_string(i) + " 10 ", 0), 0u) << q[i];
    EXPECT_EQ(g_calls.back(), "quad_end");

    g_calls.clear();
    ks_button_images_draw();
    EXPECT_TRUE(g_calls.empty());

    // A cleared queue draws nothing either.
    xb_DrawScreenShot(0, 0, 1, 20, 20, 0, 1);
    xb_ClearButtonImages();
    ks_button_images_draw();
    EXPECT_TRUE(g_calls.empty());
}

// The fade counts by its low byte: 300 is 44, so alpha is 255 - 44 = 211, hex d3. Priority 2 gives
// depth 1 - 2 / 128 = 0.984375, while 200 and -3 give -1. Picture numbers 9 and -1 queue nothing.
TEST_F(SystemMessages, ScreenShotPicturesDepthAndAlpha) {
    D_007A9AA8 = 0x123456;
    struct {
        int p, t, g;
        const char *want;  // null: nothing queued
    } cases[] = {
        {1, 0, 9, nullptr},
        {1, 0, -1, nullptr},
        {200, 0, 8, "quad 10 20 43 52 z -1 uv 0.75 0.75 1 1 col ff123456"},
        {-3, 0, 8, "quad 10 20 43 52 z -1 uv 0.75 0.75 1 1 col ff123456"},
        {2, 300, 0, "quad 10 20 43 52 z 0.984375 uv 0.5 0 0.75 0.25 col d3123456"},
    };
    for (auto &c : cases) {
        g_calls.clear();
        xb_DrawScreenShot(10, 20, c.p, 33, 32, c.t, c.g);
        ks_button_images_draw();
        std::vector<std::string> q = quads();
        if (!c.want) {
            EXPECT_TRUE(q.empty()) << c.g;
        } else {
            ASSERT_EQ(q.size(), 1u);
            EXPECT_EQ(q[0], c.want);
        }
    }
}

TEST_F(SystemMessages, ToneDownDarkensTheWholePicture) {
    // Both arguments count by their low byte: 0x1E8 darkens like 0xE8, the 232 used below, and
    // priority 258 acts as 2.
    xb_ToneDownCopy(0x1E8, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "blend", "poly 4 0,0:e8000000 639,0:e8000000 0,448:e8000000 639,448:e8000000 depth "
                                    "0.984375 attr 0x60 flag 2"}));
    struct {
        int p;
        const char *depth;
    } cases[] = {{130, "depth -1 "}, {258, "depth 0.984375 "}, {-1, "depth -1 "}};
    for (auto &c : cases) {
        g_calls.clear();
        xb_ToneDownCopy(232, c.p);
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_NE(g_calls[1].find(c.depth), std::string::npos) << c.p << ": " << g_calls[1];
    }
    // The page backdrop: the same polygon at priority 2, then the title band.
    g_calls.clear();
    ks_page_backdrop();
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_NE(g_calls[1].find(":e8000000 depth 0.984375 attr 0x60"), std::string::npos);
    EXPECT_EQ(g_calls[2], "Akaobi");
}

TEST_F(SystemMessages, PrinterPlacesScalesAndCuts) {
    std::string seventy;
    for (int i = 0; i < 70; i++) seventy += (char)('a' + i % 26);
    // Positions come in on a 640 by 448 screen and are stored in 384 by 224 units: 320 becomes 192
    // and 100 becomes 50.
    xb_PrintSetPos(320, 100);
    // The result counts the formatted characters, 70 here, though just 63 are drawn; formatting
    // itself stops at 127, as the 300 characters below show.
    EXPECT_EQ(xb_PrintString("%s", seventy.c_str()), 70);
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_EQ(g_texts[0].x, 192);
    EXPECT_EQ(g_texts[0].y, 50);
    EXPECT_EQ(g_texts[0].atr, 6);
    std::string upper = seventy.substr(0, 63);
    for (char &ch : upper) ch = (char)toupper((unsigned char)ch);
    EXPECT_EQ(g_texts[0].text, upper);
    EXPECT_EQ(g_texts[0].priority, 1);

    std::string long_text(300, 'x');
    EXPECT_EQ(xb_PrintString("%s", long_text.c_str()), 127);

    // Two slots now hold the same scale and the higher one, 5, wins the lookup. The scale -7
    // further down falls back to priority 1.
    PrioBase[5] = PrioBase[1];
    xb_PrintSetScale(PrioBase[1]);
    xb_PrintString("controller %d", 2);
    EXPECT_EQ(g_texts.back().priority, 5);
    EXPECT_EQ(g_texts.back().text, "CONTROLLER 2");
    xb_PrintSetScale(-7.0f);
    xb_PrintString("x");
    EXPECT_EQ(g_texts.back().priority, 1);
}

TEST_F(SystemMessages, NothingIsDrawnWhileDrawingIsOff) {
    No_Trans = 1;
    xb_DrawSystemMessage(0, 0, 0, 0);
    xb_DrawSystemMessage(7, 0, 0, 0);
    xb_ToneDownCopy(200, 2);
    ks_page_backdrop();
    xb_DrawScreenShot(0, 0, 1, 10, 10, 0, 3);
    xb_PrintSetPos(0, 0);
    xb_PrintString("hello");
    // Drawing is on again before the queue is drawn, so an empty log proves that the calls above
    // queued nothing, not merely that the draw was held back.
    No_Trans = 0;
    ks_button_images_draw();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(g_texts.empty());

    EXPECT_EQ(Reboot_Program("path"), 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"ks_port_quit"});
}

}  // namespace
