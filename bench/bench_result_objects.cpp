// One frame of effect list 4 on the fullest ranking screen, all sliding in:
// five rows of three letters, eight score digits, a grade emblem and a face
// each, the labels, the champion row beside them and slot 85's bust, on the
// real pool, interpreter, select animation set and sprite queue. Baseline in
// the same run: the same works with a move routine that only queues the
// sprite. Goal: one frame at most 0.05 ms (0.3 % of the 16.78 ms frame); the
// share is the reported time over 16.78 ms.
#include <benchmark/benchmark.h>
#include <string.h>

#include "EFFECT.h"
#include "MTRANS.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff67.h"
#include "eff76.h"

namespace {

enum { LETTER = 26, LABEL = 24, EMBLEM = 0, SLIDE_FRAMES = 38 };

void row(int r, s16 x0, s16 y, s16 wait, s16 no) {
    for (int k = 0; k < 3; k++) effect_67_init(LETTER, (s16)(x0 + 12 * k), y, wait, (s16)(10 + k + r), 20, no, 1);
    for (int d = 0; d < 8; d++) effect_67_init(LETTER, (s16)(x0 + 60 + 10 * d), y, wait, (s16)(1 + d), 20, no, 1);
    effect_67_init(EMBLEM, (s16)(x0 + 160), y, wait, (s16)(5 * r + 3), 20, no == 0 ? 2 : 6, 1);
    effect_67_init(LETTER, (s16)(x0 + 200), y, wait, (s16)(47 + r), 20, no, 1);
}

// The fullest ranking screen with every work about to slide.
void build_ranking(void) {
    effect_work_init();
    memset(Order, 0, sizeof Order);
    memset(Order_Timer, 0, sizeof Order_Timer);
    bg_w.bgw[0].wxy[0].cal = 512 << 16;
    for (int k = 0; k < 4; k++) effect_67_init(LABEL, (s16)(40 + 60 * k), 20, 0, (s16)k, 22, 0, 0);
    for (int r = 0; r < 5; r++) row(r, 400, (s16)(40 + 24 * r), 0, 0);
    row(5, 40, 190, 0, 1);
    Ranking_Data[0].player = 5;
    Order[85] = 1;
    Order_Timer[85] = 1;
    Order_Dir[85] = 0;
    effect_76_init(85);
}

// What a move routine that only queues the sprite does, over the same works.
void queue_only(void) {
    for (s16 ix = head_ix[4]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
        WORK *w = EFFECT_SLOT(ix);
        if (w->id == 67 && (w->routine_no[0] == 2 || w->routine_no[0] == 4 || w->routine_no[0] == 6))
            sort_push_request3(w);
        else
            sort_push_request4(w);
    }
}

void report(benchmark::State &st) {
    int works = 0;
    for (s16 ix = head_ix[4]; ix != -1; ix = EFFECT_SLOT(ix)->behind) works++;
    st.counters["works"] = works;
}

// Rebuilt (untimed) before the slides end, so every timed frame moves them.
void BM_RankingFrame(benchmark::State &st) {
    build_ranking();
    move_effect_work(4);
    int frames = 0;
    for (auto _ : st) {
        move_effect_work(4);
        if (++frames == SLIDE_FRAMES) {
            st.PauseTiming();
            build_ranking();
            move_effect_work(4);
            frames = 0;
            st.ResumeTiming();
        }
    }
    report(st);
}
void BM_RankingBaseline(benchmark::State &st) {
    build_ranking();
    move_effect_work(4);
    for (auto _ : st) queue_only();
    report(st);
}

}  // namespace

BENCHMARK(BM_RankingFrame);
BENCHMARK(BM_RankingBaseline);
BENCHMARK_MAIN();
