// Effect 61: a menu item label, and the layout and slide every menu text
// object shares.
#include "eff61.h"

#include "EFFECT.h"
#include "MTRANS.h"
#include "SYS_sub.h"
#include "bg.h"
#include "host/store/ks_language.h"
#include "menu.h"
#include "menu_text.h"
#include "texcash.h"

// Falls back twice: an index outside 0 to n - 1 or a null entry becomes entry 0, and a null entry
// 0 becomes an empty string, so callers get a pointer they can walk. Entry 0 is read whatever n
// is, so the table needs at least one entry.
const char *menu_text_pick(const char *const *table, s32 n, s32 v) {
    if (v < 0 || v >= n || table[v] == nullptr) v = 0;
    return table[v] ? table[v] : "";
}

// Walks the text with a pen starting at 0 and returns where the pen ends. Characters that only
// move the pen get no entry in conn. With adv and space_adv 14 and hash_adv 7, "A #B" puts A at 0
// and B at 14 + 14 + 7 = 35, and returns 49.
s16 menu_text_glyphs(WORK_Other_CONN *wk, const char *text, u16 base, const MenuTextRule *rule, s16 col) {
    s16 x = 0;
    s16 n = 0;
    for (const char *p = text; *p; p++) {
        u8 c = (u8)*p;
        if (c == ' ') {
            x = (s16)(x + rule->space_adv);
            continue;
        }
        // A negative hash_adv or slash_adv turns the gap off, and the character is then drawn as
        // an ordinary glyph.
        if (c == '#' && rule->hash_adv >= 0) {
            x = (s16)(x + rule->hash_adv);
            continue;
        }
        if (c == '/' && rule->slash_adv >= 0) {
            x = (s16)(x + rule->slash_adv);
            continue;
        }
        // Glyphs past 108 are dropped, but the pen still moves, so the returned width covers the
        // whole text.
        if (n < 108) {
            CONN *g = &wk->conn[n++];
            g->nx = x;
            g->ny = 0;
            g->col = col;
            g->chr = (u16)(base + c);
        }
        x = (s16)(x + rule->adv);
    }
    wk->num_of_conn = n;
    return x;
}

// my_family holds the layer number plus one, as the init functions store sync_bg + 1, so the one
// is taken off here. Anything outside layers 0 to 6 uses layer 0.
static const BGW *menu_layer(const WORK *wk) {
    s16 layer = (s16)(wk->my_family - 1);
    if (layer < 0 || layer >= 7) layer = 0;
    return &bg_w.bgw[layer];
}
s16 menu_layer_x(const WORK *wk) { return menu_layer(wk)->wxy[0].disp.pos; }
s16 menu_layer_y(const WORK *wk) { return menu_layer(wk)->wxy[1].disp.pos; }

// xyz stays relative to the layer while position is the sum of both. It has to be worked out again
// after either of them moves, or the text would not follow a scrolling layer. Depth does not
// depend on the layer.
void menu_sync(WORK *wk) {
    wk->position_x = (s16)(menu_layer_x(wk) + wk->xyz[0].disp.pos);
    wk->position_y = (s16)(menu_layer_y(wk) + wk->xyz[1].disp.pos);
    wk->position_z = wk->xyz[2].disp.pos;
}

// The shift by 16 puts the whole pixels into the half read as disp.pos and clears the fraction.
void menu_place(WORK *wk, s16 x, s16 y, s16 z) {
    wk->xyz[0].cal = (s32)x << 16;
    wk->xyz[1].cal = (s32)y << 16;
    wk->xyz[2].cal = (s32)z << 16;
    menu_sync(wk);
}

// Only groups 0 to 3 have a kill flag; a work with another master_player is not ended this way.
s32 menu_killed(const WORK_Other *wk) {
    s16 g = wk->master_player;
    return g >= 0 && g < 4 && Menu_Suicide[g] != 0;
}

// Sets only what the text objects have in common. The caller still has to fill in the row, order
// slot, layer family and kill group before the first move.
WORK_Other_CONN *menu_text_work(s16 id, s16 mts) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return nullptr;
    WORK_Other_CONN *cw = (WORK_Other_CONN *)EFFECT_SLOT(ix);
    WORK *w = &cw->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = id;
    w->my_mts = mts;
    w->my_col_code = 428;
    w->my_trans_mode = get_my_trans_mode(mts);
    return cw;
}

// Order slots of the menu pages; a slot outside the arrays reads slot 0.
static s16 menu_slot(s16 slot) { return (slot >= 0 && slot < 148) ? slot : 0; }

// Returns 1 only on the pass that arrives, and 0 while waiting or moving. The speed starts at -64
// and loses 5 a pass, so the distance to the target runs 384, 320, 261, 207, 158, 114, 75, 41, 12;
// the next step would reach -12 and is set to the target instead.
s32 menu_slide_in(WORK *wk, s16 slot, s16 tx, s16 ty, s16 z) {
    slot = menu_slot(slot);
    if (wk->routine_no[1] == 0) {
        // The delay belongs to the slot, not to the object, so each object waiting on the same
        // slot takes one off per pass. Delays of 0 and 1 both start on the first pass.
        if (Order_Timer[slot] > 0) Order_Timer[slot]--;
        if (Order_Timer[slot] != 0) return 0;
        wk->disp_flag = 1;
        menu_place(wk, (s16)(tx + 384), ty, z);
        wk->mvxy.a[0].sp = -64;
        wk->routine_no[1] = 1;
        return 0;
    }
    s16 x = (s16)(wk->xyz[0].disp.pos + wk->mvxy.a[0].sp);
    wk->mvxy.a[0].sp += 5;
    if (x > tx) {
        wk->xyz[0].disp.pos = x;
        return 0;
    }
    wk->xyz[0].disp.pos = tx;
    // Only a slide order is cleared, so a different command written to the slot during the slide
    // is kept for the next idle pass.
    if (Order[slot] == 1) Order[slot] = 0;
    wk->routine_no[1] = 0;
    return 1;
}

// Digits are stored lowest first, and only the last two are kept: 137 becomes 37, giving
// old_rno[0] = 7 and old_rno[1] = 3. Negative values count as 0.
void Convert_16_10_2(WORK *wk, s16 value) {
    if (value < 0) value = 0;
    value = (s16)(value % 100);
    wk->old_rno[0] = (s16)(value % 10);
    wk->old_rno[1] = (s16)(value / 10);
}

// Works like the two-digit form with the last three digits kept: 1205 becomes 205, giving 5, 0 and
// 2 in old_rno[0] to [2].
void Convert_16_10_3(WORK *wk, s16 value) {
    if (value < 0) value = 0;
    value = (s16)(value % 1000);
    wk->old_rno[0] = (s16)(value % 10);
    wk->old_rno[1] = (s16)(value / 10 % 10);
    wk->old_rno[2] = (s16)(value / 100);
}

// Fields: type the row under the cursor, char_index the text row, old_cgnum
// the font base, dir_old the order slot; routine_no[0] the command,
// routine_no[1] its step.

static void eff61_glyphs(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 row = w->char_index;
    const char *text = (row >= 0 && row < 71) ? Menu_Letter_Data[D_007AA5F1 ? 1 : 0][row] : nullptr;
    if (text == nullptr) text = "";
    bool small = w->old_cgnum == MENU_FONT_SMALL;
    // '#' is a gap of half a letter, and the negative last advance makes '/' a drawn glyph, which
    // the loop below relies on.
    const MenuTextRule rule = {(s16)(small ? 8 : 14), (s16)(small ? 8 : 14), (s16)(small ? 4 : 7), -1};
    menu_text_glyphs(cw, text, w->old_cgnum, &rule, 0);
    if (small) return;
    // A large '/' stands a little lower; in English text also pulled left
    // under the '#' gap before it.
    for (s16 i = 0, n = 0; text[i]; i++) {
        char c = text[i];
        // n must skip the same characters that menu_text_glyphs gave no glyph, or the shift would
        // land on a neighbour of the '/'.
        if (c == ' ' || c == '#') continue;
        if (c == '/') {
            if (D_007AA5F1) {
                cw->conn[n].ny = -1;
            } else {
                cw->conn[n].nx = (s16)(cw->conn[n].nx - 8);
                cw->conn[n].ny = -17;
            }
        }
        n++;
    }
}

s32 effect_61_init(s16 master, s16 dir_old, s16 sync_bg, s16 master_player, s16 char_ix, s16 cursor_index,
                   u16 letter_type) {
    WORK_Other_CONN *cw = menu_text_work(61, 13);
    if (cw == nullptr) return -1;
    WORK *w = &cw->wu;
    w->type = (u8)cursor_index;
    w->char_index = char_ix;
    w->old_cgnum = letter_type;
    w->dir_old = menu_slot(dir_old);
    w->my_family = (s16)(sync_bg + 1);
    cw->master_id = master;
    cw->master_player = master_player;
    // The glyphs are laid out only here, after the row and font are set. A later change of
    // language or table text does not reach a label that already exists.
    eff61_glyphs(cw);
    return 0;
}

// Works out the highlight anew from the cursor. Master 1 follows cursor 1 and any other master
// cursor 0. Rows 38 to 43 also depend on the cursor column: when selected they are fully solid
// only while Menu_Cursor_X is not 0.
static void eff61_clear_level(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 cur = (cw->master_id == 1) ? 1 : 0;
    bool selected = Menu_Cursor_Y[cur] == (s8)w->type;
    s16 row = w->char_index;
    w->my_bright_type = 0;
    w->my_bright_level = 0;
    if (row >= 38 && row <= 43) {
        w->my_clear_level = selected ? (Menu_Cursor_X[cur] ? 0 : 51) : 179;
    } else if (row >= 57 && row <= 59) {
        w->my_clear_level = selected ? 0 : 51;
        if (!selected) {
            w->my_bright_type = 1;
            w->my_bright_level = 8;
        }
    } else if (selected) {
        w->my_clear_level = 0;
    } else {
        // Row 1 is fainter without a connection, but only while unselected, since the selected
        // case is taken first.
        w->my_clear_level = (row == 1 && Connect_Status == 0) ? 179 : 128;
    }
}

void effect_61_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    s16 slot = w->dir_old;
    s16 row = (w->char_index >= 0 && w->char_index < 71) ? w->char_index : 0;
    switch (w->routine_no[0]) {
    case 0:
        // The command is only picked up here; its first step runs on the next pass.
        w->routine_no[0] = Order[slot];
        w->routine_no[1] = 0;
        break;
    case 1:
        if (menu_slide_in(w, slot, Slide_Pos_Data_61[row][0], Slide_Pos_Data_61[row][1], 68)) {
            w->routine_no[0] = 0;
            // Each label that completes its slide takes one off this shared count; command 3
            // leaves it alone.
            Menu_Cursor_Move--;
        }
        break;
    case 3:
        if (w->routine_no[1] == 0) {
            if (Order_Timer[slot] > 0) Order_Timer[slot]--;
            if (Order_Timer[slot] != 0) break;
            w->disp_flag = 1;
            menu_place(w, Slide_Pos_Data_61[row][0], Slide_Pos_Data_61[row][1],
                       (s16)((row >= 57 && row <= 59) ? 20 : 68));
            w->routine_no[1] = 1;
        } else {
            // If the order stayed at 3, the idle step would pick it up again and place the label
            // anew.
            Order[slot] = 0;
            w->routine_no[0] = 0;
            w->routine_no[1] = 0;
        }
        break;
    default: break;
    }
    eff61_clear_level(cw);
    menu_sync(w);
    sort_push_request3(w);
}
