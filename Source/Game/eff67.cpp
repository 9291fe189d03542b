// Effect 67: a ranking-screen picture or grade emblem that either appears at
// once or waits and slides in by 10 pixels a frame.
#include "eff67.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "effect_sets.h"
#include "effl1.h"
#include "texcash.h"

// Fields: old_rno[0] the family, char_index the pattern, old_rno[1] the wait,
// old_rno[2] the motion count, old_rno[3] 1 when the picture or grade names
// nothing in its table (the work stays hidden); routine_no[0] the motion,
// routine_no[1] 0 before its first frame.
enum { EFF67_STEP = 10, EFF67_LEFT_COUNT = 40, EFF67_RIGHT_COUNT = 39 };

static s32 is_emblem_motion(s16 no) { return no == EFF67_EMBLEM_SLIDE || no == EFF67_EMBLEM_STAY || no == EFF67_EMBLEM_STILL; }

s32 effect_67_init(s16 id, s16 X, s16 Y, s16 time0, s16 Char_Index, s16 Priority, s16 no, s16 col) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 67;
    w->cgromtype = 1;
    w->old_rno[0] = id;
    w->char_index = Char_Index;
    w->old_rno[1] = time0;
    w->routine_no[0] = no;
    w->xyz[0].cal = (s32)X << 16;
    w->xyz[1].cal = (s32)Y << 16;
    w->position_z = w->my_priority = Priority;
    w->my_col_code = col == 1 ? 144 : 106;
    w->char_table[0] = _sel_pl_char_table;
    w->my_mts = 14;
    w->my_trans_mode = get_my_trans_mode(14);
    return 0;
}

// Shows the picture or the emblem; a pattern past its animation's recorded
// entries or a grade outside the emblem table leaves the work hidden.
static void eff67_show(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    if (is_emblem_motion(w->routine_no[0])) {
        cw->num_of_conn = gj_grade_glyphs(cw, 0, w->char_index, 0, 0);
        w->old_rno[3] = cw->num_of_conn == 0;
    } else {
        s16 family = w->old_rno[0];
        s32 entry = w->char_index + 1;
        w->old_rno[3] = family < 0 || family >= (s16)_sel_pl_char_table_anims || entry < 1 ||
                        entry > _sel_pl_char_table_entries[family];
        if (!w->old_rno[3]) set_char_move_init2(w, 0, family, (s16)entry, 0);
    }
    w->disp_flag = !w->old_rno[3];
}

// The wait, then the slide: answers 1 on the frame the work comes to rest.
static s32 eff67_wait_slide(WORK *w, s16 count, s16 dx) {
    if (w->old_rno[1] > 0) {
        if (--w->old_rno[1] > 0) return 0;
        w->old_rno[2] = count;
        return 0;
    }
    if (--w->old_rno[2] <= 0) return 1;
    w->xyz[0].disp.pos = (s16)(w->xyz[0].disp.pos + dx);
    return 0;
}

static void eff67_step(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    if (w->routine_no[1] == 0) {
        w->routine_no[1] = 1;
        eff67_show(cw);
        switch (w->routine_no[0]) {
        case EFF67_STILL: w->routine_no[0] = EFF67_STAY; break;
        case EFF67_EMBLEM_STILL: w->routine_no[0] = EFF67_EMBLEM_STAY; break;
        case EFF67_SLIDE_LEFT:
        case EFF67_EMBLEM_SLIDE:
            if (w->old_rno[1] <= 0) w->old_rno[2] = EFF67_LEFT_COUNT;
            break;
        case EFF67_SLIDE_RIGHT:
            if (w->old_rno[1] <= 0) w->old_rno[2] = EFF67_RIGHT_COUNT;
            break;
        default: break;
        }
        return;
    }
    switch (w->routine_no[0]) {
    case EFF67_SLIDE_LEFT:
        if (eff67_wait_slide(w, EFF67_LEFT_COUNT, -EFF67_STEP)) w->routine_no[0] = EFF67_STAY;
        break;
    case EFF67_SLIDE_RIGHT:
        if (eff67_wait_slide(w, EFF67_RIGHT_COUNT, EFF67_STEP)) w->routine_no[0] = EFF67_STAY;
        break;
    case EFF67_EMBLEM_SLIDE:
        if (eff67_wait_slide(w, EFF67_LEFT_COUNT, -EFF67_STEP)) w->routine_no[0] = EFF67_EMBLEM_STAY;
        break;
    default: break;
    }
}

void effect_67_move(WORK_Other *wk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)wk;
    eff67_step(cw);
    if (is_emblem_motion(wk->wu.routine_no[0])) wk->wu.cg_ctr++;
    xb_effect_67_draw(wk);
}

void xb_effect_67_draw(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (w->old_rno[3] || !w->disp_flag) return;
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    if (is_emblem_motion(w->routine_no[0])) sort_push_request3(w);
    else sort_push_request4(w);
}
