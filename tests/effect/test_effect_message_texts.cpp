// The message texts and glyph names as built: both languages hold the same
// messages, and the shared talk tables.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "effect_fakes.h"
#include "ks_system.h"
#include "message.h"

namespace {

TEST(MessageTexts, TalkOfFighters14And17IsThatOf13And16) {
    for (const auto *tables : {mess_tables, D_0032C150}) {
        EXPECT_EQ(tables[1][14], tables[1][13]);
        EXPECT_EQ(tables[1][17], tables[1][16]);
        EXPECT_NE(tables[1][15], tables[1][14]);
    }
}

// Both languages hold the same messages with the same line counts. The
// quotes, talk, endings and menu help lay out to the same glyphs; the page
// help of the Japanese half calls parries blocking, as that half's menus do.
TEST(MessageTexts, BothLanguagesHoldTheSameMessages) {
    ef_reset();
    for (int kind = 0; kind < 6; kind++) {
        for (int ix = 0; ix < mess_table_sizes[kind]; ix++) {
            const MessageTable *t = mess_tables[kind][ix];
            const MessageTable *j = D_0032C150[kind][ix];
            ASSERT_NE(t, nullptr);
            ASSERT_NE(j, nullptr);
            ASSERT_EQ(t->count, j->count);
            if (kind == 0) {
                EXPECT_EQ(t->count, 28);
            }
            bool page_help = kind == 3 || kind == 4;
            for (int m = 0; m < t->count; m++) {
                ASSERT_EQ(t->msgNum[m], j->msgNum[m]) << kind << " " << ix << " " << m;
                // The direction pages leave the numbers of missing rows empty.
                if (t->msgNum[m] == 0 && page_help) continue;
                WORK_Other_CONN a{}, b{};
                mpp_w.language = 0;
                s32 la = get_message_conn_data(&a, (s16)kind, (s16)ix, (s16)m);
                mpp_w.language = 1;
                get_message_conn_data(&b, (s16)kind, (s16)ix, (s16)m);
                EXPECT_GT(la, 0);
                EXPECT_GT(a.num_of_conn, 0);
                EXPECT_LT(a.num_of_conn, 108);
                EXPECT_GT(b.num_of_conn, 0);
                EXPECT_LT(b.num_of_conn, 108);
                for (int k = 0; k < t->msgNum[m]; k++) {
                    std::string en = t->msgAdr[m][k], jp = j->msgAdr[m][k];
                    EXPECT_EQ(jp.find("PARRY"), std::string::npos) << jp;
                    if (!page_help || en.find("PARRY") == std::string::npos) {
                        EXPECT_EQ(en, jp) << kind << " " << m;
                    } else {
                        EXPECT_NE(jp.find("BLOCK"), std::string::npos) << jp;
                    }
                }
                if (page_help) continue;
                ASSERT_EQ(a.num_of_conn, b.num_of_conn) << kind << " " << ix << " " << m;
                for (int g = 0; g < a.num_of_conn; g++) {
                    EXPECT_EQ(a.conn[g].chr, b.conn[g].chr);
                    EXPECT_EQ(a.conn[g].nx, b.conn[g].nx);
                }
            }
        }
    }
}

}  // namespace
