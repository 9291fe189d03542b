// The built program along an arcade credit's road on the complete synthetic
// disc, with rounds shortened through the saved options (30 seconds, one
// round won takes a match). Driven by scripted presses: the first fight is
// won by time over with side 0 ahead on vitality, and the winner scene and
// the next-opponent screen lead to a second fight. Driven by a recorded
// input of two pads: a whole credit with a second player joining late,
// through the bonus stage, the continue count, the game over and the name
// entry back to the attract loop, in step with a second run. Whole-state
// rollbacks on the way come out the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_input.h"
#include "fixtures/store_files.h"

namespace {

// A loaded machine runs the software renderer at under 100 frames a second.
enum { RUN_LIMIT_S = 600 };
enum { TIME_LIMIT_S = 30, FRAMES_PER_S = 60 };

std::string imported_program(const std::string &dir) {
    // Fighters whose jumps stay on the ground: a CPU that jumps holds the
    // lever up and stays in place, so the CPU stands while side 0 plays.
    ks_fix_boot_tables t = ks_fix_boot_game_tables();
    t.airborne = false;
    return ks_e2e_imported_program(dir, t);
}

// The program's first run writes the default options; the arcade rounds are
// then cut to the shortest time limit with a single round to win a match,
// against the CPU and against a second player.
// `more` adds further settings to the stored row.
bool short_rounds_saved(const std::string &program, const std::string &dir, const std::string &more = "") {
    ks_run_result r = ks_test_run(program, {}, ks_e2e_env({"KS_ROLLBACK_TEST=10:1"}), RUN_LIMIT_S);
    ks_e2e_expect_clean_end(r);
    std::string db = dir + "/data/save/game.sqlite";
    if (ks_fx_sql_int(db, "SELECT time_limit FROM system") != 99) {
        ADD_FAILURE() << "no default option record written\n" << r.err;
        return false;
    }
    std::string set = "UPDATE system SET time_limit=" + std::to_string((int)TIME_LIMIT_S) + ", battle0=0, battle1=0" + more;
    EXPECT_EQ(ks_fx_sql(db, set.c_str()), 0);
    return ks_fx_sql_int(db, "SELECT time_limit FROM system") == TIME_LIMIT_S;
}

// A fight's stage music streams its parts one after another (the sound
// trace's queued entries); the screens between fights play whole members.
// The spans of frames over which stage music was queued, a pause of more
// than `gap` frames starting a new span.
struct music_span {
    uint32_t from, to;
};
std::vector<music_span> stage_music_spans(const std::string &err, uint32_t gap = 120) {
    std::vector<music_span> spans;
    for (const ks_e2e_sound_call &c : ks_e2e_sound_calls(err)) {
        if (c.call != "ADXT_EntryAfs") continue;
        if (spans.empty() || c.frame > spans.back().to + gap) spans.push_back({c.frame, c.frame});
        else spans.back().to = c.frame;
    }
    return spans;
}

enum { ROLLBACK_FRAMES = 60 };

// Presses by keyboard read (each held six reads): start on the attract loop
// and on the title, ARCADE, the fighter under the cursor, its super art and
// the upper of the first two opponents. In the fight (from about frame 890)
// side 0 walks up to the CPU, who stands, and lands one light attack, which
// takes most but not all of its vitality; then both stand until the time
// runs out.
std::string time_over_presses(void) {
    std::string p = "KS_AUTOPRESS=30:start,150:start,275:a,380:a,471:a,600:a";
    for (int f = 1000; f <= 1300; f += 6) p += "," + std::to_string(f) + ":right";
    return p + ",1310:a";
}

// Frames of the run: the first fight from about 884 (its round from 1083,
// after the entrances) to its time over at about 2913, the winner scene from
// about 3439, the next-opponent screen from about 3715, the second fight
// from about 5006 (its round from 5204).
enum { WINNER_SCENE = 3500, NEXT_OPPONENT = 4300, SECOND_FIGHT = 5300 };

}  // namespace

TEST(ArcadeRoadRun, FightWonByTimeOverLeadsThroughTheWinnerSceneAndNextOpponentToASecondFight) {
    std::string dir = ks_test_temp_dir("arcade_road_time_over");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    ASSERT_TRUE(short_rounds_saved(program, dir));
    std::vector<std::string> programs;
    for (int i = 0; i < 2; i++) {
        programs.push_back(ks_e2e_copied_program(dir, dir + "/copy" + std::to_string(i)));
        ASSERT_NE(programs.back(), "");
    }

    // The road with its music traced and hashes logged, ending with a
    // rollback in the second fight; beside it, rollbacks in the winner
    // scene and in the next-opponent screen.
    std::string log = dir + "/sync.log";
    std::vector<std::string> road_env = {time_over_presses(), "KS_SOUND_DEBUG=1", "KS_SYNC_LOG=" + log,
                                         ks_e2e_rollback_at(SECOND_FIGHT, ROLLBACK_FRAMES)};
    std::vector<ks_run_result> runs = ks_test_run_all({
        {program, {}, ks_e2e_env(road_env), RUN_LIMIT_S},
        {programs[0], {}, ks_e2e_env({time_over_presses(), ks_e2e_rollback_at(WINNER_SCENE, ROLLBACK_FRAMES)}),
         RUN_LIMIT_S},
        {programs[1], {}, ks_e2e_env({time_over_presses(), ks_e2e_rollback_at(NEXT_OPPONENT, ROLLBACK_FRAMES)}),
         RUN_LIMIT_S},
    });
    const char *const what[3] = {"the road, rollback in the second fight", "rollback in the winner scene",
                                 "rollback in the next-opponent screen"};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(what[i]);
        ks_e2e_expect_rollback_same(runs[i], ROLLBACK_FRAMES);
    }
    const ks_run_result &road = runs[0];

    // Two fights: the first ran out its whole time (a knock-out would have
    // ended its music sooner), the second began after the screens between
    // them. Without the win the credit would have ended in the continue
    // countdown, as nobody presses start again.
    std::vector<music_span> fights = stage_music_spans(road.err);
    ASSERT_GE(fights.size(), 2u) << road.err;
    EXPECT_GE(fights[0].to - fights[0].from, (uint32_t)(TIME_LIMIT_S * FRAMES_PER_S))
        << "the first fight ended before its time ran out";
    EXPECT_LT(fights[1].from, (uint32_t)SECOND_FIGHT) << "the second fight started late";
    std::vector<uint32_t> still = ks_e2e_still_frames(log, fights[1].from + 10, SECOND_FIGHT);
    EXPECT_TRUE(still.empty()) << "the second fight's hash stood still on " << still.size() << " frames, first "
                               << still[0];
    ks_test_remove_unless_kept(dir);
}

namespace {

// ---------------------------------------------------------------------------
// A whole credit, two pads by a recorded input.
//
// Player 1 starts an arcade credit and wins the first fight by time over as
// above. In the second fight player 2 joins (start on the second pad): the
// fight gives way to a select of both, the versus screen and a match of the
// two, which the judges give to player 1; player 2's continue count runs out
// meanwhile. Player 1 goes on against the CPU, walks in and keeps pressing
// the light attack in the next two fights, which it wins by knock-out (left
// standing, it is knocked out itself), and plays the bonus stage after the
// third win; the next fight, where player 1 walks in and misses, the judges
// give to the CPU. The loser scene, the continue count, the game over and
// the name entry follow (the ranking the disc starts with is empty, so any
// score enters it), and the attract loop begins again with the maker logo
// and the opening.
//
// Frames (measured; a fight's frame is its round's start, after the
// entrances): the first fight from 1084 to its time over at about 2913, the
// second fight from 4348, player 2's start at 4369, the select of both from
// 4533, the fight of the two from 5201, the third fight from about 9657 to
// its knock-out at about 9774, the fourth from about 12267 to about 12384,
// the bonus stage from 13926 to 17436, the fifth fight from about 18962, its
// loss at about 21582, the continue count from 21858, the game over from
// 22521, the name entry from 23045, the ranking from 24177 (its table
// shown for its whole time), the maker logo's music at 24582 and the
// opening's at 25002.
enum {
    FIRST_FIGHT = 1084, FIRST_HIT = 1356, FIRST_TIME_OVER = 2913, JOIN = 4369, TWO_PLAYER_FIGHT = 5201,
    THIRD_FIGHT = 9657, FOURTH_FIGHT = 12267, BONUS_STAGE_MID = 15491, LAST_FIGHT = 18962, ROAD_END = 25130,
    ROAD_FRAMES = 25230
};

// Side 0 walks up to the other fighter from 43 frames before a fight starts
// to 257 after; with `hit` it presses the light attack from `from` to `to`
// frames after the start, every 8 frames.
void walk_in(std::vector<ks_fix_press> &p, int start, int from, int to) {
    for (int f = start - 43; f <= start + 257; f += 6) p.push_back({f, 0, "right"});
    for (int f = start + from; f <= start + to; f += 8) p.push_back({f, 0, "a"});
}

std::vector<ks_fix_press> credit_presses(void) {
    std::vector<ks_fix_press> p = {
        {30, 0, "start"}, {150, 0, "start"}, {275, 0, "a"},  // the title, ARCADE
        {380, 0, "a"},    {471, 0, "a"},                     // a fighter and its art
        {600, 0, "a"},                                       // the first opponent
        {3901, 0, "a"},                                      // the second opponent
        {JOIN, 1, "start"},                                  // player 2 joins
        {4624, 0, "a"},   {4624, 1, "a"},                    // both choose again
        {4715, 0, "a"},   {4715, 1, "a"},   {4806, 0, "a"}, {4806, 1, "a"},
    };
    walk_in(p, FIRST_FIGHT, 267, 267);    // one hit, most of the CPU's vitality
    walk_in(p, THIRD_FIGHT, 100, 700);    // hits until the knock-out
    walk_in(p, FOURTH_FIGHT, 100, 700);
    walk_in(p, LAST_FIGHT, 40, 140);      // misses only
    return p;
}

// The session recording the program replays, pads 0 and 1 connected; each
// press is held six frames, as the keyboard's scripted presses are.
std::string credit_recording(void) {
    std::vector<ks_fix_press> presses = credit_presses();
    for (ks_fix_press &p : presses) p.hold = 6;
    return ks_fix_input_recording(ROAD_FRAMES, presses);
}

// The program with the short rounds stored, the options saved after a game
// over (so the name entered reaches the stored ranking), and the recording
// beside it.
std::string credit_program(const std::string &dir, std::string *recording) {
    std::string program = imported_program(dir);
    if (program.empty() || !short_rounds_saved(program, dir, ", auto_save=1")) return "";
    *recording = dir + "/credit.input";
    if (ks_fix_write_file(*recording, credit_recording()) != 0) return "";
    return program;
}

std::vector<std::string> credit_env(const std::string &recording, const std::vector<std::string> &extra) {
    return ks_e2e_env({"KS_REPLAY=" + recording}, extra);
}

// What the sound trace says the screens played, in order: "music N" for a
// member started from the disc, "jingle" for one played from memory,
// "stage" for a fight's streamed stage music, "opening" for the opening's
// music.
std::vector<std::string> music_played(const std::string &err) {
    std::vector<std::string> out;
    for (const ks_e2e_sound_call &c : ks_e2e_sound_calls(err)) {
        if (c.call == "ADXT_StartAfs") out.push_back("music " + std::to_string(c.file));
        else if (c.call == "ADXT_StartMem") out.push_back("jingle");
        else if (c.call == "ADXT_StartSeamless") out.push_back("stage");
        else if (c.call == "AIXP") out.push_back("opening");
    }
    return out;
}

// Whether `want` appears in `seen` in order (other entries may lie between).
bool in_order(const std::vector<std::string> &seen, const std::vector<std::string> &want, std::string *missing) {
    size_t w = 0;
    for (const std::string &s : seen)
        if (w < want.size() && s == want[w]) w++;
    if (w < want.size()) *missing = want[w] + " (entry " + std::to_string(w) + ")";
    return w == want.size();
}

}  // namespace

TEST(ArcadeRoadRun, ACreditWithALateJoinerRunsThroughTheBonusStageAndTheGameOverToTheAttractLoopInStep) {
    std::string dir = ks_test_temp_dir("arcade_road_credit");
    std::string recording;
    std::string program = credit_program(dir, &recording);
    ASSERT_NE(program, "");
    // The second run starts from the saves as they were before the first.
    std::string again_program = ks_e2e_copied_program(dir, dir + "/again");
    ASSERT_NE(again_program, "");

    std::string log = dir + "/sync.log";
    std::vector<std::string> env =
        credit_env(recording, {"KS_SOUND_DEBUG=1", "KS_SYNC_LOG=" + log, ks_e2e_rollback_at(ROAD_END, 1)});
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S * 2);
    ks_e2e_expect_clean_end(r);
    EXPECT_NE(r.err.find("input: port 1 joins as player 2"), std::string::npos) << "player 2 never joined";

    // The screens by their music (the members the game's music table gives
    // them on this disc).
    const std::string select = "music 1344", result = "music 1346", bonus = "music 1352", cont = "music 1349",
                      game_over = "music 1350", name_entry = "music 1345", logo = "music 1358";
    std::vector<std::string> want = {
        select,     "jingle", "stage", result,            // the first fight, won
        "stage",    select,   "jingle", "stage", result,  // player 2 joins: the select of both, their fight
        "stage",    result,   "stage",  result,           // two more fights won
        bonus,      "stage",  result,   cont,             // the bonus stage, a lost fight, the continue count
        game_over,  name_entry, logo,   "opening",        // the game over, the name entry, the attract loop
    };
    std::vector<std::string> seen = music_played(r.err);
    std::string missing;
    EXPECT_TRUE(in_order(seen, want, &missing)) << "missing " << missing << "; played: "
                                                << ::testing::PrintToString(seen);
    // Exactly one fight between the bonus stage and the continue count (the
    // count is looked for after the bonus stage, so a road that missed
    // either counts no fight there).
    auto from = std::find(seen.begin(), seen.end(), bonus), to = std::find(from, seen.end(), cont);
    EXPECT_EQ(std::count(from, to, std::string("stage")), 1);
    // The name entered heads the stored ranking, with the credit's score.
    std::string db = dir + "/data/save/game.sqlite";
    EXPECT_GT(ks_fx_sql_int(db, "SELECT score FROM rank WHERE idx=0"), 0);
    std::string name = ks_fx_sql_text(db, "SELECT hex(name) FROM rank WHERE idx=0");
    EXPECT_TRUE(name.size() == 6 && name != "000000") << "name " << name;

    // A second run of the same recording against every frame's hash.
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(log);
    ASSERT_GT(lines.size(), (size_t)ROAD_END - 100);
    uint32_t listed = ROAD_END - lines[0].first;
    std::string sync_test = ks_e2e_sync_test(dir, lines, listed);
    ASSERT_NE(sync_test, "");
    std::vector<std::string> again = credit_env(recording, {sync_test, ks_e2e_rollback_at(ROAD_END + 1, 1)});
    ks_run_result second = ks_test_run(again_program, {}, again, RUN_LIMIT_S * 2);
    ks_e2e_expect_clean_end(second);
    ks_e2e_expect_in_step(second, listed);
    ks_test_remove_unless_kept(dir);
}

// Rollbacks inside the credit's fights: at the first round's start, over the
// first hit (its sparks alive), over the first time over, at the start of
// the two players' fight and in the bonus stage with its objects moving.
TEST(ArcadeRoadRun, RollbacksInsideTheCreditsFightsComeOutTheSame) {
    std::string dir = ks_test_temp_dir("arcade_road_rollbacks");
    std::string recording;
    std::string program = credit_program(dir, &recording);
    ASSERT_NE(program, "");
    const int at[] = {FIRST_FIGHT - 7, FIRST_HIT - 5, FIRST_TIME_OVER - 8, TWO_PLAYER_FIGHT - 7, BONUS_STAGE_MID};
    const int n = (int)(sizeof at / sizeof at[0]);
    std::vector<ks_test_program> rollbacks;
    for (int i = 0; i < n; i++) {
        std::string copy = i == 0 ? program : ks_e2e_copied_program(dir, dir + "/copy" + std::to_string(i));
        ASSERT_NE(copy, "");
        rollbacks.push_back(
            {copy, {}, credit_env(recording, {ks_e2e_rollback_at(at[i], ROLLBACK_FRAMES)}), RUN_LIMIT_S * 2});
    }
    std::vector<ks_run_result> runs = ks_test_run_all(rollbacks);
    for (int i = 0; i < n; i++) {
        SCOPED_TRACE("rollback at frame " + std::to_string(at[i]));
        ks_e2e_expect_rollback_same(runs[i], ROLLBACK_FRAMES);
    }
    ks_test_remove_unless_kept(dir);
}

// The page history's rollbacks of 8 frames every 7 over the credit's first
// fight: 900 frames from the round's start over the hit, and 900 from just
// before the time over through the bonus count into the winner scene.
TEST(ArcadeRoadRun, HistoryRollbacksAcrossTheFirstFightComeOutTheSame) {
    std::string dir = ks_test_temp_dir("arcade_road_history");
    std::string recording;
    std::string program = credit_program(dir, &recording);
    ASSERT_NE(program, "");
    std::string other = ks_e2e_copied_program(dir, dir + "/copy");
    ASSERT_NE(other, "");
    const int from[2] = {FIRST_FIGHT - 7, FIRST_TIME_OVER - 8};
    std::vector<ks_run_result> runs = ks_test_run_all({
        {program, {}, credit_env(recording, {ks_e2e_history_from(from[0])}), RUN_LIMIT_S * 2},
        {other, {}, credit_env(recording, {ks_e2e_history_from(from[1])}), RUN_LIMIT_S * 2},
    });
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE("history from frame " + std::to_string(from[i]));
        ks_e2e_expect_history_same(runs[i]);
    }
    ks_test_remove_unless_kept(dir);
}
