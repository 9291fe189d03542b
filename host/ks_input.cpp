// Input devices: the keyboard (port 0) through fourteen rebindable keys and up
// to three SDL gamepads (ports 1 to 3), read into pad_records; the key
// bindings and their place in the host settings store; the per-pad
// thresholds; vibration; the input block of the port's own menu pages; and
// the merged single-device read of network play. Main thread only.
#include "ks_input.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_port.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "store/ks_store.h"

// Polls the keyboard and gamepads into four pad_records, and for network play folds those four
// into one. Each read pumps SDL's events, opens newly attached gamepads, adds keys tapped since
// the last read to the keys held now, and turns keys into buttons through the binding table. That
// table starts from the defaults, is overlaid with key names from the settings store, and can be
// rebound and saved again. xb_PADInit comes before the reads, because it loads the bindings and
// registers the event watch that records taps.
typedef struct key_binding {
    // Rebinding and loading change only this half. The value stays with its slot, so slot i is the
    // same control in the labels, the store names and the defaults.
    uint32_t scancode;
    uint32_t value;  // below 0x100 a buttons bit; 0x100 + k sets analog[k] to 255
} key_binding;

enum { KEY_ANALOG = 0x100, ANALOG_A = 0, ANALOG_B, ANALOG_X, ANALOG_Y };

// Open gamepad handles, owned here from SDL_OpenGamepad until close_lost_gamepads closes them.
// Slot 0 stays null because port 0 is the keyboard.
static KS_PORT_BSS SDL_Gamepad *s_pads[KS_INPUT_PORTS];
static KS_PORT_BSS ks_pad_threshold s_threshold[KS_INPUT_PORTS];
// The device reads ignore this flag; ks_input_local hands it to the merge, which then reports a
// pad at rest.
static KS_PORT_BSS int32_t s_block;
static KS_PORT_BSS key_binding s_keys[KS_KEYS_COUNT];
// Keyboard reads so far in this run (KS_AUTOPRESS counts frames by them).
static KS_PORT_BSS uint32_t s_keyboard_reads;
// Buttons of each gamepad port as last logged under KS_INPUT_DEBUG.
static KS_PORT_BSS uint16_t s_logged_buttons[KS_INPUT_PORTS];
// Keys that went down since each reader's last look, one bit a scancode;
// written by SDL's event watch (any thread), taken by the readers.
enum { TAP_WORDS = KS_INPUT_SCANCODES / 64 };
// Each reader has its own set of bits, so one reader taking a tap does not hide it from the
// others.
static KS_PORT_BSS uint64_t s_went_down[KS_KEY_READERS][TAP_WORDS];
static KS_PORT_BSS int32_t s_watching;

static const char *const k_key_label[KS_KEYS_COUNT] = {
    "UP", "DOWN", "LEFT", "RIGHT", "START", "BACK", "A BUTTON",
    "B BUTTON", "X BUTTON", "Y BUTTON", "BLACK", "WHITE", "L TRIGGER", "R TRIGGER",
};
// These are the keys of the settings store, in the same order as the labels and defaults; renaming
// one would orphan the binding players have saved under it.
static const char *const k_key_name[KS_KEYS_COUNT] = {
    "up", "down", "left", "right", "start", "back", "a",
    "b", "x", "y", "black", "white", "ltrigger", "rtrigger",
};
// Arrows, Return, Backspace, Z, X, A, S, E, Q, W, R.
static const key_binding k_keys_default[KS_KEYS_COUNT] = {
    {82, 1}, {81, 2}, {80, 4}, {79, 8}, {40, 0x10}, {42, 0x20},
    {29, KEY_ANALOG + 0}, {27, KEY_ANALOG + 1}, {4, KEY_ANALOG + 2}, {22, KEY_ANALOG + 3},
    {8, KEY_ANALOG + 4}, {20, KEY_ANALOG + 5}, {26, KEY_ANALOG + 6}, {21, KEY_ANALOG + 7},
};

// ---------------------------------------------------------------------------
// Key bindings

int ks_keys_count(void) { return KS_KEYS_COUNT; }

const char *ks_keys_label(int i) { return k_key_label[i]; }

// The index is not checked here: i must lie between 0 and KS_KEYS_COUNT - 1, as for the label and
// the setter.
uint32_t ks_keys_get(int i) { return s_keys[i].scancode; }

void ks_keys_set(int i, uint32_t scancode) {
    // A key already used elsewhere is swapped, not shared: with UP on 82 and DOWN on 81, setting
    // UP to 81 moves DOWN to 82.
    uint32_t previous = s_keys[i].scancode;
    for (int k = 0; k < KS_KEYS_COUNT; k++)
        if (k != i && s_keys[k].scancode == scancode) s_keys[k].scancode = previous;
    s_keys[i].scancode = scancode;
}

void ks_keys_default(void) { memcpy(s_keys, k_keys_default, sizeof s_keys); }

// "<folder>/config" made (or already there) and "<folder>/config/host.sqlite"
// formed; -1 after logging when the folder cannot be had.
static int settings_path(const char *folder, char *store) {
    char config[KS_STORE_PATH_SIZE];
    int err = 0;
    if (ks_store_config_path(folder, config, store, &err) == 0) return 0;
    // With err still 0 the failure is returned without a log line.
    if (err) fprintf(stderr, "input: %s: %s\n", config, ks_sys_error_text(err));
    return -1;
}

int ks_keys_save_in(const char *folder) {
    char store[KS_STORE_PATH_SIZE];
    if (settings_path(folder, store) != 0) return -1;
    char names[KS_KEYS_COUNT][KS_STORE_KEY_SIZE];
    const char *values[KS_KEYS_COUNT];
    for (int i = 0; i < KS_KEYS_COUNT; i++) {
        // SDL's name lives in SDL's own buffer; keep a copy per binding.
        const char *name = SDL_GetScancodeName((SDL_Scancode)s_keys[i].scancode);
        // A key without a name is stored as empty text, which loading skips, so that control comes
        // back on its default.
        snprintf(names[i], sizeof names[i], "%s", name ? name : "");
        values[i] = names[i];
    }
    if (ks_store_write_keys(store, k_key_name, values, KS_KEYS_COUNT) != 0) {
        fprintf(stderr, "input: cannot write %s\n", store);
        return -1;
    }
    return 0;
}

void ks_keys_load_in(const char *folder) {
    // Defaults go in first, so every early return below still leaves a complete table.
    ks_keys_default();
    char store[KS_STORE_PATH_SIZE];
    if (settings_path(folder, store) != 0) return;
    char stored[KS_KEYS_COUNT][KS_STORE_KEY_SIZE];
    memset(stored, 0, sizeof stored);
    int r = ks_store_read_keys(store, k_key_name, stored, KS_KEYS_COUNT);
    // A result of 1 writes the defaults out to the store; other non-zero results leave the store
    // untouched.
    if (r == 1) {
        ks_keys_save_in(folder);
        return;
    }
    if (r != 0) return;
    for (int i = 0; i < KS_KEYS_COUNT; i++) {
        // Forces a terminator before the text is read as a string.
        stored[i][KS_STORE_KEY_SIZE - 1] = 0;
        if (!stored[i][0]) continue;
        SDL_Scancode sc = SDL_GetScancodeFromName(stored[i]);
        // A name SDL does not know keeps the default. Names are applied slot by slot without the
        // swap of ks_keys_set, so equal names put two controls on one key.
        if (sc != SDL_SCANCODE_UNKNOWN) s_keys[i].scancode = (uint32_t)sc;
    }
}

static int program_folder(char *buf, size_t size) { return ks_exe_dir(buf, size); }

int ks_keys_save(void) {
    char folder[4096];
    if (program_folder(folder, sizeof folder) != 0) return -1;
    return ks_keys_save_in(folder);
}

// ---------------------------------------------------------------------------
// Thresholds, block, vibration

void xb_PADSetConfig(int32_t pad, int16_t abut_on, int16_t ast1_on, int16_t ast2_on) {
    if (pad < 0 || pad >= KS_INPUT_PORTS) return;
    s_threshold[pad].abut_on = abut_on;
    s_threshold[pad].ast1_on = ast1_on;
    s_threshold[pad].ast2_on = ast2_on;
}

// Points into the live table, so a later xb_PADSetConfig shows through it; pad is not
// range-checked here.
const ks_pad_threshold *ks_input_threshold(int pad) { return &s_threshold[pad]; }

void ks_input_block(int32_t flag) { s_block = flag; }

int32_t ks_input_blocked(void) { return s_block; }

// Strength 0 gives level 8191, 1 gives 16383 and 7 gives the full 65535, where larger values are
// capped. Frames count at 60 a second: 30 frames become 500 ms.
void ks_input_rumble_params(int32_t strength, int32_t frames, uint16_t *level, uint32_t *ms) {
    uint32_t l = (uint32_t)strength * 8192u + 8191u;
    *level = (uint16_t)(l > 65535u ? 65535u : l);
    *ms = (uint32_t)frames * 1000u / 60u;
}

// Returns 0 only for a port out of range; a port with no gamepad still reports success.
int32_t xb_PADSetVibration(int32_t pad, int32_t strength, int32_t frames) {
    if (pad < 0 || pad >= KS_INPUT_PORTS) return 0;
    if (!s_pads[pad]) return 1;
    uint16_t level;
    uint32_t ms;
    ks_input_rumble_params(strength, frames, &level, &ms);
    // A non-zero level for 0 ms would never expire; the stop request means
    // "motors off".
    if (ms == 0) level = 0;
    SDL_RumbleGamepad(s_pads[pad], level, level, ms);
    return 1;
}

// ---------------------------------------------------------------------------
// Gamepad ports

static int env_set(const char *name) {
    // A variable set to empty text counts as not set.
    const char *v = getenv(name);
    return v && *v;
}

static int port_of(SDL_JoystickID id) {
    for (int p = 1; p < KS_INPUT_PORTS; p++)
        if (s_pads[p] && SDL_GetGamepadID(s_pads[p]) == id) return p;
    return -1;
}

static void close_lost_gamepads(void) {
    for (int p = 1; p < KS_INPUT_PORTS; p++) {
        if (s_pads[p] && !SDL_GamepadConnected(s_pads[p])) {
            SDL_CloseGamepad(s_pads[p]);
            s_pads[p] = nullptr;
        }
    }
}

// The search port, or the next free one above it; -1 when none is free.
static int free_port_from(int search) {
    for (int p = search; p < KS_INPUT_PORTS; p++)
        if (!s_pads[p]) return p;
    return -1;
}

void ks_input_refresh_gamepads(void) {
    // Leaves before the closing step too, so with the variable set nothing is opened or closed.
    if (env_set("KS_NO_GAMEPADS")) return;
    // Must come before the search, so that a port freed by an unplugged gamepad can be given out
    // in this same pass.
    close_lost_gamepads();
    int count = 0;
    SDL_JoystickID *ids = SDL_GetGamepads(&count);
    if (!ids) return;
    int search = 1;
    for (int i = 0; i < count; i++) {
        if (port_of(ids[i]) >= 0) continue;
        int port = free_port_from(search);
        // With the ports full, further gamepads wait until a later refresh finds one free.
        // Breaking instead of returning still reaches the SDL_free below.
        if (port < 0) break;
        // The search stays on this port instead of moving past it: if opening fails, the next
        // gamepad can still take it.
        search = port;
        SDL_Gamepad *pad = SDL_OpenGamepad(ids[i]);
        if (!pad) {
            fprintf(stderr, "input: gamepad %u: %s\n", (unsigned)ids[i], SDL_GetError());
            continue;
        }
        s_pads[port] = pad;
        const char *name = SDL_GetGamepadName(pad);
        fprintf(stderr, "input: port %d is %s\n", port, name ? name : "");
    }
    SDL_free(ids);
}

SDL_Gamepad *ks_input_gamepad(int port) {
    return port >= 0 && port < KS_INPUT_PORTS ? s_pads[port] : nullptr;
}

int32_t xb_PADInit(void) {
    // Gamepad input keeps arriving while the window is not in focus.
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    SDL_InitSubSystem(SDL_INIT_GAMEPAD);
    for (int p = 0; p < KS_INPUT_PORTS; p++) s_pads[p] = nullptr;
    ks_input_watch_keys();
    char folder[4096];
    if (program_folder(folder, sizeof folder) == 0) ks_keys_load_in(folder);
    else ks_keys_default();
    return 1;
}

// ---------------------------------------------------------------------------
// Keys pressed between two reads

void ks_input_key_went_down(uint32_t scancode) {
    // Keeps the word index below within the bit array.
    if (scancode >= KS_INPUT_SCANCODES) return;
    uint64_t bit = 1ull << (scancode % 64);
    // Scancode 82 is bit 18 of word 1. The update is atomic because the watch may run on another
    // thread while a reader empties the word; relaxed order is enough, as no other data depends on
    // these bits.
    for (int r = 0; r < KS_KEY_READERS; r++) __atomic_fetch_or(&s_went_down[r][scancode / 64], bit, __ATOMIC_RELAXED);
}

static bool SDLCALL watch_key(void *, SDL_Event *e) {
    // Repeats are dropped, so holding a key down counts as one press.
    if (e->type == SDL_EVENT_KEY_DOWN && !e->key.repeat) ks_input_key_went_down((uint32_t)e->key.scancode);
    return true;
}

void ks_input_watch_keys(void) {
    // Registers the watch once; a failed attempt leaves the flag 0, so the next call tries again.
    if (s_watching) return;
    s_watching = SDL_AddEventWatch(watch_key, nullptr) ? 1 : 0;
}

// Reports a key as down if it is held now or went down since this reader's last call, so a press
// and release between two reads is still seen once.
void ks_input_keys_now(int reader, const bool *keys, int n, bool out[KS_INPUT_SCANCODES]) {
    for (int sc = 0; sc < KS_INPUT_SCANCODES; sc++) out[sc] = keys && sc < n && keys[sc];
    // A reader number out of range gets just the held keys and consumes no taps.
    if (reader < 0 || reader >= KS_KEY_READERS) return;
    for (int w = 0; w < TAP_WORDS; w++) {
        // Reads and clears in one step, so a press arriving meanwhile is kept for the next call
        // instead of being wiped.
        uint64_t went = __atomic_exchange_n(&s_went_down[reader][w], 0, __ATOMIC_RELAXED);
        for (int b = 0; went && b < 64; b++, went >>= 1)
            if (went & 1) out[w * 64 + b] = true;
    }
}

// ---------------------------------------------------------------------------
// Reading the devices

// A KS_AUTOPRESS entry applies to the keyboard reads frame to frame + 5.
static void apply_autopress_button(pad_record *out, const char *name) {
    // An entry without a name presses Start.
    if (!*name || !strcmp(name, "start")) out->buttons |= 0x10;
    else if (!strcmp(name, "back")) out->buttons |= 0x20;
    else if (!strcmp(name, "up")) out->buttons |= 1;
    else if (!strcmp(name, "down")) out->buttons |= 2;
    else if (!strcmp(name, "left")) out->buttons |= 4;
    else if (!strcmp(name, "right")) out->buttons |= 8;
    else if (!strcmp(name, "a")) out->analog[ANALOG_A] = 255;
    else if (!strcmp(name, "b")) out->analog[ANALOG_B] = 255;
    else if (!strcmp(name, "x")) out->analog[ANALOG_X] = 255;
    else if (!strcmp(name, "y")) out->analog[ANALOG_Y] = 255;
}

// The list holds frame or frame:name entries split by commas: "120:a,300" presses A on reads 120
// to 125 and Start on reads 300 to 305.
static void apply_autopress(pad_record *out, const char *list, uint32_t reads) {
    const char *p = list;
    while (p && *p) {
        if (*p < '0' || *p > '9') return;  // an entry without a frame ends the list
        uint64_t frame = 0;
        while (*p >= '0' && *p <= '9') {
            // Stops adding digits once past 32 bits, so a long number cannot wrap round to a small
            // one; the 32-bit read count never reaches it.
            if (frame < 0x100000000ULL) frame = frame * 10 + (uint64_t)(*p - '0');
            p++;
        }
        char name[16] = "";
        int valid = 1;
        if (*p == ':') {
            p++;
            size_t n = 0;
            while (*p && *p != ',') {
                // Keeps the first 15 characters and skips the rest; a name cut this way is longer
                // than every known one and matches nothing.
                if (n < sizeof name - 1) name[n++] = *p;
                p++;
            }
            name[n] = 0;
        } else if (*p && *p != ',') {
            valid = 0;  // junk after the frame number: the entry presses nothing
            while (*p && *p != ',') p++;
        }
        if (valid && frame <= reads && (uint64_t)reads <= frame + 5) apply_autopress_button(out, name);
        if (*p == ',') p++;
    }
}

// Only adds to the record, so the caller must clear it first. The port counts as connected even
// when keys is null, and autopress entries combine with real keys.
void ks_input_read_keyboard(pad_record *out, const bool *keys, int n, uint32_t reads, const char *autopress) {
    out->connected = 1;
    apply_autopress(out, autopress, reads);
    for (int i = 0; i < KS_KEYS_COUNT; i++) {
        uint32_t sc = s_keys[i].scancode;
        if (!keys || sc >= (uint32_t)n || !keys[sc]) continue;
        uint32_t v = s_keys[i].value;
        // With the defaults, Return (scancode 40) sets button bit 0x10, while Z (29) has value
        // 0x100 and so sets analog[0] to 255.
        if (v < KEY_ANALOG) out->buttons |= (uint16_t)v;
        else out->analog[v - KEY_ANALOG] = 255;
    }
}

// Maps the trigger's travel to 0 to 255, rounding down: 16384 gives 127. Negative readings count
// as released.
uint8_t ks_input_trigger(int16_t axis) {
    float t = (float)axis / 32767.0f;
    if (t <= 0.0f) return 0;
    if (t >= 1.0f) return 255;
    return (uint8_t)(t * 255.0f);
}

// Gamepad buttons that set a bit of `buttons`.
static const struct {
    SDL_GamepadButton button;
    uint16_t bit;
} k_digital[] = {
    {SDL_GAMEPAD_BUTTON_DPAD_UP, 1},       {SDL_GAMEPAD_BUTTON_DPAD_DOWN, 2},
    {SDL_GAMEPAD_BUTTON_DPAD_LEFT, 4},     {SDL_GAMEPAD_BUTTON_DPAD_RIGHT, 8},
    {SDL_GAMEPAD_BUTTON_START, 0x10},      {SDL_GAMEPAD_BUTTON_BACK, 0x20},
    {SDL_GAMEPAD_BUTTON_LEFT_STICK, 0x40}, {SDL_GAMEPAD_BUTTON_RIGHT_STICK, 0x80},
};

// A digital button reports full pressure, the same as a bound key.
static uint8_t face(SDL_Gamepad *pad, SDL_GamepadButton b) { return SDL_GetGamepadButton(pad, b) ? 255 : 0; }

void ks_input_read_gamepad(pad_record *out, int port) {
    SDL_Gamepad *pad = ks_input_gamepad(port);
    // An empty port returns with the record untouched, so connected stays 0 from the caller's
    // clearing.
    if (!pad || port == 0) return;
    out->connected = 1;
    for (auto &d : k_digital)
        if (SDL_GetGamepadButton(pad, d.button)) out->buttons |= d.bit;
    // The slots match the keyboard table, so index 4 is BLACK on the right shoulder and 5 is WHITE
    // on the left.
    out->analog[0] = face(pad, SDL_GAMEPAD_BUTTON_SOUTH);
    out->analog[1] = face(pad, SDL_GAMEPAD_BUTTON_EAST);
    out->analog[2] = face(pad, SDL_GAMEPAD_BUTTON_WEST);
    out->analog[3] = face(pad, SDL_GAMEPAD_BUTTON_NORTH);
    out->analog[4] = face(pad, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
    out->analog[5] = face(pad, SDL_GAMEPAD_BUTTON_LEFT_SHOULDER);
    out->analog[6] = ks_input_trigger(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER));
    out->analog[7] = ks_input_trigger(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER));
    out->lx = (float)SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX) / 32767.0f;
    // SDL's vertical axis grows downwards; negating it makes up positive, here and for the right
    // stick.
    out->ly = -((float)SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTY) / 32767.0f);
    out->rx = (float)SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHTX) / 32767.0f;
    out->ry = -((float)SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHTY) / 32767.0f);
}

static void log_gamepad_change(int port, const pad_record *r) {
    SDL_Gamepad *pad = s_pads[port];
    // Compares just the buttons word: a change of face buttons or triggers alone logs nothing,
    // though a logged line names every SDL button held at that moment.
    if (!pad || r->buttons == s_logged_buttons[port]) return;
    s_logged_buttons[port] = r->buttons;
    fprintf(stderr, "input: port %d buttons %04X:", port, r->buttons);
    for (int b = 0; b < SDL_GAMEPAD_BUTTON_COUNT; b++) {
        if (!SDL_GetGamepadButton(pad, (SDL_GamepadButton)b)) continue;
        const char *name = SDL_GetGamepadStringForButton((SDL_GamepadButton)b);
        fprintf(stderr, " %s", name ? name : "?");
    }
    fprintf(stderr, "\n");
}

void ks_input_read_devices(pad_record pads[4], int log_changes) {
    // Pumping comes first, so that the key and gamepad states read below are current.
    SDL_PumpEvents();
    ks_input_refresh_gamepads();
    // The readers only add buttons and skip empty ports, so stale input would survive without
    // this.
    memset(pads, 0, 4 * sizeof *pads);
    int n = 0;
    bool keys[KS_INPUT_SCANCODES];
    ks_input_keys_now(KS_KEYS_FOR_PADS, SDL_GetKeyboardState(&n), n, keys);
    ks_input_read_keyboard(&pads[0], keys, KS_INPUT_SCANCODES, s_keyboard_reads, getenv("KS_AUTOPRESS"));
    // Counted after the read, so the first read is frame 0 for the autopress list.
    s_keyboard_reads++;
    for (int p = 1; p < KS_INPUT_PORTS; p++) {
        ks_input_read_gamepad(&pads[p], p);
        if (log_changes) log_gamepad_change(p, &pads[p]);
    }
}

// ---------------------------------------------------------------------------
// Network play: one merged record

static float deflection(float x, float y) { return x * x + y * y; }

void ks_input_merge(pad_record *out, const pad_record in[4], int32_t block) {
    // The merged pad is connected in all cases; while blocked it reports no buttons and centred
    // sticks.
    memset(out, 0, sizeof *out);
    out->connected = 1;
    if (block) return;
    float best_left = 0.0f, best_right = 0.0f;
    for (int p = 0; p < 4; p++) {
        out->buttons |= in[p].buttons;
        for (int k = 0; k < 8; k++)
            if (in[p].analog[k] > out->analog[k]) out->analog[k] = in[p].analog[k];
        // Each stick is taken whole from one port, never x from one and y from another: (0.5, 0.5)
        // scores 0.5 and beats (0.6, 0) at 0.36.
        float l = deflection(in[p].lx, in[p].ly), r = deflection(in[p].rx, in[p].ry);
        if (l > best_left) {  // strictly larger: the earlier port wins ties, rest is never taken
            best_left = l;
            out->lx = in[p].lx;
            out->ly = in[p].ly;
        }
        if (r > best_right) {
            best_right = r;
            out->rx = in[p].rx;
            out->ry = in[p].ry;
        }
    }
}

void ks_input_local(pad_record *out) {
    pad_record pads[4];
    // Reads the devices even while blocked, which uses up the taps, so keys pressed under the
    // block do not fire once it is lifted.
    ks_input_read_devices(pads, 0);
    ks_input_merge(out, pads, s_block);
}
