// Recording fakes of what the maker-logo, warning and title screens call:
// calls logged as "name a,b,..." per frame, fades counted as the HUD counts
// them, a load queue cleared on a chosen call, and a picture container of a
// chosen number of textures.
#pragma once
#include <string>
#include <vector>

struct ScreenCall {
    int frame;
    std::string text;  // "name" or "name a,b,..."
};
extern std::vector<ScreenCall> sf_calls;
extern int sf_frame;
// Check_LDREQ_Clear answers 1 from this call on (1: at once).
extern int sf_queue_clear_on;
// Textures the loaded picture container holds.
extern int sf_container_textures;
// load_it_use_any_key2's size; 0 makes the screens stop.
extern int sf_load_size;

struct ScreenQuad {
    float x[4], y[4], z, u[4], v[4];
    unsigned col;
    int tex;
};
extern std::vector<ScreenQuad> sf_quads;

void screen_fakes_reset(void);
// Records a call of the current frame.
void sf_rec(const char *name, std::vector<int> args = {});
// Calls whose text starts with `prefix`, in order.
std::vector<ScreenCall> sf_named(const std::string &prefix);
