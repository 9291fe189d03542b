// Effect L8: while fighter 16's super art runs, its first 12 colours change,
// its attack is stronger and some special moves are locked.
#include "effl8.h"

#include <string.h>

#include "color_ram.h"

// Applies a temporary power-up to a fighter and undoes it when it ends. The first move pass swaps
// the colours, raises att_plus and adds the locks; the object then waits while the super art's ok
// is -1, restores everything and returns its slot. The old colours are kept in the object's
// et_free and the old lock word in spmv_ng_save, so power_up has to run once before power_down.
enum { L8_ID = 218, COLOURS = 12 };

u32 spmv_ng_save[2];

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }
static s16 side_of(const WORK_Other *ewk) { return (s16)(ewk->master_id & 1); }
static u16 *saved_colours(WORK_Other *ewk) { return (u16 *)ewk->et_free; }
static_assert(sizeof(((WORK_Other *)0)->et_free) >= COLOURS * 2, "the saved colours fit");

s32 effect_L8_init(PLW *wk) {
    if (wk->player_number != 16) return 0;
    s16 ix = pull_effect_work(6);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    ewk->wu.be_flag = 1;
    ewk->wu.work_id = 16;
    ewk->wu.id = L8_ID;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    return 0;
}

static void write_colours(s16 side, const u16 *c, s32 convert) {
    for (s32 r = 0; r < 2; r++) {
        // Each side owns two rows eight apart: 0 and 8 for side 0, 16 and 24 for side 1.
        s16 row = (s16)(16 * side + 8 * r);
        // Saved colours are already in the colour RAM's format, so only the replacement table is
        // converted.
        for (s32 i = 0; i < COLOURS; i++) ColorRAM[row][i] = convert ? palConvSrcToRam(c[i]) : c[i];
        palUpdateGhostQTX(row, 1);
    }
}

static void power_up(WORK_Other *ewk) {
    PLW *f = fighter_of(ewk);
    s16 side = side_of(ewk);
    u16 saved[COLOURS];
    // The copy has to be taken before write_colours overwrites the row.
    memcpy(saved, ColorRAM[16 * side], sizeof saved);
    memcpy(saved_colours(ewk), saved, sizeof saved);
    if (pl17_0_00 != nullptr) write_colours(side, pl17_0_00, 1);
    else write_colours(side, saved, 0);
    f->att_plus = 14;
    // Saving the whole word first lets locks that were already set survive the restore.
    spmv_ng_save[side] = f->spmv_ng_flag;
    f->spmv_ng_flag |= 0x30;
}

static void power_down(WORK_Other *ewk) {
    PLW *f = fighter_of(ewk);
    s16 side = side_of(ewk);
    u16 saved[COLOURS];
    memcpy(saved, saved_colours(ewk), sizeof saved);
    write_colours(side, saved, 0);
    f->att_plus = 8;
    f->spmv_ng_flag = spmv_ng_save[side];
}

void effect_L8_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    switch (w->routine_no[0]) {
    case 0:
        power_up(ewk);
        w->routine_no[0] = 1;
        return;
    case 1:
        // A dead object or a missing super art record also ends the power-up.
        if (!w->dead_f && f->sa != nullptr && f->sa->ok == -1) return;
        power_down(ewk);
        w->routine_no[0] = 2;
        return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
