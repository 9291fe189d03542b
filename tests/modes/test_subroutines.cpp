// The shared screen routines: screen switch, fades, skip tests, the score
// and win-record display, the operating-clock limit, BCD subtraction and the
// soft reset.
#include <gtest/gtest.h>

#include "n_input.h"
#include <string.h>

#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "TASK.h"
#include "Win.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "modes_fakes.h"

namespace {
// Gives each test a fresh start through fakes_reset. The tests set global game state, call one
// routine and check the globals it leaves. Routines underneath are faked: g_answers holds a list
// of results handed out one per call, g_default_answer a standing result, and g_calls records each
// call as its name followed by its arguments.
struct Subroutines : ::testing::Test {
    void SetUp() override { fakes_reset(); }
};

// Picks the recorded calls whose text starts with the prefix, in the order they were made. The
// match is on text, so a bare name takes calls with whatever arguments, "WipeIn 0" narrows to one
// argument, and a name that begins another name would match both.
std::vector<std::string> calls_named(const char *prefix) {
    std::vector<std::string> out;
    for (auto &c : g_calls)
        if (c.compare(0, strlen(prefix), prefix) == 0) out.push_back(c);
    return out;
}
}  // namespace

// The fighters count as loaded only when both sides' loads are done.
TEST_F(Subroutines, PlayerLoadsNeedBothSides) {
    const struct {
        int side0, side1, loaded;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    for (const auto &c : cases) {
        // Clears the calls and answers of the case before, so that asked[0] below is this case's
        // first query.
        fakes_reset();
        g_answers["Check_LDREQ_Queue_Player"] = {c.side0, c.side1};
        EXPECT_EQ(Check_PL_Load(), c.loaded) << c.side0 << c.side1;
        std::vector<std::string> asked = calls_named("Check_LDREQ_Queue_Player");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], "Check_LDREQ_Queue_Player 0");
        // With side 0 still loading the answer is already 0, so the test leaves open whether side
        // 1 is asked. With side 0 loaded, side 1 must be asked, once and second.
        if (c.side0) {
            EXPECT_EQ(asked, (std::vector<std::string>{"Check_LDREQ_Queue_Player 0", "Check_LDREQ_Queue_Player 1"}));
        }
    }
}

TEST_F(Subroutines, SwitchEndsOnTheFourthCallThatFindsTheWipeDone) {
    // Two calls find the wipe running and the next four find it done, so calls 1 to 5 return 0 and
    // call 6 returns 1. The seventh answer is left over, which the count of six WipeOut calls
    // confirms.
    g_answers["WipeOut"] = {0, 0, 1, 1, 1, 1, 1};
    // Set beforehand so that the 0 checked at the end proves the finished switch cleared it.
    Stop_Combo = 1;
    Switch_Screen_Init();
    EXPECT_EQ(Exec_Wipe, 1);
    EXPECT_EQ(Forbid_Break, 1);
    EXPECT_EQ(Stop_SG, 1);
    EXPECT_EQ(Escape_SS, 1);
    for (int call = 1; call <= 5; call++) EXPECT_EQ(Switch_Screen(1), 0) << call;
    // The wipe flag has to stay up while the switch is counting its done calls; it drops only with
    // the call that returns 1.
    EXPECT_EQ(Exec_Wipe, 1);
    EXPECT_EQ(Switch_Screen(1), 1);
    EXPECT_EQ(Exec_Wipe, 0);
    EXPECT_EQ(Stop_Combo, 0);
    EXPECT_EQ(calls_named("WipeOut").size(), 6u);
}

TEST_F(Subroutines, RevivalUsesTheWipeIn) {
    // The wipe in is done from the first call, yet three calls still return 0 and the fourth
    // returns 1, the same count as for the wipe out.
    g_default_answer["WipeIn"] = 1;
    Switch_Screen_Init();
    EXPECT_EQ(Switch_Screen_Revival(0) + Switch_Screen_Revival(0) + Switch_Screen_Revival(0), 0);
    EXPECT_EQ(Switch_Screen_Revival(0), 1);
    EXPECT_EQ(calls_named("WipeIn 0").size(), 4u);
}

TEST_F(Subroutines, FadeRequests) {
    EXPECT_EQ(Request_Fade(9), 1);
    EXPECT_EQ(Fade_Number, 9);
    EXPECT_EQ(Forbid_Break, 1);
    Forbid_Break = 0;
    // A step other than 0 means a fade is under way. The second request is then refused with 0 and
    // must leave the fade number, the step and Forbid_Break alone, and must not start the fade
    // again.
    Fade_R_No0 = 3;
    EXPECT_EQ(Request_Fade(4), 0);
    EXPECT_EQ(Fade_Number, 9);
    EXPECT_EQ(Fade_R_No0, 3);
    EXPECT_EQ(Forbid_Break, 0);
    EXPECT_EQ(calls_named("fade_cont_init").size(), 1u);
    EXPECT_EQ(Check_Fade_Complete(), 0);
    Fade_Flag = 0;
    EXPECT_EQ(Check_Fade_Complete(), 1);
    // Forbid_Break is back at 1 although the test had cleared it. The SP variant below reports the
    // same completion but leaves the flag at 0.
    EXPECT_EQ(Forbid_Break, 1);
    Forbid_Break = 0;
    EXPECT_EQ(Check_Fade_Complete_SP(), 1);
    EXPECT_EQ(Forbid_Break, 0);
}

TEST_F(Subroutines, SkipTestsOnlyForHumansInPlay) {
    struct {
        s8 demo;
        u8 op0, op1;
        u16 sw0, sw1;
        s32 cut;
    } cases[] = {
        {0, 1, 1, 0x0010, 0x0100, 0},  // attract loop
        {1, 0, 1, 0x0010, 0x0000, 0},  // a CPU side pressed
        {1, 0, 1, 0x0000, 0x0400, 1},  // the human pressed a kick
        {1, 1, 0, 0x4001, 0x0000, 0},  // start and a direction are no button
    };
    // Nothing is reset between cases, so each one writes every input the skip tests depend on.
    for (auto &c : cases) {
        Demo_Flag = c.demo;
        plw[0].wu.operator_ = c.op0;
        plw[1].wu.operator_ = c.op1;
        p1sw_0 = c.sw0;
        p2sw_0 = c.sw1;
        EXPECT_EQ(Cut_Cut_Cut(), c.cut);
        // Cut_Cut_Sub hands back its argument when a skip is pressed and 1 otherwise, so a caller
        // can use it as a step: 7 for a fast count, 1 for the normal one.
        EXPECT_EQ(Cut_Cut_Sub(7), c.cut ? 7 : 1);
    }
    // The last case leaves side 0 human with no button pressed, so the timer only counts from 10
    // to 9. The press of 0x0020 that follows takes it straight to 0.
    C_Timer = 10;
    EXPECT_EQ(Cut_Cut_C_Timer(), 9);
    p1sw_0 = 0x0020;
    EXPECT_EQ(Cut_Cut_C_Timer(), 0);
    // Side 0 still holds 0x0020 here, but the answer stays 0 until side 1, the side marked in
    // Round_Operator, presses a button.
    Round_Operator[1] = 1;
    EXPECT_EQ(Cut_Cut_Loser(), 0);
    p2sw_0 = 0x0200;
    EXPECT_EQ(Cut_Cut_Loser(), 1);
}

TEST_F(Subroutines, ButtonCutExListensToTheDecidingSide) {
    struct {
        u8 play_type;
        s8 winner;
        u8 op0;
        s8 round_op0;
        u16 sw0, sw1;
        s32 cut;
    } cases[] = {
        {1, 1, 1, 1, 0x0010, 0x0000, 0},  // two humans: the winner decides
        {1, 1, 1, 1, 0x0000, 0x0010, 1},
        {0, 0, 1, 0, 0x0010, 0x0000, 1},  // side 0 human
        {0, 0, 0, 1, 0x0010, 0x0000, 1},  // side 0 was human in the round
        {0, 0, 0, 0, 0x0010, 0x0000, 0},  // otherwise side 1
        {0, 0, 0, 0, 0x0000, 0x0020, 1},
    };
    for (auto &c : cases) {
        Play_Type = c.play_type;
        Winner_id = c.winner;
        plw[0].wu.operator_ = c.op0;
        Round_Operator[0] = c.round_op0;
        p1sw_0 = c.sw0;
        p2sw_0 = c.sw1;
        // The timer is counted down through the pointer whether or not the button cuts. From 5 it
        // reaches 4, which is within the limit of 4, so a press by the deciding side counts.
        s16 timer = 5;
        EXPECT_EQ(Button_Cut_EX(&timer, 4), c.cut);
        EXPECT_EQ(timer, 4);
    }
    // From 10 the timer reaches 9, above the limit of 4. Both pads hold buttons, so whichever side
    // decides, the 0 can only come from the limit.
    s16 timer = 10;
    p1sw_0 = p2sw_0 = 0x0FF0;
    EXPECT_EQ(Button_Cut_EX(&timer, 4), 0);  // above the limit
    // Counting from 1 to 0 ends the wait by itself, with no button held on either pad.
    timer = 1;
    p1sw_0 = p2sw_0 = 0;
    EXPECT_EQ(Button_Cut_EX(&timer, 0), 1);  // ran out
}

TEST_F(Subroutines, ScoreDisplay) {
    struct {
        u8 mode;
        u8 hud;
        u32 score;
        // The coins used are added to the score shown: 10 with 3 coins is drawn as 13, a 3 in
        // column 7 and a 1 in column 6.
        u8 coins;
        std::vector<std::string> expected;
    } cases[] = {
        {1, 1, 0, 0, {"score8x16_put 7 0 8 0", "score8x16_put 32 0 8 0"}},
        {1, 1, 12345678, 0, {}},
        {1, 1, 10, 3, {"score8x16_put 7 0 8 3", "score8x16_put 6 0 8 1"}},
        {3, 1, 5, 0, {}},
        // With the HUD switched off nothing shows, whoever asks.
        {1, 0, 5, 0, {}},
    };
    for (auto &c : cases) {
        fakes_reset();
        Mode_Type = c.mode;
        omop_cockpit = c.hud;
        Score[0][0] = c.score;
        Continue_Coin[0] = c.coins;
        Score_Sub();
        auto drawn = calls_named("score8x16_put");
        // Eight digits fill columns 7 down to 0, lowest digit first, so the 8 is drawn first and
        // the 1 last. The ninth call is the single 0 of side 1 in column 32.
        if (c.score == 12345678) {
            ASSERT_EQ(drawn.size(), 9u);
            EXPECT_EQ(drawn[0], "score8x16_put 7 0 8 8");
            EXPECT_EQ(drawn[7], "score8x16_put 0 0 8 1");
            EXPECT_EQ(drawn[8], "score8x16_put 32 0 8 0");
            EXPECT_EQ(Keep_Score[0], 12345678u);
            continue;
        }
        if (c.mode == 3 || c.hud == 0) {
            EXPECT_TRUE(drawn.empty()) << int(c.mode) << " " << int(c.hud);
            continue;
        }
        for (auto &e : c.expected) EXPECT_NE(std::find(drawn.begin(), drawn.end(), e), drawn.end()) << e;
    }
    // While held, the kept score shows; in arcade only human sides.
    fakes_reset();
    Mode_Type = 0;
    omop_cockpit = 1;
    plw[1].wu.operator_ = 1;
    // The kept score and the live one differ, so the 4 that is drawn can only be the kept one, not
    // the 99.
    Keep_Score[1] = 4;
    Score[1][0] = 99;
    Stop_Update_Score = 1;
    Score_Sub();
    EXPECT_EQ(calls_named("score8x16_put"), std::vector<std::string>{"score8x16_put 32 0 8 4"});
}

TEST_F(Subroutines, WinRecordTexts) {
    // The digits start two columns left of the text and go on leftwards, lowest first: text at 5
    // puts the 1 at 3. A record of 1 reads WIN, the larger ones WINS.
    Disp_Win_Record_Sub(1, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"SSPutStr 5 0 9 WIN", "SSPutDec 3 0 9 1 1"}));
    g_calls.clear();
    Disp_Win_Record_Sub(12, 43);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"SSPutStr 43 0 9 WINS", "SSPutDec 41 0 9 2 1", "SSPutDec 40 0 9 1 1"}));
    g_calls.clear();
    // The zeros inside a number are drawn too: 100 puts 0 at 41, 0 at 40 and 1 at 39.
    Disp_Win_Record_Sub(100, 43);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"SSPutStr 43 0 9 WINS", "SSPutDec 41 0 9 0 1", "SSPutDec 40 0 9 0 1",
                                                 "SSPutDec 39 0 9 1 1"}));
}

TEST_F(Subroutines, LimitOfTheOperatingClock) {
    // Under country 4 the limit depends on the difficulty, while under country 1 both difficulties
    // tried give 1241. A difficulty of 200 gets the same 1191 as difficulty 0.
    struct {
        u8 difficulty;
        u8 country;
        s16 limit;
    } cases[] = {{0, 4, 1191}, {7, 4, 1061}, {0, 1, 1241}, {7, 1, 1241}, {2, 4, 1061}, {200, 4, 1191}};
    // The difficulty is read from the save set of the present mode, hence save_w[1] in the loop.
    Present_Mode = 1;
    for (auto &c : cases) {
        save_w[1].Difficulty = c.difficulty;
        Country = c.country;
        Setup_Limit_Time();
        EXPECT_EQ(Limit_Time, c.limit) << (int)c.difficulty << " " << (int)c.country;
    }
}

TEST_F(Subroutines, TrainingDifficultyClock) {
    Present_Mode = 4;
    Limit_Time = 1061;
    for (u8 d = 0; d < 8; d++) {
        save_w[4].Difficulty = d;
        Setup_Training_Difficulty();
        // The clock rises by 116 a level: level 0 starts at 249 and level 7 at 812 + 249 = 1061,
        // exactly the Limit_Time set above.
        EXPECT_EQ(Control_Time, 116 * d + 249);
    }
}

TEST_F(Subroutines, BcdSubtractionBorrows) {
    // The first operand is taken from the second: 0x45 less 0x12 is 0x33. For 0x08 the low digit
    // borrows ten, 15 - 8 = 7, and leaves 3 above, giving 0x37. A borrow coming in takes one more,
    // so 0x30 less 0 gives 0x29.
    struct {
        u8 a, b, borrow_in;
        u8 result, borrow_out;
    } cases[] = {
        {0x12, 0x45, 0, 0x33, 0},         // no borrow
        {0x08, 0x45, 0, 0x37, 0},         // low digit borrows
        {0x50, 0x45, 0, (u8)(0x95 + 160), 1},   // high digit borrows
        {0x09, 0x00, 0, (u8)(0x91 + 160), 1},   // both borrow
        {0x00, 0x30, 1, 0x29, 0},         // borrow in
    };
    for (auto &c : cases) {
        // bcdext is both input and output: the call reads the borrow from it and writes the new
        // one back. It must be set before each call, or the borrow left by the case before would
        // be subtracted too.
        bcdext = c.borrow_in;
        EXPECT_EQ(sbcd(c.a, c.b), c.result) << std::hex << (int)c.a << " " << (int)c.b;
        EXPECT_EQ(bcdext, c.borrow_out);
    }
}

TEST_F(Subroutines, SoftResetGoesToTheTitle) {
    // Fills the step numbers with a value that is neither 2 nor 0, so the checks below prove the
    // reset wrote them. The settings after it are likewise put away from their expected values.
    memset(G_No, 0x55, sizeof G_No);
    Mode_Type = 5;
    Play_Mode = 3;
    Present_Mode = 3;
    Game_pause = 0x81;
    Pause = 1;
    Forbid_Break = 1;
    Extra_Break = 1;
    Replay_Status[0] = Replay_Status[1] = 3;  // a replay playing back
    vm_w.Access = vm_w.Request = 2;
    Name_00[1] = 1;  // side 1 was entering its name
    Name_Input_f[1] = 0;
    Soft_Reset_Sub();
    EXPECT_EQ(Name_00[1], 0) << "the entry the reset cut off is no longer running";
    EXPECT_EQ(G_No[0], 2);
    EXPECT_EQ(G_No[1], 0);
    EXPECT_EQ(Mode_Type, 0);
    EXPECT_EQ(Play_Mode, 0);
    EXPECT_EQ(Present_Mode, 1);
    EXPECT_EQ(Game_pause, 0);
    EXPECT_EQ(Pause, 0);
    EXPECT_EQ(Forbid_Break + Extra_Break, 0);
    EXPECT_EQ(Replay_Status[0], 0);
    EXPECT_EQ(Replay_Status[1], 0) << "player 2's side still played the replay's words";
    EXPECT_EQ(task[0].r_no[0], 1);
    EXPECT_EQ(vm_w.Access + vm_w.Request, 0);
    EXPECT_EQ(task[5].condition, 2);  // the game task readied in its free slot
    EXPECT_EQ(task[1].condition, 2);  // and the entry task by the title
    EXPECT_EQ(Demo_Flag, 1);
    // The fade out has to be the first recorded call, ahead of whatever else the reset calls.
    EXPECT_EQ(g_calls.front(), "FadeOut 1 255 1");
}

TEST_F(Subroutines, PlayTypeAndIds) {
    Operator_Status[0] = 1;
    // As a signed byte this is -128: not zero, yet it does not count as a second human, so the
    // play type stays 0 until the status is 1.
    Operator_Status[1] = (s8)0x80;
    Setup_Play_Type();
    EXPECT_EQ(Play_Type, 0);
    Operator_Status[1] = 1;
    Setup_Play_Type();
    EXPECT_EQ(Play_Type, 1);
    Operator_Status[0] = 0;
    Setup_ID();
    EXPECT_EQ(Player_id, 1);
    EXPECT_EQ(COM_id, 0);
}

TEST_F(Subroutines, SharedBlinkLevel) {
    Clear_Flash_Init(50);
    EXPECT_EQ(Clear_Flash_Sub(), 1);  // 0 - 50 falls to 1, then rises
    EXPECT_EQ(Clear_Flash_Sub(), 51);
    EXPECT_EQ(Clear_Flash_Sub(), 101);
    // The level is held between 1 and 127 and turns round at either end: 101 + 50 would be 151, so
    // it stops at 127, and the next call falls by 50 to 77.
    EXPECT_EQ(Clear_Flash_Sub(), 127);
    EXPECT_EQ(Clear_Flash_Sub(), 77);
}

TEST_F(Subroutines, SaveFileProperties) {
    // The second argument becomes the last character of the name, 7 giving RD7. With 0 as the
    // first argument the name is fixed and the 3 does not appear in it. The save size of 15360 is
    // the 15 blocks at 1024 bytes each.
    Setup_File_Property(1, 7);
    EXPECT_STREQ((const char *)vm_w.File_Name, "KSEmbr.RD7");
    EXPECT_EQ(vm_w.Save_Size, 15360u);
    EXPECT_EQ(vm_w.Block_Size, 15);
    EXPECT_EQ(vm_w.Icon_Type, 2);
    Setup_File_Property(0, 3);
    EXPECT_STREQ((const char *)vm_w.File_Name, "SystemFile");
    Setup_File_Property(9, 3);
    EXPECT_STREQ((const char *)vm_w.File_Name, "SystemFile");
}

// The button configuration shows set 1's assignments and vibration of both
// sides, whatever the other sets hold.
// The title's notice lines by country: one line for 1-3 and 7-8, two for
// 4-6, none for 0 or above 8; palette 9 at x 386.
TEST_F(Subroutines, TitleNoticeLinesByCountry) {
    // Builds the text a recorded call must have, so that position, palette and wording are
    // compared together.
    auto line = [](int y, const char *text) {
        return "SSPutStrPro 1 386 " + std::to_string(y) + " 9 -1 " + text;
    };
    const std::vector<std::string> none, one = {line(208, Title_Notice_One)},
                                         two = {line(212, Title_Notice_Two[0]), line(202, Title_Notice_Two[1])};
    // Indexed by country, from 0 to 9. Whole lists are compared, so the two-line countries must
    // draw the line at 212 before the one at 202, and nothing more.
    const std::vector<std::string> *want[10] = {&none, &one, &one, &one, &two, &two, &two, &one, &one, &none};
    for (int country = 0; country < 10; country++) {
        SCOPED_TRACE(country);
        g_calls.clear();
        Country = (u8)country;
        Disp_Copyright();
        EXPECT_EQ(calls_named("SSPutStrPro"), *want[country]);
    }
}

// 16x24 digits: right-aligned on x, two cells a digit, at most eight; zero
// is one 0 in palette 15.
TEST_F(Subroutines, BigDigitsAreRightAlignedAndAtMostEight) {
    struct Case {
        u32 value;
        std::vector<std::string> puts;
    } cases[] = {
        {0, {"score16x24_put 40 7 15 0"}},
        {305, {"score16x24_put 40 7 3 5", "score16x24_put 38 7 3 0", "score16x24_put 36 7 3 3"}},
        {987654321,
         {"score16x24_put 40 7 3 1", "score16x24_put 38 7 3 2", "score16x24_put 36 7 3 3", "score16x24_put 34 7 3 4",
          "score16x24_put 32 7 3 5", "score16x24_put 30 7 3 6", "score16x24_put 28 7 3 7",
          "score16x24_put 26 7 3 8"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        g_calls.clear();
        // Digits go out lowest first, from x 40 in steps of two cells. The nine digits of
        // 987654321 end at x 26 with the 8, and the leading 9 is dropped. The 0 within 305 keeps
        // the given palette 3.
        Disp_Digit16x24(c.value, 40, 7, 3);
        EXPECT_EQ(calls_named("score16x24_put"), c.puts);
    }
}

TEST_F(Subroutines, KeyDisplayWorkTakesSetOne) {
    for (int p = 0; p < 2; p++) {
        for (int k = 0; k < 8; k++) {
            // Set 0 holds the same 11 everywhere, while set 1 holds a different number for each
            // side and button, so a copy from the wrong set, side or button shows up.
            save_w[0].Pad_Infor[p].Shot[k] = 11;
            save_w[1].Pad_Infor[p].Shot[k] = (u8)(p * 8 + k);
        }
        save_w[0].Pad_Infor[p].Vibration = 0;
        save_w[1].Pad_Infor[p].Vibration = (u8)(p + 1);
    }
    // Marks the whole buffer with -1, so that entries the copy must not touch can be told from
    // those it wrote.
    memset(Convert_Buff, -1, sizeof Convert_Buff);
    Copy_Key_Disp_Work();
    for (int p = 0; p < 2; p++) {
        for (int k = 0; k < 8; k++) EXPECT_EQ(Convert_Buff[1][p][k], p * 8 + k) << p << k;
        EXPECT_EQ(Convert_Buff[1][p][8], p + 1) << p;
        EXPECT_EQ(Convert_Buff[1][p][9], -1) << "nothing past the vibration";
        EXPECT_EQ(Convert_Buff[0][p][0], -1) << "the other pages' work untouched";
    }
}

// The final result shows the side that lost, unless the player has beaten
// fighter 0 (the credit's last boss): then the result the ending set stands.
TEST_F(Subroutines, FinalGradeShowsTheLoserUnlessTheBossWasBeaten) {
    for (s8 beaten : {0, 1}) {
        // Called by hand because the fixture runs it once for the test, not for each pass of the
        // loop.
        SetUp();
        Player_id = 0;
        LOSER = 1;
        Break_Com[0][0] = beaten;
        Win_Record[1] = 3;
        Score[1][0] = 5000;
        Continue_Coin[1] = 2;
        // Starts the result on side 0, the opposite of LOSER, and the win and score at values side
        // 1 does not have, so that each pass shows whether the grade was rewritten or left.
        Final_Result_id = WGJ_Target = 0;
        WGJ_Win = 7;
        WGJ_Score = 900;
        Setup_Final_Grade();
        EXPECT_EQ(Final_Result_id, beaten ? 0 : 1) << (int)beaten;
        EXPECT_EQ(WGJ_Target, beaten ? 0 : 1) << (int)beaten;
        EXPECT_EQ(WGJ_Win, beaten ? 7 : 3) << (int)beaten;
        // The loser's score includes the coins used, 5000 + 2 = 5002. With the boss beaten the 900
        // set above stays.
        EXPECT_EQ(WGJ_Score, beaten ? 900u : 5002u) << (int)beaten;
    }
}
