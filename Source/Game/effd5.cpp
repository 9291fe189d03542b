// Effect D5: the rose. It arcs toward the opponent and lands; it strikes
// like an attack and bursts into petals when struck or when its hit is
// guarded; a parry sends it back.
#include "effd5.h"

#include "CALDIR.h"
#include "CHARID.h"
#include "CHARSET.h"
#include "Game.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff03.h"
#include "effd6.h"
#include "se.h"
#include "sel_pl.h"

// Throws a rose along an arc and runs it until its slot is given back. effect_D5_init only fills
// the slot; effect_D5_move aims the rose on its first pass and flies it from the next. Each flight
// frame handles a pending hit first, then the burst's countdown, then hit stop, and moves the rose
// only when none of these applies. The petals are works of their own that copy what they need, so
// they do not depend on the rose afterwards. Speeds in x are relative to the facing, so turning
// rl_flag also turns the flight.
static const s16 range_isp_table[16] = {2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5};
static const s16 range_time_table[16] = {32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62};
// {petal set, spread} by the striking attack's kind / 2.
static const s16 dm_sp_sel_tbl[4][2] = {{0, 14}, {1, 16}, {2, 18}, {3, 20}};
static const s16 num_of_hana[4] = {3, 4, 5, 6};
// Offsets are in 1/64 turns. setup_hana_extra picks one row of them for the whole burst, while
// speed and deceleration share a row drawn anew for each petal.
static const s16 hana_dir_hosei[4][6] = {
    {-3, 2, -1, 1, -2, 0}, {-3, 1, -2, 3, 0, 2}, {-1, 2, -3, 4, -2, 0}, {-1, 3, -3, 1, 0, 2}};
static const s16 hana_speed_hosei[4][6] = {{960, 1216, 1408, 1472, 1728, 1792},
                                           {1024, 1152, 1536, 1600, 1824, 1920},
                                           {960, 1216, 1344, 1408, 1664, 1856},
                                           {1024, 1088, 1600, 1728, 1920, 1792}};
static const s16 hana_delta_hosei[4][6] = {{-64, -72, -80, -72, -88, -80},
                                           {-64, -72, -80, -72, -88, -80},
                                           {-64, -72, -80, -72, -88, -80},
                                           {-64, -72, -80, -72, -88, -80}};

enum { ROSE_ID = 135, ROSE_END = 2 };

static s32 frozen(void) { return EXE_flag || Game_pause; }

s32 my_rose_live_check(PLW *wk) {
    if (wk->player_number != My_char[wk->wu.id & 1]) return 1;
    s32 seen = 0;
    // The walk stops after two roses, whoever owns them. A rose still counts while it is ending,
    // since its state is not looked at.
    for (s16 ix = head_ix[3]; ix != -1 && seen < 2; ix = EFFECT_SLOT(ix)->behind) {
        WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
        if (ewk->wu.id != ROSE_ID) continue;
        seen++;
        if (ewk->my_master == &wk->wu) return 1;
    }
    return 0;
}

s32 effect_D5_init(PLW *wk) {
    if (my_rose_live_check(wk)) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    const WORK *pl = &wk->wu;
    w->be_flag = 1;
    w->work_id = 2;
    w->id = ROSE_ID;
    w->my_mts = 14;
    w->rl_flag = pl->rl_flag;
    // dm_vital carries the colour until rose_first_pass copies it to my_col_code.
    w->dm_vital = (s16)(pl->my_col_code + 6);
    eff_take_master(ewk, &wk->wu);
    w->target_adrs = pl->target_adrs;
    w->xyz[0].disp.pos = (s16)(pl->position_x + (pl->rl_flag ? 28 : -28));
    w->xyz[1].disp.pos = (s16)(pl->position_y + 124);
    w->position_z = 28;
    wk->wu.cmwk[0] = 1;
    return 0;
}

void distance2speed(s16 distance, s16 *y_speed, s16 *time) {
    // The tables stop at 480 px; a longer throw takes the last entry.
    s32 i = distance / 32;
    // A distance of 200 gives entry 6: speed 4 and time 44.
    if (i > 15) i = 15;
    if (i < 0) i = 0;
    *y_speed = range_isp_table[i];
    *time = range_time_table[i];
}

void cal_speeds(WORK *w) {
    s16 x = w->xyz[0].disp.pos;
    // The aim is 16 px on the near side of the opponent. Facing right from x 100 with the opponent
    // at 316, the target is 300 and the distance 200.
    s16 target = (s16)(w->target_adrs->position_x + (w->rl_flag ? -16 : 16));
    s16 y_speed = 2, time = 32;
    s32 short_of = w->rl_flag ? x < target : x > target;
    if (short_of) {
        distance2speed((s16)(w->rl_flag ? target - x : x - target), &y_speed, &time);
    } else {
        // Already at or past the target, the rose goes 16 px ahead with the default speed of 2 and
        // time of 32.
        target = (s16)(x + (w->rl_flag ? 16 : -16));
    }
    w->mvxy.a[0].sp = 0;
    w->mvxy.a[1].sp = y_speed * 65536;
    cal_delta_speed(w, time, target, 0, 2, 1);
    w->mvxy.kop[0] = 1;
    // The aim is worked out from real positions, so a flight to the left comes out negative; it is
    // negated because x speeds are kept relative to the facing.
    if (!w->rl_flag) {
        w->mvxy.a[0].sp = -w->mvxy.a[0].sp;
        w->mvxy.d[0].sp = -w->mvxy.d[0].sp;
    }
}

s32 setup_hana_extra(WORK *rose, s16 set, s16 spread) {
    if (set < 0 || set > 3) return -1;
    s32 b = random_16();
    s32 result = 0;
    // A petal the full pool refuses still takes its random number, so the
    // numbers drawn after the burst do not depend on the pool.
    for (s32 i = 0; i < num_of_hana[set]; i++) {
        s32 c = random_16();
        // direction counts sixteenths of a turn, hence the factor 4, and the mask wraps the sum:
        // direction 0 with offset -3 gives heading 61.
        s16 heading = (s16)((hana_dir_hosei[b & 3][i] + rose->direction * 4) & 63);
        if (effect_D6_init(rose, heading, hana_speed_hosei[c & 3][i], hana_delta_hosei[c & 3][i], spread) < 0)
            result = -1;
    }
    return result;
}

static void rose_first_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    w->charset_id = 11;
    set_char_base_data(w);
    w->type = 1;
    w->kage_flag = 1;
    w->kage_hx = 0;
    w->kage_hy = 0;
    w->kage_prio = 71;
    w->kage_char = 0;
    w->my_col_code = w->dm_vital;
    w->disp_flag = 1;
    w->char_table[0] = _plef_char_table;
    w->blink_timing = (u8)ewk->master_id;
    cal_speeds(w);
    // The aim counts this frame as the first of the flight.
    add_mvxy_speed(w);
    cal_mvxy_speed(w);
    set_char_move_init(w, 0, 124);
    w->routine_no[0] = 1;
}

static void rose_petals(WORK *w, s16 set, s16 spread) { setup_hana_extra(w, set, spread); }

static void rose_struck(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // The 0x33 bits are tested before the threshold of 64, so a result such as 80 takes the second
    // branch.
    u8 result = w->hf.hit.player;
    if (result == 0) {
        Se_Let(w, 267);
        w->disp_flag = 2;
        w->routine_no[1] = 2;
        w->type = 0;
        w->kage_flag = 0;
        w->rl_flag = (s8)(w->rl_flag ^ 1);
        w->dir_timer = 16;
        w->direction = w->dm_dir;
        w->hit_stop = 2;
        // Kinds from 6 up share the last row. Kind 5 gives row 2: set 2, so five petals, at 18/16
        // speed.
        s32 k = w->dm_kind_of_waza / 2;
        if (k > 3) k = 3;
        rose_petals(w, dm_sp_sel_tbl[k][0], dm_sp_sel_tbl[k][1]);
    } else if (result & 0x33) {
        w->routine_no[1] = 0;
        w->mvxy.a[0].sp = w->mvxy.a[1].sp = 0;
        w->mvxy.d[0].sp = 0;
        w->direction = w->rl_flag ? cal_attdir_flip(2) : 2;
        rose_petals(w, 0, 8);
    } else if (result >= 64) {
        w->routine_no[1] = 0;
        ewk->refrected = 1;
        w->mvxy.a[0].sp = 6 * 65536;
        w->rl_flag = (s8)(w->rl_flag ^ 1);
        // Taking 0x3000 off each frame would use up the 6 px a frame in 32 frames.
        w->mvxy.d[0].sp = -0x3000;
        w->hit_stop = 4;
        w->mvxy.a[1].sp = -w->mvxy.a[1].sp / 3;
        w->direction = w->rl_flag ? cal_attdir_flip(13) : 13;
        rose_petals(w, 1, 24);
    }
    w->hf.hit_flag = 0;
}

// One frame of flight; 1 when the rose has ended.
static s32 rose_flight(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->hf.hit_flag || w->routine_no[1] == 1) {
        rose_struck(ewk);
        return 0;
    }
    if (w->routine_no[1] == 2) {
        u16 old = (u16)w->dir_timer--;
        // The timer is tested as it was before the decrement, so 16 ends the rose on the sixteenth
        // call. Read unsigned, a timer below zero ends it too.
        return old <= 1 || old > 32768;
    }
    if (w->hit_stop) {
        w->hit_stop--;
        return 0;
    }
    char_move(w);
    add_mvxy_speed(w);
    cal_mvxy_speed(w);
    // On landing, speeds and accelerations are all cleared so that y stays at 0 and this does not
    // run again; the rose then lasts until its animation gives cg_type 255.
    if (w->xyz[1].disp.pos < 0) {
        w->xyz[1].cal = 0;
        char_move_cmja(w);
        w->mvxy.a[0].sp = w->mvxy.a[1].sp = 0;
        w->mvxy.d[0].sp = w->mvxy.d[1].sp = 0;
    }
    return w->cg_type == 255;
}

static void rose_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = ROSE_END;
}

void effect_D5_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        // The first pass aims and shows the rose; it strikes from the next.
        rose_first_pass(ewk);
        w->position_x = w->xyz[0].disp.pos;
        w->position_y = w->xyz[1].disp.pos;
        sort_push_request(w);
        return;
    case 1:
        if (w->dead_f == 1 || Suicide[0]) {
            rose_end(w);
            return;
        }
        if (!sa_stop_check()) {
            if (w->hit_stop < 0) w->hit_stop = (s16)-w->hit_stop;
            if (!frozen() && rose_flight(ewk)) {
                rose_end(w);
                return;
            }
            w->position_x = w->xyz[0].disp.pos;
            w->position_y = w->xyz[1].disp.pos;
            // Hits are requested even while the game is frozen, but not during the stop that
            // sa_stop_check reports.
            if (w->type == 1) hit_push_request(w);
        }
        sort_push_request(w);
        return;
    case ROSE_END: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
