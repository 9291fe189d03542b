// The port's pages over the game's menus: the keyboard configuration page,
// the question before a language change, and the status line after a network
// game. While one of them has the player's attention the game sees idle pads.
#include "store/ks_menu_ext.h"

#include <stdlib.h>
#include <string.h>

#include "Game.h"
#include "TASK.h"
#include "eff61.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_sections.h"
#include "net/ks_net.h"
#include "sc_sub.h"
#include "sound.h"
#include "store/ks_language.h"
#include "store/ks_page_input.h"
#include "store/ks_store.h"
#include "store/ks_store_db.h"
#include "store/ks_sysmsg.h"

namespace {

enum {
    SC_RETURN = 40,
    SC_ESCAPE = 41,
    SC_F1 = 58,
    SC_RIGHT = 79,
    SC_LEFT = 80,
    SC_DOWN = 81,
    SC_UP = 82,
    SC_KP_ENTER = 88,
};
enum { MENU_TASK = 3, PAGE_GAME_OPTION = 9, PAGE_BUTTON_CONFIG = 10, STEP_RUNNING = 3 };
enum { BINDINGS = 14, ROW_DEFAULT = 14, ROW_EXIT = 15, ROWS = 16, LEFT_ROWS = 6 };
enum { BINDING_YES = 6, BINDING_NO = 7, KEY_NAME_MAX = 15, BANNER_COUNT_MAX = 159, BLINK_BIT = 16 };
enum { ATR_HIGHLIGHT = 4, ATR_NORMAL = 6, ATR_HELP = 9 };
// The settings notice stays about four seconds.
enum { NOTICE_FRAMES = 240 };
const char k_unsaved[] = "SETTINGS CANNOT BE SAVED";
const char k_settings_newer[] = "SETTINGS FROM A NEWER VERSION: NOT SAVED";
// A damaged save file is told for about eight seconds, on the top line,
// above the settings notice and the title band.
enum { SAVE_NOTICE_FRAMES = 480, SAVE_NOTICE_Y = 0 };
const char k_save_aside[] = "SAVE DATA DAMAGED: KEPT ASIDE, STARTING AFRESH";
const char k_save_left[] = "SAVE DATA DAMAGED: NOTHING CAN BE SAVED";
const char k_save_newer[] = "SAVE DATA FROM A NEWER VERSION: NOT SAVED";

// Cursor moves by row: up, down, left or right.
const uint8_t k_moves[ROWS][3] = {
    {14, 1, 6}, {0, 2, 7},  {1, 3, 8},  {2, 4, 9},   {3, 5, 10},  {4, 14, 11}, {15, 7, 0},  {6, 8, 1},
    {7, 9, 2},  {8, 10, 3}, {9, 11, 4}, {10, 12, 5}, {11, 13, 5}, {12, 15, 5}, {5, 0, 15}, {13, 6, 14},
};

}  // namespace

static KS_PORT_BSS int32_t s_open;
static KS_PORT_BSS int32_t s_row;
static KS_PORT_BSS int32_t s_waiting;
static KS_PORT_BSS int32_t s_hold;
// After the language question was cancelled: gamepad B, the game's own
// cancel, stays blocked until it is released.
static KS_PORT_BSS int32_t s_pad_hold;
static KS_PORT_BSS uint8_t s_prev[KS_PAGE_SCANCODES];
static KS_PORT_BSS uint8_t s_keys[KS_PAGE_SCANCODES];
static KS_PORT_BSS uint32_t s_frames;
static KS_PORT_BSS int32_t s_primed;
static KS_PORT_BSS int32_t s_pad_a_prev;
static KS_PORT_BSS int32_t s_pad_b_prev;
static KS_PORT_BSS int32_t s_notice_left;
static KS_PORT_BSS int32_t s_notice_given;
static KS_PORT_BSS const char *s_notice_text;
static KS_PORT_BSS int32_t s_save_notice_left;
static KS_PORT_BSS int32_t s_saves_aside_told;
static KS_PORT_BSS int32_t s_saves_left_told;
static KS_PORT_BSS int32_t s_saves_newer_told;
static KS_PORT_BSS const char *s_save_outcome;

void ks_menu_ext_init(void) {
    for (int half = 0; half < 2; half++) {
        Menu_Letter_Data[half][6] = "NETWORK";
        Menu_Letter_Data[half][7] = "EXIT GAME";
    }
}

static int on_menu_page(int page) {
    const _TASK *t = &task[MENU_TASK];
    return t->condition != 0 && t->r_no[0] == 0 && t->r_no[1] == page && t->r_no[2] == STEP_RUNNING;
}

// The game's BUTTON CONFIG. pages by the menu task's three routine numbers
// while the page runs: the option menu's, the fight's pause menu's and the
// training menu's. The keyboard page opens over each of them.
static const uint8_t k_button_config_pages[][3] = {{0, PAGE_BUTTON_CONFIG, STEP_RUNNING}, {1, 2, 1}, {7, 5, 1}};

static int on_button_config_page(void) {
    const _TASK *t = &task[MENU_TASK];
    if (t->condition == 0) return 0;
    for (const auto &at : k_button_config_pages)
        if (t->r_no[0] == at[0] && t->r_no[1] == at[1] && t->r_no[2] == at[2]) return 1;
    return 0;
}

static int pressed(uint32_t sc) { return sc >= 1 && sc < KS_PAGE_SCANCODES && s_keys[sc] && !s_prev[sc]; }

static int any_key_down(void) {
    for (int sc = 0; sc < KS_PAGE_SCANCODES; sc++)
        if (s_keys[sc]) return 1;
    return 0;
}

// KS_KEYPAGE names the host frame on which the page opens by itself.
static int keypage_frame_now(void) {
    const char *v = getenv("KS_KEYPAGE");
    if (!v || !*v) return 0;
    char *end = nullptr;
    long long frame = strtoll(v, &end, 10);
    return *end == 0 && frame == (long long)ks_port_frame;
}

static void close_page(void) {
    s_open = 0;
    s_waiting = 0;
    s_hold = 1;
}

static void bind_key(uint32_t sc) {
    if (sc == SC_ESCAPE) {
        s_waiting = 0;
        SE_dir_cursor_move();
    } else if (sc != SC_F1) {
        ks_keys_set(s_row, sc);
        ks_keys_save();
        s_waiting = 0;
        SE_selected();
    }
}

static void handle_key(uint32_t sc) {
    if (s_waiting) {
        bind_key(sc);
        return;
    }
    if (sc == SC_RETURN || sc == SC_KP_ENTER) {
        SE_selected();
        if (s_row == ROW_EXIT) {
            close_page();
        } else if (s_row == ROW_DEFAULT) {
            ks_keys_default();
            ks_keys_save();
        } else {
            s_waiting = 1;
        }
    } else if (sc == SC_ESCAPE || sc == SC_F1) {
        SE_selected();
        close_page();
    } else if (sc == SC_UP || sc == SC_DOWN || sc == SC_LEFT || sc == SC_RIGHT) {
        int dir = sc == SC_UP ? 0 : sc == SC_DOWN ? 1 : 2;
        s_row = k_moves[s_row][dir];
        SE_cursor_move();
    }
}

static void draw_binding(int r) {
    int left = r < LEFT_ROWS;
    int32_t y = 50 + 16 * (left ? r : r - LEFT_ROWS);
    int on = r == s_row;
    ks_page_text(left ? 24 : 192, y, on ? ATR_HIGHLIGHT : ATR_NORMAL, ks_keys_label(r));
    int32_t x = left ? 80 : 272;
    if (s_waiting && on) {
        if (s_frames & BLINK_BIT) ks_page_text(x, y, ATR_HIGHLIGHT, "PRESS A KEY");
        return;
    }
    const char *name = ks_page_key_name(ks_keys_get(r));
    char text[KEY_NAME_MAX + 1];
    strncpy(text, name && name[0] ? name : "NONE", KEY_NAME_MAX);
    text[KEY_NAME_MAX] = 0;
    ks_page_text(x, y, on ? ATR_HIGHLIGHT : ATR_HELP, text);
}

static void draw_page(void) {
    ks_page_backdrop();
    ks_page_text_at(88, 22, ATR_HELP, "KEYBOARD CONFIG", 1.5f, 2, 1);
    for (int r = 0; r < BINDINGS; r++) draw_binding(r);
    ks_page_text(24, 186, s_row == ROW_DEFAULT ? ATR_HIGHLIGHT : ATR_NORMAL, "DEFAULT SETTING");
    ks_page_text(192, 186, s_row == ROW_EXIT ? ATR_HIGHLIGHT : ATR_NORMAL, "EXIT");
    if (s_waiting) ks_page_text(148, 208, ATR_HELP, "ESC: CANCEL");
    else ks_page_text(92, 208, ATR_HELP, "ENTER: CHANGE   ESC: BACK");
}

static void keyboard_page(void) {
    if (!on_button_config_page()) {
        if (s_open) close_page();
        return;
    }
    if (!s_open) {
        ks_page_text(116, 214, ATR_HELP, "F1: KEYBOARD CONFIG");
        if ((pressed(SC_F1) && !ks_input_replaying()) || keypage_frame_now()) {
            s_open = 1;
            s_row = 0;
            s_waiting = 0;
            SE_selected();
        }
        return;
    }
    for (uint32_t sc = 1; sc < KS_PAGE_SCANCODES; sc++) {
        if (pressed(sc)) {
            handle_key(sc);
            break;
        }
    }
    if (s_open) draw_page();
}

static void status_banner(void) {
    if (!ppgScrList.tex || No_Trans) return;
    const char *text = ks_net_banner();
    if (!text) return;
    // Centred; a text too long to centre starts at the screen's left edge
    // rather than wrapping round through the font's unsigned x.
    int32_t len = (int32_t)strnlen(text, BANNER_COUNT_MAX);
    int32_t x = 192 - 4 * len;
    ks_page_text(x < 0 ? 0 : x, 196, ATR_HIGHLIGHT, text);
}

// A notice with frames left counts one down and stands centred at y.
static void notice_draw(int32_t *left, int32_t y, const char *text) {
    if (*left <= 0 || !ppgScrList.tex || No_Trans) return;
    (*left)--;
    ks_page_text(192 - 4 * (int32_t)strlen(text), y, ATR_HIGHLIGHT, text);
}

// The first failed settings write of the session, or a settings file of a
// newer version (never written, so nothing changed is kept), is said once on
// the screen; the log has every one.
static void settings_notice(void) {
    int newer = ks_settings_newer() > 0;
    if (!s_notice_given && (newer || ks_settings_unsaved() > 0)) {
        s_notice_given = 1;
        s_notice_left = NOTICE_FRAMES;
        s_notice_text = newer ? k_settings_newer : k_unsaved;
    }
    notice_draw(&s_notice_left, KS_SETTINGS_NOTICE_Y, s_notice_text);
}

// Each damaged save file met is told on the screen, with what became of it:
// kept aside (the game goes on with a fresh save file) or left in place; so
// is each time a save file of a newer version is left as it is.
static void saves_notice(void) {
    int32_t aside = ks_saves_kept_aside(), left = ks_saves_damaged_left(), newer = ks_saves_newer();
    if (aside > s_saves_aside_told || left > s_saves_left_told || newer > s_saves_newer_told) {
        s_save_outcome = left > s_saves_left_told    ? k_save_left
                         : newer > s_saves_newer_told ? k_save_newer
                                                      : k_save_aside;
        s_saves_aside_told = aside;
        s_saves_left_told = left;
        s_saves_newer_told = newer;
        s_save_notice_left = SAVE_NOTICE_FRAMES;
    }
    notice_draw(&s_save_notice_left, SAVE_NOTICE_Y, s_save_outcome);
}

static void draw_question(int asking) {
    ks_page_backdrop();
    if (asking == 1) ks_page_text(116, 88, ATR_NORMAL, "SWITCH TO JAPANESE.");
    else ks_page_text(120, 88, ATR_NORMAL, "SWITCH TO ENGLISH.");
    ks_page_text(104, 102, ATR_NORMAL, "THE GAME WILL RESTART.");
    ks_page_text(144, 116, ATR_NORMAL, "IS THIS OK ?");
    ks_page_yes_no(138);
}

static void language_question(void) {
    int asking = ks_language_asking();
    if (asking < 0) {
        s_primed = 0;
        return;
    }
    if (!on_menu_page(PAGE_GAME_OPTION)) {
        ks_language_ask_close();
        s_primed = 0;
        return;
    }
    int pad_a, pad_b;
    ks_page_pad_buttons(&pad_a, &pad_b);
    if (!s_primed) {
        s_primed = 1;
    } else {
        int yes = pressed(ks_keys_get(BINDING_YES)) || (pad_a && !s_pad_a_prev);
        int no = pressed(ks_keys_get(BINDING_NO)) || pressed(SC_ESCAPE) || (pad_b && !s_pad_b_prev);
        if (no) {
            SE_selected();
            ks_language_ask_close();
            // The answering key is also the Game Option page's cancel: held
            // on, it would back out of the page once the block lifts.
            s_hold = 1;
            s_pad_hold = 1;
            s_pad_a_prev = pad_a;
            s_pad_b_prev = pad_b;
            return;
        }
        if (yes && ks_language_ask_accept() == 0) SE_selected();
    }
    s_pad_a_prev = pad_a;
    s_pad_b_prev = pad_b;
    asking = ks_language_asking();
    if (asking >= 0) draw_question(asking);
}

static int pad_b_down(void) {
    int pad_a, pad_b;
    ks_page_pad_buttons(&pad_a, &pad_b);
    return pad_b;
}

// A closed page keeps the input blocked until what closed it is let go.
static int held_after_close(void) {
    if (s_hold && !any_key_down()) s_hold = 0;
    if (s_pad_hold && !pad_b_down()) s_pad_hold = 0;
    return s_hold || s_pad_hold;
}

static void input_block(void) {
    if (held_after_close()) {
        ks_input_block(1);
        return;
    }
    ks_input_block(s_open || ks_language_asking() >= 0 ? 1 : 0);
}

void ks_menu_ext_frame(void) {
    ks_page_keyboard(s_keys);
    s_frames++;
    keyboard_page();
    status_banner();
    language_question();
    settings_notice();
    saves_notice();
    input_block();
    memcpy(s_prev, s_keys, sizeof s_prev);
}
