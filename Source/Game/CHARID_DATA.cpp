// Constants of the character data sets.
#include "CHARID.h"

// Colour mode, colour code, priority (also the depth) and family of each set;
// set 0 stays empty.
const CharInitData2 char_init_data2[CHARSET_COUNT] = {
    {0, 0, 0, 0},           {0x4200, 0x2000, 38, 2}, {0x4200, 0x2000, 50, 2}, {0x4200, 0x2000, 52, 2},
    {0x4200, 0x2000, 42, 2}, {0x4200, 0x2000, 48, 2}, {0x4200, 0x2000, 54, 2}, {0x4200, 0x2000, 56, 2},
    {0x4200, 0x2000, 40, 2}, {0x4200, 0x2000, 46, 2}, {0x4200, 0x2000, 44, 2}, {0x4200, 0x2000, 28, 2},
    {0x4200, 0x2000, 38, 2}, {0x4200, 0x2000, 48, 2}, {0x4200, 0x2000, 48, 2}, {0x4200, 0x2000, 54, 2},
    {0x4200, 0x2000, 48, 2}, {0x4200, 0x2000, 28, 2}, {0x4200, 0x2000, 50, 2}, {0x4200, 0x2000, 50, 2},
    {0x4200, 0x2000, 54, 2}, {0x4200, 0x2000, 56, 2}, {0x4200, 0x2000, 40, 2},
};

// Bytes per record of each table in file order; 0 for the ten animation
// tables, whose length the load check counts from their streams.
const u8 char_table_record_size[CHARSET_TABLES] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // animation tables
    2, 12, 4, 16, 8, 8,            // steps, motion rows, random sound lists, parts, part indexes, throws
    16, 32, 32, 8, 8, 32, 8,       // box sets, body, hand, catch, caught, attack, push boxes
    16, 48,                        // attacks, knock-back types
};
