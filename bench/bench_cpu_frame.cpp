// One battle frame of the CPU spine for two CPU sides: the survey, the mode
// dispatch, the correction, charge counters, attack ring and history; the
// free mode's script choice runs every 30 frames. Baseline: copying both
// sides' CPU words.
#include <benchmark/benchmark.h>
#include <string.h>

#include "CPU.h"
#include "Game.h"
#include "PLCNT.h"

static void setup_fight(void) {
    memset(plw, 0, sizeof plw);
    for (int id = 0; id < 2; id++) {
        plw[id].wu.id = (s16)id;
        plw[id].wu.target_adrs = &plw[id ^ 1].wu;
        plw[id].player_number = (s16)(id ? 7 : 11);
        plw[id].wu.vital_new = 160;
        plw[id].wu.xyz[0].disp.pos = (s16)(250 + 120 * id);
        CP_No[id][0] = 0;
    }
    Allow_a_battle_f = 1;
    Control_Time = 700;
}

static void BM_CpuFrameTwoSides(benchmark::State &state) {
    setup_fight();
    int frame = 0;
    for (auto _ : state) {
        for (int id = 0; id < 2; id++) {
            plw[id ^ 1].caution_flag = (u8)(frame % 23 < 5);
            if (frame % 30 == 0) Next_Be_Free(&plw[id]);
            benchmark::DoNotOptimize(cpu_algorithm(&plw[id]));
        }
        frame++;
    }
}
BENCHMARK(BM_CpuFrameTwoSides);

static void BM_BaselineCopyWords(benchmark::State &state) {
    u16 out[2][20];
    for (auto _ : state) {
        memcpy(out, Resume_Lever, sizeof out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_BaselineCopyWords);

BENCHMARK_MAIN();
