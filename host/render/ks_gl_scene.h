// The OpenGL renderer's record and its scene: the GPU copies of the frame
// list's textures and palettes, the scene, depth and screen images at scale
// S, and the programs of the scene, copy, composite and show passes.
#pragma once
#include <SDL3/SDL.h>
#include <stdint.h>

#include "render/ks_gfx.h"
#include "render/ks_render.h"

typedef struct gl_scene {
    uint32_t scene_program;
    int32_t u_pal, u_ops, u_misc, u_size, u_scale;
    uint32_t quad_program;
    int32_t src, opaque, filter_mode;
    uint32_t vertex_array, vertex_buffer, index_buffer;
    uint32_t index_capacity;  // quads the index buffer covers
    uint32_t textures[KS_TEX_SLOTS];
    int32_t widths[KS_TEX_SLOTS], heights[KS_TEX_SLOTS], serials[KS_TEX_SLOTS];
    uint32_t palette_texture;
    uint32_t palette_versions[KS_PAL_SLOTS];
    int32_t palette_uploaded;
    uint32_t blank_texture;
    int32_t scale;  // 0 until the first frame list
    int32_t logged_w, logged_h;  // the window size the last "video: window" line named
    uint32_t scene_texture, depth_texture, scene_framebuffer;
    uint32_t screen_texture, screen_framebuffer;
    int32_t screen_drawn;
    uint8_t *read_pixels;  // the last read-back, 640S x 480S x 4
} gl_scene;

typedef struct gl_renderer {
    renderer base;  // kind 1
    int32_t canvas_width, canvas_height;
    int32_t read_state;  // 0 idle, 1 requested, 2 done
    SDL_GLContext context;
    uint32_t canvas_texture;
    gl_scene *scene;  // made on the first frame list
} gl_renderer;

// Leaves the fixed-function state to the canvas: no program, vertex array or
// framebuffer of the scene bound.
void ks_gl_scene_leave(void);
// Frees the scene (its context made current first); nothing without one.
void ks_gl_scene_destroy(renderer *r);

// The program texts, GLSL 3.30, with the quad shading and the show filters
// the Vulkan programs share.
extern const char *const k_scene_vert;
extern const char *const k_scene_frag;
extern const char *const k_quad_vert;
extern const char *const k_quad_frag;
