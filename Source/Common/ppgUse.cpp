// Using PPG objects once they are set up: the current data list and palette,
// handle look-ups, releasing, the sprite pages that the chip decoder rewrites,
// and the quad writers.
#include "ppg.h"

#include <string.h>

// The game screen: quads wholly outside it are not submitted.
static const f32 SCREEN_W = 384.0f, SCREEN_H = 224.0f;

static Texture *list_tex(PPGDataList *list) { return list ? list->tex : NULL; }
static Palette *list_pal(PPGDataList *list) { return list ? list->pal : NULL; }
static Texture *current_tex(Texture *tex) { return tex ? tex : list_tex(ppg_w.cur); }
static Palette *current_pal(Palette *pal) { return pal ? pal : list_pal(ppg_w.cur); }

// Keeps only the pointer, so the list must stay alive while it is current. The current palette
// handle is not changed with it.
void ppgSetupCurrentDataList(PPGDataList *list) { ppg_w.cur = list; }

void ppgSetupCurrentPaletteNumber(Palette *pal, s32 num) {
    pal = current_pal(pal);
    // num counts from the start of the table, not from ixNum1st. A number outside it leaves the
    // previous palette current.
    if (!pal || !pal->handle || num < 0 || num >= pal->total) return;
    ppg_w.hanPal = pal->handle[num];
}

// The slot of an index number inside the table, or -1.
static s32 tex_slot(const Texture *tex, s32 ixNum) {
    // Accepts only an object whose set-up has finished, so callers may read the table at the
    // returned slot without further tests.
    if (!tex || !tex->be || !tex->handle) return -1;
    s64 slot = (s64)ixNum - tex->ixNum1st;
    if (slot < 0 || slot >= tex->total) return -1;
    return (s32)slot;
}

u32 ppgGetUsingTextureHandle(Texture *tex, s32 ixNum) {
    tex = current_tex(tex);
    s32 slot = tex_slot(tex, ixNum);
    // The table can have more slots than the container has chunks; slots from textures upward
    // answer 0.
    if (slot < 0 || slot >= tex->textures) return 0;
    return tex->handle[slot].b16[0];
}

u32 ppgGetUsingPaletteHandle(Palette *pal, s32 ixNum) {
    pal = current_pal(pal);
    if (!pal || !pal->be || !pal->handle) return 0;
    s64 slot = (s64)ixNum - pal->ixNum1st;
    if (slot < 0 || slot >= pal->total) return 0;
    return pal->handle[slot];
}

s32 ppgCheckTextureNumber(Texture *tex, s32 num) {
    tex = current_tex(tex);
    if (!tex || !tex->handle) return 0;
    // A number below the first index wraps to a large value: one below gives 65535, which is never
    // less than a u16 total. One comparison therefore covers both ends.
    u16 slot = (u16)(num - tex->ixNum1st);
    return slot < tex->total && tex->handle[slot].b16[0] != 0;
}

static s32 tex_keeps_handle(const Texture *tex) {
    for (u32 i = 0; i < tex->total; i++)
        if (tex->handle[i].b16[0] != 0) return 1;
    return 0;
}

static s32 pal_keeps_handle(const Palette *pal) {
    for (u32 i = 0; i < pal->total; i++)
        if (pal->handle[i] != 0) return 1;
    return 0;
}

static void tex_free(Texture *tex) {
    ppgFree(tex->handle);
    ppgFree(tex->offset);
    tex->handle = NULL;
    tex->offset = NULL;
    // Clearing be lets the same object be set up again.
    tex->be = 0;
}

static void pal_free(Palette *pal) {
    ppgFree(pal->handle);
    pal->handle = NULL;
    pal->be = 0;
}

static void release_tex_slot(Texture *tex, u32 slot) {
    TextureHandle *th = &tex->handle[slot];
    if (th->b16[0] != 0) flReleaseTextureHandle(th->b16[0]);
    th->b16[0] = 0;
    // A sprite page loses its flags too, so a pending changed mark cannot make
    // ppgRenewTexChunkSeqs lock a page without a handle. Other textures keep the word, since it
    // holds the chunk number that ppgSetupTexChunk_3rd needs to load the slot again.
    if (tex->flags & PPG_TEX_SPRITE_PAGES) th->b16[1] = 0;
}

s32 ppgReleaseTextureHandle(Texture *tex, s32 ixNum) {
    tex = current_tex(tex);
    if (!tex || !tex->be || !tex->handle) return 0;
    // A negative index releases every slot. The result is 1 while some handle remains, and 0 once
    // the tables are freed or when nothing was set up.
    if (ixNum < 0) {
        for (u32 i = 0; i < tex->total; i++) release_tex_slot(tex, i);
    } else {
        s32 slot = tex_slot(tex, ixNum);
        if (slot >= 0) release_tex_slot(tex, (u32)slot);
    }
    if (tex_keeps_handle(tex)) return 1;
    // The last handle takes the tables and chunk bindings with it, so another load has to start
    // from ppgSetupTexChunk_1st.
    tex_free(tex);
    return 0;
}

static void release_pal_slot(Palette *pal, u32 slot) {
    if (pal->handle[slot] != 0) flReleasePaletteHandle(pal->handle[slot]);
    pal->handle[slot] = 0;
}

s32 ppgReleasePaletteHandle(Palette *pal, s32 ixNum) {
    pal = current_pal(pal);
    if (!pal || !pal->be || !pal->handle) return 0;
    if (ixNum < 0) {
        for (u32 i = 0; i < pal->total; i++) release_pal_slot(pal, i);
    } else {
        s64 slot = (s64)ixNum - pal->ixNum1st;
        if (slot >= 0 && slot < pal->total) release_pal_slot(pal, (u32)slot);
    }
    // As for textures, the table lives until its last handle is gone.
    if (pal_keeps_handle(pal)) return 1;
    pal_free(pal);
    return 0;
}

s32 ppgCheckTextureDataBe(Texture *tex) {
    if (!tex || !tex->be) return 0;
    // An object without handles is freed, even one that was set up and merely has not loaded
    // anything yet.
    if (tex->handle && tex_keeps_handle(tex)) return 1;
    tex_free(tex);
    return 0;
}

s32 ppgCheckPaletteDataBe(Palette *pal) {
    if (!pal || !pal->be) return 0;
    if (pal->handle && pal_keeps_handle(pal)) return 1;
    pal_free(pal);
    return 0;
}

void ppgTexSrcDataReleased(Texture *tex) {
    if (!tex) return;
    // Textures already created stay usable without the container, but no further slot can be
    // loaded, and ppgWriteQuadUseTrans loses the rectangle list and draws the whole texture
    // instead.
    tex->srcAdrs = NULL;
    tex->srcSize = 0;
    ppgCheckTextureDataBe(tex);
}

void ppgPalSrcDataReleased(Palette *pal) {
    if (!pal) return;
    pal->srcAdrs = NULL;
    pal->srcSize = 0;
    ppgCheckPaletteDataBe(pal);
}

void ppgSourceDataReleased(PPGDataList *list) {
    if (!list) return;
    ppgTexSrcDataReleased(list->tex);
    ppgPalSrcDataReleased(list->pal);
}

// ---- sprite pages

// A chip's side and pixel width from its size code; 0 for an unknown size.
static s32 chip_shape(u32 size, s32 *bytes) {
    switch (size) {
    // The code is side * side * bytes: 512 is 16 * 16 * 2, a 16-pixel chip with two bytes per
    // pixel.
    case 64: *bytes = 1; return 8;
    case 256: *bytes = 1; return 16;
    case 1024: *bytes = 1; return 32;
    case 128: *bytes = 2; return 8;
    case 512: *bytes = 2; return 16;
    case 2048: *bytes = 2; return 32;
    default: return 0;
    }
}

void ppgRenewDotDataSeqs(Texture *tex, u32 ixNum, void *src, u32 code, u32 size) {
    tex = current_tex(tex);
    s32 slot = tex_slot(tex, (s32)ixNum);
    if (slot < 0 || tex->handle[slot].b16[0] == 0) return;
    tex->handle[slot].b16[1] |= PPG_TH_CHANGED;
    s32 bytes;
    s32 side = chip_shape(size, &bytes);
    if (side == 0 || !tex->srcAdrs) return;
    // srcSize is the size of one page here, as ppgSetupTexChunkSeqs stored it, so this finds the
    // page that belongs to the slot.
    u8 *page = (u8 *)tex->srcAdrs + (size_t)slot * tex->srcSize;
    s32 col, row;
    // The page is a grid of cells. Code 10 with 32-pixel chips is column 64, row 32; code 0x21
    // with 16-pixel chips is column 16, row 32. Chips of 8 pixels use the 16-pixel grid too and
    // fill a quarter of their cell.
    if (side == 32) col = (code & 7) * 32, row = ((code >> 3) & 7) * 32;
    else col = (code & 15) * 16, row = ((code >> 4) & 15) * 16;
    const u8 *from = (const u8 *)src;
    for (s32 r = 0; r < side; r++) {
        // Pages are 256 pixels wide, so column 16, row 32 at one byte per pixel is offset 8208. A
        // row that would run past the page ends the copy.
        size_t at = ((size_t)(row + r) * 256 + col) * bytes;
        if (at + (size_t)side * bytes > tex->srcSize) return;
        for (s32 c = 0; c < side; c++)
            memcpy(page + at + (size_t)c * bytes, from + (size_t)dctex_linear[r * 32 + c] * bytes, bytes);
    }
}

s32 ppgRenewTexChunkSeqs(Texture *tex) {
    tex = current_tex(tex);
    if (!tex || !tex->be || !tex->handle) return 0;
    for (u32 i = 0; i < tex->total; i++) {
        TextureHandle *th = &tex->handle[i];
        // Only pages marked by ppgRenewDotDataSeqs are uploaded, so several chips drawn into one
        // page cost a single copy. Call this after the last chip is written and before the page is
        // drawn.
        if (!(th->b16[1] & PPG_TH_CHANGED)) continue;
        th->b16[1] &= ~PPG_TH_CHANGED;
        plContext locked;
        if (!flLockTexture(NULL, th->b16[0], &locked, 2)) continue;
        // The copy is limited to what the locked texture can hold, so a smaller surface is not
        // overrun.
        size_t room = (size_t)locked.pitch * (size_t)(locked.height > 0 ? locked.height : 0);
        if (locked.ptr)
            memcpy(locked.ptr, (u8 *)tex->srcAdrs + i * tex->srcSize, tex->srcSize < room ? tex->srcSize : room);
        flUnlockTexture(th->b16[0]);
    }
    return 1;
}

// ---- quad writers

static void sprite_from(Sprite *s, const PPGVertex *pv) {
    memset(s, 0, sizeof *s);
    for (s32 i = 0; i < 4; i++) {
        s->v[i] = pv[i].v;
        s->t[i] = pv[i].t;
    }
}

static void submit(PPGVertex *pv, u32 col, u32 stage, s32 corners_only) {
    Sprite s;
    sprite_from(&s, pv);
    // The stage word is set before the quad is begun, so that the quad is drawn with this texture
    // and palette.
    flSetRenderState(FLRENDER_TEXSTAGE0, stage);
    ps2SeqsRenderQuadInit_A();
    if (corners_only) ps2SeqsRenderQuad_A2(&s, col);
    else ps2SeqsRenderQuad_A(&s, col);
    ps2SeqsRenderQuadEnd();
}

// Texture handle in the low 16 bits, palette handle in the high 16: texture 5 with palette 3 is
// 0x00030005.
static u32 current_stage(void) { return ppg_w.hanTex | (u32)ppg_w.hanPal << 16; }

// A palette handle by table position (from the table's start), 0 outside it.
static u32 table_palette(const Palette *pal, s32 num) {
    if (!pal || !pal->handle || num < 0 || num >= pal->total) return 0;
    return pal->handle[num];
}

// Texture and palette of one draw; 0 when the slot has no texture.
static u32 list_stage(PPGDataList *list, s32 tix, s32 cix) {
    Texture *tex = list->tex;
    u32 handle;
    s32 indexed = 0;
    if (!tex) return 0;
    if (tix < 0) {
        // A negative index takes the current texture, which is never set;
        // such a texture counts as not palette-indexed.
        handle = ppg_w.hanTex;
    } else {
        handle = ppgGetUsingTextureHandle(tex, tix);
        // A nonzero handle proves that tix lies inside the table, so the slot can be indexed
        // directly.
        if (handle) indexed = (tex->handle[tix - tex->ixNum1st].b16[1] & PPG_TH_INDEXED) != 0;
    }
    if (handle == 0) return 0;
    u32 pal = 0;
    // Textures with direct colours get palette 0 whatever cix says. For indexed ones a negative
    // cix takes the current palette, and others count from the start of the list's table.
    if (indexed) pal = cix < 0 ? ppg_w.hanPal : table_palette(list->pal, cix);
    return handle | pal << 16;
}

static s32 write_quad_b(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix, s32 corners_only) {
    if (!list) list = ppg_w.cur;
    u32 stage = current_stage();
    if (list) {
        // Only a list can make the call fail: its missing texture returns 0 with nothing drawn,
        // while without any list the current handles are used as they are.
        stage = list_stage(list, tix, cix);
        if (stage == 0) return 0;
    }
    submit(pv, col, stage, corners_only);
    return 1;
}

s32 ppgWriteQuadWithST_B(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix) {
    return write_quad_b(pv, col, list, tix, cix, 0);
}

s32 ppgWriteQuadWithST_B2(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix) {
    return write_quad_b(pv, col, list, tix, cix, 1);
}

s32 ppgWriteQuadWithST_A(PPGVertex *pv, u32 col) {
    submit(pv, col, current_stage(), 0);
    return 1;
}

s32 ppgWriteQuadWithST_A2(PPGVertex *pv, u32 col) {
    submit(pv, col, current_stage(), 1);
    return 1;
}

s32 ppgWriteQuadOnly(PPGVertex *pv, u32 col, u32 texCode) {
    submit(pv, col, texCode, 0);
    return 1;
}

s32 ppgWriteQuadOnly2(PPGVertex *pv, u32 col, u32 texCode) {
    submit(pv, col, texCode, 1);
    return 1;
}

// The chunk header of a bound slot while the container is still there.
static const PPGFileHeader *slot_chunk(const Texture *tex, s32 slot) {
    // Sprite pages have no offset table, and a released container has no address; in both cases
    // the caller draws the texture whole.
    if (!tex->srcAdrs || !tex->offset) return NULL;
    u32 chunk = tex->handle[slot].b16[1] & PPG_TH_CHUNK;
    if (chunk >= tex->textures) return NULL;
    u64 off = tex->offset[chunk];
    if (off + 16 > tex->srcSize) return NULL;
    const PPGFileHeader *hdr = (const PPGFileHeader *)((const u8 *)tex->srcAdrs + off);
    u64 table = 16 + 3 * (u64)ppgReadBE16(hdr->transNums);
    // The whole rectangle list must lie inside the container. Zero sizes are refused because
    // draw_rects divides by the width and rect_axis by both.
    if (off + table > tex->srcSize || hdr->width == 0 || hdr->height == 0) return NULL;
    return hdr;
}

// The whole texture as one quad, its coordinates pulled in a little
// so that bilinear sampling never reaches past the edge.
static s32 draw_whole(PPGVertex *pv, u32 col, u32 handle, u32 pal, s32 flip) {
    plContext info;
    memset(&info, 0, sizeof info);
    xb_GetTextureHandleInfo(&info, handle);
    f32 W = (f32)info.width, H = (f32)info.height;
    // Only corners 0 and 3 are read, as the top left and bottom right of an upright quad.
    f32 x0 = pv[0].v.x, y0 = pv[0].v.y, x3 = pv[3].v.x, y3 = pv[3].v.y;
    // The nudge is smaller when the texture is enlarged: a width of 256 drawn over 384 pixels uses
    // 0.02 / 256, drawn at 256 or less 0.06 / 256. Both ends shift by the same amount, so the span
    // stays exactly one texture.
    f32 t = (x3 - x0) / W > 1.0f ? 0.02f / W : 0.06f / W;
    f32 r = (y3 - y0) / H > 1.0f ? 0.02f / H : 0.06f / H;
    TexCoord c0, c3;
    switch (flip) {
    // Bit 0 of flip mirrors left to right and bit 1 top to bottom, by exchanging the two ends of
    // that coordinate.
    case 0: c0 = {t, r}, c3 = {1.0f + t, 1.0f + r}; break;
    case 1: c0 = {1.0f - t, r}, c3 = {-t, 1.0f + r}; break;
    case 2: c0 = {t, 1.0f - r}, c3 = {1.0f + t, -r}; break;
    default: c0 = {1.0f - t, 1.0f - r}, c3 = {-t, -r}; break;
    }
    // The caller's vertices are changed here: corners 0 and 3 keep the new coordinates after the
    // call.
    pv[0].t = c0;
    pv[3].t = c3;
    flSetRenderState(FLRENDER_TEXSTAGE0, handle | pal << 16);
    corner_quad q = {x0, y0, pv[0].v.z, x3, y3, 0.0f, c0.s, c0.t, c3.s, c3.t, col};
    ps2SeqsRenderQuadInit_A();
    ps2SeqsRenderQuad_Ax(&q);
    ps2SeqsRenderQuadEnd();
    return 1;
}

// One axis of a rectangle: screen edges and texture coordinates from its
// first cell p and length n of a texture m cells long, over [a, b) on screen.
static void rect_axis(f32 a, f32 b, s32 p, s32 n, s32 m, s32 mirror, f32 e[2], f32 uv[2]) {
    f32 span = b - a;
    // Mirroring moves the rectangle as well as turning it. With m = 8, p = 1, n = 2 over 0 to 128
    // it covers 16 to 48 normally and, from cell 5, 80 to 112 mirrored.
    s32 from = mirror ? m - p - n : p;
    e[0] = a + (f32)from * span / (f32)m;
    e[1] = a + (f32)(from + n) * span / (f32)m;
    f32 d = (e[1] - e[0]) / (f32)(16 * n) > 1.0f ? 0.02f / (f32)(16 * m) : 0.06f / (f32)(16 * m);
    if (mirror) {
        uv[0] = (f32)(p + n) / (f32)m - d;
        uv[1] = (f32)p / (f32)m - d;
    } else {
        uv[0] = (f32)p / (f32)m + d;
        uv[1] = (f32)(p + n) / (f32)m + d;
    }
}

// Each rectangle of the chunk's list as its own quad, culled one by one.
static s32 draw_rects(PPGVertex *pv, u32 col, u32 handle, const PPGFileHeader *hdr, const Palette *lp,
                      s32 indexed, s32 flip, s32 pal) {
    const u8 *rects = (const u8 *)hdr + 16;
    s32 w = hdr->width, h = hdr->height, n = ppgReadBE16(hdr->transNums);
    ps2SeqsRenderQuadInit_A();
    for (s32 i = 0; i < n; i++) {
        const u8 *rc = rects + 3 * i;
        // Three bytes per rectangle: palette offset, first cell, and size with each nibble one
        // less than its count. In a texture 8 cells wide, cell 19 is column 3, row 2, and a size
        // of 0x31 means 4 cells by 2.
        s32 sx = rc[1] % w, sy = rc[1] / w, cw = (rc[2] >> 4) + 1, ch = (rc[2] & 15) + 1;
        f32 ex[2], ey[2], u[2], v[2];
        rect_axis(pv[0].v.x, pv[3].v.x, sx, cw, w, flip & 1, ex, u);
        rect_axis(pv[0].v.y, pv[3].v.y, sy, ch, h, flip & 2, ey, v);
        if (ex[0] >= SCREEN_W || ex[1] < 0 || ey[0] >= SCREEN_H || ey[1] < 0) continue;
        u32 stage = handle;
        // The rectangle's own offset is added to pal, so parts of one picture can use different
        // palettes. A sum outside the table gives palette 0.
        if (indexed) stage |= table_palette(lp, pal + rc[0]) << 16;
        flSetRenderState(FLRENDER_TEXSTAGE0, stage);
        corner_quad q = {ex[0], ey[0], pv[0].v.z, ex[1], ey[1], 0.0f, u[0], v[0], u[1], v[1], col};
        ps2SeqsRenderQuad_Ax(&q);
    }
    ps2SeqsRenderQuadEnd();
    return 1;
}

s32 ppgWriteQuadUseTrans(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix, s32 flip, s32 pal) {
    // Relies on corner 0 being the left and top and corner 3 the right and bottom, for flipped
    // pictures too, since flip changes only what is drawn inside.
    if (pv[0].v.x >= SCREEN_W || pv[3].v.x < 0 || pv[0].v.y >= SCREEN_H || pv[3].v.y < 0) return 0;
    if (!list) list = ppg_w.cur;
    if (!list) {
        submit(pv, col, current_stage(), 1);
        return 1;
    }
    Texture *tex = list->tex;
    if (!tex) return 0;
    u32 handle = ppgGetUsingTextureHandle(tex, tix);
    if (handle == 0) return 0;
    // Within the table, because a nonzero handle was just found for tix.
    s32 slot = tix - tex->ixNum1st;
    s32 indexed = (tex->handle[slot].b16[1] & PPG_TH_INDEXED) != 0;
    Palette *lp = list->pal;
    if (indexed && (!lp || !lp->handle)) return 0;
    const PPGFileHeader *hdr = slot_chunk(tex, slot);
    // With rectangles the palettes come from pal and the list, and cix is not used; it matters
    // only when the texture is drawn whole. This path returns 1 even if each rectangle was culled.
    if (hdr && ppgReadBE16(hdr->transNums) > 0) return draw_rects(pv, col, handle, hdr, lp, indexed, flip, pal);
    u32 palette = 0;
    if (indexed) palette = cix < 0 ? ppg_w.hanPal : table_palette(lp, cix);
    return draw_whole(pv, col, handle, palette, flip);
}
