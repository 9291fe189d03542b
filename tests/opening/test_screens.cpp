// The maker-logo and warning screens, Put_char and TexRelease, over recording
// fakes: frame timelines, texture counts bounded by the container, the load
// failures and the release of each group.
#include <gtest/gtest.h>

#include "Game.h"
#include "MORLOGO.h"
#include "OPENING.h"
#include "PAUSE.h"
#include "TITLE.h"
#include "seqs.h"
#include "texcash.h"
#include "host/ks_system.h"
#include "screen_fakes.h"

namespace {

class Screens : public ::testing::Test {
  protected:
    void SetUp() override { screen_fakes_reset(); }
};

// Runs the logo until it reports its end; the frame (from 1) it did, or 0.
int run_logo(int limit = 2000) {
    for (int f = 1; f <= limit; f++) {
        sf_frame = f;
        if (MORVAN_Logo()) return f;
    }
    return 0;
}

int frame_of(const std::string &name, int nth = 0) {
    std::vector<ScreenCall> c = sf_named(name);
    return (size_t)nth < c.size() ? c[(size_t)nth].frame : -1;
}

// Palette banks selected on each frame of texture 600, -1 on a frame that
// selects none.
std::vector<int> banks_between(int from, int to) {
    std::vector<int> out;
    for (int f = from; f <= to; f++) {
        int bank = -1;
        for (const ScreenCall &c : sf_named("bank"))
            if (c.frame == f) bank = atoi(c.text.substr(c.text.find(',') + 1).c_str());
        out.push_back(bank);
    }
    return out;
}

TEST_F(Screens, LogoTimelineFromTheQueueClearingToTheRelease) {
    sf_queue_clear_on = 4;  // steps 0 and 1 take frames 1 and 2; frame 6 sees it clear
    int end = run_logo();
    const int clear = 6;
    // Frame 1: input cleared, select jingles and objects made sure of.
    EXPECT_EQ(frame_of("xb_ResetInputState"), 1);
    EXPECT_EQ(frame_of("checkAdxFileLoaded"), 1);
    EXPECT_EQ(frame_of("checkSelObjFileLoaded"), 1);
    EXPECT_EQ(sf_named("xb_ResetInputState").size(), 1u);
    // Frame 2: music 67 readied, the logo loaded, entry 22 queued for side 2.
    EXPECT_EQ(frame_of("Standby_BGM 67"), 2);
    EXPECT_EQ(frame_of("load 80,2,1"), 2);
    EXPECT_EQ(frame_of("Push_LDREQ_Queue_Direct 22,2"), 2);
    // 10 frames of wait, then the music and the build-up.
    EXPECT_EQ(frame_of("Go_BGM"), clear + 10);
    std::vector<int> want;
    for (int i = 0; i < 61; i++) want.push_back(i / 2);
    want.push_back(-1);  // the bank 30 frame drawn once more
    EXPECT_EQ(banks_between(clear + 11, clear + 72), want);
    EXPECT_EQ(frame_of("Push_LDREQ_Queue_Direct 23,2"), clear + 72);
    // 43 frames of fade-in with bank 31, the last queuing entry 24.
    std::vector<ScreenCall> in = sf_named("FadeIn");
    ASSERT_EQ(in.size(), 43u);
    EXPECT_EQ(in.front().frame, clear + 73);
    EXPECT_EQ(in.front().text, "FadeIn 1,6,1");
    EXPECT_EQ(frame_of("Push_LDREQ_Queue_Direct 24,2"), clear + 115);
    EXPECT_EQ(banks_between(clear + 73, clear + 73), std::vector<int>{31});
    // 256 of hold, 43 of fade-out, the release frame.
    std::vector<ScreenCall> out = sf_named("FadeOut");
    ASSERT_EQ(out.size(), 43u);
    EXPECT_EQ(out.front().frame, clear + 115 + 256 + 1);
    EXPECT_EQ(end, clear + 10 + 61 + 1 + 43 + 256 + 43 + 1);
    EXPECT_EQ(frame_of("ppgReleaseTextureHandle -1"), end);
    EXPECT_EQ(frame_of("ppgReleasePaletteHandle -1"), end);
    EXPECT_EQ(Next_Demo, 1);
    // Every queued load was for side 2, and only these three.
    EXPECT_EQ(sf_named("Push_LDREQ_Queue_Direct").size(), 3u);
    // Each drawing frame draws two quads of texture 600.
    for (const ScreenQuad &q : sf_quads) EXPECT_EQ(q.tex, 600);
    EXPECT_EQ(sf_quads.size(), 2u * (61 + 1 + 43 + 256 + 43));
}

TEST_F(Screens, LogoFirstPictureAndSecondPictureGeometry) {
    D_No[1] = 4;
    op_timer0 = 0;
    sf_frame = 1;
    MORVAN_Logo();
    ASSERT_EQ(sf_quads.size(), 2u);
    // morlogo00 at (-16, 80): rows at x 0 and 192.
    EXPECT_FLOAT_EQ(sf_quads[0].x[0], -16);
    EXPECT_FLOAT_EQ(sf_quads[0].x[1], 176);
    EXPECT_FLOAT_EQ(sf_quads[0].y[0], 80);
    EXPECT_FLOAT_EQ(sf_quads[0].y[2], 144);
    EXPECT_FLOAT_EQ(sf_quads[0].u[0], 0.25f);
    EXPECT_FLOAT_EQ(sf_quads[1].x[0], 176);
    EXPECT_FLOAT_EQ(sf_quads[1].x[1], 432);
    EXPECT_FLOAT_EQ(sf_quads[1].z, PrioBase[9]);
    sf_quads.clear();
    EXPECT_EQ(MORLOGO_Move(1), 0);
    ASSERT_EQ(sf_quads.size(), 2u);
    EXPECT_FLOAT_EQ(sf_quads[0].x[0], 48);
    EXPECT_FLOAT_EQ(sf_quads[1].x[0], 304);
    EXPECT_FLOAT_EQ(sf_quads[1].x[1], 368);
    EXPECT_FLOAT_EQ(sf_quads[1].v[2], 0.5f);
}

TEST_F(Screens, PauseCutsTheBuildUpShortAtOnce) {
    D_No[1] = 4;
    op_timer0 = 0;
    Game_pause = 1;
    sf_frame = 1;
    MORVAN_Logo();
    EXPECT_EQ(D_No[1], 5);
    EXPECT_EQ(op_timer0, 0);
    EXPECT_TRUE(sf_named("bank").empty());
    EXPECT_EQ(frame_of("Push_LDREQ_Queue_Direct 23,2"), 1);
    EXPECT_EQ(sf_quads.size(), 2u);
}

TEST_F(Screens, UndrawnPassesDrawNothingButCountersRun) {
    int drawn = run_logo();
    screen_fakes_reset();
    No_Trans = 1;
    EXPECT_EQ(run_logo(), drawn);
    EXPECT_TRUE(sf_quads.empty());
    EXPECT_EQ(sf_named("FadeIn").size(), 43u);
}

TEST_F(Screens, WarningReturnsOneOnItsSecondCallReleasingGroup590) {
    for (int country : {0, 1, 3}) {
        SCOPED_TRACE(country);
        screen_fakes_reset();
        Country = (uint8_t)country;
        Warning_Init();
        EXPECT_EQ(sf_named("load").at(0).text, country == 3 ? "load 18,2,1" : "load 17,2,1");
        EXPECT_EQ(sf_named("ppgSetupPalChunk").size(), 2u);
        EXPECT_EQ(sf_named("ppgSetupPalChunk").at(1).text, "ppgSetupPalChunk 0,1");
        EXPECT_EQ(sf_named("ppgSetupTexChunk_1st").at(0).text, "ppgSetupTexChunk_1st 590,4");
        EXPECT_EQ(sf_named("ppgSetupTexChunk_3rd").size(), 4u);
        EXPECT_EQ(sf_named("ppgSetupTexChunk_3rd").at(3).text, "ppgSetupTexChunk_3rd 593,1");
        sf_calls.clear();
        EXPECT_EQ(Warning(), 0);
        EXPECT_TRUE(sf_named("ppgReleaseTextureHandle").empty());
        EXPECT_EQ(Warning(), 1);
        EXPECT_EQ(sf_named("ppgReleaseTextureHandle").size(), 1u);
        EXPECT_EQ(sf_named("ppgReleasePaletteHandle").size(), 2u);
        EXPECT_TRUE(sf_quads.empty());
        EXPECT_EQ(Warning(), 0);  // a later boot starts over
    }
}

// Picture files come from the user's disc: a container with fewer textures
// than the screen has sets up only those it holds.
TEST_F(Screens, TextureCountsAreBoundedByTheContainer) {
    sf_container_textures = 2;
    Warning_Init();
    EXPECT_EQ(sf_named("ppgSetupTexChunk_2nd").size(), 2u);
    sf_calls.clear();
    sf_container_textures = 9;
    MORLOGO_Init();
    EXPECT_EQ(sf_named("ppgSetupTexChunk_2nd").size(), 1u);
    EXPECT_EQ(sf_named("ppgSetupTexChunk_2nd").at(0).text, "ppgSetupTexChunk_2nd 600");
}

TEST_F(Screens, LoadFailuresStopWithTheirLines) {
    sf_load_size = 0;
    EXPECT_EXIT(MORLOGO_Init(), ::testing::ExitedWithCode(3), "ロゴのテクスチャが読み込めませんでした。\nstopped: ");
    EXPECT_EXIT(Warning_Init(), ::testing::ExitedWithCode(3),
                "警告文のテクスチャが読み込めませんでした。\nstopped: ");
}

TEST_F(Screens, PutCharTruncatesOffsetsScalesAndZooms) {
    static const SpriteRow table[] = {
        {1 / 1024.0f, 2 / 1024.0f, 769 / 1024.0f, 770 / 1024.0f, -192, -96, 384, 192},
        {0, 0, 1, 1, -10.7f, 3.9f, 20.5f, 8},
        {-1.0f, 0, 0, 0, 0, 0, 0, 0},
    };
    Frame_Zoom_X = 2, Frame_Zoom_Y = 1.5f;
    Put_char(table, 601, 2, 192, 96, 1.0f, 1.0f);
    ASSERT_EQ(sf_quads.size(), 2u);
    const ScreenQuad &a = sf_quads[0];
    EXPECT_FLOAT_EQ(a.x[0], 0);
    EXPECT_FLOAT_EQ(a.y[0], 0);
    EXPECT_FLOAT_EQ(a.x[3], 768);
    EXPECT_FLOAT_EQ(a.y[3], 288);
    EXPECT_FLOAT_EQ(a.u[0], 1 / 1024.0f);
    EXPECT_FLOAT_EQ(a.v[3], 770 / 1024.0f);
    EXPECT_FLOAT_EQ(a.z, PrioBase[2]);
    EXPECT_EQ(a.col, 0xFFFFFFFFu);
    EXPECT_EQ(a.tex, 601);
    // Offsets and sizes are truncated before the scale.
    const ScreenQuad &b = sf_quads[1];
    EXPECT_FLOAT_EQ(b.x[0], (192 - 10) * 2.0f);
    EXPECT_FLOAT_EQ(b.x[1], (192 - 10 + 20) * 2.0f);
    EXPECT_FLOAT_EQ(b.y[0], (96 + 3) * 1.5f);
    sf_quads.clear();
    Frame_Zoom_X = Frame_Zoom_Y = 1;
    Put_char(table, 601, 2, 0, 0, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(sf_quads[0].x[0], -96);
    EXPECT_FLOAT_EQ(sf_quads[0].y[3], 192);
    sf_quads.clear();
    No_Trans = 1;
    Put_char(table, 601, 2, 192, 96, 1.0f, 1.0f);
    EXPECT_TRUE(sf_quads.empty());
}

TEST_F(Screens, TexReleaseByGroup) {
    struct {
        u32 group;
        size_t textures, palettes;
    } cases[] = {{590, 1, 2}, {600, 1, 1}, {601, 1, 0}, {7, 0, 0}, {602, 0, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.group);
        sf_calls.clear();
        title_tex_flag = 1;
        TexRelease(c.group);
        EXPECT_EQ(sf_named("ppgReleaseTextureHandle -1").size(), c.textures);
        EXPECT_EQ(sf_named("ppgReleasePaletteHandle -1").size(), c.palettes);
        EXPECT_EQ(title_tex_flag, c.group == 601 ? 0 : 1);
    }
}

}  // namespace
