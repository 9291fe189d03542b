// The ranking name entry: the wheel, its hold repeat, accept, delete and end,
// the time limits, the cut, the refused names and the finish flash, driven by
// pad words frame by frame.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "ENDING.h"
#include "Entry.h"
#include "RANKING.h"
#include "host/ks_input.h"
#include "n_input.h"
#include "rank_fakes.h"

namespace {

const u16 LEFT = 0x0004, RIGHT = 0x0008, BUTTON = 0x0010;

// A..Z, digits, blank; other codes as '?'.
std::string name_of(int p) {
    std::string s;
    for (int i = 0; i < 3; i++) {
        u8 c = rank_name_w[p][i];
        if (c >= 10 && c <= 35) s += (char)('A' + c - 10);
        else if (c <= 9) s += (char)('0' + c);
        else if (c == 46) s += ' ';
        else s += '?';
    }
    return s;
}

// No entry under way and no ranking row held; side `side` holds row 1.
static void clear_name_entries(int side) {
    rank_fakes_reset();
    memset(name_wk, 0, sizeof name_wk);
    memset(Name_00, 0, sizeof Name_00);
    memset(Name_Input_f, 0, sizeof Name_Input_f);
    memset(rank_name_w, 0, sizeof rank_name_w);
    memset(Rank_In, -1, sizeof Rank_In);
    Rank_In[side][0] = 1;
}

class NameEntry : public ::testing::Test {
protected:
    u16 held = 0;
    int frames = 0;
    s32 done = 0;

    void SetUp() override {
        clear_name_entries(0);
        held = 0;
        frames = 0;
        done = 0;
        // The set-up call and the first step, then input.
        frame(0);
        frame(0);
    }
    // One frame of player 1 with `sw` held.
    void frame(u16 sw) {
        p1sw_1 = held;
        p1sw_0 = held = sw;
        g_letters.clear();
        done = Name_Input(0);
        frames++;
    }
    void tap(u16 sw) {
        frame(sw);
        frame(0);
    }
    // Turns the wheel right to `pos` and accepts, then waits out the pause.
    void enter(int pos) {
        while (name_wk[0].code[name_wk[0].index] != pos) tap(RIGHT);
        tap(BUTTON);
        for (int i = 0; i < 12; i++) frame(0);
    }
    // Runs idle frames until the entry reports its end; answers the count.
    int finish(int limit = 4000) {
        for (int i = 0; i < limit && !done; i++) frame(0);
        return done;
    }
    // The letter drawn in a slot this frame ("colour position").
    std::string drawn(int slot) {
        for (const std::string &l : g_letters)
            if (l.rfind("0 " + std::to_string(slot) + " ", 0) == 0) return l.substr(4);
        return "";
    }
};

TEST_F(NameEntry, ButtonAtOnceGivesTheDefaultName) {
    EXPECT_EQ(name_wk[0].code[0], NAME_END);
    tap(BUTTON);
    EXPECT_TRUE(finish());
    EXPECT_EQ(name_of(0), "MOR");
    EXPECT_EQ(end_no_cut, 0);
}

// The entry holds the ending's skip from its set-up until it reports its
// end, and then lets go of its own hold only: a scene of the ending that
// refuses the skip at that moment still refuses it.
TEST_F(NameEntry, HoldsTheEndingsSkipUntilItsEnd) {
    for (s8 scene_hold : {0, 1}) {
        SCOPED_TRACE(scene_hold);
        clear_name_entries(0);
        EXPECT_EQ(name_entry_runs(), 0);
        SetUp();
        EXPECT_EQ(name_entry_runs(), 1);
        EXPECT_EQ(end_no_cut, 1);
        end_scene_no_cut = scene_hold;
        tap(BUTTON);
        EXPECT_TRUE(finish());
        EXPECT_EQ(name_entry_runs(), 0);
        EXPECT_EQ(end_no_cut, scene_hold);
    }
    end_scene_no_cut = 0;
}

// The next entry of the same side, set up after a finished one, draws its
// slots in the name colour from its first frame, not in the old flash.
TEST_F(NameEntry, ANewEntryOpensInTheNameColourAfterAFinishedOne) {
    tap(BUTTON);
    ASSERT_TRUE(finish());
    ASSERT_EQ(drawn(0).substr(0, 3), "20 ");
    clear_name_entries(0);
    done = 0;
    frame(0);  // the set-up call
    EXPECT_EQ(drawn(0), "8 46");
    frame(0);
    EXPECT_EQ(drawn(0), "8 46");
}

TEST_F(NameEntry, LetterThenEndMarkGivesTheLetterAndBlanks) {
    enter(0); // A
    EXPECT_EQ(name_wk[0].index, 1);
    EXPECT_EQ(name_wk[0].code[1], 0) << "the next slot starts on the letter before";
    tap(LEFT); // A -> the end mark
    EXPECT_EQ(name_wk[0].code[1], NAME_END);
    tap(BUTTON);
    EXPECT_TRUE(finish());
    EXPECT_EQ(name_of(0), "A  ");
}

TEST_F(NameEntry, HoldingRightRepeatsAfter18FramesThenEvery5) {
    std::vector<int> changes;
    s16 last = name_wk[0].code[0];
    for (int f = 0; f < 40; f++) {
        frame(RIGHT);
        if (name_wk[0].code[0] != last) changes.push_back(f);
        last = name_wk[0].code[0];
        if (f == 0) {
            EXPECT_EQ(last, 0) << "A on the press";
        }
        if (f == 18) {
            EXPECT_EQ(last, 1) << "B 18 frames later";
        }
    }
    EXPECT_EQ(changes, std::vector<int>({0, 18, 23, 28, 33, 38}));
    // Releasing clears the repeat: the next hold starts with the press again.
    frame(0);
    frame(LEFT);
    EXPECT_EQ(name_wk[0].code[0], 4);
    for (int f = 0; f < 17; f++) frame(LEFT);
    EXPECT_EQ(name_wk[0].code[0], 4);
}

TEST_F(NameEntry, RefusedNamesBecomeTheDefault) {
    struct Case {
        std::vector<int> pos;
        const char *name;
    } cases[] = {
        {{44, 44, 44}, "MOR"}, {{39, 39, 39}, "MOR"}, {{18, 4, 23}, "MOR"}, {{10, 10, 10}, "MOR"},
        {{18, 4, 22}, "SEW"},  {{39, 39, 40}, "667"},
    };
    for (const Case &c : cases) {
        SetUp();
        for (int p : c.pos) enter(p);
        EXPECT_TRUE(finish());
        EXPECT_EQ(name_of(0), c.name);
    }
}

// Player 2 enters with its own pad's words, now and before: player 1's pad
// moves nothing, and a button player 2 keeps held is accepted once.
TEST(NameEntrySides, PlayerTwoReadsItsOwnPad) {
    clear_name_entries(1);
    auto frame = [](u16 one, u16 two) {
        p1sw_1 = p1sw_0;
        p1sw_0 = one;
        p2sw_1 = p2sw_0;
        p2sw_0 = two;
        Name_Input(1);
    };
    frame(0, 0);
    frame(0, 0);
    ASSERT_EQ(name_wk[1].code[0], NAME_END);
    for (u16 sw : {RIGHT, BUTTON}) {
        frame(sw, 0);
        frame(0, 0);
    }
    EXPECT_EQ(name_wk[1].code[0], NAME_END);
    EXPECT_EQ(name_wk[1].index, 0);
    frame(0, RIGHT);
    frame(0, 0);
    EXPECT_EQ(name_wk[1].code[0], 0);  // A
    for (int i = 0; i < 40; i++) frame(0, BUTTON);
    EXPECT_EQ(name_wk[1].index, 1);
}

TEST_F(NameEntry, DeleteStepsBackAndOnTheFirstSlotRestarts) {
    enter(2);  // C
    enter(3);  // D, the third slot now open on D
    while (name_wk[0].code[2] != NAME_DELETE) tap(RIGHT);
    tap(BUTTON);
    EXPECT_EQ(name_wk[0].index, 1);
    EXPECT_EQ(name_wk[0].code[2], NAME_EMPTY);
    EXPECT_EQ(name_wk[0].end_flag[1], 0);
    EXPECT_EQ(name_wk[0].code[1], 3) << "the slot keeps its letter";
    EXPECT_EQ(name_wk[0].r_no_0, 3);

    SetUp();
    for (int i = 0; i < 100; i++) frame(0);
    s16 limit = name_limit_timer[0];
    tap(LEFT); // the end mark -> the delete mark
    tap(BUTTON); // its second frame runs the restart step
    EXPECT_EQ(name_wk[0].r_no_0, 1);
    EXPECT_EQ(name_wk[0].timer, 1200);
    EXPECT_LT(name_limit_timer[0], limit);
}

TEST_F(NameEntry, TimeLimits) {
    // 1200 input frames without a letter.
    while (name_wk[0].r_no_0 == 1) frame(0);
    EXPECT_EQ(frames, 2 + 1201);
    EXPECT_TRUE(finish());
    EXPECT_EQ(name_of(0), "MOR");

    // Letters add time, but 1800 input frames end the entry in any case.
    SetUp();
    enter(0);
    enter(1);
    while (name_wk[0].r_no_0 == 5) frame(0);
    EXPECT_GT(name_wk[0].timer, 0);
    EXPECT_LT(name_limit_timer[0], 0);
    EXPECT_TRUE(finish());
    EXPECT_EQ(name_of(0), "AB ");
}

TEST_F(NameEntry, CutAfterOneLetterKeepsItAndBlanksTheRest) {
    enter(7); // H
    tap(RIGHT);
    Naming_Cut[0] = 1;
    EXPECT_TRUE(finish());
    EXPECT_EQ(name_of(0), "H  ");
}

// A cut (the entry task's answer to a start press) ends the entry with the
// letters fixed so far and blanks after them, or the default name when none
// was fixed; the finish flash still plays and the entry then reports its end
// and no longer holds the scene skips.
TEST_F(NameEntry, CutEndsWithTheLettersFixedSoFarAfterTheFinish) {
    struct Case {
        const char *what;
        std::vector<int> fixed;
        int moves; // wheel turns after the fixed letters
        bool set_up;
        const char *name;
    } cases[] = {
        {"before the entry was set up", {}, 0, false, "MOR"},
        {"the wheel turned, nothing fixed", {}, 3, true, "MOR"},
        {"one letter fixed", {7}, 1, true, "H  "},
        {"two letters fixed", {7, 8}, 2, true, "HI "},
        {"two blanks fixed", {44, 44}, 0, true, "MOR"},
    };
    for (const Case &c : cases) {
        SetUp();
        if (!c.set_up) {
            memset(name_wk, 0, sizeof name_wk);
            memset(Name_00, 0, sizeof Name_00);
        }
        for (int pos : c.fixed) enter(pos);
        for (int i = 0; i < c.moves; i++) tap(RIGHT);
        Naming_Cut[0] = 1;
        frame(0);
        if (!c.set_up) frame(0);
        EXPECT_EQ(name_wk[0].r_no_0, 7) << c.what;
        EXPECT_EQ(name_of(0), c.name) << c.what;
        EXPECT_EQ(ne_flash_flag[0], 1) << c.what;
        EXPECT_EQ(end_no_cut, 1) << c.what;
        int finish_frames = 0;
        while (!done && finish_frames < 200) {
            frame(0);
            finish_frames++;
        }
        EXPECT_EQ(finish_frames, 121) << c.what;
        EXPECT_EQ(end_no_cut, 0) << c.what;
        EXPECT_EQ(name_of(0), c.name) << c.what;
    }
    // An entry already in its finish keeps its name.
    SetUp();
    enter(0);
    tap(LEFT);
    tap(BUTTON);
    frame(0);
    ASSERT_EQ(name_wk[0].r_no_0, 7);
    Naming_Cut[0] = 1;
    EXPECT_TRUE(finish());
    EXPECT_EQ(name_of(0), "A  ");
}

// The finish flash opens in colour 21 for two frames, then runs the table
// from its first pair and holds its last colour; a cut right after the
// set-up, which never ran the input step, flashes the same way.
TEST_F(NameEntry, FinishFlashThenTheReport) {
    const char *want[] = {"21", "21", "22", "22", "21", "21", "20", "20", "21",
                          "21", "22", "22", "21", "21", "20", "20", "20", "20"};
    for (bool cut_at_set_up : {false, true}) {
        SCOPED_TRACE(cut_at_set_up ? "cut right after the set-up" : "end mark");
        SetUp();
        if (cut_at_set_up) {
            // A flash left held by an earlier entry.
            ne_pointer[0] = 8;
            ne_col[0] = 20;
            ne_timer[0] = 0;
            memset(name_wk, 0, sizeof name_wk);
            memset(Name_00, 0, sizeof Name_00);
            Naming_Cut[0] = 1;
            frame(0);
        } else {
            enter(0);
            tap(LEFT);
            frame(BUTTON);
        }
        std::vector<std::string> colours;
        int end_frames = 0;
        while (!done && end_frames < 200) {
            frame(0);
            if (name_wk[0].r_no_0 == 7 || done) {
                colours.push_back(drawn(0));
                end_frames++;
            }
        }
        ASSERT_GE(colours.size(), 18u);
        // Drawn as "colour position": the name is A, or MOR after the cut.
        const std::string letter = cut_at_set_up ? " 12" : " 0";
        for (int i = 0; i < 18; i++) EXPECT_EQ(colours[i], want[i] + letter) << i;
        EXPECT_EQ(colours.back(), "20" + letter);
        // The end step, 120 frames of the countdown, then the report.
        EXPECT_EQ(end_frames, 122);
        EXPECT_EQ(Name_Input_f[0], 1);
        Naming_Cut[0] = 0;
    }
}

TEST_F(NameEntry, TheSlotBeingEnteredBlinks) {
    int hidden = 0;
    for (int f = 0; f < 51; f++) {
        frame(0);
        hidden += drawn(0) == "8 47";
    }
    EXPECT_EQ(hidden, 17);
    // A change of letter shows it again at once.
    for (int f = 0; f < 40; f++) frame(0);
    EXPECT_EQ(drawn(0), "8 47");
    frame(RIGHT);
    EXPECT_EQ(drawn(0), "8 0");
}

// The row shown: the smallest row; ties go to scores, then wins, then CPU
// grades; the grade table only when strictly smaller.
TEST(NameEntryRow, RowShownAndItsDrawing) {
    struct Case {
        s8 rank_in[4];
        u8 row;
        s16 table;
    } cases[] = {
        {{2, 1, 1, 1}, 1, 5}, {{3, 3, 3, 1}, 1, 15}, {{-1, -1, 0, 0}, 0, 10}, {{4, -1, -1, -1}, 4, 0},
        {{-1, 2, -1, 2}, 2, 5},
    };
    for (const Case &c : cases) {
        rank_fakes_reset();
        memset(Name_00, 0, sizeof Name_00);
        memcpy(Rank_In[1], c.rank_in, 4);
        Name_Input(1);
        EXPECT_EQ(name_wk[1].rank_in, c.row);
        EXPECT_EQ(name_wk[1].rank_status, c.table);
        EXPECT_EQ(name_wk[1].id, 1);
        char dec[40], suffix[60];
        snprintf(dec, sizeof dec, "SSPutDec 36 0 8 %d 1", c.row + 1);
        static const int cell[5] = {0, 2, 4, 6, 6};
        snprintf(suffix, sizeof suffix, "scfont_sqput 37 0 8 0 %d 25 2 1 2", cell[c.row]);
        EXPECT_EQ(rank_calls_of(dec), 1);
        EXPECT_EQ(rank_calls_of(suffix), 1);
    }
}

TEST(NameTables, WheelCodesAndRefusedTriples) {
    for (int i = 0; i < 26; i++) EXPECT_EQ(name_code_tbl[i], 10 + i);
    for (int i = 0; i < 10; i++) EXPECT_EQ(name_code_tbl[33 + i], i);
    EXPECT_EQ(name_code_tbl[26], 36);
    EXPECT_EQ(name_code_tbl[27], 72);
    for (int i = 0; i < 5; i++) EXPECT_EQ(name_code_tbl[28 + i], 37 + i);
    EXPECT_EQ(name_code_tbl[43], 42);
    EXPECT_EQ(name_code_tbl[NAME_BLANK], 46);
    // The two marks' positions are the character codes of "-" and ".".
    EXPECT_EQ(NAME_DELETE, '-');
    EXPECT_EQ(NAME_END, '.');
    EXPECT_EQ(name_code_tbl[NAME_DELETE], 43);
    EXPECT_EQ(name_code_tbl[NAME_END], 44);
    // The refused names are all distinct and all on the wheel.
    for (int i = 0; i < 17; i++) {
        for (int k = 0; k < 3; k++) EXPECT_LT(name_slang_tbl[i][k], NAME_WHEEL);
        for (int j = 0; j < i; j++) EXPECT_NE(memcmp(name_slang_tbl[i], name_slang_tbl[j], 3), 0);
        s16 code[3] = {name_slang_tbl[i][0], name_slang_tbl[i][1], name_slang_tbl[i][2]};
        EXPECT_EQ(name_slang_check(code), 1);
    }
    // The flash: seven 2-frame colours, the last pair holding.
    for (int i = 0; i < 7; i++) EXPECT_EQ(ne_color_tbl[i][1], 2);
    EXPECT_EQ(ne_color_tbl[7][0], 20);
    EXPECT_EQ(ne_color_tbl[7][1], 255);
    for (int i = 0; i < 4; i++) EXPECT_EQ(rank_stage_tbl[i], 5 * i);
}

} // namespace
