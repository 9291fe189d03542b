// Effect 45: the help message line of Message_Data[id], centred on its place;
// the memory-unit messages show the file's block count.
#include "eff45.h"

#include "SYS_sub.h"
#include "menu.h"
#include "menu_text.h"
#include "message.h"

// The placeholder glyph of the memory-unit messages and the digits put in
// its place (palette 23).
#define EFF45_PLACEHOLDER 32800
#define EFF45_DIGIT_BASE 32641

// Fields: dir_old the Message_Data entry, routine_no[0] its order as last
// acted on, routine_no[1] 1 after the hidden frame of a change.

static MessageData *eff45_data(const WORK *w) { return &Message_Data[w->dir_old & 3]; }

// Puts the block count's digits into the placeholders, highest digit first;
// hidden digits are moved out of view.
static void eff45_block_count(WORK_Other_CONN *cw, s16 msg) {
    WORK *w = &cw->wu;
    s16 digits = msg == 22 ? 1 : msg == 24 ? 3 : 2;
    Convert_16_10_3(w, (s16)(vm_w.Block_Size > 999 ? 999 : vm_w.Block_Size));
    s16 d = 0;
    bool leading = true;
    for (s16 i = 0; i < cw->num_of_conn && i < 108 && d < digits; i++) {
        CONN *g = &cw->conn[i];
        if (g->chr != EFF45_PLACEHOLDER) continue;
        s16 place = (s16)(digits - 1 - d);
        s16 v = w->old_rno[place];
        g->chr = (u16)(EFF45_DIGIT_BASE + v);
        g->col = 23;
        leading = leading && v == 0 && place > 0;
        // Below 10 the tens digit is hidden; the three-digit form hides every
        // leading zero.
        if (leading && (digits == 3 || (digits == 2 && place == 1))) g->ny = (s16)(g->ny + 256);
        d++;
    }
}

static void eff45_text(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    MessageData *md = eff45_data(w);
    md->contents = md->request;
    md->kind_cnt = md->kind_req;
    cw->num_of_conn = 0;
    get_message_conn_data(cw, md->kind_cnt, 0, (s16)md->contents);
    // Half the widest line (glyphs of one line share their ny).
    s16 widest = -1;
    for (s16 i = 0; i < cw->num_of_conn && i < 108; i++) {
        s16 lo = cw->conn[i].nx, hi = cw->conn[i].nx;
        for (s16 j = 0; j < cw->num_of_conn && j < 108; j++) {
            if (cw->conn[j].ny != cw->conn[i].ny) continue;
            if (cw->conn[j].nx < lo) lo = cw->conn[j].nx;
            if (cw->conn[j].nx > hi) hi = cw->conn[j].nx;
        }
        if (hi - lo > widest) widest = (s16)(hi - lo);
    }
    s16 half = widest < 0 ? 4 : (s16)((widest + 8) / 2);
    if (md->contents >= 22 && md->contents <= 25) eff45_block_count(cw, (s16)md->contents);
    menu_place(w, (s16)(md->pos_x - half), md->pos_y, md->pos_z);
}

s32 effect_45_init(s16 id, s16 sync_bg, s16 master_player) {
    WORK_Other_CONN *cw = menu_text_work(45, 12);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->dir_old = (s16)(id & 3);
    w->my_family = (s16)(sync_bg + 1);
    cw->master_player = master_player;
    MessageData *md = eff45_data(w);
    md->contents = 255;
    w->routine_no[0] = md->order;
    eff45_text(cw);
    w->disp_flag = md->order == 0;
    return 0;
}

void effect_45_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    MessageData *md = eff45_data(w);
    if (menu_killed(ewk) || md->order == 3) {
        push_effect_work(w);
        return;
    }
    if (md->order != w->routine_no[0]) {
        w->routine_no[0] = md->order;
        w->routine_no[1] = 0;
    }
    switch (md->order) {
    case 0: w->disp_flag = 1; break;
    case 1:
        w->disp_flag = 0;
        if (w->routine_no[1] == 0) {
            w->routine_no[1] = 1;
            break;
        }
        if (--md->timer > 0) break;
        eff45_text(cw);
        w->disp_flag = 1;
        md->order = 0;
        w->routine_no[0] = 0;
        break;
    case 2:
        w->disp_flag = 0;
        md->request = 255;
        md->contents = 255;
        break;
    default: break;
    }
    menu_sync(w);
    sort_push_request3(w);
}
