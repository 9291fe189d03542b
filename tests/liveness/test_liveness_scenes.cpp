// Liveness of the screens after a fight on the synthetic disc (the scene
// cases of live_scenes.h): every fighter's win and lose scenes after a
// knock-out, a time over and the judges, and the next screen after them
// (the winner's, the next opponent, the next fight; the loser's, the
// continue, the game over, the attract loop); the rematch after a continue;
// every later fight of the arcade road; both bonus stages to the fight
// after them; every fighter's ending, the credits and the game over after
// them; the special challenger's call to its fight. Each step of a case has
// its bound (live_scenes.h); a case that stands still is reported with the
// wait it stands in, a case that stops the program with its stop line. Each
// kind of case is a test of its own, its cases run in lists side by side.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "fixtures/ks_fix_boot_game.h"
#include "live_table.h"

namespace {

enum { FIGHTERS = 20, LISTS_PER_GROUP = 4 };

std::string spelled(const char *kind, int side, int player, int opponent) {
    return std::string(kind) + "/" + std::to_string(side) + "/" + std::to_string(player) + "/" +
           std::to_string(opponent);
}

// The last opponent of the ladder: fighter 0, or fighter 1 for fighter 0.
int last_opponent(int player) { return player == 0 ? 1 : 0; }

// The win scenes whose pose, objects or movement a random draw chooses: the
// draws that choose each of them (fighter 5's two companions, fighter 6's
// runners and the one it waits for in its stand, fighter 7's vanishing pose, fighter 9's leap away, fighter 13's
// dash, fighter 17's walks up and away, fighter 18's crowd and its jump
// back), and fighter 9 on its own stage.
const char *const k_drawn_wins[] = {
    "win/0/5/3/r0",  "win/0/5/3/r4",  "win/0/6/3/r0",  "win/0/6/3/r3",  "win/0/6/3/r4",
    "win/0/6/3/r5",  "win/0/6/3/r7",  "win/0/7/3/r2",  "win/0/9/3/r4",  "win/0/9/9",     "win/0/13/3/r0",
    "win/0/17/3/r0", "win/0/17/3/r1", "win/0/17/3/r2", "win/0/17/3/r3", "win/0/18/3/r0",
    "win/0/18/3/r2",
};

struct kind {
    const char *name;
    std::vector<std::string> (*cases)(void);
};

std::vector<std::string> win_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) c.push_back(spelled("win", 0, f, (f + 1) % FIGHTERS));
    for (const char *w : k_drawn_wins) c.push_back(w);
    return c;
}

std::vector<std::string> lose_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) c.push_back(spelled("lose", 1, f, (f + 3) % FIGHTERS));
    return c;
}

// The rematch after a continue, every fighter on both sides.
std::vector<std::string> continue_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) {
        c.push_back(spelled("continue", 1, f, (f + 5) % FIGHTERS));
        c.push_back(spelled("continue", 0, f, (f + 3) % FIGHTERS));
    }
    return c;
}

// Every fighter's fights at ladder positions 1 to 9, against the opponents
// the next-opponent screen gives; a few on side 1.
enum { LADDER_POSITIONS = 9 };
std::vector<std::string> road_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++)
        for (int n = 1; n <= LADDER_POSITIONS; n++)
            c.push_back(spelled("road", 0, f, (f + 1) % FIGHTERS) + "/" + std::to_string(n));
    for (int f : {4, 13})
        for (int n : {2, 8, 9}) c.push_back(spelled("road", 1, f, (f + 2) % FIGHTERS) + "/" + std::to_string(n));
    return c;
}

std::vector<std::string> judges_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) c.push_back(spelled("judges", 0, f, (f + 7) % FIGHTERS));
    return c;
}

std::vector<std::string> car_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) c.push_back(spelled("car", 0, f, (f + 1) % FIGHTERS));
    for (int f : {2, 11}) c.push_back(spelled("car", 1, f, 5) + "/stand");
    return c;
}

std::vector<std::string> ball_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) c.push_back(spelled("ball", 0, f, (f + 1) % FIGHTERS));
    c.push_back(spelled("ball", 1, 12, 4));
    return c;
}

std::vector<std::string> ending_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) c.push_back(spelled("ending", 0, f, last_opponent(f)));
    for (int f : {7, 19}) c.push_back(spelled("ending", 1, f, last_opponent(f)));
    return c;
}

std::vector<std::string> challenger_cases(void) {
    std::vector<std::string> c;
    for (int f = 0; f < FIGHTERS; f++) c.push_back(spelled("challenger", f % 2, f, (f + 9) % FIGHTERS));
    return c;
}

// The cases in lists that each hold one group (the player's side), spread
// over LISTS_PER_GROUP lists a group.
std::vector<std::vector<std::string>> lists_of(const std::vector<std::string> &cases) {
    std::vector<std::vector<std::string>> lists(2 * LISTS_PER_GROUP);
    size_t next[2] = {0, 0};
    for (const std::string &c : cases) {
        const int side = c[c.find('/') + 1] == '1' ? 1 : 0;
        lists[(size_t)side * LISTS_PER_GROUP + next[side]++ % LISTS_PER_GROUP].push_back(c);
    }
    std::vector<std::vector<std::string>> used;
    for (auto &l : lists)
        if (!l.empty()) used.push_back(l);
    return used;
}

class LivenessScenes : public ::testing::TestWithParam<kind> {};

std::string kind_name(const ::testing::TestParamInfo<kind> &info) { return info.param.name; }

}  // namespace

// Every case of the kind ends: each of its steps reaches its goal within its
// bound.
TEST_P(LivenessScenes, EveryCaseReachesTheScreenAfterIt) {
    live_folder folder("liveness_scenes", ks_fix_boot_game_tables());
    ASSERT_NE(folder.runner, "");
    const std::vector<std::string> cases = GetParam().cases();
    outcomes out = run_lists(folder.runner, lists_of(cases));
    for (const std::string &c : cases) EXPECT_TRUE(out[c].ended) << out[c].line;
}

INSTANTIATE_TEST_SUITE_P(Kinds, LivenessScenes,
                         ::testing::Values(kind{"Win", win_cases}, kind{"Lose", lose_cases},
                                           kind{"Continue", continue_cases}, kind{"Road", road_cases},
                                           kind{"Judges", judges_cases}, kind{"Car", car_cases},
                                           kind{"Ball", ball_cases}, kind{"Ending", ending_cases},
                                           kind{"Challenger", challenger_cases}),
                         kind_name);

// Without the throw its stage waits for, the ball stage's thrower stands
// still after its jump, and the case names the wait: the stage's step and
// what the thrower's step waits for.
TEST(LivenessScenesHarness, ABallStageWithoutTheThrowNamesTheThrowersWait) {
    ks_fix_boot_tables t = ks_fix_boot_game_tables();
    t.bonus_throw = false;
    live_folder folder("liveness_no_throw", t);
    ASSERT_NE(folder.runner, "");
    outcomes out = run_cases(folder.runner, {"ball/0/1/2"});
    const outcome &o = out["ball/0/1/2"];
    EXPECT_FALSE(o.ended) << o.line;
    for (const char *want : {"stuck in the bonus stage's play to its end",
                             "the thrower (side 1, fighter 12) in stage step {1,3} entry 0 waits for the thrower's "
                             "throw cue (frame type 20)"})
        EXPECT_NE(o.line.find(want), std::string::npos) << o.line;
}

