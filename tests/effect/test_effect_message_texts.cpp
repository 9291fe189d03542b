// The message texts and glyph names as built: every message lays out in both
// languages to the same glyphs, and the shared talk tables.
#include <gtest/gtest.h>
#include <string.h>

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

TEST(MessageTexts, EveryMessageShowsTheSameGlyphsInBothLanguages) {
    ef_reset();
    for (int kind = 0; kind < 6; kind++) {
        for (int ix = 0; ix < mess_table_sizes[kind]; ix++) {
            const MessageTable *t = mess_tables[kind][ix];
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->count, D_0032C150[kind][ix]->count);
            if (kind == 0) {
                EXPECT_EQ(t->count, 28);
            }
            for (int m = 0; m < t->count; m++) {
                WORK_Other_CONN a{}, b{};
                mpp_w.language = 0;
                s32 la = get_message_conn_data(&a, (s16)kind, (s16)ix, (s16)m);
                mpp_w.language = 1;
                get_message_conn_data(&b, (s16)kind, (s16)ix, (s16)m);
                EXPECT_GT(la, 0);
                EXPECT_GT(a.num_of_conn, 0);
                EXPECT_LT(a.num_of_conn, 108);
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
