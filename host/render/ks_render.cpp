// The renderer contract: dispatch on the back end's kind, and the pieces of
// arithmetic both back ends share so that they draw the same pixels.
#include "render/ks_render.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "render/ks_gl.h"
#include "render/ks_vk.h"

// The constant -1 lets a caller record the reason and fail in one return statement, as the present
// calls do for a null renderer.
int ks_render_fail(char *err, size_t size, const char *fmt, ...) {
    if (err && size > 0) {
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(err, size, fmt, ap);
        va_end(ap);
    }
    return -1;
}

// The pointer is cleared before the back end runs, so out itself must not be null.
int ks_render_create(renderer **out, SDL_Window *window, int32_t kind, char *err, size_t size) {
    *out = nullptr;
    if (kind == KS_RENDER_OPENGL) return ks_gl_create(out, window, err, size);
    return ks_vk_create(out, window, err, size);
}

int ks_render_create_headless(renderer **out, char *err, size_t size) {
    *out = nullptr;
    return ks_vk_create_headless(out, err, size);
}

// The back end is picked from the record's own kind, so kind must keep its value for the
// renderer's whole life.
void ks_render_destroy(renderer *r) {
    if (!r) return;
    if (r->kind == KS_RENDER_OPENGL) ks_gl_destroy(r);
    else ks_vk_destroy(r);
}

// A null renderer gives 0, the same value as KS_RENDER_VULKAN.
int32_t ks_render_kind(const renderer *r) { return r ? r->kind : 0; }

int ks_render_present(renderer *r, const canvas *c, char *err, size_t size) {
    if (!r) return ks_render_fail(err, size, "no renderer");
    if (r->kind == KS_RENDER_OPENGL) return ks_gl_present(r, c, err, size);
    return ks_vk_present(r, c, err, size);
}

int ks_render_present_list(renderer *r, const frame_list *list, char *err, size_t size) {
    if (!r) return ks_render_fail(err, size, "no renderer");
    if (r->kind == KS_RENDER_OPENGL) return ks_gl_present_list(r, list, err, size);
    return ks_vk_present_list(r, list, err, size);
}

void ks_render_set_aspect(renderer *r, float aspect) {
    if (r) r->aspect = aspect;
}

void ks_render_set_filter(renderer *r, int32_t filter) {
    if (!r) return;
    r->filter = filter < 0 ? 0 : filter > 3 ? 3 : filter;
}

int ks_render_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height) {
    if (!r) return -1;
    if (r->kind == KS_RENDER_OPENGL) return ks_gl_read_screen(r, pixels, width, height);
    return ks_vk_read_screen(r, pixels, width, height);
}

void ks_render_make_current(renderer *r, int32_t flag) {
    // A Vulkan or null renderer ignores the call.
    if (r && r->kind == KS_RENDER_OPENGL) ks_gl_make_current(r, flag);
}

int32_t ks_render_scale(int32_t drawable_w, int32_t drawable_h) {
    int32_t s = 0;
    const char *env = getenv("KS_SCALE");
    if (env) {
        // Text without a leading number parses as 0 and falls through to the window fit below.
        long v = strtol(env, nullptr, 10);
        // The limit is applied while the value is still a long, so a huge number cannot wrap when
        // narrowed.
        s = v > 0 ? (v > KS_SCALE_MAX ? KS_SCALE_MAX : (int32_t)v) : 0;
    }
    if (s <= 0) {
        // Whole division on both axes, and the smaller wins so the scene fits: 1920 x 1080 gives 2
        // by height and 3 by width, so S is 2.
        int32_t by_h = drawable_h / KS_SCENE_H, by_w = drawable_w / KS_SCENE_W;
        s = by_h < by_w ? by_h : by_w;
    }
    // A drawable smaller than one scene divides to 0 and is raised to 1.
    return s < 1 ? 1 : s > KS_SCALE_MAX ? KS_SCALE_MAX : s;
}

void ks_render_show_rect(int32_t window_w, int32_t window_h, float aspect, int32_t turn, float out[4]) {
    int sideways = turn == 1 || turn == 3;
    // The fit is worked out along the picture's own axes, which a quarter turn swaps against the
    // window's.
    float across = (float)(sideways ? window_h : window_w), down = (float)(sideways ? window_w : window_h);
    float w = across, h = down;
    if (aspect > 0) {
        // At aspect 4:3 in 1920 x 1080, full width would need 1440 rows, so the height limits: w
        // is 1440, h 1080 and x 240.
        if (across / aspect > down) w = aspect * down;
        else h = across / aspect;
    }
    float x = (across - w) / 2, y = (down - h) / 2;
    // Back to window axes: the same window and aspect with turn 1 gives 555, 0, 810, 1080.
    if (sideways) {
        out[0] = y;
        out[1] = x;
        out[2] = h;
        out[3] = w;
    } else {
        out[0] = x;
        out[1] = y;
        out[2] = w;
        out[3] = h;
    }
}

void ks_render_batch_shading(const frame_list *list, const quad_batch *b, int32_t scale, ks_batch_shading *out) {
    *out = {};
    // An out-of-range handle becomes 0, which also keeps the texture lookup below inside the
    // table.
    out->texture = b->texture < KS_TEX_SLOTS ? b->texture : 0;
    // A palette row beyond the table is never read: row 0 stands in.
    out->palette_row = b->palette < KS_PAL_SLOTS ? b->palette : 0;
    // One byte each, lowest first: values 1, 2, 3 and 4 pack to 0x04030201.
    out->ops = (uint32_t)b->colour_op | (uint32_t)b->alpha_op << 8 | (uint32_t)b->address_u << 16 |
               (uint32_t)b->address_v << 24;
    out->size[0] = out->size[1] = 1;
    uint32_t flags = 0;
    if (b->point) flags |= KS_SHADE_POINT;
    if (b->texel_coords) flags |= KS_SHADE_TEXELS;
    if (out->texture) {
        const gfx_texture *t = &list->textures[out->texture];
        flags |= KS_SHADE_TEXTURED;
        if (t->rgba && t->width && t->height) {
            if (t->indexed) flags |= KS_SHADE_PALETTE;
            out->size[0] = (float)t->width;
            out->size[1] = (float)t->height;
        }
    }
    if (b->alpha_test) flags |= KS_SHADE_ALPHA_TEST;
    // The mask keeps the function inside its three bits; function 7 with reference 128 adds
    // 0x80E0, whether or not the test is on.
    flags |= (uint32_t)(b->alpha_func & 7) << 5 | (uint32_t)b->alpha_ref << 8;
    out->flags = flags;
    out->scale = (float)scale;
}

int ks_render_batch_scissor(const quad_batch *b, int32_t scale, int32_t out[4]) {
    // The batch holds left, top, right and bottom in scene units, clipped here to the scene before
    // scaling.
    int32_t l = b->scissor[0] > 0 ? b->scissor[0] : 0, t = b->scissor[1] > 0 ? b->scissor[1] : 0;
    int32_t r = b->scissor[2] < KS_SCENE_W ? b->scissor[2] : (int32_t)KS_SCENE_W;
    int32_t btm = b->scissor[3] < KS_SCENE_H ? b->scissor[3] : (int32_t)KS_SCENE_H;
    // An empty or inverted rectangle returns before out is written, so callers must check the
    // result first.
    if (r <= l || btm <= t) return 0;
    out[0] = l * scale;
    out[1] = t * scale;
    // Edges become a size: -10, 20, 650, 100 at scale 2 gives 0, 40, 1280, 160.
    out[2] = (r - l) * scale;
    out[3] = (btm - t) * scale;
    return 1;
}
