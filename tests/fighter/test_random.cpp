// Table random numbers: the tables' invariants and the draws' index rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game.h"
#include "PLS02.h"
#include "basics_fakes.h"

namespace {

// Works on a copy, so the const table keeps its order. Sorting drops the order of the entries and
// leaves only how often each value occurs.
std::vector<s16> sorted(const s16 *t, int n) {
    std::vector<s16> v(t, t + n);
    std::sort(v.begin(), v.end());
    return v;
}

// Builds its list in ascending order, so it compares directly with sorted(): each_value(3, 2)
// gives 0, 0, 1, 1, 2, 2.
std::vector<s16> each_value(int values, int times) {
    std::vector<s16> v;
    for (int x = 0; x < values; x++) v.insert(v.end(), times, (s16)x);
    return v;
}

// Rows of 16 in reverse order.
void expect_rows_reversed(const s16 *derived, const s16 *plain, int n) {
    for (int i = 0; i < n; i++) {
        // Columns stay and rows swap end for end, so n has to be a multiple of 16. With n = 64,
        // entry 17 is row 1, column 1 and must equal plain[(4 - 1 - 1) * 16 + 1], entry 33.
        const int row = i / 16, col = i % 16;
        EXPECT_EQ(derived[i], plain[(n / 16 - 1 - row) * 16 + col]) << i;
    }
}

TEST(RandomTables, PlainTablesHoldEachValueFourTimes) {
    EXPECT_EQ(sorted(random_tbl_32, 128), each_value(32, 4));
    EXPECT_EQ(sorted(random_tbl_16, 64), each_value(16, 4));
}

TEST(RandomTables, ExTablesArePermutations) {
    EXPECT_EQ(sorted(random_tbl_32_ex, 32), each_value(32, 1));
    EXPECT_EQ(sorted(random_tbl_16_ex, 16), each_value(16, 1));
}

TEST(RandomTables, DerivedTablesFollowTheirRules) {
    expect_rows_reversed(random_tbl_32_com, random_tbl_32, 128);
    expect_rows_reversed(random_tbl_16_com, random_tbl_16, 64);
    // A rotation by half the table: entry 0 is compared with 16, and entry 20 with (20 + 16) % 32
    // = 4.
    for (int i = 0; i < 32; i++) EXPECT_EQ(random_tbl_32_ex_com[i], random_tbl_32_ex[(i + 16) % 32]);
    for (int i = 0; i < 16; i++) EXPECT_EQ(random_tbl_16_ex_com[i], random_tbl_16_ex[i]);
    for (int i = 0; i < 64; i++) EXPECT_EQ(random_tbl_16_bg[i], random_tbl_16_com[i]);
    // The relations above would still hold if a plain table and its derived one changed together;
    // these literals pin actual contents.
    EXPECT_EQ(random_tbl_32_com[0], 20);
    EXPECT_EQ(random_tbl_16_com[0], 13);
    EXPECT_EQ(random_tbl_32_ex_com[0], 31);
}

TEST(RandomDraws, IndexWrapsAndMasks) {
    basics_reset();
    // A draw advances the index before it reads: 63 becomes 64, wraps to 0, and entry 0 is
    // returned.
    Random_ix16 = 63;
    EXPECT_EQ(random_16(), 3);
    EXPECT_EQ(Random_ix16, 0);
    EXPECT_EQ(random_16(), 8);  // entry 1 after index 0
    EXPECT_EQ(Random_ix16, 1);

    Random_ix32 = 1000;  // seeded from a timer, above the table length
    // 1000 + 1 = 1001, and 1001 & 127 = 105. The masked value is also what gets stored back.
    EXPECT_EQ(random_32(), random_tbl_32[105]);
    EXPECT_EQ(Random_ix32, 105);
    EXPECT_EQ(random_tbl_32[105], 1);

    Random_ix32 = -24;  // masked the same way: (-23) & 127 = 105
    EXPECT_EQ(random_32(), 1);
    EXPECT_EQ(Random_ix32, 105);

    Random_ix16_bg = 5;
    EXPECT_EQ(random_16_bg(), random_tbl_16_bg[6]);
    // The shorter tables wrap at their own lengths, here 31 to 0 for 32 entries and below 15 to 0
    // for 16.
    Random_ix32_ex = 31;
    EXPECT_EQ(random_32_ex(), random_tbl_32_ex[0]);
    Random_ix16_ex = 15;
    EXPECT_EQ(random_16_ex(), random_tbl_16_ex[0]);
}

// Holds pointers to the global indices, so one loop body can set and check them for all four
// generators.
struct ComForm {
    const char *name;
    int (*com)(void);
    s16 *plain_ix;
    s16 *com_ix;
    const s16 *plain_tbl;
    const s16 *com_tbl;
};

TEST(RandomDraws, ComFormsShareThePlainSequenceOnlyOutsideReplays) {
    const ComForm forms[] = {
        {"32", random_32_com, &Random_ix32, &Random_ix32_com, random_tbl_32, random_tbl_32_com},
        {"16", random_16_com, &Random_ix16, &Random_ix16_com, random_tbl_16, random_tbl_16_com},
        {"32ex", random_32_ex_com, &Random_ix32_ex, &Random_ix32_ex_com, random_tbl_32_ex,
         random_tbl_32_ex_com},
        {"16ex", random_16_ex_com, &Random_ix16_ex, &Random_ix16_ex_com, random_tbl_16_ex,
         random_tbl_16_ex_com},
    };
    for (const ComForm &f : forms) {
        for (u8 mode : {0, 1, 3}) {
            // The cast makes the mode print as a number; a u8 would be streamed as a character.
            SCOPED_TRACE(testing::Message() << f.name << " Play_Mode " << (int)mode);
            basics_reset();
            Play_Mode = mode;
            *f.plain_ix = 3;
            *f.com_ix = 7;
            // The start values 3 and 7 differ, so the index that moved shows which sequence was
            // drawn from. Their successors 4 and 8 lie inside even the 16-entry tables, so no wrap
            // is involved.
            const int v = f.com();
            if (mode == 0) {
                EXPECT_EQ(*f.plain_ix, 4);
                EXPECT_EQ(*f.com_ix, 7);
                EXPECT_EQ(v, f.plain_tbl[4]);
            } else {
                EXPECT_EQ(*f.plain_ix, 3);
                EXPECT_EQ(*f.com_ix, 8);
                EXPECT_EQ(v, f.com_tbl[8]);
            }
        }
    }
}

} // namespace
