// Effect D4: the suction of a fighter's move.
// For the length of the move (at most the row's duration) the opponent is
// pulled toward the fighter, or pushed away together with its live shots,
// by a strength that falls off with distance and height.
#include "effd4.h"

#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff03.h"
#include "effg3.h"

// {-, facing change, facing requirement, mode (1 pull, -1 push), duration}.
static const s8 sel_suikomi_tbl[2][5] = {{0, 0, 0, 1, 90}, {0, 0, 0, -1, 60}};

const s32 swallow_speeds[16] = {0,           0x8000,      0x8000 * 2,  0x8000 * 3, 0x8000 * 4,  0x8000 * 5,
                                0x8000 * 6,  0x8000 * 7,  0x8000 * 8,  0x8000 * 9, 0x8000 * 10, 0x8000 * 11,
                                0x8000 * 12, 0x8000 * 13, 0x8000 * 14, 0x8000 * 15};

struct SwallowAreas {
    s8 v[12][32];
};

// Rows 1-11 share a tail from column 4 on: 6, 5, 4, 3, 2, 1, 0, four columns
// each; their first columns differ by height band.
static constexpr s8 swallow_tail(s32 col) { return col < 28 ? (s8)(6 - (col - 4) / 4) : 0; }

static constexpr SwallowAreas make_swallow_x(void) {
    SwallowAreas t{};
    const s8 level[13] = {0, 13, 7, 4, 3, 3, 2, 2, 1, 1, 1, 1, 1};
    for (s32 c = 0; c < 32; c++) t.v[0][c] = c < 13 ? level[c] : 0;
    const s8 low[4] = {0, 13, 13, 7};
    const s8 mid[6] = {0, 14, 14, 13, 12, 6};
    const s8 high[4] = {0, 7, 7, 7};
    for (s32 r = 1; r < 12; r++) {
        for (s32 c = 0; c < 32; c++) {
            s8 v = swallow_tail(c);
            if (r <= 5 && c < 4) v = low[c];
            if (r >= 6 && r <= 8 && c < 6) v = mid[c];
            if (r >= 9 && c < 4) v = high[c];
            t.v[r][c] = v;
        }
    }
    return t;
}

static constexpr SwallowAreas make_swallow_y(void) {
    SwallowAreas t{};
    for (s32 r = 1; r <= 9; r++)
        for (s32 c = 2; c <= 7; c++) t.v[r][c] = r <= 2 ? 2 : 7;
    return t;
}

static constexpr SwallowAreas swallow_x_data = make_swallow_x();
static constexpr SwallowAreas swallow_y_data = make_swallow_y();
const s8 (&swallow_areas_x)[12][32] = swallow_x_data.v;
const s8 (&swallow_areas_y)[12][32] = swallow_y_data.v;

static s32 frozen(void) { return EXE_flag || Game_pause; }

s32 effect_D4_init(PLW *wk, s16 row) {
    if (Bonus_Game_Flag) return 0;
    if (row < 0 || row >= effinit_data_rows[14]) return 0;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    const WORK *pl = &wk->wu;
    const s8 *d = sel_suikomi_tbl[row];
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 134;
    w->type = (u8)row;
    w->my_family = pl->my_family;
    w->cgromtype = pl->cgromtype;
    w->my_col_mode = pl->my_col_mode;
    w->my_col_code = pl->my_col_code;
    eff_take_master(ewk, &wk->wu);
    w->target_adrs = pl->target_adrs;
    w->xyz[0].disp.pos = w->position_x = pl->position_x;
    w->xyz[1].disp.pos = w->position_y = pl->position_y;
    w->position_z = pl->position_z;
    w->rl_flag = (s8)((d[1] + pl->rl_flag) & 1);
    w->dmcal_d = d[2];
    w->dmcal_m = d[3];
    w->dir_timer = d[4];
    effect_G3_init(w, 0);
    effect_G3_init(w, 1);
    return 0;
}

// The pull at distance dx and height dy (opponent above the fighter when
// positive), 16.16, kept in the suction's motion record.
static void swallow_pull(WORK *w, s32 dx, s32 dy, s32 *px, s32 *py) {
    s32 row = dy > 0 ? (dy < 191 ? dy : 191) / 16 : 0;
    s32 adx = dx < 0 ? -dx : dx;
    s32 col = (adx < 511 ? adx : 511) / 16;
    *px = swallow_speeds[swallow_areas_x[row][col]];
    *py = swallow_speeds[swallow_areas_y[row][col]];
    w->mvxy.a[0].sp = *px;
    w->mvxy.a[1].sp = *py;
}

// Moves `who` in x away from (sign -1) or toward (sign 1) the fighter by px.
static void pull_x(WORK *who, const WORK *pl, s32 px, s32 sign) {
    s32 toward = who->xyz[0].cal > pl->xyz[0].cal ? -px : px;
    who->xyz[0].cal += sign * toward;
}

// Pushes the opponent's live shots away, each by the pull at its own place.
static void push_shots(WORK *w, WORK *pl, WORK *em) {
    for (s32 i = 0; i < 8; i++) {
        s16 ix = em->shell_ix[i];
        if (ix < 0 || ix >= 128) continue;
        WORK *shot = EFFECT_SLOT(ix);
        if (!shot->be_flag) continue;
        s32 px, py;
        swallow_pull(w, shot->xyz[0].disp.pos - pl->xyz[0].disp.pos, shot->xyz[1].disp.pos - pl->xyz[1].disp.pos,
                     &px, &py);
        pull_x(shot, pl, px, -1);
    }
}

static void suction_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    WORK *pl = ewk->my_master;
    WORK *em = w->target_adrs;
    s16 old = w->dir_timer--;
    if (old < 2) {
        w->routine_no[0] = 2;
        return;
    }
    s32 em_right = em->xyz[0].cal > pl->xyz[0].cal;
    if (w->dmcal_d && w->rl_flag != em_right) return;
    if (((PLW *)pl)->sa_stop_flag) return;
    s32 px, py;
    swallow_pull(w, em->xyz[0].disp.pos - pl->xyz[0].disp.pos, em->xyz[1].disp.pos - pl->xyz[1].disp.pos, &px, &py);
    if (w->dmcal_m == 1) {
        if (em->swallow_no_effect) return;
        em->xyz[1].cal -= py;
        pull_x(em, pl, px, 1);
        return;
    }
    if (!em->swallow_no_effect) {
        em->xyz[1].cal += py;
        pull_x(em, pl, px, -1);
    }
    push_shots(w, pl, em);
}

void effect_D4_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
    case 1: {
        w->routine_no[0] = 1;
        WORK *pl = ewk->my_master;
        w->position_x = pl->position_x;
        w->position_y = pl->position_y;
        if (w->dead_f == 1 || pl->routine_no[1] != 4) {
            w->dir_timer = 0;
            w->routine_no[0] = 2;
            return;
        }
        if (frozen()) return;
        suction_step(ewk);
        return;
    }
    default: push_effect_work(w); return;
    }
}
