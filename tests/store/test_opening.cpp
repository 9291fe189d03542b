// Opening rules of both store files: what a read and a write do with each kind
// of file, and that a file the store does not trust is never changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "fixtures/ks_fix_trap.h"
#include "fixtures/store_files.h"
#include "ks_sys.h"
#include "store/ks_store_db.h"
#include "store_kinds.h"
#include "support/ks_test_run.h"

namespace {

class OpeningRules : public ::testing::TestWithParam<const store_kind *> {
protected:
    void SetUp() override {
        dir = ks_fx_program_dir("open");
        path = dir + "/" + GetParam()->rel;
        folder = path.substr(0, path.rfind('/'));
    }
    void TearDown() override { ks_test_remove_tree(dir); }

    int read(int *value) { return GetParam()->read(path.c_str(), value); }
    int write(int value) { return GetParam()->write(path.c_str(), value); }
    // A file the store wrote: record value 1 and the other row.
    void make_written() {
        ASSERT_EQ(write(1), 0);
        ASSERT_EQ(GetParam()->write_other(path.c_str()), 0);
    }

    // The area the store's lines begin with.
    std::string area() const { return GetParam() == &k_host_kind ? "save: " : "save: "; }

    std::string dir, path, folder;
};

TEST_P(OpeningRules, MissingFileReadsAsNothingAndIsCreatedByAWrite) {
    int v = 0;
    EXPECT_EQ(read(&v), 1);
    EXPECT_FALSE(ks_fx_exists(path));  // a read never makes a file
    EXPECT_EQ(write(2), 0);
    EXPECT_EQ(ks_fx_sql_int(path, "PRAGMA user_version"), 1);
    for (const char *t : GetParam()->tables) {
        if (!t) break;
        std::string q = std::string("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='") + t + "'";
        EXPECT_EQ(ks_fx_sql_int(path, q.c_str()), 1) << t;
    }
    EXPECT_EQ(read(&v), 0);
    EXPECT_EQ(v, 2);
}

// A file that cannot be opened (its folder is a file here) is named with
// SQLite's reason, for reading and for writing, and nothing is made.
TEST_P(OpeningRules, AFileThatCannotBeOpenedIsNamedWithTheReason) {
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    ks_fx_write_file(folder, "a file in the folder's place");
    int v = 0;
    for (int write_it = 0; write_it < 2; write_it++) {
        SCOPED_TRACE(write_it ? "write" : "read");
        testing::internal::CaptureStderr();
        EXPECT_EQ(write_it ? write(2) : read(&v), -1);
        std::string err = testing::internal::GetCapturedStderr();
        std::string line = area() + path + ": unable to open database file\n";
        EXPECT_EQ(err.substr(0, line.size()), line) << err;
    }
    EXPECT_EQ(ks_test_read_file(folder), "a file in the folder's place");
}

TEST_P(OpeningRules, EmptyAndNeverWrittenFilesReadAsNothing) {
    struct {
        const char *what;
        void (*make)(const std::string &);
    } cases[] = {
        {"zero bytes", [](const std::string &p) { ks_fx_write_file(p, ""); }},
        {"an empty database", [](const std::string &p) { ks_fx_sql(p, "PRAGMA page_size=4096; VACUUM"); }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        remove(path.c_str());
        c.make(path);
        int v = 0;
        EXPECT_EQ(read(&v), 1);
        EXPECT_EQ(write(3), 0);
        EXPECT_EQ(read(&v), 0);
        EXPECT_EQ(v, 3);
    }
}

TEST_P(OpeningRules, WrittenFileTakesTheNewRecordAndKeepsOtherRows) {
    make_written();
    int v = 0;
    EXPECT_EQ(read(&v), 0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(write(2), 0);
    EXPECT_EQ(read(&v), 0);
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(GetParam()->other_intact(path.c_str()));
}

// A damaged file, saves or settings, is kept aside byte for byte under a
// name of its own, and the store starts again in a fresh file, for a read
// and for a write that meets it first. Damaged save files are counted for the
// player's notice; settings files are not.
TEST_P(OpeningRules, DamagedFilesAreKeptAside) {
    struct {
        const char *what;
        void (*damage)(const std::string &);
    } cases[] = {
        {"user_version -1", [](const std::string &p) { ks_fx_sql(p, "PRAGMA user_version=-1"); }},
        {"text", [](const std::string &p) {
             std::string t;
             for (int i = 0; i < 300; i++) t += "not a database, just some words\n";
             ks_fx_write_file(p, t);
         }},
        {"header zeroed", [](const std::string &p) { ks_fx_overwrite(p, 0, std::string(100, '\0')); }},
        {"cut to the first page", [](const std::string &p) { ks_fx_truncate(p, ks_fx_page_size(p)); }},
        {"cut to half a page", [](const std::string &p) { ks_fx_truncate(p, ks_fx_page_size(p) / 2); }},
        {"b-tree page header overwritten",
         [](const std::string &p) { ks_fx_overwrite(p, ks_fx_page_size(p), std::string(12, '\xff')); }},
        // The schema's own page: the connection's first statements already
        // find it malformed.
        {"schema page header overwritten", [](const std::string &p) { ks_fx_overwrite(p, 100, std::string(12, '\xff')); }},
    };
    const int counted = GetParam() == &k_host_kind ? 0 : 1;
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        remove(path.c_str());
        remove((path + ".damaged-1").c_str());
        make_written();
        c.damage(path);
        ks_fx_bytes before = ks_fx_snapshot(path);
        int v = 0, aside_before = ks_saves_kept_aside();
        testing::internal::CaptureStderr();
        EXPECT_EQ(read(&v), 1);
        std::string err = testing::internal::GetCapturedStderr();
        std::string aside = path + ".damaged-1";
        EXPECT_EQ(err, area() + path + " is damaged: kept as " + aside + "; a new one is made\n");
        EXPECT_TRUE(ks_fx_snapshot(aside) == before);
        EXPECT_EQ(ks_fx_sql_int(path, "PRAGMA user_version"), 1);  // the fresh file
        EXPECT_EQ(ks_saves_kept_aside(), aside_before + counted);
        EXPECT_EQ(write(2), 0);
        EXPECT_EQ(read(&v), 0);
        EXPECT_EQ(v, 2);
        // A write that meets the damage first keeps it aside the same way
        // and lands in the fresh file.
        remove(path.c_str());
        remove(aside.c_str());
        make_written();
        c.damage(path);
        before = ks_fx_snapshot(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(write(3), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  area() + path + " is damaged: kept as " + aside + "; a new one is made\n");
        EXPECT_TRUE(ks_fx_snapshot(aside) == before);
        EXPECT_EQ(read(&v), 0);
        EXPECT_EQ(v, 3);
        EXPECT_EQ(ks_saves_kept_aside(), aside_before + 2 * counted);
        EXPECT_EQ(ks_saves_damaged_left(), 0);
    }
}

// A file a newer version of the program wrote (a higher user_version) is
// that version's: said so, neither read nor written over, and not kept aside
// as damaged, so that going back to the newer version finds it as it left it.
TEST_P(OpeningRules, AFileOfANewerVersionIsLeftAsItIs) {
    for (const char *version : {"2", "2147483647"}) {
        SCOPED_TRACE(version);
        remove(path.c_str());
        make_written();
        ASSERT_EQ(ks_fx_sql(path, (std::string("PRAGMA user_version=") + version).c_str()), 0);
        ks_fx_bytes before = ks_fx_snapshot(path);
        const std::string line = area() + path + " was written by a newer version of this program; left as it is\n";
        int v = 0;
        for (int write_it = 0; write_it < 2; write_it++) {
            SCOPED_TRACE(write_it ? "write" : "read");
            testing::internal::CaptureStderr();
            EXPECT_EQ(write_it ? write(2) : read(&v), -1);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(err.substr(0, line.size()), line);
            EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
        }
        EXPECT_TRUE(ks_fx_snapshot(path) == before);
        EXPECT_FALSE(ks_fx_exists(path + ".damaged-1"));
    }
}

// An SQLite file of another program at the store's name is reported by its
// path and never altered: not by a read, not by a failed or refused write.
TEST_P(OpeningRules, ForeignDatabasesAreReportedAndNeverAltered) {
    std::string own = std::string("CREATE TABLE ") + GetParam()->tables[0] + " (x INTEGER)";
    // A table the record's write does not touch: only its columns tell it apart.
    const char *untouched = GetParam()->tables[3] ? GetParam()->tables[3] : GetParam()->tables[2];
    std::string own_name = std::string("CREATE TABLE ") + untouched + " (name TEXT, value BLOB); INSERT INTO " +
                           untouched + " VALUES ('kept', x'07'); PRAGMA user_version=1";
    struct {
        const char *what;
        std::string sql;
    } cases[] = {
        {"a table of its own, never marked", "CREATE TABLE unrelated (x INTEGER); INSERT INTO unrelated VALUES (7)"},
        {"one of the store's table names, never marked", own},
        {"marked as written, with a table of its own",
         "CREATE TABLE unrelated (x INTEGER); PRAGMA user_version=1"},
        {"marked as written, with one of the store's table names of other columns", own_name},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        remove(path.c_str());
        ASSERT_EQ(ks_fx_sql(path, c.sql.c_str()), 0);
        ks_fx_bytes before = ks_fx_snapshot(path);
        int v = 0;
        for (int write_it = 0; write_it < 2; write_it++) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(write_it ? write(2) : read(&v), -1);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(area() + path + " was not written by this program; left as it is\n"), std::string::npos)
                << err;
            EXPECT_TRUE(ks_fx_snapshot(path) == before);
        }
    }
}

// A link at the store's name is refused, dangling or not: SQLite would open,
// or make, a database wherever it points, outside the program's folder.
TEST_P(OpeningRules, ALinkAtTheStoresNameIsRefused) {
    std::string elsewhere = dir + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    std::string written = elsewhere + "/written.sqlite", dangling = elsewhere + "/none.sqlite";
    ASSERT_EQ(write(1), 0);
    ASSERT_EQ(rename(path.c_str(), written.c_str()), 0);
    for (const std::string &target : {dangling, written}) {
        SCOPED_TRACE(target);
        remove(path.c_str());
        ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
        ks_fx_bytes before = ks_fx_snapshot(target);
        int v = 0;
        for (int write_it = 0; write_it < 2; write_it++) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(write_it ? write(2) : read(&v), -1);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(area() + path + " is a link; left as it is\n"), std::string::npos) << err;
        }
        EXPECT_TRUE(ks_fx_snapshot(target) == before);
        EXPECT_EQ(ks_fx_exists(target), target == written);
        EXPECT_FALSE(ks_fx_exists(target + "-journal"));
    }
}

// A store folder the player keeps elsewhere behind a link (a data or
// settings folder on another disc) stays in use: only a link at the store's
// own name is refused.
TEST_P(OpeningRules, AStoreFolderBehindALinkStaysInUse) {
    const std::string moved = dir + "/elsewhere-folder";
    ASSERT_EQ(rename(folder.c_str(), moved.c_str()), 0);
    ASSERT_EQ(symlink(moved.c_str(), folder.c_str()), 0);
    EXPECT_EQ(write(3), 0);
    int v = 0;
    EXPECT_EQ(read(&v), 0);
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(ks_fx_exists(moved + path.substr(folder.size())));
}

// A link exchanged for the store's name between the checks and SQLite's own
// open, by someone who can write in the store's folder, as fast as a second
// thread can: no write creates or changes a database where it points. The
// link leads to a place of the player's with no file yet (nothing or the
// link stands at the name by turns) or to a store file of the player's
// elsewhere (the store's own file and the link change places by turns).
TEST_P(OpeningRules, ALinkExchangedForTheStoresNameLeadsNoWriteOutside) {
    enum { ROUNDS = 200, LIMIT_MS = 5000 };
    std::string elsewhere = dir + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    const std::string written = elsewhere + "/written.sqlite", dangling = elsewhere + "/none.sqlite";
    ASSERT_EQ(write(1), 0);
    const ks_fx_bytes kept = ks_fx_snapshot(path);
    ks_fx_write_file(written, kept.data);
    const std::string link = path + ".link";
    for (const std::string &target : {dangling, written}) {
        SCOPED_TRACE(target);
        const bool exchange = target == written;
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        if (exchange) ks_fx_write_file(path, kept.data);
        else unlink(path.c_str());
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            while (!stop.load(std::memory_order_relaxed)) {
                if (exchange) {
                    renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
                } else {
                    rename(link.c_str(), path.c_str());
                    rename(path.c_str(), link.c_str());
                }
            }
        });
        int rounds = 0, rounds_outside = 0;
        const uint64_t start = ks_sys_clock_ms();
        testing::internal::CaptureStderr();
        for (; rounds < ROUNDS && ks_sys_clock_ms() - start < LIMIT_MS; rounds++) {
            write(2);
            bool outside = exchange ? !(ks_fx_snapshot(written) == kept) : ks_fx_exists(dangling);
            if (!outside) continue;
            rounds_outside++;
            unlink(dangling.c_str());
            unlink((dangling + "-journal").c_str());
            unlink((written + "-journal").c_str());
            ks_fx_write_file(written, kept.data);
        }
        stop = true;
        swapper.join();
        testing::internal::GetCapturedStderr();
        unlink(path.c_str());
        unlink(link.c_str());
        EXPECT_EQ(rounds_outside, 0) << "of " << rounds;
        printf("%s: rounds %d, writing outside %d\n", exchange ? "written" : "dangling", rounds, rounds_outside);
        EXPECT_FALSE(ks_fx_exists(dangling + "-journal"));
        EXPECT_FALSE(ks_fx_exists(written + "-journal"));
    }
}

// A file carrying schema objects the stores never make is refused before any
// of its SQL can run: an endless view in place of the record's table (a read
// would never return) and triggers on it (a write would run their SQL). The
// calls run in a child with an alarm, so a hang fails instead of stalling.
struct bounded_call {
    const store_kind *kind;
    const char *path;
    int write;
};

static int call_with_alarm(void *arg) {
    bounded_call *c = (bounded_call *)arg;
    alarm(5);
    int v = 0;
    int rc = c->write ? c->kind->write(c->path, 2) : c->kind->read(c->path, &v);
    return rc + 10;
}

TEST_P(OpeningRules, FilesWithViewsOrTriggersAreRefusedWithoutRunningThem) {
    std::string t = GetParam()->tables[0];
    std::string endless_view = "ALTER TABLE " + t + " RENAME TO kept; CREATE VIEW " + t +
                               " AS SELECT * FROM kept WHERE (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                               "SELECT x + 1 FROM c) SELECT COUNT(*) FROM c) >= 0";
    std::string triggers = "CREATE TRIGGER on_insert AFTER INSERT ON " + t + " BEGIN DELETE FROM " + t +
                           "; END; CREATE TRIGGER on_update AFTER UPDATE ON " + t + " BEGIN DELETE FROM " +
                           t + "; END";
    struct {
        const char *what;
        std::string sql;
    } cases[] = {{"endless view", endless_view}, {"triggers", triggers}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        remove(path.c_str());
        make_written();
        ASSERT_EQ(ks_fx_sql(path, c.sql.c_str()), 0);
        ks_fx_bytes before = ks_fx_snapshot(path);
        // Kept aside unread, like any damaged file, and a fresh one made.
        bounded_call rd{GetParam(), path.c_str(), 0};
        remove((path + ".damaged-1").c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(ks_fx_in_child(call_with_alarm, &rd), 1 + 10);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(" is damaged: kept as " + path + ".damaged-1"), std::string::npos) << err;
        EXPECT_TRUE(ks_fx_snapshot(path + ".damaged-1") == before);
        EXPECT_EQ(ks_fx_sql_int(path, "SELECT COUNT(*) FROM sqlite_schema WHERE type='trigger' OR type='view'"), 0);
    }
}

// A fifo, a folder or a link (to a user's file or dangling) at the store's
// name or at its journal's is said in one line and left alone: SQLite would
// wait for ever on a fifo as the journal. The store file beside a trapped
// journal stays as it was. The calls run in a child with an alarm.
TEST_P(OpeningRules, AFifoFolderOrLinkAtTheStoreOrItsJournalIsLeftAlone) {
    for (int journal = 0; journal < 2; journal++) {
        for (int trap = 0; trap < KS_FIX_TRAPS; trap++) {
            SCOPED_TRACE(std::string(ks_fix_trap_name(trap)) + (journal ? " as the journal" : " as the store"));
            remove(path.c_str());
            if (journal) make_written();
            ks_fx_bytes before = ks_fx_snapshot(path);
            ks_fix_trap t;
            std::string name = journal ? path + "-journal" : path;
            ASSERT_EQ(ks_fix_trap_set(&t, trap, name, dir + "/user"), 0);
            std::string line = area() + name + " " + ks_fix_trap_said(trap) +
                               (journal ? "; " + path + " is left as it is\n" : "; left as it is\n");
            for (int write_it = 0; write_it < 2; write_it++) {
                SCOPED_TRACE(write_it ? "write" : "read");
                bounded_call call{GetParam(), path.c_str(), write_it};
                testing::internal::CaptureStderr();
                EXPECT_EQ(ks_fx_in_child(call_with_alarm, &call), -1 + 10);
                EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
            }
            EXPECT_EQ(ks_fix_trap_changed(t), "");
            ks_fix_trap_clear(t);
            if (journal) {
                EXPECT_TRUE(ks_fx_snapshot(path) == before);
            }
        }
    }
}

// Root writes through permission bits, so these run in a child that has
// dropped to an unprivileged user. Store results travel as exit status + 10.
struct child_call {
    const store_kind *kind;
    const char *path;
    int write;
};

static int call_as_nobody(void *arg) {
    child_call *c = (child_call *)arg;
    int v = 0;
    int rc = c->write ? c->kind->write(c->path, 2) : c->kind->read(c->path, &v);
    if (rc == 0 && !c->write && v != 1) return 99;  // read, but not the stored record
    return rc + 10;
}

TEST_P(OpeningRules, PermissionsDecideWhatAnUnprivilegedUserMayDo) {
    struct {
        const char *what;
        mode_t file_mode, folder_mode;
        int read, write;
    } cases[] = {
        {"read-only file", 0644, 0777, 0, -1},
        {"read-only folder, writable file", 0666, 0755, 0, -1},
        {"unreadable file", 0000, 0777, -1, -1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        remove(path.c_str());
        make_written();
        chmod(path.c_str(), c.file_mode);
        chmod(folder.c_str(), c.folder_mode);
        ks_fx_bytes before = ks_fx_snapshot(path);
        child_call rd{GetParam(), path.c_str(), 0}, wr{GetParam(), path.c_str(), 1};
        EXPECT_EQ(ks_fx_unprivileged(call_as_nobody, &rd), c.read + 10);
        EXPECT_EQ(ks_fx_unprivileged(call_as_nobody, &wr), c.write + 10);
        EXPECT_TRUE(ks_fx_snapshot(path) == before);
        EXPECT_FALSE(ks_fx_exists(path + "-journal"));
        chmod(path.c_str(), 0644);
        chmod(folder.c_str(), 0755);
    }
}

// A written file that lost a table the read does not look at, and that the
// user may not change: the creation script cannot run, so the read fails
// rather than answer from a file it could not bring to the full schema.
TEST_P(OpeningRules, AReadOnlyFileMissingATableFailsTheRead) {
    const char *lost = nullptr;
    for (const char *t : GetParam()->tables)
        if (t) lost = t;  // the last table: never the record's own
    make_written();
    ASSERT_EQ(ks_fx_sql(path, (std::string("DROP TABLE ") + lost).c_str()), 0);
    chmod(path.c_str(), 0644);
    chmod(folder.c_str(), 0755);
    ks_fx_bytes before = ks_fx_snapshot(path);
    child_call rd{GetParam(), path.c_str(), 0}, wr{GetParam(), path.c_str(), 1};
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_fx_unprivileged(call_as_nobody, &rd), -1 + 10);
    std::string err = testing::internal::GetCapturedStderr();
    std::string line = area() + "attempt to write a readonly database\n";
    EXPECT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_fx_unprivileged(call_as_nobody, &wr), -1 + 10);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ks_fx_snapshot(path) == before);
    EXPECT_FALSE(ks_fx_exists(path + ".damaged-1"));
}

TEST_P(OpeningRules, AFileHeldByAnotherWriterReadsOldAndRefusesTheWrite) {
    make_written();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int v = 0;
    EXPECT_EQ(read(&v), 0);
    EXPECT_EQ(v, 1);
    time_t t0 = time(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(write(2), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_GE(time(nullptr) - t0, 1);  // it waited for the other writer first
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // Held whole, the file cannot be read either; it is busy, not damaged:
    // nothing is said of damage and a settings file is not kept aside.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ks_fx_bytes before = ks_fx_snapshot(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(read(&v), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("database is locked"), std::string::npos) << err;
    EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
    EXPECT_FALSE(ks_fx_exists(path + ".damaged-1"));
    EXPECT_TRUE(ks_fx_snapshot(path) == before);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(read(&v), 0);
    EXPECT_EQ(v, 1);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, OpeningRules, ::testing::Values(&k_game_kind, &k_host_kind),
                         [](const testing::TestParamInfo<const store_kind *> &i) { return std::string(i.param->name); });
