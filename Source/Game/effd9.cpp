// Effect D9: flashes a fighter's colours by a colour script while a state
// lasts (hit by certain attacks, a super art charged).
#include "effd9.h"

#include "PAUSE.h"
#include "SLOWF.h"

// Steps a fighter's extra colour through a short looping script, writing it straight into the
// fighter, until a condition of the flash kind fails. effect_D9_init takes a work and records the
// fighter's hit and move values as they are at that moment; each effect_D9_move pass compares them
// with the live ones in flash_over before flash_step sets the next colour. On ending, the colour
// field goes back to 0 and the work returns to the pool in the same pass.
enum { D9_ID = 139, KINDS = 11 };
// Flag bits of a kind.
enum { K_EXTRA = 0x01, K_TIMED = 0x02, K_HIT = 0x04, K_ART = 0x08, K_MOVE = 0x10 };

#define S0 {color_script_0, color_script_1}
// Flags 0x7 mean K_EXTRA, K_TIMED and K_HIT together; the time column counts only under K_TIMED.
const ColorTableIndex color_table_index[KINDS] = {
    {0x8, 0, S0}, {0x7, 24, S0}, {0x7, 30, S0}, {0x5, 0, S0},   {0x7, 18, S0}, {0x12, 24, S0},
    {0x11, 24, S0}, {0x2, 10, S0}, {0x8, 0, S0}, {0x13, 52, S0}, {0x11, 24, S0},
};
#undef S0

// Where the work keeps its state.
#define D9_KIND(w) ((w)->type)
#define D9_TIME(w) ((w)->dir_timer)
#define D9_PAIR(w) ((w)->dir_step)
#define D9_LEFT(w) ((w)->direction)
#define D9_COUNT_UP(w) ((w)->dm_count_up)
#define D9_ATTRIBUTE(w) ((w)->dm_attribute)
#define D9_STATUS(w) ((w)->pat_status)
#define D9_KOW(w) ((w)->kind_of_waza)

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }

s32 effect_D9_init(PLW *wk, s16 kind) {
    // The kind comes from the fighter's data: only the kinds of the table.
    if (kind < 0 || kind > 255 || !effinit_data_ok(16, &wk->wu, (u8)kind)) return -1;
    s16 ix = pull_effect_work(6);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = D9_ID;
    D9_KIND(w) = (u8)kind;
    D9_COUNT_UP(w) = wk->wu.dm_count_up;
    D9_ATTRIBUTE(w) = wk->wu.dm_attribute;
    D9_STATUS(w) = wk->wu.pat_status;
    D9_KOW(w) = wk->wu.kind_of_waza;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    return 0;
}

static const ColorTableIndex *kind_of(const WORK *w) { return &color_table_index[D9_KIND(w) % KINDS]; }

static s16 *colour_field(WORK_Other *ewk) {
    PLW *f = fighter_of(ewk);
    return (kind_of(&ewk->wu)->flags & K_EXTRA) ? &f->wu.extra_col : &f->wu.extra_col_2;
}

// 1 when a condition of the kind no longer holds.
static s32 flash_over(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    s16 flags = kind_of(w)->flags;
    if (flags & K_TIMED) {
        // Time stands still in hit stop and pauses; a time of 24 runs 23 to 0 and ends on the 25th
        // counted pass, after 24 of flash.
        if (!EXE_flag && !Game_pause && f->wu.hit_stop <= 0 && --D9_TIME(w) < 0) return 1;
    }
    if (flags & K_HIT) {
        if (f->wu.dm_count_up != D9_COUNT_UP(w)) return 1;
        // Status 0 or 32 ends when the fighter's cg_type leaves 0; any other ends when its height
        // falls to 0.
        if ((D9_STATUS(w) & ~0x20) == 0) {
            if (f->wu.cg_type != 0) return 1;
        } else if (f->wu.xyz[1].disp.pos <= 0) {
            return 1;
        }
    }
    if ((flags & K_ART) && f->sa != nullptr && f->sa->ok != -1) return 1;
    if ((flags & K_MOVE) && f->wu.kind_of_waza != D9_KOW(w)) return 1;
    return 0;
}

static void flash_step(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const s16(*script)[2] = kind_of(w)->script[ewk->master_id & 1];
    // The count starts at 0, so the first pass moves on to pair 1: script 0 shows 8193 twice, 8195
    // once, 8193 twice, then wraps at the 0 frames to 8192 once.
    if (--D9_LEFT(w) <= 0) {
        D9_PAIR(w) += 1;
        if (script[D9_PAIR(w)][0] == 0) D9_PAIR(w) = 0;
        D9_LEFT(w) = script[D9_PAIR(w)][0];
    }
    *colour_field(ewk) = script[D9_PAIR(w)][1];
}

void effect_D9_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        D9_TIME(w) = kind_of(w)->time;
        D9_PAIR(w) = 0;
        D9_LEFT(w) = 0;
        w->routine_no[0] = 1;
        [[fallthrough]];  // the flash shows in the frame it was made
    case 1:
        if (w->dead_f || flash_over(ewk)) {
            w->routine_no[0] = 2;
            *colour_field(ewk) = 0;
            push_effect_work(w);
            return;
        }
        flash_step(ewk);
        return;
    default:
        *colour_field(ewk) = 0;
        push_effect_work(w);
        return;
    }
}
