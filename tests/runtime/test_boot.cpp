// The boot task with the real reset task and fakes for everything else; the
// warning screen ends on its second call.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "menu.h"
#include "tasks_fakes.h"

namespace {

// Matches a whole record, so a call with arguments must be given with them, as in "Setup_Disp_Size
// 0". Since frame() clears the records, it answers for the latest frame only.
bool called(const char *name) { return std::find(g_calls.begin(), g_calls.end(), name) != g_calls.end(); }

// What one frame left behind: the conditions of four task slots, the reset lock, which fakes were
// called, and the step of the reset task in slot 2.
struct Frame {
    int slot0, slot1, slot2, slot5;
    int forbid;
    bool qtx_on, entry_ran, game_ran;
    int reset_step;
};

struct Boot : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        // Comes after fakes_reset, which would clear the slot again.
        cpReadyTask(0, Init_Task);
    }
    // One frame with the given current words of player 1.
    Frame frame(uint16_t p1) {
        p1sw_0 = p1;
        // The same word goes to both places where the tasks may read the pad, so they cannot
        // disagree.
        PLsw[0][0] = p1;
        // Cleared before the tasks run, so the records hold this frame alone.
        g_calls.clear();
        cpLoopTask();
        return {task[0].condition, task[1].condition, task[2].condition, task[5].condition, Forbid_Reset,
                called("QTXtoPS2DrawOn"), called("Entry_Task"), called("Game_Task"), task[2].r_no[0]};
    }
};

TEST_F(Boot, FrameByFrame) {
    std::vector<Frame> got;
    // All seven frames run before anything is checked, so a failed check does not change what the
    // later frames do.
    for (int f = 1; f <= 7; f++) got.push_back(frame(0));
    // slot conditions 0, 1, 2, 5; Forbid_Reset; copy on; entry and game ran.
    int want[7][5] = {
        {1, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 0, 1, 0, 1}, {1, 0, 1, 0, 1},
        {1, 0, 1, 0, 1}, {0, 1, 1, 1, 0}, {0, 1, 1, 1, 0},
    };
    for (int f = 0; f < 7; f++) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        EXPECT_EQ(got[f].slot0, want[f][0]);
        EXPECT_EQ(got[f].slot1, want[f][1]);
        EXPECT_EQ(got[f].slot2, want[f][2]);
        EXPECT_EQ(got[f].slot5, want[f][3]);
        EXPECT_EQ(got[f].forbid, want[f][4]);
        EXPECT_EQ(got[f].qtx_on, f + 1 == 5);
        EXPECT_EQ(got[f].entry_ran, f + 1 == 7);
        EXPECT_EQ(got[f].game_ran, f + 1 == 7);
    }
    // The reset task first runs in frame 3 (its set-up step) and watches after.
    EXPECT_EQ(got[1].reset_step, 0);
    EXPECT_EQ(got[2].reset_step, 1);
    EXPECT_EQ(task[5].func_adrs, Game_Task);
    EXPECT_EQ(task[1].func_adrs, Entry_Task);
    EXPECT_EQ(G_No[0], 1);
    // Two calls, because the fake ends the warning screen on the second.
    EXPECT_EQ(g_warning_calls, 2);
}

// Runs inside the fake Game_Data_Init. Each set gets a different byte, 0x10 to 0x15, so it shows
// afterwards whether set 0 was copied over the others.
void option_markers(void) {
    for (int set = 0; set < 6; set++) {
        memset(&save_w[set].extra_option, 0x10 + set, sizeof save_w[set].extra_option);
        save_w[set].Time_Limit = 99;
    }
}

std::string g_seen_by_copy;
// Runs inside the fake Copy_Check_w and notes the state at that moment. Checking after the frame
// would be too late, as the same step goes on to change some of these values.
void copy_check_look(void) {
    char buf[128];
    snprintf(buf, sizeof buf, "vh %d dw %d tl %d ext %d", Vital_Handicap[5][1], Direction_Working[2],
             save_w[5].Time_Limit, save_w[5].extra_option.contents[3][7]);
    g_seen_by_copy = buf;
}

TEST_F(Boot, FirstStepSetsTheGameUp) {
    g_game_data_init = option_markers;
    g_copy_check = copy_check_look;
    memset(&Dir_Default_Data, 0x33, sizeof Dir_Default_Data);
    memset(Vital_Handicap, 1, sizeof Vital_Handicap);
    memset(Direction_Working, 5, sizeof Direction_Working);
    memset(permission_player, 9, sizeof permission_player);
    // Everything the step clears starts non-zero.
    u8 *cleared8[] = {&reset_NG_flag, (u8 *)&Break_Into, (u8 *)&Forbid_Break, &Extra_Break, (u8 *)&Demo_Flag,
                      &test_flag, &ixbfw_cut, (u8 *)&PB_Music_Off, &No_Death, &Pause_Down, &Disp_Attack_Data,
                      (u8 *)&aurvin_flag, &No_Trans, &Play_Game};
    for (u8 *p : cleared8) *p = 0x5A;
    Random_ix16 = Random_ix32 = 77;
    memset(Request_Break, 1, sizeof Request_Break);
    memset(Replay_Status, 1, sizeof Replay_Status);
    memset(G_No, 1, 4);
    memset(E_No, 1, 4);
    memset(S_No, 1, 4);
    memset(Unsubstantial_BG, 1, 4);
    Present_Mode = 3;
    Reset_Status[0] = Reset_Status[1] = 99;
    Switch_Type = 1;
    Screen_Zoom_X = 1.25f;
    mpp_w.initTrainingData = 0;
    frame(0);
    // The set-up step runs in the second frame. As each frame clears the records, the list below
    // holds that step's calls only.
    frame(0);

    std::vector<std::string> want = {
        "init_texcash_1st", "Init_texgrplds_work", "Init_load_on_memory_data", "Pause_Family_On", "Bg_TexInit",
        "Scrscreen_Init", "effect_work_init", "init_pulpul_work", "Init_Load_Request_Queue_1st",
        "Game_Data_Init", "Copy_Check_w", "Setup_Limit_Time", "pulpul_stop", "Warning_Init", "QTXtoPS2DrawOff"};
    EXPECT_EQ(g_calls, want);
    // The check copy is taken after the option copies and before the
    // training sets lose their time limit.
    EXPECT_EQ(g_seen_by_copy, "vh 7 dw 0 tl 99 ext 16");

    for (int set = 1; set < 6; set++)
        EXPECT_EQ(memcmp(&save_w[set].extra_option, &save_w[0].extra_option, sizeof save_w[0].extra_option), 0)
            << set;
    // Only sets 4 and 5 lose their limit; the first four keep the 99 written by the hook.
    int limits[6] = {99, 99, 99, 99, -1, -1};
    for (int set = 0; set < 6; set++) EXPECT_EQ(save_w[set].Time_Limit, limits[set]) << set;
    for (int set = 0; set < 6; set++) {
        EXPECT_EQ(memcmp(&system_dir[set], &Dir_Default_Data, sizeof Dir_Default_Data), 0) << set;
        const Permission &perm = permission_player[set];
        EXPECT_EQ(perm.ok[0], 0);
        // Entry 0 stays closed while entries 1 to 19 are open. The earlier fill with 9 makes an
        // entry the step forgot stand out.
        for (int fighter = 1; fighter < 20; fighter++) EXPECT_EQ(perm.ok[fighter], 1) << fighter;
        EXPECT_EQ(perm.cursor_infor[0].first_x, 1);
        EXPECT_EQ(perm.cursor_infor[0].first_y, 0);
        EXPECT_EQ(perm.cursor_infor[1].first_x, 5);
        EXPECT_EQ(perm.cursor_infor[1].first_y, 2);
        EXPECT_EQ(Vital_Handicap[set][0], 7);
        EXPECT_EQ(Vital_Handicap[set][1], 7);
    }
    EXPECT_EQ(std::vector<int>(Direction_Working, Direction_Working + 6), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Present_Mode, 1);
    EXPECT_EQ(Max_vitality, 160);
    EXPECT_EQ(Usage, 7);
    EXPECT_EQ(DE_X[0], 2);
    EXPECT_EQ(DE_X[1], 27);
    for (u8 *p : cleared8) EXPECT_EQ(*p, 0);
    EXPECT_EQ(Random_ix16 | Random_ix32, 0);
    EXPECT_EQ(Request_Break[0] | Request_Break[1] | Replay_Status[0] | Replay_Status[1], 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(G_No[i] | E_No[i] | S_No[i] | Unsubstantial_BG[i], 0) << i;
    EXPECT_EQ(Reset_Status[0] | Reset_Status[1], 0);
    EXPECT_EQ(Switch_Type, 0);
    // The zoom is saved here for the warning screen, which puts it back when it ends.
    EXPECT_EQ(Keep_Zoom_X, 1.25f);
    // These follow from Country being 4 after fakes_reset; BootDifficulty covers the other values.
    EXPECT_EQ(CC_Value[0], 1);
    EXPECT_EQ(CC_Value[1], 2);
    // The first training select after start-up takes the training defaults
    // (its damage and difficulty those of the options), once.
    EXPECT_EQ(mpp_w.initTrainingData, 1);
}

TEST_F(Boot, WarningScreenKeepsTheZoom) {
    Screen_Zoom_X = 1.5f;
    frame(0);
    frame(0);
    // The zoom was saved in frame 2, so this change must not survive: frame 5, where the warning
    // screen ends, brings back 1.5.
    Screen_Zoom_X = 3.0f;  // changed while the warning screen runs
    mpp_w.cutAnalogStickData = 1;
    frame(0);
    EXPECT_EQ(mpp_w.cutAnalogStickData, 0);
    frame(0);
    frame(0);
    EXPECT_EQ(Screen_Zoom_X, 1.5f);
    // Looks at frame 5 only, so the display size is set in the same frame that restores the zoom.
    EXPECT_TRUE(called("Setup_Disp_Size 0"));
}

TEST(BootDifficulty, CountryValue) {
    struct { uint8_t country; u8 v0, v1; } cases[] = {{1, 0, 0}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}};
    for (auto c : cases) {
        Country = c.country;
        // 9 is in none of the expected results, so a value that is not written shows up.
        CC_Value[0] = CC_Value[1] = 9;
        Setup_Difficult_V();
        EXPECT_EQ(CC_Value[0], c.v0) << (int)c.country;
        EXPECT_EQ(CC_Value[1], c.v1) << (int)c.country;
    }
}

// Start and back held from frame 3: refused while the boot task runs.
TEST_F(Boot, ResetRefusedUntilTheBootEnds) {
    for (int f = 1; f <= 2; f++) frame(0);
    for (int f = 3; f <= 5; f++) {
        frame(0xC000);
        EXPECT_EQ(RESET_X, 0) << f;
    }
    // The buttons are let go in the frame where the boot task ends. The presses made before it
    // must not be kept and acted on later, so RESET_X stays 0 in this frame and the next.
    frame(0);
    EXPECT_EQ(RESET_X, 0);
    frame(0);
    EXPECT_EQ(RESET_X, 0);

    // Starts a second boot within the same test; without it the tasks would carry on from frame 7.
    SetUp();
    for (int f = 1; f <= 2; f++) frame(0);
    for (int f = 3; f <= 5; f++) frame(0xC000);
    // Frame 6 with the buttons still held: the lock is released in this frame, and the reset is
    // accepted in it without a new press.
    frame(0xC000);
    EXPECT_EQ(RESET_X, 1);
    EXPECT_EQ(Game_pause, 0x81);
    // Step 0 sets the reset task up and step 1 watches the buttons; 2 shows that it has moved on
    // to the reset itself.
    EXPECT_EQ(task[2].r_no[0], 2);
}

}  // namespace
