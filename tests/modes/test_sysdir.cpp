// System directions and extra options turned into the fighters' masks.
#include <gtest/gtest.h>
#include <string.h>

#include "Game.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "sel_pl.h"
#include "modes_fakes.h"

namespace {
// SetUp is also called inside the tests: it puts all six sets back to the defaults, so marks
// planted by one row or block do not leak into the next.
struct SysDirTest : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        Game_Data_Init();
        for (int set = 0; set < 6; set++) {
            system_dir[set] = Dir_Default_Data;
            // Game_Data_Init has to run before this loop, because set 0's extra options are the
            // source copied to the other sets.
            save_w[set].extra_option = save_w[0].extra_option;
        }
        // With these values and Direction_Working[1] at 0, init_omop takes directions from set 0
        // and extra options from set 1. That is why the later tests write items with set_dir(0,
        // ...) and options with set_ex(1, ...).
        Demo_Flag = 1;
        Present_Mode = 1;
        Mode_Type = 0;
    }
    // Items are numbered straight through pages of seven, so item 46 is contents[6][4]. Extra
    // options below use pages of eight: option 9 is contents[1][1].
    void set_dir(int set, int d, s8 value) { system_dir[set].contents[d / 7][d % 7] = value; }
    void set_ex(int set, int e, s8 value) { save_w[set].extra_option.contents[e / 8][e % 8] = value; }
};
}  // namespace

TEST_F(SysDirTest, DefaultsInPlay) {
    struct {
        u8 fighter;
        // The words differ in the fighter's base bits alone: 0x000C0000 for 0 and 19, 0x00040000
        // for 9 and 0x00080000 for 15.
        u32 first;
    } cases[] = {{0, 0x0B2CE0E0}, {9, 0x0B24E0E0}, {15, 0x0B28E0E0}, {19, 0x0B2CE0E0}};
    for (auto &c : cases) {
        My_char[0] = My_char[1] = c.fighter;
        init_omop();
        for (int s = 0; s < 2; s++) {
            EXPECT_EQ(omop_spmv_ng_table[s], c.first) << (int)c.fighter << " side " << s;
            EXPECT_EQ(omop_spmv_ng_table2[s], 0x03FF002Eu) << s;
            EXPECT_EQ(omop_b_block_ix[s], 1);
            EXPECT_EQ(omop_r_block_ix[s], 1);
            EXPECT_EQ(omop_guard_distance_ix[s], 1);
            EXPECT_EQ(omop_otedama_ix[s], 1);
            EXPECT_EQ(omop_use_ex_gauge_ix[s], 2);
            EXPECT_EQ(cmd_sel[s], 0);
            EXPECT_EQ(no_sa[s], 0);
            EXPECT_EQ(omop_vital_init[s], 3);
            EXPECT_EQ(omop_sag_len_ix[s], 8);
            EXPECT_EQ(vib_sel[s], 1);
        }
        EXPECT_EQ(omop_cockpit, 1);
    }
}

TEST_F(SysDirTest, WhichSetIsRead) {
    // Item 35 at 0 disables super arts: it marks the set that was read.
    struct {
        const char *what;
        u8 mode;
        s8 demo;
        u8 working;
        int marked_set;
        s8 cockpit_set;  // set whose extra option 24 is 0
        u8 no_sa;
        s16 cockpit;
    } cases[] = {
        {"online reads set 2", 2, 1, 0, 2, 2, 1, 0},
        {"attract reads set 0", 0, 0, 1, 0, 0, 1, 0},
        {"directions off: set 0's directions, current extras", 0, 1, 0, 0, 1, 1, 0},
        {"directions on: the current set", 0, 1, 1, 1, 1, 1, 0},
        {"directions on, set 0 untouched", 0, 1, 1, 0, 3, 0, 1},
    };
    for (auto &c : cases) {
        // Direction_Working, Mode_Type and the planted zeros all change per row, so each row
        // starts from a fresh set-up. In the last row the zeros sit in sets that are not read,
        // hence the untouched results.
        SetUp();
        Mode_Type = c.mode;
        Demo_Flag = c.demo;
        Direction_Working[1] = c.working;
        set_dir(c.marked_set, 35, 0);
        set_ex(c.cockpit_set, 24, 0);
        init_omop();
        EXPECT_EQ(no_sa[0], c.no_sa) << c.what;
        EXPECT_EQ(omop_cockpit, c.cockpit) << c.what;
    }
}

TEST_F(SysDirTest, SingleItems) {
    set_dir(0, 35, 0);
    init_omop();
    EXPECT_EQ(no_sa[0], 1);
    EXPECT_EQ(no_sa[1], 1);
    SetUp();
    save_w[1].GuardCheck = 1;
    init_omop();
    EXPECT_TRUE(omop_spmv_ng_table[1] & 0x04000000);
    SetUp();
    init_omop();
    EXPECT_FALSE(omop_spmv_ng_table[1] & 0x04000000);
    struct {
        s8 e8;
        u32 bits;
    } gauge[] = {{1, 0x80000}, {2, 0x10000}, {5, 0x90000}};
    for (auto &g : gauge) {
        SetUp();
        // Options 8 and 9 belong to sides 0 and 1. Side 1 stays at value 1 throughout, so a mix-up
        // of the sides shows as a wrong 0x80000.
        set_ex(1, 8, g.e8);
        set_ex(1, 9, 1);
        init_omop();
        EXPECT_EQ(omop_spmv_ng_table2[0] & 0x90000, g.bits) << (int)g.e8;
        EXPECT_EQ(omop_spmv_ng_table2[1] & 0x90000, 0x80000u);
    }
    SetUp();
    set_dir(0, 46, 1);
    set_dir(0, 10, 2);
    init_omop();
    // 0x00800000 is clear in the default word 0x0B2CE0E0, so item 46 must have set it; 0x00008000
    // is set there already and has to survive item 10 at 2.
    EXPECT_TRUE(omop_spmv_ng_table[0] & 0x00800000);
    EXPECT_TRUE(omop_spmv_ng_table[0] & 0x00008000);
}

// Out-of-range values from a stored record or the bonus set-up take entry 0.
TEST_F(SysDirTest, OutOfRangeIndexesTakeTheFirstEntry) {
    set_ex(1, 3, 9);
    My_char[0] = 0;
    // The base table is checked for fighters 0 to 19, so 21 lies past its end.
    My_char[1] = 21;
    init_omop();
    // The defaults use guard type 0 and fighter 0's base bits too.
    EXPECT_EQ(omop_spmv_ng_table[0], 0x0B2CE0E0u);
    EXPECT_EQ(omop_spmv_ng_table[1], 0x0B2CE0E0u);
}

TEST_F(SysDirTest, SuperArtChecks) {
    init_omop();
    EXPECT_EQ(sag_ikinari_max(), 1);  // item 53 is 0 by default
    set_dir(0, 53, 1);
    init_omop();
    EXPECT_EQ(sag_ikinari_max(), 0);
    EXPECT_EQ(check_without_SA(), 0);
    EXPECT_EQ(check_use_all_SA(), 0);
    // From here set 1 supplies the directions. init_omop is not run again, so both checks must
    // follow the live directions rather than a result stored earlier.
    Direction_Working[1] = 1;
    set_dir(1, 35, 0);
    set_dir(1, 63, 1);
    EXPECT_EQ(check_without_SA(), 1);
    EXPECT_EQ(check_use_all_SA(), 1);
}

// Every mask bit comes from exactly one item, and the table's items exist.
TEST(SysDirTables, BitsAreDistinct) {
    u32 first = 0, second = 0;
    for (int i = 0; i < SYSDIR_BITS; i++) {
        const SysDirBit *b = &sysdir_bit_table[i];
        EXPECT_LT(b->item, 70);
        // The two words are collected apart: the same bit may appear once in each word, but a
        // repeat within one word fails and names the item.
        u32 *mask = b->second ? &second : &first;
        EXPECT_EQ(*mask & b->bits, 0u) << (int)b->item;
        *mask |= b->bits;
    }
    EXPECT_EQ(first & 0x00800000, 0u);  // item 46's bit is handled apart
    for (int f = 0; f < 20; f++) {
        u32 expected = f == 9 ? 0x00040000 : f == 15 ? 0x00080000 : 0x000C0000;
        EXPECT_EQ(sysdir_base_move[f], expected) << f;
    }
}
