// Effect 72: plays its animation once, up to its first typed frame, and ends.
#include "eff72.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "effect_sets.h"
#include "stage_obj.h"

// Places one of two fixed animations and hands its work to stage_obj_move, with play_once as the
// step that ends it at the first frame whose cg_type is not 0.
enum { EFF72_FAMILY = 2, EFF72_COLOUR = 8492, EFF72_X = 511, EFF72_Y = 0 };
static const s16 eff72_anim[2] = {9, 8};
static const s16 eff72_prio[2] = {72, 10};

s32 effect_72_init(WORK *spawner, s16 kind) {
    WORK *w = stage_obj_pull(4, 72, _hkg_char_table);
    if (!w) return -1;
    // Any nonzero kind becomes 1, keeping the index inside the two-entry tables.
    kind = kind ? 1 : 0;
    w->type = (u8)kind;
    stage_obj_place(w, EFF72_FAMILY, EFF72_COLOUR, EFF72_X, EFF72_Y, eff72_prio[kind]);
    w->char_index = eff72_anim[kind];
    ((WORK_Other *)w)->my_master = spawner;
    return 0;
}

static void play_once(WORK *w) {
    char_move(w);
    if (w->cg_type != 0) stage_obj_end(w);
}

void effect_72_move(WORK_Other *wk) { stage_obj_move(&wk->wu, play_once, disp_pos_trans_entry_r); }
