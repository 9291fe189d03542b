// The fight's HUD texts: the round call, the centre messages, the round-mark
// flash, the challenger banner and the bonus result cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff08.h"
#include "eff14.h"
#include "eff56.h"
#include "eff81.h"
#include "eff84.h"
#include "eff92.h"
#include "effb2.h"
#include "hud_fakes.h"

namespace {

// The numbers follow the names: B starts at 110 and each later letter adds ten, so I6 is 180 + 6
// and L5 is 210 + 5.
enum { ID_B2 = 112, ID_B3 = 113, ID_B9 = 119, ID_I6 = 186, ID_L5 = 215 };

// rfind with position 0 can match only at the start of a line, so this counts log lines by prefix.
// ef_calls keeps growing until a test clears it.
int count_calls(const std::string &prefix) {
    return (int)std::count_if(ef_calls.begin(), ef_calls.end(),
                              [&](const std::string &s) { return s.rfind(prefix, 0) == 0; });
}
// Compares the whole log line, so "sound 13" is not satisfied by "sound 139".
bool called(const std::string &line) { return std::find(ef_calls.begin(), ef_calls.end(), line) != ef_calls.end(); }

// Returns the lowest slot in use with this id, or null. The pointer is to the pool slot itself, so
// once the work is freed it still points there and a test has to look at the pool again.
WORK *find_work(s16 id) {
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i)->be_flag && EFFECT_SLOT(i)->id == id) return EFFECT_SLOT(i);
    return nullptr;
}

// One battle frame of the round call: list 3, then list 4.
void call_frame() {
    hf_pass(3);
    hf_pass(4);
}

// One round call: the battle setting, round and random value going in, and the sound it must ask
// for.
struct RoundCase {
    u8 battle_number;
    u8 round;
    int random;
    // A round that is not final must also ask for the next number, so 128 needs 129 as well; a
    // final one asks for 138 without 139.
    int voice;
    bool final_round;
};

class RoundCall : public ::testing::TestWithParam<RoundCase> {};

// Runs one call from its creation until its controller leaves the pool, counting how often
// Next_Step is raised on the way.
TEST_P(RoundCall, PlaysTheVoiceAndHandsTheFightOverOnce) {
    const RoundCase c = GetParam();
    hf_reset();
    hf_battle_number = c.battle_number;
    Round_num = c.round;
    ef_random = {c.random};
    ASSERT_EQ(0, effect_B2_init());
    EXPECT_TRUE(called("appoint 3"));
    // The layer stands at x 256 during the call, which is the 256 added in the position checks of
    // the next test.
    EXPECT_EQ(256, bg_w.bgw[3].position_x);
    int next_step_frame = -1, sets = 0;
    WORK *b2 = find_work(ID_B2);
    ASSERT_NE(nullptr, b2);
    // The call ends by freeing its own controller. The limit of 400 keeps a stuck call from
    // hanging the test; the pool count after the loop then fails.
    for (int f = 0; f < 400 && find_work(ID_B2); f++) {
        // Read before the frame, because the pass may change the state: 9 is thus the state that
        // raised Next_Step, not the one after it.
        s16 state = b2->routine_no[0];
        call_frame();
        if (Next_Step && next_step_frame < 0) {
            next_step_frame = f;
            sets++;
            EXPECT_EQ(9, state);
            // Cleared so that a second raise can be seen; it would bring sets to 2.
            Next_Step = 0;
        } else if (Next_Step) {
            sets++;
        }
    }
    EXPECT_EQ(1, sets);
    EXPECT_EQ(0, hf_count(ID_B2) + hf_count(ID_B3) + hf_count(ID_B9) + hf_count(ID_I6) + hf_count(ID_L5));
    EXPECT_TRUE(called("sound " + std::to_string(c.voice)));
    if (c.final_round) {
        EXPECT_FALSE(called("sound 139"));
    } else {
        EXPECT_TRUE(called("sound " + std::to_string(c.voice + 1)));
    }
}

// The final cases are those whose round is twice the battle number: 2 for 1, and 4 for 2. The
// others expect 128 + 2 x round, so round 3 gives 134, whatever the random value.
INSTANTIATE_TEST_SUITE_P(Voices, RoundCall,
                         ::testing::Values(RoundCase{1, 2, 0, 138, true}, RoundCase{1, 0, 0, 128, false},
                                           RoundCase{1, 1, 1, 130, false}, RoundCase{2, 2, 6, 132, false},
                                           RoundCase{3, 3, 7, 134, false}, RoundCase{2, 4, 3, 138, true},
                                           RoundCase{0, 2, 2, 132, false}));

// With the battle number at 1, round 1 is an ordinary round and round 2 the final one, so the two
// halves differ only in Round_num.
TEST(RoundCallHud, FinalRoundShowsTheFinalSignAndRoundNumbersOtherwise) {
    hf_reset();
    hf_battle_number = 1;
    Round_num = 1;
    effect_B2_init();
    for (int f = 0; f < 6; f++) call_frame();
    WORK *b9 = find_work(ID_B9);
    ASSERT_NE(nullptr, b9);
    EXPECT_EQ(3, b9->char_index);
    EXPECT_EQ(112 + 256, b9->xyz[0].disp.pos);
    EXPECT_TRUE(called("anim 0 3") || b9->char_index == 3);

    // Empties the pool, so the searches below cannot find a sign left by the first call.
    hf_reset();
    hf_battle_number = 1;
    Round_num = 2;
    effect_B2_init();
    for (int f = 0; f < 6; f++) call_frame();
    b9 = find_work(ID_B9);
    ASSERT_NE(nullptr, b9);
    EXPECT_EQ(2, b9->char_index);
    EXPECT_EQ(80 + 256, b9->xyz[0].disp.pos);
    WORK *b3 = find_work(ID_B3);
    ASSERT_NE(nullptr, b3);
    // 96 pixels left of the layer's x.
    EXPECT_EQ(256 - 96, b3->xyz[0].disp.pos);
}

TEST(RoundCallHud, ColourCycleOfTheCallToFight) {
    hf_reset();
    effect_B2_init();
    WORK *b2 = find_work(ID_B2);
    std::vector<s16> cols;
    // Stops at state 8; only passes that begin in state 7 are recorded, including the one that
    // moves on to 8.
    for (int f = 0; f < 400 && b2->routine_no[0] != 8; f++) {
        bool in7 = b2->routine_no[0] == 7;
        call_frame();
        if (in7) cols.push_back(b2->extra_col);
    }
    // The first pass of the state sets no colour; 17 changes; 7 passes more.
    ASSERT_EQ(1u + 17u + 7u, cols.size());
    EXPECT_EQ(0, cols[0]);
    // The 17 changes fill entries 1 to 17, starting at offset 7 and ending at offset 0; entries 18
    // to 24 repeat the last colour.
    EXPECT_EQ(0x2000 + 82 + 7, cols[1]);
    EXPECT_EQ(0x2000 + 82 + 0, cols[17]);
    EXPECT_EQ(cols[17], cols.back());
    WORK *l5 = find_work(ID_L5);
    ASSERT_NE(nullptr, l5);
    EXPECT_EQ(b2->extra_col, l5->extra_col);
}

TEST(RoundCallHud, ChallengerHoldsTheCallAndNeverStartsTheFight) {
    hf_reset();
    effect_B2_init();
    for (int f = 0; f < 20; f++) call_frame();
    // Shows that the sign exists before the break, so the count of 0 after it means it was
    // removed.
    ASSERT_EQ(1, hf_count(ID_B3));
    Break_Into = 1;
    call_frame();
    WORK *b2 = find_work(ID_B2);
    ASSERT_NE(nullptr, b2);
    EXPECT_EQ(100, b2->routine_no[0]);
    EXPECT_EQ(0, hf_count(ID_B3));
    // State 100 has no time limit of its own within these 50 frames: the call waits for Break_Into
    // to drop.
    for (int f = 0; f < 50; f++) call_frame();
    EXPECT_EQ(100, b2->routine_no[0]);
    Break_Into = 0;
    for (int f = 0; f < 3; f++) call_frame();
    EXPECT_EQ(0, hf_count(ID_B2) + hf_count(ID_B9) + hf_count(ID_I6) + hf_count(ID_L5));
    // The works have gone without handing the fight over, unlike a call that runs to its end.
    EXPECT_EQ(0, Next_Step);
}

TEST(RoundCallHud, FullPoolIsReportedSoTheCallIsAskedAgain) {
    hf_reset();
    // pull_effect_work gives -1 once no slot is left, so this fills the pool.
    while (pull_effect_work(0) != -1) {
    }
    EXPECT_EQ(-1, effect_B2_init());
    hf_reset();
    // Room for the controller alone: it gives its slot back.
    for (int i = 0; i < 127; i++) pull_effect_work(0);
    // With 127 of the 128 slots taken the controller gets the last one and its next work finds
    // none. Init must then fail as a whole, leaving no controller behind.
    EXPECT_EQ(-1, effect_B2_init());
    EXPECT_EQ(0, hf_count(ID_B2));

    // The call to fight refused by a full pool: the call waits in its state 4
    // and makes it on the first pass with room, so the fight still starts.
    hf_reset();
    ASSERT_EQ(0, effect_B2_init());
    WORK *b2 = find_work(ID_B2);
    for (int f = 0; f < 100 && b2->routine_no[0] != 4; f++) call_frame();
    ASSERT_EQ(4, b2->routine_no[0]);
    // The indexes are kept so that one slot can be handed back later.
    std::vector<s16> held;
    for (s16 ix; (ix = pull_effect_work(0)) != -1;) held.push_back(ix);
    for (int f = 0; f < 20; f++) call_frame();
    EXPECT_EQ(4, b2->routine_no[0]);
    EXPECT_EQ(0, hf_count(ID_L5));
    // Exactly one slot becomes free, enough for the one work that state 4 is waiting to create;
    // the same pass moves on to state 5.
    push_effect_work(EFFECT_SLOT(held.back()));
    call_frame();
    EXPECT_EQ(1, hf_count(ID_L5));
    EXPECT_EQ(5, b2->routine_no[0]);
    for (int f = 0; f < 400 && !Next_Step; f++) call_frame();
    EXPECT_NE(0, Next_Step);
    Next_Step = 0;
}

// ---- Centre messages --------------------------------------------------------

struct MessageCase {
    u8 index;
    bool car;
    int pause;
    int kind;
    // Index into Message_Suicide, the flag that removes the message.
    int cls;
    int wait;
};

class CentreMessage : public ::testing::TestWithParam<MessageCase> {};

// Follows one request through the controller: the pause, the message work it creates, the wait,
// and the kill flag that removes that work.
TEST_P(CentreMessage, PausesShowsAndKillsByClass) {
    const MessageCase c = GetParam();
    hf_reset();
    if (c.car) {
        Bonus_Game_Flag = 20;
        bg_w.stage = 20;
    }
    ASSERT_EQ(0, effect_84_init());
    // The controller gets one pass of its own before the request is posted.
    hf_pass(4);
    message_index = c.index;
    request_message = c.index == 0 ? 1 : 2;
    hf_pass(4); // takes the request
    hf_pass(4); // puts the message up
    EXPECT_EQ(c.pause, Game_pause);
    WORK *m = find_work(56);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(c.kind, m->type);
    EXPECT_EQ(c.cls, m->old_rno[0]);
    int passes = 0;
    // The controller clears request_message when the wait is over; the limit ends the loop if it
    // never does.
    while (request_message != 0 && passes < 200) {
        hf_pass(4);
        passes++;
    }
    EXPECT_EQ(c.wait, passes); // the passes after the one that put it up
    EXPECT_EQ(1, Message_Suicide[c.cls]);
    for (int k = 0; k < 4; k++)
        if (k != c.cls) {
            // Flags of the other classes stay clear, so messages of those classes would be left
            // standing.
            EXPECT_EQ(0, Message_Suicide[k]) << k;
        }
    EXPECT_EQ(1, count_calls("dead_voice"));
    EXPECT_EQ(0, Game_pause);
    // The message acts on its kill flag one pass later and frees itself, while the controller
    // stays for the next request.
    hf_pass(4);
    EXPECT_EQ(0, hf_count(56));
    EXPECT_EQ(1, hf_count(84));
}

// Index 2 appears twice to show the wait going from 50 to 90 with the car stage; index 9 gives the
// same kind and class as index 4.
INSTANTIATE_TEST_SUITE_P(Indexes, CentreMessage,
                         ::testing::Values(MessageCase{0, false, 1, 0, 0, 90}, MessageCase{2, false, 1, 2, 0, 50},
                                           MessageCase{2, true, 1, 2, 0, 90}, MessageCase{3, false, 0, 3, 3, 50},
                                           MessageCase{4, false, 0, 4, 2, 50}, MessageCase{9, false, 0, 4, 2, 50}));

// The car bonus stage's longer wait for message 2 needs both the car bonus
// flag and the car stage.
TEST(CentreMessageHud, TheCarStagesLongWaitNeedsItsFlagAndItsStage) {
    struct {
        s8 flag, stage;
        int wait;
    } cases[] = {{20, 20, 90}, {20, 3, 50}, {0, 20, 50}, {21, 20, 50}};
    for (auto c : cases) {
        hf_reset();
        Bonus_Game_Flag = c.flag;
        bg_w.stage = c.stage;
        ASSERT_EQ(0, effect_84_init());
        hf_pass(4);
        message_index = 2;
        request_message = 2;
        hf_pass(4);
        hf_pass(4);
        int passes = 0;
        while (request_message != 0 && passes < 200) {
            hf_pass(4);
            passes++;
        }
        // The casts print the s8 values as numbers instead of characters.
        EXPECT_EQ(c.wait, passes) << (int)c.flag << " " << (int)c.stage;
        Bonus_Game_Flag = 0;
        bg_w.stage = 0;
    }
}

TEST(CentreMessageHud, ColourCycleThenPlainUntilKilled) {
    hf_reset();
    effect_56_init(3, 3);
    std::vector<int> cols;
    for (int p = 0; p < 40; p++) {
        // Cleared on each pass, so the single line left is this pass's drawing, whose last number
        // is the colour.
        ef_calls.clear();
        hf_pass(4);
        ASSERT_EQ(1u, ef_calls.size());
        cols.push_back(std::stoi(ef_calls[0].substr(ef_calls[0].rfind(' ') + 1)));
        EXPECT_EQ("ci 3", ef_calls[0].substr(0, 4));
    }
    // Two passes of 21, then 11 steps of two passes each, make 24. Step 10 is 20 (10 % 4 = 2), and
    // the remaining 16 passes stay at 20.
    std::vector<int> want{21, 21};
    const int steps[4] = {22, 21, 20, 21};
    for (int k = 0; k < 11; k++) want.insert(want.end(), 2, steps[k % 4]);
    while (want.size() < cols.size()) want.push_back(20);
    EXPECT_EQ(want, cols);
    // A flag of another class must not touch this message, which was created with class 3.
    Message_Suicide[0] = 1;
    hf_pass(4);
    EXPECT_EQ(1, hf_count(56));
    Message_Suicide[3] = 1;
    hf_pass(4);
    EXPECT_EQ(0, hf_count(56));
}

TEST(CentreMessageHud, NamesFromKindSevenAndKillFlagZeroEndsTheController) {
    hf_reset();
    // Kinds from 7 up draw a name, numbered from 0: 19 - 7 = 12, in the first colour of the cycle.
    effect_56_init(7 + 12, 0);
    hf_pass(4);
    EXPECT_TRUE(called("nw 12 21"));
    effect_84_init();
    Suicide[0] = 1;
    hf_pass(4);
    EXPECT_EQ(0, hf_count(84));
}

// ---- Round-mark flash -------------------------------------------------------

TEST(RoundMark, DrawsSevenTimesThenTheHudTakesTheMark) {
    hf_reset();
    win_type[1][2] = 3;
    ASSERT_EQ(0, effect_92_init(1, 2));
    // The sync copy is made at creation, whereas flash_win_type receives the mark only when the
    // flash has ended.
    EXPECT_EQ(3, sync_win_type[1][2]);
    std::vector<int> drawn;
    int pass = 0;
    for (; pass < 60 && hf_count(92); pass++) {
        ef_calls.clear();
        hf_pass(4);
        if (!ef_calls.empty()) {
            EXPECT_EQ("sqput 31 4 7 0 6 26 2 1 2", ef_calls[0]);
            drawn.push_back(pass);
        }
        if (hf_count(92)) {
            EXPECT_EQ(0, flash_win_type[1][2]) << pass;
        }
    }
    // Six drawings four passes apart, then the last after a gap of five.
    EXPECT_EQ((std::vector<int>{1, 5, 9, 13, 17, 21, 26}), drawn);
    EXPECT_EQ(28, pass); // freed on its 28th pass, the 27th after the first
    EXPECT_EQ(3, flash_win_type[1][2]);
}

// ---- Challenger banner ------------------------------------------------------

TEST(ChallengerBanner, SlidesInHoldsAndLeaves) {
    hf_reset();
    bg_w.bgw[1].position_x = 600;
    bg_w.bgw[1].position_y = 40;
    bg_w.bgw[1].wxy[0].disp.pos = 600;
    base_y_pos = 10;
    ASSERT_EQ(0, effect_81_init(30));
    EXPECT_EQ(1, Appear_VREM);
    WORK *w = find_work(81);
    std::vector<s16> xs;
    for (int p = 0; p < 400 && hf_count(81); p++) {
        hf_pass(4);
        // Hidden passes are left out, so xs[0] is the first place at which the banner is seen.
        if (w->disp_flag) xs.push_back(w->xyz[0].disp.pos);
    }
    EXPECT_EQ(0, hf_count(81));
    ASSERT_GT(xs.size(), 45u);
    // Shown on the 30th pass at the layer's x - 416, moved on the next.
    EXPECT_EQ(600 - 416, xs[0]);
    EXPECT_EQ(600 - 416 + 14, xs[1]);
    auto first_stop = std::find(xs.begin(), xs.end(), 600 - 16);
    ASSERT_NE(xs.end(), first_stop);
    int held = (int)std::count(xs.begin(), xs.end(), 600 - 16);
    // The pass that arrives at the stop, then 39 more without moving.
    EXPECT_EQ(1 + 39, held);
    EXPECT_GT(xs.back() - 600, 432 - 40);
    // The last place shown is also the furthest right, so the banner leaves on the side opposite
    // to the one it came from.
    EXPECT_EQ(xs.back(), *std::max_element(xs.begin(), xs.end()));
}

// The banner's place on each pass, with a stop (EXE_flag) or a pause held
// over passes [from, from + 10); -1 while it is not shown, -2 once freed.
static std::vector<int> banner_path(int from, int by_stop) {
    hf_reset();
    bg_w.bgw[1].position_x = 600;
    bg_w.bgw[1].position_y = 40;
    bg_w.bgw[1].wxy[0].disp.pos = 600;
    effect_81_init(30);
    WORK *w = find_work(81);
    std::vector<int> path;
    for (int p = 0; p < 200; p++) {
        // A start of 1000 lies past the 200 passes, which gives the undisturbed course.
        bool held = p >= from && p < from + 10;
        EXE_flag = held && by_stop;
        Game_pause = held && !by_stop;
        hf_pass(4);
        // Held passes are not recorded, so a held run gives 190 entries that must match the plain
        // course one for one. The pool is asked first because w still points at the slot after the
        // banner is freed.
        if (!held) path.push_back(!hf_count(81) ? -2 : w->disp_flag ? w->xyz[0].disp.pos : -1);
    }
    EXE_flag = 0;
    Game_pause = 0;
    return path;
}

// Held before it shows, while sliding in, while holding or while leaving,
// the banner takes up its course where it stopped.
TEST(ChallengerBanner, AStopOrAPauseHoldsItWhereverItIs) {
    std::vector<int> plain = banner_path(1000, 0);
    // Waiting to pass 28, sliding in on pass 33, in place on pass 50, leaving
    // by pass 88.
    ASSERT_EQ(-1, plain[28]);
    ASSERT_EQ(600 - 416, plain[29]);
    ASSERT_GT(plain[33], 600 - 416);
    ASSERT_LT(plain[33], 600 - 16);
    ASSERT_EQ(600 - 16, plain[50]);
    ASSERT_GT(plain[88], 600 - 16);
    ASSERT_GT(plain[88], 0);
    for (int from : {5, 33, 50, 87})
        for (int by_stop = 0; by_stop < 2; by_stop++) {
            std::vector<int> held = banner_path(from, by_stop);
            // Cuts the 200 plain entries to the 190 of the held run, as vectors of different
            // lengths never compare equal.
            plain.resize(held.size());
            EXPECT_EQ(plain, held) << from << " " << by_stop;
            plain = banner_path(1000, 0);
        }
}

// ---- Bonus result cells -----------------------------------------------------

TEST(BonusResult, KillBitSevenFreesAtOnceAndDrawsNothing) {
    hf_reset();
    Suicide[5] = (s8)0x80;
    // Both inits report 0 here even though no work stays in the pool.
    EXPECT_EQ(0, effect_08_init(7, 0, 1, 15, 0));
    EXPECT_EQ(0, effect_14_init(0, 35, 11, 15));
    EXPECT_EQ(0, hf_count(8) + hf_count(14));
    EXPECT_EQ(0, count_calls("opc") + count_calls("digits"));
}

TEST(BonusResult, FlashesOnlyForAGoodResult) {
    for (int good = 0; good < 2; good++) {
        hf_reset();
        PB_Status = good ? 2 : 0;
        Disp_Score_Buff[1] = 12300;
        // Set beforehand so that the 0 expected below proves the init cleared it.
        Disp_Bonus_Contents = 1;
        effect_08_init(6, 0, -5, 26, 1);
        effect_14_init(1, 35, 15, 26);
        EXPECT_EQ(0, Disp_Bonus_Contents);
        // No pass has run yet: the inits draw once themselves.
        EXPECT_TRUE(called("opc 6 0 -5 26"));
        EXPECT_TRUE(called("digits 12300 35 15 26"));
        // Unlike bit 7, this value leaves the works alive; they must go on drawing for the 40
        // passes below.
        Suicide[5] = 1;
        std::vector<std::string> seen;
        for (int p = 0; p < 40; p++) {
            ef_calls.clear();
            hf_pass(4);
            seen.push_back(ef_calls[0]);
        }
        if (good) {
            EXPECT_EQ("opc 6 0 -5 26", seen[0]);
            EXPECT_EQ("opc 6 0 -5 26", seen[1]);
            // A good result alternates its last argument between 26 and 30, and settles on 26 by
            // the last pass.
            EXPECT_EQ("opc 6 0 -5 30", seen[3]);
            EXPECT_EQ("opc 6 0 -5 26", seen.back());
        } else {
            for (auto &s : seen) EXPECT_EQ("opc 6 0 -5 26", s);
        }
    }
}

// Each score number draws its own value: the counted score, the second
// count's perfect and the first count's, side by side.
TEST(BonusResult, EachScoreNumberDrawsItsOwnValue) {
    hf_reset();
    // Three different values, so a number reading the wrong entry shows up. The first count's
    // perfect is the last entry and the second count's the middle one.
    const u32 values[BONUS_NUMBERS] = {24000, 20000, 30000};
    memcpy(Disp_Score_Buff, values, sizeof values);
    effect_14_init(BONUS_NUM_SCORE, 35, 11, 15);
    effect_14_init(BONUS_NUM_PERFECT_1, 35, 15, 15);
    effect_14_init(BONUS_NUM_PERFECT_2, 35, 19, 26);
    EXPECT_TRUE(called("digits 24000 35 11 15"));
    EXPECT_TRUE(called("digits 30000 35 15 15"));
    EXPECT_TRUE(called("digits 20000 35 19 26"));
}

} // namespace
