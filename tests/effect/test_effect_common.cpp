// Projectile slots, the shared small routines and the creation table's
// setters, adapters and data checks.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CHARID.h"
#include "bg.h"
#include "effect_fakes.h"
#include "ks_system.h"

namespace {

// The tests share global state (fighters, effect slots, the ef_calls log), so the reset must run
// before each one. Tests that loop over cases have to undo their own leftovers.
class Common : public ::testing::Test {
  protected:
    void SetUp() override { ef_reset(); }
};

// Copies the eight entries so that one comparison checks order, contents and the empty tail
// together.
std::vector<s16> shells(const WORK *w) { return std::vector<s16>(w->shell_ix, w->shell_ix + 8); }

TEST_F(Common, ShellSlotsKeepTheEightNewestPacked) {
    WORK *w = &plw[0].wu;
    // Each write goes in at the front. The ninth pushes 0 off the end, leaving 8 down to 1.
    for (s16 i = 0; i < 9; i++) write_my_shell_ix(w, i);
    EXPECT_EQ(shells(w), (std::vector<s16>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(erase_my_shell_ix(w, 0), 0);  // dropped out of the list already
    clear_my_shell_ix(w);
    for (s16 i = 0; i < 3; i++) write_my_shell_ix(w, i);
    // The list reads 2, 1, 0 here. Erasing 1 moves 0 up and refills the tail with -1, the empty
    // mark, so no gap is left between used entries.
    EXPECT_EQ(erase_my_shell_ix(w, 1), 1);
    EXPECT_EQ(shells(w), (std::vector<s16>{2, 0, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Common, ShellQueriesAnswerByAliveAndSide) {
    WORK *w = &plw[0].wu;
    s16 a = ef_make(3, 13), b = ef_make(3, 41);
    ef_slot(a)->master_id = 0;
    ef_slot(b)->wu.be_flag = 0;
    // The dead shot b is written first, so the live a ends up in entry 0 and b in entry 1. Entry 2
    // stays empty, and both b and the empty entry must answer 0.
    write_my_shell_ix(w, b);
    write_my_shell_ix(w, a);
    WORK_Other *out = nullptr;
    EXPECT_EQ(get_my_shell_ix(w, 0, &out), 1);
    EXPECT_EQ(out, ef_slot(a));
    EXPECT_EQ(get_my_shell_ix(w, 1, &out), 0);
    EXPECT_EQ(get_my_shell_ix(w, 2, &out), 0);
    // The second argument is matched against master_id: 0 finds shot a, 1 finds nothing.
    EXPECT_EQ(get_vs_shell_adrs(w, 0, 0, &out), 1);
    EXPECT_EQ(get_vs_shell_adrs(w, 1, 0, &out), 0);
}

TEST_F(Common, HitStopSkipsDeadShotsAndWithAModeTheSuperArtSign) {
    WORK *w = &plw[0].wu;
    s16 shot = ef_make(3, 13), sign = ef_make(3, 41), dead = ef_make(3, 13);
    ef_slot(dead)->wu.be_flag = 0;
    for (s16 ix : {shot, sign, dead}) write_my_shell_ix(w, ix);
    setup_shell_hit_stop(w, 9, 0);
    EXPECT_EQ(ef_slot(shot)->wu.hit_stop, 9);
    EXPECT_EQ(ef_slot(sign)->wu.hit_stop, 9);
    EXPECT_EQ(ef_slot(dead)->wu.hit_stop, 0);
    // Mode 1 passes over id 41. A value other than 9 shows which call wrote: the shot changes to 4
    // while the sign keeps its 9.
    setup_shell_hit_stop(w, 4, 1);
    EXPECT_EQ(ef_slot(shot)->wu.hit_stop, 4);
    EXPECT_EQ(ef_slot(sign)->wu.hit_stop, 9);
}

// A shot's move number sits in original_vitality. For fighter 14 the number asked does not decide:
// a shot with 33 answers a request for 7, while one with 32 fails even when 32 is asked.
TEST_F(Common, ShellLiveCheck) {
    struct Case {
        const char *what;
        s16 fighter;
        s16 move;
        u8 refrected;
        s8 be_flag;
        bool behind_empty;
        s16 asked;
        s32 want;
    } cases[] = {
        {"live match", 3, 20, 0, 1, false, 20, 1},
        {"reflected", 3, 20, 1, 1, false, 20, 0},
        {"match behind an empty entry", 3, 20, 0, 1, true, 20, 0},
        {"not alive still counts", 3, 20, 0, 0, false, 20, 1},
        {"other move", 3, 21, 0, 1, false, 20, 0},
        {"fighter 14 any of its kinds", 14, 33, 0, 1, false, 7, 1},
        {"fighter 14 other move", 14, 32, 0, 1, false, 32, 0},
    };
    for (const Case &c : cases) {
        ef_reset();
        plw[0].player_number = c.fighter;
        // A shot with a number no case asks for fills entry 0, so the check has to go past a
        // mismatch to reach the real one.
        s16 other = ef_make(3, 13);
        s16 ix = ef_make(3, 13);
        ef_slot(other)->wu.original_vitality = 99;
        ef_slot(ix)->wu.original_vitality = c.move;
        ef_slot(ix)->refrected = c.refrected;
        ef_slot(ix)->wu.be_flag = c.be_flag;
        plw[0].wu.shell_ix[0] = other;
        // Entry 2 leaves entry 1 empty in front of the match. The expected 0 shows that the search
        // stops at the first empty entry, which is why the list must stay packed.
        plw[0].wu.shell_ix[c.behind_empty ? 2 : 1] = ix;
        EXPECT_EQ(shell_live_check(&plw[0], c.asked), c.want) << c.what;
    }
}

TEST_F(Common, OldMyCharCheck) {
    struct Case {
        u8 fighter, mode, country, want;
    } cases[] = {{14, 0, 4, 15}, {13, 0, 4, 13}, {14, 0, 1, 14}, {15, 0, 1, 16}, {15, 1, 4, 16}, {14, 1, 4, 14},
                 {19, 2, 4, 19}};
    for (const Case &c : cases) {
        // The country is a global the function reads, not an argument, so it must be set before
        // the call. With mode 0, fighter 14 becomes 15 under country 4 but stays 14 under country
        // 1.
        Country = c.country;
        EXPECT_EQ(old_my_char_check(c.fighter, c.mode), c.want)
            << (int)c.fighter << " mode " << (int)c.mode << " country " << (int)c.country;
    }
}

TEST_F(Common, FindEffect42ReadsTheLow14BitsOfTheFirstMenuObject) {
    EXPECT_EQ(xb_FindEffect42(4), 0);
    s16 ix = ef_make(4, 66);
    // 0xC004 masked with 0x3FFF is 4, so the two top bits must not spoil the match. The later
    // object holds 5, yet asking for 5 fails because the search does not go on to it.
    ef_slot(ix)->master_priority = (s16)0xC004;
    s16 later = ef_make(4, 66);
    ef_slot(later)->master_priority = 5;
    EXPECT_EQ(xb_FindEffect42(4), 1);
    EXPECT_EQ(xb_FindEffect42(5), 0);
}

TEST_F(Common, SmallSetters) {
    set_init_A4_flag();
    EXPECT_EQ(plw[1].init_E3_flag, 1);
    EXPECT_EQ(plw[0].init_E4_flag, 1);
    // Starting from a zeroed work, the four values below can come only from the call.
    WORK w{};
    setup_shadow_of_the_Effy(&w);
    EXPECT_EQ(w.kage_flag, 1);
    EXPECT_EQ(w.kage_hy, -10);
    EXPECT_EQ(w.kage_prio, 71);
    EXPECT_EQ(w.kage_char, 12);
}

// ---- the creation table ----

TEST_F(Common, EmptyEntriesAnswerAsTheyStand) {
    WORK *w = &plw[0].wu;
    for (int n : {20, 36, 50}) EXPECT_EQ(effinitjptbl[n](w, 0), -1) << n;
    for (int n : {9, 37}) EXPECT_EQ(effinitjptbl[n](w, 0), 0) << n;
    EXPECT_TRUE(ef_calls.empty());
}

TEST_F(Common, SettersWriteTheirField) {
    PLW *p = &plw[1];
    // The flag starts at 1 so that the clearing by entry 21 shows. Entry 33 then raises it again,
    // without which entry 26 would have nothing visible to clear.
    p->caution_flag = 1;
    effinitjptbl[21](&p->wu, 0);
    EXPECT_EQ(p->caution_flag, 0);
    effinitjptbl[33](&p->wu, 0);
    EXPECT_EQ(p->caution_flag, 1);
    effinitjptbl[26](&p->wu, 0);
    EXPECT_EQ(p->caution_flag, 0);
    effinitjptbl[22](&p->wu, 7);
    EXPECT_EQ(p->wu.pat_status, 7);
    effinitjptbl[24](&p->wu, 0);
    EXPECT_EQ(p->wu.rl_flag, 1);
    effinitjptbl[31](&p->wu, 3);
    EXPECT_EQ(p->wu.meoshi_hit_flag, 3);
    effinitjptbl[34](&p->wu, 144);
    EXPECT_EQ(p->wu.my_clear_level, 144);
    effinitjptbl[35](&p->wu, 12);
    EXPECT_EQ(p->wu.my_bright_level, 12);
    effinitjptbl[43](&p->wu, 5);
    EXPECT_EQ(p->exdm_ix, 5);
    effinitjptbl[44](&p->wu, 1);
    EXPECT_EQ(p->dm_vital_use, 1);
    effinitjptbl[47](&p->wu, 2);
    EXPECT_EQ(p->wu.disp_flag, 2);
    effinitjptbl[48](&p->wu, 200);
    EXPECT_EQ(p->cmd_request, 200);
    effinitjptbl[38](&p->wu, 40);
    EXPECT_EQ(bg_w.quake_x_index, 40);
    // This must come before entry 39: entry 38 stores its index and calls nothing, while 39 also
    // starts the quake, which is logged.
    EXPECT_TRUE(ef_calls.empty());
    effinitjptbl[39](&p->wu, 10);
    EXPECT_EQ(bg_w.quake_y_index, 10);
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"quake 10"}));
}

TEST_F(Common, ExtraBgFlagIsClearedForTheSideOnly) {
    effinitjptbl[23](&plw[1].wu, 0);
    EXPECT_EQ(another_bg[0], 1);
    EXPECT_EQ(another_bg[1], 0);
    // An effect's id is its number, no side: nothing past the two bytes.
    s16 ix = ef_make(3, 2);
    effinitjptbl[23](&ef_slot(ix)->wu, 0);
    EXPECT_EQ(another_bg[0], 1);
}

TEST_F(Common, StepMovesByFacing) {
    // Steps are x, y pairs in 1/256 pixel, so data 1 picks 512 and -256: 2 pixels across and 1
    // down. Facing flips x alone, giving 102 or 98 from 100, and y is 49 both ways.
    s16 steps[4] = {0, 0, 512, -256};
    WORK *w = &plw[0].wu;
    w->step_xy_table = steps;
    for (s8 rl : {1, 0}) {
        w->rl_flag = rl;
        // The pixel position is the upper half of cal. Both axes are set again on each pass
        // because the step adds to what is there.
        w->xyz[0].cal = 100 << 16;
        w->xyz[1].cal = 50 << 16;
        effinitjptbl[32](w, 1);
        EXPECT_EQ(w->xyz[0].disp.pos, rl ? 102 : 98);
        EXPECT_EQ(w->xyz[1].disp.pos, 49);
    }
}

TEST_F(Common, DataBytesPastTheirTableDoNothing) {
    // For each entry, ok is the last byte accepted and bad is the one right after it.
    struct Case {
        int entry;
        u8 ok, bad;
        const char *call;
    } cases[] = {
        {16, 10, 11, "D9 0 10"},
        {2, 242, 243, "13 0 242"},
        {39, 110, 111, "quake 110"},
    };
    for (const Case &c : cases) {
        ef_calls.clear();
        WORK *w = &plw[0].wu;
        // Facing matters to entry 2 when the work is fighter 0, so it is fixed here to make 242
        // the limit.
        w->rl_flag = 0;
        EXPECT_EQ(effinitjptbl[c.entry](w, c.bad), -1) << c.entry;
        EXPECT_TRUE(ef_calls.empty()) << c.entry;
        effinitjptbl[c.entry](w, c.ok);
        EXPECT_EQ(ef_calls, (std::vector<std::string>{c.call})) << c.entry;
    }
    // Fighter 0 facing right takes the next row of the shot table.
    plw[0].wu.rl_flag = 1;
    EXPECT_EQ(effinitjptbl[2](&plw[0].wu, 242), -1);
    // Another fighter facing right, and an effect facing right, keep the last row.
    plw[0].player_number = 3;
    ef_calls.clear();
    EXPECT_EQ(effinitjptbl[2](&plw[0].wu, 242), 0);
    // The middle number logged is the work's id, still 0 although the fighter number is now 3.
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"13 0 242"}));
    plw[0].player_number = 0;
    WORK_Other *mark = ef_slot(ef_make(3, 99));
    mark->wu.work_id = 16;
    mark->wu.rl_flag = 1;
    ef_calls.clear();
    EXPECT_EQ(effinitjptbl[2](&mark->wu, 242), 0);
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"13 99 242"}));
    // A step past the set's recorded step table.
    static s16 steps[4] = {0, 0, 512, -256};
    WORK *w = &plw[0].wu;
    w->charset_id = 6;
    w->step_xy_table = steps;
    // The step table is bounded by its recorded extent. It has 8 bytes at 4 a pair, so data 1 ends
    // exactly at the limit and data 2 would start past it. The extent keeps this pointer after the
    // test returns, so the array has to be static.
    char_set_extent[6].begin[10] = (u8 *)steps;
    char_set_extent[6].size[10] = sizeof steps;
    w->xyz[0].cal = 0;
    EXPECT_EQ(effinitjptbl[32](w, 2), -1);
    EXPECT_EQ(w->xyz[0].cal, 0);
    EXPECT_EQ(effinitjptbl[32](w, 1), 0);
    // Without a table even data 0 is refused.
    w->step_xy_table = nullptr;
    EXPECT_EQ(effinitjptbl[32](w, 0), -1);
}

// Several of these entries write PLW fields that lie outside the WORK they are handed, so on an
// effect's slot they must answer -1 and touch nothing.
TEST_F(Common, FighterEntriesRefuseOtherWorks) {
    s16 ix = ef_make(3, 112);  // a crowd work playing a fighter's animation
    WORK *e = &ef_slot(ix)->wu;
    for (int n : {5, 6, 10, 13, 14, 15, 16, 17, 18, 19, 21, 25, 26, 28, 29, 30, 33, 40, 41, 43, 44, 45, 48, 49, 53,
                  54, 55, 56, 58}) {
        EXPECT_EQ(effinitjptbl[n](e, 0), -1) << n;
    }
    EXPECT_TRUE(ef_calls.empty());
    // A fighter's work gets through the same entry, so the refusal above came from the kind of
    // work.
    EXPECT_EQ(effinitjptbl[16](&plw[0].wu, 7), 0);
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"D9 0 7"}));
}

TEST_F(Common, JudgeSuctionAndPetalEntries) {
    EXPECT_EQ(effinitjptbl[11](&plw[0].wu, 1), -1);
    EXPECT_EQ(effinitjptbl[27](&plw[0].wu, 1), -1);
    s16 judge = ef_make(4, 129), suction = ef_make(3, 134);
    effinitjptbl[11](&ef_slot(judge)->wu, 2);
    ef_slot(suction)->my_master = &plw[0].wu;
    // After a successful creation frwque[frwctr] names the slot just taken. It has to be read
    // before anything else takes or frees a slot.
    s16 wind = effinitjptbl[27](&ef_slot(suction)->wu, 1) == 0 ? frwque[frwctr] : -1;
    ASSERT_GE(wind, 0);
    EXPECT_EQ(ef_slot(wind)->wu.id, 163);
    EXPECT_EQ(ef_slot(wind)->wu.type, 1);
    // The wind belongs to the suction effect itself, not to the fighter set as that effect's
    // master.
    EXPECT_EQ(ef_slot(wind)->my_master, &ef_slot(suction)->wu);
    s16 petal = effinitjptbl[46](&plw[0].wu, 9) == 0 ? frwque[frwctr] : -1;
    ASSERT_GE(petal, 0);
    EXPECT_EQ(ef_slot(petal)->wu.id, 136);
    EXPECT_EQ(ef_slot(petal)->wu.direction, 9);
    EXPECT_EQ(ef_slot(petal)->wu.dir_old, 0);
    // The judge's entry made her a panel of her character for side 0.
    int panels = 0;
    for (s16 i = 0; i < 128; i++) {
        const WORK_Other *p = ef_slot(i);
        // Slots not in use are skipped, since their id says nothing about a live object.
        if (!p->wu.be_flag || p->wu.id != 37) continue;
        panels++;
        EXPECT_EQ(p->my_master, &ef_slot(judge)->wu);
        // The character is the data byte 2 given to entry 11.
        EXPECT_EQ(p->wu.charset_id, 2);
        EXPECT_EQ(p->wu.type, 0);
    }
    // The checks in the loop would pass with no panel at all, so the count is what proves that one
    // was made.
    EXPECT_EQ(panels, 1);
}

}  // namespace
