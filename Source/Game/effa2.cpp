// Effect A2: the challenger panel. It opens cell by cell, flashes through its
// colour script, holds until 143 frames have passed and closes with the
// panel wipe; a pause freezes it in its state.
#include "effa2.h"

#include "PAUSE.h"
#include "eff76.h"
#include "sc_sub.h"

s16 hnc_end_timer;
u8 hnc_col;
s16 hnc_pointer;
s16 hnc_timer;
s8 Disp_PERFECT;

#define HNC_FLICKER(hold) 22, 1, 21, 2, 20, hold, 21, 2
// The first pair is the colour the flashing starts with (set by the panel).
const u8 hnc_color_tbl[HNC_COLOR_BYTES] = {
    21, 2,          HNC_FLICKER(18), HNC_FLICKER(32), HNC_FLICKER(4), HNC_FLICKER(4), HNC_FLICKER(4),
    HNC_FLICKER(4), HNC_FLICKER(4),  HNC_FLICKER(4),  HNC_FLICKER(4), HNC_FLICKER(4), 22, 1, 21, 2, 20, 255,
};

enum { A2_ID = 102, A2_OPEN_COLOUR = 20, A2_FLASH_AT = 18, A2_OPEN_CELLS = 23, A2_LAST = 142 };
enum { A2_START = 0, A2_OPENING = 1, A2_FLASHING = 2, A2_HOLDING = 3, A2_CLOSE = 4, A2_CLOSING = 5 };

// Fields: direction the cells opened.

static s32 paused(void) { return (Game_pause & 0x80) != 0; }

// The box of the winner's bust comes in front of the panel.
static void Switch_Priority_76(void) {
    Order[56] = EFF76_CMD_BEFORE;
    Order_Timer[56] = 1;
}

s32 effect_A2_init(s16 dir_old) {
    (void)dir_old;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = A2_ID;
    hnc_end_timer = 0;
    Switch_Priority_76();
    return 0;
}

// The colour script: each pair holds its colour for its frames; the last
// pair holds.
static void colour_script(void) {
    if (hnc_pointer == 0 || --hnc_timer > 1) return;
    if (hnc_pointer + 1 >= HNC_COLOR_BYTES) return;
    hnc_col = hnc_color_tbl[hnc_pointer];
    hnc_timer = hnc_color_tbl[hnc_pointer + 1];
    hnc_pointer = (s16)(hnc_pointer + 2);
}

static void a2_close_step(WORK *w) {
    if (hnc_wipeout(hnc_col)) push_effect_work(w);
}

void effect_A2_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    u8 cells = (u8)w->direction;
    if (paused()) {
        switch (w->routine_no[0]) {
        case A2_START: break;
        case A2_OPENING: hnc_set(cells, A2_OPEN_COLOUR); break;
        case A2_FLASHING:
        case A2_HOLDING: hnc_set(cells, hnc_col); break;
        case A2_CLOSE: hnc_wipeinit(hnc_col); break;
        default: a2_close_step(w); break;
        }
        return;
    }
    hnc_end_timer++;
    switch (w->routine_no[0]) {
    case A2_START:
        Disp_PERFECT = 0;
        w->routine_no[0] = A2_OPENING;
        [[fallthrough]];
    case A2_OPENING:
        hnc_set(cells, A2_OPEN_COLOUR);
        if (w->direction <= 22) w->direction++;
        if (w->direction == A2_FLASH_AT) {
            w->routine_no[0] = A2_FLASHING;
            hnc_col = 21;
            hnc_pointer = 2;
            hnc_timer = 2;
        }
        break;
    case A2_FLASHING:
        hnc_set(cells, hnc_col);
        if (w->direction < A2_OPEN_CELLS) w->direction++;
        if (w->direction == A2_OPEN_CELLS) w->routine_no[0] = A2_HOLDING;
        break;
    case A2_HOLDING:
        hnc_set(cells, hnc_col);
        if (hnc_end_timer > A2_LAST) w->routine_no[0] = A2_CLOSE;
        break;
    case A2_CLOSE:
        hnc_wipeinit(hnc_col);
        w->routine_no[0] = A2_CLOSING;
        a2_close_step(w);
        return;
    default: a2_close_step(w); return;
    }
    colour_script();
}
