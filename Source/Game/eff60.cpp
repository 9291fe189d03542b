// Effect 60: an animated stage picture from one of the flash records.
#include "eff60.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "bg.h"
#include "stage_obj.h"

enum { F_DEAD, F_FAMILY, F_COLOUR, F_X, F_Y, F_PRIO, F_ANIM, F_ANIMATE, F_SYNC, F_BLINK };
enum { EFF60_KINDS = 3 };

// Only kinds 0 to 2 have records; the blinking kinds beyond have none and
// make nothing.
s32 effect_60_init(s16 kind) {
    if (kind < 0 || kind >= EFF60_KINDS) return -1;
    const s16 *r = flash_obj_data61[kind];
    WORK *w = stage_obj_pull(4, 60, stage_obj_char_table());
    if (!w) return -1;
    w->type = (u8)kind;
    w->dead_f = r[F_DEAD];
    stage_obj_place(w, r[F_FAMILY], r[F_COLOUR], r[F_X], r[F_Y], r[F_PRIO]);
    w->char_index = r[F_ANIM];
    w->sync_suzi = r[F_SYNC];
    w->hit_stop = r[F_ANIMATE];
    w->old_rno[0] = r[F_BLINK];
    w->old_rno[1] = r[F_BLINK];
    suzi_offset_set(w);
    return 0;
}

static void animate(WORK *w) { char_move(w); }

void effect_60_move(WORK_Other *wk) { stage_obj_move(&wk->wu, animate, disp_pos_trans_entry_rs); }
