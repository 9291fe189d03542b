// One host frame: the order of its steps, the switch-word history and the
// choice between the network tick and a game frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "Game.h"
#include "PAUSE.h"
#include "TASK.h"
#include "frame_fakes.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_system.h"
#include "menu.h"
#include "support/ks_test_run.h"

namespace {

class Frame : public testing::Test {
protected:
    void SetUp() override { frame_fakes_reset(); }
};

}  // namespace

// Each starting value is chosen so that its effect shows in one recorded line. With ds 90 and 80
// in force, 345.6 is 384 x 90 / 100 and 179.2 is 224 x 80 / 100. The offset -5 6 is 3 + -8 and 2 +
// 4. Changing the order of the host frame's steps breaks the list comparison even if every step
// still runs.
TEST_F(Frame, StepsRunInOrder) {
    ks_port_frame = 41;
    Interrupt_Timer = 9;
    mpp_w.ds_h[0] = 50;
    mpp_w.ds_h[1] = 90;  // asked for last frame: used now, then back to 100
    mpp_w.ds_v[0] = 60;
    mpp_w.ds_v[1] = 80;
    // Starts nonzero because njUserMain is expected to see 0: the frame must clear it before the
    // game code runs.
    mpp_w.inGame = 5;
    Correct_X[0] = 3;
    X_Adjust = -8;
    Correct_Y[0] = 2;
    Y_Adjust = 4;
    task[0].r_no[0] = 1;  // the boot task has passed its first step
    // Expected in both p1sw_0 and PLsw by render_start, which proves the words are copied after
    // keyConvert and before the drawing and the game code.
    g_key_words[0] = 0x0010;

    ks_game_frame();

    // Interrupt_Timer is recorded on both sides of its increment: 9 at ks_video_present, 10 at
    // Scrn_Renew. The ds values in the appViewSetItems line, 90 100 80 100, show that the requests
    // have already moved from index 1 to index 0 by then.
    std::vector<std::string> expected = {
        "njdp2d_init frame 42",
        "initRenderState 0",
        "appViewSetItems mpp_w 0 0 345.6 179.2 -1 1; ds 90 100 80 100",
        "appViewMatrix",
        "ks_video_set_offset -5 6",
        "setBackGroundColor ff000000",
        "appSetupTempPriority",
        "flPADGetALL",
        "keyConvert",
        "render_start p1sw_0 0010 PLsw 0010",
        "njUserMain inGame 0",
        "ks_save_startup",
        "ks_menu_ext_frame",
        "seqsBeforeProcess",
        "njdp2d_draw 7",
        "seqsAfterProcess",
        "QTXtoPS2Draw",
        "ks_button_images_draw",
        "njdp2d_draw 24",
        "render_end",
        "ks_video_present timer 9",
        "Scrn_Renew timer 10",
        "Irl_Family",
        "Irl_Scrn",
        "BGM_Server",
        "ks_se_frame",
        "ks_sound_pump",
        "ks_files_sync",
        "ks_state_test_frame",
        "ks_sync_frame",
    };
    EXPECT_EQ(g_frame_calls, expected);
    EXPECT_EQ(ks_port_frame, 42u);
    EXPECT_EQ(Interrupt_Timer, 10u);
}

// Of the four frames only the last two count. The first two run with r_no[0] at 0, the third with
// it at 1, and the fourth shows that the test is on r_no[0] and not on the task's condition.
TEST_F(Frame, SavedOptionsWaitForTheBootTasksFirstStep) {
    ks_game_frame();  // the very first frame: slot 0 still at its first step
    ks_game_frame();
    task[0].r_no[0] = 1;
    ks_game_frame();
    task[0].condition = 0;  // ended after its first step: still called
    ks_game_frame();
    int calls = 0;
    for (const std::string &c : g_frame_calls) calls += c == "ks_save_startup";
    EXPECT_EQ(calls, 2);
}

// Either flag alone is enough to divert ks_frame to the network tick. Only with both at 0 does the
// first recorded call come from a game frame, whose counter has by then gone from 0 to 1.
TEST_F(Frame, NetworkTickReplacesTheGameFrame) {
    struct {
        int active, waiting;
        const char *first_call;
    } cases[] = {
        {0, 0, "njdp2d_init frame 1"},
        {1, 0, "ks_net_tick"},
        {0, 1, "ks_net_tick"},
        {1, 1, "ks_net_tick"},
    };
    for (auto &c : cases) {
        // Needed for each case, since the recorded calls and ks_port_frame would otherwise carry
        // over from the case before.
        frame_fakes_reset();
        g_net_active = c.active;
        g_net_waiting = c.waiting;
        ks_frame();
        ASSERT_FALSE(g_frame_calls.empty());
        EXPECT_EQ(g_frame_calls[0], c.first_call) << c.active << c.waiting;
        if (c.active || c.waiting) {
            EXPECT_EQ(g_frame_calls.size(), 1u);
            EXPECT_EQ(ks_port_frame, 0u);  // the tick counts its own game frames
        }
    }
}

namespace {

// Words are written as 0xPNNN: P the player, N what the word is.
enum : uint16_t { CUR = 0x0C0, PREV = 0x0B0, BUFF = 0x0F0 };
// Builds a value that names its own origin: word(2, BUFF) is 0x20F0, so a failed comparison shows
// which player and which stage the wrong word came from.
uint16_t word(int player, uint16_t kind) { return (uint16_t)(player << 12 | kind); }

// One state of the replay, pause and menu variables, with the outcome it must give. The text in
// expect selects the checks in the loop below, and any text other than "frozen" and "exchanged" is
// checked as "follows".
struct history_case {
    const char *name;
    u8 play_mode, game_pause, mode_type;
    u16 menu_condition;
    const char *expect;  // "frozen", "follows" or "exchanged"
};

}  // namespace

TEST_F(Frame, SwitchWordHistory) {
    // Frozen needs Play_Mode 1 or 3 together with Game_pause exactly 0x81. Exchanged needs
    // Play_Mode 1, Mode_Type 4 and task[3].condition 1. The last row meets both sets of conditions
    // and fixes the priority: frozen wins. The near misses each change one value to show that it
    // matters.
    history_case cases[] = {
        {"plain play", 0, 0, 0, 0, "follows"},
        {"recording, paused", 1, 0x81, 0, 0, "frozen"},
        {"playing back, paused", 3, 0x81, 0, 0, "frozen"},
        {"recording, not paused", 1, 0, 0, 0, "follows"},
        {"other replay state, paused", 2, 0x81, 0, 0, "follows"},
        {"recording, pause value other than 0x81", 1, 0x80, 0, 0, "follows"},
        {"blocking training under the menu", 1, 0, 4, 1, "exchanged"},
        {"blocking training, menu only readied", 1, 0, 4, 2, "follows"},
        {"normal training under the menu", 1, 0, 3, 1, "follows"},
        {"blocking training without recording", 0, 0, 4, 1, "follows"},
        {"blocking training under the menu, paused", 1, 0x81, 4, 1, "frozen"},
    };
    for (const history_case &c : cases) {
        SCOPED_TRACE(c.name);
        frame_fakes_reset();
        Play_Mode = c.play_mode;
        Game_pause = c.game_pause;
        Mode_Type = c.mode_type;
        task[3].condition = c.menu_condition;
        uint16_t *cur[4] = {&p1sw_0, &p2sw_0, &p3sw_0, &p4sw_0};
        uint16_t *prev[4] = {&p1sw_1, &p2sw_1, &p3sw_1, &p4sw_1};
        // All twelve words differ, so a word taken from the wrong player or the wrong stage cannot
        // pass by chance.
        for (int p = 0; p < 4; p++) {
            *cur[p] = word(p + 1, CUR);
            *prev[p] = word(p + 1, PREV);
            g_key_words[p] = word(p + 1, BUFF);
        }
        PLsw[0][0] = word(1, CUR);
        PLsw[1][0] = word(2, CUR);

        ks_game_frame();

        std::string expect = c.expect;
        for (int p = 0; p < 4; p++) {
            SCOPED_TRACE(p + 1);
            // A frozen frame leaves both words as they were, but the PLsw checks after this loop
            // still apply: PLsw moves on even while the switch words stand still.
            if (expect == "frozen") {
                EXPECT_EQ(*cur[p], word(p + 1, CUR));
                EXPECT_EQ(*prev[p], word(p + 1, PREV));
                continue;
            }
            // Each previous word is its own current word of the frame before.
            EXPECT_EQ(*prev[p], word(p + 1, CUR));
            // In the exchanged case player 1 must get 0x20F0 and player 2 must get 0x10F0, while
            // players 3 and 4 keep their own words.
            int source = p + 1;
            if (expect == "exchanged" && p < 2) source = p == 0 ? 2 : 1;
            EXPECT_EQ(*cur[p], word(source, BUFF));
        }
        // PLsw always follows the live words of players 1 and 2, never exchanged.
        EXPECT_EQ(PLsw[0][0], word(1, BUFF));
        EXPECT_EQ(PLsw[0][1], word(1, CUR));
        EXPECT_EQ(PLsw[1][0], word(2, BUFF));
        EXPECT_EQ(PLsw[1][1], word(2, CUR));
    }
}

namespace {

// Runs in a child, so the environment switch and the task values do not reach the other tests. The
// two frames differ only in the key word, which is why the single line expected names frame 2. The
// three r_no values differ so that a swapped field would show.
void frames_with_trace(void *) {
    setenv("KS_INPUT_DEBUG", "1", 1);
    task[1].condition = 1;
    task[1].r_no[0] = 2;
    task[1].r_no[1] = 3;
    task[1].r_no[2] = 4;
    ks_game_frame();  // no word set: no line
    g_key_words[1] = 0x4000;
    ks_game_frame();
}

}  // namespace

TEST_F(Frame, InputTraceUnderItsSwitch) {
    ks_run_result r = ks_test_child(frames_with_trace, nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "frame 2: p1sw 0000 p2sw 4000; entry task condition 1 r_no 2 3 4\n");
}
