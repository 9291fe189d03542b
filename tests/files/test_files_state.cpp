// Archive reads in flight across state saves and loads. Without workers a
// read job runs only when something waits for it, so a read started in a
// frame stays in flight, deterministically, until the frame's end, a save or
// a load waits for it: the slowest reader there can be.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fixtures/ks_fix_afs.h"
#include "ks_files.h"
#include "ks_jobs.h"
#include "ks_mem.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_state.h"
#include "support/ks_test_run.h"

// Child-process check: reports the first failed condition and exits 1.
#define CHECK(cond)                                                       \
    do {                                                                  \
        if (!(cond)) {                                                    \
            fprintf(stderr, "failed at line %d: %s\n", __LINE__, #cond); \
            exit(1);                                                      \
        }                                                                 \
    } while (0)

namespace {

enum { BUF_BYTES = 3 * 4096, READ_SECTORS = 5, UNTOUCHED = 0xEE };
enum restore_kind { WHOLE_STATE, HISTORY_BY_FAULTS, HISTORY_BY_SCAN };

std::string pattern(size_t n, uint8_t seed) {
    std::string s(n, 0);
    for (size_t i = 0; i < n; i++) s[i] = (char)(seed + i * 13 + i / 241);
    return s;
}

const std::string k_first = pattern((size_t)READ_SECTORS * KS_FILES_SECTOR, 1);
const std::string k_second = pattern((size_t)READ_SECTORS * KS_FILES_SECTOR, 2);

bool holds(const uint8_t *buf, const std::string &bytes) { return memcmp(buf, bytes.data(), bytes.size()) == 0; }

bool untouched(const uint8_t *buf) {
    for (size_t i = 0; i < (size_t)READ_SECTORS * KS_FILES_SECTOR; i++)
        if (buf[i] != UNTOUCHED) return false;
    return true;
}

void on_crash(int) {}

// The game's side of two frames: frame 1 reads member 0 into state memory
// and ends; frame 2 starts reading member 1 over it, and before that read is
// waited for the state goes back to the end of frame 1.
void read_in_flight_across_a_load(const char *dir, restore_kind kind) {
    setenv("KS_THREADS", "0", 1);
    ks_sys_crash_install(on_crash);
    std::string path = std::string(dir) + "/KSEMBRXB.AFS";
    ks_fix_afs a;
    a.members.push_back(ks_fix_afs_file("first", k_first));
    a.members.push_back(ks_fix_afs_file("second", k_second));
    CHECK(ks_fix_afs_write(path, a) == 0);
    CHECK(ks_files_open_path(path.c_str()) == 0);
    uint8_t *buf = (uint8_t *)ks_arena_alloc(BUF_BYTES, 4096);
    CHECK(buf != nullptr);
    memset(buf, UNTOUCHED, BUF_BYTES);
    ks_state_size();
    if (kind != WHOLE_STATE) {
        ks_hist_track_with(kind == HISTORY_BY_SCAN ? &ks_hist_system_wtrack : nullptr);
        CHECK(ks_hist_start(0) == 0);
        if (kind == HISTORY_BY_SCAN && ks_hist_tracking() != KS_HIST_BY_SCAN) {
            fprintf(stderr, "no write tracking by scan here\n");
            exit(0);
        }
    }

    // Frame 1: the read is in flight when the game's logic is done.
    ADXF h = ADXF_OpenAfs(0, 0);
    CHECK(h != nullptr);
    CHECK(ADXF_ReadNw(h, READ_SECTORS, buf) == READ_SECTORS);
    CHECK(ks_jobs_workers() == 0 && untouched(buf));
    // The frame's end lands it; the saved state holds it whole.
    ks_files_sync();
    CHECK(holds(buf, k_first));
    uint64_t size = ks_state_size();
    uint8_t *saved = (uint8_t *)malloc((size_t)size);
    CHECK(saved != nullptr);
    if (kind == WHOLE_STATE) ks_state_save(saved);
    else ks_hist_save(1);

    // Frame 2: the next read is still in flight when the state is loaded.
    ADXF_Close(h);
    h = ADXF_OpenAfs(0, 1);
    CHECK(ADXF_ReadNw(h, READ_SECTORS, buf) == READ_SECTORS);
    CHECK(holds(buf, k_first));
    if (kind == WHOLE_STATE) ks_state_restore(saved);
    else CHECK(ks_hist_load(1) == 0);

    // The end of frame 1 exactly: frame 2's read landed before the load and
    // was undone by it, and nothing of it lands afterwards.
    CHECK(holds(buf, k_first));
    ks_files_sync();
    CHECK(holds(buf, k_first));
    // The handle is frame 1's again: member 0, its read finished.
    int32_t start, length;
    CHECK(ks_afs_member(0, &start, &length) == 0);
    CHECK(h->used == 1 && h->start == start && h->buf == buf);
    CHECK(ADXF_GetStat(h) == ADXF_STAT_READEND);
    CHECK(holds(buf, k_first));
    ks_hist_stop();
    free(saved);
    exit(0);
}

struct kind_case {
    const char *name;
    restore_kind kind;
};
const kind_case k_kinds[] = {
    {"whole-state save and restore", WHOLE_STATE},
    {"history by page faults", HISTORY_BY_FAULTS},
    {"history by scan", HISTORY_BY_SCAN},
};

}  // namespace

TEST(FilesStateDeath, ReadInFlightAcrossALoadLeavesTheSavedFrameExactly) {
    // The death test's child runs this body again from the top: it takes the
    // parent's folder from the environment instead of making one it would leave.
    const char *given = getenv("KS_TEST_FILES_STATE_DIR");
    std::string dir = given ? given : ks_test_temp_dir("files_state");
    if (!given) setenv("KS_TEST_FILES_STATE_DIR", dir.c_str(), 1);
    for (const kind_case &c : k_kinds) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(read_in_flight_across_a_load(dir.c_str(), c.kind), testing::ExitedWithCode(0), "");
    }
    unsetenv("KS_TEST_FILES_STATE_DIR");
    ks_test_remove_tree(dir);
}

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
