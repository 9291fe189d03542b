// The scheme every stage object follows: creation from a placement record,
// the states of its move, freezing while the fight is held and the stage's
// forced removal.
#include "stage_obj.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "texcash.h"

// Builds stage objects from the effect pool and runs their shared life cycle.
// stage_obj_from_record takes a slot and fills it from a record, then stage_obj_move, called once
// per frame, goes from set-up to running to release through routine_no[0]. The slot is returned
// one pass after the object ends.
enum { STAGE_SPRITE_CACHE = 7, STAGE_COLOUR_MODE = 0x4200, STAGE_BG_COUNT = 22 };

s32 stage_obj_frozen(void) { return EXE_flag || Game_pause; }

u32 *stage_obj_char_table(void) {
    s16 ix = bg_w.bg_index;
    // An index outside the table falls back to the first stage's set.
    return char_add[ix >= 0 && ix < STAGE_BG_COUNT ? ix : 0];
}

WORK *stage_obj_pull(s16 list, s16 id, u32 *table) {
    s16 ix = pull_effect_work(list);
    if (ix == -1) return nullptr;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = id;
    w->cgromtype = 1;
    w->my_col_mode = STAGE_COLOUR_MODE;
    w->my_mts = STAGE_SPRITE_CACHE;
    w->my_trans_mode = get_my_trans_mode(STAGE_SPRITE_CACHE);
    w->char_table[0] = table;
    return w;
}

void stage_obj_place(WORK *w, s16 family, s16 colour, s16 x, s16 y, s16 priority) {
    w->my_family = family;
    w->my_col_code = colour;
    so_set_x(w, x);
    so_set_y(w, y);
    w->my_priority = priority;
    w->position_z = priority;
}

WORK *stage_obj_from_record(s16 list, s16 id, u32 *table, const s16 *rec) {
    WORK *w = stage_obj_pull(list, id, table);
    if (!w) return nullptr;
    w->dead_f = rec[SO_DEAD];
    stage_obj_place(w, rec[SO_FAMILY], rec[SO_COLOUR], rec[SO_X], rec[SO_Y], rec[SO_PRIO]);
    w->char_index = rec[SO_ANIM];
    w->sync_suzi = rec[SO_SYNC];
    // Comes last because the sync number and position must already be in place.
    suzi_offset_set(w);
    return w;
}

s32 stage_obj_batch(s16 list, s16 id, u32 *table, const s16 (*recs)[SO_WORDS], s16 count,
                    void (*made)(WORK *w, s16 index)) {
    for (s16 i = 0; i < count; i++) {
        WORK *w = stage_obj_from_record(list, id, table, recs[i]);
        if (!w) return -1;
        // `type` is set before `made` runs, so the callback can rely on it.
        w->type = (u8)i;
        if (made) made(w, i);
    }
    return 0;
}

void stage_obj_double_size(WORK *w) {
    w->my_mr_flag = 1;
    w->my_mr.size.x = 127;
    w->my_mr.size.y = 127;
}

void stage_obj_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = SO_GONE;
}

void stage_obj_move(WORK *w, void (*step)(WORK *w), void (*draw)(WORK *w)) {
    if (obr_no_disp_check()) return;
    switch (w->routine_no[0]) {
    case SO_SETUP:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = SO_RUN;
        return;
    case SO_RUN:
        if (compel_dead_check(w)) {
            stage_obj_end(w);
            return;
        }
        if (step && !stage_obj_frozen()) step(w);
        // The state is tested again because `step` may have called stage_obj_end; such an object
        // must not be drawn.
        if (w->routine_no[0] == SO_RUN) draw(w);
        return;
    default: push_effect_work(w); return;
    }
}
