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
// Per player: 2 while its pad is assigned and connected, else 0.
extern uint8_t Interface_Type[2];
