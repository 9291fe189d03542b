// The option records: defaults, the option work's load and store, the
// change checks, the pad conversion and the screen-size packing.
#include <gtest/gtest.h>
#include <string.h>

#include "CPU.h"
#include "Game.h"
#include "SYS_sub.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "menu.h"
#include "modes_fakes.h"

namespace {
// Checks the option records from reset fakes and the defaults of Game_Data_Init, so each test
// changes only what it is about. The working path is a round trip: Copy_Save_w turns save_w[1]
// into menu items in Convert_Buff, and Save_Game_Data turns the items back into stored values.
// Tests that go through it must keep that order, since an edit to save_w[1] is not seen in
// Convert_Buff until it is loaded. The table tests use plain TEST because they read only constant
// data.
struct Records : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        Game_Data_Init();
    }
};
}  // namespace

// The stored layout of the default record's option block, byte for byte.
TEST_F(Records, DefaultRecordBytes) {
    // The first 24 bytes are two equal blocks of 12, the same twelve values that
    // Setup_IO_ConvDataDefault is expected to restore further down. Byte 25 holds the 99 seconds
    // that load as item 2.
    static const u8 golden[44] = {0,  1, 2, 11, 3, 4, 5, 11, 0, 0, 0, 0,  0,  1,  2, 11, 3, 4, 5, 11, 0, 0,
                                  0,  0, 2, 99, 1, 1, 1, 1,  0, 0, 0, 0,  0,  1,  0, 0,  1, 0, 0, 11, 11, 0};
    EXPECT_EQ(memcmp(&Game_Default_Data, golden, sizeof golden), 0);
    static const u8 extra[32] = {1, 3, 3, 0, 0, 1, 0, 0, 0, 0, 2, 2, 8, 8, 2, 0,
                                 2, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0};
    EXPECT_EQ(memcmp((const u8 *)&Game_Default_Data + 84, extra, sizeof extra), 0);
    // Two rows of the default ranking as stored (names come apart).
    static const u8 row0[20] = {0, 0, 0, 0, 15, 0, 0, 0, 0xA0, 0x86, 0x01, 0, 10, 0, 10, 0, 0, 1, 0, 0};
    // The bytes A0 86 01 00 are a little-endian 100000, so this comparison pins the host's byte
    // order as well as the field offsets. The leading name bytes are 0 here; Game_Data_Init has to
    // fill them from Score_Ranking_Names.
    static const u8 row15[20] = {0, 0, 0, 0, 19, 0, 0, 0, 0xA0, 0x86, 0x01, 0, 11, 11, 10, 0, 0, 1, 0, 0};
    EXPECT_EQ(memcmp(&Score_Ranking_Table[0], row0, 20), 0);
    EXPECT_EQ(memcmp(&Score_Ranking_Table[15], row15, 20), 0);
}

TEST_F(Records, GameDataInitGivesSetsFourAndFiveNoRanking) {
    static const RANK_DATA zero[20] = {};
    for (int set = 0; set < 6; set++) {
        SCOPED_TRACE(set);
        // Sets 4 and 5 must be all zero, so the row comparison below applies to sets 0 to 3 only.
        if (set >= 4) {
            EXPECT_EQ(memcmp(save_w[set].Ranking, zero, sizeof zero), 0);
            continue;
        }
        for (int row = 0; row < 20; row++) {
            EXPECT_EQ(save_w[set].Ranking[row].score, Score_Ranking_Table[row].score);
            EXPECT_EQ(memcmp(save_w[set].Ranking[row].name, Score_Ranking_Names[row], 3), 0);
        }
    }
    // The working table must start as a copy of set 1, not merely as the same defaults, because
    // set 1 is the one loaded and saved.
    EXPECT_EQ(memcmp(Ranking_Data, save_w[1].Ranking, sizeof Ranking_Data), 0);
    EXPECT_EQ(Convert_Buff[0][0][1], 2);  // 99 seconds
}

// Names are letters of the name-entry alphabet and none is refused there.
TEST(RecordTables, DefaultNamesAreLettersAndAllowed) {
    static const char *const refused[] = {"SEX", "PEE", "AHO", "HIV", "DIE", "PIS", "KKK", "PLO",
                                          "IRA", "ASS", "OSI", "ETA", "FUC", "FUK", "AUM"};
    for (int row = 0; row < 20; row++) {
        char name[4] = {};
        for (int i = 0; i < 3; i++) {
            // Codes 10 to 35 stand for A to Z, so 22 becomes 'A' + 12 = 'M'. The range is asserted
            // first because a code outside it would turn into a non-letter that no refused word
            // could match.
            ASSERT_GE(Score_Ranking_Names[row][i], 10);
            ASSERT_LE(Score_Ranking_Names[row][i], 35);
            name[i] = (char)('A' + Score_Ranking_Names[row][i] - 10);
        }
        for (const char *r : refused) EXPECT_STRNE(name, r);
    }
}

// Each default extra option lies within its item's largest value, and
// unused items hold 0.
TEST(RecordTables, ExtraOptionDefaultsWithinTheirLimits) {
    for (int page = 0; page < 4; page++) {
        for (int item = 0; item < 8; item++) {
            s8 value = Game_Default_Data.extra_option.contents[page][item];
            EXPECT_LE(value, Ex_Menu_Max_Data[page][item]) << page << " " << item;
            // Ex_Page_Data gives the number of items in use on a page. Beyond it the largest value
            // must be 0, which also holds the default to at most 0 through the check above.
            if (item >= Ex_Page_Data[page]) {
                EXPECT_EQ(Ex_Menu_Max_Data[page][item], 0);
            }
        }
    }
    // The pages lie end to end at eight items each, so page 3 starts at flat index 24 even when
    // earlier pages leave items unused.
    for (int page = 0; page < 4; page++) EXPECT_EQ(Ex_Account_Data[page], 8 * page);
}

// The level thresholds rise along each row (row 7 ends with 0).
TEST(RecordTables, LevelRowsRise) {
    // Row 7 stops one comparison early, after index 15, because its closing 0 would break the
    // rising order.
    for (int row = 0; row < 9; row++)
        for (int i = 1; i < (row == 7 ? 16 : 17); i++) EXPECT_GT(Level_18_Data[row][i], Level_18_Data[row][i - 1]);
    EXPECT_EQ(Level_18_Data[7][16], 0);
}

TEST_F(Records, TimeLimitLoadsAsItemAndSavesBack) {
    // Only 30, 60 and 99 have an item of their own. Anything else, such as 45 or 0, loads as item
    // 3 and is saved as -1, so a load and save changes the stored value.
    struct {
        s8 stored;
        s8 item;
        s8 saved;
    } cases[] = {{30, 0, 30}, {60, 1, 60}, {99, 2, 99}, {-1, 3, -1}, {0, 3, -1}, {45, 3, -1}};
    for (auto &c : cases) {
        save_w[1].Time_Limit = c.stored;
        Copy_Save_w();
        EXPECT_EQ(Convert_Buff[0][0][1], c.item) << (int)c.stored;
        Save_Game_Data();
        EXPECT_EQ(save_w[1].Time_Limit, c.saved) << (int)c.stored;
    }
}

// A stored rounds value outside the table is written back as it stands.
TEST_F(Records, RoundsOutsideTheTableSaveAsTheyStand) {
    save_w[1].Battle_Number[0] = 2;
    save_w[1].Battle_Number[1] = 200;
    Copy_Save_w();
    Save_Game_Data();
    EXPECT_EQ(save_w[1].Battle_Number[0], 2);
    EXPECT_EQ(save_w[1].Battle_Number[1], 200);
}

TEST_F(Records, SaveCopiesPadsAndGuardDisplayIntoTheTrainingSets) {
    Convert_Buff[1][1][0] = 9;
    Convert_Buff[1][0][8] = 1;
    Convert_Buff[0][0][5] = 1;
    Save_Game_Data();
    // One save writes the pads of both sides and the guard display to sets 1, 4 and 5. Set 2 must
    // keep its own guard display.
    for (int set : {1, 4, 5}) {
        EXPECT_EQ(save_w[set].Pad_Infor[1].Shot[0], 9) << set;
        EXPECT_EQ(save_w[set].Pad_Infor[0].Vibration, 1) << set;
        EXPECT_EQ(save_w[set].GuardCheck, 1) << set;
    }
    EXPECT_EQ(save_w[2].GuardCheck, 0);
}

TEST_F(Records, ChangeCheckIgnoresItemsThatDoNotCount) {
    struct change {
        const char *what;
        void (*apply)(void);
        s32 expected;
    } cases[] = {
        {"[3][0][0]", [] { Convert_Buff[3][0][0] = 5; }, 0},
        {"[3][1][4..11]", [] { memset(&Convert_Buff[3][1][4], 7, 8); }, 0},
        {"unused extra item", [] { save_w[1].extra_option.contents[2][6] = 3; }, 0},
        {"difficulty", [] { Convert_Buff[0][0][0] = 7; }, 1},
        {"used extra item", [] { save_w[1].extra_option.contents[1][4] = 3; }, 1},
    };
    for (auto &c : cases) {
        Game_Data_Init();
        // The reference copy is taken after the defaults and before the change. Taken any later it
        // would already contain the change, and the check would find no difference.
        Copy_Check_w();
        c.apply();
        EXPECT_EQ(Check_Change_Contents(), c.expected) << c.what;
    }
}

TEST_F(Records, ExtraSettingCheck) {
    // Starting from equal options leaves the two edits below as the only differences. Neither
    // counts as a changed setting: the check answers 0 and puts set 0's values back, whereas the
    // later edit of [1][4] makes it answer 1.
    save_w[1].extra_option = save_w[0].extra_option;
    save_w[1].extra_option.contents[0][7] = 4;
    save_w[1].extra_option.contents[2][5] = 4;
    EXPECT_EQ(Check_Extra_Setting(), 0);
    EXPECT_EQ(save_w[1].extra_option.contents[0][7], save_w[0].extra_option.contents[0][7]);
    EXPECT_EQ(save_w[1].extra_option.contents[2][5], save_w[0].extra_option.contents[2][5]);
    save_w[1].extra_option.contents[1][4] = 9;
    EXPECT_EQ(Check_Extra_Setting(), 1);
}

TEST_F(Records, SystemDirectionPagesGrowWithUnlockedFighters) {
    struct {
        int unlocked;
        s32 pages;
    } cases[] = {{0, 6}, {4, 6}, {5, 7}, {9, 7}, {10, 8}, {14, 8}, {15, 9}, {19, 9}, {20, 9}};
    for (auto &c : cases) {
        memset(save_w[1].PL_Color, 0, sizeof save_w[1].PL_Color);
        for (int f = 0; f < c.unlocked; f++) save_w[1].PL_Color[0][f] = 1;
        EXPECT_EQ(Check_SysDir_Page(), c.pages) << c.unlocked;
    }
}

TEST_F(Records, PadWordThroughTheButtonAssignment) {
    Present_Mode = 1;
    struct {
        u8 shot0;
        u16 sw;
        u16 expected;
    } cases[] = {
        {6, 0x0010, 0x0110},    // light punch assigned to punch and kick
        {200, 0x0010, 0x0000},  // a stored assignment past the table is no button
        {0, 0x4001, 0x4001},    // start and up pass through
        {0, 0x8000, 0x0000},    // back is dropped
    };
    for (auto &c : cases) {
        // Only slot 0 is reassigned per case, and it answers to bit 0x0010. The last two cases use
        // words without that bit, so their results do not depend on the assignment.
        save_w[1].Pad_Infor[0].Shot[0] = c.shot0;
        p1sw_0 = c.sw;
        EXPECT_EQ(Convert_User_Setting(0), c.expected) << (int)c.shot0 << " " << c.sw;
    }
    // Side 1 reads its own word and assignment.
    save_w[1].Pad_Infor[1].Shot[7] = 10;
    // Bit 0x0800 belongs to slot 7, and assignment 10 turns this one button into three bits,
    // 0x0700.
    p2sw_0 = 0x0800;
    EXPECT_EQ(Convert_User_Setting(1), 0x0700);
}

TEST(RecordPacking, ScreenSizeRoundTrip) {
    for (int x = 85; x <= 100; x++)
        for (int y = 85; y <= 100; y++) {
            // Both start at 0, outside 85 to 100, so an unpack that left one of them unwritten
            // would fail.
            u8 h = 0, v = 0;
            dspwhUnpack(dspwhPack((u8)x, (u8)y), &h, &v);
            EXPECT_EQ(h, x);
            EXPECT_EQ(v, y);
        }
}

TEST_F(Records, DefaultButtonsAndTrainingDefaults) {
    // Spoiling all twelve bytes first makes sure that the zeros at the end are written too, not
    // just left over.
    memset(Convert_Buff[1][1], 9, 12);
    Setup_IO_ConvDataDefault(1);
    static const s8 expected[12] = {0, 1, 2, 11, 3, 4, 5, 11, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(Convert_Buff[1][1], expected, 12), 0);
    // Values are put into set 0 to show where the training defaults come from: damage level 3
    // arrives in contents[0][1][2], difficulty 5 in contents[0][1][3] and in set 4, the set
    // matching Present_Mode 4.
    save_w[0].Damage_Level = 3;
    save_w[0].Difficulty = 5;
    Present_Mode = 4;
    Default_Training_Data(0);  // not asked for: nothing
    EXPECT_EQ(Training[0].contents[0][1][3], 0);
    Default_Training_Data(1);
    EXPECT_EQ(Training[0].contents[0][1][2], 3);
    EXPECT_EQ(Training[2].contents[0][1][3], 5);
    EXPECT_EQ(save_w[4].Difficulty, 5);
    // Asked for once: the defaults are set the first time only, so that the
    // settings chosen in a training are kept for the next one.
    mpp_w.initTrainingData = 1;
    Training[0].contents[1][0][0] = 7;
    Disp_Attack_Data = 1;
    Default_Training_Data(0);
    EXPECT_EQ(mpp_w.initTrainingData, 0);
    EXPECT_EQ(Training[0].contents[1][0][0], 0);
    EXPECT_EQ(Training[0].contents[0][1][2], 3);
    EXPECT_EQ(Disp_Attack_Data, 0);
    // With the request flag now cleared, the same edits must survive a second call. The 7 and the
    // 1 are values the defaults would replace with 0.
    Training[0].contents[1][0][0] = 7;
    Disp_Attack_Data = 1;
    Default_Training_Data(0);
    EXPECT_EQ(Training[0].contents[1][0][0], 7);
    EXPECT_EQ(Disp_Attack_Data, 1);
}
