// The stage programs through the driver: stage 0's opening pan, stage 9's
// descent and winner rise, the bonus stages, and the stage objects each
// program creates; over the stage fakes plus recording stage objects.
#include <gtest/gtest.h>
#include <string.h>

#include "Game.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "appear.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "bg_sub.h"
#include "sc_fakes.h"
#include "fixtures/ks_fix_ppg.h"

// ---- Recording neighbours of the programs -------------------------------------------

s16 Appear_end;
// One entry for each side, indexed from 0. The tests write these to play the part of the entrance
// code, and SetUp clears them.
s8 Appear_free[2], Appear_hv[2];
s8 Player_id;
// What vosk_appear_check() answers: with 0 stage 0 makes its opening pan, with 1, the value SetUp
// restores, it goes straight to following.
static s32 s_vosk = 1;
s32 vosk_appear_check(void) { return s_vosk; }
void make_texcash_work(s16 ix) { g_sc_calls.push_back("make_texcash_work " + std::to_string(ix)); }
void sync_fam_set3(s16 my_fam) { g_sc_calls.push_back("sync " + std::to_string(my_fam)); }

// The comma expression records the call and then returns 0. The number is pasted into the function
// name, so I4 or L2 work as well as digits.
#define EFFECT0(n) \
    s32 effect_##n##_init(void) { return g_sc_calls.push_back("effect " #n), 0; }
#define EFFECT1(n) \
    s32 effect_##n##_init(s16 a) { return g_sc_calls.push_back("effect " #n " " + std::to_string(a)), 0; }
// EFFECT1 is for creators with an argument, which is recorded after the number, as in "effect 44
// 7". Effect 35 takes two arguments and is written out below.
EFFECT0(05) EFFECT0(06) EFFECT0(07) EFFECT0(11) EFFECT1(12) EFFECT0(19) EFFECT1(21) EFFECT0(22) EFFECT0(24)
EFFECT1(25) EFFECT0(29) EFFECT1(44) EFFECT0(53) EFFECT0(55) EFFECT1(60) EFFECT0(68) EFFECT0(71) EFFECT0(78)
EFFECT0(85) EFFECT1(94) EFFECT0(I4) EFFECT0(J8) EFFECT0(L2) EFFECT0(L4)
s32 effect_35_init(s16 a, s16 b) {
    g_sc_calls.push_back("effect 35 " + std::to_string(a) + " " + std::to_string(b));
    return 0;
}

namespace {

std::string small_file(int textures) {
    std::vector<std::string> chunks;
    for (int i = 0; i < textures; i++) chunks.push_back(ks_fix_ppg_tex(1, 1, 0, 3, 0x8888, {}, std::string(1024, (char)i)));
    return ks_fix_ppg_container(chunks);
}

// Fixture that runs the real programs through TATE00() and keeps a log for the whole stage. SetUp
// must restore each global a test changes, since table tests call it again between their cases.
struct Programs : ::testing::Test {
    std::vector<std::string> calls;  // every call since the stage started
    void SetUp() override {
        sc_fakes_reset();
        memset(&bg_w, 0, sizeof bg_w);
        Appear_end = 0;
        memset(Appear_free, 0, sizeof Appear_free);
        memset(Appear_hv, 0, sizeof Appear_hv);
        Player_id = 0;
        s_vosk = 1;
        zoom_request_flag = zoom_req_flag_old = zoom_request_level = 0;
        sc_set_block(18, small_file(4));
        sc_set_block(31, small_file(3));
        // SetUp may run again on the same object, so the calls gathered by an earlier case have to
        // go.
        calls.clear();
        Bg_Close();
        bg_work_clear();
    }
    // Only sets the inputs. The first Frame after it does the stage set-up and the second runs the
    // program's init, which is why the tests call Frame twice before checking anything.
    void Start(s8 stage, int fighter1, int fighter2) {
        bg_w.stage = stage;
        plw[0].player_number = (s16)fighter1;
        plw[1].player_number = (s16)fighter2;
        Place(1, 480, 0);
        Place(2, 540, 0);
    }
    void Place(int n, s16 x, s16 y) {
        // n is 1 or 2 while plw counts from 0. The screen position and the world position are
        // written together so that they agree.
        plw[n - 1].wu.scr_mv_x = x, plw[n - 1].wu.scr_mv_y = y;
        plw[n - 1].wu.xyz[0].disp.pos = x, plw[n - 1].wu.xyz[1].disp.pos = y;
    }
    void Frame() {
        g_sc_calls.clear();
        TATE00();
        // g_sc_calls holds a single frame, so it is appended here to keep objects created on
        // earlier frames in view.
        calls.insert(calls.end(), g_sc_calls.begin(), g_sc_calls.end());
    }
    std::vector<std::string> Effects() {
        std::vector<std::string> out;
        // 7 and 17 are the lengths of the two prefixes; syncs and other calls are left out.
        for (auto &c : calls)
            if (c.compare(0, 7, "effect ") == 0 || c.compare(0, 17, "make_texcash_work") == 0) out.push_back(c);
        return out;
    }
    // The integer part of a layer's x; layer 1, the default, is the base layer.
    s16 Cam(int layer = 1) { return bg_w.bgw[layer].wxy[0].disp.pos; }
    void AskZoom() {
        // The old flag takes the previous request first, so the first call looks like a new
        // request (0 then 1) and later ones like a held one (1 then 1).
        zoom_req_flag_old = zoom_request_flag;
        zoom_request_flag = 1;
        zoom_request_level = 8;
        scr_req_x = 500;
    }
};

TEST_F(Programs, Stage0PansInWhileFighter0sEntrancePlays) {
    s_vosk = 0;
    Start(0, 0, 3);
    Frame();
    Frame();  // the programs' init
    EXPECT_EQ(Cam(1), 464 + 224);
    // Layer 0 starts at its own ratio: 224 * 57344 / 65536 = 196 pixels out, so at 660 while layer
    // 1 is at 688.
    EXPECT_EQ(bg_w.bgw[0].wxy[0].cal, (464 << 16) + 224 * 57344);
    EXPECT_EQ(bg_app, 1);
    EXPECT_EQ(Vosk_Appear_Flag, 0);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"make_texcash_work 16", "effect 06", "effect 44 7", "effect 60 2"}));
    int waited = 0, frames = 0;
    s16 last = Cam(1);
    // The cap ends the loop if the pan never does. At one pixel a frame at most, 224 pixels and
    // the wait need about 255 frames, well under 400.
    while (bg_app && frames < 400) {
        AskZoom();
        Frame();
        frames++;
        // Left out on the frame that ends the pan, because zoom requests count again from then on.
        if (bg_app) {
            EXPECT_EQ(bg_w.bg_f_x, 64) << frames;
        }
        if (Cam(1) == 464 + 224) waited++;
        // With the next check this allows a step of 0 or 1 pixel to the left: no jump and no move
        // back.
        EXPECT_LE(last - Cam(1), 1) << frames;
        EXPECT_GE(last - Cam(1), 0) << frames;
        last = Cam(1);
    }
    EXPECT_EQ(bg_app, 0);
    EXPECT_EQ(waited, 31);  // the demo's start, then 30 frames' wait
    EXPECT_EQ(Cam(1), 464);
    // Compares the full fixed-point value, so the pan must end without a leftover fraction.
    EXPECT_EQ(bg_w.bgw[1].xy[0].cal, 464 << 16);
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 2);
    EXPECT_EQ(bg_w.bgw[0].r_no_0, 2);
    // The same requests that were ignored during the pan must now take the zoom below 64.
    for (int i = 0; i < 3; i++) {
        AskZoom();
        Frame();
    }
    EXPECT_LT(bg_w.bg_f_x, 64);
}

// Outside area 0 the base layer follows at once while fighter 0's entrance
// plays; layer 0 still pans and holds the stage demo until its pan ends.
TEST_F(Programs, Stage0OutsideAreaZeroPansOnlyLayer0) {
    s_vosk = 0;
    Start(0, 0, 3);
    // Start leaves the area alone, so it is set here, before the first Frame reads it.
    bg_w.area = 1;
    Frame();
    Frame();
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 2);
    EXPECT_EQ(Cam(1), 464);
    EXPECT_EQ(bg_w.bgw[0].wxy[0].cal, (464 << 16) + 224 * 57344);
    EXPECT_EQ(bg_app, 1);
    int frames = 0;
    while (bg_app && frames < 400) {
        Frame();
        frames++;
    }
    EXPECT_EQ(bg_app, 0);
    EXPECT_EQ(bg_w.bgw[0].wxy[0].cal, 464 << 16);
    EXPECT_EQ(bg_w.bgw[0].r_no_0, 2);
}

TEST_F(Programs, Stage0PansFromTheLeftForAnotherFighterAndNotAtAllWithoutTheEntrance) {
    s_vosk = 0;
    Start(0, 3, 0);
    Frame();
    Frame();
    // 464 - 192 = 272, so this pan runs to the right and the step checks below subtract the other
    // way round.
    EXPECT_EQ(Cam(1), 464 - 192);
    EXPECT_EQ(bg_w.bgw[1].u_line, 1);
    int frames = 0;
    s16 last = Cam(1);
    while (bg_app && frames < 400) {
        Frame();
        frames++;
        EXPECT_LE(Cam(1) - last, 1) << frames;
        EXPECT_GE(Cam(1) - last, 0) << frames;
        last = Cam(1);
    }
    EXPECT_EQ(bg_app, 0);
    EXPECT_EQ(Cam(1), 464);
    EXPECT_EQ(bg_w.bgw[1].xy[0].cal, 464 << 16);
    EXPECT_EQ(bg_w.bgw[1].old_pos_x, 464);
    // Puts s_vosk back to 1, which makes the second half the case without an entrance: no pan, and
    // no make_texcash_work among the calls.
    SetUp();
    Start(0, 0, 3);
    Frame();
    Frame();
    EXPECT_EQ(Cam(1), 464);
    EXPECT_EQ(bg_app, 0);
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 2);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"effect 06", "effect 44 7", "effect 60 2"}));
}

TEST_F(Programs, Stage9DescentWaitsForTheSecondSidesEntrance) {
    Start(9, 3, 9);
    Frame();
    Frame();
    EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 192);
    EXPECT_EQ(bg_w.bgw[2].xy[1].cal, 192 * 65536);
    // Side 0 is fighter 3, whose entrance must not release the descent; only side 1, fighter 9,
    // does.
    Appear_free[0] = 1;
    for (int i = 0; i < 5; i++) Frame();
    EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 192);
    Appear_free[1] = 1;
    Frame();  // the wait ends
    EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 192);
    Frame();
    EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 182);
    EXPECT_EQ(bg_w.bgw[6].xy[1].cal, 182 * 65536);
    // The descent goes 10 pixels a frame: 18 steps take 182 to 2 and the next stops at 0 instead
    // of -8. The remaining frames show that it stays there.
    for (int i = 0; i < 25; i++) Frame();
    EXPECT_EQ(bg_w.bgw[1].xy[1].cal, 0);
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 1);  // waits for the entrance's end
    Appear_end = 2;
    Frame();
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 2);
    EXPECT_EQ(bg_w.bgw[2].r_no_0, 2);
    // The winner rise, held on paused frames and frames without logic.
    win_sp_flag = 2;
    Frame();
    EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 10);
    for (int hold = 0; hold < 2; hold++) {
        // Game_pause is 1 here, without the top bit, so the driver still calls the program and it
        // is the program that must hold the rise.
        Game_pause = hold == 0;
        EXE_flag = hold == 1;
        for (int i = 0; i < 3; i++) Frame();
        EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 10) << hold;
    }
    Game_pause = 0;
    EXE_flag = 0;
    // Starts at 1 because the frame that brought the camera to 10 was the first of the rise; 18
    // steps of 10 give the 180 checked below.
    int frames = 1;
    while (win_sp_flag == 2 && frames < 40) {
        Frame();
        frames++;
    }
    EXPECT_EQ(win_sp_flag, 3);
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 180);
    // Layer 0 ends one step short of layer 1: 17 steps of 10, so 170.
    EXPECT_EQ(bg_w.bgw[0].xy[1].disp.pos, 17 * 10 * 65536 / 65536);
    // Once the rise has ended the camera stays up.
    for (int i = 0; i < 5; i++) Frame();
    EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 180);
    EXPECT_EQ(bg_w.bgw[0].xy[1].disp.pos, 170);
}

// The descent waits for fighter 9's own entrance (for the side of the higher
// entrance when both are fighter 9), plays only in area 0 and holds on
// paused frames and frames without logic.
TEST_F(Programs, Stage9DescentWaitsForFighter9sEntranceInAreaZero) {
    struct {
        int p1, p2;
        s8 hv;
        s16 area;
        int side;  // -1: no descent
    } cases[] = {{9, 3, 0, 0, 0}, {9, 9, 1, 0, 1}, {9, 9, 0, 0, 0}, {9, 3, 0, 1, -1}, {4, 9, 0, 2, -1}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << " " << c.p2 << " " << int(c.hv) << " " << c.area);
        SetUp();
        Start(9, c.p1, c.p2);
        bg_w.area = c.area;
        Appear_hv[0] = c.hv;
        Frame();
        Frame();
        if (c.side < 0) {
            // Without a descent the base layer is already following at height 0, and there is no
            // wait to test.
            EXPECT_EQ(bg_w.bgw[1].r_no_0, 2);
            EXPECT_EQ(bg_w.bgw[1].xy[1].cal, 0);
            continue;
        }
        // Frees the other side first (0 ^ 1 is 1, 1 ^ 1 is 0), which must leave the camera waiting
        // at 192.
        Appear_free[c.side ^ 1] = 1;
        for (int i = 0; i < 3; i++) Frame();
        EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 192);
        Appear_free[c.side] = 1;
        Frame();
        Frame();
        EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 182);
        for (int hold = 0; hold < 2; hold++) {
            Game_pause = hold == 0;
            EXE_flag = hold == 1;
            for (int i = 0; i < 3; i++) Frame();
            EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 182) << hold;
        }
        Game_pause = 0;
        EXE_flag = 0;
        Frame();
        // One step below 182: the held frames are not made up for afterwards.
        EXPECT_EQ(bg_w.bgw[1].xy[1].disp.pos, 172);
    }
}

TEST_F(Programs, Stage9WithoutFighter9FollowsAtOnce) {
    Start(9, 3, 4);
    Frame();
    Frame();
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 2);
    EXPECT_EQ(bg_w.bgw[1].xy[1].cal, 0);
}

TEST_F(Programs, BonusStagesStartByTheHumanSideAndNeverZoom) {
    struct {
        s8 stage, player;
        s16 x1, x0, x2;
    } cases[] = {{20, 1, 521, 521, 525}, {20, 0, 453, 453, 452}, {21, 1, 491, 501, 512}, {21, 0, 547, 529, 512}};
    for (auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << (int)c.stage << " " << (int)c.player);
        SetUp();
        Start(c.stage, 0, 1);
        Player_id = c.player;
        Frame();
        Frame();
        EXPECT_EQ(Cam(1), c.x1);
        EXPECT_EQ(Cam(0), c.x0);
        EXPECT_EQ(Cam(2), c.x2);
        EXPECT_EQ(bg_w.bgw[2].position_x, c.x2 - 192);  // placed without quake
        for (int i = 0; i < 10; i++) {
            AskZoom();
            // Set again on every pass because the driver counts it down; layer 2 must keep its
            // place even with a quake running.
            bg_w.quake_x_index = 5;
            Frame();
        }
        EXPECT_EQ(bg_w.bg_f_x, 64);
        EXPECT_EQ(zoom_add, 64);
        EXPECT_EQ(bg_w.bgw[2].position_x, c.x2 - 192);
    }
}

TEST_F(Programs, ProgramsCreateExactlyTheirStageObjects) {
    struct {
        s8 stage;
        std::vector<std::string> effects;
    } cases[] = {
        {0, {"effect 06", "effect 44 7", "effect 60 2"}},
        {15, {"effect 05", "effect 12 5", "effect 06", "effect 44 8", "effect 25 0", "effect 94 0", "effect 94 1",
              "effect I4", "effect 85"}},
        {21, {"effect 05", "effect 12 4", "effect 35 2 1", "effect 35 12 2", "effect 35 18 3", "effect 35 2 4"}},
        {1, {"effect 07", "effect 05", "effect 06", "effect 11"}},
        {17, {"effect 12 1", "effect 06", "effect 44 3", "effect 53"}},
        {10, {"effect 05", "effect 06", "effect 44 5", "effect 29"}},
        {3, {"effect 05", "effect 06", "effect 71", "effect L2"}},
        {6, {"effect 05", "effect 60 0", "effect 60 1", "effect 44 1", "effect 24"}},
        {12, {"effect 05", "effect 06", "effect 55", "effect 12 2"}},
        {13, {"effect 05"}},
        {14, {"effect 06", "effect 12 0"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE((int)c.stage);
        SetUp();
        Start(c.stage, 0, 1);
        // Six frames rather than two, so that an object created again on each frame would show up
        // as a repeat. The comparison also fixes the order of creation.
        for (int i = 0; i < 6; i++) Frame();
        EXPECT_EQ(Effects(), c.effects);
    }
}

TEST_F(Programs, ExtraLayersPlaceThemselvesEveryFrame) {
    Start(8, 0, 1);
    Frame();
    Frame();
    EXPECT_EQ(bg_w.bgw[5].speed_x, 45056);
    EXPECT_EQ(bg_w.bgw[6].fam_no, 6);
    // Drops the set-up and init frames, so the syncs collected below come from one ordinary frame.
    calls.clear();
    Frame();
    std::vector<std::string> syncs;
    for (auto &c : calls)
        if (c.compare(0, 5, "sync ") == 0) syncs.push_back(c);
    EXPECT_EQ(syncs, (std::vector<std::string>{"sync 2", "sync 5", "sync 6"}));
}

// Stage 14's textured layer 2 is set up by the program itself before it
// follows, at its own ratio.
TEST_F(Programs, Stage14SetsUpItsTexturedLayerThenFollows) {
    Start(14, 0, 1);
    Frame();
    Frame();
    // 40960 is 0.625 and 57344 is 0.875 of the base movement, so x and y have different ratios.
    EXPECT_EQ(bg_w.bgw[2].speed_x, 40960);
    EXPECT_EQ(bg_w.bgw[2].speed_y, 57344);
    EXPECT_NE(bg_w.bgw[2].r_no_0, 0);
}

TEST_F(Programs, Stage4WaitsOneIdleFrameBeforeFollowing) {
    Start(4, 0, 1);
    Frame();
    Frame();
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 1);
    // The fighter moves before the idle frame, so a camera still at 512 after it shows that the
    // program waited, not that it had nothing to follow.
    Place(1, 380, 0);  // pushing left
    Frame();
    EXPECT_EQ(bg_w.bgw[1].r_no_0, 2);
    EXPECT_EQ(Cam(1), 512);
    Frame();
    EXPECT_LT(Cam(1), 512);
}

}  // namespace
