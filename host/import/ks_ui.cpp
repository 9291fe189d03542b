#include "host/import/ks_ui.h"

#include <stdlib.h>
#include <string.h>

struct ui_line {
    int y;
    const char *text;
    uint8_t r, g, b;
    int unless_found;  // left out when the data folder holds the archive
};

// TEXTS_TOP: the highest line the status and message may move up to, below
// the fixed lines, when they need more room than the screen has below 430.
enum { PEN_X = 32, ADVANCE = 16, GLYPH_H = 16, LINE_STEP = 20, STATUS_Y = 430, MESSAGE_Y = 470, TEXTS_TOP = 280 };

// Byte r is row r from the top; bit 7 is the leftmost pixel.
static const uint8_t k_glyph[KS_UI_GLYPHS][8] = {
    {0x3c, 0x42, 0x46, 0x4a, 0x52, 0x62, 0x42, 0x3c},  // 0 0
    {0x08, 0x18, 0x28, 0x08, 0x08, 0x08, 0x08, 0x3e},  // 1 1
    {0x3c, 0x42, 0x02, 0x0c, 0x30, 0x40, 0x40, 0x7e},  // 2 2
    {0x3c, 0x42, 0x02, 0x1c, 0x02, 0x02, 0x42, 0x3c},  // 3 3
    {0x04, 0x0c, 0x14, 0x24, 0x44, 0x7e, 0x04, 0x04},  // 4 4
    {0x7e, 0x40, 0x40, 0x7c, 0x02, 0x02, 0x42, 0x3c},  // 5 5
    {0x1c, 0x20, 0x40, 0x7c, 0x42, 0x42, 0x42, 0x3c},  // 6 6
    {0x7e, 0x02, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10},  // 7 7
    {0x3c, 0x42, 0x42, 0x3c, 0x42, 0x42, 0x42, 0x3c},  // 8 8
    {0x3c, 0x42, 0x42, 0x42, 0x3e, 0x02, 0x04, 0x38},  // 9 9
    {0x18, 0x24, 0x42, 0x42, 0x7e, 0x42, 0x42, 0x42},  // 10 A
    {0x7c, 0x42, 0x42, 0x7c, 0x42, 0x42, 0x42, 0x7c},  // 11 B
    {0x3c, 0x42, 0x40, 0x40, 0x40, 0x40, 0x42, 0x3c},  // 12 C
    {0x78, 0x44, 0x42, 0x42, 0x42, 0x42, 0x44, 0x78},  // 13 D
    {0x7e, 0x40, 0x40, 0x7c, 0x40, 0x40, 0x40, 0x7e},  // 14 E
    {0x7e, 0x40, 0x40, 0x7c, 0x40, 0x40, 0x40, 0x40},  // 15 F
    {0x3c, 0x42, 0x40, 0x40, 0x4e, 0x42, 0x42, 0x3c},  // 16 G
    {0x42, 0x42, 0x42, 0x7e, 0x42, 0x42, 0x42, 0x42},  // 17 H
    {0x3e, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x3e},  // 18 I
    {0x1e, 0x04, 0x04, 0x04, 0x04, 0x44, 0x44, 0x38},  // 19 J
    {0x42, 0x44, 0x48, 0x70, 0x48, 0x44, 0x42, 0x42},  // 20 K
    {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x7e},  // 21 L
    {0x42, 0x66, 0x5a, 0x5a, 0x42, 0x42, 0x42, 0x42},  // 22 M
    {0x42, 0x62, 0x52, 0x4a, 0x46, 0x42, 0x42, 0x42},  // 23 N
    {0x3c, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3c},  // 24 O
    {0x7c, 0x42, 0x42, 0x7c, 0x40, 0x40, 0x40, 0x40},  // 25 P
    {0x3c, 0x42, 0x42, 0x42, 0x4a, 0x44, 0x42, 0x3c},  // 26 Q
    {0x7c, 0x42, 0x42, 0x7c, 0x48, 0x44, 0x42, 0x42},  // 27 R
    {0x3c, 0x42, 0x40, 0x3c, 0x02, 0x02, 0x42, 0x3c},  // 28 S
    {0x7f, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // 29 T
    {0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3c},  // 30 U
    {0x42, 0x42, 0x42, 0x42, 0x42, 0x24, 0x24, 0x18},  // 31 V
    {0x42, 0x42, 0x42, 0x42, 0x5a, 0x5a, 0x66, 0x42},  // 32 W
    {0x42, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x42},  // 33 X
    {0x41, 0x22, 0x14, 0x08, 0x08, 0x08, 0x08, 0x08},  // 34 Y
    {0x7e, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7e},  // 35 Z
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 36 other
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x18},  // 37 .
    {0x00, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x00},  // 38 :
    {0x00, 0x00, 0x00, 0x7e, 0x00, 0x00, 0x00, 0x00},  // 39 -
    {0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x00, 0x00},  // 40 /
    {0x18, 0x20, 0x40, 0x40, 0x40, 0x20, 0x18, 0x00},  // 41 (
    {0x18, 0x04, 0x02, 0x02, 0x02, 0x04, 0x18, 0x00},  // 42 )
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7e},  // 43 _
};

// The fixed lines of the first-run screen.
static const ui_line k_lines[] = {
    {28, "KESTRUNE", 240, 210, 140, 0},
    {52, "EMBERFALL", 240, 210, 140, 0},
    {100, "XBOX DATA WAS NOT FOUND.", 220, 220, 220, 1},
    {140, "CLICK OR ENTER: XBOX ISO / ZIP / 7Z", 180, 190, 210, 0},
    {164, "F: EXTRACTED XBOX FOLDER", 180, 190, 210, 0},
    {188, "OR DROP THE XBOX DATA HERE", 180, 190, 210, 0},
    {228, "XBOX DISC ONLY. NOTHING LEAVES THIS COMPUTER.", 180, 190, 210, 0},
    {252, "ESC: QUIT", 180, 190, 210, 0},
};


int ks_canvas_open(canvas *c, int width, int height) {
    c->width = width;
    c->height = height;
    c->pixels = nullptr;
    if (width <= 0 || height <= 0) return -1;
    c->pixels = (uint8_t *)malloc((size_t)width * (size_t)height * 4);
    return c->pixels ? 0 : -1;
}

void ks_canvas_close(canvas *c) {
    if (!c) return;
    free(c->pixels);
    c->pixels = nullptr;
}

static int glyph_index(int ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'Z') return 10 + ch - 'A';
    if (ch >= 'a' && ch <= 'z') return 10 + ch - 'a';
    switch (ch) {
    case '.': return 37;
    case ':': return 38;
    case '-': return 39;
    case '/': return 40;
    case '(': return 41;
    case ')': return 42;
    case '_': return 43;
    default: return KS_UI_BLANK;
    }
}

void ks_ui_glyph(int ch, uint8_t out[8]) { memcpy(out, k_glyph[glyph_index(ch)], 8); }

static void put_pixel(canvas *c, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= c->width || y >= c->height) return;
    uint8_t *p = c->pixels + ((size_t)y * (size_t)c->width + (size_t)x) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
}

// One glyph doubled: each set bit becomes a 2 x 2 block.
static void draw_glyph(canvas *c, int x, int y, const uint8_t *rows, uint8_t r, uint8_t g, uint8_t b) {
    for (int row = 0; row < 8; row++)
        for (int col = 0; col < 8; col++)
            if (rows[row] & (0x80 >> col))
                for (int k = 0; k < 4; k++) put_pixel(c, x + 2 * col + (k & 1), y + 2 * row + (k >> 1), r, g, b);
}

// n characters from x = 32, clipped at the edges.
static void draw_run(canvas *c, int y, const char *s, size_t n, uint8_t r, uint8_t g, uint8_t b) {
    int x = PEN_X;
    // Past the right edge nothing more can show on this line.
    for (size_t i = 0; i < n && x < c->width; i++, x += ADVANCE)
        draw_glyph(c, x, y, k_glyph[glyph_index((unsigned char)s[i])], r, g, b);
}

// A newline goes on 20 pixels lower from x = 32.
static void text(canvas *c, int y, const char *s, uint8_t r, uint8_t g, uint8_t b) {
    for (;; y += LINE_STEP) {
        size_t n = strcspn(s, "\n");
        draw_run(c, y, s, n, r, g, b);
        if (!s[n]) return;
        s += n + 1;
    }
}

// One screen line of s, up to a newline or the end, in at most cols
// characters: broken after the last blank or "/" that fits, else at cols
// (a long name has neither). Its length; *next is where the next line begins.
static size_t line_span(const char *s, size_t cols, const char **next) {
    size_t n = strcspn(s, "\n");
    if (n <= cols) {
        *next = s[n] ? s + n + 1 : s + n;
        return n;
    }
    for (size_t i = cols; i > 0; i--) {
        if (s[i] == ' ') {
            *next = s + i + 1;
            return i;
        }
        if (s[i - 1] == '/') {
            *next = s + i;
            return i;
        }
    }
    *next = s + cols;
    return cols;
}

static int line_count(const char *s, size_t cols) {
    int n = 0;
    for (const char *next; s && *s; s = next, n++) line_span(s, cols, &next);
    return n;
}

static void wrapped_text(canvas *c, int y, const char *s, size_t cols, uint8_t r, uint8_t g, uint8_t b) {
    for (const char *next; *s; s = next, y += LINE_STEP) draw_run(c, y, s, line_span(s, cols, &next), r, g, b);
}

// The status from 430 and the message 40 below its last line (470 after a
// one-line status); both move up together, no higher than TEXTS_TOP, when
// the last line would not fit on the screen.
static void draw_texts(canvas *c, const setup_texts *t) {
    const char *status = t->status && t->status[0] ? t->status : nullptr;
    const char *message = t->message && t->message[0] ? t->message : nullptr;
    int room = (c->width - PEN_X) / ADVANCE;
    size_t cols = room > 0 ? (size_t)room : 1;
    int ns = line_count(status, cols), nm = line_count(message, cols);
    int status_y = STATUS_Y;
    int message_y = ns ? status_y + (ns - 1) * LINE_STEP + (MESSAGE_Y - STATUS_Y) : MESSAGE_Y;
    int last_y = nm ? message_y + (nm - 1) * LINE_STEP : status_y + (ns - 1) * LINE_STEP;
    int over = last_y - (c->height - GLYPH_H);
    int first_y = ns ? status_y : message_y;
    int up = over < first_y - TEXTS_TOP ? over : first_y - TEXTS_TOP;
    if (up > 0) {
        status_y -= up;
        message_y -= up;
    }
    if (status) wrapped_text(c, status_y, status, cols, 220, 120, 120);
    if (message) wrapped_text(c, message_y, message, cols, 160, 170, 190);
}

void ks_ui_draw(canvas *c, const setup_texts *texts) {
    if (!c || !c->pixels) return;
    size_t n = (size_t)c->width * (size_t)c->height;
    for (size_t i = 0; i < n; i++) {
        uint8_t *p = c->pixels + i * 4;
        p[0] = 12;
        p[1] = 16;
        p[2] = 28;
        p[3] = 255;
    }
    int found = texts && texts->found;
    for (const ui_line &l : k_lines)
        if (!(found && l.unless_found)) text(c, l.y, l.text, l.r, l.g, l.b);
    if (texts) draw_texts(c, texts);
}
