// The attract sequence played three times from one whole-state save: the
// opening with the title, the select demo and the direct demo over stand-in
// battle frames. Run A, then B (other random draws, other battle outcomes,
// every other pass undrawn), then A again, each after putting the saved
// state back. Both A runs must agree after every frame, in the game state
// and in every call made: a static outside the game state, or a global the
// screens forget to reset, shows up as a difference.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

#include "DEMO.h"
#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "OPENING.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "TITLE.h"
#include "attract_globals.h"
#include "opening_fakes.h"
#include "screen_fakes.h"
#include "host/net/ks_state.h"

// The host services a whole-state save and restore call: no archive reads,
// no arena, a silent sound snapshot, no saves in flight.
void ks_files_sync(void) {}
void ks_arena_extent(uint8_t **base, uint64_t *used) {
    *base = nullptr;
    *used = 0;
}
size_t ks_sound_state_size(void) { return 16; }
void ks_sound_state_save(void *dst) { memset(dst, 0, 16); }
void ks_sound_state_restore(const void *) {}
void ks_gfx_state_restored(void) {}
void ks_se_state_restored(void) {}
void ks_save_restart(void) {}

// Neighbours of the scenes and the demos: each call recorded.
void op_bg_move(s16 r_index) { sf_rec("op_bg_move", {r_index}); }
s32 effect_F6_init(s16 type) {
    sf_rec("effect_F6_init", {type});
    return 0;
}
s32 effect_36_init(s16 type) {
    sf_rec("effect_36_init", {type});
    return 0;
}
s32 effect_48_init(s16 group) {
    sf_rec("effect_48_init", {group});
    return 0;
}
void ToneDown(u8 tone, u8 priority) { sf_rec("ToneDown", {tone, priority}); }

// The scripted random source: its position is game state, so a restore
// rewinds it; the salt makes run B draw other values.
int random_16(void) {
    uint32_t x = (ab_state.random_at++ + 1) * 2654435761u ^ ab_state.random_salt;
    return (int)((x >> 7) & 0xFFFF);
}
void init_omop(void) { sf_rec("init_omop"); }
s32 Switch_Screen_Revival(u8 type) {
    sf_rec("Switch_Screen_Revival", {type});
    return 1;
}
void Purge_texcash_of_list(s16 list) { sf_rec("Purge_texcash_of_list", {list}); }
void Make_texcash_of_list(s16 list) { sf_rec("Make_texcash_of_list", {list}); }
void SsBgmFadeOut(s32 time) { sf_rec("SsBgmFadeOut", {time}); }
void Before_Select_Sub(void) { sf_rec("Before_Select_Sub"); }
void Clear_Break_Com(s16 side) { sf_rec("Clear_Break_Com", {side}); }
void grade_check_work_1st_init(s16 ix, s16 ix2) { sf_rec("grade_check_work_1st_init", {ix, ix2}); }

// Stand-in battle frames: the select step counts its time out; the fight
// moves each fighter by a step drawn from the random source and decides the
// round on a chosen call.
void Game01(void) {
    sf_rec("Game01", {ab_state.select_frames});
    if (--ab_state.select_frames == 0) Demo_Time_Stop = 1;
}
void Game02(void) {
    ab_state.fight_frames++;
    for (int s = 0; s < 2; s++) ab_state.side_x[s] += (random_16() & 7) - 3 + (int)plw[s].wu.operator_;
    sf_rec("Game02", {ab_state.fight_frames, ab_state.side_x[0], ab_state.side_x[1]});
    if (D_No[1] >= 3 && ab_state.fight_frames == ab_state.decide_on) Conclusion_Flag = 1;
}

namespace {

// One frame of a run: the state's hash and the calls made in it.
struct Frame {
    uint64_t state;
    std::vector<std::string> calls;
};

uint64_t fnv(const std::vector<uint8_t> &b) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t c : b) h = (h ^ c) * 1099511628211ull;
    return h;
}

struct Variant {
    uint32_t salt;
    int decide_on;   // the direct fight's deciding battle call (0: never)
    bool undrawn;    // every other pass with No_Trans set
};

class AttractState : public ::testing::Test {
  protected:
    std::vector<uint8_t> saved;
    int frame = 0;

    void SetUp() override {
        screen_fakes_reset();
        opening_fakes_reset();
        sf_queue_clear_on = 3;
        D_No[0] = D_No[1] = D_No[2] = D_No[3] = 0;
        Cover_Timer = 20;
        Demo_Flag = 1;
        Present_Mode = 3;
        ab_state = attract_battle_state{};
        saved.resize(ks_state_size());
        ks_state_save(saved.data());
    }

    // Records the frame just played.
    void end_frame(std::vector<Frame> &out) {
        Frame f;
        std::vector<uint8_t> now(ks_state_size());
        ks_state_save(now.data());
        f.state = fnv(now);
        for (const ScreenCall &c : sf_calls) f.calls.push_back(c.text);
        sf_calls.clear();
        sf_quads.clear();
        out.push_back(std::move(f));
    }

    // Plays one step (Title, then each demo) until it reports its end.
    template <class Step>
    int play(std::vector<Frame> &out, const Variant &v, Step step, int limit) {
        for (int n = 1; n <= limit; n++) {
            sf_frame = ++frame;
            No_Trans = v.undrawn && (frame & 1);
            bool over = step() != 0;
            end_frame(out);
            if (over) return n;
        }
        return 0;
    }

    // Puts the saved state back and plays the whole sequence.
    std::vector<Frame> run(const Variant &v) {
        // The fakes' own counters live outside the game state: reset them,
        // then the saved state over them.
        screen_fakes_reset();
        opening_fakes_reset();
        sf_queue_clear_on = 3;
        ks_state_restore(saved.data());
        ab_state.random_salt = v.salt;
        frame = 0;
        std::vector<Frame> out;
        EXPECT_GT(play(out, v, [] { return Title(); }, 4000), 0) << "the title never ended";
        // The select demo, its time counted by the select step.
        D_No[0] = 1;
        D_No[1] = D_No[2] = 0;
        ab_state.select_frames = 1200;
        ab_state.fight_frames = 0;
        ab_state.decide_on = 0;
        EXPECT_GT(play(out, v, [] { return Play_Demo(); }, 4000), 0) << "the select demo never ended";
        // The direct demo, decided on the chosen battle call.
        D_No[0] = 0;
        D_No[1] = D_No[2] = 0;
        ab_state.fight_frames = 0;
        ab_state.decide_on = v.decide_on;
        EXPECT_GT(play(out, v, [] { return Play_Demo(); }, 4000), 0) << "the direct demo never ended";
        return out;
    }
};

TEST_F(AttractState, SecondRunFromTheSavedStateMatchesTheFirstFrameForFrame) {
    const Variant a = {0, 450, false}, b = {0x5A5A1234u, 0, true};
    std::vector<Frame> first = run(a);
    std::vector<Frame> other = run(b);
    std::vector<Frame> again = run(a);
    ASSERT_GT(first.size(), 4000u);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); i++) {
        ASSERT_EQ(again[i].calls, first[i].calls) << "frame " << i + 1;
        ASSERT_EQ(again[i].state, first[i].state) << "frame " << i + 1;
    }
    // Run B went another way, so the comparison sees what the runs change.
    size_t differing = 0;
    for (size_t i = 0; i < first.size() && i < other.size(); i++) differing += other[i].state != first[i].state;
    EXPECT_GT(differing, 0u);
    EXPECT_NE(other.size(), first.size());
}

}  // namespace
