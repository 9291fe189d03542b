// Effect 64: an option value shown through a value table.
#include "eff64.h"

#include "SYS_sub.h"
#include "menu.h"
#include "menu_text.h"

// Fields: type the row, char_index the value set, old_cgnum the font base,
// dir_step the slide target, master_priority and cg_type the option copy
// [convert_id][convert_id2] the value is read from.

static void eff64_glyphs(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 set = (w->char_index >= 0 && w->char_index < 16) ? w->char_index : 0;
    s16 a = cw->master_priority;
    s16 b = w->cg_type;
    s16 row = w->type;
    // All three indices are checked before the read, and a bad one shows value 0. b comes from an
    // unsigned byte, so a negative convert_id2 such as -1 arrives as 255 and fails the upper test.
    s32 v = (a >= 0 && a < 4 && b < 2 && row < 12) ? Convert_Buff[a][b][row] : 0;
    bool small = w->old_cgnum == MENU_FONT_SMALL;
    // The gaps are the reverse of those in the effect 61 labels: '/' moves the pen half a letter
    // and '#' is drawn.
    const MenuTextRule rule = {(s16)(small ? 8 : 14), (s16)(small ? 8 : 14), -1, (s16)(small ? 4 : 7)};
    menu_text_glyphs(cw, menu_text_pick(Letter_Data_64[set], 16, v), w->old_cgnum, &rule, 0);
}

s32 effect_64_init(s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index,
                   u16 char_offset, s16 pos_index, s16 convert_id, s16 convert_id2) {
    WORK_Other_CONN *cw = menu_text_work(64, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->type = (u8)cursor_index;
    w->char_index = letter_type;
    w->old_cgnum = char_offset;
    // The slide target is chosen apart from the cursor row: type decides the highlight and which
    // option is read, dir_step only where the value comes to rest.
    w->dir_step = (pos_index >= 0 && pos_index < 16) ? pos_index : 0;
    w->dir_old = (dir_old >= 0 && dir_old < 148) ? dir_old : 0;
    w->my_family = (s16)(sync_bg + 1);
    cw->master_player = master_player;
    cw->master_priority = convert_id;
    w->cg_type = (u8)convert_id2;
    // Must come after the fields above, since it reads the value set, the font and the option
    // indices from the work.
    eff64_glyphs(cw);
    return 0;
}

void effect_64_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = Order[w->dir_old];
        w->routine_no[1] = 0;
        // Reads the option copy again on each idle pass, so a changed option shows without making
        // the object anew.
        eff64_glyphs(cw);
        break;
    case 1:
        // On arrival the work goes back to idle, where it reads its order slot and its value
        // again.
        if (menu_slide_in(w, w->dir_old, Slide_Pos_Data_64[w->dir_step][0], Slide_Pos_Data_64[w->dir_step][1], 70))
            w->routine_no[0] = 0;
        break;
    default: break;
    }
    w->my_clear_level = Menu_Cursor_Y[0] == (s8)w->type ? 0 : 128;
    menu_sync(w);
    sort_push_request3(w);
}
