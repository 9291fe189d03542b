// Stage and bonus-stage objects on the whole game library repeat byte for
// byte from the whole-state save: a stage-16 round under a scripted quake,
// the ball stage with scripted parries, breaks and guards, and the car stage
// to its final flight, 600 frames each, run as A, B, then A again, the state
// put back with the whole-state restore before each run. After every frame
// the pool, the list globals, the stage-hit flags, the bonus stages' globals
// and every draw request the frame made must be the same in both A runs; B
// must differ, so the comparison sees the objects.
//
// The draw requests are recorded on their way into the sprite queue: the
// link routes every caller's sort_push_request* through the recorders below,
// which keep the request's kind, its answer and the requesting work's bytes
// as the queue left them.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CPU.h"
#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLCNT2.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff05.h"
#include "eff06.h"
#include "eff16.h"
#include "eff19.h"
#include "eff44.h"
#include "eff94.h"
#include "effb1.h"
#include "effc2.h"
#include "effh0.h"
#include "effh9.h"
#include "effi8.h"
#include "host/net/ks_state.h"

#include "bonus_script.h"
#include "facing_fighters.h"

// ---- Draw-request recorder ----------------------------------------------------

static std::string s_draws;

static s32 record(char kind, WORK *wk, size_t bytes, s32 answer) {
    s_draws += kind;
    s_draws.append((const char *)&answer, sizeof answer);
    s_draws.append((const char *)wk, bytes);
    return answer;
}

#define KS_DRAW_WRAP(mangled, kind, bytes)                                                                       \
    extern "C" s32 __real_##mangled(WORK *);                                                                     \
    extern "C" s32 __wrap_##mangled(WORK *wk) { return record(kind, wk, bytes, __real_##mangled(wk)); }

KS_DRAW_WRAP(_Z17sort_push_requestP4WORK, 'F', sizeof(WORK))
KS_DRAW_WRAP(_Z18sort_push_request4P4WORK, '4', sizeof(WORK))
KS_DRAW_WRAP(_Z18sort_push_request8P4WORK, '8', sizeof(WORK))
KS_DRAW_WRAP(_Z18sort_push_request3P4WORK, '3', sizeof(WORK_Other_CONN))
KS_DRAW_WRAP(_Z18sort_push_requestAP4WORK, 'A', sizeof(WORK))
KS_DRAW_WRAP(_Z18sort_push_requestBP4WORK, 'B', sizeof(WORK))

namespace {

// ---- What each frame is compared by ---------------------------------------------

template <typename T> void put(std::string &out, const T &v) { out.append((const char *)&v, sizeof v); }

std::string frame_bytes(void) {
    std::string s;
    put(s, frw);
    put(s, frwque);
    put(s, frwctr);
    put(s, frwctr_min);
    put(s, head_ix);
    put(s, tail_ix);
    put(s, exec_tm);
    put(s, eff_hit_flag);
    put(s, Bonus_Game_Work);
    put(s, Bonus_Game_result);
    put(s, Bonus_Game_ex_result);
    put(s, bs2_current_damage);
    put(s, bs2_floor);
    put(s, bs2_hosei);
    put(s, Score);
    s += s_draws;
    return s;
}

std::vector<u8> whole_state(void) {
    std::vector<u8> v(ks_state_size());
    ks_state_save(v.data());
    return v;
}

struct RunTrace {
    std::vector<std::string> frames;
    std::vector<u8> end;
    size_t draws = 0; // requests answered "drawn" or "not drawn this frame"
};

// One run of 600 frames from the saved state; `frame` scripts the inputs.
template <typename F> RunTrace run(const std::vector<u8> &start, F frame) {
    ks_state_restore(start.data());
    RunTrace r;
    for (int f = 0; f < 600; f++) {
        s_draws.clear();
        frame(f);
        r.draws += s_draws.size();
        r.frames.push_back(frame_bytes());
    }
    r.end = whole_state();
    return r;
}

void expect_repeats(const RunTrace &a, const RunTrace &b, const RunTrace &again) {
    ASSERT_EQ(a.frames.size(), again.frames.size());
    for (size_t f = 0; f < a.frames.size(); f++) ASSERT_TRUE(a.frames[f] == again.frames[f]) << "frame " << f;
    EXPECT_TRUE(a.end == again.end) << "the whole state differs after the runs";
    EXPECT_NE(a.frames, b.frames);
    EXPECT_GT(a.draws, 0u) << "no draw request recorded";
}

// ---- The round's fixtures ----------------------------------------------------------

void fighters(void) {
    copy_char_base_data();
    fighters_face_each_other();
    for (s16 side = 0; side < 2; side++) plw[side].wu.xyz[0].disp.pos = (s16)(300 + 168 * side);
    plw[0].wu.operator_ = 1;
    plw[1].player_number = 3;
    memset(Score, 0, sizeof Score);
    memset(Suicide, 0, sizeof Suicide);
    memset(eff_hit_flag, 0, sizeof eff_hit_flag);
    Bonus_Game_result = Bonus_Game_ex_result = 0;
    Bonus_Game_Flag = 0;
    Time_Over = 0;
    EXE_flag = 0;
    Game_pause = 0;
    Random_ix16 = Random_ix32 = 0;
    for (int l = 0; l < 7; l++) bg_w.bgw[l].wxy[0].disp.pos = 512;
}

void lists(void) {
    hpq_in = 0;
    move_effect_work(1);
    move_effect_work(3);
    move_effect_work(4);
}

// Quakes of rising and falling strength every `period` frames (past the
// tables' last row at their peak), a held frame now and then, the camera
// drifting.
void stage_frame(int f, int period) {
    int t = f % period;
    bg_w.quake_y_index = (s16)(t < 40 ? 130 - 3 * t : 0);
    EXE_flag = (s16)(f % 97 == 50);
    bg_w.bgw[1].wxy[0].disp.pos = (s16)(512 + (f % 300) - 150);
    bg_w.bgw[1].l_limit2 = (s16)(bg_w.bgw[1].wxy[0].disp.pos - 192);
    bg_w.bgw[1].r_limit2 = (s16)(bg_w.bgw[1].wxy[0].disp.pos + 192);
    lists();
}

void car_frame(int f, int which) {
    bonus_car_script(f, which);
    lists();
}

void ball_frame(int f, int which) {
    bonus_ball_script(f, which);
    lists();
}

TEST(StateDeterminism, StageSixteenUnderAQuake) {
    fighters();
    bg_w.bg_index = 16;
    bg_w.pos_offset = 0;
    ASSERT_EQ(effect_05_init(), 0);
    ASSERT_EQ(effect_06_init(), 0);
    ASSERT_EQ(effect_44_init(2), 0);
    ASSERT_EQ(effect_19_init(), 0);
    ASSERT_EQ(effect_94_init(2), 0);
    const std::vector<u8> start = whole_state();
    RunTrace a = run(start, [](int f) { stage_frame(f, 120); });
    RunTrace b = run(start, [](int f) { stage_frame(f, 77); });
    RunTrace again = run(start, [](int f) { stage_frame(f, 120); });
    expect_repeats(a, b, again);
}

TEST(StateDeterminism, BallStageWithParriesBreaksAndGuards) {
    fighters();
    Bonus_Game_Flag = 21;
    Bonus_Game_Work = 20;
    effect_B1_init(&plw[1].wu, 0);
    effect_B1_init(&plw[1].wu, 1);
    effect_16_init(&plw[1].wu, 0);
    effect_16_init(&plw[1].wu, 1);
    effect_H9_init(&plw[1].wu);
    effect_H0_init(&plw[1].wu);
    const std::vector<u8> start = whole_state();
    RunTrace a = run(start, [](int f) { ball_frame(f, 0); });
    EXPECT_GT(Bonus_Game_result, 0);
    EXPECT_GT(Bonus_Game_ex_result, 0);
    RunTrace b = run(start, [](int f) { ball_frame(f, 1); });
    RunTrace again = run(start, [](int f) { ball_frame(f, 0); });
    expect_repeats(a, b, again);
}

TEST(StateDeterminism, CarStageToItsFinalFlight) {
    fighters();
    Bonus_Game_Flag = 20;
    ASSERT_EQ(effect_C2_init(&plw[1].wu, 0), 0);
    const std::vector<u8> start = whole_state();
    RunTrace a = run(start, [](int f) { car_frame(f, 0); });
    const WORK *body = plw[1].wu.my_effadrs;
    EXPECT_EQ(body->routine_no[0], 2);
    EXPECT_EQ(body->routine_no[1], 9);
    EXPECT_EQ(Bonus_Game_result & 2, 2);
    RunTrace b = run(start, [](int f) { car_frame(f, 1); });
    RunTrace again = run(start, [](int f) { car_frame(f, 0); });
    expect_repeats(a, b, again);
}

} // namespace
