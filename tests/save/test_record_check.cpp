// The record check: a stored record with one field outside what the game
// makes is refused whole (logged once, applied nowhere, the slot damaged);
// at the limit it passes. Fields are changed through raw SQL.
#include <string.h>

#include "Game.h"
#include "menu.h"
#include "save_test.h"
#include "store/ks_save.h"
#include "store/ks_save_check.h"
#include "store/ks_store_game.h"

namespace {

using RecordCheck = SaveTest;

// The tail of the refusal line, matched as a substring, so the tests need not know what the line
// names in front of it.
const char k_refused[] = "holds values this game does not make; not loaded\n";

int count_of(const std::string &text, const std::string &what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Loads the options and directions as start-up does; true when the option
// record was applied, with what was logged.
bool startup_applies(std::string *log) {
    // Zeros in the options and 0x7F in the directions are marks: a test that still finds them
    // knows that nothing was loaded over them. 0x7F is also above every direction limit tried
    // below.
    memset(save_w, 0, sizeof save_w);
    memset(system_dir, 0x7F, sizeof system_dir);
    g_calls.clear();
    // Start-up does its load once; without this call the second and later uses of the helper would
    // load nothing and look like refusals.
    ks_save_restart();
    testing::internal::CaptureStderr();
    ks_save_startup();
    *log = testing::internal::GetCapturedStderr();
    // The answer rests on the faked Copy_Save_w having been noted since g_calls was cleared above.
    // It speaks for the options alone: refused directions still give true.
    return !fake_calls_of("Copy_Save_w").empty();
}

// Copies a record, sets the one byte at offset at, and gives the result as an SQL blob literal.
// The offset counts through the flattened array and must be below size: in the extra options, with
// 8 rows to a page, 12 is page 1 row 4.
std::string with_byte(const void *rec, size_t size, size_t at, int8_t value) {
    std::string bytes((const char *)rec, size);
    bytes[at] = (char)value;
    return sql_blob(bytes.data(), bytes.size());
}

// Each case breaks one column, expects the whole option record to be refused, then sets the same
// column to a passing value and expects it to load.
TEST_F(RecordCheck, OptionFields) {
    Present_Mode = 1;
    // The first start-up writes the default rows, so the UPDATE statements below have a row to
    // change.
    ks_save_startup();
    const _SAVE_W &d = Game_Default_Data;
    // Most pairs stand one step apart at a limit, such as difficulty 8 and 7. The time limit is a
    // choice of values and not a range: 45 is refused, though -1 passes here and 30 passes in a
    // replay.
    struct {
        const char *what;
        std::string refused, passes;  // SET clauses
    } cases[] = {
        {"Shot", "pad0_shot=" + with_byte(d.Pad_Infor[0].Shot, 8, 2, 12),
         "pad0_shot=" + with_byte(d.Pad_Infor[0].Shot, 8, 2, 11)},
        {"Vibration", "pad1_vibration=2", "pad1_vibration=1"},
        {"Difficulty", "difficulty=8", "difficulty=7"},
        {"Time_Limit", "time_limit=45", "time_limit=-1"},
        {"Battle_Number[0]", "battle0=4", "battle0=3"},
        {"Battle_Number[1]", "battle1=4", "battle1=3"},
        {"Damage_Level", "damage_level=4", "damage_level=3"},
        {"GuardCheck", "guard_check=2", "guard_check=1"},
        {"AnalogStick", "analog_stick=2", "analog_stick=1"},
        {"Handicap", "handicap=2", "handicap=1"},
        {"Partner_Type[0]", "partner0=2", "partner0=1"},
        {"Partner_Type[1]", "partner1=2", "partner1=1"},
        {"Adjust_X", "adjust_x=11", "adjust_x=10"},
        {"Adjust_Y", "adjust_y=-11", "adjust_y=-10"},
        {"SoundMode", "sound_mode=2", "sound_mode=1"},
        {"BgmType", "bgm_type=2", "bgm_type=1"},
        {"BGM_Level", "bgm_level=16", "bgm_level=15"},
        {"SE_Level", "se_level=16", "se_level=15"},
        {"Auto_Save", "auto_save=2", "auto_save=1"},
        {"Extra_Option", "extra_option=2", "extra_option=1"},
        {"Vibration of pad 0", "pad0_vibration=2", "pad0_vibration=1"},
        {"Shot of pad 1", "pad1_shot=" + with_byte(d.Pad_Infor[1].Shot, 8, 7, 12),
         "pad1_shot=" + with_byte(d.Pad_Infor[1].Shot, 8, 7, 11)},
        {"extra page 1 row 4", "extra=" + with_byte(d.extra_option.contents, 32, 12, 17),
         "extra=" + with_byte(d.extra_option.contents, 32, 12, 16)},
        {"extra page 0 row 0 below 0", "extra=" + with_byte(d.extra_option.contents, 32, 0, -1),
         "extra=" + with_byte(d.extra_option.contents, 32, 0, 0)},
        {"PL_Color", "color1=" + with_byte(d.PL_Color[1], 20, 19, 2), "color1=" + with_byte(d.PL_Color[1], 20, 19, 1)},
        // Stored rows of the wrong type or size, refused by the store.
        {"Time_Limit as a blob", "time_limit=x'3630'", "time_limit=-1"},
        {"Shot of 7 bytes", "pad0_shot=x'00010203040506'", "pad0_shot=" + with_byte(d.Pad_Infor[0].Shot, 8, 2, 11)},
    };
    for (auto &c : cases) {
        ASSERT_EQ(ks_fx_sql(db, ("UPDATE system SET " + c.refused).c_str()), 0) << c.what;
        std::string log;
        EXPECT_FALSE(startup_applies(&log)) << c.what;
        // Still the zero that startup_applies put there, so no part of the refused record reached
        // the set in use.
        EXPECT_EQ(save_w[1].Difficulty, 0) << c.what;
        EXPECT_EQ(count_of(log, k_refused), 1) << c.what << ": " << log;
        // The directions, a record of their own, still load.
        EXPECT_EQ(memcmp(&system_dir[1], &Dir_Default_Data, sizeof(SystemDir)), 0) << c.what;

        // The passing clause names the same column as the refused one, so it replaces the bad
        // value and no repair is needed in between.
        ASSERT_EQ(ks_fx_sql(db, ("UPDATE system SET " + c.passes).c_str()), 0) << c.what;
        EXPECT_TRUE(startup_applies(&log)) << c.what;
        EXPECT_EQ(count_of(log, k_refused), 0) << c.what << ": " << log;
        // The passing value may differ from the default, as difficulty 7 can; writing the defaults
        // back leaves the next case with only its own column changed.
        ASSERT_EQ(ks_store_write_system(db.c_str(), &Game_Default_Data), 0);
    }
}

// The 70 bytes are 10 pages of 7 entries, so an entry's offset is page * 7 + entry: page 3 entry 5
// is byte 26.
TEST_F(RecordCheck, DirectionEntries) {
    Present_Mode = 1;
    ks_save_startup();
    const SystemDir &d = Dir_Default_Data;
    struct {
        const char *what;
        size_t at;
        int refused, passes;  // refused 0: no value is refused
    } cases[] = {
        {"page 0 row 3", 0 * 7 + 3, 4, 3},
        {"page 0 navigation", 0 * 7 + 6, 3, 2},
        {"page 0 row 0 negative", 0, -1, 0},
        {"page 3 entry 5", 3 * 7 + 5, 0, 100},
    };
    for (auto &c : cases) {
        std::string log;
        // Zero can serve as the mark for "nothing to refuse" because no case here needs 0 as a
        // refused value.
        if (c.refused) {
            ASSERT_EQ(ks_fx_sql(db, ("UPDATE directions SET rows=" + with_byte(d.contents, 70, c.at, (int8_t)c.refused)).c_str()), 0);
            // True although the directions are bad: the option record is untouched and is applied
            // without them.
            EXPECT_TRUE(startup_applies(&log)) << c.what;
            // Byte 0 is looked at whichever entry was bad, so the mark still standing there shows
            // that the good entries were dropped along with the bad one.
            EXPECT_EQ(system_dir[1].contents[0][0], 0x7F) << c.what;
            EXPECT_EQ(count_of(log, k_refused), 1) << c.what;
        }
        // with_byte starts again from the defaults, so the refused byte written above does not
        // linger.
        ASSERT_EQ(ks_fx_sql(db, ("UPDATE directions SET rows=" + with_byte(d.contents, 70, c.at, (int8_t)c.passes)).c_str()), 0);
        EXPECT_TRUE(startup_applies(&log)) << c.what;
        EXPECT_EQ(((int8_t *)system_dir[1].contents)[c.at], c.passes) << c.what;
        EXPECT_EQ(count_of(log, k_refused), 0) << c.what;
    }
}

TEST_F(RecordCheck, ReplayFields) {
    _REPLAY_W r = valid_replay(3, 4);
    ASSERT_EQ(ks_store_write_replay(db.c_str(), 0, &r), 0);
    struct {
        const char *column;
        int refused, passes;
        // Serves every case but the last, whose column is kept in a table of its own.
        const char *table = "replay";
    } cases[] = {{"p0_char", 20, 19}, {"stage", 22, 21}, {"p1_sa", 3, 2}, {"p0_color", 13, 12},
                 {"vital1", 8, 7},    {"champion", 2, 1}, {"mini_time", 45, 30}, {"mini_damage", 4, 3},
                 {"p1_char", 20, 19}, {"p0_sa", -1, 0},   {"p1_color", -1, 0},  {"p0_type", 2, 1},
                 {"p1_type", -1, 0},  {"vital0", -1, 0},  {"stage", -1, 0},    {"mini_battle0", 4, 3},
                 {"mini_battle1", 4, 3}, {"mini_pad1_vib", 2, 1}, {"guard_check", 2, 1, "replay_options"}};
    for (auto &c : cases) {
        char sql[128];
        snprintf(sql, sizeof sql, "UPDATE %s SET %s=%d", c.table, c.column, c.refused);
        ASSERT_EQ(ks_fx_sql(db, sql), 0) << c.column;
        int f1, f2;
        uint64_t at;
        testing::internal::CaptureStderr();
        EXPECT_EQ(ks_replay_slot(0, &f1, &f2, &at), -1) << c.column;
        EXPECT_EQ(ks_replay_load(0), -1) << c.column;
        std::string log = testing::internal::GetCapturedStderr();
        // Listing the slot and loading it each read and check the record for themselves, so one
        // bad column is logged twice.
        EXPECT_EQ(count_of(log, k_refused), 2) << c.column;
        // The passing value also mends the record for the next case, which must start from a
        // replay that loads.
        snprintf(sql, sizeof sql, "UPDATE %s SET %s=%d", c.table, c.column, c.passes);
        ASSERT_EQ(ks_fx_sql(db, sql), 0) << c.column;
        EXPECT_EQ(ks_replay_slot(0, &f1, &f2, &at), 1) << c.column;
    }
    // A round's lag counts down to 0 before its round starts: from 0 it
    // would count round the whole 16-bit range, holding the round's start
    // 65,535 frames. Every lag byte is checked, the last too; 255 passes.
    for (size_t at : {(size_t)0, sizeof r.lag - 1}) {
        for (uint8_t value : {(uint8_t)0, (uint8_t)255}) {
            uint8_t lag[sizeof r.lag];
            // 1 is the lowest lag that passes, so the byte at the tested place alone decides the
            // result.
            memset(lag, 1, sizeof lag);
            lag[at] = value;
            ASSERT_EQ(ks_fx_sql(db, ("UPDATE replay SET lag=" + sql_blob(lag, sizeof lag)).c_str()), 0);
            testing::internal::CaptureStderr();
            EXPECT_EQ(ks_replay_load(0), value == 0 ? -1 : 0) << at << " " << (int)value;
            std::string log = testing::internal::GetCapturedStderr();
            // One line and not two as above, because only the load is called here.
            EXPECT_EQ(count_of(log, k_refused), value == 0 ? 1 : 0) << at << " " << (int)value;
        }
    }
    // The directions inside a replay are checked as stored ones are.
    SystemDir bad = Dir_Default_Data;
    // Page 9 is the last one, bytes 63 to 69, so the check has to run to the end of the
    // directions. The lag loop ended on a passing value, which leaves this entry as the only
    // reason to refuse.
    bad.contents[9][2] = 4;
    ASSERT_EQ(ks_fx_sql(db, ("UPDATE replay SET directions=" + sql_blob(&bad, 70)).c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_replay_load(0), -1);
    testing::internal::GetCapturedStderr();
}

// Calls the checks directly, without a database; 1 means the record is accepted.
TEST_F(RecordCheck, TheGamesOwnRecordsPass) {
    EXPECT_EQ(ks_save_check_system(&Game_Default_Data), 1);
    EXPECT_EQ(ks_save_check_directions(&Dir_Default_Data), 1);
    // Fighters 19 and 0 are the two ends of the range that passes.
    _REPLAY_W r = valid_replay(19, 0);
    r.mini_save_w.extra_option = Game_Default_Data.extra_option;
    EXPECT_EQ(ks_save_check_replay(&r), 1);
    // Unchecked fields take any value.
    _SAVE_W s = Game_Default_Data;
    // A screen mode out of range is dealt with when it is applied and not here: the bridge test
    // stores mode 5 and finds sys_w.screen_mode at 0.
    s.Screen_Size = 0xFF;
    s.Screen_Mode = 0xFF;
    s.sum = 0xFFFFFFFF;
    s.Ranking[3].cpu_grade = -100;
    EXPECT_EQ(ks_save_check_system(&s), 1);
}

}  // namespace
