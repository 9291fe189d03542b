// The window, presentation and frame pacing.
#include "ks_video.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "import/ks_canvas.h"
#include "ks_display.h"
#include "ks_icon.h"
#include "ks_output.h"
#include "ks_pace.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "net/ks_net.h"
#include "net/ks_sync.h"
#include "render/ks_gfx.h"
#include "render/ks_render.h"
#include "store/ks_save.h"

// Presents each game frame, either directly on the calling thread or through a render thread that
// draws a private copy, and owns the window and the renderer. ks_video_init picks the back end;
// ks_video_present then takes the finished frame list, hands it over or draws it, and afterwards
// dumps, paces and takes screenshots. The first present that wants the render thread starts it,
// and from then on the renderer is current there, so screen reads, aspect changes and canvases are
// posted to it through rt_run. s_rt carries this traffic under one mutex, with room for one frame
// or one call at a time. ks_video_shutdown ends the thread before the renderer goes.
enum { KS_ERR_TEXT = 512, KS_CANVAS_ERR_TEXT = 256, KS_SHOT_PATH = 4096, KS_SYNC_SHOW_EVERY = 30 };
static const char k_title[] = "Kestrune: Emberfall";

static SDL_Window *s_window KS_PORT_BSS;
static renderer *s_renderer KS_PORT_BSS;
// Also the frame number the dump and screenshot switches compare with, counted from 0. Sync-test
// frames that are not shown still advance it.
static int32_t s_presented KS_PORT_BSS;

// The render hand-off. One mutex and condition guard pending, the posted
// call and quit; the copy is the main thread's while pending is 0 and no call
// is posted, and the thread's while pending is 1.
typedef struct render_handoff {
    SDL_Thread *thread;
    SDL_Mutex *mutex;
    SDL_Condition *cond;
    int pending;
    // Non-null from posting until the call has returned; rt_run takes null as the sign that it is
    // done.
    void (*call)(void *);
    void *arg;
    int quit;
    frame_list copy;
    int32_t filter;
    // Written by the thread while a frame is pending and read by the main thread once it is idle,
    // so a failed present stops the program at the next hand-over.
    char error[KS_ERR_TEXT];
    int failed;
} render_handoff;
static render_handoff s_rt KS_PORT_BSS;
// The thread's copy of the overlay image.
static uint8_t *s_overlay KS_PORT_BSS;
// In bytes; the buffer grows and is kept until shutdown.
static size_t s_overlay_cap KS_PORT_BSS;

// Presence alone counts: KS_HEADLESS=0 is still set.
static int env_set(const char *name) { return getenv(name) != nullptr; }

static int env_is(const char *name, const char *value) {
    const char *v = getenv(name);
    return v && strcmp(v, value) == 0;
}

// ---- the window and the back-end choice ----

static void set_icon(SDL_Window *window) {
    // The surface borrows the constant icon bytes rather than copying them, hence the cast; its
    // pitch is four bytes per pixel. Without a surface the window just keeps its default icon.
    SDL_Surface *icon = SDL_CreateSurfaceFrom(KS_ICON_SIZE, KS_ICON_SIZE, SDL_PIXELFORMAT_RGBA32,
                                              (void *)ks_icon_rgba, KS_ICON_SIZE * 4);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_DestroySurface(icon);
}

static SDL_WindowFlags window_flags(SDL_WindowFlags api) {
    return SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY | api;
}

static void open_gl(int32_t w, int32_t h) {
    // The attributes have to be set before the window is created, because SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s_window = SDL_CreateWindow(k_title, w, h, window_flags(SDL_WINDOW_OPENGL));
    if (!s_window) ks_fatal("video: window: %s", SDL_GetError());
    set_icon(s_window);
    char err[KS_ERR_TEXT] = "";
    // Fatal here, since OpenGL is the last back end tried.
    if (ks_render_create(&s_renderer, s_window, KS_RENDER_OPENGL, err, sizeof err) != 0)
        ks_fatal("video: OpenGL: %s", err);
    fprintf(stderr, "video: OpenGL\n");
}

// A Vulkan window; 0, or -1 with the reason in err (the window is gone again).
static int open_vulkan(int32_t w, int32_t h, char *err, size_t size) {
    s_window = SDL_CreateWindow(k_title, w, h, window_flags(SDL_WINDOW_VULKAN));
    if (!s_window) {
        snprintf(err, size, "%s", SDL_GetError());
        return -1;
    }
    if (ks_render_create(&s_renderer, s_window, KS_RENDER_VULKAN, err, size) != 0) {
        // The window was made for Vulkan and cannot serve OpenGL, so it is destroyed and both
        // pointers are cleared before open_gl starts afresh.
        SDL_DestroyWindow(s_window);
        s_window = nullptr;
        s_renderer = nullptr;
        return -1;
    }
    set_icon(s_window);
    return 0;
}

void ks_video_init(int32_t width, int32_t height) {
    int32_t w = 2 * width, h = 960;
    // KS_RENDERER=opengl is tested first and opens a window even when KS_HEADLESS is set. A
    // headless Vulkan failure stops the program; a windowed one falls back to OpenGL. A width of
    // 640 gives a 1280 x 960 window.
    int headless = env_set("KS_HEADLESS"), opengl = env_is("KS_RENDERER", "opengl");
    char err[KS_ERR_TEXT] = "";
    if (opengl) {
        open_gl(w, h);
    } else if (headless) {
        if (ks_render_create_headless(&s_renderer, err, sizeof err) != 0) ks_fatal("video: headless Vulkan: %s", err);
    } else if (open_vulkan(w, h, err, sizeof err) != 0) {
        fprintf(stderr, "video: Vulkan: %s; trying OpenGL\n", err);
        open_gl(w, h);
    }
    ks_gfx_init();
    ks_display_init();
}

SDL_Window *ks_video_window(void) { return s_window; }

int32_t ks_video_presented(void) { return s_presented; }

// ---- the render thread ----

static int rt_main(void *unused) {
    // The renderer stays current on this thread until the loop ends, so nothing else may draw with
    // it meanwhile.
    ks_render_make_current(s_renderer, 1);
    SDL_LockMutex(s_rt.mutex);
    for (;;) {
        if (s_rt.call) {
            // The mutex is released while the call runs, but call stays non-null, so waiters keep
            // waiting and no new work is posted.
            SDL_UnlockMutex(s_rt.mutex);
            s_rt.call(s_rt.arg);
            SDL_LockMutex(s_rt.mutex);
            s_rt.call = nullptr;
            SDL_BroadcastCondition(s_rt.cond);
        } else if (s_rt.pending) {
            SDL_UnlockMutex(s_rt.mutex);
            ks_render_set_filter(s_renderer, s_rt.filter);
            // The error is only recorded here; present_handoff raises it on the main thread.
            if (ks_render_present_list(s_renderer, &s_rt.copy, s_rt.error, sizeof s_rt.error) != 0) s_rt.failed = 1;
            SDL_LockMutex(s_rt.mutex);
            // Cleared only after drawing has finished, because this gives the copy back to the
            // main thread.
            s_rt.pending = 0;
            SDL_BroadcastCondition(s_rt.cond);
        } else if (s_rt.quit) {
            break;
        } else {
            // Gives up the mutex while asleep; the loop tests the state again after each wake-up,
            // so a spurious one does no harm.
            SDL_WaitCondition(s_rt.cond, s_rt.mutex);
        }
    }
    SDL_UnlockMutex(s_rt.mutex);
    ks_render_make_current(s_renderer, 0);
    return 0;
}

// Under the mutex: waits until no frame is pending and no call is posted.
static void rt_wait_idle_locked(void) {
    while (s_rt.pending || s_rt.call) SDL_WaitCondition(s_rt.cond, s_rt.mutex);
}

// Runs fn(arg) on the render thread when it runs, else here; returns when done.
static void rt_run(void (*fn)(void *), void *arg) {
    if (!s_rt.thread) {
        fn(arg);
        return;
    }
    // There is a single call slot, so earlier work must drain before it is filled. The second wait
    // lasts until the thread clears call, which is why arg may point to the caller's stack.
    SDL_LockMutex(s_rt.mutex);
    rt_wait_idle_locked();
    s_rt.call = fn;
    s_rt.arg = arg;
    SDL_BroadcastCondition(s_rt.cond);
    while (s_rt.call) SDL_WaitCondition(s_rt.cond, s_rt.mutex);
    SDL_UnlockMutex(s_rt.mutex);
}

// Values other than exactly "0", such as "00", leave the thread on; with one core it stays off
// whatever the variable says.
int ks_video_thread_wanted(const char *env, int cores) {
    return !(env && strcmp(env, "0") == 0) && cores > 1;
}

static void rt_start(void) {
    // ks_video_present tries again on each shown frame while there is no thread, so a mutex or
    // condition made by an earlier attempt is reused.
    if (!s_rt.mutex) s_rt.mutex = SDL_CreateMutex();
    if (!s_rt.cond) s_rt.cond = SDL_CreateCondition();
    if (!s_rt.mutex || !s_rt.cond) {
        fprintf(stderr, "video: no render thread: %s\n", SDL_GetError());
        return;
    }
    s_rt.quit = 0;
    // A graphics context can be current on one thread at a time, so it is let go here before
    // rt_main takes it, and taken back below if the thread could not be created, so that direct
    // presenting goes on.
    ks_render_make_current(s_renderer, 0);
    s_rt.thread = SDL_CreateThread(rt_main, "kse render", nullptr);
    if (s_rt.thread) return;
    ks_render_make_current(s_renderer, 1);
    fprintf(stderr, "video: no render thread: %s\n", SDL_GetError());
}

// ---- the hand-over copy ----

static void copy_texture(gfx_texture *dst, const gfx_texture *src) {
    // Pixels are compared by serial, not by content. For rgba only its presence is compared, since
    // the two sides hold different buffers.
    int same = dst->serial == src->serial && dst->width == src->width && dst->height == src->height &&
               dst->indexed == src->indexed && !dst->rgba == !src->rgba;
    if (same) return;
    // Taken before the fields are overwritten, as it decides below whether the old buffer can be
    // reused: going from 64x32 to 32x64 keeps its 8192 bytes.
    uint64_t old_size = dst->rgba ? (uint64_t)dst->width * dst->height * 4 : 0;
    dst->width = src->width;
    dst->height = src->height;
    dst->indexed = src->indexed;
    dst->serial = src->serial;
    if (!src->rgba) {
        free(dst->rgba);
        dst->rgba = nullptr;
        return;
    }
    uint64_t size = (uint64_t)src->width * src->height * 4;
    if (!dst->rgba || old_size != size) {
        free(dst->rgba);
        // Asking for at least one byte keeps a null result meaning failure, even for an empty
        // texture.
        dst->rgba = (uint8_t *)malloc(size ? size : 1);
        if (!dst->rgba) ks_fatal("video: no memory for a %dx%d texture", (int)src->width, (int)src->height);
    }
    memcpy(dst->rgba, src->rgba, size);
}

// Grows an array of 40-byte elements to cap when it holds fewer than need.
static void *array_fit(void *array, uint32_t *have, uint32_t need, uint32_t cap, size_t elem) {
    if (*have < need) {
        // Growing straight to the source's capacity saves repeated reallocations: holding 100 with
        // 150 needed and a source capacity of 256 grows to 256.
        if (cap < need) cap = need;
        void *grown = realloc(array, (size_t)cap * elem);
        if (!grown) ks_fatal("video: no memory for the frame");
        array = grown;
        *have = cap;
    }
    if (need && !array) ks_fatal("video: no memory for the frame");
    return array;
}

static void copy_overlay(frame_list *copy, const frame_list *list) {
    if (!list->overlay) {
        // s_overlay is kept for later use. With the pointer null, the next overlay is copied again
        // even if its version is the one last seen.
        copy->overlay = nullptr;
        return;
    }
    if (copy->overlay && copy->overlay_version == list->overlay_version) return;
    size_t size = (size_t)list->overlay_width * (size_t)list->overlay_height * 4;
    if (s_overlay_cap < size) {
        uint8_t *grown = (uint8_t *)realloc(s_overlay, size);
        if (!grown) {
            // An overlay is not worth stopping for: the frame is drawn without it, and the old
            // buffer, which realloc left intact, stays in s_overlay.
            copy->overlay = nullptr;
            return;
        }
        s_overlay = grown;
        s_overlay_cap = size;
    }
    memcpy(s_overlay, list->overlay, size);
    // The copy only points at the shared buffer, so ks_video_free_copy leaves it alone and
    // ks_video_shutdown frees it.
    copy->overlay = s_overlay;
    copy->overlay_width = list->overlay_width;
    copy->overlay_height = list->overlay_height;
    copy->overlay_version = list->overlay_version;
}

// Palettes whose version differs, found through the list's side-by-side
// versions; with the change count the copy was last made at, none changed.
static void copy_palettes(frame_list *copy, const frame_list *list) {
    if (copy->palette_changes == list->palette_changes) return;
    for (int i = 0; i < KS_PAL_SLOTS; i++) {
        if (copy->palette_versions[i] == list->palette_versions[i]) continue;
        copy->palettes[i] = list->palettes[i];
        copy->palette_versions[i] = list->palette_versions[i];
    }
    copy->palette_changes = list->palette_changes;
}

// The result shares no pixel, vertex or batch memory with list, so the game can build its next
// frame while the thread draws. copy must be zeroed before its first use, because its old
// pointers, sizes and versions are read, and it must not be in use by the render thread.
void ks_video_copy_list(frame_list *copy, const frame_list *list) {
    for (int i = 0; i < KS_TEX_SLOTS; i++) copy_texture(&copy->textures[i], &list->textures[i]);
    copy_palettes(copy, list);
    copy->vertices = (quad_vertex *)array_fit(copy->vertices, &copy->vertex_capacity, list->vertex_count,
                                              list->vertex_capacity, sizeof(quad_vertex));
    copy->batches = (quad_batch *)array_fit(copy->batches, &copy->batch_capacity, list->batch_count,
                                            list->batch_capacity, sizeof(quad_batch));
    // The counts are tested because an empty array may be a null pointer, which memcpy must not be
    // given.
    if (list->vertex_count) memcpy(copy->vertices, list->vertices, (size_t)list->vertex_count * sizeof(quad_vertex));
    if (list->batch_count) memcpy(copy->batches, list->batches, (size_t)list->batch_count * sizeof(quad_batch));
    copy->vertex_count = list->vertex_count;
    copy->batch_count = list->batch_count;
    copy->clear_colour = list->clear_colour;
    memcpy(copy->viewport, list->viewport, sizeof copy->viewport);
    copy->offset_x = list->offset_x;
    copy->offset_y = list->offset_y;
    copy->copy_requested = list->copy_requested;
    copy->copy_batch = list->copy_batch;
    memcpy(copy->copy_rect, list->copy_rect, sizeof copy->copy_rect);
    copy_overlay(copy, list);
}

void ks_video_free_copy(frame_list *copy) {
    for (int i = 0; i < KS_TEX_SLOTS; i++) free(copy->textures[i].rgba);
    free(copy->vertices);
    free(copy->batches);
    // Back to the all-zero state, from which the copy can be filled again.
    memset(copy, 0, sizeof *copy);
}

// ---- presenting ----

static void present_direct(frame_list *list) {
    char err[KS_ERR_TEXT] = "";
    ks_render_set_filter(s_renderer, ks_save_screen_filter());
    if (ks_render_present_list(s_renderer, list, err, sizeof err) != 0) ks_fatal("video: %s", err);
}

static void present_handoff(frame_list *list) {
    // Waiting for the previous frame keeps the main thread at most one frame ahead of the screen.
    SDL_LockMutex(s_rt.mutex);
    rt_wait_idle_locked();
    SDL_UnlockMutex(s_rt.mutex);
    if (s_rt.failed) ks_fatal("video: %s", s_rt.error);
    // Done without the mutex: pending is 0 and this thread is the one that posts, so the render
    // thread does not touch the copy. Setting pending under the mutex afterwards hands it over
    // complete.
    ks_video_copy_list(&s_rt.copy, list);
    s_rt.filter = ks_save_screen_filter();
    SDL_LockMutex(s_rt.mutex);
    s_rt.pending = 1;
    SDL_BroadcastCondition(s_rt.cond);
    SDL_UnlockMutex(s_rt.mutex);
}

static int env_number(const char *name, int32_t *out) {
    const char *v = getenv(name);
    // Text without digits reads as 0 and still counts as given, so it selects frame 0.
    if (!v) return 0;
    *out = (int32_t)strtol(v, nullptr, 10);
    return 1;
}

static void dump_quads(const frame_list *list) {
    for (uint32_t b = 0; b < list->batch_count; b++) {
        const quad_batch *qb = &list->batches[b];
        if (!qb->quad_count) continue;
        // A texture number out of range is described with slot 0, which keeps the read inside the
        // array; the number printed is the real one.
        const gfx_texture *t = &list->textures[qb->texture < KS_TEX_SLOTS ? qb->texture : 0];
        float tw = (float)t->width, th = (float)t->height;
        // Marks batches from copy_batch onward when the list asks for a screen copy.
        const char *over = list->copy_requested && b >= list->copy_batch ? " (over)" : "";
        for (uint32_t k = 0; k < qb->quad_count; k++) {
            // In 64 bits, so a large first_vertex cannot wrap past the test below. With 10
            // vertices and first_vertex 4, quad 0 uses 4 to 7 and is printed; quad 1 would end at
            // 12 and stops the batch.
            uint64_t first = (uint64_t)qb->first_vertex + 4ull * k;
            if (first + 4 > list->vertex_count) break;
            // The first and fourth vertices serve as opposite corners. Texture coordinates are
            // multiplied by the texture's size to print them in texels.
            const quad_vertex *v0 = &list->vertices[first], *v3 = v0 + 3;
            fprintf(stderr,
                    "quad b%u tex %u (%dx%d) pos %.3f,%.3f-%.3f,%.3f uv %.3f,%.3f-%.3f,%.3f rect "
                    "%.3f,%.3f-%.3f,%.3f col %08X addr %u%s\n",
                    b, (unsigned)qb->texture, (int)t->width, (int)t->height, v0->x, v0->y, v3->x, v3->y,
                    v0->u * tw, v0->v * th, v3->u * tw, v3->v * th, v0->rect[0] * tw, v0->rect[1] * th,
                    v0->rect[2] * tw, v0->rect[3] * th, v0->colour, (unsigned)qb->address_u, over);
        }
    }
}

// Writes P6 with the first three bytes of each 4-byte pixel; 0 when written.
static int write_ppm(const char *path, const uint8_t *px, int32_t w, int32_t h) {
    FILE *f = ks_output_open(path, "video");
    if (!f) return -1;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    // The extra byte keeps a zero width from asking for an empty block.
    uint8_t *row = (uint8_t *)malloc((size_t)w * 3 + 1);
    int ok = row != nullptr;
    for (int32_t y = 0; ok && y < h; y++) {
        const uint8_t *src = px + (size_t)y * w * 4;
        for (int32_t x = 0; x < w; x++) memcpy(row + (size_t)x * 3, src + (size_t)x * 4, 3);
        ok = fwrite(row, 3, (size_t)w, f) == (size_t)w;
    }
    free(row);
    // The file is closed even after a failed row, and the close is checked too, because buffered
    // bytes may fail to reach the disk only then.
    return fclose(f) == 0 && ok ? 0 : -1;
}

static void dump_textures(const frame_list *list) {
    // Slot 0 is skipped. Slot 7 goes to tex007.ppm, or tex007i.ppm when it is indexed; the stored
    // bytes are written without applying a palette.
    for (int i = 1; i < KS_TEX_SLOTS; i++) {
        const gfx_texture *t = &list->textures[i];
        if (!t->rgba) continue;
        char name[32];
        snprintf(name, sizeof name, "tex%03d%s.ppm", i, t->indexed ? "i" : "");
        write_ppm(name, t->rgba, (int32_t)t->width, (int32_t)t->height);
    }
}

// ---- screenshots ----

typedef struct read_call {
    int result;
    uint8_t *pixels;
    int32_t width, height;
} read_call;

static void read_on_thread(void *arg) {
    read_call *rc = (read_call *)arg;
    rc->result = ks_render_read_screen(s_renderer, &rc->pixels, &rc->width, &rc->height);
}

static read_call read_screen(void) {
    // Starts as failed. The record can live on this stack because rt_run returns only after the
    // read is done.
    read_call rc = {-1, nullptr, 0, 0};
    rt_run(read_on_thread, &rc);
    return rc;
}

// "N:rest" with a decimal N; 0 when the colon is missing.
static int parse_shot(const char *v, int32_t *n, const char **rest) {
    // Splits at the first colon, so the rest may hold more of them: "5:a:b.ppm" gives 5 and
    // "a:b.ppm".
    const char *colon = v ? strchr(v, ':') : nullptr;
    if (!colon) return 0;
    *n = (int32_t)strtol(v, nullptr, 10);
    *rest = colon + 1;
    return 1;
}

static void shot_every(int32_t f, int32_t n, const char *folder) {
    int32_t from, to;
    if (n < 1) return;
    // One frame early on purpose: for a start at 60, frame 59 must get through to request the copy
    // that frame 60 writes.
    if (env_number("KS_SHOT_FROM", &from) && f + 1 < from) return;
    if (env_number("KS_SHOT_TO", &to) && f > to) return;
    // With n = 60, frame 59 makes the request and frame 60 writes 000060.ppm.
    if ((f + 1) % n == 0) {
        // Requests the copy the next frame delivers; a copy still waiting from
        // earlier is taken first.
        if (read_screen().result == 0) read_screen();
    } else if (f != 0 && f % n == 0) {
        read_call rc = read_screen();
        if (rc.result != 0) return;
        char path[KS_SHOT_PATH];
        snprintf(path, sizeof path, "%s/%06d.ppm", folder, f);
        write_ppm(path, rc.pixels, rc.width, rc.height);
    }
}

static void shots(int32_t f) {
    int32_t n;
    const char *rest;
    // KS_SHOT_EVERY wins when both switches are usable.
    if (parse_shot(getenv("KS_SHOT_EVERY"), &n, &rest)) {
        shot_every(f, n, rest);
        return;
    }
    // Two frames are tried, because the read at n normally just requests the copy and the one at n
    // + 1 collects it. If both deliver, the second replaces the first at the same path.
    if (!parse_shot(getenv("KS_SHOT"), &n, &rest) || (f != n && f != n + 1)) return;
    read_call rc = read_screen();
    if (rc.result != 0) return;
    char path[KS_SHOT_PATH];
    snprintf(path, sizeof path, "%s", rest);
    if (write_ppm(path, rc.pixels, rc.width, rc.height) == 0) fprintf(stderr, "video: frame %d written to %s\n", f, path);
}

static int pacing_off(void) { return env_set("KS_HEADLESS") && !env_set("KS_PACE"); }

void ks_video_present(void) {
    // A frame run again passes through the ready and done steps but is neither drawn, paced nor
    // counted.
    if (ks_net_resim()) {
        ks_gfx_frame_ready();
        ks_gfx_frame_done();
        return;
    }
    int sync_test = ks_sync_testing();
    // Under the sync test only frames 0, 30, 60 and so on are drawn, and those run without pacing.
    if (sync_test && s_presented % KS_SYNC_SHOW_EVERY != 0) {
        s_presented++;
        ks_gfx_frame_ready();
        ks_gfx_frame_done();
        return;
    }
    ks_gfx_frame_ready();
    frame_list *list = ks_gfx_list();
    if (!s_rt.thread && ks_video_thread_wanted(getenv("KS_RENDER_THREAD"), SDL_GetNumLogicalCPUCores())) rt_start();
    if (s_rt.thread) present_handoff(list);
    else present_direct(list);
    int32_t at;
    // The dumps read the game's own list, not the copy, so they need no waiting for the render
    // thread. They run before the count advances and so use the same frame number as shots.
    if (env_number("KS_DUMP_QUADS", &at) && at == s_presented) dump_quads(list);
    if (env_number("KS_DUMP_TEX", &at) && at == s_presented) dump_textures(list);
    if (!pacing_off() && !sync_test) ks_pace();
    int32_t f = s_presented;
    s_presented = f + 1;
    // Reading the screen goes through rt_run, which first waits for the frame just handed over.
    shots(f);
    // Comes last because the list is still read above.
    ks_gfx_frame_done();
}

void ks_video_wait_frame(void) {
    if (!pacing_off()) ks_pace();
}

// ---- posted calls ----

typedef struct aspect_call {
    float aspect;
} aspect_call;

static void aspect_on_thread(void *arg) { ks_render_set_aspect(s_renderer, ((aspect_call *)arg)->aspect); }

void ks_video_set_aspect(float aspect) {
    aspect_call call = {aspect};
    rt_run(aspect_on_thread, &call);
}

static void canvas_on_thread(void *arg) {
    char err[KS_CANVAS_ERR_TEXT];
    ks_render_present(s_renderer, (const canvas *)arg, err, sizeof err);
}

// The cast drops const only to fit the argument type; canvas_on_thread puts it back. The canvas
// must stay valid until this returns.
void ks_video_present_canvas(const canvas *c) { rt_run(canvas_on_thread, (void *)c); }

// ---- shutdown ----

static void rt_stop(void) {
    SDL_LockMutex(s_rt.mutex);
    // Lets the last frame finish; quit is then set under the mutex, so the thread cannot miss it
    // between its test and its wait.
    rt_wait_idle_locked();
    s_rt.quit = 1;
    SDL_BroadcastCondition(s_rt.cond);
    SDL_UnlockMutex(s_rt.mutex);
    SDL_WaitThread(s_rt.thread, nullptr);
    s_rt.thread = nullptr;
    // The thread has released the renderer by now, and this thread needs it current to destroy it.
    ks_render_make_current(s_renderer, 1);
}

void ks_video_shutdown(void) {
    // The order matters: the thread reads the copy and the overlay and uses the renderer, and the
    // renderer draws to the window, so each goes after its user.
    if (s_rt.thread) rt_stop();
    ks_video_free_copy(&s_rt.copy);
    free(s_overlay);
    s_overlay = nullptr;
    s_overlay_cap = 0;
    ks_render_destroy(s_renderer);
    s_renderer = nullptr;
    if (s_window) SDL_DestroyWindow(s_window);
    s_window = nullptr;
}
