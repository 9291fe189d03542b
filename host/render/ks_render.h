// The renderer contract shared by the Vulkan and OpenGL back ends: the
// operations, the scene geometry helpers, the per-batch shading inputs and
// the read-back protocol. Both back ends compute the same pixels from the
// same frame list.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "import/ks_canvas.h"
#include "render/ks_gfx.h"

struct SDL_Window;

enum { KS_RENDER_VULKAN = 0, KS_RENDER_OPENGL = 1 };
enum { KS_SCENE_W = 640, KS_SCENE_H = 480, KS_GAME_W = 640, KS_GAME_H = 448, KS_GAME_TOP = 16, KS_SCALE_MAX = 8 };

// The header every back end's renderer begins with.
typedef struct renderer {
    int32_t kind;  // KS_RENDER_VULKAN or KS_RENDER_OPENGL
    SDL_Window *window;  // none for the headless renderer
    float aspect;  // width over height; 0 or less stretches
    int32_t filter;  // 0 sharp, 1 smooth, 2 CRT curved, 3 CRT flat
} renderer;

// kind 1 an OpenGL renderer on the window, any other a Vulkan one. 0, or -1
// with the reason in err (cut to size; nothing written for a null buffer).
int ks_render_create(renderer **out, SDL_Window *window, int32_t kind, char *err, size_t size);
// A Vulkan renderer without a window; frame lists are rendered, never shown.
int ks_render_create_headless(renderer **out, char *err, size_t size);
void ks_render_destroy(renderer *r);
int32_t ks_render_kind(const renderer *r);
// Shows the canvas over the whole window: 0 shown or skipped, -1 failure.
int ks_render_present(renderer *r, const canvas *c, char *err, size_t size);
// Renders and shows one frame list: 0 or -1.
int ks_render_present_list(renderer *r, const frame_list *list, char *err, size_t size);
void ks_render_set_aspect(renderer *r, float aspect);
// Stores the filter held to 0..3.
void ks_render_set_filter(renderer *r, int32_t filter);
// Two-step read-back: 1 marks one pending; after the next frame list 0 with
// the composed screen (R, G, B, A, rows from the top, 640S x 480S); -1
// before the first frame list or when no buffer could be made.
int ks_render_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height);
// OpenGL: makes the context current on this thread (flag non-zero) or releases it.
void ks_render_make_current(renderer *r, int32_t flag);

// ---- shared by the back ends ----

// Formats a failure into the caller's buffer; returns -1.
int ks_render_fail(char *err, size_t size, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

// The scale S (1..8) for a drawable size: KS_SCALE when its decimal value is
// positive, else the whole number of scenes that fit; 0 x 0 gives 1.
int32_t ks_render_scale(int32_t drawable_w, int32_t drawable_h);

// The picture's rectangle in a W x H window for an aspect (0 or less: all of
// it) and quarter turns (1 and 3 fit the turned picture): x, y, w, h.
void ks_render_show_rect(int32_t window_w, int32_t window_h, float aspect, int32_t turn, float out[4]);

// The per-batch inputs of the quad shading (the Vulkan push constants).
typedef struct ks_batch_shading {
    uint32_t texture;  // handle, 0 none
    uint32_t palette_row;  // held below 1088
    uint32_t ops;  // colour op, alpha op, address u, address v
    uint32_t flags;  // see KS_SHADE_*; bits 5-7 alpha function, 8-15 reference
    float size[2];  // texels; 1 x 1 without a texture or without pixels
    float scale;
    uint32_t reserved;
} ks_batch_shading;
static_assert(sizeof(ks_batch_shading) == 32, "ks_batch_shading size");
enum {
    KS_SHADE_POINT = 1,
    KS_SHADE_PALETTE = 2,
    KS_SHADE_TEXELS = 4,
    KS_SHADE_TEXTURED = 8,  // a texture handle is given; a slot without pixels samples transparent black
    KS_SHADE_ALPHA_TEST = 16,
};
void ks_render_batch_shading(const frame_list *list, const quad_batch *b, int32_t scale, ks_batch_shading *out);

// The batch's scissor in pixels at scale S (x, y, w, h); 0 when it is empty.
int ks_render_batch_scissor(const quad_batch *b, int32_t scale, int32_t out[4]);
