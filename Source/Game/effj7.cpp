// Effect J7: cycles fighter 0's two palette rows through its colour's
// scripts, and shows entry 0 while the fighter is defeated.
#include "effj7.h"

#include "EFFECT.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "color_ram.h"
#include "sel_pl.h"

enum { J7_ID = 197, ROW_COLOURS = 48 };

#define J7_LEFT(w) ((w)->dir_timer)
#define J7_END(w) ((w)->dir_old)
#define J7_ENTRY(w) ((w)->dir_step)

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }
static s16 side_of(const WORK_Other *ewk) { return (s16)(ewk->master_id & 1); }

s32 effect_J7_init(PLW *wk) {
    s16 side = (s16)(wk->wu.id & 1);
    if (wk->player_number != 0 || My_char[side] != 0) return 0;
    // The colour may come from a loaded replay or the peer: only the colours
    // that have scripts.
    s8 colour = Player_Color[side];
    if (colour < 0 || colour >= 16 || pl00_cctbl[colour][0] == nullptr || pl00_cctbl[colour][1] == nullptr) return 0;
    s16 ix = pull_effect_work(6);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    ewk->wu.be_flag = 1;
    ewk->wu.work_id = 16;
    ewk->wu.id = J7_ID;
    ewk->wu.type = (u8)colour;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    return 0;
}

static void write_row(s16 row, const u16 *colours) {
    for (s32 i = 0; i < ROW_COLOURS; i++) ColorRAM[row][i] = palConvSrcToRam(colours[i]);
    palUpdateGhostQTX(row, 1);
}

// Writes entry `e` of both scripts into the side's two rows; frames left and
// end code come from the script of the fighter's facing.
static void write_entry(WORK_Other *ewk, s16 e) {
    WORK *w = &ewk->wu;
    const ColorCode *const *s = pl00_cctbl[w->type];
    s16 side = side_of(ewk);
    write_row((s16)(16 * side), s[0][e].adrs);
    write_row((s16)(16 * side + 8), s[1][e].adrs);
    const ColorCode *last = fighter_of(ewk)->wu.rl_flag ? &s[1][e] : &s[0][e];
    J7_LEFT(w) = last->timer;
    J7_END(w) = last->endcode;
    J7_ENTRY(w) = e;
}

static void check_new_color_data(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (--J7_LEFT(w) >= 0) return;
    write_entry(ewk, J7_END(w) != 0 ? 1 : (s16)(J7_ENTRY(w) + 1));
}

void effect_J7_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    switch (w->routine_no[0]) {
    case 0:
        if (!f->vosk_ccch_go && !(f->wu.routine_no[1] == 0 && f->wu.routine_no[2] == 1)) return;
        J7_LEFT(w) = 0;
        J7_END(w) = 1;
        J7_ENTRY(w) = 0;
        w->routine_no[0] = 1;
        check_new_color_data(ewk);
        return;
    case 1:
        if (w->dead_f) {
            w->routine_no[0] = 3;
            return;
        }
        if (f->wu.vital_new < 0) {
            w->routine_no[0] = 2;
            w->routine_no[1] = 0;
            return;
        }
        if (EXE_flag || Game_pause) return;
        check_new_color_data(ewk);
        return;
    case 2:
        // Defeated: entry 0 until the fighter performs attack 21 and leaves it.
        if (w->dead_f) {
            w->routine_no[0] = 3;
            return;
        }
        switch (w->routine_no[1]) {
        case 0:
            write_entry(ewk, 0);
            J7_ENTRY(w) = 0;
            w->routine_no[1] = 1;
            return;
        case 1:
            if (f->wu.routine_no[1] == 4 && f->wu.routine_no[2] == 21) w->routine_no[1] = 2;
            return;
        default:
            if (f->wu.routine_no[1] == 4 && f->wu.routine_no[2] == 21) return;
            w->routine_no[0] = 1;
            return;
        }
    default: push_effect_work(w); return;
    }
}
