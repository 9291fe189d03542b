// The camera: edge push and its eased step, height, followers, chases, zoom
// requests and steps, the zoom scale and the quake.
#include <gtest/gtest.h>
#include <string.h>

#include "Game.h"
#include "PLCNT.h"
#include "bg.h"
#include "bg_sub.h"
#include "sc_fakes.h"

namespace {

struct Camera : ::testing::Test {
    BGW *base = &bg_w.bgw[1];
    BGW *follower = &bg_w.bgw[0];
    void SetUp() override {
        sc_fakes_reset();
        memset(&bg_w, 0, sizeof bg_w);
        bg_stop = 0;
        bg_app = bg_app_stop = 0;
        y_sitei_flag = 0;
        zoom_request_flag = zoom_req_flag_old = zoom_request_level = 0;
        Zoomf_Init();
        bg_w.pos_offset = 192;
        bg_w.max_x = 8;
        bg_w.scno = 2;
        bg_w.bg_f_x = bg_w.bg_f_y = 64;
        for (BGW *l : {base, follower}) {
            l->fam_no = (s16)(l - bg_w.bgw);
            l->xy[0].disp.pos = l->wxy[0].disp.pos = 500;
            l->pos_x_work = l->old_pos_x = 500;
            l->l_limit2 = 0;
            l->r_limit2 = 2000;
            l->y_limit = l->y_limit2 = 240;
        }
        base->speed_x = base->speed_y = 65536;
        follower->speed_x = 32768;
        follower->speed_y = 65536;
        Place(1, 480, 0);
        Place(2, 520, 0);
    }
    // Fighter n's follow point and position.
    void Place(int n, s16 x, s16 y) {
        PLW *p = &plw[n - 1];
        p->wu.scr_mv_x = x, p->wu.scr_mv_y = y;
        p->wu.xyz[0].disp.pos = x, p->wu.xyz[1].disp.pos = y;
    }
    s16 Cam() { return base->wxy[0].disp.pos; }
    void BaseFrame() {
        bgw_ptr = base;
        bg_base_move_common();
        bgw_ptr = follower;
        bg_move_common();
        bg_pos_hosei2();
    }
};

TEST_F(Camera, FightersInMidScreenLeaveTheCameraStill) {
    for (int i = 0; i < 3; i++) BaseFrame();
    EXPECT_EQ(Cam(), 500);
    EXPECT_EQ(bg_w.bg2_sp_x2, 0);
}

TEST_F(Camera, OuterEdgeAtScreenX40EasesTheCameraLeft) {
    // Fighter 0's half width is 32: edge 348 shows at 348 + 192 - 500 = 40.
    Place(1, 380, 0);
    bg_w.scr_stop = 3;
    std::vector<int> steps;
    for (int i = 0; i < 7; i++) {
        s16 before = Cam();
        BaseFrame();
        steps.push_back(Cam() - before);
    }
    EXPECT_EQ(steps, (std::vector<int>{-6, -6, -6, -4, -1, 0, 0}));
    EXPECT_EQ(bg_w.scr_stop, 0);
    EXPECT_EQ(base->xy[0].disp.pos, Cam());
    EXPECT_EQ(base->old_pos_x, Cam());  // the position before the last frame's (zero) move
}

TEST_F(Camera, StepForEachDistance) {
    // A right push of n pixels: outer edge at screen x 321 + n.
    const int want[9] = {0, 1, 2, 3, 4, 4, 5, 6, 6};
    for (int n = 1; n <= 9; n++) {
        SetUp();
        Place(2, (s16)(500 + 129 + n - 32), 0);
        BaseFrame();
        EXPECT_EQ(Cam() - 500, want[n - 1]) << n;
    }
    EXPECT_EQ(remake_x_mvstep(-5), -4);
}

TEST_F(Camera, TwoFightersOnOppositeEdgesAreCentredUnlessAWallHoldsThem) {
    Place(1, 330, 0);  // edge 298: screen -10
    Place(2, 700, 0);  // edge 732: screen 424
    BaseFrame();
    EXPECT_EQ(Cam(), 506);  // the ideal lies at 515: +6
    SetUp();
    Place(1, 330, 0);
    Place(2, 700, 0);
    plw[0].micchaku_flag = 2;
    BaseFrame();
    EXPECT_EQ(Cam(), 500);
}

// Fighter 1 on the right edge: against fighter 2 on the left the camera is
// centred with the half widths' difference in fighter 1's favour, unless a
// wall holds the fighter on the side it would move to; with both on the right
// the outer one leads, fighter 2 on a tie. (Half widths: fighter 0 32, fighter 6 40.)
TEST_F(Camera, FighterOneOnTheRightEdgePushesByTheZoneRules) {
    const struct {
        const char *name;
        s16 x1, x2;
        s16 who1;
        u8 wall1, wall2;
        s16 cam;
    } cases[] = {
        {"right and left", 600, 400, 6, 0, 0, 503},           // k = 4 + 500 - 500
        {"right and left, centre to the left", 640, 330, 0, 0, 0, 494},  // k = -15
        {"wall of fighter 1 holds a left move", 640, 330, 0, 1, 0, 500},
        {"wall of fighter 2 holds a right move", 600, 400, 6, 0, 2, 500},
        {"wall of fighter 1 does not hold a right move", 600, 400, 6, 2, 0, 503},
        {"both right, fighter 1 outside", 601, 598, 0, 0, 0, 503},  // its edge 633: k 4
        {"both right, tie", 598, 598, 6, 0, 0, 500},  // fighter 2's edge 630: k 1
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        plw[0].player_number = c.who1;
        plw[1].player_number = 0;
        Place(1, c.x1, 0);
        Place(2, c.x2, 0);
        plw[0].micchaku_flag = c.wall1;
        plw[1].micchaku_flag = c.wall2;
        BaseFrame();
        EXPECT_EQ(Cam(), c.cam);
    }
    plw[0].player_number = plw[1].player_number = 0;
    plw[0].micchaku_flag = plw[1].micchaku_flag = 0;
}

// Fighter 1 alone at the right edge pushes by its own edge; with both at the
// left edge the outer one leads (an edge 24 pixels in steps 6, one 6 pixels in steps 4).
TEST_F(Camera, OneFighterAtAnEdgeOrBothAtTheLeftPushByTheOuterEdge) {
    const struct {
        const char *name;
        s16 x1, x2, cam;
    } cases[] = {
        {"fighter 1 alone on the right", 600, 500, 502},  // edge at screen 324: a push of 3
        {"both left, fighter 1 outside", 380, 398, 494},
        {"both left, fighter 2 outside", 398, 380, 494},
    };
    for (auto &c : cases) {
        SetUp();
        Place(1, c.x1, 0);
        Place(2, c.x2, 0);
        BaseFrame();
        EXPECT_EQ(Cam(), c.cam) << c.name;
    }
}

TEST_F(Camera, CameraStopsAtItsBounds) {
    base->l_limit2 = 497;
    Place(1, 380, 0);
    BaseFrame();
    EXPECT_EQ(Cam(), 497);
    EXPECT_EQ(base->wxy[0].disp.low, 0);
    EXPECT_EQ(bg_w.bg2_sp_x2, -3);
}

TEST_F(Camera, HeightFollowsTheHigherFighter) {
    struct {
        s16 y;
        s16 cam;
        bool capped;
    } cases[] = {{0, 0, false}, {88, 0, false}, {89, 1, false}, {200, 196, false}, {225, 239, false}, {300, 240, true}};
    for (auto &c : cases) {
        SetUp();
        bg_w.scr_stop = (s16)0x8000;
        Place(2, 520, c.y);
        BaseFrame();
        EXPECT_EQ(base->xy[1].disp.pos, c.cam) << c.y;
        EXPECT_EQ(bg_w.bg2_sp_y, c.cam) << c.y;
        EXPECT_EQ(bg_w.scr_stop == 0, c.capped) << c.y;
    }
    SetUp();
    Bg_Y_Sitei(1, 200);
    BaseFrame();
    EXPECT_EQ(base->xy[1].disp.pos, 196);
    Bg_Y_Sitei(0, 200);
    EXPECT_EQ(y_sitei_pos, 0);
}

// A following layer takes the camera height at its own ratio and stops at its
// own bound, with fraction 0 there.
TEST_F(Camera, FollowerHeightStopsAtItsOwnBound) {
    const struct {
        s32 speed_y;
        s16 y, low;
    } cases[] = {{98304, 100, 0}, {16384, 49, 0}, {40000, 100, 0}, {20000, 59, (s16)(196 * 20000 & 0xFFFF)}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.speed_y);
        SetUp();
        follower->y_limit2 = 100;
        follower->speed_y = c.speed_y;
        Place(2, 520, 200);  // the camera rises to 196
        BaseFrame();
        ASSERT_EQ(bg_w.bg2_sp_y, 196);
        EXPECT_EQ(follower->xy[1].disp.pos, c.y);
        EXPECT_EQ((s16)follower->xy[1].disp.low, c.low);
        EXPECT_EQ(follower->wxy[1].cal, follower->xy[1].cal);
    }
}

TEST_F(Camera, StoppedCameraHoldsAndReportsItsOffsets) {
    Place(1, 380, 200);
    base->xy[1].disp.pos = 30;
    for (s16 *flag : {&bg_stop}) {
        *flag = 1;
        BaseFrame();
        EXPECT_EQ(Cam(), 500);
        EXPECT_EQ(bg_w.bg2_sp_y, 30);
        *flag = 0;
    }
    bg_app_stop = 1;
    BaseFrame();
    EXPECT_EQ(Cam(), 500);
}

TEST_F(Camera, FollowerMovesHalfAsFarFromItsStart) {
    Place(1, 380, 200);
    for (int i = 0; i < 4; i++) BaseFrame();
    EXPECT_EQ(Cam(), 478);
    EXPECT_EQ(follower->wxy[0].disp.pos, 489);
    EXPECT_EQ(follower->xy[0].disp.pos, 489);
    EXPECT_EQ(follower->xy[1].disp.pos, 196);
    EXPECT_EQ(follower->position_x, 489 - 192);
}

// The horizontal chase: eased to the requested point (held inside the base
// layer's bounds, fraction 0 at a bound), the layers placed from it, and six
// frames back to where the camera was when the request stopped.
TEST_F(Camera, ChaseGoesToThePointAndReturnsExactly) {
    // first: the chase x after its first frame: from the start point (the layer's
    // x, or its zoomed x while zoomed) two of the way's 21 steps.
    const struct {
        s16 request, l_limit, r_limit, held;  // held: 0 short of the point
        s8 zoomed;
        s16 first;
    } cases[] = {{600, 0, 2000, 0, 0, 509}, {600, 0, 560, 560, 0, 509}, {400, 440, 2000, 440, 0, 490},
                 {600, 0, 2000, 0, 1, 527}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.request << " " << c.r_limit << " " << int(c.zoomed));
        SetUp();
        base->l_limit2 = c.l_limit;
        base->r_limit2 = c.r_limit;
        base->position_x = 500 - 192;
        base->zuubun = c.zoomed;
        base->abs_x = 520 - 192;
        auto frame = [&](s16 flag) {
            zoom_req_flag_old = zoom_request_flag;
            zoom_request_flag = flag;
            BaseFrame();
        };
        scr_req_x = c.request;
        std::vector<int> xs;
        for (int i = 0; i < 7; i++) {
            frame(0x100);
            xs.push_back(base->chase_xy[0].disp.pos);
        }
        EXPECT_EQ(bg_w.chase_flag & 0x0F, 1);
        EXPECT_EQ(xs[0], c.first);
        if (c.request > 500) EXPECT_GT(xs[1], xs[0]);
        else EXPECT_LT(xs[1], xs[0]);
        EXPECT_EQ(xs[5], xs[4]);  // holds until the request changes
        EXPECT_EQ(xs[6], xs[4]);
        if (c.held) {
            EXPECT_EQ(xs[6], c.held);
            EXPECT_EQ(base->chase_xy[0].disp.low, 0);
        } else {
            EXPECT_LT(xs[6], c.request);
        }
        EXPECT_EQ(bg_w.bg2_sp_x, xs[6] - base->pos_x_work);
        EXPECT_EQ(bg_w.bg2_sp_x2, xs[6] - base->pos_x_work);
        EXPECT_EQ(follower->position_x, follower->chase_xy[0].disp.pos - 192);
        for (int i = 0; i < 6; i++) frame(0);
        EXPECT_EQ(bg_w.chase_flag, 0);
        EXPECT_EQ(base->chase_xy[0].disp.pos, 500);
        EXPECT_EQ(base->position_x, 500 - 192);
        scr_req_x = 0;
    }
}

// The vertical chase: eased up to the requested height (held under the layer's
// height bound), the layers placed from it, and six frames back to the height
// the camera had when the request stopped.
TEST_F(Camera, VerticalChaseRisesToThePointAndReturnsExactly) {
    const struct {
        s16 request, held;
    } cases[] = {{150, 0}, {400, 240}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.request);
        SetUp();
        auto frame = [&](s16 flag) {
            zoom_req_flag_old = zoom_request_flag;
            zoom_request_flag = flag;
            BaseFrame();
        };
        scr_req_y = c.request;
        std::vector<int> ys;
        for (int i = 0; i < 7; i++) {
            frame(0x1000);
            ys.push_back(base->chase_xy[1].disp.pos);
            EXPECT_EQ(base->position_y, ys.back());
        }
        EXPECT_EQ(bg_w.chase_flag & 0xF0, 0x10);
        EXPECT_EQ(bg_w.old_chase_flag & 0xF0, 0x10);
        EXPECT_GT(ys[1], ys[0]);
        EXPECT_EQ(ys[5], ys[4]);  // holds until the request changes
        EXPECT_EQ(ys[6], ys[4]);
        if (c.held) EXPECT_EQ(ys[6], c.held);
        else EXPECT_LT(ys[6], c.request);
        EXPECT_EQ(bg_w.bg2_sp_y, ys[6] - base->pos_y_work);
        for (int i = 0; i < 6; i++) frame(0);
        EXPECT_EQ(bg_w.chase_flag, 0);
        EXPECT_EQ(bg_w.old_chase_flag, 0);
        EXPECT_EQ(base->chase_xy[1].disp.pos, 0);
        EXPECT_EQ(base->position_y, 0);
        scr_req_y = 0;
    }
}

// The chase alone (stage 18's base layer): the same start, steps and return
// as the chase of the full camera step.
TEST_F(Camera, ChaseAloneStepsToThePointAndReturns) {
    base->position_x = 500 - 192;
    scr_req_x = 600;
    std::vector<int> xs;
    for (int i = 0; i < 7; i++) {
        zoom_req_flag_old = zoom_request_flag;
        zoom_request_flag = 0x100;
        bgw_ptr = base;
        bg_chase_move();
        xs.push_back(base->chase_xy[0].disp.pos);
    }
    EXPECT_EQ(xs[0], 509);
    EXPECT_GT(xs[1], xs[0]);
    EXPECT_EQ(xs[6], xs[4]);
    EXPECT_LT(xs[6], 600);
    EXPECT_EQ(bg_w.bg2_sp_x, xs[6] - base->pos_x_work);
    for (int i = 0; i < 6; i++) {
        zoom_req_flag_old = zoom_request_flag;
        zoom_request_flag = 0;
        bgw_ptr = base;
        bg_chase_move();
    }
    EXPECT_EQ(bg_w.chase_flag, 0);
    EXPECT_EQ(base->chase_xy[0].disp.pos, 500);
    scr_req_x = 0;
}

TEST_F(Camera, NoChaseInBonusGames) {
    Bonus_Game_Flag = 20;
    scr_req_x = 600;
    scr_req_y = 100;
    for (int i = 0; i < 3; i++) {
        zoom_req_flag_old = zoom_request_flag;
        zoom_request_flag = 0x1101;
        BaseFrame();
        bgw_ptr = base;
        bg_chase_move();
    }
    EXPECT_EQ(bg_w.chase_flag, 0);
}

TEST_F(Camera, ZoomWordsTurnIntoRequests) {
    struct {
        u16 p1, p2;
        s16 bg_stop;
        s16 flag, x, y, level;
    } cases[] = {
        {0, 0, 0, 0, -1, -1, 0},
        {0, 0x200, 0, 0x100, 600, -1, 0},
        {0x200, 0x2000, 0, 0x100, 400, -1, 0},
        {0x2000, 0x200, 0, 0x100, 600, -1, 0},
        {0x2200, 0, 0, 0x100, 500, -1, 0},
        {0x2000, 0x4000, 0, 0x1100, 400, 0, 0},
        {0x8000, 0x200, 0, 0, -1, -1, 0},
        {0x200, 0x8000, 0, 0, -1, -1, 0},
        {0x100, 0x1000, 0, 0x1000, -1, 10, 0},
        {0x1100, 0x100, 0, 0x1000, -1, 50, 0},
        {0x100, 0x100, 0, 0x1000, -1, 30, 0},
        {0x4000, 0x1000, 0, 0x1000, -1, 0, 0},
        {0x9000, 0x100, 0, 0, -1, -1, 0},
        {0x0008, 0x0003, 0, 1, -1, -1, 8},
        // Held camera: each side's bits 8-9 go to the other as bits 12-13.
        {0x0205, 0x0103, 1, 0x1101, 400, 50, 5},
        {0x4205, 0x0103, 1, 0x1001, -1, 0, 5},
        {0x0205, 0x4003, 1, 0x1101, 400, 0, 5},  // fighter 2's floor bit: not combined either
    };
    for (auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.p1 << " " << c.p2 << " stop " << c.bg_stop);
        Place(1, 400, 10);
        Place(2, 600, 50);
        plw[0].wu.cg_zoom = c.p1;
        plw[1].wu.cg_zoom = c.p2;
        bg_stop = c.bg_stop;
        scr_req_x = scr_req_y = -1;
        zoom_request_flag = 0x55;
        check_cg_zoom();
        EXPECT_EQ(zoom_req_flag_old, 0x55);
        EXPECT_EQ(zoom_request_flag, c.flag);
        EXPECT_EQ(scr_req_x, c.x);
        EXPECT_EQ(scr_req_y, c.y);
        EXPECT_EQ(zoom_request_level, c.level);
    }
    bg_stop = 0;
}

TEST_F(Camera, FollowPointsComeFromTheFighterOrItsHolder) {
    Place(1, 400, 10);
    Place(2, 600, 50);
    plw[0].wu.scr_mv_x = 1, plw[1].wu.scr_mv_x = 2;
    check_cg_zoom();
    EXPECT_EQ(plw[0].wu.scr_mv_x, 1);
    EXPECT_EQ(plw[1].wu.scr_mv_x, 2);
    plw[0].scr_pos_set_flag = 1;
    plw[1].tsukamare_f = 1;
    check_cg_zoom();
    EXPECT_EQ(plw[0].wu.scr_mv_x, 400);
    EXPECT_EQ(plw[1].wu.scr_mv_x, 400);
    EXPECT_EQ(plw[1].wu.scr_mv_y, 10);
}

TEST_F(Camera, ZoomLevel8StepsInAndBackOut) {
    scr_req_x = 500;
    scr_req_y = 100;
    zoom_request_level = 8;
    std::vector<int> fx;
    for (int i = 0; i < 10; i++) {
        zoom_req_flag_old = zoom_request_flag;
        zoom_request_flag = 1;
        zoom_ud_check();
        fx.push_back(bg_w.bg_f_x);
    }
    EXPECT_EQ(fx, (std::vector<int>{63, 62, 61, 60, 59, 58, 57, 56, 56, 56}));
    EXPECT_EQ(bg_w.frame_flag, 1);
    EXPECT_EQ(bg_w.center_x, 192);
    EXPECT_EQ(bg_w.center_y, 224);
    EXPECT_EQ(zoom_add, 56);
    EXPECT_EQ(bg_w.frame_deff, 56);
    fx.clear();
    zoom_request_level = 0;
    for (int i = 0; i < 9; i++) {
        zoom_req_flag_old = zoom_request_flag;
        zoom_request_flag = 0;
        zoom_ud_check();
        fx.push_back(bg_w.bg_f_x);
    }
    EXPECT_EQ(fx, (std::vector<int>{57, 58, 59, 60, 61, 62, 63, 64, 64}));
    EXPECT_EQ(bg_w.frame_flag, 0);
    EXPECT_EQ(zoom_add, 64);
    EXPECT_EQ(scr_sc, 1.0f);
    EXPECT_EQ(scrn_adgjust_x, 0);
}

// A request that goes on at a lower level zooms back out to that level only;
// the zoom goes on running while entrances are held, and ends at 64.
TEST_F(Camera, LowerLevelRequestZoomsOutToItsOwnTarget) {
    scr_req_x = 500;
    scr_req_y = 100;
    auto frames = [](s16 level, s16 flag, int n) {
        std::vector<int> fx;
        for (int i = 0; i < n; i++) {
            zoom_request_level = level;
            zoom_req_flag_old = zoom_request_flag;
            zoom_request_flag = flag;
            zoom_ud_check();
            fx.push_back(bg_w.bg_f_x);
        }
        return fx;
    };
    frames(8, 1, 8);
    EXPECT_EQ(frames(4, 1, 5), (std::vector<int>{57, 58, 59, 60, 60}));
    EXPECT_EQ(zoom_add, 60);
    EXPECT_EQ(bg_w.frame_flag, 1);
    EXPECT_EQ(bg_w.frame_deff, 60);
    bg_app_stop = 1;
    EXPECT_EQ(frames(0, 0, 5), (std::vector<int>{61, 62, 63, 64, 64}));
    EXPECT_EQ(bg_w.frame_flag, 0);
    EXPECT_EQ(zoom_add, 64);
    EXPECT_EQ(scr_sc, 1.0f);
    bg_app_stop = 0;
}

// A request that rises again before the last zoom has ended keeps that
// zoom's centre.
TEST_F(Camera, RequestDuringARunningZoomKeepsItsCentre) {
    base->l_limit2 = 272;
    base->r_limit2 = 752;
    auto frame = [](s16 flag) {
        zoom_request_level = 8;
        zoom_req_flag_old = zoom_request_flag;
        zoom_request_flag = flag;
        zoom_ud_check();
    };
    scr_req_x = 500;
    scr_req_y = 100;
    for (int i = 0; i < 3; i++) frame(1);
    frame(0);
    ASSERT_EQ(bg_w.bg_f_x, 62);
    ASSERT_EQ(bg_w.frame_flag, 1);
    scr_req_x = 800;
    scr_req_y = 40;
    frame(1);
    EXPECT_EQ(bg_w.center_x, 192);
    EXPECT_EQ(bg_w.center_y, 224);
    EXPECT_EQ(bg_w.bg_f_x, 61);
}

TEST_F(Camera, ZoomIsIgnoredDuringDemosBonusGamesAndHeldEntrances) {
    for (int which = 0; which < 3; which++) {
        SetUp();
        if (which == 0) bg_app = 1;
        if (which == 1) Bonus_Game_Flag = 21;
        if (which == 2) bg_app_stop = 1;
        zoom_request_level = 8;
        zoom_request_flag = 1;
        zoom_ud_check();
        EXPECT_EQ(bg_w.bg_f_x, 64) << which;
        EXPECT_EQ(zoom_add, 64) << which;
    }
    bg_app = 0;
    bg_app_stop = 0;
}

TEST_F(Camera, ZoomCentreOutsideTheBoundsKeepsTheRequestedPoint) {
    struct {
        s16 x, y, centre_x, centre_y;
    } cases[] = {{800, 40, 800 + 192 - 500, 184}, {200, 224, 200 + 192 - 500, 0}, {200, 300, 200 + 192 - 500, 0}};
    for (auto &c : cases) {
        SetUp();
        base->l_limit2 = 272;
        base->r_limit2 = 752;
        scr_req_x = c.x;
        scr_req_y = c.y;
        zoom_request_level = 2;
        zoom_request_flag = 1;
        zoom_ud_check();
        EXPECT_EQ(bg_w.center_x, c.centre_x) << c.x << " " << c.y;
        EXPECT_EQ(bg_w.center_y, c.centre_y) << c.x << " " << c.y;
    }
}

TEST_F(Camera, ZoomScaleInSinglePrecision) {
    Frame_Up(0, 0, 1);
    EXPECT_EQ(zoom_add, 63);
    EXPECT_EQ(scr_sc, 64.0f / 63.0f);
    f32 inner = 64.0f;
    struct {
        u16 z;
        f32 sc;
    } cases[] = {{32, 2.0f}, {64, 1.0f}, {65, 1.0f / (1.0f / inner + 1.0f)}, {96, 1.0f / (1.0f / (64.0f / 32.0f) + 1.0f)},
                 {128, 0.5f}, {192, 1.0f / 3.0f}};
    for (auto &c : cases) {
        Zoom_Value_Set(c.z);
        EXPECT_EQ(scr_sc, c.sc) << c.z;
    }
    Zoomf_Init();
    zoom_add = 1;
    Frame_Up(0, 0, 1);
    EXPECT_EQ(scr_sc, 64.0f);
    EXPECT_EQ(zoom_add, 1);
    zoom_add = 0xFFC0;
    Frame_Down(0, 0, 1);
    EXPECT_EQ(scr_sc, 1.0f / 1023.0f);
    EXPECT_EQ(zoom_add, 0xFFC0);
}

TEST_F(Camera, ZoomAdjustmentsKeepTheCentre) {
    Frame_Down(100, 19, 32);
    EXPECT_EQ(zoom_add, 96);
    EXPECT_EQ(scrn_adgjust_y, -19);  // m = 40 * 32 >> 6 = 20
    EXPECT_EQ(scrn_adgjust_x, -50);
    Zoomf_Init();
    Frame_Down(100, 20, 32);
    EXPECT_EQ(scrn_adgjust_y, -19);  // m = 41 * 32 >> 6 = 20 as well
    Zoomf_Init();
    Frame_Down(100, 43, 32);
    EXPECT_EQ(scrn_adgjust_y, -32);
    Zoomf_Init();
    Frame_Up(192, 203, 8);
    EXPECT_EQ(scrn_adgjust_x, 24);
    EXPECT_EQ(scrn_adgjust_y, 28);
    Frame_Up(192, 203, 56);  // back to 64 from above: no adjustment
    Zoomf_Init();
}

TEST_F(Camera, QuakeShakesEveryPositionedLayerAlike) {
    struct {
        s16 ix;
        s16 x, y;
    } cases[] = {{3, -1, -2}, {2, 1, 1}, {1, -1, -1}, {0, 0, 0}, {500, -15, -15}, {129, -15, -15}, {128, 15, 15}, {-3, 0, 0}};
    for (auto &c : cases) {
        bg_w.quake_x_index = bg_w.quake_y_index = c.ix;
        bg_pos_hosei2();
        EXPECT_EQ(base->position_x, 500 + c.x - 192) << c.ix;
        EXPECT_EQ(follower->position_x, 500 + c.x - 192) << c.ix;
        EXPECT_EQ(base->position_y, c.y) << c.ix;
        bg_pos_hosei_sub3(0);
        EXPECT_EQ(follower->position_x, 500 - 192) << c.ix;
    }
    EXPECT_EQ(bg_quake_offset(quake_x_tbl, 500), quake_x_tbl[129]);
    EXPECT_EQ(bg_quake_offset(quake_y_tbl, -3), quake_y_tbl[0]);
}

}  // namespace
