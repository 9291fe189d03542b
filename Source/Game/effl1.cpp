// Effect L1: one item of a result screen, laid out as glyphs on its first
// frame from the result records and held still: the winner's win count,
// grade emblem (with its zoom copies), score and bar graphs, and the
// game-over record's rows, marks, counts and score.
#include "effl1.h"

#include "Game.h"
#include "Grade.h"
#include "MTRANS.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "eff76.h"
#include "effm3.h"
#include "sel_pl.h"

// Each work shows one item, whose number in dir_old selects both a row of effL1_base_data and a
// function of effL1_item_init, so the two tables must keep the same order. The first move places
// the work on its layer and lets the item's function fill conn and num_of_conn. Later moves run
// the delay or the mark cycle and push the glyph list for drawing. Items 0 to 6 form the winner
// screen and 7 to 14 the game-over record. When Suicide[2] is set, a work hides, and its slot is
// freed two passes later.
enum { L1_ID = 211, L1_COLOUR = 144, L1_WINNER_SHIFT = 384 };
enum { L1_SETUP = 0, L1_SHOWN = 1, L1_HIDDEN = 2, L1_FREE = 3 };

// Columns are priority, layer number counted from 1, winner's colour flag, shown at the start, and
// delay. Row 1, the grade, starts hidden with delay 92 and appears on the 93rd timer pass.
const s16 effL1_base_data[L1_BASE_ROWS][5] = {
    {64, 1, 1, 1, 0},  {60, 3, 0, 0, 92}, {64, 3, 1, 1, 0},  {68, 3, 0, 1, 0}, {68, 3, 0, 1, 0},
    {68, 3, 0, 1, 0},  {68, 3, 0, 1, 0},  {18, 1, 0, 1, 0},  {17, 1, 0, 1, 0}, {15, 1, 0, 1, 0},
    {18, 1, 0, 1, 8},  {19, 1, 0, 1, 0},  {19, 1, 0, 1, 0},  {19, 1, 0, 1, 0}, {19, 1, 0, 1, 0},
};

// Entries 0 to 9 stand 32 apart from -160 to 128, and their picture is a base to which the
// fighter's number is added. The last entry is the fixed end mark at 176.
#define STAGE_P(k) {(s16)(-160 + 32 * (k)), 72, 0, 28497}
const CONN gj_f_stage_p[11] = {STAGE_P(0), STAGE_P(1), STAGE_P(2), STAGE_P(3), STAGE_P(4), STAGE_P(5),
                               STAGE_P(6), STAGE_P(7), STAGE_P(8), STAGE_P(9), {176, 72, 0, 28507}};
// Two glyphs for each fight, one above the other; fights 0 to 9 run from -168 to 120 and the
// eleventh stands apart at 168.
#define STAGE_R(j) {(s16)(-168 + 32 * (j)), 72, 0, 28434}, {(s16)(-168 + 32 * (j)), 65, 0, 28410}
const CONN gj_f_stage_r[22] = {STAGE_R(0), STAGE_R(1), STAGE_R(2), STAGE_R(3), STAGE_R(4), STAGE_R(5),
                               STAGE_R(6), STAGE_R(7), STAGE_R(8), STAGE_R(9), {168, 72, 0, 28434},
                               {168, 65, 0, 28410}};

// The special mark's cycle of pictures, a step every 9 frames.
static const u16 mark_cycle[4] = {28431, 28432, 28433, 28432};

// Fields: dir_old the item, old_rno[0] the delay or the mark's timer,
// old_rno[1] the mark's place in its cycle.

static void put(WORK_Other_CONN *cw, s16 *n, s16 nx, s16 ny, u16 chr) {
    // Glyphs beyond 108 are dropped without advancing the count, so num_of_conn stays within the
    // list.
    if (*n >= 108) return;
    cw->conn[(*n)++] = CONN{nx, ny, 0, chr};
}

// Fills eight glyphs from the units leftwards, keeping leading zeros: 12345 becomes 00012345, and
// with base 28508 the last picture is 28513. Digits above the eighth are lost. Only chr is
// written, so callers must set the places first.
void effL1_suuchi_bunkai_sub(WORK_Other_CONN *cw, s16 first, u32 value, u16 base) {
    for (s16 i = 7; i >= 0; i--) {
        cw->conn[first + i].chr = (u16)(base + value % 10);
        value /= 10;
    }
}

static s16 winner_side(void) { return (s16)(Winner_id & 1); }
static u8 winner_fighter(void) { return My_char[winner_side()]; }

void Setup_Color_L1(WORK *w) {
    u8 f = winner_fighter();
    // A fighter number of 20 or more lies outside the colour table and gets the plain base colour.
    w->my_col_code = (s16)(L1_COLOUR + (f < 20 ? Victory_Color_Data[f] : 0));
}

// The game-over record shown (the target player's, of its play type).
static const GradeFinalData *shown_record(s16 play_type) {
    return &judge_final[WGJ_Target & 1][play_type & 1];
}
// A -1 in result 15 means the record has no last fight; the stage and mark rows then move their
// tenth entry or end mark to suit.
static s32 last_fight_missing(const GradeFinalData *r) { return r->vs_cpu_result[15] == -1; }

// Limits a count to what two glyphs can show: -3 gives 0 and 123 gives 23.
static s16 two_digits(s16 v) { return (s16)(v < 0 ? 0 : v % 100); }

// ---- Winner screen ---------------------------------------------------------

static void effL1_w_win_init(WORK_Other_CONN *cw) {
    s16 n = 0;
    // Three digits at most, with leading zeros: 7 shows as 007 and 1005 as 005.
    u16 win = (u16)(WGJ_Win % 1000);
    put(cw, &n, 149, 54, (u16)(28375 + win / 100));
    put(cw, &n, 162, 54, (u16)(28375 + win / 10 % 10));
    put(cw, &n, 175, 54, (u16)(28375 + win % 10));
    cw->num_of_conn = n;
}

static void effL1_w_grade_init(WORK_Other_CONN *cw) {
    cw->num_of_conn = gj_grade_glyphs(cw, 0, grade_get_my_grade(winner_side()), -29, 75);
    // Each grade glyph gets its own M3 effect, told the list and the glyph's index, so the count
    // must be set before this loop.
    for (s16 i = 0; i < cw->num_of_conn; i++) effect_M3_init(cw, i);
}

static void effL1_w_score_init(WORK_Other_CONN *cw) {
    for (s16 i = 0; i < 8; i++) cw->conn[i] = CONN{(s16)(-63 - 8 * (7 - i)), 49, 0, 0};
    effL1_suuchi_bunkai_sub(cw, 0, WGJ_Score, 28508);
    cw->num_of_conn = 8;
}

// Bar graph of one percentage (0-120): a full segment per 20, a partial one
// for the rest (a percentage of 1 still shows the smallest).
static void effL1_w_graph_init(WORK_Other_CONN *cw, s16 item) {
    // Items 3 to 6 ask for percentages 0 to 3.
    s16 p = grade_get_my_point_percentage(winner_side(), (s16)(item - 3));
    if (p < 0) p = 0;
    if (p > 120) p = 120;
    s16 full = (s16)(p / 20);
    // Half percent units left after the full segments: 75 gives 3 full ones and 37 - 30 = 7, so
    // the partial picture is 28496 - 3 = 28493, drawn at x -93.
    s16 rest = (s16)(p / 2 - 10 * full);
    if (p == 1) rest = 1;
    s16 ny = (s16)(98 - 4 * item);
    s16 n = 0;
    // The sixth segment, the part above 100, has a picture of its own.
    for (s16 k = 0; k < full; k++) put(cw, &n, (s16)(-123 + 10 * k), ny, k == 5 ? 28527 : 28496);
    if (rest != 0 && full < 6) put(cw, &n, (s16)(-123 + 10 * full), ny, (u16)((full == 5 ? 28527 : 28496) - (10 - rest)));
    cw->num_of_conn = n;
}

// ---- Game-over record ------------------------------------------------------

static void effL1_f_stage_p_init(WORK_Other_CONN *cw) {
    const GradeFinalData *r = shown_record(Play_Type);
    for (s16 k = 0; k < 11; k++) cw->conn[k] = gj_f_stage_p[k];
    // The eleventh glyph is left out because it is the end mark, not a fighter.
    for (s16 k = 0; k < 10; k++) cw->conn[k].chr = (u16)(cw->conn[k].chr + r->fr_sort_data[k][0]);
    if (last_fight_missing(r)) {
        // The end mark takes glyph 9's slot with its own place.
        cw->conn[9] = gj_f_stage_p[10];
        cw->num_of_conn = 10;
    } else {
        cw->num_of_conn = 11;
    }
}

static void effL1_f_stage_r_init(WORK_Other_CONN *cw) {
    const GradeFinalData *r = shown_record(Play_Type);
    // The record's count of fights comes from saved data: at most eleven rows.
    s16 fights = r->fr_ix < 0 ? 0 : (r->fr_ix > 11 ? 11 : r->fr_ix);
    // All eleven pairs are filled whatever the count; num_of_conn below cuts the list, so 3 fights
    // show 6 glyphs.
    for (s16 j = 0; j < 11; j++) {
        cw->conn[2 * j] = gj_f_stage_r[2 * j];
        cw->conn[2 * j + 1] = gj_f_stage_r[2 * j + 1];
        cw->conn[2 * j].chr = (u16)(cw->conn[2 * j].chr + r->fr_sort_data[j][1]);
        cw->conn[2 * j + 1].chr = (u16)(cw->conn[2 * j + 1].chr + r->fr_sort_data[j][2]);
    }
    if (last_fight_missing(r)) {
        // Glyphs 18 and 19 are the tenth fight's pair; without an eleventh fight they take its
        // place at x 168.
        for (s16 g = 18; g < 20; g++) {
            cw->conn[g].nx = gj_f_stage_r[g + 2].nx;
            cw->conn[g].ny = gj_f_stage_r[g + 2].ny;
        }
    }
    cw->num_of_conn = (s16)(2 * fights);
}

static void effL1_f_grade_init(WORK_Other_CONN *cw) {
    // The grade is read from play type 0's record, while the other record rows follow Play_Type.
    cw->num_of_conn = gj_grade_glyphs(cw, 0, shown_record(0)->grade, -29, 75);
}

static void effL1_f_mk_spp_init(WORK_Other_CONN *cw) {
    const GradeFinalData *r = shown_record(Play_Type);
    s16 records = last_fight_missing(r) ? 10 : 11;
    s16 n = 0;
    for (s16 k = 0; k < records; k++) {
        if (r->fr_sort_data[k][3] == 0) continue;
        // The last record stands at 168 like its pair in the result row: with ten records, k = 9
        // goes there instead of to 120.
        s16 nx = (k == records - 1) ? 168 : (s16)(-168 + 32 * k);
        put(cw, &n, nx, 48, mark_cycle[0]);
    }
    cw->num_of_conn = n;
}

static void effL1_f_mk_all_init(WORK_Other_CONN *cw) {
    const GradeFinalData *r = shown_record(Play_Type);
    s16 n = 0;
    put(cw, &n, -102, 32, 28406);
    for (s16 k = 1; k < 5; k++) put(cw, &n, (s16)(-102 + 12 * k), 32, 28405);
    put(cw, &n, -36, 32, 28408);
    if (r->all_clear) {
        // On an all clear the end glyph gets another picture and moves from -36 to -42, and the
        // one before it moves from -54 to -58.
        cw->conn[4].nx = -58;
        cw->conn[5].nx = -42;
        cw->conn[5].chr = 28409;
    }
    cw->num_of_conn = n;
}

// Labels, then a count of two digits (tens at -42, units at -32).
static void count_row(WORK_Other_CONN *cw, s16 ny, s16 value, s32 lead_label) {
    s16 n = 0;
    if (lead_label) put(cw, &n, -110, ny, 28406);
    for (s16 k = 0; k < 5; k++) put(cw, &n, (s16)(-102 + 12 * k), ny, 28405);
    value = two_digits(value);
    put(cw, &n, -42, ny, (u16)(28393 + value / 10));
    put(cw, &n, -32, ny, (u16)(28393 + value % 10));
    cw->num_of_conn = n;
}

static void effL1_f_kz_cont_init(WORK_Other_CONN *cw) { count_row(cw, 23, shown_record(Play_Type)->keizoku, 0); }
static void effL1_f_kz_spp_init(WORK_Other_CONN *cw) { count_row(cw, 14, shown_record(Play_Type)->sp_point, 1); }

static void effL1_f_score_init(WORK_Other_CONN *cw) {
    for (s16 i = 0; i < 8; i++) cw->conn[i] = CONN{(s16)(-32 - 10 * (7 - i)), 5, 0, 0};
    effL1_suuchi_bunkai_sub(cw, 0, WGJ_Score, 28393);
    // The labels take slots 8 and 9, behind the digits, because the digit routine fills slots 0 to
    // 7.
    cw->conn[8] = CONN{-114, 5, 0, 28405};
    cw->conn[9] = CONN{-126, 5, 0, 28405};
    cw->num_of_conn = 10;
}

typedef void (*L1ItemFn)(WORK_Other_CONN *cw);
static void graph3(WORK_Other_CONN *cw) { effL1_w_graph_init(cw, 3); }
static void graph4(WORK_Other_CONN *cw) { effL1_w_graph_init(cw, 4); }
static void graph5(WORK_Other_CONN *cw) { effL1_w_graph_init(cw, 5); }
static void graph6(WORK_Other_CONN *cw) { effL1_w_graph_init(cw, 6); }
static const L1ItemFn effL1_item_init[L1_ITEMS] = {
    effL1_w_win_init,     effL1_w_grade_init,   effL1_w_score_init,  graph3,
    graph4,               graph5,               graph6,              effL1_f_stage_p_init,
    effL1_f_stage_r_init, effL1_f_grade_init,   effL1_f_mk_spp_init, effL1_f_mk_all_init,
    effL1_f_kz_cont_init, effL1_f_kz_spp_init,  effL1_f_score_init,
};

s32 effect_L1_init(s16 item) {
    // This check also protects the later lookups in the base and function tables, which use
    // dir_old unchecked.
    if (item < 0 || item >= L1_ITEMS) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = L1_ID;
    w->cgromtype = 1;
    w->dir_old = item;
    return 0;
}

static void effL1_setup(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 item = w->dir_old;
    const s16 *base = effL1_base_data[item];
    w->position_z = w->my_priority = base[0];
    w->my_family = base[1];
    w->my_col_code = L1_COLOUR;
    if (base[2]) Setup_Color_L1(w);
    w->disp_flag = (u8)base[3];
    w->old_rno[0] = base[4];
    const BGW *layer = &bg_w.bgw[w->my_family - 1];
    s16 x = layer->wxy[0].disp.pos;
    // Items 1 to 6 sit 384 to the left of their layer's position; the win count and the record
    // items use it as it is.
    if (item >= 1 && item <= 6) x = (s16)(x - L1_WINNER_SHIFT);
    w->xyz[0].cal = (s32)x << 16;
    w->xyz[1].cal = (s32)layer->wxy[1].disp.pos << 16;
    // Called after colour and position are set, so the M3 effects made by the grade item are
    // handed a work already in place.
    effL1_item_init[item](cw);
    w->routine_no[0] = L1_SHOWN;
}

// The delay of a hidden item, and the special marks' picture cycle.
static void effL1_timer(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    // The delay runs out when the count passes below 0, so a value of 8 lasts nine passes.
    if (--w->old_rno[0] >= 0) return;
    if (!w->disp_flag) {
        w->disp_flag = 1;
        return;
    }
    // Only item 10, the special marks, goes on changing; its marks all step together to the same
    // picture.
    if (w->dir_old != 10) return;
    w->old_rno[0] = 8;
    w->old_rno[1] = (s16)((w->old_rno[1] + 1) & 3);
    for (s16 i = 0; i < cw->num_of_conn; i++) cw->conn[i].chr = mark_cycle[w->old_rno[1]];
}

static void effL1_trans(WORK *w) {
    if (!w->disp_flag) return;
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request3(w);
}

void effect_L1_move(WORK_Other *wk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)wk;
    WORK *w = &wk->wu;
    // Works already hidden are let through, since setting them back to L1_HIDDEN on each pass
    // would keep them from being freed.
    if (Suicide[2] != 0 && w->routine_no[0] < L1_HIDDEN) {
        w->disp_flag = 0;
        w->routine_no[0] = L1_HIDDEN;
        return;
    }
    switch (w->routine_no[0]) {
    case L1_SETUP: effL1_setup(cw); break;
    case L1_SHOWN: effL1_timer(cw); break;
    case L1_HIDDEN: w->routine_no[0] = L1_FREE; return;
    default: push_effect_work(w); return;
    }
    effL1_trans(w);
}
