// Frame list, textures and palettes: the console-style texture and palette
// calls over handle tables in the game state, and the frame list that holds
// everything one frame draws for the back ends.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One channel set of a pixel descriptor: for red, green, blue and alpha a
// length, a shift and a right-aligned mask. Length 0: the channel is absent.
typedef struct PixelFormat {
    int32_t rl, rs, rm;
    int32_t gl, gs, gm;
    int32_t bl, bs, bm;
    int32_t al, as, am;
} PixelFormat;
static_assert(sizeof(PixelFormat) == 48, "PixelFormat size");

// desc bits: the pixels are palette indexes; in 4-bit data the even pixel is
// the low nibble; with bitdepth 0 the indexes are 8-bit; set on locked views.
enum {
    KS_DESC_LOCKED = 0x2,
    KS_DESC_INDEXED = 0x4,
    KS_DESC_LOW_NIBBLE_FIRST = 0x10,
    KS_DESC_BYTE_INDEXES = 0x40,
};

typedef struct plContext {
    uint32_t desc;
    int32_t width;
    int32_t height;
    int32_t pitch;  // bytes per row
    void *ptr;
    int32_t bitdepth;  // bytes per pixel 1..4; 0: packed 4- or 8-bit indexes
    PixelFormat pixelformat;
    uint8_t reserved_76[4];
} plContext;
static_assert(sizeof(plContext) == 80, "plContext size");
static_assert(offsetof(plContext, ptr) == 16, "plContext.ptr");
static_assert(offsetof(plContext, pixelformat) == 28, "plContext.pixelformat");

enum { KS_TEX_SLOTS = 256, KS_PAL_SLOTS = 1088, KS_PAL_COLOURS = 256 };

// One texture handle (1..255) of the game state.
typedef struct texture_slot {
    uint32_t in_use;
    uint32_t texel_coords;  // created with attribute 7: its quads carry UVs in texels
    plContext stored;       // the format the pixels are kept in; ptr = storage
    plContext source;       // the caller's descriptor at creation, ptr cleared
    uint8_t *storage;       // texture heap, stored pitch x height bytes
    uint8_t *scratch;       // texture heap, reused by converting locks
    int64_t scratch_size;
    uint32_t lock_rect_on;
    int16_t lock_rect[4];  // left, top, right, bottom (right and bottom exclusive)
    int32_t lock_mode;
    uint32_t content;  // s_tex_content when the pixels were last set
    uint8_t reserved_212[4];
} texture_slot;
static_assert(sizeof(texture_slot) == 216, "texture_slot size");

// One palette handle (1..1087) of the game state.
typedef struct palette_slot {
    uint32_t in_use;
    uint8_t reserved_4[4];
    plContext stored;  // ptr = colours below; width = colour count
    uint32_t colours[KS_PAL_COLOURS];  // 0xAARRGGBB
} palette_slot;
static_assert(sizeof(palette_slot) == 1112, "palette_slot size");

// The handle tables and the content counter roll back with the game.
extern texture_slot s_tex[KS_TEX_SLOTS];
extern palette_slot s_pal[KS_PAL_SLOTS];
extern uint32_t s_tex_content;

// One vertex of a quad: scene units, depth mapped to 0..1, colour 0xAARRGGBB
// (memory B, G, R, A), texture coordinate and the quad's UV rectangle.
typedef struct quad_vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
    float rect[4];  // min u, min v, max u, max v
} quad_vertex;
static_assert(sizeof(quad_vertex) == 40, "quad_vertex size");

// Consecutive quads drawn with one state. Bytes 0 to 7 are the pipeline key.
typedef struct quad_batch {
    uint8_t blend;        // blending on
    uint8_t src_factor;   // factor codes: KS_FACTOR_*
    uint8_t dst_factor;
    uint8_t blend_op;     // 0 add, 1 subtract, 2 reverse subtract
    uint8_t depth_func;   // 0 never .. 7 always
    uint8_t depth_write;
    uint8_t reserved_6[2];
    uint16_t texture;     // 0: none
    uint16_t palette;     // row of the frame-list palettes
    uint8_t colour_op;    // 1 vertex, 2 texture, 3 vertex, 4 modulate, 7 add
    uint8_t alpha_op;
    uint8_t point;        // point sampling (1) or bilinear (0)
    uint8_t address_u;    // 1 wrap, 2 mirror, 3 clamp
    uint8_t address_v;
    uint8_t texel_coords;
    uint8_t alpha_test;
    uint8_t alpha_func;
    uint8_t alpha_ref;
    uint8_t reserved_21[3];
    uint32_t first_vertex;  // a multiple of 4
    uint32_t quad_count;
    int16_t scissor[4];  // left, top, right, bottom
} quad_batch;
static_assert(sizeof(quad_batch) == 40, "quad_batch size");
static_assert(offsetof(quad_batch, texture) == 8, "quad_batch.texture");
static_assert(offsetof(quad_batch, colour_op) == 12, "quad_batch.colour_op");
static_assert(offsetof(quad_batch, first_vertex) == 24, "quad_batch.first_vertex");
static_assert(offsetof(quad_batch, scissor) == 32, "quad_batch.scissor");

enum {
    KS_FACTOR_ZERO = 0,
    KS_FACTOR_ONE = 1,
    KS_FACTOR_SRC_COLOUR = 2,
    KS_FACTOR_INV_SRC_COLOUR = 3,
    KS_FACTOR_SRC_ALPHA = 4,
    KS_FACTOR_INV_SRC_ALPHA = 5,
    KS_FACTOR_DST_ALPHA = 6,
    KS_FACTOR_INV_DST_ALPHA = 7,
    KS_FACTOR_DST_COLOUR = 8,
    KS_FACTOR_INV_DST_COLOUR = 9,
};
enum { KS_OP_VERTEX = 1, KS_OP_TEXTURE = 2, KS_OP_VERTEX_ONLY = 3, KS_OP_MODULATE = 4, KS_OP_ADD = 7 };
enum { KS_ADDRESS_WRAP = 1, KS_ADDRESS_MIRROR = 2, KS_ADDRESS_CLAMP = 3 };

// A frame-list texture: RGBA bytes (null when the handle is free); indexed:
// the red byte holds a palette index. serial changes at every upload.
typedef struct gfx_texture {
    uint32_t width;
    uint32_t height;
    uint32_t indexed;
    uint8_t reserved_12[4];
    uint8_t *rgba;
    uint32_t serial;
    uint8_t reserved_28[4];
} gfx_texture;

// A frame-list palette: 256 colours as R, G, B, A bytes; version changes
// whenever the colours are rewritten.
typedef struct gfx_palette {
    uint8_t rgba[KS_PAL_COLOURS * 4];
    uint32_t version;
} gfx_palette;

// Everything one frame draws. Rectangles are left, top, right, bottom in
// scene units, read as corners.
typedef struct frame_list {
    gfx_texture textures[KS_TEX_SLOTS];
    gfx_palette palettes[KS_PAL_SLOTS];
    quad_vertex *vertices;
    uint32_t vertex_count;  // a multiple of 4
    uint32_t vertex_capacity;
    quad_batch *batches;
    uint32_t batch_count;
    uint32_t batch_capacity;
    uint32_t clear_colour;  // 0xAARRGGBB
    int32_t viewport[4];
    int32_t offset_x, offset_y;
    uint32_t copy_requested;
    uint32_t copy_batch;  // batches before it form the copied picture
    int32_t copy_rect[4];
    uint8_t *overlay;  // RGBA drawn over the shown picture by Vulkan; never produced here
    int32_t overlay_width, overlay_height;
    uint32_t overlay_version;
    // Palette bookkeeping for the render thread's copy, kept by
    // ks_gfx_palette_changed: the number of version raises so far, and every
    // palette's version side by side. The versions above lie a palette apart,
    // one cache line each; the copy reads these instead, and nothing at all
    // when the count is the one it last copied.
    uint32_t palette_changes;
    uint32_t palette_versions[KS_PAL_SLOTS];
} frame_list;

// Raises the version of palette row after its colours were rewritten. Every
// writer of frame-list palettes goes through here so that the bookkeeping
// above stays equal to the versions.
static inline void ks_gfx_palette_changed(frame_list *list, uint32_t row) {
    list->palettes[row].version++;
    list->palette_versions[row] = list->palettes[row].version;
    list->palette_changes++;
}

// Textures (handles 1..255; 0 is none or failure).
uint32_t flCreateTextureHandle(plContext *ctx, uint32_t attribute);
int32_t flReleaseTextureHandle(uint32_t handle);
int32_t flLockTexture(const int16_t *rect, uint32_t handle, plContext *out, int32_t mode);
int32_t flUnlockTexture(uint32_t handle);
int32_t xb_GetTextureHandleInfo(plContext *out, uint32_t handle);

// Palettes (handles 1..1087). The lock hands out the slot's own colours; the
// caller writes 0xAARRGGBB through ptr, and there is no unlock. The last
// argument of the lock is the console library's flags, which mean nothing here.
uint32_t flCreatePaletteHandle(plContext *ctx, int32_t ignored);
int32_t flReleasePaletteHandle(uint32_t handle);
int32_t flLockPalette(void *ignored, uint32_t handle, plContext *out, int32_t flags = 0);

// Clears the frame list and the render state and sets their defaults; the
// handle tables and what was shown of them stay.
void ks_gfx_init(void);
frame_list *ks_gfx_list(void);
// Brings the frame-list palettes up to date; before every hand-over.
void ks_gfx_frame_ready(void);
// Empties vertices, batches and the screen-copy request after a hand-over.
void ks_gfx_frame_done(void);
// After game memory was put back: uploads textures whose content changed and
// frees the copies of textures no longer in use.
void ks_gfx_state_restored(void);
// Requests the copy of the picture drawn so far into the screen.
void ks_gfx_copy_screen(int32_t left, int32_t top, int32_t right, int32_t bottom);

// The texel-coordinate flag of a handle in use (0 otherwise), for submission,
// which asks for it at every quad.
inline uint32_t ks_gfx_texel_coords(uint32_t handle) {
    return handle > 0 && handle < KS_TEX_SLOTS && s_tex[handle].in_use ? s_tex[handle].texel_coords : 0;
}
// 1 when handle 1..255 is in use.
int ks_gfx_texture_in_use(uint32_t handle);
// Room for 4 more vertices, or for one more batch (4096 vertices and 256
// batches at first, then doubled); stops the program when memory cannot be had.
void ks_gfx_reserve_quad(frame_list *list);
void ks_gfx_reserve_batch(frame_list *list);
