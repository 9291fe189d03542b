// The stage over 600 frames on stages 0 (dawn overlay on), 2, 3, 8 and 10
// with every chip present: two fighters walk apart and back so the camera
// pushes at both edges, a chase and zoom level 8 for 60 frames in 120, a
// quake of 40 every 90 frames.
// (a) Logic as rollback replays it: the driver alone with nothing drawn.
//     Baseline: a copy of the stage record and the camera work. Goal: at most
//     about 5 us a frame.
// (b) A drawn frame: the driver, then each shown layer and the families
//     through the real quad writer into the frame list. Baseline: the same
//     quads recorded once and submitted straight. Goals: below 336 us a
//     frame and within 3 times the baseline.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "Game.h"
#include "PLCNT.h"
#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"
#include "ks_system.h"
#include "ppg.h"
#include "render/ks_gfx.h"
#include "seqs.h"

static const int FRAMES = 600;

static TextureHandle s_handles[5][128];
static u32 s_host;

// One host texture behind every chip number of a set.
static void fill(Texture *t, s32 first, s32 count, TextureHandle *h) {
    memset(t, 0, sizeof *t);
    for (s32 i = 0; i < count; i++) h[i].b16[0] = (u16)s_host, h[i].b16[1] = 0;
    t->be = 1;
    t->total = (u16)count;
    t->textures = (u16)count;
    t->handle = h;
    t->ixNum1st = first;
}

static void textures_setup(void) {
    if (s_host) return;
    ks_gfx_init();
    static uint32_t pixels[16 * 16];
    for (int i = 0; i < 256; i++) pixels[i] = 0xff000000u | (uint32_t)i * 2654435761u >> 8;
    plContext c = {};
    c.width = c.height = 16;
    c.pitch = 64;
    c.bitdepth = 4;
    c.pixelformat = {8, 16, 255, 8, 8, 255, 8, 0, 255, 8, 24, 255};
    c.ptr = pixels;
    s_host = flCreateTextureHandle(&c, 0);
    Bg_TexInit();
    for (int d = 0; d < 3; d++) fill(&ppgBgTex[d], d * 64 + 100, 64, s_handles[d]);
    fill(&ppgRwBgTex, 228, 128, s_handles[3]);
    fill(&ppgAkeTex, 0, 3, s_handles[4]);
    Frame_Zoom_X = Frame_Zoom_Y = 1.0f;
    ks_gfx_frame_ready();
    ks_gfx_frame_done();
}

// The stage on its first frames, with the layers the loader would show.
static void stage_start(s8 stage) {
    textures_setup();
    memset(&bg_w, 0, sizeof bg_w);
    bg_work_clear();
    bg_w.stage = stage;
    G_No[0] = G_No[1] = G_No[2] = 2;  // textures kept: they are set up above
    No_Trans = 0;
    TATE00();
    for (int l = 0; l < 3; l++)
        if (stage_bgw_number[stage][l]) Bg_On_W((u16)(1 << l));
    if (stage == 0) Bg_On_W(8);
    u32 pri = stage_priority[stage];
    bg_priority[0] = (u8)(pri >> 24), bg_priority[1] = (u8)(pri >> 16), bg_priority[2] = (u8)(pri >> 8);
    bg_priority[3] = 70;
    for (int i = 0; i < 8; i++) bgPalCodeOffset[i] = 300;
    for (int s = 0; s < 2; s++) plw[s].player_number = (s16)(3 + s);
    for (int i = 0; i < 3; i++) TATE00();
}

// Frame f of the script: the fighters walk apart and back, ask for a chase
// and zoom 60 frames in 120, and a quake starts every 90 frames.
static void script_frame(int f) {
    int phase = f % 240;
    s16 spread = (s16)(phase < 120 ? 40 + phase * 3 : 40 + (240 - phase) * 3);
    s16 centre = bg_w.bgw[1].wxy[0].disp.pos;
    for (int s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        w->xyz[0].disp.pos = w->scr_mv_x = (s16)(centre + (s ? spread : -spread));
        w->xyz[1].disp.pos = w->scr_mv_y = (s16)(f % 60 < 20 ? 100 : 0);
        w->cg_zoom = (u16)(f % 120 < 60 ? 0x2208 : 0);
    }
    if (f % 90 == 0) bg_w.quake_x_index = bg_w.quake_y_index = 40;
    check_cg_zoom();
}

static void draw_background(void) {
    for (u8 n = 0; n < 4; n++)
        if (Screen_Switch_Buffer & (1 << n)) scr_trans(n);
    Family_Move();
}

static const s8 k_stages[5] = {0, 2, 3, 8, 10};

static void BM_StageLogic(benchmark::State &state) {
    s8 stage = k_stages[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        stage_start(stage);
        No_Trans = 1;
        state.ResumeTiming();
        for (int f = 0; f < FRAMES; f++) {
            script_frame(f);
            TATE00();
        }
        benchmark::DoNotOptimize(bg_w);
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_StageLogic)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

static void BM_StageLogicCopyBaseline(benchmark::State &state) {
    static BG copy;
    static u8 camera[64];
    for (auto _ : state) {
        for (int f = 0; f < FRAMES; f++) {
            memcpy(&copy, &bg_w, sizeof bg_w);
            memcpy(camera, &ideal_w, sizeof ideal_w);
            memcpy(camera + 8, &bg_mvxy, sizeof bg_mvxy);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_StageLogicCopyBaseline)->Unit(benchmark::kMicrosecond);

static uint32_t quads_in_list(void) {
    frame_list *l = ks_gfx_list();
    uint32_t n = 0;
    for (uint32_t b = 0; b < l->batch_count; b++) n += l->batches[b].quad_count;
    return n;
}

static void BM_StageDrawnFrames(benchmark::State &state) {
    s8 stage = k_stages[state.range(0)];
    uint32_t quads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stage_start(stage);
        quads = 0;
        state.ResumeTiming();
        for (int f = 0; f < FRAMES; f++) {
            script_frame(f);
            TATE00();
            draw_background();
            ks_gfx_frame_ready();
            quads += quads_in_list();
            ks_gfx_frame_done();
        }
    }
    if (quads == 0) state.SkipWithError("no quad reached the frame list");
    state.counters["quads/frame"] = (double)quads / FRAMES;
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_StageDrawnFrames)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The quads of one frame of each stage's drawing, recorded once.
struct recorded_quad {
    PPGVertex v[4];
    PPGDataList *list;
    s32 tix;
};

static void BM_StageQuadsBaseline(benchmark::State &state) {
    s8 stage = k_stages[state.range(0)];
    stage_start(stage);
    std::vector<recorded_quad> quads;
    // The chips a drawn frame shows at the start position: drawing a layer
    // leaves its chip matrix current.
    for (u8 n = 0; n < 3; n++) {
        if (!(Screen_Switch_Buffer & (1 << n))) continue;
        scr_trans(n);
        for (s32 y = 512; y < 1024; y += 128)
            for (s32 x = 0; x < 1024; x += 128) {
                recorded_quad q;
                ppgCalScrPosition(x, y, 128, 128);
                if (scrDrawPos[0].v.x >= 384 || scrDrawPos[3].v.x < 0 || scrDrawPos[0].v.y >= 224 ||
                    scrDrawPos[3].v.y < 0)
                    continue;
                memcpy(q.v, scrDrawPos, sizeof q.v);
                q.list = &ppgBgList[n];
                q.tix = n * 64 + 100 + (y / 128) * 8 + x / 128;
                quads.push_back(q);
            }
    }
    ks_gfx_frame_ready();
    ks_gfx_frame_done();
    for (auto _ : state) {
        for (int f = 0; f < FRAMES; f++) {
            for (recorded_quad &q : quads) ppgWriteQuadUseTrans(q.v, 0xFFFFFFFF, q.list, q.tix, 0, 0, 300);
            ks_gfx_frame_ready();
            benchmark::DoNotOptimize(ks_gfx_list()->batches);
            ks_gfx_frame_done();
        }
    }
    state.counters["quads/frame"] = (double)quads.size();
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_StageQuadsBaseline)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
