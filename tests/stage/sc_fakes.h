// Recording fakes around the stage modules (driver, camera, textures and
// drawing): the PPG set-up and quad writer, the red-sky texture draw, the
// memory keys and file load, the stage programs' table, the table random
// numbers and the chase speed set-up, and the neighbours' globals.
#pragma once
#include <string>
#include <vector>

#include "njdp2d.h"
#include "ppg.h"
#include "types.h"

// One quad as ppgWriteQuadUseTrans or njDrawTexture received it.
struct sc_quad {
    std::string list;  // "bg0".."bg3", "rw", "ake", "akane" or "?"
    s32 tix = 0;
    u32 colour = 0;
    s32 pal = 0;
    f32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top-left and bottom-right corners
    f32 z = 0;
};

extern std::vector<sc_quad> g_sc_quads;
// Other calls in order, as "name arg ...".
extern std::vector<std::string> g_sc_calls;
// Texture numbers ppgCheckTextureNumber was asked about, per list name.
extern std::vector<std::pair<std::string, s32>> g_sc_checks;
std::vector<std::string> sc_calls_with(const char *prefix);

// Memory blocks by key type (18 stage, 24 menu background, 31 dawn); an
// empty block means none of that type is loaded.
void sc_set_block(u8 type, const std::string &bytes);
// The file the fake load hands over.
extern std::string g_sc_file;
// Answers of random_16_bg, in order (then 0).
extern std::vector<int> g_sc_random;

// Resets logs, blocks, texture records and every global the fakes define:
// frame zoom 1, PrioBase[i] = i, no pause, two fighters (numbers 0 and 1).
void sc_fakes_reset(void);
