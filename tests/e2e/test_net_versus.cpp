// Two built programs play a network game over the loopback (its prologue
// chooses VERSUS), and the replay it saved is played back offline. The
// host's stored options would hand both versus sides to the CPU and open the
// handicap screen; its stored directions take the super arts away (so the
// select offers no art choice); rounds of 30 seconds, one win a match. Each
// side's keyboard only confirms during the select; the fight is left to the
// clock; the host then saves the match's replay into slot 0 from the versus
// result. A third program, offline, loads that replay from the replay menu.
//
// Judged by: both games in step on every frame; the network mode on the
// network set, as the stored replays of both machines show (the same record
// on both: both sides human, the host's directions in force, the host's round
// time, a fighter's home stage rather than a drawn one) and
// as the select shows (past it with confirms alone: no handicap screen); and
// the offline playback running through the network match's own sync hashes.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SYS_sub.h"
#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_input.h"
#include "fixtures/store_files.h"
#include "host/store/ks_store_game.h"
#include "net/net_two_support.h"
#include "support/ks_test_run.h"

namespace {

// Frames of the network game (measured; the prologue's 700 frames run at
// once, and the first confirms land a little earlier or later by how long
// the host waited for its player): VERSUS at 600 in the prologue, the select
// from 615 to about 860-900, the fight from about 870-910 (the one stretch
// of more than 2,000 frames on which the hash moves on every frame) to the
// winner scene about 2,890 frames later (the round runs out its 30 seconds),
// the versus result taking input from about 4070-4110; the replay page saves
// slot 0 at about 4550.
enum {
    LAST_FRAME = 5400, FIGHT_AT_LEAST = 2000,
    // The stall rules keep at most 8 frames predicted.
    DEEPEST_ALLOWED = 8, RUN_LIMIT_S = 900
};
// Keyboard reads (KS_AUTOPRESS counts by them, also before the game starts
// and on stalled frames): a confirm every second through the select on both
// sides; on the host, once the versus result waits, its cursor down to REPLAY
// SAVE, confirm, and slot 0 on the replay page. The host read about 100 times
// while it waited for its player, so a read is about frame read + 600 there.
enum { SELECT_CONFIRMS_UNTIL = 900, RESULT_DOWN = 3700, RESULT_CONFIRM = 3760, SLOT_CONFIRM = 3900 };
// Fighters under the two cursors when the select opens.
enum { SIDE0_FIGHTER = 1, SIDE1_FIGHTER = 2 };
// The offline playback, with the keyboard alone: the title, the mode select
// down three times from ARCADE to REPLAY (VERSUS is passed over with one
// player), the first stored slot on the replay page.
const std::vector<ks_fix_press> k_playback = {
    {30, 0, "start"}, {150, 0, "start"}, {215, 0, "down"}, {235, 0, "down"},
    {255, 0, "down"}, {300, 0, "a"},     {400, 0, "a"},
};
enum { PLAYBACK_FRAMES = 3800 };

std::string press_list(const std::vector<std::pair<int, const char *>> &presses) {
    std::string s = "KS_AUTOPRESS=";
    for (const auto &[read, key] : presses) s += std::to_string(read) + ":" + key + ",";
    s.pop_back();
    return s;
}

// The synthetic disc imported once; the host's options and directions
// stored after a first short run wrote the defaults; the joiner a copy.
bool install_pair(const std::string &dir, std::string *host, std::string *joiner) {
    std::string a = dir + "/host";
    std::error_code ec;
    std::filesystem::create_directories(a, ec);
    *host = ks_e2e_imported_program(a, ks_fix_boot_game_tables(), 300);
    if (host->empty()) return false;
    ks_run_result first = ks_test_run(*host, {}, ks_e2e_env({ks_e2e_rollback_at(30, 1)}), 300);
    ks_e2e_expect_clean_end(first);
    std::string db = a + "/data/save/game.sqlite";
    EXPECT_EQ(ks_fx_sql(db, "UPDATE system SET partner0=1, partner1=1, time_limit=30, battle1=0, handicap=1"), 0);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT partner0 + partner1 + handicap FROM system"), 3);
    // Direction item 35 off: no super arts, so no art choice in the select.
    SystemDir dirs = Dir_Default_Data;
    dirs.contents[5][0] = 0;
    EXPECT_EQ(ks_store_write_directions(db.c_str(), &dirs), 0);
    *joiner = ks_e2e_copied_program(a, dir + "/joiner");
    return !joiner->empty() && first.exited && first.status == 0;
}

// The hashes of [from, to) with runs of equal neighbours taken as one.
std::vector<uint32_t> collapsed(const std::map<int, uint32_t> &log, int from, int to) {
    std::vector<uint32_t> out;
    for (const auto &[f, h] : log)
        if (f >= from && f < to && (out.empty() || out.back() != h)) out.push_back(h);
    return out;
}

// The longest stretch [from, to) of frames whose hash differs from the
// frame's before.
std::pair<int, int> longest_moving(const std::map<int, uint32_t> &log) {
    std::pair<int, int> best{0, 0};
    int from = 0;
    for (const auto &[f, h] : log) {
        auto before = log.find(f - 1);
        if (before == log.end() || before->second == h) {
            from = 0;
            continue;
        }
        if (from == 0) from = f;
        if (f + 1 - from > best.second - best.first) best = {from, f + 1};
    }
    return best;
}

std::string tail(const std::string &s) { return s.size() > 3000 ? s.substr(s.size() - 3000) : s; }

}  // namespace

TEST(NetVersus, NetworkModeOnTheNetworkSetAndItsReplayPlaysBackAsPlayed) {
    std::string dir = ks_test_temp_dir("net_versus");
    std::string host_program, joiner_program;
    ASSERT_TRUE(install_pair(dir, &host_program, &joiner_program));

    std::vector<std::string> common = ks_test_headless_env();
    for (const char *name : {"KS_NET_DELAY", "KS_NET_LAG", "KS_NET_LOSS", "KS_NET_HOST", "KS_NET_JOIN",
                             "KS_ROLLBACK_TEST", "KS_HIST_TEST", "KS_BOOT_TEST", "KS_SYNC_TEST", "KS_NET_FUZZ",
                             "KS_RECORD", "KS_REPLAY", "KS_AUTOPRESS"})
        common.push_back(name);
    common.push_back("KS_PACE=1");
    common.push_back("KS_NET_FRAMES=" + std::to_string((int)LAST_FRAME));
    std::vector<std::pair<int, const char *>> select;
    for (int read = 60; read <= SELECT_CONFIRMS_UNTIL; read += 60) select.push_back({read, "a"});
    std::vector<std::pair<int, const char *>> host_presses = select;
    host_presses.insert(host_presses.end(),
                        {{RESULT_DOWN, "down"}, {RESULT_CONFIRM, "a"}, {SLOT_CONFIRM, "a"}});
    ks_test_program h, j;
    h.program = host_program;
    j.program = joiner_program;
    h.timeout_s = j.timeout_s = RUN_LIMIT_S;
    h.env = j.env = common;
    h.env.push_back(press_list(host_presses));
    j.env.push_back(press_list(select));
    h.env.push_back("KS_NET_HOST=");
    h.env.push_back("KS_SYNC_LOG=" + dir + "/host.log");
    j.env.push_back("KS_NET_JOIN=127.0.0.1");
    j.env.push_back("KS_SYNC_LOG=" + dir + "/joiner.log");
    ks_run_result rh, rj;
    ks_test_run_two(h, j, &rh, &rj);
    std::string why = "host:\n" + tail(rh.err) + "\njoiner:\n" + tail(rj.err);
    const std::string reached = "net: frame " + std::to_string((int)LAST_FRAME) + " reached\n";
    EXPECT_TRUE((rh.exited && rh.status == 0) || (rj.exited && rj.status == 0)) << why;
    for (const ks_run_result *r : {&rh, &rj}) {
        ASSERT_TRUE(r->exited) << why;
        if (r->status == 0) EXPECT_NE(r->err.find(reached), std::string::npos) << why;
        else EXPECT_EQ(r->status, 2) << why;
        EXPECT_EQ(r->err.find("desync"), std::string::npos) << why;
        EXPECT_EQ(r->err.find("stopped:"), std::string::npos) << why;
    }

    // Both games in step on every frame but the last few, which may still
    // rest on a prediction when a side ends.
    std::map<int, uint32_t> host_log = net_read_sync_log(dir + "/host.log");
    std::map<int, uint32_t> joiner_log = net_read_sync_log(dir + "/joiner.log");
    ASSERT_FALSE(host_log.empty() || joiner_log.empty()) << why;
    int compared_to = std::min(host_log.rbegin()->first, joiner_log.rbegin()->first) - DEEPEST_ALLOWED;
    EXPECT_GE(compared_to, LAST_FRAME - 40) << why;
    int apart = 0;
    for (int f = 1; f <= compared_to; f++)
        if (host_log.count(f) == 0 || joiner_log.count(f) == 0 || host_log[f] != joiner_log[f]) apart++;
    EXPECT_EQ(apart, 0) << why;

    // The replay each machine stored: the same record, made in the network
    // mode on the network set.
    _REPLAY_W replay[2];
    const char *const folders[2] = {"host", "joiner"};
    for (int m = 0; m < 2; m++) {
        std::string db = dir + "/" + folders[m] + "/data/save/game.sqlite";
        ASSERT_EQ(ks_store_read_replay(db.c_str(), 0, &replay[m], nullptr), 0) << folders[m] << "\n" << why;
    }
    EXPECT_EQ(memcmp(&replay[0].game_infor, &replay[1].game_infor, sizeof replay[0].game_infor), 0);
    EXPECT_EQ(memcmp(&replay[0].io_unit, &replay[1].io_unit, sizeof replay[0].io_unit), 0);
    const _REPLAY_W &rp = replay[0];
    const _REP_GAME_INFOR &g = rp.game_infor;
    // Two humans, although the host's options hand versus sides to the CPU.
    EXPECT_EQ(g.player_infor[0].player_type, 1);
    EXPECT_EQ(g.player_infor[1].player_type, 1);
    EXPECT_EQ(g.player_infor[0].my_char, SIDE0_FIGHTER);
    EXPECT_EQ(g.player_infor[1].my_char, SIDE1_FIGHTER);
    // The network set's directions are in force, and they are the host's.
    EXPECT_EQ(g.Direction_Working, 1);
    EXPECT_EQ(rp.system_dir.contents[5][0], 0);
    EXPECT_EQ(rp.mini_save_w.Time_Limit, 30);
    EXPECT_EQ(rp.mini_save_w.Battle_Number[1], 0);
    // A fighter's home stage, of the side the select takes for the one that
    // came last (side 0: nobody challenged in this game), where a versus
    // would draw one.
    EXPECT_EQ(g.stage, SIDE0_FIGHTER);
    EXPECT_EQ(g.Vital_Handicap[0], 7);
    EXPECT_EQ(g.Vital_Handicap[1], 7);

    // Offline, from the replay menu: the network match's fight, hash for hash.
    std::string viewer = ks_e2e_copied_program(dir + "/host", dir + "/viewer");
    ASSERT_NE(viewer, "");
    ASSERT_EQ(ks_fix_write_file(dir + "/playback.input", ks_fix_input_recording(PLAYBACK_FRAMES, k_playback)), 0);
    std::string viewer_log = dir + "/viewer.log";
    ks_run_result rv = ks_test_run(viewer, {},
                                   ks_e2e_env({"KS_REPLAY=" + dir + "/playback.input", "KS_SYNC_LOG=" + viewer_log,
                                               ks_e2e_rollback_at(PLAYBACK_FRAMES, 1)}),
                                   RUN_LIMIT_S);
    ks_e2e_expect_clean_end(rv);
    std::map<int, uint32_t> played;
    for (const auto &[f, h] : ks_e2e_read_sync_log(viewer_log)) played[(int)f] = h;
    std::pair<int, int> fight = longest_moving(host_log);
    ASSERT_GT(fight.second - fight.first, FIGHT_AT_LEAST) << "no fight in the network game";
    std::vector<uint32_t> recorded = collapsed(host_log, fight.first, fight.second);
    std::vector<uint32_t> later = collapsed(played, 0, PLAYBACK_FRAMES);
    size_t start = 0;
    while (start < later.size() && later[start] != recorded[0]) start++;
    ASSERT_LT(start, later.size()) << "the replay never reaches the network fight's first frame\n" << tail(rv.err);
    size_t n = 0;
    while (n < recorded.size() && start + n < later.size() && later[start + n] == recorded[n]) n++;
    EXPECT_EQ(n, recorded.size()) << "the replayed fight parts from the network one after " << n << " of "
                                  << recorded.size() << " distinct hashes";
    if (getenv("KS_TEST_KEEP")) {
        for (const auto &[name, r] : {std::pair<const char *, const ks_run_result *>{"host", &rh},
                                      {"joiner", &rj}, {"viewer", &rv}})
            if (FILE *f = fopen((dir + "/" + name + ".err").c_str(), "w")) {
                fputs(r->err.c_str(), f);
                fclose(f);
            }
        printf("kept in %s\n", dir.c_str());
    } else {
        ks_test_remove_tree(dir);
    }
}
