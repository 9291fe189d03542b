// The render thread's hand-over: the main thread's steady-state copy of the
// realistic frame into the thread's copy (nothing changed since the last
// frame), against a memcpy of the same vertex and batch arrays in the same
// run. Goal: at most 1.5x; a copy that touched unchanged textures or
// palettes would miss it by far.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include "fixtures/ks_fix_frame.h"
#include "ks_video.h"
#include "render/ks_gfx.h"

static void BM_HandOverCopy(benchmark::State &state) {
    frame_list *l = ks_fix_frame_new();
    ks_fix_real_frame(l, 0);
    frame_list *copy = (frame_list *)calloc(1, sizeof(frame_list));
    ks_video_copy_list(copy, l);  // the first frame copies everything
    for (auto _ : state) {
        ks_video_copy_list(copy, l);
        benchmark::DoNotOptimize(copy->vertices);
        benchmark::ClobberMemory();
    }
    ks_video_free_copy(copy);
    free(copy);
    ks_fix_frame_free(l);
}

// The same bytes between the same buffers: the copy's own arrays (a fresh
// destination can sit at an address whose distance from the source makes the
// string-copy instruction many times slower, which would flatter the ratio).
static void BM_MemcpyArrays(benchmark::State &state) {
    frame_list *l = ks_fix_frame_new();
    ks_fix_real_frame(l, 0);
    frame_list *copy = (frame_list *)calloc(1, sizeof(frame_list));
    ks_video_copy_list(copy, l);
    size_t vbytes = (size_t)l->vertex_count * sizeof(quad_vertex), bbytes = (size_t)l->batch_count * sizeof(quad_batch);
    for (auto _ : state) {
        memcpy(copy->vertices, l->vertices, vbytes);
        memcpy(copy->batches, l->batches, bbytes);
        benchmark::DoNotOptimize(copy->vertices);
        benchmark::ClobberMemory();
    }
    ks_video_free_copy(copy);
    free(copy);
    ks_fix_frame_free(l);
}

BENCHMARK(BM_HandOverCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyArrays)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
