// Effect 49: a continue count digit. It shows its nibble of the loser's
// count and changes with it (with a sound); a count that ends leaves it to
// go when its place scrolls out of view.
#include "eff49.h"

#include "Entry.h"
#include "Game.h"
#include "MTRANS.h"
#include "bg.h"
#include "eff57.h"
#include "sound.h"

enum { EFF49_ID = 49, EFF49_PICTURE = 84, EFF49_WIDTH = 64, EFF49_CHANGE_SOUND = 167 };
enum { S49_START = 0, S49_SHOWN = 1, S49_ENDING = 2, S49_ENDED = 3 };

// Fields: dm_vital the part (4 tens, 8 units), old_rno[0] the count last
// shown, dir_step the digit.

static s8 loser_count(void) { return Continue_Count[LOSER & 1]; }

void Setup_Char_49(WORK *w) {
    u8 bcd = (u8)loser_count();
    w->dir_step = (s16)(w->dm_vital == 4 ? bcd >> 4 : bcd & 15);
    sel_pl_picture(w, EFF49_PICTURE, (s16)(w->dir_step + 1));
}

s32 effect_49_init(s16 vital_new) {
    if (vital_new != 4 && vital_new != 8) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = EFF49_ID;
    w->cgromtype = 1;
    w->my_family = 2;
    w->my_col_code = 0x2090;
    sel_pl_work(w);
    w->dm_vital = vital_new;
    w->position_z = w->my_priority = 15;
    w->xyz[0].cal = (s32)(bg_w.bgw[1].wxy[0].disp.pos + (vital_new == 4 ? 450 : 594)) << 16;
    w->xyz[1].cal = (s32)(bg_w.bgw[1].wxy[1].disp.pos + 8) << 16;
    w->old_rno[0] = loser_count();
    return 0;
}

void effect_49_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case S49_START:
        w->disp_flag = 1;
        Setup_Char_49(w);
        w->routine_no[0] = S49_SHOWN;
        break;
    case S49_SHOWN:
        if (loser_count() == w->old_rno[0]) break;
        w->old_rno[0] = loser_count();
        if (loser_count() < 0) {
            w->routine_no[0] = S49_ENDING;
            break;
        }
        SsRequest(EFF49_CHANGE_SOUND);
        Setup_Char_49(w);
        break;
    case S49_ENDING:
        if (!Ck_Range_Out_S(w, 1, EFF49_WIDTH)) break;
        w->disp_flag = 0;
        w->routine_no[0] = S49_ENDED;
        return;
    default: push_effect_work(w); return;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    if (w->disp_flag && !sel_pl_refused(w)) sort_push_request4(w);
}
