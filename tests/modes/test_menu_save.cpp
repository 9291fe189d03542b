// The save and load pages and the replay load, run frame by frame against a
// scripted save bridge and screen events that arrive after 10 frames.
#include <gtest/gtest.h>
#include <string.h>
#include "EFFECT.h"
#include "Game.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "bg.h"
#include "bg_sub.h"
#include "host/store/ks_replay_page.h"
#include "menu.h"
#include "menu_fakes.h"
#include "sel_pl.h"
#include "Win.h"
#include "CALDIR.h"

namespace {

// Opens the page and drops the calls recorded on the way, so that the counts in the tests start
// from a page at rest.
void open_save_load() {
    start_menu_task();
    menu->r_no[1] = 13;
    run_until_page_ready();
    g_menu_calls.clear();
}

// Counts the frames until the page is back in state 3, where it takes input. A result of 200 means
// it never got there.
int frames_until_run() {
    int n = 0;
    while (menu->r_no[2] != 3 && n < 200) {
        frame();
        n++;
    }
    return n;
}

TEST(SaveLoad, SaveDataSlidesAwayStoresAndComesBack) {
    // Row 0 saves and row 1 loads. In a SaveInit request the last number tells them apart, 1 for a
    // save and 0 for a load; the number before it is the kind of data, 0 here, 1 for direction
    // files and 2 for replays.
    for (int row : {0, 1}) {
        open_save_load();
        // The scrolls move only the scrolled position; the other copy stays
        // where the menu background set it up.
        bg_w.bgw[1].wxy[0].disp.pos = 512;
        bg_w.bgw[2].wxy[0].disp.pos = 512;
        // Deliberately different from the 512 above: targets worked out from this copy would come
        // out 412 lower than the ones expected.
        bg_w.bgw[1].xy[0].disp.pos = 100;
        bg_w.bgw[2].xy[0].disp.pos = 100;
        Menu_Cursor_Y[0] = (s8)row;
        g_save_moves = {1, 1};
        // The confirm only chooses the state, 4 or 5; the request and the slide begin in the next
        // frame.
        frame(0x100);
        EXPECT_EQ(menu->r_no[2], row == 0 ? 4 : 5);
        frame();
        EXPECT_GE(index_of(row == 0 ? "SaveInit 0 1" : "SaveInit 0 0"), 0);
        // Layer 1 travels 384, from 512 to 896, and layer 2 travels 512, to 1024. Over ten frames
        // that is 38.4 and 51.2 a frame, which in 16.16 fixed point are the speeds 0x266666 and
        // 0x333333 below. Changing a distance without its speed would break the slide of ten
        // frames.
        EXPECT_EQ(Target_BG_X[1], 896);
        EXPECT_EQ(Target_BG_X[2], 1024);
        EXPECT_EQ(bg_mvxy.a[0].sp, 0x266666);
        EXPECT_EQ(bg_w.bgw[2].speed_x, 0x333333);
        EXPECT_EQ(calls_of("effect_58_init"), 2);
        // No row is marked while the page is away.
        EXPECT_EQ(Menu_Cursor_X[0], -1);
        // Ten frames of slide, then the bridge is polled until it is done.
        int slide = 0;
        while (menu->r_no[3] == 1 && slide < 50) {
            frame();
            slide++;
        }
        EXPECT_EQ(slide, 10);
        int polls_before = calls_of("SaveMove");
        // The bridge must not be polled before the slide has ended, or its window could open over
        // a moving page.
        EXPECT_EQ(polls_before, 0);
        while (menu->r_no[3] != 4) frame();
        // Two polls find the bridge busy and the third, past the end of the script, finds it done.
        EXPECT_EQ(calls_of("SaveMove"), 3);
        // The way back uses the same speed with its sign turned, so it also takes ten frames.
        EXPECT_EQ(bg_mvxy.a[0].sp, -0x266666);
        EXPECT_EQ(Target_BG_X[1], 512);
        EXPECT_EQ(Target_BG_X[2], 512);
        EXPECT_EQ(frames_until_run(), 10);
        EXPECT_EQ(Menu_Cursor_Y[0], row);
        EXPECT_EQ(Message_Data[3].order, 3);
        // Both layers are back where they started, so the next save of the
        // visit slides the same way again.
        EXPECT_EQ(bg_w.bgw[1].wxy[0].disp.pos, 512);
        EXPECT_EQ(bg_w.bgw[2].wxy[0].disp.pos, 512);
        g_save_moves = {1};
        frame(0x100);
        frame();
        EXPECT_EQ(Target_BG_X[1], 896);
        EXPECT_EQ(Target_BG_X[2], 1024);
    }
}

TEST(SaveLoad, RowTwoIsNeverRestedOnAndExitReturns) {
    open_save_load();
    std::vector<int> rows;
    for (int i = 0; i < 4; i++) {
        press(0x02);
        rows.push_back(Menu_Cursor_Y[0]);
    }
    // From row 0 the downs give 1, then 3 past row 2, then wrap to 0 and reach 1 again. The two
    // ups that follow go from 1 to 0 and wrap to 3.
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 0, 1}));
    press(0x01);
    press(0x01);
    EXPECT_EQ(Menu_Cursor_Y[0], 3);
    frame(0x100);
    EXPECT_EQ(menu->r_no[1], 7);
    EXPECT_EQ(Order[105], 4);
}

// Cancel leaves the page from any row, as confirm on EXIT does, and asks the
// bridge for nothing.
TEST(SaveLoad, CancelLeavesFromAnyRow) {
    // Row 2 is left out because the cursor cannot rest on it.
    for (int row : {0, 1, 3}) {
        open_save_load();
        Menu_Cursor_Y[0] = (s8)row;
        frame(0x200);
        EXPECT_EQ(menu->r_no[1], 7) << row;
        EXPECT_EQ(menu->r_no[2], 0) << row;
        EXPECT_EQ(Menu_Suicide[1], 0) << row;
        EXPECT_EQ(Menu_Suicide[2], 1) << row;
        // The row is kept on leaving, whichever it was.
        EXPECT_EQ(Cursor_Y_Pos[0][2], row);
        EXPECT_EQ(Order[105], 4) << row;
        EXPECT_EQ(Order_Timer[105], 4) << row;
        EXPECT_EQ(calls_of("SaveInit"), 0) << row;
        EXPECT_EQ(calls_of("SE_selected"), 1) << row;
    }
}

TEST(SaveLoad, StagedAutoSaveOffTurnsTheSetsSwitchOff) {
    open_save_load();
    // Picks the set that the staged value is applied to, which is why save_w[1] is the one
    // watched.
    Present_Mode = 1;
    save_w[1].Auto_Save = 1;
    ((s8 *)Convert_Buff)[74] = 1;
    frame();
    EXPECT_EQ(save_w[1].Auto_Save, 1);
    ((s8 *)Convert_Buff)[74] = 0;
    frame();
    EXPECT_EQ(save_w[1].Auto_Save, 0);
}

TEST(DirectionFiles, SaveAndLoadAskTheBridgeAfterTheBlackHold) {
    struct Case { u8 page; const char *request; } cases[] = {{19, "SaveInit 1 1"}, {20, "SaveInit 1 0"}};
    for (const Case &c : cases) {
        start_menu_task();
        menu->r_no[1] = c.page;
        frame();
        EXPECT_GE(index_of("Setup_File_Property 2 0"), 0);
        // The first frame only prepares the file property. The request must wait for the black
        // screen, and after five more frames it has to be the last call recorded.
        EXPECT_EQ(calls_of("SaveInit"), 0);
        for (int i = 0; i < 5; i++) frame();
        EXPECT_EQ(index_of(c.request), (int)g_menu_calls.size() - 1);
        g_save_moves = {1};
        while (menu->r_no[1] == c.page) frame();
        EXPECT_EQ(menu->r_no[1], 5);
        EXPECT_EQ(menu->r_no[2], 0);
        EXPECT_EQ(Menu_Suicide[2], 1);
        EXPECT_EQ(Order[112], 4);
    }
}

// A replay with a distinct value in every field the load applies.
void build_replay() {
    // The players' values are character, super art, color and player type. Side 1 is human (1) and
    // side 2 the computer (0). Character 19, super art 2, color 12 and stage 21 are the highest
    // the load accepts, so the check for bad records must let the limits themselves through.
    _REP_GAME_INFOR *g = &Replay_w.game_infor;
    g->player_infor[0] = {7, 2, 12, 1};
    g->player_infor[1] = {19, 1, 3, 0};
    g->stage = 21;
    g->Direction_Working = 4;
    g->Vital_Handicap[0] = 6;
    g->Vital_Handicap[1] = 2;
    g->Random_ix16 = 1234;
    _MINI_SAVE_W *m = &Replay_w.mini_save_w;
    m->Time_Limit = 3;
    m->Battle_Number[0] = 2;
    m->Battle_Number[1] = 1;
    m->Damage_Level = 3;
    m->Pad_Infor[1].Shot[5] = 9;
    // Set on purpose, because the load must switch vibration off and not copy it.
    m->Pad_Infor[0].Vibration = 1;
    m->Pad_Infor[1].free[2] = 5;
    // The whole block gets one nonzero byte, so the memcmp after the load notices a part that was
    // not copied.
    memset(&m->extra_option, 0x21, sizeof m->extra_option);
    memset(&Replay_w.system_dir, 0x33, sizeof Replay_w.system_dir);
    Replay_w.GuardCheck = 1;
    Replay_w.champion = 1;
}

void open_replay_load() {
    start_menu_task();
    menu->r_no[1] = 6;
    // The row to come back to when the load is closed without a choice.
    Cursor_Y_Pos[0][0] = 4;
    frame();
    for (int i = 0; i < 5; i++) frame();
    ASSERT_EQ(g_menu_calls.back(), "SaveInit 2 0");
}

TEST(ReplayLoad, ClosedWithoutAChoiceReturnsToReplay) {
    open_replay_load();
    // Three polls find the window still open, then -1 reports that it was closed with nothing
    // chosen.
    g_save_moves = {1, 1, 1, -1};
    while (menu->r_no[1] == 6) frame();
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Order[110], 4);
    EXPECT_EQ(Menu_Suicide[1], 1);
    run_until_page_ready();
    EXPECT_EQ(Menu_Cursor_Y[0], 4);
}

TEST(ReplayLoad, AChosenReplayBecomesTheReplayBattle) {
    open_replay_load();
    build_replay();
    D_007AA5EF = 1;
    // Starts as human, so that the 0 expected later must come from the record's player type.
    plw[1].wu.operator_ = 1;
    // Holds the loading back, so that each wait further down can be released by itself.
    g_loads_done = 0;
    while (menu->r_no[2] != 4) frame();
    EXPECT_EQ(Decide_ID, 1);
    frame();
    EXPECT_EQ(Rep_Game_Infor[10].Random_ix16, 1234);
    EXPECT_EQ(Play_Mode, 3);
    EXPECT_GE(index_of("cpExitTask 1"), 0);
    g_menu_calls.clear();
    frame();
    EXPECT_EQ(g_menu_calls[1], "FadeOut 0 255 1");
    EXPECT_EQ(Mode_Type, 5);
    // The replay runs on set 3, so the record's handicap, directions and options must all land in
    // entry 3 of their arrays and leave the player's other sets alone.
    EXPECT_EQ(Present_Mode, 3);
    EXPECT_EQ(My_char[1], 19);
    EXPECT_EQ(Super_Arts[0], 2);
    EXPECT_EQ(Player_Color[0], 12);
    EXPECT_EQ(Operator_Status[0], 1);
    EXPECT_EQ(plw[1].wu.operator_, 0);
    EXPECT_EQ(Vital_Handicap[3][0], 6);
    EXPECT_EQ(Direction_Working[3], 4);
    EXPECT_EQ(bg_w.stage, 21);
    EXPECT_EQ(save_w[3].Time_Limit, 3);
    EXPECT_EQ(save_w[3].Damage_Level, 3);
    EXPECT_EQ(save_w[3].Pad_Infor[1].Shot[5], 9);
    // The record holds 1, but the pad must not shake for a match that is only being watched.
    EXPECT_EQ(save_w[3].Pad_Infor[0].Vibration, 0);
    EXPECT_EQ(save_w[3].Pad_Infor[1].free[2], 5);
    EXPECT_EQ(save_w[3].GuardCheck, 1) << "the guard option the match was played with";
    EXPECT_EQ(memcmp(&save_w[3].extra_option, &Replay_w.mini_save_w.extra_option, sizeof save_w[3].extra_option), 0);
    EXPECT_EQ(memcmp(&system_dir[3], &Replay_w.system_dir, sizeof system_dir[3]), 0);
    EXPECT_GE(index_of("cpExitTask 6"), 0);
    g_menu_calls.clear();
    frame();
    EXPECT_GE(index_of("effect_38_init 1 12 19 1 0"), 0);
    EXPECT_GE(index_of("bg_etc_write 2"), 0);
    EXPECT_EQ(Order[42], 3);
    EXPECT_EQ(Order_Dir[42], 5);
    // The character and stage files are queued only some frames after the order has been given,
    // once the screen is covered.
    for (int i = 0; i < 10; i++) frame();
    EXPECT_GE(index_of("Push_LDREQ_Queue_BG 21"), 0);
    EXPECT_GE(index_of("Push_LDREQ_Queue_Player 1 19"), 0);
    EXPECT_EQ(bgPalCodeOffset[0], 144);
    // Waits for the fighters, then the stage, then the stream before it switches.
    for (int i = 0; i < 30; i++) frame();
    EXPECT_EQ(calls_of("init_omop"), 0);
    // The conditions are released one at a time: with the fighters loaded, the stage alone must
    // hold the switch, and after it the stream alone. The fighters are set up one frame after the
    // last of them is met.
    g_loads_done = 1;
    g_stage_load_done = 0;
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(calls_of("init_omop"), 0) << "the stage is still loading";
    g_stage_load_done = 1;
    g_stream_done = 0;
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(calls_of("init_omop"), 0) << "the stream is still playing";
    EXPECT_EQ(calls_of("Switch_Screen_Init"), 0);
    g_stream_done = 1;
    frame();
    EXPECT_EQ(calls_of("init_omop"), 1);
    while (menu->condition != 0) frame();
    EXPECT_EQ(G_No[1], 2);
    EXPECT_EQ(G_No[2], 0);
    EXPECT_EQ(E_No[0], 4);
    EXPECT_EQ(Sel_Arts_Complete[0], -1);
    EXPECT_EQ(Sel_Arts_Complete[1], 0);
    EXPECT_EQ(Cover_Timer, 5);
}

TEST(ReplayLoad, ARecordNoRecordingMakesIsNotPlayed) {
    // Each case spoils a single field of a valid record, by one past its highest value or by -1.
    // The negative values matter because a check of the upper limit alone would let them pass as
    // signed numbers and they would then index before a table.
    struct Case { const char *name; void (*spoil)(); } cases[] = {
        {"my_char 20", [] { Replay_w.game_infor.player_infor[1].my_char = 20; }},
        {"sa 3", [] { Replay_w.game_infor.player_infor[0].sa = 3; }},
        {"color 13", [] { Replay_w.game_infor.player_infor[1].color = 13; }},
        {"stage 22", [] { Replay_w.game_infor.stage = 22; }},
        {"player_type 2", [] { Replay_w.game_infor.player_infor[0].player_type = 2; }},
        {"Vital_Handicap 8", [] { Replay_w.game_infor.Vital_Handicap[1] = 8; }},
        {"champion 5", [] { Replay_w.champion = 5; }},
        {"sa -1", [] { Replay_w.game_infor.player_infor[1].sa = -1; }},
        {"color -1", [] { Replay_w.game_infor.player_infor[0].color = -1; }},
        {"player_type -1", [] { Replay_w.game_infor.player_infor[1].player_type = -1; }},
        {"Vital_Handicap -1", [] { Replay_w.game_infor.Vital_Handicap[0] = -1; }},
        {"stage -1", [] { Replay_w.game_infor.stage = -1; }},
    };
    for (const Case &c : cases) {
        open_replay_load();
        build_replay();
        c.spoil();
        // Captured around the run alone, so the text compared is the message of this one record.
        // It must appear exactly once.
        testing::internal::CaptureStderr();
        while (menu->r_no[1] == 6) frame();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "replay: the chosen replay holds values no recording makes; not played\n") << c.name;
        // A refused record leads back to the replay page with the play mode unset and nothing
        // queued for loading.
        EXPECT_EQ(menu->r_no[1], 1) << c.name;
        EXPECT_EQ(Play_Mode, 0) << c.name;
        EXPECT_EQ(calls_of("Push_LDREQ_Queue_BG"), 0) << c.name;
    }
}

TEST(SlotChoice, NoUnitGivesMinusOneAndPresentSlotsAreFound) {
    menu_fakes_reset();
    EXPECT_EQ(Setup_Final_Cursor_Pos(0, 8), -1);
    EXPECT_EQ(Setup_Final_Cursor_Pos(-1, 4), -1);
    // The one slot present, so every search below has to end on 5, whichever direction it takes.
    vm_w.Connect[5] = 1;
    EXPECT_EQ(Setup_Final_Cursor_Pos(4, 8), 5);
    EXPECT_EQ(Setup_Final_Cursor_Pos(0, 8), 5); // pairs 2, then 4
    EXPECT_EQ(Setup_Final_Cursor_Pos(1, 4), 5);   // left wraps: 6, 4
    IO_Result = 0x100;
    Menu_Cursor_X[1] = 3;
    EXPECT_EQ(Setup_Final_Cursor_Pos(0, 4), 3); // stops at the end of the range
}

} // namespace
