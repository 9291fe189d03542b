// Effect C4: an extra-option label (id 0) or value (id 1); a value that
// differs from the default option set is drawn in the other palette.
#include "effc4.h"

#include "SYS_sub.h"
#include "host/store/ks_language.h"
#include "menu.h"
#include "menu_text.h"

// Fields: master_id label (0) or value (1), char_index the row, type the
// row under the cursor.

static void effc4_glyphs(WORK_Other_CONN *cw) {
    s16 page = Menu_Page_Buff < 4 ? Menu_Page_Buff : 0;
    s16 row = cw->wu.char_index;
    if (row < 0 || row >= 7) row = 0;
    const MenuTextRule rule = {8, 8, -1, 4};
    if (cw->master_id == 0) {
        menu_text_glyphs(cw, menu_text_pick(Ex_Title_Data[page], 7, row), MENU_FONT_SMALL, &rule, 0);
        return;
    }
    s8 v = save_w[1].extra_option.contents[page][row];
    s16 col = v == save_w[0].extra_option.contents[page][row] ? 0 : 24;
    const char *text = menu_text_pick(Ex_Letter_Data[D_007AA5F1 ? 1 : 0][page][row], 17, v);
    menu_text_glyphs(cw, text, MENU_FONT_SMALL, &rule, col);
}

s32 effect_C4_init(s16 id, s16 letter_type, s16 cursor_index, s16 master_player) {
    WORK_Other_CONN *cw = menu_text_work(124, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->disp_flag = 1;
    w->my_family = 1;
    w->type = (u8)cursor_index;
    w->char_index = letter_type;
    cw->master_id = id;
    cw->master_player = master_player;
    menu_place(w, (s16)(id == 0 ? -160 : 72), (s16)(172 - 13 * letter_type), 68);
    effc4_glyphs(cw);
    return 0;
}

void effect_C4_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    effc4_glyphs(cw);
    w->my_clear_level = Menu_Cursor_Y[0] == (s8)w->type ? 0 : 128;
    menu_sync(w);
    sort_push_request3(w);
}
