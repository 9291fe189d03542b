// Reads a line of text back off the setup canvas: each 16 x 16 cell from
// x = 32 whose doubled pixels in the line's colour form a glyph of the font.
// Unknown cells read as blanks; trailing blanks are dropped.
#pragma once
#include <stdint.h>
#include <string.h>

#include <string>

#include "host/import/ks_ui.h"

inline int ks_ui_read_bit(const canvas *c, int x, int y, const uint8_t rgb[3]) {
    if (x < 0 || y < 0 || x >= c->width || y >= c->height) return 0;
    const uint8_t *p = c->pixels + ((size_t)y * (size_t)c->width + (size_t)x) * 4;
    return p[0] == rgb[0] && p[1] == rgb[1] && p[2] == rgb[2];
}

inline std::string ks_ui_read_line(const canvas *c, int y, uint8_t r, uint8_t g, uint8_t b) {
    static const char k_chars[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.:-/()_!\"#$%&'*+,;<=>?@[\\]^`{|}~";
    const uint8_t rgb[3] = {r, g, b};
    std::string out;
    for (int x = 32; x + 16 <= c->width; x += 16) {
        uint8_t rows[8] = {0};
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (ks_ui_read_bit(c, x + 2 * col, y + 2 * row, rgb)) rows[row] |= (uint8_t)(0x80 >> col);
        char ch = ' ';
        for (const char *k = k_chars; *k; k++) {
            uint8_t g8[8];
            ks_ui_glyph(*k, g8);
            if (memcmp(g8, rows, 8) == 0) ch = *k;
        }
        out.push_back(ch);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}
