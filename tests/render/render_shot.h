// Reading frame lists back from a renderer: the two-step read-back around
// each case of the frame-list table, and pixel access in scene units.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "fixtures/ks_fix_frame.h"
#include "render/ks_render.h"

struct rgba {
    int r, g, b, a;
};

struct shot {
    std::vector<uint8_t> px;
    int32_t w = 0, h = 0, S = 1;
    // The centre pixel of screen unit (x, y).
    rgba at_screen(int x, int y) const {
        size_t i = ((size_t)(y * S + S / 2) * (size_t)w + (size_t)(x * S + S / 2)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // Scene unit (x, y) of a game picture drawn 1:1 at offset 0.
    rgba at(int x, int y) const { return at_screen(x, y + 16); }
};

// A headless renderer armed for reading: one empty list rendered and a
// read-back marked pending.
renderer *shot_renderer(void);
// Renders the case's frames and reads the last back; the read-back is armed
// again after.
shot shot_case(renderer *r, const ks_fix_frame_case *c);
shot shot_named(renderer *r, const char *name);
// Renders one list and reads it back.
shot shot_list(renderer *r, const frame_list *list);
