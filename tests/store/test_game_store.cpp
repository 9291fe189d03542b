// The game database: values read back against their types, whole records
// round-tripped, and every write one transaction (a failed or killed write
// leaves the file as it was).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "fixtures/store_files.h"
#include "fixtures/store_records.h"
#include "store/ks_store_game.h"
#include "support/ks_test_run.h"

namespace {

// Runs the game database's read and write calls against a real file in a program folder made for
// each test. Most tests write records through the store, disturb the file or the writer with raw
// SQL, permissions, size limits or a kill, then read back and compare whole records with memcmp.
// Reads return 0 for a record, 1 for none and -1 for a refusal. Some fields are not kept by the
// store, so an expected record goes through its as_read helper, or is itself read back, before it
// is compared.
class GameStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ks_fx_program_dir("game");
        path = dir + "/data/save/game.sqlite";
        // Points into path's own buffer, so path must not be changed after this.
        p = path.c_str();
    }
    // Removes the whole folder, so a test that takes away write permission has to give it back
    // before it ends.
    void TearDown() override { ks_test_remove_tree(dir); }
    // A good file: an option record, directions, and a replay in slot 3.
    void make_good() {
        // The filled records stay in the fixture, so tests can later use them as the expected
        // contents. The different seeds keep one record from passing for another.
        ks_fx_fill_distinct(&save, sizeof save, 1);
        ks_fx_fill_distinct(&dirs, sizeof dirs, 2);
        ks_fx_fill_distinct(&replay, sizeof replay, 3);
        ASSERT_EQ(ks_store_write_system(p, &save), 0);
        ASSERT_EQ(ks_store_write_directions(p, &dirs), 0);
        ASSERT_EQ(ks_store_write_replay(p, 3, &replay), 0);
    }
    std::string dir, path;
    const char *p;
    _SAVE_W save;
    SystemDir dirs;
    _REPLAY_W replay;
};

// Each change is raw SQL on a good file; the read is of the record it touches.
// A refused value is reported once, naming its table, and every other record
// of the file still reads back as written.
TEST_F(GameStore, StoredValuesAreCheckedAgainstTheirTypes) {
    enum { SYSTEM, DIRECTIONS, REPLAY };
    // The cases sit on both sides of each limit. A time limit is a signed byte, so -1 is read
    // while 200 and -129 are refused; sum is an unsigned 32-bit value, so 4294967295 is the last
    // one taken. Replay inputs come in groups of 4 bytes up to 28792: 28796 is too long and 10 is
    // not a multiple of 4.
    struct {
        const char *sql;
        int record;
        int result;
        const char *table;  // named by the refusal (result -1)
    } cases[] = {
        {"UPDATE system SET time_limit=200", SYSTEM, -1, "system"},
        {"UPDATE system SET time_limit=-129", SYSTEM, -1, "system"},
        {"UPDATE system SET time_limit=-1", SYSTEM, 0, nullptr},
        {"UPDATE system SET time_limit=x'3630'", SYSTEM, -1, "system"},  // "60" as a blob
        {"UPDATE rank SET score=1.5 WHERE idx=3", SYSTEM, -1, "rank"},
        {"UPDATE system SET difficulty='two'", SYSTEM, -1, "system"},
        {"UPDATE system SET sum=4294967295", SYSTEM, 0, nullptr},
        {"UPDATE system SET sum=4294967296", SYSTEM, -1, "system"},
        {"UPDATE system SET sum=-1", SYSTEM, -1, "system"},
        {"UPDATE system SET extra_option=9000000000000000000", SYSTEM, -1, "system"},
        {"UPDATE system SET extra_option=9e18", SYSTEM, -1, "system"},
        {"UPDATE system SET pad0_shot=x'01020304050607'", SYSTEM, -1, "system"},
        {"UPDATE system SET color0='abcdefghijklmnopqrst'", SYSTEM, -1, "system"},
        {"UPDATE system SET color0=zeroblob(4194304)", SYSTEM, -1, "system"},
        {"UPDATE rank SET name=x'41424344' WHERE idx=0", SYSTEM, -1, "rank"},
        {"DELETE FROM rank WHERE idx=19", SYSTEM, -1, "rank"},  // an incomplete ranking is no missing record
        {"DELETE FROM rank WHERE idx=7", SYSTEM, -1, "rank"},
        // A ranking table without its row check, as another build could have
        // made it, with a twenty-first row: never read past the twenty.
        {"ALTER TABLE rank RENAME TO rank_old; CREATE TABLE rank (idx INTEGER PRIMARY KEY, name BLOB NOT NULL, "
         "player INTEGER NOT NULL, score INTEGER NOT NULL, cpu_grade INTEGER NOT NULL, grade INTEGER NOT NULL, "
         "wins INTEGER NOT NULL, player_color INTEGER NOT NULL, all_clear INTEGER NOT NULL); "
         "INSERT INTO rank SELECT * FROM rank_old; DROP TABLE rank_old; INSERT INTO rank SELECT 20, name, player, "
         "score, cpu_grade, grade, wins, player_color, all_clear FROM rank WHERE idx=0",
         SYSTEM, -1, "rank"},
        {"DELETE FROM system", SYSTEM, 1, nullptr},
        {"UPDATE directions SET rows=substr(rows, 1, 69)", DIRECTIONS, -1, "directions"},
        {"UPDATE directions SET rows=zeroblob(71)", DIRECTIONS, -1, "directions"},
        {"UPDATE directions SET sum=65536", DIRECTIONS, -1, "directions"},
        {"DELETE FROM directions", DIRECTIONS, 1, nullptr},
        {"DELETE FROM replay WHERE slot=3", REPLAY, 1, nullptr},
        {"UPDATE replay SET inputs=zeroblob(28796) WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay SET inputs=zeroblob(10) WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay SET inputs=zeroblob(28792) WHERE slot=3", REPLAY, 0, nullptr},
        {"UPDATE replay SET inputs='' WHERE slot=3", REPLAY, 0, nullptr},
        {"UPDATE replay SET inputs=7 WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay SET p0_char=300 WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay SET p0_sa=-129 WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay SET saved_at=4294967296 WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay SET directions=zeroblob(69) WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay SET lag=x'01010101010101010101010101' WHERE slot=3", REPLAY, -1, "replay"},  // 13 bytes
        {"UPDATE replay SET lag='' WHERE slot=3", REPLAY, -1, "replay"},
        {"UPDATE replay_options SET guard_check=256 WHERE slot=3", REPLAY, -1, "replay_options"},
        {"UPDATE replay_options SET guard_check='on' WHERE slot=3", REPLAY, -1, "replay_options"},
        {"DELETE FROM replay_options WHERE slot=3", REPLAY, 0, nullptr},  // a replay kept before its options
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.sql);
        // Each case starts from a new file, since the previous case's SQL may have changed rows or
        // even rebuilt a table.
        remove(p);
        make_good();
        _REPLAY_W other;
        ks_fx_fill_distinct(&other, sizeof other, 4);
        // A second replay in slot 5 shows that damage to slot 3 does not spread to its neighbour
        // in the same tables.
        ASSERT_EQ(ks_store_write_replay(p, 5, &other), 0);
        _SAVE_W s0;
        SystemDir d0;
        _REPLAY_W r0;
        // The reference copies are read back before the damage rather than taken from the written
        // records, because fields that the store does not keep would differ from those.
        ASSERT_EQ(ks_store_read_system(p, &s0), 0);
        ASSERT_EQ(ks_store_read_directions(p, &d0), 0);
        ASSERT_EQ(ks_store_read_replay(p, 5, &r0, nullptr), 0);
        ASSERT_EQ(ks_fx_sql(path, c.sql), 0);
        _SAVE_W s;
        SystemDir d;
        _REPLAY_W r;
        // Capture covers just the one read under test, so the messages of the later checks cannot
        // mix with it.
        testing::internal::CaptureStderr();
        int rc = c.record == SYSTEM ? ks_store_read_system(p, &s)
                 : c.record == DIRECTIONS ? ks_store_read_directions(p, &d)
                                          : ks_store_read_replay(p, 3, &r, nullptr);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, c.result);
        std::string want;
        if (c.table) want = "save: " + path + ", table " + c.table + ", holds values this game does not make; not loaded\n";
        // The comparison is exact: a refusal prints its line once, and a result of 0 or 1 must
        // print nothing.
        EXPECT_EQ(err, want);
        // Nothing else of the file is lost.
        ASSERT_EQ(ks_store_read_replay(p, 5, &r, nullptr), 0);
        EXPECT_EQ(memcmp(&r, &r0, sizeof r), 0);
        // The record that the case touched is skipped here, as it may now be refused, absent or
        // changed.
        if (c.record != SYSTEM) {
            ASSERT_EQ(ks_store_read_system(p, &s), 0);
            EXPECT_EQ(memcmp(&s, &s0, sizeof s), 0);
        }
        if (c.record != DIRECTIONS) {
            ASSERT_EQ(ks_store_read_directions(p, &d), 0);
            EXPECT_EQ(memcmp(&d, &d0, sizeof d), 0);
        }
    }
}

// A file written before the replays' options were kept has no table for
// them: its replays read with the options 0, also when the file may not be
// written, and the next replay written keeps its own beside them.
struct old_read {
    const char *path;
    _REPLAY_W *out;
};

// The added 10 turns the store's -1, 0 and 1 into 9, 10 and 11, so the caller's 10 means that the
// read succeeded.
int read_slot_3(void *arg) {
    old_read *o = (old_read *)arg;
    return ks_store_read_replay(o->path, 3, o->out, nullptr) + 10;
}

TEST_F(GameStore, ReplaysFromBeforeTheirOptionsWereKeptStillRead) {
    make_good();
    // Stored as 1 first, so the 0 expected later can only come from the missing table and not from
    // the value written.
    replay.GuardCheck = 1;
    ASSERT_EQ(ks_store_write_replay(p, 3, &replay), 0);
    ASSERT_EQ(ks_fx_sql(path, "DROP TABLE replay_options"), 0);
    _REPLAY_W want = replay;
    ks_fx_replay_as_read(&want);
    want.GuardCheck = 0;

    _REPLAY_W r;
    // The filler makes any byte that the read fails to set show up in the memcmp.
    memset(&r, 0x55, sizeof r);
    chmod(path.c_str(), 0444);
    // Without write permission on the folder SQLite can create neither a journal nor any other
    // file beside the database, so the read has to work without adding the missing table.
    chmod((dir + "/data/save").c_str(), 0555);
    old_read o{p, &r};
    EXPECT_EQ(ks_fx_unprivileged(read_slot_3, &o), 10) << "a read-only file from before";
    // The folder must be writable again for the write to slot 4 below and for the removal in
    // TearDown.
    chmod((dir + "/data/save").c_str(), 0755);
    chmod(path.c_str(), 0644);
    ASSERT_EQ(ks_store_read_replay(p, 3, &r, nullptr), 0);
    EXPECT_EQ(memcmp(&r, &want, sizeof r), 0);

    _REPLAY_W later = replay;
    later.GuardCheck = 1;
    // This write goes to a file that has no replay_options table. The option reading back as 1
    // shows that the table came back with it, while slot 3, which has no row there, still reads as
    // 0.
    ASSERT_EQ(ks_store_write_replay(p, 4, &later), 0);
    ASSERT_EQ(ks_store_read_replay(p, 4, &r, nullptr), 0);
    EXPECT_EQ(r.GuardCheck, 1);
    ASSERT_EQ(ks_store_read_replay(p, 3, &r, nullptr), 0);
    EXPECT_EQ(memcmp(&r, &want, sizeof r), 0);
}

TEST_F(GameStore, AcceptedOddValuesReadAsStored) {
    make_good();
    ASSERT_EQ(ks_fx_sql(path, "UPDATE system SET time_limit=-1"), 0);
    _SAVE_W s;
    ASSERT_EQ(ks_store_read_system(p, &s), 0);
    EXPECT_EQ(s.Time_Limit, -1);
    // An empty text for the inputs is no inputs: every entry zero.
    ASSERT_EQ(ks_fx_sql(path, "UPDATE replay SET inputs=''"), 0);
    _REPLAY_W r;
    // Starts from nonzero bytes, so the zero inputs must have been set by the read and were not
    // simply left over.
    memset(&r, 0x55, sizeof r);
    ASSERT_EQ(ks_store_read_replay(p, 3, &r, nullptr), 0);
    _REPLAY_W zero;
    memset(&zero, 0, sizeof zero);
    EXPECT_EQ(memcmp(r.io_unit.key_buff, zero.io_unit.key_buff, sizeof zero.io_unit.key_buff), 0);
}

TEST_F(GameStore, SlotTenIsRefusedBeforeTheFileIsOpened) {
    _REPLAY_W r;
    memset(&r, 0, sizeof r);
    EXPECT_EQ(ks_store_write_replay(p, 10, &r), -1);
    EXPECT_EQ(ks_store_read_replay(p, 10, &r, nullptr), -1);
    // Slot 10 is one past the last, since slots run from 0 to 9. The check comes before any
    // opening, so not even an empty file appears.
    EXPECT_FALSE(ks_fx_exists(path));
    EXPECT_EQ(ks_store_read_system(nullptr, &save), -1);
    EXPECT_EQ(ks_store_write_system(p, nullptr), -1);
    EXPECT_FALSE(ks_fx_exists(path));
}

// Distinct bytes everywhere and the limits of each type come back unchanged,
// but for the fields the store does not keep, which come back zero.
TEST_F(GameStore, RecordsRoundTrip) {
    for (int variant = 0; variant < 3; variant++) {
        SCOPED_TRACE(variant);
        _SAVE_W s, s_back;
        SystemDir d, d_back;
        _REPLAY_W r, r_back;
        if (variant == 0) {
            ks_fx_fill_distinct(&s, sizeof s, 11);
            ks_fx_fill_distinct(&d, sizeof d, 12);
            ks_fx_fill_distinct(&r, sizeof r, 13);
        } else {
            // Variant 1 takes the upper end of each field's range and variant 2 the lower end, as
            // the spot checks at the end of the loop confirm.
            ks_fx_save_limits(&s, variant == 1);
            ks_fx_dir_limits(&d, variant == 1);
            ks_fx_replay_limits(&r, variant == 1);
        }
        ASSERT_EQ(ks_store_write_system(p, &s), 0);
        ASSERT_EQ(ks_store_write_directions(p, &d), 0);
        ASSERT_EQ(ks_store_write_replay(p, 9, &r), 0);
        memset(&s_back, 0x77, sizeof s_back);
        memset(&r_back, 0x77, sizeof r_back);
        ASSERT_EQ(ks_store_read_system(p, &s_back), 0);
        ASSERT_EQ(ks_store_read_directions(p, &d_back), 0);
        ASSERT_EQ(ks_store_read_replay(p, 9, &r_back, nullptr), 0);
        // The expected records are adjusted only after they were written, so the store was given
        // nonzero bytes in the fields it drops.
        ks_fx_save_as_read(&s);
        ks_fx_replay_as_read(&r);
        EXPECT_EQ(memcmp(&s, &s_back, sizeof s), 0);
        EXPECT_EQ(memcmp(&d, &d_back, sizeof d), 0);
        EXPECT_EQ(memcmp(&r, &r_back, sizeof r), 0);
        if (variant == 1) {
            EXPECT_EQ(s_back.sum, 4294967295u);
            EXPECT_EQ(r_back.game_infor.player_infor[1].sa, 127);
            // Index 7197 is the last of the 7198 entries for a player, so this also checks the end
            // of the longest inputs.
            EXPECT_EQ(r_back.io_unit.key_buff[1][7197], 0xFFFF);
        }
        if (variant == 2) {
            EXPECT_EQ(s_back.Time_Limit, -128);
            EXPECT_EQ(r_back.game_infor.Random_ix16, -32768);
        }
    }
}

TEST_F(GameStore, InputsStoreOnlyTheUsedPairs) {
    struct {
        const char *what;
        void (*fill)(_REPLAY_W *);
        int bytes;
    } cases[] = {
        {"player 2 at index 99", [](_REPLAY_W *r) { r->io_unit.key_buff[1][99] = 0x0F01; }, 400},
        {"nothing", [](_REPLAY_W *) {}, 0},
        {"all pairs", [](_REPLAY_W *r) {
             // Setting the low bit keeps every entry nonzero, the one at index 0 included, so no
             // pair counts as unused.
             for (int k = 0; k < 7198; k++) r->io_unit.key_buff[0][k] = r->io_unit.key_buff[1][k] = (uint16_t)(k | 1);
         }, 28792},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        _REPLAY_W r, back;
        memset(&r, 0, sizeof r);
        r.lag[0] = 1;
        r.lag[13] = 9;
        c.fill(&r);
        ASSERT_EQ(ks_store_write_replay(p, 0, &r), 0);
        // With no inputs the column must still be a blob of length 0, not a null or a text.
        EXPECT_EQ(ks_fx_sql_text(path, "SELECT typeof(inputs) FROM replay WHERE slot=0"), "blob");
        EXPECT_EQ(ks_fx_sql_int(path, "SELECT length(inputs) FROM replay WHERE slot=0"), c.bytes);
        memset(&back, 0x33, sizeof back);
        ASSERT_EQ(ks_store_read_replay(p, 0, &back, nullptr), 0);
        EXPECT_EQ(memcmp(&r, &back, sizeof r), 0);
    }
}

TEST_F(GameStore, ReplayKeepsItsTimeOfWriting) {
    _REPLAY_W r;
    memset(&r, 0, sizeof r);
    uint64_t before = (uint64_t)time(nullptr);
    ASSERT_EQ(ks_store_write_replay(p, 5, &r), 0);
    uint64_t after = (uint64_t)time(nullptr);
    uint64_t saved_at = 0;
    ASSERT_EQ(ks_store_read_replay(p, 5, &r, &saved_at), 0);
    // The time is in whole seconds, so it may equal either bound.
    EXPECT_GE(saved_at, before);
    EXPECT_LE(saved_at, after);
    EXPECT_EQ(ks_store_read_replay(p, 4, &r, &saved_at), 1);
}

TEST_F(GameStore, AFailedStatementLeavesTheWholeRecordAsItWas) {
    make_good();
    // The rank table rebuilt with one more constraint: it keeps rank row 10's
    // score, so the write's eleventh rank statement fails.
    std::string score10 = std::to_string(ks_fx_sql_int(path, "SELECT score FROM rank WHERE idx = 10"));
    std::string rebuild =
        "ALTER TABLE rank RENAME TO old_rank; "
        "CREATE TABLE rank (idx INTEGER PRIMARY KEY CHECK (idx >= 0 AND idx < 20), name BLOB NOT NULL, "
        "player INTEGER NOT NULL, score INTEGER NOT NULL, cpu_grade INTEGER NOT NULL, grade INTEGER NOT NULL, "
        "wins INTEGER NOT NULL, player_color INTEGER NOT NULL, all_clear INTEGER NOT NULL, "
        "CHECK (idx <> 10 OR score = " + score10 + ")); "
        "INSERT INTO rank SELECT * FROM old_rank; DROP TABLE old_rank";
    ASSERT_EQ(ks_fx_sql(path, rebuild.c_str()), 0);
    _SAVE_W changed;
    // The test needs this seed to give row 10 a score other than the stored one; with the same
    // score the constraint would hold and the write would succeed.
    ks_fx_fill_distinct(&changed, sizeof changed, 40);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_store_write_system(p, &changed), -1);
    std::string err = testing::internal::GetCapturedStderr();
    // Searches for the line instead of comparing the whole output, so other messages may stand
    // beside it.
    EXPECT_NE(err.find("save: writing " + path + " failed\n"), std::string::npos) << err;
    _SAVE_W back;
    ASSERT_EQ(ks_store_read_system(p, &back), 0);
    ks_fx_save_as_read(&save);
    EXPECT_EQ(memcmp(&save, &back, sizeof save), 0);  // the old system row and all twenty old rank rows
}

struct writer_args {
    const char *path;
    _SAVE_W a, b;
};

// Never returns. It alternates two records until the process is killed, so nearly any moment falls
// inside or between two writes.
int write_forever(void *arg) {
    writer_args *w = (writer_args *)arg;
    for (;;) {
        ks_store_write_system(w->path, &w->a);
        ks_store_write_system(w->path, &w->b);
    }
}

TEST_F(GameStore, AKilledWriterLeavesOneWholeRecord) {
    static writer_args w;
    w.path = p;
    ks_fx_fill_distinct(&w.a, sizeof w.a, 60);
    ks_fx_fill_distinct(&w.b, sizeof w.b, 61);
    // One whole record is in place before the first fork, so even a child killed before its first
    // write leaves something to read.
    ASSERT_EQ(ks_store_write_system(p, &w.a), 0);
    // Both records are reduced to their kept fields before the children start, so what they write
    // is exactly what a read gives back.
    ks_fx_save_as_read(&w.a);
    ks_fx_save_as_read(&w.b);
    unsigned seed = 12345;
    for (int i = 0; i < 30; i++) {
        SCOPED_TRACE(i);
        fflush(stderr);
        pid_t pid = fork();
        if (pid == 0) _exit(write_forever(&w));
        // Waits from 2000 to 31999 microseconds, so the kills land at different points of a write;
        // the fixed seed repeats the same series of delays.
        usleep(2000 + rand_r(&seed) % 30000);
        kill(pid, SIGKILL);
        // Waiting until the child is gone means that its file locks are released before the parent
        // opens the database.
        waitpid(pid, nullptr, 0);
        _SAVE_W back;
        ASSERT_EQ(ks_store_read_system(p, &back), 0);  // rolls a leftover journal back
        EXPECT_EQ(ks_fx_sql_text(path, "PRAGMA integrity_check"), "ok");
        EXPECT_TRUE(memcmp(&back, &w.a, sizeof back) == 0 || memcmp(&back, &w.b, sizeof back) == 0);
    }
}

struct limited_write {
    const char *path;
    rlim_t limit;
    _REPLAY_W *replay;
};

// Must run in a child process, because the lowered hard limit cannot be raised again without
// privilege. Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending
// the process. The result is again shifted by 10, which keeps it apart from the 99 for a limit
// that could not be set.
int write_under_limit(void *arg) {
    limited_write *l = (limited_write *)arg;
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit rl = {l->limit, l->limit};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0) return 99;
    return ks_store_write_replay(l->path, 0, l->replay) + 10;
}

TEST_F(GameStore, AWriteThatCannotGrowTheFileChangesNothing) {
    make_good();
    static _REPLAY_W full;
    // Every pair is in use, so the inputs alone take 28792 bytes and the file has to grow.
    for (int k = 0; k < 7198; k++) full.io_unit.key_buff[0][k] = full.io_unit.key_buff[1][k] = 0x1234;
    ks_fx_bytes before = ks_fx_snapshot(path);
    // With the limit at the present size, existing pages can be rewritten but nothing can be
    // added. The expected 9 is the store's -1.
    limited_write at_size{p, (rlim_t)before.data.size(), &full};
    EXPECT_EQ(ks_fx_in_child(write_under_limit, &at_size), 9);
    EXPECT_EQ(ks_fx_snapshot(path).data, before.data);
    EXPECT_FALSE(ks_fx_exists(path + "-journal"));
    _REPLAY_W r;
    // Slot 0 was never filled, so the failed write must leave it absent, not half stored or
    // refused.
    EXPECT_EQ(ks_store_read_replay(p, 0, &r, nullptr), 1);
    _SAVE_W s;
    ASSERT_EQ(ks_store_read_system(p, &s), 0);
    ks_fx_save_as_read(&save);
    EXPECT_EQ(memcmp(&s, &save, sizeof s), 0);
    // A first write with no room at all leaves a file that holds nothing.
    remove(p);
    // A limit of 0 allows not a single byte, and the read afterwards must report no record instead
    // of an error.
    limited_write none{p, 0, &full};
    EXPECT_EQ(ks_fx_in_child(write_under_limit, &none), 9);
    EXPECT_EQ(ks_store_read_replay(p, 0, &r, nullptr), 1);
}

}  // namespace
