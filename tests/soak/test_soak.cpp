// The fight soak on the synthetic disc (soak_match.h): whole matches of
// every ordered pair of fighters, CPU against CPU and seeded random pads
// against the CPU, each to the screen after it within its bounds, a share of
// them played again with rollbacks that must give the same sync hash on
// every frame; the checked versus matches' stored replays, played back
// through the replay page, go through the recorded match's states to the
// same end. A match that stands still is reported with the wait it
// stands in and the seed and number that play it again
// (ks_soak SEED NUMBER 1 1 0 1 in the folder, KS_SOAK_DEBUG for its frames).
//
// The long mode runs as long as its switches say:
//   KS_SOAK_COUNT   matches to play (default: as many as the hours allow)
//   KS_SOAK_HOURS   hours to play for (default: until the count is played)
//   KS_SOAK_SEED    the run's seed (default 1)
//   KS_SOAK_JOBS    runners side by side (default 6)
//   KS_SOAK_CHECK   every n-th match is checked with rollbacks (default 20);
//                   a checked versus match also plays its replay back
//   KS_SOAK_POW     the fighters' attack power on the disc (default: the
//                   battle set's high damage, two hits a round; a low one,
//                   such as 20, makes long rounds with stuns and supers)
// and prints what the game's state showed (matches a second, rounds,
// knock-outs, time-overs, perfects, stuns, throws, supers, the deepest
// rollback, the replays played back, the CPU modes, damage states and
// scenes reached).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>

#include "fixtures/ks_fix_boot_game.h"
#include "soak_table.h"

namespace {

enum { PAIRS = 400 };
#ifdef __SANITIZE_ADDRESS__
// Sanitized, a tenth of the pairs, every fourth match checked.
enum { SAMPLE = 40, SAMPLE_CHECK = 4 };
#else
enum { SAMPLE = PAIRS, SAMPLE_CHECK = 10 };
#endif
enum { SAMPLE_JOBS = 6, SAMPLE_SEED = 1 };

void expect_all_ended(const soak_outcomes &out) {
    for (uint32_t m : out.failed) ADD_FAILURE() << out.lines.at(m);
}

uint32_t env_number(const char *name, uint32_t otherwise) {
    const char *v = getenv(name);
    return v && *v ? (uint32_t)strtoul(v, nullptr, 10) : otherwise;
}

}  // namespace

// The first 400 matches of a seed hold every ordered pair once, the kinds
// taking turns; sanitized, the first 40.
TEST(SoakPlans, FourHundredMatchesHoldEveryPairOnceAndBothKinds) {
    std::set<int> pairs;
    int kinds[2] = {0, 0};
    for (uint32_t i = 0; i < PAIRS; i++) {
        const soak_plan p = soak_plan_of(SAMPLE_SEED, i, SAMPLE_CHECK);
        pairs.insert(p.fighter[0] * 20 + p.fighter[1]);
        kinds[p.kind]++;
        EXPECT_GE(p.difficulty, 0);
        EXPECT_LE(p.difficulty, 7);
        EXPECT_EQ(soak_plan_text(p), soak_plan_text(soak_plan_of(SAMPLE_SEED, i, SAMPLE_CHECK)));
    }
    EXPECT_EQ(pairs.size(), (size_t)PAIRS);
    EXPECT_EQ(kinds[SOAK_CPU], PAIRS / 2);
    EXPECT_EQ(kinds[SOAK_PAD], PAIRS / 2);
}

// Runners side by side never share a replay slot, however many there are:
// the first ten have one each, the others store and play back none.
TEST(SoakPlans, RunnersSideBySideHaveReplaySlotsOfTheirOwn) {
    for (uint32_t jobs : {1u, 6u, 10u, 12u, 15u}) {
        std::set<int> slots;
        uint32_t with_slot = 0;
        for (uint32_t runner = 0; runner < jobs; runner++) {
            // A runner that stopped in a match goes on from a later one.
            const int slot = soak_replay_slot_of(runner, jobs);
            EXPECT_EQ(soak_replay_slot_of(runner + 7 * jobs, jobs), slot);
            if (slot < 0) continue;
            EXPECT_LT(slot, 10);
            EXPECT_TRUE(slots.insert(slot).second) << jobs << " runners share slot " << slot;
            with_slot++;
        }
        EXPECT_EQ(with_slot, jobs < 10 ? jobs : 10u) << jobs;
    }
}

// Every match of the sample ends at the screen after it, every phase within
// its bound, the checked ones come out of their rollbacks the same, and the
// checked versus matches' stored replays play back to the recorded end (a
// playback that does not restore the recorded difficulty parts from the
// recording within a hundred states).
TEST(SoakSample, EveryPairPlaysWholeMatchesToTheScreenAfterThem) {
    soak_folder folder("soak", soak_tables());
    ASSERT_NE(folder.runner, "");
    soak_request q;
    q.seed = SAMPLE_SEED;
    q.count = SAMPLE;
    q.jobs = SAMPLE_JOBS;
    q.check_every = SAMPLE_CHECK;
    soak_outcomes out = soak_play(folder.runner, q);
    expect_all_ended(out);
    printf("soak: %s\n", soak_totals_line(out.totals, out.seconds).c_str());
    EXPECT_EQ(out.totals.matches, (uint64_t)SAMPLE);
    EXPECT_GT(out.totals.knock_outs, 0u);
    EXPECT_EQ(out.totals.checked, (uint64_t)(SAMPLE / SAMPLE_CHECK));
    EXPECT_GT(out.totals.rollbacks, 0u);
    EXPECT_GE(out.totals.deepest, 1);
    EXPECT_LE(out.totals.deepest, (int)SOAK_DEEPEST);
    EXPECT_GT(out.totals.replays, 0u);
}

// On the disc whose knock-back types are zero (the whole-program runs'), a
// fighter hit in the air into a reaction that takes its fall from them
// never comes down, and the match names the wait: the settle waits for the
// fighter standing free, the fighter floats in reaction 17.
TEST(SoakSample, AFlightThatNeverLandsIsNamed) {
    soak_folder folder("soak_float", ks_fix_boot_game_tables());
    ASSERT_NE(folder.runner, "");
    soak_request q;
    q.seed = 1;
    q.first = 4;
    q.count = 1;
    soak_outcomes out = soak_play(folder.runner, q);
    ASSERT_EQ(out.failed.size(), 1u);
    const std::string &line = out.lines[4];
    EXPECT_NE(line.find("stuck in the decision to the next round"), std::string::npos) << line;
    EXPECT_NE(line.find("routine_no {4,1,17,2"), std::string::npos) << line;
    EXPECT_NE(line.find("speed 0,0 acceleration 0,0"), std::string::npos) << line;
}

// On the disc whose air reactions end at their pause point, long before the
// fighter is down, and whose guard postures hold until a lever lets go, at
// attack power 20: a fighter knocked back from a jump whose reaction ended in
// the air stood there for good, and in a guard, which the time-over's settle
// (it takes the levers) never ends, held the match for ever (seed 2026,
// matches 585 and 853, at heights 23 and 69). A knock-back that comes down
// now lands before its end takes it out of the reaction.
TEST(SoakSample, KnockBacksShorterThanTheirFlightLandFirst) {
    soak_folder folder("soak_short", soak_short_reaction_tables(20));
    ASSERT_NE(folder.runner, "");
    for (uint32_t match : {585u, 853u}) {
        soak_request q;
        q.seed = 2026;
        q.first = match;
        q.count = 1;
        soak_outcomes out = soak_play(folder.runner, q);
        expect_all_ended(out);
        EXPECT_EQ(out.totals.matches, 1u) << match;
    }
}

// On the soak's disc the attacks fill the stun and super-art gauges and the
// throw attempts catch: in the long rounds of a low attack power the
// fighters get stunned, start their arts (fighter 0's resurrection among
// them) and throw (with attacks of stun and gain class 0 and attempts
// without a catch box no match of the long soak ever stunned, started an art
// or threw).
TEST(SoakSample, LongRoundsStunThrowAndUseTheArts) {
    soak_folder folder("soak_stuns", soak_long_fight_tables(20));
    ASSERT_NE(folder.runner, "");
    soak_request q;
    q.seed = 7;
    q.count = 12;
    q.jobs = 3;
    soak_outcomes out = soak_play(folder.runner, q);
    expect_all_ended(out);
    printf("soak: %s\n", soak_totals_line(out.totals, out.seconds).c_str());
    EXPECT_EQ(out.totals.matches, 12u);
    EXPECT_GT(out.totals.stuns, 0u);
    EXPECT_GT(out.totals.throws, 0u);
    EXPECT_GT(out.totals.supers, 0u);
}

// The long mode: skipped unless KS_SOAK_COUNT or KS_SOAK_HOURS asks for it.
TEST(SoakLong, PlaysAsLongAsItsSwitchesSay) {
    const uint32_t count = env_number("KS_SOAK_COUNT", 0);
    const char *hours = getenv("KS_SOAK_HOURS");
    if (count == 0 && !(hours && *hours)) GTEST_SKIP() << "set KS_SOAK_COUNT or KS_SOAK_HOURS to run the long soak";
    const uint32_t pow = env_number("KS_SOAK_POW", 0);
    soak_folder folder("soak_long", pow ? soak_long_fight_tables((int)pow) : soak_tables());
    ASSERT_NE(folder.runner, "");
    soak_request q;
    q.seed = env_number("KS_SOAK_SEED", 1);
    q.count = count ? count : 0xFFFFFFFFu;
    q.seconds = hours && *hours ? strtod(hours, nullptr) * 3600 : 0;
    q.jobs = env_number("KS_SOAK_JOBS", 6);
    q.check_every = env_number("KS_SOAK_CHECK", 20);
    soak_outcomes out = soak_play(folder.runner, q);
    printf("soak: seed %u: %s\n", q.seed, soak_totals_line(out.totals, out.seconds).c_str());
    expect_all_ended(out);
}
