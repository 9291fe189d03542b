// Effect F9: the ending's story text under the picture, revealed a few glyphs
// at a time; each {message, frames} pair of the scene makes a new text work,
// and a newer text ends the one before.
#include "efff9.h"

#include "MTRANS.h"
#include "effb8.h"
#include "host/ks_system.h"
#include "message.h"

// Plays a scene's script as a chain of text works that share these globals. effect_F9_init must
// come first, since Rewrite_End_Message looks its scene up in the list chosen there. A text whose
// frames run out calls Rewrite for the next pair and then ends. Making a text raises
// efff9_suicide, which ends an older one still showing, and the new text lowers the flag when it
// is laid out.
s16 efff9_PL_NO;
s16 keep_mes_no;
s16 efff9_txt_point;
const s16 *const *efff9_txt_no_adrs;
const s16 *efff9_txt_scene_adrs;
s16 efff9_message;
s16 efff9_suicide;

// Step 0 lays the text out, steps 1 to 4 only pass time, and the step after F9_ENDED frees the
// work.
enum { F9_SHOWN = 5, F9_ENDED = 6, F9_REVEAL_EVERY = 3 };
// A frame count that holds the text until another scene replaces it.
enum { F9_HOLD = -1 };

void effect_F9_init(s16 end_pl_no) {
    efff9_suicide = 0;
    efff9_txt_point = 0;
    keep_mes_no = 0;
    mes_already = 0;
    efff9_PL_NO = end_pl_no;
    efff9_txt_no_adrs = txt_no_tbl[end_pl_no];
}

// Reads the pair at the cursor without moving it; the frame count goes to old_rno[3].
void efff9_wk_set(WORK_Other_CONN *ewk) {
    WORK *w = &ewk->wu;
    const s16 *pair = efff9_txt_scene_adrs + efff9_txt_point;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 159;
    w->cgromtype = 1;
    w->my_col_mode = 0x4200;
    w->my_col_code = 55;
    w->position_z = w->my_priority = 5;
    w->my_family = 4;
    w->position_x = 312;
    w->position_y = 24;
    ewk->master_player = efff9_PL_NO;
    efff9_suicide = 1;
    efff9_message = mes_already = pair[0];
    w->old_rno[3] = pair[1];
}

// The cursor moves one pair on only after a slot was found, so a full pool leaves the script where
// it was.
static s32 text_make(void) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    efff9_wk_set((WORK_Other_CONN *)EFFECT_SLOT(ix));
    efff9_txt_point += 2;
    return 0;
}

// mes_no is not checked here; it must be within the fighter's END_TXT_SCENES scenes, 0 to 7.
s32 Rewrite_End_Message(s16 mes_no) {
    keep_mes_no = mes_no;
    efff9_txt_scene_adrs = efff9_txt_no_adrs[mes_no];
    efff9_txt_point = 0;
    return text_make();
}

s32 Rewrite(void) { return text_make(); }

static void text_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = F9_ENDED;
}

static void text_lay_out(WORK_Other_CONN *ewk) {
    WORK *w = &ewk->wu;
    w->my_mts = 12;
    ewk->num_of_conn = 0;
    // Message 0 leaves the glyph count at 0, which is how a script clears the text.
    if (mes_already != 0) get_message_conn_data(ewk, 2, ewk->master_player, mes_already);
    w->old_rno[1] = ewk->num_of_conn;
    ewk->num_of_conn = ewk->num_of_conn > 0 ? 1 : 0;
    w->disp_flag = 1;
    // A count of 1 makes the first shown frame reveal at once. At two glyphs a step, a text of 6
    // shows 3, then 5, then 6, three frames apart.
    w->old_rno[2] = 1;
    efff9_suicide = 0;
}

static void text_reveal(WORK_Other_CONN *ewk) {
    WORK *w = &ewk->wu;
    if (--w->old_rno[2] > 0) return;
    w->old_rno[2] = F9_REVEAL_EVERY;
    s16 step = (Country == 1 || Country == 8) ? 1 : 2;
    ewk->num_of_conn = (s16)(ewk->num_of_conn + step > w->old_rno[1] ? w->old_rno[1] : ewk->num_of_conn + step);
}

// One frame of a shown text; 1 while it is drawn.
static s32 text_shown(WORK_Other_CONN *ewk) {
    WORK *w = &ewk->wu;
    if (w->dead_f == 1) {
        text_end(w);
        return 0;
    }
    text_reveal(ewk);
    // Tested before the count is lowered, so a pair with 212 frames is drawn 212 times. F9_HOLD is
    // neither 0 nor lowered, so it never gets here.
    if (w->old_rno[3] == 0) {
        Rewrite();
        text_end(w);
        return 0;
    }
    if (w->old_rno[3] != F9_HOLD) w->old_rno[3]--;
    if (efff9_suicide == 1) {
        text_end(w);
        return 0;
    }
    return 1;
}

void effect_F9_move(WORK_Other *wk) {
    WORK_Other_CONN *ewk = (WORK_Other_CONN *)wk;
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        text_lay_out(ewk);
        w->routine_no[0] = 1;
        return;
    case 1:
    case 2:
    case 3:
    case 4: w->routine_no[0]++; return;
    case F9_SHOWN:
        if (text_shown(ewk)) sort_push_request3(w);
        return;
    case F9_ENDED: w->routine_no[0]++; return;
    default: push_effect_work(w); return;
    }
}
