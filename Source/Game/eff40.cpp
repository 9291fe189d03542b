// Effect 40: a navigation sign of the direction and extra-option pages (exit,
// back and the two page arrows), lit while the cursor stands on the
// navigation row with the sign's value.
#include "eff40.h"

#include "SYS_sub.h"
#include "eff57.h"
#include "menu.h"
#include "menu_text.h"

// z of sign types 0 to 3, all at (0, 77) from the layer.
static const s16 Pos_Data_40[4][3] = {{0, 77, 70}, {0, 77, 72}, {0, 77, 68}, {0, 77, 68}};

// Fields: routine_no[0] the sign type, dir_step its animation, master_id 0
// on direction pages, 1 on extra pages; master_priority the value it stands
// for; routine_no[1] 1 while its arrow animation runs.

s32 effect_40_init(s16 id, s16 type, s16 char_ix, s16 sync_bg, s16 master_player, s16 master_priority) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 40;
    w->disp_flag = 1;
    s16 t = (type >= 0 && type < 4) ? type : 0;
    w->routine_no[0] = t;
    w->char_index = char_ix;
    w->dir_step = char_ix;
    w->my_family = (s16)(sync_bg + 1);
    w->my_col_code = 8336;
    ew->master_id = id;
    ew->master_player = master_player;
    ew->master_priority = master_priority;
    sel_pl_work(w);
    menu_place(w, Pos_Data_40[t][0], Pos_Data_40[t][1], Pos_Data_40[t][2]);
    if (master_priority == 0 || master_priority == 1)
        sel_pl_picture(w, char_ix, 1);
    else
        sel_pl_picture(w, 76, (s16)(master_priority / 2 + 1));
    return 0;
}

static s8 eff40_value(const WORK_Other *ewk) {
    s16 page = Menu_Page_Buff;
    s16 row = Menu_Max;
    if (ewk->master_id == 0) return (page < 10 && row < 7) ? system_dir[1].contents[page][row] : 0;
    return (page < 4 && row < 8) ? save_w[1].extra_option.contents[page][row] : 0;
}

void effect_40_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    bool active = Menu_Cursor_Y[0] == (s8)Menu_Max && eff40_value(ewk) == ewk->master_priority;
    switch (w->routine_no[0]) {
    case 0: w->my_clear_level = active ? 0 : 128; break;
    case 1: sel_pl_picture(w, w->dir_step, (s16)(active ? 2 : 1)); break;
    default:
        if (active) {
            if (w->routine_no[1] == 0) {
                sel_pl_picture(w, w->dir_step, 1);
                w->routine_no[1] = 1;
            } else {
                sel_pl_move(w);
            }
        } else {
            if (w->routine_no[1] != 0) sel_pl_picture(w, 76, (s16)(ewk->master_priority / 2 + 1));
            w->routine_no[1] = 0;
        }
        break;
    }
    menu_sync(w);
    sort_push_request4(w);
}
