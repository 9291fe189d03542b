// The stage driver, the set-ups and the scroll hand-over, over fake stage
// programs that record which program ran.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "ENDING.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"
#include "sc_fakes.h"
#include "fixtures/ks_fix_ppg.h"

// The stage programs record themselves; none moves a layer.
#define FAKE_PROGRAM(name) \
    void name(void) { g_sc_calls.push_back("program " #name); }
// Each line expands to a whole function definition, so it takes no semicolon. The recorded text is
// the stringized argument, for example "program BG050", and Programs() filters on that prefix.
FAKE_PROGRAM(BG000)
FAKE_PROGRAM(BG010)
FAKE_PROGRAM(BG020)
FAKE_PROGRAM(BG030)
FAKE_PROGRAM(BG040)
FAKE_PROGRAM(BG050)
FAKE_PROGRAM(BG060)
FAKE_PROGRAM(BG070)
FAKE_PROGRAM(BG080)
FAKE_PROGRAM(BG090)
FAKE_PROGRAM(BG100)
FAKE_PROGRAM(BG120)
FAKE_PROGRAM(BG130)
FAKE_PROGRAM(BG140)
FAKE_PROGRAM(BG150)
FAKE_PROGRAM(BG160)
FAKE_PROGRAM(BG180)
FAKE_PROGRAM(BG190)
FAKE_PROGRAM(Bonus_bg)
FAKE_PROGRAM(Bonus_bg2)

namespace {

// A stage file of 4x4 textures (its contents do not matter to the loader).
std::string small_file(int textures) {
    // One palette chunk comes first, then the textures. Each texture is 1024 bytes (16 * 16 * 4)
    // filled with its own index, so the few chunks a test asks for all differ.
    std::vector<std::string> chunks;
    chunks.push_back(ks_fix_ppg_pal(1, 0x8888, 1, 0, std::string(256 * 4, '\x11')));
    for (int i = 0; i < textures; i++) chunks.push_back(ks_fix_ppg_tex(1, 1, 0, 3, 0x8888, {}, std::string(16 * 16 * 4, (char)i)));
    return ks_fix_ppg_container(chunks);
}

// Fixture over global state: bg_w and the call log outlive a test, so SetUp has to rebuild them.
// Tests that loop over a table also call SetUp by hand, which makes the next Frame a set-up frame
// again.
struct Driver : ::testing::Test {
    void SetUp() override {
        sc_fakes_reset();
        memset(&bg_w, 0, sizeof bg_w);
        sc_set_block(18, small_file(8));
        sc_set_block(31, small_file(3));
        sc_set_block(24, small_file(4));
        bg_work_clear();
    }
    void Frame() {
        // Emptying the log first means that Programs() and sc_calls_with() after a Frame see that
        // frame's calls only.
        g_sc_calls.clear();
        TATE00();
    }
    std::vector<std::string> Programs() { return sc_calls_with("program "); }
};

TEST_F(Driver, FirstFramesSetUpThenRunTheProgramAndCountTheQuakeDown) {
    bg_w.stage = 5;
    Frame();  // set-up only
    EXPECT_EQ(bg_w.bg_routine, 1);
    EXPECT_EQ(bg_w.bg_index, 5);
    EXPECT_TRUE(Programs().empty());
    EXPECT_FALSE(sc_calls_with("tex1st").empty());
    // Set after the set-up frame, so the checks below show exactly which later frame starts the
    // countdown: the value stays 3 through two program frames and drops to 2 on the third.
    bg_w.quake_x_index = bg_w.quake_y_index = 3;
    Frame();  // dawn set-up and one program frame
    EXPECT_EQ(Programs(), std::vector<std::string>{"program BG050"});
    EXPECT_EQ(bg_w.bgw[3].fam_no, 3);
    // Positions are 16.16 fixed point: cal is the whole value and disp.pos its integer half, so 16
    // << 16 is 16 pixels with no fraction.
    EXPECT_EQ(bg_w.bgw[3].xy[0].cal, 16 << 16);
    // Bit n of Screen_Switch shows layer n; layer 3 has been placed but stays off here.
    EXPECT_EQ(Screen_Switch & 8, 0);
    EXPECT_EQ(bg_w.quake_x_index, 3);
    Frame();  // one program frame
    EXPECT_EQ(Programs().size(), 1u);
    EXPECT_EQ(bg_w.quake_x_index, 3);
    Frame();  // program and countdown
    EXPECT_EQ(Programs().size(), 1u);
    EXPECT_EQ(bg_w.bg_routine, 3);
    EXPECT_EQ(bg_w.quake_x_index, 2);
    EXPECT_EQ(bg_w.quake_y_index, 2);
}

TEST_F(Driver, QuakeCountsDownToZeroAndStays) {
    bg_w.stage = 0;
    // Three frames bring the driver to the point where the next one counts down, so the first
    // value seen below is already 4 and not 5.
    for (int i = 0; i < 3; i++) Frame();
    bg_w.quake_x_index = 5;
    std::vector<int> seen;
    // One frame more than the count needs: the sixth starts from 0 and must leave it there instead
    // of going negative.
    for (int i = 0; i < 6; i++) {
        Frame();
        seen.push_back(bg_w.quake_x_index);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1, 0, 0}));
}

TEST_F(Driver, PauseOfTheTopBitFreezesEverythingAndSkipsTheHandOver) {
    bg_w.stage = 0;
    for (int i = 0; i < 4; i++) Frame();
    // A running countdown and a waiting scroll are both set up, so a frame that was not frozen
    // would change bg_w or bg_prm[1].
    bg_w.quake_x_index = 4;
    Scrn_Move_Set(1, 100, 20);
    for (u8 pause : {0x80, 0x81, 0xFF}) {
        Game_pause = pause;
        BG before = bg_w;
        BackgroundParameters prm = bg_prm[1];
        Frame();
        EXPECT_TRUE(Programs().empty());
        // Comparing the whole struct covers the quake, the routine number and every layer at once.
        EXPECT_EQ(memcmp(&before, &bg_w, sizeof bg_w), 0);
        EXPECT_EQ(prm.bg_h_shift, bg_prm[1].bg_h_shift);
    }
    // With the top bit clear the program still runs, and the scroll that waited through the frozen
    // frames is now handed over: x 100 as given, y 20 plus the 16 that Scrn_Move_Set adds, which
    // is 36.
    Game_pause = 1;
    Frame();
    EXPECT_EQ(Programs().size(), 1u);
    EXPECT_EQ(bg_prm[1].bg_h_shift, 100);
    EXPECT_EQ(bg_prm[1].bg_v_shift, 36);
}

TEST_F(Driver, StagesPickTheirProgramAndTables) {
    // The speeds are 16.16 fractions of a pixel: 57344 is 0.875, 49152 is 0.75 and 32768 is 0.5.
    // Several stages share a program, yet each keeps its own limits and speeds, so a row pins both
    // choices.
    struct {
        s8 stage;
        const char *program;
        u8 scno, scrno;
        s16 l_limit2_1;
        s32 speed_x_0;
    } cases[] = {
        {0, "program BG000", 2, 2, 272, 57344},   {11, "program BG010", 2, 1, 272, 49152},
        {17, "program BG040", 2, 1, 272, 40960},  {16, "program BG160", 2, 2, 276, 49152},
        {2, "program BG020", 3, 3, 272, 53248},   {20, "program Bonus_bg", 2, 2, 452, 32768},
        {21, "program Bonus_bg2", 2, 1, 452, 32768},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.stage);
        SetUp();
        bg_w.stage = c.stage;
        // The tables are filled by this set-up frame; the program first runs on the second Frame
        // below, whose log holds nothing else.
        Frame();
        EXPECT_EQ(bg_w.scno, c.scno);
        EXPECT_EQ(bg_w.scrno, c.scrno);
        EXPECT_EQ(bg_w.bgw[1].l_limit2, c.l_limit2_1);
        EXPECT_EQ(bg_w.bgw[0].speed_x, c.speed_x_0);
        EXPECT_EQ(bg_w.bgw[0].max_x_limit, c.speed_x_0 * 8);
        EXPECT_EQ(base_y_pos, c.stage == 4 ? 48 : 40);
        Frame();
        EXPECT_EQ(Programs(), std::vector<std::string>{c.program});
    }
}

// Stage 17: background 4's counts (one textured layer) with stage 16's masks,
// so one layer of chips loads while layers 0 and 1 are switched on.
TEST_F(Driver, Stage17LoadsOneLayerOfStage16sChipsWithLayers0And1On) {
    bg_w.stage = 17;
    Frame();
    EXPECT_EQ(bg_w.bg_index, 4);
    // The mask 7 looks at layers 0 to 2 only; 3 means that layers 0 and 1 are on and layer 2 is
    // off.
    EXPECT_EQ(Screen_Switch & 7, 3);
    // This count and the next belong together: one background texture set is opened in all, and it
    // is the one for layer 0.
    EXPECT_EQ(sc_calls_with("tex1st bg").size(), 1u);
    EXPECT_EQ(sc_calls_with("tex1st bg0 132 32").size(), 1u);
    // 0x7E7E0000: twelve chips of layer 0.
    EXPECT_EQ(sc_calls_with("tex3rd bg0").size(), 12u);
    EXPECT_EQ(bg_priority[0], 94);
}

TEST_F(Driver, BattleGoingOnKeepsTheTexturesButSetsTheAnimationsUp) {
    bg_w.stage = 7;
    G_No[0] = G_No[1] = G_No[2] = 2;
    // Starts at 0 so that the 4 expected below can only come from this frame's animation set-up.
    rw_num = 0;
    Frame();
    // The prefix catches tex1st, tex2nd and tex3rd alike, so no loading step of any kind may have
    // run.
    EXPECT_TRUE(sc_calls_with("tex").empty());
    EXPECT_EQ(rw_num, 4);
    EXPECT_EQ(tokusyu_stage, 4);
}

TEST_F(Driver, ReplayedStageOutOfRangeRunsAsStage0WithALogLine) {
    struct {
        s8 stage, area, want_stage, want_area;
    } cases[] = {{99, 0, 0, 0}, {-3, 1, 0, 1}, {5, 3, 5, 0}, {21, -1, 21, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.stage);
        SetUp();
        bg_w.stage = c.stage;
        bg_w.area = c.area;
        Frame();
        EXPECT_EQ(bg_w.stage, c.want_stage);
        EXPECT_EQ(bg_w.area, c.want_area);
        char line[80];
        // The line carries the values as they were asked for, not the corrected ones, so it is
        // built from the case and not from bg_w.
        snprintf(line, sizeof line, "log stage: stage %d area %d out of range\n", c.stage, c.area);
        EXPECT_EQ(sc_calls_with("log "), std::vector<std::string>{line});
    }
    SetUp();
    bg_w.stage = 19;
    bg_w.area = 2;
    Frame();
    EXPECT_TRUE(sc_calls_with("log ").empty());
}

TEST_F(Driver, HandOverAddsTheZoomAdjustmentsWithWrapAround) {
    Scrn_Pos_Init();
    Family_Init();
    Scrn_Move_Set(0, 10, 20);
    Scrn_Move_Set(2, -5, 32750);
    Family_Set_W(1, 7, 768);
    scrn_adgjust_x = 4;
    scrn_adgjust_y = -3;
    Irl_Scrn();  // the buffers still hold nothing
    // Only the adjustments show: x is added (0 + 4) and y is subtracted (0 - -3 = 3). Scroll
    // requests reach the buffers that Irl_Scrn reads only through Irl_Family, so the order of
    // these two calls matters.
    EXPECT_EQ(bg_prm[0].bg_h_shift, 4);
    EXPECT_EQ(bg_prm[0].bg_v_shift, 3);
    Irl_Family();
    Irl_Scrn();
    EXPECT_EQ(bg_prm[0].bg_h_shift, 14);
    // 20 + 16 + 3 = 39. Layer 2 below gets 32750 + 16 + 3 = 32769, which read as signed 16 bits is
    // -32767: the sum wraps and is not clamped.
    EXPECT_EQ(bg_prm[0].bg_v_shift, 39);
    EXPECT_EQ((s16)bg_prm[2].bg_h_shift, -1);
    EXPECT_EQ(bg_prm[2].bg_v_shift, (u16)(32766 + 3));
    EXPECT_EQ((s16)bg_prm[2].bg_v_shift, -32767);
    // Family_Set_W takes its values as they are, without the extra 16: 7 + 4 = 11 and 768 + 3 =
    // 771.
    EXPECT_EQ(end_prm[1].bg_h_shift, 11);
    EXPECT_EQ(end_prm[1].bg_v_shift, 771);
    // SetUp does not set these globals itself, so they are put back here for the tests that
    // follow.
    scrn_adgjust_x = scrn_adgjust_y = 0;
}

TEST_F(Driver, FamilyMoveBuildsOnlyTheStagesFamilyMatrices) {
    bg_w.stage = 8;
    // Zeroed first, so that a non-zero a[3][3] marks the matrices this call has built.
    memset(BgMATRIX, 0, sizeof BgMATRIX);
    Family_Move();
    for (int i = 0; i < 9; i++) {
        bool built = BgMATRIX[i].a[3][3] != 0.0f;
        EXPECT_EQ(built, i == 3 || i == 6 || i == 7) << i;
    }
}

TEST_F(Driver, CentreIs512InTheCarBonusGameElseTheCameraX) {
    bg_w.bgw[1].wxy[0].disp.pos = 600;
    EXPECT_EQ(get_center_position(), 600);
    Bonus_Game_Flag = 21;
    EXPECT_EQ(get_center_position(), 512);
    Bonus_Game_Flag = 20;
    EXPECT_EQ(get_center_position(), 600);
}

TEST_F(Driver, RoundResetPutsEveryLayerBackOnItsStart) {
    bg_w.stage = 0;
    for (int i = 0; i < 3; i++) Frame();
    for (int i = 0; i < 7; i++) {
        BGW *l = &bg_w.bgw[i];
        // Every layer gets its own start, 400 to 406, so a reset that mixed layers up would show.
        l->pos_x_work = (s16)(400 + i);
        l->pos_y_work = (s16)i;
        // The low half, 0x5678, is a fraction: the reset must clear it too, since the check below
        // wants exactly (400 + i) << 16.
        l->xy[0].cal = l->wxy[0].cal = 0x12345678;
        l->xy[1].disp.pos = 99;
    }
    Frame_Up(100, 100, 3);
    bg_w.frame_flag = 1;
    bg_w.bg_f_x = 60;
    compel_bg_init_position();
    EXPECT_EQ(zoom_add, 64);
    EXPECT_EQ(bg_w.bg_f_x, 64);
    EXPECT_EQ(bg_w.frame_flag, 0);
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(bg_w.bgw[i].xy[0].cal, (400 + i) << 16);
        EXPECT_EQ(bg_w.bgw[i].wxy[0].cal, (400 + i) << 16);
        EXPECT_EQ(bg_w.bgw[i].old_pos_x, 400 + i);
        EXPECT_EQ(bg_w.bgw[i].xy[1].disp.pos, i);
    }
}

TEST_F(Driver, MenuBackgroundStartsAt256WithOneLayerShown) {
    bg_etc_write(1);
    EXPECT_EQ(bg_w.scno, 1);
    EXPECT_EQ(bg_w.bg_opaque, 224);
    EXPECT_EQ(Screen_Switch, 1);
    EXPECT_EQ(bg_w.bgw[0].xy[0].disp.pos, 256);
    EXPECT_EQ(bg_w.bgw[0].pos_x_work, 256);
    // 65536 is 1.0 in 16.16, so this layer moves at full ratio.
    EXPECT_EQ(bg_w.bgw[0].speed_x, 65536);
    EXPECT_EQ(bg_w.bgw[0].frame_deff, 64);
    EXPECT_EQ(bgPalCodeOffset[0], 187);
    EXPECT_EQ(bg_priority[0], 94);
    // Mask 0x0000F0F0: chips 148-151 and 156-159 from entries 0-7 in order.
    std::vector<std::string> want;
    int entry = 0;
    // Counted from its top bit, the mask's first set position is 16, chip 148 (132 + 16), and the
    // second group starts at 24, chip 156. The gap skips chip numbers but not entries, so chip 156
    // takes entry 4.
    for (int chip : {148, 149, 150, 151, 156, 157, 158, 159})
        want.push_back("tex2nd bg0 " + std::to_string(chip) + " entry " + std::to_string(entry++));
    EXPECT_EQ(sc_calls_with("tex2nd"), want);
}

// A battle left while the camera chases (a pause exit freezes the chase where
// it is) must not carry the chase into a screen background: its layer would
// be placed from the cleared chase position, 256 pixels left of its start.
TEST_F(Driver, ScreenBackgroundAfterABattleLeftMidChaseStandsAtItsStart) {
    for (s8 chase : {(s8)0x01, (s8)0x02, (s8)0x11}) {
        SCOPED_TRACE((int)chase);
        bg_work_clear();
        bg_w.stage = 5;
        Frame();
        bg_w.chase_flag = chase;
        bg_w.bgw[0].chase_xy[0].disp.pos = 700;
        // The top bit freezes the frame, so the chase flag and the position 700 are still there
        // when the screen background is set up.
        Game_pause = 0x81;
        Frame();
        Game_pause = 0;
        bg_etc_write(2);
        bg_pos_hosei2();
        EXPECT_EQ(bg_w.chase_flag, 0);
        // 256 - 192 = 64. Placed from a chase position of 0 it would be -192.
        EXPECT_EQ(bg_w.bgw[0].position_x, 256 - 192);
    }
}

// In an ending the matrices built are those of the ending's own family mask
// (bit b: layer 7 - b from the ending's parameters), and always layer 3's.
TEST_F(Driver, EndingFamilyMoveBuildsTheEndingsFamilyAndLayerThree) {
    // The lists hold matrix indexes, which are one above the layer number: 4 is layer 3's and
    // stands in each row, and {1, 4} for type 5 means layers 0 and 3.
    const struct {
        s16 type;
        std::vector<int> built;
    } cases[] = {{1, {4}}, {5, {1, 4}}, {10, {1, 2, 3, 4, 6}}, {19, {1, 2, 4}}};
    for (const auto &c : cases) {
        end_w.type = c.type;
        memset(BgMATRIX, 0, sizeof BgMATRIX);
        Ending_Family_Move();
        std::vector<int> built;
        for (int i = 0; i < 9; i++)
            if (BgMATRIX[i].a[3][3] != 0.0f) built.push_back(i);
        EXPECT_EQ(built, c.built) << c.type;
    }
    end_w.type = 0;
}

// The endings' family set-up puts layer 3's scroll at its own position and
// family 4 at the view offset less 512, height 768: what the two set-ups
// give when called by hand.
TEST_F(Driver, EndingFamilySetUpPlacesLayerThreeAndFamilyFour) {
    // Both buffers are reset before set_up runs, so the four values returned depend on set_up and
    // the fixed inputs alone. It takes a plain function pointer, so the lambdas passed to it must
    // not capture.
    auto handed_over = [](void (*set_up)()) {
        Scrn_Pos_Init();
        Family_Init();
        bg_w.bgw[3].position_x = 100;
        bg_w.bgw[3].position_y = 50;
        bg_w.pos_offset = 600;
        set_up();
        Irl_Family();
        Irl_Scrn();
        return std::vector<u16>{bg_prm[3].bg_h_shift, bg_prm[3].bg_v_shift, end_prm[4].bg_h_shift,
                                end_prm[4].bg_v_shift};
    };
    // Gives x 100 and y 66 (50 + 16) for layer 3, then x 88 (600 - 512) and y 768 for family 4.
    const std::vector<u16> by_hand = handed_over([] {
        Scrn_Move_Set(3, 100, 50);
        Family_Set_W(4, 600 - 512, 768);
    });
    EXPECT_EQ(handed_over(ake_Family_Set2), by_hand);
    // An empty set-up must give something else; otherwise the equality above could hold without
    // any work done.
    EXPECT_NE(handed_over([] {}), by_hand);
}

}  // namespace
