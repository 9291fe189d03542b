// The arcade ladder's rules: the candidate pool, the tables of a credit and of
// a continue (exhaustively over every fighter and every random position), the
// choice between the plates, the next opponent and the bonus stages.
#include <gtest/gtest.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "cmb_win.h"
#include "eff79.h"
#include "host/ks_input.h"
#include "ladder_fakes.h"
#include "sel_pl.h"

namespace {

// Googletest calls SetUp once per test, so a test that loops over cases has to call fakes_reset()
// (or SetUp) again itself, or the records of one case leak into the next.
struct Ladder : ::testing::Test {
    void SetUp() override { fakes_reset(); }
};

// Returns the pool in buffer order, with 255 as the mark of an empty place. The reset wipes
// Break_Com too, so a test that needs beaten fighters can't use this helper and fills the buffer
// by hand.
std::vector<int> pool_of(int own) {
    fakes_reset();
    My_char[0] = (u8)own;
    memset(Candidate_Buff, 255, sizeof Candidate_Buff);
    Setup_Candidate_Buff(0);
    std::vector<int> out;
    for (u8 c : Candidate_Buff)
        if (c != 255) out.push_back(c);
    return out;
}

// Both ends are included and the result ascends, so comparing it with pool_of also pins the order
// of the pool.
std::vector<int> range_without(int from, int to, std::set<int> left_out) {
    std::vector<int> out;
    for (int f = from; f <= to; f++)
        if (!left_out.count(f)) out.push_back(f);
    return out;
}

TEST_F(Ladder, TablesHoldTheirInvariants) {
    for (int f = 0; f < 20; f++) {
        EXPECT_NE(Middle_Class_Boss_Data[f], f) << "own rival " << f;
        EXPECT_LT(Middle_Class_Boss_Data[f], 20);
        EXPECT_NE(Middle_Class_Boss_Data[f], 17) << "the challenger is no rival";
        for (int k = 0; k < 2; k++) EXPECT_LE(Boss_Speech_Data[f][k], 1);
    }
    // The counts 3 + 3 + 2 add up to eight entries, which is what the index masked with 7 in
    // ComArtsKeptDrawnOrFixedForTheBoss can reach.
    int arts[3] = {};
    for (u8 a : Arts_Rnd_Data) arts[a]++;
    EXPECT_EQ(arts[0], 3);
    EXPECT_EQ(arts[1], 3);
    EXPECT_EQ(arts[2], 2);
    for (u8 v : Voice_EM_Random_Data) {
        EXPECT_GE(v, 147);
        EXPECT_LE(v, 151);
    }
    EXPECT_EQ(std::vector<int>(EM_Select_Voice_Data, EM_Select_Voice_Data + 4), (std::vector<int>{162, 163, 164, 162}));
    // Columns 0 and 1 are a button's normal colour and its stand-by when the opponent wears the
    // first; columns 2 and 3 are the same pair for the extra colours. A pair must differ, or a
    // clash would have nothing to switch to. Button 16, for instance, gives 0, or 3 on a clash,
    // and 7 with the extra colours.
    for (const PL_COLOR_ROW &row : PL_Color_Button_Data) {
        EXPECT_LE(row.colour[0], 6);
        EXPECT_LE(row.colour[1], 6);
        EXPECT_GE(row.colour[2], 7);
        EXPECT_LE(row.colour[3], 12);
        EXPECT_NE(row.colour[0], row.colour[1]) << row.button;
        EXPECT_NE(row.colour[2], row.colour[3]) << row.button;
    }
    EXPECT_EQ(PL_Color_Button_Data[6].button, 0) << "the last row answers any other button";
}

TEST_F(Ladder, PoolLeavesOutOwnChallengerRivalAndTheFinalBoss) {
    EXPECT_EQ(pool_of(0), range_without(2, 19, {13, 17}));
    // Fighter 17 is its own challenger, so one exclusion fewer applies: 1 to 19 without 14 and 17
    // leaves 17 fighters. The pool stops at 16, which is why 19 is missing here although no rule
    // names it.
    EXPECT_EQ(pool_of(17), range_without(1, 18, {14, 17, 19}));
    EXPECT_EQ(pool_of(3), range_without(1, 19, {3, 10, 17}));
}

TEST_F(Ladder, PoolDropsBeatenFighters) {
    My_char[0] = 5;
    // Fighter 5 starts with 16 candidates, 1 to 19 without 5, 17 and its rival 18. Taking out 1
    // and 19 leaves 14, and the places they free stay at 255.
    Break_Com[0][1] = 1;
    Break_Com[0][19] = 1;
    memset(Candidate_Buff, 255, sizeof Candidate_Buff);
    Setup_Candidate_Buff(0);
    std::vector<int> got;
    for (u8 c : Candidate_Buff)
        if (c != 255) got.push_back(c);
    EXPECT_EQ(got, range_without(2, 18, {5, 18, 17}));
}

// The fighters that may fill slot ix of a table drawn with ok_zorvek.
bool allowed_in_slot(int c, int ix, int ok_zorvek) {
    // Slots count from 0, so ix > 3 means the fifth match or later and ix > 5 leaves just slots 6
    // and 7. Fighter 13 is the one whose limit depends on the draw: a 0 opens the early slots,
    // another value holds it back like the group above.
    if (c == 2 || c == 6 || c == 8 || c == 11) return ix > 3;
    if (c == 13) return ok_zorvek == 0 || ix > 3;
    if (c == 14) return ix > 5;
    return true;
}

// Checks slots first..7 of side 0's table against the pool of its fighter
// and the rules; `beaten` are out of the pool.
void expect_slots_valid(int first, int ok_zorvek, const std::set<int> &beaten, const std::string &where) {
    int own = My_char[0];
    std::set<int> pool;
    // This rebuilds the pool independently of Setup_Candidate_Buff. Beaten fighters are skipped
    // before the cap of 16 is counted, so they make room for later ones: fighter 17 normally loses
    // 19 to the cap, but gets it back once one of the others is beaten.
    for (int f : range_without(own == 0 ? 2 : 1, 19, {own, 17, Middle_Class_Boss_Data[own]})) {
        if (!beaten.count(f) && pool.size() < 16) pool.insert(f);
    }
    std::set<int> seen;
    for (int ix = first; ix < 8; ix++) {
        for (int r = 0; r < 2; r++) {
            int c = EM_Candidate[0][r][ix];
            // A failed ASSERT leaves this helper but not the test that called it, so the loops go
            // on. The where text is what tells which combination failed.
            ASSERT_TRUE(pool.count(c)) << where << " slot " << ix << " row " << r << " fighter " << c;
            // The set is shared by both rows and all checked slots, so a fighter may stand on one
            // plate of the table at most.
            ASSERT_TRUE(seen.insert(c).second) << where << " fighter " << c << " twice";
            ASSERT_TRUE(allowed_in_slot(c, ix, ok_zorvek)) << where << " fighter " << c << " in slot " << ix;
        }
    }
    ASSERT_EQ(EM_Candidate[0][0][8], Middle_Class_Boss_Data[own]) << where;
    ASSERT_EQ(EM_Candidate[0][1][8], Middle_Class_Boss_Data[own]) << where;
    // A new table has 8 slots of 2 plates, exactly the 16 places of a full pool. After a continue
    // there are fewer open places than that, so the drawn fighters can be a mere part of the pool.
    if (first == 0) {
        ASSERT_EQ(seen, pool) << where << ": a new table holds the whole pool";
    }
}

// Foretells the next random_16() without advancing it. The index steps before it reads and wraps
// at 64, so 63 leads to entry 0. Callers must pass the index saved before the draw under test,
// because drawing moves Random_ix16.
int next_random_16_at(int ix16) { return random_tbl_16[(ix16 + 1) & 63]; }

TEST_F(Ladder, EveryNewCreditTableFollowsTheRules) {
    int zorvek_early = 0;
    for (int own = 0; own < 20; own++) {
        for (int ix16 = 0; ix16 < 64; ix16++) {
            fakes_reset();
            My_char[0] = (u8)own;
            Random_ix16 = (s16)ix16;
            Check_Same_CPU(0);
            std::string where = "own " + std::to_string(own) + " ix16 " + std::to_string(ix16);
            int ok_zorvek = next_random_16_at(ix16);
            expect_slots_valid(0, ok_zorvek, {}, where);
            // Fighter 0 is the final boss for the others, and meets fighter 1 in its own last
            // match.
            int boss = own == 0 ? 1 : 0;
            ASSERT_EQ(EM_Candidate[0][0][9], boss) << where;
            ASSERT_EQ(EM_Candidate[0][1][9], boss) << where;
            // Counts fighter 13 in slots 0 to 3 over all tables. Without it the rule for a draw of
            // 0 could pass even if that case never came up.
            for (int ix = 0; ix < 4; ix++)
                for (int r = 0; r < 2; r++) zorvek_early += EM_Candidate[0][r][ix] == 13;
            // Every draw ends: at most two randoms a draw plus ok_zorvek.
            ASSERT_LE((Random_ix16 - ix16 + 64) % 64, 33) << where;
        }
    }
    EXPECT_GT(zorvek_early, 0) << "the draw of 0 lets fighter 13 into the early slots";
}

TEST_F(Ladder, ContinueWithAnotherFighterRedrawsOpenSlotsWithoutTheBeaten) {
    for (int own = 0; own < 20; own++) {
        for (int ix16 = 0; ix16 < 64; ix16++) {
            // Zero wins redraws the whole table; eight wins leaves no open slot, so then just the
            // new fighter's rival in slot 8 is checked.
            for (int won = 0; won <= 8; won++) {
                for (int next = 0; next < 20; next++) {
                    if (next == own) continue;
                    fakes_reset();
                    My_char[0] = (u8)own;
                    Random_ix16 = (s16)ix16;
                    Check_Same_CPU(0);
                    u8 before[2][10];
                    memcpy(before, EM_Candidate[0], sizeof before);
                    std::set<int> beaten;
                    for (int k = 0; k < won; k++) {
                        // The beaten opponent alternates between the plates: upper in slot 0,
                        // lower in slot 1, and so on. The fighter on the other plate of a won slot
                        // was not met, so it may be drawn again.
                        int f = EM_Candidate[0][k & 1][k];
                        Break_Com[0][f] = 1;
                        EM_History[0][k] = (u8)f;
                        beaten.insert(f);
                    }
                    VS_Index[0] = (s16)won;
                    Last_My_char[0] = (s8)own;
                    My_char[0] = (u8)next;
                    // Building the first table has already used up draws, so the index must be
                    // taken here, right before the redraw, for ok_zorvek to be foretold correctly.
                    int ix16_now = Random_ix16;
                    Initialize_EM_Candidate(0);
                    std::string where = "own " + std::to_string(own) + " ix16 " + std::to_string(ix16) + " won " +
                                        std::to_string(won) + " next " + std::to_string(next);
                    for (int k = 0; k < won; k++)
                        for (int r = 0; r < 2; r++) ASSERT_EQ(EM_Candidate[0][r][k], before[r][k]) << where;
                    expect_slots_valid(won, next_random_16_at(ix16_now), beaten, where);
                    // A credit begun with fighter 0 has 1 in slot 9, and a continue with fighter 5
                    // leaves that 1 standing. Setup_EM_List writes the right boss when the choice
                    // is offered.
                    ASSERT_EQ(EM_Candidate[0][0][9], before[0][9]) << where << ": slot 9 waits for the screen";
                }
            }
        }
    }
}

TEST_F(Ladder, ContinueWithTheSameFighterOrPastTheRivalKeepsTheTable) {
    // With 0 and 3 wins the fighter stays 7, which alone keeps the table. With 9 wins the last
    // fighter is 4, so there it is the win count that must stop the redraw.
    for (int vs : {0, 3, 9}) {
        fakes_reset();
        My_char[0] = 7;
        Check_Same_CPU(0);
        u8 before[2][10];
        memcpy(before, EM_Candidate[0], sizeof before);
        VS_Index[0] = (s16)vs;
        Last_My_char[0] = vs == 9 ? 4 : 7;
        s16 ix16 = Random_ix16;
        Initialize_EM_Candidate(0);
        EXPECT_EQ(memcmp(before, EM_Candidate[0], sizeof before), 0) << vs;
        EXPECT_EQ(Random_ix16, ix16) << "no draw";
    }
}

// --- The choice -----------------------------------------------------------

struct Choice : Ladder {
    // The order matters: the table is drawn for My_char, and Setup_EM_List then copies
    // Last_Selected_EM into the cursor. Clearing g_calls last leaves the tests with the sounds of
    // their own presses.
    void SetUp() override {
        Ladder::SetUp();
        My_char[0] = 3;
        Check_Same_CPU(0);
        Last_Selected_EM[0] = 1;
        Setup_EM_List(0);
        ID = 0;
        g_calls.clear();
    }
};

TEST_F(Choice, OfferFillsTheListAndRefreshesTheBoss) {
    VS_Index[0] = 4;
    // The 7 is a wrong boss planted on purpose, so the test can tell a refreshed slot 9 from one
    // left alone.
    EM_Candidate[0][0][9] = EM_Candidate[0][1][9] = 7;
    My_char[0] = 0;
    Last_Selected_EM[0] = 2;
    Moving_Plate[0] = 1;
    Sel_EM_Complete[0] = 1;
    Setup_EM_List(0);
    EXPECT_EQ(EM_List[0][0], EM_Candidate[0][0][4]);
    EXPECT_EQ(EM_List[0][1], EM_Candidate[0][1][4]);
    EXPECT_EQ(EM_Candidate[0][0][9], 1);
    EXPECT_EQ(EM_Candidate[0][1][9], 1);
    EXPECT_EQ(Temporary_EM[0], 2);
    EXPECT_EQ(Moving_Plate[0], 0);
    EXPECT_EQ(Sel_EM_Complete[0], 0);
}

TEST_F(Choice, DownAndUpInOneFramePlaySoundTwiceAndEndOnTheUpperPlate) {
    // Bit 1 is up and bit 2 is down. The cursor starts on the upper plate, where up alone does
    // nothing, so two sounds prove that down is handled before up within the call.
    Sel_CPU_Sub(0, 3);
    EXPECT_EQ(fake_sounds(), (std::vector<int>{96, 96}));
    EXPECT_EQ(Temporary_EM[0], 1);
    EXPECT_EQ(Moving_Plate[0], 1);
    EXPECT_EQ(Moving_Plate_Counter[0], 2);
    EXPECT_EQ(Sel_EM_Complete[0], 0);
}

// From the lower plate: up moves to the upper one (one sound, the move
// started); down on it does nothing, the button included.
TEST_F(Choice, UpFromTheLowerPlateMovesAndDownOnItDoesNothing) {
    struct Case {
        u16 sw;
        std::vector<int> sounds;
        s8 plate;
        s8 moving;
    } cases[] = {{1, {96}, 1, 1}, {2 | 0x10, {}, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sw);
        SetUp();
        // SetUp leaves the cursor on plate 1. It has to be moved through Last_Selected_EM and a
        // second Setup_EM_List, which also clears the plate state.
        Last_Selected_EM[0] = 2;
        Setup_EM_List(0);
        g_calls.clear();
        Sel_CPU_Sub(0, c.sw);
        EXPECT_EQ(fake_sounds(), c.sounds);
        EXPECT_EQ(Temporary_EM[0], c.plate);
        EXPECT_EQ(Moving_Plate[0], c.moving);
        if (c.moving) {
            EXPECT_EQ(Moving_Plate_Counter[0], 2);
        }
        EXPECT_EQ(Sel_EM_Complete[0], 0);
    }
}

TEST_F(Choice, MovesWaitForThePlatesAndPressesTowardTheCursorDoNothing) {
    Player_id = 1;
    COM_id = 0;
    // The fixture draws a table for side 0 alone, so side 1 borrows it. Side 1's move sound is 97
    // where side 0's is 96.
    memcpy(EM_Candidate[1], EM_Candidate[0], sizeof EM_Candidate[1]);
    Last_Selected_EM[1] = 1;
    Setup_EM_List(1);
    Sel_CPU_Sub(1, 1 | 0x10);  // up on the upper plate, with a button
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Sel_EM_Complete[1], 0) << "the press toward the cursor ends the frame";
    Sel_CPU_Sub(1, 2);
    EXPECT_EQ(fake_sounds(), (std::vector<int>{97}));
    EXPECT_EQ(Temporary_EM[1], 2);
    Sel_CPU_Sub(1, 0x10);
    EXPECT_EQ(Sel_EM_Complete[1], 0) << "no choice while the plates move";
    // Stands in for the screen objects, which report the end of the move by clearing this flag;
    // until then a button is ignored.
    Moving_Plate[1] = 0;
    Sel_CPU_Sub(1, 0x10);
    EXPECT_EQ(Sel_EM_Complete[1], 1);
    EXPECT_EQ(EM_id, (s8)EM_List[1][1]);
    EXPECT_EQ(Last_Selected_EM[1], 2);
}

TEST_F(Choice, ConfirmationTakesThePlatePlaysTheCallsAndStopsTheTimer) {
    ID = 1;
    Random_ix16 = 5;
    Sel_CPU_Sub(0, 0x200);
    EXPECT_EQ(Sel_EM_Complete[0], 1);
    EXPECT_EQ(EM_id, (s8)EM_List[0][0]);
    EXPECT_EQ(My_char[1], EM_List[0][0]);
    EXPECT_EQ(Time_Stop, 2);
    // One random is drawn for the voice. The index steps from 5 to 6 before the read, hence entry
    // 6.
    EXPECT_EQ(fake_sounds(), (std::vector<int>{99, Voice_EM_Random_Data[random_tbl_16[6]]}));
    EXPECT_EQ(Last_Selected_EM[0], 1);
    g_calls.clear();
    Sel_CPU_Sub(0, 0x200);
    EXPECT_TRUE(g_calls.empty()) << "nothing once confirmed";
}

TEST_F(Choice, ACursorNeverSetConfirmsTheUpperPlate) {
    EM_List[0][0] = 5;
    EM_List[0][1] = 6;
    Temporary_EM[0] = 0;
    Sel_CPU_Sub(0, 0x200);
    EXPECT_EQ(Sel_EM_Complete[0], 1);
    EXPECT_EQ(EM_id, 5);
    EXPECT_EQ(Last_Selected_EM[0], 0) << "the cursor is kept as it was";
}

TEST_F(Choice, RivalBossAndTimeOverConfirmOnTheFirstFrame) {
    struct Case {
        s16 vs;
        s8 time_over;
        bool sound;
    } cases[] = {{8, 0, false}, {9, 0, false}, {2, 1, true}};
    for (const Case &c : cases) {
        SetUp();
        VS_Index[0] = c.vs;
        Time_Over = c.time_over;
        Temporary_EM[0] = 2;
        Setup_EM_List(0);
        // Setup_EM_List has just reset the cursor to Last_Selected_EM, which is 1, so the lower
        // plate must be set again. With no switch pressed, the confirmation can come from the win
        // count or the time alone.
        Temporary_EM[0] = 2;
        Sel_CPU_Sub(0, 0);
        EXPECT_EQ(Sel_EM_Complete[0], 1) << c.vs;
        EXPECT_EQ(EM_id, (s8)EM_List[0][1]) << c.vs;
        EXPECT_EQ(!fake_sounds().empty(), c.sound) << c.vs;
    }
}

// --- The next opponent ----------------------------------------------------

TEST_F(Ladder, NextFighterStageArtAndColour) {
    // The stage is the opponent's number with two exceptions: 17 takes the 9 put into
    // VREM_Country, and 1 met by fighter 0 takes stage 0. An opponent beaten before changes the
    // colour button from 16 to 1024.
    struct Case {
        const char *name;
        u8 own;
        s8 em;
        s8 stock;
        bool beaten;
        int stage;
        s16 button;
    } cases[] = {
        {"challenger", 4, 17, 2, false, 9, 16},
        {"fighter 0 against 1", 0, 1, 0, false, 0, 16},
        {"regular", 5, 12, 1, false, 12, 16},
        {"beaten before", 5, 12, 1, true, 12, 1024},
    };
    for (const Case &c : cases) {
        fakes_reset();
        VREM_Country = 9;
        My_char[0] = c.own;
        EM_id = c.em;
        Stock_Com_Arts[0] = c.stock;
        Break_Com[0][c.em] = c.beaten;
        // Nonzero values are planted here and in bg_w.area so that the clearing by
        // Setup_Next_Fighter shows.
        paring_counter[1] = 3;
        paring_bonus_r[1] = 2;
        bg_w.area = 4;
        Setup_Next_Fighter();
        EXPECT_EQ(My_char[1], (u8)c.em) << c.name;
        EXPECT_EQ(Battle_Country, c.stage) << c.name;
        EXPECT_EQ(bg_w.stage, c.stage) << c.name;
        EXPECT_EQ(bg_w.area, 0) << c.name;
        EXPECT_EQ(fake_calls_of("Push_LDREQ_Queue_BG"),
                  std::vector<std::string>{"Push_LDREQ_Queue_BG " + std::to_string(c.stage)})
            << c.name;
        EXPECT_EQ(Com_Color_Shot, c.button) << c.name;
        EXPECT_EQ(paring_counter[1], 0);
        EXPECT_EQ(paring_bonus_r[1], 0);
        EXPECT_EQ(Super_Arts[1], c.stock) << c.name;
    }
}

TEST_F(Ladder, ComArtsKeptDrawnOrFixedForTheBoss) {
    for (int ix16 = 0; ix16 < 64; ix16++) {
        fakes_reset();
        Random_ix16 = (s16)ix16;
        EM_id = 4;
        // A stock of -1 asks for a new draw; 0 to 2 is an art already drawn and is used again, as
        // the cases of the test above show.
        Stock_Com_Arts[0] = -1;
        Setup_Com_Arts();
        int expect = Arts_Rnd_Data[random_tbl_16[(ix16 + 1) & 63] & 7];
        EXPECT_EQ(Super_Arts[1], expect);
        EXPECT_EQ(Stock_Com_Arts[0], expect) << "kept for the credit's next opponents";
    }
    EM_id = 0;
    // For opponent 0 the art is fixed at 1, and it replaces even a valid stock of 2.
    Stock_Com_Arts[0] = 2;
    Setup_Com_Arts();
    EXPECT_EQ(Super_Arts[1], 1);
    EXPECT_EQ(Stock_Com_Arts[0], 1);
}

// --- Colours --------------------------------------------------------------

TEST_F(Ladder, ColourByButtonClashAndExtraColours) {
    // A clash needs the same fighter, a finished choice and the same colour: button 16 gives 0,
    // becomes 3 against colour 0, but stays 0 against colour 4. The word 592 is 16 + 64 + 512, a
    // press of three buttons together with a colour of its own. Fighter 0 has just colours 0 and
    // 1, and a clash swaps them.
    struct Case {
        const char *name;
        u8 fighter;
        u16 sw;
        bool other_human_same;  // the other side is a human who chose the same fighter
        s8 opp;
        bool extra;             // unlocked and 0x8000 held
        s8 expect;
    } cases[] = {
        {"16", 5, 16, false, 0, false, 0},       {"32", 5, 32, false, 0, false, 1},
        {"64", 5, 64, false, 0, false, 2},       {"256", 5, 256, false, 0, false, 3},
        {"512", 5, 512, false, 0, false, 4},     {"592", 5, 592, false, 0, false, 6},
        {"other", 5, 1024, false, 0, false, 5},  {"16 clash", 5, 16, true, 0, false, 3},
        {"16 same fighter, other colour", 5, 16, true, 4, false, 0},
        {"256 clash", 5, 256, true, 3, false, 0}, {"592 clash", 5, 592, true, 6, false, 0},
        {"other clash", 5, 1024, true, 5, false, 2},
        {"16 extra", 5, 16, false, 0, true, 7},  {"512 extra", 5, 512, false, 0, true, 11},
        {"other extra", 5, 1, false, 0, true, 12}, {"32 extra clash", 5, 32, true, 8, true, 11},
        {"256 extra clash", 5, 256, true, 10, true, 7},
        {"fighter 0, 32", 0, 32, false, 0, false, 0}, {"fighter 0, 32 clash", 0, 32, true, 0, false, 1},
        {"fighter 0, 512", 0, 512, false, 1, false, 1}, {"fighter 0, 512 clash", 0, 512, true, 1, false, 0},
        {"fighter 0 ignores extra", 0, 16, false, 0, true, 0},
    };
    for (const Case &c : cases) {
        fakes_reset();
        // Both sides hold the same fighter in all cases; Sel_PL_Complete decides whether the other
        // side's colour counts yet.
        My_char[0] = My_char[1] = c.fighter;
        plw[1].wu.operator_ = 1;
        Sel_PL_Complete[1] = c.other_human_same ? 1 : 0;
        Player_Color[1] = c.opp;
        save_w[1].PL_Color[0][c.fighter] = c.extra;
        p1sw_0 = c.extra ? 0x8000 : 0;
        EXPECT_EQ(Setup_PL_Color(0, c.sw), c.expect) << c.name;
        EXPECT_EQ(Player_Color[0], c.expect) << c.name;
    }
}

TEST_F(Ladder, ExtraColourNeedsBothTheUnlockAndTheHeldBitOfItsOwnSide) {
    My_char[1] = 6;
    save_w[1].PL_Color[1][6] = 1;
    p1sw_0 = 0x8000;
    EXPECT_EQ(Setup_PL_Color(1, 16), 0) << "side 1 reads its own switch word";
    p2sw_0 = 0x8000;
    EXPECT_EQ(Setup_PL_Color(1, 16), 7);
    // The switch is still held here, so the fall from 7 back to 0 comes from the missing unlock
    // alone.
    save_w[1].PL_Color[1][6] = 0;
    EXPECT_EQ(Setup_PL_Color(1, 16), 0);
}

TEST_F(Ladder, NoClashAgainstACpuSide) {
    My_char[0] = My_char[1] = 5;
    plw[0].wu.operator_ = 0;
    Sel_PL_Complete[0] = 1;
    Player_Color[0] = 0;
    // Against a human this would be the "16 clash" case and give 3; with operator_ at 0 the colour
    // stays 0.
    EXPECT_EQ(Setup_PL_Color(1, 16), 0);
}

// --- Bonus stages and the speech ------------------------------------------

TEST_F(Ladder, BonusStageDueAfterTheThirdAndSixthWin) {
    // A bonus record is 0 when open, 1 when entered and -128 when completed, so an entered but
    // unfinished stage is offered again. From six wins on the second stage alone counts: at 8 wins
    // with the second completed nothing is due, although the first is still open.
    struct Case {
        const char *name;
        s8 sw;
        s16 vs;
        s8 done0, done1;
        int expect;
    } cases[] = {
        {"switch off", 0, 3, 0, 0, 0},      {"v 2", 1, 2, 0, 0, 0},
        {"v 3, first open", 1, 3, 0, 0, 20}, {"v 5, first entered", 1, 5, 1, 0, 20},
        {"v 5, first completed", 1, 5, -128, 0, 0}, {"v 6", 1, 6, 0, 0, 21},
        {"v 8, second completed", 1, 8, 0, -128, 0},
    };
    for (const Case &c : cases) {
        fakes_reset();
        Operator_Status[0] = 0;  // the human plays side 1
        Operator_Status[1] = 1;
        save_w[1].extra_option.contents[0][5] = c.sw;
        VS_Index[1] = c.vs;
        Completion_Bonus[1][0] = c.done0;
        Completion_Bonus[1][1] = c.done1;
        My_char[1] = 9;
        My_char[0] = 3;
        // The leftover 7 shows that Bonus_Type is written as 0 when no stage is due.
        Bonus_Type = 7;
        s32 got = Check_Bonus_Stage();
        EXPECT_EQ(got, c.expect ? 1 : 0) << c.name;
        EXPECT_EQ(Bonus_Type, c.expect) << c.name;
        // By now Check_Bonus_Stage has marked the stage as entered, and the answer must still be
        // the same.
        EXPECT_EQ(Check_Bonus_Type(), c.expect) << c.name;
        if (!c.expect) {
            EXPECT_TRUE(g_calls.empty()) << c.name;
            EXPECT_EQ(My_char[0], 3) << c.name;
            continue;
        }
        EXPECT_EQ(Player_id, 1);
        EXPECT_EQ(bg_w.stage, c.expect) << c.name;
        // The opponent's side is loaded with the human's own fighter for stage 20 and with fighter
        // 12 for stage 21.
        EXPECT_EQ(My_char[0], c.expect == 20 ? 9 : 12) << c.name;
        EXPECT_EQ(Completion_Bonus[1][c.expect - 20], 1) << c.name;
        EXPECT_EQ(g_calls, (std::vector<std::string>{"Push_LDREQ_Queue_Player 0 " + std::to_string(My_char[0]),
                                                     "Push_LDREQ_Queue_BG " + std::to_string(c.expect)}))
            << c.name;
    }
}

TEST_F(Ladder, SpeechBeforeRivalAndBossOnlyOnce) {
    struct Case {
        u8 own;
        s16 vs;
        u8 shown;
        int expect;
    } cases[] = {{0, 8, 0, 0}, {0, 9, 0, 1}, {1, 8, 0, 1}, {1, 8, 1, 0}, {13, 9, 3, 0}, {14, 9, 0, 0}};
    for (const Case &c : cases) {
        fakes_reset();
        My_char[0] = c.own;
        VS_Index[0] = c.vs;
        // Eight wins is the rival and nine the final boss, so vs - 8 picks entry 0 or 1. Fighter 1
        // gets its rival's speech while the entry is 0 and no longer once it is 1; fighter 0 has
        // none before its rival but one before the boss.
        Introduce_Boss[0][c.vs - 8] = c.shown;
        EXPECT_EQ(Check_EM_Speech(), c.expect) << (int)c.own << " " << c.vs;
    }
}

}  // namespace
