// Recording fakes of the frame list, render state, quad submission, the fatal
// stop and the game neighbours that the PPG layer and the 2D list call.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "ppg.h"

// The calls so far, in order ("name a b ...").
extern std::vector<std::string> g_calls;

struct fake_texture {
    plContext ctx;       // as handed over (ptr cleared)
    std::string bytes;   // pitch x height bytes from ptr
    uint32_t attribute;
    const void *ptr;     // where the pixels were handed from
    int live;
    std::string page;    // what a lock hands out (pitch x height bytes)
};
struct fake_palette {
    plContext ctx;
    std::string bytes;   // pitch bytes from ptr
    int live;
};
// Index = handle; entry 0 unused.
extern std::vector<fake_texture> g_textures;
extern std::vector<fake_palette> g_palettes;
// The next creation fails (gives 0) when set; counts down creations first.
extern int g_fail_texture_after;  // -1: never
extern int g_fail_palette_after;
// Quads as submitted: the entry point and its record.
struct fake_quad {
    std::string kind;  // "A", "A2", "Ax", "B", "rect"
    uint32_t stage;    // FLRENDER_TEXSTAGE0 last set
    Sprite sprite;
    corner_quad corners;
    Quad quad;
    colour_rect rect;
    uint32_t colour;
};
extern std::vector<fake_quad> g_quads;
extern int g_qtx_flag;

// Puts every fake back to its start, with a PPG heap of size bytes set up.
void fakes_reset(int32_t heap_size = 0x60000);
