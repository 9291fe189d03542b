// Effect 99: a letter row of the versus handicap screen, rebuilt every frame
// from the live handicap or stage.
#include "eff99.h"

#include "EFFECT.h"
#include "Game.h"
#include "MTRANS.h"
#include "SYS_sub.h"
#include "host/ks_system.h"
#include "menu_text.h"
#include "sel_pl.h"

static const s16 Pos_Data_99[5][3] = {
    {-144, 128, 23}, {48, 128, 23}, {8, 54, 23}, {0, 42, 23}, {0, 30, 23},
};

// Fields: master_id the side, type bar (0) or stage line (1), old_cgnum the
// glyph base, dir_step the row, master_priority the place.

void Setup_Letter_99(WORK_Other_CONN *ewk, s16 letter_index, s16 disp_index) {
    WORK *w = &ewk->wu;
    s16 lang = mpp_w.language == 1 ? 1 : 0;
    s16 row = (letter_index >= 0 && letter_index < 5) ? letter_index : 0;
    // Bars hold entries 0-7, stage lines 0-20; a value outside shows entry 0.
    const char *text = menu_text_pick(Letter_Data_99[lang][row], row < 2 ? 8 : 21, disp_index);
    s16 adv = (s16)(w->old_cgnum == MENU_FONT_SMALL ? 8 : 14);
    const MenuTextRule rule = {adv, adv, -1, -1};
    menu_text_glyphs(ewk, text, w->old_cgnum, &rule, 0);
    s16 p = (ewk->master_priority >= 0 && ewk->master_priority < 5) ? ewk->master_priority : 0;
    w->xyz[0].cal = (s32)(menu_layer_x(w) + Pos_Data_99[p][0]) << 16;
    if (w->type == 1) {
        // Centred on its place, 16 pixels a large character.
        s16 n = 0;
        while (text[n]) n++;
        s16 cw = (s16)(w->old_cgnum == MENU_FONT_SMALL ? 8 : 16);
        w->xyz[0].cal -= (s32)(n * cw / 2) << 16;
    }
}

s32 effect_99_init(s16 id, s16 type, u16 char_offset, s16 letter_index, s16 pos_index, s16 master_player) {
    WORK_Other_CONN *cw = menu_text_work(99, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->disp_flag = 1;
    w->my_family = 3;
    w->type = (u8)type;
    w->old_cgnum = char_offset;
    w->dir_step = letter_index;
    cw->master_id = id;
    cw->master_priority = pos_index;
    cw->master_player = master_player;
    s16 p = (pos_index >= 0 && pos_index < 5) ? pos_index : 0;
    w->xyz[1].cal = (s32)Pos_Data_99[p][1] << 16;
    w->xyz[2].cal = (s32)Pos_Data_99[p][2] << 16;
    return 0;
}

void effect_99_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    s16 v;
    if (w->type == 0) {
        u8 set = Present_Mode < 6 ? Present_Mode : 0;
        v = Vital_Handicap[set][ewk->master_id & 1];
    } else {
        v = VS_Stage;
    }
    Setup_Letter_99(cw, w->dir_step, v);
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = (s16)(menu_layer_y(w) + w->xyz[1].disp.pos);
    w->position_z = w->xyz[2].disp.pos;
    sort_push_request3(w);
}
