// Effect 48: the opening's letters, shown at once or sliding into place; a
// letter goes once the opening's letter flag reaches its end value, and the
// first letter of a sliding line brings the line's scene picture.
#include "eff48.h"

#include "OPENING.h"
#include "eff36.h"
#include "eff_scene.h"
#include "effect_sets.h"

// Letter counts by line: effect_48_init reads that many rows of the line's table and makes one
// work for each. The line must be 0 to 21, since it indexes both tables directly. effect_48_move
// frees a letter when op_obj_disp equals its end value, otherwise runs it by type, sliding or
// standing. Sliding letters share op_scrn_end, cleared when a slide starts and set when it
// arrives.
const s16 eff48_num_tbl[22] = {21, 13, 4, 7, 9, 4, 7, 10, 6, 4, 6, 5, 19, 4, 5, 14, 11, 10, 3, 4, 10, 13};

enum { R48_AT_ONCE = 0, R48_SLIDE = 1, R48_AT_ONCE2 = 2, SLIDE_FRAMES = 10 };

// The scene picture a sliding line brings, by line; 0 for none.
static s16 line_picture(s16 line) {
    switch (line) {
    case 16: return 24;
    case 17: return 25;
    case 20: return 26;
    case 21: return 27;
    default: return 0;
    }
}

// row[1] has two uses: the y a sliding letter ends on, or a palette offset for type R48_AT_ONCE2.
static s32 letter_make(s16 line, s16 index, const s16 *row) {
    WORK *w = scene_pull(4, 48, _op_char_table);
    if (w == nullptr) return -1;
    w->my_mts = 9;
    w->my_trans_mode = get_my_trans_mode(9);
    w->type = (u8)row[0];
    w->dir_step = line;
    w->old_rno[2] = row[1];
    scene_set_xy(w, row[2], row[3]);
    scene_priority(w, row[4]);
    w->old_rno[0] = row[5];
    w->char_index = row[6];
    w->old_rno[1] = row[7];
    w->old_rno[4] = index;
    w->my_family = 3;
    s16 slot = row[5] == 2 ? 4 : 12;
    s16 palette = (s16)(300 + (row[0] == R48_AT_ONCE2 ? row[1] : 0));
    // Slot and palette both count in fours here: slot 12 with palette 300 copies from 1200 to 48.
    COLOR_COPYn((s16)(slot * 4), (s16)(palette * 4), 4);
    w->my_col_code = slot;
    return 0;
}

// A failed pull stops the line with -1; letters made before it stay.
s32 effect_48_init(s16 line) {
    const s16 (*rows)[8] = eff48_adrs_tbl[line];
    for (s16 i = 0; i < eff48_num_tbl[line]; i++)
        if (letter_make(line, i, rows[i]) != 0) return -1;
    return 0;
}

static void eff48_0000(WORK *w) {
    if (w->routine_no[2] == 0) {
        opening_start(w);
        w->routine_no[2] = 1;
    }
    // Any nonzero flag retires a standing letter, even before its own end value: it is not drawn
    // now, and routine_no[0] makes the next call free it.
    if (op_obj_disp != 0) {
        w->routine_no[2] = 2;
        w->routine_no[0] = 1;
        return;
    }
    disp_pos_trans_entry(w);
}

static void eff48_1000(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        opening_start(w);
        op_scrn_end = 0;
        w->old_rno[3] = SLIDE_FRAMES;
        // The target x is the present x, so the speed worked out is for y alone.
        cal_all_speed_data(w, SLIDE_FRAMES, scene_x(w), w->old_rno[2], 2, 2);
        w->routine_no[2] = 1;
        return;
    case 1:
        if (w->old_rno[3] > 0) {
            w->old_rno[3]--;
            add_y_sub(w);
            break;
        }
        // After ten steps the letter is set on its exact target, so rounding in the speed leaves
        // no offset.
        scene_set_y(w, w->old_rno[2]);
        w->routine_no[2] = 2;
        op_scrn_end = 1;
        // Limited to letter 0, or each letter of the line would make the picture again.
        if (w->old_rno[4] == 0 && line_picture(w->dir_step) != 0) effect_36_init(line_picture(w->dir_step));
        break;
    default: break;
    }
    disp_pos_trans_entry(w);
}

void effect_48_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] != 0) {
        push_effect_work(w);
        return;
    }
    if (op_obj_disp == w->old_rno[1]) {
        push_effect_work(w);
        return;
    }
    if (w->type == R48_SLIDE) eff48_1000(w);
    else eff48_0000(w);
}
