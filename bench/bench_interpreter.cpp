// The animation interpreter on sets from the character-data writer, guards on.
// One iteration: one frame of both fighters (char_move, and the start of a
// new animation when one is due). Typical: 200 streams of 4-word entries (one
// in ten of 6 words), durations 1-6, 0-4 opcodes between frames (registers, a
// loop, branches), a new attack every fourth frame, a new animation every 20
// frames. Heavy: every frame lasts 1 and each decode runs 12 opcodes (a
// 4-times loop, two branches). Baseline: a memcpy of both fighter records.
// Goals per fighter frame: typical 340 ns (0.002 % of the 16.78 ms frame),
// heavy 1.7 us (0.01 %). The load check of a 1 MiB set against a memcpy of
// it: at most 5 ms.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "PLCNT.h"
#include "fixtures/ks_fix_chardata.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;

ks_fix_cd_entry op(uint16_t c, int16_t k = 0, int16_t i = 0, int16_t p = 0) { return ks_fix_cd_O(c, k, i, p); }

// Opcodes between frames: none, a register, a register and a branch, a loop,
// registers and two branches.
void opcodes(E &e, int n) {
    switch (n % 5) {
    case 1: e.push_back(op(73, 1, 3, 1)); break;
    case 2:
        e.push_back(op(73, 1, 3, 1));
        e.push_back(op(113, 0, 0x4001, 0x4001));
        break;
    case 3:
        e.push_back(op(12, 0, 0, 2));
        e.push_back(op(75, 2, 1, 0x7FFF));
        e.push_back(op(13));
        break;
    case 4:
        e.push_back(op(73, 1, 3, 1));
        e.push_back(op(10, 0, 0x4001, 0x4001));
        e.push_back(op(78, 1, 30000, 0x4001));
        e.push_back(op(75, 2, 1, 0x7FFF));
        break;
    default: break;
    }
}

ks_fix_chardata typical_set(int streams, int frames) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_table &t = cd.anim[0];
    t.streams.clear();
    t.anims.clear();
    for (int k = 0; k < streams; k++) {
        ks_fix_cd_stream s;
        s.len = k % 10 == 0 ? 6 : 4;
        for (int j = 0; j < frames; j++) {
            opcodes(s.entries, k + j);
            s.entries.push_back(ks_fix_cd_A(0, (uint8_t)(1 + (k + j) % 6), j % 4 == 3 ? 2 : 1, j % 4 == 3 ? -1 : 0));
        }
        s.entries.push_back(op(2, 0, 0, 1));
        t.streams.push_back(s);
        t.anims.push_back(k);
    }
    return cd;
}

ks_fix_chardata heavy_set(int streams) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_table &t = cd.anim[0];
    t.streams.clear();
    t.anims.clear();
    for (int k = 0; k < streams; k++) {
        ks_fix_cd_stream s;
        for (int j = 0; j < 8; j++) {
            E &e = s.entries;
            e.push_back(op(12, 0, 0, 4));
            e.push_back(op(75, 2, 1, 0x7FFF));
            e.push_back(op(13));
            e.push_back(op(10, 0, 0x4001, 0x4001));
            e.push_back(op(113, 0, 0x4001, 0x4001));
            e.push_back(op(73, 1, 3, 1));
            e.push_back(ks_fix_cd_A(0, 1, j % 4 == 3 ? 2 : 1, j % 4 == 3 ? -1 : 0));
        }
        s.entries.push_back(op(2, 0, 0, 1));
        t.streams.push_back(s);
        t.anims.push_back(k);
    }
    return cd;
}

std::vector<u32> s_mem[2];

bool bind(const ks_fix_chardata &cd) {
    std::string block = ks_fix_chardata_block(cd);
    for (int side = 0; side < 2; side++) {
        s16 set = plid_data[side];
        s_mem[side].assign(block.size() / 4 + 1, 0);
        memcpy(s_mem[side].data(), block.data(), block.size());
        CharDataFault f;
        if (!char_data_check(set, (const u8 *)s_mem[side].data(), block.size(), &f)) return false;
        char_data_bind(set, (s16)side, (u8 *)s_mem[side].data());
    }
    memset(plw, 0, sizeof plw);
    for (int side = 0; side < 2; side++) {
        WORK *wk = &plw[side].wu;
        wk->work_id = 1;
        wk->id = (s16)side;
        wk->charset_id = (u8)plid_data[side];
        wk->target_adrs = &plw[side ^ 1].wu;
        plw[side].sa = &super_arts[side];
        plw[side].py = &piyori_type[side];
        plw[side].spmv_ng_flag2 = (1u << 16) | (1u << 19);
        set_char_base_data(wk);
        set_char_move_init(wk, 0, (s16)(side * 7));
    }
    return true;
}

void run_frames(benchmark::State &state, int streams) {
    int frame = 0, next = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; side++) char_move(&plw[side].wu);
        if (++frame == 20) {
            frame = 0;
            next = (next + 13) % streams;
            for (int side = 0; side < 2; side++) set_char_move_init(&plw[side].wu, 0, (s16)((next + side) % streams));
        }
        benchmark::DoNotOptimize(plw[0].wu.cg_ix);
    }
}

void BM_BaselineCopyBothFighters(benchmark::State &state) {
    static PLW copy[2];
    for (auto _ : state) {
        memcpy(copy, plw, sizeof copy);
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}

void BM_TypicalFrameBothFighters(benchmark::State &state) {
    if (!bind(typical_set(200, 8))) return state.SkipWithError("typical set refused");
    run_frames(state, 200);
}

void BM_HeavyFrameBothFighters(benchmark::State &state) {
    if (!bind(heavy_set(200))) return state.SkipWithError("heavy set refused");
    run_frames(state, 200);
}

std::string one_mib_set(void) {
    std::string b;
    for (int streams = 1200;; streams += 100) {
        b = ks_fix_chardata_block(typical_set(streams, 16));
        if (b.size() >= (1u << 20)) return b;
    }
}

void BM_LoadCheckOneMiB(benchmark::State &state) {
    std::string block = one_mib_set();
    std::vector<u32> mem(block.size() / 4 + 1);
    memcpy(mem.data(), block.data(), block.size());
    CharDataFault f;
    for (auto _ : state) {
        s32 ok = char_data_check(6, (const u8 *)mem.data(), block.size(), &f);
        if (!ok) return state.SkipWithError(f.fault);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)block.size());
}

void BM_BaselineCopyOneMiB(benchmark::State &state) {
    std::string block = one_mib_set();
    std::vector<u8> dst(block.size());
    for (auto _ : state) {
        memcpy(dst.data(), block.data(), block.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)block.size());
}

}  // namespace

BENCHMARK(BM_BaselineCopyBothFighters);
BENCHMARK(BM_TypicalFrameBothFighters);
BENCHMARK(BM_HeavyFrameBothFighters);
BENCHMARK(BM_LoadCheckOneMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineCopyOneMiB)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
