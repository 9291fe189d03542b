// Effect 77: the screen flash of a special move. Both fighters and the stage
// layers hide behind a white or black panel for a number of frames, then
// everything is put back.
#include "eff77.h"

#include "Entry.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "sc_sub.h"

// Runs a flash as one pooled work whose state number carries it from hiding the fighters and
// layers, through a counted hold, to restoring them and giving the work back. The type picks the
// row of frames and colour, copied into old_rno for the hold. While Game_pause or EXE_flag is set
// the count stands still, yet the hold keeps drawing its panel. effect_77_init only books the work
// and sets shared flags; the hiding is left to effect_77_move.
s8 chk77_flag;
s8 Flash_MT;

const s16 eff77_data_tbl[7][2] = {{64, 0}, {2, 0}, {1, 1}, {32, 1}, {22, 1}, {1, 0}, {1, 0}};
const u32 eff77_col_tbl[2] = {0xffffffff, 0xff000000};
const u8 ake_bg_off[20] = {3, 2, 7, 3, 2, 3, 2, 7, 3, 3, 3, 2, 3, 3, 3, 3, 3, 0, 3, 2};

u8 ake_bg_off_bits(void) {
    // The bonus stages (20 and 21) are past the table: no layer is switched.
    return bg_w.stage >= 0 && bg_w.stage < 20 ? ake_bg_off[(int)bg_w.stage] : 0;
}

void ake_layers_on(void) {
    u8 bits = ake_bg_off_bits();
    // An entry of 7 switches on layers 1, 2 and 4 in three calls; an entry of 0 makes none.
    for (u16 b = 1; b <= 8; b <<= 1)
        if (bits & b) Bg_On_W(b);
}

s32 effect_77_init(WORK *wk, s16 data) {
    (void)wk;
    chk77_flag = 0;
    // The type later indexes the seven-row table unchecked, so other values must be turned away
    // here.
    if (data < 0 || data > 6) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->id = 77;
    w->type = (u8)data;
    another_bg[0] = another_bg[1] = 0;
    Flash_MT = 0;
    sa_pa_flag = 1;
    return 0;
}

static void eff77_fighters(s8 disp) {
    plw[0].wu.disp_flag = disp;
    plw[1].wu.disp_flag = disp;
}

static void eff77_panel(const WORK *w) { overwrite_panel(eff77_col_tbl[w->old_rno[1] & 1], 70); }

void effect_77_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    bool waiting = Game_pause || EXE_flag;
    another_bg[0] = another_bg[1] = 0;
    Flash_MT = 0;
    if (akebono_flag && w->routine_no[0] < 5) w->routine_no[0] = 5;
    scr_calc(0);
    scr_calc(1);
    scr_calc(2);
    switch (w->routine_no[0]) {
    case 0:
        if (waiting) return;
        eff77_fighters(0);
        if (w->type == 0) Extra_Break = 1;
        w->routine_no[0] = 1;
        /* fall through */
    case 1:
        sa_pa_flag = 1;
        Bg_Off_W(ake_bg_off_bits());
        w->old_rno[0] = eff77_data_tbl[w->type][0];
        w->old_rno[1] = eff77_data_tbl[w->type][1];
        eff77_panel(w);
        w->routine_no[0] = 2;
        break;
    case 2:
        if (!waiting) {
            Bg_Off_W(ake_bg_off_bits());
            sa_pa_flag = 1;
            w->routine_no[0] = 3;
        }
        /* fall through */
    case 3:
        // State 2 also falls in here while waiting; its number is then still 2, so only the panel
        // is drawn.
        if (w->routine_no[0] == 3) {
            if (Suicide[6]) w->old_rno[0] = 0;
            if (!waiting) {
                // Tests the value before the decrement: a count of 64 ends on its 64th counted
                // frame, and 1 or 0 on the first.
                s16 old = w->old_rno[0]--;
                if (old < 2) {
                    sa_pa_flag = 0;
                    eff77_fighters(1);
                    // The panel is drawn once more on the frame that brings the fighters and
                    // layers back.
                    eff77_panel(w);
                    ake_layers_on();
                    w->routine_no[0] = 4;
                    break;
                }
                sa_pa_flag = 1;
            }
        }
        eff77_panel(w);
        break;
    case 4:
        if (waiting) return;
        if (w->type == 0) Extra_Break = 0;
        w->routine_no[0] = 5;
        break;
    default:
        if (waiting) return;
        sa_pa_flag = 0;
        push_effect_work(w);
        break;
    }
}
