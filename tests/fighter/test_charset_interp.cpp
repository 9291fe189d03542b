// The animation interpreter: decoding, frame loading, cancel adjustment,
// attack loading, restarts and jumps, on sets from the character-data writer.
#include <gtest/gtest.h>
#include <string.h>

#include "charset_fakes.h"
#include "EFFECT.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;
const ks_fix_cd_entry kEnd = ks_fix_cd_A(255, 255, 1);

// A set whose table `koc` holds the given streams as animations 0, 1, ...;
// every other table the minimal set's.
ks_fix_chardata with_streams(int koc, std::vector<ks_fix_cd_stream> streams) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(koc)];
    t.streams = std::move(streams);
    t.anims.clear();
    for (size_t i = 0; i < t.streams.size(); i++) t.anims.push_back((int)i);
    return cd;
}

ks_fix_cd_stream st(E e, uint16_t len = 4, uint8_t kind = 0) {
    ks_fix_cd_stream s;
    s.len = len;
    s.kind = kind;
    s.entries = std::move(e);
    return s;
}

WORK *fighter_on(const ks_fix_chardata &cd, bool check = true) {
    cs_reset();
    CharDataFault f{};
    EXPECT_TRUE(cs_bind(cd, 6, check, &f)) << f.table << " " << f.anim << " " << f.entry << " " << f.fault;
    cs_bind(ks_fix_minimal_fight_set(), 3, true);
    cs_fighter(1);
    return cs_fighter(0);
}

s32 entry_of(const WORK *wk) { return wk->cg_ix / wk->cgd_type + 1; }

ks_fix_cd_entry frame(uint8_t type, uint8_t ctr) { return ks_fix_cd_A(type, ctr, 1); }

TEST(Interpreter, OpcodesThenFrameAndCountDown) {
    WORK *wk = fighter_on(with_streams(0, {st(E{ks_fix_cd_O(0), ks_fix_cd_O(7, 0, 0, 5), ks_fix_cd_O(0), frame(7, 3),
                                                frame(9, 1), kEnd})}));
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(entry_of(wk), 4);
    EXPECT_EQ(wk->cg_type, 7);
    EXPECT_EQ(wk->pat_status, 5);
    char_move(wk);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 7);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 9);
    EXPECT_EQ(wk->cmoa.koc, 0);
    EXPECT_EQ(wk->cmoa.pat, 1);
    EXPECT_EQ(wk->K5_init_flag, 1);
}

TEST(Interpreter, NextIndexRepeatsOrFollows) {
    ks_fix_cd_entry rep = frame(3, 1);
    rep.f.next = 1;
    WORK *wk = fighter_on(with_streams(0, {st(E{frame(1, 1), rep, kEnd}, 6)}));
    set_char_move_init(wk, 0, 0);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 3);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 1);
    EXPECT_EQ(entry_of(wk), 1);
}

TEST(Interpreter, WordTwoSplitsIntoBoxSetAttackAndCancelBits) {
    ks_fix_cd_entry a = ks_fix_cd_A(0, 1, 1, -1);
    ks_fix_cd_entry b = ks_fix_cd_A(0, 1, 2);
    b.f.meoshi = 0x123;
    WORK *wk = fighter_on(with_streams(0, {st(E{a, b, kEnd})}));
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->cg_hit_ix, 1);
    EXPECT_EQ(wk->cg_att_ix, 1);
    EXPECT_EQ(wk->renew_attack, -1);
    EXPECT_EQ(wk->cg_meoshi, 0);
    char_move(wk);
    EXPECT_EQ(wk->cg_hit_ix, 2);
    EXPECT_EQ(wk->cg_att_ix, 0);
    EXPECT_EQ(wk->cg_meoshi, 0x123);
}

TEST(Interpreter, SoundFieldsAndRaisedCodes) {
    struct Case {
        uint16_t raw;
        uint8_t metamorphose;
        const char *call;
        int flip, prio;
    } cases[] = {
        {0x1238, 0, "se 291 291", 0, 2},
        {400 << 4 | 1, 1, "se 400 1936", 1, 0},
        {300 << 4, 1, "se 300 300", 0, 0},
    };
    for (const Case &c : cases) {
        ks_fix_cd_entry f = frame(0, 1);
        f.f.se = c.raw;
        WORK *wk = fighter_on(with_streams(0, {st(E{f, kEnd})}));
        plw[0].metamorphose = c.metamorphose;
        set_char_move_init(wk, 0, 0);
        ASSERT_FALSE(cs_calls.empty());
        EXPECT_EQ(cs_calls.back(), c.call) << c.raw;
        EXPECT_EQ(wk->cg_flip, c.flip);
        EXPECT_EQ(wk->cg_prio, c.prio);
    }
    // An object's sound above 351 is raised while the fighter that owns it
    // (a fighter master, side 0 or 1) is transformed.
    struct Owner {
        s16 master_work_id, master_id;
        u8 meta0, meta1;
        const char *call;
    } owners[] = {
        {1, 0, 1, 0, "se 400 1936"}, {1, 1, 0, 1, "se 400 1936"}, {1, 1, 1, 0, "se 400 400"},
        {1, 2, 1, 1, "se 400 400"},  {2, 0, 1, 1, "se 400 400"},
    };
    for (const Owner &c : owners) {
        ks_fix_cd_entry f = frame(0, 1);
        f.f.se = 400 << 4;
        WORK *wk = fighter_on(with_streams(0, {st(E{f, kEnd})}));
        static u8 slot[3584];
        memset(slot, 0, sizeof slot);
        WORK_Other *o = (WORK_Other *)slot;
        o->wu = *wk;
        o->wu.work_id = 16;
        o->master_work_id = c.master_work_id;
        o->master_id = c.master_id;
        plw[0].metamorphose = c.meta0;
        plw[1].metamorphose = c.meta1;
        cs_calls.clear();
        set_char_move_init(&o->wu, 0, 0);
        EXPECT_EQ(cs_calls, (std::vector<std::string>{c.call})) << c.master_work_id << " " << c.master_id;
    }
}

TEST(Interpreter, RandomSoundListPicksByDraw) {
    ks_fix_cd_entry f = frame(0, 1);
    f.f.se = 0x8000 | (1 << 4);
    ks_fix_chardata cd = with_streams(0, {st(E{f, kEnd})});
    cd.sernd.assign(2, std::array<uint16_t, 16>{});
    for (int i = 0; i < 16; i++) cd.sernd[1][i] = (uint16_t)(100 + i);
    WORK *wk = fighter_on(cd);
    cs_random16 = 5;
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->cg_se, 105);
    EXPECT_EQ(cs_calls.back(), "se 105 105");
    // The sound opcode draws from a list the same way; a code of 0 plays none.
    cd = with_streams(0, {st(E{ks_fix_cd_O(116, 0x801), ks_fix_cd_O(116, 0), frame(0, 1), kEnd})});
    cd.sernd.assign(2, std::array<uint16_t, 16>{});
    for (int i = 0; i < 16; i++) cd.sernd[1][i] = (uint16_t)(200 + i);
    wk = fighter_on(cd);
    cs_random16 = 7;
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(cs_calls, (std::vector<std::string>{"se 207 207"}));
}

// A frame loads alike whether the decode met it at once or after opcodes,
// for a fighter and for an effect: its effect, then its random sound; a
// 2-word frame after opcodes too.
TEST(Interpreter, FramesLoadAlikeAfterOpcodes) {
    ks_fix_cd_entry f = frame(7, 1);
    f.f.se = 0x8000 | (1 << 4);
    f.f.effect = 9;
    f.f.eftype = 4;
    for (bool lead : {false, true}) {
        for (s16 id : {1, 16}) {
            E four = lead ? E{ks_fix_cd_O(0), f, kEnd} : E{f, kEnd};
            ks_fix_chardata cd = with_streams(0, {st(four), st(E{ks_fix_cd_O(0), frame(8, 1), kEnd}, 2)});
            cd.sernd.assign(2, std::array<uint16_t, 16>{});
            for (int i = 0; i < 16; i++) cd.sernd[1][i] = (uint16_t)(100 + i);
            WORK *wk = fighter_on(cd);
            wk->work_id = id;
            cs_random16 = 2;
            cs_calls.clear();
            set_char_move_init(wk, 0, 0);
            EXPECT_EQ(wk->cg_type, 7) << lead << " " << id;
            EXPECT_EQ(cs_calls, (std::vector<std::string>{"eff 9 4", "se 102 102"})) << lead << " " << id;
            set_char_move_init(wk, 0, 1);
            EXPECT_EQ(wk->cg_type, 8) << lead << " " << id;
            EXPECT_EQ(wk->cgd_type, 2) << lead << " " << id;
        }
    }
}

TEST(Interpreter, HeightCorrectionAndPartIndex) {
    ks_fix_cd_entry f = frame(0, 1);
    f.f.olc = 0x0035;
    ks_fix_chardata cd = with_streams(0, {st(E{f, kEnd})});
    cd.ovix.assign(32, '\0');
    cd.ovix[24] = 9;
    WORK *wk = fighter_on(cd);
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->cg_jphos, 4);
    EXPECT_EQ(wk->cg_olc_ix, 3);
    EXPECT_EQ(wk->cg_olc.olc_ix[0], 9);
}

TEST(Interpreter, ReentryMarkAndRestart) {
    WORK *wk = fighter_on(with_streams(0, {st(E{frame(1, 1), frame(2, 1), frame(3, 1), frame(4, 1), frame(0x85, 9),
                                                frame(6, 1), kEnd})}));
    set_char_move_init(wk, 0, 0);
    for (int i = 0; i < 4; i++) char_move(wk);
    EXPECT_EQ(wk->cg_type, 0);
    EXPECT_EQ(wk->cg_wca_ix, 5);
    char_move(wk);
    char_move_wca(wk);
    EXPECT_EQ(entry_of(wk), 5);
    char_move_index(wk, 2);
    EXPECT_EQ(wk->cg_type, 2);
    char_move_wca_init(wk);
    EXPECT_EQ(wk->cg_type, 2);
    char_move(wk);
    EXPECT_EQ(entry_of(wk), 5);
}

TEST(Interpreter, DisplayOnlyObjectsKeepTheirBoxPointers) {
    WORK *wk = fighter_on(with_streams(0, {st(E{frame(0x81, 1), kEnd})}));
    wk->work_id = 16;
    wk->h_bod = nullptr;
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->h_bod, nullptr);
    EXPECT_EQ(wk->cg_wca_ix, 1);
}

// The frame fields an animation step leaves, from cg_type to cg_flip.
std::string frame_fields(const WORK *wk) {
    return std::string((const char *)&wk->cg_type, (size_t)((const char *)(&wk->cg_flip + 1) - (const char *)&wk->cg_type));
}

// An effect's records load the same each time the loop meets them again,
// sounds and re-entry marks included; a 2-word record leaves the fields past
// its words as they were.
TEST(Interpreter, EffectRecordsLoadAlikeEachTimeTheyAreMet) {
    for (uint16_t len : {2, 4}) {
        ks_fix_cd_entry plain = frame(3, 1), sound = frame(4, 1), reentry = frame(0x85, 1), marks = frame(6, 2);
        plain.f.number = 0x5A11;
        plain.f.olc = 0x0005;  // height correction 5, part 0
        plain.f.se = 0x0006;  // flip 2, priority 1, no sound
        plain.f.meoshi = 0x0123;
        sound.f.number = 0x5A12;
        sound.f.se = 300 << 4 | 1;
        reentry.f.number = 0x5A13;
        marks.f.number = 0x5A14;
        marks.f.se = 0x000B;
        marks.f.meoshi = 0x0456;
        WORK *wk = fighter_on(with_streams(0, {st(E{plain, sound, reentry, marks, ks_fix_cd_O(2, 0, 0, 1)}, len)}));
        wk->work_id = 16;
        std::vector<std::string> loops[2];
        std::vector<size_t> sounds[2];
        for (int loop = 0; loop < 2; loop++) {
            wk->cg_wca_ix = 0;
            if (loop == 0) set_char_move_init(wk, 0, 0);
            else char_move(wk);
            for (int step = 0; step < 5; step++) {
                loops[loop].push_back(frame_fields(wk));
                sounds[loop].push_back(cs_calls.size());
                if (step < 4) char_move(wk);
            }
        }
        EXPECT_EQ(loops[0], loops[1]) << len;
        EXPECT_EQ(sounds[1].back() - sounds[1].front(), sounds[0].back() - sounds[0].front()) << len;
        EXPECT_EQ(cs_calls.back(), "se 300 300") << len;
        EXPECT_EQ(wk->cg_wca_ix, 5) << len;
        wk->cg_hit_ix = 0x0077;
        wk->cg_meoshi = 0x0BAD;
        for (int step = 0; step < 5; step++) char_move(wk);
        EXPECT_EQ(wk->cg_hit_ix, len == 2 ? 0x0077 : 1) << len;
        EXPECT_EQ(wk->cg_meoshi, len == 2 ? 0x0BAD : 0x0456) << len;
    }
}

// A record rewritten where it lies loads its new words the next time.
TEST(Interpreter, EffectRecordRewrittenInPlaceLoadsAnew) {
    ks_fix_cd_entry a = frame(3, 1), b = frame(4, 1);
    a.f.number = 0x6A21;
    b.f.number = 0x6A22;
    WORK *wk = fighter_on(with_streams(0, {st(E{a, b, ks_fix_cd_O(2, 0, 0, 1)})}));
    wk->work_id = 16;
    set_char_move_init(wk, 0, 0);
    char_move(wk);
    char_move(wk);
    EXPECT_EQ(wk->cg_number, 0x6A21);
    u32 *rec = wk->set_char_ad;
    rec[1] = (rec[1] & 0x0000FFFFu) | 0x6A29u << 16;          // the sprite number
    rec[0] = (rec[0] & 0x0000FFFFu) | (u32)(301 << 4) << 16;  // a sound
    char_move(wk);
    char_move(wk);
    EXPECT_EQ(wk->cg_number, 0x6A29);
    EXPECT_EQ(wk->cg_se, 301);
    EXPECT_EQ(cs_calls.back(), "se 301 301");
}

TEST(Interpreter, StepMovesAlongTheFacing) {
    ks_fix_cd_entry f = frame(0, 1);
    f.f.add_xy = 4;
    for (int rl : {1, 0}) {
        ks_fix_chardata cd = with_streams(0, {st(E{f, kEnd}, 6)});
        cd.stxy = {0, 0, 0, 0, 10, -2};
        WORK *wk = fighter_on(cd);
        wk->rl_flag = (s8)rl;
        set_char_move_init(wk, 0, 0);
        EXPECT_EQ(wk->xyz[0].cal, rl ? 2560 : -2560);
        EXPECT_EQ(wk->xyz[1].cal, -512);
        // Opcode 66 steps by the same pair, along the facing.
        cd = with_streams(0, {st(E{ks_fix_cd_O(66, 4), frame(0, 1), kEnd})});
        cd.stxy = {0, 0, 0, 0, 10, -2};
        wk = fighter_on(cd);
        wk->rl_flag = (s8)rl;
        set_char_move_init(wk, 0, 0);
        EXPECT_EQ(wk->xyz[0].cal, rl ? 2560 : -2560);
        EXPECT_EQ(wk->xyz[1].cal, -512);
    }
}

// An effect's 6-word record moves it and sets its posture each time the
// loop meets it again, as a fighter's does.
TEST(Interpreter, StepMovesAnEffectEachTimeItsRecordLoads) {
    ks_fix_cd_entry f = frame(0, 1);
    f.f.add_xy = 4;
    f.f.status = 0x85;
    for (s16 id : {1, 16}) {
        ks_fix_chardata cd = with_streams(0, {st(E{f, ks_fix_cd_O(2, 0, 0, 1)}, 6)});
        cd.stxy = {0, 0, 0, 0, 10, -2};
        WORK *wk = fighter_on(cd);
        wk->work_id = id;
        wk->rl_flag = 0;
        set_char_move_init(wk, 0, 0);
        wk->pat_status = 0;
        char_move(wk);
        char_move(wk);
        EXPECT_EQ(wk->xyz[0].cal, -3 * 2560) << id;
        EXPECT_EQ(wk->xyz[1].cal, -3 * 512) << id;
        EXPECT_EQ(wk->pat_status, 5) << id;
    }
}

TEST(Interpreter, KeepPostureAcrossStreams) {
    ks_fix_cd_stream a = st(E{frame(0, 1), kEnd}, 4, 3);
    a.pat_status = 7;
    ks_fix_cd_stream b = st(E{frame(0, 1), kEnd}, 4, 9);
    b.pat_status = 2;
    WORK *wk = fighter_on(with_streams(0, {a, b}));
    set_char_move_init(wk, 0, 0);
    set_char_move_init2(wk, 0, 1, 1, 1);
    EXPECT_EQ(wk->pat_status, 7);
    EXPECT_EQ(wk->kind_of_waza, 3);
    set_char_move_init2(wk, 0, 1, 1, 0);
    EXPECT_EQ(wk->pat_status, 2);
    EXPECT_EQ(wk->kow, 9);
}

TEST(Interpreter, RepeatedMoveCountOnlyForTablesFourAndFive) {
    for (int koc = 0; koc < 10; koc++) {
        WORK *wk = fighter_on(with_streams(koc, {st(E{frame(0, 1), kEnd})}));
        set_char_move_init(wk, (s16)koc, 0);
        bool counted = !cs_calls.empty() && cs_calls.front() == "onaji 0";
        EXPECT_EQ(counted, koc == 4 || koc == 5) << koc;
    }
}

TEST(Interpreter, NewAttackLoadsAndUnpacks) {
    ks_fix_chardata cd = with_streams(0, {st(E{ks_fix_cd_A(0, 2, 2, -1), ks_fix_cd_A(0, 2, 2, 1), kEnd})});
    cd.atit[1][5] = 0x80;                 // chip class 2
    cd.atit[1][6] = 0x35;                 // juggle 3, direction 5
    cd.atit[1][10] = 0x72;                // gauge points 7, stun 2
    cd.atit[1][1] = 0x80 | 0x40 | 0x20 | 0x08 | 3;
    WORK *wk = fighter_on(cd);
    cs_attdir = 12;
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->att_hit_ok, 1);
    EXPECT_EQ(plw[0].caution_flag, 1);
    EXPECT_EQ(plw[0].total_att_hit_ok, 1);
    EXPECT_EQ(wk->zu_flag, 0x80);
    EXPECT_EQ(wk->jump_att_flag, 0x40);
    EXPECT_EQ(wk->at_attribute, 2);
    EXPECT_EQ(wk->no_death_attack, 8);
    EXPECT_EQ(wk->att.level, 3);
    EXPECT_EQ(wk->kezuri_pow, 8);
    EXPECT_EQ(wk->att_zuru, 3);
    EXPECT_EQ(wk->att.dir, 5);
    EXPECT_EQ(wk->add_arts_point, 7);
    EXPECT_EQ(wk->att.piyo, 2);
    EXPECT_EQ(wk->vs_id, 1);
    EXPECT_EQ(wk->dir_atthit, 12);
    EXPECT_EQ(cs_calls, (std::vector<std::string>{"renew", "gauge"}));
    // A positive number refreshes the data only.
    wk->att_hit_ok = 0;
    char_move(wk);
    char_move(wk);
    EXPECT_EQ(wk->att_hit_ok, 0);
    EXPECT_EQ(plw[0].total_att_hit_ok, 1);
}

TEST(Interpreter, DefaultChipPowerUnlessRestricted) {
    for (u32 f : {0u, 0x4000u}) {
        WORK *wk = fighter_on(with_streams(0, {st(E{ks_fix_cd_A(0, 2, 2, -1), kEnd})}));
        plw[0].spmv_ng_flag = f;
        set_char_move_init(wk, 0, 0);
        EXPECT_EQ(wk->kezuri_pow, f ? 0 : 24);
    }
}

TEST(Interpreter, AttackRecordWhosePackedBytesDiffer) {
    ks_fix_chardata cd = with_streams(0, {st(E{ks_fix_cd_A(0, 2, 2, -1), kEnd})});
    cd.atit[1] = {1, 0xFF, 2, 0, 4, 0xFF, 0xFF, 7, 8, 9, 0xFF, 0xFF, (uint8_t)-3, 4, 5, 6};
    WORK *wk = fighter_on(cd);
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->att.level, 7);
    EXPECT_EQ(wk->att.guard, 0x3F);
    EXPECT_EQ(wk->kezuri_pow, 16);
    EXPECT_EQ(wk->att.dir, 15);
    EXPECT_EQ(wk->att_zuru, 7);
    EXPECT_EQ(wk->att.piyo, 15);
    EXPECT_EQ(wk->add_arts_point, 15);
    EXPECT_EQ(wk->att.ng_type, 15);
    EXPECT_EQ(wk->vs_id, 15);
    EXPECT_EQ(wk->att.hs_me, -3);
    EXPECT_EQ(wk->att.reaction, 1);
}

// The entry points other routines call by name: decode the next entry now
// (the frame not counted down), jump through cmj4 saving the return, store
// the return in cmb3, load the frame at cg_ix, and the minimum chip damage.
TEST(Interpreter, NamedEntryPoints) {
    const ks_fix_chardata cd =
        with_streams(0, {st(E{frame(1, 5), frame(2, 3), frame(3, 3), kEnd}), st(E{frame(5, 1), frame(6, 9), kEnd})});
    WORK *wk = fighter_on(cd);
    set_char_move_init(wk, 0, 0);
    ASSERT_EQ(wk->cg_type, 1);
    check_cm_extended_code(wk);
    EXPECT_EQ(wk->cg_type, 2);
    EXPECT_EQ(entry_of(wk), 2);
    EXPECT_EQ(wk->cg_ctr, 3);
    setup_comm_abbak(wk);
    EXPECT_EQ(wk->cmb3.koc, 0);
    EXPECT_EQ(wk->cmb3.ix, 0);
    EXPECT_EQ(wk->cmb3.pat, 3);
    setup_comm_retmj(wk);  // the raw word position, not an entry number
    EXPECT_EQ(wk->cmb2.koc, 0);
    EXPECT_EQ(wk->cmb2.ix, 0);
    EXPECT_EQ(wk->cmb2.pat, wk->cg_ix);
    EXPECT_EQ(wk->cmb2.pat, 4);
    wk->cmj4 = UNK11{0, 0, 1, 2};
    char_move_cmj4(wk);
    EXPECT_EQ(wk->char_index, 1);
    EXPECT_EQ(wk->cg_type, 6);
    EXPECT_EQ(wk->cmbk.pat, 3);
    EXPECT_EQ(wk->K5_init_flag, 1);
    set_char_move_init(wk, 0, 0);
    wk->cg_ix = (s16)(2 * wk->cgd_type);
    check_cgd_patdat(wk);
    EXPECT_EQ(wk->cg_type, 3);
    EXPECT_EQ(wk->cg_ctr, 3);
    for (s16 pow : {0, 10}) {
        wk->kezuri_pow = pow;
        setup_metamor_kezuri(wk);
        EXPECT_EQ(wk->kezuri_pow, pow ? pow : 24);
    }
    // The after-image copy's reload: attack data when it names one, and the
    // boxes of its box set (set 2: body 1, attack 1; set 1: body 1, attack 0).
    wk->cg_att_ix = 1;
    wk->cg_hit_ix = 2;
    get_char_data_zanzou(wk);
    EXPECT_EQ(wk->att.reaction, 32);
    EXPECT_EQ(wk->h_bod, wk->body_adrs + 1);
    EXPECT_EQ(wk->h_att, wk->attack_adrs + 1);
    wk->cg_att_ix = 0;
    wk->cg_hit_ix = 1;
    wk->att.reaction = 77;
    get_char_data_zanzou(wk);
    EXPECT_EQ(wk->att.reaction, 77);
    EXPECT_EQ(wk->h_bod, wk->body_adrs + 1);
    EXPECT_EQ(wk->h_att, wk->attack_adrs + 0);
}

// The raw table reads: the current stream's header words again (clearing the
// frame fields or not), or the current entry copied as it lies.
TEST(Interpreter, TableDataReadsTheStreamAsItLies) {
    ks_fix_cd_entry f = frame(3, 2);
    f.f.se = 0x1238;
    ks_fix_cd_stream s = st(E{f, kEnd}, 4, 17);
    s.pat_status = 9;
    WORK *wk = fighter_on(with_streams(0, {s}));
    set_char_move_init(wk, 0, 0);
    wk->kind_of_waza = 0;
    wk->pat_status = 0;
    setupCharTableData(wk, 0, 1);
    EXPECT_EQ(wk->kind_of_waza, 17);
    EXPECT_EQ(wk->pat_status, 9);
    EXPECT_EQ(wk->cg_type, 3);
    EXPECT_EQ(wk->cg_se, 0x123);
    setupCharTableData(wk, 0, 0);
    EXPECT_EQ(wk->cg_type, 3);
    EXPECT_EQ(wk->cg_ctr, 2);
    EXPECT_EQ(wk->cg_se, 0x1238);  // raw: flip and priority bits still in it
    wk->kind_of_waza = 0;
    setupCharTableData(wk, 1, 1);
    EXPECT_EQ(wk->kind_of_waza, 17);
    EXPECT_EQ(wk->cg_type, 0);
    EXPECT_EQ(wk->cg_ctr, 0);
    EXPECT_EQ(wk->cg_se, 0);
}

// A start by set_char_move_init2 with index bit 15 takes animation 0, an
// entry below 1 the first entry; the load check follows the same jumps.
TEST(Interpreter, StartIndexBitFifteenAndEntryZero) {
    WORK *wk = fighter_on(with_streams(0, {st(E{frame(1, 1), frame(2, 1), kEnd}),
                                           st(E{ks_fix_cd_O(3, 0, (int16_t)0x8001, 2), frame(5, 1), kEnd}),
                                           st(E{ks_fix_cd_O(3, 0, 0, 0), frame(6, 1), kEnd})}));
    set_char_move_init2(wk, 0, (s16)0x8003, 2, 0);
    EXPECT_EQ(wk->char_index, 0);
    EXPECT_EQ(wk->cg_type, 2);
    set_char_move_init2(wk, 0, 1, 0, 0);
    EXPECT_EQ(wk->char_index, 0);  // its opcode jumped with bit 15 to animation 0, entry 2
    EXPECT_EQ(wk->cg_type, 2);
    set_char_move_init2(wk, 0, 2, -4, 0);
    EXPECT_EQ(wk->char_index, 0);
    EXPECT_EQ(wk->cg_type, 1);
}

// The cancel adjustment: F bits x kind of move x attack sub-state x fighter.
TEST(Interpreter, CancelAdjustment) {
    struct Case {
        u32 F;
        u8 kow;
        s16 rno2;
        s16 fighter;
        u8 cancel_in;
        u16 meoshi_in;
        u8 cancel_out;
        u16 meoshi_out;
        u8 hit_flag;
        s16 rno3 = 0;
    } cases[] = {
        // Sub-state 3 (air normal), kow 2: chain window, fighter 7's own mask.
        {0, 2, 3, 0, 0, 0, 0x08, 0x440, 0},
        {0, 2, 3, 7, 0, 0, 0x08, 0x640, 0},  // fighter 7's table
        {0x200000, 2, 3, 0, 0, 0, 0, 0, 0},
        // Ground normal (sub-state 0): bits 0 and 1 unless restricted.
        {0, 1, 0, 0, 0, 0, 0x0B, 0x660, 0},
        {0x1000000, 1, 0, 0, 0, 0, 0x0A, 0x660, 0},
        {0x2000000, 1, 0, 0, 0, 0, 0x09, 0x660, 0},
        {0x100000, 1, 0, 0, 0, 0, 0x03, 0, 0},
        {0, 1, 0, 4, 0, 0, 0x0B, 0x770, 0},  // fighter 4's table
        // Sub-state 1 only in its step 1.
        {0, 0, 1, 0, 0, 0, 0x0B, 0x760, 0, 1},
        {0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        // F bit 0 with C bit 3: kow 2 clears, kow 0 keeps the masked bits.
        {0x01, 2, 5, 0, 0x08, 0x777, 0, 0, 0},
        {0x01, 0, 5, 0, 0x08, 0x777, 0x08, 0x117, 0},
        {0x01, 0, 5, 0, 0x08, 0x006, 0, 0, 0},
        // ... and with F bit 3 too the ground normal still reopens its window.
        {0x09, 2, 0, 0, 0x08, 0x777, 0x0B, 0x640, 0},
        // F bit 0 acts only on a frame with C bit 3 and a kind up to 7: a
        // special (kind 8) or a frame without the bit keeps its cancel words.
        {0x01, 8, 5, 0, 0x08, 0x777, 0x08, 0x777, 0},
        {0x01, 0, 5, 0, 0x00, 0x777, 0x00, 0x777, 0},
        // Attack numbers outside the filter's 16 entries open nothing.
        {0, 1, 16, 0, 0, 0, 0, 0, 0},
        {0, 1, -1, 0, 0, 0, 0, 0, 0},
        // Kinds with bits 0x60: bit 3 clears C bit 6, else it marks the hit flag.
        {0x08, 0x20, 0, 0, 0x40, 0, 0, 0, 0},
        {0, 0x20, 0, 0, 0x40, 0, 0x40, 0, 1},
        {0, 0x40, 0, 0, 0x01, 0, 0x01, 0, 0},
        // Kinds above 7: bit 1 stops; without it C bit 6 opens bit 5 too.
        {0x02, 8, 0, 0, 0x40, 0, 0x40, 0, 0},
        {0, 8, 0, 0, 0x40, 0, 0x60, 0, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        ks_fix_cd_entry f = ks_fix_cd_A(0, 2, 1);
        f.f.cancel = c.cancel_in;
        f.f.meoshi = c.meoshi_in;
        WORK *wk = fighter_on(with_streams(0, {st(E{f, kEnd}, 4, c.kow)}));
        plw[0].spmv_ng_flag = c.F;
        plw[0].player_number = c.fighter;
        wk->routine_no[1] = 4;
        wk->routine_no[2] = c.rno2;
        wk->routine_no[3] = c.rno3;
        set_char_move_init(wk, 0, 0);
        EXPECT_EQ(wk->cg_cancel, c.cancel_out) << "case " << n;
        EXPECT_EQ(wk->cg_meoshi, c.meoshi_out) << "case " << n;
        EXPECT_EQ(wk->meoshi_hit_flag, c.hit_flag) << "case " << n;
        n++;
    }
    // An air normal too low opens nothing; outside the attack state nothing changes.
    WORK *wk = fighter_on(with_streams(0, {st(E{ks_fix_cd_A(0, 2, 1), kEnd}, 4, 2)}));
    wk->routine_no[1] = 4;
    wk->routine_no[2] = 3;
    cs_hikusugi = 1;
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->cg_cancel, 0);
    wk->routine_no[1] = 0;
    cs_hikusugi = 0;
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->cg_cancel, 0);
}

TEST(Interpreter, ArmedJumpIntoShorterEntriesZeroesUncoveredWords) {
    ks_fix_cd_entry six = ks_fix_cd_A(0, 5, 1);
    six.f.zoom = 7;
    six.f.rival = 0;
    six.f.add_xy = 0;
    six.f.status = 0x11;
    WORK *wk = fighter_on(with_streams(0, {st(E{six, kEnd}, 6), st(E{frame(3, 1), frame(4, 1), kEnd}, 2)}));
    set_char_move_init(wk, 0, 0);
    EXPECT_EQ(wk->cg_zoom, 7);
    wk->cmms.koc = 0;
    wk->cmms.ix = 1;
    wk->cmms.pat = 2;
    char_move_cmms2(wk);
    EXPECT_EQ(wk->cg_zoom, 0);
    EXPECT_EQ(wk->cg_status, 0);
    EXPECT_EQ(wk->cg_hit_ix, 0);
    EXPECT_EQ(wk->cmbk.pat, 2);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 4);
}

TEST(Interpreter, CancelProbe) {
    // Target 1 opens with a return from the probe; target 2 with an opcode
    // before its frame.
    WORK *wk = fighter_on(with_streams(0, {st(E{frame(1, 5), frame(2, 5), kEnd}), st(E{ks_fix_cd_O(102), frame(8, 1)}),
                                           st(E{ks_fix_cd_O(7, 0, 0, 3), frame(9, 1), kEnd})}));
    set_char_move_init(wk, 0, 0);
    char_move_z(wk);
    EXPECT_EQ(wk->cg_type, 2);
    wk->cmms.koc = 0;
    wk->cmms.ix = 1;
    wk->cmms.pat = 1;
    EXPECT_EQ(char_move_cmms3(&plw[0]), 0);
    EXPECT_EQ(wk->char_index, 0);
    EXPECT_EQ(entry_of(wk), 2);
    EXPECT_EQ(wk->cg_type, 2);
    EXPECT_EQ(wk->cmb2.pat, wk->cg_ix);
    // A flow word 14 at the target's head gives the probe up the same way.
    WORK *flow = fighter_on(with_streams(0, {st(E{frame(1, 5), frame(2, 5), kEnd}),
                                             st(E{ks_fix_cd_O(113, 0, 0x200E, 0x4001), frame(8, 1)})}));
    set_char_move_init(flow, 0, 0);
    char_move_z(flow);
    flow->cmms = UNK11{0, 0, 1, 1};
    EXPECT_EQ(char_move_cmms3(&plw[0]), 0);
    EXPECT_EQ(flow->char_index, 0);
    EXPECT_EQ(entry_of(flow), 2);
    EXPECT_EQ(flow->cg_type, 2);
    wk = fighter_on(with_streams(0, {st(E{frame(1, 5), frame(2, 5), kEnd}), st(E{ks_fix_cd_O(102), frame(8, 1)}),
                                     st(E{ks_fix_cd_O(7, 0, 0, 3), frame(9, 1), kEnd})}));
    set_char_move_init(wk, 0, 0);
    char_move_z(wk);
    wk->cmms = UNK11{0, 0, 2, 1};
    EXPECT_EQ(char_move_cmms3(&plw[0]), 1);
    EXPECT_EQ(wk->pat_status, 3);
    EXPECT_EQ(wk->cg_type, 2);  // the new frame loads at the next step
    EXPECT_EQ(wk->cg_ctr, 1);
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 9);
    EXPECT_EQ(plw[0].meoshi_jump_flag, 0);
    // A target that opens with a frame loads it at the next step; one that
    // opens with a jump has the jump's frame at once and again at the next.
    wk = fighter_on(with_streams(0, {st(E{frame(1, 5), frame(2, 5), kEnd}), st(E{frame(10, 1), frame(11, 1), kEnd}),
                                     st(E{ks_fix_cd_O(3, 0, 1, 2), frame(12, 1), kEnd})}));
    for (s16 target : {1, 2}) {
        set_char_move_init(wk, 0, 0);
        char_move_z(wk);
        wk->cmms = UNK11{0, 0, target, 1};
        EXPECT_EQ(char_move_cmms3(&plw[0]), 1) << target;
        EXPECT_EQ(wk->cg_type, target == 1 ? 2 : 11) << target;
        EXPECT_EQ(wk->cg_ctr, 1) << target;
        EXPECT_EQ(plw[0].meoshi_jump_flag, 0) << target;
        char_move(wk);
        EXPECT_EQ(wk->char_index, 1) << target;
        EXPECT_EQ(wk->cg_type, target == 1 ? 10 : 11) << target;
        char_move(wk);
        EXPECT_EQ(wk->cg_type, target == 1 ? 11 : 255) << target;
    }
}

TEST(Interpreter, ReloadKeepsTheRemainingTime) {
    WORK *wk = fighter_on(with_streams(0, {st(E{frame(1, 9), frame(2, 9), kEnd}), st(E{frame(5, 1), frame(6, 1), kEnd})}));
    set_char_move_init(wk, 0, 0);
    char_move(wk);
    char_move(wk);
    exset_char_move_init(wk, 0, 1);
    EXPECT_EQ(wk->cg_type, 5);
    EXPECT_EQ(wk->cg_ctr, 7);
    EXPECT_EQ(wk->char_index, 1);
    // On six-word entries the reload takes the posture but makes no step, and
    // reloads the attack and draws a random sound without playing it.
    ks_fix_cd_entry six = frame(6, 1);
    six.f.add_xy = 4;
    six.f.status = 0x85;
    six.f.att = 1;
    six.f.se = 0x8000 | (1 << 4);
    ks_fix_chardata cd = with_streams(0, {st(E{frame(1, 1), frame(2, 9), kEnd}, 6), st(E{frame(5, 1), six, kEnd}, 6)});
    cd.stxy = {0, 0, 0, 0, 10, -2};
    cd.sernd.assign(2, std::array<uint16_t, 16>{});
    for (int i = 0; i < 16; i++) cd.sernd[1][i] = (uint16_t)(100 + i);
    wk = fighter_on(cd);
    cs_random16 = 3;
    set_char_move_init(wk, 0, 0);
    for (int i = 0; i < 3; i++) char_move(wk);
    ASSERT_EQ(wk->cg_type, 2);
    wk->pat_status = 0;
    wk->att_hit_ok = 0;
    cs_calls.clear();
    exset_char_move_init(wk, 0, 1);
    EXPECT_EQ(wk->cg_type, 6);
    EXPECT_EQ(wk->cg_ctr, 7);
    EXPECT_EQ(wk->xyz[0].cal, 0);
    EXPECT_EQ(wk->xyz[1].cal, 0);
    EXPECT_EQ(wk->pat_status, 5);
    EXPECT_EQ(wk->renew_attack, 1);
    EXPECT_EQ(wk->att.reaction, 32);
    EXPECT_EQ(wk->att_hit_ok, 0);  // a positive number refreshes only
    EXPECT_EQ(wk->cg_se, 103);
    EXPECT_TRUE(cs_calls.empty());
    // On two-word entries it copies two words only: the box set and attack
    // fields stay as they were and no attack loads.
    wk = fighter_on(with_streams(0, {st(E{frame(1, 1), frame(2, 9), kEnd}, 2), st(E{frame(5, 1), frame(6, 1), kEnd}, 2)}));
    set_char_move_init(wk, 0, 0);
    for (int i = 0; i < 3; i++) char_move(wk);
    wk->cg_hit_ix = 2;
    wk->cg_att_ix = 1;
    wk->renew_attack = 99;
    exset_char_move_init(wk, 0, 1);
    EXPECT_EQ(wk->cg_type, 6);
    EXPECT_EQ(wk->cg_ctr, 7);
    EXPECT_EQ(wk->cg_hit_ix, 2);
    EXPECT_EQ(wk->cg_att_ix, 1);
    EXPECT_EQ(wk->renew_attack, 99);
    EXPECT_EQ(wk->h_att, wk->attack_adrs + 1);  // box set 2's attack box
}

// A reload onto a six-word entry takes the posture only from a status with
// its mark bit; without it the posture stays.
TEST(Interpreter, ReloadTakesThePostureOnlyFromAMarkedStatus) {
    for (u8 status : {0x85, 0x05}) {
        SCOPED_TRACE(status);
        ks_fix_cd_entry six = frame(6, 1);
        six.f.status = status;
        WORK *wk = fighter_on(with_streams(0, {st(E{frame(1, 1), frame(2, 9), kEnd}, 6), st(E{frame(5, 1), six, kEnd}, 6)}));
        set_char_move_init(wk, 0, 0);
        for (int i = 0; i < 3; i++) char_move(wk);
        ASSERT_EQ(wk->cg_type, 2);
        wk->pat_status = 3;
        exset_char_move_init(wk, 0, 1);
        EXPECT_EQ(wk->cg_type, 6);
        EXPECT_EQ(wk->pat_status, (status & 0x80) ? 5 : 3);
    }
}

}  // namespace
