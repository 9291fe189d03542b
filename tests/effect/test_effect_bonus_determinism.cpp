// The bonus stages' objects repeat byte for byte from a restored state: the
// car stage to its final flight and the ball stage with scripted parries and
// breaks, 600 frames each, run as A, then B, then A again.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CHARID.h"
#include "CPU.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLCNT2.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "eff16.h"
#include "effb1.h"
#include "effc2.h"
#include "effh0.h"
#include "effh9.h"
#include "effi8.h"

#include "bonus_script.h"
#include "facing_fighters.h"

namespace {

// Runs a scripted bonus stage for 600 frames from a saved state and keeps one hash of the listed
// globals per frame. Each test sets its stage up once, takes the bytes with state_bytes() and
// hands them to run() three times with its own frame function. run() restores those bytes itself,
// so the first run starts the same way as the others. The globals keep a run's end state until the
// next run() call.
struct Region {
    void *p;
    size_t n;
};
#define REGION(x) Region{(void *)&(x), sizeof(x)}

// state_bytes() and restore() walk this list in the same order, with no sizes stored in the bytes.
// Addresses held inside, such as my_effadrs, still fit after a restore because everything goes
// back to where it was.
std::vector<Region> bonus_state() {
    return {REGION(frw),          REGION(frwque),       REGION(frwctr),       REGION(frwctr_min),
            REGION(head_ix),      REGION(tail_ix),      REGION(exec_tm),      REGION(plw),
            REGION(Score),        REGION(Bonus_Game_result), REGION(Bonus_Game_ex_result),
            REGION(Bonus_Game_Work), REGION(Time_Stop), REGION(bs2_floor),    REGION(bs2_hosei),
            REGION(bs2_current_damage), REGION(Random_ix16), REGION(Random_ix32), REGION(Random_ix16_ex),
            REGION(Random_ix32_ex), REGION(hpq_in),     REGION(q_hit_push),   REGION(Suicide)};
}

std::string state_bytes() {
    std::string s;
    for (const Region &r : bonus_state()) s.append((const char *)r.p, r.n);
    return s;
}

void restore(const std::string &bytes) {
    size_t at = 0;
    for (const Region &r : bonus_state()) {
        memcpy(r.p, bytes.data() + at, r.n);
        at += r.n;
    }
}

u64 fnv(const std::string &s) {
    u64 h = 1469598103934665603ull;
    // Xor first, then multiply, so the order of the bytes counts as well as their values. The
    // unsigned char keeps bytes above 127 from being sign-extended.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

void fighters(void) {
    copy_char_base_data();
    fighters_face_each_other();
    // Places the sides at 300 and 468.
    for (s16 side = 0; side < 2; side++) plw[side].wu.xyz[0].disp.pos = (s16)(300 + 168 * side);
    plw[0].wu.operator_ = 1;
    plw[1].player_number = 3;
    memset(Score, 0, sizeof Score);
    memset(Suicide, 0, sizeof Suicide);
    Bonus_Game_result = Bonus_Game_ex_result = 0;
    Time_Over = 0;
    Random_ix16 = Random_ix32 = 0;
}

// The car: the script's hits, then the car's lists.
void car_frame(int f, int run) {
    bonus_car_script(f, run);
    // Starts the count afresh each frame; the car's parts add to it as they move.
    hpq_in = 0;
    move_effect_work(1);
    move_effect_work(3);
}

void ball_frame(int f, int run) {
    bonus_ball_script(f, run);
    move_effect_work(3);
    move_effect_work(4);
}

// Returns void because ASSERT_EQ leaves the function with a plain return.
void car_setup(void) {
    fighters();
    Bonus_Game_Flag = 20;
    ASSERT_EQ(effect_C2_init(&plw[1].wu, 0), 0);
}

void ball_setup(void) {
    fighters();
    Bonus_Game_Flag = 21;
    Bonus_Game_Work = 20;
    effect_B1_init(&plw[1].wu, 0);
    effect_B1_init(&plw[1].wu, 1);
    effect_16_init(&plw[1].wu, 0);
    effect_16_init(&plw[1].wu, 1);
    effect_H9_init(&plw[1].wu);
    effect_H0_init(&plw[1].wu);
}

std::vector<u64> run(const std::string &start, void (*frame)(int, int), int which) {
    restore(start);
    std::vector<u64> v;
    for (int f = 0; f < 600; f++) {
        frame(f, which);
        v.push_back(fnv(state_bytes()));
    }
    return v;
}

TEST(BonusDeterminism, TheCarRepeatsToItsFinalFlight) {
    car_setup();
    const std::string start = state_bytes();
    std::vector<u64> a = run(start, car_frame, 0);
    // Read before the next run, whose restore would put the body back to its start.
    const WORK *body = plw[1].wu.my_effadrs;
    EXPECT_EQ(body->routine_no[0], 2);
    EXPECT_EQ(body->routine_no[1], 9);
    // Looks at one bit only, so 2 and 3 both pass.
    EXPECT_EQ(Bonus_Game_result & 2, 2);
    std::vector<u64> b = run(start, car_frame, 1);
    std::vector<u64> again = run(start, car_frame, 0);
    EXPECT_NE(a, b);
    for (size_t i = 0; i < a.size(); i++) ASSERT_EQ(a[i], again[i]) << "frame " << i;
}

TEST(BonusDeterminism, TheBallStageRepeatsWithItsParriesAndBreaks) {
    ball_setup();
    const std::string start = state_bytes();
    std::vector<u64> a = run(start, ball_frame, 0);
    // Shows that the script really scored; a stage where nothing happened would repeat just as
    // well.
    EXPECT_GT(Bonus_Game_result, 0);
    EXPECT_GT(Bonus_Game_ex_result, 0);
    std::vector<u64> b = run(start, ball_frame, 1);
    std::vector<u64> again = run(start, ball_frame, 0);
    EXPECT_NE(a, b);
    // Stops at the first frame that differs, which is where to look for the cause.
    for (size_t i = 0; i < a.size(); i++) ASSERT_EQ(a[i], again[i]) << "frame " << i;
}

}  // namespace
