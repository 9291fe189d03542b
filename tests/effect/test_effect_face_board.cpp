// The face board: faces, select cursors and board slides.
#include <gtest/gtest.h>

#include <string.h>

#include "Entry.h"
#include "Game.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff70.h"
#include "eff93.h"
#include "effd8.h"
#include "menu_obj_fakes.h"
#include "sel_pl.h"

namespace {

// Shared state for face, cursor and slide tests. SetUp clears what the effects read and write
// between frames, so each case starts from an open roster and no decision. Tests that loop over
// cases call SetUp again themselves, because gtest runs it only once per test.
class FaceBoard : public ::testing::Test {
  protected:
    void SetUp() override {
        mf_reset();
        memset(Select_Start, 0, sizeof Select_Start);
        memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
        memset(Cursor_X, 0, sizeof Cursor_X);
        memset(Cursor_Y, 0, sizeof Cursor_Y);
        // Fills bytes, so each ok entry starts nonzero and a test locks a face by zeroing its
        // entry.
        memset(permission_player, 1, sizeof permission_player);
        memset(Suicide, 0, sizeof Suicide);
        memset(S_No, 0, sizeof S_No);
        // Rows advance by 7 though they have 8 columns, so the last cell of a row repeats the
        // first of the next: [0][7] and [1][0] are both 8. Numbers past 19 become 0, which leaves
        // the last three cells of row 2 empty.
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 8; x++) ID_of_Face[y][x] = (s8)(y * 7 + x + 1 > 19 ? 0 : y * 7 + x + 1);
        Present_Mode = 1;
        Mode_Type = 0;
        Play_Type = 0;
        New_Challenger = 1;
        Complete_Face = 0;
        Face_Move = 0;
        Select_Timer = 0x10;
        Unit_Of_Timer = 7;
        // The face appear animation: two frames, the second marked.
        ef_anims[13] = {{2, 0, 0}, {2, 0, 1}};
    }
    // Slot at the tail of list 4. Read it straight after an init, before another object joins the
    // list.
    static int last() { return tail_ix[4]; }
    static WORK *wk(int s) { return EFFECT_SLOT(s); }
};

TEST_F(FaceBoard, LockedFacesAreDarkButCount) {
    permission_player[1].ok[3] = 0;
    Complete_Face = 19;
    for (int f = 1; f <= 19; f++) ASSERT_EQ(effect_70_init((s16)f), 0);
    int locked = -1;
    for (int i = 0; i < 128; i++)
        if (wk(i)->be_flag && wk(i)->id == 70 && wk(i)->dir_step == 3) locked = i;
    ASSERT_GE(locked, 0);
    EXPECT_EQ(wk(locked)->my_bright_type, 1);
    EXPECT_EQ(wk(locked)->my_bright_level, 7);
    EXPECT_EQ(wk(locked)->my_clear_level, 80);
    EXPECT_EQ(wk(locked)->xyz[0].disp.pos, 127 + 512);
    EXPECT_EQ(wk(locked)->xyz[1].disp.pos, 195);
    for (int f = 1; f <= 9; f++) mf_frame();
    EXPECT_EQ(wk(locked)->disp_flag, 0);
    mf_frame();
    EXPECT_EQ(wk(locked)->disp_flag, 1);
    EXPECT_EQ(Complete_Face, 19);
    // Two more frames bring the appear animation to its marked frame. The count falls from 19 to
    // 0, so the locked face must have reported too; otherwise it would stay at 1.
    for (int f = 0; f < 2; f++) mf_frame();
    EXPECT_EQ(Complete_Face, 0);
    EXPECT_EQ(wk(locked)->char_index, 0);  // the face itself, picture 4
}

TEST_F(FaceBoard, CursorsStartAfterTheFacesAndPlaceOnTheirFace) {
    // One face still outstanding is enough to hold the cursor in step 0.
    Complete_Face = 1;
    Cursor_X[0] = 0;
    ID_of_Face[0][0] = 0;  // fighter 0: far from the faces
    effect_D8_init(0, 0);
    int c = last();
    EXPECT_EQ(wk(c)->xyz[0].disp.pos, 611);
    EXPECT_EQ(wk(c)->xyz[1].disp.pos, 467);
    for (int f = 0; f < 5; f++) mf_frame();
    EXPECT_EQ(wk(c)->routine_no[0], 0);
    Complete_Face = 0;
    // This frame only starts the cursor's wait. It stays hidden for nine more and shows on the
    // tenth, eleven frames after the faces finish.
    mf_frame();
    for (int f = 1; f < 10; f++) {
        mf_frame();
        EXPECT_EQ(wk(c)->disp_flag, 0) << f;
    }
    mf_frame();
    EXPECT_EQ(wk(c)->disp_flag, 1);
    // Its cell changes: it stands on the new face.
    ID_of_Face[0][2] = 4;
    Cursor_X[0] = 2;
    mf_frame();
    EXPECT_EQ(wk(c)->xyz[0].disp.pos, 133 + 512);
    EXPECT_EQ(wk(c)->xyz[1].disp.pos, 129);
    // The first cursor's priority alternates so that both sides show.
    std::vector<int> prio;
    for (int f = 0; f < 4; f++) {
        mf_frame();
        prio.push_back(mf_drawn(c)->z);
    }
    // Either phase is accepted, since only the alternation between 54 and 56 matters.
    EXPECT_TRUE((prio == std::vector<int>{56, 54, 56, 54}) || (prio == std::vector<int>{54, 56, 54, 56}));
}

TEST_F(FaceBoard, DecideReportsAfterTwentyFrames) {
    for (int start : {0, 1}) {
        SetUp();
        Select_Start[1] = (s8)start;
        effect_D8_init(1, 1);
        int c = last();
        for (int f = 0; f < 12; f++) mf_frame();
        ASSERT_EQ(wk(c)->routine_no[0], 2);
        Sel_PL_Complete[1] = 1;
        mf_frame();
        for (int f = 1; f < 20; f++) {
            mf_frame();
            EXPECT_EQ(Sel_PL_Complete[1], 1) << f;
        }
        // The twenty-first frame since the decision: one to notice it, nineteen with the flag
        // still 1, then this one turns it into -32768.
        mf_frame();
        EXPECT_EQ(Sel_PL_Complete[1], -32768);
        EXPECT_EQ(Unit_Of_Timer, 50);
        // The timer is raised from 0x10 to 0x20 only when Select_Start was 0; Unit_Of_Timer is
        // reloaded to 50 in both cases.
        EXPECT_EQ(Select_Timer, start == 0 ? 0x20 : 0x10);
        mf_frame();
        EXPECT_EQ(wk(c)->disp_flag, 0);
        mf_frame();
        EXPECT_EQ(mf_find(138), -1);
    }
}

TEST_F(FaceBoard, TrainingPartnerWaitsForTheHumansChoice) {
    Mode_Type = 3;
    New_Challenger = 1;
    effect_D8_init(1, 1);
    int partner = last();
    effect_D8_init(0, 0);
    int human = last();
    for (int f = 0; f < 15; f++) mf_frame();
    EXPECT_EQ(wk(human)->disp_flag, 1);
    EXPECT_EQ(wk(partner)->routine_no[0], 0);
    // Setting this releases the partner, which then needs the usual eleven frames to show. The
    // human cursor had fifteen and was already visible.
    S_No[3] = 2;
    for (int f = 0; f < 11; f++) mf_frame();
    EXPECT_EQ(wk(partner)->disp_flag, 1);
}

TEST_F(FaceBoard, TwoHumanFacesCloseAfterBothDecides) {
    for (int play_type : {0, 1}) {
        SetUp();
        Play_Type = (u8)play_type;
        effect_70_init(5);
        int face = last();
        for (int f = 0; f < 13; f++) mf_frame();
        ASSERT_EQ(wk(face)->routine_no[0], 2);
        // -32768 is the value a cursor leaves once its decision has finished, so both sides count
        // as done here.
        Sel_PL_Complete[0] = -32768;
        Sel_PL_Complete[1] = -32768;
        mf_frame();
        for (int f = 1; f < 30; f++) mf_frame();
        EXPECT_EQ(wk(face)->my_mr_flag, 0);
        // Thirty-first frame after both decisions: with Play_Type 1 the closing starts here at
        // size 63, while with 0 the face stays in step 2.
        mf_frame();
        if (play_type == 0) {
            EXPECT_EQ(wk(face)->routine_no[0], 2);
            continue;
        }
        EXPECT_EQ(wk(face)->my_mr_flag, 1);
        EXPECT_EQ(wk(face)->my_mr.size.x, 63);
        std::vector<int> sizes;
        for (int f = 0; f < 9; f++) {
            mf_frame();
            sizes.push_back(wk(face)->my_mr.size.x);
        }
        // The size drops by 8 a frame and stops at 0 instead of going from 7 to -1. The face is
        // hidden by then but still holds its slot.
        EXPECT_EQ(sizes, (std::vector<int>{55, 47, 39, 31, 23, 15, 7, 0, 0}));
        EXPECT_EQ(wk(face)->disp_flag, 0);
        EXPECT_NE(mf_find(70), -1);
    }
}

TEST_F(FaceBoard, VersusSetUpEndsTheFaces) {
    effect_70_init(5);
    mf_frame();
    Suicide[0] = 1;
    mf_frame();
    EXPECT_NE(mf_find(70), -1);
    mf_frame();
    EXPECT_EQ(mf_find(70), -1);
}

TEST_F(FaceBoard, BoardSlides) {
    struct {
        int kind, x0, y0, tx, ty, moving;
    } cases[] = {
        {0, 512, -24, 604, -8, 10},
        {0, 696, 0, 604, 16, 10},
        // Kind 1 reaches x 604 on its first move and holds it while y goes
        // on down to its target 8 below.
        {1, 613, 0, 604, -8, 8},
        {2, 604, 0, 812, 0, 11},
        {3, 604, 0, 304, 0, 14},
    };
    for (auto &c : cases) {
        SetUp();
        // Positions are 16.16 fixed point, so whole pixels are shifted up by 16. Both wxy and xy
        // get the same start.
        bg_w.bgw[1].wxy[0].cal = c.x0 << 16;
        bg_w.bgw[1].wxy[1].cal = c.y0 << 16;
        bg_w.bgw[1].xy[0].cal = c.x0 << 16;
        bg_w.bgw[1].xy[1].cal = c.y0 << 16;
        // Must be nonzero before the slide, because the loop below counts frames until the effect
        // clears it. The limit of 40 keeps a slide that never finishes from hanging the test.
        Face_Move = 1;
        ASSERT_EQ(effect_93_init((s16)c.kind, 2), 0);
        mf_frame();
        mf_frame();  // the delay runs out: the slide starts
        int f = 0;
        while (Face_Move != 0 && f < 40) {
            mf_frame();
            f++;
        }
        EXPECT_EQ(f, c.moving) << c.kind << " " << c.x0;
        EXPECT_EQ(bg_w.bgw[1].wxy[0].cal, c.tx << 16) << c.kind;
        EXPECT_EQ(bg_w.bgw[1].wxy[1].cal, c.ty << 16) << c.kind;
        EXPECT_EQ(bg_w.bgw[1].position_x, c.tx);
        EXPECT_EQ(mf_find(93), -1);
    }
}

}  // namespace
