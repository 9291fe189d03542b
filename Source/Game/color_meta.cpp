// Hit-mark rows and the metamorphosis colours: fighter 18 saves his own rows
// when his colour file lands, shows stored colours and the opponent's rows
// while transformed, and gets the saved rows back when it ends.
#include "color_ram.h"

#include <string.h>

#include "njdp2d.h"

u16 hi_meta[2][2][COLOR_ROW_COLOURS];
u16 metamor_original[2][5][COLOR_ROW_COLOURS];
const s16 mcs_sel_tbl[2] = {504, 508};

enum { HITMARK_ROW = 7, SIDE_ROWS = 16, FACING_ROWS = 8, SAVED_ROWS = 4, COPIED_ROWS = 6 };

static void put_row(u16 *dst, const u16 *src) {
    for (s32 c = 0; c < COLOR_ROW_COLOURS; c++) dst[c] = palConvSrcToRam(src[c]);
}

static void copy_rows(s32 to, s32 from, s32 n) {
    memmove(ColorRAM[to], ColorRAM[from], sizeof ColorRAM[0] * (size_t)n);
}

// Only the two sides have rows of their own.
static s32 side_ok(s16 wkid) { return wkid == 0 || wkid == 1; }

void set_hitmark_color(void) {
    for (s32 side = 0; side < 2; side++) {
        s32 row = side * SIDE_ROWS + HITMARK_ROW;
        put_row(ColorRAM[row], &hitmark_color[side * COLOR_ROW_COLOURS]);
        put_row(ColorRAM[row + FACING_ROWS], &hitmark_color[side * COLOR_ROW_COLOURS]);
    }
    // DC rows 1 and 9: the hit-mark rows of each side's palette set.
    njSetPaletteData(64, 64, ColorRAM[15]);
    njSetPaletteData(576, 64, ColorRAM[31]);
    palUpdateGhostQTX(7, 1);
    palUpdateGhostQTX(15, 1);
    palUpdateGhostQTX(23, 1);
    palUpdateGhostQTX(31, 1);
}

void metamor_color_store(s16 wkid) {
    if (!side_ok(wkid)) return;
    memcpy(metamor_original[wkid], ColorRAM[wkid * SIDE_ROWS], sizeof ColorRAM[0] * SAVED_ROWS);
    memcpy(metamor_original[wkid][SAVED_ROWS], ColorRAM[mcs_sel_tbl[wkid]], sizeof ColorRAM[0]);
}

void metamor_color_trans(s16 wkid) {
    if (!side_ok(wkid)) return;
    s32 base = wkid * SIDE_ROWS;
    put_row(ColorRAM[base], hi_meta[wkid][0]);
    put_row(ColorRAM[base + FACING_ROWS], hi_meta[wkid][1]);
    palUpdateGhostQTX(base, 1);
    palUpdateGhostQTX(base + FACING_ROWS, 1);
}

void metamor_color_copy(s16 wkid) {
    if (!side_ok(wkid)) return;
    s32 base = wkid * SIDE_ROWS, other = ((wkid + 1) & 1) * SIDE_ROWS;
    copy_rows(base + 1, other + 1, COPIED_ROWS);
    copy_rows(base + FACING_ROWS + 1, other + FACING_ROWS + 1, COPIED_ROWS);
    copy_rows(mcs_sel_tbl[wkid], mcs_sel_tbl[(wkid + 1) & 1], 1);
    palUpdateGhostQTX(base + 1, COPIED_ROWS);
    palUpdateGhostQTX(base + FACING_ROWS + 1, COPIED_ROWS);
    palUpdateGhostQTX(mcs_sel_tbl[wkid], 1);
}

void metamor_color_restore(s16 wkid) {
    if (!side_ok(wkid)) return;
    s32 base = wkid * SIDE_ROWS;
    size_t saved = sizeof ColorRAM[0] * SAVED_ROWS;
    memcpy(ColorRAM[base], metamor_original[wkid], saved);
    memcpy(ColorRAM[base + FACING_ROWS], metamor_original[wkid], saved);
    memcpy(ColorRAM[mcs_sel_tbl[wkid]], metamor_original[wkid][SAVED_ROWS], sizeof ColorRAM[0]);
    palUpdateGhostQTX(base, SAVED_ROWS);
    palUpdateGhostQTX(base + FACING_ROWS, SAVED_ROWS);
    palUpdateGhostQTX(mcs_sel_tbl[wkid], 1);
}
