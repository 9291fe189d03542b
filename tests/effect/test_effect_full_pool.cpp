// Every creator against a full effect pool, on the whole game library: the
// effect does not appear, the creator answers -1, and the pool and the works
// it was given are left as they were. Creators that make several works stop
// at the first refusal and keep what they made.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <vector>

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "eff09.h"
#include "eff50.h"
#include "eff51.h"
#include "eff52.h"
#include "eff53.h"
#include "eff54.h"
#include "eff55.h"
#include "eff56.h"
#include "eff57.h"
#include "eff59.h"
#include "eff60.h"
#include "eff61.h"
#include "eff62.h"
#include "eff63.h"
#include "eff64.h"
#include "eff66.h"
#include "eff67.h"
#include "eff69.h"
#include "eff70.h"
#include "eff71.h"
#include "eff72.h"
#include "eff73.h"
#include "eff75.h"
#include "eff76.h"
#include "eff77.h"
#include "eff78.h"
#include "eff79.h"
#include "eff80.h"
#include "eff81.h"
#include "eff84.h"
#include "eff85.h"
#include "eff86.h"
#include "eff91.h"
#include "eff92.h"
#include "eff93.h"
#include "eff94.h"
#include "eff95.h"
#include "eff97.h"
#include "eff98.h"
#include "eff99.h"
#include "effa0.h"
#include "effa2.h"
#include "effa3.h"
#include "effa5.h"
#include "effa6.h"
#include "effa8.h"
#include "effa9.h"
#include "effb0.h"
#include "effb2.h"
#include "effb8.h"
#include "effc0.h"
#include "effc2.h"
#include "effc3.h"
#include "effc4.h"
#include "effc5.h"
#include "effc7.h"
#include "effc8.h"
#include "effc9.h"
#include "effd0.h"
#include "effd1.h"
#include "effd3.h"
#include "effd4.h"
#include "effd5.h"
#include "effd7.h"
#include "effd8.h"
#include "effd9.h"
#include "effe0.h"
#include "effe1.h"
#include "effe2.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effe6.h"
#include "effe9.h"
#include "efff0.h"
#include "efff2.h"
#include "efff6.h"
#include "efff9.h"
#include "effg0.h"
#include "effg3.h"
#include "effg4.h"
#include "effg5.h"
#include "effg9.h"
#include "effh1.h"
#include "effh6.h"
#include "effi4.h"
#include "effi7.h"
#include "effj0.h"
#include "effj2.h"
#include "effj4.h"
#include "effj6.h"
#include "effj8.h"
#include "effj9.h"
#include "effk2.h"
#include "effk3.h"
#include "effk5.h"
#include "effk6.h"
#include "effk7.h"
#include "effk8.h"
#include "effl0.h"
#include "effl1.h"
#include "effl2.h"
#include "effl7.h"
#include "effl8.h"
#include "effm0.h"
#include "effm1.h"
#include "effm2.h"
#include "effm3.h"
#include "effm5.h"
#include "effm8.h"
#include "host/ks_input.h"
#include "sel_pl.h"

#include "facing_fighters.h"
#include "pool_fill.h"

namespace {

// Works handed to the creators that take an owner, a parent or a shot; they
// lie outside the pool so that the comparison sees any write to them.
WORK_Other s_owner;
// Second work for effect_J0_init, which takes two. It is kept apart from s_owner so that each
// argument is a separate object in the comparison.
WORK_Other s_other;
// Handed to effect_M3_init, which takes a work of this larger type rather than a WORK_Other.
WORK_Other_CONN s_item;
// Passed to effect_K2_init beside s_owner. It is cleared before every creator but is not among the
// works pool_image() copies.
DADD s_row;
// A fighter's body boxes, for the element pieces placed on them.
UNK_1 s_body = {{{-20, 40, 0, 80}, {-20, 40, 0, 80}, {-20, 40, 0, 80}, {-20, 40, 0, 80}}};
// Passed by pointer to effect_E2_init. That creator's row also points fighter 0's h_bod at s_body
// in its ready step, so the two belong together.
const s16 s_flame_row[4] = {0, 0, 40, 1};

// A copy of everything a refused creator must leave alone. The three parts are kept apart so that
// a failure tells whether a slot, the pool's bookkeeping or a caller's work has changed.
struct PoolImage {
    std::vector<uintptr_t> slots;
    std::vector<s16> links;
    std::vector<u8> owners;
};

PoolImage pool_image() {
    PoolImage p;
    // Dividing the whole size by the size of one element gives the number of words in all slots,
    // so the two-dimensional array is copied flat. Comparing raw words catches a write to any
    // field, even in a slot whose type the test knows nothing about.
    p.slots.assign(&frw[0][0], &frw[0][0] + sizeof frw / sizeof frw[0][0]);
    // The bookkeeping goes into one vector in a fixed order: 128 queue entries, the free count, 8
    // list heads and 8 list tails, 145 values in all. Two images can be compared directly because
    // each value has the same place in both.
    p.links.assign(frwque, frwque + 128);
    p.links.push_back(frwctr);
    p.links.insert(p.links.end(), head_ix, head_ix + 8);
    p.links.insert(p.links.end(), tail_ix, tail_ix + 8);
    // Works of different types are read as plain bytes so that they fit one vector. w and n are
    // paired by index; a further work needs an entry in both arrays and a higher bound in the loop
    // below. sizeof plw takes in the whole array, so a write to either fighter shows.
    const u8 *w[] = {(const u8 *)plw, (const u8 *)&s_owner, (const u8 *)&s_other, (const u8 *)&s_item};
    const size_t n[] = {sizeof plw, sizeof s_owner, sizeof s_other, sizeof s_item};
    for (int i = 0; i < 4; i++) p.owners.insert(p.owners.end(), w[i], w[i] + n[i]);
    return p;
}

// The pool's requests, counted by routing the game's calls through the
// test at link time: a creator that answers -1 without asking the pool was
// refused by something else.
int s_pool_asks;
// With the linker's wrap option, calls to a symbol go to its __wrap_ name, and the __real_ name
// reaches the game's own function. The symbol here is the mangled _Z16pull_effect_works: 16 is the
// length of pull_effect_work and the last s stands for its short parameter. A change to the
// function's name or parameters needs the same change in both names and in the link options.
extern "C" s16 __real__Z16pull_effect_works(s16 list);
// extern "C" keeps the compiler from mangling the name a second time, which would leave the linker
// without the symbol it looks for.
extern "C" s16 __wrap__Z16pull_effect_works(s16 list) {
    // Counted before the call is passed on, so a request the pool refuses counts as well as one it
    // grants.
    s_pool_asks++;
    return __real__Z16pull_effect_works(list);
}

// The state in which every creator below gets as far as asking the pool.
void set_up_callers() {
    // Runs again before every creator, because one that is left a free slot really makes a work
    // and may change the fighters or the works it was given.
    fighters_face_each_other();
    // Cleared whole before the fields are set, so nothing an earlier creator wrote remains.
    // my_master leads to fighter 0, giving creators that follow the owner to its fighter a real
    // work to read.
    s_owner = WORK_Other{};
    s_owner.wu.be_flag = 1;
    s_owner.wu.work_id = 16;
    s_owner.my_master = &plw[0].wu;
    s_other = WORK_Other{};
    s_other.wu.be_flag = 1;
    s_other.wu.work_id = 16;
    s_other.my_master = &plw[0].wu;
    s_item = WORK_Other_CONN{};
    s_item.num_of_conn = 1;
    s_row = DADD{};
    // These are globals of the game library and would otherwise carry over from whatever ran
    // before in the same process.
    test_flag = 0;
    Bonus_Game_Flag = 0;
    Present_Mode = 0;
    EXE_obroll = 0;
    My_char[0] = My_char[1] = 0;  // fighter 0 on both sides
    // The ready step of L7 presses a button in p1sw_0, and this clears it again for the creators
    // after it. The character and win record lines do the same for L2 and M2.
    p1sw_0 = p2sw_0 = 0;
    Win_Record[0] = Win_Record[1] = 0;
}

// One row of the table: a call to make, how full the pool is at that moment, and any extra state
// the call needs.
struct Creator {
    const char *name;
    // The lambda calls the creator only when the row is run, after its set-up. Its answer is
    // converted to s32, so a signed -1 of a narrower type still compares equal to -1.
    std::function<s32()> make;
    // With 0 the very first request is refused. With 1 the first is granted and the second
    // refused, which reaches the path where a creator of several works stops partway.
    int keep;                    // free slots left before the call
    // Left empty by rows that need nothing beyond set_up_callers(); the loop tests for that before
    // calling it, since calling an empty std::function throws.
    std::function<void()> ready = nullptr;  // what the creator needs to ask the pool
};

TEST(FullPool, EveryCreatorMakesNothingAndAnswersMinusOne) {
    // A creator that makes more than one work can have two rows, one with no free slot and one
    // with a single slot. A new creator needs a row here, and a ready step if set_up_callers()
    // does not bring it as far as the pool.
    const Creator creators[] = {
        {"50", [] { return effect_50_init(0, 1, 0); }, 0},
        {"51", [] { return effect_51_init(0, 0, 0); }, 0},
        {"52", [] { return effect_52_init(0, 0); }, 0},
        {"53 without room for its sign", [] { return effect_53_init(); }, 1},
        {"54", [] { return effect_54_init(&s_owner.wu); }, 0},
        {"54 second part", [] { return effect_54_init(&s_owner.wu); }, 1},
        {"55", [] { return effect_55_init(); }, 0},
        {"56", [] { return effect_56_init(0, 0); }, 0},
        {"57", [] { return effect_57_init(0, 0, 0, 0, 0); }, 0},
        {"59", [] { return effect_59_init(&s_owner.wu, 0, 0, 0); }, 0},
        {"60", [] { return effect_60_init(0); }, 0},
        {"61", [] { return effect_61_init(0, 0, 0, 0, 0, 0, 0); }, 0},
        {"62", [] { return effect_62_init(&s_owner.wu, 0); }, 0},
        {"63", [] { return effect_63_init(0, 0, 0, 0, 0); }, 0},
        {"64", [] { return effect_64_init(0, 0, 0, 0, 0, 0, 0, 0, 0); }, 0},
        {"66", [] { return effect_66_init(0, 0, 0, 0, 0, 0, 0); }, 0},
        {"67", [] { return effect_67_init(0, 0, 0, 0, 0, 0, 0, 0); }, 0},
        {"69", [] { return effect_69_init(0); }, 0},
        {"70", [] { return effect_70_init(0); }, 0},
        {"71", [] { return effect_71_init(); }, 0},
        {"72", [] { return effect_72_init(&s_owner.wu, 0); }, 0},
        {"73", [] { return effect_73_init(&plw[0].wu); }, 0},
        {"73 after its first piece", [] { return effect_73_init(&plw[0].wu); }, 1},
        {"75", [] { return effect_75_init(0, 0, 0); }, 0},
        {"76", [] { return effect_76_init(EFF76_FIRST_SLOT); }, 0},
        {"77", [] { return effect_77_init(&plw[0].wu, 0); }, 0},
        {"78", [] { return effect_78_init(); }, 0},
        {"78 after its first crow", [] { return effect_78_init(); }, 1},
        {"79", [] { return effect_79_init(0, 0, 0, 0, 0); }, 0},
        {"80", [] { return effect_80_init(&s_owner.wu, 0, 0, 0); }, 0},
        {"81", [] { return effect_81_init(0); }, 0},
        {"84", [] { return effect_84_init(); }, 0},
        {"85", [] { return effect_85_init(); }, 0},
        {"86", [] { return effect_86_init(0); }, 0},
        {"91", [] { return effect_91_init(0, 0, 0, 0, 0, 0); }, 0},
        {"92", [] { return effect_92_init(0, 0); }, 0},
        {"93", [] { return effect_93_init(0, 0); }, 0},
        {"94", [] { return effect_94_init(0); }, 0},
        {"95", [] { return effect_95_init(1); }, 0},
        {"97", [] { return effect_97_init(&plw[0].wu); }, 0},
        {"98", [] { return effect_98_init(0, 0, 0, 0); }, 0},
        {"99", [] { return effect_99_init(0, 0, 0, 0, 0, 0); }, 0},
        {"09", [] { return effect_09_init(&plw[0].wu, 1); }, 0},
        {"09 second table", [] { return effect_09_init2(&plw[0].wu, 0); }, 0},
        {"B4", [] { return effect_B4_init(&s_owner.wu); }, 0},
        {"A0", [] { return effect_A0_init(0, 0, 0, 2, 0, 0, 0); }, 0},
        {"A2", [] { return effect_A2_init(0); }, 0},
        {"A3", [] { return effect_A3_init(0, 0, 0, 0, 0, 100, 100, 0); }, 0},
        {"A5", [] { return effect_A5_init(); }, 0},
        {"A6", [] { return effect_A6_init(&s_owner.wu); }, 0},
        {"A8", [] { return effect_A8_init(0, 0, 0, 0, 0, 0, 0); }, 0},
        {"A9", [] { return effect_A9_init(0, 0, 0, 0); }, 0},
        {"B0", [] { return effect_B0_init(); }, 0},
        {"B0 after its first piece", [] { return effect_B0_init(); }, 1},
        {"B8", [] { return effect_B8_init(0, 60); }, 0},
        {"B9", [] { return effect_B9_init(&s_owner); }, 0},
        {"C0", [] { return effect_C0_init(&plw[0]); }, 0},
        {"C2", [] { return effect_C2_init(&plw[0].wu, 0); }, 0},
        {"C3", [] { return effect_C3_init(&s_owner, 1); }, 0},
        {"C4", [] { return effect_C4_init(0, 0, 0, 0); }, 0},
        {"C5", [] { return effect_C5_init(&plw[0].wu, 0); }, 0},
        {"C7", [] { return parry_sign_init(&plw[0], 0, 0); }, 0},
        {"C8", [] { return effect_C8_init(&plw[0].wu); }, 0},
        {"D0", [] { return effect_D0_init(&plw[0].wu); }, 0},
        {"D1", [] { return effect_D1_init(&plw[0].wu); }, 0},
        {"D3", [] { return effect_D3_init(0); }, 0},
        {"D4", [] { return effect_D4_init(&plw[0], 0); }, 0},
        {"D5", [] { return effect_D5_init(&plw[0]); }, 0},
        {"D7", [] { return effect_D7_init(&plw[0]); }, 0},
        {"D8", [] { return effect_D8_init(0, 0); }, 0},
        {"D9", [] { return effect_D9_init(&plw[0], 0); }, 0},
        {"E0", [] { return effect_E0_init(1, 0, 0); }, 0},
        {"E1", [] { return effect_E1_init(0, 10); }, 0},
        {"E2", [] { return effect_E2_init(&plw[0], s_flame_row, 0, 1); }, 0, [] { plw[0].wu.h_bod = &s_body; }},
        {"E3", [] { return effect_E3_init(&plw[0]); }, 0},
        {"E4", [] { return effect_E4_init(&plw[0]); }, 0},
        {"E5", [] { return effect_E5_init(&plw[0]); }, 0},
        {"E6", [] { return effect_E6_init(0); }, 0},
        {"E7", [] { return effect_E7_init(&s_owner.wu, &plw[0]); }, 0},
        {"E8", [] { return effect_E8_init(&s_owner.wu, &plw[0], 2); }, 0},
        {"E9", [] { return effect_E9_init(); }, 0},
        {"E9 after its first bar", [] { return effect_E9_init(); }, 1},
        {"F0", [] { return effect_F0_init(&plw[0]); }, 0},
        {"F2", [] { return effect_F2_init(); }, 0},
        {"F2 after its first piece", [] { return effect_F2_init(); }, 1},
        {"F6", [] { return effect_F6_init(1); }, 0},
        {"F9 text", [] { return Rewrite(); }, 0},
        {"G0", [] { return effect_G0_init(0, 10, 100, 0); }, 0},
        {"G3", [] { return effect_G3_init(&s_owner.wu, 0); }, 0},
        {"G4", [] { return effect_G4_init(&plw[0], 0); }, 0},
        {"G5", [] { return setup_ase_extra(&plw[0], 3); }, 0},
        {"G5 after its first drop", [] { return setup_ase_extra(&plw[0], 3); }, 1},
        {"G8", [] { return effect_G8_init(); }, 0},
        {"G8 after its first sprite", [] { return effect_G8_init(); }, 1},
        {"G9", [] { return effect_G9_init(&s_owner); }, 0},
        {"H1", [] { return effect_H1_init(); }, 0},
        {"H1 after its first part", [] { return effect_H1_init(); }, 1},
        {"H2", [] { return effect_H2_init(&s_owner.wu, 0, 0); }, 0},
        {"H6", [] { return effect_H6_init(30, "AB", 100, 100, 0); }, 0},
        {"I4", [] { return effect_I4_init(); }, 0},
        {"I6", [] { return effect_I6_init(&s_owner); }, 0},
        {"I7", [] { return effect_I7_init(&plw[0], 0); }, 0},
        {"J0", [] { return effect_J0_init(&s_owner, &s_other, 0); }, 0},
        {"J2", [] { return effect_J2_init(0); }, 0},
        {"J4", [] { return effect_J4_init(0); }, 0},
        {"J6", [] { return effect_J6_init(&s_owner.wu); }, 0},
        {"J8", [] { return effect_J8_init(); }, 0},
        {"J8 second dragonfly", [] { return effect_J8_init(); }, 1},
        {"J9", [] { return effect_J9_init(&s_owner, 0); }, 0},
        {"K2", [] { return effect_K2_init(&s_owner, &s_row); }, 0},
        {"K3", [] { return effect_K3_init(&s_owner); }, 0},
        {"K5", [] { return effect_K5_init(&plw[0]); }, 0},
        {"K6", [] { return effect_K6_init(0, 0, 0, 0); }, 0},
        {"K7", [] { return effect_K7_init(&plw[0]); }, 0},
        {"K8", [] { return effect_K8_init(&plw[0], 0); }, 0},
        {"L0", [] { return effect_L0_init(&plw[0].wu, 10); }, 0},
        {"L1", [] { return effect_L1_init(0); }, 0},
        {"L2", [] { return effect_L2_init(); }, 0, [] { My_char[0] = 3; }},
        {"L5", [] { return effect_L5_init(&s_owner); }, 0},
        {"L7", [] { return effect_L7_init(&plw[0]); }, 0, [] { p1sw_0 = 0x0001; }},
        {"L8", [] { return effect_L8_init(&plw[0]); }, 0, [] { plw[0].player_number = 16; }},
        {"M0", [] { return effect_M0_init(0, 0); }, 0},
        {"M1", [] { return effect_M1_init(&plw[0].wu); }, 0},
        {"M2", [] { return effect_M2_init(&plw[0], 0); }, 0, [] { Win_Record[0] = 4; }},
        {"M3", [] { return effect_M3_init(&s_item, 0); }, 0},
        {"M5", [] { return effect_M5_init(&plw[0].wu); }, 0},
        {"M5 without room for its part", [] { return effect_M5_init(&plw[0].wu); }, 1},
        {"M6", [] { return effect_M6_init(&plw[0].wu); }, 0},
        {"M8", [] { return effect_M8_init(&plw[0].wu, 0); }, 0},
    };
    // The order matters: common state first, then the row's own changes on top of it, then the
    // pool is filled, and only then are the requests counted and the creator called.
    for (const Creator &c : creators) {
        // Adds the row's name to any failure below; without it all rows would fail at the same few
        // lines with nothing to tell them apart.
        SCOPED_TRACE(c.name);
        set_up_callers();
        if (c.ready) c.ready();
        fill_pool_but(c.keep);
        // Reset after the filling, so requests made while the pool is being filled cannot be taken
        // for the creator's own.
        s_pool_asks = 0;
        // Only a pool with no free slot can be compared whole. With one slot left the first work
        // is really made, so slots and lists are bound to change.
        if (c.keep == 0) {
            PoolImage before = pool_image();
            EXPECT_EQ(c.make(), -1);
            PoolImage after = pool_image();
            // The vectors are compared inside EXPECT_TRUE, so a failure gives the short message
            // instead of printing long runs of raw values.
            EXPECT_TRUE(after.slots == before.slots) << "a slot was written";
            EXPECT_TRUE(after.links == before.links) << "the pool's lists changed";
            EXPECT_TRUE(after.owners == before.owners) << "a work given to the creator was written";
        } else {
            EXPECT_EQ(c.make(), -1);
            // The one free slot went to the first work. A count of 0 shows that it is still held
            // after the refusal; 1 would mean the creator had released it.
            EXPECT_EQ(frwctr, 0) << "a work made before the refusal was given back";
        }
        // The refused request is one more than the slots that were free: at least 1 request with
        // keep 0, at least 2 with keep 1. A creator that asks once with a slot free gives 1, which
        // is not greater than 1, and fails here.
        EXPECT_GT(s_pool_asks, c.keep) << "refused before the pool was asked";
    }
}

}  // namespace
