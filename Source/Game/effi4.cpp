// Effect I4: the hanging piece of stage 15. A fighter's body bumping it sets
// it swinging; touching it again while it swings, or hitting it hard at
// once, brings it down for the rest of the match.
#include "effi4.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "effect_sets.h"
#include "effj6.h"
#include "stage_obj.h"

enum { EFFI4_ID = 184, I4_FAMILY = 2, I4_X = 832, I4_Y = 192, I4_PRIO = 72, I4_COLOUR = 8492, I4_ANIM = 5 };
enum { KIND_HANGING = 1, KIND_SWINGING = 2, BOX_BODY = 0, BOX_HARD = 2 };
enum { ANIM_BUMP = 24, ANIM_FALL = 25, ANIM_FALL_FROM_BUMP = 26 };
enum { S_SETUP = 0, S_HANGING = 1, S_DOWN = 2 };
enum { SUB_WAIT = 0, SUB_MOVING = 1, SUB_FALLING = 2, SUB_DONE = 99 };
enum { MOVE_BUMP = 0, MOVE_FALL = 1 };
// Fields: routine_no[1] the sub-step, routine_no[3] which movement runs.

s32 effect_I4_init(void) {
    WORK *w = stage_obj_pull(4, EFFI4_ID, _chn_char_table);
    if (!w) return -1;
    w->type = KIND_HANGING;
    stage_obj_place(w, I4_FAMILY, I4_COLOUR, I4_X, I4_Y, I4_PRIO);
    w->char_index = I4_ANIM;
    return effect_J6_init(w);
}

static void fall(WORK *w) {
    char_move(w);
    if (w->cg_type != 255) return;
    w->routine_no[0] = S_DOWN;
    w->routine_no[1] = SUB_DONE;
}

// Every marked frame of the swing, its last one too, gives the hard box a
// chance to bring the piece down; a swing that ends untouched may be
// bumped again.
static void bump(WORK *w) {
    char_move(w);
    if (w->cg_type == 0) return;
    w->type = KIND_SWINGING;
    if (eff_hit_check2(w, 0, BOX_HARD)) {
        set_char_move_init(w, 0, ANIM_FALL_FROM_BUMP);
        w->routine_no[1] = SUB_FALLING;
        return;
    }
    if (w->cg_type != 255) return;
    w->type = KIND_HANGING;
    w->routine_no[1] = SUB_WAIT;
    eff_hit_flag[KIND_HANGING] = 0;
}

static void step(WORK *w) {
    switch (w->routine_no[1]) {
    case SUB_WAIT:
        if (eff_hit_check2(w, 0, BOX_HARD)) {
            set_char_move_init(w, 0, ANIM_FALL);
            w->routine_no[3] = MOVE_FALL;
        } else if (eff_hit_check2(w, 0, BOX_BODY)) {
            set_char_move_init(w, 0, ANIM_BUMP);
            w->routine_no[3] = MOVE_BUMP;
        } else {
            return;
        }
        w->routine_no[1] = SUB_MOVING;
        return;
    case SUB_MOVING:
        if (w->routine_no[3] == MOVE_FALL) fall(w);
        else bump(w);
        return;
    case SUB_FALLING: fall(w); return;
    default: return;
    }
}

void effect_I4_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    switch (w->routine_no[0]) {
    case S_SETUP:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        // Already down in an earlier round of the match.
        w->routine_no[0] = eff_hit_flag[KIND_HANGING] ? S_DOWN : S_HANGING;
        return;
    case S_HANGING:
        if (!stage_obj_frozen()) step(w);
        disp_pos_trans_entry_r(w);
        return;
    case S_DOWN: disp_pos_trans_entry_r(w); return;
    default: push_effect_work(w); return;
    }
}
