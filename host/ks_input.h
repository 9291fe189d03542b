// Pad records shared by the host's input layer and the game: the host's state
// of one device (the unit of recordings, the rewind tape and network input),
// the raw pad the game's pad layer reads, and the game's switch words.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One input device; port 0 the keyboard, 1 to 3 gamepads. Zeroed before it is
// filled, so the reserved bytes are always 0.
typedef struct pad_record {
    int32_t connected;
    uint16_t buttons;
    uint8_t analog[8];
    uint8_t reserved_14[2];
    float lx;
    float ly;
    float rx;
    float ry;
} pad_record;
static_assert(sizeof(pad_record) == 32, "pad_record size");
static_assert(offsetof(pad_record, connected) == 0, "pad_record.connected");
static_assert(offsetof(pad_record, buttons) == 4, "pad_record.buttons");
static_assert(offsetof(pad_record, analog) == 6, "pad_record.analog");
static_assert(offsetof(pad_record, reserved_14) == 14, "pad_record padding");
static_assert(offsetof(pad_record, lx) == 16, "pad_record.lx");
static_assert(offsetof(pad_record, ly) == 20, "pad_record.ly");
static_assert(offsetof(pad_record, rx) == 24, "pad_record.rx");
static_assert(offsetof(pad_record, ry) == 28, "pad_record.ry");

// The console's connection forms; only `xbox.handle` is used: the record
// itself when connected, null otherwise. One pointer wide.
typedef union PAD_CONN {
    struct {
        void *handle;
    } xbox;
} PAD_CONN;
static_assert(sizeof(PAD_CONN) == 8, "PAD_CONN size");

// Pressure 0 to 127 of button bits 0 to 15.
typedef struct PAD_ANSHOT {
    uint8_t pow[16];
} PAD_ANSHOT;
static_assert(sizeof(PAD_ANSHOT) == 16, "PAD_ANSHOT size");

// One stick: position (-127 to 127, y down positive), deflection and angle.
typedef struct PAD_STICK {
    int16_t x;
    int16_t y;
    int16_t pow;
    int16_t ang;
    float rad;
} PAD_STICK;
static_assert(sizeof(PAD_STICK) == 12, "PAD_STICK size");

// The raw pad handed to the game, one per port.
typedef struct TARPAD {
    uint8_t state;
    uint8_t anstate;
    uint16_t kind;
    uint8_t reserved_4[4];
    PAD_CONN conn;
    uint32_t sw;
    PAD_ANSHOT anshot;
    PAD_STICK stick[2];
    uint8_t reserved_60[4];
} TARPAD;
static_assert(sizeof(TARPAD) == 64, "TARPAD size");
static_assert(offsetof(TARPAD, conn) == 8, "TARPAD.conn");
static_assert(offsetof(TARPAD, sw) == 16, "TARPAD.sw");
static_assert(offsetof(TARPAD, anshot) == 20, "TARPAD.anshot");
static_assert(offsetof(TARPAD, stick) == 36, "TARPAD.stick");

// The game's switch words (game state): this frame's words from keyConvert,
// the current and previous words as the game reads them, and per side the
// now and previous words taken from the buffers alone.
extern uint16_t p1sw_buff, p2sw_buff, p3sw_buff, p4sw_buff;
extern uint16_t p1sw_0, p2sw_0, p3sw_0, p4sw_0;
extern uint16_t p1sw_1, p2sw_1, p3sw_1, p4sw_1;
extern uint16_t PLsw[2][2];
// Once a game frame after the pads are read: joins ports to players and
// writes the four switch words p1sw_buff to p4sw_buff.
void keyConvert(void);
// Per player: 2 while its pad is assigned and connected, else 0.
extern uint8_t Interface_Type[2];

// ---------------------------------------------------------------------------
// Input devices and key bindings: port 0 the keyboard through fourteen
// rebindable keys, ports 1 to 3 SDL gamepads.

struct SDL_Gamepad;

enum { KS_KEYS_COUNT = 14, KS_INPUT_PORTS = 4 };

// Per pad: the pressure threshold and the two stick dead zones that turn a
// pad_record into a TARPAD.
typedef struct ks_pad_threshold {
    int16_t abut_on;
    int16_t ast1_on;
    int16_t ast2_on;
} ks_pad_threshold;

// Starts SDL's gamepad subsystem, frees the gamepad ports and loads the key
// bindings; 1.
int32_t xb_PADInit(void);
// Thresholds of pad 0 to 3; other pad numbers are ignored.
void xb_PADSetConfig(int32_t pad, int16_t abut_on, int16_t ast1_on, int16_t ast2_on);
// Rumbles both motors of the gamepad on the port: 1 for pad 0 to 3 (with or
// without a gamepad there), 0 for any other pad number.
int32_t xb_PADSetVibration(int32_t pad, int32_t strength, int32_t frames);

int ks_keys_count(void);
const char *ks_keys_label(int i);
uint32_t ks_keys_get(int i);
// Binds the scancode to binding i; a binding that held it takes i's old key.
void ks_keys_set(int i, uint32_t scancode);
void ks_keys_default(void);
// Stores the bindings in the host settings store beside the program; 0 or -1.
int ks_keys_save(void);

// While set, local devices read as idle but stay connected.
void ks_input_block(int32_t flag);
// One merged record of the keyboard and every gamepad, for network play.
void ks_input_local(pad_record *out);

// The pieces above, with what they take from the machine passed in (tests
// drive them without devices or the program's folder).
void ks_keys_load_in(const char *folder);
int ks_keys_save_in(const char *folder);
// The keyboard port from SDL's key-state array (n entries) and the number of
// earlier keyboard reads, with the KS_AUTOPRESS list (may be null).
void ks_input_read_keyboard(pad_record *out, const bool *keys, int n, uint32_t reads, const char *autopress);
// Opens new gamepads on free ports and closes the ones that went away.
void ks_input_refresh_gamepads(void);
// The record of the gamepad on port 1 to 3 (absent when none is open).
void ks_input_read_gamepad(pad_record *out, int port);
SDL_Gamepad *ks_input_gamepad(int port);
// Merge of four records into one (buttons ORed, analog maxima, the most
// deflected sticks); connected and idle while block is set.
void ks_input_merge(pad_record *out, const pad_record in[4], int32_t block);
// Analog byte of a trigger axis value.
uint8_t ks_input_trigger(int16_t axis);
// Rumble level and duration of a vibration request.
void ks_input_rumble_params(int32_t strength, int32_t frames, uint16_t *level, uint32_t *ms);
const ks_pad_threshold *ks_input_threshold(int pad);
int32_t ks_input_blocked(void);
// Keys pressed since a reader last looked, so that a key pressed and released
// between two reads still counts as down for the next one: the pads' read
// once a frame, and the port's pages, each with its own set. A held key reads
// as it does without them.
enum { KS_INPUT_SCANCODES = 512 };
enum ks_key_reader { KS_KEYS_FOR_PADS, KS_KEYS_FOR_PAGES, KS_KEY_READERS };
// Notes a key that went down (SDL's key-down events, repeats left out, call
// it through an event watch, which may run on another thread).
void ks_input_key_went_down(uint32_t scancode);
// Starts noting key-down events; once, at the pads' start-up.
void ks_input_watch_keys(void);
// keys (n entries, may be null) with the reader's keys pressed since its
// last call also down, into out (KS_INPUT_SCANCODES entries); those are then
// forgotten for this reader.
void ks_input_keys_now(int reader, const bool *keys, int n, bool out[KS_INPUT_SCANCODES]);
// Reads every local device into the four records (port 0 the keyboard),
// pumping events and refreshing the gamepad ports first; with log_changes,
// gamepad button changes are logged (KS_INPUT_DEBUG).
void ks_input_read_devices(pad_record pads[4], int log_changes);

// ---------------------------------------------------------------------------
// Pad reading, session recording and the rewind tape; the switch words.

// Per player: its port's processed pad words and sticks as keyConvert saw
// them (state and anstate as one word).
typedef struct _IO_PAD {
    uint16_t state;
    uint16_t kind;
    uint32_t sw;
    uint32_t sw_old;
    uint32_t sw_new;
    uint32_t sw_off;
    uint32_t sw_chg;
    uint32_t sw_repeat;
    PAD_STICK stick[2];
} _IO_PAD;
static_assert(sizeof(_IO_PAD) == 52, "_IO_PAD size");

// Game state: the four players' pad copies and the switch words being built.
typedef struct _IO_W {
    _IO_PAD data[4];
    uint16_t sw[4];
} _IO_W;
static_assert(sizeof(_IO_W) == 216, "_IO_W size");

extern _IO_W io_w;
// The raw pads of this frame, one per port (host state, not rolled back).
extern TARPAD tarpad_root[4];

// Once a frame: the four ports' records into tarpad_root.
void xb_PADRead(void);
// Every port and player free, nobody joined.
void ks_input_reset(void);
// 0 when player 1 newly presses start or A, else 1 for player 2, else -1.
int32_t xb_GetJoiningPlayer(void);
// The menus' confirm (1, A alone) and cancel (0, B alone) of a player; -1.
int32_t xb_GetStartBackPress(int32_t player);

// The rewind tape (kept across state restores): mark starts recording,
// rewind and seek play back from a frame, off ends both.
void ks_input_tape_mark(void);
void ks_input_tape_rewind(void);
void ks_input_tape_seek(int32_t f);
void ks_input_tape_off(void);
// A replayed session recording goes back to its first frame.
void ks_input_replay_rewind(void);
// 1 while a session recording is being replayed.
int ks_input_replaying(void);

// The pieces above with their inputs passed in.
// The recording (KS_RECORD, else <folder>/data/last_session.input) or the
// replay (KS_REPLAY) of this run; folder may be null.
void ks_input_record_open_in(const char *folder);
// One port's record into its raw pad, with the pad's thresholds.
void ks_pad_convert(TARPAD *out, const pad_record *in, const ks_pad_threshold *th);
// A stick's angle in radians, 0 to 2 pi (single precision), y down positive.
float ks_pad_stick_angle(int16_t x, int16_t y);
