// Effect A9: a next-opponent, continue or game-over picture. It shows once
// its place scrolls into view and ends when it leaves the view or the
// screen's group kill comes; the loser's continue picture waits for the
// continue to end and plays its last frames.
#include "effa9.h"

#include "Entry.h"
#include "Game.h"
#include "MTRANS.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "eff57.h"
#include "eff59.h"
#include "sound.h"

const s16 Position_Data_A9[A9_ROWS][4] = {
    {456, 112, 25, 208}, {456, 112, 25, 208}, {456, 112, 25, 208}, {456, 112, 25, 208}, {384, 144, 14, 96},
    {384, 48, 14, 96},   {544, 160, 12, 64},  {544, 64, 12, 64},   {504, 150, 15, 64},  {504, 68, 15, 64},
    {602, 32, 15, 64},   {256, 112, 25, 80},  {256, 112, 25, 96},  {200, 132, 12, 48},  {264, 154, 12, 64},
    {206, 108, 12, 96},  {220, 109, 15, 48},  {174, 108, 15, 48},  {464, 112, 25, 208}, {456, 112, 25, 288},
    {544, 64, 12, 64},   {493, 61, 15, 64},   {456, 56, 16, 64},   {308, 112, 25, 64},  {404, 112, 25, 64},
    {500, 112, 25, 64},  {596, 112, 25, 64},
};

enum { A9_ID = 109, A9_BOSS_EMBLEM = 57, A9_LOSER = 55, A9_HOLD = 20, A9_HELD_MARK = 1 };
enum { A9_START = 0, A9_WAIT_VIEW = 1, A9_SHOWN = 2, A9_PLAY_OUT = 3, A9_PLAIN = 4, A9_ENDED = 5 };

// Fields: char_index the kind, dir_step the start entry - 1, old_rno[0] the
// place row, old_rno[1] the hold, dm_vital the view width.

static s32 takes_option(s16 kind) {
    static const s16 kinds[] = {6, 12, 16, 32, 33, 34, 58, 59, 60, 79, 80, 81};
    for (s16 k : kinds)
        if (k == kind) return 1;
    return 0;
}

void Setup_A9(WORK *w, s16 Char_Index, s16 Option, s16 Option2) {
    w->char_index = Char_Index;
    w->dir_step = takes_option(Char_Index) ? Option : 0;
    if (Char_Index == 32 && Option2 != 0) effect_59_init(w, w->my_family, 4, 1);
}

s32 effect_A9_init(s16 Char_Index, s16 Option, s16 Pos_Index, s16 Option2) {
    if (Pos_Index < 0 || Pos_Index >= A9_ROWS) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = A9_ID;
    w->cgromtype = 1;
    w->my_col_code = 144;
    w->my_family = 4;
    sel_pl_work(w);
    const s16 *row = Position_Data_A9[Pos_Index];
    w->old_rno[0] = Pos_Index;
    w->xyz[0].cal = (s32)(bg_w.bgw[3].wxy[0].disp.pos + Offset_BG_X[3] + row[0]) << 16;
    w->xyz[1].cal = (s32)(bg_w.bgw[3].wxy[1].disp.pos + row[1]) << 16;
    w->position_z = w->my_priority = row[2];
    w->dm_vital = row[3];
    Setup_A9(w, Char_Index, Option, Option2);
    return 0;
}

static s32 out_of_view(WORK *w) { return Ck_Range_Out_S(w, (s16)(w->my_family - 1), w->dm_vital); }

static void a9_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = A9_ENDED;
}

// Ends the picture when it leaves the view or the screen's group goes;
// answers 1 then.
static s32 a9_leaving(WORK *w) {
    if (!out_of_view(w) && Suicide[3] == 0) return 0;
    a9_end(w);
    return 1;
}

void effect_A9_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case A9_START:
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
        w->routine_no[0] = A9_WAIT_VIEW;
        break;
    case A9_WAIT_VIEW:
        if (out_of_view(w)) break;
        w->disp_flag = 1;
        w->routine_no[0] = A9_SHOWN;
        break;
    case A9_SHOWN:
        if (a9_leaving(w)) return;
        if (w->char_index == A9_BOSS_EMBLEM) sel_pl_move(w);
        if (w->char_index == A9_LOSER && E_07_Flag[LOSER & 1]) {
            SsRequest(98);
            w->old_rno[1] = A9_HOLD;
            w->routine_no[0] = A9_PLAY_OUT;
        }
        break;
    case A9_PLAY_OUT:
        sel_pl_move(w);
        if (w->old_rno[1] > 0 && --w->old_rno[1] > 0) break;
        if (w->cg_type != A9_HELD_MARK) w->routine_no[0] = A9_PLAIN;
        break;
    case A9_PLAIN:
        if (a9_leaving(w)) return;
        break;
    default: push_effect_work(w); return;
    }
    w->position_z = Position_Data_A9[w->old_rno[0]][2];
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    if (w->disp_flag && !sel_pl_refused(w)) sort_push_request4(w);
}
