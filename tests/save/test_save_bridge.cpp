// The save bridge: the start-up load, the menus' requests, the screen commit,
// the filter and the replay slots, over real SQLite in a temporary program
// folder, and the network rule with the session faked.
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <deque>

#include "Game.h"
#include "RESET.h"
#include "ks_system.h"
#include "menu.h"
#include "save_test.h"
#include "sound.h"
#include "store/ks_menu_ext.h"
#include "store/ks_save.h"
#include "store/ks_store_db.h"
#include "store/ks_store_game.h"

// The answers the faked replay page gives, one for each call and in this order, so a test can
// decide how many frames the page stays open.
extern std::deque<int> g_page_answers;

namespace {

using Bridge = SaveTest;

// With no file yet, start-up creates it, stores the defaults and applies them to the set in use,
// here 0, and to sets 4 and 5.
TEST_F(Bridge, FirstStartWritesTheDefaultsAndAppliesThem) {
    ks_save_startup();
    EXPECT_EQ(ks_fx_sql_int(db, "PRAGMA user_version"), 1);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM system"), 1);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM rank"), 20);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM directions"), 1);
    for (int set : {0, 4, 5}) EXPECT_EQ(memcmp(&save_w[set], &Game_Default_Data, sizeof(_SAVE_W)), 0) << set;
    EXPECT_EQ(memcmp(&system_dir[0], &Dir_Default_Data, sizeof(SystemDir)), 0);
    EXPECT_EQ(se_level, Game_Default_Data.SE_Level);

    // Once per request: again does nothing; after a restart it loads again.
    g_calls.clear();
    ks_save_startup();
    EXPECT_TRUE(g_calls.empty());
    ks_save_restart();
    ks_save_startup();
    EXPECT_EQ(fake_calls_of("Copy_Save_w").size(), 1u);
}

// The record holds values unlike the defaults, and some that start-up does not take over as
// stored, so the test can tell copying from converting.
TEST_F(Bridge, AppliesAStoredRecordInOrder) {
    _SAVE_W rec = Game_Default_Data;
    rec.BGM_Level = 3;
    rec.SoundMode = 1;
    rec.Adjust_X = -2;
    rec.Adjust_Y = 1;
    rec.Screen_Size = 0x24;
    rec.Screen_Mode = 5;
    rec.AnalogStick = 1;
    ASSERT_EQ(ks_store_write_system(db.c_str(), &rec), 0);
    Present_Mode = 1;
    // Each stored step counts four, so -2 and 1 become X_Adjust -8 and Y_Adjust 4. The corrections
    // are added only for the video offset: -8 + 5 = -3 and 4 - 1 = 3.
    Correct_X[0] = 5;
    Correct_Y[0] = -1;
    mpp_w.cutAnalogStickData = 1;

    ks_save_startup();
    EXPECT_EQ(bgm_level, 3);
    EXPECT_EQ(sound_mode, 1);
    EXPECT_EQ(se_level, rec.SE_Level);
    EXPECT_EQ(X_Adjust, -8);
    EXPECT_EQ(Y_Adjust, 4);
    EXPECT_EQ(Disp_Size_H, 98);
    EXPECT_EQ(Disp_Size_V, 96);
    // Mode 5 lies outside the four filters and is applied as 0.
    EXPECT_EQ(sys_w.screen_mode, 0);
    // The record was stored with 1 and mpp_w set to 1 beforehand; start-up leaves both at 0,
    // whatever was stored.
    for (int set : {1, 4, 5}) EXPECT_EQ(save_w[set].AnalogStick, 0) << set;
    EXPECT_EQ(mpp_w.cutAnalogStickData, 0);
    // The order is part of the test: sound first, then the copied record, then the screen, and the
    // directions last. Calls after these nine are not compared.
    std::vector<std::string> want = {"setupSoundMode", "SsBgmHalfVolume 0", "setSeVolume", "Copy_Save_w",
                                     "Copy_Check_w",   "ks_video_set_offset -3 3", "dspwhUnpack 0x24",
                                     "Setup_Disp_Size 0", "Check_SysDir_Page"};
    ASSERT_GE(g_calls.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + (long)want.size()), want);
}

// Pages up to the last open one come from the file; pages beyond it are taken from set 0, even
// when the file holds something else for them.
TEST_F(Bridge, UnopenedDirectionPagesTakeSetZeros) {
    SystemDir stored = Dir_Default_Data;
    // Ones in the stored pages 7 to 9 make them differ from set 0, so the source of each page can
    // be seen.
    for (int p = 7; p <= 9; p++) memset(stored.contents[p], 1, 4);
    ASSERT_EQ(ks_store_write_directions(db.c_str(), &stored), 0);
    for (int page : {6, 9}) {
        memset(system_dir, 0, sizeof system_dir);
        // Set 0 is otherwise all zeros; this one entry tells copying its page from merely clearing
        // the target.
        system_dir[0].contents[8][2] = 1;
        Present_Mode = 1;
        g_sysdir_page = page;
        // Kind 1 is the directions and mode 0 a load. SaveInit only files the request; SaveMove
        // carries it out and answers 0 when it is done.
        SaveInit(1, 0);
        EXPECT_EQ(SaveMove(), 0);
        for (int p = 0; p <= 9; p++) {
            // With last open page 6, pages 0 to 6 are the stored ones and 7 to 9 those of set 0;
            // with 9, all ten are the stored ones.
            const s8 *want = p <= page ? stored.contents[p] : system_dir[0].contents[p];
            EXPECT_EQ(memcmp(system_dir[1].contents[p], want, 7), 0) << "last open " << page << " page " << p;
        }
    }
}

// A damaged save file met at start-up is kept aside whole and the game goes
// on from a fresh file: the defaults are written and applied, and later saves
// and screen commits land in the fresh file.
TEST_F(Bridge, DamagedFileIsKeptAsideAndTheGameStartsAfresh) {
    Present_Mode = 1;
    ks_save_startup();
    // A run of one letter lacks the header of an SQLite file, so the file cannot be opened as a
    // database.
    ks_fx_write_file(db, std::string(4096, 'x'));
    ks_fx_bytes bad = ks_fx_snapshot(db);
    // Compared with its own earlier value, so files set aside before this point do not matter.
    int aside = ks_saves_kept_aside();

    // A mark that the fresh defaults must replace in the set in use.
    save_w[1].Difficulty = 6;
    g_calls.clear();
    ks_save_restart();
    testing::internal::CaptureStderr();
    ks_save_startup();
    std::string err = testing::internal::GetCapturedStderr();
    // The whole output is compared, so any further complaint during the same start-up would fail
    // the test.
    EXPECT_EQ(err, "save: " + db + " is damaged: kept as " + db + ".damaged-1; a new one is made\n");
    EXPECT_TRUE(ks_fx_snapshot(db + ".damaged-1") == bad);
    EXPECT_EQ(ks_saves_kept_aside(), aside + 1);
    EXPECT_EQ(fake_calls_of("Copy_Save_w").size(), 1u);
    EXPECT_EQ(memcmp(&save_w[1], &Game_Default_Data, sizeof(_SAVE_W)), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT difficulty FROM system"), Game_Default_Data.Difficulty);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM directions"), 1);

    save_w[1].Difficulty = 6;
    // Kind 0 is the options and mode 1 a save.
    SaveInit(0, 1);
    EXPECT_EQ(SaveMove(), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT difficulty FROM system"), 6);
    save_w[1].Adjust_X = 4;
    ks_system_commit_screen();
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT adjust_x FROM system"), 4);
    EXPECT_TRUE(ks_fx_snapshot(db + ".damaged-1") == bad);
    EXPECT_EQ(ks_saves_kept_aside(), aside + 1);
}

// A save folder that cannot be made is named with the system's reason, and
// no operation writes anything anywhere.
TEST_F(Bridge, ASaveFolderThatCannotBeMadeIsNamedAndNothingIsWritten) {
    // rmdir removes only an empty folder, so this also shows that nothing was stored there before.
    // A plain file then takes its name, and the system answers "Not a directory" for paths through
    // it.
    ASSERT_EQ(rmdir((dir + "/data/save").c_str()), 0);
    ks_fx_write_file(dir + "/data/save", "a file in the folder's place");
    save_w[1].Difficulty = 6;
    testing::internal::CaptureStderr();
    ks_save_startup();
    std::string err = testing::internal::GetCapturedStderr();
    // Only the first line is fixed; the steps after it may add complaints of their own.
    EXPECT_EQ(err.substr(0, err.find('\n') + 1), "save: " + dir + "/data/save: Not a directory\n") << err;
    EXPECT_TRUE(fake_calls_of("Copy_Save_w").empty());
    // Set 1 keeps its value: without a folder not even the defaults are applied.
    EXPECT_EQ(save_w[1].Difficulty, 6);
    testing::internal::CaptureStderr();
    EXPECT_NE(ks_replay_save(0), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ks_test_read_file(dir + "/data/save"), "a file in the folder's place");
}

TEST_F(Bridge, RequestsByKindAndMode) {
    Present_Mode = 1;
    save_w[1] = Game_Default_Data;
    struct {
        // All three pairs write the options. Each uses a difficulty of its own, so the value read
        // back must come from that very request.
        int kind, mode, difficulty;
    } saves[] = {{7, 1, 5}, {0, 3, 6}, {0, 1, 7}};
    for (auto &c : saves) {
        save_w[1].Difficulty = (u8)c.difficulty;
        g_calls.clear();
        SaveInit(c.kind, c.mode);
        EXPECT_EQ(SaveMove(), 0);
        EXPECT_EQ(fake_calls_of("Save_Game_Data").size(), 1u) << c.kind << " " << c.mode;
        EXPECT_EQ(ks_fx_sql_int(db, "SELECT difficulty FROM system"), c.difficulty) << c.kind << " " << c.mode;
    }
    // The title's load: the arcade set, then the entry screen may go on.
    Present_Mode = 0;
    // Cleared so that the 7 left in the file by the last save above has to come back through the
    // load, which also moves Present_Mode from 0 to 1.
    save_w[1].Difficulty = 0;
    EXPECT_EQ(xb_Get7A1808(), 0);
    SaveInit(0, 2);
    // Filing the request is not enough: the answer changes only once SaveMove has done the load.
    EXPECT_EQ(xb_Get7A1808(), 0);
    EXPECT_EQ(SaveMove(), 0);
    EXPECT_EQ(Present_Mode, 1);
    EXPECT_EQ(save_w[1].Difficulty, 7);
    EXPECT_EQ(xb_Get7A1808(), 1);

    // A directions save writes the set in use.
    system_dir[1] = Dir_Default_Data;
    system_dir[1].contents[0][3] = 3;
    SaveInit(1, 1);
    SaveMove();
    SystemDir back{};
    ASSERT_EQ(ks_store_read_directions(db.c_str(), &back), 0);
    EXPECT_EQ(back.contents[0][3], 3);

    // A second SaveMove without a new request does nothing.
    g_calls.clear();
    // The first SaveMove used the request up, so calling it every frame is harmless.
    EXPECT_EQ(SaveMove(), 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Bridge, ResetIsForbiddenForTheRequestsSpan) {
    SaveInit(0, 0);
    EXPECT_EQ(Forbid_Reset, 1);
    SaveMove();
    EXPECT_EQ(Forbid_Reset, 0);

    // The first two answers keep the page open and the third closes it; the ban on resetting must
    // last through all of them.
    g_page_answers = {1, 1, 0};
    SaveInit(2, 0);
    EXPECT_EQ(Forbid_Reset, 1);
    EXPECT_EQ(SaveMove(), 1);
    EXPECT_EQ(SaveMove(), 1);
    EXPECT_EQ(Forbid_Reset, 1);
    EXPECT_EQ(SaveMove(), 0);
    EXPECT_EQ(Forbid_Reset, 0);
    // The page is started by the first SaveMove and not by SaveInit: three moves make three calls,
    // and only the first carries the start flag 1.
    EXPECT_EQ(fake_calls_of("ks_replay_page"),
              (std::vector<std::string>{"ks_replay_page 1 0", "ks_replay_page 0 0", "ks_replay_page 0 0"}));

    g_calls.clear();
    // -1 is the page's answer to a cancel. It is handed on to the caller and ends the request, so
    // resetting is allowed again.
    g_page_answers = {-1};
    SaveInit(2, 1);
    EXPECT_EQ(SaveMove(), -1);
    EXPECT_EQ(Forbid_Reset, 0);
    EXPECT_EQ(fake_calls_of("ks_replay_page"), std::vector<std::string>{"ks_replay_page 1 1"});
}

TEST_F(Bridge, ScreenCommitWritesOnlyAChange) {
    // Nothing loaded or stored yet: nothing to commit.
    save_w[1].Screen_Mode = 2;
    ks_system_commit_screen();
    // The commit must not even create the file, since no option record has been loaded or stored
    // to compare with.
    EXPECT_FALSE(ks_fx_exists(db));

    Present_Mode = 1;
    ks_save_startup();
    // Files are compared byte for byte, so a rewrite of the same values that altered the file
    // would be noticed too.
    ks_fx_bytes loaded = ks_fx_snapshot(db);
    ks_system_commit_screen();
    EXPECT_TRUE(ks_fx_snapshot(db) == loaded);

    save_w[1].Screen_Mode = 2;
    ks_system_commit_screen();
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT screen_mode FROM system"), 2);
    ks_fx_bytes committed = ks_fx_snapshot(db);
    ks_system_commit_screen();
    EXPECT_TRUE(ks_fx_snapshot(db) == committed);

    // An options save from another set remembers nothing of set 1: set 1
    // taking that set's screen afterwards is still a change to store.
    Present_Mode = 2;
    save_w[2] = save_w[1];
    // Set 2 is saved with an offset that set 1 lacks, so the file and the record remembered for
    // set 1 now differ.
    save_w[2].Adjust_X = 3;
    SaveInit(0, 1);
    SaveMove();
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT adjust_x FROM system"), 3);
    save_w[1].Adjust_X = 3;
    save_w[1].Difficulty = 4;
    ks_system_commit_screen();
    // The offset was already 3 in the file and could prove nothing; the difficulty, changed along
    // with it, shows that the commit took place and wrote the whole record.
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT difficulty FROM system"), 4);
}

TEST_F(Bridge, ScreenFilterKeepsTheFourFilters) {
    struct {
        u8 mode;
        int want;
    } cases[] = {{0, 0}, {3, 3}, {4, 0}, {200, 0}};
    for (auto &c : cases) {
        sys_w.screen_mode = c.mode;
        EXPECT_EQ(ks_save_screen_filter(), c.want) << (int)c.mode;
    }
}

// One slot is good, one damaged and the rest empty, which gives the three answers 1, -1 and 0.
TEST_F(Bridge, ReplaySlots) {
    _REPLAY_W r = valid_replay(4, 17);
    ASSERT_EQ(ks_store_write_replay(db.c_str(), 5, &r), 0);
    ASSERT_EQ(ks_store_write_replay(db.c_str(), 6, &r), 0);
    ASSERT_EQ(ks_fx_sql(db, "UPDATE replay SET p1_char=20 WHERE slot=6"), 0);
    ASSERT_EQ(ks_fx_sql(db, "UPDATE replay SET saved_at=1700000000 WHERE slot=5"), 0);

    int f1 = -1, f2 = -1;
    uint64_t at = 0;
    // Slots run from 0 to 9; 10 lies just past the end and is reported as empty, not as damaged.
    EXPECT_EQ(ks_replay_slot(10, &f1, &f2, &at), 0);
    EXPECT_EQ(ks_replay_slot(0, &f1, &f2, &at), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_replay_slot(6, &f1, &f2, &at), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ks_replay_slot(5, &f1, &f2, &at), 1);
    EXPECT_EQ(f1, 4);
    EXPECT_EQ(f2, 17);
    EXPECT_EQ(at, 1700000000u);

    // A pattern over the whole record lets the comparison below catch any byte that a failed load
    // writes, both for an empty slot and for one out of range.
    memset(&Replay_w, 0x5A, sizeof Replay_w);
    _REPLAY_W marked = Replay_w;
    EXPECT_EQ(ks_replay_load(0), -1);
    EXPECT_EQ(ks_replay_load(10), -1);
    EXPECT_EQ(memcmp(&Replay_w, &marked, sizeof Replay_w), 0);
    EXPECT_EQ(ks_replay_load(5), 0);
    // A pointer means nothing after its program has ended, so a load gives null and not a stored
    // address; here it also replaces the pattern.
    EXPECT_EQ(Replay_w.game_infor.fname, nullptr);
    EXPECT_EQ(Replay_w.game_infor.player_infor[1].my_char, 17);
    EXPECT_EQ(Replay_w.mini_save_w.Time_Limit, 99);
}

// The saved record is put together from several places: game information from Rep_Game_Infor,
// options and directions from the set in use, and the key presses from Replay_w itself.
TEST_F(Bridge, ReplaySaveCompletesTheRecordFromTheGameInForce) {
    Present_Mode = 1;
    save_w[1] = Game_Default_Data;
    save_w[1].Pad_Infor[1].Shot[3] = 9;
    save_w[1].Time_Limit = 60;
    save_w[1].Battle_Number[1] = 3;
    save_w[1].Damage_Level = 2;
    save_w[1].extra_option.contents[1][2] = 7;
    system_dir[1] = Dir_Default_Data;
    system_dir[1].contents[5][3] = 3;
    // Fighters 0 and 0 here against 12 and 19 in entry 10 show which of the two sources is saved.
    Replay_w = valid_replay(0, 0);
    Replay_w.io_unit.key_buff[0][0] = 0x1234;
    Rep_Game_Infor[10] = valid_replay(12, 19).game_infor;
    Rep_Game_Infor[10].fname = "recorded";
    Rep_Game_Infor[10].Random_ix32 = 77;

    // Taken before the save, so the stored time can be bounded from below without knowing it
    // exactly.
    uint64_t before = (uint64_t)time(nullptr);
    ASSERT_EQ(ks_replay_save(2), 0);
    _REPLAY_W back{};
    uint64_t at = 0;
    ASSERT_EQ(ks_store_read_replay(db.c_str(), 2, &back, &at), 0);
    EXPECT_GE(at, before);
    EXPECT_EQ(back.game_infor.player_infor[0].my_char, 12);
    EXPECT_EQ(back.game_infor.Random_ix32, 77);
    // The save clears the pointer in the game's own replay record too, not only in what is stored.
    EXPECT_EQ(Replay_w.game_infor.fname, nullptr);
    EXPECT_EQ(memcmp(&back.mini_save_w.Pad_Infor[1].Shot, save_w[1].Pad_Infor[1].Shot, 8), 0);
    EXPECT_EQ(back.mini_save_w.Time_Limit, 60);
    EXPECT_EQ(back.mini_save_w.Battle_Number[1], 3);
    EXPECT_EQ(back.mini_save_w.Damage_Level, 2);
    EXPECT_EQ(back.mini_save_w.extra_option.contents[1][2], 7);
    EXPECT_EQ(back.system_dir.contents[5][3], 3);
    EXPECT_EQ(back.io_unit.key_buff[0][0], 0x1234);
}

// A versus match recorded with GUARD JUDGMENT on, saved, and loaded after
// the option was turned off: the replay brings the option it was played with.
TEST_F(Bridge, AReplayKeepsTheGuardOptionItWasPlayedWith) {
    // Both values are tried, so a load that always gave one of them, or the option now in force,
    // would fail.
    for (u8 played : {1, 0}) {
        SCOPED_TRACE(played);
        Present_Mode = 1;
        save_w[1] = Game_Default_Data;
        save_w[1].GuardCheck = played;
        system_dir[1] = Dir_Default_Data;
        Replay_w = valid_replay(3, 8);
        Rep_Game_Infor[10] = Replay_w.game_infor;
        ASSERT_EQ(ks_replay_save(1), 0);
        save_w[1].GuardCheck = (u8)(played ^ 1);
        // 0x5A is neither 0 nor 1, so the option found afterwards must have been written by the
        // load.
        memset(&Replay_w, 0x5A, sizeof Replay_w);
        ASSERT_EQ(ks_replay_load(1), 0);
        EXPECT_EQ(Replay_w.GuardCheck, played);
    }
}

// ---- The network rule ------------------------------------------------------

using NetworkRule = SaveTest;

// The record that the session shares. Screen and sound values differ from those the tests store
// locally, so it can be seen which side each field came from.
_SAVE_W host_record(void) {
    _SAVE_W s = Game_Default_Data;
    s.Adjust_X = 0;
    s.Difficulty = 5;
    s.SE_Level = 2;
    s.Screen_Mode = 3;
    return s;
}

// Two records are merged: the host's rules, such as the difficulty, with this machine's screen and
// sound. The merged result stays in memory and the local file is left as it was.
TEST_F(NetworkRule, StartUpTakesTheHostsRecordWithLocalScreenAndSound) {
    _SAVE_W local = Game_Default_Data;
    local.Adjust_X = 3;
    local.SE_Level = 9;
    local.Screen_Mode = 2;
    ASSERT_EQ(ks_store_write_system(db.c_str(), &local), 0);
    ks_fx_bytes stored = ks_fx_snapshot(db);
    // Two separate facts: a network game is running, and its shared settings are in force. Other
    // tests set the first without the second.
    g_net_active = g_net_settings_on = 1;
    g_net_save = host_record();
    g_net_dir = Dir_Default_Data;
    g_net_dir.contents[0][3] = 2;
    Present_Mode = 1;

    ks_save_startup();
    EXPECT_EQ(save_w[1].Adjust_X, 3);
    EXPECT_EQ(save_w[1].SE_Level, 9);
    EXPECT_EQ(save_w[1].Screen_Mode, 2);
    EXPECT_EQ(save_w[1].Difficulty, 5);
    EXPECT_EQ(system_dir[1].contents[0][3], 2);
    EXPECT_TRUE(ks_fx_snapshot(db) == stored);

    // No option record was loaded or stored by the bridge: a commit after
    // the game (settings no longer in force) has nothing to write.
    g_net_active = g_net_settings_on = 0;
    save_w[1].Adjust_X = -5;
    ks_system_commit_screen();
    EXPECT_TRUE(ks_fx_snapshot(db) == stored);
}

TEST_F(NetworkRule, UnreadableLocalRecordLeavesTheSharedOneWhole) {
    ASSERT_EQ(ks_store_write_system(db.c_str(), &Game_Default_Data), 0);
    ASSERT_EQ(ks_fx_sql(db, "UPDATE system SET time_limit=200"), 0);  // out of range: the read fails
    g_net_active = g_net_settings_on = 1;
    g_net_save = host_record();
    // A screen value of the host that this machine would normally replace; it stays here because
    // there is no readable local record to take one from.
    g_net_save.Adjust_X = -4;
    Present_Mode = 1;
    testing::internal::CaptureStderr();
    ks_save_startup();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(memcmp(&save_w[1], &g_net_save, sizeof(_SAVE_W)), 0);
}

// With nothing stored on this machine the defaults stand in for its own
// record, and a network game writes none of them.
TEST_F(NetworkRule, NothingStoredLocallyTakesTheDefaultsUnwritten) {
    g_net_active = g_net_settings_on = 1;
    g_net_save = host_record();
    g_net_save.Adjust_X = -4;
    g_net_save.Adjust_Y = 2;
    g_net_save.Screen_Size = 3;
    g_net_save.SoundMode = 1;
    g_net_save.BGM_Level = 5;
    g_net_dir = Dir_Default_Data;
    Present_Mode = 1;
    ks_save_startup();
    // Screen and sound show the defaults and not the host's -4, 2, 3 and so on, while the
    // difficulty below is still the host's 5.
    EXPECT_EQ(save_w[1].Adjust_X, 0);
    EXPECT_EQ(save_w[1].Adjust_Y, 0);
    EXPECT_EQ(save_w[1].Screen_Size, 0);
    EXPECT_EQ(save_w[1].Screen_Mode, 1);
    EXPECT_EQ(save_w[1].SoundMode, 0);
    EXPECT_EQ(save_w[1].BGM_Level, 11);
    EXPECT_EQ(save_w[1].SE_Level, 11);
    EXPECT_EQ(save_w[1].Difficulty, 5);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM system", 0), 0);

    // In a game whose settings are not (yet) in force, the menus' loads take
    // the defaults as they would at a first start, but write nothing; the
    // options count as loaded, so a screen change after the game is stored.
    g_net_settings_on = 0;
    // Values unlike the defaults, so the loads below have something to replace.
    save_w[1] = host_record();
    system_dir[1].contents[2][1] = 3;
    SaveInit(0, 0);
    SaveMove();
    SaveInit(1, 0);
    SaveMove();
    EXPECT_EQ(memcmp(&save_w[1], &Game_Default_Data, sizeof(_SAVE_W)), 0);
    EXPECT_EQ(memcmp(&system_dir[1], &Dir_Default_Data, sizeof(SystemDir)), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM system", 0), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM directions", 0), 0);
    g_net_active = 0;
    // The remembered defaults hold 0 here, so 2 is a change. With the network game over, the
    // commit may write, and it makes the first stored record.
    save_w[1].Adjust_X = 2;
    ks_system_commit_screen();
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT adjust_x FROM system", 0), 2);
}

TEST_F(NetworkRule, OptionsAreNotWrittenReplaysAre) {
    // The running game alone forbids writing options and directions; the shared settings are not
    // in force in this test.
    g_net_active = 1;
    Present_Mode = 1;
    save_w[1] = Game_Default_Data;
    SaveInit(0, 1);
    SaveMove();
    SaveInit(1, 1);
    SaveMove();
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM system", 0), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM directions", 0), 0);
    Replay_w = valid_replay(1, 2);
    Rep_Game_Infor[10] = Replay_w.game_infor;
    EXPECT_EQ(ks_replay_save(0), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM replay"), 1);
}

// A network game's versus plays on the network set (set 2): it holds the
// session's records as the current set got them, after every load of them,
// and a replay saved from it keeps them; an offline start leaves it alone.
TEST_F(NetworkRule, TheNetworkSetHoldsTheSessionsRecords) {
    _SAVE_W local = Game_Default_Data;
    local.Adjust_X = 3;
    ASSERT_EQ(ks_store_write_system(db.c_str(), &local), 0);
    g_net_active = g_net_settings_on = 1;
    g_net_save = host_record();
    g_net_save.Time_Limit = 30;
    g_net_save.extra_option.contents[0][1] = 5;
    g_net_dir = Dir_Default_Data;
    g_net_dir.contents[5][0] = 0;
    g_net_dir.contents[1][2] = 3;
    struct {
        const char *when;
        int kind, mode;
    } loads[] = {{"start-up", -1, 0}, {"title's load", 0, 2}, {"options load", 0, 0}, {"directions load", 1, 0}};
    // Runs every way in which the session's records are loaded. Kind -1 stands for start-up, which
    // is not a request and needs its own call.
    for (auto &l : loads) {
        SCOPED_TRACE(l.when);
        // Set 2 is put back to the defaults so that this load has to fill it. A directions load
        // leaves the options alone, so there they are kept, and the replay saved below still finds
        // the session's values.
        if (l.kind != 1) save_w[2] = Game_Default_Data;
        system_dir[2] = Dir_Default_Data;
        Present_Mode = 1;
        if (l.kind < 0) {
            ks_save_startup();
        } else {
            SaveInit(l.kind, l.mode);
            SaveMove();
        }
        if (l.kind != 1) {
            // Set 2 equals set 1 after the merge, so it holds the local offset 3 along with the
            // host's time limit 30.
            EXPECT_EQ(memcmp(&save_w[2], &save_w[1], sizeof(_SAVE_W)), 0);
            EXPECT_EQ(save_w[2].Time_Limit, 30);
            EXPECT_EQ(save_w[2].Adjust_X, 3);
        }
        EXPECT_EQ(memcmp(&system_dir[2], &system_dir[1], sizeof(SystemDir)), 0);
        EXPECT_EQ(system_dir[2].contents[5][0], 0);
        EXPECT_EQ(system_dir[2].contents[1][2], 3);
    }

    // From here on set 2 is the one in use, so the replay takes its options and directions from
    // there.
    Present_Mode = 2;
    Replay_w = valid_replay(1, 2);
    Rep_Game_Infor[10] = Replay_w.game_infor;
    ASSERT_EQ(ks_replay_save(0), 0);
    memset(&Replay_w, 0, sizeof Replay_w);
    ASSERT_EQ(ks_replay_load(0), 0);
    EXPECT_EQ(Replay_w.mini_save_w.Time_Limit, 30);
    EXPECT_EQ(Replay_w.mini_save_w.extra_option.contents[0][1], 5);
    EXPECT_EQ(Replay_w.system_dir.contents[5][0], 0);

    g_net_active = g_net_settings_on = 0;
    save_w[2] = Game_Default_Data;
    system_dir[2] = Dir_Default_Data;
    Present_Mode = 1;
    // Stored as this machine's own record: the time limit 30 in set 1 then proves that the offline
    // load took place, while set 2 keeps its defaults.
    ks_store_write_system(db.c_str(), &g_net_save);
    SaveInit(0, 0);
    SaveMove();
    EXPECT_EQ(save_w[1].Time_Limit, 30);
    EXPECT_EQ(memcmp(&save_w[2], &Game_Default_Data, sizeof(_SAVE_W)), 0);
    EXPECT_EQ(memcmp(&system_dir[2], &Dir_Default_Data, sizeof(SystemDir)), 0);
}

TEST_F(NetworkRule, LoadsInAGameTakeTheSessionsRecords) {
    _SAVE_W local = Game_Default_Data;
    local.Adjust_X = 3;
    local.Difficulty = 1;
    local.BGM_Level = 4;
    ASSERT_EQ(ks_store_write_system(db.c_str(), &local), 0);
    SystemDir local_dir = Dir_Default_Data;
    ASSERT_EQ(ks_store_write_directions(db.c_str(), &local_dir), 0);
    ks_fx_bytes stored = ks_fx_snapshot(db);
    g_net_active = g_net_settings_on = 1;
    g_net_save = host_record();
    g_net_dir = Dir_Default_Data;
    g_net_dir.contents[1][2] = 3;
    g_net_dir.contents[8][0] = 1;
    // Page 7 is the last open one. The host's page 8 begins with 1 and that of set 0 with 0, so
    // the first entry tells which of them was used.
    g_sysdir_page = 7;
    system_dir[0].contents[8][0] = 0;

    SaveInit(0, 2);
    SaveMove();
    EXPECT_EQ(Present_Mode, 1);
    EXPECT_EQ(xb_Get7A1808(), 1);
    EXPECT_EQ(save_w[1].Difficulty, 5);
    EXPECT_EQ(save_w[1].Adjust_X, 3);
    // The local music level 4 must reach both the record in use and the level the sound code
    // reads.
    EXPECT_EQ(save_w[1].BGM_Level, 4);
    EXPECT_EQ(bgm_level, 4);

    SaveInit(1, 0);
    SaveMove();
    EXPECT_EQ(system_dir[1].contents[1][2], 3);
    // The rule for unopened pages holds for the host's directions as well: page 8 is beyond page
    // 7, so it comes from set 0.
    EXPECT_EQ(system_dir[1].contents[8][0], 0);
    EXPECT_TRUE(ks_fx_snapshot(db) == stored);
}

// Loaded options set the music set and the output mode where the options page
// and the sound layer keep them (sys_w), not only in the loaded record's
// copies: a record with the other music set or mono in force reaches both.
TEST_F(NetworkRule, LoadedMusicSetAndOutputModeReachTheSystemRecord) {
    struct Case {
        u8 bgm_type, sound_mode;
        int network;
    };
    const Case cases[] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (int)c.bgm_type << (int)c.sound_mode << c.network);
        // Clears what the fakes kept from the case before, so sys_w and the sound values have to
        // be set again by this load.
        fake_reset();
        _SAVE_W rec = Game_Default_Data;
        rec.BgmType = c.bgm_type;
        rec.SoundMode = c.sound_mode;
        ASSERT_EQ(ks_store_write_system(db.c_str(), &rec), 0);
        // A network game takes the host's music set and this machine's mode.
        g_net_active = g_net_settings_on = c.network;
        g_net_save = host_record();
        g_net_save.BgmType = c.bgm_type;
        // The opposite of the local mode, so a mode wrongly taken from the host would show.
        g_net_save.SoundMode = (u8)!c.sound_mode;
        g_net_dir = Dir_Default_Data;
        Present_Mode = 1;
        ks_save_restart();
        ks_save_startup();
        // Each value is kept twice, in sys_w and in a variable of its own, and the two must agree
        // after the load.
        EXPECT_EQ(sys_w.bgm_type, c.bgm_type);
        EXPECT_EQ(bgm_type, c.bgm_type);
        EXPECT_EQ(sys_w.sound_mode, c.sound_mode);
        EXPECT_EQ(sound_mode, c.sound_mode);
        g_net_active = g_net_settings_on = 0;
    }
}

}  // namespace
