// Effect A8: a line of the music test, shown while the cursor is on its row.
#include "effa8.h"

#include "MTRANS.h"
#include "SYS_sub.h"
#include "host/ks_system.h"
#include "menu.h"
#include "menu_text.h"
#include "njdp2d.h"
#include "sc_sub.h"

// Fields: master_id the line (0 play or stop, 2 the music name, 3 the box),
// type the row it belongs to, old_cgnum the font base.

static const s16 Pos_Data_A8[4][2] = {{52, 81}, {52, 68}, {0, 52}, {192, 32}};

static void effa8_glyphs(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 lang = mpp_w.language == 1 ? 1 : 0;
    s16 set = sys_w.bgm_type == 1 ? 1 : 0;
    s32 entry = Order_Dir[w->dir_old] + cw->master_id;
    const MenuTextRule rule = {8, 8, -1, -1};
    s16 width = menu_text_glyphs(cw, menu_text_pick(Letter_Data_A8[lang][set], LETTER_A8_ENTRIES, entry),
                                 w->old_cgnum, &rule, 0);
    // The music name is centred on its place.
    if (cw->master_id == 2)
        for (s16 i = 0; i < cw->num_of_conn; i++) cw->conn[i].nx = (s16)(cw->conn[i].nx - width / 2);
}

s32 effect_A8_init(s16 id, s16 dir_old, s16 sync_bg, s16 master_player, s16 cursor_index, u16 char_ix,
                   s16 pos_index) {
    WORK_Other_CONN *cw = menu_text_work(108, 14);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->type = (u8)cursor_index;
    w->old_cgnum = char_ix;
    // An index outside the range becomes 0 here, because both values later index arrays without
    // another test.
    w->dir_old = (dir_old >= 0 && dir_old < 148) ? dir_old : 0;
    w->dir_step = (pos_index >= 0 && pos_index < 4) ? pos_index : 0;
    w->my_family = (s16)(sync_bg + 1);
    cw->master_id = id;
    cw->master_player = master_player;
    // The box carries no glyphs: it is described by shell_ix, and the move function sends it to a
    // different draw request.
    if (id == 3) {
        w->shell_ix[0] = -376;
        w->shell_ix[1] = 400;
        w->shell_ix[2] = 16;
        w->shell_ix[3] = 14;
        w->my_col_code = 0;
        w->my_clear_level = 128;
        menu_place(w, Pos_Data_A8[w->dir_step][0], Pos_Data_A8[w->dir_step][1], 69);
    } else {
        menu_place(w, Pos_Data_A8[w->dir_step][0], Pos_Data_A8[w->dir_step][1], 68);
        effa8_glyphs(cw);
    }
    return 0;
}

void effect_A8_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    // The row is stored unsigned, so the cast recovers a negative one: -1 is kept as 255 and
    // compares as -1 again.
    w->disp_flag = Menu_Cursor_Y[0] == (s8)w->type;
    menu_sync(w);
    if (cw->master_id == 3) {
        sort_push_requestA(w);
        return;
    }
    effa8_glyphs(cw);
    if (cw->master_id == 2) w->my_clear_level = Flash_Synchro;
    sort_push_request3(w);
    // The button image is drawn directly and is not told about disp_flag, so the flag has to be
    // tested here. With position_x at 300 it lands at x 215 when the Order_Dir value is 1,
    // otherwise at 279.
    if (cw->master_id == 0 && w->disp_flag) {
        xb_SetButtonImageScale();
        if (Order_Dir[w->dir_old] == 1)
            dispButtonImage((f32)(w->position_x - 85), (f32)(w->position_y + 24), 68, 18, 14, 0, 4);
        else
            dispButtonImage((f32)(w->position_x - 21), (f32)(w->position_y - 2), 68, 18, 14, 0, 5);
    }
}
