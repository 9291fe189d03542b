// Effect 18: the label of a system-direction row, a help message line.
#include "eff18.h"

#include "menu.h"
#include "menu_text.h"
#include "message.h"

s32 effect_18_init(s16 disp_index, s16 cursor_id, s16 sync_bg, s16 master_player) {
    WORK_Other_CONN *cw = menu_text_work(18, 12);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->disp_flag = 1;
    w->type = (u8)cursor_id;
    w->my_family = (s16)(sync_bg + 1);
    cw->master_player = master_player;
    get_message_conn_data(cw, 3, 0, disp_index);
    // Two marks of the help font are drawn with the menu's own pair.
    for (s16 i = 0; i < cw->num_of_conn && i < 108; i++) {
        if (cw->conn[i].chr == 34139) cw->conn[i].chr = 33002;
        if (cw->conn[i].chr == 34348) cw->conn[i].chr = 33003;
    }
    menu_place(w, -143, (s16)(199 - 18 * cursor_id), 68);
    return 0;
}

void effect_18_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    w->my_clear_level = Menu_Cursor_Y[0] == (s8)w->type ? 0 : 128;
    menu_sync(w);
    sort_push_request3(w);
}
