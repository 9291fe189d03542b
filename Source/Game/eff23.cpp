// Effect 23: a label or value of the button-configuration page for one
// player side.
#include "eff23.h"

#include "SYS_sub.h"
#include "menu.h"
#include "menu_text.h"
#include "njdp2d.h"
#include "sc_sub.h"

// Fields: master_id the side, type the row, char_index the value set,
// old_cgnum the font base, dir_step the slide target, master_priority 1 for
// a label, 0 for a value.

static void eff23_glyphs(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 side = cw->master_id & 1;
    s16 row = w->type;
    const char *text;
    if (cw->master_priority) {
        text = menu_text_pick(Letter_Data_23[side + 2], 12, row);
    } else {
        // A set outside 0 to 3 falls back to set 0, and a row of 12 or more shows value 0 instead
        // of reading Convert_Buff.
        s16 set = (w->char_index >= 0 && w->char_index < 4) ? w->char_index : 0;
        s32 v = (row < 12) ? Convert_Buff[1][side][row] : 0;
        text = menu_text_pick(Letter_Data_23[set], 12, v);
    }
    s16 adv = (s16)(w->old_cgnum == MENU_FONT_SMALL ? 8 : 14);
    const MenuTextRule rule = {adv, adv, -1, -1};
    menu_text_glyphs(cw, text, w->old_cgnum, &rule, 0);
}

s32 effect_23_init(s16 id, s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index,
                   u16 char_offset, s16 pos_index, s16 type) {
    WORK_Other_CONN *cw = menu_text_work(23, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->type = (u8)cursor_index;
    w->char_index = letter_type;
    w->old_cgnum = char_offset;
    // Both numbers index tables in effect_23_move, so a slide target outside 0 to 20 or an order
    // slot outside 0 to 147 becomes entry 0.
    w->dir_step = (pos_index >= 0 && pos_index < 21) ? pos_index : 0;
    w->dir_old = (dir_old >= 0 && dir_old < 148) ? dir_old : 0;
    w->my_family = (s16)(sync_bg + 1);
    cw->master_id = id;
    cw->master_player = master_player;
    cw->master_priority = type;
    eff23_glyphs(cw);
    return 0;
}

void effect_23_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    s16 side = cw->master_id & 1;
    switch (w->routine_no[0]) {
    case 0:
        // The order slot picks the next step. While it holds 0 this step repeats and rebuilds the
        // text on each call, so a changed Convert_Buff value shows up.
        w->routine_no[0] = Order[w->dir_old];
        w->routine_no[1] = 0;
        eff23_glyphs(cw);
        break;
    case 1:
        // Side 1 uses the same targets moved by 192, so a table x of -100 becomes 92. A non-zero
        // answer ends the slide: the text goes back to following its order slot and takes one off
        // the shared Menu_Cursor_Move count.
        if (menu_slide_in(w, w->dir_old, (s16)(Slide_Pos_Data_23[w->dir_step][0] + 192 * side),
                          Slide_Pos_Data_23[w->dir_step][1], 68)) {
            w->routine_no[0] = 0;
            Menu_Cursor_Move--;
        }
        break;
    default: break;
    }
    // Texts on order slots 91 and 103 keep level 0 wherever the cursor is; the others get 96
    // unless the side's cursor is on their row.
    bool header = w->dir_old == 91 || w->dir_old == 103;
    w->my_clear_level = (header || Menu_Cursor_Y[side] == (s8)w->type) ? 0 : 96;
    menu_sync(w);
    sort_push_request3(w);
    // Only shown labels of rows 0 to 7 get a button image, with the row as its number.
    if (cw->master_priority && w->type < 8 && w->disp_flag) {
        xb_SetButtonImageScale();
        dispButtonImage((f32)(w->position_x - 42), (f32)(w->position_y + 11), w->position_z, 20, 16,
                        w->my_clear_level, w->type);
    }
}
