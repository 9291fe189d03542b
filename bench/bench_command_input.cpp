// Command input for both fighters in one battle frame: the lever and button
// update and the recognition pass over every command slot of both sides.
// Goal: at most 0.02 % of the 16,778,667 ns frame (about 3.4 us) for both
// sides. Baseline in the same run: copying both sides' command work and slot
// states once.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "CMD_MAIN.h"
#include "SysDir.h"

namespace {

enum : u16 { U = 1, D = 2, F = 4, B = 8, DF = 6, DB = 10, LP = 0x10, MP = 0x20, LK = 0x100 };

void setup_both(s16 fighter) {
    memset(wcp, 0, sizeof wcp);
    memset(t_pl_lvr, 0, sizeof t_pl_lvr);
    memset(waza_work, 0, sizeof waza_work);
    for (s16 side = 0; side < 2; side++) {
        memset(&plw[side], 0, sizeof plw[side]);
        plw[side].wu.id = side;
        plw[side].wu.rl_waza = (s8)side;
        plw[side].player_number = fighter;
        cmd_sel[side] = (u8)side;
        omop_b_block_ix[side] = 1;
        cmd_init(&plw[side]);
    }
}

// Side 1 faces right: its raw words are the mirror image.
u16 mirrored(u16 raw) {
    if (!(raw & 0xC) || (raw & 0xC) == 0xC) return raw;
    return (u16)(raw ^ 0xC);
}

void run(benchmark::State &state, const std::vector<u16> &script) {
    size_t i = 0;
    for (auto _ : state) {
        const u16 raw = script[i];
        i = (i + 1 == script.size()) ? 0 : i + 1;
        wcp[0].sw_lvbt = raw;
        waza_check(&plw[0]);
        wcp[1].sw_lvbt = mirrored(raw);
        waza_check(&plw[1]);
        benchmark::ClobberMemory();
    }
}

// Fighter 1: a back-down charge held long, motions half entered, dash and
// parry taps and punch presses, over and over.
std::vector<u16> fighter_one_script(void) {
    std::vector<u16> s;
    s.insert(s.end(), 40, DB);
    s.insert(s.end(), {D, DF, 0, F, 0, F, D, DF, DB, B, 0, LP, 0, MP, 0, LP | LK, D, 0, D, U});
    s.insert(s.end(), 20, B);
    s.insert(s.end(), {U, F, D, B, D, DF, F, D, DF, 0});
    return s;
}

// Fighter 14, the most present slots: down and its diagonals alternate so
// that every motion keeps a step passed and waits on the next.
std::vector<u16> worst_script(void) {
    std::vector<u16> s;
    for (int i = 0; i < 16; i++) s.insert(s.end(), {D, DF, D, DB});
    return s;
}

void BM_CommandFighterOneLoop(benchmark::State &state) {
    setup_both(1);
    run(state, fighter_one_script());
}
BENCHMARK(BM_CommandFighterOneLoop);

void BM_CommandWorstCase(benchmark::State &state) {
    setup_both(14);
    run(state, worst_script());
}
BENCHMARK(BM_CommandWorstCase);

void BM_CommandWorstCaseMixedInput(benchmark::State &state) {
    setup_both(14);
    run(state, fighter_one_script());
}
BENCHMARK(BM_CommandWorstCaseMixedInput);

void BM_CopyCommandWorkBaseline(benchmark::State &state) {
    static unsigned char out[sizeof wcp + sizeof waza_work];
    for (auto _ : state) {
        memcpy(out, wcp, sizeof wcp);
        memcpy(out + sizeof wcp, waza_work, sizeof waza_work);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyCommandWorkBaseline);

} // namespace

BENCHMARK_MAIN();
