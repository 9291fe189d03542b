/*
 * Records the renderer and neighbour calls of the presenting code as text, each with a note of
 * whether it came from the main thread. The render thread records too, so the call lists are
 * guarded by s_lock. present_fakes_reset takes its caller as the main thread, so it must run there
 * before anything is recorded.
 */
#include "present_fakes.h"

#include <SDL3/SDL.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>

#include "fixtures/ks_fix_frame.h"
#include "ks_display.h"
#include "ks_port.h"
#include "net/ks_net.h"
#include "net/ks_sync.h"
#include "render/ks_gfx.h"
#include "render/ks_render.h"
#include "store/ks_save.h"

present_fake g_fake;
static std::mutex s_lock;  // the render thread records too
static SDL_ThreadID s_main;
static frame_list *s_list;
static renderer s_renderer;

// The list is made on first use and kept; present_fakes_reset does not empty it.
frame_list *fake_list(void) {
    if (!s_list) s_list = ks_fix_frame_new();
    return s_list;
}

void present_fakes_reset(void) {
    std::lock_guard<std::mutex> hold(s_lock);
    g_fake = present_fake();
    s_main = SDL_GetCurrentThreadID();
}

static void record(const char *fmt, ...) {
    char line[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    // Both pushes happen under one lock, so the same index in calls and on_main means the same
    // call, as fake_count_on_main needs.
    std::lock_guard<std::mutex> hold(s_lock);
    g_fake.calls.push_back(line);
    g_fake.on_main.push_back(SDL_GetCurrentThreadID() == s_main);
}

int fake_count(const char *name) {
    std::lock_guard<std::mutex> hold(s_lock);
    int n = 0;
    // Matches the start of the line, so "create" counts the "create_headless" lines as well.
    for (const std::string &c : g_fake.calls) n += c.compare(0, strlen(name), name) == 0;
    return n;
}

int fake_count_on_main(const char *name) {
    std::lock_guard<std::mutex> hold(s_lock);
    int n = 0;
    for (size_t i = 0; i < g_fake.calls.size(); i++)
        n += g_fake.calls[i].compare(0, strlen(name), name) == 0 && g_fake.on_main[i];
    return n;
}

// ---- the renderer ----

int ks_render_create(renderer **out, SDL_Window *window, int32_t kind, char *err, size_t size) {
    record("create %d", kind);
    s_renderer.kind = kind;
    *out = &s_renderer;
    return 0;
}
int ks_render_create_headless(renderer **out, char *err, size_t size) {
    record("create_headless");
    *out = &s_renderer;
    return 0;
}
void ks_render_destroy(renderer *r) { record("destroy"); }
int ks_render_present(renderer *r, const canvas *c, char *err, size_t size) {
    record("present_canvas");
    return 0;
}
int ks_render_present_list(renderer *r, const frame_list *list, char *err, size_t size) {
    // A list other than the shared one is marked: clear colour 5 gives "present_list 5" or
    // "present_list 5 copy".
    record("present_list %u%s", list->clear_colour, list == s_list ? "" : " copy");
    // Zero turns the failure off. A failing present is still recorded, but does not serve a
    // waiting read.
    if (g_fake.fail_at_clear && list->clear_colour == (uint32_t)g_fake.fail_at_clear) {
        snprintf(err, size, "device lost at %u", list->clear_colour);
        return -1;
    }
    if (g_fake.read_state == 1) {
        g_fake.read_state = 2;
        g_fake.read_clear = list->clear_colour;
    }
    return 0;
}
void ks_render_set_aspect(renderer *r, float aspect) { record("set_aspect %.4f", aspect); }
void ks_render_set_filter(renderer *r, int32_t filter) { record("set_filter %d", filter); }
// The first call returns 1 and leaves a request; the next successful present fills it, and the
// call after that returns 0 with a 2 by 2 picture. Its first byte is the low 8 bits of the clear
// colour, so 300 reads as 44.
int ks_render_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height) {
    record("read_screen");
    if (g_fake.read_state == 2) {
        g_fake.read_state = 0;
        for (int i = 0; i < 4; i++) {
            g_fake.read_px[i * 4 + 0] = (uint8_t)g_fake.read_clear;
            g_fake.read_px[i * 4 + 1] = 20;
            g_fake.read_px[i * 4 + 2] = 30;
            g_fake.read_px[i * 4 + 3] = 255;
        }
        *pixels = g_fake.read_px;
        *width = 2;
        *height = 2;
        return 0;
    }
    g_fake.read_state = 1;
    return 1;
}
void ks_render_make_current(renderer *r, int32_t flag) { record("make_current %d", flag); }

// ---- the neighbours ----

void ks_gfx_init(void) { record("gfx_init"); }
frame_list *ks_gfx_list(void) { return fake_list(); }
void ks_gfx_frame_ready(void) { g_fake.ready++; }
// Empties the shared list for the next frame; fake_list must have made it by then.
void ks_gfx_frame_done(void) {
    g_fake.done++;
    s_list->vertex_count = 0;
    s_list->batch_count = 0;
    s_list->copy_requested = 0;
}
void ks_display_init(void) { record("display_init"); }
int ks_net_resim(void) { return g_fake.resim; }
int ks_sync_testing(void) { return g_fake.sync_testing; }
int ks_save_screen_filter(void) { return g_fake.filter; }

void ks_fatal(const char *fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", msg);
    fflush(stderr);
    // Skips exit handlers and static destructors, which could clash with a render thread still
    // running. Stream buffers may be left unwritten, hence the flush before it.
    _Exit(1);
}
