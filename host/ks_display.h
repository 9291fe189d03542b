// Display settings: the window's mode (windowed, borderless, fullscreen), its
// size and the aspect of the game picture. Kept in the host settings store,
// stepped from the port's option page, applied to the window and passed to
// the renderer. Host-only: never saved with the game.
#pragma once
#include <stdint.h>

enum { KS_DISPLAY_RES_MAX = 64, KS_DISPLAY_TEXT = 24 };
enum { KS_DISPLAY_WINDOWED = 0, KS_DISPLAY_BORDERLESS = 1, KS_DISPLAY_FULLSCREEN = 2 };
enum { KS_ASPECT_4_3 = 0, KS_ASPECT_16_9 = 1, KS_ASPECT_FULL = 2 };

// One offered size; real: a fullscreen mode of the display.
typedef struct ks_display_res {
    int32_t width;
    int32_t height;
    int32_t real;
} ks_display_res;

// Loads the setting, builds the offered sizes from the window's display and
// applies it (a headless run passes only the aspect). Once, after the renderer exists.
void ks_display_init(void);
// Row 0 the mode, 1 the size ("DESKTOP" while borderless), any other the aspect.
// The text stays valid until the next call for the same row.
const char *ks_display_text(int32_t row);
// Steps one row by +1 or -1; stores and applies. 1 when something changed.
int ks_display_step(int32_t row, int32_t direction);
// Windowed, 1280 x 960, 4:3; stores and applies.
void ks_display_default(void);
// Width over height of the chosen aspect; 0 stretches to the window.
float ks_display_aspect(void);

// The offered sizes, sorted by width then height, from the desktop size
// (0 x 0 when unknown) and the display's fullscreen mode sizes in SDL's order.
// out holds KS_DISPLAY_RES_MAX entries; returns the count (at least 1).
int32_t ks_display_offer(int32_t desktop_w, int32_t desktop_h, const int32_t (*modes)[2], int32_t mode_count,
                         ks_display_res *out);
// A rectangle of the desktop, in the window system's units.
typedef struct ks_display_rect {
    int32_t x, y, w, h;
} ks_display_rect;

// The index of the largest offered size (the last in the list's order) that
// fits room_w x room_h; the first when none does, -1 for an empty list.
int32_t ks_display_fit(const ks_display_res *list, int32_t n, int32_t room_w, int32_t room_h);
// Where a w x h window's inside goes: centred in the usable area with its
// frame (top, left, right, bottom) inside it, and never with its frame above
// or left of the area, so the title bar stays on the screen.
void ks_display_place(const ks_display_rect *usable, int32_t top, int32_t left, int32_t right, int32_t bottom,
                      int32_t w, int32_t h, int32_t *x, int32_t *y);
// The second half of ks_display_init, after loading: takes the display's
// sizes and usable area (null or 0 wide: unknown), moves a fullscreen size
// that is no real mode to the desktop's and a window too large for the
// usable area (less its frame) to the largest offered size that fits, stores
// a size so moved, and applies. ks_display_init passes what SDL reports.
void ks_display_use(int32_t desktop_w, int32_t desktop_h, const int32_t (*modes)[2], int32_t mode_count,
                    const ks_display_rect *usable);
// The current setting, for the option page's tests.
void ks_display_current(int32_t *mode, int32_t *width, int32_t *height, int32_t *aspect);
