// One drawn frame of fighter 19's rippling sea (512 one-line strips through
// njDrawTexture into the frame list) against 512 njDrawTexture calls of
// precomputed strips. Goal: at most 1.3x the baseline.
#include <benchmark/benchmark.h>
#include <string.h>

#include "ENDING.h"
#include "bg.h"
#include "njdp2d.h"
#include "ppg.h"
#include "seqs.h"
#include "render/ks_gfx.h"
#include "ks_system.h"

// Both benchmarks share one texture and one strip table, built on the first call to sea_setup and
// reused afterwards. Each timed pass submits its strips, then calls ks_gfx_frame_ready and
// ks_gfx_frame_done, so both cases carry the same frame cost and differ only in how the strips are
// produced.
static TextureHandle s_dawn_handle;
static Texture s_dawn;
static Polygon s_strips[512][4];

// The dawn texture as chip 228 of the dawn list, and the strips of phase 0.
static void sea_setup(void) {
    // The be flag set below doubles as the "already built" mark, so the second benchmark does not
    // create another texture.
    if (s_dawn.be) return;
    ks_gfx_init();
    static uint32_t pixels[64 * 64];
    // The product is shifted before the OR, so alpha stays 0xff: i = 1 gives 0xff9e3779.
    for (int i = 0; i < 64 * 64; i++) pixels[i] = 0xff000000u | (uint32_t)i * 2654435761u >> 8;
    plContext c = {};
    c.width = c.height = 64;
    // Bytes per row: 64 pixels of 4 bytes.
    c.pitch = 256;
    c.bitdepth = 4;
    c.pixelformat = {8, 16, 255, 8, 8, 255, 8, 0, 255, 8, 24, 255};
    c.ptr = pixels;
    s_dawn_handle.b16[0] = (u16)flCreateTextureHandle(&c, 0);
    s_dawn = {};
    s_dawn.be = 1;
    s_dawn.total = 1;
    s_dawn.textures = 1;
    s_dawn.handle = &s_dawn_handle;
    // Must match the 228 passed to njDrawTexture in the baseline.
    s_dawn.ixNum1st = 228;
    ppgAkeList.tex = &s_dawn;
    Frame_Zoom_X = Frame_Zoom_Y = 1.0f;
    // Strip 0 covers y 32 to 33 and v 0 to 1/512; with 64 texture rows, eight strips share a row.
    for (int n = 0; n < 512; n++) {
        float y0 = (float)(n + 32), y1 = y0 + 1, v0 = n / 512.0f, v1 = (n + 1) / 512.0f;
        s_strips[n][0] = {-64, y0, 0.5f, 0, v0, 0xffffffffu};
        s_strips[n][1] = {448, y0, 0.5f, 1, v0, 0xffffffffu};
        s_strips[n][2] = {-64, y1, 0.5f, 0, v1, 0xffffffffu};
        s_strips[n][3] = {448, y1, 0.5f, 1, v1, 0xffffffffu};
    }
    ks_gfx_frame_ready();
    ks_gfx_frame_done();
}

static uint32_t quads_in_list(void) {
    frame_list *l = ks_gfx_list();
    uint32_t n = 0;
    for (uint32_t b = 0; b < l->batch_count; b++) n += l->batches[b].quad_count;
    return n;
}

static void BM_SeaFrame(benchmark::State &state) {
    sea_setup();
    end_sea_draw();
    ks_gfx_frame_ready();
    // The error stops the timed loop from running, but the frame opened above is still closed
    // below.
    if (quads_in_list() != 512) state.SkipWithError("the sea did not reach the frame list");
    ks_gfx_frame_done();
    for (auto _ : state) {
        end_sea_draw();
        ks_gfx_frame_ready();
        benchmark::DoNotOptimize(ks_gfx_list()->batches);
        ks_gfx_frame_done();
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_SeaFrame)->Unit(benchmark::kMicrosecond);

static void BM_PrecomputedStripsBaseline(benchmark::State &state) {
    sea_setup();
    for (auto _ : state) {
        // Inside the loop, so selecting the list is part of the baseline's time.
        ppgSetupCurrentDataList(&ppgAkeList);
        for (int n = 0; n < 512; n++) njDrawTexture(s_strips[n], 4, 228, 1);
        ks_gfx_frame_ready();
        benchmark::DoNotOptimize(ks_gfx_list()->batches);
        ks_gfx_frame_done();
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_PrecomputedStripsBaseline)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
