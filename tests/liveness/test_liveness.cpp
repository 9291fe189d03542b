// Liveness of the game on the synthetic disc: every fighter as the player
// on each side against every fighter as its first arcade opponent, the
// entrances over and the round begun within LIVE_ENTRANCE_BOUND frames of
// the fight's first frame; and versus with every pair, both sides human,
// from the select to the versus result. The runner (ks_liveness) plays the
// real game headless and unpaced; a case that stands still is reported with
// the wait it stands in, a case that stops the program with its stop line.
// Each group of the table runs in four lists, one runner each, side by side.
#include <gtest/gtest.h>

#include "fixtures/ks_fix_boot_game.h"
#include "live_cases.h"
#include "live_table.h"

namespace {

// A group of the table: arcade with the player on one side, or versus. Its
// cases run in four lists side by side, five fighters (of the player, or of
// side 0 in versus) to a list.
struct group {
    live_mode mode;
    int side;
};
enum { GROUP_LISTS = 4, FIGHTERS_PER_LIST = 5 };

std::vector<std::vector<std::string>> group_lists(const group &g) {
    std::vector<std::vector<std::string>> lists(GROUP_LISTS);
    for (int p = 0; p < 20; p++)
        for (int o = 0; o < 20; o++)
            lists[(size_t)(p / FIGHTERS_PER_LIST)].push_back(
                g.mode == LIVE_VERSUS
                    ? "versus/" + std::to_string(p) + "/" + std::to_string(o)
                    : "arcade/" + std::to_string(g.side) + "/" + std::to_string(p) + "/" + std::to_string(o));
    return lists;
}

std::string group_name(const ::testing::TestParamInfo<group> &info) {
    return info.param.mode == LIVE_VERSUS ? "Versus" : "ArcadeSide" + std::to_string(info.param.side);
}

class LivenessTable : public ::testing::TestWithParam<group> {};

}  // namespace

// Every case of the group ends: in arcade the round begins within the bound
// after the fight's first frame; in versus the match reaches the result.
TEST_P(LivenessTable, EveryPairEndsItsEntranceAndReachesItsGoal) {
    live_folder folder("liveness", ks_fix_boot_game_tables());
    ASSERT_NE(folder.runner, "");
    std::vector<std::vector<std::string>> lists = group_lists(GetParam());
    outcomes out = run_lists(folder.runner, lists);
    for (const std::vector<std::string> &list : lists)
        for (const std::string &c : list) {
            const outcome &o = out[c];
            EXPECT_TRUE(o.ended) << o.line;
            EXPECT_LE(o.entrance, (uint32_t)LIVE_ENTRANCE_BOUND) << o.line;
        }
}

INSTANTIATE_TEST_SUITE_P(Groups, LivenessTable,
                         ::testing::Values(group{LIVE_ARCADE, 0}, group{LIVE_ARCADE, 1}, group{LIVE_VERSUS, 0}),
                         group_name);
