// One battle frame of the effect lists with a full pool: 40 hit marks, 56
// fighter marks (half following), 16 trail puffs, 2 stun marks, 2 of fighter
// 0's marks and 12 timed events of an unused type, all animating over the
// sprites of a synthetic texture group through an animation set from the
// character-data writer. One iteration: list 6, then lists 0-5, with the
// sprite pass around it (drawing) or with No_Trans set (a replayed frame).
// Baseline in the same run: the same sprite pass with only the sprite
// requests of the 116 drawn works, in the order the lists make them and
// through the request each work makes, showing the same sprites frame by
// frame. frame_share is the time of one iteration as a share of the frame.
// Goals: with No_Trans at most 0.5 % of the 16.78 ms frame (84 us); with
// drawing at most 0.5 % above the baseline. Every case first runs one
// animation cycle of its own frames untimed (the texture cache filled).
// Instruction counts per frame: the inclusive cost of drawn_frame,
// logic_frame and requests_frame divided by their calls (callgrind, with
// KS_BENCH_ITERATIONS=160 for ten whole cycles).
// BM_PairedFrames times the drawn frames against the baseline's in
// alternating blocks of one cycle (bench_paired.h), which the goal's ratio
// is read from; with argument 1 the measured frames run the list passes
// without their routines, the least the effect frame can cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "EFFECT.h"
#include "bench_effect_walk.h"
#include "bench_paired.h"
#include "bench_probe.h"
#include "bg.h"
#include "Game.h"
#include "MTRANS.h"
#include "PLCNT.h"
#include "eff02.h"
#include "eff03.h"
#include "eff58.h"
#include "effc0.h"
#include "effg4.h"
#include "effg9.h"
#include "fixtures/ks_fix_chardata.h"
#include "fixtures/ks_fix_texgrp.h"
#include "mlt_obj.h"
#include "njdp2d.h"
#include "PLS02.h"
#include "ramcnt.h"
#include "render/ks_gfx.h"
#include "seqs.h"
#include "texcash.h"

namespace {

enum { SPRITES = 64, FIRST_SPRITE = 29344 };
const double kFrameMs = 1000.0 / 59.6;

std::string image(int side, int seed) {
    std::string px((size_t)side * side, '\0');
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) px[(size_t)y * side + x] = (char)((x / 4 + y + seed) & 63);
    return px;
}

std::string group_file(int desc) {
    ks_fix_texgrp g;
    g.to_tex = texgrpdat[desc].to_tex;
    int code = 0;
    for (int s = 0; s < SPRITES; s++) {
        std::vector<ks_fix_tile> rec;
        for (int i = 0; i < 4; i++) {
            rec.push_back({(int16_t)(i ? -16 : 5 * 16), (int16_t)(i ? 0 : 16), 0, (uint16_t)code++});
            g.chips.push_back(ks_fix_chip(1, 16, 16, image(16, code)));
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

// Every animation of both effect sets loops over eight sprites, two frames
// each: the writer's animation table copied over the built-in sets.
void loop_animation_sets(void) {
    ks_fix_chardata cd;
    ks_fix_cd_stream s;
    for (int i = 0; i < 8; i++) {
        ks_fix_cd_entry e = ks_fix_cd_A(0, 2, 0);
        e.f.number = (uint16_t)(FIRST_SPRITE + i * 7 % SPRITES);
        s.entries.push_back(e);
    }
    s.entries.push_back(ks_fix_cd_O(2, 0, 0, 1));
    cd.anim[0].streams.push_back(s);
    cd.anim[0].anims.assign(_ef01_char_table_anims, 0);
    std::string t = ks_fix_chardata_tables(cd)[ks_fix_cd_file_index(0)];
    memcpy(_ef01_char_table, t.data(), t.size());
    cd.anim[0].anims.assign(_plef_char_table_anims, 0);
    t = ks_fix_chardata_tables(cd)[ks_fix_cd_file_index(0)];
    memcpy(_plef_char_table, t.data(), t.size());
}

WORK_Other trail;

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
    for (s16 c : {2, 14}) make_texcash_work(c);
    bind_group(26, group_file(26));
    for (auto &m : BgMATRIX) {
        memset(&m, 0, sizeof m);
        m.m._11 = m.m._22 = m.m._33 = m.m._44 = 1.0f;
    }
    loop_animation_sets();
}

void fill_pool(void) {
    effect_work_init();
    // The same draws each time: the hit marks and puffs scatter at random, so
    // every case must start from the same point of the sequence to show the
    // sprites where the baseline shows them.
    Random_ix16 = Random_ix32 = Random_ix16_ex = Random_ix32_ex = 0;
    memset(plw, 0, sizeof plw);
    for (int s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        w->be_flag = 1;
        w->work_id = 1;
        w->id = (s16)s;
        w->target_adrs = &plw[1 - s].wu;
        w->disp_flag = 1;
        w->position_x = w->xyz[0].disp.pos = (s16)(140 + 100 * s);
        w->position_y = w->xyz[1].disp.pos = 30;
        w->position_z = 40;
        w->my_col_code = 0x2000;
        w->routine_no[1] = 1;
        w->routine_no[2] = 25;
        w->hit_mark_x = (s16)(w->position_x + 30);
        w->hit_mark_y = 80;
        w->att.hit_mark = 13;
        plw[s].player_number = (s16)s;
    }
    for (int i = 0; i < 40; i++) {
        plw[i & 1].wu.dir_atthit = (s16)(i & 15);
        effect_02_init(&plw[i & 1].wu, 1, 1, 0);
    }
    for (int i = 0; i < 56; i++) effect_03_init(&plw[i & 1].wu, (i & 1) ? 12 : 0);
    memset(&trail, 0, sizeof trail);
    trail.wu.vitality = 1;
    trail.wu.direction = 30;
    trail.wu.xyz[0].disp.pos = 180;
    trail.wu.my_col_code = 0x2000;
    for (int i = 0; i < 16; i++) effect_G9_init(&trail);
    for (int s = 0; s < 2; s++) effect_C0_init(&plw[s]);
    for (int i = 0; i < 2; i++) effect_G4_init(&plw[0], 0);
    for (int i = 0; i < 12; i++) effect_58_init(7, 1, 0);
}

void effect_passes(void) {
    move_effect_work(6);
    for (s16 l = 0; l < 6; l++) move_effect_work(l);
}

void sprite_pass_begin(void) {
    appSetupTempPriority();
    init_texcash_before_process();
    seqsBeforeProcess();
}

void sprite_pass_end(void) {
    seqsAfterProcess();
    texture_cash_update();
    ks_gfx_frame_ready();
    ks_gfx_frame_done();
}

void report(benchmark::State &state) {
    state.counters["works"] = 128 - frwctr;
    state.counters["frame_share"] = benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

enum { CYCLE = 16 };  // every animation loops over 16 frames

// The frame bodies: inlined into the untimed warm-up, and called through the
// out-of-line frames below in the timed loops.
[[gnu::always_inline]] inline void drawn_body(void) {
    sprite_pass_begin();
    effect_passes();
    sprite_pass_end();
}

// One drawn work's request in one frame: the sprite its animation shows then
// and the request it makes. A frame's requests are in the order the pass
// makes them.
struct Request {
    WORK *w;
    u16 cg_number;
    u8 eight;  // 1: the work asks through sort_push_request8
};
typedef std::vector<Request> FrameRequests;

[[gnu::always_inline]] inline void make_requests(const FrameRequests &frame) {
    for (const Request &q : frame) {
        q.w->cg_number = q.cg_number;
        if (q.eight) sort_push_request8(q.w);
        else sort_push_request(q.w);
    }
}

[[gnu::always_inline]] inline void requests_body(const FrameRequests &frame) {
    sprite_pass_begin();
    make_requests(frame);
    sprite_pass_end();
}

// The three measured frames, kept out of line so that their inclusive
// instruction counts can be read per call.
[[gnu::noinline]] void drawn_frame(void) { drawn_body(); }
[[gnu::noinline]] void logic_frame(void) { effect_passes(); }
[[gnu::noinline]] void requests_frame(const FrameRequests &frame) { requests_body(frame); }

// 0: with drawing; 1: with No_Trans set.
void BM_EffectFrame(benchmark::State &state) {
    setup_once();
    fill_pool();
    No_Trans = state.range(0) == 1;
    for (int i = 0; i < 4; i++) effect_passes();  // every work past its first pass
    for (int i = 0; i < CYCLE; i++) {
        if (No_Trans) effect_passes();
        else drawn_body();
    }
    for (auto _ : state) {
        if (No_Trans) logic_frame();
        else drawn_frame();
    }
    No_Trans = 0;
    report(state);
}

// The request each drawn work makes (the hit marks, puffs and stun marks
// through sort_push_request8, the fighter marks and fighter 0's marks
// through sort_push_request; the timed events draw nothing).
s32 asks_eight(const WORK *w) { return w->id == 2 || w->id == 169 || w->id == 120; }

// Fills the pool and records the requests of its drawn works over one loop
// of 16 frames; the pool is left a whole cycle on, where it started.
std::vector<FrameRequests> record_requests(size_t *drawn_works) {
    setup_once();
    fill_pool();
    for (int i = 0; i < 4; i++) effect_passes();
    std::vector<WORK *> drawn;
    for (s16 list : {6, 0, 1, 2, 3, 4, 5})
        for (s16 ix = head_ix[list]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
            WORK *w = EFFECT_SLOT(ix);
            if (w->id != 58 && w->be_flag != 0) drawn.push_back(w);
        }
    std::vector<FrameRequests> frames(CYCLE);
    No_Trans = 1;
    for (FrameRequests &frame : frames) {
        effect_passes();
        for (WORK *w : drawn) frame.push_back({w, w->cg_number, (u8)asks_eight(w)});
    }
    No_Trans = 0;
    *drawn_works = drawn.size();
    return frames;
}

// The sprite requests of the same drawn works alone, showing the sprites that
// their animations show, frame by frame.
void BM_SpriteRequestsOnly(benchmark::State &state) {
    size_t drawn = 0;
    std::vector<FrameRequests> frames = record_requests(&drawn);
    size_t k = 0;
    for (int i = 0; i < CYCLE; i++) requests_body(frames[k++ % CYCLE]);
    for (auto _ : state) requests_frame(frames[k++ % CYCLE]);
    state.counters["requests"] = (double)drawn;
    report(state);
}

[[gnu::noinline]] void passes_alone_frame(const FrameRequests &frame) {
    sprite_pass_begin();
    ks_bench_list_passes_alone();
    make_requests(frame);
    sprite_pass_end();
}

// 0: the drawn frames; 1: the list passes alone with the requests.
void BM_PairedFrames(benchmark::State &state) {
    size_t drawn = 0;
    std::vector<FrameRequests> frames = record_requests(&drawn);
    for (int i = 0; i < CYCLE; i++) drawn_body();
    ks_bench_paired_cycle(state, frames, [] {}, drawn_frame, passes_alone_frame, requests_frame);
}

BENCHMARK(BM_EffectFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("no_trans")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(ks_bench_fixed_iterations);
BENCHMARK(BM_SpriteRequestsOnly)->Unit(benchmark::kMicrosecond)->Apply(ks_bench_fixed_iterations);
BENCHMARK(BM_PairedFrames)->Apply(ks_bench_paired_cases);

}  // namespace

BENCHMARK_MAIN();
