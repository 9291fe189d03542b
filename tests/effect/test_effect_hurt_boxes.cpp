// The hurt-box work and the sprite parts on the real interpreter and pool,
// over sets from the character-data writer.
#include <gtest/gtest.h>
#include <string.h>

#include <array>
#include <string>
#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "Game.h"
#include "Init.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "eff01.h"
#include "effk5.h"
#include "facing_fighters.h"
#include "fixtures/ks_fix_chardata.h"

namespace {

using Box = std::array<s16, 4>;

// Box sets appended to the minimal set: A and B name body groups 2 and 3,
// NONE names group 0 (no box).
enum { SET_A_SMOOTH = 3, SET_B = 4, SET_A_JUMP = 5, SET_NONE = 6, SET_A_CURVED = 7, SET_A_OTHER_HANDS = 8 };
const Box BOX_A{0, 40, 0, 80};
const Box BOX_B{10, 20, 0, 60};

struct Bound {
    std::vector<u32> mem;
    int anim = 0;
};

// Binds set 3 for fighter 0 with one extra nmca animation of `entries` and
// part rows `parts`.
void bind_set(Bound &b, const std::vector<ks_fix_cd_entry> &entries, const std::vector<UNK_8> &parts = {}) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    cd.hiit.push_back({2, 0, 0, 0x10, 0, 1, 0, 1});
    cd.hiit.push_back({3, 0, 0, 0, 0, 1, 0, 1});
    cd.hiit.push_back({2, 0, 0, 0, 0, 1, 0, 1});
    cd.hiit.push_back({0, 0, 0, 0, 0, 1, 0, 1});
    // x decelerating (bits 10-11 = 2 under 0x1000), width accelerating (bits
    // 2-3 = 1 under 0x10), y and height constant.
    cd.hiit.push_back({2, 0, 0, 0x1814, 0, 1, 0, 1});
    // The smooth set's body group with hand group 1.
    cd.hiit.push_back({2, 0, 1, 0x10, 0, 1, 0, 1});
    std::array<int16_t, 16> a{}, bb{};
    for (int k = 0; k < 4; k++) a[k] = BOX_A[k], bb[k] = BOX_B[k];
    cd.boda.resize(2);
    cd.boda.push_back(a);
    cd.boda.push_back(bb);
    // Hand group 0 holds box A, group 1 box B.
    cd.hana.assign({a, bb});
    if (!parts.empty()) cd.ovct.assign((const char *)parts.data(), parts.size() * sizeof(UNK_8));
    ks_fix_cd_stream s;
    s.entries = entries;
    cd.anim[0].streams.push_back(s);
    b.anim = (int)cd.anim[0].anims.size();
    cd.anim[0].anims.push_back((int)cd.anim[0].streams.size() - 1);
    std::string bytes = ks_fix_chardata_block(cd);
    b.mem.assign(bytes.size() / 4 + 2, 0);
    memcpy(b.mem.data(), bytes.data(), bytes.size());
    CharDataFault f{};
    ASSERT_EQ(char_data_check(3, (const u8 *)b.mem.data(), bytes.size(), &f), 1) << (f.fault ? f.fault : "");
    char_data_bind(3, -1, (u8 *)b.mem.data());

    fighters_face_each_other();
    for (int s2 = 0; s2 < 2; s2++) {
        WORK *w = &plw[s2].wu;
        w->charset_id = 3;
        plw[s2].player_number = 3;
        set_char_base_data(w);
        clear_my_shell_ix(w);
    }
    Bonus_Game_Flag = 0;
    Game_pause = 0;
    test_flag = 0;
    ixbfw_cut = 0;
}

Box body0() {
    return {rambod[0].body_dm[0][0], rambod[0].body_dm[0][1], rambod[0].body_dm[0][2], rambod[0].body_dm[0][3]};
}

ks_fix_cd_entry F(uint8_t dur, uint16_t set) { return ks_fix_cd_A(0, dur, set); }
ks_fix_cd_entry loop_back() { return ks_fix_cd_O(2, 0, 0, 1); }

// Creates fighter 0's K5 and gives it its first pass, starts the animation,
// then records box 0 of the body after the look-ahead and after each of
// `frames` further frames.
std::vector<Box> run_boxes(const Bound &b, int frames) {
    WORK *w = &plw[0].wu;
    EXPECT_EQ(effect_K5_init(&plw[0]), 0);
    move_effect_work(0);
    set_char_move_init(w, 0, (s16)b.anim);
    move_effect_work(0);
    std::vector<Box> out{body0()};
    for (int i = 0; i < frames; i++) {
        char_move(w);
        move_effect_work(0);
        EXPECT_EQ(w->h_bod, &rambod[0]);
        out.push_back(body0());
    }
    return out;
}

TEST(HurtBoxes, SmoothFlagsMoveTheBoxOverTheFramesLeftAndLandExactly) {
    Bound b;
    bind_set(b, {F(4, SET_A_SMOOTH), F(4, SET_B), F(255, SET_B), loop_back()});
    std::vector<Box> want{BOX_A, {3, 35, 0, 75}, {5, 30, 0, 70}, {8, 25, 0, 65}, BOX_B};
    EXPECT_EQ(run_boxes(b, 4), want);
}

TEST(HurtBoxes, TheFlagsChooseEachValuesMotion) {
    Bound b;
    bind_set(b, {F(4, SET_A_CURVED), F(4, SET_B), F(255, SET_B), loop_back()});
    std::vector<Box> want{BOX_A, {4, 38, 0, 75}, {7, 34, 0, 70}, {9, 28, 0, 65}, BOX_B};
    EXPECT_EQ(run_boxes(b, 4), want);
}

TEST(HurtBoxes, WithoutTheFlagsTheBoxesJumpWhenTheFrameChanges) {
    Bound b;
    bind_set(b, {F(4, SET_A_JUMP), F(4, SET_B), F(255, SET_B), loop_back()});
    std::vector<Box> want{BOX_A, BOX_A, BOX_A, BOX_A, BOX_B};
    EXPECT_EQ(run_boxes(b, 4), want);
}

TEST(HurtBoxes, AMissingBoxShrinksToItsCentre) {
    Bound b;
    bind_set(b, {F(4, SET_A_SMOOTH), F(4, SET_NONE), F(255, SET_NONE), loop_back()});
    // Toward {20, 0, 40, 0}: the centre of A's box.
    std::vector<Box> want{BOX_A, {5, 30, 10, 60}, {10, 20, 20, 40}, {15, 10, 30, 20}, {0, 0, 0, 0}};
    EXPECT_EQ(run_boxes(b, 4), want);
}

Box hand0() {
    return {ramhan[0].hand_dm[0][0], ramhan[0].hand_dm[0][1], ramhan[0].hand_dm[0][2], ramhan[0].hand_dm[0][3]};
}

// Only the group that changes starts its motion: with the same body group
// and another hand group, the body box stays while the hand box moves to the
// new group's box over the frames left.
TEST(HurtBoxes, OnlyTheGroupThatChangesMoves) {
    Bound b;
    bind_set(b, {F(4, SET_A_SMOOTH), F(4, SET_A_OTHER_HANDS), F(255, SET_A_OTHER_HANDS), loop_back()});
    std::vector<Box> body = run_boxes(b, 1);
    EXPECT_EQ(body[0], BOX_A);
    EXPECT_EQ(body[1], BOX_A);
    const Box hands = hand0();
    EXPECT_NE(hands, BOX_A);  // on its way
    EXPECT_NE(hands, BOX_B);
    WORK *w = &plw[0].wu;
    for (int i = 0; i < 3; i++) {
        char_move(w);
        move_effect_work(0);
        EXPECT_EQ(body0(), BOX_A) << i;
    }
    EXPECT_EQ(hand0(), BOX_B);
}

// Look-ahead cases: the animation after frame A, and whether the box moves.
struct LookCase {
    const char *name;
    std::vector<ks_fix_cd_entry> after;
    bool test_and_cut;
    Box after_one_frame;
};

TEST(HurtBoxes, LookAheadFollowsStepsOverOrStops) {
    const Box moving{3, 35, 0, 75};
    const Box to_none{5, 30, 10, 60};
    const std::vector<LookCase> cases = {
        {"same set lasting 255", {F(255, SET_A_SMOOTH), F(4, SET_B)}, false, BOX_A},
        {"same set adds its frames", {F(4, SET_A_SMOOTH), F(4, SET_B)}, false, {1, 38, 0, 78}},
        {"four jumps are followed",
         {ks_fix_cd_O(49, 0, 0, 1), ks_fix_cd_O(49, 0, 0, 1), ks_fix_cd_O(49, 0, 0, 1), ks_fix_cd_O(49, 0, 0, 1),
          F(4, SET_B)},
         false, moving},
        {"a fifth jump stops",
         {ks_fix_cd_O(49, 0, 0, 1), ks_fix_cd_O(49, 0, 0, 1), ks_fix_cd_O(49, 0, 0, 1), ks_fix_cd_O(49, 0, 0, 1),
          ks_fix_cd_O(49, 0, 0, 1), F(4, SET_B)},
         false, BOX_A},
        {"49 skips ahead", {ks_fix_cd_O(49, 0, 0, 2), F(4, SET_B), F(4, SET_NONE)}, false, to_none},
        {"49 stepped over in test mode with the cut", {ks_fix_cd_O(49, 0, 0, 2), F(4, SET_B), F(4, SET_NONE)}, true,
         moving},
        // Entries 1 49 +3, 2 B, 3 none, 4 50 -2: on to 4, back to 2.
        {"50 jumps back",
         {ks_fix_cd_O(49, 0, 0, 3), F(4, SET_B), F(4, SET_NONE), ks_fix_cd_O(50, 0, 0, 2), F(4, SET_NONE)}, false,
         moving},
        // Entries 1 to 3, 2 B, 3 50 -2, 4 none: the 50 is passed, reaching 4.
        {"50 stepped over in test mode with the cut",
         {ks_fix_cd_O(2, 0, 0, 4), F(4, SET_B), ks_fix_cd_O(50, 0, 0, 2), F(4, SET_NONE)}, true, to_none},
        // Entry 1 goes to entry 3 - 1: B, not the entry 3 after it.
        {"2 goes to the entry before its operand", {ks_fix_cd_O(2, 0, 0, 3), F(4, SET_B), F(4, SET_NONE)}, false,
         moving},
        {"a stepped-over command", {ks_fix_cd_O(1), F(4, SET_B)}, false, moving},
        {"an ending command", {ks_fix_cd_O(7), F(4, SET_B)}, false, BOX_A},
        {"the stream's end", {}, false, BOX_A},
    };
    for (const LookCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ks_fix_cd_entry> e{F(4, SET_A_SMOOTH)};
        e.insert(e.end(), c.after.begin(), c.after.end());
        Bound b;
        bind_set(b, e);
        test_flag = ixbfw_cut = c.test_and_cut ? 1 : 0;
        std::vector<Box> got = run_boxes(b, 1);
        EXPECT_EQ(got[0], BOX_A);
        EXPECT_EQ(got[1], c.after_one_frame);
    }
}

TEST(HurtBoxes, NoWorkOnTheCarBonusStage) {
    Bound b;
    bind_set(b, {F(4, SET_A_SMOOTH), F(4, SET_B), loop_back()});
    Bonus_Game_Flag = 20;
    EXPECT_EQ(effect_K5_init(&plw[0]), -1);
    EXPECT_EQ(frwctr, 128);
    set_char_move_init(&plw[0].wu, 0, (s16)b.anim);
    move_effect_work(0);
    EXPECT_EQ(plw[0].wu.h_bod, plw[0].wu.body_adrs + 2);
}

TEST(HurtBoxes, TheWorkEndsWithItsBufferWhenReplaced) {
    Bound b;
    bind_set(b, {F(4, SET_A_SMOOTH), F(4, SET_B), loop_back()});
    run_boxes(b, 0);
    EXPECT_EQ(frwctr, 126);  // the work and its buffer
    plw[0].waku_ram_index = -1;
    for (int i = 0; i < 3; i++) move_effect_work(0);
    EXPECT_EQ(frwctr, 128);
}

// Sprite parts over part rows of the set.
UNK_8 row(u16 sprite, u8 timer, u16 next = 0) {
    UNK_8 r{};
    r.parts_char = sprite;
    r.parts_timer = timer;
    r.parts_nix = next;
    r.parts_disp = 11;
    return r;
}

struct Parts {
    Bound b;
    WORK_Other *part = nullptr;
};

void parts_setup(Parts &p, const std::vector<UNK_8> &rows, s16 fighter, s16 place) {
    bind_set(p.b, {F(255, SET_A_JUMP), loop_back()}, rows);
    plw[0].player_number = fighter;
    plw[0].wu.my_mts = 0;  // no sprite cache: the requests draw nothing
    ASSERT_EQ(effect_01_init(&plw[0], place), 0);
    p.part = (WORK_Other *)EFFECT_SLOT(plw[0].wu.olc_work_ix[place]);
    move_effect_work(1);
}

std::vector<int> sprites(Parts &p, s16 place, const std::vector<int> &asked) {
    std::vector<int> out;
    for (int a : asked) {
        plw[0].wu.cg_olc.olc_ix[place] = (s16)a;
        move_effect_work(1);
        out.push_back(p.part->wu.cg_number);
    }
    return out;
}

TEST(SpriteParts, RowsRunOnAndANewRequestRestartsAtOnce) {
    Parts p;
    parts_setup(p, {row(0, 0), row(100, 3), row(200, 2, 1), row(300, 5)}, 3, 1);
    EXPECT_EQ(sprites(p, 1, {1, 1, 1, 1, 1, 1, 3, 3}), (std::vector<int>{100, 100, 100, 200, 200, 100, 300, 300}));
}

TEST(SpriteParts, RowsHoldInASuperArtStop) {
    Parts p;
    parts_setup(p, {row(0, 0), row(100, 1), row(200, 1)}, 3, 1);
    plw[0].sa_stop_flag = 1;
    EXPECT_EQ(sprites(p, 1, {1, 1, 1}), (std::vector<int>{100, 100, 100}));
}

TEST(SpriteParts, FighterZerosFirstPlaceFacingRightTakesTheNextRow) {
    const std::vector<UNK_8> rows{row(0, 0), row(100, 9), row(200, 9)};
    for (int fighter : {0, 3}) {
        for (int facing : {0, 1}) {
            Parts p;
            parts_setup(p, rows, (s16)fighter, 0);
            plw[0].wu.rl_flag = (s8)facing;
            int want = fighter == 0 && facing == 1 ? 200 : 100;
            EXPECT_EQ(sprites(p, 0, {1}), std::vector<int>{want}) << fighter << " " << facing;
        }
    }
}

TEST(SpriteParts, ARowPastThePartTableShowsNothing) {
    Parts p;
    parts_setup(p, {row(0, 0), row(100, 1)}, 3, 1);
    EXPECT_EQ(sprites(p, 1, {1, 2, 7, 7, 1}), (std::vector<int>{100, 0, 0, 0, 100}));
}

// A next row past 32767 does not fit the work's row number: the part then
// holds no row and stays where it was, even with the row inside the table.
TEST(SpriteParts, ANextRowPastTheWorksRowNumberIsNotPlaced) {
    std::vector<UNK_8> rows(32770, row(0, 0));
    rows[1] = row(100, 1, 32768);
    rows[32768] = row(500, 5);
    rows[32768].parts_hos_x = 50;
    Parts p;
    parts_setup(p, rows, 3, 1);
    plw[0].wu.xyz[0].disp.pos = 100;
    sprites(p, 1, {1});
    EXPECT_EQ(p.part->wu.position_x, 100);
    sprites(p, 1, {1, 1});
    EXPECT_EQ(p.part->wu.position_x, 100);
    EXPECT_LT(p.part->wu.dir_old, 0);
}

TEST(SpriteParts, PlacementColoursAndDisplay) {
    UNK_8 behind = row(100, 9);
    behind.parts_hos_x = 10;
    behind.parts_hos_y = -4;
    behind.parts_prio = 2;
    behind.parts_colcd = 5;  // 8224, a colour code of its own
    behind.parts_colmd = 1;
    behind.parts_disp = 1;
    UNK_8 front = row(200, 9);
    front.parts_hos_x = 10;
    front.parts_colcd = 2;  // fighter's code + 6
    front.parts_colmd = 2;  // not in the data: the fighter's own mode
    front.parts_flip = 4 | 1;
    Parts p;
    parts_setup(p, {row(0, 0), behind, front}, 3, 1);
    WORK *f = &plw[0].wu;
    f->xyz[0].disp.pos = 100;
    f->xyz[1].disp.pos = 20;
    f->position_z = 30;
    f->my_col_code = 40;
    f->my_col_mode = 0x4200;
    plw[1].wu.my_col_mode = 0x4300;
    f->extra_col = 7;
    f->disp_flag = 1;
    sprites(p, 1, {1});
    WORK *w = &p.part->wu;
    EXPECT_EQ(w->position_x, 110);
    EXPECT_EQ(w->position_y, 16);
    EXPECT_EQ(w->position_z, 26);
    EXPECT_EQ(w->my_col_code, 8224);
    EXPECT_EQ(w->extra_col, 0);
    EXPECT_EQ(w->my_col_mode, 0x4300);
    EXPECT_EQ(w->disp_flag, 1);
    f->disp_flag = 0;
    sprites(p, 1, {1});
    EXPECT_EQ(w->disp_flag, 0);

    f->disp_flag = 1;
    f->rl_flag = 0;
    f->cg_flip = 1;  // mirrored fighter: the part turns round
    sprites(p, 1, {2});
    EXPECT_EQ(w->rl_flag, 1);
    EXPECT_EQ(w->cg_flip, 0);
    EXPECT_EQ(w->position_x, 90);
    EXPECT_EQ(w->position_z, 34);
    EXPECT_EQ(w->my_col_code, 46);
    EXPECT_EQ(w->my_col_mode, 0x4200);
    EXPECT_EQ(w->disp_flag, 1);
}

// Display modes: 1 shown and 2 blinking while the fighter is shown, 11
// always shown, 12 always blinking, any other the fighter's own flag.
TEST(SpriteParts, DisplayModesFollowOrIgnoreTheFighter) {
    struct Case {
        u8 mode;
        s8 shown, hidden;  // the part with the fighter shown (1) or hidden (0)
    } cases[] = {{1, 1, 0}, {2, 2, 0}, {11, 1, 1}, {12, 2, 2}, {0, 1, 0}, {5, 1, 0}};
    for (const Case &c : cases) {
        UNK_8 r = row(100, 9);
        r.parts_disp = c.mode;
        Parts p;
        parts_setup(p, {row(0, 0), r}, 3, 1);
        plw[0].wu.disp_flag = 1;
        sprites(p, 1, {1});
        EXPECT_EQ(p.part->wu.disp_flag, c.shown) << (int)c.mode;
        plw[0].wu.disp_flag = 0;
        sprites(p, 1, {1});
        EXPECT_EQ(p.part->wu.disp_flag, c.hidden) << (int)c.mode;
    }
}

// A part ends when it is killed or the fighter's place names another work:
// hidden at once, freed two passes later.
TEST(SpriteParts, AKilledOrReplacedPartHidesAndIsFreed) {
    for (bool killed : {true, false}) {
        Parts p;
        parts_setup(p, {row(0, 0), row(100, 9)}, 3, 1);
        plw[0].wu.disp_flag = 1;
        sprites(p, 1, {1});
        WORK *w = &p.part->wu;
        ASSERT_EQ(w->disp_flag, 1);
        int in_use = 128 - frwctr;
        if (killed)
            w->dead_f = 1;
        else
            plw[0].wu.olc_work_ix[1] = -1;
        move_effect_work(1);
        EXPECT_EQ(w->disp_flag, 0) << killed;
        EXPECT_EQ(w->routine_no[0], 2) << killed;
        move_effect_work(1);
        EXPECT_EQ(128 - frwctr, in_use) << killed;
        move_effect_work(1);
        EXPECT_EQ(128 - frwctr, in_use - 1) << killed;
    }
}

TEST(SpriteParts, FrozenPartsKeepTheirRowAndPlace) {
    Parts p;
    parts_setup(p, {row(0, 0), row(100, 1), row(200, 1)}, 3, 1);
    plw[0].wu.xyz[0].disp.pos = 50;
    sprites(p, 1, {1});
    Game_pause = 1;
    plw[0].wu.xyz[0].disp.pos = 80;
    EXPECT_EQ(sprites(p, 1, {1, 1}), (std::vector<int>{100, 100}));
    EXPECT_EQ(p.part->wu.position_x, 50);
    Game_pause = 0;
}

}  // namespace

namespace {

TEST(HurtBoxes, CommandClassTableAsConverted) {
    int count[3] = {0, 0, 0};
    for (int c = 0; c < 125; c++) {
        ASSERT_GE(k5_exc_check[c], 0);
        ASSERT_LE(k5_exc_check[c], 2);
        count[k5_exc_check[c]]++;
    }
    EXPECT_EQ(count[0], 3);
    EXPECT_EQ(count[1], 74);
    EXPECT_EQ(count[2], 48);
    const int spots[][2] = {{0, 1},  {1, 2},  {2, 0},   {7, 1},   {10, 2},  {12, 1},  {31, 2},  {32, 1},
                            {44, 2}, {49, 0}, {50, 0},  {65, 2},  {85, 2},  {90, 1},  {96, 2},  {108, 1},
                            {113, 2}, {116, 1}, {117, 2}, {124, 2}};
    for (const auto &s : spots) EXPECT_EQ(k5_exc_check[s[0]], s[1]) << s[0];
}

}  // namespace
