// Replay recording and playback of the switch words, and the attract
// select's scripted input.
#include <gtest/gtest.h>
#include <string.h>

#include "CPU.h"
#include "DEMO.h"
#include "Entry.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "bg.h"
#include "effb8.h"
#include "host/ks_input.h"
#include "sel_pl.h"
#include "modes_fakes.h"

namespace {
// Drives recording and playback one frame at a time through the global switch words. Check_Replay
// starts either mode from Play_Mode, then Check_Replay_Status runs per side and either stores
// p1sw_0 and p2sw_0 or overwrites them. A stored entry keeps the word in its low 12 bits and the
// number of further frames in its top 4, so 0x2040 means 0x0040 for three frames. An entry is
// written only when its run closes, which is why tests add one differing word at the end.
struct ReplayTest : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        Game_Data_Init();
        Demo_Flag = 1;
        Present_Mode = 1;
        Mode_Type = 1;
        plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
    }
    void start_recording() {
        Play_Mode = 1;
        Check_Replay();
    }
    // One frame of recording with these words.
    void record(u16 w0, u16 w1) {
        p1sw_0 = w0;
        p2sw_0 = w1;
        // The status is read afresh each frame because the call itself can change it, as when one
        // side's buffer fills while the other goes on recording.
        Check_Replay_Status(0, Replay_Status[0]);
        Check_Replay_Status(1, Replay_Status[1]);
    }
    void start_playback() {
        Play_Mode = 3;
        Check_Replay();
    }
    // One frame of playback; the words the sides get.
    std::pair<u16, u16> play() {
        // 0x5555 is a marker that playback has to replace. When it comes back, as during a pause,
        // the words were left untouched.
        p1sw_0 = p2sw_0 = 0x5555;
        Check_Replay_Status(0, Replay_Status[0]);
        Check_Replay_Status(1, Replay_Status[1]);
        return {p1sw_0, p2sw_0};
    }
    static u16 entry(int side, int i) { return Replay_w.io_unit.key_buff[side][i]; }
};
}  // namespace

// What a CPU carries from the match before and reads before the match sets
// it (its guard kind, its target-combo press, the script point a combo hit
// returns to) does not reach a recording or its playback: both start alike.
TEST_F(ReplayTest, RecordingAndPlaybackStartTheCpusCarriedStateAlike) {
    struct carried {
        const char *name;
        void (*leave)();
        bool (*is_clear)();
    };
    static const carried k_cases[] = {
        {"guard kind", [] { Guard_Type[1] = 2; }, [] { return Guard_Type[1] == 0; }},
        {"target-combo press", [] { M_Lv[1] = 0x20; }, [] { return M_Lv[1] == 0; }},
        {"combo return point",
         [] {
             Return_CP_No[1] = 6;
             Return_CP_Index[1] = 2;
             Return_Pattern_Index[1] = 124;
         },
         [] { return Return_CP_No[1] == 0 && Return_CP_Index[1] == 0 && Return_Pattern_Index[1] == 0; }},
    };
    for (const carried &c : k_cases) {
        SCOPED_TRACE(c.name);
        // Side 1 becomes the CPU, the side whose carried state is under test. The fixture is not
        // set up again between cases, so each leaves its own nonzero state before both starts.
        plw[1].wu.operator_ = 0;
        c.leave();
        start_recording();
        EXPECT_TRUE(c.is_clear());
        c.leave();  // what the recorded match left
        start_playback();
        EXPECT_TRUE(c.is_clear());
    }
}

TEST_F(ReplayTest, HeldWordIsStoredAsRunsOfAtMostSixteen) {
    start_recording();
    EXPECT_EQ(Replay_Status[0], 1);
    EXPECT_EQ(Turbo_Timer, 1);
    // Forty frames split into 16 + 16 + 8. The top digit is the length less one, which gives F, F
    // and 7.
    for (int f = 0; f < 40; f++) record(0x0012, 0);
    record(0x0100, 0);  // closes the last run
    EXPECT_EQ(entry(0, 0), 0xF012);
    EXPECT_EQ(entry(0, 1), 0xF012);
    EXPECT_EQ(entry(0, 2), 0x7012);
    EXPECT_EQ(entry(0, 3), 0);  // the open run is not written
    EXPECT_EQ(Demo_Ptr[0], 3);
    for (int i = 0; i < 14; i++) EXPECT_EQ(Replay_w.lag[i], 1);
}

TEST_F(ReplayTest, StartBitOpensARunButIsNotKept) {
    start_recording();
    record(0x0001, 0);
    // Bits 0x4000 and 0x8000 take part in the comparison with the previous frame but are dropped
    // from the entry. Without the first rule these four frames would merge into one entry, 0x3001.
    record(0x4001, 0);
    record(0x0001, 0);
    record(0x8001, 0);
    Game_pause = 0x81;
    for (int f = 0; f < 5; f++) record(0x0200, 0);  // paused: nothing recorded
    Game_pause = 0;
    // This word closes the run of 0x8001 and stays open itself, so the count is 4. Had the paused
    // frames been recorded, 0x0200 would have added an entry.
    record(0x0002, 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(entry(0, i), 0x0001) << i;
    EXPECT_EQ(Demo_Ptr[0], 4);
}

TEST_F(ReplayTest, PlaybackGivesTheRecordedWords) {
    std::vector<std::pair<u16, u16>> script;
    // Side 0 changes every 7 frames and side 1 every 23, so the sides' runs end at different times
    // and side 1's split into 16 + 7.
    for (int f = 0; f < 300; f++) script.push_back({(u16)(f / 7 % 2 ? 0x0011 : 0x0408), (u16)(f / 23 % 3 * 0x10)});
    start_recording();
    for (auto &w : script) record(w.first, w.second);
    // 0xFFF occurs nowhere in the script, so it differs from the last word of both sides and
    // closes both runs.
    record(0xFFF, 0xFFF);  // close the last runs
    start_playback();
    for (size_t f = 0; f < script.size(); f++) ASSERT_EQ(play(), script[f]) << f;
    // A pause holds playback where it is.
    Game_pause = 0x81;
    EXPECT_EQ(play(), (std::pair<u16, u16>{0x5555, 0x5555}));
    Game_pause = 0;
    // The run open at the end was not written: it plays as word 0.
    EXPECT_EQ(play(), (std::pair<u16, u16>{0, 0}));
}

TEST_F(ReplayTest, CpuSideIsNotRecordedAndPlaysAsZero) {
    plw[1].wu.operator_ = 0;
    CP_No[1][0] = 5;
    start_recording();
    EXPECT_EQ(Replay_Status[1], 0);
    EXPECT_EQ(CP_No[1][0], 0);
    // The CPU hands its word over through status 1.
    for (int f = 0; f < 3; f++) {
        p2sw_0 = 0x0040;
        // Status 1 is passed by hand, since the side's own status is 0 and would record nothing.
        // Three frames and a closing 0 give 0x2040.
        Check_Replay_Status(1, 1);
    }
    p2sw_0 = 0;
    Check_Replay_Status(1, 1);
    EXPECT_EQ(entry(1, 0), 0x2040);
    start_playback();
    // The entry 0x2040 is in the buffer, yet a side whose operator_ is 0 plays as 0.
    EXPECT_EQ(play().second, 0);
}

TEST_F(ReplayTest, FullBufferStopsOneSide) {
    start_recording();
    // The word alternates on every call, so each call closes the entry before it. After 7198 calls
    // 7197 entries are closed and the last is still open, hence status 1 until one more word
    // arrives.
    for (int i = 0; i < 7198; i++) record((u16)(i & 1 ? 0x10 : 0x20), 0x0100);
    EXPECT_EQ(Replay_Status[0], 1);
    record(0x40, 0x0100);  // the 7198th entry closes
    EXPECT_EQ(Replay_Status[0], 99);
    EXPECT_EQ(Replay_w.full_data, 1);
    EXPECT_EQ(Replay_Status[1], 1);
    for (int i = 0; i < 40; i++) record(0x40, (u16)(i < 20 ? 0x0100 : 0x0200));
    EXPECT_EQ(Demo_Ptr[0], 7198);
    EXPECT_EQ(entry(1, 0), 0xF100);
    // Side 1 holds one word for thousands of frames and uses an entry per 16 of them, about 450 by
    // now. It must go on after side 0 has stopped at 7198.
    EXPECT_GT(Demo_Ptr[1], 400);
}

TEST_F(ReplayTest, TrainingBufferReadsAsNoInput) {
    Mode_Type = 3;
    start_recording();
    record(0x10, 0);
    record(0x20, 0);
    EXPECT_EQ(entry(0, 0), 0x0010);
    // In this mode the unused part is prefilled with 0xF000, sixteen frames of word 0. The run of
    // 0x20 is still open, so entry 1 shows the filler.
    EXPECT_EQ(entry(0, 1), 0xF000);
    EXPECT_EQ(entry(1, 7197), 0xF000);
}

// Only replay mode opens the end-of-replay menu; a training replay that runs
// out just stops with the pause task left running.
TEST_F(ReplayTest, PlaybackPastTheEndOpensTheEndMenu) {
    for (u8 mode : {5, 3}) {
        SetUp();
        Mode_Type = mode;
        for (int i = 0; i < 7198; i++) {
            Replay_w.io_unit.key_buff[0][i] = 0x0010;
            // Sixteen-frame entries make side 1 last far longer than side 0, so side 0 alone
            // reaches the end and must stop both.
            Replay_w.io_unit.key_buff[1][i] = 0xF000;
        }
        Replay_w.io_unit.key_buff[0][7197] = 0x1020;  // the last run lasts two frames
        // The pause task has to be running beforehand, or its being ended in mode 5 and kept in
        // mode 3 could not be told apart.
        cpReadyTask(4, nullptr);
        start_playback();
        for (int f = 0; f < 7197; f++) ASSERT_EQ(play().first, 0x0010) << f;
        EXPECT_EQ(play().first, 0x0020);
        EXPECT_EQ(play().first, 0x0020);
        EXPECT_EQ(Replay_Status[0], 3);
        // The buffer ran out with the previous frame, but the status changes only here, on the
        // first frame that finds no entry left.
        play();
        EXPECT_EQ(Replay_Status[0], 2);
        EXPECT_EQ(Replay_Status[1], 2);
        if (mode == 5) {
            EXPECT_EQ(task[3].r_no[0], 13);
            EXPECT_EQ(task[3].condition, 2);
            EXPECT_EQ(task[4].condition, 0);
        } else {
            EXPECT_EQ(task[3].condition, 0);
            EXPECT_EQ(task[3].r_no[0], 0);
            EXPECT_EQ(task[4].condition, 2);
        }
        EXPECT_EQ(Demo_Time_Stop, 1) << (int)mode;
        EXPECT_EQ(play(), (std::pair<u16, u16>{0, 0}));  // status 2 forces 0
    }
}

TEST_F(ReplayTest, NothingOutsidePlay) {
    Demo_Flag = 0;
    start_recording();
    EXPECT_EQ(Replay_Status[0], 0);
    Replay_Status[0] = 2;
    p1sw_0 = 7;
    // Status 2 would force the word to 0 during play. With Demo_Flag at 0 the 7 must stay.
    Check_Replay_Status(0, 2);
    EXPECT_EQ(p1sw_0, 7);
}

TEST_F(ReplayTest, HeaderRoundTrip) {
    My_char[0] = 4;
    My_char[1] = 17;
    Super_Arts[1] = 2;
    Player_Color[0] = 3;
    plw[1].wu.operator_ = 0;
    bg_w.stage = 11;
    Direction_Working[1] = 1;
    Vital_Handicap[1][0] = 5;
    Vital_Handicap[1][1] = 2;
    Random_ix16 = 10;
    Random_ix32 = 20;
    Random_ix16_ex = 30;
    Random_ix32_ex = 40;
    players_timer = 77;
    old_mes_no2 = 1;
    old_mes_no3 = 2;
    old_mes_no_pl = 3;
    mes_already = 4;
    Champion = 1;
    Control_Time = 700;
    save_w[1].Difficulty = 6;
    start_recording();
    const _REP_GAME_INFOR &info = Rep_Game_Infor[10];
    EXPECT_EQ(info.player_infor[0].my_char, 4);
    EXPECT_EQ(info.player_infor[1].my_char, 17);
    EXPECT_EQ(info.player_infor[1].sa, 2);
    EXPECT_EQ(info.player_infor[0].color, 3);
    EXPECT_EQ(info.player_infor[1].player_type, 0);
    EXPECT_EQ(info.stage, 11);
    EXPECT_EQ(info.Direction_Working, 1);
    EXPECT_EQ(info.Vital_Handicap[0], 5);
    EXPECT_EQ(Replay_w.champion, 1);
    EXPECT_EQ(Replay_w.Control_Time_Buff, 700);
    EXPECT_EQ(Replay_w.Difficulty, 6);
    EXPECT_EQ(Random_ix32_ex_com, 40);
    EXPECT_EQ(Random_ix16_bg, 10);
    // Everything changes, then playback restores it.
    Random_ix16 = Random_ix32 = Random_ix16_ex = Random_ix32_ex = 0;
    // Starting the recording already set these copies, so they are cleared as well; otherwise the
    // checks after playback would pass on leftovers.
    Random_ix16_com = Random_ix32_com = Random_ix16_ex_com = Random_ix32_ex_com = Random_ix16_bg = 0;
    players_timer = 0;
    old_mes_no2 = old_mes_no3 = old_mes_no_pl = mes_already = 0;
    Champion = 0;
    Control_Time = 0;
    save_w[1].Difficulty = 0;
    Vital_Handicap[1][0] = Vital_Handicap[1][1] = 7;
    start_playback();
    EXPECT_EQ(Random_ix16, 10);
    EXPECT_EQ(Random_ix32, 20);
    EXPECT_EQ(Random_ix16_ex, 30);
    EXPECT_EQ(Random_ix32_ex, 40);
    EXPECT_EQ(Random_ix16_com, 10);
    EXPECT_EQ(Random_ix32_com, 20);
    EXPECT_EQ(Random_ix16_ex_com, 30);
    EXPECT_EQ(Random_ix32_ex_com, 40);
    EXPECT_EQ(Random_ix16_bg, 10);
    EXPECT_EQ(players_timer, 77);
    // The four values are 1, 2, 3 and 4 and were zeroed above, so the sum is 10 only if all come
    // back.
    EXPECT_EQ(old_mes_no2 + old_mes_no3 + old_mes_no_pl + mes_already, 10);
    EXPECT_EQ(Champion, 1);
    EXPECT_EQ(New_Challenger, 0);
    EXPECT_EQ(Control_Time, 700);
    EXPECT_EQ(save_w[1].Difficulty, 6);
    EXPECT_EQ(Vital_Handicap[1][0], 5);
    EXPECT_EQ(Replay_Status[0], 3);
    EXPECT_EQ(Lag_Timer, 1);
    EXPECT_EQ(Lag_Ptr, 1);
}

// A stored champion other than 0 or 1 counts as side 0.
TEST_F(ReplayTest, StoredChampionOutOfRange) {
    Replay_w.champion = 7;
    Get_Replay_Header();
    EXPECT_EQ(Champion, 0);
    EXPECT_EQ(New_Challenger, 1);
}

TEST_F(ReplayTest, ScriptedSelectInput) {
    // The first word is a wait: 0x8002 yields three frames of 0. The other words are then given
    // one per frame, so five calls reach the last one.
    static const u16 script[3] = {0x8002, 0x0008, 0x0100};
    Sel_PL_Data_Address[2] = script;
    Select_Demo_Index = 2;
    std::vector<u16> got;
    for (int f = 0; f < 5; f++) got.push_back(Check_Demo_Data(1));
    EXPECT_EQ(got, (std::vector<u16>{0, 0, 0, 0x0008, 0x0100}));
    // The address table is global, so the entry is taken out again for the tests that follow.
    Sel_PL_Data_Address[2] = nullptr;
}
