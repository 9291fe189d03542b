// Message texts and their layout into the glyphs of a text object.
#pragma once
#include "EFFECT.h"

// One message table: per message number its line strings and line count,
// and how many messages it holds.
typedef struct MessageTable {
    const char *const *const *msgAdr;
    const s8 *msgNum;
    s16 count;
} MessageTable;

// By kind (0 win quotes, 1 talk, 2 endings, 3 direction help, 4 extra-option
// help, 5 menu help) the tables by second index (a fighter, or 0): English
// and Japanese; mess_table_sizes gives each kind's number of tables.
extern const MessageTable *const *const mess_tables[6];
extern const MessageTable *const *const D_0032C150[6];
extern const s16 mess_table_sizes[6];

// Glyph names in sprite order: narrow tables 0-2, wide tables 3-13, and the
// wide form of each one-byte character.
extern const char *const han_adrs[3][128];
extern const char *const zen_adrs[11][128];
extern const char *const src_han_zen_conv[256];

// Sprite number of the first glyph; wide glyphs start at table 3.
#define MESSAGE_GLYPH_BASE 32560

// Lays message `msg` of (kind, index) out into the work's glyphs in the
// current language; returns the lines laid out. A message it cannot name
// (number above 254, kind, index or number past its tables) changes nothing.
s32 get_message_conn_data(WORK_Other_CONN *wk, s16 kind, s16 index, s16 msg);
