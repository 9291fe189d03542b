// The NETWORK page over recording fakes of the session, the lobby, the
// drawing, the sounds and the platform seam; the settings store is real, in
// a temporary program folder.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "Game.h"
#include "net/ks_net.h"
#include "net/ks_net_page.h"
#include "net_page_fakes.h"
#include "store/ks_menu_ext.h"
#include "store/ks_store.h"
#include "support/ks_test_run.h"

enum { UP = 0x01, DOWN = 0x02, LEFT = 0x04, RIGHT = 0x08, A = 0x100, B = 0x200 };
enum { RETURN = 40, BACKSPACE = 42, KP_ENTER = 88 };

static std::string setting(const char *name) {
    char buf[128];
    return ks_setting_read(name, buf, sizeof buf) == 0 ? buf : "(none)";
}

struct NetPage : ::testing::Test {
    void SetUp() override { page_fakes_reset(ks_test_temp_dir("net_page")); }
    void TearDown() override { ks_net_page_use_seam(nullptr); }
    void open() { ASSERT_EQ(ks_net_page(1), 1); }
    // Opens the page and moves the cursor down to the row.
    void open_at(int row) {
        open();
        for (int i = 0; i < row; i++) page_frame(DOWN);
    }
    // The address entry on the stored address, cursor at its end.
    void open_entry(const char *address) {
        ASSERT_EQ(ks_setting_write("net_address", address), 0);
        open_at(3);
        page_frame(A);
    }
    std::string address_drawn() {
        // The ADDRESS value: the text drawn at (176, 104).
        for (auto &t : g_pf.texts)
            if (t.x == 176 && t.y == 104) return t.text;
        return "(not drawn)";
    }
    std::string address_now() {
        page_frame();
        return address_drawn();
    }
    const page_text *find(const std::string &text) {
        for (auto &t : g_pf.texts)
            if (t.text == text) return &t;
        return nullptr;
    }
};

TEST_F(NetPage, OpensWithTheStoredDelayAndAddress) {
    struct {
        const char *delay;
        const char *shown;
    } delays[] = {{"4", "4 FRAMES"}, {"7", "2 FRAMES"}, {"x", "2 FRAMES"}, {"1", "1 FRAME"}, {"0", "0 FRAMES"},
                  {"-1", "2 FRAMES"}};
    for (auto &d : delays) {
        ASSERT_EQ(ks_setting_write("net_delay", d.delay), 0);
        open();
        page_frame();
        EXPECT_NE(find(d.shown), nullptr) << d.delay;
    }
    std::string sixty(60, '1');
    ASSERT_EQ(ks_setting_write("net_address", sixty.c_str()), 0);
    open();
    EXPECT_EQ(address_now(), std::string(46, '1'));
}

TEST_F(NetPage, MenuCursorAndDelay) {
    open();
    page_frame(UP);
    EXPECT_EQ(page_calls("SE_cursor_move"), 1);
    EXPECT_EQ(find("EXIT")->atr, 4);
    page_frame(DOWN);
    EXPECT_EQ(find("HOST MATCH")->atr, 4);
    EXPECT_EQ(find("EXIT")->atr, 6);

    // Player 2's presses count when player 1 has none.
    page_frame(DOWN, 1);
    EXPECT_EQ(find("LOBBY")->atr, 4);

    open_at(4);
    struct {
        int bits;
        const char *stored;
    } steps[] = {{RIGHT, "3"}, {RIGHT, "4"}, {RIGHT, "5"}, {RIGHT, "6"}, {RIGHT, "0"}, {LEFT, "6"}};
    for (auto &s : steps) {
        page_frame(s.bits);
        EXPECT_EQ(setting("net_delay"), s.stored);
        EXPECT_EQ(page_calls("SE_dir_cursor_move"), 1);
    }
    // Left and right do nothing on other rows.
    page_frame(UP);
    page_frame(RIGHT);
    EXPECT_EQ(setting("net_delay"), "6");
    // A on INPUT DELAY only sounds: the menu stays, nothing is hosted or called.
    page_frame(DOWN);
    page_frame(A);
    EXPECT_EQ(page_calls("SE_selected"), 1);
    EXPECT_EQ(page_calls("ks_net_"), 1);  // only the menu's own ks_net_at_menu
    EXPECT_EQ(find("INPUT DELAY")->atr, 4);
    EXPECT_NE(find("A: SELECT   B: BACK"), nullptr);
}

TEST_F(NetPage, LeavingCloses) {
    struct {
        int row, bits;
    } ways[] = {{0, B}, {3, B}, {5, A}};
    for (auto &w : ways) {
        open_at(w.row);
        EXPECT_EQ(page_frame(w.bits), 1);
        EXPECT_EQ(page_calls("ks_lobby_close"), 1);
        EXPECT_TRUE(g_pf.texts.empty());
        EXPECT_EQ(page_calls("xb_ToneDownCopy"), 0);
        EXPECT_EQ(page_frame(), 0) << "row " << w.row;
        EXPECT_EQ(page_calls("ks_net_at_menu"), 1);
    }
}

TEST_F(NetPage, HostsAndCalls) {
    ASSERT_EQ(ks_setting_write("net_delay", "3"), 0);
    open();
    page_frame(A);
    EXPECT_EQ(page_calls("ks_net_host_delay 33133 3"), 1);
    EXPECT_NE(find("B: CANCEL"), nullptr);

    page_fakes_reset(ks_test_temp_dir("net_page"));
    g_pf.host_result = -1;
    g_pf.status = "The port 33133 is in use.";
    open();
    page_frame(A);
    EXPECT_EQ(find("THE PORT 33133 IS IN USE.")->atr, 4);
    for (int i = 0; i < 179; i++) page_frame();
    EXPECT_NE(find("THE PORT 33133 IS IN USE."), nullptr);
    page_frame();
    EXPECT_EQ(find("THE PORT 33133 IS IN USE."), nullptr);

    // JOIN MATCH: no address, then a stored one.
    open_at(2);
    page_frame(A);
    EXPECT_NE(find("TYPE THE OTHER MACHINE'S ADDRESS."), nullptr);
    EXPECT_EQ(page_calls("ks_net_join"), 0);
    ASSERT_EQ(ks_setting_write("net_address", "10.0.0.2"), 0);
    open_at(2);
    page_frame(A);
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.2"), 1);
    EXPECT_NE(find("B: CANCEL"), nullptr);
}

TEST_F(NetPage, WaitingEnds) {
    struct {
        int from_lobby;
        int waiting, bits;
        const char *title;
        int stops;
    } cases[] = {
        {0, 0, 0, "NETWORK", 0},  // the attempt ended: status text, menu
        {1, 0, 0, "LOBBY", 0},    // the same from the lobby: back in the lobby
        {0, 1, B, "NETWORK", 1},  // B cancels
    };
    for (auto &c : cases) {
        page_fakes_reset(ks_test_temp_dir("net_page"));
        g_pf.status = "No answer from 10.0.0.2.";
        g_pf.lobby = {"10.0.0.2"};
        ASSERT_EQ(ks_setting_write("net_address", "10.0.0.2"), 0);
        open_at(c.from_lobby ? 1 : 2);
        page_frame(A);
        if (c.from_lobby) page_frame(A);
        ASSERT_EQ(page_calls("ks_net_join 10.0.0.2"), 1);
        g_pf.waiting = c.waiting;
        page_frame(c.bits);
        EXPECT_EQ(page_calls("ks_net_stop"), c.stops);
        EXPECT_EQ(find(c.title)->y, 22);
        EXPECT_EQ(find("NO ANSWER FROM 10.0.0.2.") != nullptr, c.stops == 0) << c.title;
    }
}

TEST_F(NetPage, ClosesWhenAGameStarts) {
    open_entry("10.0.0.2");
    ASSERT_EQ(page_calls("text_input start"), 1);
    g_pf.active = 1;
    EXPECT_EQ(page_frame(), 0);
    EXPECT_EQ(page_calls("text_input stop"), 1);
    EXPECT_EQ(page_calls("ks_lobby_close"), 1);
    EXPECT_TRUE(g_pf.texts.empty());
    g_pf.active = 0;
    EXPECT_EQ(page_frame(), 0);
}

TEST_F(NetPage, PadEditsTheAddress) {
    struct {
        const char *start;
        int lefts;  // cursor moves left from the end
        int bits;
        const char *want;
    } cases[] = {
        {"1", 0, UP, "10"},  {"1", 0, DOWN, "1-"}, {"z", 1, UP, "-"},
        {"-", 1, UP, "0"},   {"#", 1, UP, "1"},    {"#", 1, DOWN, "-"},
        {"0", 1, DOWN, "-"}, {"\xff", 1, UP, "1"},
    };
    for (auto &c : cases) {
        page_fakes_reset(ks_test_temp_dir("net_page"));
        open_entry(c.start);
        for (int i = 0; i < c.lefts; i++) page_frame(LEFT);
        page_frame(c.bits);
        EXPECT_EQ(page_calls("SE_cursor_move"), 1);
        EXPECT_EQ(address_now(), c.want) << c.start;
    }
    // The 47th character cannot be added by pad or by typing.
    std::string full(46, '1');
    page_fakes_reset(ks_test_temp_dir("net_page"));
    open_entry(full.c_str());
    page_frame(UP);
    ks_net_page_text("x");
    EXPECT_EQ(address_now(), full);
}

TEST_F(NetPage, TypedTextIsLoweredAndFiltered) {
    open_entry("");
    ks_net_page_text("AB_ c");
    EXPECT_EQ(address_now(), "ABC");
    page_frame(LEFT);
    page_frame(LEFT);
    ks_net_page_text("9.");
    EXPECT_EQ(address_now(), "A9.BC");
    // Bytes above 127 never count as letters.
    ks_net_page_text("\xc3\x84");
    EXPECT_EQ(address_now(), "A9.BC");
    // Only while the address is edited: rubbed out to the start, then left.
    for (int i = 0; i < 4; i++) page_frame(B);
    EXPECT_NE(find("A: SELECT   B: BACK"), nullptr);
    ks_net_page_text("1");
    EXPECT_EQ(address_now(), "BC");
}

TEST_F(NetPage, TypedKeysOnButtonsOnlyType) {
    // The key that typed the character also pressed its pad button in the
    // same frame (Z is A, X is B): the character is taken, the press is not.
    struct {
        const char *text;
        int bits;
        const char *want;
    } cases[] = {{"z", A, "12Z"}, {"x", B, "12X"}, {"Z", A | UP, "12Z"}, {" ", B, "12"}};
    for (auto &c : cases) {
        page_fakes_reset(ks_test_temp_dir("net_page"));
        open_entry("12");
        ks_net_page_text(c.text);
        page_frame(c.bits);
        EXPECT_EQ(page_calls("ks_net_join"), 0) << c.text;
        EXPECT_EQ(page_calls("SE_"), 0) << c.text;
        EXPECT_EQ(address_now(), c.want) << c.text;
        // The next press without text acts again.
        page_frame(B);
        EXPECT_EQ(page_calls("SE_dir_cursor_move"), 1) << c.text;
    }
}

TEST_F(NetPage, EnterCallsOncePerPress) {
    open_entry("10.0.0.2");
    g_pf.join_result = -1;  // the call fails, so the page stays in the menu
    g_pf.keys[RETURN] = 1;
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.2"), 1);
    EXPECT_EQ(setting("net_address"), "10.0.0.2");
    page_frame(A);  // back into the entry, Enter still held
    page_frame();
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join"), 0);
    g_pf.keys[RETURN] = 0;
    page_frame();
    g_pf.keys[KP_ENTER] = 1;
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.2"), 1);

    // Enter and Backspace new together rub out and do not call.
    page_fakes_reset(ks_test_temp_dir("net_page"));
    open_entry("123");
    page_frame();
    g_pf.keys[RETURN] = g_pf.keys[BACKSPACE] = 1;
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join"), 0);
    EXPECT_EQ(page_calls("SE_"), 0);
    EXPECT_EQ(address_now(), "12");

    // Enter with an empty address: the message and back to the menu.
    page_fakes_reset(ks_test_temp_dir("net_page"));
    open_entry("");
    page_frame();  // Enter let go since the last look
    g_pf.keys[RETURN] = 1;
    page_frame();
    EXPECT_NE(find("TYPE THE OTHER MACHINE'S ADDRESS."), nullptr);
    EXPECT_NE(find("A: SELECT   B: BACK"), nullptr);
    EXPECT_EQ(page_calls("text_input stop"), 1);
}

// Without a window (a headless run) the address is still edited and called,
// but the platform's text input is never started or stopped.
TEST_F(NetPage, AddressEntryWithoutAWindow) {
    g_pf.window = 0;
    open_entry("12");
    EXPECT_EQ(page_calls("text_input"), 0);
    page_frame(UP);
    EXPECT_EQ(address_now(), "120");
    page_frame(A);
    EXPECT_EQ(page_calls("text_input"), 0);
    EXPECT_EQ(page_calls("ks_net_join 120"), 1);
}

TEST_F(NetPage, BRubsOutThenLeaves) {
    open_entry("123");
    page_frame(B);
    EXPECT_EQ(page_calls("SE_dir_cursor_move"), 1);
    EXPECT_EQ(address_now(), "12");
    page_frame(LEFT);
    page_frame(LEFT);
    page_frame(B);
    EXPECT_EQ(page_calls("SE_selected"), 1);
    EXPECT_EQ(page_calls("text_input stop"), 1);
    EXPECT_EQ(page_calls("ks_net_join"), 0);
    EXPECT_NE(find("A: SELECT   B: BACK"), nullptr);
}

// The entry's other keys: Backspace alone rubs out without a sound, right
// moves the cursor one place but not past the end, A calls; in the lobby
// down goes round.
TEST_F(NetPage, EntryKeysAndLobbyDown) {
    open_entry("123");
    page_frame();  // Enter and Backspace let go since the last look
    g_pf.keys[BACKSPACE] = 1;
    page_frame();
    EXPECT_EQ(page_calls("SE_"), 0);
    EXPECT_EQ(address_now(), "12");

    page_fakes_reset(ks_test_temp_dir("net_page"));
    open_entry("12");
    page_frame(LEFT);
    page_frame(LEFT);
    page_frame(RIGHT);
    EXPECT_EQ(page_calls("SE_cursor_move"), 1);
    page_frame(UP);  // the second character
    EXPECT_EQ(address_now(), "13");
    page_frame(RIGHT);
    page_frame(RIGHT);  // at the end already
    EXPECT_EQ(page_calls("SE_cursor_move"), 0);
    page_frame(A);
    EXPECT_EQ(page_calls("ks_net_join 13"), 1);

    page_fakes_reset(ks_test_temp_dir("net_page"));
    g_pf.lobby = {"10.0.0.1", "10.0.0.2"};
    open_at(1);
    page_frame(A);
    page_frame(DOWN);
    EXPECT_EQ(page_calls("SE_cursor_move"), 1);
    EXPECT_EQ(find("10.0.0.2")->atr, 4);
    page_frame(DOWN);
    EXPECT_EQ(find("10.0.0.1")->atr, 4);
    EXPECT_EQ(find("10.0.0.2")->atr, 9);
}

TEST_F(NetPage, LobbySelectionAndJoin) {
    g_pf.lobby = {"10.0.0.1", "10.0.0.2:4000", "10.0.0.3"};
    open_at(1);
    page_frame(A);
    EXPECT_EQ(find("LOBBY")->y, 22);
    page_frame(UP);
    EXPECT_EQ(find("10.0.0.3")->atr, 4);
    // The selected entry expires: the selection moves to the new last one.
    g_pf.lobby.pop_back();
    page_frame();
    EXPECT_EQ(find("10.0.0.2:4000")->atr, 4);
    EXPECT_EQ(find("10.0.0.1")->atr, 9);

    g_pf.join_result = -1;
    g_pf.status = "No answer from 10.0.0.2:4000.";
    page_frame(A);
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.2:4000"), 1);
    EXPECT_EQ(setting("net_address"), "10.0.0.2:4000");
    EXPECT_NE(find("NO ANSWER FROM 10.0.0.2:4000."), nullptr);

    // A on the last row in the frame its entry expires.
    g_pf.lobby.pop_back();
    page_frame(A);
    EXPECT_NE(find("THAT GAME IS GONE."), nullptr);
    EXPECT_EQ(page_calls("ks_net_join"), 0);

    // Empty: looking, blinking; B back to the menu.
    g_pf.lobby.clear();
    int shown = 0;
    for (int i = 0; i < 32; i++) {
        page_frame();
        shown += find("LOOKING FOR A GAME") != nullptr;
    }
    EXPECT_EQ(shown, 16);
    // With no entries up and down do nothing; A only sounds and stays.
    page_frame(UP);
    page_frame(DOWN);
    EXPECT_EQ(page_calls("SE_"), 0);
    page_frame(A);
    EXPECT_EQ(page_calls("SE_selected"), 1);
    EXPECT_EQ(page_calls("ks_net_join"), 0);
    EXPECT_EQ(find("LOBBY")->y, 22);
    page_frame(B);
    EXPECT_EQ(find("NETWORK")->y, 22);
}

TEST_F(NetPage, TouchJoinsOncePerTap) {
    g_pf.lobby = {"10.0.0.1", "10.0.0.2"};
    g_pf.join_result = -1;  // the page stays in the lobby
    open_at(1);
    page_frame(A);
    // Row 1 at game y 72 to 86: y 80 of 224 in a 1280x960 window at 4:3.
    g_pf.fingers = {{0.5f, 80.0f / 224}};
    page_frame(DOWN);
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.2"), 1);
    EXPECT_EQ(page_calls("SE_cursor_move"), 0);  // the buttons are not looked at
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join"), 0);
    g_pf.fingers.clear();
    page_frame();
    g_pf.fingers = {{0.5f, 80.0f / 224}};
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.2"), 1);

    struct {
        int w, h;
        float x, y;
    } misses[] = {
        {1920, 1080, 0.05f, 80.0f / 224},  // in the side bar of a 16:9 window
        {0, 0, 0.5f, 80.0f / 224},         // a window of size 0
        {1280, 960, 0.02f, 80.0f / 224},   // left of x 32
        {1280, 0, 0.5f, 80.0f / 224},      // a window of no height
        {1920, 1080, 0.95f, 80.0f / 224},  // in the right side bar
        {1000, 1500, 0.5f, 0.2f},          // above the picture of a tall window
        {1000, 1500, 0.5f, 0.8f},          // below it
    };
    for (auto &m : misses) {
        g_pf.fingers.clear();
        page_frame();
        g_pf.win_w = m.w;
        g_pf.win_h = m.h;
        g_pf.fingers = {{m.x, m.y}};
        page_frame();
        EXPECT_EQ(page_calls("ks_net_join"), 0) << m.w << "x" << m.h;
    }
    // Inside the picture of a 16:9 window: the bars are left out of the mapping.
    g_pf.fingers.clear();
    page_frame();
    g_pf.win_w = 1920;
    g_pf.win_h = 1080;
    g_pf.fingers = {{0.5f, 60.0f / 224}};
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.1"), 1);
}

// Where a tap lands: with an aspect of 0 the picture is the whole window,
// so a 384x224 window maps the finger straight onto the game screen. Rows
// reach from 4 above an entry to 14 below it, so neighbours overlap by two
// lines and the upper one wins; x counts from 32 to 368 inclusive.
TEST_F(NetPage, TouchFindsTheRowUnderTheFinger) {
    struct {
        float sx, sy;
        int entry;  // -1: none joined
    } taps[] = {
        {31.75f, 60, -1}, {32.25f, 60, 0}, {367.75f, 60, 0}, {368.25f, 60, -1},  {200, 51.75f, -1},
        {200, 52.25f, 0}, {200, 69, 0},    {200, 70.25f, 1}, {200, 101.75f, 2}, {200, 102.25f, -1},
    };
    const char *entries[] = {"10.0.0.1", "10.0.0.2", "10.0.0.3"};
    for (auto &t : taps) {
        page_fakes_reset(ks_test_temp_dir("net_page"));
        g_pf.lobby = {entries[0], entries[1], entries[2]};
        g_pf.join_result = -1;
        g_pf.aspect = 0;
        g_pf.win_w = 384;
        g_pf.win_h = 224;
        open_at(1);
        page_frame(A);
        page_frame();  // no finger: the last case's resting finger is let go
        g_pf.fingers = {{t.sx / 384, t.sy / 224}};
        page_frame();
        std::string want = t.entry < 0 ? "" : std::string(" ") + entries[t.entry];
        EXPECT_EQ(page_calls("ks_net_join"), t.entry < 0 ? 0 : 1) << t.sx << "," << t.sy;
        if (t.entry >= 0) {
            EXPECT_EQ(page_calls("ks_net_join" + want), 1) << t.sx << "," << t.sy;
        }
    }

    // Of several fingers the first inside the picture counts, on a row or not.
    // A 1000x1500 window shows its 1000x750 picture from y 375 on.
    const float row0_tall = (375 + 60.0f * 750 / 224) / 1500;
    struct {
        int w, h;
        std::vector<std::pair<float, float>> fingers;
        const char *joined;  // nullptr: none
    } hands[] = {
        {1920, 1080, {{0.05f, 60.0f / 224}, {0.5f, 60.0f / 224}}, "ks_net_join 10.0.0.1"},  // side bar, row 0
        {1920, 1080, {{0.97f, 60.0f / 224}, {0.5f, 60.0f / 224}}, "ks_net_join 10.0.0.1"},  // right bar, row 0
        {1000, 1500, {{0.5f, 0.2f}, {0.5f, row0_tall}}, "ks_net_join 10.0.0.1"},            // above, row 0
        {1000, 1500, {{0.5f, 0.8f}, {0.5f, row0_tall}}, "ks_net_join 10.0.0.1"},            // below, row 0
        {1920, 1080, {{0.5f, 90.0f / 224}, {0.5f, 60.0f / 224}}, "ks_net_join 10.0.0.3"},   // row 2, row 0
        {1920, 1080, {{0.5f, 20.0f / 224}, {0.5f, 60.0f / 224}}, nullptr},  // above the rows, row 0
    };
    for (auto &h : hands) {
        page_fakes_reset(ks_test_temp_dir("net_page"));
        g_pf.lobby = {entries[0], entries[1], entries[2]};
        g_pf.join_result = -1;
        g_pf.win_w = h.w;
        g_pf.win_h = h.h;
        open_at(1);
        page_frame(A);
        page_frame();
        g_pf.fingers = h.fingers;
        page_frame();
        EXPECT_EQ(page_calls("ks_net_join"), h.joined ? 1 : 0) << (h.joined ? h.joined : "none");
        if (h.joined) {
            EXPECT_EQ(page_calls(h.joined), 1);
        }
    }

    // A finger that came down off the rows is resting: sliding onto a row
    // joins nothing. An empty lobby lets go of it, so the same finger joins
    // once entries are back.
    page_fakes_reset(ks_test_temp_dir("net_page"));
    g_pf.lobby = {entries[0]};
    g_pf.join_result = -1;
    open_at(1);
    page_frame(A);
    page_frame();
    g_pf.fingers = {{0.5f, 20.0f / 224}};
    page_frame();
    g_pf.fingers = {{0.5f, 60.0f / 224}};
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join"), 0);
    g_pf.lobby.clear();
    page_frame();
    g_pf.lobby = {entries[0]};
    page_frame();
    EXPECT_EQ(page_calls("ks_net_join 10.0.0.1"), 1);
}

// At the start of the address a new Backspace rubs nothing out: with Enter it
// calls, with a pad press the press applies; left goes nowhere, silently.
TEST_F(NetPage, EntryKeysAtTheStart) {
    struct {
        int return_key, backspace, bits;
        const char *join;  // the call expected, or nullptr
        const char *sound;
        const char *address;
    } cases[] = {
        {1, 1, 0, "ks_net_join 12", "SE_selected", "12"},
        {0, 1, UP, nullptr, "SE_cursor_move", "22"},
        {0, 0, LEFT, nullptr, nullptr, "12"},
    };
    for (auto &c : cases) {
        page_fakes_reset(ks_test_temp_dir("net_page"));
        g_pf.join_result = -1;  // a failed call leaves the menu showing the address
        open_entry("12");
        page_frame(LEFT);
        page_frame(LEFT);
        g_pf.keys[RETURN] = c.return_key;
        g_pf.keys[BACKSPACE] = c.backspace;
        page_frame(c.bits);
        EXPECT_EQ(page_calls("ks_net_join"), c.join ? 1 : 0) << c.bits;
        if (c.join) {
            EXPECT_EQ(page_calls(c.join), 1);
        }
        EXPECT_EQ(page_calls("SE_"), c.sound ? 1 : 0) << c.bits;
        if (c.sound) {
            EXPECT_EQ(page_calls(c.sound), 1) << c.bits;
        }
        EXPECT_EQ(address_drawn(), c.address) << c.bits;
    }
}

// --- drawing -----------------------------------------------------------------

TEST_F(NetPage, EveryFrameStartsWithTheBackdropAndTitle) {
    open();
    page_frame();
    ASSERT_GE(g_pf.calls.size(), 2u);
    std::vector<std::string> drawn;
    for (auto &c : g_pf.calls)
        if (c.rfind("xb_", 0) == 0 || c == "Akaobi") drawn.push_back(c);
    EXPECT_EQ(drawn, (std::vector<std::string>{"xb_ToneDownCopy 232 2", "Akaobi"}));
    EXPECT_EQ(page_calls("ks_lobby_poll 0 33133"), 1);
    const page_text &t = g_pf.texts.at(0);
    EXPECT_EQ(t.text, "NETWORK");
    EXPECT_EQ(t.x, 136);
    EXPECT_EQ(t.y, 22);
    EXPECT_EQ(t.scale, 1.5f);
    EXPECT_EQ(t.gr, 2);
    EXPECT_EQ(t.priority, 1);
}

TEST_F(NetPage, MenuScreen) {
    ASSERT_EQ(ks_setting_write("net_delay", "1"), 0);
    g_pf.lobby = {"a", "b"};
    open_at(4);
    EXPECT_EQ(page_lines(), (std::vector<std::string>{
                                "136 22 9 NETWORK", "64 48 6 HOST MATCH", "64 64 6 LOBBY", "64 84 6 JOIN MATCH",
                                "64 104 6 ADDRESS", "64 120 4 INPUT DELAY", "64 148 6 EXIT", "176 64 9 2",
                                "176 104 9 -", "176 120 9 1 FRAME", "116 208 9 A: SELECT   B: BACK"}));
    g_pf.lobby.clear();
    page_frame();
    EXPECT_NE(find("-"), nullptr);
    EXPECT_EQ(find("-")->y, 64);
}

TEST_F(NetPage, AddressEntryScreen) {
    open_entry("ab");
    int cursors = 0;
    for (int i = 0; i < 16; i++) {
        page_frame();
        const page_text *c = find("_");
        if (!c) continue;
        cursors++;
        EXPECT_EQ(c->x, 176 + 16);
        EXPECT_EQ(c->y, 110);
        EXPECT_EQ(c->atr, 4);
    }
    EXPECT_EQ(cursors, 8);
    EXPECT_EQ(find("ADDRESS")->atr, 4);
    EXPECT_EQ(find("AB")->x, 176);
    EXPECT_EQ(find("UP/DOWN: LETTER   LEFT/RIGHT: MOVE")->x, 56);
    EXPECT_EQ(find("A: CALL   B: RUB OUT")->y, 204);
}

TEST_F(NetPage, WaitingScreens) {
    open();
    page_frame(A);  // hosting
    int waiting = 0;
    for (int i = 0; i < 32; i++) {
        page_frame();
        waiting += find("WAITING FOR A PLAYER") != nullptr;
    }
    EXPECT_EQ(waiting, 16);
    std::string here = "THIS MACHINE: 192.0.2.7  PORT 33133";
    ASSERT_NE(find(here), nullptr);
    EXPECT_EQ(find(here)->x, (48 - (int)here.size()) * 4);
    EXPECT_EQ(find(here)->y, 188);
    EXPECT_EQ(find("B: CANCEL")->x, 156);

    ASSERT_EQ(ks_setting_write("net_address", "host.example"), 0);
    open_at(2);
    page_frame(A);
    int calling = 0;
    for (int i = 0; i < 32; i++) {
        page_frame();
        const page_text *t = find("CALLING HOST.EXAMPLE");
        if (!t) continue;
        calling++;
        EXPECT_EQ(t->x, (48 - 20) * 4);
        EXPECT_EQ(t->y, 180);
        EXPECT_EQ(t->atr, 4);
    }
    EXPECT_EQ(calling, 16);
}

TEST_F(NetPage, MessagesAreCentredInCapitalsAndCut) {
    struct {
        std::string status;
        std::string drawn;
        int x;
    } cases[] = {
        {"No answer.", "NO ANSWER.", (48 - 10) * 4},
        // Too long to centre: from the left edge, never wrapped off screen.
        {std::string(70, 'x'), std::string(63, 'X'), 0},
        {std::string(49, 'y'), std::string(49, 'Y'), 0},
    };
    for (auto &c : cases) {
        page_fakes_reset(ks_test_temp_dir("net_page"));
        g_pf.host_result = -1;
        g_pf.status = c.status;
        open();
        page_frame(A);
        const page_text *t = find(c.drawn);
        ASSERT_NE(t, nullptr) << c.drawn;
        EXPECT_EQ(t->x, c.x);
        EXPECT_EQ(t->y, 188);
    }
}

// The notice that settings cannot be saved comes up over this page when the
// address or the delay cannot be stored; its line stays free in every mode,
// with the lobby full and with a message up.
TEST_F(NetPage, LeavesTheSettingsNoticeLineFree) {
    struct {
        const char *what;
        int row;  // opened on this row, then A
        std::vector<std::string> lobby;
        int host_result, join_result;
    } modes[] = {
        {"the menu with a message", 0, {}, -1, 0},
        {"hosting", 0, {}, 0, 0},
        {"calling", 2, {}, 0, 0},
        {"the address entry", 3, {}, 0, 0},
        {"the empty lobby", 1, {}, 0, 0},
        {"the full lobby with a message", 1, std::vector<std::string>(8, "192.168.100.200:65000"), 0, -1},
    };
    for (auto &m : modes) {
        SCOPED_TRACE(m.what);
        page_fakes_reset(ks_test_temp_dir("net_page"));
        ASSERT_EQ(ks_setting_write("net_address", "host.example"), 0);
        g_pf.lobby = m.lobby;
        g_pf.host_result = m.host_result;
        g_pf.join_result = m.join_result;
        g_pf.status = "The connection to the other player was lost.";
        open_at(m.row);
        page_frame(A);
        if (!m.lobby.empty()) page_frame(A);  // join the first entry: refused
        for (int i = 0; i < 40; i++) {
            page_frame();
            ASSERT_FALSE(g_pf.texts.empty());
            for (const page_text &t : g_pf.texts) {
                int bottom = t.y + (int)(8 * t.scale);
                EXPECT_TRUE(bottom <= KS_SETTINGS_NOTICE_Y || t.y >= KS_SETTINGS_NOTICE_Y + 8)
                    << t.text << " at " << t.y;
            }
        }
    }
}

TEST_F(NetPage, NothingIsDrawnOnLogicPasses) {
    open();
    No_Trans = 1;
    EXPECT_EQ(page_frame(DOWN), 1);
    EXPECT_TRUE(g_pf.texts.empty());
    EXPECT_EQ(page_calls("xb_ToneDownCopy"), 0);
    No_Trans = 0;
    page_frame();
    EXPECT_EQ(find("LOBBY")->atr, 4);
}
