// One game pass of sprites: two fighters (40 chips each: 24 of 16x16, 12 of
// 32x32, 4 of 8x8, through caches 3 and 4) and 60 effects (6 chips of 16x16,
// over caches 2, 5, 13 and 14), built by the texture-group fixture writer from
// images with runs, gradients and noise. One iteration: the cache rebuild, the
// chip pass, the 62 requests, the page uploads and quads into the real frame
// list, the cache ageing. Variants: steady (same sprites), animating (fighters
// change every frame, effects every fourth) and cold (caches cleared first).
// Goals, as shares of the 16.7 ms frame: steady 5 %, animating 10 %, cold
// 30 %; the uploads are reported apart (upload_ms). BM_LzDecode gives the
// chip decoder alone in pixels per second.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>
#include <vector>

#include "EFFECT.h"
#include "MTRANS.h"
#include "PLCNT.h"
#include "bg.h"
#include "fixtures/ks_fix_texgrp.h"
#include "mlt_obj.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "render/ks_gfx.h"
#include "seqs.h"
#include "texcash.h"

namespace {

enum { FIGHTER_SPRITES = 32, EFFECT_SPRITES = 64, EFFECTS = 60 };
const double kFrameMs = 1000.0 / 59.94;

std::string image(int side, int seed) {
    std::string px((size_t)side * side, '\0');
    uint32_t r = 0x9E3779B9u * (uint32_t)(seed + 1);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            r = r * 1664525u + 1013904223u;
            int v;
            if (y < side / 3) v = (x / 4 + seed) & 63;                 // runs
            else if (y < 2 * side / 3) v = (x + y + seed) & 63;        // gradient
            else v = (int)(r >> 26);                                   // noise
            px[(size_t)y * side + x] = (char)v;
        }
    }
    return px;
}

// A group of `sprites` sprites of the given chip classes, every chip its own.
std::string group_file(int desc, int sprites, const std::vector<int> &classes) {
    ks_fix_texgrp g;
    g.to_tex = texgrpdat[desc].to_tex;
    int code = 0;
    for (int s = 0; s < sprites; s++) {
        std::vector<ks_fix_tile> rec;
        for (size_t i = 0; i < classes.size(); i++) {
            int sc = classes[i], side = sc == 0 ? 8 : sc == 1 ? 16 : 32;
            rec.push_back({(int16_t)(i % 6 ? -side : 5 * 16), (int16_t)(i % 6 ? 0 : side), 0, (uint16_t)code++});
            g.chips.push_back(ks_fix_chip(sc, side, side, image(side, code * 7 + desc)));
        }
        g.records.push_back(rec);
    }
    if (texgrpdat[desc].ix1st == 1) {
        g.to_chd = texgrpdat[desc].to_chd;
        g.tables.assign(25, std::string(8, '\0'));
    }
    return ks_fix_texgrp_write(g);
}

void bind_group(int desc, const std::string &file) {
    s16 key = Pull_ramcnt_key((u32)file.size(), 9, 0, 0);
    u8 *mem = (u8 *)Get_ramcnt_address(key);
    memcpy(mem, file.data(), file.size());
    Set_size_data_ramcnt_key(key, (u32)file.size());
    texgrp_check_file(desc, mem, (u32)file.size());
    TEX_GRP_LD *lds = &texgrplds[desc];
    lds->key = key;
    lds->trans_table = mem;
    lds->texture_table = mem + texgrpdat[desc].to_tex;
    lds->ok = 1;
}

WORK fighters[2];
WORK_Other effects[EFFECTS];
const s16 kEffectCaches[4] = {2, 5, 13, 14};

void setup_once(void) {
    static int done;
    if (done) return;
    done = 1;
    ks_gfx_init();
    static uint8_t ppg_heap[0x60000];
    ppg_Initialize(ppg_heap, sizeof ppg_heap);
    ppgMakeConvTableTexDC();
    size_t heap = 96u << 20;
    Init_ram_control_work(aligned_alloc(64, heap), (s32)heap);
    static uint8_t chips[0xD000];
    seqsInitialize(chips);
    appSetupBasePriority();
    init_texcash_1st();
    Init_texgrplds_work();
    for (s16 c : {2, 3, 4, 5, 13, 14}) make_texcash_work(c);
    std::vector<int> fighter_chips;
    for (int i = 0; i < 24; i++) fighter_chips.push_back(1);
    for (int i = 0; i < 12; i++) fighter_chips.push_back(3);
    for (int i = 0; i < 4; i++) fighter_chips.push_back(0);
    bind_group(1, group_file(1, FIGHTER_SPRITES + 1, fighter_chips));
    bind_group(2, group_file(2, FIGHTER_SPRITES, fighter_chips));
    bind_group(26, group_file(26, EFFECT_SPRITES, {1, 1, 1, 1, 1, 1}));
    for (auto &m : BgMATRIX) {
        memset(&m, 0, sizeof m);
        m.m._11 = m.m._22 = m.m._33 = m.m._44 = 1.0f;
    }
    for (int f = 0; f < 2; f++) {
        WORK &w = fighters[f];
        memset(&w, 0, sizeof w);
        w.work_id = 1;
        w.id = (s16)f;
        w.disp_flag = 1;
        w.my_mts = (s16)(3 + f);
        w.position_x = (s16)(120 + 140 * f);
        w.position_y = 40;
        w.position_z = 40;
        w.rl_flag = (s8)f;
    }
    for (int e = 0; e < EFFECTS; e++) {
        WORK &w = effects[e].wu;
        memset(&effects[e], 0, sizeof effects[e]);
        w.work_id = 32;
        w.disp_flag = 1;
        w.my_mts = kEffectCaches[e % 4];
        w.position_x = (s16)(20 + (e * 37) % 340);
        w.position_y = (s16)(30 + (e * 53) % 150);
        w.position_z = (s16)(50 + e % 20);
    }
}

void set_sprites(int frame, int animate) {
    int f = animate ? frame : 0;
    fighters[0].cg_number = (u16)(1 + f % FIGHTER_SPRITES);
    fighters[1].cg_number = (u16)(1568 + f % FIGHTER_SPRITES);
    for (int e = 0; e < EFFECTS; e++) effects[e].wu.cg_number = (u16)(29344 + (e + (f / 4)) % EFFECT_SPRITES);
}

// Uploads the pages the pass made dirty (timed apart), then draws the chips.
double upload_pages(int *pages) {
    auto t0 = std::chrono::steady_clock::now();
    if (seqs_w.sprTotal != 0) {
        for (int i = 0; i < MTS_CACHES; i++) {
            if (!seqs_w.up[i]) continue;
            for (int p = 0; p < mts[i].tex.total; p++) *pages += (mts[i].tex.handle[p].b16[1] & PPG_TH_CHANGED) != 0;
            ppgRenewTexChunkSeqs(&mts[i].tex);
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SpriteFrame(benchmark::State &state) {
    setup_once();
    int mode = (int)state.range(0);  // 0 steady, 1 animating, 2 cold
    Clear_texcash_work();
    int frame = 0;
    double upload_ms = 0;
    int pages = 0;
    for (auto _ : state) {
        if (mode == 2) Clear_texcash_work();
        set_sprites(frame++, mode == 1);
        appSetupTempPriority();
        init_texcash_before_process();
        seqsBeforeProcess();
        for (auto &w : fighters) sort_push_request(&w);
        for (auto &e : effects) sort_push_request4(&e.wu);
        upload_ms += upload_pages(&pages);
        seqsAfterProcess();
        texture_cash_update();
        ks_gfx_frame_ready();
        ks_gfx_frame_done();
    }
    state.counters["chips"] = seqs_w.sprTotal;
    state.counters["pages"] = (double)pages / (double)state.iterations();
    state.counters["upload_ms"] = upload_ms / (double)state.iterations();
    state.counters["budget_share"] =
        benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LzDecode(benchmark::State &state) {
    std::string enc = ks_fix_chip(3, 32, 32, image(32, 3)).substr(1);
    std::vector<u8> src(enc.begin(), enc.end());
    static u8 out[4096];
    for (auto _ : state) {
        lz_ext_p6_fx(src.data(), out, 1024, (u32)src.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}

BENCHMARK(BM_SpriteFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("steady_animating_cold")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LzDecode)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
