// The fight's effect works in one battle frame, the pool full: both
// fighters' own works (hurt-box interpolation K5, four sprite parts, the
// after-image controller with its trail, the training controllers, the
// colour work), eight homing shots with their recorders, buffers and two
// after-images each, five orbiting stones and straight shots for the rest.
// Each iteration is one battle frame's passes (list 6, then 0-5) with both
// fighters flipping between two box sets, so that K5 looks ahead and moves
// every frame; (a) with drawing, (b) with No_Trans set. Baseline in the same
// run: the same sprite requests alone. The scene is rebuilt, outside the
// timing, every 16 frames. Goals: (b) at most 1 % of the 16.78 ms frame
// (168 us); (a) at most 1 % above the baseline.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff01.h"
#include "eff13.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effj7.h"
#include "effk5.h"
#include "fighter/fight_loop.h"

namespace {

const double kFrameMs = 1000.0 / 59.6;
int flip_anim;

// The minimal fight set with a standing animation that flips between two box
// sets every frame, both marked for interpolation.
ks_fix_chardata flip_set(void) {
    ks_fix_chardata cd = fight_loop_set();
    cd.hiit[1][3] = 0x10;
    cd.hiit.push_back({2, 0, 0, 0x10, 0, 1, 0, 1});
    std::array<int16_t, 16> body{};
    body[0] = -10, body[1] = 20, body[2] = 0, body[3] = 60;
    cd.boda.push_back(body);
    ks_fix_cd_stream s;
    s.entries = {ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(0, 1, 3), ks_fix_cd_O(2, 0, 0, 1)};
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
        copy_char_base_data();
        if (!fight_loop_setup(flip_set())) abort();
        s_ready = true;
    }
    effect_work_init();
    No_Trans = 0;
    EXE_flag = 0;
    Game_pause = 0;
    memset(Suicide, 0, sizeof Suicide);
    for (int s = 0; s < 2; s++) {
        PLW *p = &plw[s];
        clear_my_shell_ix(&p->wu);
        p->wu.xyz[0].cal = (400 + 160 * s) << 16;
        p->wu.xyz[1].cal = 0;
        p->wu.routine_no[1] = 4;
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

void report(benchmark::State &state, int works) {
    state.counters["works"] = works;
    state.counters["frame_share"] = benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 0: with drawing, 1: with No_Trans set.
void BM_EffectFightFrame(benchmark::State &state) {
    u8 no_trans = (u8)state.range(0);
    build(no_trans);
    int works = live_works();
    int n = 0;
    for (auto _ : state) {
        one_frame();
        if (++n % 16 == 0) {
            state.PauseTiming();
            build(no_trans);
            state.ResumeTiming();
        }
    }
    report(state, works);
}
BENCHMARK(BM_EffectFightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The baseline: the sprite requests of the same works alone.
void BM_EffectFightSpritesAlone(benchmark::State &state) {
    build(0);
    std::vector<WORK *> works;
    for (s16 l = 0; l < 7; l++)
        for (s16 ix = head_ix[l]; ix != -1; ix = EFFECT_SLOT(ix)->behind)
            if (EFFECT_SLOT(ix)->be_flag) works.push_back(EFFECT_SLOT(ix));
    for (auto _ : state) {
        for (WORK *w : works) sort_push_request(w);
        benchmark::ClobberMemory();
    }
    report(state, (int)works.size());
}
BENCHMARK(BM_EffectFightSpritesAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
