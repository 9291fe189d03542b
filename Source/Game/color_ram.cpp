// Colour RAM and its two ghost palette sets. Every writer of ColorRAM or
// colPalBuffDC converts the rows it changed in the same call, so a ghost
// palette is current whenever its writer returns; nothing is deferred.
#include "color_ram.h"

#include <string.h>

#include "ramcnt.h"
#include "ks_port.h"

u16 ColorRAM[COLOR_RAM_ROWS][COLOR_ROW_COLOURS];
u16 colPalBuffDC[COLOR_DC_ROWS * COLOR_ROW_COLOURS];
ColEmb_W colEmb_w;
PixelFormat palFormSrc;
PixelFormat palFormRam;
s32 palFormConv;

enum { DC_COLOURS = COLOR_DC_ROWS * COLOR_ROW_COLOURS };
static const s32 GHOST_COLOURS = 256;
// The memory key that carries the DC ghost's zero colours at creation.
enum { GHOST_KEY_SIZE = 0x2000, GHOST_KEY_KIND = 2, GHOST_KEY_FRRE = 1 };

// The QTX ghost starts from 512 palettes of 256 zero colours, far more than
// the DC ghost's key holds. Read-only: the creation never swaps these bytes.
static const u8 ghost_zero_colours[COLOR_RAM_ROWS * GHOST_COLOURS * 2] = {};

static void set_1555(PixelFormat *pf) {
    pf->rl = 5, pf->rs = 10, pf->rm = 0x1f;
    pf->gl = 5, pf->gs = 5, pf->gm = 0x1f;
    pf->bl = 5, pf->bs = 0, pf->bm = 0x1f;
    pf->al = 1, pf->as = 15, pf->am = 1;
}

// One 1555 colour as 0xAARRGGBB; the low three bits of each channel stay 0.
static u32 ghost_colour(u16 c) {
    u32 r = (c >> 10) & 0x1f, g = (c >> 5) & 0x1f, b = c & 0x1f;
    u32 a = (c & 0x8000) ? 0xFFu : 0u;
    return a << 24 | r << 19 | g << 11 | b << 3;
}

void palConvRowTim2CI8Clut(u16 *src, u32 *dst, s32 size) {
    for (s32 i = 0; i < size; i++) dst[i] = ghost_colour(src[i]);
}

u16 palConvSrcToRam(u16 col) {
    if (palFormConv == 0) return col;
    const PixelFormat *s = &palFormSrc, *d = &palFormRam;
    u32 out = ((col >> s->rs) & (s->rm & 0xff)) << d->rs;
    out |= ((col >> s->gs) & (s->gm & 0xff)) << d->gs;
    out |= ((col >> s->bs) & (s->bm & 0xff)) << d->bs;
    out |= ((col >> s->as) & (s->am & 0xff)) << d->as;
    return (u16)out;
}

void palCreateGhost(void) {
    palFormConv = 0;
    colEmb_w.upBits = 0;
    set_1555(&palFormSrc);
    set_1555(&palFormRam);
    PPLFileHeader hdr;
    memset(&hdr, 0, sizeof hdr);
    hdr.c_mode = 2;
    hdr.formARGB[0] = 0x15, hdr.formARGB[1] = 0x55;
    hdr.palettes[0] = 0x00, hdr.palettes[1] = 0x10;
    s16 key = Pull_ramcnt_key(GHOST_KEY_SIZE, GHOST_KEY_KIND, 0, GHOST_KEY_FRRE);
    if (key < 1) ks_fatal("memory key refused for the ghost palettes (%d)", key);
    void *zeros = Get_ramcnt_address(key);
    memset(zeros, 0, GHOST_KEY_SIZE);
    ppgSetupPalChunkDir(&colEmb_w.palDC, &hdr, zeros, 0, 0);
    Push_ramcnt_key(key);
    // The header now says the colours are in machine order: none is swapped.
    hdr.palettes[0] = 0x02, hdr.palettes[1] = 0x00;
    ppgSetupPalChunkDir(&colEmb_w.palQTX, &hdr, (void *)ghost_zero_colours, 0, 0);
}

Palette *palGetChunkGhostDC(void) { return &colEmb_w.palDC; }
Palette *palGetChunkGhostQTX(void) { return &colEmb_w.palQTX; }

// Renderer colours of palette i of a ghost; null when it has none.
static u32 *ghost_entries(const Palette *pal, s32 i) {
    if (!pal->handle || i < 0 || i >= (s32)pal->total) return NULL;
    plContext ctx;
    if (!flLockPalette(NULL, pal->handle[i], &ctx, 2)) return NULL;
    return (u32 *)ctx.ptr;
}

static void convert_row(const Palette *pal, s32 i, u16 *row) {
    u32 *dst = ghost_entries(pal, i);
    if (dst) palConvRowTim2CI8Clut(row, dst, COLOR_ROW_COLOURS);
}

void palUpdateGhostQTX(s32 pal, s32 nums) {
    for (s64 i = pal; i < (s64)pal + nums; i++) {
        if (i < 0 || i >= COLOR_RAM_ROWS) continue;
        convert_row(&colEmb_w.palQTX, (s32)i, ColorRAM[i]);
    }
}

void palUpdateGhostDC(void) {
    for (s32 i = 0; i < (s32)colEmb_w.palDC.total && i < COLOR_DC_ROWS; i++) {
        if (colEmb_w.upBits & (1u << i)) convert_row(&colEmb_w.palDC, i, &colPalBuffDC[i * COLOR_ROW_COLOURS]);
    }
    colEmb_w.upBits = 0;
}

void palCopyGhostDC(s32 ofs, s32 cnt, u16 *data) {
    // Only the part of the range that lies inside the buffer is copied.
    s64 first = ofs > 0 ? ofs : 0, end = (s64)ofs + cnt;
    if (end > DC_COLOURS) end = DC_COLOURS;
    for (s64 at = first; at < end; at++) colPalBuffDC[at] = data[at - ofs];
    if (ofs >= 0 && ofs / COLOR_ROW_COLOURS < COLOR_DC_ROWS) colEmb_w.upBits |= 1u << (ofs / COLOR_ROW_COLOURS);
}

void push_color_trans_req(s16 from_col, s16 to_col) {
    if (from_col < 0 || from_col >= COLOR_RAM_ROWS || to_col < 0 || to_col >= COLOR_DC_ROWS) return;
    memcpy(&colPalBuffDC[to_col * COLOR_ROW_COLOURS], ColorRAM[from_col], sizeof ColorRAM[0]);
    colEmb_w.upBits |= 1u << to_col;
    palUpdateGhostDC();
}

void init_color_trans_req(void) {
    memset(colEmb_w.req, 0, sizeof colEmb_w.req);
    colEmb_w.reqNum = 0;
}
