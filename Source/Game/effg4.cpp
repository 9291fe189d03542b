// Effect G4: fighter 0's move marks, placed by a row of vosk_eff_data.
#include "effg4.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "eff03.h"

// Places a mark once, relative to where the fighter stood at creation, and plays one animation
// there. The init stores the fighter's position in xyz and the table row in type; the first move
// adds the row's offsets and starts its animation. The fighter's position is not read again after
// that.
s32 effect_G4_init(PLW *wk, s16 row) {
    // Rows come in pairs by facing: row 6 uses entry 6 with rl_flag clear and 7 with it set.
    s16 type = (s16)(row + (wk->wu.rl_flag ? 1 : 0));
    // Checked before a slot is pulled, so a refused row takes nothing from the pool.
    if (type < 0 || type >= effinit_data_rows[28]) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 164;
    w->my_mts = 14;
    w->type = (u8)type;
    w->rl_flag = wk->wu.rl_flag;
    w->my_family = wk->wu.my_family;
    w->cgromtype = wk->wu.cgromtype;
    w->my_col_mode = wk->wu.my_col_mode;
    w->my_col_code = wk->wu.my_col_code;
    // Entries from 38 on drop bit 0x2000 of the fighter's colour code, so 0x2020 becomes 0x0020.
    if (type > 37) w->my_col_code &= ~0x2000;
    eff_take_master(ewk, &wk->wu);
    w->xyz[0].disp.pos = wk->wu.position_x;
    w->xyz[1].disp.pos = wk->wu.position_y;
    w->xyz[2].disp.pos = wk->wu.position_z;
    w->char_table[0] = _plef_char_table;
    return 0;
}

void effect_G4_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const s16 *row = vosk_eff_data[w->type];
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->disp_flag = 1;
        // The x offset is mirrored by facing: 10 in the row means 10 to the right with rl_flag
        // set, 10 to the left without.
        w->position_x = (s16)(w->xyz[0].disp.pos + (w->rl_flag ? row[0] : -row[0]));
        w->position_y = (s16)(w->xyz[1].disp.pos + row[1]);
        w->position_z = (s16)(w->xyz[2].disp.pos + row[2]);
        set_char_move_init(w, 0, row[3]);
        // Set-up only: the sprite is queued from the next pass on.
        return;
    case 1:
        if (w->dead_f == 1) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        // A freeze or pause holds the animation, yet the mark is still queued below.
        if (!EXE_flag && !Game_pause) {
            char_move(w);
            if (w->cg_type == 255) {
                w->disp_flag = 0;
                w->routine_no[0] = 2;
                return;
            }
        }
        break;
    // One idle pass between hiding the mark and freeing its work.
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    sort_push_request(w);
}
