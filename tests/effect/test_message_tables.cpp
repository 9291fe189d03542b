// Test glyph and message tables for the layout tests.
#include "message.h"

// Entries left out are null, so a glyph's place is its row and column: "C" is row 0, column 5, "D"
// row 1, column 3 and "W" row 2, column 4. An entry put in between moves the later glyphs of its
// row.
const char *const han_adrs[3][128] = {
    {"A", "B", "^a", nullptr, nullptr, "C"},
    {nullptr, nullptr, nullptr, "D"},
    {nullptr, nullptr, nullptr, nullptr, "W"},
};
// The empty braces keep row 1 as a row of nulls. Without them "Zz" would move from row 2 to row 1.
const char *const zen_adrs[11][128] = {
    // The blank pair 0x81 0x51 is listed too, so a layout that took it for a
    // glyph would draw it.
    {nullptr, "\x82\xa0", "\x81\x41", "\x81\x51"},
    {},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Zz"},
};
// The wide forms: Z is found only among the wide glyphs, Q nowhere.
const char *const src_han_zen_conv[256] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "A", "B", "C", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "Qq", nullptr, nullptr, nullptr, nullptr, nullptr, "W", nullptr, nullptr, "Zz", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

static const char *const m0[] = {"A", "B", "C"};
// The hex escape ends at the caret, which is no hex digit, so byte 1 is followed by "^a^DC". The
// glyph rows list "^a" as one entry but have none for "^D".
static const char *const m1[] = {"A B\x01^a^DC"};
// Small b and h stand in neither glyph table and have no wide form.
static const char *const m2[] = {"bh\x81\x40Z.Q.W\x82\xa0"};
static const char *const m4[] = {
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
};
// Both lines stop halfway through a two-character form: a caret with nothing after it, and the
// lead byte 0x82 with the terminator where its second byte would be.
static const char *const m5[] = {"A^", "W\x82"};
// The literal is split because a hex escape takes all hex digits that follow it: in one piece,
// \x51A would be read as the single number 0x51A, which does not fit a char.
static const char *const m6[] = {"bAA\x81\x51" "A\x81\x41"};
// Message 3 is null and has a line count of 0.
static const char *const *const msgs[7] = {m0, m1, m2, nullptr, m4, m5, m6};
// Each count must equal the length of the message array at the same index, for example 3 for m0
// and 2 for m4.
static const s8 lines[7] = {3, 1, 1, 0, 2, 2, 1};
static const MessageTable table = {msgs, lines, 7};
// Slots 3 to 19 are null, yet they count towards the size of 20 given below.
static const MessageTable *const fighters[20] = {&table, &table, &table};
static const MessageTable *const single[1] = {&table};
const MessageTable *const *const mess_tables[6] = {fighters, fighters, fighters, single, single, single};
const MessageTable *const *const D_0032C150[6] = {fighters, fighters, fighters, single, single, single};
// These are the slot counts of the arrays at the same index above: 20 for fighters, 1 for single.
const s16 mess_table_sizes[6] = {20, 20, 20, 1, 1, 1};
