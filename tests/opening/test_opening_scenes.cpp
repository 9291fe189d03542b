// The opening's scenes under the real driver, over one whole run: the shots
// in order, the objects each creates, the overlay and flash signals, the
// layer routines run on change frames and in the still scene, and the fade
// to white that ends the opening.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game.h"
#include "OPENING.h"
#include "eff36.h"
#include "eff48.h"
#include "efff6.h"
#include "opening_fakes.h"
#include "sc_sub.h"
#include "screen_fakes.h"

namespace {

struct LayerRun {
    int frame, shot;
};
struct Created {
    char kind;  // 'F' effect F6, '3' effect 36, '4' effect 48
    int n, frame, disp;
};
std::vector<LayerRun> s_layer_runs;
std::vector<Created> s_created;

}  // namespace

void op_bg_move(s16 r_index) { s_layer_runs.push_back({sf_frame, r_index}); }
s32 effect_F6_init(s16 type) {
    s_created.push_back({'F', type, sf_frame, op_obj_disp});
    return 0;
}
s32 effect_36_init(s16 type) {
    s_created.push_back({'3', type, sf_frame, op_obj_disp});
    return 0;
}
s32 effect_48_init(s16 group) {
    s_created.push_back({'4', group, sf_frame, op_obj_disp});
    return 0;
}
void ToneDown(u8 tone, u8 priority) { sf_rec("ToneDown", {tone, priority}); }

namespace {

// What one frame of the run left behind.
struct FrameState {
    int frame, shot, scrn_end, disp, clock;
};

class Scenes : public ::testing::Test {
  protected:
    std::vector<FrameState> frames;
    int end_frame = 0;

    void SetUp() override {
        screen_fakes_reset();
        opening_fakes_reset();
        s_layer_runs.clear();
        s_created.clear();
        op_obj_disp = 0;
        op_scrn_end = 0;
        D_No[3] = 0;
        // The whole opening, from its set-up to the frame it hands over to
        // the title. The flash signal is raised after every frame, so a
        // frame that ends with it clear is one whose shot start cleared it.
        for (int f = 1; f <= 3000 && !end_frame; f++) {
            sf_frame = f;
            bool scenes = D_No[3] == 1 && op_w.r_no_0 == 1;
            opening_demo();
            if (D_No[3] == 2) end_frame = f;
            if (scenes)
                frames.push_back({f, op_w.index, op_scrn_end, op_obj_disp, op_plmove_timer});
            op_scrn_end = 1;
        }
    }

    // The first frame of each shot, by shot number.
    std::map<int, int> shot_starts() const {
        std::map<int, int> out;
        int last = -1;
        for (const FrameState &s : frames) {
            if (s.shot != last && !out.count(s.shot)) out[s.shot] = s.frame;
            last = s.shot;
        }
        return out;
    }
    const FrameState &at(int frame) const {
        for (const FrameState &s : frames)
            if (s.frame == frame) return s;
        static FrameState none{};
        return none;
    }
    std::vector<int> layer_shots_on(int frame) const {
        std::vector<int> out;
        for (const LayerRun &r : s_layer_runs)
            if (r.frame == frame) out.push_back(r.shot);
        return out;
    }
    std::vector<int> created(char kind) const {
        std::vector<int> out;
        for (const Created &c : s_created)
            if (c.kind == kind) out.push_back(c.n);
        return out;
    }
};

std::vector<int> range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; i++) v.push_back(i);
    return v;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Scenes, ShotsZeroToNinetyOneComeOnceEachInOrder) {
    ASSERT_GT(end_frame, 0);
    std::vector<int> seen;
    for (const FrameState &s : frames)
        if (seen.empty() || seen.back() != s.shot) seen.push_back(s.shot);
    // The set-up shows shot 0 before the first scene; the end marks 0x7FFF.
    EXPECT_EQ(seen, range(0, 91) + std::vector<int>{0x7FFF});
    EXPECT_EQ(op_w.r_no_1, 16);
}

TEST_F(Scenes, EachObjectIsCreatedOnceInTheTablesOrder) {
    EXPECT_EQ(created('F'), range(0, 43) + std::vector<int>{54} + range(44, 53));
    EXPECT_EQ(created('3'), (std::vector<int>{22, 23} + range(18, 21) + range(0, 15) + std::vector<int>{16, 17, 28}));
    EXPECT_EQ(created('4'), (std::vector<int>{0, 1, 8, 9, 10, 11, 12, 15, 13, 14, 16, 17, 2, 3, 4, 18, 19, 20, 21, 5,
                                              6, 7}));
}

// An overlay group is up for exactly the shot that creates it: the signal is
// 0 through that shot and 1 from the next shot on.
TEST_F(Scenes, OverlayGroupsLastTheirShotAndFlashesWaitAfterTheirShotStarts) {
    std::map<int, int> starts = shot_starts();
    std::map<int, int> group_shot;
    for (const Created &c : s_created)
        if (c.kind == '4') {
            EXPECT_EQ(c.disp, 0) << "group " << c.n;
            group_shot[at(c.frame).shot] = c.n;
        }
    EXPECT_EQ(group_shot.size(), 22u);
    std::vector<int> cleared;
    for (int shot = 0; shot <= 91; shot++) {
        ASSERT_TRUE(starts.count(shot)) << shot;
        const FrameState &s = at(starts[shot]);
        EXPECT_EQ(s.disp, group_shot.count(shot) ? 0 : 1) << "shot " << shot;
        if (s.scrn_end == 0) cleared.push_back(shot);
    }
    EXPECT_EQ(cleared, (std::vector<int>{8, 14, 54, 57, 79, 81}));
}

TEST_F(Scenes, ChangeFramesRunTheLayerRoutinesTheTablesSay) {
    std::map<int, int> starts = shot_starts();
    struct {
        int shot;
        std::vector<int> runs;
    } cases[] = {
        {0, {0}},    // a scene's first shot starts its routines at once
        {1, {}},     // a plain change runs none
        {3, {3}},    // scene 2 runs each new shot at once
        {15, {14}},  // the old shot once more from its start
        {16, {}},
        {91, {91}},
    };
    for (auto &c : cases) EXPECT_EQ(layer_shots_on(starts[c.shot]), c.runs) << "shot " << c.shot;
    // Shot 6 lasts one frame and its routines never run.
    EXPECT_EQ(starts[7] - starts[6], 1);
    for (const LayerRun &r : s_layer_runs) EXPECT_NE(r.shot, 6);
    // Scene 1 starts with one black frame and the music.
    EXPECT_EQ(sf_named("ToneDown 255,0").size(), 1u);
    EXPECT_EQ(sf_named("ToneDown")[0].frame, sf_named("Go_BGM")[0].frame);
    EXPECT_EQ(starts[0], sf_named("Go_BGM")[0].frame);
    // The zoom goes back to 1.0 at the starts of shots 59, 87 and 89.
    for (int shot : {59, 87, 89}) {
        bool zoomed = false;
        for (const ScreenCall &c : sf_named("Zoom_Value_Set 64")) zoomed |= c.frame == starts[shot];
        EXPECT_TRUE(zoomed) << "shot " << shot;
    }
}

// Scene 8 is timed in frames: its even shots stand still after their first
// frame, its odd ones move every frame, and its last is never moved.
TEST_F(Scenes, TheFrameTimedSceneHoldsItsEvenShotsStill) {
    std::map<int, int> starts = shot_starts();
    std::map<int, int> runs;
    for (const LayerRun &r : s_layer_runs) runs[r.shot]++;
    const int lengths[] = {4, 16, 4, 4, 4, 16, 4, 8, 4, 12, 4, 6};  // by shot 41 + i
    for (int shot = 42; shot <= 52; shot++) {
        EXPECT_EQ(starts[shot + 1] - starts[shot], lengths[shot - 41]) << "shot " << shot;
        EXPECT_EQ(runs[shot], shot % 2 == 0 ? 1 : lengths[shot - 41]) << "shot " << shot;
    }
    EXPECT_EQ(runs[53], 1);
    // Scene 12 counts frames from the start of shot 71.
    EXPECT_EQ(starts[72] - starts[71], 8);
    EXPECT_EQ(starts[73] - starts[72], 6);
}

TEST_F(Scenes, TheLastShotFadesToWhiteAndEndsTheOpening) {
    std::map<int, int> starts = shot_starts();
    int cut = starts[91];
    EXPECT_EQ(end_frame - cut, 132);
    std::vector<ScreenCall> fades = sf_named("FadeOut 0,8,1");
    ASSERT_FALSE(fades.empty());
    EXPECT_EQ(fades[0].frame - cut, 86);  // 85 frames after the cut unfaded
    EXPECT_EQ(fades.back().frame, end_frame);
    EXPECT_EQ(fades.size(), 3u + 28u + 16u);
    int init = -1;
    for (const ScreenCall &c : sf_named("FadeInit"))
        if (c.frame == cut) init = c.frame;
    EXPECT_EQ(init, cut);
    // The last shot's routines run on every frame to the end.
    for (int f = cut; f <= end_frame; f++) EXPECT_EQ(layer_shots_on(f), std::vector<int>{91}) << "frame " << f;
    EXPECT_EQ(op_end_flag, 1);
    EXPECT_EQ(op_w.index, 0x7FFF);
}

// The extra clock tick of scene 7 comes on its first frame and shifts every
// later beat one frame earlier; scene 0 hands over to scene 1 at once.
TEST_F(Scenes, SceneSevenTicksTheClockOnceMore) {
    std::map<int, int> starts = shot_starts();
    const FrameState &first = at(starts[29]), &before = at(starts[29] - 1);
    EXPECT_EQ(first.clock - before.clock, 2);
    const FrameState &other = at(starts[30]), &prev = at(starts[30] - 1);
    EXPECT_EQ(other.clock - prev.clock, 1);
}

}  // namespace
