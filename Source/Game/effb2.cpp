// Effect B2: the round call controller. It opens the band and the round
// word, waits, brings in the call to fight, cycles its colour and hands the
// fight over (Next_Step) once the round word has vanished.
#include "effb2.h"

#include "CHARSET.h"
#include "Game.h"
#include "Manage.h"
#include "PLS02.h"
#include "bg.h"
#include "effect_sets.h"

s16 rf_b2_flag;
s16 b2_curr_no;
WORK *oya_adrs;
WORK_Other *oya_p;

const u16 effb2_sound_tbl[4] = {128, 130, 132, 134};
const s16 fight_col_move_tbl[18] = {6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};

enum { B2_ID = 112, B2_COLOUR = 82 };

// Controller fields: old_rno[0] the wait, old_rno[1] the round voice,
// old_rno[2] the colour step, old_rno[3] passes since the last colour change,
// type 1 for the final round.

static s32 b2_final_round_index(void) {
    switch (Battle_Number_Option()) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 6;
    default: return -1;
    }
}

s32 effect_B2_init(void) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = B2_ID;
    w->my_family = 4;
    BGW *hud = &bg_w.bgw[3];
    hud->position_x = (s16)(256 - bg_w.pos_offset);
    hud->position_y = 0;
    hud->xy[0].cal = 16 << 16;
    hud->xy[1].cal = 0;
    hud->wxy[0].cal = 16 << 16;
    hud->wxy[1].cal = 0;
    Bg_Family_Set_appoint(3);
    w->type = Round_num == b2_final_round_index() ? 1 : 0;
    if (effect_B3_init(ewk) != 0) {
        // Without its round word the call could never finish.
        push_effect_work(w);
        return -1;
    }
    return 0;
}

static void b2_grow(WORK *w, s16 step, s16 next) {
    w->my_mr.size.y = (s16)(w->my_mr.size.y + step);
    if (w->my_mr.size.y > 62) {
        w->my_mr.size.y = 63;
        w->routine_no[0] = next;
    }
}

static void b2_colour_step(WORK *w) {
    if (w->routine_no[1] == 0) {
        w->routine_no[1] = 1;
        w->old_rno[2] = 0;
        w->old_rno[3] = 0;
        return;
    }
    if (w->old_rno[2] < 17) {
        w->old_rno[2]++;
        w->extra_col = (s16)(fight_col_move_tbl[w->old_rno[2]] + B2_COLOUR + 0x2000);
        return;
    }
    if (++w->old_rno[3] >= 7) w->routine_no[0] = 8;
}

void effect_B2_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    oya_adrs = w;
    oya_p = ewk;
    if (Break_Into && w->routine_no[0] < 100) w->routine_no[0] = 100;
    switch (w->routine_no[0]) {
    case 0:
        b2_curr_no = 0;
        rf_b2_flag = 0;
        w->old_rno[0] = 2;
        w->my_mr.size.x = 63;
        w->my_mr.size.y = 63;
        w->old_rno[1] = (s16)effb2_sound_tbl[random_16() & 3];
        w->routine_no[0] = 1;
        break;
    case 1:
        if (--w->old_rno[0] > 0) break;
        w->my_mr.size.y = 0;
        effect_I6_init(ewk);
        w->routine_no[0] = 2;
        break;
    case 2:
        b2_grow(w, 10, 3);
        if (w->routine_no[0] == 3) {
            w->old_rno[0] = 64;
            rf_b2_flag = 0;
        }
        break;
    case 3:
        if (--w->old_rno[0] > 0) break;
        w->routine_no[0] = 4;
        w->old_rno[0] = 10;
        break;
    case 4:
        w->my_mr.size.x = 63;
        w->my_mr.size.y = 0;
        if (--w->old_rno[0] > 0) break;
        // The call to fight reports the end of its entry; without it the
        // round could not start, so a full pool is tried again next pass.
        if (effect_L5_init(ewk) != 0) break;
        w->routine_no[0] = 5;
        break;
    case 5: b2_grow(w, 6, 6); break;
    case 6:
        if (!rf_b2_flag) break;
        rf_b2_flag = 0;
        w->routine_no[0] = 7;
        w->routine_no[1] = 0;
        break;
    case 7: b2_colour_step(w); break;
    case 8:
        if (rf_b2_flag) w->routine_no[0] = 9;
        break;
    case 9:
        Next_Step = 1;
        w->routine_no[0] = 10;
        break;
    case 10: w->routine_no[0] = 11; break;
    case 99:
    case 100:
        // A challenger holds the call here for as long as Break_Into lasts.
        if (!Break_Into || w->routine_no[0] == 99) w->routine_no[0] = 101;
        break;
    default: push_effect_work(w); break;
    }
}

// ---- Shared by the children ----------------------------------------------

WORK_Other *b2_child_make(WORK_Other *oya, s16 list, s16 id, s16 prio) {
    s16 ix = pull_effect_work(list);
    if (ix == -1) return nullptr;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = id;
    ewk->my_master = &oya->wu;
    w->char_table[0] = _etc_char_table;
    w->my_mts = 14;
    w->my_family = 4;
    w->my_col_code = B2_COLOUR;
    w->my_priority = prio;
    w->position_z = prio;
    w->xyz[2].disp.pos = prio;
    w->xyz[0].disp.pos = (s16)(bg_w.pos_offset + bg_w.bgw[3].position_x);
    w->xyz[1].disp.pos = 144;
    // The controller's state is unseen until the first pass.
    w->old_rno[7] = -1;
    return ewk;
}

s16 b2_child_state(WORK_Other *child) {
    WORK *oya = child->my_master;
    if (oya == nullptr || !oya->be_flag || oya->id != B2_ID) return -1;
    s16 st = oya->routine_no[0];
    if (st != child->wu.old_rno[7]) {
        child->wu.old_rno[7] = st;
        child->wu.routine_no[1] = 0;
    }
    return st;
}
