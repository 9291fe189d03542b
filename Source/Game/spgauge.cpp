// Super-art gauges. The gauge values belong to the fighter (SA_WORK); this
// module follows them with its own display record per side and writes what
// changes into the cell map, which draws it every frame. Events start from
// the fighter's event bits, run as the stock or MAX control over `timer`
// frames and end with `flag` 0; a timed art runs its own steps 0-5.
#include "spgauge.h"

#include <string.h>

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"

// Each frame spgauge_cont_main draws the base, then for each side spgauge_control turns a waiting
// event bit into a run of the stock or MAX control and copies the fighter's units into
// current_spg. While a control runs, the plain bar redraw is held back and the control redraws the
// bar itself. The sides share `col` and the running-time clock; their steps and timers are kept
// per side. An init function must run first, since it sets the table pointers and lengths used for
// drawing. During a super-art stop, wipe_check runs instead, cancelling timed arts and later
// restoring the display.
SPG_DAT spg_dat[2];
s8 sa_gauge_flash[2];
s8 time_flag[2];
s8 time_operate[2];
s8 sast_now[2];
s8 max2[2];
s8 max_rno2[2];
s8 time_clear[2];
s8 time_num;
s8 time_timer;
s16 col;
s8 Old_Stop_SG;
s8 Exec_Wipe_F;
s16 spg_work, spg_number, spg_offset;

enum { GAUGE_ROW = 26, LINE_ROW = 27, STOCK_FRAMES = 25, ART_FRAMES = 51, EX_FRAMES = 16, TIME_FRAMES = 3 };
enum { PAUSE_MENU = 0x80, FLIP = 0x80 };

// The mask protects only this lookup. Several functions index the per-side arrays with the raw
// argument, so callers still have to pass 0 or 1.
static SPG_DAT *dat(s16 side) { return &spg_dat[side & 1]; }
static SA_WORK *sa_of(s16 side) { return &super_arts[side & 1]; }
// An attribute for a side: side 1 carries the horizontal flip.
static u8 sided(u8 atr, s16 side) { return (u8)(side ? atr | FLIP : atr); }

// ---- Pieces -------------------------------------------------------------------

void sa_gauge_trans(s16 pl_kind) {
    SPG_DAT *w = dat(pl_kind);
    if (w->spg_dotlen < 8) return;
    s32 n = w->spg_dotlen / 8;
    if (n > 16) n = 16;
    s32 u = w->current_spg;
    // Cells below the last unit are full, the one where the units end is looked up by its
    // remainder, and those beyond are empty. With 20 units, cells 0 and 1 get glyph 8, cell 2 gets
    // spgtbl_ptr[4] and the rest 0. With exactly 16, cell 1 reads entry 8 and cell 2 entry 0.
    for (s32 i = 0; i < n; i++) {
        u16 glyph = 0;
        if (8 * (i + 1) < u) glyph = 8;
        else if (8 * i <= u) glyph = w->spgtbl_ptr[u - 8 * i];
        // A shorter gauge uses the last n of the 16 column entries: with 10 cells, cell 0 takes
        // entry 6 and cell 9 entry 15. This is why n is capped at 16.
        scfont_put2(w->spgptbl_ptr[16 - n + i], GAUGE_ROW, (u8)w->spgcol_number, 0, (u8)glyph, 11);
    }
}

// First column of the gauge cells.
static s32 first_column(s16 side) { return side == 0 ? 6 : 42 - dat(side)->spg_len; }

void sa_number_write(s16 Stpl_Num, s16 x) {
    u8 k = My_char[Stpl_Num & 1];
    s32 art = Super_Arts[Stpl_Num & 1];
    u8 c, a;
    if (k == 0) c = 27, a = 28;
    else c = (u8)(2 * art + 21), a = (u8)(2 * art + 22);
    // Side 1 draws its cells flipped, so the two halves also have to change places. Art 1 gives 23
    // then 24 on side 0, and 24 then 23 on side 1.
    if (Stpl_Num) {
        u8 t = c;
        c = a, a = t;
    }
    u8 atr = sided(14, Stpl_Num);
    scfont_sqput2((u16)x, GAUGE_ROW, atr, 0, 2, c, 2, 1, 2);
    scfont_sqput2((u16)(x + 1), GAUGE_ROW, atr, 0, 2, a, 2, 1, 2);
}

void sa_fullstock_trans(s16 St_Num, s16 Spg_Col, s16 Stpl_Num) {
    scfont_put2(Stpl_Num ? 46 : 1, GAUGE_ROW, sa_color_data_tbl[Spg_Col % 3], 2, (u8)(21 + St_Num),
                Stpl_Num ? 7 : 6);
}

void sa_stock_trans(s16 St_Num, s16 Spg_Col, s16 Stpl_Num) {
    u16 x = Stpl_Num ? 44 : 3;
    u8 atr = sa_color_data_tbl[Spg_Col % 3];
    scfont_put2(x, 25, atr, 2, (u8)(21 + St_Num), 4);
    scfont_put2(x, 26, atr, 2, (u8)(21 + St_Num), 5);
}

// Redraws what surrounds the bar: the line below it, the art number at its inner end and the stock
// maximum. The bar cells themselves are left alone, so a blink can call this without disturbing
// the units.
void sa_waku_trans(s16 Stpl_Num, s16 Spg_Col) {
    SPG_DAT *w = dat(Stpl_Num);
    s16 side = Stpl_Num & 1, c = Spg_Col % 3;
    sc_ram_to_vram((s8)(side + 2 * c));
    s32 n = w->spg_len, first = first_column(side);
    for (s32 i = 0; i < n; i++) scfont_put2((u16)(first + i), LINE_ROW, sa_color_data2_tbl[c][side], 0, 15, 12);
    // With cmd_sel or no_sa set, a single column next to the bar replaces the two-column art
    // number. On side 1 the pair starts at 40 - n and the single column at 41 - n, so both end
    // just before the bar's first column.
    if (cmd_sel[side] || no_sa[side]) scfont_sqput2((u16)(side ? 41 - n : 6 + n), GAUGE_ROW, sided(14, side), 0, 2, 27, 2, 1, 2);
    else sa_number_write(side, (s16)(side ? 40 - n : 6 + n));
    sa_fullstock_trans(w->spg_maxlevel, c, side);
}

// Mass_Len counts from the bar's first column on both sides. The attribute is the same unflipped
// one for either side, which sagauge_color_chenge has to allow for when it repaints side 1.
void max_mark_write(s16 Pl_Num, s16 Gauge_Len, u16 Mchar, u16 Mass_Len) {
    s32 x = Pl_Num ? 42 + Mass_Len - Gauge_Len : 6 + Mass_Len;
    const u8 *cell = Max_Pos_TBL[Mchar == 6];
    scfont_sqput2((u16)x, GAUGE_ROW, 17, 0, 0, cell[0], cell[1], (u8)Mchar, 1);
}

void spgauge_base_put(s16 Pl_Num, s16 len) {
    if (!omop_cockpit || !omop_sa_bar_disp[Pl_Num & 1] || SA_shadow_on || No_Trans) return;
    // Cell columns times 8 pixels: side 0 grows right from column 6 (48), side 1 grows left from
    // column 42 (336). Sixteen cells on side 1 span 208 to 336.
    f32 x0 = Pl_Num ? 8.0f * (42 - len) : 48.0f, x1 = Pl_Num ? 336.0f : 48.0f + 8 * len;
    scr_gauge_base(x0, 210, x1, 217, 0x80000000u, 4);
}

// Uses `col` as it stands, so sast_color_chenge must have run for this side just before.
void spgauge_wipe_write(s16 Stpl_Num) {
    sa_stock_trans(dat(Stpl_Num)->spg_level, col, Stpl_Num);
    sa_gauge_trans(Stpl_Num);
    sa_waku_trans(Stpl_Num, col);
}

// Stock digit and frame in colour index c.
static void stock_and_frame(s16 side, s16 c) {
    sa_stock_trans(dat(side)->spg_level, c, side);
    sa_waku_trans(side, c);
}

// The running-time cells: rows 25-26 columns 1-4 (43-46) and row 27 columns
// 1-2 (45-46).
static void time_cells(s16 side, s32 on, s32 row27) {
    u16 x = side ? 43 : 1, x27 = side ? 45 : 1;
    if (on) {
        scfont_sqput2(x, 25, 11, 0, 2, sa_time_data_tbl[time_num % 6][side], 0, 4, 2);
        if (row27) scfont_sqput2(x27, LINE_ROW, 11, 0, 0, side ? 14 : 13, side ? 8 : 12, 2, 1);
        return;
    }
    sc_clear(x, 25, (u16)(x + 3), 26);
    if (row27) sc_clear(x27, LINE_ROW, (u16)(x27 + 1), LINE_ROW);
}

void sa_moji_trans(s16 Stpl_Num, s16 Kind, s16 OnOff) {
    SPG_DAT *w = dat(Stpl_Num);
    if (Kind == 0) {
        if (OnOff) {
            // The bar is drawn full first because the mark overwrites cells in the same row; the
            // other order would erase the mark.
            w->current_spg = w->spg_dotlen;
            sa_gauge_trans(Stpl_Num);
            max_mark_write(Stpl_Num, w->spg_len, w->mchar, w->mass_len);
        } else if (!max2[Stpl_Num & 1]) {
            // Redrawing the bar is what removes the mark. It is skipped while a MAX display is
            // pending, as that will draw the full bar anyway.
            sa_gauge_trans(Stpl_Num);
        }
        return;
    }
    time_cells(Stpl_Num, OnOff, 1);
}

// ---- Set-up -------------------------------------------------------------------

static void setup_side(s16 side) {
    SPG_DAT *w = dat(side);
    const SA_WORK *sa = sa_of(side);
    // Clearing the record leaves `flag` and `max` at 0, so no control runs until the first event
    // arrives.
    memset(w, 0, sizeof *w);
    w->spgtbl_ptr = spgauge_puttbl[side & 1];
    w->spgptbl_ptr = spgauge_postbl[side & 1];
    w->spg_maxlevel = sa->store_max;
    w->spg_dotlen = sa->gauge_len;
    w->spg_len = (s16)(sa->gauge_len / 8);
    // The mark is 6 cells wide on an even length and 5 on an odd one, so that it can be centred.
    // Length 16 gives offset 5 and width 6, leaving 5 cells after it; length 15 gives offset 5 and
    // width 5, again leaving 5.
    w->mchar = (w->spg_len & 1) ? 5 : 6;
    w->mass_len = (u16)((w->spg_len + (w->spg_len & 1) - 6) / 2);
    w->time = (s8)(sa->gauge_type == 1);
    time_flag[side] = w->time;
    w->timer = ART_FRAMES;
    w->timer2 = 2;
    w->gauge_flash_time = 2;
    w->spgcol_number = sided(17, side);
    sa_gauge_flash[side] = time_operate[side] = sast_now[side] = max2[side] = max_rno2[side] = 0;
    time_clear[side] = 0;
}

static void draw_side(s16 side, s16 c) {
    stock_and_frame(side, c);
    sa_gauge_trans(side);
}

// Kept apart from setup_side because both sides use these values; the one-side set-ups leave them
// alone so the other side's display is not disturbed.
static void reset_shared(void) {
    Old_Stop_SG = Exec_Wipe_F = 0;
    spg_offset = 0;
    time_num = 0;
    col = 0;
    time_timer = TIME_FRAMES;
}

void spgauge_cont_init(void) {
    Sa_frame_Clear();
    for (s16 s = 0; s < 2; s++) {
        setup_side(s);
        draw_side(s, 0);
    }
    reset_shared();
}

// Shows a side with the gauge and the stocks full and the MAX mark up.
static void full_side(s16 side) {
    SPG_DAT *w = dat(side);
    w->current_spg = w->spg_dotlen;
    // Only the display is filled. The fighter's own stocks and units are not changed, and the
    // digit shows whatever is held.
    w->spg_level = sa_of(side)->store;
    w->max_old = 1;
    // Step 2, with time_rno at 5, makes both stock controls idle even though `flag` is 1. The set
    // `flag` also keeps spgauge_control from redrawing the bar over the mark.
    w->max_rno = 2;
    w->kind = 1;
    w->time_rno = 5;
    w->flag = 1;
    w->timer = ART_FRAMES;
    stock_and_frame(side, 1);
    sa_moji_trans(side, 0, 1);
}

void spgauge_cont_demo_init(void) {
    spgauge_cont_init();
    for (s16 s = 0; s < 2; s++) full_side(s);
    // Must follow spgauge_cont_init, which resets `col` to 0.
    col = 1;
}

void tr_spgauge_cont_init(s16 pl) {
    Sa_frame_Clear2((u8)(pl & 1));
    setup_side(pl);
    draw_side(pl, 0);
}

void tr_spgauge_cont_init2(s16 pl) {
    Sa_frame_Clear2((u8)(pl & 1));
    setup_side(pl);
    full_side(pl);
}

void sag_bug_fix(s16 side) {
    SPG_DAT *w = dat(side);
    // With `flag` still set, max_rno 0 restarts the ordinary stock control on the next frame. A
    // timed side does not restart, since its step is time_rno.
    w->max = w->max_old = w->max_rno = 0;
}

// ---- Colours ------------------------------------------------------------------

void sa_color_chenge(s16 Stpl_Num) {
    SPG_DAT *w = dat(Stpl_Num);
    w->spgcol_number = sided(w->kind ? 18 : 17, Stpl_Num);
}

// Chooses the bar attribute and the frame colour from the fighter's state: a running timed art
// first, then any held stock, then none. `col` is shared by both sides, so it has to be used
// before this is called for the other one.
void sast_color_chenge(s16 Stpl_Num) {
    SPG_DAT *w = dat(Stpl_Num);
    const SA_WORK *sa = sa_of(Stpl_Num);
    u8 atr;
    if (sa->gauge_type == 1 && sa->ok == -1) col = 1, atr = 14;
    else if (sa->store > 0) col = 1, atr = 18;
    else col = 0, atr = 17;
    w->spgcol_number = sided(atr, Stpl_Num);
}

void sagauge_color_chenge(s16 Stpl_Num) {
    SPG_DAT *w = dat(Stpl_Num);
    s16 side = Stpl_Num & 1;
    if (w->no_chgcol) return;
    // The counter goes 2, 1, then back to 2, so the cells are repainted on every second call.
    if (w->gauge_flash_time != 1) {
        w->gauge_flash_time--;
        return;
    }
    w->gauge_flash_time = 2;
    s32 n = w->spg_len;
    sq_paint_chenge((u16)first_column(side), GAUGE_ROW, (u16)n, 1, sagauge_colchg_tbl[w->gauge_flash_col & 3][side]);
    const SA_WORK *sa = sa_of(side);
    // The MAX mark is written unflipped on both sides, so on side 1 its cells are painted again
    // with side 0's attribute. Without this the bar's repaint would leave side 1's attribute on
    // the mark.
    if (side && (w->max == 1 || w->max_old == 1 || sa->store == sa->store_max))
        sq_paint_chenge((u16)(42 + w->mass_len - n), GAUGE_ROW, w->mchar, 1, sagauge_colchg_tbl[w->gauge_flash_col & 3][0]);
    w->gauge_flash_col = (s16)((w->gauge_flash_col + 1) & 3);
    // The index has already advanced, so a later sa_gauge_trans draws with the colour of the next
    // repaint rather than the one just painted.
    w->spgcol_number = sagauge_colchg_tbl[w->gauge_flash_col][side];
}

// Compares the shown level with the held one, so it has to run before a control updates spg_level;
// afterwards a gain can no longer be detected. Spending stocks makes no sound.
void spgauge_sound_request(s16 Stpl_Num) {
    if (dat(Stpl_Num)->spg_level < sa_of(Stpl_Num)->store) Sound_SE((s16)(107 + (Stpl_Num & 1)));
}

// ---- Stock control ------------------------------------------------------------

// A stock gain: the bar full, the stocks shown in colour col.
static void show_stock_gain(s16 side) {
    SPG_DAT *w = dat(side);
    const SA_WORK *sa = sa_of(side);
    // A loss or an unchanged count returns here; the digit is then brought up to date when the
    // control ends.
    if (w->spg_level >= sa->store) return;
    w->current_spg = w->spg_dotlen;
    sa_gauge_trans(side);
    w->spg_level = sa->store;
    sa_stock_trans(w->spg_level, col, side);
}

// One blinking frame: every timer2 frames the digit and frame change colour.
static void blink(s16 side) {
    SPG_DAT *w = dat(side);
    if (--w->timer2 > 0) return;
    w->timer2 = 2;
    stock_and_frame(side, w->kind);
    w->kind = (s8)(w->kind == 0);
}

// The end of the blinking: the MAX mark kept when an EX move was paid while
// EX moves are free and the mark is up. 1 when it was kept.
static s32 keep_max_mark(s16 side) {
    SPG_DAT *w = dat(side);
    // Both signs of a MAX mark count: one already settled (max_old) and one whose control was
    // still running when the EX event interrupted it (max_rno2).
    if (!(w->ex_flag == 1 && omop_use_ex_gauge_ix[side] == 0 && (w->max_old == 1 || max_rno2[side] == 1))) return 0;
    sast_color_chenge(side);
    stock_and_frame(side, col);
    w->max_old = 1;
    w->max_rno = 2;
    w->sa_flag = w->ex_flag = w->sa_mukou = 0;
    max2[side] = max_rno2[side] = 0;
    // `flag` stays set with max_rno at 2, so the stock control idles and the bar is not redrawn
    // over the mark. Clearing flag2 and sast_now lets the next event in.
    w->flag = 1;
    w->flag2 = 0;
    sast_now[side] = 0;
    return 1;
}

// A full stock leaves the MAX display pending, which holds back bar redraws until samoji_control
// clears it. Once the round is decided nothing is left pending.
static void pending_max(s16 side) {
    const SA_WORK *sa = sa_of(side);
    max2[side] = (s8)(sa->store == sa->store_max);
    if (dat(side)->sa_mukou == 1) max2[side] = 0;
}

static void sast_ordinary(s16 side) {
    SPG_DAT *w = dat(side);
    const SA_WORK *sa = sa_of(side);
    if (w->max_rno == 0) {
        show_stock_gain(side);
        // Falls through to the timer in the same frame. A stock event of 25 frames therefore
        // blinks for 24 calls and finishes on the 25th.
        w->max_rno = 1;
    } else if (w->max_rno != 1) {
        return;
    }
    if (--w->timer > 0) {
        blink(side);
        return;
    }
    pending_max(side);
    if (keep_max_mark(side)) return;
    if (w->sa_mukou == 0 && w->max_old == 1) {
        if (!max2[side]) sa_gauge_trans(side);
        // new_event starts the MAX control only while max_old is 0, so without this a gauge that
        // is spent and refilled would not show MAX again.
        w->max_old = 0;
    }
    sast_color_chenge(side);
    w->spg_level = sa->store;
    stock_and_frame(side, col);
    // Units that changed during the blinking were recorded but not drawn, so the bar catches up
    // here, in the attribute just chosen.
    if (!max2[side] && !w->max_old && !w->sa_mukou) sa_gauge_trans(side);
    w->max_rno = 2;
    w->sa_flag = w->ex_flag = w->sa_mukou = 0;
    w->flag = w->flag2 = 0;
    sast_now[side] = 0;
}

// The end of a timed art's display; `clear` also empties its running-time cells.
static void finish_timed(s16 side, s32 clear) {
    SPG_DAT *w = dat(side);
    if (clear && !w->sa_mukou) {
        // The running-time cells cover the columns of the stock digit and maximum, so they are
        // cleared before stock_and_frame draws those again.
        time_cells(side, 0, 1);
        w->max_old = 0;
    }
    time_operate[side] = 0;
    sast_color_chenge(side);
    w->spg_level = sa_of(side)->store;
    stock_and_frame(side, col);
    if (!max2[side] && !w->sa_mukou) sa_gauge_trans(side);
    w->sa_flag = w->ex_flag = 0;
    w->time_rno = 5;
    w->max_rno = 0;
    w->no_chgcol = 0;
    w->sa_mukou = 0;
    w->flag = w->flag2 = 0;
    sast_now[side] = 0;
}

// Two paths share these steps. A stock gain goes 0, 3, 4, 5, and an art start goes 0, 1, 2, 4, 5.
// Steps 1 and 3 can also finish directly, and step 5 is idle.
static void sast_timed(s16 side) {
    SPG_DAT *w = dat(side);
    const SA_WORK *sa = sa_of(side);
    switch (w->time_rno) {
    case 0:
        if (sa->ok == -1) {
            w->time_rno = 1;
            return;
        }
        show_stock_gain(side);
        w->time_rno = 3;
        return;
    case 3:
        if (--w->timer > 0) {
            blink(side);
            return;
        }
        if (keep_max_mark(side)) {
            w->time_rno = 5;
            return;
        }
        pending_max(side);
        w->time_rno = 4;
        return;
    case 4: finish_timed(side, 1); return;
    case 1:
        w->timer--;
        if (!(w->timer == 0 && w->sa_mukou)) {
            // While the held stocks still equal the shown ones, nothing has been paid yet and the
            // blinking goes on, even past timer 0. The change in `store` is what starts the
            // running display.
            if (w->spg_level == sa->store) {
                blink(side);
                return;
            }
            if (w->sa_flag && !w->sa_mukou) {
                // The frame is drawn before the running-time cells, which then cover the stock
                // maximum in the same columns.
                sa_waku_trans(side, 1);
                time_cells(side, 1, 1);
                time_operate[side] = 1;
                sast_color_chenge(side);
                w->time_rno = 2;
                w->no_chgcol = 1;
                // The bar starts full whatever the fighter's units are; spgauge_control copies the
                // real value later in the same frame.
                w->current_spg = w->spg_dotlen;
                sa_gauge_trans(side);
                return;
            }
        }
        finish_timed(side, 0);
        return;
    case 2:
        if (w->current_spg > 0 && sa->ok == -1) {
            // spgauge_control does not draw while `flag` is set, so this step draws the draining
            // bar, one frame after each change. Reaching 0 units or `ok` leaving -1 ends the art.
            if (w->current_spg != w->old_spg) {
                sa_gauge_trans(side);
                w->old_spg = w->current_spg;
            }
            return;
        }
        w->time_rno = 4;
        return;
    default: return;
    }
}

// 1 while the stock control has a step left to run: ordinary steps 0 and 1,
// timed steps 0-4.
static s32 stock_control_live(const SPG_DAT *w) {
    return w->time ? w->time_rno >= 0 && w->time_rno < 5 : w->max_rno == 0 || w->max_rno == 1;
}

void sast_control(s16 Stpl_Num) {
    // A finished step leaves the side free: the MAX display's end, a kept MAX
    // mark and the full set-ups keep `flag` so that the payment's reset
    // (sag_bug_fix) redraws the stocks, but marking the side busy there would
    // hold every later event, an art start's blink included, until then.
    sast_now[Stpl_Num & 1] = (s8)stock_control_live(dat(Stpl_Num));
    if (dat(Stpl_Num)->time) sast_timed(Stpl_Num);
    else sast_ordinary(Stpl_Num);
}

// ---- MAX control --------------------------------------------------------------

void samoji_control(s16 Stpl_Num) {
    SPG_DAT *w = dat(Stpl_Num);
    s16 side = Stpl_Num & 1;
    if (w->max_rno == 0) {
        max2[side] = 0;
        max_rno2[side] = 1;
        sa_moji_trans(side, 0, 1);
        w->spg_level = sa_of(side)->store;
        stock_and_frame(side, 1);
        sagauge_color_chenge(side);
        w->max_rno = 1;
        return;
    }
    if (w->max_rno != 1) return;
    if (--w->timer > 0) {
        if (--w->timer2 > 0) return;
        // The phase length drops from 2 to 1 after the first change, so the MAX blink runs through
        // colours 0, 1 and 2 at one per frame, faster than the stock blink.
        w->timer2 = 1;
        w->kind = (s8)((w->kind + 1) % 3);
        stock_and_frame(side, w->kind);
        return;
    }
    stock_and_frame(side, 1);
    w->timer2 = 2;
    w->kind = 1;
    w->max = 0;
    // max_old records that the mark is up, which stops new_event from starting the MAX control
    // again for the same full state.
    w->max_old = 1;
    w->max_rno = 2;
    w->flag2 = 0;
    w->time_rno = 5;
    max_rno2[side] = 0;
}

// ---- Events -------------------------------------------------------------------

static void run_controls(s16 side) {
    SPG_DAT *w = dat(side);
    // MAX goes first: when a stock fills the gauge both flags are set, and the stock control must
    // not run over the same max_rno and timer.
    if (w->max) samoji_control(side);
    else if (w->flag) sast_control(side);
}

// A new stock, art or all-stock event from the fighter's event bits.
static s8 new_event(s16 side, s8 b) {
    SPG_DAT *w = dat(side);
    const SA_WORK *sa = sa_of(side);
    spgauge_sound_request(side);
    // Decided anew for each event, so it can differ from the gauge_type value used at set-up.
    w->time = (s8)(sa->gt2 == 1);
    time_flag[side] = w->time;
    // A full stock selects the MAX control, unless its mark is already up or the control is
    // running.
    w->max = (s8)(sa->store == sa->store_max && w->max_old == 0 && w->max == 0);
    w->flag = w->flag2 = 1;
    w->max_rno = w->time_rno = 0;
    w->timer2 = 2;
    w->kind = 0;
    w->no_chgcol = 0;
    if (sa->ok == -1 || sa->mp == -1) {
        w->timer = ART_FRAMES;
        w->sa_flag = 1;
        if (Conclusion_Flag) {
            if (w->time) w->time_no_clear = 1;
            if (!(My_char[side] == 0 && sa->ok == -1)) w->sa_mukou = 1;
        }
        // Only the handled bit is dropped. If a stock bit and an art bit wait together while an
        // art is running, 5 becomes 1 and the stock is shown later.
        return (s8)(b & ~FLASH_ART);
    }
    w->timer = STOCK_FRAMES;
    return (s8)(b & ~FLASH_STOCK);
}

void spgauge_control(s16 Spg_Num) {
    s16 side = Spg_Num & 1;
    SPG_DAT *w = dat(side);
    SA_WORK *sa = sa_of(side);
    s8 b = sa_gauge_flash[side];
    if (b == 0) {
        run_controls(side);
    } else if (sa->ex == -1) {
        spgauge_sound_request(side);
        if (Conclusion_Flag) w->sa_mukou = 1;
        w->kind = w->max = 0;
        w->ex_flag = 1;
        w->no_chgcol = 0;
        sa_gauge_flash[side] = (s8)(b & ~FLASH_EX);
        w->max_rno = 0;
        w->flag = w->flag2 = 1;
        w->time_rno = 0;
        w->timer = EX_FRAMES;
        w->timer2 = 2;
        sast_control(side);
    } else if (sast_now[side] || w->flag2) {
        run_controls(side);
    } else {
        sa_gauge_flash[side] = new_event(side, b);
        run_controls(side);
    }
    if ((sa->ex != 0 || w->ex_flag == 1 || w->sa_flag == 1) && Game_pause == 0) sagauge_color_chenge(side);
    s16 g = sa->gauge.s.h;
    if (w->max) {
        w->current_spg = w->spg_dotlen;
    } else if (g != w->current_spg) {
        // The new value is recorded even when it cannot be drawn, because the controls draw from
        // current_spg when they end.
        w->current_spg = g;
        if (!max2[side] && !w->flag && !w->max_old && !w->time_no_clear) sa_gauge_trans(side);
    }
}

void sa_time_moji_send(void) {
    if (!time_flag[0] && !time_flag[1]) return;
    // One clock serves both sides, so two marks running together show the same frame. Each frame
    // lasts three calls, and six of them make a cycle of 18.
    if (--time_timer > 0) return;
    for (s16 s = 0; s < 2; s++)
        if (time_flag[s] == 1 && time_operate[s] == 1) time_cells(s, 1, 0);
    time_timer = TIME_FRAMES;
    time_num = (s8)((time_num + 1) % 6);
}

// ---- Super-art stop ---------------------------------------------------------------

// Gauge units back from the copy taken when the timed art started.
static void restore_units(s16 side) {
    SA_WORK *sa = sa_of(side);
    // The copy is used up here, so a second call would set the gauge to 0. In wipe_check,
    // Exec_Wipe_F ensures one restore per stop.
    sa->gauge.s.h = sa->bacckup_g_h;
    dat(side)->current_spg = sa->bacckup_g_h;
    sa->bacckup_g_h = 0;
}

void satime_ko_after_clear(s16 Stpl_Num) {
    SPG_DAT *w = dat(Stpl_Num);
    restore_units(Stpl_Num);
    w->max = 0;
    s32 full = w->spg_maxlevel == sa_of(Stpl_Num)->store;
    // If the stocks are still full, the MAX mark counts as already shown; otherwise the next full
    // stock may start it.
    w->max_old = (s8)full;
    w->max_rno = (s8)(full ? 2 : 0);
    w->time_rno = 5;
    w->kind = 1;
    w->timer2 = 2;
    w->time_no_clear = 0;
}

void spgauge_work_clear(s16 Stpl_Num) {
    SPG_DAT *w = dat(Stpl_Num);
    s16 side = Stpl_Num & 1;
    restore_units(side);
    w->flag = w->flag2 = w->level_flag = 0;
    w->kind = w->max = w->max_old = w->max_rno = w->time_rno = 0;
    w->sa_flag = w->ex_flag = w->no_chgcol = w->time_no_clear = w->sa_mukou = 0;
    time_operate[side] = sast_now[side] = max2[side] = max_rno2[side] = 0;
    if (sa_of(side)->store == 0) w->timer = ART_FRAMES;
    else w->time_rno = 5;
    w->spgcol_number = sided(17, side);
}

void wipe_check(void) {
    // On the first frame of a stop, running arts are cancelled and marked. The cells are restored
    // on a later frame, once Exec_Wipe is 0, and only once per stop.
    if (Old_Stop_SG == 0) {
        for (s16 s = 0; s < 2; s++) {
            SA_WORK *sa = sa_of(s);
            if (dat(s)->time_no_clear == 1 || sa->ok == -1) {
                sa->ok = 0;
                time_clear[s] = 1;
                dat(s)->spg_level = sa->store;
            }
        }
        return;
    }
    if (Exec_Wipe || Exec_Wipe_F) return;
    Exec_Wipe_F = 1;
    for (s16 s = 0; s < 2; s++) {
        if (dat(s)->time != 1 || time_clear[s] != 1) continue;
        if (dat(s)->time_no_clear) {
            satime_ko_after_clear(s);
            continue;
        }
        spgauge_work_clear(s);
        // Clear first, since the stock digit and maximum written by spgauge_wipe_write lie inside
        // these cells. sast_color_chenge comes between to replace the attribute set by
        // spgauge_work_clear and to set `col`.
        time_cells(s, 0, 0);
        sast_color_chenge(s);
        spgauge_wipe_write(s);
    }
}

// ---- Per frame --------------------------------------------------------------------

void spgauge_cont_main(void) {
    // The base comes before the early returns so that it is still submitted during a pause or a
    // stop, when the cells are left unchanged.
    spgauge_base_put(0, spg_dat[0].spg_len);
    spgauge_base_put(1, spg_dat[1].spg_len);
    if ((Game_pause & PAUSE_MENU) || EXE_flag) return;
    if (Stop_SG) {
        wipe_check();
        // Set after wipe_check, which recognises the first stop frame by the old value still being
        // 0.
        Old_Stop_SG = Stop_SG;
        return;
    }
    if (Old_Stop_SG) {
        Old_Stop_SG = Exec_Wipe_F = 0;
        time_clear[0] = time_clear[1] = 0;
    }
    sa_time_moji_send();
    for (s16 s = 0; s < 2; s++)
        if (!gauge_stop_flag[s]) spgauge_control(s);
}

void xb_sast_draw(void) {
    spgauge_base_put(0, spg_dat[0].spg_len);
    spgauge_base_put(1, spg_dat[1].spg_len);
    if ((Game_pause & PAUSE_MENU) || EXE_flag || Stop_SG) return;
    for (s16 s = 0; s < 2; s++) {
        SPG_DAT *w = dat(s);
        if (time_timer == 0 && time_flag[s] == 1 && time_operate[s] == 1) time_cells(s, 1, 0);
        // The MAX branch repeats the drawing for the current step without advancing its timers.
        // The stock branch does advance, because it calls sast_control itself.
        if (w->max) {
            if (w->max_rno == 0) {
                sa_moji_trans(s, 0, 1);
                w->spg_level = sa_of(s)->store;
                stock_and_frame(s, 1);
            } else if (w->timer == 0) {
                stock_and_frame(s, 1);
            } else if (w->timer2 == 0) {
                stock_and_frame(s, w->kind);
            }
        } else if (w->flag) {
            sast_control(s);
        }
        s16 g = sa_of(s)->gauge.s.h;
        if (w->max) {
            w->current_spg = w->spg_dotlen;
        } else if (g != w->current_spg) {
            w->current_spg = g;
            if (!max2[s] && !w->flag && !w->max_old && !w->time_no_clear) sa_gauge_trans(s);
        }
    }
}
