// Action selection and the input stage on the whole game library: which
// action wins on one frame, button conditions, slot refusals, strength
// fall-back, air limits, target combos, the project's own tables, and the
// transitions of the input stage.
#include "player_fixture.h"

#include "CPU.h"
#include "EFFECT.h"
#include "Grade.h"
#include "PLPDM.h"
#include "PLPNM.h"
#include "PLS01.h"
#include "PLS00.h"
#include "PLS03.h"
#include "SysDir.h"
#include "sel_pl.h"
#include "bin2obj/asstbl.h"
#include "cmd_data.h"
#include "eff13.h"

#include <functional>

namespace {

// The tests call SetUp again in the middle of a body, often once per table row, to go back to a
// fresh stand before the next case. Globals that SetUp does not write, such as Bonus_Game_Flag
// here, are put back by the tests that change them, so a new test that touches one has to do the
// same.
class ActionSelect : public PlayerFixture {
  protected:
    // Both pointers name side 0 of the plw and wcp arrays. They are set once, when the fixture
    // object is built, and stay valid through repeated SetUp calls because SetUp rewrites the
    // array elements in place.
    PLW *p = &plw[0];
    WORK_CP *cp = &wcp[0];
    // The base class sets up first and this part then overrides it. Swapping the two would let the
    // base class undo the neutral input and the standing state that every test here starts from.
    void SetUp() override {
        PlayerFixture::SetUp();
        // A flag of -1 marks a command slot as absent, so no command can fire until a test makes
        // its slot ready. Later tests use 0 for a slot that is present but not complete, and a
        // positive value such as 3 or 5 for a complete command.
        for (int s = 0; s < CMD_SLOTS; s++) cp->waza_flag[s] = -1;
        // The tables below use sw_new for what is held and sw_now for what was pressed on this
        // frame, whatever the names suggest. Most cases write both to the same value. Only these
        // three of the seven switch words are cleared here.
        cp->sw_now = cp->sw_new = cp->sw_lvbt = 0;
        cp->lever_dir = 0;
        cp->ca14 = cp->ca25 = cp->ca36 = 0;
        cmd_sel[0] = cmd_sel[1] = 0;
        // The chain record remembers which slots were already used. Left over from an earlier row
        // it would refuse a slot under the chain options and make the rows depend on their order.
        memset(chainex_check, 0, sizeof chainex_check);
        p->player_number = 0;
        // routine_no[1] is the group (0 normal states, 1 damage, 2 throwing, 3 being thrown, 4
        // attacks), [2] the state inside the group and [3] its step. Group 0, state 1, step 1 is a
        // stand past its first step, which lets the input stage act at once.
        p->wu.routine_no[1] = 0;
        p->wu.routine_no[2] = 1;
        p->wu.routine_no[3] = 1;
        p->spmv_ng_flag = p->spmv_ng_flag2 = 0;
        p->wu.rl_waza = p->wu.rl_flag; // facing the opponent
    }
    // A complete command in `slot`: strengths by light, medium, heavy punch
    // (exdt 0, 1, 2) and two punches (19), routine 16 + slot - 20.
    void ready(s16 slot, u16 btix = 3) {
        cp->waza_flag[slot] = 5;
        // The low part of btix picks the switch word the button test reads, and 3 means sw_now.
        // Tests add higher bits for further conditions, for example 3 | 0x400 for a strength 3
        // that costs a charge or 3 | 0x800 for the one-shot rule.
        cp->btix[slot] = btix;
        // The fourth entry, strength 3, is only considered when the slot carries bit 0x200 or
        // 0x400. A plain ready(28) therefore answers to strengths 0 to 2, whatever buttons are
        // down.
        const u16 ex[4] = {0, 1, 2, 19};
        for (int s = 0; s < 4; s++) {
            cp->exdt[slot][s] = ex[s];
            // The routine written is 16 plus the strength, the same for every slot. Routine 17
            // thus tells that the medium punch matched, but not which slot did; tests that care
            // about the slot compare p->as as well.
            cp->waza_r[slot][s] = (u8)(16 + s);
        }
    }
    // Only the ground slot of the art is set. A test of an air art also has to write nmsa_a_ix
    // itself, or make the slot ready with ready() and set ok by hand.
    void ready_art(s16 slot) {
        ready(slot);
        p->sa->ok = 1;
        p->sa->nmsa_g_ix = (u8)slot;
    }
    // Returns the running attack routine, or -1 for any group other than 4. A test that already
    // begins in group 4 gets the old routine back when nothing happens, so such tests look at
    // current_attack, ok or p->as to see whether a new attack began.
    s16 started() const { return p->wu.routine_no[1] == 4 ? p->wu.routine_no[2] : -1; }
};

// Four cases go through the whole input stage, check_lever_data, with several actions possible on
// the same frame. Together they show the order super art, special move, throw, normal attack: each
// case removes the winner of the one before and expects the next in line.
TEST_F(ActionSelect, PriorityOnOneFrame) {
    // A super art beats a special move entered on the same frame.
    ready_art(20);
    ready(28);
    // 0x10 is light punch, which satisfies strength 0 of both slots 20 and 28. Both commands are
    // complete, so only the order of the checks decides.
    cp->sw_now = cp->sw_new = 0x10;
    check_lever_data(p);
    EXPECT_EQ(started(), 16);
    // Both slots give routine 16, so the table row is what proves the art won. The second index of
    // lv_9900 is the list: 0 ground arts from slot 20, 1 ground specials from slot 28, 2 air arts
    // from slot 38, 3 air specials from slot 46. The third is (slot - first slot) * 4 + strength,
    // here 0.
    EXPECT_EQ(p->as, &asstbl->lv_9900[0][0][0]);
    // ok goes from 1, ready, to -1, in progress. Several refusals tested further down depend on
    // that -1.
    EXPECT_EQ(p->sa->ok, -1);
    // The chain record is indexed by slot - 20, so slot 20 sets entry 0. The same counting makes
    // entry 8 stand for slot 28.
    EXPECT_EQ(chainex_check[0][0], 1);
    // A special beats the throw of light punch and light kick.
    SetUp();
    ready(28);
    // 0x110 is light punch (0x10) with light kick (0x100). The throw check goes by ca14 and not by
    // these bits, so ca14 has to be set beside them to make a throw possible at all.
    cp->sw_now = cp->sw_new = 0x110;
    cp->ca14 = 1;
    check_lever_data(p);
    EXPECT_EQ(started(), 16);
    EXPECT_EQ(p->as, &asstbl->lv_9900[0][1][0]);
    // Without it the throw starts.
    SetUp();
    cp->sw_now = cp->sw_new = 0x110;
    cp->ca14 = 1;
    check_lever_data(p);
    EXPECT_EQ(started(), 14);
    EXPECT_EQ(p->as, &asstbl->lv_A010[0]);
    // Heavy punch and light kick together: the heavy punch.
    SetUp();
    cp->sw_now = cp->sw_new = 0x140;
    check_lever_data(p);
    EXPECT_EQ(started(), 0);
    // 0x140 holds heavy punch (0x40) and light kick (0x100). current_attack keeps only the button
    // that won, and the row lv_0010[0][2][0] below is fighter 0's standing entry for button 2, the
    // heavy punch.
    EXPECT_EQ(p->current_attack, 0x40);
    EXPECT_EQ(p->as, &asstbl->lv_0010[0][2][0]);
    EXPECT_EQ(p->permited_koa & 0x4, 0x4);
}

// Each row gives the slot a button condition and a set of pressed buttons. Adding 16 turns "at
// least these buttons" into "exactly these": code 3 fires on 0x1B0, while 19, which is 16 + 3,
// refuses it because of the extra light kick 0x100.
TEST_F(ActionSelect, ButtonConditionAllBitsOrExactly) {
    const struct {
        u16 exdt, sw;
        s16 fires;
    } rows[] = {
        {0, 0x110, 1},   // light punch, other buttons may be down
        {16, 0x110, 0},  // exactly light punch
        {16, 0x010, 1},
        {8, 0x110, 1},   // light punch and light kick
        {8, 0x010, 0},
        {19, 0x0B0, 1},  // two punches and nothing else
        {19, 0x1B0, 0},
        {3, 0x1B0, 1},   // two punches, other buttons may be down
    };
    for (const auto &r : rows) {
        SetUp();
        ready(28);
        // Strengths 0 to 2 get the same condition, so the outcome does not depend on which of them
        // is tried first. With their usual punches one of the others could fire and hide a
        // refusal.
        for (int s = 0; s < 3; s++) cp->exdt[28][s] = r.exdt;
        // Writing sw_now alone is enough, since ready(28) leaves the button byte at 3.
        // check_special_attack is called directly, which keeps throws and normals out of the
        // result.
        cp->sw_now = r.sw;
        EXPECT_EQ(check_special_attack(p), r.fires) << r.exdt << " " << std::hex << r.sw;
    }
}

// Standing on the car's roof counts as the ground for the special moves,
// at any height and on the car stage only: the ground slot 28 is taken
// there, the air slot 46 everywhere else above the floor.
TEST_F(ActionSelect, CarRoofIsGroundForSpecialMoves) {
    const struct {
        u8 stage;
        s8 on_car;
        s16 height;
        // The rows are stage, car flag, height and expected slot. Rows two and three each take
        // away one half of the condition, the car flag or the car stage, and the fighter at height
        // 40 then counts as being in the air.
        s16 slot;
    } rows[] = {{20, 1, 40, 28}, {20, 0, 40, 46}, {0, 1, 40, 46}, {0, 0, 0, 28}};
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = r.stage;
        p->bs2_on_car = r.on_car;
        p->wu.xyz[1].disp.pos = r.height;
        ready(28);
        ready(46);
        // Slot 46 gets routines 40 to 43 in place of the usual 16 to 19. With both slots ready,
        // the routine that starts then tells which slot was taken: 16 for the ground slot, 40 for
        // the air slot.
        for (int s = 0; s < 4; s++) cp->waza_r[46][s] = (u8)(40 + s);
        cp->sw_now = cp->sw_new = 0x10;
        EXPECT_EQ(check_special_attack(p), 1) << &r - rows;
        EXPECT_EQ(started(), r.slot == 28 ? 16 : 40) << &r - rows;
    }
    // The stage number stays set across SetUp in this class, so it is put back to 0 here.
    // Otherwise later tests would run on the car stage, where footing on the roof is checked as
    // well.
    Bonus_Game_Flag = 0;
}

TEST_F(ActionSelect, ButtonTestReadsTheSwitchWordItNames) {
    // Light punch (strength 0) stands in one switch word only; the slot's
    // button byte names the word the test must read.
    u16 WORK_CP::*const words[7] = {&WORK_CP::sw_lvbt, &WORK_CP::sw_new, &WORK_CP::sw_old, &WORK_CP::sw_now,
                                    &WORK_CP::sw_off,  &WORK_CP::sw_chg, &WORK_CP::old_now};
    // Every pairing of named word and holding word is tried, 49 in all, and only the seven where
    // both are the same may fire. The order of the words array is the numbering of the button
    // byte: 0 is sw_lvbt, 3 is sw_now, 6 is old_now.
    for (u16 named = 0; named < 7; named++) {
        for (u16 holder = 0; holder < 7; holder++) {
            SetUp();
            ready(28, named);
            // The SetUp of this class writes only three of the seven words. Clearing all of them
            // keeps a light punch placed by an earlier round from satisfying the test in a word
            // that should be empty.
            for (auto w : words) cp->*w = 0;
            cp->*words[holder] = 0x10;
            EXPECT_EQ(check_special_attack(p), named == holder ? 1 : 0) << "named " << named << ", held in " << holder;
        }
    }
}

TEST_F(ActionSelect, SlotRefusals) {
    // The chain record bars a slot already used under the option bit.
    ready(28);
    cp->sw_now = 0x10;
    // Entry 8 stands for slot 28, counted from slot 20. The record alone refuses nothing: the same
    // call succeeds once the option bit 0x400000 is taken away, with the entry still set.
    chainex_check[0][8] = 1;
    p->spmv_ng_flag2 = 0x400000;
    EXPECT_EQ(check_special_attack(p), 0);
    p->spmv_ng_flag2 = 0;
    EXPECT_EQ(check_special_attack(p), 1);
    // Only while a super art runs.
    SetUp();
    // Bit 0x1000 in the button byte ties the slot to a super art in progress. With ok at its idle
    // value the complete command is refused, and with ok at -1 it fires.
    ready(28, 3 | 0x1000);
    cp->sw_now = 0x10;
    EXPECT_EQ(check_special_attack(p), 0);
    p->sa->ok = -1;
    EXPECT_EQ(check_special_attack(p), 1);
    // ... and not for a transformed fighter, even while its art runs.
    SetUp();
    ready(28, 3 | 0x1000);
    cp->sw_now = 0x10;
    p->sa->ok = -1;
    p->metamorphose = 1;
    EXPECT_EQ(check_special_attack(p), 0);
    // A slot that needs no button: skipped on the ground, strength 0 at once
    // in the air.
    SetUp();
    // Bit 0x80 marks a slot that fires on its command alone. On the ground this check passes over
    // such a slot; in the air it starts with no button down and always takes strength 0.
    ready(28, 0x80);
    EXPECT_EQ(check_special_attack(p), 0);
    SetUp();
    ready(46, 0x80);
    p->wu.xyz[1].disp.pos = 40;
    EXPECT_EQ(check_special_attack(p), 1);
    EXPECT_EQ(started(), 16);
    // Slot 46 is the first of the air special list, so list 3, entry 0 is expected. That confirms
    // strength 0 was chosen although no button said so.
    EXPECT_EQ(p->as, &asstbl->lv_9900[0][3][0]);
    // Air only while not moving backwards.
    SetUp();
    ready(46, 3 | 0x2000);
    cp->sw_now = 0x10;
    p->wu.xyz[1].disp.pos = 40;
    // Speeds are 16.16 fixed point, so -0x10000 is one pixel per frame backwards and 0x10000 one
    // forwards. The slot's bit 0x2000 makes the sign matter; the second call changes nothing but
    // the speed.
    p->wu.mvxy.a[0].sp = -0x10000;
    EXPECT_EQ(check_special_attack(p), 0);
    p->wu.mvxy.a[0].sp = 0x10000;
    EXPECT_EQ(check_special_attack(p), 1);
    // Nothing after the round is decided.
    SetUp();
    ready(28);
    cp->sw_now = 0x10;
    // A non-zero pcon_dp_flag means the round is decided. The command and button here are
    // otherwise good enough to fire, so the flag alone causes the refusal.
    pcon_dp_flag = 1;
    EXPECT_EQ(check_special_attack(p), 0);
}

// Bit 0x800 allows a ground move only while the fighter's own shot of that move is gone. The rows
// change one condition at a time: the bit, the shot's move, its owner, reflection, height, and
// fighter 14, for whom a shot from slot 46 also blocks slot 28.
TEST_F(ActionSelect, GroundShotSlotRefusedWhileItsShotLives) {
    const struct {
        const char *what;
        s16 fighter, slot, y;
        u16 btix;
        s16 owner, shot_move; // shot_move -1: no shot
        s8 reflected;
        s32 fires;
    } rows[] = {
        {"no shot on screen", 0, 28, 0, 3 | 0x800, 0, -1, 0, 1},
        {"own shot of this move", 0, 28, 0, 3 | 0x800, 0, 28, 0, 0},
        {"slot without the bit", 0, 28, 0, 3, 0, 28, 0, 1},
        {"own shot of another move", 0, 28, 0, 3 | 0x800, 0, 29, 0, 1},
        {"own shot reflected", 0, 28, 0, 3 | 0x800, 0, 28, 1, 1},
        {"the opponent's shot of that move", 0, 28, 0, 3 | 0x800, 1, 28, 0, 1},
        {"in the air", 0, 46, 40, 3 | 0x800, 0, 46, 0, 1},
        {"fighter 14's shots count as one", 14, 28, 0, 3 | 0x800, 0, 46, 0, 0},
        {"fighter 14, another move", 14, 28, 0, 3 | 0x800, 0, 29, 0, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        // The effect pool and both fighters' shot records are emptied for each row. The code below
        // reads the new shot at index 0 of its owner's record, which only holds if no shot is left
        // from the row before.
        effect_work_init();
        clear_my_shell_ix(&plw[0].wu);
        clear_my_shell_ix(&plw[1].wu);
        p->player_number = r.fighter;
        ready(r.slot, r.btix);
        cp->sw_now = 0x10;
        p->wu.xyz[1].disp.pos = r.y;
        if (r.shot_move >= 0) {
            WORK *owner = &plw[r.owner].wu;
            // The shot is made by the game's own initialiser, where 0 means success. It is an
            // ASSERT because the next line uses shell_ix[0] to find the effect, and that index
            // means nothing if no shot was made.
            ASSERT_EQ(effect_13_init(owner, 0), 0) << r.what;
            WORK_Other *shot = (WORK_Other *)EFFECT_SLOT(owner->shell_ix[0]);
            // For a shot, original_vitality carries the command slot of the move that fired it.
            // Writing it by hand lets a row pretend the shot came from slot 28, 29 or 46 without
            // performing the move.
            shot->wu.original_vitality = r.shot_move;
            shot->refrected = r.reflected;
        }
        EXPECT_EQ(check_special_attack(p), r.fires) << r.what;
    }
    // Once the shot is gone the move can be used again.
    SetUp();
    effect_work_init();
    clear_my_shell_ix(&p->wu);
    ready(28, 3 | 0x800);
    cp->sw_now = 0x10;
    ASSERT_EQ(effect_13_init(&p->wu, 0), 0);
    s16 ix = p->wu.shell_ix[0];
    ((WORK_Other *)EFFECT_SLOT(ix))->wu.original_vitality = 28;
    EXPECT_EQ(check_special_attack(p), 0);
    // Once the shot's index leaves the fighter's record the same call succeeds. The refused call
    // before it left the command, button and state as they were, so nothing else has to be
    // restored.
    erase_my_shell_ix(&p->wu, ix);
    EXPECT_EQ(check_special_attack(p), 1);
}

// Bit 0x400 makes strength 3 cost one EX charge. Pressing 0x110 satisfies both strength 3, light
// punch and light kick, and strength 0, light punch with others allowed, so without a charge the
// move still comes out as routine 16 and not as nothing.
TEST_F(ActionSelect, ExStrengthFallsBackWithoutACharge) {
    ready(28, 3 | 0x400);
    cp->exdt[28][3] = 8; // light punch and light kick
    cp->sw_now = 0x110;
    p->sa->ex = 0;
    EXPECT_EQ(check_special_attack(p), 1);
    EXPECT_EQ(p->wu.routine_no[2], 16); // strength 0: light punch
    EXPECT_EQ(p->sa->ex, 0);
    SetUp();
    ready(28, 3 | 0x400);
    cp->exdt[28][3] = 8;
    cp->sw_now = 0x110;
    p->sa->ex = 1;
    EXPECT_EQ(check_special_attack(p), 1);
    EXPECT_EQ(p->wu.routine_no[2], 19);
    EXPECT_EQ(p->sa->ex, -1); // the charge is spent
    // Slot 28 is the first of the ground specials, so strength 3 is entry 3 of list 1.
    EXPECT_EQ(p->as, &asstbl->lv_9900[0][1][3]);
}

// Bit 0x200 gives strength 3 free of cost and 0x400 gives it for a charge. The rows show when each
// is allowed: a gauge move or art in progress or the EX bar falls back to routine 16, while the
// no-special bit 0x10000000 refuses everything except a paid 0x400 on its own.
TEST_F(ActionSelect, StrengthThreeOfASpecialMove) {
    // Light punch and light kick pressed: strength 3 (routine 19) when it is
    // allowed, else the fall-back to strength 0 (routine 16), or nothing.
    const struct {
        const char *what;
        u16 bits;
        u8 transformed;
        // For mp, ok and ex the value -1 means in progress or just spent, and 1 means available. A
        // row with ex 1 and ex_after 1 therefore checks that a fall-back does not cost the charge.
        s8 mp, ok, ex;
        u32 ng2, ng;
        s16 routine; // -1: no special move starts
        s8 ex_after;
    } rows[] = {
        {"0x200", 0x200, 0, 0, 0, 0, 0, 0, 19, 0},
        {"0x200 under the no-special bit", 0x200, 0, 0, 0, 0, 0, 0x10000000, -1, 0},
        {"0x400 with a charge under the no-special bit", 0x400, 0, 0, 0, 1, 0, 0x10000000, 19, -1},
        {"0x400 without a charge under the no-special bit", 0x400, 0, 0, 0, 0, 0, 0x10000000, -1, 0},
        {"0x600 under the no-special bit", 0x600, 0, 0, 0, 1, 0, 0x10000000, -1, 1},
        {"gauge move in progress", 0x200, 0, -1, 0, 0, 0, 0, 16, 0},
        {"super art in progress", 0x200, 0, 0, -1, 0, 0, 0, 16, 0},
        {"EX barred keeps the charge", 0x400, 0, 0, 0, 1, 0x1000, 0, 16, 1},
        {"transformed ignores the gauge state", 0x200, 1, -1, -1, 0, 0, 0, 19, 0},
        {"transformed never spends a charge", 0x400, 1, 0, 0, 1, 0, 0, 16, 1},
        {"transformed under the no-special bit", 0x200, 1, 0, 0, 0, 0, 0x10000000, -1, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        ready(28, (u16)(3 | r.bits));
        cp->exdt[28][3] = 8;
        cp->sw_now = 0x110;
        p->metamorphose = r.transformed;
        p->sa->mp = r.mp;
        p->sa->ok = r.ok;
        p->sa->ex = r.ex;
        p->spmv_ng_flag2 = r.ng2;
        p->spmv_ng_flag = r.ng;
        EXPECT_EQ(check_special_attack(p), r.routine >= 0 ? 1 : 0) << r.what;
        EXPECT_EQ(started(), r.routine) << r.what;
        EXPECT_EQ(p->sa->ex, r.ex_after) << r.what;
        if (r.routine >= 0) {
            // Subtracting 16 from the routine gives the strength, which is also the entry, because
            // slot 28 comes first in its list. Routine 19 has to bring entry 3, and the fall-back
            // routine 16 entry 0.
            EXPECT_EQ(p->as, &asstbl->lv_9900[0][1][r.routine - 16]) << r.what;
        }
    }
}

// The same strength rules for arts, called through check_super_arts_attack_dc so that no other
// action can answer the input. Unlike a special move, an art gets strength 3 from 0x400 without
// any EX charge; with a fourth level (ex4th_full 2) it needs a full gauge, mp 1.
TEST_F(ActionSelect, SuperArtStrengthAndRefusals) {
    // Light punch and light kick pressed: strength 3 (routine 19) when allowed,
    // else strength 0 (routine 16).
    const struct {
        const char *what;
        u16 btix;
        s8 ex4th_full, mp;
        u8 chained;
        u32 ng2;
        s16 routine; // -1: refused
        s8 ex4th_exec;
        // Rows that leave out the last value press light punch and light kick. Only two override
        // it: 0x10, which misses strength 3 and gives routine 16, and 0, where no strength matches
        // and the art is refused.
        u16 now = 0x110;
    } rows[] = {
        {"strength 3 without a fourth level", 3 | 0x400, 0, 0, 0, 0, 19, 0},
        {"strength 3 by the no-special bit alone", 3 | 0x200, 0, 0, 0, 0, 19, 0},
        {"strength 3 allowed, its buttons not pressed", 3 | 0x400, 0, 0, 0, 0, 16, 0, 0x10},
        {"nothing pressed", 3 | 0x400, 0, 0, 0, 0, -1, 0, 0},
        {"strength 3 of the fourth level on a full gauge", 3 | 0x400, 2, 1, 0, 0, 19, 2},
        {"fourth level without a full gauge", 3 | 0x400, 2, 0, 0, 0, 16, 0},
        {"no strength 3 without its bits", 3, 0, 0, 0, 0, 16, 0},
        {"used in this chain, chain rule on", 3 | 0x400, 0, 0, 1, 0x800000, -1, 0},
        {"used in this chain, chain rule off", 3 | 0x400, 0, 0, 1, 0, 19, 0},
        {"no button needed is refused", 0x80, 0, 0, 0, 0, -1, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        ready_art(20);
        // ready_art has just written the default button byte 3, so the row's byte has to be stored
        // after it.
        cp->btix[20] = r.btix;
        cp->exdt[20][3] = 8;
        cp->sw_now = r.now;
        p->sa->ex4th_full = r.ex4th_full;
        // Cleared before the call so that a 2 afterwards can only come from this start. Rows that
        // fall back to strength 0 or do not use the fourth level must leave it at 0.
        p->sa->ex4th_exec = 0;
        p->sa->mp = r.mp;
        // Entry 0 is slot 20. The record matters only together with the option 0x800000, a
        // different bit from the 0x400000 that applies the same rule to special moves.
        chainex_check[0][0] = r.chained;
        p->spmv_ng_flag2 = r.ng2;
        EXPECT_EQ(check_super_arts_attack_dc(p), r.routine >= 0 ? 1 : 0) << r.what;
        EXPECT_EQ(started(), r.routine) << r.what;
        // A refused art stays ready: ok remains 1 and the stock is not touched. Only a start turns
        // it to -1.
        EXPECT_EQ(p->sa->ok, r.routine >= 0 ? -1 : 1) << r.what;
        EXPECT_EQ(p->sa->ex4th_exec, r.ex4th_exec) << r.what;
        if (r.routine >= 0) {
            EXPECT_EQ(p->as, &asstbl->lv_9900[0][0][r.routine - 16]) << r.what;
        }
    }
}

TEST_F(ActionSelect, EveryArtStartsFromASlotItsFighterHas) {
    // Every art of every fighter, from either list set: the slot its row
    // names is present in the fighter's command lists, carries a command
    // (fighter 0's arts start without one, by revival), and once that command
    // is complete and its button pressed the art starts, on the ground or in
    // the air as the row says.
    for (u8 alt = 0; alt < 2; alt++) {
        // Two list sets, 20 fighters and 3 arts give 120 combinations. SCOPED_TRACE names the
        // current one in any failure message.
        for (s16 f = 0; f < 20; f++) {
            for (s8 art = 0; art < 3; art++) {
                SCOPED_TRACE(testing::Message() << "fighter " << f << " art " << int(art) << " list set " << int(alt));
                SetUp();
                cmd_sel[0] = alt;
                My_char[0] = (u8)f;
                Super_Arts[0] = art;
                p->player_number = f;
                // The choices of list set, character, art and player number are written first,
                // because cmd_init and set_super_arts_status work from them. From here on the test
                // uses the real slot numbers and button conditions they leave behind, not the ones
                // ready() would write.
                cmd_init(p);
                set_super_arts_status(0);
                // A ground slot of 0 stands for an art that has none, and the air slot is used
                // instead. Ground arts must lie in slots 20 to 27 and air arts in 38 to 45, the
                // eight slots of each art list.
                const bool air = p->sa->nmsa_g_ix == 0;
                const s16 slot = air ? p->sa->nmsa_a_ix : p->sa->nmsa_g_ix;
                ASSERT_TRUE(air ? slot >= 38 && slot < 46 : slot >= 20 && slot < 28);
                if (cp->waza_flag[slot] == -1) {
                    ADD_FAILURE() << "slot " << slot << " is absent";
                    // A missing slot is reported and skipped, so one bad row does not hide the
                    // results of the arts after it.
                    continue;
                }
                // The command list is compared by address. Pointing at dm_cmd_xx or at
                // cmd_no_command means the slot is filled but has no real input behind it, which
                // the flag alone would not reveal.
                const s16 *list = (alt ? pl_CMD : pl_cmd)[f][slot];
                EXPECT_NE(list, dm_cmd_xx) << "slot " << slot;
                if (f != 0) {
                    EXPECT_NE(list, cmd_no_command) << "slot " << slot;
                }
                p->wu.xyz[1].disp.pos = air ? 40 : 0;
                p->sa->ok = 1;
                // The command is declared complete directly. The test covers the link between art,
                // slot and button, not the recognition of the lever motion.
                cp->waza_flag[slot] = 5;
                // The low four bits of the condition pick the buttons, and the "exactly" bit 16 is
                // dropped: 19 & 15 is 3, two punches. Pressing just what the table returns
                // satisfies both kinds of condition.
                const u16 press = (u16)cmdshot_conv_tbl[cp->exdt[slot][0] & 15];
                // The real button byte may name any of the seven switch words, so the press is
                // stored in all of them.
                cp->sw_lvbt = cp->sw_new = cp->sw_old = cp->sw_now = press;
                cp->sw_off = cp->sw_chg = cp->old_now = press;
                EXPECT_EQ(check_super_arts_attack_dc(p), 1) << "slot " << slot;
                EXPECT_EQ(p->wu.routine_no[1], 4);
                EXPECT_EQ(p->sa->ok, -1);
            }
        }
    }
    cmd_sel[0] = 0;
    My_char[0] = 0;
    Super_Arts[0] = 0;
    p->player_number = 0;
    // The globals are put back to fighter 0 with the first list set, and cmd_init runs again so
    // that the command slots agree with them.
    cmd_init(p);
}

// With the second list set, check_super_arts_attack loads art 0, 1 and 2 in turn until one starts.
// The choice is visible from outside: Super_Arts and the art's slot number change, even when none
// of them fires.
TEST_F(ActionSelect, AlternativeCommandSetTriesEachArtInTurn) {
    // Fighter 0's arts use the ground slots 20, 21 and 22; light punch gives
    // strength 0 (routine 16).
    const struct {
        const char *what;
        s8 ok;
        bool slot20, slot22;
        s32 fires;
        s8 art_after;
    } rows[] = {
        {"the first art whose command is complete", 1, false, true, 1, 2},
        {"art 0 before art 2", 1, true, true, 1, 0},
        {"none complete: the last tried stays loaded", 1, false, false, 0, 2},
        {"an art in progress refuses before loading any", -1, true, true, 0, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        My_char[0] = 0;
        cmd_sel[0] = 1;
        // Each row begins with art 1 loaded and slot 21 to match. Neither 0 nor 2 can then be a
        // leftover, and the row with an art in progress can show that nothing was loaded.
        Super_Arts[0] = 1;
        p->sa->nmsa_g_ix = 21;
        if (r.slot20) ready(20);
        if (r.slot22) ready(22);
        p->sa->ok = r.ok;
        // -5 is a marker that the code under test has no reason to write. It must survive a
        // refusal and be replaced by gauge_type when an art starts.
        p->sa->gt2 = -5;
        cp->sw_now = cp->sw_new = 0x10;
        EXPECT_EQ(check_super_arts_attack(p), r.fires) << r.what;
        EXPECT_EQ(Super_Arts[0], r.art_after) << r.what;
        // Arts 0, 1 and 2 sit in slots 20, 21 and 22, so art 2 gives 22. When ok is not 1 the
        // search never begins and the slot stays at 21, which is 20 + 1.
        EXPECT_EQ(p->sa->nmsa_g_ix, 20 + (r.ok == 1 ? r.art_after : 1)) << r.what;
        EXPECT_EQ(p->sa->ok, r.fires ? -1 : r.ok) << r.what;
        EXPECT_EQ(started(), r.fires ? 16 : -1) << r.what;
        EXPECT_EQ(p->sa->gt2, r.fires ? p->sa->gauge_type : -5) << r.what;
    }
    cmd_sel[0] = 0;
    Super_Arts[0] = 0;
}

// No command slot is made ready here, so both calls must return 0 and only the offer bits in
// permited_koa can change. The expected 0x41 is 0x1 from the art check plus 0x40 from the
// full-gauge check.
TEST_F(ActionSelect, ArtOfferedOnlyWhenItsBarsPass) {
    // The art and full-gauge checks mark their offer for the CPU before the
    // input is looked at, but not when a restriction word bars them, and not
    // inside a cancel window.
    const struct {
        const char *what;
        u32 ng;
        s16 height;
        s8 cancel;
        u16 offered;
    } rows[] = {
        {"ground, no input", 0, 0, 0, 0x41},
        {"ground, barred", 0x40000000, 0, 0, 0},
        {"air, no input", 0, 40, 0, 0x41},
        {"air, barred", 0x80000000u, 40, 0, 0},
        {"inside a cancel window", 0, 0, 3, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        p->sa->ok = 1;
        p->sa->mp = 1;
        // Art and full-gauge move share one slot on the ground and one in the air. The row's
        // height alone then decides which pair of slots is looked at, and which restriction bit
        // applies: 0x40000000 on the ground, 0x80000000 in the air.
        p->sa->nmsa_g_ix = p->sa->exsa_g_ix = 20;
        p->sa->nmsa_a_ix = p->sa->exsa_a_ix = 38;
        p->spmv_ng_flag = r.ng;
        p->wu.xyz[1].disp.pos = r.height;
        // A running cancel timer suppresses the offer. The bits are cleared on the next line
        // because they are only added to, and an old one would look like a new offer.
        p->cancel_timer = r.cancel;
        p->permited_koa = 0;
        EXPECT_EQ(check_super_arts_attack_dc(p), 0) << r.what;
        EXPECT_EQ(check_full_gauge_attack(p, 0), 0) << r.what;
        EXPECT_EQ(p->permited_koa, r.offered) << r.what;
    }
}

// Limits at their edges: a falling fighter may use an air normal from height 16 but not 15, and a
// rising one already at 10. The air throw needs height 24 and a fighter who has one; at 23 the
// same input gives the normal attack, routine 3.
TEST_F(ActionSelect, AirLimits) {
    const struct {
        s16 pat, y, vy;
        s16 fighter;
        u8 ca14;
        u16 now;
        s16 routine;
    } rows[] = {
        {16, 15, -1, 0, 0, 0x10, -1},  // air normal falling low
        {16, 16, -1, 0, 0, 0x10, 3},
        {16, 10, 1, 0, 0, 0x10, 3},    // rising: allowed
        {14, 24, 0, 7, 1, 0x110, 15},  // air throw by a fighter allowed to
        {14, 23, 0, 7, 1, 0x110, 3},   // too low: the normal instead
        {14, 30, 0, 0, 1, 0x110, 3},   // a fighter who may not throw in the air
    };
    for (const auto &r : rows) {
        SetUp();
        p->player_number = r.fighter;
        p->wu.pat_status = (u8)r.pat;
        p->wu.xyz[1].disp.pos = r.y;
        // The row holds whole pixels and the speed field is 16.16 fixed point. Negative is
        // falling, so the first two rows fall at one pixel per frame.
        p->wu.mvxy.a[1].sp = r.vy * 0x10000;
        cp->ca14 = r.ca14;
        cp->sw_now = cp->sw_new = r.now;
        // The throw is tried first and the normal only if it is refused. Called the other way
        // round, the normal would take the light punch before the throw was looked at.
        if (!check_catch_attack(p)) check_nm_attack(p);
        EXPECT_EQ(started(), r.routine) << &r - rows;
    }
}

TEST_F(ActionSelect, TargetCombo) {
    p->wu.routine_no[1] = 4;
    // This flag says that the current attack connected. The last case leaves it out and expects a
    // refusal even though the button is right.
    p->wu.meoshi_hit_flag = 1;
    p->wu.cg_meoshi = 0x0020 | 0x4; // medium punch, lever row 4 (1, 4, 7)
    p->current_attack = 0x10;
    p->wu.rl_flag = 1;
    cp->sw_now = cp->sw_new = 0x0020 | 0x4; // toward the opponent: digit 4
    EXPECT_EQ(check_meoshi_cancel(p), 1);
    // The new normal replaces the light punch the attack began with. The group is 4 before and
    // after, so current_attack is what shows that the combo moved on.
    EXPECT_EQ(p->current_attack, 0x20);
    EXPECT_EQ(p->tc_1st_flag, 1);
    // Neutral lever: not in the row.
    SetUp();
    p->wu.meoshi_hit_flag = 1;
    p->wu.cg_meoshi = 0x0020 | 0x4;
    cp->sw_now = cp->sw_new = 0x0020;
    EXPECT_EQ(check_meoshi_cancel(p), 0);
    // Another button held besides the allowed one.
    cp->sw_new = 0x0024 | 0x100;
    // This runs on the state the refused call left behind. The right button is pressed and the
    // lever is right, but light kick (0x100) is held in sw_new as well, and that is enough to
    // refuse.
    cp->sw_now = 0x20;
    EXPECT_EQ(check_meoshi_cancel(p), 0);
    // Not connected.
    SetUp();
    p->wu.cg_meoshi = 0x20;
    cp->sw_now = cp->sw_new = 0x20;
    EXPECT_EQ(check_meoshi_cancel(p), 0);
}

// A target combo counts for the grade only on the first link out of a normal attack. tc_1st_flag
// is set by every link, including the one out of a special move's animation that was not graded,
// so the links after it are not counted either.
TEST_F(ActionSelect, TargetComboGradedOncePerChainOfNormals) {
    const struct {
        const char *what;
        u8 first_done;
        u8 koc;
        s16 graded;
    } rows[] = {
        {"first link out of a normal attack", 0, 4, 1},
        {"later link of the same chain", 1, 4, 0},
        {"link out of a special move's animation", 0, 5, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        // The count is compared with exactly 0 or 1, so the judge record has to be empty before
        // each row.
        memset(judge_item, 0, sizeof judge_item);
        Play_Type = 0;
        p->wu.routine_no[1] = 4;
        p->wu.meoshi_hit_flag = 1;
        p->wu.cg_meoshi = 0x0020;
        // now_koc tells which kind of animation is playing: 4 for a normal attack and 5 for a
        // special move in these rows.
        p->wu.now_koc = r.koc;
        p->tc_1st_flag = r.first_done;
        p->current_attack = 0x10;
        cp->sw_now = cp->sw_new = 0x0020;
        EXPECT_EQ(check_meoshi_cancel(p), 1) << r.what;
        EXPECT_EQ(judge_item[0][0].target_combo, r.graded) << r.what;
        EXPECT_EQ(p->tc_1st_flag, 1) << r.what;
    }
}

// Here the link stays inside one animation: current_attack keeps its old value, but the hit marks
// are cleared so the continued attack can connect again. The press comes from sw_now and the
// release from sw_off.
TEST_F(ActionSelect, TargetComboJumpWithinTheAnimation) {
    // The jump bit continues the current animation at its jump target instead
    // of starting a new normal attack, by a press or, under 0x80, a release;
    // under 0x1000 the jump is conditional, here on a target that takes it.
    const struct {
        const char *what;
        u16 now, held, off;
        u16 conditional = 0;
    } rows[] = {
        {"press", 0x20, 0x20, 0},
        {"release", 0, 0, 0x20},
        {"conditional, by a press", 0x20, 0x20, 0, 0x1000},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[1] = 4;
        p->wu.meoshi_hit_flag = 1;
        p->wu.cg_meoshi = (u16)(r.conditional | 0x800 | 0x20);
        // Every cancel bit is set, including 0x80, which allows the link by releasing the button.
        // After the jump at most 0x60, the art and special bits, may still be there.
        p->wu.cg_cancel = 0xFF;
        p->wu.hf.hit_flag = 1;
        p->wu.att_hit_ok = 1;
        // cmms names where the animation goes on: kind 0, animation 0, pattern 1. For the
        // conditional row this target has to exist and accept the cancel, as the next test class
        // shows the opposite case.
        p->wu.cmms.koc = 0;
        p->wu.cmms.ix = 0;
        p->wu.cmms.pat = 1;
        // Cleared first so that a 1 afterwards can only come from the jump that was just made.
        p->wu.K5_init_flag = 0;
        p->current_attack = 0x10;
        cp->sw_now = r.now;
        cp->sw_new = r.held;
        cp->sw_off = r.off;
        EXPECT_EQ(check_meoshi_cancel(p), 1) << r.what;
        EXPECT_EQ(p->current_attack, 0x10) << r.what << ": no new normal attack";
        EXPECT_EQ(p->wu.cg_cancel & ~0x60, 0) << r.what;
        EXPECT_EQ(p->wu.hf.hit_flag, 0) << r.what;
        EXPECT_EQ(p->wu.att_hit_ok, 0) << r.what;
        EXPECT_EQ(p->wu.K5_init_flag, 1) << r.what << ": the animation jumped";
        EXPECT_EQ(p->meoshi_jump_flag, 0) << r.what;
    }
}

// A conditional jump whose target gives the cancel up (it opens with the
// return from the probe) is no target combo: nothing of the attack changes.
class TargetComboRefused : public ActionSelect {
  protected:
    // The probe animation is appended behind those of the minimal set, so its index equals their
    // count. Appending another animation before it would shift it and point the jump at the wrong
    // one.
    static constexpr int kProbeAnim = KS_FIX_CD_NMCA_COUNT;
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        // A reference into cd, not a copy, so the additions below end up in the set that is
        // returned.
        ks_fix_cd_table &nm = cd.anim[0];
        ks_fix_cd_stream probe;
        probe.entries = {ks_fix_cd_O(102), ks_fix_cd_A(0, 4, 1), ks_fix_cd_O(2, 0, 0, 1)};
        nm.streams.push_back(probe);
        // An animation is stored as the number of its stream, and the stream pushed just before is
        // the last one, size() - 1.
        nm.anims.push_back((int)nm.streams.size() - 1);
        return cd;
    }
};

// The frame asks for a conditional jump (0x1000 with 0x800) and the right button is pressed after
// a hit. The probe enters the target, gets the refusal, and everything it may have touched must
// read as before, including the animation index.
TEST_F(TargetComboRefused, RefusedConditionalJumpIsNoCombo) {
    p->wu.routine_no[1] = 4;
    p->wu.meoshi_hit_flag = 1;
    p->wu.cg_meoshi = 0x1000 | 0x800 | 0x20;
    p->wu.cg_cancel = 0xFF;
    p->wu.hf.hit_flag = 1;
    p->wu.att_hit_ok = 1;
    p->wu.cmms.koc = 0;
    p->wu.cmms.ix = kProbeAnim;
    p->wu.cmms.pat = 1;
    p->current_attack = 0x10;
    p->tc_1st_flag = 0;
    cp->sw_now = cp->sw_new = 0x20;
    EXPECT_EQ(check_meoshi_cancel(p), 0);
    EXPECT_EQ(p->wu.cg_cancel, 0xFF);
    EXPECT_EQ(p->wu.hf.hit_flag, 1);
    EXPECT_EQ(p->wu.att_hit_ok, 1);
    EXPECT_EQ(p->tc_1st_flag, 0);
    EXPECT_EQ(p->current_attack, 0x10);
    EXPECT_EQ(p->wu.char_index, KS_FIX_CD_STAND) << "the animation stays";
}

// Two different 0x80 bits meet in these rows. In cg_meoshi it demands the exact lever digit and
// not the whole row; in cg_cancel it allows a release in place of a press. A held 0x26 is
// down-forward: it passes row 4 but not the exact digit 4.
TEST_F(ActionSelect, TargetComboLeverRowsAndReleases) {
    // Lever words are facing-relative: 0x4 forward (digit 4), 0x6 down-forward (1).
    const struct {
        const char *what;
        u16 meoshi, now, held, off;
        u8 cancel;
        s32 result;
    } rows[] = {
        {"exact row: forward", 0x80 | 0x04 | 0x20, 0x20, 0x24, 0, 0, 1},
        {"exact row: down-forward is not forward", 0x80 | 0x04 | 0x20, 0x20, 0x26, 0, 0, 0},
        {"wide row: down-forward", 0x04 | 0x20, 0x20, 0x26, 0, 0, 1},
        {"exact row 0 never takes the neutral lever", 0x80 | 0x20, 0x20, 0x20, 0, 0, 0},
        {"release without the release bit", 0x800 | 0x20, 0, 0, 0x20, 0, 0},
        {"release of another button", 0x800 | 0x20, 0, 0, 0x10, 0x80, 0},
        {"release without the jump bit", 0x20, 0, 0, 0x20, 0x80, 0},
        {"neither press nor release", 0x800 | 0x20, 0, 0x20, 0, 0x80, 0},
        {"lever alone without the jump bit", 0x04, 0, 0x04, 0, 0, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[1] = 4;
        p->wu.meoshi_hit_flag = 1;
        p->wu.cg_meoshi = r.meoshi;
        p->wu.cg_cancel = r.cancel;
        p->current_attack = 0x10;
        cp->sw_now = r.now;
        cp->sw_new = r.held;
        cp->sw_off = r.off;
        EXPECT_EQ(check_meoshi_cancel(p), r.result) << r.what;
        // Every refused row also has to leave tc_1st_flag at 0. Otherwise a failed attempt would
        // use up the grade of the real first link.
        EXPECT_EQ(p->tc_1st_flag, r.result) << r.what;
    }
}

// The lever in sw_new picks the entry: neutral 0, forward (4) 1, back (8) 2. Up or down in sw_lvbt
// refuses a throw on the ground but not in the air, where the fighter, a minimum height of 24 and
// the input decide.
TEST_F(ActionSelect, ThrowAttemptOnTheGroundAndInTheAir) {
    const ASSTBL &t = asstbl_data;
    const struct {
        const char *what;
        s16 fighter;
        u8 posture;
        s16 y;
        u16 lever, lvbt;
        s8 ca14;
        u32 ng2;
        const AS *as; // nullptr: refused
    } rows[] = {
        {"ground, neutral", 0, 0, 0, 0, 0, 1, 0, &t.lv_A010[0]},
        {"ground, forward", 0, 0, 0, 4, 0, 1, 0, &t.lv_A010[1]},
        {"ground, back", 0, 0, 0, 8, 0, 1, 0, &t.lv_A010[2]},
        {"ground, down held", 0, 0, 0, 0, 2, 1, 0, nullptr},
        {"ground, up held", 0, 0, 0, 0, 1, 1, 0, nullptr},
        {"no throw input", 0, 0, 0, 0, 0, 0, 0, nullptr},
        {"throws barred", 0, 0, 0, 0, 0, 1, 0x100, nullptr},
        {"air throw of fighter 7", 7, 14, 24, 4, 0, 1, 0, &t.lv_B010[1]},
        {"air throw of fighter 15, down held", 15, 30, 24, 0, 2, 1, 0, &t.lv_B010[0]},
        {"air throw too low", 7, 14, 23, 0, 0, 1, 0, nullptr},
        {"no air throw for fighter 0", 0, 14, 40, 0, 0, 1, 0, nullptr},
    };
    for (const auto &r : rows) {
        SetUp();
        p->player_number = r.fighter;
        p->wu.pat_status = r.posture;
        p->wu.xyz[1].disp.pos = r.y;
        cp->sw_new = r.lever;
        cp->sw_lvbt = r.lvbt;
        cp->ca14 = r.ca14;
        p->spmv_ng_flag2 = r.ng2;
        p->permited_koa = 0;
        // Cleared so that a refused attempt is seen as nullptr and not as the entry of the row
        // before.
        p->as = nullptr;
        EXPECT_EQ(check_catch_attack(p), r.as != nullptr ? 1 : 0) << r.what;
        EXPECT_EQ(p->as, r.as) << r.what;
        // The offer bit 0x100 depends only on the option that bars throws. It is set even when
        // there was no input, the fighter was too low or has no air throw.
        EXPECT_EQ((p->permited_koa & 0x100) != 0, r.ng2 == 0) << r.what;
    }
}

// An escape needs ca14 with no medium or heavy button. A reserved escape skips the input entirely,
// which is why its row fires with 0x660, all the medium and heavy buttons and no light one. The
// option 0x400 comes before both, and 0x800 adds the ban on up and down.
TEST_F(ActionSelect, ThrowEscapeInput) {
    const struct {
        const char *what;
        u32 ng2;
        s8 reserved;
        u16 held, pressed;
        s8 ca14;
        s32 escapes;
    } rows[] = {
        {"light punch and light kick", 0, 0, 0x110, 0x110, 1, 1},
        {"no escape input", 0, 0, 0, 0, 0, 0},
        {"escapes barred, even reserved", 0x400, 1, 0x110, 0x110, 1, 0},
        {"reserved escape needs no input", 0, 1, 0x660, 0x660, 0, 1},
        {"with a medium punch", 0, 0, 0x130, 0x130, 1, 0},
        {"with a heavy kick", 0, 0, 0x510, 0x510, 1, 0},
        {"down held under the up-down rule", 0x800, 0, 0x112, 0x110, 1, 0},
        {"up held under the up-down rule", 0x800, 0, 0x111, 0x110, 1, 0},
        {"down held without the rule", 0, 0, 0x112, 0x110, 1, 1},
        {"forward held under the up-down rule", 0x800, 0, 0x114, 0x110, 1, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        p->spmv_ng_flag2 = r.ng2;
        p->cat_break_reserve = r.reserved;
        cp->sw_new = r.held;
        cp->sw_now = r.pressed;
        cp->ca14 = r.ca14;
        EXPECT_EQ(check_nagenuke_cmd(p), r.escapes) << r.what;
    }
}

// Fighter 2's standing normals have up to three versions: near, far, and one for the lever. The
// lever is judged before the distance, so medium punch with forward gives the third version at
// range 10 as well as at 60. The limits 32, 48 and 52 already count as far.
TEST_F(ActionSelect, FighterTwoStandingNormalsByDistanceAndLever) {
    const struct {
        const char *what;
        u16 button, lever;
        s16 range;
        AS as;
    } rows[] = {
        {"light punch near", 0x10, 0, 31, {0, 0, 0}},
        {"light punch at 32", 0x10, 0, 32, {0, 1, 0}},
        {"medium punch near", 0x20, 0, 47, {0, 3, 0}},
        {"medium punch at 48", 0x20, 0, 48, {0, 4, 0}},
        {"medium punch with forward, near", 0x20, 4, 10, {2, 5, 21}},
        {"medium punch with down-forward", 0x20, 6, 60, {2, 5, 21}},
        {"medium punch with back, far", 0x20, 8, 60, {0, 4, 0}},
        {"heavy punch at 52", 0x40, 0, 52, {0, 7, 0}},
        {"heavy punch exactly forward", 0x40, 4, 60, {4, 8, 0}},
        {"heavy punch with down-forward is not exact", 0x40, 6, 51, {0, 6, 0}},
        {"heavy kick has no conditions", 0x400, 4, 200, {0, 15, 0}},
    };
    for (const auto &r : rows) {
        SetUp();
        p->player_number = 2;
        // Stand so that the range to the opponent's body is r.range.
        const s16 x0 = p->wu.xyz[0].disp.pos;
        const s16 em = p->wu.target_adrs->xyz[0].disp.pos;
        // The body range differs from the distance between the two positions by a fixed offset,
        // measured once and then used to place the fighter. If the positions are 100 apart and the
        // range reads 60, the offset is -40; for range 32 the fighter is put 72 away, and 72 - 40
        // is 32.
        const s16 offset = (s16)(get_em_body_range(&p->wu) - (em - x0));
        p->wu.xyz[0].disp.pos = (s16)(em - (r.range - offset));
        // Stops the row if the offset did not hold after the move. The attack chosen below would
        // otherwise be judged at some other distance than the one in the table.
        ASSERT_EQ(get_em_body_range(&p->wu), r.range) << r.what;
        cp->sw_now = r.button;
        // The lever goes only into sw_new, the held state, while the button is in both words.
        cp->sw_new = (u16)(r.button | r.lever);
        ASSERT_EQ(check_nm_attack(p), 1) << r.what;
        // The entry is compared by content because the row holds its own copy of the values, not
        // an address in the table.
        EXPECT_EQ(memcmp(p->as, &r.as, sizeof(AS)), 0) << r.what << ": " << p->as->r_no << " " << p->as->char_ix;
        EXPECT_EQ(started(), r.as.r_no) << r.what;
    }
}

TEST_F(ActionSelect, LeapTauntForcedArtAndFullGauge) {
    const ASSTBL &t = asstbl_data;
    // Eleven rows of six zeros stand in for the fighter's motion table. Starting a move may read a
    // row of it, and zeros keep those reads from adding any speed.
    s16 motion[11 * 6] = {};
    const struct {
        const char *what;
        // Each row carries its own preparation as a function that runs after SetUp. The changes
        // are therefore made to the fresh state and not while the table is being built.
        std::function<void()> set;
        s32 (*check)(PLW *);
        s32 fires;
        s16 routine;
        const AS *as;
    } rows[] = {
        {"leap: the leap command and any button",
         [&] {
             cp->waza_flag[14] = 3;
             // Slot 14 is the leap command, and its first routine is what the fighter starts. The
             // number 9 is chosen here and read back through started().
             cp->waza_r[14][0] = 9;
             cp->sw_now = 0x200;
         },
         check_leap_attack, 1, 9, &t.lv_D010[0]},
        {"leap: the command without a button", [&] { cp->waza_flag[14] = 3; }, check_leap_attack, 0, -1, nullptr},
        {"leap: not in the air",
         [&] {
             cp->waza_flag[14] = 3;
             cp->sw_now = 0x10;
             p->wu.xyz[1].disp.pos = 1;
         },
         check_leap_attack, 0, -1, nullptr},
        {"leap: barred by the option",
         [&] {
             cp->waza_flag[14] = 3;
             cp->sw_now = 0x10;
             p->spmv_ng_flag2 = 0x10;
         },
         check_leap_attack, 0, -1, nullptr},
        {"leap by medium punch and kick with a neutral lever",
         [&] {
             // Option 0x20 lets medium punch and kick together, ca25, start the leap. No command
             // flag is set in this row, so the buttons alone do it; the next leap row shows that a
             // held lever refuses this way in.
             p->spmv_ng_flag2 = 0x20;
             cp->ca25 = 1;
             cp->waza_r[14][0] = 9;
         },
         check_leap_attack, 1, 9, &t.lv_D010[0]},
        {"leap by the buttons, lever held",
         [&] {
             p->spmv_ng_flag2 = 0x20;
             cp->ca25 = 1;
             cp->sw_lvbt = 4;
         },
         check_leap_attack, 0, -1, nullptr},
        {"taunt: heavy punch and kick, neutral lever", [&] { cp->ca36 = 1; }, check_chouhatsu, 1, 30, &t.lv_E010[0]},
        {"taunt: up held", [&] {
             cp->ca36 = 1;
             cp->sw_lvbt = 1;
         },
         check_chouhatsu, 0, -1, nullptr},
        {"taunt: fighter 6 may hold up",
         [&] {
             p->player_number = 6;
             cp->ca36 = 1;
             cp->sw_lvbt = 1;
         },
         check_chouhatsu, 1, 30, &t.lv_E010[6]},
        {"taunt: barred after the round is decided",
         [&] {
             cp->ca36 = 1;
             p->spmv_ng_flag = 0x2;
             // The taunt needs both parts to be barred: option 0x2 and a decided round. The next
             // row keeps the option without the decision and the taunt starts. It also relies on
             // SetUp having cleared pcon_dp_flag.
             pcon_dp_flag = 1;
         },
         check_chouhatsu, 0, -1, nullptr},
        {"taunt: that option alone bars nothing before",
         [&] {
             cp->ca36 = 1;
             p->spmv_ng_flag = 0x2;
         },
         check_chouhatsu, 1, 30, &t.lv_E010[0]},
        {"taunt: barred by its own option",
         [&] {
             cp->ca36 = 1;
             p->spmv_ng_flag = 0x1;
         },
         check_chouhatsu, 0, -1, nullptr},
        {"taunt: never in the air",
         [&] {
             cp->ca36 = 1;
             p->wu.xyz[1].disp.pos = 1;
         },
         check_chouhatsu, 0, -1, nullptr},
        {"forced art on the ground",
         [&] {
             ready_art(21);
             // 0 means present but not completed, as opposed to -1 for absent. A forced art
             // accepts it, where the normal check would wait for the command. Slot 21 with
             // strength 0 is entry (21 - 20) * 4, which is 4.
             cp->waza_flag[21] = 0; // no input needed
             p->sa->gauge_type = 2;
         },
         execute_super_arts, 1, 16, &t.lv_9900[0][0][4]},
        {"forced art after the round is decided, gauge type 3",
         [&] {
             ready_art(20);
             // Gauge type 3 may still start once the round is decided, since it is the type that
             // revives a fallen fighter. The next row is the same with type 1 and is refused.
             p->sa->gauge_type = 3;
             pcon_dp_flag = 1;
         },
         execute_super_arts, 1, 16, &t.lv_9900[0][0][0]},
        {"forced art after the round is decided",
         [&] {
             ready_art(20);
             p->sa->gauge_type = 1;
             pcon_dp_flag = 1;
         },
         execute_super_arts, 0, -1, nullptr},
        {"forced art with the art not ready",
         [&] {
             ready_art(20);
             p->sa->ok = 0;
         },
         execute_super_arts, 0, -1, nullptr},
        {"forced art in the air",
         [&] {
             ready_art(39);
             // ready_art wrote 39 as the ground slot; the air slot is the one that counts at
             // height 40. Air arts begin at slot 38, so the entry is (39 - 38) * 4 = 4 of list 2.
             p->sa->nmsa_a_ix = 39;
             p->wu.xyz[1].disp.pos = 40;
         },
         execute_super_arts, 1, 16, &t.lv_9900[0][2][4]},
        {"forced art barred on the ground by the option",
         [&] {
             ready_art(20);
             p->spmv_ng_flag = 0x40000000;
         },
         execute_super_arts, 0, -1, nullptr},
        {"forced art on the ground from an air slot",
         [&] {
             ready_art(39);
             p->sa->nmsa_g_ix = 39;
         },
         execute_super_arts, 0, -1, nullptr},
        {"forced art barred in the air by the option",
         [&] {
             ready_art(39);
             p->sa->nmsa_a_ix = 39;
             p->wu.xyz[1].disp.pos = 40;
             p->spmv_ng_flag = 0x80000000u;
         },
         execute_super_arts, 0, -1, nullptr},
        {"forced art in the air with the art not ready",
         [&] {
             ready_art(39);
             p->sa->nmsa_a_ix = 39;
             p->sa->ok = 0;
             p->wu.xyz[1].disp.pos = 40;
         },
         execute_super_arts, 0, -1, nullptr},
        {"forced art in the air from a ground slot",
         [&] {
             ready_art(20);
             p->sa->nmsa_a_ix = 20;
             // A slot from the ground list is no use in the air: at height 40 the art is refused
             // although slot 20 is ready. An earlier row checks the reverse with slot 39 on the
             // ground.
             p->wu.xyz[1].disp.pos = 40;
         },
         execute_super_arts, 0, -1, nullptr},
        {"full gauge", [&] {
             ready(21);
             p->sa->mp = 1;
             p->sa->exsa_g_ix = 21;
             // Heavy punch is strength 2, giving routine 18. The entry for slot 21 is (21 - 20) *
             // 4 + 2 = 6.
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 0); }, 1, 18, &t.lv_9900[0][0][6]},
        {"full gauge, gauge not full",
         [&] {
             ready(21);
             p->sa->mp = 0;
             p->sa->exsa_g_ix = 21;
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 0); }, 0, -1, nullptr},
        {"full gauge at any time needs its mark",
         [&] {
             ready(21);
             p->sa->mp = 1;
             p->sa->exsa_g_ix = 21;
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 1); }, 0, -1, nullptr},
        {"full gauge at any time with its mark",
         [&] {
             ready(21, 3 | 0x100);
             p->sa->mp = 1;
             p->sa->exsa_g_ix = 21;
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 1); }, 1, 18, &t.lv_9900[0][0][6]},
        {"second full-gauge move",
         [&] {
             ready(22);
             p->sa->mp = 1;
             // The second full-gauge move has its own slot fields, exs2, and its own check. Slot
             // 22 with medium punch gives (22 - 20) * 4 + 1 = 9 and routine 17.
             p->sa->exs2_g_ix = 22;
             cp->sw_now = cp->sw_new = 0x20;
         },
         [](PLW *w) { return check_full_gauge_attack2(w, 0); }, 1, 17, &t.lv_9900[0][0][9]},
        {"full gauge in the air",
         [&] {
             ready(39);
             p->sa->mp = 1;
             p->sa->exsa_a_ix = 39;
             p->wu.xyz[1].disp.pos = 40;
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 0); }, 1, 18, &t.lv_9900[0][2][6]},
        {"full gauge in the air from a ground slot",
         [&] {
             ready(21);
             p->sa->mp = 1;
             p->sa->exsa_a_ix = 21;
             p->wu.xyz[1].disp.pos = 40;
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 0); }, 0, -1, nullptr},
        {"full gauge barred in the air by the option",
         [&] {
             ready(39);
             p->sa->mp = 1;
             p->sa->exsa_a_ix = 39;
             p->wu.xyz[1].disp.pos = 40;
             p->spmv_ng_flag = 0x80000000u;
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 0); }, 0, -1, nullptr},
        {"full gauge barred on the ground by the option",
         [&] {
             ready(21);
             p->sa->mp = 1;
             p->sa->exsa_g_ix = 21;
             p->spmv_ng_flag = 0x40000000;
             cp->sw_now = cp->sw_new = 0x40;
         },
         [](PLW *w) { return check_full_gauge_attack(w, 0); }, 0, -1, nullptr},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.move_xy_table = motion;
        p->permited_koa = 0;
        // A running cancel timer, so that its reset can be seen. Each action that starts must end
        // the window, with the taunt as the exception.
        p->cancel_timer = 5;
        r.set();
        // Read after set(), because several rows change gauge_type there. Starting a forced art
        // copies it into gt2, which is compared further down.
        const s8 gauge_type = p->sa->gauge_type;
        const s16 cancel_before = p->cancel_timer;
        EXPECT_EQ(r.check(p), r.fires) << r.what;
        EXPECT_EQ(started(), r.routine) << r.what;
        // A refused row has no entry to compare, and what follows describes a start.
        if (!r.fires) continue;
        EXPECT_EQ(p->as, r.as) << r.what;
        if (r.check == check_chouhatsu) {
            EXPECT_EQ(p->cancel_timer, cancel_before) << r.what << ": a taunt keeps the cancel timer";
        } else {
            EXPECT_EQ(p->cancel_timer, 0) << r.what;
        }
        if (r.check == execute_super_arts) {
            EXPECT_EQ(p->sa->ok, -1) << r.what;
            EXPECT_EQ(p->sa->gt2, gauge_type) << r.what;
            EXPECT_EQ(p->permited_koa & 0x1, 0x1) << r.what;
            EXPECT_EQ(p->wu.cg_cancel, 0) << r.what;
        }
    }
}

// A repeat restarts the running animation and does not begin a new attack. It needs exactly the
// button of the current attack, a posture that matches the lever and the same facing as when the
// move began; the rows break one of these at a time.
TEST_F(ActionSelect, RapidRepeatRestartsTheAnimation) {
    const struct {
        const char *what;
        u8 pat;
        u16 lever, press;
        s8 rl_waza;
        s32 fires;
    } rows[] = {
        {"standing, the same button", 0, 0, 0x10, 1, 1},
        {"another button", 0, 0, 0x20, 1, 0},
        {"two buttons", 0, 0, 0x110, 1, 0},
        {"crouching with down held", 32, 2, 0x10, 1, 1},
        {"crouching without down", 32, 0, 0x10, 1, 0},
        {"up held needs state 20", 20, 1, 0x10, 1, 1},
        {"turned since the move began", 0, 0, 0x10, 0, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[1] = 4;
        p->wu.routine_no[2] = 0;
        p->wu.rl_flag = 1;
        p->wu.rl_waza = r.rl_waza;
        p->wu.pat_status = r.pat;
        p->current_attack = 0x10;
        // These two fields give the place to restart from: (5 - 2) * 6 is 18. The index starts at
        // 60 so that a refusal, which leaves it alone, is easy to tell apart.
        p->wu.cg_eftype = 5;
        p->wu.cgd_type = 6;
        p->wu.cg_ix = 60;
        p->wu.cg_cancel = 0xFF;
        p->cancel_timer = 3;
        p->permited_koa = 0;
        cp->sw_new = (u16)(r.lever | r.press);
        cp->sw_now = r.press;
        EXPECT_EQ(check_renda_cancel(p), r.fires) << r.what;
        // The offer bit 0x20 is set in the refused rows as well, so it says the repeat was
        // possible on this frame and not that it happened.
        EXPECT_EQ(p->permited_koa & 0x20, 0x20) << r.what;
        EXPECT_EQ(p->wu.cg_ix, r.fires ? (5 - 2) * 6 : 60) << r.what;
        if (r.fires) {
            EXPECT_EQ(p->wu.cg_ctr, 1) << r.what;
            EXPECT_EQ(p->caution_flag, 1) << r.what;
            // 0xFF becomes 0xE0: the low five bits, rapid repeat, normal, dash and high jump among
            // them, are dropped, and 0x80, 0x40 and 0x20 stay.
            EXPECT_EQ(p->wu.cg_cancel, 0xE0) << r.what;
            EXPECT_EQ(p->cancel_timer, 0) << r.what;
        }
    }
}

TEST_F(ActionSelect, MomentumCarryOutOfAnExtraAttack) {
    // Motion row 10 sets speeds and accelerations of its own.
    s16 motion[11 * 6] = {};
    const s16 row10[6] = {7, 3, 0, 9, -2, 0};
    // Each row of the motion table has six numbers, so row 10 starts at index 60.
    memcpy(&motion[60], row10, sizeof row10);
    const struct {
        const char *what;
        s16 old_group, old_routine;
        // The fraction is dropped first and the whole pixels are halved toward zero afterwards.
        // -0x38000 is -3.5, whose whole part in 16.16 is -4, and half of that is -2; 0x18000 is
        // 1.5, so 1 / 2 gives 0. -3 gives -1 and 5 gives 2.
        s32 vx, vy;    // 16.16 speeds before
        s16 hx, hy;    // whole pixels after
        bool carried;
    } rows[] = {
        {"out of an extra attack: halved toward zero", 4, 16, -3 * 0x10000, 5 * 0x10000, -1, 2, true},
        {"a fraction of a pixel is dropped", 4, 20, -0x38000, 0x18000, -2, 0, true},
        {"out of a basic attack: the speeds stay", 4, 15, -3 * 0x10000, 5 * 0x10000, -3, 5, false},
        {"out of a normal state", 0, 16, -3 * 0x10000, 5 * 0x10000, -3, 5, false},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.move_xy_table = motion;
        // old_rno is where the fighter came from. Only group 4 with a routine of 16 or more hands
        // its speed on here: 15, a throw, does not, and neither does 16 in group 0.
        p->wu.old_rno[1] = r.old_group;
        p->wu.old_rno[2] = r.old_routine;
        p->wu.mvxy.a[0].sp = r.vx;
        p->wu.mvxy.a[1].sp = r.vy;
        // A marker for the horizontal acceleration. It has to be gone when the momentum is carried
        // and still there when it is not.
        p->wu.mvxy.d[0].sp = 0x1234;
        p->wu.mvxy.d[1].sp = 0;
        ready(28);
        cp->sw_now = 0x10;
        ASSERT_EQ(check_special_attack(p), 1) << r.what;
        if (r.carried) {
            EXPECT_EQ(p->wu.mvxy.a[0].sp, r.hx * 0x10000) << r.what;
            EXPECT_EQ(p->wu.mvxy.a[1].sp, r.hy * 0x10000) << r.what;
            EXPECT_EQ(p->wu.mvxy.d[0].sp, 0) << r.what;
            // The speeds 7 and 9 of row 10 give way to the halved old ones, but its vertical
            // acceleration is used: -2 in the table becomes -2 * 256 in 16.16.
            EXPECT_EQ(p->wu.mvxy.d[1].sp, -2 * 256) << r.what << ": the rest of row 10";
            EXPECT_EQ(p->wu.mvxy.index, 10) << r.what;
        } else {
            EXPECT_EQ(p->wu.mvxy.a[0].sp, r.vx) << r.what;
            EXPECT_EQ(p->wu.mvxy.a[1].sp, r.vy) << r.what;
            EXPECT_EQ(p->wu.mvxy.d[0].sp, 0x1234) << r.what;
        }
    }
}

// These checks read the tables directly, without running a fight. They tie the numbers other tests
// depend on, such as the throw entries and fighter 2's distances, to the data, so that a change to
// a table is reported here first.
TEST_F(ActionSelect, ProjectTablesHoldTheirInvariants) {
    const ASSTBL &t = asstbl_data;
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(t.lv_A010[i].r_no, 14);
        EXPECT_EQ(t.lv_A010[i].char_ix, 144 + i);
        EXPECT_EQ(t.lv_B010[i].r_no, 15);
        EXPECT_EQ(t.lv_B010[i].char_ix, 150 + i);
    }
    const AS f2[3][3] = {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {{0, 3, 0}, {0, 4, 0}, {2, 5, 21}},
                         {{0, 6, 0}, {0, 7, 0}, {4, 8, 0}}};
    // For each button a condition word and the distance from which the far version is used. 0x4004
    // accepts the whole forward row of the lever and 0x8004 only exact forward, which is why
    // down-forward works for fighter 2's medium punch and not for the heavy one.
    const u16 f2c[6][2] = {{0, 32}, {0x4004, 48}, {0x8004, 52}, {0, 48}, {0, 52}, {0, 0}};
    for (int b = 0; b < 6; b++) {
        EXPECT_EQ(t.lv_0000[2][b][0], f2c[b][0]);
        EXPECT_EQ(t.lv_0000[2][b][1], f2c[b][1]);
        for (int v = 0; v < 3; v++) {
            if (b < 3) {
                EXPECT_EQ(memcmp(&t.lv_0010[2][b][v], &f2[b][v], sizeof(AS)), 0) << b << " " << v;
            }
            EXPECT_EQ(t.lv_1010[2][b][v].char_ix, 18 + 3 * b);
            EXPECT_EQ(t.lv_2010[2][b][v].r_no, 3);
            // Versions 1 and 2 share one animation and version 0 has its own, so each button takes
            // two numbers: button 3 uses 42 and 43 here.
            EXPECT_EQ(t.lv_2010[2][b][v].char_ix, 36 + 2 * b + (v ? 1 : 0));
            EXPECT_EQ(t.lv_3010[2][b][v].char_ix, 48 + 2 * b + (v ? 1 : 0));
            EXPECT_EQ(t.lv_4010[2][b][v].char_ix, 60 + 2 * b + (v ? 1 : 0));
        }
    }
    // Every routine number is one the attack state runs (0-33), and every
    // animation of the specials is its own.
    bool seen[256] = {};
    for (int f = 0; f < 20; f++) {
        EXPECT_EQ(t.lv_E010[f].r_no, 30);
        EXPECT_LE(t.lv_D010[f].r_no, 33);
        for (int b = 0; b < 6; b++) {
            for (int v = 0; v < 3; v++) {
                for (const AS *a : {&t.lv_0010[f][b][v], &t.lv_1010[f][b][v], &t.lv_2010[f][b][v],
                                    &t.lv_3010[f][b][v], &t.lv_4010[f][b][v]}) {
                    EXPECT_GE(a->r_no, 0);
                    EXPECT_LE(a->r_no, 33);
                }
            }
        }
        if (f == 0) {
            for (int k = 0; k < 4; k++) {
                // The art lists (k 0 and 2) hold 8 slots and the special lists (k 1 and 3) hold
                // 10. With four strengths each that makes 32 and 40 entries.
                for (int e = 0; e < (k % 2 ? 40 : 32); e++) {
                    s16 ix = t.lv_9900[f][k][e].char_ix;
                    ASSERT_TRUE(ix >= 0 && ix < 256);
                    // The record covers all four lists together, so an art may not share an
                    // animation with a special move either. The bounds check before it has to stop
                    // the test, because ix is used as an index into seen.
                    EXPECT_FALSE(seen[ix]) << ix;
                    seen[ix] = true;
                    EXPECT_FALSE(ix >= 144 && ix <= 152) << ix; // not a throw's
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Input stage

class InputStage : public ActionSelect {};

TEST_F(InputStage, TurnAtItsRecoveryPointActsAtOnce) {
    p->wu.routine_no[2] = 2;
    // 64 is the recovery mark of an animation and 255 its end. At the mark the turn, state 2, is
    // handed to the standing recovery, state 36, whose own list is examined on the same frame;
    // that is how the punch can start at once.
    p->wu.cg_type = 64;
    cp->sw_now = cp->sw_new = 0x10;
    check_lever_data(p);
    EXPECT_EQ(started(), 0); // the light punch started the same frame
    EXPECT_EQ(p->current_attack, 0x10);
    // Without input it stands in recovery.
    SetUp();
    p->wu.routine_no[2] = 2;
    p->wu.cg_type = 64;
    check_lever_data(p);
    EXPECT_EQ(p->wu.routine_no[2], 36);
}

// jpdir 1, 2 and 0 lead to the jumps 21, 23 and 22. When rl_flag differs from rl_waza the fighter
// turns first, and 1 and 2 change places: a stored 1 then ends in 23. A straight jump has no
// direction to swap.
TEST_F(InputStage, JumpStartFacingAwayTurnsAndSwapsItsDirection) {
    const struct {
        s8 rl, rl_waza, jpdir;
        s16 state;
    } rows[] = {{1, 1, 1, 21}, {0, 1, 1, 23}, {0, 1, 2, 21}, {0, 1, 0, 22}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = 16;
        p->wu.cg_type = 255;
        p->wu.rl_flag = r.rl;
        p->wu.rl_waza = r.rl_waza;
        p->jpdir = r.jpdir;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - rows;
        // After the call the fighter faces the way rl_waza says, in the row that needed no turn as
        // well as in the others.
        EXPECT_EQ(p->wu.rl_flag, r.rl_waza);
    }
}

TEST_F(InputStage, CancelWindowOfABasicAttack) {
    // The timer is counted down before the window is examined. From 2 it falls to 1 and the
    // special move is taken; from 1 it falls to 0 and the window is already shut.
    for (s8 timer : {1, 2}) {
        SetUp();
        p->wu.routine_no[1] = 4;
        p->wu.routine_no[2] = 0;
        p->wu.routine_no[3] = 1;
        // With no cancel bits on the frame, the timer is the only way this attack can be
        // cancelled.
        p->wu.cg_cancel = 0;
        p->cancel_timer = timer;
        ready(28);
        cp->sw_now = 0x10;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], timer == 2 ? 16 : 0) << (int)timer;
    }
    // Held open during hit stop.
    SetUp();
    p->wu.routine_no[1] = 4;
    p->wu.routine_no[2] = 0;
    p->wu.routine_no[3] = 1;
    p->wu.cg_cancel = 0;
    p->cancel_timer = 1;
    // During hit stop the count stands still, so a timer of 1 that would have run out above still
    // lets the special move through.
    p->wu.hit_stop = 5;
    ready(28);
    cp->sw_now = 0x10;
    check_lever_data(p);
    EXPECT_EQ(p->wu.routine_no[2], 16);
}

// Guard reactions 5 and 6 in their first step turn into the parries 32 and 33 of group 0. The stop
// is raised to at least 4 and keeps its sign: 2 becomes 4, -1 becomes -4 and 9 stays. Option
// 0x01000000 leaves both the guard and its stop alone.
TEST_F(InputStage, GuardBecomesParryUnlessTheOptionShowsTheGuard) {
    const struct {
        u32 ng;
        s16 dm_stop;
        s16 group, state, dm_after;
    } rows[] = {{0, 2, 0, 32, 4}, {0, -1, 0, 32, -4}, {0, 9, 0, 32, 9}, {0x01000000, 2, 1, 5, 2}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 5;
        p->wu.routine_no[3] = 0;
        p->spmv_ng_flag = r.ng;
        p->wu.dm_stop = r.dm_stop;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << &r - rows;
        EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - rows;
        EXPECT_EQ(p->wu.dm_stop, r.dm_after) << &r - rows;
    }
    // A CPU fighter's control is set free by the parry; a human's is left.
    for (u8 op : {0, 1}) {
        SetUp();
        // 0 is the CPU and 1 a human. The marker values 7 and 3 in CP_No show whether the parry
        // rewrote the control state, to 1 and 0, or kept away from it.
        p->wu.operator_ = op;
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 6;
        p->wu.routine_no[3] = 0;
        CP_No[0][0] = 7;
        CP_No[0][1] = 3;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], 33) << (int)op;
        EXPECT_EQ(CP_No[0][0], op == 0 ? 1 : 7) << (int)op;
        EXPECT_EQ(CP_No[0][1], op == 0 ? 0 : 3) << (int)op;
    }
    // CP_No is a global this test has written to, so it is cleared for the tests that follow.
    memset(CP_No, 0, sizeof CP_No);
}

// A fighter with a resurrection art ready rises once it lies (damage state 0
// at step 2) or lands from its knock-out flight, but only while the
// resurrection is reserved: a fighter whose knock-out decided the round (its
// art spent or cut short, its stock refilled since) stays down, or the round's
// settle would wait for ever for a loser that stands.
TEST_F(InputStage, AKnockedOutFighterRisesOnlyOnAReservedResurrection) {
    const struct {
        s16 state, step;
        u8 cg_type, reserved, dead;
        s16 group, state_after;
    } rows[] = {
        {0, 2, 0, 1, 0, 4, -1}, {0, 2, 0, 0, 1, 1, 0},
        {18, 1, 255, 1, 0, 4, -1}, {18, 1, 255, 0, 1, 1, 16},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_type = r.cg_type;
        p->wu.vital_new = -1;
        // Gauge type 3 with ok 1 is a reviving art that is ready, and it is set in every row. What
        // separates the rows is the reservation, which stays off for the fighter whose knock-out
        // decided the round.
        p->sa->gauge_type = 3;
        p->sa->ok = 1;
        p->sa->nmsa_g_ix = 20;
        p->resurrection_resv = r.reserved;
        p->dead_flag = r.dead;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << &r - rows;
        // -1 in the table means the state is not compared: the fighter has gone to group 4, and
        // the group alone shows that it rises.
        if (r.state_after >= 0) {
            EXPECT_EQ(p->wu.routine_no[2], r.state_after) << &r - rows;
        }
        // The collapse that is not revived goes on from step 2 to step 3. The flight, state 18,
        // changes to state 16 instead and is checked by its state only.
        if (r.group == 1 && r.state == 0) {
            EXPECT_EQ(p->wu.routine_no[3], 3) << &r - rows;
        }
    }
}

TEST_F(InputStage, StunEndsInStandingRecoveryWithItsAnimation) {
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[2] = 25;
    p->wu.routine_no[3] = 1;
    // With a count of 2 the first call only counts down and the second one ends the stun in the
    // standing recovery, showing animation 47.
    piyori_type[0].time = 2;
    check_lever_data(p);
    EXPECT_EQ(p->wu.routine_no[2], 25);
    check_lever_data(p);
    EXPECT_EQ(p->wu.routine_no[1], 0);
    EXPECT_EQ(p->wu.routine_no[2], 36);
    EXPECT_EQ(p->wu.char_index, 47);
    // A super-art freeze of either fighter holds the count.
    for (int side : {0, 1}) {
        SetUp();
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 25;
        p->wu.routine_no[3] = 1;
        piyori_type[0].time = 1;
        // With a count of 1 the stun would end on this very call. The freeze of either side keeps
        // both the state and the count as they are.
        plw[side].sa_stop_flag = 2;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], 25) << side;
        EXPECT_EQ(piyori_type[0].time, 1) << side;
    }
    // The stand's check runs on the last frame: a punch starts at once and
    // the recovery animation is not put over it.
    SetUp();
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[2] = 25;
    p->wu.routine_no[3] = 1;
    piyori_type[0].time = 1;
    cp->sw_now = cp->sw_new = 0x10;
    check_lever_data(p);
    EXPECT_EQ(started(), 0);
    EXPECT_EQ(p->current_attack, 0x10);
    EXPECT_NE(p->wu.char_index, 47);
    // Nor over a crouch taken on that frame.
    SetUp();
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[2] = 25;
    p->wu.routine_no[3] = 1;
    piyori_type[0].time = 1;
    // Down is held, so the stand's check moves on to the crouch, state 8. The recovery animation
    // 47 must not be started after that, or it would play over the crouch.
    cp->sw_now = cp->sw_new = 2;
    check_lever_data(p);
    EXPECT_EQ(p->wu.routine_no[1], 0);
    EXPECT_EQ(p->wu.routine_no[2], 8);
    EXPECT_NE(p->wu.char_index, 47);
}

// The walks are states 3 and 4, and each goes on only with its own lever direction: direction 1
// keeps 3 but ends 4. A walk given up becomes the stop, 39, unless the opponent attacks and the
// lever is held back, direction 2, which gives the guard 28.
TEST_F(InputStage, WalkGivenUpPlaysItsStopOrTakesTheGuard) {
    const struct {
        s16 walk;
        u8 lever;
        s8 attacked;
        s16 state;
    } rows[] = {{3, 1, 0, 3}, {3, 0, 0, 39}, {4, 1, 0, 39}, {12, 0, 0, 39}, {3, 2, 1, 28}, {4, 0, 1, 39}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = r.walk;
        p->wu.routine_no[3] = 1;
        // Any mark that is neither recovery nor end will do. It makes the clearing of cg_type
        // visible when the state changes; a walk that goes on keeps it.
        p->wu.cg_type = 5;
        p->wu.rl_flag = p->wu.rl_waza = 1;
        plw[1].wu.rl_flag = plw[1].wu.rl_waza = 0;
        plw[1].caution_flag = r.attacked;
        // Sets the distance at which an opposing attack counts as a threat. Together with the
        // opponent's caution_flag it makes the guard possible, and both are put back after the
        // loop.
        omop_guard_distance_ix[0] = 2;
        cp->lever_dir = r.lever;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], 0) << &r - rows;
        EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - rows;
        if (r.state != r.walk) {
            EXPECT_EQ(p->wu.routine_no[3], 0) << &r - rows;
            EXPECT_EQ(p->wu.cg_type, 0) << &r - rows;
        }
    }
    plw[1].caution_flag = 0;
    omop_guard_distance_ix[0] = 0;
}

// The end of an air parry depends on mark and posture. In the air the recovery mark gives state
// 38, already at step 1; on the ground it gives 36 standing or 37 crouching, and the end mark 255
// gives the stand 1 or the crouch 9. The posture values are 20 in the air, 4 standing and 40
// crouching.
TEST_F(InputStage, AirParryEndHandsItsMarkToTheLandingTable) {
    const struct {
        u8 mark;
        s16 height, pat_status;
        u16 sw;
        s16 state, step;
    } rows[] = {{64, 40, 20, 0, 38, 1}, {64, 0, 4, 0, 36, 0}, {64, 0, 40, 2, 37, 0}, {255, 0, 4, 0, 1, 0},
                {255, 0, 40, 2, 9, 0}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = 34;
        p->wu.routine_no[3] = 2;
        p->wu.cg_type = r.mark;
        p->wu.xyz[1].disp.pos = r.height;
        p->wu.pat_status = r.pat_status;
        cp->sw_now = cp->sw_new = r.sw;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - rows;
        EXPECT_EQ(p->wu.routine_no[3], r.step) << &r - rows;
        EXPECT_EQ(p->wu.cg_type, 0) << &r - rows;
    }
    // The last rows used real heights. The rows that follow land on the ground and do not set one
    // themselves.
    p->wu.xyz[1].disp.pos = 0;
    // From the third step an ordinary frame (no recovery mark) already lands
    // in the recovery of the posture.
    const struct {
        s16 pat_status;
        u16 sw;
        s16 state;
    } late[] = {{4, 0, 36}, {40, 2, 37}};
    for (const auto &r : late) {
        SetUp();
        p->wu.routine_no[2] = 35;
        p->wu.routine_no[3] = 3;
        p->wu.cg_type = 5;
        p->wu.pat_status = r.pat_status;
        cp->sw_now = cp->sw_new = r.sw;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - late;
        EXPECT_EQ(p->wu.routine_no[3], 0) << &r - late;
        EXPECT_EQ(p->wu.cg_type, 0) << &r - late;
    }
    // Its first step takes no mark (one left from before the parry), a plain
    // frame before step 3 nothing; at the mark in the air the air list acts.
    const struct {
        s16 step;
        u8 mark;
        u16 sw;
        s16 group, state;
    } early[] = {{0, 255, 0, 0, 34}, {2, 5, 0x10, 0, 34}, {2, 64, 0x10, 4, 3}};
    for (const auto &r : early) {
        SetUp();
        p->wu.routine_no[2] = 34;
        p->wu.routine_no[3] = r.step;
        // In the first row the end mark belongs to the animation before the parry. Acting on it at
        // step 0 would finish the parry before it had begun.
        p->wu.cg_type = r.mark;
        p->wu.xyz[1].disp.pos = 40;
        p->wu.pat_status = 20;
        cp->sw_now = cp->sw_new = r.sw;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << &r - early;
        EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - early;
        if (r.group == 0) {
            EXPECT_EQ(p->wu.routine_no[3], r.step) << &r - early;
        }
    }
    p->wu.xyz[1].disp.pos = 0;
}

// Ending a recovery normally enters the stand at step 0, which starts its animation. If that
// animation already plays, the stand is entered at step 1 so that it is not restarted; for fighter
// 8 leaving state 36 with animation 36, the stand animation is put in first.
TEST_F(InputStage, RecoveryEndStandsWithoutRestartingTheMovementAnimation) {
    const struct {
        s16 fighter, state, char_index;
        s16 step, char_after;
    } rows[] = {
        {8, 36, 36, 1, 0},   // fighter 8's own recovery picture: switched to the stand
        {8, 39, 36, 0, 36},  // only from state 36
        {3, 36, 36, 0, 36},  // only fighter 8
        {3, 39, 0, 1, 0},    // the stand already plays
        {8, 36, 0, 1, 0},    // fighter 8 whose stand already plays
        {8, 36, 5, 0, 5},    // fighter 8 showing another animation
    };
    for (const auto &r : rows) {
        SetUp();
        p->player_number = r.fighter;
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = 255;
        p->wu.now_koc = 0;
        p->wu.char_index = r.char_index;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], 1) << &r - rows;
        EXPECT_EQ(p->wu.routine_no[3], r.step) << &r - rows;
        EXPECT_EQ(p->wu.char_index, r.char_after) << &r - rows;
    }
}

TEST_F(InputStage, BasicAttackTakesAnAnyTimeFullGaugeMoveAndDropsItsCancels) {
    // Only a move marked for use at any time, and only from a basic attack.
    const struct {
        s16 attack;
        u16 btix;
        bool taken;
    } rows[] = {{0, 3 | 0x100, true}, {0, 3, false}, {16, 3 | 0x100, false}};
    // Slot 21 with heavy punch would be routine 18. The second row lacks the any-time bit 0x100,
    // and the third is already in routine 16, which is not a basic attack; both keep their routine
    // and their cancel bits.
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[1] = 4;
        p->wu.routine_no[2] = r.attack;
        p->wu.routine_no[3] = 1;
        p->wu.cg_cancel = 0x02;  // a dash cancel, not taken by a button
        p->cancel_timer = 0;
        ready(21, r.btix);
        p->sa->mp = 1;
        p->sa->exsa_g_ix = 21;
        cp->sw_now = cp->sw_new = 0x40;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], r.taken ? 18 : r.attack) << &r - rows;
        EXPECT_EQ(p->wu.cg_cancel, r.taken ? 0 : 0x02) << &r - rows;
    }
}

// The guards 27 and 28 end in the stand and the crouching guard 29 in the crouch. The list of the
// new posture is run on the same frame, so a light punch held with the end mark becomes an attack
// without a frame in between.
TEST_F(InputStage, GuardEndsInStandOrCrouchAndActsTheSameFrame) {
    const struct {
        s16 guard;
        u16 sw;
        s16 group, state;
    } rows[] = {{27, 0, 0, 1}, {28, 0, 0, 1}, {29, 2, 0, 9}, {27, 0x10, 4, -1}, {29, 2 | 0x10, 4, -1}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = r.guard;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = 255;
        cp->sw_now = cp->sw_new = r.sw;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << &r - rows;
        if (r.group == 0) {
            EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - rows;
            EXPECT_EQ(p->wu.routine_no[3], 0) << &r - rows;
        } else {
            EXPECT_EQ(p->current_attack, 0x10) << &r - rows;
        }
    }
}

TEST_F(InputStage, LandingFrameTypesOfferTheirOwnMoves) {
    enum { LV_UP = 1, LV_DOWN = 2 };
    // Each landing frame type allows its own set of moves. Type 2 takes attacks and the jump, type
    // 3 adds crouching, walking and standing up, and type 7 takes attacks but no jump. Type 5 is
    // not in the table, so even the punch does nothing.
    const struct {
        u8 type;
        s16 pat_status;
        u16 sw;
        u8 lever;
        s32 acted;
        s16 group, state;  // state 21 kept when nothing acted
    } rows[] = {
        {2, 4, 0x10, 0, 1, 4, -1},     {2, 4, LV_UP, 0, 1, 0, 16},  {2, 4, LV_DOWN, 1, 0, 0, 21},
        {3, 4, LV_DOWN, 0, 1, 0, 8},   {3, 4, 0, 1, 1, 0, 3},       {3, 40, 0, 0, 1, 0, 7},
        {3, 40, LV_DOWN, 1, 0, 0, 21}, {7, 4, LV_UP, 0, 0, 0, 21},  {7, 40, 0x10, 0, 1, 4, -1},
        {5, 4, 0x10, 0, 0, 0, 21},     {3, 4, 0x10, 0, 1, 4, -1},   {3, 4, LV_UP, 0, 1, 0, 16},
        {3, 4, 0, 0, 0, 0, 21},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = 21;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = r.type;
        p->wu.pat_status = r.pat_status;
        p->wu.rl_flag = p->wu.rl_waza = 1;
        // A non-zero guard_flag at the start lets the row show whether the type cleared it. The
        // listed types do so even when no move was made.
        p->guard_flag = 3;
        cp->sw_now = cp->sw_new = r.sw;
        cp->lever_dir = r.lever;
        EXPECT_EQ(jumping_cg_type_check(p) != 0, r.acted != 0) << &r - rows;
        EXPECT_EQ(p->wu.routine_no[1], r.group) << &r - rows;
        if (r.group == 0) {
            EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - rows;
        } else {
            EXPECT_EQ(p->current_attack, 0x10) << &r - rows;
        }
        // Every listed type gives up the guard; an unlisted one leaves it.
        EXPECT_EQ(p->guard_flag, r.type == 5 ? 3 : 0) << &r - rows;
    }
}

TEST_F(InputStage, HitReactionEndsInRecoveryAndCannotBeThrown) {
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[2] = 9;
    p->wu.routine_no[3] = 1;
    p->wu.cg_type = 255;
    check_lever_data(p);
    EXPECT_EQ(p->wu.routine_no[1], 0);
    EXPECT_EQ(p->wu.routine_no[2], 1);
    // Leaving a hit reaction sets this flag to 7, so the fighter cannot be thrown at once. The
    // same value is expected when a punch replaces the recovery on that frame.
    EXPECT_EQ(p->tsukamarenai_flag, 7);
    // At its recovery point the reaction hands over to the standing recovery,
    // which already acts as a stand: a punch held then starts at once.
    for (u16 sw : {0, 0x10}) {
        SetUp();
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 10;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = 64;
        cp->sw_now = cp->sw_new = sw;
        check_lever_data(p);
        EXPECT_EQ(p->tsukamarenai_flag, 7) << sw;
        if (sw == 0) {
            EXPECT_EQ(p->wu.routine_no[1], 0);
            EXPECT_EQ(p->wu.routine_no[2], 36);
            EXPECT_EQ(p->wu.cg_type, 0);
        } else {
            EXPECT_EQ(p->wu.routine_no[1], 4);
            EXPECT_EQ(p->current_attack, 0x10);
        }
    }
}

TEST_F(InputStage, FallingReactionBecomesTheFallOfABackJump) {
    const struct {
        s16 step;
        u8 mark;
        // At step 2 even the end mark is ignored. From step 3 a plain frame changes to the fall,
        // state 23, and enters it at step 2, past the start of that jump; the marks lead to the
        // stand or the standing recovery.
        s16 group, state, next_step;
    } rows[] = {{2, 255, 1, 17, 2}, {3, 0, 0, 23, 2}, {3, 255, 0, 1, 0}, {3, 64, 0, 36, 0}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 17;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_type = r.mark;
        p->wu.pat_status = 4;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << &r - rows;
        EXPECT_EQ(p->wu.routine_no[2], r.state) << &r - rows;
        EXPECT_EQ(p->wu.routine_no[3], r.next_step) << &r - rows;
    }
}

// The guard postures' animations hold on a frame of type 2 (the guard kept up
// while the attack threatens), pass a type-1 frame, then reach the recovery
// mark and the end.
class GuardUpkeep : public InputStage {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        ks_fix_cd_stream s;
        // The first number of each picture is its frame type and the second its length in frames.
        // The stream thus shows one plain frame, three frames of type 2, one of type 1 and one
        // recovery mark before the end, and the frame counts in the tests below follow from that.
        s.entries = {ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(2, 3, 1), ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(64, 1, 1),
                     ks_fix_cd_A(255, 255, 1), ks_fix_cd_O(2, 0, 0, 5)};
        ks_fix_cd_table &nm = cd.anim[0];
        nm.streams.push_back(s);
        // Guard postures 27-30 play animations 29-32.
        for (int a = 29; a <= 32; a++) nm.anims[a] = (int)nm.streams.size() - 1;
        return cd;
    }
    // Fighter 0 faces the attacking opponent within reach, back held (and
    // down with `down`), entering guard posture `state`.
    void guard_against_attack(s16 state, bool down) {
        p->wu.rl_flag = p->wu.rl_waza = 1;
        plw[1].wu.rl_flag = plw[1].wu.rl_waza = 0;
        // The opponent is shown as attacking and the two face each other, so the back lever in
        // lever_dir and sw_new reads as a guard. Both the flag and the distance index are globals,
        // which TearDown restores.
        plw[1].caution_flag = 1;
        omop_guard_distance_ix[0] = 2;
        cp->lever_dir = 2;
        cp->sw_now = cp->sw_new = (u16)(8 | (down ? 2 : 0));
        p->wu.routine_no[2] = state;
        p->wu.routine_no[3] = 0;
    }
    // One game frame: the input stage first and then the movement, which advances the animation.
    // The hold works by changing the animation's position before this advance, so the order of the
    // two calls matters.
    void frame() {
        check_lever_data(p);
        Player_normal(p);
    }
    // The restoring is done here and not at the end of each test, so it also happens when an
    // ASSERT ends a test early.
    void TearDown() override {
        plw[1].caution_flag = 0;
        omop_guard_distance_ix[0] = 0;
        InputStage::TearDown();
    }
};

TEST_F(GuardUpkeep, GuardHeldWhileTheAttackThreatensThenRecovers) {
    const struct {
        s16 state;
        bool down;
        s16 recovery;
    } rows[] = {{27, false, 36}, {28, false, 36}, {29, true, 37}, {30, false, 36}};
    for (const auto &r : rows) {
        SetUp();
        guard_against_attack(r.state, r.down);
        frame();  // the guard starts
        frame();  // its hold frame
        ASSERT_EQ(p->wu.cg_type, 2) << r.state;
        // The entry of the hold frame is remembered. While the attack threatens, the input stage
        // has to bring the animation back to just this entry every frame, however long that lasts.
        const s16 hold_ix = p->wu.cg_ix;
        for (int i = 0; i < 5; i++) {
            frame();
            EXPECT_EQ(p->wu.routine_no[2], r.state) << r.state;
            EXPECT_EQ(p->wu.cg_type, 2) << r.state;
            EXPECT_EQ(p->wu.cg_ix, hold_ix) << r.state;
        }
        // The attack is over: the hold frame plays out its three frames, the
        // animation goes on through its type-1 frame (the posture kept) to
        // the recovery mark.
        plw[1].caution_flag = 0;
        int shown = 0;
        // Counts the frames still shown as type 2 after the threat is gone, which is the full
        // length of 3. The limit of 8 ends the loop if the hold is never released.
        for (; shown < 8 && p->wu.cg_type == 2; shown++) frame();
        EXPECT_EQ(shown, 3) << r.state;
        EXPECT_EQ(p->wu.cg_type, 1) << r.state;
        frame();
        EXPECT_EQ(p->wu.routine_no[2], r.state) << r.state;
        ASSERT_EQ(p->wu.cg_type, 64) << r.state;
        // Only the input stage runs this time. The movement would carry the new recovery past its
        // first step, and the checks below want to see step 0 and the cleared mark.
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], 0) << r.state;
        EXPECT_EQ(p->wu.routine_no[2], r.recovery) << r.state;
        EXPECT_EQ(p->wu.routine_no[3], 0) << r.state;
        EXPECT_EQ(p->wu.cg_type, 0) << r.state;
    }
    // The crouching turn and the crouch down take the crouching guard.
    for (s16 state : {8, 10}) {
        SetUp();
        guard_against_attack(state, true);
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = 0;
        p->wu.pat_status = 40;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[2], 29) << state;
    }
    // At the guard's first step no mark is taken (one left from before).
    SetUp();
    guard_against_attack(27, false);
    // The mark is left from the animation before, since the guard has not started its own yet.
    // Taking it would end the guard before its first picture.
    p->wu.cg_type = 64;
    check_lever_data(p);
    EXPECT_EQ(p->wu.routine_no[2], 27);
    EXPECT_EQ(p->wu.cg_type, 64);
}

TEST_F(GuardUpkeep, GuardLeftAloneWhileASuperArtFreezeLasts) {
    // While either fighter waits for or stands in a super-art freeze the
    // held guard's animation does not advance; its hold frame must not be
    // stepped back on each of those frames, or the guard resumes entries
    // earlier (or before its stream) when the freeze ends.
    const struct {
        u8 own, other;
    } rows[] = {{2, 0}, {1, 0}, {0, 2}, {0, 1}};
    for (const auto &r : rows) {
        SetUp();
        guard_against_attack(27, false);
        frame();
        frame();
        ASSERT_EQ(p->wu.cg_type, 2);
        const s16 hold_ix = p->wu.cg_ix;
        // The counter inside the entry is kept as well as the index, because a hold that steps
        // back would change either of them.
        const u8 hold_ctr = p->wu.cg_ctr;
        p->sa_stop_flag = r.own;
        plw[1].sa_stop_flag = r.other;
        // The movement is left out on purpose: in a freeze the animation stands still, and only
        // the input stage is called each frame. If it still stepped back, four calls would move
        // the index away from hold_ix.
        for (int i = 0; i < 4; i++) check_lever_data(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->wu.cg_ix, hold_ix) << row;
        EXPECT_EQ(p->wu.cg_ctr, hold_ctr) << row;
        EXPECT_EQ(p->wu.routine_no[2], 27) << row;
        // After the freeze the guard is held at the same entry again.
        p->sa_stop_flag = plw[1].sa_stop_flag = 0;
        frame();
        EXPECT_EQ(p->wu.cg_type, 2) << row;
        EXPECT_EQ(p->wu.cg_ix, hold_ix) << row;
    }
}

TEST_F(GuardUpkeep, GuardKindChosenAgainByTheLever) {
    // On the hold frame a lever that calls for another posture takes it
    // instead of holding; on a type-1 frame the posture is chosen again
    // whether the attack threatens or not. Its animation starts at its own
    // type-1 frame.
    const struct {
        u8 mark;
        s8 threat;
        bool down;
        // From the standing guard 27, adding down changes to the crouching guard 29. The exception
        // is the hold frame without a threat, where nothing is chosen again and 27 remains
        // although down is held.
        s16 state;
    } rows[] = {{2, 1, true, 29}, {1, 1, true, 29}, {1, 0, true, 29}, {2, 0, true, 27}, {1, 1, false, 27}};
    for (const auto &r : rows) {
        SetUp();
        guard_against_attack(27, false);
        frame();
        frame();
        while (p->wu.cg_type != r.mark) char_move(&p->wu);
        plw[1].caution_flag = r.threat;
        cp->sw_now = cp->sw_new = (u16)(8 | (r.down ? 2 : 0));
        check_lever_data(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->wu.routine_no[1], 0) << row;
        EXPECT_EQ(p->wu.routine_no[2], r.state) << row;
        EXPECT_EQ(p->wu.routine_no[3], 1) << row;
        if (r.state == 29) {
            // Guard state 29 plays animation 31. It is entered at step 1 and directly at its
            // type-1 frame, so changing the height of the guard does not replay its opening.
            EXPECT_EQ(p->wu.char_index, 31) << row;
            EXPECT_EQ(p->wu.cg_type, 1) << row;
        } else {
            EXPECT_EQ(p->wu.cg_type, r.mark) << row;
        }
    }
}

// The ground parries are states 31 to 33. At a mark the posture decides, with 31 still standing
// and 32 already crouching; on a plain frame of type 0 only attacks are offered, so up does not
// jump. Any other mark, such as 5, offers nothing.
TEST_F(InputStage, GroundParryRecoversByPatternAndAttacksOnPlainFrames) {
    enum { LV_UP = 1, LV_DOWN = 2 };
    const struct {
        s16 parry, step;
        u8 mark;
        s16 pat_status;
        u16 sw;
        s16 group, state;  // state -1: an attack started
    } rows[] = {
        {31, 0, 64, 4, 0, 0, 31},          // the first step waits
        {31, 1, 64, 4, 0, 0, 36},          {32, 1, 64, 31, 0, 0, 36},
        {33, 1, 64, 32, LV_DOWN, 0, 37},   {31, 1, 255, 4, 0, 0, 1},
        {32, 1, 255, 40, LV_DOWN, 0, 9},   {31, 1, 64, 4, 0x10, 4, -1},  // acts as a stand
        {33, 1, 0, 4, 0x10, 4, -1},        {31, 2, 5, 4, 0x10, 0, 31},   // a mark of its own: nothing
        {32, 1, 0, 4, LV_UP, 0, 32},       // no moves but the attack list
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = r.parry;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_type = r.mark;
        p->wu.pat_status = (u8)r.pat_status;
        cp->sw_now = cp->sw_new = r.sw;
        check_lever_data(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << row;
        if (r.state >= 0) {
            EXPECT_EQ(p->wu.routine_no[2], r.state) << row;
            if (r.state != r.parry) {
                EXPECT_EQ(p->wu.cg_type, 0) << row;
            }
        } else {
            EXPECT_EQ(p->current_attack, 0x10) << row;
        }
    }
}

// Phase 4 with group 2 is the only combination here that has an input stage: the same end mark in
// phase 3 or in group 3 changes nothing. The postures 31 and 32 again form the border between
// standing and crouching recovery.
TEST_F(InputStage, ThrowEndsInRecoveryOrStandByPattern) {
    // Throwing states (group 2) from their second step; being thrown (group 3)
    // and a fighter outside the fight phase have no input stage.
    enum { LV_DOWN = 2 };
    const struct {
        s16 phase, group, step;
        u8 mark;
        s16 pat_status;
        u16 sw;
        s16 group_after, state_after;
    } rows[] = {
        {4, 2, 1, 64, 4, 0, 0, 36},      {4, 2, 1, 64, 31, 0, 0, 36},  {4, 2, 1, 64, 32, LV_DOWN, 0, 37},
        {4, 2, 2, 255, 4, 0, 0, 1},      {4, 2, 1, 255, 40, LV_DOWN, 0, 9},
        {4, 2, 0, 255, 4, 0, 2, 3},      // its first step waits
        {4, 2, 1, 7, 4, 0, 2, 3},        // other marks wait
        {4, 2, 1, 64, 4, 0x10, 4, -1},   // the recovery acts as a stand
        {4, 3, 1, 255, 4, 0, 3, 3},      {3, 2, 1, 255, 4, 0, 2, 3},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[0] = r.phase;
        p->wu.routine_no[1] = r.group;
        p->wu.routine_no[2] = 3;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_type = r.mark;
        p->wu.pat_status = (u8)r.pat_status;
        cp->sw_now = cp->sw_new = r.sw;
        check_lever_data(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->wu.routine_no[1], r.group_after) << row;
        if (r.state_after >= 0) {
            EXPECT_EQ(p->wu.routine_no[2], r.state_after) << row;
            // A state that was handed over has used up its mark, while a throw that waits must
            // keep it for its own movement code.
            EXPECT_EQ(p->wu.cg_type, r.group_after == 0 ? 0 : r.mark) << row;
        } else {
            EXPECT_EQ(p->current_attack, 0x10) << row;
        }
    }
    // The throw's damage states (32-35) hand over the same way.
    for (s16 state : {32, 35}) {
        SetUp();
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = state;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = 64;
        p->wu.pat_status = 40;
        cp->sw_now = cp->sw_new = LV_DOWN;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], 0) << state;
        EXPECT_EQ(p->wu.routine_no[2], 37) << state;
    }
}

TEST_F(InputStage, CollapseRevivesByTheSuperArtOrLies) {
    // Damage state 0 at its step 2: a reviving super art clears the stun and
    // starts; without one the collapse goes on to step 3. Other steps wait.
    const struct {
        s16 step;
        u8 gauge_type;
        s8 ok;
        u32 ng;
        bool revived;
        s16 step_after;
    } rows[] = {
        {2, 3, 1, 0, true, 0},           {2, 3, 1, 0x3FFFFFFF, true, 0}, {2, 3, 1, 0x40000000, false, 3},
        {2, 2, 1, 0, false, 3},          {2, 3, 0, 0, false, 3},         {1, 3, 1, 0, false, 1},
        {3, 3, 1, 0, false, 3},
    };
    // The reviving art needs gauge type 3, ok 1 and step 2. The option value 0x3FFFFFFF sets every
    // bit below 0x40000000 and still lets it start, so only the ground-art bar itself stops the
    // revival and sends the collapse on to step 3.
    for (const auto &r : rows) {
        SetUp();
        ready_art(20);
        p->sa->gauge_type = r.gauge_type;
        p->sa->ok = r.ok;
        p->spmv_ng_flag = r.ng;
        // The fighter starts out stunned. Only a revival clears the flag; a collapse that goes on
        // or waits keeps it.
        p->py->flag = 1;
        p->resurrection_resv = 1;  // the settle reserved it at the knock-out
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 0;
        p->wu.routine_no[3] = r.step;
        check_lever_data(p);
        const int row = (int)(&r - rows);
        if (r.revived) {
            EXPECT_EQ(started(), 16) << row;
            EXPECT_EQ(p->py->flag, 0) << row;
            EXPECT_EQ(p->sa->ok, -1) << row;
        } else {
            EXPECT_EQ(p->wu.routine_no[1], 1) << row;
            EXPECT_EQ(p->wu.routine_no[2], 0) << row;
            EXPECT_EQ(p->wu.routine_no[3], r.step_after) << row;
            EXPECT_EQ(p->py->flag, 1) << row;
        }
    }
}

TEST_F(InputStage, CancelBitsOfTheFrameAndTheirNarrowingAfterAHit) {
    // What each cancel bit of the frame offers from an attack, with the hit
    // connected or not, and how the side's option bits 0x40 (no art or
    // special cancel of a normal) and 0x80 (no art cancel of a special) and
    // the kind of move narrow the art and special bits. The frame's own 0x80
    // only qualifies its target combo: it narrows nothing. `state` -1:
    // nothing starts and the attack keeps `cancel_after`.
    enum { ART = 1, SPECIAL = 2, FULL2 = 4, DASH = 8, HIGH_JUMP = 16, FULL1 = 32 };
    // The bits of cg_cancel in these rows are 0x40 art, 0x20 special, 0x10 rapid repeat, 0x04
    // another normal, 0x02 dash and 0x01 high jump. Art, special, dash and high jump need a hit
    // first; the repeat and the other normal do not.
    const struct {
        const char *what;
        s8 hit;
        u8 cancel;
        u32 ng2;
        // Kind 7 is still a normal and 8 is the first kind treated as a special, so the rows sit
        // on both sides of that border. Option 0x40 takes 0x60 away from a normal, turning 0x64
        // into 0x04; option 0x80 takes only 0x40 from a special, turning 0xC0 into 0x80.
        u8 kind;
        s16 fighter, attack;
        int ready;
        u16 sw, current;
        u32 ng;
        s16 group, state;
        u8 cancel_after;
    } rows[] = {
        {"art before a hit", 0, 0x40, 0, 0, 0, 0, ART, 0x10, 0, 0, 4, -1, 0x40},
        {"art after a hit", 1, 0x40, 0, 0, 0, 0, ART, 0x10, 0, 0, 4, 16, 0},
        {"special before a hit", 0, 0x20, 0, 0, 0, 0, SPECIAL, 0x10, 0, 0, 4, -1, 0x20},
        {"special after a hit", 1, 0x20, 0, 0, 0, 0, SPECIAL, 0x10, 0, 0, 4, 16, 0},
        {"the art bit offers no special", 1, 0x40, 0, 0, 0, 0, SPECIAL, 0x10, 0, 0, 4, -1, 0x40},
        {"option: a normal's art and special bits dropped", 1, 0x60, 0x40, 7, 0, 0, ART | SPECIAL, 0x10, 0, 0, 4, -1,
         0},
        {"option: a normal still cancels into a normal", 1, 0x64, 0x40, 0, 0, 0, ART, 0x10, 0x20, 0, 4, 0, 0},
        {"options 0x40 and 0x80: a special's art bit dropped", 1, 0x40, 0xC0, 8, 0, 0, ART, 0x10, 0, 0, 4, -1, 0},
        {"options 0x40 and 0x80: the frame's 0x80 stays", 1, 0xC0, 0xC0, 8, 0, 0, ART, 0x10, 0, 0, 4, -1, 0x80},
        {"option 0x40: a special's art bit kept", 1, 0x40, 0x40, 8, 0, 0, ART, 0x10, 0, 0, 4, 16, 0},
        {"option 0x40: a special's art bit kept though its frame has 0x80", 1, 0xC0, 0x40, 8, 0, 0, ART, 0x10, 0, 0,
         4, 16, 0},
        {"option 0x40: a special's special bit kept", 1, 0xA0, 0x40, 8, 0, 0, SPECIAL, 0x10, 0, 0, 4, 16, 0},
        {"option 0x80: a special's art bit dropped", 1, 0xC0, 0x80, 8, 0, 0, ART, 0x10, 0, 0, 4, -1, 0x80},
        {"option 0x80: a special's special bit kept", 1, 0x60, 0x80, 8, 0, 0, SPECIAL, 0x10, 0, 0, 4, 16, 0},
        {"option 0x80: a normal's art bit kept", 1, 0xC0, 0x80, 7, 0, 0, ART, 0x10, 0, 0, 4, 16, 0},
        {"no option: a special's art bit kept though its frame has 0x80", 1, 0xC0, 0, 8, 0, 0, ART, 0x10, 0, 0, 4, 16,
         0},
        {"default options: a special's art bit kept though its frame has 0x80", 1, 0xC0, 0x03FF002E, 8, 0, 0, ART,
         0x10, 0, 0, 4, 16, 0},
        {"no option: a special's art bit kept without 0x80", 1, 0x40, 0, 8, 0, 0, ART, 0x10, 0, 0, 4, 16, 0},
        {"fighter 7's attack 25 keeps a normal's art bit", 1, 0x40, 0x40, 0, 7, 25, ART, 0x10, 0, 0, 4, 16, 0},
        {"fighter 18's attack 17 keeps a normal's art bit", 1, 0x40, 0x40, 0, 18, 17, ART, 0x10, 0, 0, 4, 16, 0},
        {"fighter 7's attack 17 does not", 1, 0x40, 0x40, 0, 7, 17, ART, 0x10, 0, 0, 4, -1, 0},
        {"fighter 18's attack 25 does not", 1, 0x40, 0x40, 0, 18, 25, ART, 0x10, 0, 0, 4, -1, 0},
        {"fighter 7's attack 25 drops a special's art bit under option 0x80", 1, 0xC0, 0xC0, 8, 7, 25, ART, 0x10, 0,
         0, 4, -1, 0x80},
        {"fighter 18's attack 17 keeps a special's art bit without option 0x80", 1, 0xC0, 0x40, 8, 18, 17, ART, 0x10,
         0, 0, 4, 16, 0},
        {"first full-gauge move", 1, 0x40, 0, 0, 0, 0, FULL1, 0x40, 0, 0, 4, 18, 0},
        {"second full-gauge move", 1, 0x40, 0, 0, 0, 0, FULL2, 0x40, 0, 0, 4, 18, 0},
        {"fighter 14 has no second full-gauge cancel", 1, 0x40, 0, 0, 14, 0, FULL2, 0x40, 0, 0, 4, -1, 0x40},
        {"another normal", 0, 0x04, 0, 0, 0, 0, 0, 0x20, 0x10, 0, 4, 0, 0},
        {"the same normal again", 0, 0x04, 0, 0, 0, 0, 0, 0x10, 0x10, 0, 4, -1, 0x04},
        {"a repeat refused by another button gives way to that normal", 0, 0x14, 0, 0, 0, 0, 0, 0x20, 0x10, 0, 4, 0,
         0},
        {"a normal refused without a button gives way to the dash", 1, 0x06, 0, 0, 0, 0, DASH, 0, 0x10, 0, 0, 5, 0},
        {"dash before a hit", 0, 0x02, 0, 0, 0, 0, DASH, 0, 0, 0, 4, -1, 0x02},
        {"dash after a hit", 1, 0x02, 0, 0, 0, 0, DASH, 0, 0, 0, 0, 5, 0},
        {"high jump before a hit", 0, 0x01, 0, 0, 0, 0, HIGH_JUMP, 1, 0, 0, 4, -1, 0x01},
        {"high jump after a hit", 1, 0x01, 0, 0, 0, 0, HIGH_JUMP, 1, 0, 0, 0, 17, 0},
        {"high jump barred by the option word", 1, 0x01, 0, 0, 0, 0, HIGH_JUMP, 1, 0, 0x400000, 4, -1, 0x01},
    };
    for (const auto &r : rows) {
        SetUp();
        p->player_number = r.fighter;
        p->wu.routine_no[1] = 4;
        p->wu.routine_no[2] = r.attack;
        p->wu.routine_no[3] = 1;
        p->wu.meoshi_hit_flag = r.hit;
        p->wu.cg_cancel = r.cancel;
        p->wu.kind_of_waza = r.kind;
        p->spmv_ng_flag = r.ng;
        p->spmv_ng_flag2 = r.ng2;
        // The 0x04 bit offers a normal other than the current one. With light punch as the current
        // attack, medium punch (0x20) goes through and a second light punch (0x10) does not.
        p->current_attack = r.current;
        p->high_jump_flag = 0;
        if (r.ready & ART) ready_art(20);
        if (r.ready & SPECIAL) ready(28);
        if (r.ready & (FULL1 | FULL2)) {
            ready(21);
            p->sa->mp = 1;
            (r.ready & FULL1 ? p->sa->exsa_g_ix : p->sa->exs2_g_ix) = 21;
        }
        // Slot 0 is the dash command and slot 2 the high jump. They need only a complete command,
        // with no button, so the flag is set without a call to ready().
        if (r.ready & DASH) cp->waza_flag[0] = 5;
        if (r.ready & HIGH_JUMP) cp->waza_flag[2] = 5;
        cp->sw_now = cp->sw_new = r.sw;
        const s32 acted = check_cg_cancel_data(p);
        EXPECT_EQ(acted, r.state >= 0 ? 1 : 0) << r.what;
        EXPECT_EQ(p->wu.routine_no[1], r.group) << r.what;
        if (r.state >= 0) {
            EXPECT_EQ(p->wu.routine_no[2], r.state) << r.what;
            // Routine 0 is the same before and after a cancel into another normal, so the button
            // stored in current_attack is what proves the change.
            if (r.group == 4 && r.state == 0) {
                EXPECT_EQ(p->current_attack, r.sw) << r.what;
            }
            EXPECT_EQ(p->high_jump_flag, r.state == 17 ? 1 : 0) << r.what;
        } else {
            EXPECT_EQ(p->wu.routine_no[2], r.attack) << r.what;
            // A refusal may still narrow the frame: the bits an option removes are gone for good
            // even though no move started. cancel_after holds what must be left.
            EXPECT_EQ(p->wu.cg_cancel, r.cancel_after) << r.what;
        }
    }
    // The special bit also offers the taunt, after a hit only.
    for (s8 hit : {0, 1}) {
        SetUp();
        p->wu.routine_no[1] = 4;
        p->wu.routine_no[2] = 0;
        p->wu.meoshi_hit_flag = hit;
        p->wu.cg_cancel = 0x20;
        cp->ca36 = 1;
        EXPECT_EQ(check_cg_cancel_data(p), hit) << (int)hit;
        EXPECT_EQ(p->wu.routine_no[2], hit ? asstbl->lv_E010[0].r_no : 0) << (int)hit;
    }
    // The rapid-fire bit repeats the attack by the same button, hit or not.
    for (s8 hit : {0, 1}) {
        SetUp();
        p->wu.routine_no[1] = 4;
        p->wu.routine_no[2] = 0;
        p->wu.meoshi_hit_flag = hit;
        p->wu.cg_cancel = 0x10;
        // The posture is read from the game's own table so that it fits the neutral lever. With
        // any other value the repeat would be refused for its posture and the test would say
        // nothing about the cancel bit.
        p->wu.pat_status = renda_status_table[0];
        p->current_attack = 0x10;
        cp->sw_now = cp->sw_new = 0x10;
        EXPECT_EQ(check_cg_cancel_data(p), 1) << (int)hit;
        EXPECT_EQ(p->caution_flag, 1) << (int)hit;
        EXPECT_EQ(p->wu.routine_no[2], 0) << (int)hit;
    }
}

TEST_F(InputStage, LaterNormalStatesEndIntoStandOrCrouch) {
    // The throw escapes (47-50), the car-stage falls (55-58), the crouch
    // down, the crouching recovery and turn, and the jump start at its first
    // step: from which step each hands its mark to the landing table, and
    // what the recoveries then check. `group` 4: an attack started.
    enum { LV_UP = 1, LV_DOWN = 2 };
    const struct {
        // Each state waits up to a step of its own before it reads its mark: 47 from step 4, 57
        // from step 3, 55 from step 2 and 48 from step 1. Where a row sits one step too early, the
        // state stays although the end mark 255 is set.
        s16 state, step;
        u8 mark;
        s16 pat_status;
        u16 sw;
        s16 group, state_after;
    } rows[] = {
        {47, 3, 255, 4, 0, 0, 47},      {47, 4, 255, 4, 0, 0, 1},       {47, 4, 64, 4, 0, 0, 36},
        {48, 1, 255, 4, 0, 0, 1},       {49, 1, 255, 40, LV_DOWN, 0, 9}, {50, 1, 64, 20, 0, 0, 38},
        {55, 1, 255, 4, 0, 0, 55},      {55, 2, 255, 4, 0, 0, 1},       {56, 2, 64, 4, 0, 0, 36},
        {58, 3, 255, 40, LV_DOWN, 0, 9}, {57, 2, 255, 4, 0, 0, 57},     {57, 3, 255, 4, 0, 0, 1},
        {8, 1, 64, 40, LV_DOWN, 0, 37}, {8, 1, 64, 40, 0, 0, 7},        // the check of 9: stand up
        {8, 1, 255, 40, LV_DOWN, 0, 9}, {37, 1, 0, 40, LV_DOWN, 0, 37}, {37, 1, 255, 40, LV_DOWN, 0, 9},
        {37, 1, 0, 40, LV_DOWN | 0x10, 4, 0},                           // the crouch list attacks
        {10, 1, 0, 40, LV_DOWN | 0x10, 4, 0}, {10, 1, 0, 40, 0, 0, 7},  {10, 1, 255, 40, LV_DOWN, 0, 9},
        {16, 0, 255, 4, LV_UP, 0, 16},  {16, 1, 255, 4, LV_UP, 0, 22},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_type = r.mark;
        p->wu.pat_status = (u8)r.pat_status;
        // A straight jump is asked for, so the jump start, state 16, ends in 22. At step 0 the
        // same end mark is ignored and the state remains 16.
        p->jpdir = 0;
        cp->sw_now = cp->sw_new = r.sw;
        check_lever_data(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << row;
        EXPECT_EQ(p->wu.routine_no[2], r.state_after) << row;
        if (r.group == 0 && r.state_after != r.state) {
            EXPECT_EQ(p->wu.cg_type, 0) << row;
        }
        if (r.group == 4) {
            EXPECT_EQ(p->current_attack, 0x10) << row;
        }
    }
}

TEST_F(InputStage, HighJumpStartOffersArtsAlwaysAndSpecialsByItsFlag) {
    // From its second step, before it ends: full-gauge moves and arts; a
    // special move or the taunt only without the high-jump flag, or with
    // the option bit 0x800000.
    enum { ART = 1, SPECIAL = 2, TAUNT = 4, FULL1 = 8, FULL2 = 16 };
    const struct {
        s16 step;
        int ready;
        s8 high_jump_flag;
        u32 ng;
        // For the taunt the state in the table only says that something starts. The routine
        // expected in that case is taken from lv_E010 further down.
        s16 state;  // -1: stays in the high-jump start
    } rows[] = {
        {1, ART, 1, 0, 16},       {1, SPECIAL, 0, 0, 16},      {1, SPECIAL, 1, 0, -1},
        {1, SPECIAL, 1, 0x800000, 16}, {1, TAUNT, 0, 0, 0},    {1, TAUNT, 1, 0, -1},
        {0, ART, 0, 0, -1},       // its first step checks nothing
        {1, FULL1, 1, 0, 16},     {1, FULL2, 1, 0, 16},
    };
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = 17;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_type = 0;
        p->high_jump_flag = r.high_jump_flag;
        p->spmv_ng_flag = r.ng;
        if (r.ready & ART) ready_art(20);
        if (r.ready & SPECIAL) ready(28);
        if (r.ready & TAUNT) cp->ca36 = 1;
        if (r.ready & (FULL1 | FULL2)) {
            ready(21);
            p->sa->mp = 1;
            (r.ready & FULL1 ? p->sa->exsa_g_ix : p->sa->exs2_g_ix) = 21;
        }
        // The taunt goes by ca36 alone, so the switch words stay empty for it. A light punch there
        // would not be a clean test, as other moves could answer it.
        cp->sw_now = cp->sw_new = r.ready & TAUNT ? 0 : 0x10;
        check_lever_data(p);
        const int row = (int)(&r - rows);
        if (r.state < 0) {
            EXPECT_EQ(p->wu.routine_no[1], 0) << row;
            EXPECT_EQ(p->wu.routine_no[2], 17) << row;
        } else {
            EXPECT_EQ(started(), r.ready & TAUNT ? asstbl->lv_E010[0].r_no : r.state) << row;
        }
    }
}

TEST_F(InputStage, KnockBackEndsByStunVitalityAndArt) {
    // The knock-backs (14, 15, 18-23, 26-31) and the hit reactions (1-7,
    // 12, 13, 16) at their recovery mark and end.
    const struct {
        // A stunned fighter goes to state 19 from either mark. Without stun the recovery mark
        // leads to state 36, and the end depends on vitality and the knock-out flag: another
        // reaction, the knock-out state 16, the collapse 0, or the reviving art.
        const char *what;
        s16 state;
        u8 mark;
        s8 stunned, dead;
        s16 vital;
        bool art;
        s16 group, state_after;
        s16 height;
    } rows[] = {
        {"recovery mark, stunned", 14, 64, 1, 0, 10, false, 1, 19, 0},
        {"recovery mark", 21, 64, 0, 0, 10, false, 0, 36, 0},
        {"end, knocked out, reviving art", 21, 255, 0, 1, -1, true, 4, 16, 0},
        {"end, knocked out", 29, 255, 0, 1, -1, false, 1, 16, 0},
        {"end, knocked out, the reviving art has no air slot", 21, 255, 0, 1, -1, true, 1, 16, 40},
        {"end, knocked out but the art needs negative vitality", 29, 255, 0, 1, 0, true, 1, 16, 0},
        {"end", 15, 255, 0, 0, 10, false, 1, 1, 0},
        {"plain frame", 14, 0, 1, 0, 10, false, 1, 14, 0},
        {"reaction at its mark, stunned", 3, 64, 1, 0, 10, false, 1, 19, 0},
        {"reaction at its end, stunned", 13, 255, 1, 0, 10, false, 1, 19, 0},
        {"reaction at its end, vitality gone: collapse", 2, 255, 0, 0, -1, false, 1, 0, 0},
        {"standing reaction on a plain frame", 9, 0, 0, 0, 10, false, 1, 9, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        if (r.art) {
            ready_art(20);
            // The same three conditions as for the collapse: gauge type 3, a ready art and the
            // reservation. Even so two rows are refused, one in the air because ready_art set only
            // a ground slot, and one at vitality 0 because the revival asks for a negative value.
            p->sa->gauge_type = 3;
            p->resurrection_resv = 1;  // the settle reserved it at the knock-out
        }
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = r.mark;
        p->wu.pat_status = 4;
        p->wu.vital_new = r.vital;
        p->wu.xyz[1].disp.pos = r.height;
        p->py->flag = r.stunned;
        p->dead_flag = r.dead;
        p->tsukamarenai_flag = 0;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << r.what;
        EXPECT_EQ(p->wu.routine_no[2], r.state_after) << r.what;
        if (r.group == 1 && r.state_after != r.state) {
            // Reactions entered here start at step 0, but the collapse begins at step 1.
            EXPECT_EQ(p->wu.routine_no[3], r.state_after == 0 ? 1 : 0) << r.what;
        }
        // The protection against throws comes only with the return to group 0. A fighter that
        // stays in the damage group, or rises by its art, does not get it from this call.
        EXPECT_EQ(p->tsukamarenai_flag, r.group == 0 ? 7 : 0) << r.what;
    }
}

TEST_F(InputStage, NegativeVitalityCollapsesWhereTheListChecksIt) {
    // The stand, the crouch and the recoveries check the collapse before any
    // move; the walks, the turn, the stand-up and the guards do not.
    enum { LV_DOWN = 2 };
    const struct {
        // Every row presses light punch with vitality at -1. States that check the collapse go
        // down, and the others start the punch, which shows that the negative value by itself does
        // not stop an attack.
        s16 state;
        u16 sw;
        bool collapses;
    } rows[] = {{1, 0x10, true}, {36, 0x10, true}, {9, LV_DOWN | 0x10, true}, {37, LV_DOWN | 0x10, true},
                {3, 0x10, false}, {2, 0x10, false}, {7, 0x10, false}, {27, 0x10, false}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = 0;
        p->wu.pat_status = r.sw & LV_DOWN ? 40 : 4;
        p->wu.vital_new = -1;
        cp->sw_now = cp->sw_new = r.sw;
        // Direction 1 keeps the walk in state 3 going, so that row is not decided by the walk
        // being given up.
        cp->lever_dir = 1;
        check_lever_data(p);
        if (r.collapses) {
            EXPECT_EQ(p->wu.routine_no[1], 1) << r.state;
            EXPECT_EQ(p->wu.routine_no[2], 0) << r.state;
            EXPECT_EQ(p->wu.routine_no[3], 1) << r.state;
        } else {
            EXPECT_EQ(started(), 0) << r.state;
            EXPECT_EQ(p->current_attack, 0x10) << r.state;
        }
    }
}

TEST_F(InputStage, GuardGivenBackOnTheMarkedFrames) {
    // The jump, dash and attack states give the guard back on the frames the
    // landing table acts on, and answer the frame's type.
    for (u8 t : {0, 1, 2, 3, 4, 5, 7, 8, 63, 64, 65, 254, 255}) {
        SetUp();
        p->guard_flag = 3;
        p->wu.cg_type = t;
        EXPECT_EQ(jumping_guard_type_check(p), t) << (int)t;
        const bool marked = t == 2 || t == 3 || t == 7 || t == 64 || t == 255;
        EXPECT_EQ(p->guard_flag, marked ? 0 : 3) << (int)t;
    }
}

TEST_F(InputStage, AttackStepsBeforeAndAfterTheCancelBits) {
    // An attack at its first step (begun during hit stop) examines only the
    // cancel bits; from its second step a jump attack may wall-jump, and the
    // landing table runs only on the ground or on the car's roof.
    enum { ART = 1, SPECIAL = 2, FULL1 = 4 };
    const struct {
        const char *what;
        s16 attack, step;
        u8 cancel, mark;
        s8 hit;
        int ready;
        s16 height;
        s8 on_car;
        s16 group, state;
    } rows[] = {
        {"first step: an art by the cancel bits", 0, 0, 0x40, 0, 1, ART, 0, 0, 4, 16},
        {"first step: no cancel window", 0, 0, 0, 0, 0, SPECIAL, 0, 0, 4, 0},
        {"first step: no any-time full-gauge move", 0, 0, 0, 0, 0, FULL1, 0, 0, 4, 0},
        {"first step: no landing table", 0, 0, 0, 255, 0, 0, 0, 0, 4, 0},
        {"jump attack by the wall", 3, 1, 0, 0, 0, 0, 40, 0, 0, 52},
        {"another attack by the wall", 4, 1, 0, 0, 0, 0, 40, 0, 4, 4},
        {"ended on the car's roof", 4, 1, 0, 255, 0, 0, 40, 1, 0, 1},
        {"ended in the air", 4, 1, 0, 255, 0, 0, 40, 0, 4, 4},
    };
    for (const auto &r : rows) {
        SetUp();
        // The car stage is set in every row, so the two rows with the end mark at height 40 differ
        // only in on_car: standing on the roof lands in the stand, while in the air the mark is
        // left to the attack.
        Bonus_Game_Flag = 20;
        p->wu.routine_no[1] = 4;
        p->wu.routine_no[2] = r.attack;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_cancel = r.cancel;
        p->wu.cg_type = r.mark;
        p->wu.meoshi_hit_flag = r.hit;
        p->wu.xyz[1].disp.pos = r.height;
        p->bs2_on_car = r.on_car;
        p->bs2_area_car = 1;  // footing kept
        // A first step must not touch this timer. The row where nothing happens checks that it is
        // still 2, whereas from the second step on the window would be counted down.
        p->cancel_timer = 2;
        // By the wall on the left, the lever pointing away from it.
        p->wu.pat_status = 20;
        // Contact with the wall is set for every row, not only for the jump attack. The row with
        // attack 4 in the same position therefore shows that the wall jump, state 52, belongs to
        // attack 3 alone.
        p->micchaku_wall_time = 3;
        p->micchaku_flag = 1;
        cp->sw_lvbt = 4;
        cp->lever_dir = 0;
        if (r.ready & ART) ready_art(20);
        if (r.ready & SPECIAL) ready(28);
        if (r.ready & FULL1) {
            ready(21, 3 | 0x100);
            p->sa->mp = 1;
            p->sa->exsa_g_ix = 21;
        }
        if (r.ready) cp->sw_now = cp->sw_new = 0x10;
        check_lever_data(p);
        EXPECT_EQ(p->wu.routine_no[1], r.group) << r.what;
        EXPECT_EQ(p->wu.routine_no[2], r.state) << r.what;
        if (r.step == 0 && r.group == 4 && r.state == 0) {
            EXPECT_EQ(p->cancel_timer, 2) << r.what;
        }
    }
    Bonus_Game_Flag = 0;
}

TEST_F(InputStage, CarRoofFootingLostBeforeAnyMove) {
    // On the car stage a fighter standing on the roof that loses its footing
    // falls (54 from the lists with car footing, 55 from dashes and attacks)
    // before anything pressed on that frame.
    const struct {
        s16 group, state, step;
        s8 area;
        s16 group_after, state_after;
    } rows[] = {
        {0, 1, 1, 0, 0, 54},  {0, 27, 1, 0, 0, 54}, {0, 5, 1, 0, 0, 55}, {4, 0, 1, 0, 0, 55},
        {0, 1, 1, 1, 4, 0},   {4, 0, 0, 0, 4, 0},   // the roof still under it; an attack's first step
    };
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = 20;
        p->wu.routine_no[1] = r.group;
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = r.step;
        p->wu.cg_type = 0;
        p->wu.xyz[1].disp.pos = 40;
        p->bs2_on_car = 1;
        p->bs2_area_car = r.area;
        cp->sw_now = cp->sw_new = 0x10;
        check_lever_data(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->wu.routine_no[1], r.group_after) << row;
        EXPECT_EQ(p->wu.routine_no[2], r.state_after) << row;
    }
    Bonus_Game_Flag = 0;
}

TEST_F(InputStage, WallAndAirJumpsOfferFullGaugeMovesArtsAndSpecialsOnly) {
    enum { ART = 1, FULL1 = 2, FULL2 = 4, NORMAL = 8, SPECIAL = 16 };
    const struct {
        s16 state;
        int ready;
        bool starts;
    } rows[] = {{52, ART, true}, {53, ART, true}, {53, FULL1, true}, {52, FULL2, true}, {53, SPECIAL, true},
                {52, NORMAL, false}, {53, NORMAL, false}};
    for (const auto &r : rows) {
        SetUp();
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = 1;
        p->wu.cg_type = 0;
        p->wu.xyz[1].disp.pos = 40;
        p->wu.pat_status = 20;
        if (r.ready & ART) {
            // ready() is used instead of ready_art(), which would enter the slot as a ground art.
            // Slot 38 is the first air art slot and goes into nmsa_a_ix.
            ready(38);
            p->sa->ok = 1;
            p->sa->nmsa_a_ix = 38;
        }
        if (r.ready & SPECIAL) ready(46);
        if (r.ready & (FULL1 | FULL2)) {
            ready(38);
            p->sa->mp = 1;
            (r.ready & FULL1 ? p->sa->exsa_a_ix : p->sa->exs2_a_ix) = 38;
        }
        // The same light punch is pressed in every row, and in the NORMAL rows nothing else is
        // ready. There the wall jump 52 and the air jump 53 must go on undisturbed, while the last
        // case shows that the press is good enough in jump 22.
        cp->sw_now = cp->sw_new = 0x10;
        check_lever_data(p);
        const int row = (int)(&r - rows);
        if (r.starts) {
            EXPECT_EQ(started(), 16) << row;
        } else {
            EXPECT_EQ(p->wu.routine_no[1], 0) << row;
            EXPECT_EQ(p->wu.routine_no[2], r.state) << row;
        }
    }
    // The air's normal attack, refused above, starts from a plain jump.
    SetUp();
    p->wu.routine_no[2] = 22;
    p->wu.routine_no[3] = 1;
    p->wu.xyz[1].disp.pos = 40;
    p->wu.pat_status = 20;
    cp->sw_now = cp->sw_new = 0x10;
    check_lever_data(p);
    EXPECT_EQ(started(), 3);
    p->wu.xyz[1].disp.pos = 0;
}

} // namespace
