// The battle HUD of one fight frame: the round timer, both life gauges (one
// trailing after a hit), faces, names, both stun gauges, both super-art
// gauges (one blinking a stock gain) with their cell map, and a combo
// window's count and points. (a) on a logic pass (No_Trans set), as rollback
// replays it; (b) drawn through the real 2D writers into the frame list,
// which is emptied each frame without rendering. Baselines: (a) a memcpy of
// the HUD's game state; (b) the same number of quads submitted straight from
// a prepared array. Goals: (a) at most 3.4 us (0.02 % of a 16.78 ms frame);
// (b) at most 1 % of the frame and within 3 times its baseline.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "Game.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "VITAL.h"
#include "count.h"
#include "fixtures/ks_fix_scr.h"
#include "host/ks_system.h"
#include "njdp2d.h"
#include "render/ks_gfx.h"
#include "sc_sub.h"
#include "seqs.h"
#include "sel_pl.h"
#include "spgauge.h"
#include "stun.h"

namespace {

const double kFrameMs = 1000.0 / 59.6;
// frame_share_pct: the time of one iteration in percent of the frame.
std::string s_file;

// The score-screen texture set over the synthetic file, as the start-up
// binds it (the archive is not part of this measurement).
void load_score_screen(void) {
    s_file = ks_fix_scr_file();
    void *a = &s_file[0];
    s32 n = (s32)s_file.size();
    ppgScrList = {&ppgScrTex, &ppgScrPal};
    ppgScrListFace = {&ppgScrTex, &ppgScrPalFace};
    ppgScrListShot = {&ppgScrTex, &ppgScrPalShot};
    ppgScrListOpt = {&ppgScrTex, &ppgScrPalOpt};
    ppgSetupCurrentDataList(&ppgScrList);
    ppgSetupPalChunk(&ppgScrPalOpt, a, n, 0, 3, 1);
    ppgSetupPalChunk(&ppgScrPalShot, a, n, 0, 2, 1);
    ppgSetupPalChunk(&ppgScrPalFace, a, n, 0, 1, 1);
    ppgSetupPalChunk(&ppgScrPal, a, n, 0, 0, 1);
    ppgSetupTexChunk_1st(&ppgScrTex, a, n, 0, SCR_TEX_PAGES, 0, 0);
    for (s32 i = 0; i < SCR_TEX_PAGES; i++) {
        ppgSetupTexChunk_2nd(&ppgScrTex, i);
        ppgSetupTexChunk_3rd(&ppgScrTex, i, 1);
    }
}

void setup_once(void) {
    static int done;
    if (done) return;
    done = 1;
    ks_gfx_init();
    static uint8_t ppg_heap[0x60000];
    ppg_Initialize(ppg_heap, sizeof ppg_heap);
    ppgMakeConvTableTexDC();
    appSetupBasePriority();
    appSetupTempPriority();
    load_score_screen();
}

// Mid-fight: both fighters set up, a hit just landed on side 0, side 1 with
// stun and half a gauge.
void set_up_fight(void) {
    Frame_Zoom_X = Frame_Zoom_Y = 1.0f;
    omop_cockpit = omop_round_timer = 1;
    for (int s = 0; s < 2; s++) {
        omop_vt_bar_disp[s] = omop_st_bar_disp[s] = omop_sa_bar_disp[s] = 1;
        memset(&plw[s], 0, sizeof plw[s]);
        plw[s].wu.id = (s16)s;
        plw[s].wu.work_id = 1;
        plw[s].wu.vital_new = 160;
        plw[s].sa = &super_arts[s];
        plw[s].py = &piyori_type[s];
        memset(&super_arts[s], 0, sizeof super_arts[s]);
        super_arts[s].gauge_len = 112;
        super_arts[s].store_max = 3;
        memset(&piyori_type[s], 0, sizeof piyori_type[s]);
        piyori_type[s].genkai = 64;
        My_char[s] = (u8)(3 + s);
    }
    Allow_a_battle_f = 1;
    Present_Mode = 0;
    save_w[0].Time_Limit = 99;
    count_cont_init(0);
    vital_cont_init();
    stngauge_cont_init();
    spgauge_cont_init();
    piyori_type[1].now.quantity.h = 30;
    super_arts[1].gauge.s.h = 60;
}

s8 s_pts[4] = {3, 4, 5, 6};

// One frame's HUD sequence; every 60 frames the hit and the stock gain start
// again so that a bar is always trailing and a stock always blinking.
void hud_frame(u32 frame) {
    if (frame % 60 == 0) {
        vital_cont_init();
        plw[0].wu.vital_new = 100;
        super_arts[0].store = (s16)(1 + (frame / 60) % 2);
        sa_gauge_flash[0] = 1;
    }
    count_cont_main();
    vital_cont_main();
    player_face();
    player_name();
    stngauge_cont_main();
    spgauge_cont_main();
    Sa_frame_Write();
    combo_message_set(0, 1, 5, 10, 1, 2);
    combo_pts_set(0, 5, 10, s_pts, 3);
}

void BM_HudLogicPass(benchmark::State &state) {
    setup_once();
    set_up_fight();
    No_Trans = 1;
    u32 frame = 0;
    for (auto _ : state) hud_frame(frame++);
    No_Trans = 0;
    state.counters["frame_share_pct"] = benchmark::Counter(
        (double)state.iterations() * kFrameMs / 1000.0 / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

u8 s_copy[sizeof vit + sizeof sdat + sizeof spg_dat + sizeof sa_frame + sizeof round_timer + sizeof tr_data + 64];

void BM_HudStateCopy(benchmark::State &state) {
    for (auto _ : state) {
        u8 *p = s_copy;
        memcpy(p, vit, sizeof vit), p += sizeof vit;
        memcpy(p, sdat, sizeof sdat), p += sizeof sdat;
        memcpy(p, spg_dat, sizeof spg_dat), p += sizeof spg_dat;
        memcpy(p, sa_frame, sizeof sa_frame), p += sizeof sa_frame;
        memcpy(p, &round_timer, sizeof round_timer), p += sizeof round_timer;
        memcpy(p, tr_data, sizeof tr_data), p += sizeof tr_data;
        memcpy(p, &Counter_hi, 1);
        benchmark::DoNotOptimize(s_copy);
        benchmark::ClobberMemory();
    }
}

// Empties the frame list the way the host's frame does, without rendering.
void end_frame(void) {
    njdp2d_draw(7);
    njdp2d_draw(24);
    ks_gfx_frame_ready();
    ks_gfx_frame_done();
}

u32 s_quads_per_frame;

void BM_HudDrawnPass(benchmark::State &state) {
    setup_once();
    set_up_fight();
    No_Trans = 0;
    u32 frame = 0;
    for (auto _ : state) {
        njdp2d_init();
        hud_frame(frame++);
        s_quads_per_frame = ks_gfx_list()->vertex_count / 4;
        end_frame();
    }
    state.counters["quads"] = s_quads_per_frame;
    state.counters["frame_share_pct"] = benchmark::Counter(
        (double)state.iterations() * kFrameMs / 1000.0 / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HudPreparedQuads(benchmark::State &state) {
    setup_once();
    u32 n = s_quads_per_frame ? s_quads_per_frame : 200;
    std::vector<Sprite> quads(n);
    u32 stage = ppgGetUsingTextureHandle(&ppgScrTex, 0) | ppgGetUsingPaletteHandle(&ppgScrPal, 0) << 16;
    for (u32 i = 0; i < n; i++) {
        Sprite &s = quads[i];
        memset(&s, 0, sizeof s);
        f32 x = (f32)(8 * (i % 48)), y = (f32)(8 * (i / 48 % 28));
        s.v[0] = {x, y, 0.5f}, s.v[1] = {x + 8, y, 0.5f}, s.v[2] = {x, y + 8, 0.5f}, s.v[3] = {x + 8, y + 8, 0.5f};
        s.t[0] = {0, 0}, s.t[1] = {1.0f / 32, 0}, s.t[2] = {0, 1.0f / 32}, s.t[3] = {1.0f / 32, 1.0f / 32};
    }
    for (auto _ : state) {
        for (Sprite &s : quads) {
            Sprite copy = s;
            flSetRenderState(FLRENDER_TEXSTAGE0, stage);
            ps2SeqsRenderQuadInit_A();
            ps2SeqsRenderQuad_A2(&copy, 0xFFFFFFFFu);
            ps2SeqsRenderQuadEnd();
        }
        end_frame();
    }
    state.counters["quads"] = n;
}

BENCHMARK(BM_HudLogicPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudStateCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudDrawnPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudPreparedQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
