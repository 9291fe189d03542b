// The sync hash: which bytes it reads, and the log it writes.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "Game.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "fixtures/ks_fix_trap.h"
#include "net/ks_sync.h"
#include "support/ks_test_run.h"

TEST(SyncHash, Fnv1a32) {
    EXPECT_EQ(ks_sync_fnv1a("", 0, 0x811c9dc5u), 0x811c9dc5u);
    EXPECT_EQ(ks_sync_fnv1a("a", 1, 0x811c9dc5u), 0xe40c292cu);
}

struct hashed_field {
    std::string name;
    uint8_t *at;
    size_t size;
};

static std::vector<hashed_field> hashed_fields(void) {
    std::vector<hashed_field> f;
#define FIELD(expr) f.push_back({#expr, (uint8_t *)&(expr), sizeof(expr)})
    FIELD(Random_ix16);
    FIELD(Random_ix32);
    FIELD(Random_ix16_ex);
    FIELD(Random_ix32_ex);
    FIELD(Random_ix16_com);
    FIELD(Random_ix32_com);
    FIELD(Random_ix16_ex_com);
    FIELD(Random_ix32_ex_com);
    FIELD(Random_ix16_bg);
    FIELD(Game_timer);
    for (int i = 0; i < 2; i++) {
        WORK &w = plw[i].wu;
        FIELD(w.rl_flag);
        FIELD(w.routine_no);
        FIELD(w.xyz);
        FIELD(w.mvxy);  // its two padding bytes too
        FIELD(w.vitality);
        FIELD(w.vital_new);
        FIELD(w.dm_vital);
        FIELD(w.cg_ix);
        FIELD(w.now_koc);
        FIELD(w.char_index);
        FIELD(w.cg_ctr);
        FIELD(w.cg_number);
        FIELD(super_arts[i].gauge_len);
        FIELD(super_arts[i].total_gauge);
    }
#undef FIELD
    return f;
}

class SyncFields : public testing::Test {
  protected:
    void SetUp() override {
        memset(plw, 0, sizeof plw);
        memset(super_arts, 0, sizeof super_arts);
        plw[0].sa = &super_arts[0];
        plw[1].sa = &super_arts[1];
    }
};

TEST_F(SyncFields, EveryHashedByteCounts) {
    for (const hashed_field &f : hashed_fields()) {
        for (size_t at : {(size_t)0, f.size - 1}) {
            uint32_t before = ks_sync_hash();
            f.at[at] ^= 0x10;
            EXPECT_NE(ks_sync_hash(), before) << f.name << " byte " << at;
            f.at[at] ^= 0x10;
        }
    }
}

TEST_F(SyncFields, OtherBytesDoNot) {
    uint32_t before = ks_sync_hash();
    for (int i = 0; i < 2; i++) {
        plw[i].wu.be_flag ^= 1;
        plw[i].wu.rl_waza ^= 1;
        plw[i].wu.vital_old ^= 1;
        super_arts[i].store ^= 1;
    }
    EXPECT_EQ(ks_sync_hash(), before);
}

TEST_F(SyncFields, SuperArtRecordAddsFourBytes) {
    memset(plw, 0, sizeof plw);
    const uint8_t zeros[160] = {0};
    uint32_t without = ks_sync_hash();
    // Everything zero: 20 bytes of indexes and timer, 68 per fighter.
    EXPECT_EQ(without, ks_sync_fnv1a(zeros, 20 + 2 * 68, 0x811c9dc5u));
    plw[1].sa = &super_arts[1];  // both gauges 0
    uint32_t with = ks_sync_hash();
    EXPECT_NE(with, without);
    EXPECT_EQ(with, ks_sync_fnv1a(zeros, 4, without));
}

// A link (to a user's file or dangling), a fifo or a folder at the sync
// log's name is said in one line and left alone; the frames go on. In a
// child bounded in time: a writer waiting on the fifo fails the case.
TEST_F(SyncFields, ALinkFifoOrFolderAtTheLogsNameIsLeftAlone) {
    std::string dir = ks_test_temp_dir("sync_trap");
    for (int trap = 0; trap < KS_FIX_TRAPS; trap++) {
        SCOPED_TRACE(ks_fix_trap_name(trap));
        ks_fix_trap t;
        ASSERT_EQ(ks_fix_trap_set(&t, trap, dir + "/sync.log", dir + "/user"), 0);
        setenv("KS_SYNC_LOG", t.path.c_str(), 1);
        unsetenv("KS_SYNC_TEST");
        ks_run_result r = ks_test_child(
            [](void *) {
                for (int i = 0; i < 3; i++) ks_sync_frame();
                fprintf(stderr, "frames ran\n");
            },
            nullptr, 10);
        unsetenv("KS_SYNC_LOG");
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.err, "sync: " + t.path + " " + ks_fix_trap_said(trap) + "; not written\nframes ran\n");
        EXPECT_EQ(ks_fix_trap_changed(t), "");
        ks_fix_trap_clear(t);
    }
    ks_test_remove_tree(dir);
}
