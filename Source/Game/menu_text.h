// The menu text objects' tables and the layout shared by their effects
// (61, 23, 51, 18, 63, 64, C4, A8, A0, 10, A3): plain ASCII texts with an
// English and a Japanese half, laid out as glyphs of the menu font.
#pragma once
#include "EFFECT.h"
#include "MTRANS.h"
#include "types.h"

// Glyph bases of the menu font: a character c is sprite base + c.
#define MENU_FONT_LARGE 0x7047
#define MENU_FONT_SMALL 0x70A7

// Item labels by language (0 English, 1 Japanese) and text row. Writable:
// the port's menu extension writes rows 6 and 7 at start-up.
extern const char *Menu_Letter_Data[2][71];
// Slide targets of the item labels (x, y from the layer) by text row.
extern const s16 Slide_Pos_Data_61[71][2];

extern const char *const Letter_Data_64[16][16];
extern const char *const Letter_Data_63[3][21];
extern const char *const Letter_Data_23[4][12];
extern const char *const Letter_Data_51[10][6][4];
extern const char *const Ex_Title_Data[4][7];
extern const char *const Ex_Letter_Data[2][4][7][17];
extern const char *const button_string_data[8][12];
extern const u8 Contents_Check_Data[8];
// Music-test lines by language and music set: entry 0 the play line, 1 the
// stop line, 2 to 68 the music names.
extern const char *const *const Letter_Data_A8[2][2];
#define LETTER_A8_ENTRIES 69
// Training and pause texts by language, text set and value; the set plan is
// in effa3.h.
extern const char *const Letter_Data_A3[2][23][8];
extern const u8 Contents_Check_Data_A3[23];

// Slide targets (x, y from the layer) of the button-page texts, the
// screen-adjust values and the option values, by position index.
extern const s16 Slide_Pos_Data_23[21][2];
extern const s16 Slide_Pos_Data_63[11][2];
extern const s16 Slide_Pos_Data_64[16][2];
// Places of the decimal numbers of effect A0.
extern const s16 Pos_Data_A0[4][2];

// Entry v of a table of n texts; entry 0 when v lies outside or names no
// text (saved and received option values reach these tables unchecked), and
// an empty text when even entry 0 is missing.
const char *menu_text_pick(const char *const *table, s32 n, s32 v);

// How a member lays a text out: every character advances `adv` pixels (a
// space `space_adv`, making no glyph); '#' and '/' make no glyph and advance
// `hash_adv`, `slash_adv` when these are not negative, else they are glyphs.
typedef struct MenuTextRule {
    s16 adv;
    s16 space_adv;
    s16 hash_adv;
    s16 slash_adv;
} MenuTextRule;

// Lays `text` out into the work's glyphs from x 0 (y 0, colour `col`, sprite
// base + character); returns the x after the last character.
s16 menu_text_glyphs(WORK_Other_CONN *wk, const char *text, u16 base, const MenuTextRule *rule, s16 col);

// The whole-pixel world position of the work's layer (my_family - 1).
s16 menu_layer_x(const WORK *wk);
s16 menu_layer_y(const WORK *wk);
// Places the work at (x, y) from its layer, at depth z.
void menu_place(WORK *wk, s16 x, s16 y, s16 z);
// 1 when the work's kill group flag is set.
s32 menu_killed(const WORK_Other *wk);
// A new glyph work on list 4 with the fields every menu text shares; null
// when the pool is full.
WORK_Other_CONN *menu_text_work(s16 id, s16 mts);

// The slide of the menu texts from `target` + 384 to the left: speed -64
// rising by 5. Counts Order_Timer[slot] down, appears, moves; returns 1 on
// the frame it arrives (x exactly the target, the slot cleared if it still
// says 1). Positions are kept relative to the layer in xyz.
s32 menu_slide_in(WORK *wk, s16 slot, s16 tx, s16 ty, s16 z);
// The work's position from its layer-relative xyz.
void menu_sync(WORK *wk);

// Splits a number into decimal digits old_rno[0..2] (units, tens, hundreds).
void Convert_16_10_2(WORK *wk, s16 value);
void Convert_16_10_3(WORK *wk, s16 value);
