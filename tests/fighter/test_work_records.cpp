// Fighter set-up: binding both records, the light re-bindings, the
// super-art and stun records with their option adjustments, and the
// per-fighter tables' invariants.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "fakes_setup.h"

namespace {

// Options of both sides, set before each set-up.
struct SideOptions {
    // Fighter number as My_char holds it. It is not the character set: plid_data maps one to the
    // other, so fighter 5 uses set 9.
    u8 fighter;
    s8 art;
    // Goes into Operator_Status and should come back as wu.operator_, 1 or 0.
    s8 human;
    u32 ng1, ng2;
};

// Clears the fakes and both sides' records, then writes the globals that set-up reads. It rewrites
// the options of both sides, so a test changes single options after this call. The player records
// end up all zero, wu.id and the sa and py links included, so tests that call a light re-binding
// or a clearing function directly must fill in what it needs first.
void reset_game(const SideOptions &s0, const SideOptions &s1) {
    fake_reset();
    memset(plw, 0, sizeof plw);
    memset(super_arts, 0, sizeof super_arts);
    memset(piyori_type, 0, sizeof piyori_type);
    const SideOptions *sides[2] = {&s0, &s1};
    for (int ix = 0; ix < 2; ix++) {
        My_char[ix] = sides[ix]->fighter;
        Super_Arts[ix] = sides[ix]->art;
        Operator_Status[ix] = sides[ix]->human;
        omop_spmv_ng_table[ix] = sides[ix]->ng1;
        omop_spmv_ng_table2[ix] = sides[ix]->ng2;
        // Indexes 8, 2 and 2 are the neutral options, which leave the table values as they are.
        // One length step up, index 9, adds 8 units.
        omop_sag_len_ix[ix] = 8;
        omop_sag_max_ix[ix] = 2;
        omop_stun_gauge_len[ix] = 2;
        cmd_sel[ix] = 0;
        no_sa[ix] = 0;
        // Starts non-zero so that the later check for 0 shows that set-up cleared it.
        poison_flag[ix] = 5;
    }
    // Mode 0 starts no training effects. Tests that want them set the mode after this call.
    Mode_Type = 0;
}

// Turns literals into std::string so that comparing with the call log compares text and not
// pointers.
std::vector<std::string> lines(std::initializer_list<const char *> l) {
    return std::vector<std::string>(l.begin(), l.end());
}

// The second list must not be the first one itself, because inserting a vector's own range into it
// is undefined.
void append(std::vector<std::string> &to, const std::vector<std::string> &more) {
    to.insert(to.end(), more.begin(), more.end());
}

// ---------------------------------------------------------------------------
// Full set-up of both sides

struct PairCase {
    u8 fighter[2];
    s8 same_players;
    // Expected per side: character set, shadow x, shadow sprite, weight.
    u8 charset[2];
    s16 kage_hx[2], kage_char[2];
    s8 weight[2];
};

// Runs the full set-up for three pairs and checks each record against the case row. The two sides
// get different operator flags and four different ng words, so a mix-up of sides or of the two
// words shows as a wrong value.
TEST(FighterSetup, BindsBothSidesForEachPair) {
    // Fighters 3 and 10 are different characters with the same drawing
    // priority (both 38); the rule is equal priority, not equal fighter.
    const PairCase cases[] = {
        {{0, 0}, 1, {6, 6}, {0, 0}, {21, 21}, {2, 2}},
        {{3, 10}, 1, {1, 12}, {-4, -4}, {16, 16}, {0, 0}},
        {{0, 1}, 0, {6, 3}, {0, 0}, {21, 30}, {2, 2}},
    };
    for (const PairCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "fighters " << int(c.fighter[0]) << ", " << int(c.fighter[1]));
        reset_game({c.fighter[0], 0, 1, 0x11111111u, 0x22222222u},
                   {c.fighter[1], 1, 0, 0x33333333u, 0x44444444u});
        // The fake priorities are indexed by character set, not by fighter: fighters 3 and 10 draw
        // from sets 1 and 12, so those are the entries to make equal.
        fake_priority_by_charset[1] = 38;
        fake_priority_by_charset[12] = 38;
        // Recognisable values in entry 0 of each table; set-up should copy that entry into cg_ja
        // and cg_olc.
        fake_hit_ix_table[0].boix = 0x1234;
        fake_olc_ix_table[0].olc_ix[0] = 0x5678;

        setup_base_and_other_data();

        // These repeat the words passed to reset_game above and must change together with them.
        const u32 ng1[2] = {0x11111111u, 0x33333333u};
        const u32 ng2[2] = {0x22222222u, 0x44444444u};
        for (int ix = 0; ix < 2; ix++) {
            SCOPED_TRACE(testing::Message() << "side " << ix);
            PLW &p = plw[ix];
            EXPECT_EQ(p.wu.be_flag, 1);
            EXPECT_EQ(p.wu.work_id, 1);
            EXPECT_EQ(p.wu.id, ix);
            EXPECT_EQ(p.wu.blink_timing, ix);
            EXPECT_EQ(p.player_number, c.fighter[ix]);
            EXPECT_EQ(p.wu.charset_id, c.charset[ix]);
            // The colour code is the character set with 0x10 added for side 1, so set 3 on side 1
            // gives 0x13. The two halves can be checked apart because the sets in these cases are
            // all below 16.
            EXPECT_EQ((p.wu.my_col_code & 0x10) != 0, ix == 1);
            EXPECT_EQ(p.wu.my_col_code & ~0x10, c.charset[ix]);
            EXPECT_EQ(p.wu.my_mts, 3 + ix);
            EXPECT_EQ(p.wu.kage_flag, 1);
            EXPECT_EQ(p.wu.kage_prio, 68);
            EXPECT_EQ(p.wu.kage_hx, c.kage_hx[ix]);
            EXPECT_EQ(p.wu.kage_char, c.kage_char[ix]);
            EXPECT_EQ(p.wu.weight_level, c.weight[ix]);
            EXPECT_EQ(p.wu.operator_, ix == 0 ? 1 : 0);
            EXPECT_EQ(p.spmv_ng_flag, ng1[ix]);
            EXPECT_EQ(p.spmv_ng_flag2, ng2[ix]);
            // ix ^ 1 swaps 0 and 1, so all three links must lead to the opponent's record.
            WORK *other = &plw[ix ^ 1].wu;
            EXPECT_EQ(p.wu.target_adrs, other);
            EXPECT_EQ(p.wu.hit_adrs, other);
            EXPECT_EQ(p.wu.dmg_adrs, other);
            EXPECT_EQ(p.sa, &super_arts[ix]);
            EXPECT_EQ(p.py, &piyori_type[ix]);
            EXPECT_EQ(p.cb, &combo_type[ix]);
            EXPECT_EQ(p.rp, &remake_power[ix]);
            EXPECT_EQ(p.wu.cg_ja.boix, 0x1234);
            EXPECT_EQ(p.wu.cg_olc.olc_ix[0], 0x5678);
            EXPECT_EQ(p.the_same_players, c.same_players);
            EXPECT_EQ(poison_flag[ix], 0);
        }
    }
}

// The calls binding one side makes; the light re-binding leaves the box
// pointers alone.
std::vector<std::string> side_calls(int ix, int charset, bool full) {
    std::vector<std::string> out;
    char line[64];
    // The text must match what the fakes log letter for letter, including the spelling of
    // jugde_area below.
    snprintf(line, sizeof line, "char_base %d %d", ix, charset);
    out.push_back(line);
    snprintf(line, sizeof line, "cmd_init %d", ix);
    out.push_back(line);
    if (full) {
        snprintf(line, sizeof line, "jugde_area %d", ix);
        out.push_back(line);
    }
    return out;
}

// The calls for one side's remaining data, in order. Fighter 0 has one extra call in front, so it
// gives six lines where another fighter gives five.
std::vector<std::string> other_data_calls(int ix, int fighter) {
    std::vector<std::string> out;
    char line[64];
    if (fighter == 0) {
        out.push_back("vosk_exsa");
    }
    for (int place = 0; place < 4; place++) {
        snprintf(line, sizeof line, "eff01 %d %d", ix, place);
        out.push_back(line);
    }
    snprintf(line, sizeof line, "effK5 %d", ix);
    out.push_back(line);
    return out;
}

// The effects are started once for both sides together. In training the E3 and E4 pairs follow
// after both sides' J7 and E5 calls and are not mixed in with them.
std::vector<std::string> effect_calls(bool training) {
    std::vector<std::string> out = lines({"list_init 6 197", "effJ7 0", "effE5 0", "effJ7 1", "effE5 1"});
    if (training) {
        append(out, lines({"effE3 0", "effE4 0", "effE3 1", "effE4 1"}));
    }
    return out;
}

// Compares the whole call log with a list built from the helpers above, so a missing, extra or
// swapped call fails, not just a wrong argument.
TEST(FighterSetup, CallOrder) {
    struct Case {
        u8 fighter[2];
        u8 mode;
        bool training;
    };
    // Modes 3 and 4 count as training; 0, 1 and 2 do not. Fighter 0 appears on side 0, on side 1
    // and on both, which shows that its extra call follows the side it plays on.
    const Case cases[] = {
        {{0, 1}, 0, false}, {{1, 0}, 3, true}, {{0, 0}, 4, true}, {{5, 7}, 2, false}, {{5, 7}, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "fighters " << int(c.fighter[0]) << ", " << int(c.fighter[1])
                                        << " mode " << int(c.mode));
        reset_game({c.fighter[0], 0, 1, 0, 0}, {c.fighter[1], 0, 1, 0, 0});
        Mode_Type = c.mode;
        setup_base_and_other_data();

        std::vector<std::string> want = lines({"texcash 3", "texcash 4", "texcash 6"});
        // Both sides are bound before either gets its other data, so the steps run in pairs and
        // not one side at a time.
        append(want, side_calls(0, plid_data[c.fighter[0]], true));
        append(want, side_calls(1, plid_data[c.fighter[1]], true));
        append(want, other_data_calls(0, c.fighter[0]));
        append(want, other_data_calls(1, c.fighter[1]));
        append(want, effect_calls(c.training));
        EXPECT_EQ(fake_calls, want);
    }
}

// The light path repeats the binding, the other data and the effects, but logs no texcash calls
// and no jugde_area calls.
TEST(FighterSetup, LightReSetUpCallOrder) {
    for (u8 mode : {0, 3}) {
        reset_game({0, 0, 1, 0, 0}, {4, 0, 1, 0, 0});
        setup_base_and_other_data();
        // The full set-up before this has filled the log, and only the calls of the second set-up
        // are to be compared.
        fake_calls.clear();
        // Set after the full set-up, which therefore ran in mode 0; the training effects must
        // follow the mode at the time of the light call.
        Mode_Type = mode;

        setup_any_data();

        std::vector<std::string> want;
        append(want, side_calls(0, plid_data[0], false));
        append(want, side_calls(1, plid_data[4], false));
        append(want, other_data_calls(0, 0));
        append(want, other_data_calls(1, 4));
        append(want, effect_calls(mode == 3));
        EXPECT_EQ(fake_calls, want) << "mode " << int(mode);
    }
}

// Each value set before the call differs from the one expected after it: the step goes from 4 to 5
// and the leftovers 77 and 55 become 0. The last checks show that the full set-up ran as part of
// it.
TEST(FighterSetup, RoundSetUpWithoutEntrance) {
    reset_game({2, 0, 1, 0, 0}, {9, 0, 0, 0, 0});
    pcon_rno[1] = 4;
    round_slow_flag = 1;
    plw[0].hosei_amari = 77;
    plw[1].dm_vital_backup = 55;

    pli_0000();

    EXPECT_EQ(pcon_rno[1], 5);
    EXPECT_EQ(round_slow_flag, 0);
    EXPECT_EQ(plw[0].hosei_amari, 0);
    EXPECT_EQ(plw[1].dm_vital_backup, 0);
    EXPECT_EQ(plw[0].wu.be_flag, 1);
    EXPECT_EQ(plw[1].player_number, 9);
    EXPECT_EQ(fake_calls.front(), "texcash 3");
}

// ---------------------------------------------------------------------------
// Light re-bindings leave what they promise to leave

const u8 kSentinel = 0xA5;

// A snapshot of what a light re-binding must not touch. Links are compared by address, while the
// two box structures are copied by value so that later writes to the record cannot change the
// snapshot.
struct KeptFields {
    WORK *target, *hit, *dmg;
    ComboType *cb, *rp;
    u16 cg_olc_ix, cg_hit_ix;
    UNK_0 cg_ja;
    UNK_9 cg_olc;
    s16 id, work_id;
    u8 blink_timing, op;
};

// Fills the kept fields with recognisable values, so that a stray write by the function under test
// shows up. wu.id is left out; the callers set it to 1 to match plw[1].
void fill_sentinels(PLW &p) {
    // Links to itself and side 0's combo records: never what a set-up writes.
    p.wu.target_adrs = &p.wu;
    p.wu.hit_adrs = &p.wu;
    p.wu.dmg_adrs = &p.wu;
    p.cb = &combo_type[0];
    p.rp = &remake_power[0];
    p.wu.cg_olc_ix = 0x4321;
    p.wu.cg_hit_ix = 0x1357;
    memset(&p.wu.cg_ja, kSentinel, sizeof p.wu.cg_ja);
    memset(&p.wu.cg_olc, kSentinel, sizeof p.wu.cg_olc);
    p.wu.work_id = 0x2222;
    p.wu.blink_timing = 0x77;
    p.wu.operator_ = 0x66;
}

// The values are matched to KeptFields by position. Several neighbours share a type, such as
// cg_olc_ix and cg_hit_ix, so a wrong order would still compile.
KeptFields kept_of(const PLW &p) {
    return {p.wu.target_adrs, p.wu.hit_adrs, p.wu.dmg_adrs, p.cb, p.rp, p.wu.cg_olc_ix, p.wu.cg_hit_ix,
            p.wu.cg_ja, p.wu.cg_olc, p.wu.id, p.wu.work_id, p.wu.blink_timing, p.wu.operator_};
}

// The box structures are compared as raw bytes, the same way fill_sentinels wrote them.
void expect_kept(const KeptFields &a, const KeptFields &b) {
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.hit, b.hit);
    EXPECT_EQ(a.dmg, b.dmg);
    EXPECT_EQ(a.cb, b.cb);
    EXPECT_EQ(a.rp, b.rp);
    EXPECT_EQ(a.cg_olc_ix, b.cg_olc_ix);
    EXPECT_EQ(a.cg_hit_ix, b.cg_hit_ix);
    EXPECT_EQ(memcmp(&a.cg_ja, &b.cg_ja, sizeof a.cg_ja), 0);
    EXPECT_EQ(memcmp(&a.cg_olc, &b.cg_olc, sizeof a.cg_olc), 0);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.work_id, b.work_id);
    EXPECT_EQ(a.blink_timing, b.blink_timing);
    EXPECT_EQ(a.op, b.op);
}

TEST(FighterSetup, TinyKeepsLinksIdsCombosAndBoxes) {
    reset_game({0, 0, 1, 0, 0}, {5, 0, 0, 0xABCDu, 0xDCBAu});
    PLW &p = plw[1];
    p.wu.id = 1;
    p.player_number = 5;
    fill_sentinels(p);
    // These flags and the weight start at values other than the expected ones: be_flag goes from 0
    // to 1, the others from 1 to 0, and the weight from 9 to 2.
    p.wu.be_flag = 0;
    p.wu.disp_flag = 1;
    p.wkey_flag = 1;
    p.dead_flag = 1;
    p.wu.weight_level = 9;
    const KeptFields before = kept_of(p);

    set_base_data_tiny(&p);

    expect_kept(before, kept_of(p));
    // Just the two binding calls: no box pointers, effects or other data.
    EXPECT_EQ(fake_calls, lines({"char_base 1 9", "cmd_init 1"}));
    EXPECT_EQ(p.wu.charset_id, 9);
    EXPECT_EQ(p.wu.my_col_code, 9 | 0x10);
    EXPECT_EQ(p.spmv_ng_flag, 0xABCDu);
    EXPECT_EQ(p.spmv_ng_flag2, 0xDCBAu);
    EXPECT_EQ(p.wu.kage_hx, 6);
    EXPECT_EQ(p.wu.kage_char, 20);
    EXPECT_EQ(p.wu.kage_prio, 68);
    EXPECT_EQ(p.wu.weight_level, 2);
    EXPECT_EQ(p.wu.be_flag, 1);
    EXPECT_EQ(p.wu.disp_flag, 0);
    EXPECT_EQ(p.wkey_flag, 0);
    EXPECT_EQ(p.dead_flag, 0);
}

// Unlike the tiny re-binding, this one takes the character set and weight as it finds them. The
// shadow still follows player_number, here 15, while the set stays 18.
TEST(FighterSetup, MetamorphoseKeepsWeightAndCharacterSet) {
    reset_game({18, 0, 1, 0x1111u, 0x2222u}, {18, 0, 1, 0x3333u, 0x4444u});
    PLW &p = plw[1];
    p.wu.id = 1;
    fill_sentinels(p);
    // The transformation names the copied fighter and its set itself.
    p.player_number = 15;
    p.wu.charset_id = 18;
    p.wu.weight_level = 3;
    const KeptFields before = kept_of(p);

    set_base_data_metamorphose(&p, 1);

    expect_kept(before, kept_of(p));
    EXPECT_EQ(fake_calls, lines({"char_base 1 18", "cmd_init 1"}));
    EXPECT_EQ(p.wu.charset_id, 18);
    EXPECT_EQ(p.wu.weight_level, 3);
    EXPECT_EQ(p.wu.my_col_code, 18 | 0x10);
    EXPECT_EQ(p.spmv_ng_flag, 0x3333u);
    EXPECT_EQ(p.spmv_ng_flag2, 0x4444u);
    EXPECT_EQ(p.wu.kage_hx, -8);  // fighter 15's shadow
    EXPECT_EQ(p.wu.kage_char, 21);
}

// ---------------------------------------------------------------------------
// Super-art and stun records with the extra options

struct OptionCase {
    const char *what;
    s16 side;
    u8 fighter;
    s8 art;
    u8 cmd_sel, no_sa;
    // Option indexes. One outside its table, negative or too large, leaves the value unadjusted,
    // so such cases expect the same numbers as the neutral options.
    s16 len_ix, max_ix, stun_ix;
    s16 gauge_len, store_max, genkai;
};

// Both sides get the same fighter and art, so a difference between them can come only from the
// options.
TEST(SuperArtsAndStun, OptionAdjustments) {
    // Results stay within 64 to 128 for the length, 1 to 9 for the stock and 56 to 72 for the stun
    // limit. For example, fighter 12 has 72, 3 and 64 when neutral; indexes 7, 0 and 1 take off 8,
    // 2 and 8, which lands exactly on 64, 1 and 56.
    const OptionCase cases[] = {
        {"all at their caps", 0, 0, 0, 0, 0, 16, 10, 4, 128, 9, 72},
        {"all at their floors", 1, 14, 0, 0, 0, 0, 0, 0, 64, 1, 56},
        {"exact reach of the caps", 0, 14, 0, 0, 0, 10, 9, 4, 128, 9, 72},
        {"exact reach of the floors", 1, 12, 0, 0, 0, 7, 0, 1, 64, 1, 56},
        {"fighter 0 with the shortest stun", 0, 0, 1, 0, 0, 8, 2, 0, 128, 1, 56},
        {"neutral", 0, 12, 0, 0, 0, 8, 2, 2, 72, 3, 64},
        {"small steps", 1, 3, 2, 0, 0, 9, 3, 3, 80, 2, 72},
        {"alternative commands", 0, 3, 2, 1, 0, 8, 2, 2, 120, 2, 64},
        {"super arts off", 1, 9, 0, 0, 1, 7, 1, 2, 112, 1, 72},
        {"indexes below the tables", 0, 1, 1, 0, 0, -1, -1, -1, 96, 2, 72},
        {"indexes past the tables", 1, 1, 1, 0, 0, 17, 11, 5, 96, 2, 72},
        {"indexes far outside", 0, 12, 0, 0, 0, 32767, -32768, 300, 72, 3, 64},
    };
    for (const OptionCase &c : cases) {
        SCOPED_TRACE(c.what);
        const int other = c.side ^ 1;
        reset_game({c.fighter, c.art, 1, 0, 0}, {c.fighter, c.art, 1, 0, 0});
        cmd_sel[c.side] = c.cmd_sel;
        no_sa[c.side] = c.no_sa;
        omop_sag_len_ix[c.side] = c.len_ix;
        omop_sag_max_ix[c.side] = c.max_ix;
        omop_stun_gauge_len[c.side] = c.stun_ix;
        // The other side's options must not leak in.
        omop_sag_len_ix[other] = 3;
        omop_sag_max_ix[other] = 7;
        omop_stun_gauge_len[other] = 1;

        set_super_arts_status(c.side);
        set_kizetsu_status(c.side);

        const SA_WORK &sa = super_arts[c.side];
        // Either switch alone selects the second table. The two table names differ only in letter
        // case.
        const bool alt = c.cmd_sel || c.no_sa;
        const SA_DATA &row = (alt ? super_arts_DATA : super_arts_data)[c.fighter][c.art];
        EXPECT_EQ(sa.gauge_len, c.gauge_len);
        EXPECT_EQ(sa.store_max, c.store_max);
        // Feeds the raw table values to the adjusting functions directly; they must agree with
        // what the set-up stored.
        EXPECT_EQ(remake_sa_gauge_len(c.side, row.gauge_len), c.gauge_len);
        EXPECT_EQ(remake_sa_store_max(c.side, row.store_max), c.store_max);
        EXPECT_EQ(piyori_type[c.side].genkai, c.genkai);
        // Comes straight from the per-fighter table; the stun option changes the limit but not
        // this.
        EXPECT_EQ(piyori_type[c.side].recover, pl_nr_piyo_tbl[c.fighter]);

        EXPECT_EQ(sa.kind_of_arts, c.art);
        EXPECT_EQ(sa.nmsa_g_ix, row.nmsa_g_ix);
        EXPECT_EQ(sa.exsa_g_ix, row.exsa_g_ix);
        EXPECT_EQ(sa.exs2_g_ix, row.exs2_g_ix);
        EXPECT_EQ(sa.nmsa_a_ix, row.nmsa_a_ix);
        EXPECT_EQ(sa.exsa_a_ix, row.exsa_a_ix);
        EXPECT_EQ(sa.exs2_a_ix, row.exs2_a_ix);
        EXPECT_EQ(sa.ex4th_full, row.ex4th_full);
        EXPECT_EQ(sa.gauge_type, row.gauge_type);
        EXPECT_EQ(sa.gt2, row.gauge_type);
        EXPECT_EQ(sa.dtm, row.dtm);
        EXPECT_EQ(sa.dtm_mul, 1);
        // A fresh gauge is not plain zero: the upper 16 bits are clear and the lower 16 are all
        // ones.
        EXPECT_EQ(sa.gauge.i, 0x0000FFFF);
        EXPECT_EQ(sa.store, 0);
        EXPECT_EQ(sa.ok, 0);
        EXPECT_EQ(sa.sa_rno, 0);
        // Nothing written on the other side.
        EXPECT_EQ(super_arts[other].gauge_len, 0);
        EXPECT_EQ(piyori_type[other].genkai, 0);
    }
}

// Changing the art in mid-play replaces the art's own data but must keep the gauge, the stock and
// the current state.
TEST(SuperArtsAndStun, ReselectKeepsGaugeStockAndState) {
    reset_game({9, 0, 1, 0, 0}, {9, 0, 1, 0, 0});
    set_super_arts_status(1);
    SA_WORK &sa = super_arts[1];
    // From here to the stock, each value differs from what a fresh set-up writes, so a reset in
    // place of a re-selection would be noticed.
    sa.sa_rno = 3;
    sa.ok = 1;
    sa.gt2 = 1;
    sa.gauge.i = 0x00420000;
    sa.store = 2;
    Super_Arts[1] = 1;
    omop_sag_len_ix[1] = 9;

    set_super_arts_status_dc(1);

    EXPECT_EQ(sa.sa_rno, 3);
    EXPECT_EQ(sa.ok, 1);
    // gt2 keeps its 1 although gauge_type is reloaded as 0 below; a fresh set-up would make the
    // two equal.
    EXPECT_EQ(sa.gt2, 1);
    EXPECT_EQ(sa.gauge.i, 0x00420000);
    EXPECT_EQ(sa.store, 2);
    // Fighter 9's art 1: 88 units + 8, three stocks, ordinary, EX slot 24.
    EXPECT_EQ(sa.kind_of_arts, 1);
    EXPECT_EQ(sa.gauge_len, 96);
    EXPECT_EQ(sa.store_max, 3);
    EXPECT_EQ(sa.gauge_type, 0);
    EXPECT_EQ(sa.ex4th_full, 0);
    EXPECT_EQ(sa.dtm, 65536);
    EXPECT_EQ(sa.exsa_g_ix, 24);
    EXPECT_EQ(sa.nmsa_g_ix, 21);
}

TEST(SuperArtsAndStun, ClearSuperArtsPoint) {
    reset_game({0, 0, 1, 0, 0}, {0, 0, 1, 0, 0});
    // The function reaches the record through this link, which reset_game has left null.
    plw[0].sa = &super_arts[0];
    SA_WORK &sa = super_arts[0];
    // Makes each field non-zero, so a 0 afterwards means it was written and 0x5A5A means a 16-bit
    // field was left alone.
    memset(&sa, 0x5A, sizeof sa);

    clear_super_arts_point(&plw[0]);

    EXPECT_EQ((u32)sa.gauge.i, 0x0000FFFFu);
    EXPECT_EQ(sa.store, 0);
    EXPECT_EQ(sa.mp_rno, 0);
    EXPECT_EQ(sa.mp_rno2, 0);
    EXPECT_EQ(sa.sa_rno, 0);
    EXPECT_EQ(sa.sa_rno2, 0);
    EXPECT_EQ(sa.ex_rno, 0);
    EXPECT_EQ(sa.mp, 0);
    EXPECT_EQ(sa.ok, 0);
    EXPECT_EQ(sa.ex, 0);
    EXPECT_EQ(sa.bacckup_g_h, 0);
    EXPECT_EQ(sa.store_max, 0x5A5A);  // the art itself stays
    EXPECT_EQ(sa.gauge_len, 0x5A5A);
}

TEST(SuperArtsAndStun, ClearKizetsuPointKeepsLength) {
    reset_game({4, 0, 1, 0, 0}, {4, 0, 1, 0, 0});
    PLW &p = plw[1];
    p.py = &piyori_type[1];
    // Differs from the 4 given to reset_game, so the recovery value checked below shows that the
    // lookup goes by player_number and not by My_char.
    p.player_number = 6;
    PiyoriType &py = piyori_type[1];
    py.flag = 1;
    py.genkai = 60;
    py.time = 90;
    py.now.timer = 0x00300000;
    py.recover = 1;
    py.store = 7;

    clear_kizetsu_point(&p);

    EXPECT_EQ(py.flag, 0);
    EXPECT_EQ(py.time, 0);
    EXPECT_EQ(py.now.timer, 0);
    EXPECT_EQ(py.store, 0);
    EXPECT_EQ(py.genkai, 60);
    EXPECT_EQ(py.recover, 3120);  // fighter 6
}

// Side 1 is cleared first while both sides hold 0xAA, so a write that strays into side 0 is seen
// before side 0 is cleared in its turn.
TEST(ChainCancel, ClearsOnlyItsSide) {
    memset(chainex_check, 0xAA, sizeof chainex_check);
    clear_chainex_check(1);
    for (int i = 0; i < 36; i++) {
        EXPECT_EQ(chainex_check[0][i], 0xAA) << i;
        EXPECT_EQ(chainex_check[1][i], 0) << i;
    }
    clear_chainex_check(0);
    for (int i = 0; i < 36; i++) {
        EXPECT_EQ(chainex_check[0][i], 0) << i;
    }
}

}  // namespace
