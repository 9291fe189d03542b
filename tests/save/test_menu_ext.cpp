// The port's pages over the game's menus: the keyboard page, the status line
// after a network game, the language question and the input block, driven
// frame by frame through the faked keyboard and gamepads.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "Game.h"
#include "TASK.h"
#include "eff61.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "page_test.h"
#include "sc_sub.h"
#include "store/ks_menu_ext.h"
#include "store/ks_replay_page.h"
#include "store/ks_save.h"
#include "store/ks_store_db.h"
#include "store/ks_store_game.h"
#include "store/ks_sysmsg.h"

namespace {

enum { RETURN = 40, ESCAPE = 41, F1 = 58, KP_ENTER = 88, RIGHT = 79, LEFT = 80, DOWN = 81, UP = 82, KEY_Z = 29, KEY_X = 27,
       KEY_N = 17, KEY_K = 14 };

class MenuPages : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        unsetenv("KS_KEYPAGE");
        on_page(10);
    }
    void TearDown() override {
        unsetenv("KS_KEYPAGE");
        PageTest::TearDown();
    }
    void on_page(int page) {
        task[3].condition = 1;
        task[3].r_no[0] = 0;
        task[3].r_no[1] = (u8)page;
        task[3].r_no[2] = 3;
    }
    // One frame with exactly these keys down.
    void frame(std::initializer_list<int> down = {}) {
        memset(g_keys, 0, sizeof g_keys);
        for (int k : down) g_keys[k] = 1;
        g_texts.clear();
        g_calls.clear();
        ks_port_frame++;
        ks_menu_ext_frame();
    }
    // A key pressed and released.
    void tap(int key) {
        frame({key});
        frame();
    }
    // The recorded calls other than drawing.
    std::vector<std::string> actions() {
        std::vector<std::string> out;
        for (const std::string &c : g_calls)
            if (c.rfind("text ", 0) && c.rfind("poly ", 0) && c != "blend" && c != "Akaobi") out.push_back(c);
        return out;
    }
    bool page_open() { return find_text("KEYBOARD CONFIG") != nullptr; }
    // The row under the cursor, from the highlighted label.
    int cursor_row() {
        for (const text_draw &t : g_texts) {
            if (t.atr != 4) continue;
            if (t.text == "DEFAULT SETTING") return 14;
            if (t.text == "EXIT") return 15;
            for (int r = 0; r < 14; r++)
                if (t.text == ks_keys_label(r) && (t.x == 24 || t.x == 192)) return r;
        }
        return -1;
    }
    void open_page() {
        tap(F1);
        ASSERT_TRUE(page_open());
    }
};

TEST_F(MenuPages, MainMenuEntries) {
    ks_menu_ext_init();
    for (int half = 0; half < 2; half++) {
        EXPECT_STREQ(Menu_Letter_Data[half][6], "NETWORK");
        EXPECT_STREQ(Menu_Letter_Data[half][7], "EXIT GAME");
    }
}

TEST_F(MenuPages, KeyboardPageOpens) {
    frame();
    const text_draw *hint = find_text("F1: KEYBOARD CONFIG");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->x, 116);
    EXPECT_EQ(hint->y, 214);
    EXPECT_EQ(hint->atr, 9);

    g_replaying = 1;
    tap(F1);
    EXPECT_FALSE(page_open());
    g_replaying = 0;
    frame({F1});
    EXPECT_EQ(actions(), std::vector<std::string>{"SE_selected"});
    frame();
    EXPECT_TRUE(page_open());
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(g_input_block, 1);
}

// The fight's pause menu and the training menu have BUTTON CONFIG. pages of
// their own: F1 opens the keyboard page over them as over the option
// menu's, and over no other page. The menu task's routine numbers say which
// page runs.
TEST_F(MenuPages, KeyboardPageOpensOnEveryButtonConfigPage) {
    struct {
        const char *what;
        u8 r_no[3];
        bool opens;
    } pages[] = {
        {"option menu", {0, 10, 3}, true},
        {"pause menu in a fight", {1, 2, 1}, true},
        {"training menu", {7, 5, 1}, true},
        {"pause menu's list", {1, 1, 1}, false},
        {"pause menu's page while it is set up", {1, 2, 0}, false},
        {"training's own page", {7, 1, 1}, false},
        {"game option", {0, 9, 3}, false},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.what);
        for (int i = 0; i < 3; i++) task[3].r_no[i] = p.r_no[i];
        frame();
        EXPECT_EQ(find_text("F1: KEYBOARD CONFIG") != nullptr, p.opens);
        tap(F1);
        EXPECT_EQ(page_open(), p.opens);
        EXPECT_EQ(g_input_block, p.opens ? 1 : 0);
        if (p.opens) tap(ESCAPE);
        frame();
        EXPECT_FALSE(page_open());
    }
}

TEST_F(MenuPages, KeyPageSwitchOpensOnItsFrame) {
    setenv("KS_KEYPAGE", "0", 1);
    for (int i = 0; i < 5; i++) frame();
    EXPECT_FALSE(page_open());
    setenv("KS_KEYPAGE", std::to_string(ks_port_frame + 2).c_str(), 1);
    frame();
    frame();
    EXPECT_FALSE(page_open());
    frame();
    EXPECT_TRUE(page_open());
}

TEST_F(MenuPages, CursorMoves) {
    open_page();
    struct {
        std::vector<int> keys;
        int row;
    } steps[] = {{{UP}, 14},        {{DOWN}, 0},  {{LEFT, UP, UP}, 13}, {{LEFT}, 5},
                 {{RIGHT, DOWN, DOWN}, 13}, {{DOWN}, 15}, {{RIGHT}, 14}, {{LEFT}, 15}};
    for (auto &s : steps) {
        for (int k : s.keys) tap(k);
        EXPECT_EQ(cursor_row(), s.row);
    }
}

TEST_F(MenuPages, BindingAKey) {
    open_page();
    tap(RETURN);  // row 0 waits
    EXPECT_NE(find_text("ESC: CANCEL"), nullptr);
    // F1 neither binds nor closes while waiting.
    tap(F1);
    EXPECT_TRUE(page_open());
    EXPECT_TRUE(fake_calls_of("ks_keys_set").empty());
    frame({RETURN});
    EXPECT_EQ(actions(), (std::vector<std::string>{"ks_keys_set 0 40", "ks_keys_save", "SE_selected"}));
    EXPECT_EQ(g_bindings[0], 40u);
    EXPECT_EQ(g_bindings[4], 82u);
    frame();
    EXPECT_NE(find_text("ENTER: CHANGE   ESC: BACK"), nullptr);

    // Escape only ends the wait.
    tap(RETURN);
    frame({ESCAPE});
    EXPECT_EQ(actions(), std::vector<std::string>{"SE_dir_cursor_move"});
    EXPECT_TRUE(page_open());

    // DEFAULT SETTING restores and stores the defaults.
    tap(UP);
    frame({RETURN});
    EXPECT_EQ(actions(), (std::vector<std::string>{"SE_selected", "ks_keys_default", "ks_keys_save"}));
    EXPECT_EQ(g_bindings[0], 82u);
}

TEST_F(MenuPages, OnlyTheLowestNewKeyCounts) {
    open_page();
    tap(RETURN);
    frame({KEY_Z, KEY_K});
    EXPECT_EQ(fake_calls_of("ks_keys_set"), std::vector<std::string>{"ks_keys_set 0 14"});
}

TEST_F(MenuPages, WaitingRowBlinks) {
    open_page();
    tap(DOWN);
    tap(DOWN);
    tap(DOWN);
    tap(RETURN);
    int shown = 0;
    for (int i = 0; i < 32; i++) {
        frame();
        const text_draw *t = find_text("PRESS A KEY");
        if (!t) continue;
        shown++;
        EXPECT_EQ(t->x, 80);
        EXPECT_EQ(t->y, 98);
        EXPECT_EQ(t->atr, 4);
    }
    EXPECT_EQ(shown, 16);
}

TEST_F(MenuPages, ClosingHoldsTheInputUntilEveryKeyIsUp) {
    // Escape, F1, and Return or keypad Enter on the EXIT row; the closing key
    // held on, with another, keeps the page closed and the input blocked.
    struct {
        const char *what;
        std::vector<int> to_exit;  // taps that bring the cursor to EXIT
        int key;
    } closings[] = {{"Escape", {}, ESCAPE}, {"F1", {}, F1}, {"Return on EXIT", {UP, RIGHT}, RETURN},
                    {"keypad Enter on EXIT", {UP, RIGHT}, KP_ENTER}};
    for (auto &c : closings) {
        SCOPED_TRACE(c.what);
        open_page();
        for (int k : c.to_exit) tap(k);
        frame({c.key});
        EXPECT_EQ(g_calls, std::vector<std::string>{"SE_selected"});
        EXPECT_FALSE(page_open());
        EXPECT_EQ(g_input_block, 1);
        frame({c.key, KEY_Z});
        EXPECT_FALSE(page_open());
        EXPECT_EQ(g_input_block, 1);
        frame();
        EXPECT_EQ(g_input_block, 0);
        EXPECT_FALSE(page_open());
    }

    // Leaving the menu page closes the page without a sound.
    open_page();
    on_page(9);
    frame({KEY_Z});
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_input_block, 1);
    frame();
    EXPECT_EQ(g_input_block, 0);
    on_page(10);
    frame();
    EXPECT_FALSE(page_open());
}

TEST_F(MenuPages, StatusBanner) {
    g_net_banner_text = "THE OTHER PLAYER LEFT";  // 21 characters
    g_net_banner_calls = 1;
    on_page(2);
    frame();
    const text_draw *b = find_text("THE OTHER PLAYER LEFT");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 192 - 4 * 21);
    EXPECT_EQ(b->y, 196);
    EXPECT_EQ(b->atr, 4);
    frame();
    EXPECT_EQ(find_text("THE OTHER PLAYER LEFT"), nullptr);

    // Too long to centre (50 characters): from the left edge, not wrapped
    // round off the screen.
    g_net_banner_text = "THE TWO GAMES WENT APART AT FRAME 12345 (DESYNC).";
    g_net_banner_calls = 1;
    frame();
    b = find_text("THE TWO GAMES WENT APART AT FRAME 12345 (DESYNC).");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 0);

    g_net_banner_calls = 5;
    ppgScrList.tex = nullptr;
    frame();
    EXPECT_TRUE(g_texts.empty());
    EXPECT_EQ(g_net_banner_calls, 5);
}

// Said once a session, for about four seconds of frames that can draw it.
TEST_F(MenuPages, SettingsThatCannotBeSavedAreSaidOnce) {
    const char *notice = "SETTINGS CANNOT BE SAVED";
    on_page(2);
    frame();
    EXPECT_EQ(find_text(notice), nullptr);
    g_settings_unsaved = 1;
    ppgScrList.tex = nullptr;  // nothing can be drawn yet: the frames do not count
    for (int i = 0; i < 100; i++) frame();
    ppgScrList.tex = &ppgScrTex;
    int shown = 0;
    for (int i = 0; i < 400; i++) {
        frame();
        const text_draw *t = find_text(notice);
        if (!t) continue;
        shown++;
        EXPECT_EQ(t->x, 192 - 4 * 24);
        EXPECT_EQ(t->y, KS_SETTINGS_NOTICE_Y);
    }
    EXPECT_EQ(shown, 240);
    g_settings_unsaved = 3;  // later failures go to the log only
    for (int i = 0; i < 10; i++) frame();
    EXPECT_EQ(find_text(notice), nullptr);
}

// What one frame drew, as boxes in game units: the texts' glyph cells, the
// title band and the queued button pictures (640 x 448 units).
struct drawn_box {
    int x0, y0, x1, y1;
    std::string what;
};

std::vector<drawn_box> drawn_boxes(void) {
    std::vector<drawn_box> out;
    for (const text_draw &t : g_texts) {
        int cell = (int)(8 * t.scale);
        out.push_back({t.x, t.y, t.x + cell * (int)t.text.size(), t.y + cell, t.text});
    }
    for (const std::string &c : g_calls) {
        float x0, y0, x1, y1;
        if (c == "Akaobi") out.push_back({0, 16, 384, 40, "the title band"});
        else if (sscanf(c.c_str(), "quad %f %f %f %f", &x0, &y0, &x1, &y1) == 4)
            out.push_back({(int)(x0 * 384 / 640), (int)(y0 / 2), (int)(x1 * 384 / 640) + 1, (int)(y1 / 2) + 1,
                           "a button picture"});
    }
    return out;
}

bool overlap(const drawn_box &a, const drawn_box &b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// A write can fail with any of the port's pages on the screen (a key bound,
// the language stored, the NETWORK page's address or delay, the window row,
// a start-up that cannot write), so the notice comes up over each of them and
// must cover nothing they draw. (The NETWORK page is checked beside its own
// tests.)
TEST_F(MenuPages, SettingsNoticeCoversNothingOfAnyPage) {
    enum kind { BUTTON_CONFIG, KEYBOARD, KEYBOARD_WAITING, QUESTION_JAPANESE, QUESTION_ENGLISH, BANNER,
                REPLAY_SAVE, REPLAY_OVERWRITE, REPLAY_MESSAGE, MESSAGE_EXIT, MESSAGE_TITLE, MESSAGE_DATA };
    struct {
        const char *what;
        kind page;
    } pages[] = {
        {"the Button Config page's F1 line", BUTTON_CONFIG},
        {"the keyboard page", KEYBOARD},
        {"the keyboard page waiting for a key", KEYBOARD_WAITING},
        {"the question before Japanese", QUESTION_JAPANESE},
        {"the question before English", QUESTION_ENGLISH},
        {"the status line after a network game", BANNER},
        {"the replay page", REPLAY_SAVE},
        {"the replay page's overwrite question", REPLAY_OVERWRITE},
        {"the replay page's message", REPLAY_MESSAGE},
        {"the exit question", MESSAGE_EXIT},
        {"the question before the title screen", MESSAGE_TITLE},
        {"the message on unreadable game data", MESSAGE_DATA},
    };
    const char *notice = "SETTINGS CANNOT BE SAVED";
    for (auto &p : pages) {
        SCOPED_TRACE(p.what);
        fake_reset();
        page_fakes_reset();
        on_page(p.page == QUESTION_JAPANESE || p.page == QUESTION_ENGLISH ? 9 : 10);
        int replay = -1;  // the replay page's mode, -1 when it is not up
        if (p.page == KEYBOARD || p.page == KEYBOARD_WAITING) open_page();
        if (p.page == KEYBOARD_WAITING) tap(RETURN);
        if (p.page == QUESTION_JAPANESE || p.page == QUESTION_ENGLISH) g_lang_asking = p.page == QUESTION_JAPANESE;
        if (p.page == BANNER) {
            g_net_banner_text = "The two games went apart at frame 12345 (desync).";
            g_net_banner_calls = 100;
        }
        if (p.page == REPLAY_SAVE || p.page == REPLAY_OVERWRITE || p.page == REPLAY_MESSAGE) {
            on_page(0);
            Present_Mode = 1;
            save_w[1] = Game_Default_Data;
            system_dir[1] = Dir_Default_Data;
            Rep_Game_Infor[10] = valid_replay(6, 9).game_infor;
            _REPLAY_W r = valid_replay(3, 4);
            ASSERT_EQ(ks_store_write_replay(db.c_str(), 0, &r), 0);
            replay = p.page == REPLAY_MESSAGE ? 0 : 1;
            ASSERT_EQ(ks_replay_page(1, replay), 1);
            if (p.page != REPLAY_SAVE) {
                // Confirm: the full slot 0 asks before saving over it; in
                // loading, the empty slot 1 has no replay to play.
                if (p.page == REPLAY_MESSAGE) PLsw[0][0] = 2;
                else PLsw[0][0] = 0x100;
                ks_replay_page(0, replay);
                PLsw[0][0] = p.page == REPLAY_MESSAGE ? 0x100 : 0;
                ks_replay_page(0, replay);
                PLsw[0][0] = 0;
            }
        }
        g_settings_unsaved = 1;
        // Blinking texts show on alternate runs of 16 frames.
        for (int i = 0; i < 40; i++) {
            g_texts.clear();
            g_calls.clear();
            if (replay >= 0) {
                ASSERT_GT(ks_replay_page(0, replay), 0);
            }
            if (p.page >= MESSAGE_EXIT) xb_DrawSystemMessage(p.page - MESSAGE_EXIT, 130, 140, 22);
            ks_port_frame++;
            ks_menu_ext_frame();
            ks_button_images_draw();
            std::vector<drawn_box> boxes = drawn_boxes();
            const drawn_box *n = nullptr;
            for (const drawn_box &b : boxes)
                if (b.what == notice) n = &b;
            ASSERT_NE(n, nullptr) << "frame " << i;
            ASSERT_GT(boxes.size(), 1u) << "the page drew nothing";
            for (const drawn_box &b : boxes) {
                if (&b != n) {
                    EXPECT_FALSE(overlap(*n, b)) << b.what << " at " << b.x0 << "," << b.y0;
                }
            }
        }
    }
}

// A damaged save file is told on the screen for about eight seconds of frames
// that can draw it, with what became of it, and each one met is told: kept
// aside (the start-up load then goes on from a fresh file) or, with every
// name for it taken, left where it is. One line at the top, above the
// settings notice's, so the two never cover each other or the pages below.
TEST_F(MenuPages, ADamagedSaveIsToldOnTheScreen) {
    const struct {
        int taken;  // "game.sqlite.damaged-N" already there for N up to this
        const char *notice;
    } cases[] = {{0, "SAVE DATA DAMAGED: KEPT ASIDE, STARTING AFRESH"},
                 {1000, "SAVE DATA DAMAGED: NOTHING CAN BE SAVED"}};
    on_page(2);
    ppgScrList.tex = &ppgScrTex;
    g_settings_unsaved = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.notice);
        for (int n = 1; n <= c.taken; n++) ks_fx_write_file(db + ".damaged-" + std::to_string(n), "earlier");
        ks_fx_write_file(db, std::string(4096, 'x'));
        frame();
        EXPECT_EQ(find_text(c.notice), nullptr);
        testing::internal::CaptureStderr();
        ks_save_restart();
        ks_save_startup();
        testing::internal::GetCapturedStderr();
        int shown = 0;
        for (int i = 0; i < 500; i++) {
            frame();
            const text_draw *t = find_text(c.notice);
            if (!t) continue;
            shown++;
            EXPECT_EQ(t->x, 192 - 4 * (int)strlen(c.notice));
            EXPECT_EQ(t->y, 0);
            const text_draw *settings = find_text("SETTINGS CANNOT BE SAVED");
            if (settings) {
                EXPECT_GE(settings->y, t->y + 8);
            }
        }
        EXPECT_EQ(shown, 480);
    }
}

// A save file a newer version of the program wrote is left as it is and
// nothing is saved into it: told on the screen like a damaged one, on the
// save line, each time the game meets it. A settings file of a newer version
// is told once, on the settings line (nothing changed is kept either).
TEST_F(MenuPages, AFileOfANewerVersionIsToldOnTheScreen) {
    const struct {
        const char *what;
        std::string file;
        const char *notice;
        int y, frames;
    } cases[] = {
        {"save", db, "SAVE DATA FROM A NEWER VERSION: NOT SAVED", 0, 480},
        {"settings", dir + "/config/host.sqlite", "SETTINGS FROM A NEWER VERSION: NOT SAVED", KS_SETTINGS_NOTICE_Y,
         240},
    };
    on_page(2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ks_fx_sql(c.file, "CREATE TABLE kept (x INTEGER); PRAGMA user_version=2"), 0);
        frame();
        EXPECT_EQ(find_text(c.notice), nullptr);
        testing::internal::CaptureStderr();
        if (c.file == db) {
            ks_save_restart();
            ks_save_startup();
        } else {
            sqlite3 *conn = nullptr;
            EXPECT_EQ(ks_store_read_open(c.file.c_str(), "CREATE TABLE IF NOT EXISTS kept (x INTEGER);", &conn), -1);
        }
        EXPECT_NE(testing::internal::GetCapturedStderr().find(" was written by a newer version"), std::string::npos);
        int shown = 0;
        for (int i = 0; i < 500; i++) {
            frame();
            const text_draw *t = find_text(c.notice);
            if (!t) continue;
            shown++;
            EXPECT_EQ(t->x, 192 - 4 * (int)strlen(c.notice));
            EXPECT_EQ(t->y, c.y);
        }
        EXPECT_EQ(shown, c.frames);
        EXPECT_EQ(ks_fx_sql_int(c.file, "PRAGMA user_version"), 2);
    }
}

class LanguageQuestion : public MenuPages {
protected:
    void SetUp() override {
        MenuPages::SetUp();
        on_page(9);
        g_lang_asking = 1;
    }
};

TEST_F(LanguageQuestion, GamepadAHeldFromBeforeMustBePressedAgain) {
    g_pad_a = 1;
    frame();
    EXPECT_NE(find_text("SWITCH TO JAPANESE."), nullptr);
    EXPECT_EQ(g_input_block, 1);
    frame();
    EXPECT_TRUE(fake_calls_of("ks_language_ask_accept").empty());
    g_pad_a = 0;
    frame();
    g_pad_a = 1;
    frame();
    EXPECT_EQ(g_calls.size() >= 2 ? std::vector<std::string>(g_calls.begin(), g_calls.begin() + 2)
                                  : g_calls,
              (std::vector<std::string>{"ks_language_ask_accept", "SE_selected"}));
    // Accepted: the question stays up until the restart.
    EXPECT_NE(find_text("THE GAME WILL RESTART."), nullptr);
}

TEST_F(LanguageQuestion, DrawsTheQuestion) {
    g_lang_asking = 0;
    frame();
    std::vector<std::string> lines = drawn_lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"120 88 6 SWITCH TO ENGLISH.", "104 102 6 THE GAME WILL RESTART.",
                                               "144 116 6 IS THIS OK ?", "104 138 6 YES: ",
                                               "160 138 6 (Z)   NO:", "256 138 6 (X)"}));
}

TEST_F(LanguageQuestion, KeysAnswer) {
    struct {
        const char *what;
        std::initializer_list<int> keys;
        bool pad_b;
        bool accepted;
    } cases[] = {{"N (binding 7)", {KEY_X}, false, false},
                 {"Escape", {ESCAPE}, false, false},
                 {"gamepad B", {}, true, false},
                 {"Y (binding 6)", {KEY_Z}, false, true}};
    for (auto &c : cases) {
        g_lang_asking = 1;
        g_lang_restart = 0;
        g_pad_b = 0;
        frame();  // primes
        g_pad_b = c.pad_b;
        frame(c.keys);
        if (c.accepted) {
            EXPECT_EQ(fake_calls_of("ks_language_ask_accept").size(), 1u) << c.what;
            continue;
        }
        EXPECT_EQ(g_calls, (std::vector<std::string>{"SE_selected", "ks_language_ask_close"})) << c.what;
        EXPECT_TRUE(g_texts.empty()) << c.what;
        EXPECT_EQ(g_lang_asking, -1);
        g_pad_b = 0;
        frame();
        EXPECT_EQ(g_input_block, 0) << c.what;
    }
}

// NO answered by a key or gamepad B held down for a while, as a person
// presses it: the key is also the Game Option page's cancel, so the game
// must not see it until it is let go, or the page would back out too.
TEST_F(LanguageQuestion, TheAnsweringKeyHeldOnStaysBlockedUntilReleased) {
    struct {
        const char *what;
        std::initializer_list<int> keys;
        bool pad_b;
    } cases[] = {{"N (binding 7)", {KEY_X}, false}, {"Escape", {ESCAPE}, false}, {"gamepad B", {}, true},
                 {"N with gamepad B", {KEY_X}, true}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        g_lang_asking = 1;
        g_pad_b = 0;
        frame();  // primes
        g_pad_b = c.pad_b;
        for (int f = 0; f < 6; f++) {
            frame(c.keys);
            EXPECT_EQ(g_lang_asking, -1);
            EXPECT_EQ(g_input_block, 1) << "held frame " << f;
        }
        // The key let go first, gamepad B still down: still blocked.
        if (c.pad_b && c.keys.size()) {
            frame();
            EXPECT_EQ(g_input_block, 1);
        }
        g_pad_b = 0;
        frame();
        EXPECT_EQ(g_input_block, 0);
    }
}

TEST_F(LanguageQuestion, LeavingTheGameOptionPageCloses) {
    frame();
    on_page(10);
    frame();
    EXPECT_EQ(fake_calls_of("ks_language_ask_close").size(), 1u);
    EXPECT_EQ(find_text("IS THIS OK ?"), nullptr);
}

}  // namespace
