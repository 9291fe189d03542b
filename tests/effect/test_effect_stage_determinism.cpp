// The stage objects repeat byte for byte from a restored state: a round of
// stage 16 under a scripted quake, run as A, then B (another quake), then A
// again.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "OBJPOS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "eff05.h"
#include "eff06.h"
#include "eff19.h"
#include "eff44.h"
#include "eff94.h"
#include "hud_fakes.h"
#include "scene_fakes.h"
#include "stage_fakes.h"

namespace {

// Saves the stage's working memory as one byte string, built from a fixed list of regions, and
// copies it back to start a run over. Each run restores the same start, plays 600 scripted frames
// and records the state and the draws after each. Two runs with the same quake period must match
// frame by frame, with a different run between them to disturb the state.
struct Region {
    void *p;
    size_t n;
};

#define REGION(x) Region{(void *)&(x), sizeof(x)}

std::vector<Region> stage_state() {
    // The random draw counter belongs to the state: a restored run must take up the list of random
    // values at the same place.
    return {REGION(frw),     REGION(frwque),  REGION(frwctr),       REGION(frwctr_min),   REGION(head_ix),
            REGION(tail_ix), REGION(exec_tm), REGION(eff_hit_flag), REGION(bg_w),         REGION(EXE_flag),
            REGION(Game_pause), REGION(ef_random_draws)};
}

std::string state_bytes() {
    std::string s;
    for (const Region &r : stage_state()) s.append((const char *)r.p, r.n);
    return s;
}

// Offsets follow from the order of the regions alone, so the bytes must come from state_bytes in
// this same process.
void restore(const std::string &bytes) {
    size_t at = 0;
    for (const Region &r : stage_state()) {
        memcpy(r.p, bytes.data() + at, r.n);
        at += r.n;
    }
}

// Quakes of rising and falling strength every `period` frames, a held frame
// now and then, and the camera drifting.
void stage_frame(int f, int period) {
    // The quake starts at 30, drops by one a frame to 1 at t = 29, and stays 0 until the period
    // ends.
    int t = f % period;
    bg_w.quake_y_index = (s16)(t < 30 ? 30 - t : 0);
    EXE_flag = (s16)(f % 97 == 50);
    bg_w.bgw[1].wxy[0].disp.pos = (s16)(512 + (f % 300) - 150);
    bg_w.bgw[1].l_limit2 = (s16)(bg_w.bgw[1].wxy[0].disp.pos - 192);
    bg_w.bgw[1].r_limit2 = (s16)(bg_w.bgw[1].wxy[0].disp.pos + 192);
    move_effect_work(3);
    move_effect_work(4);
}

std::vector<std::string> run(const std::string &start, int period) {
    restore(start);
    std::vector<std::string> trace;
    for (int f = 0; f < 600; f++) {
        ef_draw_recs.clear();
        stage_frame(f, period);
        std::string line = state_bytes();
        for (const ef_draw_rec &d : ef_draw_recs) {
            line += d.kind + " " + std::to_string(d.slot) + " " + std::to_string(d.x) + " " + std::to_string(d.y) +
                    " " + std::to_string(d.z) + " " + std::to_string(d.col) + ";";
        }
        trace.push_back(line);
    }
    return trace;
}

TEST(StageDeterminism, QuakedStageRepeatsFromARestoredState) {
    st_reset();
    bg_w.pos_offset = 0;
    // Since 11 is odd, this runs through all 16 values before repeating: 5, 0, 11, 6 and so on.
    for (int i = 0; i < 4000; i++) ef_random.push_back((i * 11 + 5) & 15);
    bg_w.bg_index = 16;
    effect_05_init();
    effect_06_init();
    effect_44_init(2);
    effect_19_init();
    effect_94_init(2);
    std::string start = state_bytes();
    std::vector<std::string> a = run(start, 120);
    std::vector<std::string> b = run(start, 77);
    std::vector<std::string> again = run(start, 120);
    ASSERT_EQ(a.size(), again.size());
    for (size_t f = 0; f < a.size(); f++) ASSERT_EQ(a[f], again[f]) << "frame " << f;
    EXPECT_NE(a, b);
}

}  // namespace
