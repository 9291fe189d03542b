// One battle frame of the fighters' own works with No_Trans set (a replayed
// frame): both fighters' hurt-box works (flipping between two box sets every
// two frames, so that the look-ahead runs and the boxes move every frame),
// four sprite parts each, the after-image controllers running a trail kind
// (its images alive), the training controllers of normal training with the
// dummy auto-guarding, random quick standing and the stun refill, and a
// colour flash per fighter. One iteration: both fighters' animation step and
// history sample, then list 6 and lists 0-5. frame_share is the time of one
// iteration as a share of the 16.78 ms frame.
#include <benchmark/benchmark.h>
#include <string.h>

#include <string>
#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "MTRANS.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "eff01.h"
#include "effd9.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effk5.h"
#include "fixtures/ks_fix_chardata.h"

namespace {

const double kFrameMs = 1000.0 / 59.6;

std::vector<u32> set_memory;
int anim_number;

// Set 3: two box sets of different body boxes (smooth motion), an animation
// flipping between them every two frames, and eight part rows.
void bind_set(void) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    cd.hiit.push_back({2, 0, 1, 0x1814, 0, 1, 0, 1});
    cd.hiit.push_back({3, 0, 2, 0x0010, 0, 1, 0, 1});
    cd.boda.resize(2);
    cd.boda.push_back({0, 40, 0, 80, -20, 30, 10, 40, 0, 0, 0, 0, 0, 0, 0, 0});
    cd.boda.push_back({10, 20, 0, 60, -10, 20, 20, 30, 5, 10, 60, 10, 0, 0, 0, 0});
    cd.hana.resize(1);
    cd.hana.push_back({0, 20, 40, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    cd.hana.push_back({10, 20, 50, 20, 0, 10, 30, 10, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<UNK_8> rows(9);
    for (int r = 1; r < 9; r++) {
        rows[r].parts_char = (u16)(100 + r);
        rows[r].parts_timer = 2;
        rows[r].parts_disp = 1;
        rows[r].parts_hos_x = (s16)(4 * r);
        rows[r].parts_nix = (u16)((r & 1) ? r + 1 : r - 1);
    }
    cd.ovct.assign((const char *)rows.data(), rows.size() * sizeof(UNK_8));
    ks_fix_cd_stream s;
    s.entries = {ks_fix_cd_A(0, 2, 3), ks_fix_cd_A(0, 2, 4), ks_fix_cd_O(2, 0, 0, 1)};
    cd.anim[0].streams.push_back(s);
    anim_number = (int)cd.anim[0].anims.size();
    cd.anim[0].anims.push_back((int)cd.anim[0].streams.size() - 1);
    std::string bytes = ks_fix_chardata_block(cd);
    set_memory.assign(bytes.size() / 4 + 2, 0);
    memcpy(set_memory.data(), bytes.data(), bytes.size());
    CharDataFault f{};
    if (!char_data_check(3, (const u8 *)set_memory.data(), bytes.size(), &f)) abort();
    char_data_bind(3, -1, (u8 *)set_memory.data());
}

PiyoriType stun[2];

void setup_fight(void) {
    bind_set();
    effect_work_init();
    memset(plw, 0, sizeof plw);
    Mode_Type = 3;
    New_Challenger = 1;
    memset(Training, 0, sizeof Training);
    ((u8 *)Training[0].contents)[2] = 2;  // random quick standing
    ((u8 *)Training[0].contents)[3] = 1;  // stun refill
    ((u8 *)Training[0].contents)[4] = 9;  // gauge left alone
    for (int s = 0; s < 2; s++) {
        PLW *p = &plw[s];
        WORK *w = &p->wu;
        w->be_flag = 1;
        w->work_id = 1;
        w->id = (s16)s;
        w->target_adrs = &plw[1 - s].wu;
        w->charset_id = 3;
        w->disp_flag = 1;
        p->player_number = 3;
        set_char_base_data(w);
        clear_my_shell_ix(w);
        w->xyz[0].disp.pos = (s16)(150 + 80 * s);
        w->routine_no[1] = 4;
        stun[s].genkai = 60;
        p->py = &stun[s];
        p->sa = &super_arts[s];
        super_arts[s].ok = -1;
        for (s16 place = 0; place < 4; place++) {
            effect_01_init(p, place);
            w->cg_olc.olc_ix[place] = (s16)(1 + 2 * place);
        }
        effect_K5_init(p);
        effect_E5_init(p);
        effect_E3_init(p);
        effect_E4_init(p);
        effect_D9_init(p, 8);  // a flash until the super art stops
        set_char_move_init(w, 0, (s16)anim_number);
    }
}

void battle_frame(void) {
    for (int s = 0; s < 2; s++) {
        PLW *p = &plw[s];
        char_move(&p->wu);
        if (p->image_setup_flag == 0) {
            p->image_data_index = 8;  // a trail of four images, two frames apart
            p->image_setup_flag = 2;
        }
    }
    store_player_after_image_data();
    Game_timer++;
    move_effect_work(6);
    for (s16 l = 0; l < 6; l++) move_effect_work(l);
}

void BM_FighterWorks(benchmark::State &state) {
    setup_fight();
    No_Trans = 1;
    for (int i = 0; i < 16; i++) battle_frame();
    for (auto _ : state) battle_frame();
    No_Trans = 0;
    state.counters["works"] = 128 - frwctr;
    state.counters["frame_share"] = benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FighterWorks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
