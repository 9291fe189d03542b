// Effect 36: the opening's timed scene pictures. Each lives while the opening
// clock lies inside its window and behaves by its kind: growing, still,
// animated, scrolling, flashing with the music's sequence, one-shot or
// slowly growing.
#include "eff36.h"

#include "OPENING.h"
#include "color_ram.h"
#include "eff_scene.h"
#include "effect_sets.h"

// Pictures are set up from rows of eff36_data_tbl and then driven by the opening clock,
// op_w.index. The move routine goes through opening_window, which calls eff36_step only inside the
// picture's window, and that picks the routine for the kind held in routine_no[1]. Within a kind,
// routine_no[2] is the step, with 0 as the one-time setup. A nonzero routine_no[0] means the slot
// is released on the next call.
enum { K36_GROW, K36_STILL, K36_ANIMATED, K36_SCROLL, K36_FLASH, K36_ONE_SHOT, K36_SLOW_GROW };

// The type indexes the table directly, so it must be from 0 to 28.
s32 effect_36_init(s16 type) {
    WORK *w = scene_pull(3, 36, _op_char_table);
    if (w == nullptr) return -1;
    const s16 *row = eff36_data_tbl[type];
    w->type = (u8)type;
    w->my_mts = 9;
    w->my_trans_mode = get_my_trans_mode(9);
    w->my_col_code = (s16)(row[0] + 300);
    w->routine_no[1] = row[1];
    scene_set_xy(w, row[2], row[3]);
    scene_priority(w, row[4]);
    // From here the row goes into reused fields: old_rno[0] is the animation, char_index the
    // picture, old_rno[2] the clock value that opens the window and old_rno[1] the one that closes
    // it.
    w->old_rno[0] = row[5];
    w->char_index = row[6];
    w->old_rno[2] = row[7];
    w->old_rno[1] = row[8];
    effect_36_move((WORK_Other *)w);
    return 0;
}

// Call this before my_col_code is overwritten, because the source palette is worked out from it:
// type 0 holds 300, so a = 3 requests palette 303.
void opening_palette(WORK *w, s16 a, s16 b) { push_color_trans_req((s16)((w->my_col_code & 0x1FF) + a), b); }
void opening_start(WORK *w) {
    w->disp_flag = 1;
    set_char_move_init2(w, 0, w->old_rno[0], w->char_index, 0);
}
static void zoom_to(WORK *w, s16 size) {
    w->my_mr_flag = 1;
    w->my_mr.size.x = w->my_mr.size.y = size;
}
// Adds one to the size per call; passing the limit sets the cap and moves to step 2, which ends
// the growth. From 63 with limits 87 and 88, the 25th call reaches 88.
static void grow(WORK *w, s16 above, s16 cap) {
    zoom_to(w, (s16)(w->my_mr.size.x + 1));
    if (w->my_mr.size.x > above) {
        zoom_to(w, cap);
        w->routine_no[2] = 2;
    }
}
static void draw(WORK *w) { disp_pos_trans_entry(w); }

static void kind_grow(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        opening_start(w);
        zoom_to(w, 63);
        opening_palette(w, 0, 0);
        w->my_col_code = 0;
        w->routine_no[2] = 1;
        return;
    case 1:
        // Drawn on the frame it reaches its full size too; not afterwards.
        grow(w, 87, 88);
        draw(w);
        return;
    default: return;
    }
}

static void kind_still(WORK *w) {
    if (w->routine_no[2] == 0) {
        opening_start(w);
        if (w->type == 0) {
            opening_palette(w, 3, 1);
            w->my_col_code = 0;
        }
        w->routine_no[2] = 1;
    }
    draw(w);
}

static void kind_animated(WORK *w) {
    if (w->routine_no[2] == 0) {
        opening_start(w);
        if (w->type == 15) opening_palette(w, 8, 0);
        else if (w->type < 19) opening_palette(w, 8, 1);
        if (w->type < 19) w->my_col_code = 0;
        w->routine_no[2] = 1;
    } else {
        char_move(w);
    }
    draw(w);
}

static void kind_scroll(WORK *w) {
    if (w->routine_no[2] == 0) {
        opening_start(w);
        opening_palette(w, 8, 1);
        w->my_col_code = 0;
        w->routine_no[2] = 1;
    } else {
        char_move(w);
        scene_set_x(w, (s16)(scene_x(w) - 1));
        // Drawn on the frame it gets there too; freed on the next.
        if (scene_x(w) <= 287) w->routine_no[0] = 99;
    }
    draw(w);
}

// The next picture of a flashing object by the music's sequence status.
static s16 flash_next(s16 step) {
    switch (step) {
    case 1: return gSeqStatus >= 5 && gSeqStatus != 116 ? 23 : 0;
    case 2: return gSeqStatus >= 9 ? 24 : 0;
    case 3: return gSeqStatus > 12 ? 25 : 0;
    default: return 0;
    }
}

// A picture is drawn for four calls and then hidden until the sequence status allows the next. If
// the status is already past 12, the later pictures replace one another on successive calls, since
// the step advances each time.
static void kind_flash(WORK *w) {
    if (w->routine_no[2] == 0) {
        w->old_rno[6] = 4;
        opening_start(w);
        opening_palette(w, 2, 1);
        w->my_col_code = 0;
        w->routine_no[2] = 1;
    } else if (s16 picture = flash_next(w->routine_no[2])) {
        w->char_index = picture;
        set_char_move_init2(w, 0, w->old_rno[0], picture, 0);
        w->old_rno[6] = 4;
        w->routine_no[2]++;
    }
    if (w->old_rno[6] <= 0) {
        w->disp_flag = 0;
        return;
    }
    w->old_rno[6]--;
    w->disp_flag = 1;
    draw(w);
}

static void kind_one_shot(WORK *w) {
    if (w->routine_no[2] == 0) {
        opening_start(w);
        if (w->type < 25) {
            opening_palette(w, 8, 1);
            w->my_col_code = 0;
        }
        w->routine_no[2] = 1;
    } else {
        char_move(w);
        // The last frame is still drawn below; the next call frees the slot.
        if (w->cg_type == 255) w->routine_no[0]++;
    }
    draw(w);
}

static void kind_slow_grow(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        opening_start(w);
        opening_palette(w, 21, 8);
        opening_palette(w, 22, 9);
        w->my_col_code = 8;
        zoom_to(w, 66);
        w->old_rno[6] = 2;
        w->routine_no[2] = 1;
        break;
    case 1:
        // The countdown from 2 lets the size grow on every second call, so going from 66 to 127
        // takes 122 calls.
        if (--w->old_rno[6] <= 0) {
            w->old_rno[6] = 2;
            grow(w, 126, 127);
        }
        break;
    default: break;
    }
    draw(w);
}

// Indexed by the row's kind, so the order must follow the K36 values.
static void (*const eff36_kind_tbl[7])(WORK *) = {kind_grow, kind_still, kind_animated, kind_scroll,
                                                 kind_flash, kind_one_shot, kind_slow_grow};

static void eff36_step(WORK *w) { eff36_kind_tbl[(u16)w->routine_no[1] % 7](w); }

// With a window of 41 to 42, the step runs only while the clock reads 41. At 42 the object is
// marked, and the call after that frees it.
s32 opening_window(WORK *w, void (*step)(WORK *)) {
    if (w->routine_no[0] != 0) {
        push_effect_work(w);
        return 0;
    }
    s16 t = op_w.index;
    if (t >= w->old_rno[1]) {
        w->routine_no[0] = 1;
        return 0;
    }
    // Before the window opens the object stays alive without stepping, so its setup waits too.
    if (t >= w->old_rno[2]) step(w);
    return 1;
}

void effect_36_move(WORK_Other *ewk) { opening_window(&ewk->wu, eff36_step); }
