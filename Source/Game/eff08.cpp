// Effect 08: a bonus-stage result caption, a predefined score-font block
// that flashes when the result was a good one.
#include "eff08.h"

#include "Manage.h"
#include "SYS_sub.h"
#include "sc_sub.h"

const u8 Rewrite_Color_Data_08[2][13][2] = {
    {{30, 2}, {15, 2}, {30, 2}, {15, 2}, {30, 2}, {15, 2}, {30, 2}, {15, 2}, {30, 2}, {15, 2}, {15, 255}},
    {{26, 2}, {30, 2}, {26, 2}, {30, 2}, {26, 2}, {30, 2}, {26, 2}, {30, 2}, {26, 2}, {30, 2}, {26, 255}},
};

// Fields shared with effect 14: old_rno[0] the colour, old_rno[1] the wait,
// old_rno[2] the step; 08 keeps its block, cell x and y in old_rno[3..5] and
// its cycle row in old_rno[6].

s32 bonus_result_step(WORK *w, s16 row) {
    if (Suicide[5] & 0x80) {
        push_effect_work(w);
        return 0;
    }
    switch (w->routine_no[0]) {
    case 0:
        if (!(Suicide[5] & 1)) break;
        if (PB_Status & 3) {
            w->routine_no[0] = 1;
            w->old_rno[2] = 0;
            w->old_rno[1] = 1;
        } else {
            w->routine_no[0] = 99;
        }
        break;
    case 1: {
        if (--w->old_rno[1] > 0) break;
        // Rows end with their 255 entry; a stray row index stays on row 0.
        const u8(*cycle)[2] = Rewrite_Color_Data_08[row == 1 ? 1 : 0];
        s16 step = w->old_rno[2] < 11 ? w->old_rno[2] : 10;
        w->old_rno[0] = cycle[step][0];
        w->old_rno[1] = cycle[step][1];
        w->old_rno[2] = (s16)(step + 1);
        if (cycle[step][1] == 255) w->routine_no[0] = 99;
        break;
    }
    default: break;
    }
    return 1;
}

void effect_08_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (!bonus_result_step(w, w->old_rno[6])) return;
    // The cell position is stored as signed bytes.
    sc_ram_to_vram_opc((s8)w->old_rno[3], (s8)w->old_rno[4], (s8)w->old_rno[5], (u8)w->old_rno[0]);
}

s32 effect_08_init(s16 sc_num, s16 x, s16 y, s16 atr, s16 color_type) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 8;
    w->old_rno[0] = atr;
    w->old_rno[3] = sc_num;
    w->old_rno[4] = x;
    w->old_rno[5] = y;
    w->old_rno[6] = color_type;
    effect_08_move(ewk);
    return 0;
}
