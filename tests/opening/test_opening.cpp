// The opening driver over recording fakes: start-up, the clock and beat
// marks, the cuts from scene to scene, the end and hand-over to the title,
// undrawn passes, the picture set-up and the layers' families.
#include <gtest/gtest.h>

#include "Game.h"
#include "OPENING.h"
#include "TITLE.h"
#include "bg.h"
#include "opening_fakes.h"
#include "screen_fakes.h"

namespace {

class Opening : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_fakes_reset();
        opening_fakes_reset();
    }
};

// Runs opening_demo from its first call; frame 1 is the set-up, frame 2 the
// first start-up frame. Stops after the frame the opening passes to the title.
int run_opening(int limit = 3000, bool undrawn_every_other = false) {
    for (int f = 1; f <= limit; f++) {
        sf_frame = f;
        No_Trans = undrawn_every_other && (f % 2 == 0);
        opening_demo();
        if (D_No[3] == 2) return f;
    }
    return 0;
}

int frame_of(const std::string &name, int nth = 0) {
    std::vector<ScreenCall> c = sf_named(name);
    return (size_t)nth < c.size() ? c[(size_t)nth].frame : -1;
}

// The first frame each scene runs on, by scene.
std::vector<int> scene_starts() {
    std::vector<int> out(17, -1);
    for (const SceneFrame &s : of_scenes)
        if (out[(size_t)s.scene] < 0) out[(size_t)s.scene] = s.frame;
    return out;
}

TEST_F(Opening, StartUpTakesElevenFramesThenScenesBeginAtClockThree) {
    run_opening(40);
    // Frame 1 readies the pictures, frames 2-12 are the start-up.
    EXPECT_EQ(frame_of("make_texcash_work 9"), 1);
    EXPECT_EQ(frame_of("mlt_obj_melt2 9,35904"), 1);
    EXPECT_EQ(frame_of("Zoom_Value_Set 64"), 1);
    EXPECT_EQ(frame_of("Family_Init"), 2);
    EXPECT_EQ(frame_of("Bg_Off_W 15"), 3);
    EXPECT_EQ(bg_w.pos_offset, 192);
    EXPECT_EQ(bg_w.scno, 3);
    EXPECT_EQ(base_y_pos, 40);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(bg_w.bgw[i].fam_no, i);
        EXPECT_EQ(op_w.bgw[i].bg_no, i);
    }
    // Layer 0's screen held at (320, 512) from the second start-up frame on
    // (the families copy the real position after it each frame).
    for (int f = 3; f <= 12; f++) {
        bool placed = false;
        for (const ScreenCall &c : sf_named("Scrn_Move_Set 0,320,512")) placed |= c.frame == f;
        EXPECT_EQ(placed, f <= 11) << "frame " << f;
    }
    ASSERT_FALSE(of_scenes.empty());
    EXPECT_EQ(of_scenes[0].frame, 13);
    EXPECT_EQ(of_scenes[0].clock, 3);
    EXPECT_EQ(of_scenes[0].mark, 0);
    EXPECT_EQ(frame_of("Go_BGM"), 13);
    // The first beat mark a frame later, at clock 4; Game_timer counts from
    // the first scene frame.
    EXPECT_EQ(of_scenes[2].clock, 4);
    EXPECT_EQ(of_scenes[2].mark, 101);
    EXPECT_EQ(Game_timer, 40 - 12);
}

TEST_F(Opening, CutsFallOnTheBarsFirstBeatsOneFrameEarlyFromSceneSeven) {
    run_opening();
    std::vector<int> starts = scene_starts();
    const int first = 13;  // the first scene frame
    auto scene_frame = [&](int s) { return starts[(size_t)s] - first + 1; };
    EXPECT_EQ(scene_frame(0), 1);
    EXPECT_EQ(scene_frame(1), 1);
    EXPECT_EQ(scene_frame(2), 122);
    EXPECT_EQ(scene_frame(7), 725);
    EXPECT_EQ(scene_frame(8), 844);
    EXPECT_EQ(scene_frame(16), 1801);
    // Every scene from 2 on starts on the frame its bar's first beat is
    // taken, with its first step.
    for (int s = 2; s <= 16; s++) {
        const SceneFrame *first_of = nullptr;
        for (const SceneFrame &f : of_scenes)
            if (f.scene == s) { first_of = &f; break; }
        ASSERT_NE(first_of, nullptr);
        EXPECT_EQ(first_of->mark, 100 + s) << "scene " << s;
        EXPECT_EQ(first_of->step, 0) << "scene " << s;
    }
    // Scenes follow each other in order, one routine a frame.
    for (size_t i = 2; i < of_scenes.size(); i++) {
        EXPECT_EQ(of_scenes[i].frame, of_scenes[i - 1].frame + 1);
        EXPECT_GE(of_scenes[i].scene, of_scenes[i - 1].scene);
    }
}

TEST_F(Opening, EndReleasesTheOpeningAndLoadsTheTitle132FramesAfterTheLastCut) {
    int end = run_opening();
    int cut = scene_starts()[16];
    EXPECT_EQ(end, cut + 131);
    EXPECT_EQ(op_end_flag, 1);
    EXPECT_EQ(D_No[3], 2);
    for (const char *name : {"reset_dma_group 35904", "purge_texcash_work 9", "TexRelease_OP", "load 83,2,1"}) {
        EXPECT_EQ(frame_of(name), end) << name;
        EXPECT_EQ(sf_named(name).size(), 1u) << name;
    }
    EXPECT_EQ(sf_named("FadeInit").back().frame, end);
    // A further call does nothing of the opening (the title's steps follow).
    size_t scenes = of_scenes.size();
    sf_frame = end + 1;
    opening_demo();
    EXPECT_EQ(of_scenes.size(), scenes);
}

TEST_F(Opening, TitleFadesInWhiteZoomsOutToItsSizeAndHolds) {
    int end = run_opening();
    ASSERT_GT(end, 0);
    EXPECT_EQ(title_tex_flag, 1);
    int done = 0;
    for (int f = end + 1; f <= end + 400 && !done; f++) {
        sf_frame = f;
        if (opening_demo()) done = f;
    }
    // 64 frames of fade-in by 4, 300 held, then 1.
    EXPECT_EQ(frame_of("FadeIn 0,4,1", 63), end + 64);
    EXPECT_EQ(sf_named("FadeIn").size(), 64u);
    EXPECT_EQ(done, end + 365);
    // Zoomed in by 19 about (192, 112) at once, held 10 frames, 19 out.
    EXPECT_EQ(frame_of("Frame_Up 192,112,19"), end + 1);
    std::vector<ScreenCall> out = sf_named("Frame_Down 192,112,1");
    ASSERT_EQ(out.size(), 19u);
    EXPECT_EQ(out.front().frame, end + 12);
    EXPECT_EQ(out.back().frame, end + 30);
    EXPECT_EQ(sf_named("Zoom_Value_Set 64").back().frame, end + 64);
    // The copyright line and the still title on every hold frame.
    std::vector<ScreenCall> line = sf_named("Disp_Copyright");
    ASSERT_EQ(line.size(), 301u);
    EXPECT_EQ(line.front().frame, end + 65);
    // The title is drawn once a frame, texture 601, from the opening's end.
    size_t title_quads = 0;
    for (const ScreenQuad &q : sf_quads) title_quads += q.tex == 601;
    EXPECT_EQ(title_quads, (size_t)(done - end));
}

TEST_F(Opening, TitleLoadsItsCountrysFileAndStopsWithoutData) {
    struct Case { int country, file; } cases[] = {{0, 83}, {1, 84}, {2, 84}, {3, 83}};
    for (const Case &c : cases) {
        SetUp();
        Country = (uint8_t)c.country;
        op_w.r_no_0 = 3;
        TITLE_Init();
        EXPECT_EQ(frame_of("load " + std::to_string(c.file) + ",2,1"), 0) << c.country;
        EXPECT_EQ(frame_of("ppgSetupTexChunk_2nd 601"), 0);
        EXPECT_EQ(sf_named("ppgSetupTexChunk_2nd").size(), 1u);
        EXPECT_EQ(frame_of("Push_ramcnt_key 7"), 0);
        EXPECT_EQ(title_tex_flag, 1);
        EXPECT_EQ(D_0032F858, 1);
        EXPECT_EQ(op_w.r_no_0, 0);
    }
    sf_load_size = 0;
    EXPECT_EXIT(TITLE_Init(), ::testing::ExitedWithCode(3),
                "メインタイトルのテクスチャが読み込めませんでした。\nstopped: ");
}

// The attract title from its first call: 20 frames after the queue clears
// the opening begins; after the title's hold 40 more frames, the wipe, and
// 1 on the third frame after the wipe is done, with 601 released then.
TEST_F(Opening, AttractTitleWaitsForTheQueueThenRunsTheOpeningAndWipes) {
    sf_queue_clear_on = 5;
    int done = 0;
    std::vector<int> loaded(1, 0);
    for (int f = 1; f <= 4000 && !done; f++) {
        sf_frame = f;
        if (Title()) done = f;
        loaded.push_back(title_tex_flag);
    }
    ASSERT_GT(done, 0);
    // The title is in memory from the opening's end to the last frame.
    int load = frame_of("load 83,2,1");
    for (int f = 1; f <= done; f++) EXPECT_EQ(loaded[(size_t)f], f >= load && f < done) << "frame " << f;
    EXPECT_EQ(frame_of("Standby_BGM 52"), 5);
    EXPECT_EQ(sf_named("Standby_BGM").size(), 1u);
    EXPECT_EQ(frame_of("make_texcash_work 9"), 5 + 21);  // the opening's first call
    // 300 frames of the held title, 40 more, then the wipe over the title.
    int start = frame_of("Switch_Screen_Init");
    EXPECT_EQ(start, sf_named("Disp_Copyright").front().frame + 340);
    EXPECT_EQ(sf_named("Disp_Copyright").back().frame, start + 10);
    std::vector<ScreenCall> wipe = sf_named("Switch_Screen 1");
    ASSERT_EQ(wipe.size(), 10u + 1 + 2);
    EXPECT_EQ(wipe[9].frame, start + 10);  // reported done on its 10th call
    EXPECT_EQ(done, wipe[9].frame + 3);
    EXPECT_EQ(Cover_Timer, 20);
    EXPECT_EQ(frame_of("ppgReleaseTextureHandle"), done);
    for (const ScreenCall &c : sf_named("njSetBackColor")) EXPECT_EQ(c.text, "njSetBackColor 0,0,0");
    EXPECT_EQ(sf_named("njSetBackColor").size(), (size_t)done);
}

// The still title when a game starts: 0 on 31 calls and 1 from the 32nd,
// loading only when the title is not in memory, the music stopped and the
// notice drawn every frame, the title from the second frame on.
TEST_F(Opening, TitleAtADashShowsTheStillTitleAndLoadsItOnlyWhenGone) {
    for (int loaded : {0, 1}) {
        SetUp();
        title_tex_flag = (s16)loaded;
        for (int f = 1; f <= 40; f++) {
            sf_frame = f;
            EXPECT_EQ(Title_At_a_Dash(), f >= 32 ? 1 : 0) << "frame " << f;
        }
        EXPECT_EQ(sf_named("load").size(), loaded ? 0u : 1u);
        if (!loaded) {
            EXPECT_EQ(frame_of("load 83,2,1"), 1);
        }
        EXPECT_EQ(sf_named("BGM_Stop").size(), 40u);
        EXPECT_EQ(sf_named("Disp_Copyright").size(), 40u);
        ASSERT_EQ(sf_quads.size(), 39u);
        EXPECT_EQ(sf_quads[0].tex, 601);
        EXPECT_EQ(frame_of("ppgSetupCurrentDataList"), 2);
    }
}

TEST_F(Opening, AMarkAlreadyCurrentOrRepeatingDoesNotChangeTheScene) {
    op_w.r_no_0 = 1;
    op_w.r_no_1 = 5;
    op_w.r_no_2 = 3;
    // Scene 5's own end mark is already current when the frame starts.
    gSeqStatus = 106;
    op_sound_status = 106;
    music_scene = 100;
    op_plmove_timer = 0;
    for (int f = 0; f < 20; f++) opening_move();
    EXPECT_EQ(op_w.r_no_1, 5);
    EXPECT_EQ(op_w.r_no_2, 3);
    EXPECT_EQ(op_plmove_timer, 20);
    // Beats 2-16 of the next bar pass without a change; its first beat cuts.
    music_scene = 65;  // bar 5, beat 2: marks 2-16 again, then bar 6
    op_plmove_timer = (s16)(sound_time_tbl[65] - 1);
    int changes = 0;
    for (int f = 0; f < 200 && music_scene <= 80; f++) {
        s8 before = op_w.r_no_1;
        opening_move();
        if (op_w.r_no_1 != before) {
            changes++;
            EXPECT_EQ(gSeqStatus, 106);
            EXPECT_EQ(op_w.r_no_2, 1);  // step 0 ran on the cut frame
        }
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(op_w.r_no_1, 6);
}

TEST_F(Opening, UndrawnPassesKeepClockMarksAndScenesAndDrawNothing) {
    int end_a = run_opening();
    std::vector<SceneFrame> drawn = of_scenes;
    size_t draws_a = sf_named("OPBG_Trans").size();
    SetUp();
    int end_b = run_opening(3000, true);
    EXPECT_EQ(end_a, end_b);
    ASSERT_EQ(drawn.size(), of_scenes.size());
    for (size_t i = 0; i < drawn.size(); i++) {
        EXPECT_EQ(drawn[i].scene, of_scenes[i].scene);
        EXPECT_EQ(drawn[i].clock, of_scenes[i].clock);
        EXPECT_EQ(drawn[i].mark, of_scenes[i].mark);
    }
    EXPECT_EQ(draws_a, (size_t)end_a - 1);
    for (const ScreenCall &c : sf_named("OPBG_Trans")) EXPECT_EQ(c.frame % 2, 1) << c.frame;
}

TEST_F(Opening, PicturesMissingStopTheProgram) {
    of_picture_key = 0;
    EXPECT_EXIT(OPBG_Init(), ::testing::ExitedWithCode(3),
                "オープニングデモテクスチャが読み込まれていません。\nstopped: ");
}

TEST_F(Opening, TexturesSetUpAreBoundedByTheContainer) {
    struct Case { int in_file, expected; } cases[] = {{5, 5}, {91, 91}, {200, 91}, {0, 0}};
    for (const Case &c : cases) {
        SetUp();
        sf_container_textures = c.in_file;
        OPBG_Init();
        EXPECT_EQ(frame_of("ppgSetupTexChunk_1st 602,91"), 0);
        std::vector<ScreenCall> second = sf_named("ppgSetupTexChunk_2nd");
        ASSERT_EQ((int)second.size(), c.expected) << c.in_file;
        if (c.expected) {
            EXPECT_EQ(second.back().text, "ppgSetupTexChunk_2nd " + std::to_string(601 + c.expected));
        }
        EXPECT_EQ((int)sf_named("ppgSetupTexChunk_3rd").size(), c.expected);
        EXPECT_EQ(frame_of("Search_ramcnt_type 29"), 0);
    }
}

// The pans stop on the layers' limits, which the endings' scenes count
// down; an opening after an ending starts from 0 as the first one does.
TEST_F(Opening, StartUpForgetsTheLayerLimitsAnEndingLeft) {
    for (int i = 0; i < 3; i++) bg_w.bgw[i].l_limit = bg_w.bgw[i].r_limit = 300;
    run_opening(3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(bg_w.bgw[i].l_limit, 0) << i;
        EXPECT_EQ(bg_w.bgw[i].r_limit, 0) << i;
    }
}

TEST_F(Opening, InitClearsTheWorkButKeepsCellTints) {
    op_w.r_no_1 = 4;
    op_w.index = 50;
    op_w.mv_ctr = 9;
    for (int l = 0; l < 3; l++) {
        op_w.bgw[l].r_no_0 = 2;
        op_w.bgw[l].blk_no = 33;
        op_w.bgw[l].map[1][2] = {634, 1, 3, 1, 0xFF000000u};
    }
    opening_init();
    EXPECT_EQ(op_w.r_no_1, 0);
    EXPECT_EQ(op_w.index, 0);
    EXPECT_EQ(op_w.mv_ctr, 0);
    const int prio[3] = {75, 80, 85};
    for (int l = 0; l < 3; l++) {
        const OPTW_Small &c = op_w.bgw[l].map[1][2];
        EXPECT_EQ(op_w.bgw[l].r_no_0, 0);
        EXPECT_EQ(op_w.bgw[l].blk_no, 0);
        EXPECT_EQ(op_w.bgw[l].prio, prio[l]);
        EXPECT_EQ(c.g_no, 0u);
        EXPECT_EQ(c.trans, 0);
        EXPECT_EQ(c.hv, 0);
        EXPECT_EQ(c.ok, 0);
        EXPECT_EQ(c.col, 0xFF000000u);
    }
}

TEST_F(Opening, FamiliesFollowTheLayersMirroredAboutTheCameraOffset) {
    bg_w.pos_offset = 192;
    for (int n = 0; n < 7; n++) {
        bg_w.bgw[n].wxy[0].disp.pos = (s16)(500 + n);
        bg_w.bgw[n].xy[0].disp.pos = -1;
        bg_w.bgw[n].xy[1].disp.pos = (s16)(1030 + n);
    }
    Bg_Family_Set_op();
    for (int n : {0, 1, 2, 3}) {
        EXPECT_EQ(bg_w.bgw[n].xy[0].disp.pos, 500 + n);
        int y = 1030 + n;
        EXPECT_EQ(frame_of("Scrn_Move_Set " + std::to_string(n) + "," + std::to_string(308 + n) + "," +
                           std::to_string(y)), 0);
        EXPECT_EQ(frame_of("Family_Set_W " + std::to_string(n + 1) + "," + std::to_string(192 - 500 - n) + "," +
                           std::to_string(768 - (y & 1023))), 0);
    }
    // Layer 5 positions family 6 without taking its work x over; layer 4 is
    // left alone.
    EXPECT_EQ(bg_w.bgw[5].xy[0].disp.pos, -1);
    EXPECT_EQ(bg_w.bgw[4].xy[0].disp.pos, -1);
    EXPECT_EQ(frame_of("Family_Set_W 6,-313,757"), 0);
    EXPECT_EQ(frame_of("Scrn_Move_Set 5,313,1035"), 0);
    EXPECT_EQ(sf_named("Family_Set_W").size(), 5u);
}

TEST_F(Opening, BeatTablesFollowTheirRules) {
    for (int k = 0; k < 256; k++) {
        if (k) {
            EXPECT_GT(sound_time_tbl[k], sound_time_tbl[k - 1]) << k;
        }
        EXPECT_EQ(sound_trg_tbl[k], k % 16 == 0 ? 101 + k / 16 : k % 16 + 1) << k;
    }
    EXPECT_EQ(sound_time_tbl[0], 4);
    EXPECT_EQ(sound_time_tbl[255], 1917);
    EXPECT_EQ(sound_time_tbl[256], -1);
    EXPECT_EQ(sound_trg_tbl[256], -1);
    // Bar 12's uneven beats.
    EXPECT_EQ(sound_time_tbl[176 + 5], 1362);
    EXPECT_EQ(sound_time_tbl[176 + 8], 1385);
    for (int s = 0; s < 16; s++) EXPECT_EQ(op_change_sound_tbl[s], 101 + s);
    EXPECT_EQ(op_change_sound_tbl[16], 117);
}

}  // namespace
