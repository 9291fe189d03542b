// Effect 13: every shot a fighter fires. A shot is a small fighter-like
// object of the projectile set: one row of tama_data gives its animations,
// strength, placement and the kind routine that runs it.
#include "eff13.h"

#include "CALDIR.h"
#include "CHARID.h"
#include "CHARSET.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff96.h"
#include "effi9.h"

// Takes a shot from creation to release, with routine_no[0] as the life step. effect_13_init
// claims a pool slot and copies the creator's state, first_pass loads the tama_data row and places
// the shot, and flight_pass then runs the row's kind routine before asking for drawing and hit
// checks. Within flight, routine_no[1] is 0 while flying, 1 when struck and 2 while finishing, and
// an animation code of 255 in cg_type ends the finish. Many kinds share common_flight and
// common_struck, tuned by constant flags; the orbiting stone has steps of its own.
const s16 tcct[36] = {
    8192, 8192, 8192, 8208, 8192, 8192, 8192, 8208, 8192, 8208, 8192, 8196,
    8212, 8196, 8212, 8196, 8212, 8196, 8212, 8196, 8212, 8196, 8212, 8196,
    8212, 8196, 8212, 8192, 8196, 8212, 8198, 8214, 8196, 8212, 8196, 8212,
};
// Indexed by a row's kage_index. Index 0 means no shadow, and first_pass reads just the last
// column, as kage_char; the 71 it uses for the priority is written out there.
const s16 kage_tbl[6][4] = {
    {0, 0, 71, 0}, {0, 0, 71, 3}, {0, 0, 71, 4}, {0, 0, 71, 9}, {0, 0, 71, 1}, {0, 0, 71, 0},
};
// Power lost by a kind 7 shot when a fighter strikes it, indexed by half of dm_kind_of_waza: kinds
// 0 and 1 cost 96, 2 and 3 cost 240, 4 to 7 cost 384.
const s16 kotp_07_dm_vital[4] = {96, 240, 384, 384};

#define EVERY_FIGHTER(x, y) {{x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, \
                             {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}}
const s16 X_F_L_A_T_pos_hos[1][20][2] = {EVERY_FIGHTER(0, -16)};
const s16 enemy_pos_hos[1][20][2] = {EVERY_FIGHTER(32, 0)};
#undef EVERY_FIGHTER
const s16 homing_empos_hos[1][20][2] = {{
    {12, 76}, {0, 72}, {6, 66}, {2, 52}, {2, 74}, {2, 66}, {4, 82}, {6, 60}, {6, 58}, {6, 48},
    {2, 52}, {6, 66}, {6, 66}, {12, 76}, {6, 66}, {6, 66}, {6, 66}, {12, 76}, {2, 66}, {6, 66},
}};

// Whole pixels of a 16.16 coordinate. Writing them leaves the fraction in cal alone, which is why
// code that sets an absolute position clears cal first.
#define X(w) ((w)->xyz[0].disp.pos)
#define Y(w) ((w)->xyz[1].disp.pos)

// A type past the table falls back to row 0, so the result is never null and callers use it
// unchecked.
static const TAMA *row_of(const WORK *w) { return &tama_data[w->type < TAMA_ROWS ? w->type : 0]; }

// The fighter a shot belongs to: its owner, or the fighter an owning effect
// fired for.
static PLW *owner_of(WORK_Other *ewk) {
    // reflect changes master_id but not my_master. A reflected shot fired by a fighter therefore
    // still gives that fighter here, while one fired by an effect gives the other side.
    WORK *m = ewk->my_master;
    if (m != nullptr && m->work_id == 1) return (PLW *)m;
    return &plw[ewk->master_id & 1];
}
static WORK *opponent_of(WORK_Other *ewk) { return owner_of(ewk)->wu.target_adrs; }
static s16 fighter_number(const WORK *w) {
    // The result indexes the 20-entry aim tables, so a work that is not a fighter, or a number
    // outside 0 to 19, becomes 0.
    s16 n = w->work_id == 1 ? ((const PLW *)w)->player_number : 0;
    return n >= 0 && n < 20 ? n : 0;
}

// ---- Range tests ----------------------------------------------------------

s32 screen_x_range_check(WORK *wk) {
    s32 c = get_center_position();
    // Exactly 256 pixels away still counts as inside: with the centre at 512, x from 256 to 768 is
    // in range.
    return X(wk) < c - 256 || X(wk) > c + 256;
}
s32 screen_range_check(WORK *wk) {
    // There is no lower limit here; kinds that can reach the ground test for it themselves.
    return screen_x_range_check(wk) || Y(wk) > get_height_position() + 288;
}
s32 tama15_screen_check(WORK *wk) {
    s32 c = get_center_position(), h = get_height_position();
    // A wider box than the other tests, and the only one with a lower edge, 288 pixels below the
    // height position.
    return X(wk) < c - 512 || X(wk) > c + 512 || Y(wk) < h - 288 || Y(wk) > h + 512;
}

// ---- Small shapes -------------------------------------------------------------

static void still(WORK *w) {
    // Clears speeds and accelerations together; with an acceleration left in, the next
    // cal_mvxy_speed would set the shot moving again.
    w->mvxy.a[0].sp = w->mvxy.a[1].sp = 0;
    w->mvxy.d[0].sp = w->mvxy.d[1].sp = 0;
}
static void vanish(WORK *w) {
    w->disp_flag = 0;
    // Only marks the shot. effect_13_move does the release on later calls, so the rest of the
    // current pass still runs on this work and it must stay valid.
    w->routine_no[0] = 2;
}
// Starting an animation gives a work the attack class of the animation's
// kind of move; a shot keeps the class of its row, whatever it plays.
static void start_anim(WORK *w, s16 anim) {
    set_char_move_init(w, 0, anim);
    w->at_koa = row_of(w)->koa;
}
static void finish_with(WORK *w, s16 anim, s16 how) {
    start_anim(w, anim);
    w->routine_no[1] = 2;
    // routine_no[2] is read by finishing: 0 keeps the shot moving while the end animation plays, 1
    // holds it in place.
    w->routine_no[2] = how;
}
static s32 plain_hit_stop(WORK *w) {
    // A stop of 3 holds the shot for three whole passes (3, 2, 1) and it moves again on the
    // fourth. Negative values never get here, because flight_pass turns them positive first.
    if (w->hit_stop == 0) return 0;
    w->hit_stop -= 1;
    return 1;
}
static void move_on(WORK *w) {
    add_mvxy_speed(w);
    cal_mvxy_speed(w);
}
// The end animation by the result the hit resolution left.
static s16 end_anim(const WORK *w) {
    const TAMA *t = row_of(w);
    // Result 0 gives erex, 1 to 15 erht, and 16 or more erdf. Callers choose the animation before
    // hit_done clears the hit flag.
    if (w->hf.hit.player == 0) return t->erex;
    return w->hf.hit.player < 16 ? t->erht : t->erdf;
}
static void ends_here(WORK *w, s16 anim) {
    finish_with(w, anim, 1);
    w->kage_flag = 0;
    w->hit_stop = 0;
}
static void reflect(WORK_Other *ewk) {
    // The request is used up here, so one reflection flips side and facing once. The speeds are
    // not negated: horizontal speed is kept relative to rl_flag, so the new facing alone turns the
    // shot round.
    if (!ewk->dm_refrect) return;
    ewk->dm_refrect = 0;
    ewk->master_id = (s16)(1 - ewk->master_id);
    ewk->wu.rl_flag = (s8)(1 - ewk->wu.rl_flag);
}
static void hit_done(WORK *w) {
    w->hf.hit_flag = 0;
    w->hit_quake = 0;
}

// The shake offset, display position and sprite request; inlined into the
// flight pass, which runs it for every shot every frame.
[[gnu::always_inline]] static inline void shot_display(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->hit_quake < 0) w->hit_quake = 0;
    if (w->hit_quake == 0) {
        w->next_x = 0;
    } else {
        // Counted down before the lookup, so a quake of 5 reads entry 4 and the last frame reads
        // entry 0. Entries past 63 are clamped to the end of the table.
        w->hit_quake -= 1;
        s16 off = quake_table[w->hit_quake > 63 ? 63 : w->hit_quake];
        // The shake goes only into the drawn position. xyz stays untouched, so range tests and
        // aiming don't see it.
        w->next_x = w->rl_flag == 1 ? (s16)-off : off;
    }
    w->position_x = (s16)(w->next_x + X(w));
    w->position_y = Y(w);
    sort_push_request(w);
}

void tama_display(WORK_Other *ewk) { shot_display(ewk); }

// ---- Common flight, struck and finishing steps ------------------------------------

#define HS_PLAIN 0
// The final frame of the stop already moves the shot, through add_mvxy_speed_exp with 2 in place
// of the plain add.
#define HS_CATCH_UP 1
// The final frame of the stop moves the shot too, but with the ordinary add.
#define HS_NO_CATCH_UP 2
// One constant set per kind that uses common_flight. A new flag must be added to each initialiser
// in order, since they are positional.
typedef struct FLIGHT {
    u8 hit_stop;     // HS_*
    u8 anim_end;     // the flight animation's end ends the shot
    u8 x_range_only; // the range test is horizontal only
    u8 quarter;      // speeds quartered when life or range runs out
    u8 marker10;     // kind 12's added motion row
    u8 homing;       // kind 6's steering
    u8 push_on;      // kind 16's 3.5 pixels a frame
} FLIGHT;

static void steer_homing(WORK_Other *ewk);

// Inlined into each kind, whose constant flight flags then fold away.
[[gnu::always_inline]] static inline void common_flight(WORK_Other *ewk, const FLIGHT *f) {
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    s32 halved = 0;
    // Returning here holds everything below, including the life timer and the homing counters, so
    // a hit stop does not shorten a shot's life.
    if (f->hit_stop == HS_PLAIN) {
        if (plain_hit_stop(w)) return;
    } else if (w->hit_stop > 1) {
        w->hit_stop -= 1;
        return;
    } else if (w->hit_stop == 1) {
        w->hit_stop = 0;
        halved = f->hit_stop == HS_CATCH_UP;
    }
    // Steering comes before the move because it rewrites the speeds that this same frame applies.
    if (f->homing) steer_homing(ewk);
    if (halved) {
        add_mvxy_speed_exp(w, 2);
    } else {
        add_mvxy_speed(w);
    }
    if (f->push_on) w->xyz[0].cal += w->rl_flag ? 0x38000 : -0x38000;
    cal_mvxy_speed(w);
    char_move(w);
    // The marker is cleared so that the row is added once, not on each frame the animation cell
    // lasts. The early return also skips the life and range tests for this frame.
    if (f->marker10 && w->cg_type == 10) {
        add_to_mvxy_data(w, t->data01);
        w->cg_type = 0;
        return;
    }
    if (f->anim_end && w->cg_type == 255) {
        finish_with(w, t->ernm, 0);
        return;
    }
    // Ground contact is measured at the height plus the animation's own offset. With an offset of
    // 20, a shot at -22 gives -2 and lands, and with the same offset in the end animation it is
    // put back to -20, where the sum is 0.
    if (Y(w) + w->cg_jphos < 1) {
        still(w);
        finish_with(w, t->erex, 1);
        // Comes after finish_with, so the offset read is the one in force once the end animation
        // has started.
        w->xyz[1].disp.pos = (s16)-w->cg_jphos;
    }
    w->dir_timer -= 1;
    s32 out = f->x_range_only ? screen_x_range_check(w) : screen_range_check(w);
    // The timer may reach 0 and still fly: a life of 2 survives two passes and ends on the third.
    if (w->dir_timer >= 0 && !out) return;
    if (f->quarter) {
        // The finish below uses mode 0, so the shot drifts on at a quarter of its speed while the
        // animation plays.
        w->mvxy.a[0].sp /= 4;
        w->mvxy.a[1].sp /= 4;
    }
    finish_with(w, t->ernm, 0);
}

static void common_struck(WORK_Other *ewk, s32 reflects) {
    WORK *w = &ewk->wu;
    w->vital_new -= w->dm_vital;
    w->dm_vital = 0;
    s16 anim = end_anim(w);
    // The shot flies on only with at least 256 left. From 600, a loss of 300 leaves 300 and it
    // survives; a loss of 400 leaves 200 and it ends.
    if (w->vital_new > 255) {
        w->routine_no[1] = 0;
        // A surviving shot keeps its flight animation, so the impact is handed to effect 96. It is
        // created before reflect flips the side and facing.
        effect_96_init(ewk, anim, w->disp_flag, w->hit_stop);
        if (reflects) reflect(ewk);
    } else {
        ends_here(w, anim);
    }
    hit_done(w);
}

// Finishing: 0 moves on, 1 stands still, anything else holds the animation too.
static void finishing(WORK *w) {
    if (w->routine_no[2] == 0) move_on(w);
    // cg_type changes only as the animation advances, so a mode other than 0 or 1 keeps the shot
    // waiting rather than reaching its 255.
    if (w->routine_no[2] == 0 || w->routine_no[2] == 1) char_move(w);
    if (w->cg_type == 255) vanish(w);
}
static void animate_to_end(WORK *w) {
    char_move(w);
    if (w->cg_type == 255) vanish(w);
}

// A shot that struck something (hf) takes the struck step at once.
static s16 phase_of(WORK *w) {
    // A set hit flag overrides even the finishing step. Step 1 with the flag clear means something
    // else put the shot there, which kind 7 uses to tell being struck from striking.
    if (w->hf.hit_flag != 0) w->routine_no[1] = 1;
    return w->routine_no[1];
}

[[gnu::always_inline]] static inline void run_common(WORK_Other *ewk, const FLIGHT *f, s32 reflects) {
    WORK *w = &ewk->wu;
    switch (phase_of(w)) {
    case 0: common_flight(ewk, f); break;
    case 1: common_struck(ewk, reflects); break;
    default: finishing(w); break;
    }
}

// ---- The kinds --------------------------------------------------------------------

static const FLIGHT kotp_00000_flight = {HS_CATCH_UP, 1, 0, 1, 0, 0, 0};
// Inlined into the flight pass too, which runs it straight for the common
// kind-0 shots (most of a full pool) without the table call.
[[gnu::always_inline]] static inline void straight_shot(WORK_Other *ewk) {
    const FLIGHT &f = kotp_00000_flight;
    run_common(ewk, &f, 1);
}
static void kotp_00000(WORK_Other *ewk) { straight_shot(ewk); }

static void kotp_01000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (phase_of(w)) {
    case 0:
        if (plain_hit_stop(w)) return;
        // This kind has no movement of its own, and leaving the range removes it at once with no
        // end animation.
        char_move(w);
        if (w->cg_type == 255) {
            finish_with(w, row_of(w)->ernm, 0);
            return;
        }
        if (screen_range_check(w)) vanish(w);
        return;
    case 1:
        // Power is not counted here: one hit ends the shot, whatever its result.
        finish_with(w, end_anim(w), 0);
        hit_done(w);
        return;
    default: animate_to_end(w); return;
    }
}

// ---- Kind 2: the orbiting stone ----------------------------------------------------

void set_felsk_init_pos(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *own = owner_of(ewk);
    s16 c = get_center_position();
    w->xyz[0].cal = 0;
    w->xyz[1].cal = 0;
    // Starts 320 pixels from the centre, behind the owner's facing and 64 past the horizontal
    // range limit: with the centre at 512, x is 192 for an owner facing right and 832 otherwise.
    // For this kind, direction holds a height, not a heading.
    w->xyz[0].disp.pos = (s16)(own->wu.rl_flag ? c - 320 : c + 320);
    w->xyz[1].disp.pos = w->direction;
}

void set_felsk_my_home(WORK_Other *ewk, s16 *x, s16 *y) {
    WORK *w = &ewk->wu;
    const WORK *own = &owner_of(ewk)->wu;
    // Two sets of offsets from the owner, chosen by pat_status above 31. Neither is mirrored by
    // facing.
    if (own->pat_status > 31) {
        *x = (s16)(X(own) + w->scr_mv_x);
        *y = (s16)(Y(own) + w->scr_mv_y);
    } else {
        *x = (s16)(X(own) + w->old_pos[0]);
        *y = (s16)(Y(own) + w->old_pos[1]);
    }
}

// Speeds that bring the stone to the centre of the owner's first attack box
// in `time` frames.
void make_speed_xy_att(WORK_Other *ewk, s16 time) {
    WORK *own = &owner_of(ewk)->wu;
    s16 tx, ty;
    get_target_att_position(own, &tx, &ty);
    if (Y(own) <= 0) {
        cal_all_speed_data(&ewk->wu, time, tx, ty, 0, 2);
    } else {
        cal_all_speed_data(&ewk->wu, time, tx, ty, 2, 0);
    }
}

// The stone's flight off the screen when the super art is over.
void make_speed_xy_back(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    s16 c = get_center_position();
    w->dmcal_m = X(w);
    w->dmcal_d = Y(w);
    // Set before cal_initial_speed, as at the other calls here, so that the starting speed is
    // worked out with this pull in place. The value is -0.4375 pixels per frame each frame.
    w->mvxy.d[1].sp = -0x7000;
    w->dir_timer = t->data01;
    cal_initial_speed(w, t->data01, (s16)(owner_of(ewk)->wu.rl_flag ? c - 320 : c + 320), w->direction);
    // Leaves stone_flight for good unless a hit intervenes: kotp_02000 now just moves the stone
    // until dir_timer runs out, then removes it.
    w->routine_no[1] = 2;
}

s32 check_felsk_attack(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    WORK *own = &owner_of(ewk)->wu;
    // Returns 1 when it has started a strike, and the caller must then return at once because the
    // sub-step, timer and speeds have been replaced. It is asked only while approaching or
    // waiting, so a strike or return under way is never restarted.
    if (own->cg_ja.atix == 0) return 0;
    const TAMA *t = row_of(w);
    w->att_hit_ok = 1;
    w->routine_no[2] = 3;
    w->rl_flag = own->rl_flag;
    w->dir_timer = t->life_time;
    grade_add_att_renew(w);
    make_speed_xy_att(ewk, t->life_time);
    return 1;
}

static void stone_to_home(WORK_Other *ewk, s16 time, s32 at_rest) {
    s16 hx, hy;
    set_felsk_my_home(ewk, &hx, &hy);
    // The rest form works out speeds and accelerations through cal_all_speed_data; the other keeps
    // the acceleration its caller has just set.
    if (at_rest) {
        cal_all_speed_data(&ewk->wu, time, hx, hy, 2, 2);
    } else {
        cal_initial_speed(&ewk->wu, time, hx, hy);
    }
}

static void stone_move(WORK *w) {
    // Speeds are computed toward absolute points, so facing must not mirror them;
    // check_felsk_attack may change rl_flag at any approach.
    add_mvxy_speed_no_use_rl(w);
    cal_mvxy_speed(w);
}

static void stone_flight(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    PLW *own = owner_of(ewk);
    if (plain_hit_stop(w)) return;
    char_move(w);
    // Sub-steps: 0 launches, 1 approaches, 2 waits by the owner, 3 strikes, 4 returns, and 5
    // starts the return after a hit. Several row fields serve as frame counts here: data00 for the
    // approach, life_time for the strike, hos_x for the usual return and hos_y for the return
    // after a hit.
    switch (w->routine_no[2]) {
    case 0:
        w->disp_flag = 1;
        w->routine_no[2] = 1;
        w->mvxy.d[0].sp = 0;
        w->mvxy.d[1].sp = -0x7000;
        w->dir_timer = t->data00;
        cal_initial_speed(w, t->data00, (s16)(X(&own->wu) + w->old_pos[0]), (s16)(Y(&own->wu) + w->old_pos[1]));
        return;
    case 1:
        stone_move(w);
        if (check_felsk_attack(ewk)) return;
        if (--w->dir_timer < 0) w->routine_no[2] = 2;
        return;
    case 2: {
        w->position_z = (s16)(own->wu.position_z + w->old_pos[2]);
        // dir_old is the art number saved by place. The stone leaves when that art is no longer
        // the current one or sa->ok is no longer -1, and this is tested before a new strike can
        // begin.
        if (own->sa->ok != -1 || own->sa->id_arts != w->dir_old) {
            make_speed_xy_back(ewk);
            return;
        }
        if (check_felsk_attack(ewk)) return;
        s16 hx, hy;
        set_felsk_my_home(ewk, &hx, &hy);
        w->dir_step = cal_move_quantity2(X(w), Y(w), hx, hy);
        // Up to 8 away from home the stone stays where it is. From 9 it goes back to the approach
        // step with a fresh 8-frame course, so it trails a moving owner in short hops.
        if (w->dir_step >= 9) {
            w->routine_no[2] = 1;
            w->dir_timer = 8;
            cal_all_speed_data(w, 8, hx, hy, 2, 2);
        }
        return;
    }
    case 3:
        stone_move(w);
        if (--w->dir_timer < 0) {
            w->att_hit_ok = 0;
            w->routine_no[2] = 4;
            w->dir_timer = t->hos_x;
            stone_to_home(ewk, t->hos_x, 1);
        }
        return;
    case 4:
        stone_move(w);
        // Cleared on each pass, after char_move has run, so the animation's hit index does not
        // stay set on the way home.
        w->cg_hit_ix = 0;
        if (--w->dir_timer < 0) w->routine_no[2] = 2;
        return;
    default:
        w->cg_hit_ix = 0;
        w->routine_no[2] = 4;
        w->mvxy.d[1].sp = -0x4000;
        w->dir_timer = t->hos_y;
        stone_to_home(ewk, t->hos_y, 0);
        return;
    }
}

static void kotp_02000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->hf.hit_flag != 0 || w->routine_no[1] == 1) {
        w->routine_no[1] = 0;
        // A hit costs the stone no power. It waits out the hit stop in stone_flight and then heads
        // home through sub-step 5, even if it was already leaving the screen.
        w->routine_no[2] = 5;
        w->hf.hit_flag = 0;
        w->cg_hit_ix = 0;
        set_hit_stop_hit_quake(w);
        return;
    }
    if (w->routine_no[1] == 0) {
        stone_flight(ewk);
        return;
    }
    stone_move(w);
    w->cg_hit_ix = 0;
    if (--w->dir_timer < 0) vanish(w);
}

// ---- Kinds 3 to 16 -----------------------------------------------------------------

static void kotp_03000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    switch (phase_of(w)) {
    case 0:
        if (plain_hit_stop(w)) return;
        move_on(w);
        char_move(w);
        if (Y(w) + w->cg_jphos < 1) {
            still(w);
            finish_with(w, t->ernm, 1);
            w->xyz[1].disp.pos = (s16)-w->cg_jphos;
        }
        w->dir_timer -= 1;
        // Unlike the shared flight, running out of life or range removes the shot without an end
        // animation, also on the frame it lands.
        if (w->dir_timer < 0 || screen_range_check(w)) vanish(w);
        return;
    case 1:
        w->vital_new -= w->dm_vital;
        w->dm_vital = 0;
        if (w->vital_new > 255) {
            w->routine_no[1] = 0;
            // A surviving shot drops its hit stop and carries on at the next pass, with no
            // separate impact effect.
            w->hit_stop = 0;
        } else if (w->hf.hit.player != 0 && w->hf.hit.player < 16) {
            finish_with(w, t->erht, 1);
            still(w);
            w->kage_flag = 0;
        } else {
            finish_with(w, end_anim(w), 0);
            w->disp_flag = 2;
            w->kage_flag = 0;
            w->mvxy.a[1].sp = 0;
            w->mvxy.d[0].sp = 0;
            // Knocked back at a third of its speed: 6 pixels a frame forward becomes 2 backward.
            // Vertical speed starts from 0 while the vertical acceleration is kept, and finish
            // mode 0 lets both act.
            w->mvxy.a[0].sp = -(w->mvxy.a[0].sp) / 3;
        }
        hit_done(w);
        return;
    default: finishing(w); return;
    }
}

static void kotp_04000(WORK_Other *ewk) { vanish(&ewk->wu); }

static const FLIGHT kotp_05000_flight = {HS_PLAIN, 0, 1, 1, 0, 0, 0};
static void kotp_05000(WORK_Other *ewk) {
    const FLIGHT &f = kotp_05000_flight;
    WORK *w = &ewk->wu;
    // routine_no[3] makes this a one-time step. It replaces the height chosen by place with 256
    // pixels above the height position and leaves x alone.
    if (phase_of(w) == 0 && w->routine_no[3] == 0) {
        w->routine_no[3] = 1;
        w->xyz[1].cal = 0;
        w->xyz[1].disp.pos = (s16)(get_height_position() + 256);
    }
    run_common(ewk, &f, 0);
}

// Kind 6's steering: a heading in 256ths of a turn, turned 4 a frame toward
// the aim point on the owner's opponent.
static void steer(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *own = owner_of(ewk);
    const WORK *opp = own->wu.target_adrs;
    if (opp == nullptr) return;
    const s16 *aim = homing_empos_hos[0][fighter_number(&own->wu)];
    // The offset row comes from the owner's fighter number, not the opponent's, and its x part is
    // taken on the side set by the owner's facing.
    w->E3_work_index = (s16)(own->wu.rl_flag ? X(opp) - aim[0] : X(opp) + aim[0]);
    w->E4_work_index = (s16)(Y(opp) + aim[1]);
    s32 d = (caldir_pos_256(X(w), Y(w), w->E3_work_index, w->E4_work_index) - w->direction) & 255;
    // The masked difference picks the shorter way round: heading 10 with aim 30 gives 20 and turns
    // to 14, while heading 30 with aim 10 gives 236 and turns to 26. A difference of 0 also turns
    // by -4, so the heading never rests while steering lasts.
    w->direction = (s16)((w->direction + (d >= 1 && d <= 127 ? 4 : -4)) & 255);
    s32 vx = rate_256_table[w->direction][0] * 480 / 256;
    // Makes a positive speed mean forward for either facing. A negative result below therefore
    // means the shot has turned back on itself, and steering ends with its last speeds kept.
    if (w->rl_flag == 0) vx = -vx;
    w->mvxy.a[0].sp = vx;
    w->mvxy.a[1].sp = rate_256_table[w->direction][1] * 2;
    if (vx < 0) {
        w->routine_no[3] = 3;
    } else if (w->kezurare_flag == 0) {
        w->routine_no[3] = 3;
    } else {
        w->kezurare_flag -= 1;
    }
}

static void steer_homing(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[3]) {
    case 0: {
        const TAMA *t = row_of(w);
        // Six more passes go by on the launch speeds before steering begins; the counter is then
        // reused as the limit on steering time.
        w->kezurare_flag = 6;
        w->routine_no[3] = 1;
        // Mirrors the starting heading by facing: a data01 of 32 stays 32 facing right and becomes
        // 224 facing left. The 256 that comes from 0 wraps when steer masks it.
        w->direction = (s16)(w->rl_flag ? t->data01 : 256 - t->data01);
        effect_I9_init(ewk, 2, 3, 119);
        return;
    }
    case 1:
        if (w->kezurare_flag-- != 0) return;
        w->kezurare_flag = 112;
        w->routine_no[3] = 2;
        steer(ewk);
        return;
    case 2: steer(ewk); return;
    default: return;
    }
}

static const FLIGHT kotp_06000_flight = {HS_PLAIN, 0, 0, 1, 0, 1, 0};
static void kotp_06000(WORK_Other *ewk) {
    const FLIGHT &f = kotp_06000_flight;
    run_common(ewk, &f, 0);
}

// Rows of the projectile set's motion table.
static s64 motion_rows(const WORK *w) {
    const CharSetExtent *x = &char_set_extent[11];
    // The loaded size is used only when the shot reads that very table; at 12 bytes a row, 1200
    // bytes would be 100 rows. Otherwise the built-in row count is the limit.
    if (x->begin[11] != nullptr && x->begin[11] == (const u8 *)w->move_xy_table) return x->size[11] / 12;
    return TAMA_MOTION_ROWS;
}

static void kotp_07000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    switch (phase_of(w)) {
    case 0: {
        if (plain_hit_stop(w)) return;
        move_on(w);
        char_move(w);
        if (bg_w.stage == 20) w->vs_id = 7;
        if (w->cg_type == 20) {
            // The cursor names the row to load; loading it moves the cursor on.
            u16 row = w->mvxy.index;
            if (row < motion_rows(w)) {
                setup_mvxy_data(w, row);
                w->mvxy.index = (u16)(row + 1);
            }
            w->cg_type = 0;
            const WORK *opp = opponent_of(ewk);
            if (opp != nullptr) {
                s32 toward = X(opp) >= X(w) ? 1 : -1;
                // Speed counts along the facing, so the sign depends on both. A shot at 300 facing
                // left with the opponent at 200 has toward -1 and sign 1, and positive speed
                // carries it left. The acceleration gets the same sign so that it does not brake
                // the shot.
                s32 sign = w->rl_flag ? toward : -toward;
                s32 sp = w->mvxy.a[0].sp, ac = w->mvxy.d[0].sp;
                w->mvxy.a[0].sp = (sp < 0 ? -sp : sp) * sign;
                w->mvxy.d[0].sp = (ac < 0 ? -ac : ac) * sign;
            }
        }
        // Only the life timer ends this flight; there is no range or ground test.
        if (--w->dir_timer < 0) finish_with(w, t->ernm, 0);
        return;
    }
    case 1:
        // Struck by an attack (not striking): the loss goes by who struck.
        if (w->hf.hit_flag == 0) {
            const WORK *by = w->dmg_adrs;
            // The table has four entries, so only kinds up to 7 may index it. Anything else, or a
            // striker that is not a fighter, costs the full 384. The value replaces dm_vital
            // before common_struck subtracts it.
            if (by != nullptr && by->work_id == 1 && w->dm_kind_of_waza <= 7) {
                w->dm_vital = kotp_07_dm_vital[w->dm_kind_of_waza / 2];
            } else {
                w->dm_vital = 384;
            }
        }
        common_struck(ewk, 1);
        return;
    default: finishing(w); return;
    }
}

static const FLIGHT kotp_08000_flight = {HS_PLAIN, 0, 0, 1, 0, 0, 0};
static void kotp_08000(WORK_Other *ewk) {
    const FLIGHT &f = kotp_08000_flight;
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    switch (phase_of(w)) {
    case 0: common_flight(ewk, &f); return;
    case 1: {
        w->vital_new -= w->dm_vital;
        w->dm_vital = 0;
        s16 anim = end_anim(w);
        if (w->vital_new > 255) {
            w->routine_no[1] = 0;
            if (w->hf.hit.player != 0) {
                effect_96_init(ewk, anim, w->disp_flag, w->hit_stop);
            } else if (ewk->dm_refrect) {
                effect_96_init(ewk, t->erex, w->disp_flag, w->hit_stop);
            } else {
                // With result 0 and no reflection the shot ends although it has power left.
                // finish_with overrides the return to flight set above.
                finish_with(w, t->erex, 1);
            }
            reflect(ewk);
        } else {
            ends_here(w, anim);
        }
        hit_done(w);
        return;
    }
    default: finishing(w); return;
    }
}

static const FLIGHT kotp_09000_flight = {HS_PLAIN, 1, 0, 1, 0, 0, 0};
static void kotp_09000(WORK_Other *ewk) {
    const FLIGHT &f = kotp_09000_flight;
    WORK *w = &ewk->wu;
    switch (phase_of(w)) {
    case 0: common_flight(ewk, &f); return;
    case 1: {
        w->vital_new -= w->dm_vital;
        w->dm_vital = 0;
        s16 anim = end_anim(w);
        if (w->vital_new > 255) {
            if (w->hf.hit.player != 0) {
                // The reverse of kind 8: here a non-zero result ends a shot that still has power,
                // and result 0 lets it fly on.
                finish_with(w, anim, 1);
            } else {
                w->routine_no[1] = 0;
                effect_96_init(ewk, anim, w->disp_flag, w->hit_stop);
            }
            reflect(ewk);
        } else {
            ends_here(w, anim);
        }
        hit_done(w);
        return;
    }
    default: finishing(w); return;
    }
}

static void kotp_10000(WORK_Other *ewk) { animate_to_end(&ewk->wu); }

static void kotp_11000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // A stop flag of 1 on the owner freezes movement and animation, but the priority swap at the
    // end goes on.
    if (owner_of(ewk)->sa_stop_flag != 1) {
        move_on(w);
        char_move(w);
        if (w->routine_no[1] == 2) {
            if (w->cg_type == 255) vanish(w);
        } else if (Y(w) < 1) {
            w->mvxy.a[1].sp = 0;
            w->mvxy.d[1].sp = 0;
            w->mvxy.kop[1] = 0;
            start_anim(w, row_of(w)->erex);
            w->xyz[1].cal = 0;
            w->routine_no[1] = 2;
        }
    }
    // Alternates between the two priorities on successive passes; first_pass sets next_z to 71 for
    // this kind.
    w->position_z = w->position_z == w->next_z ? w->my_priority : w->next_z;
}

static const FLIGHT kotp_12000_flight = {HS_CATCH_UP, 1, 0, 1, 1, 0, 0};
static void kotp_12000(WORK_Other *ewk) {
    const FLIGHT &f = kotp_12000_flight;
    run_common(ewk, &f, 1);
}

static void kotp_13000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *own = owner_of(ewk);
    // The shot lasts only while its owner stays in routine 4, and this is tested before any hit is
    // handled.
    if (own->wu.routine_no[1] != 4) {
        vanish(w);
        return;
    }
    const TAMA *t = row_of(w);
    switch (phase_of(w)) {
    case 0:
        if (plain_hit_stop(w)) return;
        if (w->routine_no[3] == 0) {
            w->routine_no[3] = 1;
            w->xyz[1].cal = 0;
            const WORK *opp = own->wu.target_adrs;
            if (t->data00 != 0 && opp != nullptr) {
                s16 e = enemy_pos_hos[0][fighter_number(opp)][0];
                w->xyz[0].cal = 0;
                // Placed 32 pixels out on the side the opponent faces: at 400, facing right gives
                // 432 and facing left 368. The height has just been set to 0.
                w->xyz[0].disp.pos = (s16)(opp->rl_flag ? X(opp) + e : X(opp) - e);
            }
        }
        char_move(w);
        if (w->cg_type == 255) {
            finish_with(w, t->ernm, 0);
            return;
        }
        if (screen_range_check(w)) vanish(w);
        return;
    case 1:
        w->vital_new -= w->dm_vital;
        w->dm_vital = 0;
        if (w->vital_new > 255) {
            w->routine_no[1] = 0;
        } else {
            w->kage_flag = 0;
            // Set by hand rather than through finish_with, so the current animation plays on to
            // its end with its attack turned off.
            w->routine_no[1] = 2;
            w->routine_no[2] = 1;
            w->hit_stop = 0;
            w->att_hit_ok = 0;
        }
        hit_done(w);
        return;
    default:
        char_move(w);
        w->att_hit_ok = 0;
        if (w->cg_type == 255) vanish(w);
        return;
    }
}

static void kotp_14000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->hf.hit_flag != 0) {
        // Passes the hit to the creator, which then sees it as its own, and clears it here so that
        // it is reported once.
        if (ewk->my_master != nullptr) ewk->my_master->hf.hit_flag = w->hf.hit_flag;
        w->hf.hit_flag = 0;
    }
    animate_to_end(w);
}

static void kotp_15000(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    switch (phase_of(w)) {
    case 0:
        if (plain_hit_stop(w)) return;
        move_on(w);
        char_move(w);
        if (w->cg_type != 255) {
            w->dir_timer -= 1;
            if (w->dir_timer >= 0 && !tama15_screen_check(w)) return;
            // Stops the shot only when life or range runs out. If the animation ended by itself
            // the speeds are kept, and finish mode 0 carries the shot on.
            still(w);
        }
        finish_with(w, t->ernm, 0);
        return;
    case 1:
        w->vital_new -= w->dm_vital;
        w->dm_vital = 0;
        if (w->vital_new < 256) {
            finish_with(w, t->ernm, 0);
        } else {
            w->routine_no[1] = 0;
        }
        hit_done(w);
        pp_pulpara_hit(&owner_of(ewk)->wu);
        return;
    default: finishing(w); return;
    }
}

static const FLIGHT kotp_16000_flight = {HS_NO_CATCH_UP, 1, 0, 0, 0, 0, 1};
static void kotp_16000(WORK_Other *ewk) {
    const FLIGHT &f = kotp_16000_flight;
    run_common(ewk, &f, 1);
}

// Indexed directly by kind_of_tama, so the order is the kind number and rows of tama_data must
// stay within 0 to 16.
const kotp_fn kind_of_tama_process[17] = {
    kotp_00000, kotp_01000, kotp_02000, kotp_03000, kotp_04000, kotp_05000, kotp_06000, kotp_07000, kotp_08000,
    kotp_09000, kotp_10000, kotp_11000, kotp_12000, kotp_13000, kotp_14000, kotp_15000, kotp_16000,
};

// ---- Creation and the life steps --------------------------------------------------

s32 effect_13_init(WORK *wk, s16 row) {
    // Fighter 0's shots have separate rows for facing right.
    if (wk->work_id == 1 && wk->rl_flag == 1 && ((PLW *)wk)->player_number == 0) row += 1;
    // Tested after the facing adjustment, so the row that will really be used is the one checked.
    if (row < 0 || row >= TAMA_ROWS) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    // Registers the slot with its creator. effect_13_move must undo this before the slot goes back
    // to the pool.
    write_my_shell_ix(wk, ix);
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->id = 13;
    w->type = (u8)row;
    w->operator_ = wk->operator_;
    w->rl_flag = wk->rl_flag;
    w->my_family = wk->my_family;
    w->cgromtype = wk->cgromtype;
    w->my_col_mode = wk->my_col_mode;
    w->weight_level = wk->weight_level;
    // Keeps the creator's colour until first_pass, which falls back to it when the row names none.
    w->old_rno[7] = wk->my_col_code;
    ewk->my_master = wk;
    w->rl_waza = (s8)Round_num;
    w->xyz[0] = wk->xyz[0];
    w->xyz[1] = wk->xyz[1];
    if (wk->work_id == 1) {
        PLW *pl = (PLW *)wk;
        ewk->master_player = pl->player_number;
        ewk->master_id = wk->id;
        ewk->master_work_id = 1;
        w->olc_work_ix[0] = pl->tk_dageki;
        w->olc_work_ix[1] = pl->tk_nage;
        w->olc_work_ix[2] = pl->tk_kizetsu;
        w->olc_work_ix[3] = wk->routine_no[1];
        w->floor = pl->metamorphose;
    } else {
        // A creator that is not a fighter must be a WORK_Other. Its master fields are passed down
        // so that owner_of can still find the fighter's side.
        const WORK_Other *o = (const WORK_Other *)wk;
        ewk->master_player = o->master_player;
        ewk->master_id = o->master_id;
        ewk->master_work_id = o->master_work_id;
    }
    return 0;
}

static void place(WORK_Other *ewk, const TAMA *t) {
    WORK *w = &ewk->wu;
    PLW *own = owner_of(ewk);
    if (t->kind_of_tama == 2) {
        w->disp_flag = 0;
        set_felsk_init_pos(ewk);
        w->dir_old = own->sa->id_arts;
        // Starts at a random one of the first eight animation entries. This call bypasses
        // start_anim, so the attack class is set by hand on the next line.
        set_char_move_init2(w, 0, t->chix, (s16)(random_16() & 7), 0);
        w->at_koa = t->koa;
        return;
    }
    if (t->kind_of_tama == 15 && t->data01 != 0) {
        w->mvxy.a[0] = own->wu.mvxy.a[0];
        w->mvxy.a[1] = own->wu.mvxy.a[1];
        w->mvxy.d[0] = own->wu.mvxy.d[0];
        w->mvxy.d[1] = own->wu.mvxy.d[1];
        // An owner with no vertical speed would give a level shot, so it gets 8 pixels a frame
        // downward instead.
        if (w->mvxy.a[1].sp == 0) w->mvxy.a[1].sp = -8 << 16;
        w->mvxy.kop[1] = 0;
    } else if (t->kind_of_tama == 15) {
        const WORK *opp = own->wu.target_adrs;
        if (opp != nullptr) {
            const s16 *aim = X_F_L_A_T_pos_hos[0][fighter_number(opp)];
            w->xyz[0].cal = w->xyz[1].cal = 0;
            w->xyz[0].disp.pos = (s16)(X(opp) + t->hos_x + aim[0]);
            w->xyz[1].disp.pos = (s16)(Y(opp) + t->hos_y + aim[1]);
            // Faces the opponent from the new position, so it must follow the placement. With the
            // opponent at 300 and a total offset of 40, the shot stands at 340 and faces left.
            w->rl_flag = X(opp) >= X(w) ? 1 : 0;
        }
        setup_mvxy_data(w, t->data00);
    } else {
        // The offset is mirrored by facing, and a negative one lies ahead: from x 200, -60 gives
        // 260 facing right and 140 facing left.
        w->xyz[0].disp.pos = (s16)(w->rl_flag ? X(w) - t->hos_x : X(w) + t->hos_x);
        w->xyz[1].disp.pos = (s16)(Y(w) + t->hos_y);
        w->position_z = (s16)(w->my_priority + (t->kind_of_tama == 7 ? 2 : 0));
        setup_mvxy_data(w, t->data00);
    }
    start_anim(w, t->chix);
}

// Out of line: it runs once, and the every-frame pass then saves fewer registers.
[[gnu::noinline]] static void first_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const TAMA *t = row_of(w);
    // Needed as 11 only while set_char_base_data runs; further down the field is overwritten with
    // the kind number, so that assignment must stay after the call.
    w->charset_id = 11;
    w->routine_no[0] = 1;
    w->my_mts = 14;
    set_char_base_data(w);
    w->hf.hit_flag = 0;
    w->work_id = t->my_wkid;
    w->dir_timer = t->life_time;
    w->disp_flag = (s8)t->disp_type;
    w->blink_timing = (u8)ewk->master_id;
    w->vital_new = t->def_power;
    w->dm_vital = 0;
    w->original_vitality = t->waza_num;
    w->shell_vs_refrect = (s8)t->vs_refrect;
    w->charset_id = t->kind_of_tama;
    u8 col = ewk->master_id == 1 ? t->col_2p : t->col_1p;
    // Colour 0 means the creator's own colour, and an index past the 36 entries uses entry 0.
    w->my_col_code = col != 0 ? tcct[col < 36 ? col : 0] : w->old_rno[7];
    // A shadow row past the table gives no shadow.
    if (t->kage_index != 0 && t->kage_index < 6) {
        w->kage_flag = 1;
        w->kage_hx = 0;
        w->kage_hy = 0;
        w->kage_prio = 71;
        w->kage_char = kage_tbl[t->kage_index][3];
    } else {
        w->kage_flag = 0;
    }
    place(ewk, t);
    if (t->kind_of_tama == 11) {
        w->my_mr_flag = 1;
        w->my_mr.size.x = 127;
        w->my_mr.size.y = 127;
        w->next_z = 71;
    }
    // Comes after place, so the position offset was mirrored by the facing copied at creation, not
    // by this one.
    if (t->kind_of_tama == 10 && ewk->my_master != nullptr) w->rl_flag = ewk->my_master->rl_waza;
    tama_display(ewk);
}

static void flight_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Leaves before drawing and hit checks, so a shot ended this way makes no further requests.
    if (w->dead_f == 1 || Suicide[6]) {
        vanish(w);
        return;
    }
    if (w->hit_stop < 0) w->hit_stop = (s16)-w->hit_stop;
    // Movement waits during a pause or while EXE_flag is set, but the display and hit requests
    // below still run, and with them the shake countdown.
    if (!EXE_flag && !Game_pause) {
        const u8 kind = row_of(w)->kind_of_tama;
        if (kind == 0) {
            straight_shot(ewk);
        } else {
            kind_of_tama_process[kind](ewk);
        }
    }
    shot_display(ewk);
    // Reapplied after the kind routine on each pass, because start_anim puts the row's own attack
    // class back whenever an animation changes.
    if (w->floor != 0) {
        w->kind_of_waza |= 0x20;
        w->at_koa = 128;
    }
    hit_push_request(w);
}

// Release takes two calls after vanish: the first removes the slot from the creator's list, the
// next returns it to the pool. The first pass only sets up and displays, so flight and hit checks
// start on the following call.
void effect_13_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0: first_pass(ewk); return;
    case 1: flight_pass(ewk); return;
    case 2:
        if (ewk->my_master != nullptr) erase_my_shell_ix(ewk->my_master, w->myself);
        w->routine_no[0] = 3;
        return;
    default: push_effect_work(w); return;
    }
}
