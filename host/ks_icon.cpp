// The window icon, our own picture: a flame of three tongues rising from an
// ember, inside a dark disc with a copper rim. Drawn at compile time from
// integer shapes, so the data unit is the picture and nothing is read at run time.
#include "ks_icon.h"

namespace {

struct icon_pixels {
    uint8_t rgba[KS_ICON_SIZE * KS_ICON_SIZE * 4];
};

// Twice the distance, squared, from pixel (x, y)'s centre to point (cx, cy) in half pixels.
constexpr int32_t dist2(int32_t x, int32_t y, int32_t cx2, int32_t cy2) {
    int32_t dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
    return dx * dx + dy * dy;
}

// A flame tongue: a teardrop whose round base (centre cx, by; radius r)
// narrows to a tip at ty, leaning by lean pixels at the tip.
constexpr int in_tongue(int32_t x, int32_t y, int32_t cx, int32_t by, int32_t r, int32_t ty, int32_t lean) {
    if (y >= by) return dist2(x, y, 2 * cx, 2 * by) <= 4 * r * r;
    if (y < ty) return 0;
    // Half width shrinks linearly from r at the base to 0 at the tip; the
    // centre line moves towards the lean.
    int32_t span = by - ty;
    int32_t up = by - y;
    int32_t centre2 = 2 * cx * span + 2 * lean * up;  // centre x times 2 * span
    int32_t half2 = 2 * r * (span - up);                // half width times 2 * span
    int32_t px2 = (2 * x + 1) * span;
    return px2 >= centre2 - half2 && px2 <= centre2 + half2;
}

constexpr void put(icon_pixels &p, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t *q = &p.rgba[(y * KS_ICON_SIZE + x) * 4];
    q[0] = r;
    q[1] = g;
    q[2] = b;
    q[3] = a;
}

constexpr icon_pixels draw_icon() {
    icon_pixels p{};
    const int32_t c2 = KS_ICON_SIZE;  // the centre in half pixels
    for (int32_t y = 0; y < KS_ICON_SIZE; y++) {
        for (int32_t x = 0; x < KS_ICON_SIZE; x++) {
            int32_t d = dist2(x, y, c2, c2);
            if (d > 4 * 62 * 62) continue;  // outside: transparent
            if (d > 4 * 57 * 57) {
                put(p, x, y, 184, 102, 52, 255);  // copper rim
                continue;
            }
            put(p, x, y, 28, 22, 30, 255);  // night inside
            if (in_tongue(x, y, 64, 92, 26, 18, 6)) put(p, x, y, 214, 58, 24, 255);
            if (in_tongue(x, y, 46, 96, 13, 48, -10)) put(p, x, y, 232, 96, 30, 255);
            if (in_tongue(x, y, 82, 96, 13, 44, 12)) put(p, x, y, 232, 96, 30, 255);
            if (in_tongue(x, y, 64, 96, 15, 40, 2)) put(p, x, y, 250, 168, 48, 255);
            if (in_tongue(x, y, 64, 100, 8, 62, 0)) put(p, x, y, 255, 236, 150, 255);
            if (y >= 104 && y < 110 && x >= 34 && x < 94) put(p, x, y, 120, 40, 24, 255);  // the ember bed
        }
    }
    return p;
}

constexpr icon_pixels k_icon = draw_icon();

}  // namespace

const uint8_t *const ks_icon_rgba = k_icon.rgba;
