// Steady-state rendering of the realistic frame on the headless Vulkan
// renderer at S = 1 and S = 2, against the same vertices as one batch with
// batch 0's state (the same pixels shaded alike without the state changes),
// and an empty frame list. Goal: at most 1.5x the single-batch baseline.
// Report milliseconds a frame against the 16.78 ms frame period; lavapipe
// rasterises on LP_NUM_THREADS threads (all cores when unset).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "fixtures/ks_fix_frame.h"
#include "render/ks_render.h"

static renderer *s_r;

static renderer *headless(void) {
    if (!s_r) {
        char err[512];
        if (ks_render_create_headless(&s_r, err, sizeof err) != 0) s_r = nullptr;
    }
    return s_r;
}

enum { FRAME_REAL = 0, FRAME_ONE_BATCH = 1, FRAME_EMPTY = 2 };

static void run(benchmark::State &state, int kind) {
    setenv("KS_SCALE", state.range(0) == 1 ? "1" : "2", 1);
    renderer *r = headless();
    if (!r) {
        state.SkipWithError("no headless Vulkan device");
        return;
    }
    frame_list *l = ks_fix_frame_new();
    if (kind == FRAME_EMPTY) {
        uint8_t idx[64 * 64];
        ks_fix_real_texture(1, idx);
        ks_fix_texture_indexes(l, 1, 64, 64, idx);
    } else {
        ks_fix_real_frame(l, kind == FRAME_ONE_BATCH);
    }
    char err[512];
    for (int i = 0; i < 3; i++) ks_render_present_list(r, l, err, sizeof err);  // uploads and pipelines
    for (auto _ : state) {
        if (ks_render_present_list(r, l, err, sizeof err) != 0) {
            state.SkipWithError(err);
            break;
        }
    }
    ks_fix_frame_free(l);
}

static void BM_RenderRealisticFrame(benchmark::State &state) { run(state, FRAME_REAL); }
static void BM_RenderOneBatchBaseline(benchmark::State &state) { run(state, FRAME_ONE_BATCH); }
static void BM_RenderEmptyList(benchmark::State &state) { run(state, FRAME_EMPTY); }
BENCHMARK(BM_RenderRealisticFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderOneBatchBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderEmptyList)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    const char *threads = getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "unset (all cores)");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ks_render_destroy(s_r);
    return 0;
}
