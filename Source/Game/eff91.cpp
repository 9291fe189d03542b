// Effect 91: an item picture of the versus-result menu, blinking while its
// item is chosen.
#include "eff91.h"

#include "Manage.h"
#include "SYS_sub.h"
#include "eff57.h"
#include "menu.h"
#include "menu_text.h"

// Sets up one menu picture and then chooses its clear level each frame from its side's cursor.
// effect_91_init fixes the place, family and picture, and effect_91_move follows the shared cursor
// and operator state until menu_killed ends the work. The table holds x and y by side and item.
static const s16 EFF91_Pos_Data[2][3][2] = {
    {{-88, 95}, {-94, 71}, {-88, 47}},
    {{104, 95}, {98, 71}, {104, 47}},
};

s32 effect_91_init(s16 master_id, s16 type, s16 target_bg, s16 char_ix, s16 char_ix2, s16 master_player) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 91;
    w->disp_flag = 1;
    w->type = (u8)type;
    w->my_family = (s16)(target_bg + 1);
    w->my_col_code = 8336;
    ew->master_id = master_id & 1;
    ew->master_player = master_player;
    sel_pl_work(w);
    // A type outside 0 to 2 stands at item 0's place, while w->type keeps its low byte for the
    // cursor test.
    s16 t = (type >= 0 && type < 3) ? type : 0;
    menu_place(w, EFF91_Pos_Data[ew->master_id][t][0], EFF91_Pos_Data[ew->master_id][t][1], 68);
    sel_pl_picture(w, char_ix, (s16)(char_ix2 + 1));
    return 0;
}

void effect_91_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    s16 cur = ewk->master_id;
    // Tested first, so without operators on both sides item 1 stays at 205 even under the cursor.
    if (w->type == 1 && !(Round_Operator[0] && Round_Operator[1]))
        w->my_clear_level = 205;
    else if (Menu_Cursor_Y[cur] == (s8)w->type)
        w->my_clear_level = Menu_Cursor_X[cur] ? 0 : Flash_Synchro;
    else
        w->my_clear_level = 128;
    menu_sync(w);
    sort_push_request4(w);
}
