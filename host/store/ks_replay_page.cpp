// The replay page: ten slots listed with their fighters and time of saving,
// picked by player 1 or player 2, asking before a replay is overwritten.
// Its state decides what the menu is answered, so it is game state: a
// rollback takes it back with the frames that changed it.
#include "store/ks_replay_page.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "ks_input.h"
#include "ks_sections.h"
#include "sound.h"
#include "store/ks_save.h"
#include "store/ks_sysmsg.h"

namespace {

// Runs a modal slot list one frame at a time. An opening call clears the state and reads every
// slot; each later call ticks the timers, takes new presses, changes the state and draws it.
// Saving over a used slot goes through a question first, and a finished save holds its message
// before the page answers 0. Slot contents are cached in s_rp, so drawing never touches the store.
// The opening call must come first, since the others rely on that cache.
enum { SLOTS = 10, FIGHTERS = 20 };
enum { SUB_CHOOSING = 0, SUB_ASKING = 1, SUB_SAVED = 2 };
enum { KEY_UP = 0x1, KEY_DOWN = 0x2, KEY_CONFIRM = 0x100, KEY_CANCEL = 0x200, KEYS = 0x303 };
enum { SAVED_FRAMES = 60, MISSING_FRAMES = 90, FAILED_FRAMES = 120, BLINK_BIT = 16 };
enum { ATR_HIGHLIGHT = 4, ATR_NORMAL = 6, ATR_HELP = 9 };

// Messages by number: the state keeps the number, never an address.
enum { MSG_NONE, MSG_SAVED, MSG_DAMAGED, MSG_EMPTY, MSG_NOT_SAVED };
// Indexed by the MSG_ numbers, so both lists must keep the same order.
const char *const k_messages[] = {"", "REPLAY SAVED.", "THIS REPLAY IS DAMAGED.", "THERE IS NO REPLAY HERE.",
                                  "THE REPLAY COULD NOT BE SAVED."};

const char *const k_char_name[FIGHTERS] = {"VOSK",  "TAVEN", "DAIRN",  "PELLO",  "HARSK",  "SLINV", "GORRM",
                                           "NAVRA", "ODRIS", "KAMBU",  "TIRRO",  "DARVO",  "FENWY", "ZORVEK",
                                           "ISKARN", "MEIVAR", "SURIKA", "VREM", "MIRREL", "CAVET"};

// A status is 1 for a replay, 0 for empty and -1 for damaged; fighters and saved_at mean something
// only at 1. countdown closes the page after a save, while message_timer only takes a message
// down.
struct replay_page {
    int32_t mode;
    int32_t sub;
    int32_t cursor;
    int32_t countdown;
    int32_t status[SLOTS];
    int32_t fighters[SLOTS][2];
    uint64_t saved_at[SLOTS];
    int32_t message;
    int32_t message_timer;
};

}  // namespace

KS_GAME_BSS uint8_t D_007AA5EF;
static KS_GAME_BSS replay_page s_rp;
// Kept outside s_rp, so opening the page does not restart it; only the blink reads it.
static KS_GAME_BSS uint32_t s_calls;

static const char *char_name(int32_t n) { return n >= 0 && n < FIGHTERS ? k_char_name[n] : "?"; }

// Each slot costs a store read, so this runs only on opening and after a save. The locals start at
// zero because ks_replay_slot leaves them untouched for an empty or damaged slot.
static void read_slots(void) {
    for (int j = 0; j < SLOTS; j++) {
        int f1 = 0, f2 = 0;
        uint64_t at = 0;
        s_rp.status[j] = ks_replay_slot(j, &f1, &f2, &at);
        s_rp.fighters[j][0] = f1;
        s_rp.fighters[j][1] = f2;
        s_rp.saved_at[j] = at;
    }
}

static void show(int32_t message, int32_t frames) {
    s_rp.message = message;
    s_rp.message_timer = frames;
}

// Player 1's new presses when there are any, else player 2's; *who gets the
// player whose presses were taken.
static uint32_t new_presses(int *who) {
    for (int p = 0; p < 2; p++) {
        // Bits down now but not before: 0x101 after 0x001 gives 0x100. Masking with KEYS keeps
        // player 1's other buttons from hiding player 2's press.
        uint32_t keys = (uint32_t)(PLsw[p][0] & ~PLsw[p][1]) & KEYS;
        if (keys) {
            *who = p;
            return keys;
        }
    }
    *who = 0;
    return 0;
}

static void draw_slot(int j) {
    // Rows run from y 50 to 185, clear of the bottom lines at 204 and below.
    int32_t y = 50 + 15 * j;
    int on = j == s_rp.cursor;
    char text[64];
    snprintf(text, sizeof text, "%02d", j + 1);
    ks_page_text(32, y, on ? ATR_HIGHLIGHT : ATR_NORMAL, text);
    if (s_rp.status[j] != 1) {
        ks_page_text(64, y, on ? ATR_HIGHLIGHT : ATR_HELP, s_rp.status[j] == 0 ? "NO DATA" : "DAMAGED DATA");
        return;
    }
    snprintf(text, sizeof text, "%s VS %s", char_name(s_rp.fighters[j][0]), char_name(s_rp.fighters[j][1]));
    ks_page_text(64, y, on ? ATR_HIGHLIGHT : ATR_NORMAL, text);
    time_t at = (time_t)s_rp.saved_at[j];
    struct tm local;
    // A zero time, or one that would be negative when signed, leaves the row without a date.
    if (s_rp.saved_at[j] == 0 || (int64_t)s_rp.saved_at[j] < 0 || !localtime_r(&at, &local)) return;
    if (strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return;
    ks_page_text(232, y, on ? ATR_HIGHLIGHT : ATR_HELP, text);
}

static void draw_bottom(void) {
    if (s_rp.sub == SUB_ASKING) {
        // Shown for 16 calls, then hidden for 16.
        if (s_calls & BLINK_BIT) ks_page_text(100, 204, ATR_HIGHLIGHT, "OVERWRITE THIS REPLAY ?");
        ks_page_text(136, 214, ATR_HELP, "YES: A   NO: B");
    } else if (s_rp.sub == SUB_SAVED || s_rp.message_timer > 0) {
        int32_t m = s_rp.message >= 0 && s_rp.message <= MSG_NOT_SAVED ? s_rp.message : MSG_NONE;
        const char *text = k_messages[m];
        // Centred on x 192 at 8 units a character: the 13 of "REPLAY SAVED." start at 140.
        ks_page_text(192 - 4 * (int32_t)strlen(text), 208, ATR_HIGHLIGHT, text);
    } else {
        ks_page_text(124, 208, ATR_HELP, s_rp.mode ? "A: SAVE   B: BACK" : "A: LOAD   B: BACK");
    }
}

static void draw(void) {
    ks_page_backdrop();
    ks_page_text_at(104, 22, ATR_HELP, s_rp.mode ? "SAVE REPLAY" : "LOAD REPLAY", 1.5f, 2, 1);
    for (int j = 0; j < SLOTS; j++) draw_slot(j);
    draw_bottom();
}

static void save_into_cursor(void) {
    if (ks_replay_save(s_rp.cursor) != 0) {
        show(MSG_NOT_SAVED, FAILED_FRAMES);
        s_rp.sub = SUB_CHOOSING;
        return;
    }
    SE_selected();
    s_rp.message = MSG_SAVED;
    s_rp.sub = SUB_SAVED;
    s_rp.countdown = SAVED_FRAMES;
    // Read again so the list shows the new fighters and time while the message stands.
    read_slots();
}

static void open_page(int save) {
    memset(&s_rp, 0, sizeof s_rp);
    s_rp.mode = save ? 1 : 0;
    read_slots();
    // Counting down leaves the cursor on the lowest slot holding a replay, or on 0 when there is
    // none.
    if (!save)
        for (int j = SLOTS - 1; j >= 0; j--)
            if (s_rp.status[j] == 1) s_rp.cursor = j;
}

// Confirm while choosing; answers 0 when a replay was loaded, else 1.
static int confirm(int who) {
    int slot = s_rp.cursor;
    if (s_rp.mode == 0) {
        if (s_rp.status[slot] == 1 && ks_replay_load(slot) == 0) {
            SE_selected();
            // Set only once the load has succeeded, so a failed try keeps the earlier player.
            D_007AA5EF = (uint8_t)who;
            return 0;
        }
        SE_dir_cursor_move();
        show(s_rp.status[slot] == -1 ? MSG_DAMAGED : MSG_EMPTY, MISSING_FRAMES);
        return 1;
    }
    // A damaged slot asks too; only an empty one is saved into at once.
    if (s_rp.status[slot] != 0) {
        SE_selected();
        s_rp.sub = SUB_ASKING;
    } else {
        save_into_cursor();
    }
    return 1;
}

int ks_replay_page(int opening, int save) {
    if (opening) {
        open_page(save);
        return 1;
    }
    s_calls++;
    if (s_rp.message_timer > 0) s_rp.message_timer--;
    if (s_rp.cursor < 0 || s_rp.cursor >= SLOTS) s_rp.cursor = 0;
    if (s_rp.sub == SUB_SAVED) {
        draw();
        // Presses are ignored here: from 60, 59 calls answer 1 and the 60th answers 0.
        return --s_rp.countdown > 0 ? 1 : 0;
    }
    int who;
    uint32_t keys = new_presses(&who);
    if (keys == 0) {
        draw();
        return 1;
    }
    if (s_rp.sub == SUB_ASKING) {
        // Confirm wins when both arrive together; up and down leave the question standing.
        if (keys & KEY_CONFIRM) {
            s_rp.sub = SUB_CHOOSING;
            save_into_cursor();
        } else if (keys & KEY_CANCEL) {
            SE_dir_cursor_move();
            s_rp.sub = SUB_CHOOSING;
        }
    } else if (keys & KEY_UP) {
        // Adding SLOTS first keeps the remainder from going negative: from 0, (0 + 9) % 10 is 9.
        s_rp.cursor = (s_rp.cursor + SLOTS - 1) % SLOTS;
        SE_cursor_move();
    } else if (keys & KEY_DOWN) {
        s_rp.cursor = (s_rp.cursor + 1) % SLOTS;
        SE_cursor_move();
    } else if (keys & KEY_CANCEL) {
        SE_selected();
        return -1;
    } else if (keys & KEY_CONFIRM) {
        if (confirm(who) == 0) return 0;
    }
    draw();
    return 1;
}
