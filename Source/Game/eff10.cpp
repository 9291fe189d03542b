// Effect 10: a text or pad-button picture of the button pages in the
// score-screen font.
#include "eff10.h"

#include "PAUSE.h"
#include "SYS_sub.h"
#include "host/store/ks_sysmsg.h"
#include "menu.h"
#include "menu_text.h"
#include "sc_sub.h"

// Fields: master_id the side, type the text set, master_priority the row,
// cg_type the value, old_rno[0..1] the cell position.

s32 effect_10_init(s16 id, s16 Type, s16 Type_in_Type, s16 dir_step, s16 Death_Type, s16 pos_x, s16 pos_y) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 10;
    w->disp_flag = 1;
    w->type = (u8)Type;
    w->cg_type = (u8)dir_step;
    w->old_rno[0] = pos_x;
    w->old_rno[1] = pos_y;
    ew->master_id = id;
    ew->master_priority = Type_in_Type;
    ew->master_player = Death_Type;
    return 0;
}

void effect_10_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    if (Game_pause == 0x81 && Pause_Down == 0) return;
    s16 side = ewk->master_id & 1;
    s16 set = w->type < 8 ? w->type : 0;
    s16 row = ewk->master_priority;
    s16 x = w->old_rno[0];
    s16 y = w->old_rno[1];
    if (set == 5) {
        xb_DrawScreenShot((f32)((x * 8 - 5) * 1.6666666), (f32)((y * 8 - 5) * 2.0), 10, 33, 32, 0, w->cg_type);
        return;
    }
    if (set == 0 && row == 3) {
        xb_DrawSystemMessage(1, 190, 170, 22);
        return;
    }
    s32 v = w->cg_type;
    if (Contents_Check_Data[set]) v = (row >= 0 && row < 12) ? Convert_Buff[1][side][row] : 0;
    u8 palette = Menu_Cursor_Y[side] == row ? 5 : 9;
    SSPutStr2((u16)x, (u16)y, palette, menu_text_pick(button_string_data[set], 12, v));
}
