// Effect 63: a screen-adjust value, a display setting of the host or the
// language name.
#include "eff63.h"

#include "host/ks_display.h"
#include "host/ks_system.h"
#include "host/store/ks_language.h"
#include "menu.h"
#include "menu_text.h"

// Fields: type the row, dir_step the value set for the other rows (0, 1, 2).

static void eff63_glyphs(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 row = w->type;
    const char *text;
    switch (row) {
    case 0: text = menu_text_pick(Letter_Data_63[0], 21, X_Adjust / 4 + 10); break;
    // Adjustments from -40 to 40 in steps of 4 map to entries 0 to 20, with 0 on the middle entry
    // 10. Values beyond that show entry 0 through menu_text_pick.
    case 1: text = menu_text_pick(Letter_Data_63[0], 21, Y_Adjust / 4 + 10); break;
    // Sizes from 86 to 126 map to entries 0 to 20; 100 gives 50 - 43 = 7.
    case 2: text = menu_text_pick(Letter_Data_63[1], 21, Disp_Size_H / 2 - 43); break;
    case 3: text = menu_text_pick(Letter_Data_63[1], 21, Disp_Size_V / 2 - 43); break;
    case 5:
    case 6:
    case 7: text = ks_display_text(row - 5); break;
    case 10: text = ks_language_text(); break;
    default: {
        // Modes above 3 are shown as mode 0.
        s16 filter = sys_w.screen_mode > 3 ? 0 : sys_w.screen_mode;
        text = menu_text_pick(Letter_Data_63[w->dir_step], 21, filter);
        break;
    }
    }
    if (text == nullptr) text = "";
    if (row == 10) {
        const MenuTextRule small = {8, 8, -1, -1};
        menu_text_glyphs(cw, text, MENU_FONT_SMALL, &small, 0);
    } else {
        const MenuTextRule large = {16, 12, -1, -1};
        menu_text_glyphs(cw, text, MENU_FONT_LARGE, &large, 0);
    }
}

s32 effect_63_init(s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index) {
    WORK_Other_CONN *cw = menu_text_work(63, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->type = (u8)cursor_index;
    // Letter types up to 1 choose value set 0, types 2 and 3 set 1, and larger ones set 2. The
    // result stays within 0 to 2 because dir_step later indexes Letter_Data_63 unchecked.
    w->dir_step = (s16)(letter_type <= 1 ? 0 : letter_type <= 3 ? 1 : 2);
    w->dir_old = (dir_old >= 0 && dir_old < 148) ? dir_old : 0;
    w->my_family = (s16)(sync_bg + 1);
    cw->master_player = master_player;
    eff63_glyphs(cw);
    return 0;
}

void effect_63_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    // Only the table index is limited to the 11 rows; the cursor comparison below still uses the
    // real type.
    s16 row = w->type < 11 ? w->type : 0;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = Order[w->dir_old];
        w->routine_no[1] = 0;
        // The text is rebuilt on every idle pass, so a setting changed in the menu shows at once.
        // During a slide it keeps the glyphs of the last idle pass.
        eff63_glyphs(cw);
        break;
    case 1:
        if (menu_slide_in(w, w->dir_old, Slide_Pos_Data_63[row][0], Slide_Pos_Data_63[row][1], 68))
            w->routine_no[0] = 0;
        break;
    default: break;
    }
    // The row under cursor 0 is solid and the others half transparent. This runs in each state, so
    // the highlight also follows the cursor during a slide.
    w->my_clear_level = Menu_Cursor_Y[0] == (s8)w->type ? 0 : 128;
    menu_sync(w);
    sort_push_request3(w);
}
