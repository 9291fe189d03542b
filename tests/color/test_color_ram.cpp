// Colour conversion, ghost creation and updates, hit-mark rows and the
// metamorphosis colours, checked in the renderer's own palette storage.
#include <gtest/gtest.h>
#include <string.h>

#include "color_fakes.h"
#include "ramcnt.h"

namespace {

// The default of 256 is the length of a whole ghost palette as ghost_dc and ghost_qtx return it,
// so the result can be compared with one directly.
std::vector<u32> zeros(size_t n = 256) { return std::vector<u32>(n, 0); }

// A colour row fills only the first 64 of a ghost's 256 entries. The vector passed in must hold at
// least 64.
std::vector<u32> first64(const std::vector<u32> &p) { return std::vector<u32>(p.begin(), p.begin() + 64); }

// Every ColorRAM colour distinct and opaque or not by row parity.
void fill_color_ram(void) {
    // With 512 rows the index r * 64 + c ends at 32767, so the mask drops nothing and no two cells
    // match. Row 17, column 3 gives 1091 (0x0443), and its odd row adds the top bit: 0x8443.
    for (s32 r = 0; r < COLOR_RAM_ROWS; r++)
        for (s32 c = 0; c < 64; c++) ColorRAM[r][c] = (u16)((r & 1) << 15 | ((r * 64 + c) & 0x7FFF));
}

// Returns a copy, so a row saved before a call keeps its old colours whatever the call writes.
std::vector<u16> row(s32 r) { return std::vector<u16>(ColorRAM[r], ColorRAM[r] + 64); }

class ColorRam : public ::testing::Test {
  protected:
    // Runs before each TEST_F. The reset comes first so that the ghosts are created from a known
    // state, and each test then starts with all-zero ghosts.
    void SetUp() override {
        color_reset();
        palCreateGhost();
    }
};

// Each five-bit channel is shifted up by three, so 31 becomes 0xF8 and 1 becomes 0x08. Bit 15
// becomes an alpha of 0xFF or 0, and the lowest field stays in the lowest byte.
TEST(ColorConversion, TableAndChannelEdges) {
    struct {
        u16 in;
        u32 out;
    } cases[] = {
        {0x8000, 0xFF000000u}, {0x7FFF, 0x00F8F8F8u}, {0x801F, 0xFF0000F8u}, {0x0000, 0x00000000u},
        {0xFC00, 0xFFF80000u}, {0x83E0, 0xFF00F800u}, {0x0421, 0x00080808u},
    };
    for (auto &c : cases) {
        u16 src = c.in;
        // A non-zero start value shows that the entry was really written, which matters most for
        // the case whose result is 0.
        u32 dst = 0x12345678u;
        palConvRowTim2CI8Clut(&src, &dst, 1);
        EXPECT_EQ(dst, c.out) << std::hex << c.in;
    }
    // A count of zero or below must write nothing, so both sevens have to survive.
    u16 src[2] = {0x7FFF, 0x7FFF};
    u32 dst[2] = {7, 7};
    palConvRowTim2CI8Clut(src, dst, 0);
    palConvRowTim2CI8Clut(src, dst, -1);
    EXPECT_EQ(dst[0], 7u);
    EXPECT_EQ(dst[1], 7u);
}

TEST(ColorConversion, SourceToRamMovesFieldsOnlyWhenSwitchedOn) {
    color_reset();
    palCreateGhost();
    EXPECT_EQ(palFormConv, 0);
    EXPECT_EQ(palConvSrcToRam(0x7C00), 0x7C00);
    // A colour-RAM layout with red and blue exchanged moves the fields.
    palFormConv = 1;
    // The field at bits 10 to 14 now belongs at bit 0 and the lowest one at bit 10. So 0x7C00
    // becomes 0x001F, and 0x801F becomes 0xFC00 with bit 15 kept. The middle field does not move.
    palFormRam.rs = 0;
    palFormRam.bs = 10;
    EXPECT_EQ(palConvSrcToRam(0x7C00), 0x001F);
    EXPECT_EQ(palConvSrcToRam(0x801F), 0xFC00);
    EXPECT_EQ(palConvSrcToRam(0x03E0), 0x03E0);
    palFormConv = 0;
}

TEST_F(ColorRam, CreationMakesZeroGhostsAndReleasesItsKey) {
    s32 in_use = 0;
    // Handles start at 1, so slot 0 is left out. The expected 528 is 16 DC palettes plus 512 QTX
    // palettes.
    for (s32 h = 1; h < KS_PAL_SLOTS; h++) in_use += s_pal[h].in_use != 0;
    EXPECT_EQ(in_use, 528);
    EXPECT_EQ(palGetChunkGhostDC(), &colEmb_w.palDC);
    EXPECT_EQ(palGetChunkGhostQTX(), &colEmb_w.palQTX);
    ASSERT_EQ(colEmb_w.palDC.total, 16);
    ASSERT_EQ(colEmb_w.palQTX.total, 512);
    // Handed out lowest-free-first: the DC ghost, then the QTX ghost.
    EXPECT_EQ(colEmb_w.palDC.handle[0], 1);
    // The DC ghost holds handles 1 to 16, so the QTX ghost runs from 17 to 17 + 511 = 528.
    EXPECT_EQ(colEmb_w.palQTX.handle[0], 17);
    EXPECT_EQ(colEmb_w.palQTX.handle[511], 528);
    for (s32 i = 0; i < 16; i++) EXPECT_EQ(ghost_dc(i), zeros()) << i;
    for (s32 i = 0; i < 512; i++) ASSERT_EQ(ghost_qtx(i), zeros()) << i;
    EXPECT_EQ(keys_in_use(), 0);
    EXPECT_EQ(colEmb_w.upBits, 0u);
    EXPECT_EQ(palFormSrc.rs, 10);
    EXPECT_EQ(palFormRam.as, 15);
    EXPECT_EQ(palFormRam.am, 1);
}

TEST_F(ColorRam, QtxUpdateConvertsOnlyTheNamedRows) {
    fill_color_ram();
    // Row 5 holds colours by now, so a zero or negative count that still converted it would show
    // up in the ghosts.
    palUpdateGhostQTX(5, 0);
    palUpdateGhostQTX(5, -3);
    for (s32 i = 0; i < 512; i++) ASSERT_EQ(ghost_qtx(i), zeros()) << i;
    // Rows 508 to 515 are asked for but the table ends at 511, so just the last four are
    // converted.
    palUpdateGhostQTX(508, 8);
    EXPECT_EQ(ghost_qtx(507), zeros());
    for (s32 i = 508; i < 512; i++) {
        std::vector<u32> p = ghost_qtx(i);
        EXPECT_EQ(first64(p), converted(ColorRAM[i])) << i;
        EXPECT_EQ(std::vector<u32>(p.begin() + 64, p.end()), zeros(192)) << i;
    }
    // The range covers rows -2 to 1. The negative part is dropped and not shifted up, so rows 0
    // and 1 change while row 2 stays zero.
    palUpdateGhostQTX(-2, 4);
    EXPECT_EQ(first64(ghost_qtx(0)), converted(ColorRAM[0]));
    EXPECT_EQ(first64(ghost_qtx(1)), converted(ColorRAM[1]));
    EXPECT_EQ(ghost_qtx(2), zeros());
}

TEST_F(ColorRam, DcCopyMarksTheFirstRowAndUpdateConvertsMarkedRowsOnly) {
    u16 data[10];
    // Multiplying 0x421 by k + 1 puts the same value in all three channels. The largest is 10, so
    // no channel spills into the next.
    for (s32 k = 0; k < 10; k++) data[k] = (u16)(0x8000 | (k + 1) * 0x421);
    colPalBuffDC[5 * 64] = 0x7FFF;  // unmarked: must not reach its palette
    palCopyGhostDC(130, 10, data);
    // Entry 130 lies in row 130 / 64 = 2, hence bit 2. The copy only stores and marks; conversion
    // waits for palUpdateGhostDC, which also clears the mark.
    EXPECT_EQ(colEmb_w.upBits, 1u << 2);
    EXPECT_EQ(memcmp(&colPalBuffDC[130], data, sizeof data), 0);
    EXPECT_EQ(ghost_dc(2), zeros());
    palUpdateGhostDC();
    EXPECT_EQ(colEmb_w.upBits, 0u);
    std::vector<u32> dc2 = ghost_dc(2);
    EXPECT_EQ(first64(dc2), converted(&colPalBuffDC[128]));
    // Entry 130 is column 2 of row 2. It holds 0x8421, which converts to opaque 0x080808.
    EXPECT_EQ(dc2[2], 0xFF080808u);
    for (s32 i = 0; i < 16; i++) {
        if (i == 2) continue;
        EXPECT_EQ(ghost_dc(i), zeros()) << i;
    }
}

TEST_F(ColorRam, DcCopyAtTheEdges) {
    u16 data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    palCopyGhostDC(640, 0, data);  // nothing copied, row 10 marked
    EXPECT_EQ(colEmb_w.upBits, 1u << 10);
    colEmb_w.upBits = 0;
    // Four entries remain from 1020 on, so entry 1023 receives the fourth value. The mark goes to
    // row 1020 / 64 = 15.
    palCopyGhostDC(1020, 10, data);  // only what fits
    EXPECT_EQ(colEmb_w.upBits, 1u << 15);
    EXPECT_EQ(colPalBuffDC[1023], 4);
    colEmb_w.upBits = 0;
    palCopyGhostDC(2000, 10, data);
    // The first three values fall before the buffer, so 4 and 5 land in entries 0 and 1. A
    // negative start marks no row even though these are stored.
    palCopyGhostDC(-3, 5, data);
    EXPECT_EQ(colEmb_w.upBits, 0u);
    EXPECT_EQ(colPalBuffDC[0], 4);
    EXPECT_EQ(colPalBuffDC[1], 5);
}

TEST_F(ColorRam, TransferRequestConvertsAtOnce) {
    fill_color_ram();
    // Copies colour row 17 into DC row 3 and converts it within the call, so no mark is left for a
    // later update.
    push_color_trans_req(17, 3);
    EXPECT_EQ(first64(ghost_dc(3)), converted(ColorRAM[17]));
    EXPECT_EQ(colEmb_w.upBits, 0u);
    // Valid destinations are 0 to 15 and valid sources 0 to 511. Each request below is one step
    // outside a limit and must leave buffer and marks alone.
    std::vector<u16> before(colPalBuffDC, colPalBuffDC + 1024);
    push_color_trans_req(17, 16);
    push_color_trans_req(-1, 3);
    push_color_trans_req(512, 3);
    push_color_trans_req(17, -1);
    EXPECT_EQ(std::vector<u16>(colPalBuffDC, colPalBuffDC + 1024), before);
    EXPECT_EQ(colEmb_w.upBits, 0u);
    // Dirties the last request slot and the count, so a partial clear would be noticed.
    colEmb_w.req[31][1] = 5;
    colEmb_w.reqNum = 4;
    init_color_trans_req();
    EXPECT_EQ(colEmb_w.req[31][1], 0);
    EXPECT_EQ(colEmb_w.reqNum, 0);
}

TEST_F(ColorRam, HitMarkRowsReachBothGhosts) {
    set_hitmark_color();
    for (s32 c = 0; c < 64; c++) {
        // The first 64 hit-mark colours go to rows 7 and 15, the next 64 to rows 23 and 31.
        EXPECT_EQ(ColorRAM[7][c], hitmark_color[c]);
        EXPECT_EQ(ColorRAM[15][c], hitmark_color[c]);
        EXPECT_EQ(ColorRAM[23][c], hitmark_color[64 + c]);
        EXPECT_EQ(ColorRAM[31][c], hitmark_color[64 + c]);
    }
    for (s32 r : {7, 15, 23, 31}) {
        EXPECT_EQ(ColorRAM[r][0], 0x0000) << r;
        for (s32 c = 41; c <= 47; c++) EXPECT_EQ(ColorRAM[r][c], 0x8000) << r << " " << c;
        EXPECT_EQ(first64(ghost_qtx(r)), converted(ColorRAM[r])) << r;
    }
    EXPECT_EQ(first64(ghost_dc(1)), converted(ColorRAM[15]));
    EXPECT_EQ(first64(ghost_dc(9)), converted(ColorRAM[31]));
    // The offsets are the starts of the two DC rows: 1 * 64 = 64 and 9 * 64 = 576.
    EXPECT_EQ(calls_of("njSetPaletteData"),
              (std::vector<std::string>{"njSetPaletteData 64 64", "njSetPaletteData 576 64"}));
    EXPECT_EQ(ghost_qtx(6), zeros());
}

TEST_F(ColorRam, MetamorphosisStoreSavesTheSideRowsAndItsExtraRow) {
    fill_color_ram();
    metamor_color_store(1);
    // Side 1 owns rows 16 to 19 plus row 508. A row is 64 colours of two bytes, hence 128.
    for (s32 i = 0; i < 4; i++) EXPECT_EQ(memcmp(metamor_original[1][i], ColorRAM[16 + i], 128), 0) << i;
    EXPECT_EQ(memcmp(metamor_original[1][4], ColorRAM[508], 128), 0);
    for (s32 i = 0; i < 5; i++)
        for (s32 c = 0; c < 64; c++) ASSERT_EQ(metamor_original[0][i][c], 0);
}

TEST_F(ColorRam, MetamorphosisTransWritesTheMainRows) {
    fill_color_ram();
    // The two rows differ in their top bits, so writing one in place of the other would be caught.
    for (s32 c = 0; c < 64; c++) hi_meta[0][0][c] = (u16)(0x8000 | c), hi_meta[0][1][c] = (u16)(0x4000 | c);
    metamor_color_trans(0);
    EXPECT_EQ(memcmp(ColorRAM[0], hi_meta[0][0], 128), 0);
    EXPECT_EQ(memcmp(ColorRAM[8], hi_meta[0][1], 128), 0);
    EXPECT_EQ(first64(ghost_qtx(0)), converted(hi_meta[0][0]));
    EXPECT_EQ(first64(ghost_qtx(8)), converted(hi_meta[0][1]));
    EXPECT_EQ(ghost_qtx(1), zeros());
}

TEST_F(ColorRam, MetamorphosisCopyThenRestore) {
    fill_color_ram();
    // The store must come before the copy, which overwrites these rows; the restore reads what was
    // stored here.
    metamor_color_store(0);
    std::vector<std::vector<u16>> saved;
    for (s32 r : {0, 1, 2, 3, 504}) saved.push_back(row(r));
    metamor_color_copy(0);
    // Side 0 takes rows 17 to 22 and 25 to 30 from the other side, and row 504 takes row 508.
    for (s32 i = 1; i <= 6; i++) EXPECT_EQ(row(i), row(16 + i)) << i;
    for (s32 i = 9; i <= 14; i++) EXPECT_EQ(row(i), row(16 + i)) << i;
    EXPECT_EQ(row(504), row(508));
    EXPECT_EQ(first64(ghost_qtx(504)), converted(ColorRAM[504]));
    EXPECT_EQ(first64(ghost_qtx(14)), converted(ColorRAM[14]));
    metamor_color_restore(0);
    // The same four saved rows are written twice, to rows 0 to 3 and again to rows 8 to 11.
    for (s32 i = 0; i < 4; i++) {
        EXPECT_EQ(row(i), saved[i]) << i;
        EXPECT_EQ(row(8 + i), saved[i]) << i;
        EXPECT_EQ(first64(ghost_qtx(8 + i)), converted(ColorRAM[8 + i])) << i;
    }
    EXPECT_EQ(row(504), saved[4]);
    EXPECT_EQ(first64(ghost_qtx(504)), converted(ColorRAM[504]));
    // The restore covers four rows of each block, so these still show the other side's colours.
    for (s32 i = 4; i <= 6; i++) EXPECT_EQ(row(i), row(16 + i)) << i;
    for (s32 i = 12; i <= 14; i++) EXPECT_EQ(row(i), row(16 + i)) << i;
}

TEST_F(ColorRam, MetamorphosisCopyForSideOne) {
    fill_color_ram();
    std::vector<std::vector<u16>> before;
    for (s32 r = 0; r < 512; r++) before.push_back(row(r));
    metamor_color_copy(1);
    for (s32 i = 1; i <= 6; i++) EXPECT_EQ(row(16 + i), before[i]) << i;
    for (s32 i = 9; i <= 14; i++) EXPECT_EQ(row(16 + i), before[i]) << i;
    EXPECT_EQ(row(508), before[504]);
    // The first and last row of each block of eight are not part of the copy.
    EXPECT_EQ(row(16), before[16]);
    EXPECT_EQ(row(23), before[23]);
    EXPECT_EQ(row(24), before[24]);
    EXPECT_EQ(row(31), before[31]);
    for (s32 r : {17, 22, 25, 30, 508}) EXPECT_EQ(first64(ghost_qtx(r)), converted(ColorRAM[r])) << r;
    EXPECT_EQ(ghost_qtx(16), zeros());
}

TEST_F(ColorRam, RestoreWithoutStoreWritesZerosAndOtherSidesDoNothing) {
    fill_color_ram();
    // Nothing was stored in this test, so the saved rows are zero and that is what gets written.
    metamor_color_restore(1);
    for (s32 r : {16, 17, 18, 19, 24, 25, 26, 27, 508})
        for (s32 c = 0; c < 64; c++) ASSERT_EQ(ColorRAM[r][c], 0) << r;
    // Row 20 lies just past the four restored rows. It is even, so its value is plain 20 * 64 + 5
    // = 1285.
    EXPECT_EQ(ColorRAM[20][5], (u16)(20 * 64 + 5));
    fill_color_ram();
    std::vector<u16> all(&ColorRAM[0][0], &ColorRAM[0][0] + 512 * 64);
    for (s16 side : {2, -1}) {
        metamor_color_store(side);
        metamor_color_trans(side);
        metamor_color_copy(side);
        metamor_color_restore(side);
    }
    EXPECT_EQ(std::vector<u16>(&ColorRAM[0][0], &ColorRAM[0][0] + 512 * 64), all);
    // The earlier restore does not disturb this check, because zero colours convert to zero
    // entries.
    for (s32 i = 0; i < 512; i++) ASSERT_EQ(ghost_qtx(i), zeros()) << i;
}

}  // namespace
