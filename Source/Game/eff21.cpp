// Effect 21: animated pictures that drift with one eighth of the stage's two
// scroll-speed values around their home point.
#include "eff21.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "bg.h"
#include "stage_obj.h"

// Builds three pictures from table rows. Each drift step works out the position afresh from the
// stored home point instead of adding to the last one, so no error builds up. The slots of old_rno
// carry home x, home y and the range flag from creation to the drift and draw callbacks.
enum { R_RANGE, R_FAMILY, R_COLOUR, R_X, R_Y, R_PRIO, R_ANIM, R_SYNC };
enum { DRIFT_RATE = 0x2000 };

s32 effect_21_init(s16 sync_index) {
    if (sync_index != 0) return -1;  // only the one table exists
    for (s16 i = 0; i < 3; i++) {
        const s16 *r = eff21_data_tbl_00[i];
        WORK *w = stage_obj_pull(4, 21, stage_obj_char_table());
        if (!w) return -1;
        w->type = (u8)i;
        stage_obj_place(w, r[R_FAMILY], r[R_COLOUR], r[R_X], r[R_Y], r[R_PRIO]);
        w->char_index = r[R_ANIM];
        w->sync_suzi = r[R_SYNC];
        w->old_rno[0] = r[R_X];
        w->old_rno[2] = r[R_Y];
        w->old_rno[3] = r[R_RANGE];
        w->mvxy.a[0].sp = DRIFT_RATE;
        w->mvxy.a[1].sp = DRIFT_RATE;
        suzi_offset_set(w);
    }
    return 0;
}

static void drift(WORK *w) {
    char_move(w);
    // Positions have 16 fraction bits: home 100 with a scroll value of 8 gives 100 - 8 * 0x2000 /
    // 0x10000 = 99. The y axis adds its share instead.
    w->xyz[0].cal = ((s32)w->old_rno[0] << 16) - bg_w.bg2_sp_x2 * w->mvxy.a[0].sp;
    w->xyz[1].cal = ((s32)w->old_rno[2] << 16) + bg_w.bg2_sp_y * w->mvxy.a[1].sp;
}

static void draw(WORK *w) {
    if (w->old_rno[3]) disp_pos_trans_entry_rs(w);
    else disp_pos_trans_entry_s(w);
}

void effect_21_move(WORK_Other *wk) { stage_obj_move(&wk->wu, drift, draw); }
