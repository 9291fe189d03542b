// Score-screen drawing: the texture set and its primitives, the bottom-row
// cell map, the screen transitions, faces, names and panels, and the training
// damage panel with the button pictures.
//
// Direct primitives build one quad in the shared record scrscrntex and hand
// it to the 2D layer at once; they draw nothing on logic passes (No_Trans).
// The cell map only remembers cells; Sa_frame_Write draws them every frame.
#include "sc_sub.h"

#include <string.h>

#include "EFFECT.h"
#include "Game.h"
#include "bg.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "host/store/ks_buttons.h"
#include "ldreq.h"
#include "menu.h"
#include "mlt_obj.h"
#include "ramcnt.h"
#include "sel_pl.h"
#include "seqs.h"
#include "SysDir.h"
#include "SYS_sub.h"

// Draws the score-screen layer from one shared texture set with four palettes. Scrscreen_Init must
// run first, since it loads the pages and binds the lists that the drawing calls select. Most
// drawing ends in put_sprite, put_quad4 or put_poly, which turn pixels, texels and a priority into
// a quad for the 2D layer. Cells put into sa_frame stay there until cleared and are drawn by
// Sa_frame_Write. Fades and wipes keep their progress in counters between calls, so their init
// routine has to come before the first step.
Texture ppgScrTex;
Palette ppgScrPal;
Palette ppgScrPalFace;
Palette ppgScrPalShot;
Palette ppgScrPalOpt;
PPGDataList ppgScrList;
PPGDataList ppgScrListFace;
PPGDataList ppgScrListShot;
PPGDataList ppgScrListOpt;

// Screen rows 25 to 27 by 48 columns; columns 0 to 23 belong to side 0 and 24 to 47 to side 1. A
// cell whose atr is 0 is empty.
SAFrame sa_frame[3][48];
// Two-corner sprites fill only entries 0 and 3, so entries 1 and 2 may still hold an earlier quad.
Polygon scrscrntex[4];
// Texel offset of the scaled text (chosen from the scale by every call).
static f32 s_uv_offset;

// Fade step counter, multiplied by the caller's step to give the alpha.
u8 FadeLimit;
// Wipe step counter, 0 to 9; 9 means finished.
u8 WipeLimit;
FadeData fd_dat;

s16 Hnc_Num;
TrainingData2 tr_data[2];

#define SCR_FILE 14
#define SCR_LOAD_FAILED "スコアスクリーン用のテクスチャが読み込めませんでした。\n"

enum { WHITE = 0xFFFFFFFFu, BLACK = 0xFF000000u };
enum { MAP_TOP_ROW = 25, MAP_ROWS = 3, MAP_COLUMNS = 48, SIDE_COLUMNS = 24 };
// Attribute bits of the cell primitives.
enum { ATR_PALETTE = 0x3F, ATR_FLIP_V = 0x40, ATR_FLIP_H = 0x80 };
// The 2D list's polygon attribute and draw kinds.
enum { POLY_ATTR = 96, STRIPE_ATTR = 32, KIND_FIRST = 2, KIND_AFTER_COPY = 8 };

// ---- Loading ----------------------------------------------------------------

void Scrscreen_Init(void) {
    // All four lists share one texture set and differ only in palette, so changing list recolours
    // without loading again.
    ppgScrList.tex = &ppgScrTex, ppgScrList.pal = &ppgScrPal;
    ppgScrListFace.tex = &ppgScrTex, ppgScrListFace.pal = &ppgScrPalFace;
    ppgScrListShot.tex = &ppgScrTex, ppgScrListShot.pal = &ppgScrPalShot;
    ppgScrListOpt.tex = &ppgScrTex, ppgScrListOpt.pal = &ppgScrPalOpt;
    // Made current before the palette setup, because the last palette call below passes NULL
    // instead of naming ppgScrPal.
    ppgSetupCurrentDataList(&ppgScrList);
    void *adrs = NULL;
    s16 key = 0;
    s32 size = load_it_use_any_key2(SCR_FILE, &adrs, &key, 2, 0);
    if (size == 0) {
        flLogOut(SCR_LOAD_FAILED);
        ks_fatal("%s", SCR_LOAD_FAILED);
    }
    ppgSetupPalChunk(&ppgScrPalOpt, adrs, size, 0, 3, 1);
    ppgSetupPalChunk(&ppgScrPalShot, adrs, size, 0, 2, 1);
    ppgSetupPalChunk(&ppgScrPalFace, adrs, size, 0, 1, 1);
    ppgSetupPalChunk(NULL, adrs, size, 0, 0, 1);
    // The handle table holds every page the screens use (the save/load title
    // is page 6), so no index bound below lies past it. Pages 0-2 are always
    // bound: a file with fewer textures stops in the PPG layer.
    ppgSetupTexChunk_1st(&ppgScrTex, adrs, size, 0, SCR_TEX_PAGES, 0, 0);
    s32 pages = ppgScrTex.textures;
    if (pages > SCR_TEX_PAGES) pages = SCR_TEX_PAGES;
    if (pages < 3) pages = 3;
    for (s32 i = 0; i < pages; i++) {
        ppgSetupTexChunk_2nd(&ppgScrTex, i);
        ppgSetupTexChunk_3rd(&ppgScrTex, i, 1);
    }
    // The file's block can go back only after the palette and texture setup above has read from
    // it. The texture set is shared, so after the main list only the three other palettes need
    // their own release call.
    Push_ramcnt_key(key);
    ppgSourceDataReleased(&ppgScrList);
    ppgPalSrcDataReleased(&ppgScrPalFace);
    ppgPalSrcDataReleased(&ppgScrPalShot);
    ppgPalSrcDataReleased(&ppgScrPalOpt);
    Sa_frame_Clear();
}

static void put_poly(const f32 *xy, u32 colour, u16 priority, u32 attr, s32 kind);

// ---- Quad helpers -------------------------------------------------------------

// One texel end as the 2D layer takes it.
static f32 tx(f32 texel) { return texel / 256.0f; }

// A cell position in pixels, formed in 16 bits as the console's did.
static u16 cell_px(u16 cell) { return (u16)((cell & 0x1FFF) * 8); }

// Common state of every score-screen draw: the HUD list, nearest filtering,
// blending.
static void begin_scr(void) {
    // Set again for every draw, since other routines leave a different list or filter behind;
    // player_face, for one, selects the face list.
    ppgSetupCurrentDataList(&ppgScrList);
    setFilterMode(0);
    njColorBlendingMode(0, 1);
}

// A two-corner sprite of pixels (x0, y0)-(x1, y1) from texels (u0, v0)-(u1,
// v1), each end moved half a texel inwards, flipped by atr bits 6 and 7.
static void put_sprite(f32 x0, f32 y0, f32 x1, f32 y1, f32 u0, f32 v0, f32 u1, f32 v1, u8 atr, u8 page,
                       u16 priority, u32 col) {
    Polygon *q = scrscrntex;
    q[0].col = q[3].col = col;
    // The mask keeps the index within the 128 priorities, so priority 130 would read entry 2.
    q[0].z = q[3].z = PrioBase[priority & 127];
    njSetPaletteBankNumG(page, atr & ATR_PALETTE);
    // Unflipped, both ends gain half a texel; flipped, they swap and both lose half. Texels 16 to
    // 24 thus become 16.5 to 24.5, or 23.5 to 15.5.
    if (atr & ATR_FLIP_H) q[0].u = tx(u1 - 0.5f), q[3].u = tx(u0 - 0.5f);
    else q[0].u = tx(u0 + 0.5f), q[3].u = tx(u1 + 0.5f);
    if (atr & ATR_FLIP_V) q[0].v = tx(v1 - 0.5f), q[3].v = tx(v0 - 0.5f);
    else q[0].v = tx(v0 + 0.5f), q[3].v = tx(v1 + 0.5f);
    // The zoom is applied here, so callers pass unzoomed pixels.
    q[0].x = x0 * Frame_Zoom_X, q[0].y = y0 * Frame_Zoom_Y;
    q[3].x = x1 * Frame_Zoom_X, q[3].y = y1 * Frame_Zoom_Y;
    njDrawSprite(scrscrntex, 4, page, 1);
}

// A four-corner quad (top left, bottom left, top right, bottom right) with
// the four colours of a colour set and texels used unchanged.
static void put_quad4(f32 x0, f32 y0, f32 x1, f32 y1, f32 u0, f32 v0, f32 u1, f32 v1, u8 page, u16 priority,
                      const u32 *cols) {
    Polygon *q = scrscrntex;
    // The palette bank is not chosen here: each caller has to set it for the page first.
    f32 z = PrioBase[priority & 127];
    f32 xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y0, y1};
    f32 us[4] = {u0, u0, u1, u1}, vs[4] = {v0, v1, v0, v1};
    for (s32 i = 0; i < 4; i++) {
        q[i].x = xs[i] * Frame_Zoom_X, q[i].y = ys[i] * Frame_Zoom_Y, q[i].z = z;
        q[i].u = tx(us[i]), q[i].v = tx(vs[i]), q[i].col = cols[i];
    }
    njDrawTexture(scrscrntex, 4, page, 1);
}

// ---- Cells ----------------------------------------------------------------------

void scfont_sqput(u16 x, u16 y, u8 atr, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2, u16 priority) {
    if (No_Trans) return;
    begin_scr();
    u16 px0 = cell_px(x), py0 = cell_px(y);
    // The far edge is the cell after the last one: x 6 with 5 columns runs from pixel 48 to 88.
    u16 px1 = cell_px((u16)(x + cx2)), py1 = cell_px((u16)(y + cy2));
    put_sprite(px0, py0, px1, py1, 8.0f * cx1, 8.0f * cy1, 8.0f * (cx1 + cx2), 8.0f * (cy1 + cy2), atr, page,
               priority, WHITE);
}

void scfont_put(u16 x, u16 y, u8 atr, u8 page, u8 cx, u8 cy, u16 priority) {
    scfont_sqput(x, y, atr, page, cx, cy, 1, 1, priority);
}

// Unlike scfont_sqput, positions and sizes here are pixels and texels rather than cells. Only the
// palette bits of atr are used, and gr picks the row of four corner colours.
void scfont_sqput3(u16 x, u16 y, u8 atr, u8 page, u16 cx1, u16 cy1, u16 cx2, u16 cy2, u16 gr, u16 priority) {
    if (No_Trans) return;
    begin_scr();
    njSetPaletteBankNumG(page, atr & ATR_PALETTE);
    // Half a texel is added here because put_quad4 uses its texels unchanged.
    put_quad4(x, y, x + cx2, y + cy2, cx1 + 0.5f, cy1 + 0.5f, cx1 + cx2 + 0.5f, cy1 + cy2 + 0.5f, page, priority,
              bigger_col_tbl[gr]);
}

// Draws a stored block at once, moved by (x, y) and with the caller's atr; sc_ram_to_vram puts the
// same block into the cell map instead, with the table's own attribute.
void sc_ram_to_vram_opc(s8 sc_num, s8 x, s8 y, u8 atr) {
    const SC_RAM_VRAM *b = &sc_ram_vram_tbl[sc_num];
    u8 page = (u8)sa_ram_vram_col[sc_num][1];
    // uv[0] is the number of cells, and the texture cell pairs follow from uv[1]; pos holds the
    // matching screen pairs from index 0.
    for (s32 i = 0; i < b->uv[0]; i++)
        scfont_put((u16)(x + b->pos[i * 2]), (u16)(y + b->pos[i * 2 + 1]), atr, page, b->uv[1 + i * 2],
                   b->uv[2 + i * 2], 3);
}

void scr_gauge_piece(f32 x0, f32 y0, f32 x1, f32 y1, f32 u0, f32 v0, f32 u1, f32 v1, u8 atr, u8 page,
                     u16 priority) {
    if (No_Trans) return;
    // The flip bits are masked off below because the half texel subtracted cancels only the shift
    // of the unflipped case.
    begin_scr();
    // put_sprite moves unflipped ends half a texel inwards; these are exact.
    put_sprite(x0, y0, x1, y1, u0 - 0.5f, v0 - 0.5f, u1 - 0.5f, v1 - 0.5f, atr & ATR_PALETTE, page, priority, WHITE);
}

void scr_gauge_base(f32 x0, f32 y0, f32 x1, f32 y1, u32 colour, u16 priority) {
    if (No_Trans) return;
    // put_poly applies no zoom, so the corners are scaled here.
    x0 *= Frame_Zoom_X, x1 *= Frame_Zoom_X, y0 *= Frame_Zoom_Y, y1 *= Frame_Zoom_Y;
    // Order is top left, top right, bottom left, bottom right, which differs from the column-wise
    // order of put_quad4.
    f32 xy[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    put_poly(xy, colour, priority, POLY_ATTR, KIND_FIRST);
}

// ---- Cell map -------------------------------------------------------------------

void scfont_put2(u16 x, u16 y, u8 atr, u8 page, u8 cx, u8 cy) {
    // No range check is made: y must be 25 to 27 and x 0 to 47.
    SAFrame *c = &sa_frame[y - MAP_TOP_ROW][x];
    c->atr = atr, c->page = page, c->cx = cx, c->cy = cy;
}

void scfont_sqput2(u16 x, u16 y, u8 atr, u8 inverse, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2) {
    for (s32 j = 0; j < cy2; j++)
        for (s32 i = 0; i < cx2; i++) {
            // inverse reverses the order of the columns only; turning each cell's picture needs
            // the flip bit in atr. With cx1 4 and cx2 3 the cells come out as 6, 5, 4.
            u8 cx = (u8)(inverse ? cx1 + cx2 - 1 - i : cx1 + i);
            scfont_put2((u16)(x + i), (u16)(y + j), atr, page, cx, (u8)(cy1 + j));
        }
}

void sc_clear(u16 sposx, u16 sposy, u16 eposx, u16 eposy) {
    // The end row and column are included: (0, 25) to (23, 27) empties side 0's whole half.
    for (s32 y = sposy; y <= eposy; y++)
        for (s32 x = sposx; x <= eposx; x++) memset(&sa_frame[y - MAP_TOP_ROW][x], 0, sizeof(SAFrame));
}

// Takes a size, not an end position as sc_clear does. Painting with atr 0 hides the cells, since
// the map drawing skips them.
void sq_paint_chenge(u16 x, u16 y, u16 sx, u16 sy, u8 atr) {
    for (s32 j = 0; j < sy; j++)
        for (s32 i = 0; i < sx; i++) sa_frame[y + j - MAP_TOP_ROW][x + i].atr = atr;
}

void sc_ram_to_vram(s8 sc_num) {
    const SC_RAM_VRAM *b = &sc_ram_vram_tbl[sc_num];
    for (s32 i = 0; i < b->uv[0]; i++)
        scfont_put2(b->pos[i * 2], b->pos[i * 2 + 1], (u8)sa_ram_vram_col[sc_num][0], (u8)sa_ram_vram_col[sc_num][1],
                    b->uv[1 + i * 2], b->uv[2 + i * 2]);
}

void Sa_frame_Clear(void) { memset(sa_frame, 0, sizeof sa_frame); }

void Sa_frame_Clear2(u8 pl) {
    // pl must be 0 or 1: it selects columns 0 to 23 or 24 to 47 in each row.
    for (s32 r = 0; r < MAP_ROWS; r++) memset(&sa_frame[r][pl * SIDE_COLUMNS], 0, SIDE_COLUMNS * sizeof(SAFrame));
}

static void write_map_half(s32 first) {
    for (s32 r = 0; r < MAP_ROWS; r++)
        for (s32 x = first; x < first + SIDE_COLUMNS; x++) {
            const SAFrame *c = &sa_frame[r][x];
            // Because atr 0 marks an empty cell, palette 0 without a flip cannot be shown through
            // the map.
            if (c->atr != 0) scfont_put((u16)x, (u16)(r + MAP_TOP_ROW), c->atr, c->page, c->cx, c->cy, 2);
        }
}

void Sa_frame_Write(void) {
    if (omop_cockpit == 0 || No_Trans) return;
    ppgSetupCurrentDataList(&ppgScrList);
    // Each side has its own switch, so one half can be hidden while its cells stay stored.
    if (omop_sa_bar_disp[0]) write_map_half(0);
    if (omop_sa_bar_disp[1]) write_map_half(SIDE_COLUMNS);
}

// ---- Text -----------------------------------------------------------------------

// One glyph of the 8x8 font (page 1) at pixels (px, py).
static void SSPutStrTexInput(u16 px, u16 py, u8 c, u8 atr, u16 priority) {
    // The glyphs fill the right half of the page, 16 to a row, in character-code order. 'A' is 65,
    // column 1 of row 4, so its texels start at (136, 32).
    f32 u = 128.0f + 8 * (c & 15), v = 8.0f * (c >> 4);
    put_sprite(px, py, px + 8, py + 8, u, v, u + 8, v + 8, atr & ATR_PALETTE, 1, priority, WHITE);
}

static void put_str(u16 x, u16 y, u8 atr, const char *str, u16 priority, s32 low_comma) {
    if (No_Trans) return;
    begin_scr();
    u16 px = cell_px(x), py = cell_px(y);
    // Reading the text as unsigned bytes keeps codes above 127 from turning negative in the glyph
    // lookup.
    for (const u8 *p = (const u8 *)str; *p; p++, px = (u16)(px + 8))
        SSPutStrTexInput(px, (u16)(py + (low_comma && *p == ',' ? 2 : 0)), *p, atr, priority);
}

void SSPutStr(u16 x, u16 y, u8 atr, const char *str) { put_str(x, y, atr, str, 2, 1); }
// Differs from SSPutStr in using priority 1 and leaving commas on the line instead of 2 pixels
// lower.
void SSPutStr2(u16 x, u16 y, u8 atr, const char *str) { put_str(x, y, atr, str, 1, 0); }

static s32 pro_width(u8 k) {
    // The high four bits give the blank columns on the glyph's left, the low four those on its
    // right: 0x12 leaves a width of 8 - 1 - 2 = 5.
    u8 t = ascProData[k & 0x7F];
    return 8 - (t >> 4) - (t & 15);
}

s32 SSGetDrawSizePro(const char *str) {
    s32 sum = 0;
    for (const u8 *p = (const u8 *)str; *p; p++) sum += pro_width(*p);
    return sum;
}

// One proportional glyph at pixels (px, py); its width.
static s32 SSPutStrTexInputPro(u16 px, u16 py, u8 k, u8 atr, u32 col) {
    u8 t = ascProData[k & 0x7F];
    s32 w = pro_width(k);
    f32 u = 128.0f + 8 * (k & 15), v = 8.0f * (k >> 4);
    // Both blank margins are cut from the texels, so the piece drawn is exactly w wide and the
    // next glyph can follow directly.
    put_sprite(px, py, px + w, py + 8, u + (t >> 4), v, u + 8 - (t & 15), v + 8, atr & ATR_PALETTE, 1, 2, col);
    return w;
}

s32 SSPutStrPro(u16 flag, u16 x, u16 y, u8 atr, u32 col, const char *str) {
    s32 start = x;
    // With flag set, x is the width of a span starting at 0 and the text is centred in it: 384
    // with a 100 pixel text starts at 142. Without it, x is the start itself.
    if (flag != 0) {
        if (*str == 0) return x / 2;
        start = (s32)(x - SSGetDrawSizePro(str)) / 2;
    }
    // The start is returned on logic passes as well, so a caller can rely on the position even
    // when nothing is drawn.
    if (No_Trans) return start;
    begin_scr();
    u16 pos = (u16)start;
    for (const u8 *p = (const u8 *)str; *p; p++)
        pos = (u16)(pos + SSPutStrTexInputPro(pos, (u16)(y + (*p == ',' ? 2 : 0)), *p, atr, col));
    return start;
}

static void SSSetUVOffsetForScale(f32 sc) { s_uv_offset = sc > 1.0f ? 0.02f : 0.1f; }

// One scaled glyph: the texel rectangle is shifted by the offset, not shrunk.
static void SSPutStrTexInputB(f32 px, f32 py, u8 c, f32 sc, u8 page, u16 gr, u16 priority) {
    // Uses the offset left by SSSetUVOffsetForScale, which therefore has to run before the glyphs.
    f32 u = 128.0f + 8 * (c & 15) + s_uv_offset, v = 8.0f * (c >> 4) + s_uv_offset;
    put_quad4(px, py, px + 8 * sc, py + 8 * sc, u, v, u + 8, v + 8, page, priority, bigger_col_tbl[gr]);
}

void SSPutStr_Bigger(u16 x, u16 y, u8 atr, const char *str, f32 sc, u16 gr, u16 priority) {
    if (No_Trans) return;
    begin_scr();
    SSSetUVOffsetForScale(sc);
    // Set once for the whole string, as put_quad4 leaves the palette alone.
    njSetPaletteBankNumG(1, atr & ATR_PALETTE);
    f32 px = x;
    for (const u8 *p = (const u8 *)str; *p; p++) {
        // '$' draws nothing and acts as a half-width space: at scale 2 it moves on 8 pixels where
        // a glyph moves 16.
        if (*p == '$') {
            px += 4 * sc;
            continue;
        }
        SSPutStrTexInputB(px, y, *p, sc, 1, gr, priority);
        px += 8 * sc;
    }
}

// ---- Digits ---------------------------------------------------------------------

static void split_dec(s32 dec, s32 *h, s32 *t, s32 *u) {
    *h = *t = 0;
    // Negative values show as 0. The hundreds are not limited to one digit: 1234 would leave 12 in
    // h, so values should stay at or below 999.
    if (dec < 0) dec = 0;
    while (dec >= 100) dec -= 100, (*h)++;
    while (dec >= 10) dec -= 10, (*t)++;
    *u = dec;
}

// A digit glyph of the font's first row at cell (x, y).
static void SSPutStrTexInput2(u16 x, u16 y, u8 atr, s32 d) {
    // The digit's value serves as the character code, which picks column d of the font's row 0.
    SSPutStrTexInput(cell_px(x), cell_px(y), (u8)d, atr, 2);
}

void SSPutDec(u16 x, u16 y, u8 atr, u8 dec, u8 size) {
    // Size 0 draws nothing here, while SSPutDec3 still draws the units digit.
    if (No_Trans || size == 0) return;
    begin_scr();
    s32 h, t, u;
    split_dec(dec, &h, &t, &u);
    // x is the column of the units digit, and higher digits go to its left, so numbers stay
    // right-aligned.
    SSPutStrTexInput2(x, y, atr, u);
    if (size == 1) return;
    // Once the hundreds digit is drawn the tens must follow even when it is 0, or 105 would show a
    // gap. Without hundreds, a leading 0 is left out.
    if (size >= 3 && h != 0) {
        SSPutStrTexInput2((u16)(x - 2), y, atr, h);
        SSPutStrTexInput2((u16)(x - 1), y, atr, t);
    } else if (t != 0) {
        SSPutStrTexInput2((u16)(x - 1), y, atr, t);
    }
}

// An 11x8 digit of page 4: the units digit as a four-corner quad in the
// set's colours, the others as sprites in its first colour.
static void SSPutStrTexInputB2(f32 px, f32 py, s32 d, u8 atr, u16 gr, u16 priority, s32 units) {
    // Digits stand 11 texels apart: digit 3 runs from 33.5 to 44.5. The sprite branch takes the
    // half texel off again because put_sprite adds its own.
    f32 u0 = 11.0f * d + 0.5f, u1 = 11.0f * d + 11.5f;
    if (units) put_quad4(px, py, px + 11, py + 8, u0, 200.5f, u1, 208.5f, 4, priority, bigger_col_tbl[gr]);
    else put_sprite(px, py, px + 11, py + 8, u0 - 0.5f, 200, u1 - 0.5f, 208, atr & ATR_PALETTE, 4, priority,
                    bigger_col_tbl[gr][0]);
}

void SSPutDec3(u16 x, u16 y, u8 atr, s16 dec, u8 size, u16 gr, u16 priority) {
    if (No_Trans) return;
    begin_scr();
    // The units digit goes through put_quad4, which needs the page's palette bank set beforehand.
    njSetPaletteBankNumG(4, atr & ATR_PALETTE);
    s32 h, t, u;
    split_dec(dec, &h, &t, &u);
    SSPutStrTexInputB2(x, y, u, atr, gr, priority, 1);
    if (size <= 1) return;
    if (size >= 3 && h != 0) {
        // Positions are pixels here, so the digits step left by their width of 11.
        SSPutStrTexInputB2(x - 22.0f, y, h, atr, gr, priority, 0);
        SSPutStrTexInputB2(x - 11.0f, y, t, atr, gr, priority, 0);
    } else if (t != 0) {
        SSPutStrTexInputB2(x - 11.0f, y, t, atr, gr, priority, 0);
    }
}

void score8x16_put(u16 x, u16 y, u8 atr, u8 chr) {
    if (No_Trans) return;
    begin_scr();
    u16 px = cell_px(x), py = cell_px(y);
    // Digits are 8 texels apart, in a strip that starts at texel row 48 of page 0.
    put_sprite(px, py, px + 8, py + 16, 8.0f * chr, 48, 8.0f * chr + 8, 64, atr, 0, 2, WHITE);
}

void score16x24_put(u16 x, u16 y, u8 atr, u8 chr) {
    if (No_Trans) return;
    begin_scr();
    u16 px = cell_px(x), py = cell_px(y);
    // Each digit is two cells wide, so chr 3 starts at texel 48. The doubled column wraps at 256,
    // which brings chr 128 back to 0.
    f32 u = 8.0f * ((2 * chr) % 256);
    put_sprite(px, py, px + 16, py + 24, u, 48, u + 16, 72, atr, 2, 2, WHITE);
}

// ---- Transitions ------------------------------------------------------------------

// A coloured quad on the deferred 2D list, corners (x, y) in the order top
// left, top right, bottom left, bottom right.
static void put_poly(const f32 *xy, u32 colour, u16 priority, u32 attr, s32 kind) {
    PAL_CURSOR_P p[4];
    PAL_CURSOR_COL c[4];
    // One colour goes to all four corners, and the positions are used as given, without zoom.
    for (s32 i = 0; i < 4; i++) p[i].x = xy[i * 2], p[i].y = xy[i * 2 + 1], c[i].color = colour;
    PAL_CURSOR cur = {p, c, NULL, 4, {0, 0, 0, 0}};
    njDrawPolygon2D(&cur, 4, PrioBase[priority & 127], attr, kind);
}

static void put_table_poly(const s16 *tbl, u32 colour, u16 priority, s32 kind) {
    f32 xy[8];
    for (s32 i = 0; i < 8; i++) xy[i] = tbl[i];
    put_poly(xy, colour, priority, POLY_ATTR, kind);
}

// Starts at 1 rather than 0, so the first fade call already shows one step.
void FadeInit(void) { FadeLimit = 1; }

// One fade step; out: towards opaque, in: towards transparent.
static s32 fade_step(u8 type, u8 step, u8 priority, s32 out, s32 count) {
    // Returns before the counter moves, so a fade advances only on drawn passes; the wipes advance
    // on logic passes too.
    if (No_Trans) return 0;
    njColorBlendingMode(0, 1);
    // Type 0 fades with white, any other type with black.
    u32 rgb = type == 0 ? 0xFFFFFFu : 0;
    // step must not be 0, as the product would then stay 0 and the fade would not end. With step 8
    // the calls give 8, 16 and so on to 248, and the 32nd reaches 256 and finishes.
    s32 a = FadeLimit * step;
    if (count ? a >= 255 : a > 254) {
        // The last picture uses exact end values, fully opaque or fully transparent, because the
        // product may pass 255.
        put_table_poly(Fade_Pos_tbl, (out ? 0xFF000000u : 0) | rgb, priority, KIND_AFTER_COPY);
        return 1;
    }
    u32 alpha = (u32)(out ? a : 255 - a);
    put_table_poly(Fade_Pos_tbl, alpha << 24 | rgb, priority, KIND_AFTER_COPY);
    // The redraw variants pass count 0: they show the current step again without moving the fade
    // on.
    if (count) FadeLimit++;
    return 0;
}

s32 FadeOut(u8 type, u8 step, u8 priority) { return fade_step(type, step, priority, 1, 1); }
s32 FadeIn(u8 type, u8 step, u8 priority) { return fade_step(type, step, priority, 0, 1); }
s32 xb_FadeOutRedraw(u8 type, u8 step, u8 priority) { return fade_step(type, step, priority, 1, 0); }
s32 xb_FadeInRedraw(u8 type, u8 step, u8 priority) { return fade_step(type, step, priority, 0, 0); }

void fade_cont_init(void) {
    FadeLimit = 1;
    // A row holds the kind, the alpha step and the priority; Fade_Number must be a valid row.
    const s16 *row = fade_data_tbl[Fade_Number];
    fd_dat.fade_kind = row[0];
    fd_dat.fade = row[1];
    fd_dat.fade_prio = (u8)row[2];
}

void fade_cont_main(void) {
    s32 done = 0;
    u8 step = (u8)fd_dat.fade, prio = fd_dat.fade_prio;
    // Kinds 0 and 1 fade in and out with black, 2 and 3 with white. An unknown kind returns early
    // and leaves Fade_Flag as it is.
    switch (fd_dat.fade_kind) {
    case 0: done = FadeIn(1, step, prio); break;
    case 1: done = FadeOut(1, step, prio); break;
    case 2: done = FadeIn(0, step, prio); break;
    case 3: done = FadeOut(0, step, prio); break;
    default: return;
    }
    if (done) Fade_Flag = 0;
}

void WipeInit(void) { WipeLimit = 0; }

// A band on the first pass, opaque black, nearest.
static void wipe_band(f32 x0, f32 x1, f32 y0, f32 x2, f32 x3, f32 y1) {
    // The upper edge runs from x0 to x1 and the lower from x2 to x3, so a band can slant.
    f32 xy[8] = {x0, y0, x1, y0, x2, y1, x3, y1};
    put_poly(xy, BLACK, 0, STRIPE_ATTR, KIND_FIRST);
}

// Horizontal bands: y runs over the band ends; diagonal bands: x over the
// band starts, slanted 45 degrees over the 224 lines.
static void wipe_stripes(u8 type, s32 lo, s32 hi, s32 out) {
    if (type == 0) {
        for (s32 i = 0; i < 28; i++) {
            // 28 bands of 8 lines fill the 224 lines. When closing, y is a band's lower end and lo
            // is negative, so each band grows upwards; when opening, y is its upper end.
            s32 y = out ? 224 - 8 * i : 8 * i;
            wipe_band(0, 384, (f32)(y + lo), 0, 384, (f32)(y + hi));
        }
        return;
    }
    // Starting at -224 puts the first band's lower end at x 0. The last starts at 376 and covers
    // the upper right corner of the 384 pixel width.
    for (s32 x = -224; x <= 376; x += 8)
        wipe_band((f32)(x + lo), (f32)(x + hi), 0, (f32)(x + 224 + lo), (f32)(x + 224 + hi), 224);
}

static void wipe_out_picture(u8 type, s32 a) {
    // From step 8 on a full black panel covers the screen.
    if (a >= 8) overwrite_panel(BLACK, 0);
    if (a == 9) {
        overwrite_panel(BLACK, 0);
        return;
    }
    if (a == 8 && type != 0) return;
    // Band width is c + 1: 1 pixel at step 0 and the full 8 at step 7.
    s32 c = a < 7 ? a : 7;
    if (type == 0) wipe_stripes(type, -c - 1, 0, 1);
    else wipe_stripes(type, 0, c + 1, 1);
}

static void wipe_in_picture(u8 type, s32 a) {
    if (a >= 8) return;
    // Bands shrink from 7 pixels at step 0 to none at step 7.
    wipe_stripes(type, 0, 7 - a, 0);
}

s32 WipeOut(u8 type) {
    if (!No_Trans) wipe_out_picture(type, WipeLimit);
    // The first nine calls return 0 and the tenth returns 1. Drawing comes before this test, so
    // further calls keep the screen black while the caller waits.
    if (WipeLimit >= 9) return 1;
    WipeLimit++;
    return 0;
}

s32 WipeIn(u8 type) {
    // Tested before drawing, unlike WipeOut: a finished wipe-in has nothing left to show.
    if (WipeLimit >= 9) return 1;
    if (!No_Trans) wipe_in_picture(type, WipeLimit);
    WipeLimit++;
    return 0;
}

void xb_WipeOutRedraw(u8 type) {
    if (!No_Trans) wipe_out_picture(type, WipeLimit);
}

void xb_WipeInRedraw(u8 type) {
    if (!No_Trans) wipe_in_picture(type, WipeLimit);
}

void ToneDown(u8 tone, u8 priority) {
    if (No_Trans) return;
    // tone becomes the alpha of a black panel: 0 leaves the picture unchanged and 255 blacks it
    // out.
    put_table_poly(Fade_Pos_tbl, (u32)tone << 24, priority, KIND_AFTER_COPY);
}

void overwrite_panel(u32 color, u8 priority) {
    if (No_Trans) return;
    put_table_poly(Fade_Pos_tbl, color, priority, KIND_FIRST);
}

void Akaobi(void) {
    if (No_Trans) return;
    put_table_poly(Akaobi_Pos_tbl, 0xA0D00000u, 2, KIND_FIRST);
}

// ---- Faces, names, marks and panels ----------------------------------------------------

void player_face_init(void) {}

void face_base_put(void) {
    if (SA_shadow_on || No_Trans) return;
    static const f32 xs[2][2] = {{5.6f, 34.4f}, {348.8f, 377.6f}};
    for (s32 s = 0; s < 2; s++) {
        f32 x0 = xs[s][0] * Frame_Zoom_X, x1 = xs[s][1] * Frame_Zoom_X;
        f32 y0 = 25 * Frame_Zoom_Y, y1 = 45 * Frame_Zoom_Y;
        // Corners are zoomed here because put_poly takes its positions as they are.
        f32 xy[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
        put_poly(xy, 0x50000000u, 4, POLY_ATTR, KIND_FIRST);
    }
}

void scfont_sqput_face(u16 x, u16 y, u16 atr, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2, u16 priority) {
    if (No_Trans) return;
    // The data list is left alone, so the caller must have selected the one whose palettes it
    // wants; player_face selects the face list.
    setFilterMode(0);
    njColorBlendingMode(0, 1);
    Polygon *q = scrscrntex;
    q[0].col = q[3].col = WHITE;
    q[0].z = q[3].z = PrioBase[priority & 127];
    // This atr is 16 bits wide: 14 for the palette, 0x4000 for the vertical flip and 0x8000 for
    // the horizontal one. Face palettes run past the 63 that the 6-bit cell attribute can hold.
    njSetPaletteBankNumG(page, atr & 0x3FFF);
    f32 u0 = 8.0f * cx1, u1 = 8.0f * (cx1 + cx2), v0 = 8.0f * cy1, v1 = 8.0f * (cy1 + cy2);
    if (atr & 0x8000) q[0].u = tx(u1 - 0.5f), q[3].u = tx(u0 - 0.5f);
    else q[0].u = tx(u0 + 0.5f), q[3].u = tx(u1 + 0.5f);
    if (atr & 0x4000) q[0].v = tx(v1 - 0.5f), q[3].v = tx(v0 - 0.5f);
    else q[0].v = tx(v0 + 0.5f), q[3].v = tx(v1 + 0.5f);
    q[0].x = cell_px(x) * Frame_Zoom_X, q[0].y = cell_px(y) * Frame_Zoom_Y;
    q[3].x = cell_px((u16)(x + cx2)) * Frame_Zoom_X, q[3].y = cell_px((u16)(y + cy2)) * Frame_Zoom_Y;
    njDrawSprite(scrscrntex, 4, page, 1);
}

// An 8x8 edge piece of the face frame at pixels (x, y).
static void face_edge(f32 x, f32 y, f32 v, u8 atr) {
    put_sprite(x, y, x + 8, y + 8, 0, v, 8, v + 8, atr, 0, 2, WHITE);
}

void player_face(void) {
    if (omop_cockpit == 0 || No_Trans) return;
    face_base_put();
    ppgSetupCurrentDataList(&ppgScrListFace);
    for (s32 s = 0; s < 2; s++) {
        // Fighter numbers of 20 and above fall back to fighter 0, which keeps the table lookup in
        // range.
        u8 k = My_char[s] < 20 ? My_char[s] : 0;
        // Each fighter has a run of 13 palettes: fighter 2 in colour 5 uses 31.
        u16 pal = (u16)(13 * k + Player_Color[s]);
        const u8 *cell = Face_Pos_TBL[k];
        // Fighter 0 takes a separate picture, row 20, on side 1. His palette run starts at 0, so
        // the colour number alone is the palette.
        if (s == 1 && k == 0) cell = Face_Pos_TBL[20], pal = (u16)Player_Color[s];
        scfont_sqput_face(s == 0 ? 0 : 43, 3, (u16)(pal | (s == 1 ? 0x8000 : 0)), 0, cell[0], cell[1], 5, 3, 2);
    }
    // Returns to the HUD list, since the frame pieces do not use the face palettes.
    begin_scr();
    face_edge(40, 24, 152, 1);
    face_edge(40, 32, 160, 1);
    // Mirrors the left pieces across the 384 pixel width: 384 - 40 - 8 = 336.
    face_edge(336, 24, 152, 1 | ATR_FLIP_H);
    face_edge(336, 32, 160, 1 | ATR_FLIP_H);
    if (Play_Type == 0 || Champion < 0 || Champion > 1) return;
    u16 kept = Keep_Grade[(s32)Champion];
    // Grades count from 1 and 0 means none; values above 32 have no picture and are skipped.
    if (kept == 0 || kept > 32) return;
    s32 g = kept - 1;
    // Stands at column 1 for side 0 and 42 for side 1. Grades 1 to 24 use palette 27, higher ones
    // 28.
    scfont_sqput((u16)(41 * Champion + 1), 1, g <= 23 ? 27 : 28, 2, Grade_Pos_TBL[g][0], Grade_Pos_TBL[g][1], 5, 1,
                 2);
}

// The row of the name tables for a fighter: fighter 14's second name is row 20.
static s32 name_row(u8 k) {
    // Limits the fighter number first, so that the name check and the tables below it see only 0
    // to 19.
    if (k >= 20) k = 0;
    return k + chkNameIskarn(k, 6);
}

void player_name(void) {
    if (omop_cockpit == 0) return;
    for (s32 s = 0; s < 2; s++) {
        const u8 *cell = Player_Name_Pos_TBL[name_row(My_char[s])];
        // Columns 6 and 37 mirror each other: a 5-cell name at 6 ends at 11, and 48 - 11 is 37.
        scfont_sqput(s == 0 ? 6 : 37, 3, 1, 1, cell[0], cell[1], 5, 1, 2);
    }
}

void ci_set(u8 type, u8 atr) {
    // The first four entries are the texture cell and its size, the last two the screen cell.
    const u8 *r = ci_tbl[type];
    scfont_sqput(r[4], r[5], atr, cip_tbl[type], r[0], r[1], r[2], r[3], 2);
}

void nw_set(u8 PL_num, u8 atr) {
    const u8 *r = nwdata_tbl[name_row(PL_num)];
    scfont_sqput(r[3], 9, atr, r[4], r[0], r[1], r[2], 4, 2);
    if (No_Trans) return;
    begin_scr();
    f32 x = 8.0f * r[5];
    // A fixed 104 by 32 picture beside the name. Its top at pixel 72 matches row 9 of the name,
    // and both are 32 pixels high.
    put_sprite(x, 72, x + 104, 104, 136, 176, 240, 208, atr, 2, 2, WHITE);
}

// Combo window pieces: 2 rows tall at row 7, palette 8.
static void combo_digit(s32 x, u8 d) { scfont_sqput((u16)x, 7, 8, 0, d, 6, 1, 2, 2); }

static void combo_text(s32 x, const u8 *t, s32 first, s32 n) {
    if (n > 0) scfont_sqput((u16)x, 7, 8, 2, (u8)(t[0] + first), t[1], (u8)n, 2, 2);
}

void combo_message_set(u8 pl, u8 kind, u8 x, u8 num, u8 hi, u8 low) {
    const u8 *t = combo_mtbl[kind];
    // num is how many columns have come into view. n is the visible part of the text, and a is how
    // far the complete text has moved on from the edge.
    s32 w = t[2], n = num < w ? num : w;
    s32 a = num > w ? num - w : 0;
    if (kind >= 3) {
        if (pl == 0) combo_text(x, t, 0, n);
        else combo_text(a, t, w - n, n);
        return;
    }
    if (pl == 0) {
        // The layout is tens, units, one empty column, then text. A tens digit of 0 is left blank,
        // but its column is kept.
        if (hi != 0) combo_digit(x, hi);
        if (num >= 2) combo_digit(x + 1, low);
        if (num >= 4) combo_text(x + 3, t, 0, n);
        return;
    }
    combo_text(a, t, w - n, n);
    // The digits trail the text by the same empty column, so each waits until its own column
    // exists on screen.
    if (a >= 2) combo_digit(a - 2, low);
    if (a >= 3 && hi != 0) combo_digit(a - 3, hi);
}

// Points: digits (page 0 cells (d, 6), 2 rows) at row 10, two 8x16 zeros,
// then the two suffix cells at row 11.
static void pts_digit(s32 x, s8 d) { scfont_sqput((u16)x, 10, 8, 0, (u8)d, 6, 1, 2, 2); }
static void pts_zero(s32 x) { score8x16_put((u16)x, 10, 8, 0); }
static void pts_suffix(s32 x, u8 cx) { scfont_sqput((u16)x, 11, 8, 0, cx, 13, 1, 1, 2); }

void combo_pts_set(u8 pl, u8 x, u8 num, const s8 *pts, s8 digit) {
    // digit is the index of the highest digit, and pts[0] is the units; a negative digit means
    // there are none to draw.
    s32 n = digit >= 0 ? digit + 1 : 0;
    if (pl == 0) {
        // Drawn from the highest digit down, two fixed zeros after them: digits 2 and 5 read 2500.
        for (s32 j = 0; j < n && num >= j; j++) pts_digit(x + j, pts[digit - j]);
        s32 a = x + n;
        if (num >= n) pts_zero(a);
        if (num >= n + 1) pts_zero(a + 1);
        if (num >= n + 2) pts_suffix(a + 2, 6);
        if (num >= n + 3) pts_suffix(a + 3, 7);
        return;
    }
    // Side 1 is laid out leftwards from x, its last column, so the suffix appears first and the
    // digits follow from the units up.
    if (num >= 1) pts_suffix(x, 7);
    if (num >= 2) pts_suffix(x - 1, 6);
    if (num >= 3) pts_zero(x - 2);
    if (num >= 4) pts_zero(x - 3);
    if (n == 0 || num <= 4) return;
    for (s32 j = 0; j < num && j <= digit; j++) pts_digit(x - 4 - j, pts[j]);
}

// ---- Challenger panel -----------------------------------------------------------

// A four-corner piece of page 1 from screen corners and texel corners, both
// in the order top left, bottom left, top right, bottom right.
static void panel_piece(const f32 *xy, const f32 *uv) {
    Polygon *q = scrscrntex;
    // As with put_quad4, the caller has to set the palette bank for page 1 first.
    f32 z = PrioBase[2];
    for (s32 i = 0; i < 4; i++) {
        q[i].x = xy[i * 2] * Frame_Zoom_X, q[i].y = xy[i * 2 + 1] * Frame_Zoom_Y, q[i].z = z;
        q[i].u = tx(uv[i * 2]), q[i].v = tx(uv[i * 2 + 1]), q[i].col = WHITE;
    }
    njDrawTexture(scrscrntex, 4, 1, 1);
}

void hnc_set(u8 num, u8 atr) {
    if (No_Trans) return;
    begin_scr();
    // The panel opens from its middle at x 184, 8 pixels to each side per step, and num 23 reaches
    // the full 0 to 368. The texture stores the right half 24 rows below the left.
    f32 left = 8.0f * (23 - num), right = 184.0f + 8 * num;
    put_sprite(left, 88, 184, 112, left, 72, 184, 96, atr & ATR_PALETTE, 1, 2, WHITE);
    put_sprite(184, 88, right, 112, 0, 96, 8.0f * num, 120, atr & ATR_PALETTE, 1, 2, WHITE);
}

void hnc_wipeinit(u8 atr) {
    // Reset ahead of the logic-pass test, so the counter restarts even when nothing is drawn.
    Hnc_Num = 0;
    if (No_Trans) return;
    begin_scr();
    njSetPaletteBankNumG(1, atr & ATR_PALETTE);
    for (s32 half = 0; half < 2; half++)
        for (s32 r = 0; r < 26; r++) {
            f32 xy[8], uv[8];
            for (s32 i = 0; i < 4; i++) {
                f32 u = hnc_wipe_tbl1[r][i * 2], v = hnc_wipe_tbl1[r][i * 2 + 1];
                // The table gives texel corners, reused as screen positions: 16 lines lower, and
                // 184 pixels further right for the second half.
                xy[i * 2] = u + 184.0f * half, xy[i * 2 + 1] = v + 16;
                uv[i * 2] = u, uv[i * 2 + 1] = v + 24.0f * half;
            }
            panel_piece(xy, uv);
        }
}

s32 hnc_wipeout(u8 atr) {
    // Finishes on the eighth call, when one pixel of each strip is left. Calls should stop there,
    // since w would go on to 0 and then below it.
    s32 done = Hnc_Num >= 7;
    f32 w = (f32)(8 - Hnc_Num);
    Hnc_Num++;
    if (No_Trans) return done;
    begin_scr();
    njSetPaletteBankNumG(1, atr & ATR_PALETTE);
    for (s32 half = 0; half < 2; half++) {
        f32 shift = 184.0f * half, vshift = 24.0f * half;
        for (s32 k = 8; k <= 184; k += 8) {
            f32 x0 = k + shift;
            // The right edge stays put while the left one closes in on it. Each strip leans 16
            // pixels to the right over its 24 lines.
            f32 xy[8] = {x0 - w, 88, x0 + 16 - w, 112, x0, 88, x0 + 16, 112};
            f32 uv[8];
            for (s32 i = 0; i < 4; i++) uv[i * 2] = xy[i * 2] - shift, uv[i * 2 + 1] = xy[i * 2 + 1] - 16 + vshift;
            panel_piece(xy, uv);
        }
    }
    static const f32 seams[2][2] = {{88, 16}, {100, 8}};
    for (s32 i = 0; i < 2; i++) {
        // Fills the corner that the slanted strips leave open at the join, x 184. The slant is 24
        // lines to 16 pixels, so a cut w wide is 1.5 times w high.
        f32 y0 = seams[i][0], e = seams[i][1];
        // Top left, bottom left, top right, bottom right of the cut strip.
        f32 xy[8] = {184, y0, 184, y0 + 1.5f * w, 184 + e, 112, 184 + e - w, 112};
        f32 uv[8] = {0, y0 + 8, 0, y0 + 8 + 1.5f * w, e, 120, e - w, 120};
        panel_piece(xy, uv);
    }
    return done;
}

void naming_set(u8 pl, u8 place, u8 atr, u8 chr) {
    if (chr >= 48) return;
    // Side 0 starts at column 13 and side 1 at 40; place counts cells from there.
    scfont_put((u16)(place + 27 * pl + 13), 0, atr, 0, rankname_pos_tbl[chr][0], rankname_pos_tbl[chr][1], 2);
}

// ---- Title logo -------------------------------------------------------------------

// One slanted strip of the logo between the 45-degree lines through (128 + p,
// 80) and (128 + q, 80), clipped by its group's edges; corners: the upper and
// lower end of line p, then of line q. Texels are the screen position moved
// 112 down.
static void logo_strip(s32 group, f32 p, f32 q) {
    f32 xy[8];
    if (group == 0) {
        // Along the left edge: ends on the line x 128 and on the bottom y 128.
        f32 c[8] = {128, 80 - p, 176 + p, 128, 128, 80 - q, 176 + q, 128};
        memcpy(xy, c, sizeof c);
    } else if (group == 1) {
        f32 c[8] = {128 + p, 80, 176 + p, 128, 128 + q, 80, 176 + q, 128};
        memcpy(xy, c, sizeof c);
    } else {
        // Up to the right edge x 256.
        f32 c[8] = {128 + p, 80, 256, 208 - p, 128 + q, 80, 256, 208 - q};
        memcpy(xy, c, sizeof c);
    }
    PPGVertex v[4];
    for (s32 i = 0; i < 4; i++) {
        v[i].v.x = xy[i * 2], v[i].v.y = xy[i * 2 + 1], v[i].v.z = PrioBase[2];
        // Texels come from the clipped position itself, so a partly shown strip displays the same
        // part of the picture as the full one.
        v[i].t.s = tx(xy[i * 2]), v[i].t.t = tx(xy[i * 2 + 1] + 112);
    }
    ppgWriteQuadWithST_B(v, 0xFFFFFFFFu, NULL, 0, 29);
}

void KSE_logo(u16 step) {
    if (No_Trans) return;
    // Steps 0-8 grow every strip from its left side, 9-16 cut it away again
    // from the same side.
    f32 lo = step <= 8 ? 0.0f : (f32)(step - 8), hi = step <= 8 ? (f32)step : 8.0f;
    // Past step 16 both lines coincide, so the strips have no width and the logo is gone. Before
    // that, step 4 gives 0 to 4 and step 12 gives 4 to 8.
    if (step > 16) lo = hi = 8;
    setFilterMode(0);
    njColorBlendingMode(0, 1);
    // The 22 strips of 8 pixels cover 176, the logo's width of 128 plus the 48 that a 45-degree
    // line moves over its height.
    for (s32 j = 0; j < 6; j++) logo_strip(0, -8.0f * (j + 1) + lo, -8.0f * (j + 1) + hi);
    for (s32 j = 0; j < 10; j++) logo_strip(1, 8.0f * j + lo, 8.0f * j + hi);
    for (s32 j = 0; j < 6; j++) logo_strip(2, 80 + 8.0f * j + lo, 80 + 8.0f * j + hi);
}

// ---- Training panel -----------------------------------------------------------------

void Training_Disp_Work_Clear(void) {
    memset(tr_data, 0, sizeof tr_data);
    tr_data[0].frash_switch = tr_data[1].frash_switch = 2;
}

// Keeps values within the three digits that the panel shows.
static s16 cap999(s32 v) { return (s16)(v > 999 ? 999 : v); }

void Training_Damage_Set(s16 damage, s16 unused, u8 kezuri) {
    (void)unused;
    // A hit without damage leaves the last figures on display.
    if (damage == 0) return;
    // The record is that of the side opposite Training_ID, the same one that Training_Data_Disp
    // reads.
    TrainingData2 *r = &tr_data[(Training_ID ^ 1) & 1];
    r->damage = cap999(damage);
    if (kezuri) {
        r->disp_total_damage = cap999(damage);
        // With kezuri set the hit stands alone as its own total, and the cleared sum makes the
        // next ordinary hit start from 0.
        r->total_damage = 0;
        return;
    }
    // The sum runs on uncapped and only the shown copy is limited: 950 plus 80 stores 1030 and
    // shows 999.
    r->total_damage = (s16)(r->total_damage + damage);
    r->disp_total_damage = cap999(r->total_damage);
}

// A label of page 4 (texels (0, v), w x 8) and its shadow.
static void tr_label(f32 x, f32 y, u16 v, u16 w, u16 gr, u16 shadow_prio) {
    scfont_sqput3((u16)x, (u16)y, 13, 4, 0, v, w, 8, gr, 2);
    // The shadow is the same label one pixel right and down, in the colour set that follows gr.
    scfont_sqput3((u16)(x + 1), (u16)(y + 1), 13, 4, 0, v, w, 8, (u16)(gr + 1), shadow_prio);
}

static void tr_value(f32 x, f32 y, s16 value, u8 size, u8 pal, u16 gr, u16 shadow_gr, u16 shadow_prio) {
    SSPutDec3((u16)x, (u16)y, pal, value, size, gr, 2);
    SSPutDec3((u16)(x + 1), (u16)(y + 1), pal, value, size, shadow_gr, shadow_prio);
}

// The longest combo's look this frame: colour set and palette, stepping the
// two-frame flash of a new record.
static void tr_flash(TrainingData2 *r, u16 *gr, u8 *pal) {
    *pal = 30;
    // frash_flag tells which half of the flash is on, and frash_switch counts the frames until it
    // may change. Each change uses up one new_max_flag. Starting from flag 0, switch 2 and
    // new_max_flag 2, the frames show sets 7, 0, 9, 9 and then stay on 7.
    if (r->frash_flag == 255) {
        if (r->frash_switch == 1 && r->new_max_flag != 0) {
            r->frash_switch = 2, r->frash_flag = 0, r->new_max_flag--;
        } else {
            r->frash_switch--;
        }
        *gr = 9;
        return;
    }
    if (r->new_max_flag != 0 && r->frash_switch == 1) {
        r->new_max_flag--, r->frash_flag = 255, r->frash_switch = 2;
        *gr = 0;
        return;
    }
    r->frash_switch--;
    *gr = 7, *pal = 13;
}

void Training_Data_Disp(void) {
    // Leaving here on logic passes also holds the flash, which is stepped further down.
    if (No_Trans || Disp_Attack_Data == 0) return;
    TrainingData2 *r = &tr_data[(Training_ID ^ 1) & 1];
    // The panel sits at x 208 for Training_ID 0 and at 8 otherwise. Values are placed by their
    // units digit, 158 pixels in.
    f32 x = Training_ID == 0 ? 208.0f : 8.0f;
    u16 shadow = (u16)(16 + (sa_pa_flag ? 14 : 0));
    tr_label(x, 48, 176, 76, 5, shadow);
    tr_value(x + 158, 48, r->damage, 3, 13, 7, 8, shadow);
    tr_label(x + 1, 58, 184, 134, 5, shadow);
    tr_value(x + 158, 58, r->disp_total_damage, 3, 13, 7, 8, shadow);
    tr_label(x + 1, 68, 192, 98, 3, shadow);
    u16 gr;
    u8 pal;
    tr_flash(r, &gr, &pal);
    // The shadow set is the one after the main set: 7 gives 8, 9 gives 10 and 0 gives 1.
    u16 shadow_gr = gr == 7 ? 8 : gr == 9 ? 10 : 1;
    tr_value(x + 158, 68, r->max_hitcombo, 2, pal, gr, shadow_gr, shadow);
}

// ---- Button pictures ------------------------------------------------------------------

void xb_SetScreenShotColor(uint32_t colour) { D_007A9AA8 = colour; }

static void button_texels(s32 ix, TexCoord *t) {
    const u8 *c = scrnAddTex1UV[ix];
    // A row holds left, top, width and height in texels of a 128 by 128 page.
    f32 u0 = c[0] / 128.0f, v0 = c[1] / 128.0f, u1 = (c[0] + c[2]) / 128.0f, v1 = (c[1] + c[3]) / 128.0f;
    t[0].s = u0, t[0].t = v0, t[1].s = u1, t[1].t = v0, t[2].s = u0, t[2].t = v1, t[3].s = u1, t[3].t = v1;
}

static u32 button_stage(void) {
    u32 tex = ppgGetUsingTextureHandle(&ppgScrTex, 5);
    u32 pal = ppgGetUsingPaletteHandle(&ppgScrPalShot, 0);
    // Packs both handles into one word: texture in the low 16 bits, palette in the high 16.
    return tex | pal << 16;
}

static f32 button_depth(f32 pz) {
    s32 p = (s32)pz;
    // Priorities outside the table get depth -1 instead of reading past its ends.
    return p >= 0 && p <= 127 ? PrioBase[p] : -1.0f;
}

void dispButtonImage(f32 px, f32 py, f32 pz, f32 sx, f32 sy, s32 cl, s32 ix) {
    if (ix < 0 || ix > 8) return;
    Sprite s;
    memset(&s, 0, sizeof s);
    // y points up before the matrix, hence py - sy for the lower edge. Only two opposite corners
    // are transformed, so the picture stays upright and any rotation in the matrix would not show.
    Vec3 a = {px, py, 0}, b = {px + sx, py - sy, 0};
    njCalcPoint(NULL, &a, &a);
    njCalcPoint(NULL, &b, &b);
    f32 z = button_depth(pz);
    s.v[0] = {a.x, a.y, z}, s.v[1] = {b.x, a.y, z}, s.v[2] = {a.x, b.y, z}, s.v[3] = {b.x, b.y, z};
    button_texels(ix, s.t);
    s.texCode = button_stage();
    // cl is a clear level: 0 draws opaque and 255 invisible. The tint comes from the colour last
    // given to xb_SetScreenShotColor.
    xb_QueueButtonImage(&s, (D_007A9AA8 & 0xFFFFFFu) | (u32)(255 - cl) << 24);
}

void dispButtonImage2(f32 px, f32 py, f32 pz, f32 sx, f32 sy, s32 cl, s32 ix) {
    if (No_Trans || ix < 0 || ix > 8) return;
    setFilterMode(1);
    Sprite s;
    memset(&s, 0, sizeof s);
    // Takes screen pixels with y pointing down and no matrix, unlike dispButtonImage, and draws at
    // once instead of queueing.
    f32 x0 = px * Frame_Zoom_X, y0 = py * Frame_Zoom_Y;
    f32 x1 = (px + sx) * Frame_Zoom_X, y1 = (py + sy) * Frame_Zoom_Y, z = button_depth(pz);
    s.v[0] = {x0, y0, z}, s.v[1] = {x1, y0, z}, s.v[2] = {x0, y1, z}, s.v[3] = {x1, y1, z};
    button_texels(ix, s.t);
    s.texCode = button_stage();
    flSetRenderState(4, s.texCode);
    ps2SeqsRenderQuadInit_A();
    ps2SeqsRenderQuad_A2(&s, 0xFFFFFFu | (u32)(255 - cl) << 24);
    ps2SeqsRenderQuadEnd();
}

void dispSaveLoadTitle(struct WORK *ewk) {
    if (No_Trans) return;
    setFilterMode(0);
    mlt_obj_matrix(ewk, 0);
    // my_clear_level works the same way as cl above: 0 is opaque.
    u32 alpha = (u32)(255 - ewk->my_clear_level) & 0xFF;
    for (s32 k = 0; k < 3; k++) {
        // Three pieces 128 wide span -192 to 192 about the object's origin.
        f32 x0 = -192.0f + 128 * k, x1 = x0 + 128;
        Vec3 c[4] = {{x0, -12, 0}, {x1, -12, 0}, {x0, -48, 0}, {x1, -48, 0}};
        PPGVertex v[4];
        for (s32 i = 0; i < 4; i++) {
            njCalcPoint(NULL, &c[i], &v[i].v);
            v[i].t.s = (i & 1) ? 1.0f : 0.0f;
            // The pieces are stacked in the texture, 36 rows each: piece 1 reads rows 36.5 to 72.5
            // of 128.
            v[i].t.t = ((i & 2) ? 36.0f * k + 36.5f : 36.0f * k + 0.5f) / 128.0f;
        }
        ppgWriteQuadWithST_B(v, 0xFFFFFFu | alpha << 24, &ppgScrListOpt, 6, 0);
    }
}
