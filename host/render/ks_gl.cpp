// The OpenGL back end's record, context and the setup canvas, drawn with the
// compatibility profile's fixed-function calls.
#include "render/ks_gl.h"

#include <GL/gl.h>
#include <stdlib.h>

#include "ks_shim.h"
#include "render/ks_gl_scene.h"

// Creates a window's OpenGL context and shows the setup canvas with it as one textured quad.
// Callers hold only the base part of a larger record; the casts back to it need that base at the
// record's start. The record also holds the frame-list scene, which has to be taken down while the
// context still exists. Presenting and destroying make the context current themselves, so neither
// depends on what was bound before.
int ks_gl_create(renderer **out, SDL_Window *window, char *err, size_t size) {
    *out = nullptr;
    gl_renderer *g = (gl_renderer *)calloc(1, sizeof *g);
    if (!g) return ks_render_fail(err, size, "out of memory");
    g->base.kind = KS_RENDER_OPENGL;
    g->base.window = window;
    g->context = SDL_GL_CreateContext(window);
    if (!g->context) {
        ks_render_fail(err, size, "OpenGL context failed: %s", SDL_GetError());
        free(g);
        return -1;
    }
    SDL_GL_MakeCurrent(window, g->context);
    SDL_GL_SetSwapInterval(1);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The default minifying filter reads mipmap levels, which are never uploaded here, and would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g->canvas_texture = tex;
    *out = &g->base;
    return 0;
}

void ks_gl_destroy(renderer *r) {
    if (!r) return;
    gl_renderer *g = (gl_renderer *)r;
    // The scene goes first because its objects live in the context. That call returns early when
    // no scene was made, so the context is made current again for the canvas texture.
    ks_gl_scene_destroy(r);
    SDL_GL_MakeCurrent(r->window, g->context);
    GLuint tex = g->canvas_texture;
    if (tex) glDeleteTextures(1, &tex);
    SDL_GL_MakeCurrent(r->window, nullptr);
    SDL_GL_DestroyContext(g->context);
    free(g);
}

void ks_gl_make_current(renderer *r, int32_t flag) {
    if (!r) return;
    gl_renderer *g = (gl_renderer *)r;
    // A context can be current on one thread at a time; flag 0 lets go of it so that another
    // thread can take it.
    SDL_GL_MakeCurrent(r->window, flag ? g->context : nullptr);
}

// Uploads the canvas into the canvas texture, in place when the size is the last one's.
static void canvas_upload(gl_renderer *g, const canvas *c) {
    glBindTexture(GL_TEXTURE_2D, g->canvas_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The stored size starts at 0 x 0, so the first canvas takes the allocating path below.
    if (c->width == g->canvas_width && c->height == g->canvas_height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, c->width, c->height, GL_RGBA, GL_UNSIGNED_BYTE, c->pixels);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c->width, c->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, c->pixels);
    g->canvas_width = c->width;
    g->canvas_height = c->height;
}

int ks_gl_present(renderer *r, const canvas *c, char *err, size_t size) {
    if (!r || !c || !c->pixels || c->width <= 0 || c->height <= 0) return -1;
    gl_renderer *g = (gl_renderer *)r;
    SDL_GL_MakeCurrent(r->window, g->context);
    // The console's clip of the canvas has no counterpart: the canvas is drawn whole.
    ks_gl_clip_canvas();
    int w = 0, h = 0;
    if (!SDL_GetWindowSizeInPixels(r->window, &w, &h) || w <= 0 || h <= 0) return -1;
    // Fixed-function drawing needs program 0 and the window's framebuffer, and the scene may have
    // left its own bound.
    ks_gl_scene_leave();
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    canvas_upload(g, c);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is h and top is 0, so y grows downwards and canvas row 0 lands at the top.
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    // The canvas keeps its own aspect, with bars, as the game's picture does.
    float rect[4];
    ks_render_show_rect(w, h, (float)c->width / (float)c->height, 0, rect);
    float x0 = rect[0], y0 = rect[1], x1 = rect[0] + rect[2], y1 = rect[1] + rect[3];
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    SDL_GL_SwapWindow(r->window);
    return 0;
}
