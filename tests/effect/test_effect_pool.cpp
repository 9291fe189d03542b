// The effect pool: slot order, free stack, list links, pass stamps, the
// per-list pass and repeatability from a restored state.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "effect_fakes.h"

namespace {

// The pool's game state as bytes.
std::string pool_bytes() {
    // The byte order here is a contract: the last test copies a saved string back field by field
    // in the same order, so a field added or moved here must change there too.
    std::string s;
    auto add = [&](const void *p, size_t n) { s.append((const char *)p, n); };
    add(frw, sizeof frw);
    add(frwque, sizeof frwque);
    add(&frwctr, sizeof frwctr);
    add(&frwctr_min, sizeof frwctr_min);
    add(head_ix, sizeof head_ix);
    add(tail_ix, sizeof tail_ix);
    add(exec_tm, sizeof exec_tm);
    return s;
}

// The slots of a list from head to tail, checking the back links on the way.
std::vector<s16> list_of(s16 list) {
    // The walk stops only at a link of -1, the mark for no slot. The checks are EXPECT, so a wrong
    // back link is reported and the walk still goes on to return what it found.
    std::vector<s16> v;
    s16 prev = -1;
    for (s16 ix = head_ix[list]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
        EXPECT_EQ(EFFECT_SLOT(ix)->before, prev) << "slot " << ix;
        EXPECT_EQ(EFFECT_SLOT(ix)->listix, list);
        v.push_back(ix);
        prev = ix;
    }
    // On an empty list the loop never runs and prev is still -1, so the tail must be -1 as well.
    EXPECT_EQ(tail_ix[list], prev);
    return v;
}

class Pool : public ::testing::Test {
  protected:
    void SetUp() override { ef_reset(); }
};

TEST_F(Pool, FullResetHandsOutSlotsInOrderAndRefusesThe129th) {
    // The calls go round the eight lists, so 128 slots end as 16 on each, and the slot number
    // equals the number of the call whichever list asks.
    for (s16 i = 0; i < 128; i++) EXPECT_EQ(pull_effect_work((s16)(i % 8)), i);
    EXPECT_EQ(frwctr, 0);
    EXPECT_EQ(frwctr_min, 0);
    // A refused request must leave no trace: counters, links and stamps are compared as bytes
    // around the 129th call.
    std::string before = pool_bytes();
    EXPECT_EQ(pull_effect_work(3), -1);
    EXPECT_EQ(pool_bytes(), before);
    for (s16 l = 0; l < 8; l++) EXPECT_EQ(list_of(l).size(), 16u);
}

TEST_F(Pool, MostRecentlyFreedComesOutFirst) {
    // Slots 0 to 11 are in use, so 12 is the next one never handed out. It must come only after
    // the two freed slots, 9 and then 5.
    for (int i = 0; i < 12; i++) ef_make(3, 99);
    push_effect_work(EFFECT_SLOT(5));
    push_effect_work(EFFECT_SLOT(9));
    EXPECT_EQ(pull_effect_work(2), 9);
    EXPECT_EQ(pull_effect_work(2), 5);
    EXPECT_EQ(pull_effect_work(2), 12);
}

TEST_F(Pool, FreeingKeepsTheListLinkedBothWays) {
    // The rows free the only slot, the head, the tail and one in the middle, the four ways a
    // two-way link has to be closed.
    struct Case {
        int make;
        s16 free;
        std::vector<s16> left;
    } cases[] = {
        {1, 0, {}}, {4, 0, {1, 2, 3}}, {4, 3, {0, 1, 2}}, {4, 2, {0, 1, 3}},
    };
    for (const Case &c : cases) {
        // The reset makes slot numbers start at 0 again, which the rows rely on.
        ef_reset();
        for (int i = 0; i < c.make; i++) ef_make(4, 99);
        push_effect_work(EFFECT_SLOT(c.free));
        EXPECT_EQ(list_of(4), c.left) << "freeing " << c.free << " of " << c.make;
        if (c.left.empty()) {
            EXPECT_EQ(head_ix[4], -1);
            EXPECT_EQ(tail_ix[4], -1);
        }
    }
}

TEST_F(Pool, ASecondFreeOfTheSameSlotChangesNothing) {
    // Slot 2 in the middle, slot 0 at the head, slot 3 alone on its list.
    for (int i = 0; i < 3; i++) ef_make(0, 99);
    // This is slot 3, as the three before it took 0 to 2.
    ef_make(5, 99);
    for (s16 twice : {2, 0, 3}) {
        push_effect_work(EFFECT_SLOT(twice));
        std::string once = pool_bytes();
        push_effect_work(EFFECT_SLOT(twice));
        EXPECT_EQ(pool_bytes(), once) << "slot " << twice;
    }
    EXPECT_EQ(list_of(0), std::vector<s16>{1});
    EXPECT_EQ(list_of(5), std::vector<s16>{});
    // Four slots were taken and three given back: 128 - 4 + 3. A counted second free would show
    // here as a higher number.
    EXPECT_EQ(frwctr, 127);
    // Each freed slot comes out once.
    EXPECT_EQ(pull_effect_work(1), 3);
    // The frees ran 2, 0, 3, so they come back as 3, 0, 2. A slot stacked twice would turn up
    // again here in place of 4, the next unused one.
    EXPECT_EQ(pull_effect_work(1), 0);
    EXPECT_EQ(pull_effect_work(1), 2);
    EXPECT_EQ(pull_effect_work(1), 4);
}

TEST_F(Pool, AWorkOutsideThePoolIsNeverFreed) {
    // A copy of a live slot's record (same number and links) and a record
    // whose number lies outside the pool: the slots stay in use.
    for (int i = 0; i < 3; i++) ef_make(2, 99);
    // The copy carries the number of slot 1, which is in use, so the number alone cannot tell it
    // from the real record; only its address differs.
    WORK copy;
    memcpy(&copy, EFFECT_SLOT(1), sizeof copy);
    WORK stray;
    memcpy(&stray, EFFECT_SLOT(1), sizeof stray);
    // Slots run from 0 to 127, so 128 is the first number past the end.
    stray.myself = 128;
    std::string before = pool_bytes();
    push_effect_work(&copy);
    push_effect_work(&stray);
    EXPECT_EQ(pool_bytes(), before);
    EXPECT_EQ(list_of(2), (std::vector<s16>{0, 1, 2}));
    EXPECT_EQ(pull_effect_work(2), 3);
}

TEST_F(Pool, AFreedSlotIsZeroButItsLinksAndNumber) {
    for (int i = 0; i < 3; i++) ef_make(1, 99);
    WORK_Other *w = ef_slot(1);
    // One field inside wu and two outside it are made non-zero, so clearing only the WORK part
    // would fail the comparison below.
    w->wu.routine_no[0] = 7;
    w->master_priority = 12;
    w->et_free[29] = 5;
    push_effect_work(&w->wu);
    WORK_Other zero;
    memset(&zero, 0, sizeof zero);
    // The links become -1 rather than 0, because 0 is the number of a real slot.
    zero.wu.before = -1;
    zero.wu.behind = -1;
    zero.wu.myself = 1;
    EXPECT_EQ(memcmp(&zero, w, sizeof zero), 0);
    // The memcmp covers only the WORK_Other part, so whatever the slot holds beyond it is checked
    // byte by byte.
    const u8 *rest = (const u8 *)frw[1] + sizeof zero;
    for (size_t i = 0; i < sizeof frw[1] - sizeof zero; i++) ASSERT_EQ(rest[i], 0) << i;
    EXPECT_EQ(w->wu.be_flag, 0);
}

TEST_F(Pool, QuickInitFreesEveryListInOrderAndKeepsTheLowWater) {
    // Slots 0 and 2 are on list 5, slot 1 on list 0 and slot 3 on list 3. Freed list by list that
    // gives 1, 3, 0, 2, and the requests at the end see it reversed.
    ef_make(5, 99);  // 0
    ef_make(0, 99);  // 1
    ef_make(5, 99);  // 2
    ef_make(3, 99);  // 3
    exec_tm[3] = 40;
    exec_tm[5] = 7;
    s16 low = frwctr_min;
    effect_work_quick_init();
    EXPECT_EQ(frwctr, 128);
    EXPECT_EQ(frwctr_min, low);
    for (s16 l = 0; l < 8; l++) {
        EXPECT_EQ(exec_tm[l], 0);
        EXPECT_EQ(head_ix[l], -1);
    }
    // Freed list 0, then 3, then 5 head to tail: the last freed comes out first.
    EXPECT_EQ(pull_effect_work(4), 2);
    EXPECT_EQ(pull_effect_work(4), 0);
    EXPECT_EQ(pull_effect_work(4), 3);
    EXPECT_EQ(pull_effect_work(4), 1);
}

TEST_F(Pool, ListInitWholeListResetsItsStampOneIdLeavesIt) {
    int moved = 0;
    ef_move99 = [&](WORK_Other *) { moved++; };
    ef_make(3, 99);
    ef_make(3, 13);
    ef_make(3, 99);
    ef_make(3, 13);
    move_effect_work(3);
    EXPECT_EQ(moved, 2);
    // Clearing one id leaves the list in service, so its stamp stays at 1 from the pass above;
    // clearing with -1 empties the list and puts the stamp back to 0.
    effect_work_list_init(3, 13);
    EXPECT_EQ(list_of(3), (std::vector<s16>{0, 2}));
    EXPECT_EQ(exec_tm[3], 1);
    effect_work_list_init(3, -1);
    EXPECT_EQ(exec_tm[3], 0);
    EXPECT_EQ(head_ix[3], -1);
    s16 ix = ef_make(3, 99);
    // The new work starts level with the list's stamp, and the next pass takes both to 1 as it
    // moves the work.
    EXPECT_EQ(ef_slot(ix)->wu.timing, 0);
    moved = 0;
    move_effect_work(3);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(ef_slot(ix)->wu.timing, 1);
}

TEST_F(Pool, KillMarksWithoutFreeingAndSearchFindsFromEitherEnd) {
    ef_make(4, 66);
    ef_make(4, 99);
    ef_make(4, 66);
    effect_work_kill(4, 66);
    EXPECT_EQ(ef_slot(0)->wu.dead_f, 1);
    EXPECT_EQ(ef_slot(1)->wu.dead_f, 0);
    EXPECT_EQ(ef_slot(2)->wu.dead_f, 1);
    // Three works were made and none has come back: 128 - 3. Marking a work dead does not return
    // its slot.
    EXPECT_EQ(frwctr, 125);
    effect_work_kill(4, -1);
    EXPECT_EQ(ef_slot(1)->wu.dead_f, 1);
    // The second argument picks the end to start from: 0 finds the match nearest the head, 1 the
    // one nearest the tail. Works already marked dead are still found.
    EXPECT_EQ(search_effect_index(4, 0, 66), 0);
    EXPECT_EQ(search_effect_index(4, 1, 66), 2);
    EXPECT_EQ(search_effect_index(4, 0, 12), -1);
    effect_work_kill(2, -1);  // an empty list: nothing
    effect_work_kill_mod_plcol();
}

TEST_F(Pool, StampWrapsAndEachWorkMovesOncePerPass) {
    int moved = 0;
    ef_move99 = [&](WORK_Other *) { moved++; };
    // Starting at 32766 makes the second pass cross the s16 limit, from 32767 to -32768. Works
    // must still move there, so a test for a smaller stamp would not do.
    exec_tm[2] = 32766;
    ef_make(2, 99);
    ef_make(2, 99);
    move_effect_work(2);
    EXPECT_EQ(exec_tm[2], 32767);
    EXPECT_EQ(moved, 2);
    move_effect_work(2);
    EXPECT_EQ(exec_tm[2], -32768);
    EXPECT_EQ(moved, 4);
    EXPECT_EQ(ef_slot(0)->wu.timing, -32768);
}

// One battle frame's passes: list 6, then 0 to 5.
void frame_passes() {
    // The order decides what moves in the same frame: a list 2 work made during list 3 has missed
    // its turn, while one made for list 4 would still get it.
    move_effect_work(6);
    for (s16 l = 0; l < 6; l++) move_effect_work(l);
}

TEST_F(Pool, WorksMadeDuringPassesMoveWhenTheirListNextComesRound) {
    std::vector<std::string> log;
    ef_move98 = [&](WORK_Other *w) { log.push_back("98@" + std::to_string(w->wu.myself)); };
    // A list-3 routine makes one list-3 and one list-2 work on its first pass.
    ef_move99 = [&](WORK_Other *w) {
        log.push_back("99@" + std::to_string(w->wu.myself));
        // The count goes up on each pass but is 0 only on the first, so the two extra works, slots
        // 2 and 3, are made once.
        if (w->wu.routine_no[0]++ == 0) {
            ef_make(3, 98);
            ef_make(2, 98);
        }
    };
    ef_make(3, 99);  // slot 0
    ef_make(2, 98);  // slot 1: made before the passes, moved this frame
    frame_passes();
    EXPECT_EQ(log, (std::vector<std::string>{"98@1", "99@0"}));
    log.clear();
    frame_passes();
    EXPECT_EQ(log, (std::vector<std::string>{"98@1", "98@3", "99@0", "98@2"}));
}

TEST_F(Pool, ARoutineThatFreesItselfDoesNotStopThePass) {
    std::vector<s16> moved;
    ef_move99 = [&](WORK_Other *w) {
        moved.push_back(w->wu.myself);
        // Freeing sets the slot's own links to -1, so a pass that read the next link only after
        // this routine would end at slot 1.
        if (w->wu.myself == 1) push_effect_work(&w->wu);
    };
    for (int i = 0; i < 4; i++) ef_make(4, 99);
    move_effect_work(4);
    EXPECT_EQ(moved, (std::vector<s16>{0, 1, 2, 3}));
    EXPECT_EQ(list_of(4), (std::vector<s16>{0, 2, 3}));
}

// A script of creations, passes and frees driven by a small generator.
void run_script(int from, int to) {
    // Each step depends on its number alone, so running 0 to 30 and then 30 to 60 equals one run
    // to 60. Steps 0 to 5 use lists 0, 5, 4, 3, 2, 1; of every three steps one makes id 96, one id
    // 98 and one nothing.
    for (int step = from; step < to; step++) {
        s16 list = (s16)((step * 5) % 6);
        if (step % 3 != 2) ef_make(list, (s16)(step % 3 == 0 ? 96 : 98));
        frame_passes();
    }
}

void script_moves() {
    // The routines capture nothing and count in the slot's own fields, so restoring the pool
    // restores them completely. A 96 frees itself on its third pass; a 98 makes a 96 on its own
    // list on its second and frees itself on its ninth.
    ef_move96 = [](WORK_Other *w) {
        if (++w->wu.routine_no[0] == 3) push_effect_work(&w->wu);
    };
    ef_move98 = [](WORK_Other *w) {
        w->wu.dir_timer += 1;
        if (w->wu.dir_timer == 2) ef_make(w->wu.listix, 96);
        if (w->wu.dir_timer == 9) push_effect_work(&w->wu);
    };
}

TEST_F(Pool, AScriptRepeatsByteForByteAndFromARestoredState) {
    script_moves();
    run_script(0, 60);
    std::string first = pool_bytes();
    ef_reset();
    script_moves();
    run_script(0, 30);
    std::string mid = pool_bytes();
    run_script(30, 60);
    EXPECT_EQ(pool_bytes(), first);
    // Put the seven globals back as they were at step 30 and run on again.
    size_t off = 0;
    // Reads the saved bytes in the order pool_bytes wrote them, with off moving on by each size.
    auto put = [&](void *p, size_t n) {
        memcpy(p, mid.data() + off, n);
        off += n;
    };
    put(frw, sizeof frw);
    put(frwque, sizeof frwque);
    put(&frwctr, sizeof frwctr);
    put(&frwctr_min, sizeof frwctr_min);
    put(head_ix, sizeof head_ix);
    put(tail_ix, sizeof tail_ix);
    put(exec_tm, sizeof exec_tm);
    run_script(30, 60);
    EXPECT_EQ(pool_bytes(), first);
}

}  // namespace
