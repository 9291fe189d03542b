// Win and lose scenes: the pose chosen over fighter, settle type, match form,
// random number, stage, country, lever, perfect round and special finish;
// the scripted win movements; the screen clamp.
#include <gtest/gtest.h>

#include <functional>

#include "Game.h"
#include "Entry.h"
#include "LOSE_PL.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PLCNT2.h"
#include "bg.h"
#include "effl7.h"
#include "ks_input.h"
#include "ks_system.h"
#include "sel_pl.h"
#include "win_fakes.h"
#include "win_pl.h"

namespace {

PLW *const me = &plw[0];
PLW *const em = &plw[1];

struct Pick {
    const char *name;
    s16 fighter;
    bool long_form;
    s16 r;
    std::function<void()> setup;
    std::vector<std::string> calls;  // calls of the first frame, the clamp left out
    s16 variant;
};

std::vector<std::string> first_frame(s16 fighter, bool long_form, s16 r, const std::function<void()> &setup,
                                     void (*scene)(PLW *)) {
    win_reset();
    me->player_number = fighter;
    My_char[0] = (u8)fighter;
    if (long_form) Round_num = 4;
    wf_random = {r};
    if (setup) setup();
    scene(me);
    std::vector<std::string> out;
    for (const std::string &s : wf_calls)
        if (s.rfind("clamp", 0) != 0) out.push_back(s);
    return out;
}

TEST(WinScenes, PoseChoice) {
    using V = std::vector<std::string>;
    const Pick cases[] = {
        {"plain", 1, false, 5, nullptr, V{"pose 9 37"}, 0},
        {"9 short jump", 9, false, 4, nullptr, V{"pose 9 36"}, 2},
        {"9 special finish", 9, true, 4, [] { Round_Result = 0x0800; }, V{"pose 9 42"}, 3},
        {"9 own stage", 9, true, 4, [] { bg_w.stage = 9; }, V{"pose 9 41"}, 1},
        {"9 long", 9, true, 1, nullptr, V{"pose 9 39"}, 0},
        {"4 short", 4, false, 5, nullptr, V{"pose 9 32"}, 0},
        {"4 high stage", 4, true, 5, [] { bg_w.bg_index = 2; }, V{"pose 9 37"}, 0},
        {"4 low stage odd", 4, true, 3, nullptr, V{"pose 9 32"}, 0},
        {"4 low stage even", 4, true, 2, nullptr, V{"pose 9 38"}, 0},
        {"4 stage 18", 4, true, 2, [] { bg_w.bg_index = 18; }, V{"pose 9 38"}, 0},
        {"4 stage 19", 4, true, 3, [] { bg_w.bg_index = 19; }, V{"pose 9 32"}, 0},
        {"7 short", 7, false, 0, nullptr, V{"pose 9 42"}, 0},
        {"7 own stage", 7, true, 0, [] { bg_w.stage = 7; }, V{"pose 9 43"}, 0},
        {"7 vanishing", 7, true, 2, nullptr, V{"pose 9 41"}, 1},
        {"8 standing odd", 8, false, 1,
         [] {
             me->wu.cg_ix = 8;
             me->wu.cgd_type = 4;
         },
         V{"pose2 9 33 5 0"}, 0},
        {"8 even", 8, false, 2, nullptr, V{"pose 9 34"}, 0},
        {"8 long", 8, true, 1, nullptr, V{"pose 9 37"}, 0},
        {"12 one win earlier", 12, false, 1, [] { PL_Wins[0] = 2; }, V{"pose 9 36"}, 1},
        {"0 same wins", 0, false, 1, [] { PL_Wins[0] = 2; }, V{"pose 9 33"}, 0},
        {"5 mirror", 5, true, 3, [] { em->player_number = 5; }, V{"pose 9 35"}, 0},
        {"5 object 83", 5, true, 4, nullptr, V{"pose 9 60", "e83"}, 2},
        {"5 object 82", 5, true, 0, nullptr, V{"pose 9 60", "e82"}, 1},
        {"14 special finish", 14, false, 1, [] { Round_Result = 0x0800; }, V{"pose 9 40"}, 0},
        {"14 short", 14, false, 1, nullptr, V{"pose 9 33"}, 0},
        {"14 long", 14, true, 1, nullptr, V{"pose 9 37"}, 0},
        {"0 long", 0, true, 1, nullptr, V{"pose 9 37"}, 0},
        {"5 short", 5, false, 5, nullptr, V{"pose 9 37"}, 0},
        {"6 short", 6, false, 3, nullptr, V{"pose 9 35"}, 0},
        {"6 object L6", 6, true, 0, nullptr, V{"pose 9 32", "eL6 0"}, 0},
        {"6 no object", 6, true, 1, nullptr, V{"pose 9 33"}, 0},
        {"6 object 31", 6, true, 4, nullptr, V{"pose 9 36", "e31"}, 0},
        {"6 object 32", 6, true, 5, nullptr, V{"pose 9 37", "e32"}, 0},
        {"7 long plain", 7, true, 0, nullptr, V{"pose 9 36"}, 0},
        {"8 odd, not standing", 8, false, 1, [] { me->wu.char_index = 5; }, V{"pose 9 33"}, 0},
        {"12 short", 12, false, 1, [] { PL_Wins[0] = 1; }, V{"pose 9 33"}, 0},
        {"13 short", 13, false, 2, nullptr, V{"pose 9 34"}, 0},
        {"15 long, lever down", 15, true, 1, [] { p1sw_0 = 2; }, V{"pose 9 37"}, 0},
        {"17 near, r and 2 clear", 17, true, 0, nullptr, V{}, 2},
        {"6 register pose", 6, true, 7, nullptr, V{"pose 9 32", "eL6 1", "pose 0 0"}, 1},
        {"6 object 30", 6, true, 3, nullptr, V{"pose 9 35", "e30"}, 0},
        {"6 poisoned", 6, true, 3, [] { poison_flag[0] = 1; }, V{"pose 9 35"}, 0},
        {"18 perfect", 18, true, 1, [] { Perfect_Flag = 1; }, V{"pose 9 38", "eL3"}, 1},
        {"18 back jump", 18, true, 0, nullptr, V{"pose 9 36"}, 2},
        {"18 away", 18, true, 2, nullptr, V{"pose 9 38", "eL3"}, 1},
        {"18 plain", 18, true, 1, nullptr, V{"pose 9 37"}, 0},
        {"10 long", 10, true, 1, nullptr, V{"pose 9 33", "eM2 1"}, 0},
        {"15 holding up", 15, true, 1, [] { p1sw_0 = 1; }, V{"pose 9 40"}, 0},
        {"15 short up", 15, false, 1, [] { p1sw_0 = 1; }, V{"pose 9 33"}, 0},
        {"13 long odd", 13, true, 3, nullptr, V{"pose 9 39"}, 0},
        {"13 dash", 13, true, 2, nullptr, V{}, 1},
        {"19 long", 19, true, 2, nullptr, V{"pose 9 40"}, 0},
        {"17 short", 17, false, 1, nullptr, V{"pose 9 33"}, 0},
        {"17 near", 17, true, 3, nullptr, V{}, 1},
        {"17 near, opponent in pose 67", 17, true, 2, [] { em->wu.char_index = 67; }, V{}, 4},
        {"17 far, opponent in pose 67", 17, true, 2,
         [] {
             em->wu.char_index = 67;
             em->wu.xyz[0].disp.pos = 300;
         },
         V{}, 2},
        {"17 far odd", 17, true, 1, [] { em->wu.xyz[0].disp.pos = -300; }, V{}, 1},
        {"judges", 3, true, 1, [] { pcon_rno[0] = 2, pcon_rno[1] = 3; }, V{"pose 9 53"}, 0},
        {"other form", 9, false, 1, [] { My_char[0] = 18; }, V{"pose 9 37"}, 0},
        {"car game cpu", 0, false, 1,
         [] {
             Bonus_Game_Flag = 20;
             me->wu.operator_ = 0;
         },
         V{}, 0},
        {"car game time over", 0, false, 1,
         [] {
             Bonus_Game_Flag = 20;
             Time_Over = 1;
         },
         V{"pose 9 67"}, 0},
        {"car game won", 0, false, 1, [] { Bonus_Game_Flag = 20; }, V{"pose 9 65"}, 0},
        {"bonus fair", 0, false, 1,
         [] {
             Bonus_Game_Flag = 21;
             Bonus_Game_result = 15;
         },
         V{"pose 9 66"}, 0},
        {"bonus best", 0, false, 1,
         [] {
             Bonus_Game_Flag = 21;
             Bonus_Game_ex_result = 20;
         },
         V{"pose 9 65"}, 0},
        {"bonus cpu best", 0, false, 1,
         [] {
             Bonus_Game_Flag = 21;
             Bonus_Game_result = 20;
             me->wu.operator_ = 0;
         },
         V{"pose 9 66"}, 1},
        {"bonus cpu", 0, false, 1,
         [] {
             Bonus_Game_Flag = 21;
             me->wu.operator_ = 0;
         },
         V{"pose 9 52"}, 0},
    };
    for (const Pick &c : cases) {
        EXPECT_EQ(first_frame(c.fighter, c.long_form, c.r, c.setup, win_player), c.calls) << c.name;
        EXPECT_EQ(win_rno[0], c.variant) << c.name;
        EXPECT_EQ(bg_app_stop, 1) << c.name;
    }
}

TEST(WinScenes, ClampAfterEveryFrame) {
    first_frame(1, false, 0, nullptr, win_player);
    EXPECT_EQ(wf_calls.back(), "clamp 16 0");
    EXPECT_EQ(wf_count("clamp 400 1"), 1);
    // Holding up at a long-form win keeps the fighter where it is that frame.
    first_frame(15, true, 0, [] { p1sw_0 = 1; }, win_player);
    EXPECT_EQ(wf_count("clamp"), 0);
    win_player(me);
    EXPECT_EQ(wf_count("clamp"), 2);
    // Bonus games clamp by the side's own limits.
    win_reset();
    Bonus_Game_Flag = 21;
    bs_scrrrl[0] = 1, bs_scrrrl[1] = 2, bs_scrrrl[2] = 700, bs_scrrrl[3] = 300;
    plw[1].player_number = 2;
    My_char[1] = 2;
    win_player(&plw[1]);
    EXPECT_EQ(wf_count("clamp 700 1"), 1);
    EXPECT_EQ(wf_count("clamp 300 0"), 1);
}

// After its first frame no win scene draws another random number (the
// rounds of a replay or a network game stay in step), and a scene without a
// scripted movement only animates the pose it chose: every fighter in both
// forms, and the judged, other-form and bonus forms; phase 9, which the bonus
// game's control writes over a running pose, animates as phase 1 does.
TEST(WinScenes, LaterFramesDrawNoRandomNumberAndKeepThePose) {
    struct Form {
        const char *name;
        std::function<void()> setup;
        bool phase9;
    };
    const Form forms[] = {
        {"short", nullptr, false},
        {"long", [] { Round_num = 4; }, false},
        {"judged", [] { pcon_rno[0] = 2, pcon_rno[1] = 3; }, false},
        {"other form", [] { My_char[0] = 18; }, false},
        {"bonus", [] { Bonus_Game_Flag = 21; }, false},
        {"short, then phase 9", nullptr, true},
        {"long, then phase 9", [] { Round_num = 4; }, true},
    };
    for (const Form &form : forms) {
        for (s16 f = 0; f < 20; f++) {
            SCOPED_TRACE(testing::Message() << form.name << " fighter " << f);
            win_reset();
            me->player_number = f;
            My_char[0] = (u8)f;
            me->wu.xyz[0].disp.pos = 100;
            em->wu.xyz[0].disp.pos = 400;
            if (form.setup) form.setup();
            wf_random = {1, 1, 1, 1, 1, 1};
            win_player(me);
            const size_t left = wf_random.size();
            const bool plain = win_rno[0] == 0;
            const int poses = wf_count("pose");
            if (form.phase9) me->wu.routine_no[3] = 9;
            for (int i = 0; i < 3; i++) win_player(me);
            EXPECT_EQ(wf_random.size(), left);
            if (plain) {
                EXPECT_EQ(wf_count("pose"), poses);
                EXPECT_EQ(wf_count("move"), 3);
            }
        }
    }
}

// Poses that wait for a signal from their animation: fighter 5's object pose
// takes its final pose when register 1 is set, fighter 6's when register 0 is,
// fighter 7's vanishing pose hides the fighter at its end frame; each answers
// once, on the signal's frame and not before, and then only animates.
TEST(WinScenes, PosesAnswerTheirAnimationsSignalOnce) {
    const struct {
        const char *name;
        s16 fighter, r;
        std::function<void()> signal;
        const char *final_pose;  // nullptr: the fighter is hidden instead
    } cases[] = {
        {"5 object 82", 5, 0, [] { me->wu.cmwk[1] = 1; }, "pose 9 32"},
        {"5 object 83", 5, 4, [] { me->wu.cmwk[1] = 1; }, "pose 9 37"},
        {"6 register pose", 6, 7, [] { me->wu.cmwk[0] = 1; }, "pose 9 39"},
        {"7 vanishing", 7, 2, [] { wf_types = {255}; }, nullptr},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        first_frame(c.fighter, true, c.r, [] { me->wu.disp_flag = 1; }, win_player);
        const s16 variant = win_rno[0];
        ASSERT_GT(variant, 0);
        wf_types = {0, 9, 1, 2};
        for (int i = 0; i < 4; i++) win_player(me);
        EXPECT_EQ(win_rno[0], variant) << "no signal yet";
        EXPECT_EQ(me->wu.disp_flag, 1);
        if (c.final_pose) {
            EXPECT_EQ(wf_count(c.final_pose), 0);
        }
        c.signal();
        win_player(me);
        EXPECT_EQ(win_rno[0], 0);
        if (c.final_pose) {
            EXPECT_EQ(wf_count(c.final_pose), 1);
        } else {
            EXPECT_EQ(me->wu.disp_flag, 0);
        }
        me->wu.disp_flag = 1;
        const int moves = wf_count("move");
        for (int i = 0; i < 3; i++) win_player(me);
        EXPECT_EQ(wf_count("move"), moves + 3) << "then it only animates";
        EXPECT_EQ(me->wu.disp_flag, 1);
        if (c.final_pose) {
            EXPECT_EQ(wf_count(c.final_pose), 1) << "once";
        }
    }
}

// Fighter 12's long-form hop and a CPU's hop after the best bonus result:
// 2 pixels a frame forward, 8 up, falling by 0.375 a frame; the frame whose
// move takes the fighter below the floor puts it on the floor and ends the
// animation frame at once; afterwards it stands where it landed.
TEST(WinScenes, HopsForwardAndLandOnTheFloor) {
    const struct {
        const char *name;
        s16 fighter;
        bool long_form;
        s8 rl;
        std::function<void()> setup;
    } cases[] = {
        {"12 long, facing right", 12, true, 1, nullptr},
        {"12 long, facing left", 12, true, 0, nullptr},
        {"bonus cpu best", 0, false, 1,
         [] {
             Bonus_Game_Flag = 21;
             Bonus_Game_result = 20;
             me->wu.operator_ = 0;
         }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        first_frame(c.fighter, c.long_form, 1,
                    [&c] {
                        me->wu.xyz[0].disp.pos = 300;
                        me->wu.rl_flag = c.rl;
                        if (c.setup) c.setup();
                    },
                    win_player);
        ASSERT_EQ(win_rno[0], 1);
        int frames = 0;
        while (win_rno[0] == 1 && frames++ < 100) {
            win_player(me);
            if (win_rno[0] == 1) {
                EXPECT_GE(me->wu.xyz[1].cal, 0) << frames;
            }
        }
        // 8k - 0.1875 k (k - 1) first drops below 0 at k = 44.
        EXPECT_EQ(frames, 44);
        EXPECT_EQ(me->wu.xyz[1].cal, 0);
        EXPECT_EQ(wf_count("z"), 1);
        const s16 landed = (s16)(c.rl ? 300 + 88 : 300 - 88);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, landed);
        for (int i = 0; i < 3; i++) win_player(me);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, landed);
        EXPECT_EQ(me->wu.xyz[1].cal, 0);
    }
}

TEST(WinScenes, FighterNineRisesOnItsStage) {
    first_frame(9, true, 0, [] { bg_w.stage = 9; }, win_player);
    wf_types = {0, 1};
    win_player(me);
    win_player(me);
    EXPECT_EQ(win_rno[1], 1);
    EXPECT_EQ(wf_count("z"), 1);
    // A type-2 frame during the rise is held: the animation stops, the rise goes on.
    wf_types = {0, 2};
    const int moves = wf_count("move");
    int frames = 0;
    while (win_rno[1] == 1 && frames < 200) {
        win_player(me);
        frames++;
        if (win_rno[1] == 1) {
            EXPECT_LT(me->wu.xyz[1].disp.pos, 257);
        }
    }
    EXPECT_GT(frames, 10);
    EXPECT_EQ(wf_count("move"), moves + 2);
    EXPECT_EQ(win_rno[1], 2);
    EXPECT_EQ(win_sp_flag, 2);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 200);
    EXPECT_EQ(wf_count("pose 9 40"), 1);
    // Then it only animates its last pose, up there.
    win_player(me);
    win_player(me);
    EXPECT_EQ(wf_count("move"), moves + 4);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 200);
}

// After its special finish fighter 9 waits for its animation's signal, rises
// a pixel a frame to height 42, answers the signal and strikes pose 43.
TEST(WinScenes, FighterNineRisesAfterItsSpecialFinishOnItsSignal) {
    first_frame(9, true, 4, [] { Round_Result = 0x0800; }, win_player);
    ASSERT_EQ(win_rno[0], 3);
    for (int i = 0; i < 3; i++) win_player(me);
    EXPECT_EQ(win_rno[1], 0);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 0);
    me->wu.cmwk[0] = 1;
    win_player(me);
    EXPECT_EQ(win_rno[1], 1);
    int frames = 0;
    while (win_rno[1] == 1 && frames++ < 100) win_player(me);
    EXPECT_EQ(frames, 42);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 42);
    EXPECT_EQ(me->wu.cmwk[0], 2);
    EXPECT_EQ(wf_count("pose 9 43"), 1);
    EXPECT_EQ(win_rno[1], 2);
    win_player(me);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 42) << "it stays at its height";
    EXPECT_EQ(win_rno[1], 2);
}

// Fighter 9's short jump, facing either way: behind the opponent it leaps
// forward until 320 pixels past its layer's camera x (the shots then removed),
// its animation held while it shows a type-99 frame; it holds 48 frames in its
// pose, and comes back 328 pixels on the other side of that x on the floor,
// walking on forward at 1.5 pixels a frame.
TEST(WinScenes, FighterNineLeapsOffAndComesBackFromTheOtherSide) {
    for (s8 rl : {1, 0}) {
        SCOPED_TRACE(rl);
        const s16 dir = rl ? 1 : -1;
        first_frame(9, false, 4,
                    [] {
                        me->wu.xyz[0].disp.pos = 500;
                        me->wu.my_family = 2;
                        bg_w.bgw[1].wxy[0].disp.pos = 500;
                        bg_w.bgw[0].wxy[0].disp.pos = 100;
                        em->wu.position_z = 40;
                    },
                    win_player);
        ASSERT_EQ(win_rno[0], 2);
        me->wu.rl_flag = rl;
        wf_types = {0, 9};
        win_player(me);
        win_player(me);
        EXPECT_EQ(win_rno[1], 1);
        EXPECT_EQ(me->wu.position_z, 39);
        EXPECT_EQ(me->wu.my_priority, 39);
        wf_types = {0, 99};
        const int moves = wf_count("move");
        int frames = 0;
        s16 before = 0;
        while (win_rno[1] == 1 && frames++ < 200) {
            before = me->wu.xyz[0].disp.pos;
            win_player(me);
        }
        EXPECT_EQ(wf_count("move"), moves + 2) << "held from its type-99 frame";
        EXPECT_LT(dir * (before - 500), 320);
        EXPECT_GE(dir * (me->wu.xyz[0].disp.pos - 500), 320);
        EXPECT_EQ(wf_count("kill 3 13"), 1);
        win_player(me);
        EXPECT_EQ(win_rno[1], 3);
        EXPECT_EQ(wf_count("pose2 9 36 7 0"), 1);
        for (frames = 0; frames < 100 && win_rno[1] == 3; frames++) win_player(me);
        EXPECT_EQ(frames, 48);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, 500 - dir * 328);
        EXPECT_EQ(me->wu.xyz[1].cal, 0);
        const s32 start = me->wu.xyz[0].cal;  // the pixel is set, its fraction kept
        win_player(me);
        win_player(me);
        EXPECT_EQ(me->wu.xyz[0].cal - start, dir * 3 * 65536);
    }
}

TEST(WinScenes, FighterThirteenDashesUpToTheOpponent) {
    const struct {
        s16 distance;
        const char *after;
    } cases[] = {{80, "pose 9 36"}, {-87, "pose 9 36"}, {88, "load 2"}, {200, "load 2"}};
    for (auto c : cases) {
        first_frame(13, true, 2, [] {}, win_player);
        me->wu.xyz[0].disp.pos = 300;
        em->wu.xyz[0].disp.pos = (s16)(300 + c.distance);
        win_player(me);
        win_player(me);
        EXPECT_EQ(wf_count(c.after), 1) << c.distance;
        if (c.distance >= 88) {
            EXPECT_EQ(me->wu.rl_flag, 1);
        }
    }
}

// Fighter 13's dash, facing either way: it turns to the opponent and loads
// motion row 2, waits for its animation's type-1 frame to take the first step,
// flies until it is back on the floor (landing animation), and at the type-64
// frame measures again: still 88 pixels or more away it dashes again, nearer
// it plays to the end of the animation and then strikes pose 36.
TEST(WinScenes, FighterThirteenDashesUntilNearThenPoses) {
    for (s16 dir : {1, -1}) {
        SCOPED_TRACE(dir);
        first_frame(13, true, 2,
                    [dir] {
                        me->wu.xyz[0].disp.pos = 300;
                        me->wu.rl_flag = dir > 0 ? 0 : 1;  // facing away at first
                        em->wu.xyz[0].disp.pos = (s16)(300 + dir * 250);
                    },
                    win_player);
        ASSERT_EQ(win_rno[0], 1);
        for (int dash = 1; dash <= 2; dash++) {
            SCOPED_TRACE(dash);
            const s16 start = me->wu.xyz[0].disp.pos;
            win_player(me);
            EXPECT_EQ(wf_count("load 2"), dash);
            EXPECT_EQ(me->wu.rl_flag, dir > 0 ? 1 : 0) << "turned to the opponent";
            ASSERT_EQ(win_rno[1], 1);
            me->wu.mvxy.a[1].sp = 4 << 16;
            me->wu.mvxy.d[1].sp = -(1 << 16);
            wf_types = {0, 0, 1};
            for (int i = 0; i < 3; i++) win_player(me);
            EXPECT_EQ(win_rno[1], 2);
            EXPECT_EQ(me->wu.xyz[0].disp.pos, start + dir * 3) << "one step, on the type-1 frame";
            int frames = 0;
            while (win_rno[1] == 2 && frames++ < 50) win_player(me);
            // Up 4 with the first step, then 4, 3, ... -5: below the floor on the tenth.
            EXPECT_EQ(frames, 10);
            EXPECT_EQ(me->wu.xyz[1].cal, 0);
            EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);
            EXPECT_EQ(wf_count("cmja"), dash);
            EXPECT_EQ(me->wu.xyz[0].disp.pos, start + dir * 33);
            if (dash == 2) em->wu.xyz[0].disp.pos = (s16)(me->wu.xyz[0].disp.pos + dir * 87);
            wf_types = {0, 0, 64};
            for (int i = 0; i < 3; i++) win_player(me);
            EXPECT_EQ(win_rno[1], dash == 1 ? 0 : 4);
        }
        wf_types = {0, 0, 255};
        for (int i = 0; i < 2; i++) win_player(me);
        EXPECT_EQ(wf_count("pose 9 36"), 0) << "the landing animation plays to its end first";
        win_player(me);
        EXPECT_EQ(win_rno[1], 6);
        EXPECT_EQ(wf_count("pose 9 36"), 1);
        EXPECT_EQ(wf_count("load 2"), 2);
        const s16 at = me->wu.xyz[0].disp.pos;
        const int moves = wf_count("move");
        win_player(me);
        EXPECT_EQ(wf_count("move"), moves + 1) << "then it animates its pose";
        EXPECT_EQ(me->wu.xyz[0].disp.pos, at);
    }
}

// Fighter 18's flight after a perfect round, facing either way: it rises at
// the animation's type-1 frame (7.5 up, slowing by 0.375), and at the type-2
// frame flies 8 pixels a frame forward, sinking, until it is more than
// 192 + 208 pixels from its layer's x; then it stops.
TEST(WinScenes, FighterEighteenRisesThenFliesForwardOffTheScreen) {
    for (s8 rl : {1, 0}) {
        SCOPED_TRACE(rl);
        const s16 x0 = rl ? 300 : -300;
        first_frame(18, true, 1,
                    [rl, x0] {
                        Perfect_Flag = 1;
                        me->wu.rl_flag = rl;
                        me->wu.xyz[0].disp.pos = x0;
                    },
                    win_player);
        ASSERT_EQ(win_rno[0], 1);
        wf_types = {0, 1};
        win_player(me);
        EXPECT_EQ(win_rno[1], 0);
        win_player(me);
        EXPECT_EQ(win_rno[1], 1);
        EXPECT_EQ(me->wu.xyz[1].cal, 0) << "the rise starts on the next frame";
        wf_types = {0, 0, 2};
        for (int i = 0; i < 3; i++) win_player(me);
        EXPECT_EQ(win_rno[1], 2);
        EXPECT_EQ(me->wu.xyz[1].cal, 0x78000 + 0x72000 + 0x6C000);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, x0) << "straight up";
        int frames = 0;
        while (win_rno[1] == 2 && frames++ < 100) win_player(me);
        EXPECT_EQ(frames, 13);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, rl ? 404 : -404);
        const s32 y = me->wu.xyz[1].cal;
        EXPECT_EQ(y, 0x78000 + 0x72000 + 0x6C000 + 13 * 65536) << "-0.5, -0.25, 0, ... 2.5";
        win_player(me);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, rl ? 404 : -404);
        EXPECT_EQ(me->wu.xyz[1].cal, y);
    }
}

// Fighter 17's long-form walks: an opponent behind makes it turn first (the
// turn plays to its end), then it walks at 1.75 pixels a frame until the
// opponent is at most 16 pixels ahead (opponent fighter 0, opposite facings);
// variant 1 keeps its arrival pose, variant 2 then walks off 64 pixels past
// the screen edge and stops.
TEST(WinScenes, FighterSeventeenWalksUpToTheOpponent) {
    const struct {
        s16 r, variant;
        s16 arrival;
        s16 last_sub;
    } cases[] = {{1, 1, 36, 4}, {0, 2, 36, 6}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.variant);
        first_frame(17, true, c.r,
                    [] {
                        me->wu.xyz[0].disp.pos = 100;
                        em->wu.xyz[0].disp.pos = 400;
                        bg_w.bgw[1].wxy[0].disp.pos = 300;
                        bg_w.pos_offset = 192;
                    },
                    win_player);
        ASSERT_EQ(win_rno[0], c.variant);
        wf_types = {0, 0, 255};
        win_player(me);
        EXPECT_EQ(wf_count("pose 9 40"), 1);
        EXPECT_EQ(me->wu.rl_flag, 1);
        EXPECT_EQ(win_rno[1], 1);
        int frames = 0;
        while (win_rno[1] < 4 && frames++ < 400) win_player(me);
        EXPECT_EQ(wf_count("pose 9 41"), 1);
        EXPECT_GE(me->wu.xyz[0].disp.pos, 400 - 16);
        EXPECT_LT(me->wu.xyz[0].disp.pos, 400 - 16 + 2);
        EXPECT_EQ(wf_count("pose 9 " + std::to_string(c.arrival)), 1);
        EXPECT_EQ(me->wu.position_z, em->wu.position_z + 1);
        wf_types = {0, 255};
        for (frames = 0; frames < 400 && win_rno[1] != c.last_sub; frames++) win_player(me);
        EXPECT_EQ(win_rno[1], c.last_sub);
        if (c.last_sub == 6) {
            EXPECT_EQ(wf_count("pose 9 41"), 2);
            EXPECT_GT(me->wu.xyz[0].disp.pos, 300 + 192 + 64);
            EXPECT_LE(me->wu.xyz[0].disp.pos, 300 + 192 + 64 + 2);
        }
    }
}

// Fighter 17's long-form walks, either way and from near or far: far off it
// faces the opponent and walks to it (right or left); nearer than 225 with the
// opponent in pose 67 its variants 3 and 4 end on poses 37 and 39 instead of
// 36; already close (or with the opponent behind) it turns first, variants 3
// and 4 then becoming 1 and 2. The keeping variants stay at their arrival,
// the leaving ones walk off 64 pixels past their side's screen edge and stop.
TEST(WinScenes, FighterSeventeenWalksEitherWayAndEndsOnItsVariantsPose) {
    const struct {
        const char *name;
        s16 r, x, em_x;
        s8 rl, em_rl;
        s16 em_anim;
        s16 variant, variant_after;
        bool turns;
        s16 arrival, arrive_x;
        s8 facing;
        int leaves;  // 0 stays, else the direction it walks off
        s8 em_fighter = 0;
    } cases[] = {
        {"far on the right", 1, 100, 400, 1, 0, 0, 1, 1, false, 36, 384, 1, 0},
        {"far on the left", 0, 400, 100, 0, 1, 0, 2, 2, false, 36, 116, 0, -1},
        {"near, variant 3", 3, 100, 250, 1, 0, 67, 3, 3, false, 37, 234, 1, 0},
        {"near, variant 4", 2, 100, 250, 1, 0, 67, 4, 4, false, 39, 234, 1, 1},
        {"close, variant 3", 3, 100, 110, 1, 0, 67, 3, 1, true, 36, 98, 0, 0},
        {"close, variant 4", 2, 100, 110, 1, 0, 67, 4, 2, true, 36, 98, 0, -1},
        // Fighter 6 a little behind, facing the same way: not yet close by its
        // entry (12), so no turn animation: it faces the opponent and arrives.
        {"fighter 6 just behind", 1, 100, 95, 1, 1, 0, 1, 1, false, 36, 98, 0, 0, 6},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        first_frame(17, true, c.r,
                    [&c] {
                        me->wu.xyz[0].disp.pos = c.x;
                        me->wu.rl_flag = c.rl;
                        em->wu.xyz[0].disp.pos = c.em_x;
                        em->wu.rl_flag = c.em_rl;
                        em->wu.char_index = c.em_anim;
                        em->player_number = c.em_fighter;
                        bg_w.bgw[1].wxy[0].disp.pos = 250;
                        bg_w.pos_offset = 192;
                    },
                    win_player);
        ASSERT_EQ(win_rno[0], c.variant);
        wf_types = {0, 0, 0, 0, 255};  // the turn (two poses in its first frame) ends
        int frames = 0;
        while (win_rno[1] < 4 && frames++ < 400) win_player(me);
        ASSERT_EQ(win_rno[1], 4);
        EXPECT_EQ(wf_count("pose 9 40"), c.turns ? 1 : 0);
        EXPECT_EQ(win_rno[0], c.variant_after);
        std::string last_pose;
        for (const std::string &l : wf_calls)
            if (l.rfind("pose", 0) == 0) last_pose = l;
        EXPECT_EQ(last_pose, "pose 9 " + std::to_string(c.arrival));
        EXPECT_NEAR(me->wu.xyz[0].disp.pos, c.arrive_x, 2);
        EXPECT_EQ(me->wu.rl_flag, c.facing);
        wf_types = {0, 255};
        for (frames = 0; frames < 400 && win_rno[1] == 4 && c.leaves; frames++) win_player(me);
        for (frames = 0; frames < 400 && win_rno[1] == 5; frames++) win_player(me);
        const s16 at = me->wu.xyz[0].disp.pos;
        if (c.leaves > 0) {
            EXPECT_GT(at, 250 + 192 + 64);
            EXPECT_LE(at, 250 + 192 + 64 + 2);
        } else if (c.leaves < 0) {
            EXPECT_LT(at, 250 - 192 - 64);
            EXPECT_GE(at, 250 - 192 - 64 - 2);
        }
        EXPECT_EQ(win_rno[1], c.leaves ? 6 : 4);
        for (int i = 0; i < 3; i++) win_player(me);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, at) << "it stays where it ended";
    }
}

// The lever that makes fighter 15 strike pose 40 is its own side's.
TEST(WinScenes, FighterFifteenReadsItsOwnSidesLever) {
    for (int own : {0, 1}) {
        SCOPED_TRACE(own);
        win_reset();
        PLW *wk = &plw[own];
        wk->player_number = 15;
        My_char[own] = 15;
        Round_num = 4;
        wf_random = {1, 1};
        (own == 0 ? p2sw_0 : p1sw_0) = 1;
        win_player(wk);
        EXPECT_EQ(wf_calls.front(), "pose 9 37") << "the other side's lever";
        wk->wu.routine_no[3] = 0;
        wf_calls.clear();
        (own == 0 ? p1sw_0 : p2sw_0) = 1;
        win_player(wk);
        EXPECT_EQ(wf_calls.front(), "pose 9 40");
    }
}

// Fighter 18's back jump, facing either way: at the signal frame it jumps 3
// pixels a frame backward (facing right: towards smaller x, facing left:
// towards larger) and 7.5 up, lands on the next signal, then after the type-9
// frame rises 2 pixels a frame past 256.
TEST(WinScenes, FighterEighteenJumpsBackThenRises) {
    for (s8 rl : {1, 0}) {
        SCOPED_TRACE(rl);
        const s16 landed = rl ? 300 - 12 : 300 + 12;
        first_frame(18, true, 0, [] { me->wu.xyz[0].disp.pos = 300; }, win_player);
        ASSERT_EQ(win_rno[0], 2);
        me->wu.rl_flag = rl;
        wf_types = {0, 1};
        win_player(me);
        win_player(me);
        ASSERT_EQ(win_rno[1], 1);
        wf_types = {0, 0, 0, 2};
        for (int i = 0; i < 4; i++) win_player(me);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, landed);
        EXPECT_EQ(win_rno[1], 2);
        EXPECT_EQ(me->wu.xyz[1].cal, 0);
        EXPECT_EQ(wf_count("z"), 1);
        wf_types = {0, 9};
        win_player(me);
        win_player(me);
        EXPECT_EQ(win_rno[1], 3);
        int frames = 0;
        while (win_rno[1] == 3 && frames++ < 200) win_player(me);
        EXPECT_EQ(frames, 129);
        EXPECT_EQ(me->wu.xyz[1].disp.pos, 258);
        EXPECT_EQ(me->wu.xyz[0].disp.pos, landed);
    }
}

TEST(WinScenes, FighterEighteenFliesOffTheScreen) {
    win_reset();
    me->wu.xyz[0].disp.pos = 398;
    win_rno[1] = 2;
    me->wu.rl_flag = 1;
    me->wu.mvxy.a[0].sp = 65536;
    mirrel_win_away(me);
    mirrel_win_away(me);
    EXPECT_EQ(win_rno[1], 2);  // at 400: still within 192 + 208
    mirrel_win_away(me);
    EXPECT_EQ(win_rno[1], 3);
}

TEST(LoseScenes, PoseChoice) {
    using V = std::vector<std::string>;
    const struct {
        const char *name;
        s16 fighter, settle, r;
        u8 country;
        std::function<void()> setup;
        V calls;
    } cases[] = {
        {"13 judged japan", 13, 3, 0, 1, nullptr, V{"pose 9 56", "clamp 400 1", "clamp 16 0"}},
        {"13 judged", 13, 3, 0, 4, nullptr, V{"pose 9 58", "clamp 400 1", "clamp 16 0"}},
        {"13 time japan", 13, 2, 0, 1, nullptr, V{"pose 9 24", "clamp 400 1", "clamp 16 0"}},
        {"13 time", 13, 2, 0, 4, nullptr, V{"pose 9 28", "clamp 400 1", "clamp 16 0"}},
        {"knock-out", 0, 0, 3, 4, nullptr, V{}},
        {"special finish", 13, 4, 3, 4, nullptr, V{}},
        {"time over", 0, 2, 3, 4, nullptr, V{"pose 9 27", "clamp 400 1", "clamp 16 0"}},
        {"judged", 2, 3, 5, 4, nullptr, V{"pose 9 57", "clamp 400 1", "clamp 16 0"}},
        {"8 judged", 8, 3, 6, 4, nullptr, V{"pose 9 58", "clamp 400 1", "clamp 16 0"}},
        {"5 judged long", 5, 3, 5, 4, [] { Round_num = 4; }, V{"pose 9 57", "clamp 400 1", "clamp 16 0"}},
        {"5 knock-out long", 5, 0, 3, 4, [] { Round_num = 4; }, V{"eC1", "clamp 400 1", "clamp 16 0"}},
        {"5 knock-out", 5, 0, 3, 4, nullptr, V{"clamp 400 1", "clamp 16 0"}},
        {"5 winner's last win", 5, 2, 3, 4,
         [] {
             Winner_id = 1;
             PL_Wins[1] = 3;
         },
         V{"eC1", "pose 9 27", "clamp 400 1", "clamp 16 0"}},
        {"5 loser's own wins", 5, 2, 3, 4,
         [] {
             Winner_id = 1;
             PL_Wins[0] = 3;
         },
         V{"pose 9 27", "clamp 400 1", "clamp 16 0"}},
        {"8 knock-out", 8, 0, 3, 4, nullptr, V{}},
        {"5 extra break", 5, 2, 3, 4,
         [] {
             Round_num = 4;
             Extra_Break = 1;
         },
         V{"pose 9 27", "clamp 400 1", "clamp 16 0"}},
        {"other form", 13, 2, 3, 4, [] { My_char[0] = 18; }, V{"pose 9 28", "clamp 400 1", "clamp 16 0"}},
        {"other form knock-out", 13, 0, 3, 4, [] { My_char[0] = 18; }, V{}},
        {"in fighter 5's form, knock-out", 5, 0, 3, 4,
         [] {
             My_char[0] = 18;
             Round_num = 4;
         },
         V{}},
        {"in fighter 5's form, time over", 5, 2, 3, 4, [] { My_char[0] = 18; },
         V{"pose 9 24", "clamp 400 1", "clamp 16 0"}},
    };
    for (auto &c : cases) {
        win_reset();
        me->player_number = c.fighter;
        My_char[0] = (u8)c.fighter;
        pcon_rno[0] = 2;
        pcon_rno[1] = c.settle;
        Country = c.country;
        wf_random = {c.r};
        if (c.setup) c.setup();
        lose_player(me);
        EXPECT_EQ(wf_calls, c.calls) << c.name;
    }
    // Fighter 8 keeps the random part as its animation index.
    win_reset();
    me->player_number = 8;
    My_char[0] = 8;
    pcon_rno[1] = 2;
    wf_random = {13};
    lose_player(me);
    EXPECT_EQ(wf_calls.front(), "pose 9 29");
    EXPECT_EQ(me->wu.char_index, 5);
    // Fighter 5's object comes once.
    win_reset();
    me->player_number = 5;
    My_char[0] = 5;
    Round_num = 4;
    lose_player(me);
    lose_player(me);
    EXPECT_EQ(wf_count("eC1"), 1);
}

// After its first frame a lose scene only animates its pose: no new pose and
// no further random number (the rounds of a replay or a network game stay in
// step); a knock-out loser does nothing at all, fighter 5's object included.
TEST(LoseScenes, LaterFramesOnlyAnimateThePose) {
    const struct {
        const char *name;
        s16 fighter, settle;
        u8 my_char;
        int moves;
    } cases[] = {
        {"plain time over", 0, 2, 0, 3}, {"plain judged", 2, 3, 2, 3},    {"8", 8, 2, 8, 3},
        {"5", 5, 2, 5, 3},               {"13 judged", 13, 3, 13, 3},     {"other form", 13, 2, 18, 3},
        {"knock-out", 0, 0, 0, 0},       {"5 knock-out", 5, 0, 5, 0},     {"other form knock-out", 13, 4, 18, 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        win_reset();
        me->player_number = c.fighter;
        My_char[0] = c.my_char;
        pcon_rno[0] = 2;
        pcon_rno[1] = c.settle;
        Round_num = 4;
        wf_random = {3, 3, 3, 3, 3, 3};
        lose_player(me);
        const size_t left = wf_random.size();
        const int poses = wf_count("pose"), objects = wf_count("eC1");
        for (int i = 0; i < 3; i++) lose_player(me);
        EXPECT_EQ(wf_count("move"), c.moves);
        EXPECT_EQ(wf_count("pose"), poses);
        EXPECT_EQ(wf_count("eC1"), objects);
        EXPECT_EQ(wf_random.size(), left);
    }
}

TEST(WinLoseTables, WinSelectKeepsTheBitsOfItsNumber) {
    win_reset();
    wf_random = {13, 13, 6};
    EXPECT_EQ(win_select(7), 5);
    EXPECT_EQ(win_select(0), 0);
    EXPECT_EQ(win_select(3), 2);
    EXPECT_TRUE(wf_random.empty()) << "one random number each";
}

TEST(WinLoseTables, Shapes) {
    for (int f = 0; f < 20; f++) {
        EXPECT_GE(winner_type_tbl[f], 0);
        EXPECT_LT(winner_type_tbl[f], 16);
        EXPECT_LT(loser_type_tbl[f], 4);
    }
    // Every scene serves at least one fighter.
    for (int s = 0; s < 16; s++) {
        int n = 0;
        for (int f = 0; f < 20; f++) n += winner_type_tbl[f] == s;
        EXPECT_GT(n, 0) << s;
    }
    EXPECT_EQ(meta_win_tbl[9], 37);
    EXPECT_EQ(meta_lose_tbl[13], 28);
}

}  // namespace
