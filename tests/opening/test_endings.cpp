// The twenty fighter endings under the real driver, over recording fakes:
// tunes, scenes and their lengths, the objects and texts each scene creates,
// the skips, fades and special scenes, fighter 19's sea, and the tables.
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>
#include <string.h>
#include "ending_fakes.h"
#include "ENDING.h"
#include "ENDING_DATA.h"
#include "STAFF.h"
#include "bg.h"
#include "bg_sub.h"
#include "texcash.h"
#include "Game.h"
#include "seqs.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "SYS_sub.h"

namespace {

struct EndingCase {
    s16 fighter;
    s16 tune;
    s16 scenes;
    const s16 *lengths;
    const char *early; // scenes whose steps end them before their length, e.g. "14"
    std::vector<const char *> made;
};

// A run of one ending from Ending_init to the driver's fade-out step.
struct EndingRun {
    std::vector<int> starts; // frame on which each scene starts
    std::vector<std::string> made;
};

s8 frame(s16 pl) {
    fk_frame++;
    return Ending_main(pl);
}

void start(s16 pl) {
    fakes_reset();
    end_w = {};
    end_no_cut = 0;
    end_etc_flag = 0;
    Ending_init();
    (void)pl;
}

std::string token(const FakeCall &c) {
    if (c.name == "obj") return "o" + std::to_string(c.args[0]);
    if (c.name == "text") return "t" + std::to_string(c.args[0]);
    if (c.name == "effect_B0_init") return "B0";
    if (c.name == "effect_F2_init") return "F2";
    if (c.name == "effect_H1_init") return "H1";
    return "";
}

EndingRun run_ending(s16 pl, s16 scenes) {
    start(pl);
    EndingRun r;
    s16 scene = -1;
    for (int i = 0; i < 20000 && end_w.r_no_0 < 4; i++) {
        frame(pl);
        if (end_w.r_no_0 >= 2 && end_w.r_no_1 == 1 && end_w.r_no_2 != scene && end_w.r_no_2 < scenes) {
            scene = end_w.r_no_2;
            r.starts.push_back(fk_frame);
        }
    }
    r.made.assign(scenes, "");
    for (const FakeCall &c : fk_calls) {
        std::string t = token(c);
        if (t.empty()) continue;
        size_t s = 0;
        while (s + 1 < r.starts.size() && c.frame >= r.starts[s + 1]) s++;
        r.made[s] += (r.made[s].empty() ? "" : " ") + t;
    }
    return r;
}

const EndingCase k_endings[] = {
    {0, 49, 5, timer_0_tbl, "4", {"o168 t1", "o169 o171 t2 o170", "o172 t3", "o173 t4", "t5 o174 o175 o176"}},
    {1, 49, 5, timer_1_tbl, "0", {"o161 t1", "o163 t2", "o164 t3", "t4", "o166 t5"}},
    {2, 49, 5, timer_2_tbl, "", {"t1", "t2 o123 o124", "t3 o125 o126", "t4 o127", "t5 o128"}},
    {3, 50, 6, timer_3_tbl, "24", {"o154 t1", "o155 t2", "t3", "o157 o179 t4", "o158 o159 t5", "o160 t6"}},
    {4, 49, 5, timer_4_tbl, "234", {"t1 o93 H1", "t2 o95 o94", "t0", "", ""}},
    {5,
     50,
     13,
     timer_5_tbl,
     "678a",
     {"t0", "o9 t1", "o10 t2", "t3", "o11 t4", "o12 o13 t5", "", "o15 o73 o17", "o18 o20 o21 o19", "", "", "t6 o16",
      "o14"}},
    {6, 50, 6, timer_6_tbl, "", {"t1", "t2", "o43 t0 o152", "t3 o45 o46 o49 o49 o49", "t4", "t5"}},
    {7, 49, 4, timer_7_tbl, "", {"o91 t1", "B0 t2", "o89 t3", "o90 t4"}},
    {8, 49, 4, timer_8_tbl, "", {"o70 t1", "t2", "t3", "o71 o72 t4"}},
    {9, 50, 6, timer_9_tbl, "", {"o36 t1", "t2 o37", "t3", "o38 o39 o40 o41 t4", "t5 o37", "o42 t6"}},
    {10, 49, 6, timer_10_tbl, "", {"o76 t1", "t2 o77 o78 o79", "o80 o92 t3", "o142 o81 t4", "o156 o165 t5", "o82 o83 t6"}},
    {11,
     49,
     7,
     timer_b_tbl,
     "",
     {"o96 t1", "o97 t0", "o98 t0", "o99 t2 o100", "o101 o102 o103 o104 t3", "o105 o106 o109 o110 o107 t4", "o108 t5"}},
    {12, 49, 7, timer_c_tbl, "2", {"t1 F2", "o57 t2", "", "t3", "o59 t4", "o60 o153 t5", "t6 o61"}},
    {13, 50, 8, timer_d_tbl, "2", {"", "o50 o51 o52", "", "o53 t1", "t2 o54 o55", "t3", "o74 t0 o75", "t4"}},
    {14,
     50,
     8,
     timer_e_tbl,
     "2",
     {"t1 o22 o23 o24 o27 o28 o25", "t2", "", "o26 t0", "o29 o30", "t3", "o30 o31 t4", "t5 o35 o32 o33 o34"}},
    {15, 49, 6, timer_16_tbl, "1", {"t1", "", "t2", "o86 t3", "o87 t4", "o88 t5"}},
    {16, 49, 7, timer_11_tbl, "", {"o0 o1 t1", "t2", "t3 o129 o130", "o2 o131", "t5", "o3 o4 o5 t6", "o6 o8 t7"}},
    {17,
     50,
     11,
     timer_18_tbl,
     "",
     {"o115 o117 t1", "o111 o116 t2", "o112", "o113", "o114", "o115 o117 t3", "o118 t6", "o119 o122 t4", "o120 t5", "t0",
      "o121 o162"}},
    {18, 50, 6, timer_19_tbl, "", {"o132 o133 o134 o135 t1", "o136 o137 o138 o139 o140 o141 t2", "t3", "t4", "o143 t5", "o144 t0"}},
    {19,
     49,
     6,
     timer_20_tbl,
     "",
     {"o62 t1 o56", "t2 o63 o64", "t3 o65", "t4 o145 o146 o147 o148 o149", "t5 o66 o67", "o68 o69 t6"}},
};

class Endings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Endings, TuneScenesLengthsObjectsAndTexts) {
    const EndingCase &c = GetParam();
    EndingRun r = run_ending(c.fighter, c.scenes);
    const char *digits = "0123456789abc";
    ASSERT_EQ(r.starts.size(), (size_t)c.scenes);
    EXPECT_EQ(r.starts[0], 30); // the cover's last frame
    EXPECT_EQ(fk_named("Sound_SE")[0].args[0], c.tune);
    for (s16 s = 0; s < c.scenes; s++) {
        EXPECT_EQ(r.made[s], c.made[s]) << "fighter " << c.fighter << " scene " << s;
        if (s + 1 == c.scenes) break;
        // Scene 0's length was loaded at the set-up, so its first playing
        // frame already counts; the wipe-in calls no scene.
        int frames = r.starts[s + 1] - r.starts[s] - (s == 0 ? 8 - 1 : 0);
        bool early = strchr(c.early, digits[s]) != NULL;
        int expected = early ? -1 : c.lengths[s] + 1;
        if (early) expected = frames < c.lengths[s] + 1 ? frames : -1;
        EXPECT_EQ(frames, expected) << "fighter " << c.fighter << " scene " << s << " early " << early;
    }
    EXPECT_EQ(end_w.end_flag, 1);
    std::vector<FakeCall> fades = fk_named("Request_Fade");
    bool fade7 = !fades.empty() && fades.back().args[0] == 7;
    EXPECT_EQ(fade7, c.fighter != 0);
}

INSTANTIATE_TEST_SUITE_P(Twenty, Endings, ::testing::ValuesIn(k_endings),
                         [](const ::testing::TestParamInfo<EndingCase> &p) {
                             return "Fighter" + std::to_string(p.param.fighter);
                         });

// Runs fighter `pl`'s ending until scene `scene` has started.
void run_to_scene(s16 pl, s16 scene) {
    start(pl);
    for (int i = 0; i < 20000 && !(end_w.r_no_0 == 3 && end_w.r_no_1 == 1 && end_w.r_no_2 >= scene); i++) frame(pl);
    ASSERT_EQ(end_w.r_no_2, scene);
}

void press_skip(void) {
    p1sw_1 = 0;
    p1sw_0 = 0x10;
}

void release(void) { p1sw_0 = p1sw_1 = 0; }

// Where a fighter's own set-up step falls among the common set-up calls:
// fighter 3 loads its texture group between the two halves (before the
// second half creates the ending's objects), fighter 0 switches layer 1 off
// after the tune has started.
TEST(EndingEdges, FighterSetUpExtrasFallWhereTheyBelong) {
    struct Case {
        s16 fighter;
        const char *extra;
        int extra_arg;
        const char *after;
        const char *before;
    } cases[] = {
        {3, "setup_dma_group", 0, NULL, "effect_E9_init"},
        {0, "Bg_Off_W", 2, "Sound_SE", NULL},
    };
    auto first = [](const char *name, int arg0) {
        for (size_t i = 0; i < fk_calls.size(); i++)
            if (fk_calls[i].name == name && (arg0 < 0 || (!fk_calls[i].args.empty() && fk_calls[i].args[0] == arg0)))
                return (int)i;
        return -1;
    };
    for (const Case &c : cases) {
        run_to_scene(c.fighter, 0);
        int extra = first(c.extra, c.extra_arg);
        ASSERT_GE(extra, 0) << "fighter " << c.fighter;
        if (c.after) {
            EXPECT_LT(first(c.after, -1), extra) << "fighter " << c.fighter;
        }
        if (c.before) {
            EXPECT_LT(extra, first(c.before, -1)) << "fighter " << c.fighter;
        }
    }
}

TEST(EndingEdges, FighterZeroDarkensOverItsLastThirtyFramesAndStaysBlack) {
    run_to_scene(0, 4);
    while (fk_named("FadeOut").empty()) frame(0);
    int first = fk_frame;
    while (end_w.r_no_1 == 1) frame(0);
    EXPECT_EQ(fk_named("FadeOut").size(), 30u);
    EXPECT_EQ(fk_named("FadeOut")[0].args, (std::vector<int>{1, 8, 1}));
    EXPECT_LE(fk_frame - first, 32);
    // Black from the darkening on: the routine's tone-down while the driver
    // still calls it, then the driver's black panel after its fade test.
    for (int f = first + 30; f <= fk_frame; f++) EXPECT_EQ(fk_count("ToneDown", f), 1) << f;
    EXPECT_EQ(fk_named("ToneDown").back().args, (std::vector<int>{255, 0}));
    while (end_w.r_no_0 < 7) frame(0);
    EXPECT_EQ(fk_named("overwrite_panel").back().args, (std::vector<int>{0xff, 0, 18}));
    for (const FakeCall &c : fk_named("Request_Fade")) EXPECT_NE(c.args[0], 7);

    // A skip in the last scene ends the ending at once; the routine, called
    // once more in its finished state before the driver moves on, keeps the
    // screen black on that frame too.
    run_to_scene(0, 4);
    frame(0);
    press_skip();
    frame(0);
    release();
    int skipped = fk_frame;
    EXPECT_EQ(end_w.r_no_1, 2);
    EXPECT_EQ(end_w.r_no_0, 3);
    frame(0);
    EXPECT_EQ(end_w.r_no_0, 4);
    EXPECT_EQ(fk_count("ToneDown", skipped), 1);
    EXPECT_EQ(fk_count("ToneDown", skipped + 1), 1);
}

TEST(EndingEdges, FighterOneSkipIntoTheWhiteInAndNoSkipDuringFades) {
    run_to_scene(1, 0);
    frame(1);
    press_skip();
    frame(1);
    release();
    EXPECT_EQ(end_w.r_no_2, 1); // scene 0 ended at once
    ASSERT_FALSE(fk_named("Request_Fade").empty());
    EXPECT_EQ(fk_named("Request_Fade").back().args[0], 2);
    EXPECT_EQ(end_no_cut, 1);
    frame(1);
    press_skip();
    frame(1);
    release();
    EXPECT_EQ(end_w.r_no_2, 1); // refused during the white-in
    while (end_no_cut) frame(1);
    frame(1);
    press_skip();
    frame(1);
    EXPECT_EQ(end_w.r_no_2, 2);
}

TEST(EndingEdges, FighterFourZoomSceneLasts53FramesAndRefusesAFirstFrameSkip) {
    run_to_scene(4, 2);
    int begun = fk_frame;
    EXPECT_EQ(end_no_cut, 1);
    EXPECT_EQ(fk_named("Frame_Up").back().args, (std::vector<int>{192, 112, 30}));
    while (end_w.r_no_2 == 2) frame(4);
    EXPECT_EQ(fk_frame - begun, 53);
    EXPECT_EQ(fk_named("Frame_Down").size(), 51u);
}

TEST(EndingEdges, FighterFiveSceneNineEndsOnTheObjectsSignalElseRunsItsLength) {
    for (int signal_after : {40, -1}) {
        run_to_scene(5, 9);
        int begun = fk_frame;
        EXPECT_EQ(end_etc_flag, 0);
        while (end_w.r_no_2 == 9) {
            if (fk_frame - begun == signal_after) end_etc_flag = 1;
            frame(5);
        }
        EXPECT_EQ(fk_frame - begun, signal_after < 0 ? 361 : signal_after + 2);
    }
}

// Fighter 11's scene 1 and fighter 13's scene 6 end 10 and 30 frames after
// their object's signal, else after their table length (480 and 360);
// fighter 13 clears the signal when its second object comes, 60 frames in.
TEST(EndingEdges, FightersElevenAndThirteenEndOnTheObjectsSignalElseRunTheirLength) {
    struct {
        s16 fighter, scene;
        int signal_after, frames;
    } cases[] = {{11, 1, 40, 40 + 10 + 2}, {11, 1, -1, 481},        {13, 6, 100, 100 + 30 + 2},
                 {13, 6, -1, 361},         {13, 6, 40, 361}};
    for (auto c : cases) {
        run_to_scene(c.fighter, c.scene);
        int begun = fk_frame;
        while (end_w.r_no_2 == c.scene) {
            if (fk_frame - begun == c.signal_after) end_etc_flag = 1;
            frame(c.fighter);
        }
        EXPECT_EQ(fk_frame - begun, c.frames) << c.fighter << " " << c.signal_after;
    }
}

TEST(EndingEdges, FighterSixSecondObjectByCountry) {
    for (u8 country : {1, 2, 3, 4}) {
        start(6);
        Country = country;
        while (!(end_w.r_no_1 == 1 && end_w.r_no_2 == 2)) frame(6);
        std::vector<FakeCall> objs = fk_named("obj");
        ASSERT_FALSE(objs.empty());
        EXPECT_EQ(objs.back().args[0], country == 1 ? 44 : 152) << (int)country;
    }
}

// The tokens (objects, texts) made on one frame.
std::string made_on(int f) {
    std::string out;
    for (const FakeCall &c : fk_calls) {
        std::string t = token(c);
        if (c.frame == f && !t.empty()) out += (out.empty() ? "" : " ") + t;
    }
    return out;
}

// A fade asked while another one still runs is refused; each kind of fade
// step asks again every frame, drawing its panel meanwhile where it has one,
// and only the frame of acceptance holds the skip off and does the set-up
// that waits for it.
TEST(EndingEdges, ARefusedFadeIsAskedAgainEachFrameAndTheSetUpWaitsForIt) {
    struct {
        const char *what;
        s16 fighter, scene;
        s16 step;           // the layer-0 step before the request; -1: the scene's start
        int code;           // the fade asked
        int panel;          // the panel's low colour byte while refused; -1: none
        int no_cut_before;  // end_no_cut while refused
        const char *first;  // made on the first refused frame (the scene's own set-up)
        const char *set_up; // made on the frame of acceptance
        s16 signal;         // the layer-0 step the scene's object moves it on to, given as the object would; 0: none
    } cases[] = {
        {"white-out", 1, 0, 4, 3, -1, 0, "", "", 0},
        {"white-in", 1, 1, -1, 2, 0xff, 1, "", "o163 t2", 0},
        {"fighter 0's white-in", 0, 2, -1, 2, 0xff, 1, "", "o172", 0},
        {"fighter 3's white panel and fade in", 3, 3, -1, 2, 0xff, 0, "o157 o179 t4", "", 0},
        {"fighter 5's black fade-in on layer 1", 5, 7, -1, 0, 0, 0, "o15 o73", "", 0},
        {"fighter 12's white-in", 12, 3, -1, 2, 0xff, 0, "t3", "", 0},
        {"fighter 13's white-in", 13, 3, -1, 2, 0xff, 0, "o53", "", 0},
        {"fighter 14's white-in after the zoom", 14, 4, -1, 2, 0xff, 0, "o29 o30", "", 0},
        {"fighter 14's last white-in", 14, 7, -1, 2, 0xff, 0, "t5 o35 o32 o33 o34", "", 0},
        {"fade out to black", 15, 1, -1, 1, -1, 0, "", "", 0},
        {"black panel and fade in", 15, 2, -1, 0, 0, 1, "", "t2", 0},
        {"fade to the white panel", 12, 2, -1, 3, -1, 0, "", "", 0},
        {"fighter 14's white-out after the zoom", 14, 3, 4, 3, -1, 0, "", "", 2},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.step < 0) {
            run_to_scene(c.fighter, (s16)(c.scene - 1));
            while (end_w.timer != 0) frame(c.fighter);
        } else {
            run_to_scene(c.fighter, c.scene);
            if (c.signal) {
                while (bg_w.bgw[0].r_no_1 == 0) frame(c.fighter);
                bg_w.bgw[0].r_no_1 = c.signal;
            }
            while (bg_w.bgw[0].r_no_1 != c.step) frame(c.fighter);
        }
        fk_fade_length = 4;
        ASSERT_EQ(Request_Fade(9), 1); // another fade, running
        size_t asked = fk_named("Request_Fade").size();
        for (int i = 0; i < 3; i++) {
            frame(c.fighter);
            EXPECT_EQ(end_w.r_no_2, c.scene);
            EXPECT_EQ(end_no_cut, c.no_cut_before);
            EXPECT_EQ(made_on(fk_frame), i == 0 ? c.first : "");
            std::vector<FakeCall> panels;
            for (const FakeCall &p : fk_named("overwrite_panel")) {
                if (p.frame == fk_frame) panels.push_back(p);
            }
            EXPECT_EQ(panels.empty(), c.panel < 0);
            for (const FakeCall &p : panels) EXPECT_EQ(p.args, (std::vector<int>{0xff, c.panel, 23}));
        }
        EXPECT_EQ(fk_named("Request_Fade").size(), asked);
        while (!Check_Fade_Complete()) {
        }
        frame(c.fighter);
        std::vector<FakeCall> fades = fk_named("Request_Fade");
        ASSERT_EQ(fades.size(), asked + 1);
        EXPECT_EQ(fades.back().args[0], c.code);
        EXPECT_EQ(fades.back().frame, fk_frame);
        EXPECT_EQ(end_no_cut, 1);
        EXPECT_EQ(made_on(fk_frame), c.set_up);
    }
}

// Plays the current scene `frames` frames with the driver's countdown kept
// up, so that steps the scene's table length cuts short run to their end.
template <typename F> void hold_scene(s16 pl, int frames, F each) {
    s16 scene = end_w.r_no_2;
    for (int k = 1; k <= frames; k++) {
        end_w.timer = 100;
        frame(pl);
        ASSERT_EQ(end_w.r_no_2, scene);
        each(k);
    }
}

// Fighter 6, scene 1: layer 0 climbs half a pixel a frame to 624 and stops
// there while every third frame its jitter row sets x to 256 + dx and adds dy
// to y, the family following both; layer 1 climbs 8192 a frame until layer 0
// is there. With the jitter's net drift down the climb takes longer than the
// scene's 360 frames.
TEST(EndingEdges, FighterSixSceneOneClimbsTo624AndStopsThereWhileItsJitterGoesOn) {
    run_to_scene(6, 1);
    const BGW &l0 = bg_w.bgw[0], &l1 = bg_w.bgw[1];
    ASSERT_EQ(l0.xy[1].disp.pos, 768);
    s32 y = l0.xy[1].cal, x = 256, y1 = l1.xy[1].cal;
    int row = 0, reached = 0;
    hold_scene(6, 420, [&](int k) {
        if (!reached) {
            y -= 32768;
            if ((y >> 16) <= 624) y = 624 << 16, reached = k;
            else y1 -= 8192;
        }
        if (k % 3 == 0) {
            x = 256 + end_600_1000_tbl[row][0];
            y += end_600_1000_tbl[row][1] * 65536;
            row = (row + 1) & 7;
        }
        ASSERT_EQ(l0.xy[1].cal, y) << k;
        ASSERT_EQ(l0.xy[0].disp.pos, x) << k;
        ASSERT_EQ(l0.abs_x, x) << k;
        ASSERT_EQ(l0.abs_y, y >> 16) << k;
        ASSERT_EQ(l1.xy[1].cal, y1) << k;
        ASSERT_EQ(l1.abs_y, y1 >> 16) << k;
    });
    EXPECT_GT(reached, 360);
    EXPECT_LT(reached, 420 - 24); // and a whole jitter cycle after it
}

// Fighter 7, scene 2: layer 0 scrolls left half a pixel a frame from 768,
// the family x following, until its whole pixel is 288 (959 frames, longer
// than the scene's 840), is set to 288 and stays there.
TEST(EndingEdges, FighterSevenSceneTwoScrollsLeftTo288AndStays) {
    run_to_scene(7, 2);
    const BGW &l0 = bg_w.bgw[0];
    ASSERT_EQ(l0.xy[0].disp.pos, 768);
    EXPECT_EQ(l0.abs_y, 0);
    s32 x = l0.xy[0].cal;
    hold_scene(7, 1000, [&](int k) {
        if (k < 959) x -= 32768;
        if (k == 959) x = 288 << 16;
        ASSERT_EQ(l0.xy[0].cal, x) << k;
        ASSERT_EQ(l0.abs_x, x >> 16) << k;
        ASSERT_EQ(l0.xy[1].disp.pos, 512) << k;
    });
    EXPECT_EQ(l0.xy[0].cal, 288 << 16);
}

TEST(EndingEdges, FighterElevenQuakeLasts24FramesThenObject100) {
    run_to_scene(11, 3);
    int begun = fk_frame;
    EXPECT_EQ(bg_w.quake_y_index, 24);
    while (fk_named("obj").back().args[0] != 100) frame(11);
    EXPECT_EQ(fk_frame - begun, 24);
    EXPECT_EQ(bg_w.bgw[0].xy[1].disp.pos, 768);
    EXPECT_EQ(bg_w.bgw[0].abs_y, 0);
}

TEST(EndingEdges, FighterFourteenKeepsReplacementSetOneUntilSceneSeven) {
    run_to_scene(14, 1);
    EXPECT_EQ(nosekae, 1);
    EXPECT_EQ(scr_bcm[0], razmu_nosekae_map1);
    for (s16 s = 1; s < 7; s++) {
        while (end_w.r_no_2 == s) {
            frame(14);
            if (end_w.r_no_2 != s) break;
            ASSERT_EQ(nosekae, 1) << s;
        }
    }
    EXPECT_EQ(nosekae, 2);
    EXPECT_EQ(scr_bcm[0], razmu_nosekae_map2);
}

TEST(EndingEdges, FighterFourteenColourStepsFollowTheirTables) {
    run_to_scene(14, 1);
    std::vector<int> seen;
    while (end_w.r_no_2 == 1) {
        frame(14);
        if (seen.empty() || seen.back() != g_number[1]) seen.push_back(g_number[1]);
    }
    EXPECT_EQ(g_kakikae[1], 1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5})); // entries 1 to 6
}

// Fighter 14's scene 0 once its object moves the layers on: layer 0 steps
// its colour every 7 frames (the first after 6) through its table up to
// entry 11 while falling 0.25 a frame from 752 until its whole pixel is 712,
// then asks 20 frames.
TEST(EndingEdges, FighterFourteenOpeningSceneColoursAndFallsAfterItsObjectsSignal) {
    run_to_scene(14, 0);
    while (!(bg_w.bgw[0].r_no_1 == 3 && gxy[1].disp.pos < -223)) frame(14);
    frame(14);
    ASSERT_EQ(bg_w.bgw[0].xy[1].disp.pos, 752);
    ASSERT_EQ(bg_w.bgw[1].r_no_1, 3);
    bg_w.bgw[0].r_no_1 = 4;
    bg_w.bgw[1].r_no_1 = 4;
    int begun = fk_frame;
    std::vector<int> changes; // frame of each colour step
    std::vector<int> colours;
    while (bg_w.bgw[0].r_no_1 != 6 && fk_frame - begun < 400) {
        u8 before = g_number[0];
        s16 limit = bg_w.bgw[0].l_limit;
        frame(14);
        if (bg_w.bgw[0].l_limit != limit || g_number[0] != before) {
            changes.push_back(fk_frame - begun);
            colours.push_back(g_number[0]);
        }
    }
    EXPECT_EQ(g_kakikae[0], 1);
    EXPECT_EQ(fk_frame - begun, 157) << "752 to 712.75 at 0.25 a frame";
    EXPECT_EQ(bg_w.bgw[0].xy[1].disp.pos, 712);
    EXPECT_EQ(end_w.timer, 20);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0], 6);
    EXPECT_EQ(changes[1], 13);
    // Entries 1 to 11, then entry 11 held.
    std::vector<int> want(end_e00_0000_col_tbl + 1, end_e00_0000_col_tbl + 12);
    std::vector<int> first(colours.begin(), colours.begin() + std::min<size_t>(colours.size(), 11));
    EXPECT_EQ(first, want);
    EXPECT_EQ(bg_w.bgw[0].l_limit, 11);
    // It stays at 712 until the scene ends, one frame after the 20 asked.
    int reached = fk_frame;
    for (frame(14); end_w.r_no_2 == 0 && fk_frame - reached < 100; frame(14)) ASSERT_EQ(bg_w.bgw[0].xy[1].cal, 712 << 16);
    EXPECT_EQ(fk_frame - reached, 21);
}

// Fighter 14's scene 0, layer 1, once its object moves it on: `l_limit`
// counts every 7 frames up to 12 while y falls 0.25 a frame, the family
// following; below -311 it is set to -312, asks 20 frames and stops there.
TEST(EndingEdges, FighterFourteenOpeningSceneLayerOneFallsToMinus312AfterItsSignal) {
    run_to_scene(14, 0);
    while (!(bg_w.bgw[0].r_no_1 == 3 && gxy[1].disp.pos < -223)) frame(14);
    frame(14);
    const BGW &l1 = bg_w.bgw[1];
    ASSERT_EQ(l1.r_no_1, 3);
    bg_w.bgw[1].r_no_1 = 4;
    s32 y = l1.xy[1].cal;
    ASSERT_GT(y >> 16, -311);
    int reached = 0;
    hold_scene(14, 600, [&](int k) {
        if (!reached) {
            y -= 16384;
            if ((y >> 16) < -311) {
                y = -312 * 65536, reached = k;
                ASSERT_EQ(end_w.timer, 20) << k;
            }
        }
        ASSERT_EQ(l1.xy[1].cal, y) << k;
        ASSERT_EQ(l1.abs_y, y >> 16) << k;
        ASSERT_EQ(l1.l_limit, std::min((reached ? reached : k) / 7, 12)) << k;
    });
    EXPECT_GT(reached, 7 * 12);
}

// Fighter 14's scene 3: nothing until its object moves layer 0 on; then 47
// frames of zoom-in by 1 about (192, 48), fade 3 (no skip while it runs), and
// on its completion the skip allowed again, 10 more frames asked, the white
// panel and a zoom-out by 16; then each frame a zoom-out by 3 and the white
// panel until the scene ends.
TEST(EndingEdges, FighterFourteenSceneThreeZoomsInAndWhitesOutAfterItsObjectsSignal) {
    run_to_scene(14, 3);
    fk_fade_length = 5;
    for (int i = 0; i < 5; i++) frame(14);
    EXPECT_TRUE(fk_named("Frame_Up").empty());
    EXPECT_TRUE(fk_named("Frame_Down").empty());
    bg_w.bgw[0].r_no_1 = 2;
    int begun = fk_frame;
    std::vector<int> no_cut;
    while (end_w.r_no_2 == 3 && fk_frame - begun < 300) {
        frame(14);
        no_cut.push_back(end_no_cut);
    }
    std::vector<FakeCall> ups = fk_named("Frame_Up");
    ASSERT_EQ(ups.size(), 47u);
    for (size_t i = 0; i < ups.size(); i++) {
        EXPECT_EQ(ups[i].frame, begun + 1 + (int)i);
        EXPECT_EQ(ups[i].args, (std::vector<int>{192, 48, 1}));
    }
    std::vector<FakeCall> fades = fk_named("Request_Fade"); // ..., fade 3, scene 4's fade 2
    ASSERT_GE(fades.size(), 2u);
    EXPECT_EQ(fades[fades.size() - 2].args[0], 3);
    EXPECT_EQ(fades[fades.size() - 2].frame, begun + 48);
    EXPECT_EQ(fades.back().frame, begun + 48 + 5 + 11);
    std::vector<FakeCall> downs = fk_named("Frame_Down");
    ASSERT_EQ(downs.size(), 11u);
    int done = downs[0].frame;
    EXPECT_EQ(downs[0].args, (std::vector<int>{192, 48, 16}));
    EXPECT_EQ(done, begun + 48 + 5);
    for (int f = begun + 48; f < done; f++) EXPECT_EQ(no_cut[f - begun - 1], 1) << f;
    for (int i = 1; i <= 10; i++) {
        EXPECT_EQ(downs[i].frame, done + i);
        EXPECT_EQ(downs[i].args, (std::vector<int>{192, 48, 3}));
    }
    for (int f = done; f <= done + 10; f++) {
        EXPECT_EQ(fk_count("overwrite_panel", f), 1) << f;
        EXPECT_EQ(no_cut[f - begun - 1], 0) << f;
    }
    EXPECT_EQ(fk_frame, done + 11); // scene 4's first frame
    EXPECT_EQ(end_w.r_no_2, 4);
}

// Fighter 14's scene 6: the first frame with the objects' signal starts an
// 11-frame wait, then fade 3 (no skip while it runs); on its completion the
// skip is allowed again, 10 more frames are asked and the white panel is
// drawn on every frame to the scene's end.
TEST(EndingEdges, FighterFourteenSceneSixWaitsElevenFramesAfterTheSignalThenWhitesOut) {
    run_to_scene(14, 6);
    fk_fade_length = 5;
    EXPECT_EQ(end_etc_flag, 0);
    size_t fades_before = fk_named("Request_Fade").size();
    for (int i = 0; i < 20; i++) frame(14);
    EXPECT_EQ(fk_named("Request_Fade").size(), fades_before);
    end_etc_flag = 1;
    int seen = fk_frame + 1;
    std::vector<int> no_cut;
    while (end_w.r_no_2 == 6 && fk_frame - seen < 300) {
        frame(14);
        no_cut.push_back(end_no_cut);
    }
    std::vector<FakeCall> fades = fk_named("Request_Fade");
    ASSERT_EQ(fades.size(), fades_before + 2); // fade 3, then scene 7's fade 2
    EXPECT_EQ(fades[fades_before].args[0], 3);
    EXPECT_EQ(fades[fades_before].frame, seen + 11);
    int done = seen + 11 + 5;
    for (int f = seen; f < seen + 11; f++) EXPECT_EQ(no_cut[f - seen], 0) << f;
    for (int f = seen + 11; f < done; f++) {
        EXPECT_EQ(no_cut[f - seen], 1) << f;
        EXPECT_EQ(fk_count("overwrite_panel", f), 0) << f;
    }
    for (int f = done; f <= done + 10; f++) {
        EXPECT_EQ(no_cut[f - seen], 0) << f;
        EXPECT_EQ(fk_count("overwrite_panel", f), 1) << f;
    }
    EXPECT_EQ(fk_frame, done + 11); // scene 7's first frame
    EXPECT_EQ(end_w.r_no_2, 7);
}

// Fighter 14's last scene held past its length: layer 0 climbs 0.1875 a frame
// from 816, the family following, until its whole pixel is 696, then stays;
// layers 1 and 2 climb 0.4375 and 0.375 a frame until layer 0 is there.
TEST(EndingEdges, FighterFourteenLastSceneClimbsTo696AndTheOtherLayersStopWithIt) {
    run_to_scene(14, 7);
    const BGW *l = bg_w.bgw;
    ASSERT_EQ(l[0].xy[1].disp.pos, 816);
    s32 y0 = l[0].xy[1].cal, y1 = l[1].xy[1].cal, y2 = l[2].xy[1].cal;
    int reached = 0;
    hold_scene(14, 700, [&](int k) {
        if (!reached) {
            y0 -= 12288;
            if ((y0 >> 16) <= 696) y0 = 696 << 16, reached = k;
            else y1 -= 28672, y2 -= 24576;
        }
        ASSERT_EQ(l[0].xy[1].cal, y0) << k;
        ASSERT_EQ(l[0].abs_y, y0 >> 16) << k;
        ASSERT_EQ(l[1].xy[1].cal, y1) << k;
        ASSERT_EQ(l[1].abs_y, y1 >> 16) << k;
        ASSERT_EQ(l[2].xy[1].cal, y2) << k;
        ASSERT_EQ(l[2].abs_y, y2 >> 16) << k;
    });
    EXPECT_GT(reached, 420); // longer than the scene's table length
    EXPECT_EQ(end_no_cut, 0); // the white-in's completion allowed the skip again
}

TEST(EndingEdges, FighterFifteenFlipsTheRewriteFrameEveryFrameFromSceneThreesSecond) {
    run_to_scene(15, 3);
    EXPECT_EQ(c_kakikae, 1);
    EXPECT_EQ(c_number, 0);
    u8 last = c_number;
    for (int i = 0; i < 20; i++) {
        frame(15);
        EXPECT_NE(c_number, last);
        last = c_number;
    }
    while (end_w.r_no_2 == 3) frame(15);
    EXPECT_EQ(c_kakikae, 2);
}

TEST(EndingEdges, FighterSixteenSceneSixCyclesItsPictures) {
    run_to_scene(16, 6);
    std::vector<int> xs;
    for (int i = 0; i < 12; i++) {
        frame(16);
        xs.push_back(bg_w.bgw[0].xy[0].disp.pos * 1000 + bg_w.bgw[0].xy[1].disp.pos);
    }
    // holds 1, 2, 2, then back to (768, 256) with a hold of 1
    EXPECT_EQ(xs, (std::vector<int>{256000, 256000, 768000, 768000, 768256, 768256, 256000, 256000, 768000, 768000,
                                    768256, 768256}));
}

// The winner's name entry runs beside the ending: a letter pressed for it
// skips no scene, not even on the frames on which a scene's fade lets the
// skip go again, and not the credits. Without an entry the same presses skip.
TEST(EndingEdges, ARunningNameEntryKeepsTheScenesAndTheCreditsFromBeingSkipped) {
    auto frames_to_end = [](s16 pl, bool entry, bool press) {
        start(pl);
        // The entry begins after the ending; its set-up refuses the skip.
        fk_name_entry = entry;
        if (entry) end_no_cut = 1;
        for (int i = 0; i < 40000; i++) {
            p1sw_1 = p1sw_0;
            p1sw_0 = press && (i & 1) ? 0x10 : 0;
            if (frame(pl)) return fk_frame;
        }
        return -1;
    };
    for (s16 pl = 0; pl < 20; pl++) {
        SCOPED_TRACE(pl);
        int plain = frames_to_end(pl, true, false);
        ASSERT_GT(plain, 0);
        EXPECT_EQ(frames_to_end(pl, true, true), plain);
        EXPECT_EQ(end_no_cut, 1);
        EXPECT_LT(frames_to_end(pl, false, true), plain);
    }
    p1sw_0 = p1sw_1 = 0;
    fk_name_entry = 0;
}

// ---- Determinism --------------------------------------------------------------

std::vector<FakeRegion> ending_state(void) {
    std::vector<FakeRegion> r = {{&end_w, sizeof end_w},     {&end_no_cut, 1},       {&end_scene_no_cut, 1},
                                 {&ending_all_end, 1},
                                 {end_name_cut, 2},          {&end_etc_flag, 1},     {&staff_r_no, 1},
                                 {&name_ptr, sizeof name_ptr}, {&name_timer, sizeof name_timer},
                                 {&roll_rate_t2, sizeof roll_rate_t2}, {&staffroll_end, sizeof staffroll_end},
                                 {&ls_cnt1, sizeof ls_cnt1}, {&e_line_step, sizeof e_line_step}};
    fk_state_regions(r);
    return r;
}

std::string state_bytes(const std::vector<FakeRegion> &regions) {
    std::string b;
    for (const FakeRegion &r : regions) b.append((const char *)r.p, r.n);
    return b;
}

void restore(const std::vector<FakeRegion> &regions, const std::string &bytes) {
    size_t at = 0;
    for (const FakeRegion &r : regions) {
        memcpy(r.p, bytes.data() + at, r.n);
        at += r.n;
    }
}

// Every frame's state and the calls it made, from a restored start.
std::vector<std::string> scripted_run(const std::string &start_state, std::vector<int> skips) {
    std::vector<FakeRegion> regions = ending_state();
    restore(regions, start_state);
    fk_calls.clear();
    fk_frame = 0;
    std::vector<std::string> trace;
    for (int f = 1; f <= 9000 && !ending_all_end; f++) {
        bool skip = std::find(skips.begin(), skips.end(), f) != skips.end();
        p1sw_1 = p1sw_0;
        p1sw_0 = skip ? 0x20 : 0;
        frame(3);
        std::ostringstream calls;
        for (const FakeCall &c : fk_calls) {
            if (c.frame != fk_frame) continue;
            calls << c.name << c.text;
            for (int a : c.args) calls << ' ' << a;
            calls << ';';
        }
        trace.push_back(state_bytes(regions) + calls.str());
    }
    return trace;
}

TEST(EndingDeterminism, AnEndingAndItsCreditsRepeatByteForByteFromARestoredState) {
    start(3);
    std::string start_state = state_bytes(ending_state());
    std::vector<int> a = {200, 901, 1500, 2300, 3000, 3400};
    std::vector<std::string> first = scripted_run(start_state, a);
    std::vector<std::string> other = scripted_run(start_state, {120, 700});
    std::vector<std::string> again = scripted_run(start_state, a);
    EXPECT_NE(first.size(), other.size());
    ASSERT_EQ(first.size(), again.size());
    for (size_t f = 0; f < first.size(); f++) ASSERT_EQ(first[f], again[f]) << "frame " << f + 1;
    EXPECT_EQ(ending_all_end, 1);
}

// ---- Fighter 19's sea ---------------------------------------------------------

TEST(Sea, FiveHundredTwelveStripsShiftedByTheSineAndThePhase) {
    fakes_reset();
    fk_record_quads = true;
    PrioBase[84] = 0.25f;
    Frame_Zoom_X = 2.0f;
    Frame_Zoom_Y = 1.5f;
    ls_cnt1 = 0;
    end_sea_draw();
    ASSERT_EQ(fk_quads.size(), 512u);
    EXPECT_EQ(ls_cnt1, 2);
    struct {
        int n, shift;
    } lines[] = {{0, 0}, {16, 4}, {48, -4}, {32, 0}};
    for (auto l : lines) {
        const FakeQuad &q = fk_quads[l.n];
        EXPECT_EQ(q.tex, 228);
        EXPECT_FLOAT_EQ(q.x[0], (l.shift - 64) * 2.0f) << l.n;
        EXPECT_FLOAT_EQ(q.x[3], (l.shift + 448) * 2.0f) << l.n;
        EXPECT_FLOAT_EQ(q.y[0], (l.n + 32) * 1.5f);
        EXPECT_FLOAT_EQ(q.y[3], (l.n + 33) * 1.5f);
        EXPECT_FLOAT_EQ(q.v[0], l.n / 512.0f);
        EXPECT_FLOAT_EQ(q.v[3], (l.n + 1) / 512.0f);
        EXPECT_FLOAT_EQ(q.u[3], 1.0f);
        EXPECT_FLOAT_EQ(q.z, 0.25f);
        EXPECT_EQ(q.col, 0xffffffffu);
    }
    std::vector<FakeCall> list = fk_named("ppgSetupCurrentDataList");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].args[0], 1);
}

TEST(Sea, NoDrawingPassDrawsNothingButThePhaseMoves) {
    fakes_reset();
    fk_record_quads = true;
    No_Trans = 1;
    ls_cnt1 = 510;
    end_sea_draw();
    EXPECT_TRUE(fk_quads.empty());
    EXPECT_EQ(ls_cnt1, 0);
}

// ---- Tables -------------------------------------------------------------------

TEST(EndingTables, BackgroundDataByFighter) {
    const u8 *prio = (const u8 *)&ending_priority;
    EXPECT_EQ((std::vector<int>{prio[0], prio[1], prio[2], prio[3]}), (std::vector<int>{84, 94, 104, 114}));
    int textured = 0;
    for (int f = 0; f < 20; f++) {
        EXPECT_EQ(bgtex_ending_file[f], 59 + f);
        // A background's file is no texture group's (the groups of the ending
        // pictures lie just before the backgrounds).
        for (int g = 0; g < TEXGRP_DESCS; g++) EXPECT_NE(texgrpdat[g].apfn, bgtex_ending_file[f]) << f << " " << g;
        EXPECT_LE(end_use_real_scr[f], end_use_scr[f]);
        textured += end_use_real_scr[f];
        for (int l = 0; l < 3; l++) EXPECT_EQ(ending_map_tbl[f][l] != NULL, l < end_use_real_scr[f]) << f << " " << l;
        for (int w = 0; w < 6; w++) EXPECT_EQ(bgtex_ending_gbix[f][w], 0u);
        if (edrw_num[f][0] < 0) continue;
        for (int r = 0; r < edrw_num[f][1]; r++) {
            const s16 *script = (const s16 *)edrw_data_tbl[edrw_num[f][0] + r][2];
            EXPECT_EQ(script[1], (s16)edrw_data_tbl[edrw_num[f][0] + r][1]);
            EXPECT_EQ(script[2], -1);
        }
    }
    EXPECT_EQ(textured, 32);
    EXPECT_EQ(edrw_num[2][1] + edrw_num[6][1] + edrw_num[10][1], 40);
    EXPECT_EQ(ending_map_tbl[20][0], razmu_nosekae_map1);
    for (int r = 0; r < 20; r++) {
        const s16 *g = (const s16 *)gedrw_data_tbl[r][1];
        for (int i = 0; i <= 6; i++) EXPECT_EQ(g[i], (s16)gedrw_data_tbl[r][0]);
    }
    EXPECT_EQ(end_0_1_time[0], 360);
    EXPECT_EQ(end_5_pos[11][0], 256);
    EXPECT_EQ(end_5_pos[12][1], 768);
}

TEST(EndingTables, CreditsListOfOurOwn) {
    const char *drawn = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?;:'`,._ ";
    int question = 0, grave = 0, total = 0;
    ASSERT_GE(kse_staff_rows, 24);
    for (int r = 0; r < kse_staff_rows - 1; r++) {
        const StaffRow &row = kse_staff[r];
        ASSERT_NE(row.name, nullptr) << r;
        EXPECT_NE(row.name[0], '#') << r;
        for (const char *p = row.name; *p; p++) EXPECT_NE(strchr(drawn, *p), nullptr) << row.name;
        question += row.name[0] == '?';
        grave += row.name[0] == '`';
        if (row.next > 0) total += row.next;
    }
    EXPECT_EQ(kse_staff[kse_staff_rows - 1].name, nullptr);
    EXPECT_EQ(kse_staff[kse_staff_rows - 1].next, 256);
    EXPECT_EQ(kse_staff[kse_staff_rows - 2].name[0], '?'); // near the end
    EXPECT_EQ(question, 1);
    EXPECT_EQ(grave, 1);
    EXPECT_NEAR(total, 9600, 600);
    EXPECT_STREQ(kse_staff[0].name, "KESTRUNE: EMBERFALL");
}

} // namespace
