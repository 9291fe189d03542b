// Effect A3: a text of the training and pause pages in the large score-screen
// font, greyed while its item cannot be chosen.
#include "effa3.h"

#include "SYS_sub.h"
#include "host/store/ks_language.h"
#include "menu.h"
#include "menu_text.h"
#include "sc_sub.h"

// Fields: master_id the training record, type the text set, master_priority
// the row, cg_type the value, dir_step the page (Buff), old_rno[0..1] the
// position.

s32 effect_A3_init(s16 id, s16 Type, s16 Type_in_Type, s16 dir_step, s16 Death_Type, s16 pos_x, s16 pos_y,
                   s16 Buff) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 103;
    w->disp_flag = 1;
    w->type = (u8)Type;
    w->cg_type = (u8)dir_step;
    w->dir_step = Buff;
    w->old_rno[0] = pos_x;
    w->old_rno[1] = pos_y;
    ew->master_id = id;
    ew->master_priority = Type_in_Type;
    ew->master_player = Death_Type;
    return 0;
}

static s32 effa3_value(const WORK_Other *ewk) {
    const WORK *w = &ewk->wu;
    s16 rec = ewk->master_id;
    s16 buff = w->dir_step;
    s16 row = ewk->master_priority;
    if (rec < 0 || rec >= 3 || buff < 0 || buff >= 4 || row < 0 || row >= 4) return 0;
    return Training[rec].contents[buff >> 1][buff & 1][row];
}

static u16 effa3_grey(s16 set, s16 row) {
    if (set == 0 && row == 2) return Record_Data_Tr == 0;
    if (set == 0 && row == 1) return Training[0].contents[0][0][0] == 3;
    if (set == 11 && row == 1) return Record_Data_Tr == 0;
    return 0;
}

void effect_A3_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    s16 set = w->type < 23 ? w->type : 0;
    s16 row = ewk->master_priority;
    s32 v = Contents_Check_Data_A3[set] ? effa3_value(ewk) : w->cg_type;
    u8 palette = row == 99 ? 10 : Menu_Cursor_Y[0] == row ? 5 : 9;
    const char *text = menu_text_pick(Letter_Data_A3[D_007AA5F1 ? 1 : 0][set], 8, v);
    SSPutStr_Bigger((u16)w->old_rno[0], (u16)w->old_rno[1], palette, text, 1.0f, effa3_grey(set, row),
                    (u16)(set >= 22 ? 2 : 1));
}
