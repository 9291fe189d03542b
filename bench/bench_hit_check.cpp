// Speed of the end-of-frame hit check: two fighters trading one hit, and a
// full queue of 31 hit-capable objects with throw tests on. The records are
// restored outside the timing; the baseline copies the queued records.
#include <benchmark/benchmark.h>

#include <string.h>

#include "Source/Game/EFFECT.h"
#include "Source/Game/HITCHECK.h"
#include "Source/Game/PLCNT.h"

namespace {

struct Boxes {
    UNK_1 bod;
    UNK_2 han;
    UNK_5 att;
    UNK_6 hos;
    UNK_3 cat;
    UNK_4 cau;
};

WORK_Other s_effects[29];
Boxes s_boxes[31];
WORK *s_objs[31];
PLW s_plw_saved[2];
WORK_Other s_effects_saved[29];

void box(s16 *b, s16 xo, s16 w, s16 yo, s16 h) {
    b[0] = xo;
    b[1] = w;
    b[2] = yo;
    b[3] = h;
}

void bind(WORK *w, Boxes *b, s16 x, s8 rl, s16 work_id, s16 id) {
    w->h_bod = &b->bod;
    w->h_han = &b->han;
    w->h_att = &b->att;
    w->h_hos = &b->hos;
    w->h_cat = &b->cat;
    w->h_cau = &b->cau;
    w->cg_hit_ix = 1;
    w->cg_ja.atix = 1;
    w->cg_ja.bhix = 1;
    w->att_hit_ok = 1;
    w->work_id = work_id;
    w->id = id;
    w->rl_flag = rl;
    w->xyz[0].disp.pos = x;
    w->vs_id = 3;
    w->att.pow = 20;
    w->att.reaction = 32;
    w->att.hs_me = 5;
    w->att.hs_you = 8;
}

// Every object gets four attack boxes and eleven hurt boxes (four body, four
// hand, its own attack boxes 2 and 3, the hosei box) and a catch and caught box.
void full_boxes(Boxes *b) {
    for (int k = 0; k < 4; k++) {
        box(b->bod.body_dm[k], (s16)(-10 - 4 * k), 12, (s16)(10 * k), 20);
        box(b->han.hand_dm[k], (s16)(-20 - 4 * k), 10, (s16)(30 + 5 * k), 10);
        box(b->att.att_box[k], (s16)(-24 - 6 * k), 16, (s16)(20 + 8 * k), 12);
    }
    box(b->hos.hos_box, -6, 8, 0, 60);
    box(b->cat.cat_box, -30, 20, 0, 60);
    box(b->cau.cau_box, -8, 16, 0, 60);
}

void setup_pair(void) {
    memset(plw, 0, sizeof plw);
    for (int i = 0; i < 2; i++) {
        WORK *w = &plw[i].wu;
        bind(w, &s_boxes[i], (s16)(100 - 40 * i), (s8)(1 - i), 1, (s16)i);
        plw[i].att_plus = plw[i].def_plus = 8;
        plw[i].guard_flag = 3;
        w->zu_flag = 1;
        box(s_boxes[i].bod.body_dm[0], -10, 20, 0, 80);
        box(s_boxes[i].att.att_box[0], -40, 30, 40, 20);
    }
    s_objs[0] = &plw[0].wu;
    s_objs[1] = &plw[1].wu;
}

void setup_full(void) {
    memset(plw, 0, sizeof plw);
    memset(s_effects, 0, sizeof s_effects);
    memset(s_boxes, 0, sizeof s_boxes);
    for (int i = 0; i < 31; i++) {
        WORK *w = i < 2 ? &plw[i].wu : &s_effects[i - 2].wu;
        // Spread over 240 pixels: about half of the pairs overlap.
        s16 x = (s16)((i * 37) % 240);
        bind(w, &s_boxes[i], x, (s8)(i & 1), i < 2 ? 1 : 2, (s16)(i < 2 ? i : 20 + i));
        full_boxes(&s_boxes[i]);
        if (i >= 2) s_effects[i - 2].master_id = (s16)(i & 1);
        s_objs[i] = w;
    }
    plw[0].att_plus = plw[0].def_plus = plw[1].att_plus = plw[1].def_plus = 8;
}

void save_records(void) {
    memcpy(s_plw_saved, plw, sizeof plw);
    memcpy(s_effects_saved, s_effects, sizeof s_effects);
}

void queue(int n) {
    memcpy(plw, s_plw_saved, sizeof plw);
    memcpy(s_effects, s_effects_saved, sizeof s_effects);
    for (int i = 0; i < n; i++) hit_push_request(s_objs[i]);
}

void run(benchmark::State &state, int n) {
    ca_check_flag = n > 2;
    save_records();
    for (auto _ : state) {
        state.PauseTiming();
        effect_work_init();
        queue(n);
        state.ResumeTiming();
        hit_check_main_process();
        benchmark::ClobberMemory();
    }
}

void BM_HitCheckPair(benchmark::State &state) {
    setup_pair();
    run(state, 2);
}

void BM_HitCheckFullQueue(benchmark::State &state) {
    setup_full();
    run(state, 31);
}

// Baseline: copying the queued records once.
void BM_CopyQueuedRecords(benchmark::State &state) {
    setup_full();
    save_records();
    for (auto _ : state) {
        memcpy(plw, s_plw_saved, sizeof plw);
        memcpy(s_effects, s_effects_saved, sizeof s_effects);
        benchmark::ClobberMemory();
    }
}

// The cost of pausing the timer around the restore, which the two hit-check
// figures include.
void BM_PauseOverhead(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_HitCheckPair);
BENCHMARK(BM_HitCheckFullQueue);
BENCHMARK(BM_CopyQueuedRecords);
BENCHMARK(BM_PauseOverhead);
BENCHMARK_MAIN();
