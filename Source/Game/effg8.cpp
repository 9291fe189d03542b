// Effect G8: the sixteen sprites that fly out of the centre during the white
// finish; they exist only while that finish runs.
#include "effd3.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "bg.h"
#include "effect_sets.h"

// Sends sixteen sprites out from one point, each after its own random delay, growing as it goes. A
// row gives x speed, x change, y speed and y change, and rows 8 to 15 repeat rows 0 to 7 with x
// negated. effect_G8_init only fills the slots; effect_G8_move loads the row, waits, grows the
// sprite and then lets it fly at full size until effg8_range_check finds it outside the window.
const s32 effg8_sp_tbl[16][4] = {
    {0, 0, 8192, 16384},          {-65536, -32768, 4096, 32768}, {-32768, 32768, 0, 16384},
    {-131072, -32768, 0, 0},      {-65536, -32768, 0, -8192},    {0, 0, -8192, -16384},
    {-32768, -32768, -4096, -32768}, {-65536, -32768, 0, -16384},
    {0, 0, 8192, 16384},          {65536, 32768, 4096, 32768},   {32768, -32768, 0, 16384},
    {131072, 32768, 0, 0},        {65536, 32768, 0, -8192},      {0, 0, -8192, -16384},
    {32768, 32768, -4096, -32768}, {65536, 32768, 0, -16384},
};

s32 effect_G8_init(void) {
    for (s16 i = 0; i < 16; i++) {
        s16 ix = pull_effect_work(4);
        // Sprites already made stay in play when the pool runs out.
        if (ix == -1) return -1;
        WORK *w = EFFECT_SLOT(ix);
        w->type = (u8)i;
        w->old_rno[2] = i;
        w->be_flag = 1;
        w->work_id = 16;
        w->id = 168;
        w->cgromtype = 1;
        w->char_table[0] = _etc2_char_table;
        w->position_z = 10;
        w->my_col_mode = 0x4200;
        w->my_col_code = 30;
        w->my_priority = 10;
        w->my_family = 4;
        w->my_mts = 14;
    }
    return 0;
}

// The limits themselves count as inside: x 296 passes and 297 does not. The start point, 192 by
// 128, lies 104 from either side.
s32 effg8_range_check(WORK *wk) {
    s16 x = wk->xyz[0].disp.pos, y = wk->xyz[1].disp.pos;
    return x < 88 || x > 296 || y < 64 || y > 208;
}

void effect_G8_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Tested ahead of the states, so the end of the finish frees even sprites still waiting to
    // appear.
    if (!akebono_flag || w->routine_no[0] >= 4) {
        push_effect_work(w);
        return;
    }
    switch (w->routine_no[0]) {
    case 0: {
        w->disp_flag = 0;
        w->my_mr_flag = 1;
        w->my_mr.size.x = 0;
        w->my_mr.size.y = 0;
        set_char_move_init(w, 0, 17);
        w->old_rno[3] = (s16)random_16();
        // The whole part of a position sits in the upper 16 bits, so a table speed of 65536 is one
        // pixel.
        w->xyz[0].cal = 192 << 16;
        w->xyz[1].cal = 128 << 16;
        const s32 *row = effg8_sp_tbl[w->old_rno[2] & 15];
        w->mvxy.a[0].sp = row[0];
        w->mvxy.d[0].sp = row[1];
        w->mvxy.a[1].sp = row[2];
        w->mvxy.d[1].sp = row[3];
        w->routine_no[0] = 1;
        return;
    }
    case 1: {
        // Compares the value from before the decrement, read as unsigned. A draw of 5 shows the
        // sprite on the fifth pass; 0, 1 or anything above 32768 shows it on the first.
        u16 old = (u16)w->old_rno[3]--;
        if (old <= 1 || old > 32768) {
            w->disp_flag = 1;
            w->routine_no[0] = 2;
        }
        return;
    }
    case 2:
        w->my_mr.size.x = (s16)(w->my_mr.size.x + 2);
        w->my_mr.size.y = (s16)(w->my_mr.size.y + 2);
        // Size rises by 2 from 0, so growth stops at 64, on the 32nd pass.
        if (w->my_mr.size.x > 62) w->routine_no[0] = 3;
        break;
    default: break;
    }
    add_x_sub(w);
    add_y_sub(w);
    if (effg8_range_check(w)) {
        w->disp_flag = 0;
        w->routine_no[0] = 4;
        return;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request4(w);
}
