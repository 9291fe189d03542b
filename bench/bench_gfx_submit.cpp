// Building the realistic frame through the game's render-state and quad
// calls, handed over (frame ready, frame done), against a copy of the
// resulting arrays plus the comparison of the 256 live palettes.
// Goal: at most 6x the baseline. items = quads (ns a quad = 1e9 / items/s).
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "fixtures/ks_fix_frame.h"
#include "render/ks_gfx.h"
#include "render/ks_render_state.h"

// Both tables are indexed from 1 and slot 0 stays unused, hence 9 entries for 8 textures and 257
// for 256 palettes.
static uint32_t s_tex_handle[9], s_pal_handle[257];

// 8 indexed 64 x 64 textures and 256 palettes in the handle tables.
static void real_setup(void) {
    // Both benchmarks call this; a nonzero first texture handle marks the setup as done, so the
    // second call returns at once.
    if (s_tex_handle[1]) return;
    ks_gfx_init();
    uint8_t idx[64 * 64];
    for (uint32_t t = 1; t <= 8; t++) {
        ks_fix_real_texture(t, idx);
        plContext c = {};
        c.desc = KS_DESC_INDEXED | KS_DESC_BYTE_INDEXES;
        c.width = c.height = c.pitch = 64;
        // One buffer serves all eight textures, so these pixels last only until the next pass
        // overwrites them.
        c.ptr = idx;
        s_tex_handle[t] = flCreateTextureHandle(&c, 1);
    }
    uint32_t colours[256];
    for (uint32_t p = 1; p <= 256; p++) {
        ks_fix_real_palette(p, colours);
        plContext c = {};
        c.width = 256;
        c.height = 1;
        // Bytes a row: 256 colours of 4 bytes.
        c.pitch = 1024;
        c.bitdepth = 4;
        c.pixelformat = {8, 16, 255, 8, 8, 255, 8, 0, 255, 8, 24, 255};
        c.ptr = colours;
        s_pal_handle[p] = flCreatePaletteHandle(&c, 0);
    }
    ks_gfx_frame_ready();
}

static void submit_real_frame(void) {
    const ks_fix_real_quad *q = ks_fix_real_quads();
    flSetRenderState(FLRENDER_ALPHATEST, 5);
    flSetRenderState(FLRENDER_ALPHAREF, 0);
    flSetRenderState(FLRENDER_ZOPE, 3);
    flSetRenderState(FLRENDER_ZWRITE, 1);
    ps2SeqsRenderQuadInit_A();
    for (int i = 0; i < KS_FIX_REAL_QUADS; i++) {
        // State changes only at the start of a batch, taken from its first quad; the quads after
        // it are drawn with that texture, palette and blend mode.
        if (i % KS_FIX_REAL_BATCH == 0) {
            if (i == KS_FIX_REAL_COPY_AFTER * KS_FIX_REAL_BATCH) ks_gfx_copy_screen(0, 0, 383, 223);
            // The texture handle takes the low 16 bits and the palette handle the bits above:
            // handles 3 and 5 give 0x00050003.
            flSetRenderState(FLRENDER_TEXSTAGE0, s_tex_handle[q[i].texture] | s_pal_handle[q[i].palette] << 16);
            flSetRenderState(FLRENDER_ALPHABLENDMODE, q[i].additive ? 0x12 : 0x32);
        }
        float s = KS_FIX_REAL_SIDE;
        // Two opposite corners describe the square. Depth is stretched from 0..1 to -1..1, so 0.25
        // becomes -0.5.
        corner_quad c = {q[i].x, q[i].y, q[i].z * 2 - 1, q[i].x + s, q[i].y + s, 0, 0, 0, 1, 1, 0xFFFFFFFFu};
        ps2SeqsRenderQuad_Ax(&c);
    }
    ps2SeqsRenderQuadEnd();
}

static void BM_SubmitRealisticFrame(benchmark::State &state) {
    real_setup();
    for (auto _ : state) {
        submit_real_frame();
        ks_gfx_frame_ready();
        benchmark::DoNotOptimize(ks_gfx_list()->batches);
        ks_gfx_frame_done();
    }
    state.SetItemsProcessed(state.iterations() * KS_FIX_REAL_QUADS);
}
BENCHMARK(BM_SubmitRealisticFrame)->Unit(benchmark::kMicrosecond);

static void BM_CopyBaseline(benchmark::State &state) {
    real_setup();
    submit_real_frame();
    frame_list *l = ks_gfx_list();
    // A different batch count would make the baseline copy another amount of work. The error keeps
    // the timed loop from running, but the code below it still ends the frame.
    if (l->batch_count != 40) state.SkipWithError("the realistic frame has no 40 batches");
    std::vector<quad_vertex> v(l->vertex_count);
    std::vector<quad_batch> b(l->batch_count);
    std::vector<uint32_t> pal_copy(256 * 256);
    // Palette p lands at element (p - 1) * 256, so palette 2 starts at 256. The copies equal the
    // live palettes, which makes each timed memcmp read all 1024 bytes.
    for (uint32_t p = 1; p <= 256; p++) memcpy(&pal_copy[(p - 1) * 256], s_pal[s_pal_handle[p]].colours, 1024);
    for (auto _ : state) {
        memcpy(v.data(), l->vertices, v.size() * sizeof v[0]);
        memcpy(b.data(), l->batches, b.size() * sizeof b[0]);
        int differ = 0;
        for (uint32_t p = 1; p <= 256; p++)
            differ += memcmp(&pal_copy[(p - 1) * 256], s_pal[s_pal_handle[p]].colours, 1024) != 0;
        benchmark::DoNotOptimize(differ);
        benchmark::ClobberMemory();
    }
    // The frame stays open until here because the loop reads the list's arrays.
    ks_gfx_frame_done();
    state.SetItemsProcessed(state.iterations() * KS_FIX_REAL_QUADS);
}
BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
