// Colour files: interpretation by type from fixture files whose colours name
// their file position, the queue steps, the at-once load, the checks on
// untrusted sizes and side numbers, and the generated tables.
#include <gtest/gtest.h>
#include <string.h>

#include <map>

#include "color_fakes.h"
#include "fixtures/ks_fix_color.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "sel_pl.h"

namespace {

// Marks a row as untouched: a row that still holds this colour throughout was not written by the
// load.
const u16 MARK = 0x1234;

void mark_color_ram(void) {
    // Only the colour RAM is filled, not the ghost palettes. An untouched row therefore differs
    // from its ghost, which is what lets uploaded answer false for it.
    for (s32 r = 0; r < COLOR_RAM_ROWS; r++)
        for (s32 c = 0; c < 64; c++) ColorRAM[r][c] = MARK;
}

std::vector<u16> row(s32 r) { return std::vector<u16>(ColorRAM[r], ColorRAM[r] + 64); }

// The 64 colours of a fixture file from byte offset on.
std::vector<u16> file_row(size_t offset, u16 salt = 0) {
    // The offset counts bytes and a colour takes two, so a row spans 128 bytes: file_row(5 * 128)
    // covers bytes 640 to 767. The salt tells apart fixture files that are loaded one after
    // another.
    std::vector<u16> out;
    for (s32 c = 0; c < 64; c++) out.push_back(ks_fix_color_at(offset + (size_t)c * 2, salt));
    return out;
}

std::vector<u16> marked_row(void) { return std::vector<u16>(64, MARK); }

// A ghost palette has 256 colours but a colour RAM row only 64, so just the front part can be
// compared. The vector passed in must hold at least 64 entries.
std::vector<u32> first64(const std::vector<u32> &p) { return std::vector<u32>(p.begin(), p.begin() + 64); }

bool uploaded(s32 r) { return first64(ghost_qtx(r)) == converted(ColorRAM[r]); }

class ColorFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters: color_reset clears the palette state, so the ghosts have to be
        // created after it.
        color_reset();
        palCreateGhost();
        mark_color_ram();
    }
};

// ---- interpretation by type -------------------------------------------------

TEST_F(ColorFile, PlayerColoursOfFighterZeroTakeBothSets) {
    // Fighter 0's file holds two sets, the second starting at byte 3584. Side 1 begins at row 16,
    // so colour 2 puts file byte 256 in row 16 and byte 3584 + 256 = 3840 in row 24.
    My_char[1] = 0;
    Player_Color[1] = 2;
    init_trans_color_ram(1, key_with(ks_fix_color_file(2 * KS_FIX_COL_PLAYER)), 1, 0);
    EXPECT_EQ(row(16), file_row(256));
    EXPECT_EQ(row(24), file_row(3840));
    // The six rows after the 16 colour choices do not depend on the chosen colour. With i = 5, row
    // 22 comes from file row 21, and row 30 from the same place in the second set.
    for (s32 i = 0; i < 6; i++) {
        EXPECT_EQ(row(17 + i), file_row((16 + i) * 128)) << i;
        EXPECT_EQ(row(25 + i), file_row(3584 + (16 + i) * 128)) << i;
    }
    // These four rows come from the first set only, and each side has its own group: 502 to 505
    // for side 0, 506 to 509 for side 1.
    for (s32 i = 0; i < 4; i++) EXPECT_EQ(row(506 + i), file_row((22 + i) * 128)) << i;
    // A side's two blocks are eight rows each but only seven are filled, so rows 23 and 31 must
    // keep their mark. Rows 15 and 502 belong to side 0.
    EXPECT_EQ(row(23), marked_row());
    EXPECT_EQ(row(31), marked_row());
    EXPECT_EQ(row(15), marked_row());
    EXPECT_EQ(row(502), marked_row());
    for (s32 r = 16; r < 32; r++) EXPECT_TRUE(uploaded(r)) << r;
    for (s32 r = 506; r < 510; r++) EXPECT_TRUE(uploaded(r)) << r;
    EXPECT_FALSE(uploaded(15));
    EXPECT_FALSE(uploaded(502));
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, PlayerColoursOfAnotherFighterUseOneSet) {
    My_char[0] = 3;
    Player_Color[0] = 5;
    init_trans_color_ram(0, key_with(ks_fix_color_file(KS_FIX_COL_PLAYER)), 1, 0);
    // With a fighter other than 0 there is only one set, so both blocks of the side get the same
    // file row, here byte 640.
    EXPECT_EQ(row(0), file_row(5 * 128));
    EXPECT_EQ(row(8), file_row(5 * 128));
    for (s32 i = 0; i < 6; i++) {
        EXPECT_EQ(row(1 + i), file_row((16 + i) * 128)) << i;
        EXPECT_EQ(row(9 + i), file_row((16 + i) * 128)) << i;
    }
    for (s32 i = 0; i < 4; i++) EXPECT_EQ(row(502 + i), file_row((22 + i) * 128)) << i;
    EXPECT_EQ(row(7), marked_row());
    EXPECT_EQ(row(506), marked_row());
    EXPECT_TRUE(uploaded(0));
    EXPECT_TRUE(uploaded(505));
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, GeneralColoursFillFromTheirRowAndCloseRow511) {
    init_trans_color_ram(0, key_with(ks_fix_color_file(KS_FIX_COL_GENERAL)), 2, 32);
    for (s32 r = 32; r < 511; r++) ASSERT_EQ(row(r), file_row((r - 32) * 128)) << r;
    // Row 511 does not come from the file: its first colour converts to alpha 0 and the others to
    // opaque black.
    EXPECT_EQ(ColorRAM[511][0], 0x0000);
    for (s32 c = 1; c < 64; c++) ASSERT_EQ(ColorRAM[511][c], 0x8000) << c;
    EXPECT_EQ(row(31), marked_row());
    for (s32 r = 32; r < 512; r++) ASSERT_TRUE(uploaded(r)) << r;
    EXPECT_EQ(keys_in_use(), 0);

    mark_color_ram();
    // 768 bytes are six rows, so rows 300 to 305 are written and nothing after them. Row 511 stays
    // marked here, so a short file like this one does not close it. The salt keeps these colours
    // distinct from the first load's.
    init_trans_color_ram(0, key_with(ks_fix_color_file(768, 7)), 2, 300);
    for (s32 r = 300; r < 306; r++) EXPECT_EQ(row(r), file_row((r - 300) * 128, 7)) << r;
    EXPECT_EQ(row(306), marked_row());
    EXPECT_EQ(row(511), marked_row());
    EXPECT_TRUE(uploaded(305));
}

TEST_F(ColorFile, MetamorphosisFileForBothSidesStoresBoth) {
    Player_Color[0] = 3;
    Player_Color[1] = 7;
    // Side number 2 means both sides. Each side takes the file row of its own colour, byte 384 for
    // side 0 and 896 for side 1, and both of its sets receive that same row.
    init_trans_color_ram(2, key_with(ks_fix_color_file(KS_FIX_COL_META)), 3, 0);
    for (s32 set = 0; set < 2; set++) {
        EXPECT_EQ(std::vector<u16>(hi_meta[0][set], hi_meta[0][set] + 64), file_row(3 * 128)) << set;
        EXPECT_EQ(std::vector<u16>(hi_meta[1][set], hi_meta[1][set] + 64), file_row(7 * 128)) << set;
    }
    // Both sides' own rows are saved (all marked here).
    EXPECT_EQ(std::vector<u16>(metamor_original[0][0], metamor_original[0][0] + 64), marked_row());
    EXPECT_EQ(std::vector<u16>(metamor_original[1][4], metamor_original[1][4] + 64), marked_row());
    // The load only stores the colours for later use; the visible rows are neither changed nor
    // uploaded.
    EXPECT_EQ(row(0), marked_row());
    EXPECT_FALSE(uploaded(0));
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, MetamorphosisFileAgainstFighterZeroReadsSetOne) {
    My_char[0] = 18;
    My_char[1] = 0;
    Player_Color[0] = 4;
    // One odd colour in row 2 proves that the saved copy is taken from the colour RAM row by row.
    ColorRAM[2][9] = 0x4321;
    // Side 0 faces fighter 0, so its second set is read from the second half of the file: 2048 + 4
    // * 128 = byte 2560, against byte 512 for the first set.
    init_trans_color_ram(0, key_with(ks_fix_color_file(2 * KS_FIX_COL_META)), 3, 0);
    EXPECT_EQ(std::vector<u16>(hi_meta[0][0], hi_meta[0][0] + 64), file_row(4 * 128));
    EXPECT_EQ(std::vector<u16>(hi_meta[0][1], hi_meta[0][1] + 64), file_row(2048 + 4 * 128));
    EXPECT_EQ(metamor_original[0][2][9], 0x4321);
    EXPECT_EQ(hi_meta[1][0][5], 0);

    My_char[1] = 5;
    // Against any other opponent both sets read the first half. Salt 9 makes sure the check does
    // not pass on colours left from the load before.
    init_trans_color_ram(0, key_with(ks_fix_color_file(KS_FIX_COL_META, 9)), 3, 0);
    EXPECT_EQ(std::vector<u16>(hi_meta[0][1], hi_meta[0][1] + 64), file_row(4 * 128, 9));
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, ExtraRowsGoToTheSideTwice) {
    struct {
        u8 type;
        u16 data;
        s16 side;
        s8 v;
        s32 rows;
        size_t size;
    } cases[] = {
        {4, 4, 1, 6, 1, KS_FIX_COL_X80},   // row 155: rows 20 and 28
        {5, 4, 0, 2, 3, KS_FIX_COL_X180},  // rows 4-6 and 12-14
        {6, 5, 1, 1, 2, KS_FIX_COL_X100},  // rows 21-22 and 29-30
    };
    for (auto &c : cases) {
        // Marks are renewed for each case; otherwise rows written by the previous case would upset
        // the neighbour checks below.
        mark_color_ram();
        Player_Color[c.side] = c.v;
        init_trans_color_ram(c.side, key_with(ks_fix_color_file(c.size)), c.type, c.data);
        // The data number counts rows from the start of the side, so side 1 with data 4 begins at
        // row 20 and its copy at row 28.
        s32 r = c.side * 16 + c.data;
        for (s32 i = 0; i < c.rows; i++) {
            // The file groups its rows by colour number. For type 5 with colour 2 and three rows
            // per colour, i = 1 reads file row 2 * 3 + 1 = 7, byte 896.
            size_t at = ((size_t)c.v * c.rows + i) * 128;
            EXPECT_EQ(row(r + i), file_row(at)) << (int)c.type << " " << i;
            EXPECT_EQ(row(r + 8 + i), file_row(at)) << (int)c.type << " " << i;
            EXPECT_TRUE(uploaded(r + i));
            EXPECT_TRUE(uploaded(r + 8 + i));
        }
        EXPECT_EQ(row(r - 1), marked_row()) << (int)c.type;
        EXPECT_EQ(row(r + c.rows), marked_row()) << (int)c.type;
        EXPECT_EQ(row(r + 8 + c.rows), marked_row()) << (int)c.type;
        EXPECT_EQ(keys_in_use(), 0);
    }
}

TEST_F(ColorFile, SmallPalettesTakeSixteenColoursPerSide) {
    My_char[0] = 2, Player_Color[0] = 3;
    My_char[1] = 19, Player_Color[1] = 15;
    // One load serves both sides although side 0 is passed. Palettes are 32 bytes each, found by
    // fighter * 16 + colour: side 0 reads palette 35 at byte 1120, and side 1 reads palette 319 at
    // byte 10208, the highest valid fighter and colour.
    init_trans_color_ram(0, key_with(ks_fix_color_file(KS_FIX_COL_X2800)), 7, 0);
    for (s32 k = 0; k < 16; k++) {
        EXPECT_EQ(ColorRAM[40][k], ks_fix_color_at((2 * 16 + 3) * 32 + k * 2)) << k;
        EXPECT_EQ(ColorRAM[41][k], ks_fix_color_at((19 * 16 + 15) * 32 + k * 2)) << k;
    }
    // Only 16 colours are replaced; the rest of the row must survive.
    for (s32 k = 16; k < 64; k++) EXPECT_EQ(ColorRAM[40][k], MARK) << k;
    EXPECT_TRUE(uploaded(40));
    EXPECT_TRUE(uploaded(41));
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, FighterWaveBankGoesToTheSideHalfAndIsRegistered) {
    std::string bank = ks_fix_color_file(KS_FIX_COL_FIGHTER_BANK, 3);
    init_trans_color_ram(1, key_with(bank), 10, 6);
    // Side 1 uses list entry 2, and fighter 6 is registered as bank 7, one above its number. The
    // old entry is purged before the new bank is registered, and the data sits at side 1's half of
    // the buffer.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"xb_PurgeListEntry 2", "mseTsbSetBankAddr 2 7",
                                                 "xb_SetColorRamEntry 583056 583044 2 7"}));
    EXPECT_EQ(memcmp(D_009CA4C0 + COLOR_FILE_SIDE_WAVE_BANK, bank.data(), bank.size()), 0);
    // Side 0's half starts at byte 0 and must not be touched by a load for side 1.
    EXPECT_EQ(D_009CA4C0[0], 0);
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, SystemWaveBanksLandInTheirBuffers) {
    struct {
        u8 type;
        u8 *buffer;
        size_t size;
    } cases[] = {{80, D_00B84200, KS_FIX_COL_BANK80}, {81, D_007C5CE0, KS_FIX_COL_BANK81},
                 {82, D_00881400, KS_FIX_COL_BANK82}};
    for (auto &c : cases) {
        std::string bank = ks_fix_color_file(c.size, c.type);
        init_trans_color_ram(0, key_with(bank), c.type, 0);
        EXPECT_EQ(memcmp(c.buffer, bank.data(), bank.size()), 0) << (int)c.type;
        EXPECT_EQ(keys_in_use(), 0);
    }
    // These banks are only copied: no list entry is purged or registered for them.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ColorFile, KeptTypesStayInTheirKey) {
    for (u8 type : {0, 99}) {
        std::string data = ks_fix_color_file(5000, type);
        s16 key = key_with(data, 24);
        // For these types the file stays in its key with kind and size unchanged, so the key
        // belongs to the caller, and the test has to push it back itself.
        init_trans_color_ram(0, key, type, 0);
        EXPECT_EQ(rckey_work[key].use, 1) << (int)type;
        EXPECT_EQ(rckey_work[key].type, 24);
        EXPECT_EQ(Get_size_data_ramcnt_key(key), 5000u);
        EXPECT_EQ(memcmp(Get_ramcnt_address(key), data.data(), data.size()), 0);
        Push_ramcnt_key(key);
    }
    for (s32 r = 0; r < 512; r++) ASSERT_EQ(row(r), marked_row()) << r;
}

// ---- at-once loads ------------------------------------------------------------

TEST_F(ColorFile, LoadAnyColorReadsTheRowsMemberForSideZero) {
    g_members[1447] = ks_fix_color_file(KS_FIX_COL_X2800);
    My_char[0] = 1, Player_Color[0] = 1;
    My_char[1] = 4, Player_Color[1] = 0;
    load_any_color(63, 0);
    EXPECT_EQ(calls_of("load_it_use_any_key"), (std::vector<std::string>{"load_it_use_any_key 1447 0 0"}));
    // Table row 63 holds the small palettes, so fighter 1 with colour 1 reads palette 17, and
    // fighter 4 with colour 0 reads palette 64. The 30 in the next check is the byte offset of
    // colour 15.
    EXPECT_EQ(ColorRAM[40][0], ks_fix_color_at(17 * 32));
    EXPECT_EQ(ColorRAM[41][15], ks_fix_color_at(64 * 32 + 30));
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, LoadAnyColorWithoutAKeyDoesNothing) {
    // A key of -1 ends the call before any colours are interpreted. The answer then goes back to
    // 0, so that a load wrongly started for the row just past the table would show up in g_calls.
    g_any_key_answer = -1;
    load_any_color(20, 2);
    g_any_key_answer = 0;
    load_any_color(COLOR_FILE_ROWS, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load_it_use_any_key 11 2 0"}));
    for (s32 r = 0; r < 512; r++) ASSERT_EQ(row(r), marked_row()) << r;
}

// ---- the queue step -------------------------------------------------------------

struct queued {
    // The request's result pointer refers to the result member of this same object, so a queued
    // must not be copied once queue_row has filled it.
    REQ req;
    u8 result;
};

void queue_row(queued *q, u8 ix, s16 id, u8 kokey = 10) {
    // The zero fill sets the step number to 0, where a request begins. A request counts as pending
    // while be is not 0.
    memset(q, 0, sizeof *q);
    q->req.be = 2;
    q->req.type = LDREQ_COL;
    q->req.ix = ix;
    q->req.id = id;
    q->req.frre = 1;
    q->req.kokey = kokey;
    q->req.retry = 64;
    q->req.result = &q->result;
}

// Steps the request until it is done; the number of calls it took.
int run_queued(queued *q, int limit = 20) {
    int n = 0;
    // The limit keeps a request that never finishes from hanging the test; callers check be
    // afterwards to tell the two apart.
    while (q->req.be != 0 && n < limit) {
        q_ldreq_color_data(&q->req);
        n++;
    }
    return n;
}

TEST_F(ColorFile, QueuedRequestRunsItsStepsAndSetsTheSideBits) {
    struct {
        s16 id;
        u8 bits;
    } cases[] = {{0, 0x03}, {1, 0xC0}, {2, 0x3C}};
    for (auto &c : cases) {
        // Each case needs a clean start, because the recorded calls are compared as a whole.
        color_reset();
        palCreateGhost();
        g_members[82] = ks_fix_color_file(768);
        queued q;
        queue_row(&q, 84, c.id, 2);
        // Starts with a foreign bit set where the mask leaves room, to show that the bits are
        // added and not assigned: id 0 ends at 0x83, id 2 at 0xBC, and id 1 at plain 0xC0.
        q.result = 0x80 & ~c.bits;
        std::vector<int> steps;
        for (int n = 0; n < 10 && q.req.be != 0; n++) {
            // The step is noted before each call, so the list shows the step every call started
            // from. Step 1 does not occur on this path.
            steps.push_back(q.req.rno);
            q_ldreq_color_data(&q.req);
        }
        EXPECT_EQ(steps, (std::vector<int>{0, 2, 3, 4})) << c.id;
        EXPECT_EQ(q.req.be, 0);
        EXPECT_EQ(q.result, (u8)((0x80 & ~c.bits) | c.bits)) << c.id;
        // Opening the file costs one retry even when it succeeds, hence 63 from 64.
        EXPECT_EQ(q.req.retry, 63);
        EXPECT_EQ(g_calls,
                  (std::vector<std::string>{"fsOpen 82", "fsRequestFileRead 82 1", "fsClose"}));
        EXPECT_EQ(row(300), file_row(0));
        EXPECT_EQ(keys_in_use(), 0);
    }
}

TEST_F(ColorFile, QueuedReadKeepsTheKeyKindAndSizeForKeptTypes) {
    g_members[16] = ks_fix_color_file(3000, 5);
    queued q;
    queue_row(&q, 156, 2, 24);
    run_queued(&q);
    ASSERT_EQ(q.req.be, 0);
    s16 key = q.req.key;
    ASSERT_GT(key, 0);
    EXPECT_EQ(rckey_work[key].type, 24);
    // The key must record the file's real 3000 bytes, not the 4096 of the two sectors read. The
    // finished request still carries the key, which now belongs to whoever queued it.
    EXPECT_EQ(Get_size_data_ramcnt_key(key), 3000u);
    EXPECT_EQ(memcmp(Get_ramcnt_address(key), g_members[16].data(), 3000), 0);
}

TEST_F(ColorFile, FailedReadReleasesTheKeyAndStartsAgain) {
    g_members[82] = ks_fix_color_file(768);
    // The first check reports a read still running and the second a failed one; after that the
    // fake answers done.
    g_read_status = {0, 2};
    queued q;
    queue_row(&q, 84, 2);
    for (int n = 0; n < 5; n++) q_ldreq_color_data(&q.req);  // 0, 2, 3, 4 (reading), 4 (failed)
    // A failure puts the request back to step 0 while it stays pending, with no result bits set
    // and no colours written. The key is released because the new attempt pulls its own.
    EXPECT_EQ(q.req.rno, 0);
    EXPECT_EQ(q.req.be, 2);
    EXPECT_EQ(q.result, 0);
    EXPECT_EQ(keys_in_use(), 0);
    EXPECT_EQ(row(300), marked_row());
    run_queued(&q);
    EXPECT_EQ(q.req.be, 0);
    EXPECT_EQ(q.req.retry, 62);
    EXPECT_EQ(row(300), file_row(0));
    EXPECT_EQ(calls_of("fsOpen").size(), 2u);
}

TEST_F(ColorFile, OpenFailureAndABusyHandleWait) {
    g_members[82] = ks_fix_color_file(768);
    queued q;
    queue_row(&q, 84, 2);
    // While the file layer is busy the step returns before opening, so no retry is spent. A failed
    // open does cost one, and the request stays at step 0 to try again.
    g_command_busy = 1;
    q_ldreq_color_data(&q.req);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(q.req.retry, 64);
    g_command_busy = 0;
    g_open_fails = 1;
    q_ldreq_color_data(&q.req);
    EXPECT_EQ(q.req.rno, 0);
    EXPECT_EQ(q.req.be, 2);
    EXPECT_EQ(q.req.retry, 63);
    g_open_fails = 0;
    run_queued(&q);
    EXPECT_EQ(q.req.be, 0);
    EXPECT_EQ(q.req.retry, 62);
}

void out_of_retries(void) {
    color_reset();
    queued q;
    queue_row(&q, 84, 2);
    // With the count at 1 the next attempt stops the program instead of opening the file. This
    // runs in a child process, since the stop ends it.
    q.req.retry = 1;
    q_ldreq_color_data(&q.req);
}

TEST_F(ColorFile, NoRetriesLeftIsTheDataReadStop) {
    stop_result r = run_stopping(out_of_retries);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("disk read error"), std::string::npos);
    // The error text lists the recorded calls, so a missing fsOpen proves the stop came first.
    EXPECT_EQ(r.err.find("fsOpen"), std::string::npos);
}

TEST_F(ColorFile, RowWithoutAMemberCompletesAtOnce) {
    queued q;
    queue_row(&q, 112, 1);
    q_ldreq_color_data(&q.req);
    EXPECT_EQ(q.req.be, 0);
    // A request without a file still has to set its side bits, otherwise whoever waits for them
    // would never see it finish.
    EXPECT_EQ(q.result, 0xC0);
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, WaveBankAlreadyInPlaceCompletesWithoutReading) {
    // Entry 2 already holds 7, the number under which fighter 6's bank is registered for side 1,
    // so the request finishes in one call and still sets its bits.
    g_list_entry[2] = 7;
    queued q;
    queue_row(&q, 136, 1, 22);  // fighter 6's bank
    q_ldreq_color_data(&q.req);
    EXPECT_EQ(q.req.be, 0);
    EXPECT_EQ(q.result, 0xC0);
    EXPECT_TRUE(g_calls.empty());

    // A different bank in the entry forces the read. The recorded 1000 is the size of the member,
    // not of the space kept for a bank.
    g_list_entry[2] = 3;
    g_members[1482] = ks_fix_color_file(1000);
    queue_row(&q, 136, 1, 22);
    run_queued(&q);
    EXPECT_EQ(q.result, 0xC0);
    EXPECT_EQ(calls_of("xb_SetColorRamEntry"), (std::vector<std::string>{"xb_SetColorRamEntry 583056 1000 2 7"}));
}

// ---- untrusted sizes and side numbers ------------------------------------------------

void short_player_file(void) {
    color_reset();
    My_char[0] = 0;  // fighter 0 needs both sets
    init_trans_color_ram(0, key_with(ks_fix_color_file(KS_FIX_COL_PLAYER)), 1, 0);
}

void big_fighter_bank(void) {
    color_reset();
    // One byte more than a side's share of the buffer, so it would run into the other half.
    init_trans_color_ram(0, key_with(ks_fix_color_file(COLOR_FILE_SIDE_WAVE_BANK + 1)), 10, 3);
}

void big_system_bank(void) {
    color_reset();
    init_trans_color_ram(0, key_with(ks_fix_color_file(sizeof D_007C5CE0 + 1)), 81, 0);
}

void short_small_palettes(void) {
    color_reset();
    // Two bytes are one colour, the smallest shortfall a colour file can have.
    init_trans_color_ram(0, key_with(ks_fix_color_file(KS_FIX_COL_X2800 - 2)), 7, 0);
}

TEST_F(ColorFile, ShortFilesAndOversizedBanksStop) {
    struct {
        void (*fn)(void);
        const char *text;
    } cases[] = {
        {short_player_file, "log colour file 1 (row 0) is too short"},
        {short_small_palettes, "log colour file 7 (row 0) is too short"},
        {big_fighter_bank, "log colour file 10 (row 3) does not fit its buffer"},
        {big_system_bank, "log colour file 81 (row 0) does not fit its buffer"},
    };
    for (auto &c : cases) {
        stop_result r = run_stopping(c.fn);
        EXPECT_EQ(r.status, 3) << c.text;
        EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("disk read error"), std::string::npos);
        // The size is checked before the old bank is purged, so no purge may appear among the
        // printed calls.
        EXPECT_EQ(r.err.find("xb_PurgeListEntry"), std::string::npos);
    }
}

TEST_F(ColorFile, ExactSizesAreAccepted) {
    // These sizes sit exactly on the limits that the stopping cases above miss by a little, which
    // pins the checks to the right side of the boundary.
    My_char[0] = 0;
    init_trans_color_ram(0, key_with(ks_fix_color_file(2 * KS_FIX_COL_PLAYER)), 1, 0);
    init_trans_color_ram(0, key_with(ks_fix_color_file(COLOR_FILE_SIDE_WAVE_BANK)), 10, 3);
    init_trans_color_ram(0, key_with(ks_fix_color_file(sizeof D_00881400)), 82, 0);
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, GeneralFilePastTheLastRowIsClipped) {
    // 130 rows from row 400 would end at row 529. The 112 rows up to 511 are written and uploaded,
    // and the last 18 are dropped. Row 511 holds file colours here.
    init_trans_color_ram(0, key_with(ks_fix_color_file(130 * 128)), 2, 400);
    for (s32 r = 400; r < 512; r++) {
        ASSERT_EQ(row(r), file_row((r - 400) * 128)) << r;
        ASSERT_TRUE(uploaded(r)) << r;
    }
    EXPECT_EQ(row(399), marked_row());
    EXPECT_EQ(colPalBuffDC[0], 0);
    EXPECT_EQ(keys_in_use(), 0);
}

TEST_F(ColorFile, BadColourOrFighterNumbersLeaveTheSideAlone) {
    struct {
        u8 fighter;
        // Valid colours are 0 to 15 and valid fighters 0 to 19, so every case breaks one of the
        // two ranges.
        s8 colour;
    } cases[] = {{3, 16}, {3, -1}, {20, 2}, {255, 0}};
    for (auto &c : cases) {
        mark_color_ram();
        My_char[1] = c.fighter;
        Player_Color[1] = c.colour;
        init_trans_color_ram(1, key_with(ks_fix_color_file(KS_FIX_COL_PLAYER)), 1, 0);
        // The extra rows read only the colour number.
        if (c.colour < 0 || c.colour > 15)
            init_trans_color_ram(1, key_with(ks_fix_color_file(KS_FIX_COL_X180)), 5, 4);
        // The small palettes are loaded for both sides at once, so side 0 needs the bad numbers as
        // well before the colour RAM can stay fully marked.
        My_char[0] = c.fighter;
        Player_Color[0] = c.colour;
        init_trans_color_ram(0, key_with(ks_fix_color_file(KS_FIX_COL_X2800)), 7, 0);
        for (s32 r = 0; r < 512; r++) ASSERT_EQ(row(r), marked_row()) << r << " " << (int)c.colour;
        EXPECT_EQ(keys_in_use(), 0);
    }
}

void refused_key(void) {
    color_reset();
    g_members[82] = ks_fix_color_file(768);
    // Takes small keys until none is left, so the queued request's own pull is the one refused.
    while (Pull_ramcnt_key(16, 5, 0, 0) > 0) {
    }
    queued q;
    queue_row(&q, 84, 2);
    run_queued(&q);
}

TEST_F(ColorFile, RefusedKeyStops) {
    stop_result r = run_stopping(refused_key);
    EXPECT_EQ(r.status, 1);
    // The message names the table row, 84, not the archive member 82. The exit status also differs
    // from the 3 of a read error.
    EXPECT_NE(r.err.find("stopped: memory key refused for colour file 84"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("fsRequestFileRead"), std::string::npos);
}

// ---- the generated tables -------------------------------------------------------------

TEST(ColorTables, ColourFileRows) {
    std::map<int, int> per_type;
    for (const col_file_data &r : color_file) {
        per_type[r.type]++;
        EXPECT_TRUE(r.apfn <= 1530 || r.apfn == 65535) << r.apfn;
        EXPECT_EQ(r.free, 0);
    }
    // The counts add up to the table's 161 rows, so a row that changes type or goes missing upsets
    // this map.
    std::map<int, int> want = {{1, 20}, {2, 43}, {0, 24}, {3, 20}, {4, 2},  {5, 1},  {6, 1},  {7, 1}, {9, 22},
                               {10, 20}, {11, 1}, {12, 1}, {80, 1}, {81, 1}, {82, 1}, {97, 1}, {99, 1}};
    EXPECT_EQ(per_type, want);
    EXPECT_EQ(sizeof color_file / sizeof color_file[0], 161u);
    // Rows 130 to 149 are the fighters' wave banks in fighter order, which is why the queue test
    // finds fighter 6 at row 136.
    for (int k = 0; k < 20; k++) EXPECT_EQ(color_file[130 + k].data, k);
    EXPECT_EQ(color_file[109].apfn, 7);
    EXPECT_EQ(color_file[110].apfn, 8);
    EXPECT_EQ(color_file[111].apfn, 9);
    EXPECT_EQ(color_file[20].data, 32);
    EXPECT_EQ(color_file[155].data, 4);
    EXPECT_EQ(color_file[64].apfn, 1359);
    EXPECT_EQ(color_file[108].apfn, 38);
}

TEST(ColorTables, HitMarkRows) {
    EXPECT_EQ(sizeof hitmark_color / sizeof hitmark_color[0], 128u);
    // The table is two runs of 64 colours, and the same seven places are checked in both: 41 to 47
    // and 105 to 111.
    for (int c = 41; c <= 47; c++) {
        EXPECT_EQ(hitmark_color[c], 0x8000);
        EXPECT_EQ(hitmark_color[64 + c], 0x8000);
    }
    EXPECT_EQ(mcs_sel_tbl[0], 504);
    EXPECT_EQ(mcs_sel_tbl[1], 508);
}

}  // namespace
