// The first-run screen drawn by the CPU into a canvas with the program's own
// 8 x 8 font, doubled on screen; the same drawing makes the setup screenshot.
#pragma once
#include <stdint.h>

#include "host/import/ks_canvas.h"

// Glyphs: 0-9, A-Z, the blank (36), . : - / ( ) _, then a-z from
// KS_UI_LOWER_A and the other printable ASCII characters.
enum { KS_UI_GLYPHS = 95, KS_UI_BLANK = 36, KS_UI_LOWER_A = 44, KS_SETUP_WIDTH = 960, KS_SETUP_HEIGHT = 540 };

// The two changing texts of the screen; a null or empty text draws nothing.
// Each is wrapped at the screen's width. With found set the data folder
// holds the game's archive, and the screen does not say no data was found.
struct setup_texts {
    const char *status;
    const char *message;
    int found;
};

// 0, or -1 when the pixels (width x height x 4 bytes) cannot be had; width and
// height are set either way. The pixels are not cleared.
int ks_canvas_open(canvas *c, int width, int height);
// Frees the pixels and clears the pointer; null is ignored.
void ks_canvas_close(canvas *c);
// Draws the whole first-run screen; texts may be null.
void ks_ui_draw(canvas *c, const setup_texts *texts);
// The 8 row bytes (top first, bit 7 leftmost) of the character's glyph.
void ks_ui_glyph(int ch, uint8_t out[8]);
