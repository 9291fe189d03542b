// The pause task: when a player pauses, what a pause sets up and puts back,
// the flashing text and the reconnect message.
#include <gtest/gtest.h>
#include <iconv.h>
#include <string.h>

#include <string>
#include <vector>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "menu.h"
#include "seqs.h"
#include "tasks_fakes.h"

namespace {

// Calls the pause code directly, one call per simulated frame, and judges it by shared globals and
// by the log of calls it makes. pausing_state() resets the fakes and marks both sides as human. A
// test then alters a condition or two and either asks Check_Pause_Term alone or uses frame(),
// which stores the pad words, empties g_calls and runs Pause_Task on slot 4. Call lists are
// compared whole and in order, so an added, missing or moved call fails. State carries over from
// one frame() to the next, which makes the order of frames part of each case.
typedef std::vector<std::string> calls;

// Every condition met for player 0 but the press.
void pausing_state(void) {
    // The reset goes first so that it cannot undo the two flags set after it.
    fakes_reset();
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = 1;
}

// Each row starts from the full pausing state and changes just what its name says, so a failure
// points at one condition. The answer is 0 for no pause, 1 for a pause by the start button and 2
// for a missing controller.
TEST(CheckPauseTerm, OneConditionAway) {
    struct Case {
        const char *name;
        void (*change)(void);
        // The buttons word given to the check: 0x4000 is the start press and 0x0010 another
        // button, which must not pause. The last row passes 0, because a missing controller pauses
        // without a press.
        u16 sw;
        s32 want;
    } cases[] = {
        {"start", [] {}, 0x4000, 1},
        {"no press", [] {}, 0x0010, 0},
        {"no pad port", [] { mpp_w.xb_player_port[0] = -1; }, 0x4000, 0},
        {"attract", [] { Demo_Flag = 0; }, 0x4000, 0},
        {"no battle", [] { Allow_a_battle_f = 0; }, 0x4000, 0},
        {"extra break", [] { Extra_Break = 1; }, 0x4000, 0},
        {"card access", [] { vm_w.Access = 1; }, 0x4000, 0},
        {"card request", [] { vm_w.Request = 1; }, 0x4000, 0},
        {"wipe", [] { Exec_Wipe = 1; }, 0x4000, 0},
        {"replay, other decides", [] { Present_Mode = 3; Decide_ID = 1; }, 0x4000, 0},
        {"replay, this one decides", [] { Present_Mode = 3; Decide_ID = 0; Mode_Type = 5; }, 0x4000, 1},
        {"arcade, cpu side", [] { Mode_Type = 0; plw[0].wu.operator_ = 0; }, 0x4000, 0},
        {"arcade, human side", [] { Mode_Type = 0; }, 0x4000, 1},
        {"other mode", [] { Mode_Type = 5; }, 0x4000, 0},
        {"controller gone", [] { Interface_Type[0] = 0; }, 0, 2},
    };
    for (const Case &c : cases) {
        pausing_state();
        c.change();
        // 7 is a value that no row expects, so a match below shows that the call itself wrote
        // PAUSE_X.
        PAUSE_X = 7;
        s32 got = Check_Pause_Term(c.sw, 0);
        EXPECT_EQ(got, c.want) << c.name;
        // A refused row is judged by its return value alone; the memory card case after the loop
        // looks at PAUSE_X for a refusal.
        if (c.want != 0) {
            EXPECT_EQ(PAUSE_X, c.want) << c.name;
            EXPECT_EQ(Pause_Type, c.want) << c.name;
            EXPECT_EQ(Pause_ID, 0) << c.name;
        }
    }
    // A busy memory card also clears this frame's decision.
    pausing_state();
    vm_w.Request = 1;
    // Starts from 7 so that the 0 below has to be written by the call and cannot be left over from
    // the reset.
    PAUSE_X = 7;
    Check_Pause_Term(0x4000, 0);
    EXPECT_EQ(PAUSE_X, 0);
    // The check names the player it looked at.
    pausing_state();
    EXPECT_EQ(Check_Pause_Term(0x4000, 1), 1);
    EXPECT_EQ(Pause_ID, 1);
}

// Sets Pause_Task running in slot 4 but calls it by hand, without the task loop. A slot that the
// pause readies, such as the menu's slot 3, therefore stays readied and does not run.
struct PauseTask : ::testing::Test {
    // Tests that loop over cases call this again by hand to begin each case from the same state.
    void SetUp() override {
        pausing_state();
        task[4].func_adrs = Pause_Task;
        task[4].condition = 1;
    }
    // One frame with player p's now and previous words.
    calls frame(u16 now0 = 0, u16 prev0 = 0, u16 now1 = 0, u16 prev1 = 0) {
        // A press is fresh when its bit is set in the now word and clear in the previous one:
        // frame(0x4000) is a new press, frame(0x4000, 0x4000) a held button.
        PLsw[0][0] = now0;
        PLsw[0][1] = prev0;
        PLsw[1][0] = now1;
        PLsw[1][1] = prev1;
        g_calls.clear();
        Pause_Task(&task[4]);
        return g_calls;
    }
};

TEST_F(PauseTask, StillDuringResetAndInOtherModes) {
    // The first row relies on the reset alone to hold the task still, the other three on the mode
    // alone.
    struct { u8 reset, mode; } cases[] = {{1, 1}, {0, 2}, {0, 3}, {0, 4}};
    for (auto c : cases) {
        SetUp();
        RESET_X = c.reset;
        Mode_Type = c.mode;
        // Together with the start press below, this offers both causes of a pause at once, and
        // neither may get through.
        Interface_Type[1] = 0;
        EXPECT_TRUE(frame(0x4000).empty());
        EXPECT_EQ(Game_pause, 0);
        EXPECT_EQ(task[4].r_no[0], 0);
    }
}

TEST_F(PauseTask, StartPressPauses) {
    // Non-zero bytes here and in Exit_Menu make the zeros checked below proof that the pause
    // cleared them.
    memset(Menu_Suicide, 1, sizeof Menu_Suicide);
    Exit_Menu = 1;
    calls got = frame(0x4000);
    calls want = {"SE_selected", "effect_66_init 138 9 2 7 -1 -1 -16380", "SsBgmHalfVolume 1", "spu_all_off"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(Game_pause, 0x81);
    EXPECT_EQ(Pause_Down, 1);
    EXPECT_EQ(Pause_Type, 1);
    EXPECT_EQ(task[4].r_no[0], 1);
    EXPECT_EQ(task[3].func_adrs, Menu_Task);
    // 2 is the readied state, which the task loop would turn into 1 before the menu's first run.
    EXPECT_EQ(task[3].condition, 2);
    EXPECT_EQ(task[3].r_no[0], 1);
    EXPECT_EQ(Exit_Menu, 0);
    EXPECT_EQ(Menu_Suicide[0] | Menu_Suicide[1] | Menu_Suicide[2] | Menu_Suicide[3], 0);
    EXPECT_EQ(Order[138], 3);
    EXPECT_EQ(Order_Timer[138], 1);
}

TEST_F(PauseTask, OnlyAFreshPressPausesAgain) {
    frame(0x4000);
    // Setting Exit_Menu plays the part of a player leaving the menu. The pause ends while start is
    // still down, the moment at which a test of the held bit alone would pause again.
    Exit_Menu = 1;
    frame(0x4000, 0x4000);
    EXPECT_EQ(Game_pause, 0);
    for (int f = 0; f < 5; f++) frame(0x4000, 0x4000, 0x4000, 0x4000);
    EXPECT_EQ(Game_pause, 0);
    // Player 2's fresh press pauses, named as player 2.
    frame(0x4000, 0x4000, 0x4000, 0);
    EXPECT_EQ(Game_pause, 0x81);
    EXPECT_EQ(Pause_ID, 1);
}

// Frames (from the pause's own frame, 0) on which the text was drawn.
std::vector<int> text_frames(PauseTask *t, int frames, const char *text) {
    std::vector<int> shown;
    // Counting begins at 1 because the caller has already run the frame that made the pause.
    for (int f = 1; f <= frames; f++) {
        calls got = t->frame();
        for (auto &c : got) {
            // Just this exact position and text count as shown. Another SSPutStr2 call, such as
            // the other player's text, fails the test instead of passing for a dark frame.
            if (c == std::string("SSPutStr2 20 9 9 ") + text) shown.push_back(f);
            else if (c.rfind("SSPutStr2", 0) == 0) ADD_FAILURE() << c;
        }
    }
    return shown;
}

// Both ends are included, so span(1, 59) holds 59 numbers.
std::vector<int> span(int from, int to) {
    std::vector<int> out;
    for (int f = from; f <= to; f++) out.push_back(f);
    return out;
}

TEST_F(PauseTask, TextFlashes) {
    for (int player = 0; player < 2; player++) {
        SetUp();
        if (player == 0) EXPECT_TRUE(frame(0x4000).size() == 4u);
        else frame(0, 0, 0x4000);
        // The text is on for 59 frames and off for 31, a cycle of 90: on in 1 to 59, off in 60 to
        // 90, on again from 91 and from 181. The last span stops at 200 because the run does.
        std::vector<int> want = span(1, 59);
        for (int f : span(91, 149)) want.push_back(f);
        for (int f : span(181, 200)) want.push_back(f);
        EXPECT_EQ(text_frames(this, 200, player ? "2P PAUSE" : "1P PAUSE"), want) << player;
    }
}

TEST_F(PauseTask, EndingPutsTheCountersBack) {
    Turbo_Timer = 3;
    Process_Counter = 7;
    frame(0x4000);
    EXPECT_EQ(Stock_Turbo_Timer, 3);
    EXPECT_EQ(Stock_Process_Counter, 7);
    // The live counters are changed during the pause, so the 3 and 7 checked at the end can only
    // come from the stocked values.
    Turbo_Timer = 1;
    Process_Counter = 1;
    // Slots 6 and 3 are marked running so that the zeros below show that ending the pause stops
    // both.
    task[6].condition = 1;
    task[3].condition = 1;
    Pause = 1;
    frame();
    EXPECT_EQ(Game_pause, 0x81);
    Exit_Menu = 1;
    calls got = frame();
    // The parentheses around the list keep its commas from splitting the macro's arguments.
    EXPECT_EQ(got, (calls{"SE_selected", "pulpul_request_again", "SsBgmHalfVolume 0"}));
    EXPECT_EQ(Turbo_Timer, 3);
    EXPECT_EQ(Process_Counter, 7);
    EXPECT_EQ(Game_pause, 0);
    EXPECT_EQ(Pause_Down, 0);
    EXPECT_EQ(Pause, 0);
    EXPECT_EQ(task[6].condition, 0);
    EXPECT_EQ(task[3].condition, 0);
    // The AND gives 1 only if the lowest bit is set in all four entries, so one missed entry
    // fails.
    EXPECT_EQ(Menu_Suicide[0] & Menu_Suicide[1] & Menu_Suicide[2] & Menu_Suicide[3], 1);
    for (int i = 0; i < 4; i++) EXPECT_EQ(task[4].r_no[i] | task[4].free[i], 0) << i;
    // Nothing is drawn once the pause is over.
    EXPECT_TRUE(frame().empty());
}

TEST_F(PauseTask, OtherControllerGoneKeepsThePause) {
    frame(0x4000);
    for (int f = 0; f < 5; f++) frame();
    Interface_Type[1] = 0;
    Exit_Menu = 1;
    frame();
    // The wish to leave is used up, yet the pause stays and passes to player 2, whose text appears
    // in the next frame.
    EXPECT_EQ(Exit_Menu, 0);
    EXPECT_EQ(Game_pause, 0x81);
    EXPECT_EQ(Pause_ID, 1);
    EXPECT_EQ(task[4].r_no[0], 1);
    calls got = frame();
    EXPECT_EQ(got, (calls{"SSPutStr2 20 9 9 2P PAUSE"}));
}

// A replay being watched has no second player to wait for: leaving the menu
// ends the pause even with the other controller gone.
TEST_F(PauseTask, ReplayPauseEndsWithTheOtherControllerGone) {
    // Mode_Type 5 alone refuses a pause; with Present_Mode 3 the player named by Decide_ID may
    // pause all the same.
    Present_Mode = 3;
    Decide_ID = 0;
    Mode_Type = 5;
    frame(0x4000);
    ASSERT_EQ(Game_pause, 0x81);
    Interface_Type[1] = 0;
    Exit_Menu = 1;
    EXPECT_EQ(frame(), (calls{"SE_selected", "pulpul_request_again", "SsBgmHalfVolume 0"}));
    EXPECT_EQ(Game_pause, 0);
    EXPECT_EQ(Pause_Down, 0);
    EXPECT_EQ(Pause_ID, 0);
    EXPECT_EQ(task[4].r_no[0], 0);
}

size_t count_prefix(const calls &cs, const char *prefix) {
    size_t n = 0;
    // With a start position of 0, rfind can match at the beginning only, so this is a starts-with
    // test that adds 1 or 0.
    for (auto &c : cs) n += c.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(PauseTask, LostControllerPausesUntilItIsBack) {
    for (int player = 0; player < 2; player++) {
        SetUp();
        Interface_Type[player] = 0;
        calls first = frame();
        EXPECT_EQ(Game_pause, 0x81) << player;
        EXPECT_EQ(Pause_Type, 2) << player;
        EXPECT_EQ(Pause_ID, player);
        // r_no[2] is 4 while the reconnect message is up and 1 once the controller has returned.
        EXPECT_EQ(task[4].r_no[2], 4) << player;
        EXPECT_EQ(count_prefix(first, "SE_selected"), 1u) << player;
        // The five strings are the five lines of the message; for country 1 there would be four.
        EXPECT_EQ(count_prefix(first, "xb_PrintString"), 5u) << player;
        for (int f = 0; f < 10; f++) {
            calls got = frame();
            EXPECT_EQ(count_prefix(got, "xb_PrintString"), 5u) << player;
            EXPECT_EQ(count_prefix(got, "SSPutStr2"), 0u) << player;
        }
        // The menu, ended meanwhile, is readied again when the controller is back.
        task[3].condition = 0;
        task[3].r_no[0] = 9;
        Interface_Type[player] = 2;
        calls back = frame();
        // The same four calls as for a start press: the return sets the pause up anew as type 1,
        // with no button pressed.
        EXPECT_EQ(back, (calls{"SE_selected", "effect_66_init 138 9 2 7 -1 -1 -16380", "SsBgmHalfVolume 1", "spu_all_off"}))
            << player;
        EXPECT_EQ(Pause_Type, 1) << player;
        EXPECT_EQ(task[3].condition, 2) << player;
        EXPECT_EQ(task[3].r_no[0], 1) << player;
        EXPECT_EQ(task[4].r_no[2], 1) << player;
        frame();
        EXPECT_EQ(frame(), (calls{player ? "SSPutStr2 20 9 9 2P PAUSE" : "SSPutStr2 20 9 9 1P PAUSE"})) << player;
    }
}

// The expected text in the printer's character set.
std::string sjis(const char *utf8) {
    iconv_t cd = iconv_open("SHIFT_JIS", "UTF-8");
    EXPECT_NE(cd, (iconv_t)-1);
    char out[256];
    char *in = (char *)utf8;
    // iconv moves both pointers on and counts the sizes down, so o ends just past the last byte
    // written and marks the length; no terminator is needed. The longest line here takes 22 bytes
    // of the 256.
    size_t in_left = strlen(utf8), out_left = sizeof out;
    char *o = out;
    EXPECT_NE(iconv(cd, &in, &in_left, &o, &out_left), (size_t)-1);
    iconv_close(cd);
    return std::string(out, o);
}

TEST(ReconnectMessage, ByCountryAndPort) {
    const char *digits[4] = {"１", "２", "３", "４"};
    for (int port = 0; port < 4; port++) {
        for (uint8_t country : {1, 4}) {
            fakes_reset();
            PrioBase[2] = 0.25f;
            Country = country;
            mpp_w.xb_player_port[1] = (int8_t)port;
            g_calls.clear();
            dispControllerWasRemovedMessage(132, 70, 16, 1);
            // Scale and colour are set once before the text; each line is then a position followed
            // by its string.
            calls want = {"xb_PrintSetScale 0.25", "xb_PrintSetColor 22 22"};
            if (country == 1) {
                // Line two starts in the middle of a word, begun by the last three characters of
                // line one, so the break itself is part of what is compared.
                std::string line2 = "ローラ端子" + std::string(digits[port]) + "に接続し、";
                // Lines are 32 apart. Four lines from 152 and five from 136 both have their middle
                // at 200, so adding or dropping a line means moving the first one by 16.
                const std::pair<int, std::string> lines[] = {{152, sjis("コントローラをコント")},
                                                             {184, sjis(line2.c_str())},
                                                             {216, sjis("STARTボタンを押して")},
                                                             {248, sjis("ください。")}};
                for (auto &l : lines) {
                    want.push_back("xb_PrintSetPos 208 " + std::to_string(l.first));
                    want.push_back("xb_PrintString " + l.second);
                }
            } else {
                const std::pair<int, std::string> lines[] = {{136, "Please reconnect"},
                                                             {168, "the controller to"},
                                                             {200, "controller port " + std::to_string(port + 1)},
                                                             {232, "and press START"},
                                                             {264, "to continue."}};
                for (auto &l : lines) {
                    want.push_back("xb_PrintSetPos 224 " + std::to_string(l.first));
                    want.push_back("xb_PrintString " + l.second);
                }
            }
            EXPECT_EQ(g_calls, want) << "country " << (int)country << " port " << port;
        }
    }
}

}  // namespace
