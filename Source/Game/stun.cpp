// Stun gauges under the life gauges: they follow the fighter's stun amount,
// show full while it is stunned and blink a mark two frames on, two off.
#include "stun.h"

#include "EFFECT.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SysDir.h"
#include "VITAL.h"
#include "sc_sub.h"

// Keeps one record per side and redraws both gauges from it while the cockpit display is on. In
// stngauge_cont_main each side first updates its record from the fighter's stun state and draws
// the fill, plus the mark when the blink phase shows it; the base bars and the frame around both
// gauges follow in a second pass. stngauge_cont_init has to run first, because it sets the gauge
// lengths that the drawing and the choice of mark rely on.
SDAT sdat[2];

const u8 smark_kind_tbl[3] = {1, 0, 1};
const u8 smark_pos_tbl[3][2] = {{15, 28}, {15, 29}, {14, 29}};

enum { BLINK_FRAMES = 2, STUN_PALETTE = 10, MIN_LEN = 7, MAX_LEN = 9 };

void stun_put(s16 Pl_Num, s16 stun) {
    s32 s = stun & 0xFF;
    if (s == 0) return;
    // Side 0 grows leftwards from x 168 and side 1 rightwards from 216: a stun of 40 covers 128 to
    // 168 or 216 to 256.
    f32 x0 = Pl_Num == 0 ? 168.0f - s : 216.0f, x1 = Pl_Num == 0 ? 168.0f : 216.0f + s;
    scr_gauge_piece(x0, 24, x1, 32, 0, 96.5f, 8, 104.5f, STUN_PALETTE, 0, 4);
}

void stun_base_put(s16 Pl_Num, s16 len) {
    if (SA_shadow_on) return;
    f32 x0 = Pl_Num == 0 ? 8.0f * (21 - len) : 216.0f, x1 = Pl_Num == 0 ? 168.0f : 216.0f + 8 * len;
    scr_gauge_base(x0, 25, x1, 31, 0x90000000u, 4);
}

void silver_stun_put(s16 Pl_Num, s16 len) {
    f32 x0 = Pl_Num == 0 ? 8.0f * (21 - len) : 216.0f, x1 = Pl_Num == 0 ? 168.0f : 216.0f + 8 * len;
    scr_gauge_piece(x0, 24, x1, 32, 240, 176.5f, 248, 184.5f, 1, 0, 3);
}

void stun_mark_write(s16 Pl_Num, s16 Len) {
    if (Len < MIN_LEN || Len > MAX_LEN || !omop_st_bar_disp[Pl_Num & 1]) return;
    s32 k = smark_kind_tbl[Len - MIN_LEN], p = smark_pos_tbl[Len - MIN_LEN][Pl_Num & 1];
    // Kind 0 is 32 pixels wide from u 8.5; kind 1 is 40 wide from 40.5, where kind 0 ends.
    f32 w = 8.0f * (k + 4), u = 32.0f * k + 8.5f;
    scr_gauge_piece(8.0f * p, 24, 8.0f * p + w, 32, u, 16.5f, u + w, 24.5f, STUN_PALETTE, 0, 2);
}

void stun_gauge_waku_write(s16 p1len, s16 p2len) {
    if (omop_cockpit == 0) return;
    u8 n = (u8)p1len, m = (u8)p2len;
    if (omop_st_bar_disp[0]) scfont_sqput((u16)(21 - n), 3, STUN_PALETTE, 0, (u8)(12 - n), (u8)(n + 1), n, 1, 3);
    else silver_stun_put(0, p1len);
    scfont_sqput(11, 3, 1, 0, 2, (u8)(n + 1), (u8)(10 - n), 1, 3);
    if (omop_st_bar_disp[1]) scfont_sqput(27, 3, STUN_PALETTE, 0, 2, (u8)(m + 12), m, 1, 3);
    else silver_stun_put(1, p2len);
    scfont_sqput((u16)(27 + m), 3, 1, 0, (u8)(m + 2), (u8)(m + 12), (u8)(10 - m), 1, 3);
}

void stngauge_work_clear(void) {
    for (s32 s = 0; s < 2; s++) {
        SDAT *d = &sdat[s];
        d->cstn = 0;
        d->sflag = d->osflag = d->g_or_s = 0;
        d->stimer = BLINK_FRAMES;
        d->proccess_dead = 0;
    }
}

void stngauge_cont_init(void) {
    for (s32 s = 0; s < 2; s++) {
        // Clearing resets both records but leaves slen alone, so side 0's length survives the
        // second pass.
        stngauge_work_clear();
        sdat[s].slen = (s16)(piyori_type[s].genkai / 8);
        if (omop_st_bar_disp[s]) stun_base_put((s16)s, sdat[s].slen);
    }
    stun_gauge_waku_write(sdat[0].slen, sdat[1].slen);
}

static s32 is_stunned(s32 pl) {
    const WORK *w = &plw[pl].wu;
    if (w->routine_no[1] == 1 && w->routine_no[2] == 25 && w->routine_no[3] != 0) return 1;
    return piyori_type[pl].flag == 1;
}

void stngauge_control(s16 pl) {
    SDAT *d = &sdat[pl & 1];
    if (d->proccess_dead) return;
    if (plw[pl & 1].dead_flag) {
        // Latched until stngauge_work_clear; with cstn at 0 a stopped gauge draws no fill either.
        d->proccess_dead = 1;
        d->cstn = 0;
        return;
    }
    if (!is_stunned(pl & 1)) {
        d->sflag = 0;
        if (d->osflag == 1) d->stimer = BLINK_FRAMES, d->osflag = 0, d->g_or_s = 0;
        d->cstn = piyori_type[pl & 1].now.quantity.h;
        if (!No_Trans) stun_put(pl, d->cstn);
        return;
    }
    d->sflag = 1;
    // Only the first stunned frame takes the full capacity; later ones keep it whatever the stun
    // amount does meanwhile.
    if (d->osflag == 0) d->cstn = piyori_type[pl & 1].genkai;
    if (!EXE_flag && !Game_pause) d->stimer--;
    if (d->g_or_s == 0 && !No_Trans) stun_mark_write(pl, d->slen);
    if (!No_Trans) stun_put(pl, d->cstn);
    // The mark was drawn before this flip, so a timer going from 2 to 1 to 0 shows it on both
    // frames.
    if (d->stimer == 0) {
        d->g_or_s = (s8)(d->g_or_s == 0);
        d->stimer = BLINK_FRAMES;
    }
    d->osflag = d->sflag;
}

void stngauge_cont_main(void) {
    if (omop_cockpit == 0) return;
    for (s16 s = 0; s < 2; s++) {
        if (gauge_stop_flag[s]) stun_put(s, sdat[s].cstn);
        else stngauge_control(s);
    }
    for (s16 s = 0; s < 2; s++)
        if (omop_st_bar_disp[s]) stun_base_put(s, sdat[s].slen);
    stun_gauge_waku_write(sdat[0].slen, sdat[1].slen);
}
