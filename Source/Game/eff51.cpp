// Effect 51: the value of a system-direction row, in the other palette when
// it differs from the default.
#include "eff51.h"

#include "SYS_sub.h"
#include "host/ks_system.h"
#include "menu.h"
#include "menu_text.h"

// Fields: type the row under the cursor, char_index the direction row.

static void eff51_glyphs(WORK_Other_CONN *cw) {
    s16 page = Menu_Page_Buff < 10 ? Menu_Page_Buff : 0;
    s16 row = cw->wu.char_index;
    if (row < 0 || row >= 6) row = 0;
    s8 v = system_dir[1].contents[page][row];
    s16 col = v == Dir_Default_Data.contents[page][row] ? 0 : 24;
    const MenuTextRule rule = {8, 8, -1, 4};
    menu_text_glyphs(cw, menu_text_pick(Letter_Data_51[page][row], 4, v), MENU_FONT_SMALL, &rule, col);
}

s32 effect_51_init(s16 letter_type, s16 cursor_index, s16 master_player) {
    WORK_Other_CONN *cw = menu_text_work(51, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->disp_flag = 1;
    w->my_family = 1;
    w->type = (u8)cursor_index;
    w->char_index = letter_type;
    cw->master_player = master_player;
    s16 row = (letter_type >= 0 && letter_type < 6) ? letter_type : 0;
    menu_place(w, 112, (s16)((Country == 1 ? 187 : 184) - 18 * row), 68);
    eff51_glyphs(cw);
    return 0;
}

void effect_51_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    eff51_glyphs(cw);
    w->my_clear_level = Menu_Cursor_Y[0] == (s8)w->type ? 0 : 128;
    menu_sync(w);
    sort_push_request3(w);
}
