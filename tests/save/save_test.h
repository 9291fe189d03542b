// The program folder every bridge test works in, and helpers over it.
#pragma once
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "SYS_sub.h"
#include "fixtures/store_files.h"
#include "save_fakes.h"
#include "support/ks_test_run.h"

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ks_fx_program_dir("save");
        db = dir + "/data/save/game.sqlite";
        fake_set_program_dir(dir);
        fake_reset();
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    std::string dir, db;
};

// A replay record the game could have written (every checked field valid).
inline _REPLAY_W valid_replay(int p1, int p2) {
    _REPLAY_W r{};
    r.game_infor.player_infor[0].my_char = (u8)p1;
    r.game_infor.player_infor[1].my_char = (u8)p2;
    r.game_infor.stage = 3;
    r.mini_save_w.Time_Limit = 99;
    r.system_dir = Dir_Default_Data;
    // Every round start of a recording waits one frame, as the game records.
    memset(r.lag, 1, sizeof r.lag);
    return r;
}

// Bytes as an SQL blob literal (X'..').
inline std::string sql_blob(const void *p, size_t n) {
    static const char hex[] = "0123456789ABCDEF";
    std::string s = "X'";
    for (size_t i = 0; i < n; i++) {
        uint8_t b = ((const uint8_t *)p)[i];
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s + "'";
}
