// The game's sound-effect calls against a recording fake of the sound
// requests, and the invariants of their tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emberfall.h"

using calls = std::vector<std::string>;

// ---- Recording fakes of the sound requests and the neighbour services -------
static calls s_calls;
static s16 s_centre;
static s32 s_vosk;

static void rec(const std::string &line) {
    s_calls.push_back(line);
}
// The end and time arguments are not recorded, so no test here notices a change in them.
void SsRequestPan(s32 code, s32 start, s32 end, s32 time) {
    rec("pan " + std::to_string(code) + " " + std::to_string(start));
}
void SsRequest(s32 code) { rec("SsRequest " + std::to_string(code)); }
void SsRequest_CC(s32 code) { rec("SsRequest_CC " + std::to_string(code)); }
void SsBgmOff(void) { rec("SsBgmOff"); }
void Go_BGM(void) { rec("Go_BGM"); }
void spu_all_off(void) { rec("spu_all_off"); }
// Every type but 0 gives index 1, which is why StageMusic gets the same answer for type 5 as for
// type 1.
s32 bgm_type_index(s32 type) { return type != 0; }
s16 get_center_position(void) { return s_centre; }
s32 vosk_appear_check(void) { return s_vosk; }

MPP mpp_w;
_SYSTEM_W sys_w;
PLW plw[2];
s8 Winner_id;
u16 Last_Called_SE;
u8 Mode_Type;
u8 Play_Type;
u8 My_char[2];
s8 COM_id;
s16 Bonus_Game_Flag;
u8 Bonus_Type;
u8 gSeqStatus;

static WORK_Other s_effect;

static void reset(void) {
    s_calls.clear();
    // The camera centre equals every start position below, so an object that has not moved pans to
    // 64.
    s_centre = 500;
    s_vosk = 1;
    for (int i = 0; i < 2; i++) {
        plw[i] = PLW{};
        plw[i].wu.work_id = 1;
        plw[i].wu.id = (s16)i;
        plw[i].wu.position_x = 500;
        // The sides target each other, so a test can knock out side 0 and watch the sounds of side
        // 1 change.
        plw[i].wu.target_adrs = &plw[1 - i].wu;
    }
    s_effect = WORK_Other{};
    s_effect.wu.work_id = 3;
    s_effect.wu.position_x = 500;
    // The effect belongs to side 1 both by pointer and by number; the tests rely on each of them.
    s_effect.my_master = &plw[1].wu;
    s_effect.master_id = 1;
    sys_w = _SYSTEM_W{};
    Mode_Type = Play_Type = 0;
    My_char[0] = My_char[1] = 0;
    // The computer plays side 1, so StageMusic puts the opponent's character in My_char[1].
    COM_id = 1;
    Bonus_Game_Flag = 0;
    Bonus_Type = 0;
    // Anything but 0 will do: it lets StageMusic see that Stage_BGM clears it.
    gSeqStatus = 9;
    Last_Called_SE = 0;
    Winner_id = 0;
}

TEST(GameCalls, PanAgainstTheCamera) {
    reset();
    const int dx[] = {0, 191, 192, 400, -192, -193, -1000};
    // The pan is 64 plus a quarter of the distance, held within 16 to 112: 191 / 4 is 47, giving
    // 111, while 400 would give 164 and stops at 112.
    const int pan[] = {64, 111, 112, 112, 16, 16, 16};
    for (int i = 0; i < 7; i++) {
        plw[0].wu.position_x = (s16)(500 + dx[i]);
        EXPECT_EQ(Get_Position(&plw[0]), pan[i]) << dx[i];
    }
    plw[0].wu.position_x = 600;
    Call_Se(&plw[0].wu, 96);
    EXPECT_EQ(s_calls, (calls{"pan 96 89"}));
}

TEST(GameCalls, OwnerOffsets) {
    reset();
    // Side 1 adds 768 to the code: 300 becomes 1068.
    Se_Myself(&plw[1].wu, 300);
    Se_Myself(&s_effect.wu, 300);
    s_effect.master_id = 2;
    Se_Myself(&s_effect.wu, 300);  // no player
    Se_Myself(&plw[1].wu, 0);      // no sound
    Call_Se(&plw[1].wu, 300);      // no owner
    Se_Let(&plw[1].wu, 300);
    Se_Dummy(&plw[1].wu, 300);
    EXPECT_EQ(s_calls, (calls{"pan 1068 64", "pan 1068 64", "pan 300 64", "pan 1068 64"}));
}

TEST(GameCalls, KnockedOutTargets) {
    reset();
    // Only a negative vital counts as down; 0, tried further on, still gives the normal sounds.
    plw[0].wu.vital_new = -1;  // side 1's target is down
    // 256 is swapped for 295 before the side offset: 295 + 768 = 1063. The next code, 285, has no
    // swap and gives 1053.
    Se_Shock(&plw[1].wu, 256);
    Se_Shock(&plw[1].wu, 285);
    Se_Shock(&s_effect.wu, 256);  // an effect of side 1: its master's target
    // Here 331 turns into 344 and 314 into 346, each plus 768.
    Se_Let_SP(&plw[1].wu, 331);
    Se_Let_SP(&plw[1].wu, 314);
    plw[0].wu.vital_new = 0;
    Se_Shock(&plw[1].wu, 256);
    Se_Let_SP(&plw[1].wu, 331);
    EXPECT_EQ(s_calls, (calls{"pan 1063 64", "pan 1053 64", "pan 1063 64", "pan 1112 64", "pan 1114 64",
                              "pan 1024 64", "pan 1099 64"}));
}

TEST(GameCalls, DyingAndFalling) {
    reset();
    Se_Myself_Die(&plw[0].wu, 354);
    plw[0].wu.vital_new = -1;
    Se_Myself_Die(&plw[0].wu, 354);
    // The effect stays silent: with its owner's offset it would have added 1122 to the list.
    Se_Myself_Die(&s_effect.wu, 354);
    plw[0].wu.mvxy.a[1].sp = -1;
    // 64 and 65 lie on either side of a height limit: with the same negative speed, just one of
    // the two calls is heard.
    plw[0].wu.xyz[1].disp.pos = 64;
    Se_Term(&plw[0].wu, 396);
    plw[0].wu.xyz[1].disp.pos = 65;
    Se_Term(&plw[0].wu, 396);
    plw[0].wu.mvxy.a[1].sp = 0;
    plw[0].wu.xyz[1].disp.pos = 10;
    Se_Term(&plw[0].wu, 402);
    Se_Term(&s_effect.wu, 402);
    EXPECT_EQ(s_calls, (calls{"pan 354 64", "pan 396 64", "pan 402 64"}));
}

TEST(GameCalls, CarBonusStage) {
    reset();
    Bonus_Game_Flag = 1;
    Bonus_Type = 20;
    Se_Let(&plw[0].wu, 433);  // silent on the car stage
    // The replacement comes first and the offset second: 359 becomes 356, and 356 + 768 is 1124.
    Se_Let(&plw[1].wu, 359);
    EXPECT_EQ(Check_Bonus_SE(256), 992);
    // The table covers codes 256 to 1023; those above or below come back unchanged.
    EXPECT_EQ(Check_Bonus_SE(1500), 1500);
    EXPECT_EQ(Check_Bonus_SE(100), 100);
    Bonus_Type = 21;
    EXPECT_EQ(Check_Bonus_SE(256), 256);
    EXPECT_EQ(s_calls, (calls{"pan 1124 64"}));
}

TEST(GameCalls, FinishingBlow) {
    reset();
    Winner_id = 1;
    // 192 left of the centre pans to 16. The other side still stands at 64, so the result shows
    // that the winner's position is used.
    plw[1].wu.position_x = 308;
    Last_Called_SE = 305;
    // 305 is answered with 292, and the winner's offset makes it 1060.
    Finish_SE();
    EXPECT_EQ(s_calls, (calls{"pan 1060 16"}));
    const int last[] = {306, 286, 1, 272};
    const int answer[] = {293, 291, -1, 272};
    for (int i = 0; i < 4; i++) {
        Last_Called_SE = (u16)last[i];
        EXPECT_EQ(Check_Finish_SE(), answer[i]) << last[i];
    }
    s_calls.clear();
    // The answer for this code is -1, which must not reach the sound request.
    Last_Called_SE = 1;
    Finish_SE();
    EXPECT_TRUE(s_calls.empty());
}

TEST(GameCalls, StageMusic) {
    struct row { int stage, round, type, mode, play, bonus, com_char, vosk; const char *expected; };
    // Character 17 brings its own music, 41, only while mode, play type and bonus flag are all 0.
    // Stage 0 asks for 46 or, when vosk_appear_check gives 0, only calls Go_BGM.
    const row rows[] = {
        {1, 1, 0, 0, 0, 0, 0, 1, "SsRequest 2"},
        {1, 1, 1, 0, 0, 0, 0, 1, "SsRequest 2"},
        {1, 2, 0, 0, 0, 0, 0, 1, "SsRequest 3"},
        {1, 2, 1, 0, 0, 0, 0, 1, "SsRequest 1"},
        {1, 10, 0, 0, 0, 0, 0, 1, "SsRequest 3"},   // round & 7
        {1, 2, 5, 0, 0, 0, 0, 1, "SsRequest 1"},    // any other type reads the arcade set
        {1, 1, 0, 0, 0, 0, 17, 1, "SsRequest 41"},
        {1, 1, 0, 1, 0, 0, 17, 1, "SsRequest 2"},
        {1, 1, 0, 0, 1, 0, 17, 1, "SsRequest 2"},
        {1, 1, 0, 0, 0, 1, 17, 1, "SsRequest 2"},
        {0, 0, 0, 0, 0, 0, 0, 0, "Go_BGM"},
        {0, 0, 0, 0, 0, 0, 0, 1, "SsRequest 46"},
        {20, 0, 0, 0, 0, 0, 0, 0, "SsRequest 61"},
    };
    for (const row &r : rows) {
        // Has to come before the row's values are set, since it puts these same globals back to
        // their defaults.
        reset();
        sys_w.bgm_type = (u8)r.type;
        Mode_Type = (u8)r.mode;
        Play_Type = (u8)r.play;
        Bonus_Game_Flag = (s16)r.bonus;
        My_char[1] = (u8)r.com_char;
        s_vosk = r.vosk;
        Stage_BGM((u16)r.stage, (u16)r.round);
        EXPECT_EQ(s_calls, (calls{r.expected})) << r.stage << " " << r.round << " " << r.com_char;
        EXPECT_EQ(gSeqStatus, 0);
    }
}

TEST(GameCalls, Forwarders) {
    reset();
    Sound_SE(96);
    BGM_Request(65);
    BGM_Request_Code_Check(65);
    BGM_Stop();
    SE_All_Off();
    EXPECT_EQ(s_calls, (calls{"SsRequest 96", "SsRequest 65", "SsRequest_CC 65", "SsBgmOff", "spu_all_off"}));
}

TEST(GameCallTables, HandlersPartitionTheCodes) {
    struct row { se_request handler; int count; };
    const row rows[] = {
        {Call_Se, 257}, {Se_Let, 80},  {Se_Shock, 13}, {Se_Let_SP, 1},
        {Se_Myself_Die, 20}, {Se_Term, 3}, {Se_Dummy, 4}, {Se_Myself, 646},
    };
    int total = 0;
    for (const row &r : rows) {
        int n = 0;
        for (int c = 0; c < 1024; c++) {
            // The comparison counts as 1 or 0, so n is the number of codes that use this handler.
            n += sound_effect_request[c] == r.handler;
        }
        EXPECT_EQ(n, r.count);
        total += n;
    }
    // Together with the separate counts this shows that no code is left with a null or unlisted
    // handler.
    EXPECT_EQ(total, 1024);
    EXPECT_EQ(sound_effect_request[331], Se_Let_SP);
    EXPECT_EQ(sound_effect_request[269], Se_Myself);
    EXPECT_EQ(sound_effect_request[996], Call_Se);
}

TEST(GameCallTables, BonusVoices) {
    int differ = 0;
    for (int i = 0; i < 768; i++) {
        int v = Bonus_Voice_Data[i];
        // Entry i belongs to code i + 256; an entry equal to its own code means no replacement.
        if (v != i + 256) {
            differ++;
            // A replacement is either 0, for silence, or a code in the table's own range, so
            // adding 768 for side 1 gives at most 1791.
            EXPECT_TRUE(v == 0 || (v >= 256 && v <= 1023)) << i + 256;
        }
    }
    EXPECT_EQ(differ, 69);
    EXPECT_EQ(Bonus_Voice_Data[433 - 256], 0);
    EXPECT_EQ(Bonus_Voice_Data[1010 - 256], 1011);
}
