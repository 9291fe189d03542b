// The built program walked by two players through a recorded input file
// (port 0 the keyboard, port 1 a gamepad) on the synthetic disc: the game
// options shortened (time limit 30, one round in versus), VERSUS, both sides'
// fighters, arts, handicap and stage, a battle with a pause into its menu,
// one hit and a win by time over, the winner scene, the versus result, SAVE
// REPLAY into slot 0, EXIT, REPLAY from slot 0, the replayed battle, the menu
// after it, EXIT, then EXIT GAME and YES. The program ends by itself; the
// stored replay holds the match; the replayed battle runs through the
// recorded battle's sync hashes; a second run is in step with the first;
// whole-state rollbacks along the walk come out the same.
#include <gtest/gtest.h>

#include <filesystem>

#include "SYS_sub.h"
#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_input.h"
#include "host/store/ks_store_game.h"

namespace {

// Each press is held three frames and waits until its screen has settled.
const std::vector<ks_fix_press> k_walk = {
    // Start on the attract loop and on the title; the gamepad joins as
    // player 2 (a direction, which the title ignores), so VERSUS is offered.
    {30, 0, "start"}, {150, 0, "start"}, {160, 1, "down"},
    // Mode select up three times (ARCADE wraps to EXIT GAME, NETWORK,
    // OPTION), OPTION, GAME OPTION.
    {215, 0, "up"}, {235, 0, "up"}, {255, 0, "up"}, {275, 0, "a"}, {330, 0, "a"},
    // TIME LIMIT left twice (99, 60, 30); ROUNDS(VS) left once to its lowest;
    // back out of the page and of the option list.
    {395, 0, "down"}, {415, 0, "left"}, {435, 0, "left"}, {455, 0, "down"}, {475, 0, "down"}, {495, 0, "left"},
    {515, 0, "b"}, {600, 0, "b"},
    // From OPTION up four times to VERSUS, and VERSUS.
    {640, 0, "up"}, {660, 0, "up"}, {680, 0, "up"}, {700, 0, "up"}, {730, 0, "a"},
    // Both sides: the fighter under the cursor and its art; the life
    // handicap as it stands, side 0 first, so side 0 chooses the stage and
    // fixes it as it stands once side 1 has set its own.
    {870, 0, "a"}, {870, 1, "a"}, {990, 0, "a"}, {990, 1, "a"}, {1056, 0, "a"}, {1060, 1, "a"}, {1061, 0, "a"},
    // The battle: both walk in; side 0 pauses, opens the pause menu, takes
    // CONTINUE, resumes with start and lands one punch, which wins the round
    // when the time runs out.
    {1481, 0, "right", 90}, {1481, 1, "left", 90}, {1581, 0, "start"}, {1601, 0, "a"}, {1621, 0, "a"},
    {1651, 0, "start"}, {1671, 0, "a"},
    // Versus result: REPLAY SAVE; slot 0 on the replay page; EXIT.
    {4281, 0, "down"}, {4301, 0, "a"}, {4441, 0, "a"}, {4561, 0, "down"}, {4581, 0, "a"},
    // Mode select down four times from ARCADE to REPLAY; slot 0 on the page.
    {4661, 0, "down"}, {4681, 0, "down"}, {4701, 0, "down"}, {4721, 0, "down"}, {4741, 0, "a"}, {4841, 0, "a"},
    // After the replayed match: down past SAVE to EXIT; then EXIT GAME, YES.
    {7802, 0, "down"}, {7822, 0, "a"}, {7882, 0, "up"}, {7902, 0, "a"}, {7952, 0, "a"},
};
// The recording runs past the program's end.
enum { WALK_FRAMES = 8300 };

// Frames of the walk: the recorded battle's fighters are set up on frame
// 1322 (the two frames before still show the last screen's records) and
// play their entrances until the round begins at 1521; the pause holds the
// battle from 1582 to 1651; the winner scene starts at 3947. The replay page
// loads slot 0 at about 4843, the white hold of the replay's load lasts to
// about 4854, the replayed battle starts at about 4935 and its hit lands at
// about 5222.
enum {
    RECORDED_FIGHT = 1322, PAUSE_HELD_FROM = 1586, PAUSE_HELD_TO = 1646, WINNER_SCENE = 3947,
    REPLAY_CHOSEN = 4841, REPLAY_WHITE_HOLD = 4849, REPLAYED_FIGHTERS_SET_UP = 4941
};
// Fighters under the two cursors when the select opens.
enum { SIDE0_FIGHTER = 1, SIDE1_FIGHTER = 2 };
enum { RUN_LIMIT_S = 900 };

// A folder of its own for one run (the walk saves a replay, which the next
// run must not find): the imported data hard-linked, no saves.
std::string program_copy(const std::string &dir, const std::string &name) {
    std::string to = dir + "/" + name;
    std::error_code ec;
    std::filesystem::create_directories(to + "/data", ec);
    for (const char *part : {"afs", "audio", "xbe", "manifest"}) {
        std::filesystem::copy(dir + "/data/" + part, to + "/data/" + part,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links,
                              ec);
        if (ec) ADD_FAILURE() << part << ": " << ec.message();
    }
    return ks_test_install_program(to);
}

std::vector<std::string> walk_env(const std::string &dir, const std::vector<std::string> &extra) {
    return ks_e2e_env({"KS_REPLAY=" + dir + "/walk.input"}, extra);
}

// The hashes of [from, to) with runs of equal neighbours taken as one.
std::vector<uint32_t> collapsed(const ks_e2e_sync_lines &log, uint32_t from, uint32_t to) {
    std::vector<uint32_t> out;
    for (const auto &[f, h] : log)
        if (f >= from && f < to && (out.empty() || out.back() != h)) out.push_back(h);
    return out;
}

// Sets up the walk: the disc imported, the recorded input written.
struct walk_dir {
    std::string dir;
    std::string program;
    explicit walk_dir(const char *tag, const std::vector<ks_fix_press> &walk = k_walk, int frames = WALK_FRAMES) {
        dir = ks_test_temp_dir(tag);
        program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables());
        if (ks_fix_write_file(dir + "/walk.input", ks_fix_input_recording(frames, walk)) != 0)
            ADD_FAILURE() << "cannot write the recording";
    }
    ~walk_dir() { ks_test_remove_unless_kept(dir); }
};

// Runs of the walk, each in a folder of its own and all at once, saving the
// whole state at `frame` and running `frames` frames twice.
void expect_rollbacks_same(const walk_dir &w, const std::vector<int> &at, int frames,
                           const std::vector<std::string> &extra = {}) {
    std::vector<ks_test_program> runs;
    for (int frame : at) {
        std::vector<std::string> settings = {ks_e2e_rollback_at(frame, frames)};
        settings.insert(settings.end(), extra.begin(), extra.end());
        std::string program = program_copy(w.dir, "rollback" + std::to_string(frame));
        runs.push_back({program, {}, walk_env(w.dir, settings), RUN_LIMIT_S});
    }
    std::vector<ks_run_result> results = ks_test_run_all(runs);
    for (size_t i = 0; i < at.size(); i++) {
        SCOPED_TRACE("rollback at frame " + std::to_string(at[i]));
        ks_e2e_expect_rollback_same(results[i], frames);
    }
}

}  // namespace

TEST(VersusWalk, RecordedMatchIsSavedAndReplaysThroughItsOwnHashesThenExitGameEnds) {
    walk_dir w("versus_walk");
    ASSERT_NE(w.program, "");
    std::string program = program_copy(w.dir, "first");
    std::string log_path = w.dir + "/sync.log";
    ks_run_result r = ks_test_run(program, {}, walk_env(w.dir, {"KS_SYNC_LOG=" + log_path}), RUN_LIMIT_S);
    ASSERT_TRUE(r.exited) << "the program did not end by itself; signal " << r.signal << "\n" << r.err;
    ks_e2e_expect_clean_end(r);
    EXPECT_EQ(r.err.find("save:"), std::string::npos) << r.err;

    // The replay in slot 0: the two fighters, both human, the shortened
    // options, the operating clock and difficulty, one frame of lag per round.
    _REPLAY_W replay;
    uint64_t saved_at = 0;
    std::string db = w.dir + "/first/data/save/game.sqlite";
    ASSERT_EQ(ks_store_read_replay(db.c_str(), 0, &replay, &saved_at), 0) << r.err;
    EXPECT_NE(saved_at, 0u);
    EXPECT_EQ(replay.game_infor.player_infor[0].my_char, SIDE0_FIGHTER);
    EXPECT_EQ(replay.game_infor.player_infor[1].my_char, SIDE1_FIGHTER);
    EXPECT_EQ(replay.game_infor.player_infor[0].player_type, 1);
    EXPECT_EQ(replay.game_infor.player_infor[1].player_type, 1);
    EXPECT_EQ(replay.game_infor.winner, 0);
    EXPECT_EQ(replay.mini_save_w.Time_Limit, 30);
    EXPECT_EQ(replay.mini_save_w.Battle_Number[1], 0);
    EXPECT_GT(replay.Control_Time_Buff, 0);
    EXPECT_EQ(replay.Difficulty, Game_Default_Data.Difficulty);
    for (int i = 0; i < 14; i++) EXPECT_EQ(replay.lag[i], 1) << "lag " << i;
    EXPECT_NE(replay.io_unit.key_buff[0][0], 0) << "side 0's inputs were not recorded";
    EXPECT_NE(replay.io_unit.key_buff[1][0], 0) << "side 1's inputs were not recorded";

    // The recorded battle moves on every frame but those of the pause.
    ks_e2e_sync_lines log = ks_e2e_read_sync_log(log_path);
    ASSERT_GT(log.size(), (size_t)REPLAYED_FIGHTERS_SET_UP) << r.err;
    uint32_t first = log[0].first;
    for (uint32_t f = RECORDED_FIGHT + 1; f < PAUSE_HELD_FROM - 5; f++)
        ASSERT_NE(log[f - first].second, log[f - 1 - first].second) << "the battle stands still at frame " << f;
    for (uint32_t f = PAUSE_HELD_FROM; f <= PAUSE_HELD_TO; f++)
        ASSERT_EQ(log[f - first].second, log[f - 1 - first].second) << "the pause does not hold the battle at " << f;

    // The replayed battle: from its fighters' set-up, the recorded battle's
    // hashes to the winner scene, in order.
    std::vector<uint32_t> recorded = collapsed(log, RECORDED_FIGHT, WINNER_SCENE);
    std::vector<uint32_t> later = collapsed(log, REPLAY_CHOSEN, UINT32_MAX);
    ASSERT_GT(recorded.size(), 1000u);
    size_t start = 0;
    while (start < later.size() && later[start] != recorded[0]) start++;
    ASSERT_LT(start, later.size()) << "the replay never reaches the recorded battle's first frame";
    size_t n = 0;
    while (n < recorded.size() && start + n < later.size() && later[start + n] == recorded[n]) n++;
    EXPECT_EQ(n, recorded.size()) << "the replayed battle parts from the recorded one after " << n << " of "
                                  << recorded.size() << " distinct hashes";

    // The same walk again in a fresh folder, against the first's hashes:
    // every frame but the last is listed, so the last one reports the list.
    uint32_t listed = (uint32_t)log.size() - 1;
    std::string sync_test = ks_e2e_sync_test(w.dir, log, listed);
    ASSERT_NE(sync_test, "");
    r = ks_test_run(program_copy(w.dir, "second"), {}, walk_env(w.dir, {sync_test}), RUN_LIMIT_S);
    ks_e2e_expect_clean_end(r);
    ks_e2e_expect_in_step(r, listed);
}

// The mode select's cursor moves and confirm, the game-option page's edits,
// both sides' fighter choice, the walk into the battle, and the pause with
// its menu and the resume.
TEST(VersusWalk, RollbacksFromTheMenusToThePauseComeOutTheSame) {
    walk_dir w("versus_walk_rb1");
    ASSERT_NE(w.program, "");
    expect_rollbacks_same(w, {220, 390, 860, 1471, 1586}, 60);
}

// The winner scene, the versus result's move to REPLAY SAVE and its confirm,
// and the replayed battle through its hit; the replay load's white hold is
// white over the whole game area.
TEST(VersusWalk, RollbacksAfterTheMatchComeOutTheSameAndTheReplayLoadHoldsWhite) {
    walk_dir w("versus_walk_rb2");
    ASSERT_NE(w.program, "");
    std::string shot = w.dir + "/white.ppm";
    expect_rollbacks_same(w, {3961, 4266, 5182}, 60,
                          {"KS_SHOT=" + std::to_string((int)REPLAY_WHITE_HOLD) + ":" + shot});
    int darkest = ks_e2e_darkest_in_game_area(ks_test_read_file(shot));
    ASSERT_GE(darkest, 0) << "no 640x480 picture";
    EXPECT_EQ(darkest, 255) << "the replay load's hold is not white";
}

// The walk into the same battle, then its pause: CHARACTER CHANGE (the middle
// item in versus) back to player select with the menu task ended; both sides
// choose again and set their life handicaps, side 0 first, so side 0 chooses
// the stage: one step right of RANDOM, to stage 0, fixed after side 1 has set
// its life. The second battle then runs on stage 0, whose music on this disc
// begins with member 1285 (the first battle's random stage began with 569).
// Frames (measured): the second battle's fighters move from 2311.
namespace {

std::vector<ks_fix_press> change_walk(void) {
    std::vector<ks_fix_press> p;
    for (const ks_fix_press &k : k_walk)
        if (k.frame < 1540) p.push_back(k);
    const std::vector<ks_fix_press> more = {
        {1540, 0, "start"}, {1560, 0, "a"},  {1580, 0, "down"}, {1600, 0, "a"},     {1800, 0, "a"},
        {1800, 1, "a"},     {1920, 0, "a"},  {1920, 1, "a"},    {1990, 0, "a"},     {2010, 1, "a"},
        {2030, 0, "right"}, {2050, 0, "a"},
    };
    p.insert(p.end(), more.begin(), more.end());
    return p;
}
enum { CHANGE_WALK_FRAMES = 3000, SECOND_FIGHT = 2311, CHANGE_WALK_END = 2900, STAGE_0_MUSIC = 1285 };

// The first stage-music member queued from `from` on, or -1.
int first_stage_music(const std::string &err, int from) {
    for (const ks_e2e_sound_call &c : ks_e2e_sound_calls(err))
        if (c.call == "ADXT_EntryAfs" && c.frame >= (uint32_t)from) return c.file;
    return -1;
}

}  // namespace

TEST(VersusWalk, AfterCharacterChangeInAHandicapVersusTheChooserMovesAndFixesTheStage) {
    walk_dir w("versus_change", change_walk(), CHANGE_WALK_FRAMES);
    ASSERT_NE(w.program, "");
    std::string log_path = w.dir + "/sync.log";
    std::vector<std::string> env =
        walk_env(w.dir, {"KS_SYNC_LOG=" + log_path, "KS_SOUND_DEBUG=1", ks_e2e_rollback_at(CHANGE_WALK_END, 1)});
    ks_run_result r = ks_test_run(w.program, {}, env, RUN_LIMIT_S);
    ks_e2e_expect_rollback_same(r, 1);
    ks_e2e_sync_lines log = ks_e2e_read_sync_log(log_path);
    ks_e2e_expect_moving(log, SECOND_FIGHT, CHANGE_WALK_END - 10);
    EXPECT_EQ(first_stage_music(r.err, SECOND_FIGHT - 10), STAGE_0_MUSIC) << "the second battle is not on stage 0";
}
