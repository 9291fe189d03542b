// Recording fakes around the battle HUD modules (score-screen primitives,
// gauges, timer, transitions, panels): the 2D layer below them, the file
// load, the quad renderer, and the neighbours' globals. The PPG layer itself
// is the real one.
#pragma once
#include <string>
#include <vector>

#include "njdp2d.h"
#include "types.h"

// One drawing call as the 2D layer or the renderer received it.
struct sb_draw {
    std::string kind;  // "sprite", "texture", "poly", "quad", "queue"
    s32 page = 0;      // texture page (sprite, texture)
    s32 palette = -1;  // palette number selected when it was drawn (-1 none)
    s32 filter = -1;   // filter mode in force
    Polygon v[4] = {}; // sprite and texture corners as handed over
    f32 px[4] = {}, py[4] = {};  // poly corners (top left, top right, bottom left, bottom right)
    f32 pri = 0;       // poly depth
    u32 attr = 0;      // poly attribute
    s32 flag = 0;      // poly draw kind
    u32 colour = 0;    // poly, quad and queue colour
    Sprite sprite = {}; // quad and queue record
    u32 stage = 0;     // texture | palette << 16 of a quad
};

extern std::vector<sb_draw> g_sb_draws;
// Other calls, in order, as "name arg arg".
extern std::vector<std::string> g_sb_calls;
// Calls whose log line starts with prefix.
std::vector<std::string> sb_calls_with(const char *prefix);
// Draws of one kind.
std::vector<sb_draw> sb_draws_of(const char *kind);

// The file the fake load hands over as game file 14 (and its size).
extern std::string g_sb_file;
// Answers of neighbours.
extern s32 g_sb_sa_stop;   // sa_stop_check
extern s16 g_sb_iskarn;    // chkNameIskarn answers rnum when set

// Resets the log, the PPG heap and every global the fakes define; drawing on,
// frame zoom 1, cockpit and every bar shown, PrioBase[i] = i.
void sb_fakes_reset(void);
