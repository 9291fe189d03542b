// Effect I8: a ball of the ball stage. The thrower tosses it up, catches it,
// throws it at the fighter; it bounces on the ground (splashing in the pond),
// can be parried or guarded back into play, broken by an attack for points,
// or caught again by the thrower while it was never touched.
#include "effi8.h"

#include "CALDIR.h"
#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "PLS02.h"
#include "Pow_Pow.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff02.h"
#include "eff03.h"
#include "effd7.h"
#include "se.h"

// Runs a ball from the taking of its slot to its release. make_ball stores the launch time, flight
// time and aim; ball_setup tosses the ball, and from then on step picks between struck, held,
// flying and the breaking countdown. Thrower and ball talk through the thrower's cmwk: try_catch
// sets entry 7 on a catch, and held waits for entry 6 before it throws. A hit is read from the hf
// bits and handled before hit stop or movement. With type 0 the ball requests no hit checks, and
// refrected bars further catches.
const s16 bbbs_emtall[20] = {84, 76, 68, 58, 76, 64, 92, 60, 56, 52, 58, 68, 68, 84, 68, 64, 58, 88, 58, 76};
const s16 effI8_hit_box[2][4] = {{-9, 17, -6, 12}, {-4, 10, 114, 9}};

// routine_no: [0] state, [1] phase (0 flight, 1 struck, 2 breaking),
// [2] sub-phase (1 held by the thrower). shell_ix: [1] one-frame bounce flag,
// [2] floor y, [3] floor drop per bounce.
enum { STATE = 0, PHASE = 1, HELD = 2 };
enum { BOUNCED = 1, FLOOR = 2, DROP = 3 };
enum { BALL_ID = 188, BALL_STAGE = 21, OTHER_BALL_ID = 137 };
enum { ANIM_TOSS = 117, ANIM_THROWN = 137, ANIM_BOUNCE = 138, ANIM_PARRIED = 139 };

static s32 make_ball(WORK *thrower, s16 launch, const s16 *row) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *o = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &o->wu;
    w->be_flag = 1;
    w->work_id = 2;
    w->id = BALL_ID;
    w->my_mts = 14;
    w->rl_flag = thrower->rl_flag;
    w->target_adrs = thrower->target_adrs;
    o->my_master = thrower;
    o->master_work_id = thrower->work_id;
    o->master_id = thrower->id;
    if (thrower->work_id == 1) o->master_player = ((PLW *)thrower)->player_number;
    // dm_vital carries the colour to ball_setup, which writes it to my_col_code after
    // set_char_base_data.
    w->dm_vital = thrower->my_col_code;
    w->dir_timer = launch;
    w->dir_step = row[1];
    w->dir_old = row[2];
    w->next_x = row[3];
    w->position_z = 28;
    w->xyz[2].disp.pos = 28;
    return 0;
}

void setup_effI8(WORK *wk, const BBBSTable *entry) {
    s16 t = 0;
    const s16 n = entry->kosuu < 0 ? 0 : entry->kosuu > 4 ? 4 : entry->kosuu;
    for (s16 i = 0; i < n; i++) {
        // Delays add up: 30, 20 and 25 launch the balls at 30, 50 and 75.
        t = (s16)(t + entry->bbdat[i][0]);
        make_ball(wk, t, entry->bbdat[i]);  // a refused ball is not thrown; its delay still counts
    }
}

s32 effect_I8_init(WORK *wk, s16 launch, const s16 *row) { return make_ball(wk, launch, row); }

// ---------------------------------------------------------------------------

static WORK *thrower_of(WORK *w) { return ((WORK_Other *)w)->my_master; }
static PLW *human_of(WORK *w) { return (PLW *)w->target_adrs; }
static s16 x_of(const WORK *w) { return w->xyz[0].disp.pos; }
static s16 y_of(const WORK *w) { return w->xyz[1].disp.pos; }
static void set_xy(WORK *w, s16 x, s16 y) {
    // Positions are 16.16 fixed point, so this sets the whole pixel and clears the fraction.
    w->xyz[0].cal = (s32)x * 65536;
    w->xyz[1].cal = (s32)y * 65536;
}

static void ball_setup(WORK_Other *o) {
    WORK *w = &o->wu;
    WORK *t = thrower_of(w);
    w->charset_id = 11;
    w->routine_no[STATE] = 1;
    set_char_base_data(w);
    w->my_col_code = w->dm_vital;
    w->char_table[0] = _plef_char_table;
    ball_init_position_effD7(w, t);
    w->shell_ix[DROP] = 24;
    w->kage_flag = 1;
    w->kage_prio = 71;
    w->type = 1;
    w->disp_flag = 1;
    w->blink_timing = (u8)o->master_id;
    w->shell_ix[BOUNCED] = 0;
    w->shell_ix[FLOOR] = 8;
    cal_speeds_effD7(w, w->dir_timer, x_of(t), (s16)(cal_move_quantity3(t, w->dir_timer) + 128), 5);
    set_char_move_init(w, 0, ANIM_TOSS);
}

// The water map: a set bit is water.
static s32 lands_in_water(const WORK *w) {
    if (Bonus_Game_Flag != BALL_STAGE) return 0;
    const s16 x = x_of(w), y = y_of(w);
    const s16 dx = (s16)(x - 400), dy = (s16)(y + 18);
    if (dx < 0 || dx > 288 || dy < 0 || dy > 16) return 0;
    const s16 row = (s16)(dy >> 1 > 7 ? 7 : dy >> 1);
    // 400 >> 2 is 100, and taking off 4 leaves a multiple of 16, so x 400 is bit 0. For x 500, y
    // -8: dx 100 gives word 1, dy 10 gives row 5, and (125 - 4) & 15 gives bit 9.
    const s16 bit = (s16)(((x >> 2) - 4) & 15);
    return (cbm_table[row][dx >> 6] & (0x8000u >> bit)) != 0;
}

static void hide(WORK *w) {
    w->disp_flag = 0;
    w->type = 0;
    w->routine_no[STATE] = 2;
}

static void land(WORK_Other *o) {
    WORK *w = &o->wu;
    w->xyz[1].cal = (s32)w->shell_ix[FLOOR] * 65536;
    // The next floor lies 20 to 27 lower: after the first landing at 8 it is -19 to -12.
    // lands_in_water accepts y from -18 to -2, so a splash can come on the second landing alone.
    w->shell_ix[FLOOR] = (s16)(w->shell_ix[FLOOR] - w->shell_ix[DROP] + (random_16() & 7) - 3);
    if (!(w->now_koc == 0 && w->char_index == ANIM_BOUNCE)) set_char_move_init(w, 0, ANIM_BOUNCE);
    w->position_x = x_of(w);
    w->position_y = y_of(w);
    if (lands_in_water(w)) effect_03_init(w, 132);
    else Se_Let(w, 343);
    w->mvxy.a[0].sp = w->mvxy.a[0].sp * 80 / 100;
    // The fall turns into a weaker rise: -0x50000 becomes 0x30000, while sideways speed keeps four
    // fifths.
    w->mvxy.a[1].sp = -w->mvxy.a[1].sp * 3 / 5;
    w->shell_ix[BOUNCED] = 1;
    w->hit_stop = 1;
}

static void try_catch(WORK_Other *o) {
    WORK *w = &o->wu;
    WORK *t = thrower_of(w);
    // step clears kage_flag on the pass after a bounce, so from then on this also refuses a ball
    // that has bounced.
    if (!w->kage_flag || o->refrected) return;
    if (t->routine_no[1] != 4 || t->routine_no[2] != 31 || t->cg_type != 40) return;
    if (hit_check_subroutine(w, t, (s16 *)effI8_hit_box[0], (s16 *)effI8_hit_box[1]) == 0) return;
    t->cmwk[7] = 1;
    w->type = 0;
    w->routine_no[HELD] = 1;
}

static void held(WORK_Other *o) {
    WORK *w = &o->wu;
    WORK *t = thrower_of(w);
    w->disp_flag = 0;
    if (t->routine_no[1] != 4) {
        // The thrower was interrupted: the ball drops from its hands.
        w->routine_no[HELD] = 0;
        set_xy(w, x_of(t), (s16)(y_of(t) + 136));
        w->disp_flag = 1;
        w->type = 1;
        w->mvxy.a[0].sp = 0x18000;
        w->mvxy.a[1].sp = 0x20000;
        w->mvxy.d[0].sp = 0;
        w->mvxy.d[1].sp = -0x6800;
        return;
    }
    // The ball stays hidden until the thrower raises this; it is cleared at once so that one
    // request throws one ball.
    if (t->cmwk[6] == 0) return;
    t->cmwk[6] = 0;
    w->routine_no[HELD] = 0;
    set_xy(w, (s16)(x_of(t) + (t->rl_flag == 1 ? 10 : -10)), (s16)(y_of(t) + 136));
    w->type = 1;
    // Lowered at the throw, so a ball dropped by the interruption above does not count here.
    Bonus_Game_Work -= 1;
    w->disp_flag = 1;
    set_char_move_init(w, 0, ANIM_THROWN);
    PLW *h = human_of(w);
    const s16 hx = h->wu.position_x;
    // With the fighter at 500 and next_x 20, the aim is 480 when rl_flag is 1 and 520 otherwise.
    const s16 aim_x = (s16)(h->wu.rl_flag == 1 ? hx - w->next_x : hx + w->next_x);
    const s16 f = h->player_number >= 0 && h->player_number < 20 ? h->player_number : 0;
    cal_speeds_effD7(w, w->dir_step, aim_x, bbbs_emtall[f], w->dir_old);
    add_mvxy_speed(w);
}

static void flying(WORK_Other *o) {
    WORK *w = &o->wu;
    char_move(w);
    add_mvxy_speed(w);
    cal_mvxy_speed(w);
    // As the bouncing balls do, a ball leaves the screen only where it
    // lands: one thrown high comes back down and bounces (and sounds) first.
    if (y_of(w) < w->shell_ix[FLOOR]) {
        land(o);
        if (screen_range_check_effD7(w)) return hide(w);
    }
    try_catch(o);
}

static void turn(WORK *w) { w->rl_flag = (s8)(w->rl_flag ^ 1); }

// Resolves a hit by the first matching test, so a player value of 0x81 takes the 0x33 branch
// although it is above 64. With no player bits, an effect hit from a striker with OTHER_BALL_ID
// deflects the ball; what is left breaks it.
static void struck(WORK_Other *o) {
    WORK *w = &o->wu;
    const u8 pb = w->hf.hit.player;
    const u8 eb = w->hf.hit.effect;
    const WORK *striker = w->dmg_adrs;
    if (pb & 0x33) {
        w->routine_no[PHASE] = 0;
        w->mvxy.d[1].sp = -0x6000;
        // Bits 0x30 send the ball back at a third of its speed with a small rise; the low bits
        // alone halve its sideways speed and let it drop.
        if (pb & 0x30) {
            w->mvxy.a[1].sp = 0x10000;
            w->mvxy.a[0].sp = -w->mvxy.a[0].sp / 3;
        } else {
            w->mvxy.a[1].sp = 0;
            turn(w);
            w->mvxy.a[0].sp /= 2;
        }
    } else if (pb >= 64) {
        w->routine_no[PHASE] = 0;
        w->mvxy.d[1].sp = -0x5000;
        w->hit_stop = 4;
        turn(w);
        w->mvxy.a[0].sp = 0x30000;
        w->mvxy.a[1].sp = 0x44000;
        Bonus_Game_result += 1;
        Additinal_Score_DM(w->target_adrs, pb >= 128 ? 8 : 6);
        set_char_move_init(w, 0, ANIM_PARRIED);
    } else if (pb != 0) {
        // Nothing but the closing step.
    } else if (eb != 0 && striker != nullptr && striker->id == OTHER_BALL_ID) {
        Se_Let(w, 343);
        w->routine_no[PHASE] = 0;
        turn(w);
        w->mvxy.a[0].sp = w->mvxy.a[0].sp * 3 / 4;
        w->hit_stop = 2;
    } else {
        if (striker == nullptr || striker->work_id != 1) Se_Let(w, 267);
        w->disp_flag = 2;
        w->routine_no[PHASE] = 2;
        w->type = 0;
        w->kage_flag = 0;
        turn(w);
        w->dir_timer = 8;
        w->hit_stop = 2;
        Additinal_Score_DM(w->target_adrs, 6);
        Bonus_Game_ex_result += 1;
    }
    // Set for each outcome above, so try_catch refuses the ball from here on.
    o->refrected = 1;
    w->hit_work_id = 0;
    w->dmg_work_id = 0;
    // Left set, this would send the next step straight back into struck.
    w->hf.hit_flag = 0;
}

static void step(WORK_Other *o) {
    WORK *w = &o->wu;
    if (w->shell_ix[BOUNCED]) {
        w->shell_ix[BOUNCED] = 0;
        w->kage_flag = 0;
    }
    // Comes before the hit stop test, so a hit is taken even while the ball is frozen.
    if (w->hf.hit_flag != 0 || w->routine_no[PHASE] == 1) return struck(o);
    if (w->routine_no[PHASE] == 0) {
        if (w->hit_stop > 0) {
            w->hit_stop -= 1;
            return;
        }
        if (w->routine_no[HELD] == 1) return held(o);
        return flying(o);
    }
    if (w->routine_no[PHASE] == 2) {
        s16 before = w->dir_timer;
        w->dir_timer -= 1;
        // Tests the value before the decrement: from 8, the ball is hidden on the eighth pass.
        if (before <= 1) {
            w->disp_flag = 0;
            w->routine_no[STATE] = 2;
        }
    }
}

void effect_I8_move(WORK_Other *o) {
    WORK *w = &o->wu;
    switch (w->routine_no[STATE]) {
    case 0: ball_setup(o); break;
    case 1:
        if (w->dead_f == 1 || Suicide[0]) {
            hide(w);
            break;
        }
        // Breaks out before the positions and the hit request, unlike the pause below, which still
        // reaches both.
        if (sa_stop_check()) break;
        // step counts down positive values only, so a negative stop is turned over first: -4
        // becomes 4.
        if (w->hit_stop < 0) w->hit_stop = (s16)-w->hit_stop;
        if (!(EXE_flag || Game_pause)) step(o);
        w->position_x = x_of(w);
        w->position_y = y_of(w);
        if (w->type != 0) hit_push_request(w);
        break;
    case 2: w->routine_no[STATE] = 3; break;
    default: push_effect_work(w); return;
    }
    sort_push_request(w);
}
