// Command tables: the slot groups present per fighter, the lever and timing
// tables of the input update, the parry option adjustment, the common
// commands of slots 0-15 and fighter 1's commands.
//
// Header: hold time, two dead inputs, four routine bytes, button form, four
// button codes. Steps: kind, time, third value (the time again where the
// step has one), pattern (1 up, 2 down, 4 forward, 8 back, 0x8000 exactly).
#include "CMD_MAIN.h"
#include "cmd_data.h"

// Per fighter: the first absent slot of each group 0-19, 20-23, 24-27, 28-37,
// 38-41, 42-45, 46-55.
const s16 pl_cmd_num[20][7] = {
    {16, 23, 26, 32, 38, 42, 46},
    {16, 23, 24, 34, 38, 42, 46},
    {16, 23, 24, 32, 38, 42, 47},
    {16, 23, 24, 33, 38, 42, 46},
    {16, 23, 24, 34, 38, 42, 46},
    {16, 23, 24, 33, 38, 42, 46},
    {16, 23, 24, 34, 38, 42, 46},
    {16, 22, 24, 35, 39, 42, 47},
    {16, 23, 24, 33, 38, 42, 46},
    {16, 23, 25, 32, 38, 42, 48},
    {16, 23, 24, 33, 38, 42, 46},
    {16, 23, 24, 31, 38, 42, 47},
    {16, 23, 24, 33, 38, 42, 46},
    {16, 23, 24, 32, 38, 42, 46},
    {16, 23, 26, 36, 40, 42, 48},
    {16, 23, 24, 32, 38, 42, 46},
    {16, 23, 24, 32, 38, 42, 47},
    {16, 23, 24, 34, 38, 42, 46},
    {16, 22, 24, 30, 39, 42, 50},
    {16, 23, 24, 32, 38, 42, 46}
};

// Lever bits of the up-forward, down-forward, up-back and down-back regions.
const s16 lvr_chk_tbl[4] = {5, 6, 9, 10};
// Number of set bits of each 4-bit value.
const s16 lever_gacha_tbl[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
// Shortening of a renewed recovery input by its remaining hold time.
const s16 ukemi_time_tbl[17] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7};
// Parry hold adjustment by the side's option.
const s16 blok_b_omake[4] = {-2, 0, 2, 4};

// The list of slots a fighter lacks.
const s16 dm_cmd_xx[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0};

// Forward dash: tap, neutral, tap again; each further tap renews it.
const s16 cmd_com_00[] = {
    8, 8, 2, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    1, 1, 1, 0x0004,
    1, 6, 6, 0,
    20, 6, 6, (s16)0x8004,
    19, 6, 6, (s16)0x8004,
    28, 0, 0, 0,
};
// Back dash.
const s16 cmd_com_01[] = {
    8, 4, 2, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    1, 1, 1, 0x0008,
    1, 6, 6, 0,
    20, 6, 6, (s16)0x8008,
    19, 6, 6, (s16)0x8008,
    28, 0, 0, 0,
};
// High jump: down, then up within 8.
const s16 cmd_com_02[] = {
    8, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    25, 1, 1, 0x0002,
    25, 8, 8, 0x0001,
    28, 0, 0, 0,
};
// Parry.
const s16 cmd_com_03[] = {
    11, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    11, 0, 0, 0x0004,
    28, 0, 0, 0,
};
// Low parry.
const s16 cmd_com_04[] = {
    11, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    11, 0, 0, 0x0002,
    28, 0, 0, 0,
};
// Air parry.
const s16 cmd_com_05[] = {
    8, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    11, 0, 0, 0x0004,
    28, 0, 0, 0,
};
// Air low parry.
const s16 cmd_com_06[] = {
    8, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    11, 0, 0, 0x0002,
    28, 0, 0, 0,
};
// Short down tap.
const s16 cmd_com_07[] = {
    2, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    24, 8, 8, 0x0002,
    28, 0, 0, 0,
};
// Rapid punches, short window.
const s16 cmd_com_08[] = {
    7, 0, 0, 0, 1, 2, 3, 5, 0, 1, 2, 19,
    15, 48, 48, 0x0010,
    28, 0, 0, 0,
};
// Rapid punches, long window.
const s16 cmd_com_09[] = {
    11, 0, 0, 0, 1, 2, 3, 5, 0, 1, 2, 19,
    15, 72, 72, 0x0010,
    28, 0, 0, 0,
};
// Rapid kicks, short window.
const s16 cmd_com_10[] = {
    7, 0, 0, 0, 1, 2, 3, 5, 4, 5, 6, 23,
    15, 48, 48, 0x0100,
    28, 0, 0, 0,
};
// Rapid kicks, long window.
const s16 cmd_com_11[] = {
    11, 0, 0, 0, 1, 2, 3, 5, 4, 5, 6, 23,
    15, 72, 72, 0x0100,
    28, 0, 0, 0,
};
// Parry, short window.
const s16 cmd_com_12[] = {
    6, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    11, 0, 0, 0x0004,
    28, 0, 0, 0,
};
// Down, release, down.
const s16 cmd_com_13[] = {
    4, 1, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0,
    22, 1, 1, (s16)0x8002,
    10, 6, 6, 0,
    10, 6, 6, (s16)0x8002,
    28, 0, 0, 0,
};
// Down, release, down: punch variant.
const s16 cmd_com_14[] = {
    12, 1, 0, 10, 10, 10, 10, 3, 0, 1, 2, 19,
    22, 1, 1, (s16)0x8002,
    10, 6, 6, 0,
    10, 6, 6, (s16)0x8002,
    28, 0, 0, 0,
};
// Down, release, down: kick variant.
const s16 cmd_com_15[] = {
    12, 1, 0, 10, 10, 10, 10, 3, 4, 5, 6, 23,
    22, 1, 1, (s16)0x8002,
    10, 6, 6, 0,
    10, 6, 6, (s16)0x8002,
    28, 0, 0, 0,
};

// A present slot without a command.
const s16 cmd_no_command[] = {
    0, 0, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    21, 0, 0, 0,
    28, 0, 0, 0,
};

// Fighter 1. The routine fields of slots 20-33 stand in until the
// action-select tables give them. Slots 28 and 31-33 end with the kick set,
// 29 and 30 with the punch set; 30, 31 and 32 have an EX strength (button
// form 0x603: two or three punches, or kicks, pressed together).
// Full lever rotation within 32.
const s16 cmd_pl01_20[] = {
    12, 0, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    7, 32, 32, 0,
    28, 0, 0, 0,
};
// Double quarter-circle forward.
const s16 cmd_pl01_21[] = {
    12, 0, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    1, 14, 14, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    28, 0, 0, 0,
};
// Double quarter-circle back.
const s16 cmd_pl01_22[] = {
    12, 0, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    1, 10, 10, (s16)0x8008,
    1, 14, 14, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    1, 10, 10, (s16)0x8008,
    28, 0, 0, 0,
};
// Forward pressed and left, down within 5, down-forward within 10.
const s16 cmd_pl01_28[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    27, 0, 0, (s16)0x8004,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    28, 0, 0, 0,
};
// Forward, down newly pressed within 14, back within 14.
const s16 cmd_pl01_29[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    1, 0, 0, (s16)0x8004,
    1, 14, 14, 0x0002,
    1, 14, 14, (s16)0x8008,
    28, 0, 0, 0,
};
// Quarter-circle forward.
const s16 cmd_pl01_30[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 0, 1, 2, 3,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Down charge (43 frames of holding), then up within 10.
const s16 cmd_pl01_31[] = {
    12, 0, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    2, 42, 42, 0x0002,
    1, 10, 10, 0x0001,
    28, 0, 0, 0,
};
// Back charge, then forward within 10.
const s16 cmd_pl01_32[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    2, 42, 42, 0x0008,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// The motion of slot 29.
const s16 cmd_pl01_33[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    1, 0, 0, (s16)0x8004,
    1, 14, 14, 0x0002,
    1, 14, 14, (s16)0x8008,
    28, 0, 0, 0,
};
