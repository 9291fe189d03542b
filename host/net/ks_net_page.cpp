// The NETWORK page: host a match, pick a game from the LAN lobby, type and
// call an address, choose the input delay. It stands over the main menu while
// open, remembers the address and the delay in the host settings and closes
// itself at the first frame of a network game. Nothing here is game state.
#include "net/ks_net_page.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "ks_display.h"
#include "ks_input.h"
#include "ks_sections.h"
#include "ks_video.h"
#include "net/ks_lobby.h"
#include "net/ks_net.h"
#include "sc_sub.h"
#include "sound.h"
#include "store/ks_store.h"
#include "store/ks_sysmsg.h"

// Runs the page as a small state machine held in one static record, s_pg. A nonzero flag to
// ks_net_page resets that record and opens the page; each later call with 0 runs one frame. A
// frame polls the lobby, turns the pads into newly pressed bits, hands them to the handler of the
// current mode and then draws from the same record. Typed characters arrive between frames through
// ks_net_page_text and edit the address directly. Window, keyboard and touch access goes through a
// replaceable table of functions, so the handlers call no SDL themselves.
enum { PAGE_MENU, PAGE_ADDRESS, PAGE_HOSTING, PAGE_CALLING, PAGE_LOBBY };
enum { ROW_HOST, ROW_LOBBY, ROW_JOIN, ROW_ADDRESS, ROW_DELAY, ROW_EXIT, ROWS };
enum {
    PAD_UP = 0x01,
    PAD_DOWN = 0x02,
    PAD_LEFT = 0x04,
    PAD_RIGHT = 0x08,
    PAD_A = 0x100,
    PAD_B = 0x200,
    // The six bits above joined together: 0x0F for the directions and 0x300 for A and B. A button
    // added to the page has to be added here too, or pad_edges will not let it select player 1.
    PAD_USED = 0x30F,
};
enum {
    GAME_PORT = 33133,
    ADDRESS_MAX = 46,
    MESSAGE_FRAMES = 180,
    // The KEY_ values are SDL scancodes, used as indexes into the array of SDL_GetKeyboardState;
    // SDL keycodes would not fit here.
    KEY_RETURN = 40,
    KEY_BACKSPACE = 42,
    KEY_KP_ENTER = 88,
    MAX_FINGERS = 64,
    TEXT_MAX = 63,
};

// The order is the order in which UP and DOWN step through the letters. change_letter writes the
// first ('0') and the last ('-') as literals, so a change at either end must be made there as
// well.
static const char LETTERS[] = "0123456789.:abcdefghijklmnopqrstuvwxyz-";
static const int LETTER_COUNT = (int)sizeof LETTERS - 1;
static const char *const ROW_LABELS[ROWS] = {"HOST MATCH", "LOBBY", "JOIN MATCH", "ADDRESS", "INPUT DELAY", "EXIT"};
static const int ROW_Y[ROWS] = {48, 64, 84, 104, 120, 148};

struct net_page_state {
    int32_t open;
    int32_t mode;
    int32_t row;
    int32_t blink;
    char address[ADDRESS_MAX + 1];
    // Runs from 0 to the address length inclusive; at the length it stands behind the last letter,
    // where a letter is appended.
    int32_t cursor;
    int32_t delay;
    char local_address[64];
    char message[96];
    int32_t message_frames;
    int32_t text_input_on;
    int32_t lobby_row;
    // Chooses where run_waiting returns when a call ends without a game: 1 for the lobby, 0 for
    // the menu.
    int32_t from_lobby;
};

static net_page_state s_pg KS_PORT_BSS;
// 1 while a finger rests on the game picture, so that take_tap acts once for each touch and not on
// every frame.
static KS_PORT_BSS int32_t held;
static KS_PORT_BSS uint8_t prev_enter;
static KS_PORT_BSS uint8_t prev_back;
// Text arrived since the last frame. A key that types also presses whatever
// pad button it is bound to (Z and X are A and B by default): in the address
// its press is the character alone.
static KS_PORT_BSS uint8_t typed;

// --- the platform's services -------------------------------------------------

static int sdl_has_window(void) { return ks_video_window() != nullptr; }

static int sdl_key_down(int scancode) {
    int n = 0;
    const bool *keys = SDL_GetKeyboardState(&n);
    return keys && scancode >= 0 && scancode < n && keys[scancode];
}

static void sdl_text_input(int on) {
    SDL_Window *w = ks_video_window();
    if (!w) return;
    if (on)
        SDL_StartTextInput(w);
    else
        SDL_StopTextInput(w);
}

static int sdl_window_size(int *w, int *h) {
    SDL_Window *win = ks_video_window();
    if (!win || !SDL_GetWindowSizeInPixels(win, w, h)) return -1;
    return 0;
}

// n counts across all devices, so max bounds the total and not the fingers of one device. SDL
// hands out both arrays as allocations the caller frees; the SDL_Finger entries belong to their
// array and are not freed one by one.
static int sdl_fingers(float *xy, int max) {
    int n = 0, devices = 0;
    SDL_TouchID *ids = SDL_GetTouchDevices(&devices);
    for (int d = 0; ids && d < devices && n < max; d++) {
        int count = 0;
        SDL_Finger **fingers = SDL_GetTouchFingers(ids[d], &count);
        for (int f = 0; fingers && f < count && n < max; f++, n++) {
            xy[2 * n] = fingers[f]->x;
            xy[2 * n + 1] = fingers[f]->y;
        }
        SDL_free(fingers);
    }
    SDL_free(ids);
    return n;
}

static const ks_net_page_seam SDL_SEAM = {sdl_has_window, sdl_key_down, sdl_text_input, sdl_window_size,
                                          sdl_fingers};
static KS_PORT_BSS const ks_net_page_seam *s_seam;

// Only the pointer is kept, so the table must stay alive for as long as the page uses it.
void ks_net_page_use_seam(const ks_net_page_seam *seam) { s_seam = seam; }
static const ks_net_page_seam *seam(void) { return s_seam ? s_seam : &SDL_SEAM; }

// --- small steps -------------------------------------------------------------

static void set_message(const char *text) {
    // The text goes through "%s" so that a percent sign in a status is printed as it stands.
    // Anything past 95 characters is cut.
    snprintf(s_pg.message, sizeof s_pg.message, "%s", text ? text : "");
    s_pg.message_frames = MESSAGE_FRAMES;
}

static void text_input_start(void) {
    // The flag is set only once a window has taken the request; without a window a later call can
    // try again.
    if (s_pg.text_input_on || !seam()->has_window()) return;
    seam()->text_input(1);
    s_pg.text_input_on = 1;
}

static void text_input_stop(void) {
    if (s_pg.text_input_on && seam()->has_window()) seam()->text_input(0);
    s_pg.text_input_on = 0;
}

static int address_length(void) { return (int)strlen(s_pg.address); }

// The position of c in the letter list; a byte outside it counts as the first.
static int letter_index(char c) {
    for (int i = 0; i < LETTER_COUNT; i++)
        if ((unsigned char)LETTERS[i] == (unsigned char)c) return i;
    return 0;
}

// The test for zero is needed because strchr also finds the terminator of the list.
static int is_letter(unsigned char c) { return c && strchr(LETTERS, c) != nullptr; }

// The newly pressed bits of player 1 when any used bit is among them, else
// those of player 2.
static int pad_edges(void) {
    // A bit counts when it is set in entry 0 and clear in entry 1: 0x101 after 0x001 gives 0x100,
    // a new A with UP merely held. The players are never merged within a frame.
    int p1 = PLsw[0][0] & ~PLsw[0][1];
    if (p1 & PAD_USED) return p1;
    return PLsw[1][0] & ~PLsw[1][1];
}

// Text input needs no stop here: the page closes this way only from the menu, and both ways from
// the address entry back to the menu have stopped it.
static void close_page(void) {
    s_pg.open = 0;
    ks_lobby_close();
}

// Stores and calls the address (the join of the menu, the entry and the lobby).
static void call_address(void) {
    if (!s_pg.address[0]) {
        set_message("TYPE THE OTHER MACHINE'S ADDRESS.");
        return;
    }
    // Stored before the call is tried, so an address that fails to connect is still there the next
    // time the page opens.
    ks_setting_write("net_address", s_pg.address);
    if (ks_net_join(s_pg.address) == 0)
        s_pg.mode = PAGE_CALLING;
    else
        set_message(ks_net_status());
}

// --- the menu ----------------------------------------------------------------

static void choose_row(void) {
    switch (s_pg.row) {
    case ROW_HOST:
        if (ks_net_host_delay(GAME_PORT, s_pg.delay) == 0)
            s_pg.mode = PAGE_HOSTING;
        else
            set_message(ks_net_status());
        break;
    case ROW_LOBBY:
        s_pg.mode = PAGE_LOBBY;
        s_pg.lobby_row = 0;
        break;
    case ROW_JOIN:
        s_pg.from_lobby = 0;
        call_address();
        break;
    case ROW_ADDRESS:
        s_pg.mode = PAGE_ADDRESS;
        s_pg.cursor = address_length();
        text_input_start();
        break;
    case ROW_EXIT: close_page(); break;
    // A on the INPUT DELAY row lands here and changes nothing; that row answers only to LEFT and
    // RIGHT.
    default: break;
    }
}

// Answers 1 when the page closed.
static int run_menu(int sw) {
    if (sw & PAD_UP) {
        // ROWS is added first because the remainder of a negative number is negative in C++: row 0
        // becomes (0 + 5) % 6 = 5, the last row.
        s_pg.row = (s_pg.row + ROWS - 1) % ROWS;
        SE_cursor_move();
    } else if (sw & PAD_DOWN) {
        s_pg.row = (s_pg.row + 1) % ROWS;
        SE_cursor_move();
    } else if ((sw & (PAD_LEFT | PAD_RIGHT)) && s_pg.row == ROW_DELAY) {
        // The delay wraps within 0 to 6: LEFT at 0 gives 6 and RIGHT at 6 gives 0. One digit is
        // therefore enough for the setting, which is how open_page reads it.
        s_pg.delay = (sw & PAD_LEFT) ? (s_pg.delay + 6) % 7 : (s_pg.delay + 1) % 7;
        char text[8];
        snprintf(text, sizeof text, "%d", s_pg.delay);
        ks_setting_write("net_delay", text);
        SE_dir_cursor_move();
    } else if (sw & PAD_B) {
        SE_selected();
        close_page();
    } else if (sw & PAD_A) {
        SE_selected();
        choose_row();
    }
    return !s_pg.open;
}

// --- the address -------------------------------------------------------------

static void rub_out(void) {
    int n = address_length();
    if (s_pg.cursor <= 0 || s_pg.cursor > n) return;
    // The tail moves with its terminator, hence the + 1. With "1.25" and the cursor at 2, the
    // three bytes "25" and the zero move down by one, leaving "125" and the cursor at 1.
    memmove(s_pg.address + s_pg.cursor - 1, s_pg.address + s_pg.cursor, (size_t)(n - s_pg.cursor + 1));
    s_pg.cursor--;
}

static void call_from_entry(void) {
    SE_selected();
    // The mode goes back to the menu before the call, so an empty or refused address shows its
    // message there; a call that starts replaces the mode with PAGE_CALLING.
    s_pg.mode = PAGE_MENU;
    text_input_stop();
    s_pg.from_lobby = 0;
    call_address();
}

static void insert_letter(char c) {
    int n = address_length();
    // A full address of 46 characters takes no more: with 45, the new letter and the moved
    // terminator just fill the 47 bytes.
    if (n >= ADDRESS_MAX || s_pg.cursor < 0 || s_pg.cursor > n) return;
    memmove(s_pg.address + s_pg.cursor + 1, s_pg.address + s_pg.cursor, (size_t)(n - s_pg.cursor + 1));
    s_pg.address[s_pg.cursor++] = c;
}

static void change_letter(int up) {
    int n = address_length();
    if (s_pg.cursor >= n) {
        if (n < ADDRESS_MAX) {
            // Behind the last letter UP appends '0' and DOWN appends '-'. The cursor stays where
            // it is and so now stands on the new letter, which the next press steps on.
            s_pg.address[n] = up ? '0' : '-';
            s_pg.address[n + 1] = 0;
        }
    } else {
        int i = letter_index(s_pg.address[s_pg.cursor]);
        i = up ? (i + 1) % LETTER_COUNT : (i + LETTER_COUNT - 1) % LETTER_COUNT;
        s_pg.address[s_pg.cursor] = LETTERS[i];
    }
    SE_cursor_move();
}

static void run_address(int sw) {
    uint8_t back = (uint8_t)(seam()->key_down(KEY_BACKSPACE) != 0);
    uint8_t enter = (uint8_t)(seam()->key_down(KEY_RETURN) || seam()->key_down(KEY_KP_ENTER));
    int new_back = back && !prev_back;
    int new_enter = enter && !prev_enter;
    // Both key states are saved before any branch, whichever one is taken; otherwise a key held
    // down would act again on the next frame.
    prev_back = back;
    prev_enter = enter;
    if (new_enter) {
        // With both keys new in the same frame the rub-out wins, and the call needs another press
        // of Enter. At cursor 0 there is nothing to rub out, so the call goes ahead.
        if (new_back && s_pg.cursor > 0)
            rub_out();
        else
            call_from_entry();
    } else if (new_back && s_pg.cursor > 0) {
        rub_out();
    } else if (sw & (PAD_UP | PAD_DOWN)) {
        change_letter(sw & PAD_UP);
    } else if (sw & PAD_LEFT) {
        if (s_pg.cursor > 0) {
            s_pg.cursor--;
            SE_cursor_move();
        }
    } else if (sw & PAD_RIGHT) {
        if (s_pg.cursor < address_length()) {
            s_pg.cursor++;
            SE_cursor_move();
        }
    } else if (sw & PAD_A) {
        call_from_entry();
    } else if (sw & PAD_B) {
        // B rubs out to the left until the cursor reaches 0 and only then leaves the entry, even
        // if letters remain to its right. Leaving this way keeps the address in s_pg but does not
        // store it.
        if (s_pg.cursor > 0) {
            rub_out();
            SE_dir_cursor_move();
        } else {
            SE_selected();
            s_pg.mode = PAGE_MENU;
            text_input_stop();
        }
    }
}

void ks_net_page_text(const char *text) {
    if (!text || !s_pg.open || s_pg.mode != PAGE_ADDRESS) return;
    // Set even when no character is accepted, since the key behind the text may still be bound to
    // a pad button.
    if (text[0]) typed = 1;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        unsigned char c = *p;
        // The letter list holds lower case only, so capitals are folded before the test: "A_b"
        // enters "ab".
        if (c >= 'A' && c <= 'Z') c = (unsigned char)(c - 'A' + 'a');
        if (is_letter(c)) insert_letter((char)c);
    }
}

// --- waiting -----------------------------------------------------------------

static void run_waiting(int sw) {
    // ks_net_page has already dealt with a game that started, so an end of the waiting seen here
    // means that none did; the status text tells why.
    if (!ks_net_waiting()) {
        set_message(ks_net_status());
        s_pg.mode = s_pg.from_lobby ? PAGE_LOBBY : PAGE_MENU;
    } else if (sw & PAD_B) {
        SE_selected();
        ks_net_stop();
        // Cancelling goes to the menu even for a call made from the lobby.
        s_pg.mode = PAGE_MENU;
    }
}

// --- the lobby ---------------------------------------------------------------

static void join_row(int i) {
    s_pg.from_lobby = 1;
    s_pg.lobby_row = i;
    // The lobby writes straight into the page's address, replacing what was typed, and
    // call_address then stores it like a typed one.
    if (ks_lobby_address(i, s_pg.address, sizeof s_pg.address) != 0) {
        set_message("THAT GAME IS GONE.");
        return;
    }
    s_pg.cursor = address_length();
    call_address();
}

// Answers 1 when a new tap joined an entry.
static int take_tap(int entries) {
    int w = 0, h = 0;
    if (seam()->window_size(&w, &h) != 0 || w <= 0 || h <= 0) {
        held = 0;
        return 0;
    }
    // The game picture: the largest rectangle of the display aspect in the
    // window, centred.
    double rx = 0, ry = 0, rw = w, rh = h;
    double aspect = ks_display_aspect();
    if (aspect > 0) {
        // A window wider than the picture has bars at the sides: 1920 x 1080 with an aspect of 4/3
        // gives rw = 1440 and rx = 240. Otherwise the bars are above and below.
        if ((double)w / h > aspect) {
            rw = h * aspect;
            rx = (w - rw) / 2;
        } else {
            rh = w / aspect;
            ry = (h - rh) / 2;
        }
    }
    float xy[2 * MAX_FINGERS];
    int count = seam()->fingers(xy, MAX_FINGERS);
    int found = 0;
    double px = 0, py = 0;
    for (int i = 0; i < count && !found; i++) {
        px = xy[2 * i] * (double)w;
        py = xy[2 * i + 1] * (double)h;
        found = px >= rx && px < rx + rw && py >= ry && py < ry + rh;
    }
    if (!found) {
        held = 0;
        return 0;
    }
    if (held) return 0;  // a resting finger is not a new tap
    // Set before the rows are tested, so a finger that lands beside the entries cannot slide onto
    // one and join it.
    held = 1;
    // Converts to the 384 x 224 coordinates the page draws in: px = 960 in the example above gives
    // (960 - 240) * 384 / 1440 = 192.
    double sx = (px - rx) * 384 / rw, sy = (py - ry) * 224 / rh;
    if (sx < 32 || sx > 368) return 0;
    for (int i = 0; i < entries; i++) {
        // Entry i is drawn at y = 56 + 16 * i and takes taps from 4 above to 14 below that.
        // Neighbouring bands overlap by 2, where the upper entry wins: 69 lies in both 0 and 1 and
        // joins 0.
        if (sy >= 56 + 16 * i - 4 && sy < 56 + 16 * i + 14) {
            SE_selected();
            join_row(i);
            return 1;
        }
    }
    return 0;
}

static void run_lobby(int sw) {
    int n = ks_lobby_count();
    if (n == 0)
        held = 0;
    else if (take_tap(n))
        return;
    if ((sw & PAD_UP) && n > 0) {
        s_pg.lobby_row = (s_pg.lobby_row + n - 1) % n;
        SE_cursor_move();
    } else if ((sw & PAD_DOWN) && n > 0) {
        s_pg.lobby_row = (s_pg.lobby_row + 1) % n;
        SE_cursor_move();
    } else if (sw & PAD_B) {
        SE_selected();
        s_pg.mode = PAGE_MENU;
    } else if (sw & PAD_A) {
        SE_selected();
        if (n > 0) join_row(s_pg.lobby_row);
    }
}

// --- drawing -----------------------------------------------------------------

// Draws text in capitals, cut to 63 characters.
static void put(int x, int y, int atr, const char *text, float scale = 1.0f, int gr = 0) {
    char up[TEXT_MAX + 1];
    int n = 0;
    for (; text[n] && n < TEXT_MAX; n++) {
        unsigned char c = (unsigned char)text[n];
        up[n] = (char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    up[n] = 0;
    SSPutStr_Bigger((u16)x, (u16)y, (u8)atr, up, scale, (u16)gr, 1);
}

// A message too long to centre (a status text with a long address) starts
// at the screen's left edge rather than wrapping round through the font's
// unsigned x.
static void put_centred(int y, int atr, const char *text) {
    int n = (int)strnlen(text, TEXT_MAX);
    // The line is 48 characters of 8 units, so each missing character moves the start by 4: 18
    // characters start at 120.
    int x = (48 - n) * 4;
    put(x < 0 ? 0 : x, y, atr, text);
}

static void draw_lobby(void) {
    int n = ks_lobby_count();
    // The list can shrink between frames, so the chosen row is pulled back to the last entry, or
    // to 0 for an empty list.
    if (s_pg.lobby_row >= n) s_pg.lobby_row = n > 0 ? n - 1 : 0;
    if (n == 0) {
        // Bit 4 of the frame counter shows the text for 16 frames and hides it for 16.
        if (s_pg.blink & 16) put(120, 96, 4, "LOOKING FOR A GAME");
    } else {
        for (int i = 0; i < n; i++) {
            char text[32];
            if (ks_lobby_address(i, text, sizeof text) == 0) put(48, 56 + 16 * i, i == s_pg.lobby_row ? 4 : 9, text);
        }
    }
    if (s_pg.message_frames > 0) put_centred(188, 4, s_pg.message);
    put(124, 208, 9, "A: JOIN   B: BACK");
}

static void draw_rows(void) {
    for (int i = 0; i < ROWS; i++) {
        // The ADDRESS row stays lit while the address is edited; while hosting or calling no row
        // is lit.
        int lit = (s_pg.mode == PAGE_MENU && s_pg.row == i) || (s_pg.mode == PAGE_ADDRESS && i == ROW_ADDRESS);
        put(64, ROW_Y[i], lit ? 4 : 6, ROW_LABELS[i]);
    }
    char text[32];
    int n = ks_lobby_count();
    if (n > 0)
        snprintf(text, sizeof text, "%d", n);
    else
        snprintf(text, sizeof text, "-");
    put(176, ROW_Y[ROW_LOBBY], 9, text);
    put(176, ROW_Y[ROW_ADDRESS], 9, s_pg.address[0] ? s_pg.address : "-");
    snprintf(text, sizeof text, "%d FRAME%s", s_pg.delay, s_pg.delay == 1 ? "" : "S");
    put(176, ROW_Y[ROW_DELAY], 9, text);
}

static void draw_page(void) {
    // Only the drawing is skipped; the frame's input has already been handled.
    if (No_Trans) return;
    xb_ToneDownCopy(232, 2);
    Akaobi();
    put(136, 22, 9, s_pg.mode == PAGE_LOBBY ? "LOBBY" : "NETWORK", 1.5f, 2);
    if (s_pg.mode == PAGE_LOBBY) {
        draw_lobby();
        return;
    }
    draw_rows();
    char text[128];
    switch (s_pg.mode) {
    case PAGE_MENU:
        if (s_pg.message_frames > 0) put_centred(188, 4, s_pg.message);
        put(116, 208, 9, "A: SELECT   B: BACK");
        break;
    case PAGE_ADDRESS:
        // The mark moves 8 units per letter from x = 176, where draw_rows starts the address, and
        // must follow if that column moves.
        if (s_pg.blink & 8) put(176 + 8 * s_pg.cursor, 110, 4, "_");
        put(56, 188, 9, "UP/DOWN: LETTER   LEFT/RIGHT: MOVE");
        put(112, 204, 9, "A: CALL   B: RUB OUT");
        break;
    case PAGE_HOSTING:
        if (s_pg.blink & 16) put(112, 172, 4, "WAITING FOR A PLAYER");
        snprintf(text, sizeof text, "THIS MACHINE: %s  PORT %d", s_pg.local_address, GAME_PORT);
        put_centred(188, 9, text);
        put(156, 208, 9, "B: CANCEL");
        break;
    case PAGE_CALLING:
        snprintf(text, sizeof text, "CALLING %s", s_pg.address);
        if (s_pg.blink & 16) put_centred(180, 4, text);
        put(156, 208, 9, "B: CANCEL");
        break;
    default: break;
    }
}

// --- the page ----------------------------------------------------------------

static void open_page(void) {
    memset(&s_pg, 0, sizeof s_pg);
    typed = 0;
    s_pg.open = 1;
    s_pg.delay = 2;
    // A failed read may not leave a usable string, so the address is emptied explicitly.
    if (ks_setting_read("net_address", s_pg.address, sizeof s_pg.address) != 0) s_pg.address[0] = 0;
    char delay[8];
    // Only the first character counts, and one outside '0' to '6' keeps the default of 2.
    if (ks_setting_read("net_delay", delay, sizeof delay) == 0 && delay[0] >= '0' && delay[0] <= '6')
        s_pg.delay = delay[0] - '0';
    ks_net_local_address(s_pg.local_address, sizeof s_pg.local_address);
}

int ks_net_page(int flag) {
    if (flag) {
        open_page();
        return 1;
    }
    ks_net_at_menu();
    if (!s_pg.open) return 0;
    // Checked before any input or drawing, so the page is gone from the first frame that finds a
    // game running. Text input is stopped too, as the page may still be in the address entry.
    if (ks_net_active() == 1) {
        s_pg.open = 0;
        text_input_stop();
        ks_lobby_close();
        return 0;
    }
    // Polled in every mode, because the menu shows the number of games found as well.
    ks_lobby_poll(0, GAME_PORT);
    s_pg.blink++;
    if (s_pg.message_frames > 0) s_pg.message_frames--;
    int sw = pad_edges();
    // Drops the pad bits of a frame in which text arrived. Enter and Backspace still work, since
    // run_address reads them as keys.
    if (typed && s_pg.mode == PAGE_ADDRESS) sw = 0;
    typed = 0;
    switch (s_pg.mode) {
    case PAGE_MENU:
        // The page closed in this frame: it is not drawn again, but the answer is still 1, and the
        // next call answers 0.
        if (run_menu(sw)) return 1;
        break;
    case PAGE_ADDRESS: run_address(sw); break;
    case PAGE_HOSTING:
    case PAGE_CALLING: run_waiting(sw); break;
    case PAGE_LOBBY: run_lobby(sw); break;
    default: break;
    }
    draw_page();
    return 1;
}
