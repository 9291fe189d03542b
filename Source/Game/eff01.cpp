// Effect 01: an extra sprite part drawn over or under a fighter from the
// fighter's part rows, following its position, facing and flip.
#include "eff01.h"

#include "CHARSET.h"
#include "EFFECT.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"

// Colour of a part row: a value with bit 0x2000 is a colour code of its own,
// any other is added to the fighter's colour code.
const s16 parts_colcd_table[14] = {8192, 0, 6, 8192, 4, 8224, 4, 4, 0, 6, 5, 4, 8252, 8234};

enum { PART_ID = 1, FIELD_OVCT = 13 };

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }
static s16 place_of(const WORK_Other *ewk) { return (s16)(ewk->master_priority & 3); }

s32 effect_01_init(PLW *wk, s16 place) {
    s16 ix = pull_effect_work(1);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 32;
    w->id = PART_ID;
    w->my_family = wk->wu.my_family;
    w->blink_timing = wk->wu.blink_timing;
    w->my_mts = wk->wu.my_mts;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    ewk->master_priority = (s16)(place & 3);
    wk->wu.olc_work_ix[place & 3] = ix;
    return 0;
}

// Row `row` of the fighter's part table; null past the set's table, which
// shows nothing.
static const UNK_8 *part_row(const WORK *f, s32 row) {
    return (const UNK_8 *)char_set_record(f, FIELD_OVCT, f->overlap_char_tbl, row, sizeof(UNK_8));
}

static const UNK_8 *current_row(WORK_Other *ewk) {
    if (ewk->wu.dir_old < 0) return nullptr;
    return part_row(ewk->my_master, ewk->wu.dir_old);
}

// The fighter's colours, or the row's own with the colour offsets cleared.
static void take_colours(WORK_Other *ewk, const UNK_8 *r) {
    WORK *w = &ewk->wu;
    const WORK *f = ewk->my_master;
    // A colour entry past the table takes the fighter's colours.
    if (r->parts_colcd == 0 || r->parts_colcd >= 14) {
        w->my_col_code = f->my_col_code;
        w->extra_col = f->extra_col;
        w->extra_col_2 = f->extra_col_2;
        return;
    }
    s16 v = parts_colcd_table[r->parts_colcd];
    w->my_col_code = (v & 0x2000) ? v : (s16)(f->my_col_code + v);
    w->extra_col = 0;
    w->extra_col_2 = 0;
}

// Returns the row the work then shows, as current_row would read it back.
static const UNK_8 *start_row(WORK_Other *ewk, s32 row) {
    WORK *w = &ewk->wu;
    const WORK *f = ewk->my_master;
    const UNK_8 *r = part_row(f, row);
    if (r == nullptr) {
        w->dir_old = -1;
        w->cg_number = 0;
        return nullptr;
    }
    w->dir_old = (s16)row;
    w->dir_timer = r->parts_timer;
    // Colour mode 1 is the opponent's; the data has no other, and a value
    // above 1 takes the fighter's own.
    w->my_col_mode = (r->parts_colmd == 1 && f->target_adrs != nullptr) ? f->target_adrs->my_col_mode : f->my_col_mode;
    take_colours(ewk, r);
    w->cg_number = r->parts_char;
    // A row number past 32767 does not fit dir_old, which then reads as none.
    return row == w->dir_old ? r : nullptr;
}

// Steps the rows and returns the row shown after the step.
static const UNK_8 *step_rows(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    s16 place = place_of(ewk);
    s16 asked = f->wu.cg_olc.olc_ix[place];
    if (asked != w->dir_step) {
        w->dir_step = asked;
        s32 row = asked + (place == 0 && f->player_number == 0 && f->wu.rl_flag == 1 ? 1 : 0);
        return start_row(ewk, row);
    }
    if (f->sa_stop_flag) return current_row(ewk);
    const UNK_8 *r = current_row(ewk);
    if (r == nullptr) return nullptr;
    if (--w->dir_timer > 0) return r;
    return start_row(ewk, r->parts_nix != 0 ? r->parts_nix : w->dir_old + 1);
}

static void place_part(WORK_Other *ewk, const UNK_8 *r) {
    WORK *w = &ewk->wu;
    const WORK *f = ewk->my_master;
    s16 place = place_of(ewk);
    s8 rl = f->rl_flag;
    u8 flip = r->parts_flip & 3;
    s16 hy = r->parts_hos_y;
    if (r->parts_flip & 4) {
        flip ^= f->cg_flip & 3;
        if (f->cg_flip & 1) rl = (s8)(rl ? 0 : 1);
        if (f->cg_flip & 2) hy = (s16)-hy;
    }
    w->rl_flag = rl;
    w->cg_flip = flip;
    s16 x = (s16)(f->xyz[0].disp.pos + (rl == 1 ? -r->parts_hos_x : r->parts_hos_x));
    s16 y = (s16)(f->xyz[1].disp.pos + hy);
    w->xyz[0].disp.pos = x;
    w->xyz[1].disp.pos = y;
    w->position_x = x;
    w->position_y = y;
    s16 step = (s16)(2 * place + 2);
    w->position_z = (s16)(r->parts_prio == 2 ? f->position_z - step : f->position_z + step);
    w->xyz[2].disp.pos = w->position_z;
}

static s8 part_display(const UNK_8 *r, s8 fighter_disp) {
    switch (r->parts_disp) {
    case 1: return fighter_disp ? 1 : 0;
    case 2: return fighter_disp ? 2 : 0;
    case 11: return 1;
    case 12: return 2;
    default: return fighter_disp;
    }
}

static void run_part(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    if (w->dead_f || f->wu.olc_work_ix[place_of(ewk)] != w->myself) {
        w->disp_flag = 0;
        w->routine_no[0] = 2;
        return;
    }
    if (f->wu.cg_olc.olc_ix[place_of(ewk)] == 0) {
        w->dir_step = 0;
        return;
    }
    // The row is looked up once a frame: the step hands back the row it
    // leaves, and placing the part changes nothing that row depends on.
    const UNK_8 *r;
    if (!Game_pause && !EXE_flag) {
        r = step_rows(ewk);
        if (r == nullptr) return;
        place_part(ewk, r);
    } else {
        r = current_row(ewk);
    }
    if (r == nullptr || w->cg_number == 0) return;
    w->disp_flag = part_display(r, f->wu.disp_flag);
    if (r->parts_colcd == 0) take_colours(ewk, r);
    w->my_mts = r->parts_mts ? 14 : f->wu.my_mts;
    sort_push_request(w);
}

void effect_01_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->cgromtype = ewk->my_master->cgromtype;
        w->blink_timing = ewk->my_master->blink_timing;
        w->cg_number = 0;
        w->dir_step = 0;
        w->dir_old = -1;
        w->routine_no[0] = 1;
        return;
    case 1: run_part(ewk); return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
