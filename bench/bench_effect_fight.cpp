// The fight's effect works in one battle frame, the pool full: both
// fighters' own works (hurt-box interpolation K5, four sprite parts, the
// after-image controller with its trail, the training controllers, the
// colour work), eight homing shots with their recorders, buffers and two
// after-images each, five orbiting stones and straight shots for the rest.
// Each iteration is one battle frame's passes (list 6, then 0-5) with both
// fighters flipping between two box sets, so that K5 looks ahead and moves
// every frame; (a) with drawing (the sprite pass around it), (b) with
// No_Trans set. Every sprite the animations name exists in a synthetic
// texture group, so the requests draw: the fighters' frames and part rows in
// fighter 0's group, the projectile set's frames and the shadows in the
// shared effect group. Baseline in the same run: the same sprite pass with
// the same works' sprite requests alone, frame by frame (copies of the works
// as they stood after each of the 16 frames of the cycle). The scene is
// rebuilt, outside the timing, every 16 frames. Goals: (b) at most 1 % of
// the 16.78 ms frame (168 us); (a) at most 1 % above the baseline.
// Every case first runs one cycle of its own frames untimed (the texture
// cache filled). Instruction counts per iteration: the inclusive cost of
// drawn_frame, logic_frame and requests_frame divided by their calls
// (callgrind, with KS_BENCH_ITERATIONS=160 for ten whole cycles).
// BM_PairedFrames times the drawn frames against the baseline's in
// alternating blocks of one cycle, each from a rebuilt scene
// (bench_paired.h), which the goal's ratio is read from; with argument 1 the
// measured frames run the list passes without their routines, the least the
// effect frame can cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include <array>
#include <string>
#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "bench_effect_walk.h"
#include "bench_paired.h"
#include "bench_probe.h"
#include "Game.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "bg.h"
#include "SYS_sub.h"
#include "eff01.h"
#include "eff13.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effj7.h"
#include "effk5.h"
#include "fighter/fight_loop.h"
#include "fixtures/ks_fix_texgrp.h"
#include "mlt_obj.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "render/ks_gfx.h"
#include "seqs.h"
#include "texcash.h"

namespace {

const double kFrameMs = 1000.0 / 59.6;
int flip_anim;

// Sprites of the synthetic groups: fighter 0's group (sprites 1 on) and the
// shared effect group, whose range also holds the shadows.
enum { FIGHTER_DESC = 1, FIGHTER_SPRITES = 72, EFFECT_DESC = 26, EFFECT_FIRST = 29344, EFFECT_SPRITES = 136 };
enum { SHOT_SPRITES = 64, PART_ROWS = 11 };

std::string image(int side, int seed) {
    std::string px((size_t)side * side, '\0');
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) px[(size_t)y * side + x] = (char)((x / 4 + y + seed) & 63);
    return px;
}

// A group of `sprites` records of four 16-pixel chips each (the character
// data block of a fighter group written empty).
std::string group_file(int desc, int sprites) {
    ks_fix_texgrp g;
    g.to_tex = texgrpdat[desc].to_tex;
    int code = 0;
    for (int s = 0; s < sprites; s++) {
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

// Every frame record of the projectile set names a sprite of the effect
// group; everything else of the set (boxes, markers, ends) stays as built.
void name_projectile_sprites(void) {
    u32 *table = _ef13_char_table;
    u32 anims = table[0] / 4 - 2;
    for (u32 a = 0; a < anims; a++) {
        u32 *e = (u32 *)((u8 *)table + (table[a] & ~3u));
        u32 len = e[-2] & 0xFFFF;
        for (u32 k = 0; k < 64; k++, e += len) {
            u16 code = (u16)e[0];
            if (code > 255) {
                e[1] = (e[1] & 0xFFFF) | (u32)(EFFECT_FIRST + (a * 5 + k) % SHOT_SPRITES) << 16;
                continue;
            }
            if (code == 2) break;  // the jump that closes every stream
        }
    }
}

void setup_sprites_once(void) {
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
    for (s16 c : {2, 3, 4, 14, 17}) make_texcash_work(c);
    bind_group(FIGHTER_DESC, group_file(FIGHTER_DESC, FIGHTER_SPRITES));
    bind_group(EFFECT_DESC, group_file(EFFECT_DESC, EFFECT_SPRITES));
    for (auto &m : BgMATRIX) {
        memset(&m, 0, sizeof m);
        m.m._11 = m.m._22 = m.m._33 = m.m._44 = 1.0f;
    }
    name_projectile_sprites();
}

// Part rows 1-10 show sprites 11-20 for three frames each, then the next row
// (row 10 goes back to 1); the flipping frames ask places 0-3 for rows 1, 3,
// 5 and 7 (fighter 0 facing right takes the row after the asked one).
void add_parts(ks_fix_chardata &cd, ks_fix_cd_stream &s) {
    cd.ovct.assign(16 * PART_ROWS, '\0');
    for (int r = 1; r < PART_ROWS; r++) {
        UNK_8 row;
        memset(&row, 0, sizeof row);
        row.parts_hos_x = (s16)(8 * r - 40);
        row.parts_hos_y = (s16)(10 * r);
        row.parts_timer = 3;
        row.parts_prio = (u8)(r & 1 ? 1 : 2);
        row.parts_nix = (u16)(r == PART_ROWS - 1 ? 1 : 0);
        row.parts_char = (u16)(10 + r);
        memcpy(&cd.ovct[16 * r], &row, sizeof row);
    }
    cd.ovix.assign(16, '\0');
    const s16 asked[4] = {1, 3, 5, 7};
    memcpy(&cd.ovix[8], asked, sizeof asked);
    for (auto &e : s.entries)
        if (!e.op) e.f.olc = 1 << 4;
}

// The minimal fight set with a standing animation that flips between two box
// sets every frame, both marked for interpolation; its frames show fighter
// sprites and ask for the four parts.
ks_fix_chardata flip_set(void) {
    ks_fix_chardata cd = fight_loop_set();
    cd.hiit[1][3] = 0x10;
    cd.hiit.push_back({2, 0, 0, 0x10, 0, 1, 0, 1});
    std::array<int16_t, 16> body{};
    body[0] = -10, body[1] = 20, body[2] = 0, body[3] = 60;
    cd.boda.push_back(body);
    ks_fix_cd_stream s;
    s.entries = {ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(0, 1, 3), ks_fix_cd_O(2, 0, 0, 1)};
    s.entries[0].f.number = 1;
    s.entries[1].f.number = 2;
    add_parts(cd, s);
    cd.anim[0].streams.push_back(s);
    flip_anim = (int)cd.anim[0].anims.size();
    cd.anim[0].anims.push_back((int)cd.anim[0].streams.size() - 1);
    // The loop of the new stream jumps to its own first entry.
    cd.anim[0].streams.back().entries[2] = ks_fix_cd_O(2, 0, (int16_t)flip_anim, 1);
    return cd;
}

bool s_ready;

void one_frame(void) {
    clear_hit_queue();
    move_effect_work(6);
    for (s16 l = 0; l <= 5; l++) move_effect_work(l);
    for (int s = 0; s < 2; s++) char_move(&plw[s].wu);
}

s16 trail_row(void) {
    for (s16 d = 0; d < 13; d++)
        if (illusion_setup_table[d][0] == 0 && illusion_setup_table[d][1] == 4) return d;
    return 0;
}

void build(u8 no_trans) {
    if (!s_ready) {
        setup_sprites_once();
        copy_char_base_data();
        if (!fight_loop_setup(flip_set())) abort();
        s_ready = true;
    }
    effect_work_init();
    // The same draws each time, so that every rebuilt scene shows the frames
    // the baseline copies (the shots start their animations at random frames).
    Random_ix16 = Random_ix32 = Random_ix16_ex = Random_ix32_ex = 0;
    // The set-up frames draw nothing: they run outside a sprite pass.
    No_Trans = 1;
    EXE_flag = 0;
    Game_pause = 0;
    memset(Suicide, 0, sizeof Suicide);
    for (int s = 0; s < 2; s++) {
        PLW *p = &plw[s];
        clear_my_shell_ix(&p->wu);
        p->wu.xyz[0].cal = (400 + 160 * s) << 16;
        p->wu.xyz[1].cal = 0;
        p->wu.routine_no[1] = 4;
        // Shown, on its own sprite cache, as the round's set-up leaves it.
        p->wu.disp_flag = 1;
        p->wu.my_mts = (s16)(3 + s);
        p->sa->ok = -1;
        set_char_move_init(&p->wu, 0, (s16)flip_anim);
        effect_K5_init(p);
        for (s16 place = 0; place < 4; place++) effect_01_init(p, place);
        effect_E5_init(p);
        effect_E3_init(p);
        effect_E4_init(p);
        effect_J7_init(p);
        setup_after_images(p, trail_row());
    }
    for (int i = 0; i < 8; i++) effect_13_init(&plw[1].wu, 15);
    for (s16 i = 0; i < 5; i++) {
        effect_13_init(&plw[0].wu, (s16)(24 + i));
        WORK *st = EFFECT_SLOT(plw[0].wu.shell_ix[0]);
        st->old_pos[0] = (s16)(30 * i - 60);
        st->old_pos[1] = 60;
        st->direction = 100;
    }
    // The homing shots start their recorders, the recorders their images.
    for (int i = 0; i < 3; i++) one_frame();
    for (int k = 0; effect_13_init(&plw[k & 1].wu, 0) == 0; k++) {
    }
    one_frame();
    No_Trans = no_trans;
}

int live_works(void) { return 128 - frwctr; }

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

// The frame bodies: inlined into the untimed warm-up, and called through the
// out-of-line frames below in the timed loops.
[[gnu::always_inline]] inline void drawn_body(void) {
    sprite_pass_begin();
    one_frame();
    sprite_pass_end();
}

typedef std::array<uintptr_t, KS_EFFECT_SLOT_WORDS> SlotCopy;

[[gnu::always_inline]] inline void requests_body(std::vector<SlotCopy> &works) {
    sprite_pass_begin();
    for (SlotCopy &c : works) sort_push_request((WORK *)c.data());
    sprite_pass_end();
}

// The three measured frames, kept out of line so that their inclusive
// instruction counts can be read per call.
[[gnu::noinline]] void drawn_frame(void) { drawn_body(); }
[[gnu::noinline]] void logic_frame(void) { one_frame(); }
[[gnu::noinline]] void requests_frame(std::vector<SlotCopy> &works) { requests_body(works); }

void report(benchmark::State &state, int works) {
    state.counters["works"] = works;
    state.counters["frame_share"] = benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

enum { CYCLE = 16 };

// 0: with drawing, 1: with No_Trans set.
void BM_EffectFightFrame(benchmark::State &state) {
    u8 no_trans = (u8)state.range(0);
    build(no_trans);
    for (int i = 0; i < CYCLE; i++) {
        if (no_trans) one_frame();
        else drawn_body();
    }
    build(no_trans);
    int works = live_works();
    int n = 0;
    for (auto _ : state) {
        if (no_trans) logic_frame();
        else drawn_frame();
        if (++n % CYCLE == 0) {
            state.PauseTiming();
            build(no_trans);
            state.ResumeTiming();
        }
    }
    No_Trans = 0;
    report(state, works);
}
BENCHMARK(BM_EffectFightFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("no_trans")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(ks_bench_fixed_iterations);

// Each frame of the cycle is run once without drawing and every live work
// that can draw (a sprite cache named) is copied as it stands.
std::vector<std::vector<SlotCopy>> record_requests(void) {
    build(1);
    std::vector<std::vector<SlotCopy>> frames(CYCLE);
    for (auto &frame : frames) {
        one_frame();
        for (s16 l : {6, 0, 1, 2, 3, 4, 5})  // the order of the passes
            for (s16 ix = head_ix[l]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
                WORK *w = EFFECT_SLOT(ix);
                if (!w->be_flag || w->my_mts == 0) continue;
                SlotCopy c;
                memcpy(c.data(), frw[ix], sizeof c);
                frame.push_back(c);
            }
    }
    No_Trans = 0;
    return frames;
}

// The baseline: the sprite requests of the same works alone, made on the
// copies.
void BM_EffectFightSpritesAlone(benchmark::State &state) {
    std::vector<std::vector<SlotCopy>> frames = record_requests();
    size_t requests = 0;
    for (auto &frame : frames) requests += frame.size();
    size_t k = 0;
    for (int i = 0; i < CYCLE; i++) requests_body(frames[k++ % CYCLE]);
    for (auto _ : state) requests_frame(frames[k++ % CYCLE]);
    state.counters["requests"] = (double)requests / (double)CYCLE;
    report(state, (int)frames[0].size());
}
BENCHMARK(BM_EffectFightSpritesAlone)->Unit(benchmark::kMicrosecond)->Apply(ks_bench_fixed_iterations);

[[gnu::noinline]] void passes_alone_frame(std::vector<SlotCopy> &works) {
    sprite_pass_begin();
    ks_bench_list_passes_alone();
    for (SlotCopy &c : works) sort_push_request((WORK *)c.data());
    sprite_pass_end();
}

// 0: the drawn frames; 1: the list passes alone with the requests.
void BM_PairedFrames(benchmark::State &state) {
    std::vector<std::vector<SlotCopy>> frames = record_requests();
    for (int i = 0; i < CYCLE; i++) requests_body(frames[i]);
    build(0);
    for (int i = 0; i < CYCLE; i++) drawn_body();
    ks_bench_paired_cycle(state, frames, [] { build(0); }, drawn_frame, passes_alone_frame, requests_frame);
    No_Trans = 0;
}
BENCHMARK(BM_PairedFrames)->Apply(ks_bench_paired_cases);

}  // namespace

BENCHMARK_MAIN();
