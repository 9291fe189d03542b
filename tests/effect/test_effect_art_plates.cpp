// The super-art plates, their name labels and arrows, played as the select
// plays them: rotations, a joining challenger and the decision.
#include <gtest/gtest.h>

#include <string.h>

#include "Game.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff50.h"
#include "eff57.h"
#include "eff79.h"
#include "eff80.h"
#include "host/ks_input.h"
#include "menu_obj_fakes.h"
#include "sel_pl.h"

namespace {

// Row arts_y puts that art on slot 0 and the others behind it in turn: row 2 is {1, 2, 0}, so art
// 2 is in front, art 0 on slot 1 and art 1 on slot 2.
const u8 Arts_Y_Data[3][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};

// Drives the plates through the same globals the select uses. A test creates them with
// setup_plates, runs frames until Select_Arts is back at 0, then writes a request (Moving_Plate,
// Play_Type or Sel_Arts_Complete) and steps mf_frame to watch the work slots.
class ArtPlates : public ::testing::Test {
  protected:
    // Effect slot of each art's plate, indexed by art and not by place, so an entry stays with its
    // art through every rotation. It is -1 until setup_plates has filled it.
    int plate[3] = {-1, -1, -1};
    // Tests that loop over cases call this again by hand, because gtest runs it only once per test
    // and the globals would carry over from the case before.
    void SetUp() override {
        mf_reset();
        memset(Select_Arts, 0, sizeof Select_Arts);
        memset(Moving_Plate, 0, sizeof Moving_Plate);
        memset(Moving_Plate_Counter, 0, sizeof Moving_Plate_Counter);
        memset(OK_Moving_SA_Plate, 0, sizeof OK_Moving_SA_Plate);
        memset(OK_Priority, 0, sizeof OK_Priority);
        memset(OK_Appear79, 0, sizeof OK_Appear79);
        memset(Extra_Counter, 0, sizeof Extra_Counter);
        memset(Plate_Disposal_No, 0, sizeof Plate_Disposal_No);
        memset(Disp_Command_Name, 0, sizeof Disp_Command_Name);
        memset(Sel_Arts_Complete, 0, sizeof Sel_Arts_Complete);
        memset(VS_Index, 0, sizeof VS_Index);
        memset(PLsw, 0, sizeof PLsw);
        memset(Suicide, 0, sizeof Suicide);
        Play_Type = 0;
        My_char[0] = 2;
        // The expected x positions are relative to this 512: the front plate at rest stands at 512
        // + 88 = 600.
        bg_w.bgw[2].wxy[0].disp.pos = 512;
        // The plate appear animation: mark 1 on its second frame; the decide
        // animation (entry 32) mark 2 on its second.
        std::vector<ef_frame> plates(40, {8, 0, 0});
        plates[1] = {2, 0, 1};
        plates[32] = {3, 0, 2};
        ef_anims[14] = plates;
        ef_anims[30] = {{2, 0, 0}, {2, 0, 1}};
    }
    static WORK *wk(int s) { return EFFECT_SLOT(s); }
    // Setup_Plates as the select calls it.
    void setup_plates(int side, int arts_y, int time) {
        // Set before the plates exist. The tests take its return to 0 as the sign that all have
        // arrived.
        Select_Arts[side] = 3;
        for (int p = 0; p < 3; p++) {
            ASSERT_EQ(effect_79_init((s16)side, (s16)p, Arts_Y_Data[arts_y][p], (s16)time, 2), 0);
            // The new effect is the tail of list 4, so its slot has to be read before the next
            // init appends another one.
            plate[p] = tail_ix[4];
        }
    }
    // The art in front: the plate on slot 0.
    int front_art() {
        for (int p = 0; p < 3; p++)
            if (wk(plate[p])->hit_quake == 0) return p;
        // No plate on slot 0, which fails a comparison with any art number.
        return -1;
    }
    // A request, its counter or a disposal entry of any of the three plates is enough to count as
    // busy.
    bool busy(int side) {
        return Moving_Plate[side] || Moving_Plate_Counter[side] || Plate_Disposal_No[side][0] ||
               Plate_Disposal_No[side][1] || Plate_Disposal_No[side][2];
    }
    // Runs until the plates are idle (at most `limit` frames); frames taken.
    int settle(int side, int limit = 200) {
        // At least one frame runs, even when the side is idle on entry. Plates that never come to
        // rest return `limit`, which the callers' upper bounds on the frame count then reject.
        int f = 0;
        do {
            mf_frame();
            f++;
        } while (busy(side) && f < limit);
        return f;
    }
    // Collects the art numbers of the side's visible labels (id 80) in slot order. Comparing the
    // whole vector therefore also proves that no second label is showing.
    std::vector<int> shown_labels(int side) {
        std::vector<int> v;
        for (int i = 0; i < 128; i++)
            if (wk(i)->be_flag && wk(i)->id == 80 && wk(i)->disp_flag && ((WORK_Other *)wk(i))->master_id == side)
                v.push_back(((WORK_Other *)wk(i))->master_player);
        return v;
    }
};

TEST_F(ArtPlates, ArriveThenRotateDownThreeTimes) {
    setup_plates(0, 0, 1);
    // The cap keeps plates that never arrive from hanging the test; the assertion after the loop
    // reports them instead.
    for (int f = 0; f < 60 && Select_Arts[0] != 0; f++) mf_frame();
    ASSERT_EQ(Select_Arts[0], 0);
    EXPECT_EQ(front_art(), 0);
    EXPECT_EQ(wk(plate[0])->xyz[0].disp.pos, 512 + 88);
    EXPECT_EQ(wk(plate[2])->xyz[0].disp.pos, 512 + 112);
    EXPECT_EQ(wk(plate[2])->xyz[1].disp.pos, 114);
    // The front plate has the smaller priority value, 35 against 45 for the one at the back.
    EXPECT_EQ(wk(plate[0])->my_priority, 35);
    EXPECT_EQ(wk(plate[2])->my_priority, 45);
    mf_frame();
    EXPECT_EQ(shown_labels(0), std::vector<int>{0});
    // Rotating down brings the next art forward, 0 to 1 to 2, and the third turn returns to art 0.
    for (int expect : {1, 2, 0}) {
        Moving_Plate[0] = 2;
        Moving_Plate_Counter[0] = 3;
        OK_Priority[0] = 0;
        int f = settle(0);
        EXPECT_LT(f, 60);
        EXPECT_EQ(front_art(), expect);
        // Each new front plate must land on exactly the place the first one had, (600, 136), so no
        // error adds up over the turns.
        EXPECT_EQ(wk(plate[expect])->xyz[0].disp.pos, 512 + 88);
        EXPECT_EQ(wk(plate[expect])->xyz[1].disp.pos, 136);
        EXPECT_EQ(wk(plate[expect])->my_priority, 35);
        EXPECT_EQ(shown_labels(0), std::vector<int>{expect});
    }
}

TEST_F(ArtPlates, RotationUpLoopsTheBackPlateToTheFront) {
    setup_plates(0, 0, 1);
    for (int f = 0; f < 60 && Select_Arts[0] != 0; f++) mf_frame();
    Moving_Plate[0] = 1;
    Moving_Plate_Counter[0] = 3;
    mf_frame();
    // The looping plate (art 2, on slot 2) first goes down by 40 pixels.
    int lowest = 1000;
    int frames = 0;
    while (busy(0) && frames < 60) {
        mf_frame();
        frames++;
        lowest = std::min(lowest, (int)wk(plate[2])->xyz[1].disp.pos);
        // In mid-rotation there may be no label at all, but never two at once.
        EXPECT_LE((int)shown_labels(0).size(), 1);
    }
    // From its back place at y 114 the plate has to dip to 74 or lower before it rises to the
    // front.
    EXPECT_LE(lowest, 114 - 40);
    EXPECT_EQ(front_art(), 2);
    // Arts 0 and 1 each drop back one slot, which gives the order of row 2 in Arts_Y_Data.
    EXPECT_EQ(wk(plate[0])->hit_quake, 1);
    EXPECT_EQ(wk(plate[1])->hit_quake, 2);
    EXPECT_EQ(shown_labels(0), std::vector<int>{2});
}

// Side 0's plates move left to the two-human places (Moving_Plate 4), side
// 1's right (8).
TEST_F(ArtPlates, ChallengerMovesThePlatesOnceAtFullSpeed) {
    struct {
        int side, moving, x, y;
    } rows[] = {{0, 4, 512 - 130, 80}, {1, 8, 512 + 124, 152}};
    for (auto r : rows) {
        SCOPED_TRACE(r.side);
        SetUp();
        setup_plates(r.side, 0, 1);
        for (int f = 0; f < 60 && Select_Arts[r.side] != 0; f++) mf_frame();
        // Only the play type changes here; the plates must raise the move request themselves on
        // the next frame.
        Play_Type = 1;
        mf_frame();
        EXPECT_EQ(Moving_Plate[r.side], r.moving);
        EXPECT_EQ(OK_Moving_SA_Plate[r.side], 3);
        int f = settle(r.side);
        EXPECT_LT(f, 30);
        EXPECT_EQ(wk(plate[0])->xyz[0].disp.pos, r.x);
        EXPECT_EQ(wk(plate[0])->xyz[1].disp.pos, r.y);
        EXPECT_EQ(Plate_X[r.side][0], r.x);
        EXPECT_EQ(Plate_Y[r.side][0], r.y);
        EXPECT_EQ(Moving_Plate[r.side], 0);
        // Play_Type is still 1 during these frames, so a move started by its value instead of its
        // change would show up again.
        for (int g = 0; g < 10; g++) mf_frame();
        EXPECT_EQ(Moving_Plate[r.side], 0);  // once
    }
}

// During that move the arrows stay beside the front plate on every frame
// instead of standing on the one-human place and jumping at the end.
TEST_F(ArtPlates, ArrowsTravelWithTheFrontPlateInTheChallengerMove) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        SetUp();
        setup_plates(side, 0, 1);
        // The second argument picks the arrow, 2 for down and 1 for up, and the third is 1 for its
        // shadow.
        effect_50_init((s16)side, 2, 0);
        int down = tail_ix[4];
        effect_50_init((s16)side, 1, 1);
        int up_shadow = tail_ix[4];
        for (int f = 0; f < 60 && Select_Arts[side] != 0; f++) mf_frame();
        mf_frame();
        ASSERT_EQ(wk(down)->disp_flag, 1);
        Play_Type = 1;
        const WORK *front = wk(plate[0]);
        int start_x = front->xyz[0].disp.pos, moved = 0;
        int f = 0;
        // The body has to run before the test: busy() is still false until a frame has seen the
        // new Play_Type.
        do {
            mf_frame();
            f++;
            SCOPED_TRACE(f);
            if (front->xyz[0].disp.pos != start_x) moved++;
            // Plate_X and Plate_Y must follow the plate during the move, not just receive its
            // final place.
            EXPECT_EQ(Plate_X[side][0], front->xyz[0].disp.pos);
            EXPECT_EQ(Plate_Y[side][0], front->xyz[1].disp.pos);
            EXPECT_EQ(wk(down)->xyz[0].disp.pos, front->xyz[0].disp.pos);
            EXPECT_EQ(wk(down)->xyz[1].disp.pos, front->xyz[1].disp.pos - 23);
            EXPECT_EQ(wk(up_shadow)->xyz[0].disp.pos, front->xyz[0].disp.pos + 5);
            EXPECT_EQ(wk(up_shadow)->xyz[1].disp.pos, front->xyz[1].disp.pos + 35);
        } while (busy(side) && f < 60);
        // Without this the comparisons above would also pass for a plate that never moved, or that
        // jumped in a single frame.
        EXPECT_GT(moved, 5);
    }
}

TEST_F(ArtPlates, DecisionConfirmsAndSendsThePlateAway) {
    struct {
        // The finish x depends on both side and VS_Index, the y on the side alone. Against 512,
        // side 0 ends 128 to the left for index 3 (384) and 640 to the left for index 9 (-128).
        int side, vs_index, x, y;
    } cases[] = {{0, 3, 384, 76}, {1, 3, 646, 152}, {0, 9, -128, 76}, {1, 9, 1158, 152}};
    for (auto &c : cases) {
        SetUp();
        // Has to follow SetUp, which puts My_char[0] back to 2.
        My_char[c.side] = 4;
        VS_Index[c.side] = (s16)c.vs_index;
        setup_plates(c.side, 0, 1);
        for (int f = 0; f < 60 && Select_Arts[c.side] != 0; f++) mf_frame();
        Sel_Arts_Complete[c.side] = 1;
        int confirmed_at = -1;
        for (int f = 1; f < 120; f++) {
            mf_frame();
            // The test writes 1 for the decision; bit 0x8000 is added during the frames once the
            // art is confirmed.
            if (confirmed_at < 0 && (Sel_Arts_Complete[c.side] & 0x8000)) {
                confirmed_at = f;
                // Mark 2 sits on the second frame of the decide animation, so the confirmation
                // must come with that frame and not at the key press.
                EXPECT_EQ(wk(plate[0])->cg_type, 2);
            }
        }
        EXPECT_GT(confirmed_at, 5);
        EXPECT_EQ(Extra_Counter[c.side], 0);
        EXPECT_EQ(wk(plate[0])->xyz[0].disp.pos, c.x) << c.side << " " << c.vs_index;
        EXPECT_EQ(wk(plate[0])->xyz[1].disp.pos, c.y);
        EXPECT_EQ(wk(plate[0])->routine_no[0], 8);
        // The two plates not chosen are freed after merging, while the chosen one keeps its slot.
        EXPECT_EQ(wk(plate[1])->be_flag, 0);
        EXPECT_EQ(wk(plate[2])->be_flag, 0);
    }
}

// Confirmed while the other plates are still merging into it, the front
// plate waits on its place until the last of them has arrived, then leaves
// for its finish place.
TEST_F(ArtPlates, TheDecidedPlateLeavesOnlyOnceTheOthersHaveMerged) {
    My_char[0] = 4;
    VS_Index[0] = 3;
    setup_plates(0, 0, 1);
    for (int f = 0; f < 60 && Select_Arts[0] != 0; f++) mf_frame();
    ASSERT_EQ(front_art(), 0);
    // The other two far off, so that their merge outlasts the confirmation.
    for (int p : {1, 2}) wk(plate[p])->xyz[0].cal -= 600 << 16;
    // Taken before the decision, so that any later difference means the front plate has left.
    const int place_x = wk(plate[0])->xyz[0].disp.pos, place_y = wk(plate[0])->xyz[1].disp.pos;
    Sel_Arts_Complete[0] = 1;
    int confirmed_at = -1, merged_at = -1, left_at = -1;
    for (int f = 1; f < 200 && left_at < 0; f++) {
        mf_frame();
        if (confirmed_at < 0 && (Sel_Arts_Complete[0] & 0x8000)) confirmed_at = f;
        // The counter only counts as a finished merge after the confirmation. Had the merge ended
        // earlier, merged_at would equal confirmed_at and the strict comparison below would fail.
        if (merged_at < 0 && confirmed_at > 0 && Extra_Counter[0] == 0) merged_at = f;
        if (wk(plate[0])->xyz[0].disp.pos != place_x || wk(plate[0])->xyz[1].disp.pos != place_y) left_at = f;
    }
    ASSERT_GT(confirmed_at, 0);
    ASSERT_GT(merged_at, confirmed_at) << "the merge ended before the confirmation";
    // Also fails when the plate never leaves, since left_at is then still -1.
    EXPECT_GT(left_at, merged_at);
    for (int f = 0; f < 60; f++) mf_frame();
    EXPECT_EQ(wk(plate[0])->xyz[0].disp.pos, 384);
    EXPECT_EQ(wk(plate[0])->xyz[1].disp.pos, 76);
    EXPECT_EQ(wk(plate[0])->routine_no[0], 8);
}

TEST_F(ArtPlates, ArrowsPressAndLeave) {
    setup_plates(0, 0, 1);
    effect_50_init(0, 2, 0);
    int down = tail_ix[4];
    effect_50_init(0, 2, 1);
    int shadow = tail_ix[4];
    effect_50_init(0, 1, 0);
    int up = tail_ix[4];
    mf_frame();
    // The arrows exist already but stay hidden while the plates are arriving.
    EXPECT_EQ(wk(down)->disp_flag, 0);
    for (int f = 0; f < 60 && Select_Arts[0] != 0; f++) mf_frame();
    mf_frame();
    EXPECT_EQ(wk(down)->disp_flag, 1);
    int x = Plate_X[0][0], y = Plate_Y[0][0];
    EXPECT_EQ(wk(down)->xyz[0].disp.pos, x);
    EXPECT_EQ(wk(down)->xyz[1].disp.pos, y - 23);
    EXPECT_EQ(wk(shadow)->xyz[0].disp.pos, x + 3);
    EXPECT_EQ(wk(up)->xyz[1].disp.pos, y + 36);
    Moving_Plate[0] = 2;
    Moving_Plate_Counter[0] = 3;
    // Lever value 2 is down, matching the rotation requested, so the down arrow and its shadow are
    // drawn pressed.
    PLsw[0][0] = 2;
    mf_frame();
    EXPECT_EQ(wk(down)->char_index, 30);
    // Pressed, the arrow shifts 3 right and 1 down, from (x, y - 23) to (x + 3, y - 24).
    EXPECT_EQ(wk(down)->xyz[0].disp.pos, x + 3);
    EXPECT_EQ(wk(down)->xyz[1].disp.pos, y - 24);
    EXPECT_EQ(wk(shadow)->char_index, 31);
    settle(0);
    // The rotation is over by now, so only the held lever can keep the arrow pressed.
    for (int f = 0; f < 5; f++) mf_frame();
    EXPECT_EQ(wk(down)->char_index, 30);  // held
    PLsw[0][0] = 0;
    mf_frame();
    EXPECT_EQ(wk(down)->char_index, 29);
    EXPECT_EQ(wk(down)->xyz[0].disp.pos, x);
    // The decision: hidden 5 frames after the arrow sees it, then freed.
    Sel_Arts_Complete[0] = 1;
    // Shown through the fifth frame, hidden on the sixth and freed on the seventh.
    for (int f = 0; f < 5; f++) mf_frame();
    EXPECT_EQ(wk(down)->disp_flag, 1);
    mf_frame();
    EXPECT_EQ(wk(down)->disp_flag, 0);
    mf_frame();
    EXPECT_EQ(wk(down)->be_flag, 0);
    // A confirmed art ends the others in one frame.
    Sel_Arts_Complete[0] = (s16)0x8001;
    mf_frame();
    EXPECT_EQ(wk(up)->disp_flag, 0);
}

// A negative completion (an art confirmed elsewhere) vanishes the side's
// arrows on the pass it is seen, shown or not yet, and frees them on the next;
// the other side's arrows stay.
TEST_F(ArtPlates, ArrowsVanishAtOnceOnANegativeCompletionOfTheirSide) {
    for (int passes_before : {0, 1}) {
        SCOPED_TRACE(passes_before);
        SetUp();
        // No plates are set up, so Select_Arts is 0 and the arrows may show on their first pass.
        effect_50_init(0, 2, 0);
        int mine = tail_ix[4];
        effect_50_init(0, 1, 1);
        int my_shadow = tail_ix[4];
        effect_50_init(1, 2, 0);
        int other = tail_ix[4];
        for (int f = 0; f < passes_before; f++) mf_frame();
        // With no pass run the arrow has not been shown yet; that case checks that it never
        // appears.
        if (passes_before > 0) {
            ASSERT_EQ(wk(mine)->disp_flag, 1);
        }
        Sel_Arts_Complete[0] = -1;
        mf_frame();
        // Hiding and freeing are separate passes: the slot is still in use on the frame the arrow
        // vanishes.
        EXPECT_EQ(wk(mine)->be_flag, 1);
        EXPECT_EQ(wk(mine)->disp_flag, 0);
        EXPECT_EQ(wk(my_shadow)->disp_flag, 0);
        // Side 1's completion is still 0, so its arrow shows normally, even when this is its first
        // pass.
        EXPECT_EQ(wk(other)->disp_flag, 1);
        mf_frame();
        EXPECT_EQ(wk(mine)->be_flag, 0);
        EXPECT_EQ(wk(my_shadow)->be_flag, 0);
        EXPECT_EQ(wk(other)->be_flag, 1);
        EXPECT_EQ(wk(other)->disp_flag, 1);
    }
}

}  // namespace
