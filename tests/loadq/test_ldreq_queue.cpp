// The sixteen-slot load queue against fake archive calls and fake loaders
// that finish a request after a set number of calls, and the invariants of
// the load table: counts, ranges and the rows the lists rely on.
#include <gtest/gtest.h>
#include <string.h>

#include <set>

#include "ldreq.h"
#include "ldreq_fakes.h"
#include "sel_pl.h"
#include "texcash.h"

namespace {

// Each test starts from an empty queue, log and script. A slot is in use while its be is not 0,
// and its table row is found from where its result pointer lies in ldreq_result, so row_of means
// something only for a slot that has been filled.
class Queue : public ::testing::Test {
  protected:
    void SetUp() override { fake_reset(); }
    s32 used_slots() {
        s32 n = 0;
        for (auto &r : q_ldreq) n += r.be != 0;
        return n;
    }
    s32 row_of(s32 slot) { return (s32)(q_ldreq[slot].result - ldreq_result); }
};

// The log line written for each request that finds no free slot.
const char kOverflow[] = "log ファイル読み込み要求バッファがオーバーしました。\n";

// Follows one fighter's five rows from the push to the finished load, once for each side. The side
// decides the memory keys (3 and 10, or 4 and 11) and the result bits that are cleared by the push
// and set again by the loaders.
TEST_F(Queue, PlayerListFillsSlotsAndSetsTheSideBits) {
    struct {
        s16 id;
        u8 kokey, col_kokey, bits;
    } sides[] = {{0, 3, 10, 0x03}, {1, 4, 11, 0xc0}};
    for (auto &s : sides) {
        fake_reset();
        fake_loader_calls = 2;
        // With every bit set beforehand, the push shows exactly which ones it clears: 0xff becomes
        // 0xfc for side 0 and 0x3f for side 1.
        memset(ldreq_result, 0xff, 5);
        Push_LDREQ_Queue_Player(s.id, 0);
        EXPECT_EQ(plt_req[s.id], 0);
        ASSERT_EQ(used_slots(), 5);
        for (s32 i = 0; i < 5; i++) {
            const REQ &r = q_ldreq[i];
            EXPECT_EQ(row_of(i), i);
            EXPECT_EQ(r.be, 2);
            EXPECT_EQ(r.id, s.id);
            EXPECT_EQ(r.type, ldreq_tbl[i].type);
            EXPECT_EQ(r.ix, ldreq_tbl[i].ix);
            EXPECT_EQ(r.frre, ldreq_tbl[i].frre);
            EXPECT_EQ(r.kokey, i == 3 ? s.col_kokey : s.kokey) << i;
            EXPECT_EQ(r.retry, 64);
            EXPECT_EQ(r.rno, 0);
            // The side's own bits are cleared, the others kept.
            EXPECT_EQ(ldreq_result[i], (u8)~s.bits);
        }
        // The fake loader needs two calls a request, so each round finishes one row. The list must
        // count as unfinished until the fifth round is over, ten queue calls in all.
        for (s32 done = 0; done < 5; done++) {
            EXPECT_EQ(Check_LDREQ_Queue_Player(s.id), 0) << done;
            Check_LDREQ_Queue();
            Check_LDREQ_Queue();
        }
        EXPECT_EQ(Check_LDREQ_Queue_Player(s.id), 1);
        for (s32 i = 0; i < 5; i++) EXPECT_EQ(ldreq_result[i], 0xff);
        EXPECT_EQ(Check_LDREQ_Clear(), 1);
        EXPECT_EQ(fake_calls_of("col").size(), 2u);  // COL and SND rows
        EXPECT_EQ(fake_calls_of("tex").size(), 3u);
    }
}

// A stage's three rows are followed by a fourth when fighter 18 takes part. The expected row is
// 212 plus the other fighter's number: 212 + 5 = 217, and 212 + 18 = 230 when both are fighter 18.
// The fourth request carries fighter 18's side as its id, or 2 when both sides are fighter 18.
TEST_F(Queue, StageListAndTheOpponentFile) {
    struct {
        u8 first, second;
        s16 row, side;
    } cases[] = {{18, 5, 217, 0}, {5, 18, 217, 1}, {18, 18, 230, 2}, {5, 5, -1, 0}};
    for (auto &c : cases) {
        fake_reset();
        My_char[0] = c.first;
        My_char[1] = c.second;
        Push_LDREQ_Queue_BG(3);
        ASSERT_EQ(used_slots(), c.row < 0 ? 3 : 4);
        for (s32 i = 0; i < 3; i++) {
            EXPECT_EQ(row_of(i), 115 + i);
            EXPECT_EQ(q_ldreq[i].id, 2);
            EXPECT_EQ(q_ldreq[i].kokey, ldreq_tbl[115 + i].kokey);
        }
        if (c.row >= 0) {
            EXPECT_EQ(row_of(3), c.row) << (int)c.first << "," << (int)c.second;
            EXPECT_EQ(q_ldreq[3].id, c.side);
            EXPECT_EQ(q_ldreq[3].kokey, 2);
        }
        while (!Check_LDREQ_Clear()) Check_LDREQ_Queue();
        // Asked only once the queue is empty: the list is done when all its rows have their bits,
        // which the loaders set as they finish.
        EXPECT_EQ(Check_LDREQ_Queue_BG(3), 1);
    }
    // Id 2 writes 0x3c. The byte was zeroed by the last case's fake_reset, so no side's bits are
    // mixed in.
    EXPECT_EQ(ldreq_result[116], 0x3c);
}

TEST_F(Queue, SeventeenthRequestIsDropped) {
    // Sixteen single rows fill the queue, and it is never run here, so no slot comes free. Both
    // fighters are 0 after the reset, so the stage push below asks for three rows and no fourth
    // one.
    for (s16 r = 272; r < 288; r++) Push_LDREQ_Queue_Direct(r, 2);
    ASSERT_EQ(used_slots(), 16);
    memset(&ldreq_result[115], 0x81, 3);
    Push_LDREQ_Queue_BG(3);
    // Each row of the list is tried and dropped; its bits keep their value.
    EXPECT_EQ(fake_calls_of("log"), std::vector<std::string>(3, kOverflow));
    for (s32 r = 115; r < 118; r++) EXPECT_EQ(ldreq_result[r], 0x81);
    for (s32 i = 0; i < 16; i++) EXPECT_EQ(row_of(i), 272 + i);
}

// A running read is stopped; a finished one stays open until the next open
// closes it; a failed one is closed, or the cancel would be waited on for
// ever.
TEST_F(Queue, CancelStopsARunningRead) {
    struct {
        s32 status;
        int stopped;
        int closed;
    } cases[] = {{2, 1, 0}, {3, 0, 0}, {4, 0, 1}};
    for (auto &c : cases) {
        fake_reset();
        fake_loader_reads = 1;
        // Five calls to finish keep the request in its slot after the first one, with its member
        // open and be at 1.
        fake_loader_calls = 5;
        // fsOpen refuses a member of size 0, so without a size here there would be no handle to
        // cancel.
        appFileSizes[1] = 4000;
        Push_LDREQ_Queue_Player(0, 0);
        Check_LDREQ_Queue();
        ASSERT_EQ(q_ldreq[0].be, 1);
        ASSERT_NE(adxf, nullptr);
        Request_LDREQ_Break();
        // The pending request alone makes this 1: the script is still empty, so the handle's
        // status would be the default, finished.
        EXPECT_EQ(Check_LDREQ_Break(), 1);
        fake_calls.clear();
        // A single scripted status is enough, since the cancel asks once and then acts on the
        // answer: 2 gives stat and stop, 3 gives stat alone, 4 gives stat and close.
        fake_stats.push_back(c.status);
        Check_LDREQ_Queue();
        std::vector<std::string> expect = {"stat"};
        if (c.stopped) expect.push_back("stop");
        if (c.closed) expect.push_back("close");
        EXPECT_EQ(fake_calls, expect) << c.status;
        EXPECT_EQ(used_slots(), 0);
        for (auto &r : q_ldreq) EXPECT_EQ(r.type, 0);
        EXPECT_EQ(ldreq_break, 0);
        EXPECT_EQ(adxf == nullptr, c.closed == 1) << c.status;
        fake_stat_default = c.status;
        // With the break request gone, the handle decides. Status 2 still counts as busy after the
        // stop (1 - 0 = 1), status 3 does not, and after status 4 there is no handle left to wait
        // for (1 - 1 = 0).
        EXPECT_EQ(Check_LDREQ_Break(), c.status == 3 ? 0 : 1 - c.closed) << c.status;
    }
}

// The break arrives before the queue has run, so no member is open. The five requests vanish
// without an archive or loader call, and the side's bits stay clear, so the list does not count as
// loaded.
TEST_F(Queue, CancelWithNothingReadingAsksNothing) {
    Push_LDREQ_Queue_Player(1, 2);
    Request_LDREQ_Break();
    Check_LDREQ_Queue();
    EXPECT_TRUE(fake_calls.empty());
    EXPECT_EQ(used_slots(), 0);
    EXPECT_EQ(Check_LDREQ_Queue_Player(1), 0);
}

// One queue call finishes the head, row 272, and moves the other fifteen requests down a slot,
// keeping their order. The last slot must come out zeroed, or row 287 would be in the queue twice.
TEST_F(Queue, FinishedHeadShiftsTheQueue) {
    for (s16 r = 272; r < 288; r++) Push_LDREQ_Queue_Direct(r, 0);
    Check_LDREQ_Queue();
    for (s32 i = 0; i < 15; i++) {
        EXPECT_EQ(row_of(i), 273 + i);
        EXPECT_EQ(q_ldreq[i].be, 2);
    }
    EXPECT_EQ(q_ldreq[15].be, 0);
    EXPECT_EQ(q_ldreq[15].type, 0);
    EXPECT_EQ(ldreq_result[272], 0x03);
    EXPECT_EQ(Check_LDREQ_Queue_Direct(272), 0);  // side 0's bits, not the shared ones
    // An empty row's request just frees its slot.
    fake_reset();
    Push_LDREQ_Queue_Direct(14, 2);
    Push_LDREQ_Queue_Direct(8, 2);
    EXPECT_EQ(q_ldreq[0].type, LDREQ_EMP);
    // This call only removes the empty row and moves row 8 to the head; its loader runs on the
    // next call, which is why the log is still empty here.
    Check_LDREQ_Queue();
    EXPECT_EQ(row_of(0), 8);
    EXPECT_TRUE(fake_calls.empty());
    Check_LDREQ_Queue();
    EXPECT_EQ(Check_LDREQ_Queue_Direct(8), 1);
}

TEST_F(Queue, SmallQuestions) {
    EXPECT_EQ(Check_LDREQ_Clear(), 1);
    // Slot 0 stays empty, so the answer has to come from looking past the head.
    q_ldreq[1].be = 2;
    EXPECT_EQ(Check_LDREQ_Clear(), 0);
    q_ldreq[1].be = 0;

    EXPECT_EQ(Check_LDREQ_Break(), 0);
    adxf = (ADXF)&q_ldreq[0];  // any handle: the fake answers the scripted status
    struct {
        s32 status;
        s32 busy, readed;
    } stats[] = {{1, 0, 1}, {2, 1, 0}, {3, 0, 1}, {4, 1, 2}};
    // A failed read (4) counts as busy and is reported as 2, apart from finished (1) and still
    // reading (0). Code that waits for the handle to go idle must therefore close it after a
    // failure.
    for (auto &s : stats) {
        fake_stat_default = s.status;
        EXPECT_EQ(Check_LDREQ_Break(), s.busy) << s.status;
        EXPECT_EQ(fsCheckCommandExecuting(), s.busy) << s.status;
        EXPECT_EQ(fsCheckFileReaded(), s.readed) << s.status;
    }
    adxf = NULL;
    // The script now says reading, but without a handle the answer is 0 whatever the status would
    // be.
    fake_stat_default = 2;
    EXPECT_EQ(Check_LDREQ_Break(), 0);

    struct {
        s32 size, sect;
    } sizes[] = {{0, 0}, {1, 1}, {2048, 1}, {2049, 2}, {0x7FFFF800, 0xFFFFF}};
    // Sizes round up to sectors of 2048 bytes, so 2049 takes 2. The last case is the largest size
    // that can have 2047 added without passing the s32 range: 0x7FFFF800 + 0x7FF = 0x7FFFFFFF.
    for (auto &s : sizes) EXPECT_EQ(fsCalSectorSize(s.size), s.sect) << s.size;
}

// ---- The load table's invariants -------------------------------------------

TEST(LoadTable, ListsCoverTheirRowsAlone) {
    // Holds the rows seen so far; insert reports false for a row that an earlier list already
    // claimed.
    std::set<s32> listed;
    for (s32 l = 0; l < LDREQ_LISTS; l++) {
        const LDREQ_IX &list = ldreq_ix[l];
        ASSERT_GT(list.count, 0) << l;
        ASSERT_LE(list.first + list.count, LDREQ_ROWS) << l;
        for (s32 r = list.first; r < list.first + list.count; r++) {
            EXPECT_NE(ldreq_tbl[r].type, LDREQ_EMP) << "list " << l << " row " << r;
            EXPECT_TRUE(listed.insert(r).second) << "row " << r << " in two lists";
        }
    }
    s32 non_zero = 0;
    for (s32 r = 0; r < LDREQ_ROWS; r++) {
        const LDREQ_TBL &t = ldreq_tbl[r];
        if (t.type == 0 && t.ix == 0 && t.frre == 0 && t.kokey == 0) continue;
        non_zero++;
        EXPECT_LE(t.type, LDREQ_KNJ);
        EXPECT_LT(t.ix, t.type == LDREQ_TEX ? 100 : 161) << r;
    }
    EXPECT_EQ(non_zero, 234);
    // Player lists first: rows 0 to 4 are fighter 0's.
    EXPECT_EQ(ldreq_ix[0].first, 0);
    EXPECT_EQ(ldreq_ix[0].count, 5);
    EXPECT_EQ(ldreq_ix[23].first, 115);
    EXPECT_EQ(ldreq_ix[42].first, 22);
}

TEST(LoadTable, PlacementAndKindByList) {
    for (s32 l = 0; l < LDREQ_LISTS; l++) {
        const LDREQ_IX &list = ldreq_ix[l];
        for (s32 r = list.first; r < list.first + list.count; r++) {
            const LDREQ_TBL &t = ldreq_tbl[r];
            // A type that the branch for this list does not name leaves both at -1, so a row of
            // the wrong kind fails the comparison below.
            s32 fr = -1, ko = -1;
            if (l <= 19) {
                if (t.type == LDREQ_TEX) fr = 2, ko = 3;
                if (t.type == LDREQ_COL) fr = 1, ko = 10;
                if (t.type == LDREQ_SND) fr = 1, ko = 22;
            } else if (l <= 41) {
                if (t.type == LDREQ_COL) fr = 1, ko = 2;
                if (t.type == LDREQ_TEX) fr = (t.ix == 33 || t.ix == 34) ? 2 : 1, ko = 19;
                if (t.type == LDREQ_SCR) fr = 1, ko = 18;
            } else {
                fr = 1;
                ko = t.type == LDREQ_SCR ? 29 : 2;
            }
            EXPECT_EQ(t.frre, fr) << "row " << r;
            EXPECT_EQ(t.kokey, ko) << "row " << r;
        }
    }
    // Single rows.
    struct {
        s32 row;
        LDREQ_TBL t;
    } singles[] = {
        {8, {LDREQ_SND, 153, 1, 21}},  {9, {LDREQ_TEX, 38, 1, 12}},   {212, {LDREQ_COL, 64, 1, 2}},
        {230, {LDREQ_COL, 82, 1, 2}},  {231, {LDREQ_COL, 83, 1, 2}},  {232, {LDREQ_SND, 110, 1, 22}},
        {251, {LDREQ_SND, 129, 1, 22}}, {252, {LDREQ_SND, 130, 1, 22}}, {262, {LDREQ_SND, 130, 1, 22}},
        {271, {LDREQ_SND, 139, 1, 22}}, {272, {LDREQ_COL, 0, 1, 10}},  {291, {LDREQ_COL, 19, 1, 10}},
        {292, {LDREQ_KNJ, 151, 2, 25}}, {293, {LDREQ_KNJ, 152, 2, 26}},
    };
    // Many of these rows are the two ends of a run in which row and file number rise together: 212
    // to 231 goes with files 64 to 83, and 272 to 291 with files 0 to 19.
    for (auto &s : singles) EXPECT_EQ(memcmp(&ldreq_tbl[s.row], &s.t, sizeof s.t), 0) << s.row;
}

}  // namespace
