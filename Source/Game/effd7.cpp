// Effect D7: fighter 12's ball. It comes in from beyond the screen's edge,
// bounces toward its owner, lower each time, and leaves the screen; the
// owner can strike it at the opponent. It strikes like an attack, and
// bounces off fighters and other balls.
#include "effd7.h"

#include "CALDIR.h"
#include "CHARID.h"
#include "CHARSET.h"
#include "Game.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff03.h"
#include "effi8.h"
#include "se.h"

// Flies a ball that enters from the side toward a point above its owner and then bounces lower
// until it leaves the screen. effect_D7_init fills the slot, the first pass of effect_D7_move
// places and aims the ball, and ball_flight runs on each unfrozen frame after that. There a
// pending hit comes first, then the vanishing countdown, the owner's hold, hit stop and last the
// movement. When owner_strike finds the owner's box on the ball, held_by_owner hides it until it
// is sent at the opponent or dropped. The ball keeps its own values between frames in shell_ix.
const s16 effD7_hit_box[2][4] = {{-9, 17, -6, 12}, {-4, 10, 114, 9}};

enum { BALL_ID = 137, BALL_END = 2 };
// shell_ix words of the ball.
enum { OWNER_SUCCESS = 0, BOUNCED = 1, FLOOR = 2, FLOOR_DROP = 3 };

static s32 frozen(void) { return EXE_flag || Game_pause; }
static s16 px(const WORK *w, s32 axis) { return w->xyz[axis].disp.pos; }
// Writes the whole 16.16 value, so any fraction left from the flight is cleared.
static void set_px(WORK *w, s32 axis, s16 v) { w->xyz[axis].cal = (s32)v * 65536; }

s32 my_ball_live_check(PLW *wk) {
    s32 seen = 0;
    // Only the first two balls on the list are looked at, whoever owns them, and a ball that is
    // ending still counts.
    for (s16 ix = head_ix[3]; ix != -1 && seen < 2; ix = EFFECT_SLOT(ix)->behind) {
        WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
        if (ewk->wu.id != BALL_ID) continue;
        seen++;
        if (ewk->my_master == &wk->wu) return 1;
    }
    return 0;
}

s32 effect_D7_init(PLW *wk) {
    if (my_ball_live_check(wk)) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    const WORK *pl = &wk->wu;
    w->be_flag = 1;
    w->work_id = 2;
    w->id = BALL_ID;
    w->rl_flag = pl->rl_flag;
    w->dm_vital = pl->my_col_code;
    w->my_mts = 14;
    eff_take_master(ewk, &wk->wu);
    // Remembered so that owner_strike can refuse once the owner's tk_success has changed.
    w->shell_ix[OWNER_SUCCESS] = wk->tk_success;
    w->shell_ix[BOUNCED] = 0;
    w->shell_ix[FLOOR] = 8;
    w->shell_ix[FLOOR_DROP] = 16;
    w->target_adrs = pl->target_adrs;
    w->position_z = 28;
    return 0;
}

void ball_init_position_effD7(WORK *ball, const WORK *owner) {
    s16 centre = get_center_position();
    s16 ox = px(owner, 0);
    s32 left = ox < centre || (ox == centre && owner->rl_flag == 0);
    set_px(ball, 0, (s16)(left ? centre - 288 : centre + 288));
    set_px(ball, 1, 128);
}

void cal_speeds_effD7(WORK *ball, s16 time, s16 x, s16 y, s16 y_speed) {
    ball->mvxy.a[0].sp = 0;
    ball->mvxy.a[1].sp = y_speed * 65536;
    cal_delta_speed(ball, time, x, y, 0, 1);
    if (!ball->rl_flag) {
        ball->mvxy.a[0].sp = -ball->mvxy.a[0].sp;
        ball->mvxy.d[0].sp = -ball->mvxy.d[0].sp;
    }
}

s32 screen_range_check_effD7(const WORK *ball) {
    s16 centre = get_center_position();
    s32 lo = centre - 288, hi = centre + 288;
    // Near the left end the range keeps its width of 576 but stops following the camera: centre
    // 200 gives 0 to 576, not -88 to 488.
    if (centre < 288) lo = 0, hi = 576;
    s16 x = px(ball, 0);
    return x < lo || x > hi || px(ball, 1) < -40;
}

void cal_speeds_to_me(WORK *ball, const WORK *owner) {
    cal_speeds_effD7(ball, 20, px(owner, 0), (s16)(px(owner, 1) + 157), 6);
}

void cal_speeds_to_em(WORK *ball, const WORK *em) {
    s16 x = px(ball, 0), ex = px(em, 0);
    // Facing right at x 100 with the opponent at 120, the gap of 20 is under 32 and the target
    // becomes 152.
    s16 target = ex;
    // An opponent close ahead is aimed past, so the ball does not drop short.
    if (ball->rl_flag ? ex - x < 32 : x - ex < 32) target = (s16)(ex + (ball->rl_flag ? 32 : -32));
    cal_speeds_effD7(ball, 40, target, 48, 4);
}

// The splash a landing makes: 2 on the stage with water, 1 in the ball
// stage's water, else none.
static s32 splash_kind(const WORK *w) {
    if (bg_w.stage == 10) return 2;
    if (!Bonus_Game_Flag || Bonus_Type != 21) return 0;
    s32 x = px(w, 0), y = px(w, 1);
    if (x - 400 < 0 || x - 400 > 288 || y + 18 < 0 || y + 18 > 16) return 0;
    // Each table bit covers 4 px by 2 px and each word 64 px: x 480, y -10 reads row 4, word 1,
    // mask 0x0800. A y of -2 would give row 8, hence the clamp.
    s32 row = (y + 18) >> 1;
    if (row > 7) row = 7;
    s32 bit = ((x >> 2) - 4) & 15;
    return (cbm_table[row][(x - 400) >> 6] & (0x8000 >> bit)) ? 1 : 0;
}

static void ball_end(WORK *w) {
    w->disp_flag = 0;
    w->type = 0;
    w->routine_no[0] = BALL_END;
}

// A bounce on the floor; 1 when the ball has left the screen.
static s32 ball_bounce(WORK *w) {
    set_px(w, 1, w->shell_ix[FLOOR]);
    // The floor sinks by 16 to 19 px a bounce, so the ball lands at 8, then -8 to -11, then -24 to
    // -30. The fourth landing, at -40 to -49, ends it if it is below -40.
    w->shell_ix[FLOOR] = (s16)(w->shell_ix[FLOOR] - w->shell_ix[FLOOR_DROP] - (random_16() & 3));
    set_char_move_init(w, 0, 119);
    w->position_x = px(w, 0);
    w->position_y = px(w, 1);
    s32 splash = splash_kind(w);
    if (splash) {
        effect_03_init(w, splash == 1 ? 132 : 133);
    } else {
        Se_Let(w, 343);
    }
    w->mvxy.a[0].sp = w->mvxy.a[0].sp * 80 / 100;
    w->mvxy.a[1].sp = -w->mvxy.a[1].sp / 2;
    // The shadow is cleared by the next ball_flight call, so the owner can still strike the ball
    // on the frame of its first bounce.
    w->shell_ix[BOUNCED] = 1;
    w->hit_stop = 1;
    return screen_range_check_effD7(w);
}

// The owner's striking frame meets the ball while it has not bounced yet.
static void owner_strike(WORK *w, PLW *owner) {
    const WORK *o = &owner->wu;
    // kage_flag doubles as the mark of a ball that has not bounced yet. The owner must also be in
    // routine 4, 30 with cg_type 40.
    if (!w->kage_flag || o->routine_no[1] != 4 || o->routine_no[2] != 30 || o->cg_type != 40) return;
    if (owner->tk_success != w->shell_ix[OWNER_SUCCESS]) return;
    s16 ball_box[4], owner_box[4];
    for (s32 i = 0; i < 4; i++) ball_box[i] = effD7_hit_box[0][i], owner_box[i] = effD7_hit_box[1][i];
    if (hit_check_subroutine(w, &owner->wu, ball_box, owner_box) == 0) return;
    owner->wu.cmwk[7] = 1;
    // Type 0 keeps effect_D7_move from requesting hits while the ball is held.
    w->type = 0;
    w->routine_no[2] = 1;
}

static void held_by_owner(WORK *w, PLW *owner) {
    const WORK *o = &owner->wu;
    w->disp_flag = 0;
    // The owner left the move before sending the ball, so it reappears above the owner and falls
    // with a small fixed speed along its facing.
    if (o->routine_no[1] != 4) {
        w->routine_no[2] = 0;
        set_px(w, 0, px(o, 0));
        set_px(w, 1, (s16)(px(o, 1) + 136));
        w->disp_flag = 1;
        w->type = 1;
        w->mvxy.a[0].sp = 0x18000;
        w->mvxy.a[1].sp = 0x20000;
        w->mvxy.d[0].sp = 0;
        w->mvxy.d[1].sp = -0x6800;
        return;
    }
    // Until the owner's cmwk[6] is set the ball stays hidden and does not move.
    if (!o->cmwk[6]) return;
    w->routine_no[2] = 0;
    set_px(w, 0, (s16)(px(o, 0) + (o->rl_flag ? 10 : -10)));
    set_px(w, 1, (s16)(px(o, 1) + 136));
    w->disp_flag = 1;
    w->type = 1;
    set_char_move_init(w, 0, 118);
    cal_speeds_to_em(w, w->target_adrs);
    // The aim counts this frame as the first of the flight.
    add_mvxy_speed(w);
    cal_mvxy_speed(w);
}

static void ball_struck(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    u8 result = w->hf.hit.player;
    if (result == 0) {
        // Meeting another ball turns this one round at three quarters of its speed; any other
        // strike makes it vanish over 8 frames.
        if (w->hf.hit.effect && w->hit_adrs != nullptr && w->hit_adrs->id == BALL_ID) {
            Se_Let(w, 343);
            w->routine_no[1] = 0;
            w->rl_flag = (s8)(w->rl_flag ^ 1);
            w->mvxy.a[0].sp = w->mvxy.a[0].sp * 3 / 4;
        } else {
            if (w->dmg_work_id != 1) Se_Let(w, 267);
            w->disp_flag = 2;
            w->routine_no[1] = 2;
            w->type = 0;
            w->kage_flag = 0;
            w->rl_flag = (s8)(w->rl_flag ^ 1);
            w->dir_timer = 8;
        }
        w->hit_stop = 2;
    } else if (result == 16 || result == 32) {
        w->routine_no[1] = 0;
        w->mvxy.a[1].sp = 0x10000;
        w->mvxy.d[1].sp = -0x6000;
        // The speed changes sign and the facing is kept, so the ball drifts backward at a third of
        // its speed. The branches below turn the facing instead.
        w->mvxy.a[0].sp = -w->mvxy.a[0].sp / 3;
    } else if (result == 1 || result == 2) {
        w->routine_no[1] = 0;
        w->mvxy.a[1].sp = 0;
        w->mvxy.d[1].sp = -0x6000;
        w->rl_flag = (s8)(w->rl_flag ^ 1);
        w->mvxy.a[0].sp /= 2;
    } else if (result >= 64) {
        w->mvxy.d[1].sp = -0x5000;
        w->routine_no[1] = 0;
        w->rl_flag = (s8)(w->rl_flag ^ 1);
        w->mvxy.a[0].sp = 3 * 65536;
        w->mvxy.a[1].sp = 0x44000;
        w->hit_stop = 4;
    }
    ewk->refrected = 1;
    w->hit_work_id = 0;
    w->hf.hit_flag = 0;
}

// One frame of the ball; 1 when it has ended.
static s32 ball_flight(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *owner = (PLW *)ewk->my_master;
    if (w->shell_ix[BOUNCED]) {
        w->shell_ix[BOUNCED] = 0;
        w->kage_flag = 0;
    }
    if (w->hf.hit_flag || w->routine_no[1] == 1) {
        ball_struck(ewk);
        return 0;
    }
    if (w->routine_no[1] == 2) {
        // Set to 8, the timer ends the ball on the eighth call; read unsigned, a timer below zero
        // ends it as well.
        u16 old = (u16)w->dir_timer--;
        return old <= 1 || old > 32768;
    }
    if (w->routine_no[2] == 1) {
        held_by_owner(w, owner);
        return 0;
    }
    if (w->hit_stop) {
        w->hit_stop--;
        return 0;
    }
    char_move(w);
    add_mvxy_speed(w);
    cal_mvxy_speed(w);
    if (px(w, 1) < w->shell_ix[FLOOR] && ball_bounce(w)) return 1;
    owner_strike(w, owner);
    return w->cg_type == 255;
}

static void ball_first_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *owner = ewk->my_master;
    w->charset_id = 11;
    set_char_base_data(w);
    w->my_col_code = w->dm_vital;
    w->char_table[0] = _plef_char_table;
    ball_init_position_effD7(w, owner);
    w->type = 1;
    w->blink_timing = (u8)ewk->master_id;
    w->disp_flag = 1;
    w->kage_flag = 1;
    w->kage_hx = 0;
    w->kage_hy = 0;
    w->kage_prio = 71;
    w->kage_char = 0;
    // Needs the place set by ball_init_position_effD7, since the speeds are worked out from where
    // the ball is.
    cal_speeds_to_me(w, owner);
    set_char_move_init(w, 0, 117);
    w->routine_no[0] = 1;
}

void effect_D7_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        ball_first_pass(ewk);
        w->position_x = px(w, 0);
        w->position_y = px(w, 1);
        sort_push_request(w);
        return;
    case 1:
        if (w->dead_f == 1 || Suicide[0]) {
            ball_end(w);
            return;
        }
        if (!sa_stop_check()) {
            // ball_flight takes 1 off any nonzero hit stop, so a negative one would move away from
            // zero and hold the ball.
            if (w->hit_stop < 0) w->hit_stop = (s16)-w->hit_stop;
            if (!frozen() && ball_flight(ewk)) {
                ball_end(w);
                return;
            }
            w->position_x = px(w, 0);
            w->position_y = px(w, 1);
            if (w->type == 1) hit_push_request(w);
        }
        sort_push_request(w);
        return;
    case BALL_END: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
