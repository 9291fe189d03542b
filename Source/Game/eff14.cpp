// Effect 14: a bonus-stage score in 16 by 24 digits, flashing with its
// caption.
#include "eff14.h"

#include "EFFECT.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "eff08.h"

// Bonus-stage scores shown here, and the result bits that make the result
// cells flash.
u32 Disp_Score_Buff[BONUS_NUMBERS];
u8 PB_Status;

// Fields: old_rno[0..2] as effect 08; old_rno[3] the score number, old_rno[4]
// and old_rno[5] the position.

void effect_14_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (!bonus_result_step(w, w->old_rno[3])) return;
    s16 num = w->old_rno[3] >= 0 && w->old_rno[3] < BONUS_NUMBERS ? w->old_rno[3] : (s16)BONUS_NUM_SCORE;
    Disp_Digit16x24(Disp_Score_Buff[num], w->old_rno[4], w->old_rno[5], (u8)w->old_rno[0]);
}

s32 effect_14_init(s16 id, s16 x, s16 y, s16 atr) {
    Disp_Bonus_Contents = 0;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 14;
    w->old_rno[0] = atr;
    w->old_rno[3] = id;
    w->old_rno[4] = x;
    w->old_rno[5] = y;
    effect_14_move(ewk);
    return 0;
}
