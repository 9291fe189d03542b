// The renderer replaced by one that draws nothing: the liveness cases judge
// the game's state, and the software renderer would take nearly all of
// their time. Everything up to the frame list (the game's drawing, the
// texture and palette tables, the presentation's bookkeeping) still runs.
#include "render/ks_render.h"

namespace {
renderer s_null = {KS_RENDER_VULKAN, nullptr, 0.0f, 0};
}

int ks_render_create(renderer **out, SDL_Window *window, int32_t kind, char *err, size_t size) {
    *out = &s_null;
    return 0;
}
int ks_render_create_headless(renderer **out, char *err, size_t size) {
    *out = &s_null;
    return 0;
}
void ks_render_destroy(renderer *r) {}
int32_t ks_render_kind(const renderer *r) { return r ? r->kind : 0; }
int ks_render_present(renderer *r, const canvas *c, char *err, size_t size) { return 0; }
int ks_render_present_list(renderer *r, const frame_list *list, char *err, size_t size) { return 0; }
void ks_render_set_aspect(renderer *r, float aspect) {}
void ks_render_set_filter(renderer *r, int32_t filter) {}
int ks_render_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height) { return -1; }
void ks_render_make_current(renderer *r, int32_t flag) {}
