// Life gauges. Side 0's gauge ends at x 168 and grows to the left, side 1's
// starts at x 216 and grows to the right; the timer sits between them.
#include "VITAL.h"

#include "EFFECT.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SysDir.h"
#include "sc_sub.h"

VIT vit[2];
u16 gauge_stop_flag[2];
u16 vital_stop_flag[2];

enum { FULL_LIFE = 160, LOW_LIFE = 49 };

void vital_cont_init(void) {
    for (s32 s = 0; s < 2; s++) {
        vit[s].cyerw = vit[s].cred = vit[s].ored = FULL_LIFE;
        vit[s].colnum = 1;
        gauge_stop_flag[s] = vital_stop_flag[s] = 0;
    }
}

// A bar of length L pixels from the side's inner end, -1 counting as 0.
void vital_put(s16 Pl_Num, u8 atr, s16 vital, u8 kind, u16 priority) {
    if (vital <= 0) return;
    // For vital 100, side 0 spans 68 to 168 and side 1 spans 216 to 316.
    f32 x0 = Pl_Num == 0 ? 168.0f - vital : 216.0f, x1 = Pl_Num == 0 ? 168.0f : 216.0f + vital;
    f32 v0 = kind == 0 ? 72.5f : 64.5f;
    scr_gauge_piece(x0, 16, x1, 24, 0, v0, 8, v0 + 8, atr, 0, priority);
}

void silver_vital_put(s16 Pl_Num) {
    f32 x0 = Pl_Num == 0 ? 8.0f : 216.0f;
    scr_gauge_piece(x0, 16, x0 + 160, 24, 224, 176.5f, 232, 184.5f, 9, 0, 2);
}

void vital_base_put(s16 Pl_Num) {
    if (SA_shadow_on) return;
    f32 x0 = Pl_Num == 0 ? 8.0f : 216.0f;
    scr_gauge_base(x0, 18, x0 + 160, 23, 0x40000000u, 4);
}

void vital_parts_allwrite(s16 Pl_Num) {
    const VIT *v = &vit[Pl_Num & 1];
    scfont_sqput((u16)(27 * Pl_Num), 2, 1, 0, (u8)Pl_Num, (u8)(30 + Pl_Num), 21, 1, 5);
    if (omop_vt_bar_disp[Pl_Num & 1]) {
        vital_put(Pl_Num, (u8)v->colnum, v->cyerw, 0, 2);
        vital_put(Pl_Num, 1, v->cred, 1, 3);
        vital_base_put(Pl_Num);
    } else {
        silver_vital_put(Pl_Num);
    }
}

// The main bar jumps to the new life while the trailing bar shrinks by one a call: from 160 to
// 100, cyerw is 100 at once and cred passes 159, 158 and so on.
void vital_control(s16 pl) {
    VIT *w = &vit[pl & 1];
    s16 v = plw[pl & 1].wu.vital_new;
    if (v > FULL_LIFE) return;
    // When the drain has just ended, ored is still v + 1; one more full step then brings it level,
    // and later calls only redraw.
    if (v == w->cyerw && v == w->cred && w->ored != v + 1) {
        vital_parts_allwrite(pl);
        return;
    }
    // Regained life lifts the trailing bar too, so it is never shorter than the main one.
    if (v > w->cred) w->cred = v;
    w->cyerw = v;
    if (v < 0) {
        w->cyerw = 0;
        w->colnum = 3;
    } else {
        // 160 gives 1, 49 to 159 give 2, and 48 or less gives 3.
        w->colnum = v == FULL_LIFE ? 1 : v < LOW_LIFE ? 3 : 2;
    }
    if (!No_Trans) vital_parts_allwrite(pl);
    w->ored = w->cred;
    w->cred = w->cred - 1 > v ? (s16)(w->cred - 1) : v;
}

void vital_cont_main(void) {
    if (omop_cockpit == 0) return;
    // Redraws from vit without stepping, so a drain resumes where it stood.
    if (EXE_flag || Game_pause) {
        vital_parts_allwrite(0);
        vital_parts_allwrite(1);
        return;
    }
    // A stopped side is neither stepped nor drawn from here.
    for (s16 s = 0; s < 2; s++)
        if (!gauge_stop_flag[s] && !vital_stop_flag[s]) vital_control(s);
}
