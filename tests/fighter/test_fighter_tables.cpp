// The per-fighter tables' invariants: counts, ranges and the rows other
// modules rely on.
#include <gtest/gtest.h>
#include <string.h>

#include "PLCNT.h"

namespace {

// Gauge length and stocks of arts 0..2 of each fighter.
const s16 kArtLengths[20][3][2] = {
    {{128, 1}, {128, 1}, {128, 1}}, {{128, 1}, {96, 2}, {80, 1}},   {{112, 2}, {128, 1}, {96, 1}},
    {{120, 1}, {88, 3}, {72, 1}},   {{96, 2}, {112, 1}, {80, 3}},   {{88, 1}, {104, 1}, {72, 2}},
    {{128, 1}, {112, 2}, {88, 2}},  {{88, 3}, {120, 1}, {80, 1}},   {{80, 3}, {104, 2}, {128, 1}},
    {{104, 1}, {88, 3}, {112, 1}},  {{120, 1}, {104, 2}, {64, 1}},  {{112, 2}, {104, 1}, {80, 3}},
    {{72, 3}, {96, 2}, {120, 1}},   {{104, 2}, {80, 2}, {88, 2}},   {{112, 2}, {112, 2}, {112, 2}},
    {{88, 1}, {104, 2}, {72, 3}},   {{120, 1}, {88, 2}, {96, 1}},   {{96, 2}, {120, 1}, {112, 1}},
    {{96, 2}, {112, 1}, {128, 1}},  {{104, 2}, {120, 2}, {80, 1}},
};

// Expected values for an art of gauge type 1: drain is checked against dtm and whole against
// ex4th_full. An art without an entry must hold 65536 and 0 there.
struct TimedArt {
    int fighter, art;
    s32 drain;
    u8 whole;
};
// The drains are fractions of 65536 rounded down: 16384 is a quarter, 13107 a fifth, 10922 a sixth
// and 6553 a tenth.
const TimedArt kTimedArts[] = {
    {3, 2, 16384, 0}, {9, 0, 16384, 1}, {9, 2, 13107, 1}, {10, 2, 13107, 0},
    {16, 2, 10922, 0}, {17, 2, 10922, 0}, {18, 2, 6553, 0},
};

// The ground slot each art starts from: 20 + art, but for the two fighters
// with two ground slots, whose art without one starts from the air.
int art_ground_slot(int f, int a) {
    // A 0 marks the art without a ground slot. Fighter 7 holds 21 for art 1 and 20 for art 2, and
    // fighter 18 holds 21 for art 2, so neither row follows 20 + a.
    static const int f7[3] = {0, 21, 20}, f18[3] = {20, 0, 21};
    if (f == 7) return f7[a];
    if (f == 18) return f18[a];
    return 20 + a;
}

// Null is a normal answer here: the caller takes it to mean an untimed art.
const TimedArt *timed_art(int f, int a) {
    for (const TimedArt &t : kTimedArts) {
        if (t.fighter == f && t.art == a) return &t;
    }
    return nullptr;
}

TEST(FighterTables, SuperArtRows) {
    // The loops below index 20 fighters, arts 0 to 2 and the filler row 3 in both tables, so a
    // change of shape must fail at compile time.
    static_assert(sizeof(super_arts_data) / sizeof(super_arts_data[0]) == 20, "20 fighters");
    static_assert(sizeof(super_arts_data[0]) / sizeof(SA_DATA) == 4, "four rows each");
    static_assert(sizeof(super_arts_DATA) == sizeof(super_arts_data), "same shape");
    for (int f = 0; f < 20; f++) {
        for (int a = 0; a < 3; a++) {
            SCOPED_TRACE(testing::Message() << "fighter " << f << " art " << a);
            const SA_DATA &r = super_arts_data[f][a];
            const SA_DATA &alt = super_arts_DATA[f][a];
            EXPECT_EQ(r.gauge_len, kArtLengths[f][a][0]);
            EXPECT_EQ(r.store_max, kArtLengths[f][a][1]);
            const TimedArt *t = timed_art(f, a);
            const s8 type = f == 0 ? 3 : t ? 1 : 0;
            EXPECT_EQ(r.gauge_type, type);
            EXPECT_EQ(r.dtm, t ? t->drain : 65536);
            EXPECT_EQ(r.ex4th_full, t ? t->whole : 0);
            // Every art starts from one ground or one air slot.
            const bool air_only = (f == 7 && a == 0) || (f == 18 && a == 1);
            EXPECT_EQ(r.nmsa_g_ix, art_ground_slot(f, a));
            // Fighter 14's arts 0 and 2 have an air slot besides their ground slot; the two
            // air-only arts have 38 and a ground slot of 0.
            EXPECT_EQ(r.nmsa_a_ix, air_only || (f == 14 && a != 1) ? 38 : 0);
            // The alternative rows: 120 units, two stocks, otherwise the same
            // but for fighter 9's extra EX slots.
            EXPECT_EQ(alt.gauge_len, 120);
            EXPECT_EQ(alt.store_max, 2);
            // The fields known to differ are overwritten with the main row's values, then the
            // whole rows are compared, so a difference in a field not named here fails too.
            SA_DATA same = alt;
            same.gauge_len = r.gauge_len;
            same.store_max = r.store_max;
            // Art 1 of fighter 9 is left out because its main row already holds 24.
            if (f == 9 && a != 1) {
                EXPECT_EQ(alt.exsa_g_ix, 24);
                same.exsa_g_ix = r.exsa_g_ix;
            }
            EXPECT_EQ(memcmp(&same, &r, sizeof r), 0);
        }
        // Row 3 belongs to no art: it is all zero in the main table, while the alternative table
        // has gauge type 3 there for fighters 13 and 14.
        SA_DATA filler = {};
        EXPECT_EQ(memcmp(&super_arts_data[f][3], &filler, sizeof filler), 0) << f;
        filler.gauge_type = (f == 13 || f == 14) ? 3 : 0;
        EXPECT_EQ(memcmp(&super_arts_DATA[f][3], &filler, sizeof filler), 0) << f;
    }
    // The spot rows as the table states them.
    EXPECT_EQ(super_arts_data[9][0].gauge_len, 104);
    EXPECT_EQ(super_arts_data[9][0].store_max, 1);
    EXPECT_EQ(super_arts_data[9][0].gauge_type, 1);
    EXPECT_EQ(super_arts_data[9][0].dtm, 16384);
    EXPECT_EQ(super_arts_data[9][0].ex4th_full, 1);
    EXPECT_EQ(super_arts_data[18][2].gauge_len, 128);
    EXPECT_EQ(super_arts_data[18][2].store_max, 1);
    EXPECT_EQ(super_arts_data[18][2].gauge_type, 1);
    EXPECT_EQ(super_arts_data[18][2].dtm, 6553);
}

TEST(FighterTables, ExSlots) {
    for (int f = 0; f < 20; f++) {
        for (int a = 0; a < 3; a++) {
            SCOPED_TRACE(testing::Message() << "fighter " << f << " art " << a);
            const SA_DATA &r = super_arts_data[f][a];
            const bool both = f == 0 || f == 14;
            EXPECT_EQ(r.exsa_g_ix, both || (f == 9 && a == 1) ? 24 : 0);
            EXPECT_EQ(r.exs2_g_ix, both ? 25 : 0);
            EXPECT_EQ(r.exsa_a_ix, f == 14 && a != 1 ? 39 : 0);
            EXPECT_EQ(r.exs2_a_ix, 0);
        }
    }
}

TEST(FighterTables, OptionStepsAreCentred) {
    EXPECT_EQ(stun_gauge_len_omake[2], 0);
    EXPECT_EQ(sag_length_omake[8], 0);
    EXPECT_EQ(sag_stock_omake[2], 0);
    EXPECT_EQ(stun_gauge_len_omake[0], -16);
    EXPECT_EQ(stun_gauge_len_omake[4], 16);
    // Seventeen steps from -8 to 8, with the zero at index 8.
    for (int i = 0; i < 17; i++) EXPECT_EQ(sag_length_omake[i], i - 8);
    // Eleven steps from -2 to 8, so the zero sits at index 2 and not in the middle.
    for (int i = 0; i < 11; i++) EXPECT_EQ(sag_stock_omake[i], i - 2);
}

}  // namespace
