// Frame list, textures and palettes.
//
// The handle tables and the texture pixels are game state (restored with the
// game); the frame list and what was last copied into it are host-only, and
// ks_gfx_state_restored brings the list back in line after a restore.
#include "render/ks_gfx.h"

#include <stdio.h>
#include <string.h>

#include "ks_gheap.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "render/ks_render_state.h"

// Keeps textures and palettes in handle tables and turns them into RGBA copies in the frame list.
// A texture is converted from the caller's format into a stored one, and each create or unlock
// gives it a new content number and uploads it at once. Palette colours can be written through a
// locked pointer, so ks_gfx_frame_ready compares them with the last ones seen. After a restore,
// ks_gfx_state_restored uploads just the textures whose content number differs from the one shown.
// The list also holds the vertices and batches of a frame, which ks_gfx_frame_done empties.
KS_GAME_BSS texture_slot s_tex[KS_TEX_SLOTS];
KS_GAME_BSS palette_slot s_pal[KS_PAL_SLOTS];
KS_GAME_BSS uint32_t s_tex_content;

static KS_PORT_BSS frame_list g;
// Content number each copy was made from. 0 stands for no copy; tex_renew counts up first, so its
// numbers start at 1.
static KS_PORT_BSS uint32_t s_tex_shown[KS_TEX_SLOTS];
static KS_PORT_BSS uint32_t s_pal_seen[KS_PAL_SLOTS][KS_PAL_COLOURS];
// Host-only, so it goes on rising through a restore: a texture uploaded again gets a serial its
// copy has not had before.
static KS_PORT_BSS uint32_t s_tex_serial;

enum { MAX_TEXTURE_SIDE = 640 };

// ---- pixel conversion ----

static uint32_t channel_expand(uint32_t v, int32_t length, int32_t shift, int32_t mask, uint32_t absent) {
    if (length == 0 || mask <= 0 || shift < 0 || shift > 31) return absent;
    // A field of 16 with mask 31 gives 16 * 255 / 31 = 131, and a full field of 31 gives 255. The
    // guard above keeps the division from a zero mask and the shift within 0 to 31.
    return ((v >> shift) & (uint32_t)mask) * 255u / (uint32_t)mask;
}

// A colour value of the descriptor's format as 0xAARRGGBB.
static uint32_t colour_expand(const PixelFormat *f, uint32_t v) {
    uint32_t r = channel_expand(v, f->rl, f->rs, f->rm, 0);
    uint32_t gr = channel_expand(v, f->gl, f->gs, f->gm, 0);
    uint32_t b = channel_expand(v, f->bl, f->bs, f->bm, 0);
    uint32_t a = channel_expand(v, f->al, f->as, f->am, 255);
    return a << 24 | r << 16 | gr << 8 | b;
}

static uint32_t channel_pack(uint32_t byte, int32_t length, int32_t shift, int32_t mask) {
    if (length == 0 || mask <= 0 || shift < 0 || shift > 31) return 0;
    return (byte * (uint32_t)mask / 255u) << shift;
}

static uint32_t colour_pack(const PixelFormat *f, uint32_t argb) {
    return channel_pack(argb >> 16 & 0xFF, f->rl, f->rs, f->rm) |
           channel_pack(argb >> 8 & 0xFF, f->gl, f->gs, f->gm) |
           channel_pack(argb & 0xFF, f->bl, f->bs, f->bm) |
           channel_pack(argb >> 24, f->al, f->as, f->am);
}

static uint32_t load_le(const uint8_t *p, int32_t bytes) {
    uint32_t v = 0;
    for (int32_t i = 0; i < bytes; i++) v |= (uint32_t)p[i] << (8 * i);
    return v;
}

static void store_le(uint8_t *p, int32_t bytes, uint32_t v) {
    for (int32_t i = 0; i < bytes; i++) p[i] = (uint8_t)(v >> (8 * i));
}

static int no_channels(const PixelFormat *f) { return !f->rl && !f->gl && !f->bl && !f->al; }

// Packed indexes, and a format without any colour channel, can only hold indexes.
static int holds_indexes(const plContext *c) {
    return (c->desc & KS_DESC_INDEXED) || c->bitdepth == 0 || no_channels(&c->pixelformat);
}

// Bit 4 of desc chooses which half of the byte comes first: when clear, pixel 0 is the high half
// and pixel 1 the low one; when set, they trade places.
static int nibble_is_low(const plContext *c, int32_t x) { return ((x ^ (int32_t)(c->desc >> 4)) & 1) != 0; }

// The pixel at (x, y): a palette index, or a colour as 0xAARRGGBB; 0 outside.
static uint32_t pixel_read(const plContext *c, int32_t x, int32_t y) {
    if (!c->ptr || x < 0 || y < 0 || x >= c->width || y >= c->height) return 0;
    const uint8_t *base = (const uint8_t *)c->ptr + (int64_t)y * c->pitch;
    if (c->bitdepth == 0) {
        if (c->desc & KS_DESC_BYTE_INDEXES) return base[x];
        uint8_t b = base[x / 2];
        return nibble_is_low(c, x) ? (b & 0xF) : (b >> 4);
    }
    if (c->bitdepth < 1 || c->bitdepth > 4) return 0;
    const uint8_t *p = base + (int64_t)x * c->bitdepth;
    // An index three bytes wide is not supported: it reads as 0 here, and pixel_write leaves such
    // a pixel alone.
    if (holds_indexes(c)) return c->bitdepth == 3 ? 0 : load_le(p, c->bitdepth);
    return colour_expand(&c->pixelformat, load_le(p, c->bitdepth));
}

static void pixel_write(const plContext *c, int32_t x, int32_t y, uint32_t v) {
    if (!c->ptr || x < 0 || y < 0 || x >= c->width || y >= c->height) return;
    uint8_t *base = (uint8_t *)c->ptr + (int64_t)y * c->pitch;
    if (c->bitdepth == 0) {
        if (c->desc & KS_DESC_BYTE_INDEXES) {
            base[x] = (uint8_t)v;
            return;
        }
        // Two pixels share this byte, so the other half must be kept: writing 5 into 0xAB gives
        // 0xA5 for the low half and 0x5B for the high one.
        uint8_t *b = &base[x / 2];
        *b = nibble_is_low(c, x) ? (uint8_t)((*b & 0xF0) | (v & 0xF)) : (uint8_t)((*b & 0x0F) | (v & 0xF) << 4);
        return;
    }
    if (c->bitdepth < 1 || c->bitdepth > 4) return;
    uint8_t *p = base + (int64_t)x * c->bitdepth;
    if (holds_indexes(c)) {
        if (c->bitdepth != 3) store_le(p, c->bitdepth, v);
        return;
    }
    store_le(p, c->bitdepth, colour_pack(&c->pixelformat, v));
}

// Bytes a pixel when the descriptor keeps each palette index as one whole
// little-endian unit, 0 otherwise. Between two descriptors of the same unit a
// conversion moves the bytes unchanged, so it can copy rows.
static int32_t index_unit(const plContext *c) {
    if (c->bitdepth == 0) return (c->desc & KS_DESC_BYTE_INDEXES) ? 1 : 0;
    if (c->bitdepth == 3 || c->bitdepth < 1 || c->bitdepth > 4) return 0;
    return holds_indexes(c) ? c->bitdepth : 0;
}

// The row copy of convert for two descriptors of one index unit: pixels the
// source does not have (outside it, or no source pixels at all) become 0.
static void copy_index_rows(const plContext *src, const plContext *dst, int32_t unit, int32_t x0, int32_t y0,
                            int32_t x1, int32_t y1) {
    // An empty span must stop here: x1 - x0 could be negative, and memset would take it as a huge
    // size.
    if (!dst->ptr || x0 >= x1) return;
    int32_t src_x1 = src->width < x1 ? src->width : x1;
    for (int32_t y = y0; y < y1; y++) {
        uint8_t *to = (uint8_t *)dst->ptr + (int64_t)y * dst->pitch + (int64_t)x0 * unit;
        // For columns 0 to 8 and a source 5 pixels wide, 5 pixels are copied and the other 3
        // cleared; below the source's last row the whole span is cleared.
        int32_t have = (src->ptr && y < src->height && src_x1 > x0) ? src_x1 - x0 : 0;
        if (have)
            memmove(to, (const uint8_t *)src->ptr + (int64_t)y * src->pitch + (int64_t)x0 * unit, (size_t)have * unit);
        memset(to + (size_t)have * unit, 0, (size_t)(x1 - x0 - have) * unit);
    }
}

// Converts src into dst over dst's size; with rect only the pixels inside it.
static void convert(const plContext *src, const plContext *dst, const int16_t *rect) {
    int32_t x0 = 0, y0 = 0, x1 = dst->width, y1 = dst->height;
    // The rectangle is left, top, right, bottom, with the last two exclusive. It is cut to dst, so
    // a rectangle lying outside leaves nothing to convert.
    if (rect) {
        x0 = rect[0] > 0 ? rect[0] : 0;
        y0 = rect[1] > 0 ? rect[1] : 0;
        if (rect[2] < x1) x1 = rect[2];
        if (rect[3] < y1) y1 = rect[3];
    }
    int32_t unit = index_unit(dst);
    if (unit && unit == index_unit(src)) {
        copy_index_rows(src, dst, unit, x0, y0, x1, y1);
        return;
    }
    for (int32_t y = y0; y < y1; y++)
        for (int32_t x = x0; x < x1; x++) pixel_write(dst, x, y, pixel_read(src, x, y));
}

// ---- storage format ----

// Channel fields from full-width masks: shift at the lowest set bit, length
// the run of set bits, mask right-aligned.
static void channel_from_mask(uint32_t m, int32_t *length, int32_t *shift, int32_t *mask) {
    *length = *shift = *mask = 0;
    // A zero mask has no lowest set bit, so the loop below would not end. For 0x07E0 the result is
    // shift 5, length 6 and mask 63.
    if (!m) return;
    while (!(m & 1)) {
        m >>= 1;
        (*shift)++;
    }
    while (m & 1) {
        m >>= 1;
        (*length)++;
    }
    *mask = (int32_t)((1u << *length) - 1);
}

static void format_from_masks(PixelFormat *f, uint32_t r, uint32_t gr, uint32_t b, uint32_t a) {
    channel_from_mask(r, &f->rl, &f->rs, &f->rm);
    channel_from_mask(gr, &f->gl, &f->gs, &f->gm);
    channel_from_mask(b, &f->bl, &f->bs, &f->bm);
    channel_from_mask(a, &f->al, &f->as, &f->am);
}

// Chooses the format a texture is kept in. Sources of depth 0 or 1 become one byte a pixel, 16-bit
// colours stay 16-bit with 0, 1 or 4 bits of alpha, and the rest becomes 32-bit. Attribute 6 takes
// the last case whatever the source. The memset matters beyond the fields set here: formats_differ
// compares the pixel format byte by byte.
static void stored_format(plContext *st, const plContext *src, uint32_t attribute) {
    memset(st, 0, sizeof *st);
    st->width = src->width;
    st->height = src->height;
    PixelFormat *f = &st->pixelformat;
    int32_t al = src->pixelformat.al;
    if (attribute != 6 && (src->bitdepth == 0 || src->bitdepth == 1)) {
        st->desc = src->desc;
        st->bitdepth = 1;
    } else if (attribute != 6 && src->bitdepth == 2) {
        st->bitdepth = 2;
        if (al == 0) format_from_masks(f, 0xF800, 0x07E0, 0x001F, 0);
        else if (al == 1) format_from_masks(f, 0x7C00, 0x03E0, 0x001F, 0x8000);
        else format_from_masks(f, 0x0F00, 0x00F0, 0x000F, 0xF000);
    } else if (attribute != 6 && (src->bitdepth == 3 || src->bitdepth == 4) && al == 0) {
        st->bitdepth = 4;
        format_from_masks(f, 0xFF0000, 0xFF00, 0xFF, 0);
    } else {
        st->bitdepth = 4;
        format_from_masks(f, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
    }
    st->pitch = st->width * st->bitdepth;
}

// Pitch is left out: flLockTexture then returns the stored pitch, so a padded source alone needs
// no conversion.
static int formats_differ(const plContext *a, const plContext *b) {
    return a->width != b->width || a->height != b->height || a->bitdepth != b->bitdepth ||
           memcmp(&a->pixelformat, &b->pixelformat, sizeof a->pixelformat) != 0;
}

// ---- frame-list copies ----

static int stored_is_index_bytes(const plContext *st) { return st->bitdepth == 1 && no_channels(&st->pixelformat); }

static void put_rgba(uint8_t *p, uint32_t argb) {
    p[0] = (uint8_t)(argb >> 16);
    p[1] = (uint8_t)(argb >> 8);
    p[2] = (uint8_t)argb;
    p[3] = (uint8_t)(argb >> 24);
}

// An index byte becomes (index, 0, 0, 255): on this little-endian host the
// word index | 0xFF000000, stored whole so the compiler can widen the loop.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "frame-list pixels are built as little-endian words");
static void upload_index_row(const uint8_t *__restrict from, uint8_t *__restrict to, uint32_t w) {
    // A row of 40 takes two blocks of 16 and then 8 single pixels. x never passes w, so the
    // unsigned w - x does not wrap.
    uint32_t x = 0;
    // Blocks of 16 through local arrays: straight-line code that the compiler
    // turns into vector instructions at -O2.
    for (; w - x >= 16; x += 16) {
        uint8_t in[16];
        uint32_t px[16];
        memcpy(in, from + x, sizeof in);
        for (uint32_t i = 0; i < 16; i++) px[i] = 0xFF000000u | in[i];
        memcpy(to + (size_t)x * 4, px, sizeof px);
    }
    for (; x < w; x++) {
        uint32_t px = 0xFF000000u | from[x];
        memcpy(to + (size_t)x * 4, &px, 4);
    }
}

// One channel's expansion as a table over its field: a stored colour
// format's fields are at most 8 bits wide, so a texture expands without a
// division per pixel. An absent channel reads field 0 of a table of `absent`.
typedef struct channel_table {
    int32_t shift;
    uint32_t mask;
    uint8_t value[256];
} channel_table;

static int channel_table_make(channel_table *t, int32_t length, int32_t shift, int32_t mask, uint32_t absent) {
    if (length == 0 || mask <= 0 || shift < 0 || shift > 31) {
        t->shift = 0;
        t->mask = 0;
        t->value[0] = (uint8_t)absent;
        return 1;
    }
    // value has 256 entries, so a wider field is refused and tex_upload falls back to pixel_read.
    if (mask > 255) return 0;
    t->shift = shift;
    t->mask = (uint32_t)mask;
    for (uint32_t v = 0; v <= (uint32_t)mask; v++) t->value[v] = (uint8_t)(v * 255u / (uint32_t)mask);
    return 1;
}

static uint8_t channel_of(const channel_table *t, uint32_t v) { return t->value[(v >> t->shift) & t->mask]; }

// The colour expansion of pixel_read for a stored 16- or 32-bit colour
// texture, by tables; 0 (nothing written) for any other storage.
static int upload_by_tables(const plContext *st, uint8_t *rgba) {
    const PixelFormat *f = &st->pixelformat;
    channel_table r, gr, b, a;
    // The tables are built before the first pixel is written, so a refusal leaves rgba untouched
    // for the slow path in tex_upload.
    if ((st->bitdepth != 2 && st->bitdepth != 4) || holds_indexes(st) ||
        !channel_table_make(&r, f->rl, f->rs, f->rm, 0) || !channel_table_make(&gr, f->gl, f->gs, f->gm, 0) ||
        !channel_table_make(&b, f->bl, f->bs, f->bm, 0) || !channel_table_make(&a, f->al, f->as, f->am, 255))
        return 0;
    for (int32_t y = 0; y < st->height; y++) {
        const uint8_t *from = (const uint8_t *)st->ptr + (int64_t)y * st->pitch;
        uint8_t *to = rgba + (size_t)y * (uint32_t)st->width * 4;
        for (int32_t x = 0; x < st->width; x++) {
            uint32_t v = load_le(from + (int64_t)x * st->bitdepth, st->bitdepth);
            to[x * 4 + 0] = channel_of(&r, v);
            to[x * 4 + 1] = channel_of(&gr, v);
            to[x * 4 + 2] = channel_of(&b, v);
            to[x * 4 + 3] = channel_of(&a, v);
        }
    }
    return 1;
}

// Rebuilds the RGBA copy of one texture from its stored pixels. The buffer is kept while the size
// stays the same. Index bytes and colours of 16 or 32 bits have fast paths; other formats go
// through pixel_read pixel by pixel.
static void tex_upload(uint32_t h) {
    texture_slot *t = &s_tex[h];
    gfx_texture *out = &g.textures[h];
    uint32_t w = (uint32_t)t->stored.width, ht = (uint32_t)t->stored.height;
    if (!out->rgba || out->width != w || out->height != ht) {
        uint8_t *p = (uint8_t *)ks_realloc(out->rgba, (size_t)w * ht * 4);
        if (!p) ks_fatal("gfx: no memory for a texture copy");
        out->rgba = p;
        out->width = w;
        out->height = ht;
    }
    out->indexed = 0;
    if (!t->storage) {
        // Without storage the texture reads as transparent black.
        memset(out->rgba, 0, (size_t)w * ht * 4);
    } else if (stored_is_index_bytes(&t->stored)) {
        out->indexed = 1;
        for (uint32_t y = 0; y < ht; y++)
            upload_index_row(t->storage + (size_t)y * (uint32_t)t->stored.pitch, out->rgba + (size_t)y * w * 4, w);
    } else if (!upload_by_tables(&t->stored, out->rgba)) {
        for (uint32_t y = 0; y < ht; y++)
            for (uint32_t x = 0; x < w; x++)
                put_rgba(out->rgba + ((size_t)y * w + x) * 4, pixel_read(&t->stored, (int32_t)x, (int32_t)y));
    }
    // A new serial marks the pixels as changed even when the buffer stayed where it was; the
    // content number noted next lets ks_gfx_state_restored skip this copy.
    out->serial = ++s_tex_serial;
    s_tex_shown[h] = t->content;
}

static void tex_drop_copy(uint32_t h) {
    ks_free(g.textures[h].rgba);
    memset(&g.textures[h], 0, sizeof g.textures[h]);
    s_tex_shown[h] = 0;
}

static void tex_renew(uint32_t h) {
    // The number must change before the upload, since tex_upload records it as shown.
    s_tex[h].content = ++s_tex_content;
    tex_upload(h);
}

// ---- textures ----

uint32_t flCreateTextureHandle(plContext *ctx, uint32_t attribute) {
    // Negative sides come only from broken data; they are refused like large ones.
    if (ctx->width > MAX_TEXTURE_SIDE || ctx->height > MAX_TEXTURE_SIDE || ctx->width < 0 || ctx->height < 0) {
        flLogOut("Creating texture failed @flCreateTextureHandle\n");
        return 0;
    }
    // Handle 0 is not given out, because 0 is the failure result.
    uint32_t h = 1;
    while (h < KS_TEX_SLOTS && s_tex[h].in_use) h++;
    if (h == KS_TEX_SLOTS) {
        fprintf(stderr, "gfx: texture handles are full\n");
        return 0;
    }
    if (attribute == 6) fprintf(stderr, "gfx: depth texture %u taken as A8R8G8B8\n", h);
    texture_slot *t = &s_tex[h];
    memset(t, 0, sizeof *t);
    t->in_use = 1;
    t->texel_coords = attribute == 7;
    t->source = *ctx;
    t->source.ptr = nullptr;
    stored_format(&t->stored, ctx, attribute);
    // If this gives null, the texture still works as an empty one: convert writes nothing to it
    // and tex_upload shows it as transparent black.
    t->storage = (uint8_t *)ks_gheap_alloc((size_t)t->stored.pitch * (size_t)t->stored.height);
    t->stored.ptr = t->storage;
    if (ctx->ptr) convert(ctx, &t->stored, nullptr);
    tex_renew(h);
    return h;
}

int32_t flReleaseTextureHandle(uint32_t handle) {
    if (handle >= KS_TEX_SLOTS) return 0;
    texture_slot *t = &s_tex[handle];
    if (!t->in_use) return 1;
    ks_gheap_free(t->storage);
    ks_gheap_free(t->scratch);
    memset(t, 0, sizeof *t);
    tex_drop_copy(handle);
    return 1;
}

static texture_slot *texture_live(uint32_t handle) {
    if (handle == 0 || handle >= KS_TEX_SLOTS || !s_tex[handle].in_use) return nullptr;
    return &s_tex[handle];
}

int32_t flLockTexture(const int16_t *rect, uint32_t handle, plContext *out, int32_t mode) {
    texture_slot *t = texture_live(handle);
    if (!t) return 0;
    // The rectangle and mode are kept in the slot because flUnlockTexture gets just the handle and
    // must know which pixels to convert back.
    t->lock_rect_on = rect != nullptr;
    if (rect) memcpy(t->lock_rect, rect, sizeof t->lock_rect);
    else memset(t->lock_rect, 0, sizeof t->lock_rect);
    t->lock_mode = mode;
    if (mode == 1 || t->texel_coords) {
        *out = t->stored;
        // Left 8, top 2 with a pitch of 128 and 2 bytes a pixel moves the pointer by 2 * 128 + 8 *
        // 2 = 272 bytes.
        if (rect && out->ptr)
            out->ptr = (uint8_t *)out->ptr + (int64_t)rect[1] * out->pitch + (int64_t)rect[0] * out->bitdepth;
    } else if (formats_differ(&t->stored, &t->source)) {
        // The caller gets the whole texture in its own format, through a scratch buffer that grows
        // when too small and stays with the slot. The rectangle does not move the pointer here; it
        // limits what flUnlockTexture converts back.
        int64_t need = (int64_t)t->source.height * t->source.pitch;
        if (t->scratch_size < need) {
            ks_gheap_free(t->scratch);
            t->scratch = need > 0 ? (uint8_t *)ks_gheap_alloc((size_t)need) : nullptr;
            t->scratch_size = t->scratch ? need : 0;
        }
        *out = t->source;
        out->ptr = t->scratch;
        convert(&t->stored, out, nullptr);
    } else {
        *out = t->stored;
    }
    out->desc |= KS_DESC_LOCKED;
    return 1;
}

int32_t flUnlockTexture(uint32_t handle) {
    texture_slot *t = texture_live(handle);
    if (!t) return 0;
    // This must match the choice made in flLockTexture: in the other cases the caller was given
    // the storage itself, and converting from scratch would overwrite what it wrote there.
    if (t->lock_mode != 1 && !t->texel_coords && formats_differ(&t->stored, &t->source)) {
        plContext from = t->source;
        from.ptr = t->scratch;
        convert(&from, &t->stored, t->lock_rect_on ? t->lock_rect : nullptr);
    }
    // Renewed on every unlock, as nothing here tells whether the caller wrote anything.
    tex_renew(handle);
    return 1;
}

int32_t xb_GetTextureHandleInfo(plContext *out, uint32_t handle) {
    texture_slot *t = texture_live(handle);
    if (!t) return 0;
    *out = t->stored;
    return 1;
}

int ks_gfx_texture_in_use(uint32_t handle) { return texture_live(handle) != nullptr; }

// ---- palettes ----

static int colour_count_ok(int32_t n) { return n == 64 || n == 128 || n == 256 || n <= 32; }

uint32_t flCreatePaletteHandle(plContext *ctx, int32_t ignored) {
    if (!colour_count_ok(ctx->width)) return 0;
    uint32_t h = 1;
    while (h < KS_PAL_SLOTS && s_pal[h].in_use) h++;
    if (h == KS_PAL_SLOTS) {
        fprintf(stderr, "gfx: palette handles are full\n");
        return 0;
    }
    palette_slot *p = &s_pal[h];
    memset(p, 0, sizeof *p);
    p->in_use = 1;
    plContext *st = &p->stored;
    st->desc = ctx->desc;
    st->width = ctx->width;
    st->height = ctx->height;
    st->pitch = 4 * ctx->width;
    // Points into the slot itself, so what a caller writes through flLockPalette lands in colours
    // with no unlock step.
    st->ptr = p->colours;
    st->bitdepth = 4;
    format_from_masks(&st->pixelformat, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
    if (ctx->ptr) {
        // One row: the colours never spill past the slot's 256 entries.
        plContext row = *st;
        row.height = 1;
        convert(ctx, &row, nullptr);
    }
    return h;
}

int32_t flReleasePaletteHandle(uint32_t handle) {
    // The colours stay behind; flCreatePaletteHandle clears the slot when it is used again.
    if (handle > 0 && handle < KS_PAL_SLOTS) s_pal[handle].in_use = 0;
    return 1;
}

int32_t flLockPalette(void *ignored, uint32_t handle, plContext *out, int32_t flags) {
    if (handle >= KS_PAL_SLOTS || !s_pal[handle].in_use) return 0;
    *out = s_pal[handle].stored;
    out->desc |= KS_DESC_LOCKED;
    return 1;
}

// ---- host calls ----

void ks_gfx_init(void) {
    // The buffers must go before the memset below wipes the pointers to them. That memset covers
    // the host's list alone, not the game's texture and palette tables.
    for (uint32_t h = 0; h < KS_TEX_SLOTS; h++) ks_free(g.textures[h].rgba);
    ks_free(g.vertices);
    ks_free(g.batches);
    // The palettes go back to version 0; the change count goes on, so that
    // a copy made from the list before sees them change.
    uint32_t palette_changes = g.palette_changes;
    memset(&g, 0, sizeof g);
    g.palette_changes = palette_changes + 1;
    g.clear_colour = 0x80808080u;
    g.viewport[2] = 640;
    g.viewport[3] = 448;
    ks_render_state_reset();
}

frame_list *ks_gfx_list(void) { return &g; }

void ks_gfx_frame_ready(void) {
    for (uint32_t h = 1; h < KS_PAL_SLOTS; h++) {
        palette_slot *p = &s_pal[h];
        // Compared by value, because nothing signals a write through a locked pointer. The same
        // test catches colours changed by a restore, so ks_gfx_state_restored leaves palettes
        // alone.
        if (!p->in_use || memcmp(p->colours, s_pal_seen[h], sizeof p->colours) == 0) continue;
        memcpy(s_pal_seen[h], p->colours, sizeof p->colours);
        uint8_t *out = g.palettes[h].rgba;
        for (uint32_t i = 0; i < KS_PAL_COLOURS; i++) {
            uint32_t c = p->colours[i];
            out[i * 4 + 0] = (uint8_t)(c >> 16);
            out[i * 4 + 1] = (uint8_t)(c >> 8);
            out[i * 4 + 2] = (uint8_t)c;
            out[i * 4 + 3] = (uint8_t)(c >> 24);
        }
        ks_gfx_palette_changed(&g, h);
    }
}

void ks_gfx_frame_done(void) {
    // Only the counts and the copy request go back: vertex and batch memory keeps its capacity for
    // the next frame, and texture and palette copies stay.
    g.vertex_count = 0;
    g.batch_count = 0;
    g.copy_requested = 0;
}

void ks_gfx_state_restored(void) {
    for (uint32_t h = 1; h < KS_TEX_SLOTS; h++) {
        if (s_tex[h].in_use) {
            if (s_tex[h].content != s_tex_shown[h]) tex_upload(h);
        } else if (g.textures[h].rgba) {
            // The restored state has no texture in this slot, so the copy left from another state
            // is dropped.
            tex_drop_copy(h);
        }
    }
}

void ks_gfx_copy_screen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    g.copy_requested = 1;
    // Records how many batches were queued before the request, which keeps its place in the
    // drawing order. A second call in the same frame replaces the first.
    g.copy_batch = g.batch_count;
    g.copy_rect[0] = left;
    g.copy_rect[1] = top;
    g.copy_rect[2] = right;
    g.copy_rect[3] = bottom;
}

// Vertices go 4096, 8192, 16384 and so on. Doubling keeps reallocations few, and a single step is
// enough because the callers ask for at most 4 more entries.
static uint32_t grown(uint32_t capacity, uint32_t first) { return capacity ? capacity * 2 : first; }

// Makes room for four more vertices but leaves vertex_count to the caller. The array may move, so
// pointers into it taken before the call must not be used after.
void ks_gfx_reserve_quad(frame_list *list) {
    if (list->vertex_count + 4 > list->vertex_capacity) {
        uint32_t cap = grown(list->vertex_capacity, 4096);
        quad_vertex *v = (quad_vertex *)ks_realloc(list->vertices, (size_t)cap * sizeof *v);
        if (!v) ks_fatal("gfx: no memory for %u vertices", cap);
        list->vertices = v;
        list->vertex_capacity = cap;
    }
}

void ks_gfx_reserve_batch(frame_list *list) {
    if (list->batch_count + 1 > list->batch_capacity) {
        uint32_t cap = grown(list->batch_capacity, 256);
        quad_batch *b = (quad_batch *)ks_realloc(list->batches, (size_t)cap * sizeof *b);
        if (!b) ks_fatal("gfx: no memory for %u batches", cap);
        list->batches = b;
        list->batch_capacity = cap;
    }
}
