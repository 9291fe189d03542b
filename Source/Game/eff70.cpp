// Effect 70: a fighter's face on the face board: appears, counts itself
// complete, and closes when both sides of a two-human select have decided.
#include "eff70.h"

#include "Game.h"
#include "MTRANS.h"
#include "SYS_sub.h"
#include "eff57.h"
#include "sel_pl.h"

// Keeps one fighter's face on the board from its delayed appearance to its closing. effect_70_init
// places it and dims it if the fighter is not permitted; effect_70_move then steps routine_no[0]
// from 0 to 4, taking 1 off the shared Complete_Face as the appear animation ends. A closed face
// stays hidden in state 4 until Suicide[0] sends it to state 99, where the work is freed.
s8 Complete_Face;
s8 Face_Move;

const s16 Face_Pos_Data[20][2] = {
    {99, 467},  {27, 61},  {157, 179}, {127, 195}, {133, 129}, {63, 136}, {109, 79},
    {51, 111},  {121, 104}, {145, 154}, {56, 45},  {97, 54},   {39, 86},  {75, 161},
    {87, 186},  {92, 120},  {80, 95},   {104, 145}, {68, 70},  {116, 170},
};

// Fields: dir_step the fighter, routine_no[0] the state, dir_timer its
// countdown.

void Setup_Eff70(WORK *wk) {
    wk->be_flag = 1;
    wk->work_id = 16;
    wk->id = 70;
    wk->my_col_code = 8336;
    wk->my_family = 2;
    wk->char_index = 13;
    wk->my_priority = 62;
    sel_pl_work(wk);
}

s32 effect_70_init(s16 id) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK *w = EFFECT_SLOT(ix);
    Setup_Eff70(w);
    s16 f = (id >= 0 && id < 20) ? id : 0;
    w->dir_step = f;
    // The countdown is lowered before it is tested, so the face shows on the tenth pass.
    w->dir_timer = 10;
    w->xyz[0].cal = (s32)(Face_Pos_Data[f][0] + 512) << 16;
    w->xyz[1].cal = (s32)Face_Pos_Data[f][1] << 16;
    // Modes of 6 and above use permission set 0.
    u8 set = Present_Mode < 6 ? Present_Mode : 0;
    if (permission_player[set].ok[f] == 0) {
        w->my_bright_type = 1;
        w->my_bright_level = 7;
        w->my_clear_level = 80;
    }
    return 0;
}

void xb_effect_70_draw(WORK_Other *ewk) {
    if (ewk->wu.routine_no[0] < 5) sel_queue(&ewk->wu);
}

void effect_70_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // The versus set-up ends the select's objects: hidden now, freed next pass.
    if (Suicide[0] == 1 && w->routine_no[0] < 5) {
        w->disp_flag = 0;
        // State 99 is outside the test above, so the next pass reaches the default case and frees
        // the work.
        w->routine_no[0] = 99;
        return;
    }
    switch (w->routine_no[0]) {
    case 0:
        if (--w->dir_timer > 0) break;
        w->disp_flag = 1;
        w->routine_no[0] = 1;
        sel_pl_picture(w, 13, 1);
        break;
    case 1:
        sel_pl_move(w);
        // A refused picture ends the wait too; otherwise this face would never be taken off
        // Complete_Face.
        if (w->cg_type == 0 && !sel_pl_refused(w)) break;
        w->routine_no[0] = 2;
        Complete_Face--;
        sel_pl_picture(w, 0, (s16)(w->dir_step + 1));
        [[fallthrough]];
    case 2:
        if (Play_Type == 1 && Sel_PL_Complete[0] < 0 && Sel_PL_Complete[1] < 0) {
            w->routine_no[0] = 3;
            w->dir_timer = 30;
        }
        break;
    case 3:
        if (--w->dir_timer > 0) break;
        w->my_mr_flag = 1;
        w->my_mr.size.x = w->my_mr.size.y = 63;
        w->old_rno[0] = 8;
        w->routine_no[0] = 4;
        break;
    case 4:
        if (w->disp_flag == 0) break;
        // The size falls 63, 55, 47 and so on to 7, then 0: eight passes, with the floor at 0
        // keeping it from going negative.
        w->my_mr.size.x = (s16)(w->my_mr.size.x > 8 ? w->my_mr.size.x - 8 : 0);
        w->my_mr.size.y = (s16)(w->my_mr.size.y > 8 ? w->my_mr.size.y - 8 : 0);
        if (w->my_mr.size.x == 0 && w->my_mr.size.y == 0) w->disp_flag = 0;
        break;
    default: push_effect_work(w); return;
    }
    sel_queue(w);
}
