// Display settings: the offered sizes, the stored row and applying it.
#include "ks_display.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_sections.h"
#include "ks_sys.h"
#include "ks_video.h"
#include "store/ks_store.h"

static const char *const k_mode_stored[3] = {"windowed", "borderless", "fullscreen"};
static const char *const k_mode_shown[3] = {"WINDOWED", "BORDERLESS", "FULLSCREEN"};
static const char *const k_aspect_stored[3] = {"4:3", "16:9", "full"};
static const char *const k_aspect_shown[3] = {"4:3", "16:9", "FULL"};
static const float k_aspect_value[3] = {4.0f / 3.0f, 16.0f / 9.0f, 0.0f};
// Offered besides the display's own modes when they fit its desktop, all 4:3.
static const int32_t k_candidates[6][2] = {{640, 480}, {960, 720}, {1280, 960}, {1600, 1200}, {1920, 1440}, {2560, 1920}};
enum { KS_DISPLAY_MIN_W = 640, KS_DISPLAY_MIN_H = 480, KS_DISPLAY_W = 1280, KS_DISPLAY_H = 960 };

static int32_t s_mode KS_PORT_BSS;
static int32_t s_w KS_PORT_DATA = KS_DISPLAY_W;
static int32_t s_h KS_PORT_DATA = KS_DISPLAY_H;
static int32_t s_aspect KS_PORT_BSS;
static ks_display_res s_res[KS_DISPLAY_RES_MAX] KS_PORT_BSS;
static int32_t s_res_n KS_PORT_BSS;
// The desktop mode's size (0 x 0 unknown) and the display it belongs to.
static int32_t s_desk_w KS_PORT_BSS;
static int32_t s_desk_h KS_PORT_BSS;
static SDL_DisplayID s_display KS_PORT_BSS;
// The display's usable area (less panels and docks); width 0 unknown.
static ks_display_rect s_usable KS_PORT_BSS;
// The window's frame as last reported while it had one (a fullscreen window
// has none, but the window it becomes again has).
static int32_t s_frame[4] KS_PORT_BSS;
static char s_text[3][KS_DISPLAY_TEXT] KS_PORT_BSS;

static int32_t wrap3(int32_t v) { return ((v % 3) + 3) % 3; }

// ---- the offered sizes ----

static int32_t res_find(const ks_display_res *list, int32_t n, int32_t w, int32_t h) {
    for (int32_t i = 0; i < n; i++)
        if (list[i].width == w && list[i].height == h) return i;
    return -1;
}

static int res_before(const ks_display_res *a, const ks_display_res *b) {
    return a->width != b->width ? a->width < b->width : a->height < b->height;
}

static void res_sort(ks_display_res *list, int32_t n) {
    for (int32_t i = 1; i < n; i++) {
        ks_display_res e = list[i];
        int32_t j = i;
        while (j > 0 && res_before(&e, &list[j - 1])) {
            list[j] = list[j - 1];
            j--;
        }
        list[j] = e;
    }
}

int32_t ks_display_offer(int32_t desktop_w, int32_t desktop_h, const int32_t (*modes)[2], int32_t mode_count,
                         ks_display_res *out) {
    int32_t n = 0;
    for (int32_t i = 0; i < mode_count; i++) {
        int32_t w = modes[i][0], h = modes[i][1];
        if (w < KS_DISPLAY_MIN_W || h < KS_DISPLAY_MIN_H) continue;
        int32_t at = res_find(out, n, w, h);
        if (at >= 0) out[at].real = 1;
        else if (n < KS_DISPLAY_RES_MAX) out[n++] = {w, h, 1};
    }
    int desktop_known = desktop_w > 0 && desktop_h > 0;
    for (const int32_t *c : k_candidates) {
        if (desktop_known && (c[0] > desktop_w || c[1] > desktop_h)) continue;
        if (res_find(out, n, c[0], c[1]) >= 0 || n >= KS_DISPLAY_RES_MAX) continue;
        out[n++] = {c[0], c[1], 0};
    }
    if (n == 0) out[n++] = {KS_DISPLAY_W, KS_DISPLAY_H, 0};
    res_sort(out, n);
    return n;
}

static int size_is_real(int32_t w, int32_t h) {
    int32_t at = res_find(s_res, s_res_n, w, h);
    return at >= 0 && s_res[at].real;
}

// Fullscreen needs a real mode: otherwise the desktop's size, when known.
static void fullscreen_size_fix(void) {
    if (s_mode != KS_DISPLAY_FULLSCREEN || size_is_real(s_w, s_h) || s_desk_w <= 0) return;
    s_w = s_desk_w;
    s_h = s_desk_h;
}

// The room for a window's inside: the usable area less the window's frame
// (none known without a window or before the window system reports it).
static void window_room(int32_t *w, int32_t *h, int32_t *top, int32_t *left) {
    int t = 0, l = 0, b = 0, r = 0;
    SDL_Window *window = ks_video_window();
    // A window just made learns its frame once the window manager has framed it.
    if (window) SDL_SyncWindow(window);
    if (window && SDL_GetWindowBordersSize(window, &t, &l, &b, &r) && (t | l | b | r) > 0) {
        s_frame[0] = t;
        s_frame[1] = l;
        s_frame[2] = b;
        s_frame[3] = r;
    }
    *w = s_usable.w - s_frame[1] - s_frame[3];
    *h = s_usable.h - s_frame[0] - s_frame[2];
    *top = s_frame[0];
    *left = s_frame[1];
}

int32_t ks_display_fit(const ks_display_res *list, int32_t n, int32_t room_w, int32_t room_h) {
    for (int32_t i = n - 1; i >= 0; i--)
        if (list[i].width <= room_w && list[i].height <= room_h) return i;
    return n > 0 ? 0 : -1;
}

static int size_fits(int32_t w, int32_t h) {
    if (s_usable.w <= 0) return 1;
    int32_t room_w, room_h, top, left;
    window_room(&room_w, &room_h, &top, &left);
    return w <= room_w && h <= room_h;
}

// A window larger than the screen's usable area cannot be moved, resized or
// closed by its frame: windowed, such a size becomes the largest offered one
// that fits. 1 when the size changed.
static int windowed_size_fix(void) {
    if (s_mode != KS_DISPLAY_WINDOWED || size_fits(s_w, s_h)) return 0;
    int32_t room_w, room_h, top, left;
    window_room(&room_w, &room_h, &top, &left);
    int32_t at = ks_display_fit(s_res, s_res_n, room_w, room_h);
    if (at < 0 || (s_res[at].width == s_w && s_res[at].height == s_h)) return 0;
    s_w = s_res[at].width;
    s_h = s_res[at].height;
    return 1;
}

// ---- the stored row ----

// The settings file's path, or 0 when the setting can be neither read nor written.
static int host_db(char *file) {
    char folder[KS_STORE_PATH_SIZE];
    int err = 0;
    if (ks_store_host_path(folder, file, &err) == 0) return 1;
    if (err) fprintf(stderr, "display: %s: %s\n", folder, ks_sys_error_text(err));
    return 0;
}

static void save(void) {
    char file[KS_STORE_PATH_SIZE];
    if (!host_db(file)) return;
    if (ks_store_write_window(file, k_mode_stored[s_mode], s_w, s_h, k_aspect_stored[s_aspect]) != 0)
        fprintf(stderr, "display: cannot write %s\n", file);
}

static int32_t name_index(const char *const *names, const char *text) {
    for (int32_t i = 0; i < 3; i++)
        if (strcmp(names[i], text) == 0) return i;
    return -1;
}

static void load(void) {
    char file[KS_STORE_PATH_SIZE];
    if (!host_db(file)) return;
    char mode[KS_DISPLAY_TEXT], aspect[KS_DISPLAY_TEXT];
    int32_t w = 0, h = 0;
    int rc = ks_store_read_window(file, mode, sizeof mode, &w, &h, aspect, sizeof aspect);
    if (rc == 1) {
        if (ks_store_write_window(file, k_mode_stored[s_mode], s_w, s_h, k_aspect_stored[s_aspect]) != 0)
            fprintf(stderr, "display: cannot write %s\n", file);
        return;
    }
    if (rc != 0) return;
    int32_t m = name_index(k_mode_stored, mode), a = name_index(k_aspect_stored, aspect);
    if (m >= 0) s_mode = m;
    if (a >= 0) s_aspect = a;
    s_w = w;
    s_h = h;
}

// ---- applying ----

void ks_display_place(const ks_display_rect *usable, int32_t top, int32_t left, int32_t right, int32_t bottom,
                      int32_t w, int32_t h, int32_t *x, int32_t *y) {
    int32_t room_w = usable->w - left - right, room_h = usable->h - top - bottom;
    int32_t cx = usable->x + left + (room_w - w) / 2, cy = usable->y + top + (room_h - h) / 2;
    *x = cx > usable->x + left ? cx : usable->x + left;
    *y = cy > usable->y + top ? cy : usable->y + top;
}

// SDL's own centring uses the whole display and leaves the frame out, which
// puts the title bar of a window as tall as the usable area off the screen.
static void place_window(SDL_Window *window, SDL_DisplayID display) {
    if (s_usable.w <= 0) {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        return;
    }
    int32_t room_w, room_h, top, left, x, y;
    window_room(&room_w, &room_h, &top, &left);
    ks_display_place(&s_usable, s_frame[0], s_frame[1], s_frame[3], s_frame[2], s_w, s_h, &x, &y);
    SDL_SetWindowPosition(window, x, y);
}

// A fullscreen window has no frame, and one that was fullscreen from the
// start has never reported one: it leaves fullscreen first, and the size is
// fitted to the usable area once the window manager has framed it again. A
// frame reported only after the resize fits it once more.
static void apply_windowed(SDL_Window *window, SDL_DisplayID display) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window, false);
        SDL_SyncWindow(window);
    }
    for (int pass = 0; pass < 2; pass++) {
        if (windowed_size_fix()) save();
        else if (pass > 0) return;
        SDL_SetWindowSize(window, s_w, s_h);
        place_window(window, display);
        SDL_SyncWindow(window);
    }
}

static void apply(void) {
    ks_video_set_aspect(k_aspect_value[s_aspect]);
    SDL_Window *window = ks_video_window();
    if (!window) return;
    SDL_DisplayID display = SDL_GetDisplayForWindow(window);
    if (!display) display = s_display;
    if (s_mode == KS_DISPLAY_WINDOWED) {
        apply_windowed(window, display);
    } else if (s_mode == KS_DISPLAY_BORDERLESS) {
        SDL_SetWindowFullscreenMode(window, nullptr);
        SDL_SetWindowFullscreen(window, true);
    } else {
        SDL_DisplayMode closest;
        int found = display && SDL_GetClosestFullscreenDisplayMode(display, s_w, s_h, 0.0f, true, &closest);
        SDL_SetWindowFullscreenMode(window, found ? &closest : nullptr);
        SDL_SetWindowFullscreen(window, true);
    }
    SDL_SyncWindow(window);
}

// ---- the interface ----

void ks_display_use(int32_t desktop_w, int32_t desktop_h, const int32_t (*modes)[2], int32_t mode_count,
                    const ks_display_rect *usable) {
    s_desk_w = desktop_w > 0 && desktop_h > 0 ? desktop_w : 0;
    s_desk_h = s_desk_w ? desktop_h : 0;
    s_usable = usable && usable->w > 0 && usable->h > 0 ? *usable : ks_display_rect{0, 0, 0, 0};
    s_res_n = ks_display_offer(desktop_w, desktop_h, modes, mode_count, s_res);
    fullscreen_size_fix();
    // A headless run shows no window: it neither fits nor stores one.
    if (getenv("KS_HEADLESS")) {
        ks_video_set_aspect(k_aspect_value[s_aspect]);
        return;
    }
    if (windowed_size_fix()) save();
    apply();
}

void ks_display_init(void) {
    load();
    SDL_Window *window = ks_video_window();
    SDL_DisplayID display = window ? SDL_GetDisplayForWindow(window) : 0;
    if (!display) display = SDL_GetPrimaryDisplay();
    s_display = display;
    const SDL_DisplayMode *desktop = display ? SDL_GetDesktopDisplayMode(display) : nullptr;
    int count = 0;
    SDL_DisplayMode **list = display ? SDL_GetFullscreenDisplayModes(display, &count) : nullptr;
    int32_t sizes[KS_DISPLAY_RES_MAX * 4][2];
    int32_t n = 0;
    for (int i = 0; list && i < count && n < (int32_t)(sizeof sizes / sizeof sizes[0]); i++) {
        sizes[n][0] = list[i]->w;
        sizes[n][1] = list[i]->h;
        n++;
    }
    SDL_free(list);
    SDL_Rect bounds;
    ks_display_rect usable = {0, 0, 0, 0};
    if (display && SDL_GetDisplayUsableBounds(display, &bounds)) usable = {bounds.x, bounds.y, bounds.w, bounds.h};
    ks_display_use(desktop ? desktop->w : 0, desktop ? desktop->h : 0, sizes, n, &usable);
}

const char *ks_display_text(int32_t row) {
    int32_t slot = row < 0 ? 0 : row > 2 ? 2 : row;
    char *text = s_text[slot];
    if (row == 0) snprintf(text, KS_DISPLAY_TEXT, "%s", k_mode_shown[s_mode]);
    else if (row == 1 && s_mode == KS_DISPLAY_BORDERLESS) snprintf(text, KS_DISPLAY_TEXT, "DESKTOP");
    else if (row == 1) snprintf(text, KS_DISPLAY_TEXT, "%dX%d", s_w, s_h);
    else snprintf(text, KS_DISPLAY_TEXT, "%s", k_aspect_shown[s_aspect]);
    return text;
}

static int size_offered(int32_t at) {
    if (s_mode == KS_DISPLAY_FULLSCREEN) return s_res[at].real;
    return size_fits(s_res[at].width, s_res[at].height);
}

// The entry a size step lands on, or -1.
static int32_t size_step_target(int32_t direction) {
    int32_t at = res_find(s_res, s_res_n, s_w, s_h);
    int32_t to = at >= 0 ? at + direction : direction > 0 ? 0 : s_res_n - 1;
    if (to < 0 || to >= s_res_n) return -1;
    // Fullscreen offers only the display's real modes, a window only sizes
    // that fit the screen.
    int32_t step = direction == 1 ? 1 : direction;
    while (to >= 0 && to < s_res_n && !size_offered(to)) {
        if (step == 0) return -1;
        to += step;
    }
    return to >= 0 && to < s_res_n ? to : -1;
}

int ks_display_step(int32_t row, int32_t direction) {
    if (row == 0) {
        s_mode = wrap3(s_mode + direction);
        fullscreen_size_fix();
        windowed_size_fix();
    } else if (row == 1) {
        if (s_mode == KS_DISPLAY_BORDERLESS) return 0;
        int32_t to = size_step_target(direction);
        if (to < 0) return 0;
        s_w = s_res[to].width;
        s_h = s_res[to].height;
    } else {
        s_aspect = wrap3(s_aspect + direction);
    }
    save();
    apply();
    return 1;
}

void ks_display_default(void) {
    s_mode = KS_DISPLAY_WINDOWED;
    s_w = KS_DISPLAY_W;
    s_h = KS_DISPLAY_H;
    s_aspect = KS_ASPECT_4_3;
    windowed_size_fix();
    save();
    apply();
}

float ks_display_aspect(void) { return k_aspect_value[s_aspect]; }

void ks_display_current(int32_t *mode, int32_t *width, int32_t *height, int32_t *aspect) {
    *mode = s_mode;
    *width = s_w;
    *height = s_h;
    *aspect = s_aspect;
}
