// A program around the real presentation: start-up as the game's (hints,
// SDL, ks_video_init), then frames of one case of the renderer table drawn
// into the live frame list and presented, then the ordered shutdown. Its own
// switches: KS_VP_FRAMES (frames, 3), KS_VP_CASE (a table case, "screen_copy").
#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fixtures/ks_fix_frame.h"
#include "ks_video.h"
#include "render/ks_gfx.h"

// Copies the fixture's list into the live one: textures by reference (the
// fixture keeps them), palettes, vertices and batches, and the frame fields.
static void fill_live(frame_list *live, const frame_list *l) {
    for (int i = 0; i < KS_TEX_SLOTS; i++) live->textures[i] = l->textures[i];
    memcpy(live->palettes, l->palettes, sizeof live->palettes);
    for (uint32_t v = 0; v < l->vertex_count; v += 4) {
        ks_gfx_reserve_quad(live);
        memcpy(&live->vertices[live->vertex_count], &l->vertices[v], 4 * sizeof(quad_vertex));
        live->vertex_count += 4;
    }
    for (uint32_t b = 0; b < l->batch_count; b++) {
        ks_gfx_reserve_batch(live);
        live->batches[live->batch_count++] = l->batches[b];
    }
    live->clear_colour = l->clear_colour;
    memcpy(live->viewport, l->viewport, sizeof live->viewport);
    live->offset_x = l->offset_x;
    live->offset_y = l->offset_y;
    live->copy_requested = l->copy_requested;
    live->copy_batch = l->copy_batch;
    memcpy(live->copy_rect, l->copy_rect, sizeof live->copy_rect);
}

int main(void) {
    const char *r = getenv("KS_RENDERER");
    if (getenv("KS_HEADLESS") && r && strcmp(r, "opengl") == 0) SDL_SetHint("SDL_VIDEO_DRIVER", "offscreen");
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    ks_video_init(640, 448);
    int frames = getenv("KS_VP_FRAMES") ? atoi(getenv("KS_VP_FRAMES")) : 3;
    const char *name = getenv("KS_VP_CASE") ? getenv("KS_VP_CASE") : "screen_copy";
    const ks_fix_frame_case *c = ks_fix_frame_case_named(name);
    if (!c) return 3;
    frame_list *l = ks_fix_frame_new();
    for (int f = 0; f < frames; f++) {
        ks_fix_frame_reset(l);
        c->build(l, f < c->frames ? f : c->frames - 1);
        fill_live(ks_gfx_list(), l);
        ks_video_present();
    }
    SDL_Window *w = ks_video_window();
    if (w) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        fprintf(stdout, "window %dx%d \"%s\"\n", ww, wh, SDL_GetWindowTitle(w));
    }
    // The live list's textures are the fixture's: let go of them before it frees them.
    for (int i = 0; i < KS_TEX_SLOTS; i++) ks_gfx_list()->textures[i] = {};
    ks_video_shutdown();
    ks_fix_frame_free(l);
    SDL_Quit();
    return 0;
}
