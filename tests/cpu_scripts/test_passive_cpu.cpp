// The reaction tables as the CPU control runs them: the real driver, reaction
// mode and its clamp, reaction check, guard, target-combo follow-up, step
// primitives, interpreter and generated tables, frame by frame, with a small
// fighter engine played by the test.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Com_Sub.h"
#include "Manage.h"
#include "active.h"
#include "com_step.h"
#include "prim_info.h"
#include "rc_fixture.h"

namespace {

PLW *const wk = &fx_plw[0];
PLW *const em = &fx_plw[1];
using Steps = std::vector<std::string>;

// One frame of the driver; the script steps it ran, in order.
Steps frame() {
    rc_steps.clear();
    fx_frame();
    return rc_steps;
}

u16 word() { return fx_words.back()[0]; }

// The fighter engine's part of a target combo, played after each frame from
// the CPU's word: a button press while the fighter is free or inside a link
// window starts the next move; the move hits (or is guarded when it is
// `guarded`), offers the next link's window while links are left, and ends.
struct ComboEngine {
    std::vector<u16> links;  // the animation's link data of each window
    int guarded = -1;        // the move (0 the opener) the opponent guards
    int move = -1;
    int age = 0;
    std::vector<u16> presses;

    void after_frame(u16 w) {
        bool can_start = wk->wu.routine_no[1] != 4 || (wk->permited_koa & 0x10);
        if ((w & 0x770) && can_start && move < (int)links.size()) {
            presses.push_back(w);
            move++;
            age = 0;
            wk->wu.routine_no[1] = 4;
            wk->wu.cg_type = 0;
            wk->wu.hf.hit.player = 0;
            wk->permited_koa = 0;
            return;
        }
        if (move < 0 || wk->wu.routine_no[1] != 4) return;
        age++;
        if (age == 2) wk->wu.hf.hit.player = move == guarded ? 4 : 1;
        bool window = age >= 3 && age <= 8 && move < (int)links.size();
        wk->permited_koa = window ? 0x10 : 0;
        if (window) wk->wu.cg_meoshi = links[move];
        if (age == 12) wk->wu.routine_no[1] = 0;
    }
};

class PassiveCpu : public testing::Test {
  protected:
    void start(s16 f, u16 slot, u8 step = 0, s16 opponent = 1) {
        rc_reset(f, opponent);
        memset(tt_combo, 2, sizeof tt_combo);
        rc_start_reaction(slot, step);
    }
    // Runs the combo engine until the side leaves the reaction mode or
    // returns to `slot` (at most 80 frames); every step the frames ran.
    Steps run_combo(ComboEngine &e, u16 slot) {
        Steps all;
        for (int i = 0; i < 80; i++) {
            Steps s = frame();
            all.insert(all.end(), s.begin(), s.end());
            e.after_frame(word());
            if (CP_No[0][0] != 6 || (Pattern_Index[0] == slot && CP_Index[0][0] > 1)) break;
        }
        return all;
    }
};

bool has(const Steps &s, const std::string &step) {
    for (const std::string &x : s)
        if (x == step) return true;
    return false;
}

// Fighter 0 slot 86 opens with the boss switch: with the break-in CPU it goes
// on, so Pierce_On runs in the second pass and the exit test only on the next
// frame; without, it links to slot 73 and that slot's first step runs in the
// second pass.
TEST_F(PassiveCpu, BossSwitchGoesOnOrLinksWithinTheFrame) {
    start(0, 86);
    Break_Into_CPU = 1;
    EXPECT_EQ(frame(), (Steps{"86:0:Check_BOSS", "86:1:Pierce_On"}));
    EXPECT_EQ(Pierce_Menu[0], 1);
    Steps next = frame();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0], "86:2:EM_Term");

    start(0, 86);
    Break_Into_CPU = 0;
    EXPECT_EQ(frame(), (Steps{"86:0:Check_BOSS", "73:0:Hi_Jump_Attack_Term"}));
    EXPECT_EQ(CP_No[0][0], 6);
}

// Slot numbers the selection data may name above the fighter's limit run
// slot 1 through the reaction mode's clamp.
TEST_F(PassiveCpu, SlotsAboveTheLimitRunSlotOne) {
    struct Case {
        s16 fighter;
        u16 slot;
        const char *first;
    } cases[] = {
        {2, 169, "1:0:Search_Back_Term"}, {2, 235, "1:0:Search_Back_Term"}, {2, 238, "1:0:Search_Back_Term"},
        {13, 164, "1:0:Lever_Off"},       {13, 167, "1:0:Lever_Off"},       {14, 65535, "1:0:Lever_Off"},
        {14, 253, "1:0:Lever_Off"},       {11, 255, "1:0:Lever_Off"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.fighter) + " slot " + std::to_string(c.slot));
        start(c.fighter, c.slot);
        Steps s = frame();
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0], c.first);
    }
    // The last slot let through runs itself.
    start(11, 254);
    EXPECT_EQ(frame()[0].rfind("254:0:", 0), 0u);
}

// Fighter 14 slot 49's exit links to slot 65535: the next pass runs slot 1.
TEST_F(PassiveCpu, ExitLinkPastTheTableRunsSlotOne) {
    start(14, 49);
    em->wu.xyz[0].disp.pos = 500;  // too far for the step's own range test
    Steps s;
    for (int i = 0; i < 70 && Pattern_Index[0] == 49; i++) s = frame();
    EXPECT_EQ(s, (Steps{"49:0:EM_Term", "1:0:Lever_Off"}));
    EXPECT_EQ(Pattern_Index[0], 1);
    EXPECT_EQ(CP_No[0][0], 6);
}

// Fighter 3 slot 127 starts a target combo with its second step: each link
// presses the link's own word, and after the last link hits the side goes
// back to slot 127 at step 2, which ends the script. A guarded link ends it.
TEST_F(PassiveCpu, TargetComboPressesEachLinkAndResumesAfterAHit) {
    start(3, 127);
    ComboEngine e;
    e.links = {0x20, 0x400};
    Steps s = run_combo(e, 127);
    // Opener back and down with the heavy kick; then the links' buttons.
    EXPECT_EQ(e.presses, (std::vector<u16>{0x406, 0x20, 0x200}));
    EXPECT_TRUE(has(s, "0:0:Normal_Attack"));
    EXPECT_EQ(Pattern_Index[0], 127);
    EXPECT_EQ(CP_Index[0][0], 2);
    EXPECT_EQ(Return_Pattern_Index[0], 127);
    EXPECT_EQ(Return_CP_Index[0], 2);
    EXPECT_EQ(frame(), (Steps{"127:2:End"}));
    EXPECT_EQ(CP_No[0][0], 1);

    for (int guarded : {1, 2}) {
        SCOPED_TRACE(guarded);
        start(3, 127);
        ComboEngine g;
        g.links = {0x20, 0x400};
        g.guarded = guarded;
        Steps gs = run_combo(g, 127);
        EXPECT_EQ(g.presses.size(), (size_t)guarded + 1);
        EXPECT_FALSE(has(gs, "127:2:End"));
        EXPECT_TRUE(has(gs, "0:255:End"));
        EXPECT_EQ(CP_No[0][0], 1);
    }
}

// Fighter 13 slot 156 starts its combo at step 1; after two links hit, step
// 2's random link enters one of its four slots.
TEST_F(PassiveCpu, TargetComboResumesIntoTheRandomLink) {
    struct Case {
        int draw;
        u16 slot;
    } cases[] = {{0, 157}, {4, 89}, {8, 140}, {12, 158}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot);
        start(13, 156);
        ComboEngine e;
        e.links = {0x40, 0x400};
        run_combo(e, 156);
        // Step 0 holds back (Lever_On); the opener is a light punch.
        ASSERT_EQ(e.presses, (std::vector<u16>{0x10, 0x40, 0x200}));
        ASSERT_EQ(Pattern_Index[0], 156);
        ASSERT_EQ(CP_Index[0][0], 2);
        fx_draws.r16 = {c.draw};
        Steps s = frame();
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0], "156:2:Com_Random_Select");
        EXPECT_EQ(s[1].rfind(std::to_string(c.slot) + ":0:", 0), 0u) << s[1];
    }
    start(13, 156);
    ComboEngine g;
    g.links = {0x40, 0x400};
    g.guarded = 1;
    Steps gs = run_combo(g, 156);
    EXPECT_FALSE(has(gs, "156:2:Com_Random_Select"));
    EXPECT_EQ(CP_No[0][0], 1);
}

// Fighter 12's own-initiative script 29 ends by drawing its third menu, a
// plain link into reaction slot 0: no return point is saved, slot 0 presses
// M_Lv (0 on a side that took no combo link), nothing, and the reaction ends.
// Fighter 7's selection data pick slot 0 itself. A press of nothing starts
// no attack, so the hit flag the fighter kept from its last attack (a hit,
// or a guard) counts no contact: the reaction ends all the same.
TEST_F(PassiveCpu, PlainLinkToSlotZeroPressesNothingAndEnds) {
    struct Case {
        const char *how;
        s16 fighter;
        u8 left_hit_flag;
    } cases[] = {
        {"fighter 12's plain link", 12, 0},
        {"fighter 12's plain link after a hit", 12, 1},
        {"fighter 12's plain link after an air hit", 12, 2},
        {"fighter 12's plain link after a guard", 12, 0x10},
        {"fighter 7's own pick", 7, 0},
        {"fighter 7's own pick after a hit", 7, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        if (c.fighter == 12) {
            start(12, 29, 2);
            CP_No[0][0] = 2;
            Passive_Flag[0] = 0;
        } else {
            start(7, 0);
        }
        wk->wu.hf.hit.player = c.left_hit_flag;
        // A return point left from an earlier combo stays as it was.
        Return_CP_No[0] = 6;
        Return_Pattern_Index[0] = 77;
        Return_CP_Index[0] = 3;
        Steps rest;
        if (c.fighter == 12) {
            fx_draws.r16 = {13};  // Com_Rnd_Select_Data row 3: menu 2
            EXPECT_EQ(frame(), (Steps{"mode 2 29:2:Com_Random_Select", "0:0:Normal_Attack"}));
        }
        std::vector<u16> words;
        for (int i = 0; i < 20 && CP_No[0][0] == 6 && Pattern_Index[0] == 0; i++) {
            Steps s = frame();
            rest.insert(rest.end(), s.begin(), s.end());
            words.push_back(word());
        }
        EXPECT_TRUE(has(rest, "0:255:End"));
        EXPECT_FALSE(has(rest, "77:3:End"));
        EXPECT_EQ(CP_No[0][0], 1);
        for (u16 w : words) EXPECT_EQ(w & 0x770, 0);
        EXPECT_EQ(Return_CP_No[0], 6);
        EXPECT_EQ(Return_Pattern_Index[0], 77);
        EXPECT_EQ(Return_CP_Index[0], 3);
    }
}

// Fighter 11 slot 82 ends by drawing own-initiative script 148, above the
// fighter's limit: the own-initiative mode runs script 0 in the same frame.
TEST_F(PassiveCpu, HandOverAboveTheOwnInitiativeLimitRunsScriptZero) {
    start(11, 82, 4);
    fx_draws.r16 = {4};  // row 0: menu 1
    std::string first = prim_info[Pattern11_Step[Pattern11_Tbl[0].first].primitive].name;
    EXPECT_EQ(frame(), (Steps{"82:4:Com_Random_Select", "mode 2 0:0:" + first}));
    EXPECT_EQ(CP_No[0][0], 2);
}

// Fighter 2 slot 121's super-art step names the charged art with the follow-on
// script 127, past the fighter's own-initiative limit: with the charged art
// chosen the step keeps the release flags and the number, the charge script
// hands over to 127 in the second pass, and the next frame runs script 0.
// The other arts start their own scripts, the second one only within 127.
TEST_F(PassiveCpu, ChargedArtFollowOnPastTheLimitRunsScriptZero) {
    struct Case {
        s16 art;
        s16 distance;
        Steps first;
        u16 script;
    } cases[] = {
        {2, 100, {"121:2:SA_Term", "mode 2 55:0:Setup_KARROW_LEVEL"}, 127},
        {0, 300, {"121:2:SA_Term", "mode 2 53:0:"}, 53},
        {1, 127, {"121:2:SA_Term", "mode 2 54:0:"}, 54},
        {1, 128, {"121:2:SA_Term", "121:3:"}, 121},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.art * 1000 + c.distance);
        start(2, 121, 2);
        fx_sa[0].kind_of_arts = c.art;
        fx_sa[0].ok = 1;
        em->wu.xyz[0].disp.pos = (s16)(wk->wu.xyz[0].disp.pos + c.distance);
        em->wu.old_pos[0] = em->wu.xyz[0].disp.pos;
        Steps s = frame();
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0], c.first[0]);
        EXPECT_EQ(s[1].rfind(c.first[1], 0), 0u) << s[1];
        EXPECT_EQ(Pattern_Index[0], c.script);
        EXPECT_EQ(KARROW_No[0], c.art == 2 ? 127 : 0);
        EXPECT_EQ(KARROW_Term[0], c.art == 2 ? 55 : 0);
    }
    // The charged art's follow-on: the own-initiative clamp runs script 0.
    start(2, 121, 2);
    fx_sa[0].kind_of_arts = 2;
    fx_sa[0].ok = 1;
    frame();
    std::string first = prim_info[Pattern02_Step[Pattern02_Tbl[0].first].primitive].name;
    Steps next = frame();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0], "mode 2 0:0:" + first);
    EXPECT_EQ(CP_No[0][0], 2);
}

// Fighter 0 slot 139 jumps, then watches. While the jump waits for its input
// delay an ordinary trigger (the opponent jumping in, answered by slot 7)
// does not replace the script; once the watch step runs, it does.
TEST_F(PassiveCpu, TriggerReplacesTheScriptOnlyOnceItWatches) {
    start(0, 139);
    // Close enough for the first distance area.
    em->wu.xyz[0].disp.pos = (s16)(wk->wu.xyz[0].disp.pos + Separate_Area[0][0]);
    s16 area = 0;
    for (auto &lv : tt_passive[area][0][3]) memset(lv, 7, sizeof lv);
    for (auto &lv : tt_passive[area][0][4]) memset(lv, 7, sizeof lv);
    em->wu.pat_status = 14;
    em->wu.mvxy.a[1].real.h = 6;
    Steps all;
    for (int i = 0; i < 40 && Pattern_Index[0] == 139; i++) {
        Steps s = frame();
        all.insert(all.end(), s.begin(), s.end());
        // The engine: the jump's lever lifts the fighter for ten frames.
        if (word() & 1) wk->wu.xyz[1].disp.pos = 40;
        else if (wk->wu.xyz[1].disp.pos > 0) wk->wu.xyz[1].disp.pos -= 4;
    }
    EXPECT_TRUE(has(all, "139:0:Jump"));
    EXPECT_TRUE(has(all, "139:1:Look"));
    EXPECT_EQ(Pattern_Index[0], 7);
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(Area_Number[0], area);
}

}  // namespace
