// Steady-state rendering of the realistic frame through OpenGL on llvmpipe
// (SDL's offscreen driver, EGL) at S = 1 and S = 2, against the same vertices
// as one batch with batch 0's state, measured in the same run, with the
// headless Vulkan figure for the same list beside it. Goal: at most 1.5x the
// single-batch baseline. Report milliseconds a frame against the 16.78 ms
// frame period; llvmpipe and lavapipe rasterise on LP_NUM_THREADS threads
// (all cores when unset).
#include <benchmark/benchmark.h>
#include <SDL3/SDL.h>
#include <stdlib.h>

#include "fixtures/ks_fix_frame.h"
#include "render/ks_render.h"

static SDL_Window *s_window;
static renderer *s_gl, *s_vk;

static renderer *opengl(void) {
    if (s_gl) return s_gl;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s_window = SDL_CreateWindow("bench", 1280, 960, SDL_WINDOW_OPENGL);
    char err[512];
    if (!s_window || ks_render_create(&s_gl, s_window, KS_RENDER_OPENGL, err, sizeof err) != 0) s_gl = nullptr;
    return s_gl;
}

static renderer *vulkan(void) {
    char err[512];
    if (!s_vk && ks_render_create_headless(&s_vk, err, sizeof err) != 0) s_vk = nullptr;
    return s_vk;
}

static void run(benchmark::State &state, renderer *r, int single_batch) {
    setenv("KS_SCALE", state.range(0) == 1 ? "1" : "2", 1);
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    frame_list *l = ks_fix_frame_new();
    ks_fix_real_frame(l, single_batch);
    char err[512];
    for (int i = 0; i < 3; i++) ks_render_present_list(r, l, err, sizeof err);  // uploads and programs
    for (auto _ : state) {
        if (ks_render_present_list(r, l, err, sizeof err) != 0) {
            state.SkipWithError(err);
            break;
        }
    }
    ks_fix_frame_free(l);
}

static void BM_GlRealisticFrame(benchmark::State &state) { run(state, opengl(), 0); }
static void BM_GlOneBatchBaseline(benchmark::State &state) { run(state, opengl(), 1); }
static void BM_VkRealisticFrame(benchmark::State &state) { run(state, vulkan(), 0); }
BENCHMARK(BM_GlRealisticFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlOneBatchBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VkRealisticFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    if (!SDL_Init(SDL_INIT_VIDEO)) return 1;
    const char *threads = getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "unset (all cores)");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ks_render_destroy(s_gl);
    ks_render_destroy(s_vk);
    if (s_window) SDL_DestroyWindow(s_window);
    SDL_Quit();
    return 0;
}
