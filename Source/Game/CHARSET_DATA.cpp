// Constant tables of the animation interpreter.
#include "CHARSET.h"

// Kind-of-attack class by kind of move 0..64.
const u16 acatkoa_table[65] = {
    4,   4,   8,   8,   8,   8,   8,   8,   16,  16,  16,  16,  16,  16,  16,  16,  32,
    32,  32,  32,  32,  32,  32,  32,  64,  64,  64,  64,  64,  64,  64,  64,  128, 128,
    128, 128, 128, 128, 128, 128, 256, 256, 256, 256, 256, 256, 256, 256, 128, 128, 128,
    128, 128, 128, 128, 128, 256, 256, 256, 256, 256, 256, 256, 256, 2048,
};
// Height correction of a frame in pixels.
const s16 jphos_table[16] = {0, -16, -12, -8, -4, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44};
// Chip-damage power by chip class.
const u16 kezuri_pow_table[4] = {0, 4, 8, 16};
// Chain-cancel button masks by kind of move 0..7.
const u16 chain_normal_ground_table[8] = {0x760, 0x660, 0x640, 0x440, 0x400, 0, 0, 0};
const u16 chain_normal_air_table[8] = {0x660, 0x660, 0x440, 0x440, 0, 0, 0, 0};
const u16 chain_hidou_nm_ground_table[8] = {0x770, 0x770, 0x740, 0x470, 0x600, 0x060, 0, 0};
const u16 chain_hidou_nm_air_table[8] = {0x320, 0x220, 0x640, 0x440, 0x510, 0x110, 0, 0};
// Chain class of an attack sub-state: 1 ground normal, 2 air normal, 9 ground
// normal only in its step 1.
const u8 plpat_rno_filter[16] = {1, 9, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
