// Object helpers against recording fakes: range checks, drawing entries,
// stage-object hit counting with the console-image boxes, chase motion and
// layer placing with the quake.
#include <gtest/gtest.h>
#include <string.h>

#include "EFFECT.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PLCNT.h"
#include "bg.h"
#include "bg_sub.h"
#include "motion_fakes.h"

namespace {

constexpr s32 px(s32 p) { return p * 65536; }

class Objects : public ::testing::Test {
  protected:
    void SetUp() override {
        fake_reset();
        // The hit counters belong to the code under test, so fake_reset does not touch them and
        // they need their own clearing.
        eff_hit_flag_clear();
        memset(&wk, 0, sizeof wk);
        // Family numbers start at 1 and name the layer one index lower: family 1 is bgw[0]. A
        // cleared object would have family 0, which names no layer.
        wk.my_family = 1;
    }
    void place(s16 x, s16 y) {
        wk.xyz[0].disp.pos = x;
        wk.xyz[1].disp.pos = y;
    }
    WORK wk;
};

// ---- Ranges -----------------------------------------------------------------

TEST_F(Objects, RangeAroundTheLayerReference) {
    bg_w.bgw[0].wxy[0].disp.pos = 500;
    bg_w.bgw[0].wxy[1].disp.pos = 50;
    // The x span is the reference plus or minus 193, so 307 to 693 around 500. A hit_stop of -77
    // extends the right side by 32 to 725 and leaves the left edge alone.
    struct {
        s16 x, hit_stop;
        s32 in;
    } xs[] = {{693, 0, 1}, {694, 0, 0}, {725, -77, 1}, {726, -77, 0},
              {307, 0, 1}, {306, 0, 0}, {307, -77, 1}, {306, -77, 0}};
    for (auto &c : xs) {
        place(c.x, 50);
        wk.hit_stop = c.hit_stop;
        EXPECT_EQ(range_x_check(&wk), c.in) << c.x << " " << c.hit_stop;
    }
    struct {
        s16 y;
        s32 in;
    } ys[] = {{18, 1}, {17, 0}, {306, 1}, {307, 0}};
    for (auto &c : ys) {
        place(500, c.y);
        EXPECT_EQ(range_y_check(&wk), c.in) << c.y;
    }
    // Here the half width is 192 plus the given margin, so a margin of 10 allows 202 pixels to
    // either side.
    place(702, 0);
    EXPECT_EQ(range_x_check3(&wk, 10), 1);
    place(703, 0);
    EXPECT_EQ(range_x_check3(&wk, 10), 0);
    place(298, 0);
    EXPECT_EQ(range_x_check3(&wk, 10), 1);
    place(297, 0);
    EXPECT_EQ(range_x_check3(&wk, 10), 0);
}

TEST_F(Objects, ChasingLayerServesAsReference) {
    wk.my_family = 3;
    bg_w.bgw[2].wxy[0].disp.pos = 0;
    bg_w.bgw[2].wxy[1].disp.pos = 0;
    bg_w.bgw[2].chase_xy[0].disp.pos = 1000;
    bg_w.bgw[2].chase_xy[1].disp.pos = 400;
    // The object stands on the last accepted pixel of the chase reference, 1000 + 193, and far
    // outside the ordinary one at 0. The answers therefore tell which of the two was used.
    place(1193, 400);
    EXPECT_EQ(range_x_check(&wk), 0);
    EXPECT_EQ(range_y_check(&wk), 0);
    bg_w.chase_flag = 0x02;
    EXPECT_EQ(range_x_check(&wk), 1);
    EXPECT_EQ(range_y_check(&wk), 1);
    // A vertical chase alone does not move the reference.
    bg_w.chase_flag = 0x10;
    EXPECT_EQ(range_x_check(&wk), 0);
}

// ---- Drawing entries --------------------------------------------------------

typedef void (*entry_fn)(WORK *);
// The entries share one signature, so a single loop can put all of them through the same hide
// checks.
const entry_fn kEntries[] = {disp_pos_trans_entry,   disp_pos_trans_entry5,  disp_pos_trans_entry_r,
                             disp_pos_trans_entry_r4, disp_pos_trans_entry_s, disp_pos_trans_entry_rs,
                             pl_eff_trans_entry};

TEST_F(Objects, HideFlagsStopEveryEntry) {
    s8 *flags[] = {&aku_flag, &akebono_flag, &sa_pa_flag, &aurvin_flag};
    place(10, 20);
    // Each flag is raised by itself and lowered before the next, which shows that any one of the
    // four is enough to hide the object.
    for (s8 *flag : flags) {
        *flag = 1;
        EXPECT_NE(obr_no_disp_check(), 0);
        for (entry_fn entry : kEntries) entry(&wk);
        EXPECT_TRUE(fake_calls.empty());
        // position_x is still 0 although the object was placed at 10, so the entries must stop
        // before they write the screen position.
        EXPECT_EQ(wk.position_x, 0);
        *flag = 0;
    }
    EXPECT_EQ(obr_no_disp_check(), 0);
    for (entry_fn entry : kEntries) entry(&wk);
    // Seven entries queue one drawing each, and the two line-scroll forms log a suzi call as well.
    // The object at (10, 20) is inside the ranges, so no entry drops out for that reason.
    EXPECT_EQ(fake_calls.size(), 9u);  // the _s forms add the line-scroll call
}

TEST_F(Objects, EntriesPlaceAndQueue) {
    bg_w.bgw[0].wxy[0].disp.pos = 0;
    bg_w.bgw[0].wxy[1].disp.pos = 0;
    // The spans are those of the range tests around a reference of 0: 194 is one too far in x and
    // 257 one too far in y. The distant coordinate 900 passes where that axis is not checked. At
    // -194 the log stays empty, so the range is tested before the line-scroll position is worked
    // out.
    struct {
        entry_fn entry;
        s16 x, y;
        std::vector<std::string> calls;
    } cases[] = {
        {disp_pos_trans_entry, 10, 20, {"sort4 10 20"}},
        {disp_pos_trans_entry5, 10, 20, {"sort4 10 20"}},
        {pl_eff_trans_entry, 10, 20, {"sort 10 20"}},
        // One pixel right, only inside the x span.
        {disp_pos_trans_entry_r, 10, 20, {"sort4 11 20"}},
        {disp_pos_trans_entry_r, 194, 20, {}},
        {disp_pos_trans_entry_r, 10, 900, {"sort4 11 900"}},
        // Only inside the y span.
        {disp_pos_trans_entry_r4, 900, 256, {"sort4 900 256"}},
        {disp_pos_trans_entry_r4, 10, 257, {}},
        // The line-scroll position, then one pixel right.
        {disp_pos_trans_entry_s, 10, 20, {"suzi -90 20", "sort4 -89 20"}},
        {disp_pos_trans_entry_rs, 10, 20, {"suzi -90 20", "sort4 -89 20"}},
        {disp_pos_trans_entry_rs, -194, 20, {}},
    };
    for (auto &c : cases) {
        // An empty expected list proves something only when the log was emptied for this row.
        fake_calls.clear();
        place(c.x, c.y);
        c.entry(&wk);
        EXPECT_EQ(fake_calls, c.calls) << c.x << "," << c.y;
    }
}

// ---- Hit counting -----------------------------------------------------------

TEST_F(Objects, OnlyDamageStatesCount) {
    wk.type = 2;
    // The box test answers 3, yet one contact is counted as 1: a nonzero answer means a hit,
    // whatever its size.
    fake_hit_answer = 3;
    plw[0].player_number = 9;
    plw[0].wu.routine_no[1] = 1;
    struct {
        s16 r1, r2;
        s16 counted;
    } cases[] = {{1, 13, 0}, {1, 14, 1}, {1, 23, 1}, {1, 24, 0}, {0, 14, 0}, {2, 20, 0}};
    // A fighter counts when routine_no[1] is 1 and routine_no[2] lies from 14 to 23. The rows
    // stand on both sides of each edge. Fighter 1 stays cleared and so adds nothing.
    for (auto &c : cases) {
        eff_hit_flag_clear();
        fake_calls.clear();
        plw[0].wu.routine_no[1] = c.r1;
        plw[0].wu.routine_no[2] = c.r2;
        EXPECT_EQ(eff_hit_check(&wk, 0), c.counted) << c.r1 << " " << c.r2;
        // Counters are kept per object type, so the object of type 2 uses eff_hit_flag[2].
        EXPECT_EQ(eff_hit_flag[2], c.counted);
        EXPECT_EQ(eff_hit_check_sub(&wk, 0), c.counted);
    }
    // The fighter's box by its number, the object's by its type.
    const s16 fighter_box[4] = {-28, 50, 28, 34};
    const s16 object_box[4] = {4, 123, 28, 15};
    EXPECT_EQ(memcmp(fake_hit_boxes[0], fighter_box, 8), 0);
    EXPECT_EQ(memcmp(fake_hit_boxes[1], object_box, 8), 0);
}

TEST_F(Objects, CountsAccumulateAndClear) {
    wk.type = 1;
    fake_hit_answer = 1;
    for (PLW &p : plw) {
        p.wu.routine_no[1] = 1;
        p.wu.routine_no[2] = 18;
    }
    // The return value is the running total for the type and not the hits of this call: two
    // fighters add 2 each time. A later miss returns the total unchanged.
    EXPECT_EQ(eff_hit_check(&wk, 0), 2);
    EXPECT_EQ(eff_hit_check(&wk, 0), 4);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"hit 0 1", "hit 1 1", "hit 0 1", "hit 1 1"}));
    fake_hit_answer = 0;
    EXPECT_EQ(eff_hit_check(&wk, 0), 4);
    eff_hit_flag_clear();
    EXPECT_EQ(eff_hit_flag[1], 0);
}

TEST_F(Objects, HeldCountingLeavesTheCounter) {
    wk.type = 3;
    fake_hit_answer = 1;
    plw[0].wu.routine_no[1] = 1;
    plw[0].wu.routine_no[2] = 15;
    // Starting from 7 separates a counter that was returned untouched from one that was cleared or
    // never read.
    eff_hit_flag[3] = 7;
    EXE_obroll = 1;
    EXPECT_EQ(eff_hit_check(&wk, 0), 7);
    EXPECT_EQ(eff_hit_check2(&wk, 0, 0), 7);
    EXE_obroll = 0;
    EXPECT_EQ(eff_hit_check(&wk, 1), 7);  // typed, fighters not drawn
    EXPECT_EQ(eff_hit_check2(&wk, 1, 0), 7);
    EXPECT_TRUE(fake_calls.empty());
    pcon_dp_flag = 1;
    // With pcon_dp_flag set the typed check counts again. Fighter 0 alone is in a damage state, so
    // 7 becomes 8.
    EXPECT_EQ(eff_hit_check(&wk, 1), 8);
}

TEST_F(Objects, LaterTypesTakeTheirBoxFromTheImage) {
    wk.type = 5;
    fake_hit_answer = 1;
    // Just one fighter is put in a damage state, which is why exactly one image address is
    // expected below.
    plw[1].wu.routine_no[1] = 1;
    plw[1].wu.routine_no[2] = 14;
    fake_image_held = 1;
    const s16 image_box[4] = {1, 2, 3, 4};
    memcpy(fake_image_box, image_box, sizeof image_box);
    EXPECT_EQ(eff_hit_check(&wk, 0), 1);
    EXPECT_EQ(memcmp(fake_hit_boxes[1], image_box, 8), 0);
    ASSERT_EQ(fake_image_addresses.size(), 1u);
    // Boxes are eight bytes apart, so type 5 lies 40 bytes past the base, at 0x3330AC.
    EXPECT_EQ(fake_image_addresses[0], 0x333084u + 5 * 8);

    // Without the image the box is zero, not whatever follows the table.
    fake_image_held = 0;
    // The recorded boxes are filled with 0x55 first. Otherwise zeros left over from elsewhere
    // could pass for a box that was handed over.
    memset(fake_hit_boxes, 0x55, sizeof fake_hit_boxes);
    eff_hit_check(&wk, 0);
    const s16 zero[4] = {0, 0, 0, 0};
    EXPECT_EQ(memcmp(fake_hit_boxes[1], zero, 8), 0);
    for (s32 type = 4; type <= 10; type++) EXPECT_EQ(memcmp(eff_hit_data[type], zero, 8), 0) << type;

    // Types below 4 never ask the image.
    fake_image_addresses.clear();
    // Fighter 1 is still in its damage state, so a box is really looked up here; the empty address
    // list then shows it came from the table.
    wk.type = 3;
    eff_hit_check(&wk, 0);
    EXPECT_TRUE(fake_image_addresses.empty());
}

TEST_F(Objects, DirectBoxTestEdges) {
    UNK_1 body;
    memset(&body, 0, sizeof body);
    // A box is x offset, width, y offset and height. This one sits in slot 2, and the last
    // argument of eff_hit_check_sub2 selects that slot.
    const s16 box[4] = {0, 10, 0, 20};
    memcpy(body.body_dm[2], box, sizeof box);
    plw[0].wu.h_bod = &body;
    wk.type = 0;  // {-67, 59, 13, 29}
    // The rows come in pairs one pixel apart, because boxes that merely touch do not hit. With ox
    // at 77 the object covers [10, 69) and misses the fighter's [0, 10); at 76 it covers [9, 68)
    // and shares pixel 9.
    struct {
        s8 fighter_rl, object_rl;
        s16 ox, oy;
        s16 hit;
    } cases[] = {
        // Facing as drawn: fighter [0, 10), object [ox - 67, ox - 8).
        {0, 0, 77, 20, 0}, {0, 0, 76, 20, 1}, {0, 0, 8, 20, 0}, {0, 0, 9, 20, 1},
        // Mirrored object: [ox + 8, ox + 67).
        {0, 1, 2, 20, 0}, {0, 1, 1, 20, 1}, {0, 1, -67, 20, 0}, {0, 1, -66, 20, 1},
        // Mirrored fighter: [-10, 0).
        {1, 0, 67, 20, 0}, {1, 0, 66, 20, 1}, {1, 0, -2, 20, 0}, {1, 0, -1, 20, 1},
        // Heights: inside from -1 to 47.
        {0, 0, 40, 47, 1}, {0, 0, 40, 48, 0}, {0, 0, 40, -1, 1}, {0, 0, 40, -2, 0},
    };
    for (auto &c : cases) {
        // Mirroring turns an offset o and width w into [-(o + w), -o), so the object's -67 and 59
        // become [8, 67) from its position.
        plw[0].wu.rl_flag = c.fighter_rl;
        wk.rl_flag = c.object_rl;
        place(c.ox, c.oy);
        EXPECT_EQ(eff_hit_check_sub2(&wk, 0, 2), c.hit)
            << (int)c.fighter_rl << (int)c.object_rl << " " << c.ox << "," << c.oy;
    }
}

TEST_F(Objects, DirectCountIgnoresTheFightersState) {
    UNK_1 body;
    memset(&body, 0, sizeof body);
    body.body_dm[0][1] = 10;
    body.body_dm[0][3] = 20;
    // The direct test reads the boxes through h_bod, so both fighters need a body even though one
    // of them stands out of reach.
    plw[0].wu.h_bod = plw[1].wu.h_bod = &body;
    plw[1].wu.xyz[0].disp.pos = 1000;  // far away
    wk.type = 0;
    place(40, 20);
    // routine_no is 0 for both fighters, a state eff_hit_check would skip, and the contact still
    // counts. The object at 40 covers [-27, 32), which overlaps the fighter's [0, 10).
    EXPECT_EQ(eff_hit_check2(&wk, 0, 0), 1);
    EXPECT_EQ(eff_hit_check2(&wk, 0, 0), 2);
    plw[1].wu.xyz[0].disp.pos = 0;
    // Once both fighters are in reach, a single call adds one for each and the total goes from 2
    // to 4.
    EXPECT_EQ(eff_hit_check2(&wk, 0, 0), 4);
}

TEST_F(Objects, RemovalAndPoseWords) {
    wk.dead_f = 1;
    // Removal takes both the object's dead_f and the layers' compel_flag; either one alone gives
    // 0.
    EXPECT_EQ(compel_dead_check(&wk), 0);
    bg_w.compel_flag = 1;
    EXPECT_EQ(compel_dead_check(&wk), 1);
    wk.dead_f = 0;
    EXPECT_EQ(compel_dead_check(&wk), 0);

    a_rno = 1;
    win_rno[1] = win_free[0] = lose_rno[2] = lose_free[1] = 5;
    win_lose_work_clear();
    // OR-ing the words gives 0 only if each of them was cleared.
    EXPECT_EQ(a_rno | win_rno[1] | win_free[0] | lose_rno[2] | lose_free[1], 0);
}

// ---- Layers -----------------------------------------------------------------

TEST_F(Objects, ChaseReachesItsTarget) {
    const s16 frames[] = {1, 2, 6, 37};
    // The targets include the start pixel 100 and its two neighbours, where the distance is no
    // larger than one pixel and rounding matters most.
    const s16 targets[] = {-300, 99, 100, 101, 450};
    for (s16 tm : frames)
        for (s16 t : targets) {
            BGW *layer = &bg_w.bgw[3];
            // The chase position begins with a fraction, which must not survive into the exact
            // landing checked after the loop.
            layer->chase_xy[0].cal = px(100) + 0x1234;
            layer->chase_xy[1].cal = px(-20) + 0x4321;
            chase_x = t;
            chase_y = (s16)(t / 2);
            bg_mvxy.kop[0] = bg_mvxy.kop[1] = 9;
            cal_bg_speed_data_x(3, tm);
            cal_bg_speed_data_y(3, tm);
            EXPECT_EQ(bg_mvxy.kop[0], 0);
            EXPECT_EQ(bg_mvxy.kop[1], 0);
            for (s32 i = 0; i < tm; i++)
                for (s32 axis = 0; axis < 2; axis++) {
                    // The position takes the old speed before the speed changes. Swapping these
                    // two lines would add one extra acceleration per frame and miss the target.
                    layer->chase_xy[axis].cal += bg_mvxy.a[axis].sp;
                    bg_mvxy.a[axis].sp += bg_mvxy.d[axis].sp;
                }
            EXPECT_EQ(layer->chase_xy[0].cal, px(chase_x)) << tm << " " << t;
            EXPECT_EQ(layer->chase_xy[1].cal, px(chase_y)) << tm << " " << t;
        }
    // Zero frames must give no motion at all instead of a division by zero.
    cal_bg_speed_data_x(3, 0);
    EXPECT_EQ(bg_mvxy.a[0].sp, 0);
    EXPECT_EQ(bg_mvxy.d[0].sp, 0);
    EXPECT_EQ(bg_w.bgw[3].chase_xy[0].disp.low, 0);
}

TEST_F(Objects, LayerPlacingWithTheQuake) {
    // The offset is subtracted from the layer's x, so 600 becomes 408. The chase position 900
    // becomes 708 in the same way.
    bg_w.pos_offset = 192;
    BGW *layer = &bg_w.bgw[1];
    layer->wxy[0].disp.pos = 600;
    layer->xy[1].disp.pos = 30;
    layer->wxy[1].disp.pos = 999;  // never the y source
    layer->chase_xy[0].disp.pos = 900;
    layer->chase_xy[1].disp.pos = 70;
    // Entry 0 of the x quake is deliberately nonzero: if index 0 were looked up, x would be 413
    // instead of 408.
    quake_x_tbl[0] = 5;
    quake_x_tbl[3] = 2;
    quake_y_tbl[0] = 3;
    quake_y_tbl[4] = -1;
    quake_x_tbl[129] = -7;
    quake_y_tbl[129] = 6;
    // The low bit of the chase flag switches x and the 0x10 bit switches y, each by itself. For
    // index 500 the last entry, 129, is used: 408 - 7 = 401 and 30 + 6 = 36. Index -3 falls back
    // to 0, which leaves x alone and adds 3 to y.
    struct {
        s8 chase;
        s16 qx, qy;
        s16 x, y;
    } cases[] = {
        {0x00, 3, 4, 410, 29},
        {0x00, 0, 0, 408, 33},  // index 0: no x quake, the y quake always
        {0x01, 0, 4, 708, 29},
        {0x10, 3, 4, 410, 69},
        {0x11, 3, 0, 710, 73},
        // Indexes from data outside the table read its nearest end.
        {0x00, 500, 500, 401, 36},
        {0x00, -3, -3, 408, 33},
    };
    for (auto &c : cases) {
        fake_calls.clear();
        bg_w.chase_flag = c.chase;
        bg_w.quake_x_index = c.qx;
        bg_w.quake_y_index = c.qy;
        sync_fam_set3(1);
        EXPECT_EQ(layer->position_x, c.x);
        EXPECT_EQ(layer->abs_x, c.x);
        EXPECT_EQ(layer->position_y, c.y);
        EXPECT_EQ(layer->abs_y, c.y);
        char scrn[64], family[64];
        snprintf(scrn, sizeof scrn, "scrn 1 %d %d", c.x, c.y);
        // The family call takes the layer index plus one, the negated x and 768 minus y, so a
        // layer at (410, 29) is sent as -410 and 739.
        snprintf(family, sizeof family, "family 2 %d %d", -c.x, 768 - c.y);
        EXPECT_EQ(fake_calls, (std::vector<std::string>{scrn, family}));
    }
}

}  // namespace
