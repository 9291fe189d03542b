// Invariants of the sound-code and music data units.
#include <gtest/gtest.h>

#include "emberfall.h"

// Reads the constant tables directly, with no player or fake involved. Sound codes are sorted by
// the top four bits of their entry, and music entries are followed through their row number into
// the segment rows, so an edit to one table must keep the others in step.
TEST(SoundTables, CodeTableKinds) {
    int kinds[16] = {};
    for (int i = 0; i < 1024; i++) {
        kinds[sdcode_conv[i] >> 12]++;
    }
    EXPECT_EQ(kinds[0], 640);
    EXPECT_EQ(kinds[2], 121);
    EXPECT_EQ(kinds[3], 34);
    EXPECT_EQ(kinds[8], 67);
    EXPECT_EQ(kinds[7], 162);
    EXPECT_EQ(kinds[0] + kinds[2] + kinds[3] + kinds[8] + kinds[7], 1024);
    // These 640 entries are all the kind 0 ones. Their values repeat every 32 codes: 383 gives 31
    // and 384 gives 0 again.
    for (int i = 352; i <= 991; i++) {
        EXPECT_EQ(sdcode_conv[i], (i - 352) & 31) << i;
    }
    for (int i = 1; i <= 67; i++) {
        EXPECT_EQ(sdcode_conv[i], 0x8000 + i) << i;
    }
}

static void check_segment_rows(const BGMExecutionData *rows, int n, const char *name) {
    for (int r = 0; r < n; r++) {
        EXPECT_LE(rows[r].numStart, rows[r].numLoop) << name << " " << r;
        EXPECT_LE(rows[r].numLoop, rows[r].numEnd) << name << " " << r;
        EXPECT_EQ(rows[r].free, 0);
        if (r > 0) {
            // One number stays free between rows: after an end of 10 the next row starts at 12.
            EXPECT_EQ(rows[r].numStart, rows[r - 1].numEnd + 2) << name << " " << r;
        }
    }
}

TEST(SoundTables, MusicTables) {
    check_segment_rows(bgm_exdataDC, BGM_EXDATA_DC_ROWS, "DC");
    check_segment_rows(bgm_exdataAC, BGM_EXDATA_AC_ROWS, "AC");
    for (int type = 0; type < 2; type++) {
        const BGMTableEntry *t = bgm_table[type];
        int segments = 0;
        for (int c = 0; c < BGM_CODES; c++) {
            if (t[c].data & 0x4000) {
                int row = t[c].data & 0xFF;
                // Must stop the test before the row indexes the segment table below.
                ASSERT_LT(row, bgm_exdata_rows[type]);
                // The entry's own file is the number just before its segments, which is the one
                // left free between rows.
                EXPECT_EQ(t[c].fnum, bgm_exdata[type][row].numStart - 1) << type << " " << c;
                EXPECT_EQ(row, segments) << type << " " << c;
                segments++;
            }
        }
        // With the ordered check above, this proves that each row is used exactly once.
        EXPECT_EQ(segments, bgm_exdata_rows[type]);
    }
    for (int c = 49; c <= 67; c++) {
        EXPECT_EQ(bgm_tableDC[c].fnum, 1340 + c - 49);
        EXPECT_EQ(bgm_tableDC[c].data, 0);
    }
    for (int c = 3; c <= 48; c += 3) {
        EXPECT_EQ(bgm_tableAC[c].data, 0x8000) << c;
    }
    EXPECT_EQ(bgm_tableDC[1].vol, 58);
    EXPECT_EQ(bgm_tableDC[67].vol, 112);
    // The same file as DC code 64, 1340 + 64 - 49, whereas code 67 differs between the sets.
    EXPECT_EQ(bgm_tableAC[64].fnum, 1355);
    EXPECT_EQ(bgm_tableAC[65].vol, 48);
    EXPECT_EQ(bgm_tableAC[67].fnum, 567);
    EXPECT_EQ(bgm_tableAC[0].data, 0);
}
