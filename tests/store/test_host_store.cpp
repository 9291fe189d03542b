// The host settings database: named settings beside the program, the window
// row's accepted values, and the key table.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fixtures/store_files.h"
#include "store/ks_store.h"
#include "store_kinds.h"
#include "support/ks_test_run.h"

namespace {

// Runs the settings store's calls against a real SQLite file in a folder made for each test. Setup
// points the store at that folder, so calls that take no path and calls given `path` meet the same
// file. Between calls the tests change the file with raw SQL, to give it contents the store's own
// writes refuse, then check return codes, buffers and what is left on disk. A read gives 0 for
// found, 1 for nothing stored and -1 for refused or failed.
const char *const k_key_names[14] = {"up", "down", "left", "right", "start", "back", "a",
                                     "b", "x", "y", "black", "white", "ltrigger", "rtrigger"};
// Parallel to the names above: entry i is the code stored for name i, so both arrays must keep the
// same order and length.
const char *const k_key_codes[14] = {"Up", "Down", "Left", "Right", "Return", "Backspace", "Z",
                                     "X", "A", "S", "E", "Q", "W", "R"};

class HostStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ks_fx_program_dir("host");
        path = dir + "/config/host.sqlite";
        // This setting is process-wide and is not restored in TearDown. A test may point the store
        // elsewhere because the next SetUp sets it again.
        store_set_program_dir(dir);
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    // The aspect text goes into a local buffer and is dropped. The mode's size is a parameter of
    // its own so that a test can claim less room than a full mode needs.
    int read_window(int *w, int *h, char *mode, size_t mode_size) {
        char aspect[8];
        return ks_store_read_window(path.c_str(), mode, mode_size, w, h, aspect, sizeof aspect);
    }
    int read_keys(char (*slots)[KS_STORE_KEY_SIZE]) {
        return ks_store_read_keys(path.c_str(), k_key_names, slots, 14);
    }
    std::string dir, path;
};

TEST_F(HostStore, SettingsBesideAFreshProgram) {
    rmdir((dir + "/config").c_str());
    char buf[32] = "x";
    EXPECT_EQ(ks_setting_read("language", buf, sizeof buf), 1);
    EXPECT_TRUE(ks_fx_exists(dir + "/config"));  // the folder is made ...
    EXPECT_FALSE(ks_fx_exists(path));            // ... but no database
    EXPECT_EQ(ks_setting_write("language", "japanese"), 0);
    // Room for three letters and the terminator: a setting too long for its buffer is cut and
    // still returns 0, unlike a window mode or a key text, which fail the read.
    char small[4];
    EXPECT_EQ(ks_setting_read("language", small, sizeof small), 0);
    EXPECT_STREQ(small, "jap");
    EXPECT_EQ(ks_setting_read("language", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "japanese");
}

TEST_F(HostStore, SettingArgumentsAndABlockedFolder) {
    char buf[8];
    EXPECT_EQ(ks_setting_read("language", buf, 0), -1);
    EXPECT_EQ(ks_setting_read(nullptr, buf, sizeof buf), -1);
    EXPECT_EQ(ks_setting_read("language", nullptr, sizeof buf), -1);
    EXPECT_EQ(ks_store_read_setting(path.c_str(), "language", buf, 0), -1);
    EXPECT_EQ(ks_setting_write(nullptr, "x"), -1);
    // The write with a null name must fail before a database is made.
    EXPECT_FALSE(ks_fx_exists(path));
    // A file stands where the settings folder should be.
    rmdir((dir + "/config").c_str());
    ks_fx_write_file(dir + "/config", "a file");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_setting_read("language", buf, sizeof buf), -1);
    EXPECT_EQ(ks_setting_write("language", "english"), -1);
    // The text is not checked, but the call must be made: gtest allows one capture of a stream at
    // a time, and this ends it.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ks_test_read_file(dir + "/config"), "a file");
}

TEST_F(HostStore, PathHelperReportsTheFolderError) {
    char folder[KS_STORE_PATH_SIZE], file[KS_STORE_PATH_SIZE];
    // A start value other than 0, so the check below shows that success sets it too.
    int err = -5;
    ASSERT_EQ(ks_store_host_path(folder, file, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(std::string(folder), dir + "/config");
    EXPECT_EQ(std::string(file), path);
    // A folder that cannot be made hands the system's error back.
    store_set_program_dir(dir + "/missing/deeper");
    EXPECT_EQ(ks_store_host_path(folder, file, &err), -1);
    EXPECT_NE(err, 0);
}

TEST_F(HostStore, WindowRowValuesOutOfRangeFailTheRead) {
    ASSERT_EQ(ks_store_write_window(path.c_str(), "windowed", 1280, 960, "4:3"), 0);
    int w = 0, h = 0;
    char mode[16];
    ASSERT_EQ(read_window(&w, &h, mode, sizeof mode), 0);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    EXPECT_STREQ(mode, "windowed");
    // Each statement spoils one value. 319, 239 and 100001 lie one past a limit; 640.5 is in range
    // but not whole. SQLite can keep a fraction or a word in a number's column, so the read has to
    // test the type as well as the range.
    const char *changes[] = {
        "UPDATE window SET width=319", "UPDATE window SET height=239", "UPDATE window SET height=100001",
        "UPDATE window SET width=100001", "UPDATE window SET width=640.5",
        "UPDATE window SET width='wide'", "UPDATE window SET mode=''",
    };
    for (const char *sql : changes) {
        SCOPED_TRACE(sql);
        // Puts the row right again first. Otherwise width 319 from the first change would still
        // fail the read when the height is under test.
        ASSERT_EQ(ks_fx_sql(path, "UPDATE window SET mode='windowed', width=1280, height=960"), 0);
        ASSERT_EQ(ks_fx_sql(path, sql), 0);
        EXPECT_EQ(read_window(&w, &h, mode, sizeof mode), -1);
    }
    // The limits themselves are accepted.
    ASSERT_EQ(ks_fx_sql(path, "UPDATE window SET mode='windowed', width=320, height=240"), 0);
    EXPECT_EQ(read_window(&w, &h, mode, sizeof mode), 0);
    EXPECT_EQ(h, 240);
    ASSERT_EQ(ks_fx_sql(path, "UPDATE window SET mode='windowed', width=100000, height=100000"), 0);
    EXPECT_EQ(read_window(&w, &h, mode, sizeof mode), 0);
    EXPECT_EQ(w, 100000);
    // A mode as long as its buffer does not fit with its terminator.
    char tight[8];
    // sizeof counts the terminator, so this is 9 - 1 = 8: the eight letters fit and the terminator
    // does not.
    EXPECT_EQ(read_window(&w, &h, tight, sizeof "windowed" - 1), -1);
    EXPECT_EQ(read_window(&w, &h, tight, 1), -1);  // sizes below 2 are refused
}

TEST_F(HostStore, WindowWriteTestsValuesBeforeOpening) {
    // The same lower limits as for reading, so a write cannot store a size that the next read
    // would refuse.
    EXPECT_EQ(ks_store_write_window(path.c_str(), "windowed", 319, 480, "4:3"), -1);
    EXPECT_EQ(ks_store_write_window(path.c_str(), "windowed", 640, 239, "4:3"), -1);
    EXPECT_EQ(ks_store_write_window(path.c_str(), "windowed", 100001, 480, "4:3"), -1);
    EXPECT_EQ(ks_store_write_window(path.c_str(), "", 640, 480, "4:3"), -1);
    EXPECT_EQ(ks_store_write_window(path.c_str(), "windowed", 640, 480, ""), -1);
    EXPECT_FALSE(ks_fx_exists(path));
}

TEST_F(HostStore, KeyTableReads) {
    char slots[14][KS_STORE_KEY_SIZE];
    EXPECT_EQ(read_keys(slots), 1);  // no file
    // A count of 0 stores no rows but still makes the file and its key table, which the raw INSERT
    // below needs.
    ASSERT_EQ(ks_store_write_keys(path.c_str(), k_key_names, k_key_codes, 0), 0);
    EXPECT_EQ(read_keys(slots), 1);  // an empty table
    ASSERT_EQ(ks_fx_sql(path, "INSERT INTO key VALUES ('up', 'Keypad 8')"), 0);
    // Filled with letters so that the empty slots below prove the read cleared them for names
    // without a row.
    memset(slots, 'x', sizeof slots);
    EXPECT_EQ(read_keys(slots), 0);
    EXPECT_STREQ(slots[0], "Keypad 8");
    for (int i = 1; i < 14; i++) EXPECT_EQ(slots[i][0], 0) << k_key_names[i];
    // 63 characters fit; 64 do not.
    ASSERT_EQ(ks_fx_sql(path, "UPDATE key SET scancode=printf('%.63c', 'k')"), 0);
    EXPECT_EQ(read_keys(slots), 0);
    // SQLite's %.63c repeats the character 63 times; with the terminator that takes 64 bytes. One
    // more is refused, not cut.
    EXPECT_EQ(strlen(slots[0]), 63u);
    ASSERT_EQ(ks_fx_sql(path, "UPDATE key SET scancode=printf('%.64c', 'k')"), 0);
    EXPECT_EQ(read_keys(slots), -1);
    // More rows than the store ever writes: a foreign table.
    ASSERT_EQ(ks_fx_sql(path, "DELETE FROM key; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 100001) INSERT INTO key SELECT 'k' || i, 'Up' FROM n"),
              0);
    // The recursion yields k1 to k100001. The overlong text was deleted first and every code here
    // is a valid one, so it is the number of rows that fails the read.
    EXPECT_EQ(read_keys(slots), -1);
    const char *names[2] = {"up", nullptr};
    EXPECT_EQ(ks_store_read_keys(path.c_str(), names, slots, 2), -1);  // a null name
}

TEST_F(HostStore, WritingBindingsReplacesEveryRow) {
    const char *up[1] = {"up"}, *w[1] = {"W"};
    // Stores a code for "up" that differs from the one written later, so an old value left in
    // place would show.
    ASSERT_EQ(ks_store_write_keys(path.c_str(), up, w, 1), 0);
    // A name outside the 14: a write that only updated matching names would leave this row behind
    // and count 15.
    ASSERT_EQ(ks_fx_sql(path, "INSERT INTO key VALUES ('old', 'F1')"), 0);
    ASSERT_EQ(ks_store_write_keys(path.c_str(), k_key_names, k_key_codes, 14), 0);
    EXPECT_EQ(ks_fx_sql_int(path, "SELECT COUNT(*) FROM key"), 14);
    EXPECT_EQ(ks_fx_sql_int(path, "SELECT COUNT(*) FROM key WHERE name='old'"), 0);
    char slots[14][KS_STORE_KEY_SIZE];
    ASSERT_EQ(read_keys(slots), 0);
    for (int i = 0; i < 14; i++) EXPECT_STREQ(slots[i], k_key_codes[i]);
    // A null text fails the whole write; the rows stay.
    const char *codes[2] = {"Up", nullptr};
    // The first pair is valid, so a write that stopped halfway without undoing its work would
    // leave 0 or 1 rows, not 14.
    EXPECT_EQ(ks_store_write_keys(path.c_str(), k_key_names, codes, 2), -1);
    EXPECT_EQ(ks_fx_sql_int(path, "SELECT COUNT(*) FROM key"), 14);
}

TEST_F(HostStore, ADamagedFileIsKeptAsideNeverOverAnEarlierOne) {
    ASSERT_EQ(ks_setting_write("language", "japanese"), 0);
    // The store takes a negative version for damage, while the rest of the file stays readable.
    ASSERT_EQ(ks_fx_sql(path, "PRAGMA user_version=-1"), 0);
    ks_fx_bytes before = ks_fx_snapshot(path);
    // Takes the first free name, so the store has to go on to .damaged-2.
    ks_fx_write_file(path + ".damaged-1", "kept from an earlier start");
    // The count runs for the whole process and other tests may have raised it, so only the
    // difference is compared.
    int unsaved = ks_settings_unsaved();
    char buf[32] = "x";
    testing::internal::CaptureStderr();
    // 1 and not -1: the read moves the damaged file away itself and then finds nothing in the
    // fresh one.
    EXPECT_EQ(ks_setting_read("language", buf, sizeof buf), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "save: " + path + " is damaged: kept as " + path + ".damaged-2; a new one is made\n");
    EXPECT_TRUE(ks_fx_snapshot(path + ".damaged-2") == before);
    EXPECT_EQ(ks_test_read_file(path + ".damaged-1"), "kept from an earlier start");
    // The fresh file takes every kind of row, and nothing counts as unsaved.
    char mode[16], aspect[8];
    int w, h;
    EXPECT_EQ(ks_store_read_window(path.c_str(), mode, sizeof mode, &w, &h, aspect, sizeof aspect), 1);
    EXPECT_EQ(ks_store_write_window(path.c_str(), "windowed", 640, 480, "4:3"), 0);
    EXPECT_EQ(ks_store_write_keys(path.c_str(), k_key_names, k_key_codes, 14), 0);
    EXPECT_EQ(ks_setting_write("language", "english"), 0);
    EXPECT_EQ(ks_setting_read("language", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "english");
    EXPECT_EQ(ks_settings_unsaved(), unsaved);
}

// A damaged file that cannot be moved aside stays exactly where and as it is:
// neither read nor written over, with a line that says why.
struct aside_call {
    const char *path;
    int read, write;
};

// Reads first and then writes, as the caller expects the same message from each in turn.
static int read_and_write_settings(void *arg) {
    aside_call *c = (aside_call *)arg;
    char buf[32];
    c->read = ks_setting_read("language", buf, sizeof buf);
    c->write = ks_setting_write("language", "english");
    // Bit 0 is set if the read did not return -1, bit 1 if the write did not: a read of 1 with a
    // refused write gives 1. The result travels as a return value because a child process cannot
    // fill in the caller's struct.
    return (c->read == -1 ? 0 : 1) | (c->write == -1 ? 0 : 2);
}

TEST_F(HostStore, ADamagedFileThatCannotBeKeptAsideIsLeftWhole) {
    struct {
        const char *what;
        bool unprivileged;  // the settings folder is not the process's to change
        int taken;          // "<path>.damaged-N" already there for N up to this
        std::string line;
    } cases[] = {
        {"a folder it may not change", true, 0,
         "save: " + path + " is damaged; not loaded (it cannot be kept aside: Permission denied)\n"},
        {"every name for it taken", false, 1000, "save: " + path + " is damaged; not loaded\n"},
    };
    // The case that fills the names must stay last: its files are not removed, and the other case
    // checks that .damaged-1 does not exist.
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file from the case before is still damaged and would make the write below fail.
        remove(path.c_str());
        ASSERT_EQ(ks_setting_write("language", "japanese"), 0);
        ASSERT_EQ(ks_fx_sql(path, "PRAGMA user_version=-1"), 0);
        for (int n = 1; n <= c.taken; n++) ks_fx_write_file(path + ".damaged-" + std::to_string(n), "earlier");
        ks_fx_bytes before = ks_fx_snapshot(path);
        aside_call call{path.c_str(), 0, 0};
        testing::internal::CaptureStderr();
        // Root ignores permission bits, so the folder only refuses a change when the calls run as
        // another user.
        if (c.unprivileged) {
            EXPECT_EQ(ks_fx_unprivileged(read_and_write_settings, &call), 0);
        } else {
            EXPECT_EQ(read_and_write_settings(&call), 0);
        }
        std::string err = testing::internal::GetCapturedStderr();
        // Compared as a prefix because more text may follow. The search below starts past this
        // copy, so it can only find a second one.
        EXPECT_EQ(err.substr(0, c.line.size()), c.line);
        EXPECT_NE(err.find(c.line, c.line.size()), std::string::npos) << err;  // the write says it too
        EXPECT_TRUE(ks_fx_snapshot(path) == before);
        // The next free number, .damaged-1 or .damaged-1001, must not have been made.
        EXPECT_FALSE(ks_fx_exists(path + ".damaged-" + std::to_string(c.taken + 1)));
        if (c.taken) {
            EXPECT_EQ(ks_test_read_file(path + ".damaged-1"), "earlier");
        }
    }
}

// Writes that the system refuses are counted for the player's notice; reads
// and refused arguments are not.
// The exit status names the first check that failed.
static int unsaved_in_read_only_folder(void *) {
    int before = ks_settings_unsaved();
    char buf[16];
    if (ks_setting_read("language", buf, sizeof buf) != 0) return 1;
    // 1 by 1 is below the limits, so the call fails on its arguments and must not be counted.
    if (ks_store_write_window("/nowhere/host.sqlite", "windowed", 1, 1, "4:3") != -1) return 2;
    if (ks_settings_unsaved() != before) return 3;
    if (ks_setting_write("language", "english") != -1) return 4;
    if (ks_settings_unsaved() != before + 1) return 5;
    return 0;
}

TEST_F(HostStore, RefusedWritesAreCounted) {
    ASSERT_EQ(ks_setting_write("language", "japanese"), 0);
    // Reading and entering stay allowed, but neither the file nor a journal beside it can be
    // written.
    chmod((dir + "/config").c_str(), 0555);
    chmod(path.c_str(), 0444);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_fx_unprivileged(unsaved_in_read_only_folder, nullptr), 0);
    testing::internal::GetCapturedStderr();
    // Makes the folder writable again so that TearDown can empty it.
    chmod((dir + "/config").c_str(), 0755);
    // A settings folder that cannot be made counts as well.
    int before = ks_settings_unsaved();
    // The parent folder does not exist, so the settings folder cannot be made. The count was taken
    // afresh because the child raised only its own copy.
    store_set_program_dir(dir + "/missing/deeper");
    EXPECT_EQ(ks_setting_write("language", "english"), -1);
    EXPECT_EQ(ks_settings_unsaved(), before + 1);
}

}  // namespace
