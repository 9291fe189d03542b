// The scripted-scene objects repeat byte for byte from a restored state: an
// entrance pair, an ending with its steps, text and staff roll, and the
// opening clock, run as A, then B, then A again.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include "ENDING.h"
#include "OPENING.h"
#include "SYS_sub.h"
#include "appear.h"
#include "bg.h"
#include "eff36.h"
#include "eff48.h"
#include "effb8.h"
#include "effe1.h"
#include "effe6.h"
#include "effe9.h"
#include "efff6.h"
#include "efff9.h"
#include "effh1.h"
#include "effh6.h"
#include "effm0.h"
#include "effm5.h"
#include "effm7.h"
#include "effm8.h"
#include "host/ks_input.h"
#include "scene_fakes.h"

namespace {

struct Region {
    void *p;
    size_t n;
};

#define REGION(x) Region{(void *)&(x), sizeof(x)}

// The order here is the byte layout of a snapshot: state_bytes and restore both walk this list, so
// they stay in step when an entry is added. A global left out is neither rewound between runs nor
// compared.
std::vector<Region> scene_state() {
    return {REGION(frw),          REGION(frwque),        REGION(frwctr),        REGION(frwctr_min),
            REGION(head_ix),      REGION(tail_ix),       REGION(exec_tm),       REGION(demo_car_flag),
            REGION(Appear_car_stop), REGION(roll_rate),  REGION(roll_rate_t),   REGION(efff9_PL_NO),
            REGION(keep_mes_no),  REGION(efff9_txt_point), REGION(efff9_txt_no_adrs), REGION(efff9_txt_scene_adrs),
            REGION(efff9_message), REGION(efff9_suicide), REGION(mes_already),  REGION(end_etc_flag),
            REGION(end_w),        REGION(op_w),          REGION(op_obj_disp),   REGION(op_scrn_end),
            REGION(gSeqStatus),   REGION(Suicide),       REGION(bg_w),          REGION(plw),
            REGION(ef_random_draws)};
}

// Raw copies joined without separators, pointers such as target_adrs in plw included, so a
// snapshot is good only within the running process.
std::string state_bytes() {
    std::string s;
    for (const Region &r : scene_state()) s.append((const char *)r.p, r.n);
    return s;
}

// Expects a string from state_bytes; the length isn't checked, and a shorter one would be read
// past its end.
void restore(const std::string &bytes) {
    size_t at = 0;
    for (const Region &r : scene_state()) {
        memcpy(r.p, bytes.data() + at, r.n);
        at += r.n;
    }
}

// The scene's objects, made as the scene programs make them.
void make_scene(void) {
    effect_M5_init(&plw[1].wu);
    // The first argument alternates while the second counts up: t = 3 passes (1, 3).
    for (s16 t = 0; t < 6; t++) effect_M0_init((s16)(t & 1), t);
    effect_M8_init(&plw[0].wu, 1);
    effect_M7_init(&plw[0].wu);
    effect_E9_init();
    effect_E6_init(14);
    effect_E6_init(19);
    effect_E6_init(151);
    effect_H1_init();
    effect_F9_init(3);
    Rewrite_End_Message(1);
    effect_H6_init(200, "STAFF ROLL", 100, 60, 0);
    effect_H6_init(300, "#", 100, 60, 1);
    effect_E1_init(0, 30);
}

// One frame at `f`; `steps` lists the frames at which the ending moves on.
void scene_frame(int f, const std::vector<int> &steps, u16 lever) {
    // Integer division spreads the index over the run: frames 0 to 6 give 0, frame 7 gives 1,
    // frame 599 gives 93.
    op_w.index = (s16)(f * 94 / 600);
    gSeqStatus = (u8)(f / 20);
    // Done before the lists move, so the objects meet the new step on this same frame.
    if (std::find(steps.begin(), steps.end(), f) != steps.end()) end_w.r_no_2++;
    if (f == 100) effect_36_init(17);
    if (f == 150) effect_48_init(16);
    if (f == 160) effect_F6_init(27);
    if (f == 400) op_obj_disp = 1;
    // The old word must be saved first; swapped, both words would be equal and no change of lever
    // could be seen.
    p2sw_1 = p2sw_0;
    p2sw_0 = lever;
    for (s16 list = 2; list <= 4; list++) move_effect_work(list);
}

std::vector<std::string> run(const std::string &start, const std::vector<int> &steps, u16 lever) {
    restore(start);
    std::vector<std::string> trace;
    for (int f = 0; f < 600; f++) {
        // Keeps each trace line to the draws of its own frame.
        ef_draws.clear();
        scene_frame(f, steps, lever);
        std::string line = state_bytes();
        for (auto &d : ef_draws) line += d + ";";
        trace.push_back(line);
    }
    return trace;
}

TEST(SceneDeterminism, EntranceEndingTextRollAndOpeningRepeatFromARestoredState) {
    sf_reset();
    memset(&end_w, 0, sizeof end_w);
    memset(&op_w, 0, sizeof op_w);
    bg_w.bgw[1].pos_x_work = 500;
    bg_w.bgw[1].wxy[0].disp.pos = 512;
    bg_w.pos_offset = 192;
    // 7 is odd, so any 16 values in a row cover 0 to 15 once each: 3, 10, 1, 8 and so on.
    for (int i = 0; i < 4000; i++) ef_random.push_back((i * 7 + 3) & 15);
    make_scene();
    // Taken after make_scene, so every run starts with the objects already in place.
    std::string start = state_bytes();
    std::vector<std::string> a = run(start, {150, 300, 450}, 0);
    // Other step frames and a held lever leave different state behind, which the third run has to
    // shake off through restore alone.
    std::vector<std::string> b = run(start, {90, 200}, 0x10);
    std::vector<std::string> again = run(start, {150, 300, 450}, 0);
    ASSERT_EQ(a.size(), again.size());
    // Going frame by frame stops at the first one that differs and names it.
    for (size_t f = 0; f < a.size(); f++) ASSERT_EQ(a[f], again[f]) << "frame " << f;
    // Shows the trace reacts to its inputs; a trace that recorded nothing useful would pass the
    // loop above.
    EXPECT_NE(a, b);
}

}  // namespace
