// Entrance scenes: each fighter's scripted arrival before the first round.
// The appear step of the player move places the fighter and chooses its
// scene; normal state 0 runs the scene a frame at a time until it hands the
// fighter over to standing. Round management waits until both scenes have
// counted themselves in Appear_end.
#include "appear.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "Game.h"
#include "Next_CPU.h"
#include "OBJPOS.h"
#include "OPENING.h"
#include "PLS01.h"
#include "PLS02.h"
#include "bg.h"
#include "eff09.h"
#include "eff15.h"
#include "eff46.h"
#include "eff86.h"
#include "eff97.h"
#include "effc5.h"
#include "effc8.h"
#include "effm0.h"
#include "effm1.h"
#include "effm5.h"
#include "effm7.h"
#include "se.h"
#include "sound.h"

// Scene sets: entrance animations and the normal set.
#define SET_APPEAR 9
#define SET_NORMAL 0

// phase and scene return references into routine_no, so assigning to them moves the state machine.
// A scene can also rewrite its scene number to carry on as another one, as Appear_08000 does with
// scene 2.
static s16 &phase(PLW *wk) { return wk->wu.routine_no[3]; }
static s16 &scene(PLW *wk) { return wk->wu.routine_no[4]; }
static s16 side(const PLW *wk) { return wk->wu.id & 1; }
static PLW *opponent(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
// Both counters live in globals by side, not in the fighter, and appear_work_clear leaves them
// alone. A scene therefore has to load its counter before the first hold or flight that reads it.
static s16 &count_a(PLW *wk) { return appear_work[side(wk)]; }
static s16 &count_b(PLW *wk) { return app_counter[side(wk)]; }
// The current animation entry's mark. Scenes read 255 as the end and 9 as a cue within the
// animation; the value stays until the animation moves on or a scene clears it, so one-time
// reactions need care.
static u8 type_of(const PLW *wk) { return wk->wu.cg_type; }
static s16 r16(void) { return (s16)random_16(); }

// The camera reference: the start x of the stage's main layer.
static s16 ref_x(void) { return bg_w.bgw[1].pos_x_work; }
// Reference plus an offset given for side 0, mirrored for side 1.
static s16 ref_at(const PLW *wk, s16 dx) { return (s16)(side(wk) == 0 ? ref_x() + dx : ref_x() - dx); }
// The standing place, 88 pixels out from the reference on the fighter's own side: with a reference
// of 512, side 0 stands at 424 and side 1 at 600.
static s16 mark_x(const PLW *wk) { return ref_at(wk, -88); }

// Positions are 16.16 fixed point, so the shift sets whole pixels and clears the fraction. Speeds
// stay as they were.
static void put(PLW *wk, s16 x, s16 y) {
    wk->wu.xyz[0].cal = (s32)x << 16;
    wk->wu.xyz[1].cal = (s32)y << 16;
}
static void put_at_mark(PLW *wk) { put(wk, mark_x(wk), 0); }
static s16 pos_x(const PLW *wk) { return wk->wu.xyz[0].disp.pos; }
static s16 pos_y(const PLW *wk) { return wk->wu.xyz[1].disp.pos; }

static void anim(PLW *wk, s16 n) { set_char_move_init(&wk->wu, SET_APPEAR, n); }
static void anim_from(PLW *wk, s16 n, s16 entry) { set_char_move_init2(&wk->wu, SET_APPEAR, n, entry, 0); }
static void anim_normal(PLW *wk, s16 n) { set_char_move_init(&wk->wu, SET_NORMAL, n); }
static void step(PLW *wk) { char_move(&wk->wu); }
// Animates; 1 on the frame that reaches type t.
static s32 step_until(PLW *wk, u8 t) {
    step(wk);
    return type_of(wk) == t;
}

static void move(PLW *wk) {
    add_x_sub(&wk->wu);
    add_y_sub(&wk->wu);
}

// Speeds and accelerations are 16.16 per frame, with positive y upward: an ay of -0x8000 pulls
// down by half a pixel per frame each frame. All four values are replaced, so call this before a
// function that computes a launch speed.
static void set_motion(PLW *wk, s32 vx, s32 vy, s32 ax, s32 ay) {
    MVXY *m = &wk->wu.mvxy;
    m->a[0].sp = vx;
    m->a[1].sp = vy;
    m->d[0].sp = ax;
    m->d[1].sp = ay;
}

// A hold of n frames: over in the frame whose decrement starts from 1 or less.
static s32 hold_over(s16 &c) { return c-- <= 1; }
// The long form of some scenes: over when the counter goes below 0 (n + 1).
static s32 hold_over_long(s16 &c) { return --c < 0; }

// Call it once per entrance. Scenes that finish through stand_at_255 count earlier, usually on
// landing, so the round can go on while the last animation still plays; those that finish through
// end_at_255 must not count beforehand.
static void finish_count(void) { Appear_end++; }

// Hands the fighter to normal standing at `ph` without counting.
static void stand(PLW *wk, s16 ph = 0) {
    // Leaves normal state 0, so the scene is not dispatched again. Phase 1 is passed where the
    // caller already has normal animation 0 running.
    wk->wu.routine_no[2] = 1;
    phase(wk) = ph;
}
// The scene's end: standing, counted once.
static void end_scene(PLW *wk) {
    finish_count();
    stand(wk);
}
// Animates to the end of the animation, then ends the scene.
static void end_at_255(PLW *wk) {
    if (step_until(wk, 255)) end_scene(wk);
}
// Animates to the end of the animation, then stands (the scene counted itself).
static void stand_at_255(PLW *wk) {
    if (step_until(wk, 255)) stand(wk);
}

// Flight to the mark in `tm` frames on counter a, by the given profiles.
static void fly_to_mark(PLW *wk, s16 tm, s16 xsw, s16 ysw) {
    cal_all_speed_data(&wk->wu, tm, mark_x(wk), 0, xsw, ysw);
    // Must match the frame count given to the speed calculation; with another number the fighter
    // would stop short or overshoot and then jump to the mark.
    count_a(wk) = tm;
}
// One frame of such a flight; 1 once over, the fighter then at the mark.
static s32 flight_frame(PLW *wk) {
    step(wk);
    move(wk);
    if (!hold_over(count_a(wk))) return 0;
    // Snapping on the last frame removes whatever rounding the speeds have left, and puts the
    // height at exactly 0.
    put_at_mark(wk);
    return 1;
}

// Walks `sp` (16.16) a frame toward the mark; 1 once there.
static s32 walk_to_mark(PLW *wk, s32 sp) {
    step(wk);
    const s16 mark = mark_x(wk);
    // The direction is worked out anew each frame, so the walk works from either side. A fighter
    // already on the mark steps left, passes the test at once and is put back.
    const s32 dir = pos_x(wk) < mark ? 1 : -1;
    wk->wu.xyz[0].cal += dir * sp;
    const s32 there = dir > 0 ? pos_x(wk) >= mark : pos_x(wk) <= mark;
    if (there) put_at_mark(wk);
    return there;
}

// ---------------------------------------------------------------------------
// Checks and placement

s32 vosk_appear_check(void) {
    // The first condition that holds gives 1. Otherwise bit 7 of the side's Introduce_Boss entry
    // decides; masking after the shift keeps the result at 0 or 1 even if the byte is signed.
    if (bg_w.stage != 0 && bg_w.area != 0) return 1;
    if (plw[0].player_number != 0 && plw[1].player_number != 0) return 1;
    if (Play_Type == 1) return 1;
    return (Introduce_Boss[Player_id & 1][1] >> 7) & 1;
}

// True when the fighter of side `id` is number 12 and the stage is 12. Callers pass their own id
// or the opponent's, depending on whose entrance matters.
s32 fenwy_appear_check(s16 id) { return plw[id & 1].player_number == 12 && bg_w.stage == 12; }

// Has to run before the two fighters are placed, because appear_data_set writes the other side's
// Appear_flag and a clear afterwards would lose it. A count left in Appear_end would make the next
// entrances look finished too early.
void appear_work_clear(void) {
    Appear_end = 0;
    Appear_flag[0] = Appear_flag[1] = 0;
    bg_stop = 0;
    Appear_free[0] = Appear_free[1] = 0;
    bg_app_stop = 0;
}

// Decides which of two equal fighters reads the mirror table. With a nonzero Play_Type that is the
// Champion's side, otherwise the side whose operator_ is set. Different fighters, and a pair of
// fighter 8, get 0, so both sides then use the first table.
s32 home_visitor_check(PLW *wk) {
    const PLW *em = opponent(wk);
    if (wk->player_number != em->player_number || wk->player_number == 8) return 0;
    if (Play_Type != 0) return wk->wu.id == Champion;
    return wk->wu.operator_ != 0;
}

// Writes position, facing, scene and start animation from one row. With a reference of 512 and hx
// -256, side 0 starts at 256 and side 1 at 768 with the facing reversed. ixod goes to the
// opponent's flag, so the two sides' calls do not overwrite each other.
void appear_data_set(PLW *wk, const APPEAR_DATA *ad) {
    wk->wu.xyz[1].cal = (s32)ad->hy << 16;
    if (side(wk) == 0) {
        wk->wu.xyz[0].cal = (s32)(s16)(ref_x() + ad->hx) << 16;
        wk->wu.rl_flag = ad->rl;
        Appear_flag[1] = ad->ixod;
    } else {
        wk->wu.xyz[0].cal = (s32)(s16)(ref_x() - ad->hx) << 16;
        wk->wu.rl_flag = (s8)(1 - ad->rl);
        Appear_flag[0] = ad->ixod;
    }
    scene(wk) = ad->rno;
    wk->wu.char_index = ad->char_index;
}

// With a stage area in play there is no scene: both at the marks.
static const APPEAR_DATA no_scene = {-88, 0, -88, 0, 1, 0, 0};

void appear_data_init_set(PLW *wk) {
    const s32 home = home_visitor_check(wk);
    // Stored before the area test, so it is up to date even when no scene plays.
    Appear_hv[side(wk)] = (s8)home;
    if (bg_w.area != 0) {
        appear_data_set(wk, &no_scene);
        return;
    }
    // Home is nonzero just for equal fighters, so the second table is read on its diagonal alone.
    const s8(&tbl)[20][20][22] = home ? app_type_tbl2 : app_type_tbl;
    const s8 row = tbl[wk->player_number][opponent(wk)->player_number][bg_w.stage];
    appear_data_set(wk, &appear_data[row]);
}

void tibb_appear_check(PLW *wk) {
    if (opponent(wk)->player_number == 7) effect_M0_init(wk->wu.rl_flag, 6);
}

// Starts the extra effect against fighter 7 whatever the draw gives. Then 0 adds nothing, 1 adds
// effects 0 and 1 together, and 2 to 5 add the one effect of that number.
void animal_decide(PLW *wk) {
    const s16 k = animal_decide_tbl[r16() & 15];
    tibb_appear_check(wk);
    if (k == 1) {
        effect_M0_init(wk->wu.rl_flag, 0);
        effect_M0_init(wk->wu.rl_flag, 1);
    } else if (k >= 2) {
        effect_M0_init(wk->wu.rl_flag, k);
    }
}

// ---------------------------------------------------------------------------
// The scenes

void Appear_00000(PLW *wk) { end_scene(wk); }

// The end of a standing pose: held while the fighter's flag is set, then
// animation char_index + 8 to its end. Phases 1 to 3.
static void pose_hold(PLW *wk) {
    switch (phase(wk)) {
    case 1:
        // Phase 1 lasts a single frame: with the flag already clear the fighter goes straight to
        // the closing animation, without waiting for a cue.
        if (Appear_flag[side(wk)]) {
            phase(wk) = 2;
            step(wk);
            break;
        }
        phase(wk) = 3;
        anim(wk, (s16)(wk->wu.char_index + 8));
        break;
    case 2:
        // step_until stands first so that the animation advances each frame, flag or no flag. The
        // pose is left on a frame with mark 9 and a clear flag, which keeps the change at a
        // fitting point of the loop.
        if (!step_until(wk, 9) || Appear_flag[side(wk)]) break;
        phase(wk) = 3;
        anim(wk, (s16)(wk->wu.char_index + 8));
        break;
    default: end_at_255(wk); break;
    }
}

// Scenes 1, 2 and 35 share this function. Scene 1 draws one of poses 0 to 3, scene 2 one of 4 to
// 7, scene 35 any of 0 to 7; pose_hold does the rest from phase 1 on.
void Appear_01000(PLW *wk) {
    if (phase(wk) != 0) {
        pose_hold(wk);
        return;
    }
    const s16 r = r16();
    const s16 n = scene(wk) == 1 ? (s16)(r & 3) : scene(wk) == 2 ? (s16)((r & 3) + 4) : (s16)(r & 7);
    anim(wk, n);
    phase(wk) = 1;
}

void Appear_03000(PLW *wk) {
    if (phase(wk) == 0) {
        // The row supplies the animation, so one scene serves many entrances: row 3 gives 12, row
        // 47 gives 16.
        anim(wk, wk->wu.char_index);
        phase(wk) = 1;
        return;
    }
    end_at_255(wk);
}

// Waits for the cue in animation 16, flies to the mark and lands with animation 17. From row 4,
// 168 pixels out from the mark and 144 up, the 28 frames average 6 pixels across.
void Appear_04000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 16);
        phase(wk) = 1;
        break;
    case 1:
        if (!step_until(wk, 9)) break;
        fly_to_mark(wk, 28, 0, 1);
        phase(wk) = 2;
        break;
    case 2:
        if (!flight_frame(wk)) break;
        anim(wk, 17);
        phase(wk) = 3;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_05000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 23);
        count_a(wk) = 28;
        phase(wk) = 1;
        break;
    case 1:
        step(wk);
        // The long hold gives 29 frames from a counter of 28.
        if (!hold_over_long(count_a(wk))) break;
        // Aims 8 pixels farther out than the mark; put_at_mark closes that gap when the flight is
        // over.
        cal_all_speed_data(&wk->wu, 27, ref_at(wk, -96), 0, 2, 0);
        count_a(wk) = 27;
        phase(wk) = 2;
        break;
    case 2:
        step(wk);
        move(wk);
        if (!hold_over(count_a(wk))) break;
        put_at_mark(wk);
        anim_from(wk, 23, 9);
        phase(wk) = 3;
        break;
    case 3:
        step(wk);
        if (type_of(wk) == 9) {
            // The row starts this fighter facing the other way, since it crosses from the
            // opponent's half; the turn at the cue leaves it facing inward.
            wk->wu.rl_flag ^= 1;
            phase(wk) = 4;
        }
        // Still tested in phase 3, so an animation that ends without a 9 finishes the scene as
        // well.
        if (type_of(wk) == 255) end_scene(wk);
        break;
    default: end_at_255(wk); break;
    }
}

// Arrival by vehicle: hidden until the vehicle lets the fighter out, then a
// jump to the mark.
void Appear_06000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        // Scenes 6, 27 and 40 all come here; the number selects the vehicle effect, and later the
        // jump time and the ending.
        if (scene(wk) == 40) effect_M5_init(&wk->wu);
        else effect_C5_init(&wk->wu, scene(wk) == 27 ? 1 : 0);
        wk->wu.disp_flag = 0;
        phase(wk) = 1;
        break;
    case 1:
        // Nothing in this function sets the flag. Until it is set the fighter stays hidden and the
        // scene goes no further.
        if (!demo_car_flag[side(wk)]) break;
        wk->wu.disp_flag = 1;
        anim(wk, 19);
        // Gravity goes in before cal_initial_speed, which needs it to find the launch speed that
        // lands on the mark in 42 or 52 frames. Called afterwards, set_motion would wipe that
        // speed.
        set_motion(wk, 0, 0, 0, -0x8000);
        wk->wu.next_z = 110;
        wk->wu.position_z = 110;
        count_a(wk) = scene(wk) == 27 ? 52 : 42;
        cal_initial_speed(&wk->wu, count_a(wk), mark_x(wk), 0);
        phase(wk) = 2;
        break;
    case 2:
        if (!flight_frame(wk)) break;
        anim(wk, 16);
        finish_count();
        phase(wk) = 3;
        break;
    case 3:
        step(wk);
        if (type_of(wk) == 0) break;
        // Scenes 6 and 40 stand at the first nonzero mark. Scene 27 has come from the opponent's
        // half, so it first turns round and plays normal animation 1.
        if (scene(wk) != 27) {
            stand(wk);
            break;
        }
        wk->wu.rl_flag ^= 1;
        anim_normal(wk, 1);
        phase(wk) = 4;
        break;
    default: stand_at_255(wk); break;
    }
    // Reached from every phase, since each case leaves the switch by break, so the screen position
    // follows even while the fighter is hidden.
    wk->wu.position_x = pos_x(wk);
    wk->wu.position_y = pos_y(wk);
}

void Appear_07000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        // Opposite fighter 12 on its stage, animation 17 runs straight to its end, without effect
        // C8 or the fall.
        if (fenwy_appear_check(opponent(wk)->wu.id)) {
            anim(wk, 17);
            phase(wk) = 4;
            break;
        }
        anim(wk, 8);
        effect_C8_init(&wk->wu);
        phase(wk) = 1;
        break;
    case 1:
        step(wk);
        phase(wk) = Appear_flag[side(wk)] ? 2 : 3;
        break;
    case 2:
        if (step_until(wk, 9) && !Appear_flag[side(wk)]) phase(wk) = 3;
        break;
    case 3:
        // The animation drives the fall.
        step(wk);
        switch (type_of(wk)) {
        case 1:
            set_motion(wk, 0, 3 << 16, 0, -0x6000);
            // Clearing the mark makes the launch happen once. Left at 1, it would set the upward
            // speed of 3 pixels again on each following frame and the fall would not start.
            wk->wu.cg_type = 0;
            break;
        case 2:
        case 3:
            add_y_sub(&wk->wu);
            // Keeps the fighter on the ground if it lands before the animation reaches mark 4,
            // which is what ends this phase.
            if (wk->wu.xyz[1].cal < 0) wk->wu.xyz[1].cal = 0;
            break;
        case 4: phase(wk) = 4; break;
        }
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_08000(PLW *wk) {
    if (phase(wk) != 0) {
        end_at_255(wk);
        return;
    }
    if (fenwy_appear_check(wk->wu.id)) {
        anim(wk, 17);
        // The opponent's scene 14 watches this value to know when to stop following, so it has to
        // start at 0.
        Appear_free[side(wk)] = 0;
        phase(wk) = 1;
        return;
    }
    put_at_mark(wk);
    Appear_flag[side(wk) ^ 1] = 0;
    // Phase is still 0, so the next frame begins Appear_01000 as scene 2 with a fresh pose. The
    // opponent's flag was cleared just before, as this fighter has nothing for it to wait for.
    scene(wk) = 2;
}

void Appear_09000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 16);
        phase(wk) = 1;
        break;
    case 1:
        if (!step_until(wk, 255)) break;
        Appear_free[side(wk)] = 1;
        count_a(wk) = 32;
        phase(wk) = 2;
        break;
    case 2:
        if (!hold_over_long(count_a(wk))) break;
        anim(wk, 17);
        // Straight down at 11 pixels a frame and gaining 0.375 each frame; there is no sideways
        // speed, so the row's x is already the landing place.
        set_motion(wk, 0, -11 << 16, 0, -0x6000);
        phase(wk) = 3;
        break;
    case 3:
        step(wk);
        add_y_sub(&wk->wu);
        if (wk->wu.xyz[1].cal > 0) break;
        wk->wu.xyz[1].cal = 0;
        anim(wk, 18);
        finish_count();
        phase(wk) = 4;
        break;
    default: stand_at_255(wk); break;
    }
}

void Appear_10000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 19);
        phase(wk) = 1;
        break;
    case 1:
        // Walks 1.5 pixels a frame. From row 10's start, 128 pixels from the mark, side 0 takes 86
        // frames.
        if (!walk_to_mark(wk, 0x18000)) break;
        anim(wk, 20);
        finish_count();
        phase(wk) = 2;
        break;
    default: stand_at_255(wk); break;
    }
}

void Appear_11000(PLW *wk) {
    if (phase(wk) == 0) {
        anim_normal(wk, 0);
        count_a(wk) = 80;
        if (Demo_Flag) SsRequestPan(681, 64, 64, 0);
        phase(wk) = 1;
        return;
    }
    step(wk);
    if (!hold_over_long(count_a(wk))) return;
    finish_count();
    // Normal animation 0 has been running since phase 0, so standing is entered at phase 1.
    stand(wk, 1);
}

void Appear_12000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 12);
        effect_46_init(&wk->wu, 0);
        set_motion(wk, 0, 0, 0, -0x8000);
        // The same 48 goes to the counter and to cal_initial_speed, so the arc meets the ground on
        // the frame the hold is over.
        count_a(wk) = 48;
        cal_initial_speed(&wk->wu, 48, mark_x(wk), 0);
        phase(wk) = 1;
        break;
    case 1:
        if (!flight_frame(wk)) break;
        anim_from(wk, 12, 19);
        finish_count();
        phase(wk) = 2;
        break;
    default: stand_at_255(wk); break;
    }
}

void Appear_13000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim_from(wk, 61, 4);
        wk->wu.kage_flag = 0;
        // Moves up first, at 7.5 pixels a frame less 0.1875 each frame, so the rise lasts about 40
        // frames before the fall. Only y is advanced in phase 1.
        set_motion(wk, 0, 0x78000, 0, -0x3000);
        phase(wk) = 1;
        break;
    case 1:
        step(wk);
        add_y_sub(&wk->wu);
        if (wk->wu.xyz[1].cal >= 0) break;
        wk->wu.xyz[1].cal = 0;
        anim(wk, 62);
        finish_count();
        phase(wk) = 2;
        break;
    default: stand_at_255(wk); break;
    }
}

// Against fighter 12 on its stage: follows the ball of fighter 12's scene.
void Appear_14000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        wk->vosk_ccch_go = 1;
        if (!fenwy_appear_check(opponent(wk)->wu.id)) {
            end_scene(wk);
            break;
        }
        anim(wk, 60);
        phase(wk) = 1;
        break;
    case 1:
        // The opponent's Appear_free drives this phase: 1 hands over to standing at once, 2 lets
        // the rest of the animation play, and any other value keeps stepping.
        switch (Appear_free[side(wk) ^ 1]) {
        case 1: {
            // Turns the current animation offset into an entry number, so standing goes on from a
            // matching point: a length of 4 and an offset of 8 give entry 3. The floor of 1
            // prevents a division by zero.
            const s16 len = wk->wu.cgd_type > 0 ? wk->wu.cgd_type : 1;
            set_char_move_init2(&wk->wu, SET_NORMAL, 0, (s16)(wk->wu.cg_ix / len + 1), 0);
            finish_count();
            stand(wk, 1);
            break;
        }
        case 2: phase(wk) = 2; break;
        default: step(wk); break;
        }
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_15000(PLW *wk) {
    if (phase(wk) == 0) {
        anim(wk, 8);
        effect_97_init(&wk->wu);
        phase(wk) = 1;
        return;
    }
    step(wk);
    switch (type_of(wk)) {
    case 2:
        Sound_SE(266);
        // The mark is cleared after the sound; otherwise the sound would start again on each frame
        // the animation stays on this entry.
        wk->wu.cg_type = 0;
        break;
    case 3:
        Sound_SE(267);
        wk->wu.cg_type = 0;
        break;
    case 255: end_scene(wk); break;
    }
}

void Appear_16000(PLW *wk) {
    if (phase(wk) == 0) {
        const s16 ix = bg_w.bg_index;
        // The range test comes before the lookup because smoke_check has 22 entries; an index
        // outside it falls back to animation 12.
        anim(wk, ix >= 0 && ix < 22 && smoke_check[ix] == 1 ? 14 : 12);
        phase(wk) = 1;
        return;
    }
    end_at_255(wk);
}

// The boss on its own stage: placed at once when its entrance does not play.
void Appear_17000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        if (Vosk_Appear_Flag) {
            put_at_mark(wk);
            // Releases an opponent that may be holding its pose for this entrance, since nothing
            // is going to play.
            Appear_flag[side(wk) ^ 1] = 0;
            end_scene(wk);
            break;
        }
        anim(wk, 8);
        gSeqStatus = 0;
        SsRequest(60);
        phase(wk) = 1;
        break;
    case 1:
        // The fighter's animation stands still until bg_app drops to 0.
        if (bg_app == 0) phase(wk) = 2;
        break;
    default:
        step(wk);
        switch (type_of(wk)) {
        // The mark is not cleared here because repeating the assignment changes nothing, unlike
        // the music fade in the next case.
        case 2: wk->vosk_ccch_go = 1; break;
        case 3:
            SsBgmFadeOut(170);
            wk->wu.cg_type = 0;
            break;
        case 255:
            end_scene(wk);
            Standby_BGM(46);
            break;
        }
        break;
    }
}

// Scene 18's flight sets out at 8 pixels a frame along the fighter's facing,
// as horizontal speeds go, and bends to land on the mark.
static void flight_18(PLW *wk) {
    const s32 forward = wk->wu.rl_flag ? 1 : -1;
    set_motion(wk, forward * (8 << 16), 0, 0, 0);
    // The forward speed has to be set already: this call works out the change per frame that
    // brings it to the mark in 31 frames.
    cal_delta_speed(&wk->wu, 31, mark_x(wk), 0, 0, 1);
    count_a(wk) = 31;
    phase(wk) = 2;
}

void Appear_18000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        // Two of fighter 8 start from a fixed place with animation 16 and take off at its cue.
        // Against others it draws one of animations 8 to 11 and takes off on the first frame.
        if (wk->player_number == 8 && opponent(wk)->player_number == 8) {
            anim(wk, 16);
            put(wk, ref_at(wk, -59), 0);
            Appear_free[side(wk)] = 0;
            phase(wk) = 1;
            break;
        }
        anim(wk, (s16)((r16() & 3) + 8));
        Appear_free[side(wk)] = 1;
        flight_18(wk);
        break;
    case 1:
        if (step_until(wk, 9)) flight_18(wk);
        break;
    case 2:
        if (flight_frame(wk)) phase(wk) = 3;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_19000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        // An absolute place, the same for both sides and independent of the camera reference. The
        // fighter holds there for 131 frames with my_mr switched on at size 53.
        put(wk, 629, 340);
        wk->wu.next_z = 86;
        wk->wu.my_mr_flag = 1;
        wk->wu.my_mr.size.x = wk->wu.my_mr.size.y = 53;
        wk->wu.rl_flag = 0;
        count_a(wk) = 130;
        phase(wk) = 1;
        break;
    case 1:
        if (!hold_over_long(count_a(wk))) break;
        wk->wu.my_mr_flag = 0;
        wk->wu.my_mr.size.x = wk->wu.my_mr.size.y = 63;
        anim_from(wk, 61, 4);
        fly_to_mark(wk, 32, 1, 1);
        // The facing was forced to 0 for both sides during the hold; here side 0 gets 1 and side 1
        // gets 0, so each faces inward.
        wk->wu.rl_flag = (s8)(side(wk) == 0);
        effect_15_init(&wk->wu, 0);
        effect_15_init(&wk->wu, 1);
        effect_15_init(&wk->wu, 2);
        phase(wk) = 2;
        break;
    case 2:
        if (!flight_frame(wk)) break;
        anim(wk, 62);
        // Lets the opponent out of its held pose once this fighter has landed.
        Appear_flag[side(wk) ^ 1] = 0;
        phase(wk) = 3;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_20000(PLW *wk) {
    if (phase(wk) == 0) {
        anim(wk, 21);
        phase(wk) = 1;
        return;
    }
    end_at_255(wk);
}

// Out of sight 256 pixels beyond the reference, as scene 20 with animation 14.
static void put_out(PLW *wk) {
    if (side(wk) == 0) {
        put(wk, (s16)(ref_x() + 256), 0);
        wk->wu.rl_flag = 1;
    } else {
        put(wk, (s16)(ref_x() - 256), 0);
        wk->wu.rl_flag = 0;
    }
    // Continues as scene 20 at phase 1, so Appear_20000 skips its own animation 21 and plays 14 to
    // the end.
    scene(wk) = 20;
    anim(wk, 14);
    phase(wk) = 1;
}

void Appear_21000(PLW *wk) {
    if (phase(wk) != 0) {
        end_at_255(wk);
        return;
    }
    // Six draws in eight give animations 8 to 13 at the row's place; 6 and 7 send the fighter out
    // of sight instead.
    const s16 r = (s16)(r16() & 7);
    if (r > 5) {
        put_out(wk);
        return;
    }
    anim(wk, (s16)(r + 8));
    phase(wk) = 1;
}

void Appear_22000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 0);
        wk->wu.cmwk[2] = 0;
        phase(wk) = 1;
        break;
    case 1:
        anim(wk, 8);
        phase(wk) = 2;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_23000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, (s16)((r16() & 3) + 4));
        phase(wk) = 1;
        break;
    case 1:
        // Needs mark 9 and a nonzero register 1 on the same frame. The step comes first in the
        // test, so the pose keeps moving while it waits.
        if (!step_until(wk, 9) || wk->wu.cmwk[1] == 0) break;
        anim(wk, (s16)(wk->wu.char_index + 8));
        phase(wk) = 2;
        break;
    default: end_at_255(wk); break;
    }
}

// Bonus stages: no scene and no count; a CPU fighter takes its own place.
static void bonus_place(PLW *wk, s16 x0, s16 x1) {
    // A fighter whose operator_ is set keeps the place its row gave it.
    if (wk->wu.operator_ == 0) put(wk, side(wk) == 0 ? x0 : x1, 0);
    stand(wk);
}
void Appear_24000(PLW *wk) { bonus_place(wk, (s16)(ref_x() - 144), (s16)(ref_x() + 168)); }
void Appear_25000(PLW *wk) { bonus_place(wk, ref_x(), ref_x()); }

void Appear_26000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 16);
        count_a(wk) = 20;
        Appear_free[side(wk)] = 0;
        phase(wk) = 1;
        break;
    case 1:
        step(wk);
        if (!hold_over(count_a(wk))) break;
        fly_to_mark(wk, 20, 0, 1);
        phase(wk) = 2;
        break;
    case 2:
        // A flight over before the pause height still pauses.
        if (!flight_frame(wk) && pos_y(wk) > 64) break;
        // The pause has its own counter because count_a still holds the remaining flight frames.
        // Speeds are untouched as well, so phase 4 resumes the same course; if the flight was
        // already over, its first frame just puts the fighter on the mark.
        count_b(wk) = 24;
        // Fighters 7 and 16 both play this scene against each other, so one side starts the effect
        // for the two of them.
        if (side(wk) == 0) effect_86_init(0);
        Sound_SE(265);
        phase(wk) = 3;
        break;
    case 3:
        step(wk);
        if (!hold_over(count_b(wk))) break;
        Appear_free[side(wk)] = 1;
        phase(wk) = 4;
        break;
    case 4:
        if (!flight_frame(wk)) break;
        anim_from(wk, 16, 3);
        phase(wk) = 5;
        break;
    case 5:
        step(wk);
        if (type_of(wk) == 9) {
            wk->wu.rl_flag ^= 1;
            phase(wk) = 6;
        }
        if (type_of(wk) == 255) end_scene(wk);
        break;
    default: end_at_255(wk); break;
    }
}

// Waits for the opponent's vehicle to stop, then for the opponent to leave it.
void Appear_28000(PLW *wk) {
    PLW *em = opponent(wk);
    switch (phase(wk)) {
    case 0:
        anim(wk, 17);
        phase(wk) = 1;
        break;
    case 1:
        if (!Appear_car_stop[side(wk) ^ 1]) break;
        anim_from(wk, 17, 2);
        phase(wk) = 2;
        break;
    case 2:
        if (step_until(wk, 9)) phase(wk) = 3;
        break;
    case 3:
        // Depends on the phase numbers of Appear_06000, where a value above 2 means the jump has
        // landed. Renumbering that scene would break this wait.
        if (em->wu.routine_no[3] <= 2) break;
        count_a(wk) = 20;
        phase(wk) = 4;
        break;
    case 4:
        // The animation is not stepped here, so the fighter holds its last picture for 20 frames.
        if (!hold_over(count_a(wk))) break;
        anim_from(wk, 17, 15);
        phase(wk) = 5;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_29000(PLW *wk) {
    switch (phase(wk)) {
    case 0: {
        anim(wk, 0);
        const s16 r = r16();
        // One random value settles several things. Its low two bits choose the arrival, and effect
        // 25 starts on odd values, so it goes with arrivals 1 and 3 and not with 0 and 2.
        wk->wu.cmwk[2] = (s16)(r & 3);
        if (r & 1) effect_09_init2(&wk->wu, 25);
        if (r > 8) effect_09_init2(&wk->wu, 27);
        animal_decide(wk);
        phase(wk) = 1;
        break;
    }
    case 1:
        step(wk);
        // The arrival starts when register 1 becomes nonzero, which this scene itself does not
        // write.
        if (wk->wu.cmwk[1] == 0) break;
        switch (wk->wu.cmwk[2]) {
        case 0:
        case 1:
            anim(wk, 8);
            phase(wk) = 2;
            break;
        case 2:
            put(wk, ref_at(wk, -216), 0);
            anim(wk, 10);
            phase(wk) = 5;
            break;
        default:
            // Keeps x and lifts the fighter to 176 before the flight is calculated, since the
            // course runs from the current position.
            put(wk, pos_x(wk), 176);
            anim(wk, 11);
            fly_to_mark(wk, 32, 0, 1);
            phase(wk) = 3;
            break;
        }
        break;
    case 2:
        // One pixel a frame: from row 40's start at -256, side 0 needs 168 frames to reach -88.
        if (walk_to_mark(wk, 0x10000)) phase(wk) = 5;
        break;
    case 3:
        if (!flight_frame(wk)) break;
        anim_from(wk, 11, 5);
        phase(wk) = 5;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_30000(PLW *wk) {
    // put_out changes the scene number to 20, so this function does its work in one frame.
    if (phase(wk) == 0) put_out(wk);
}

void Appear_31000(PLW *wk) {
    if (phase(wk) != 0) {
        end_at_255(wk);
        return;
    }
    // With the flag set by the opponent's row this entrance is dropped: the fighter appears on the
    // mark and counts at once.
    if (Appear_flag[side(wk)]) {
        put_at_mark(wk);
        scene(wk) = 0;
        end_scene(wk);
        return;
    }
    anim(wk, 8);
    phase(wk) = 1;
}

void Appear_32000(PLW *wk) {
    if (phase(wk) == 0) {
        anim(wk, (s16)((r16() & 7) + 8));
        phase(wk) = 1;
        return;
    }
    end_at_255(wk);
}

void Appear_33000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        anim(wk, 12);
        // The height of 80 is set here, not by the row, and before cal_initial_speed so that the
        // 42-frame fall starts from it.
        put(wk, pos_x(wk), 80);
        set_motion(wk, 0, 0, 0, -0x8000);
        count_a(wk) = 42;
        cal_initial_speed(&wk->wu, 42, mark_x(wk), 0);
        tibb_appear_check(wk);
        phase(wk) = 1;
        break;
    case 1:
        if (!flight_frame(wk)) break;
        anim_from(wk, 12, 2);
        phase(wk) = 2;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_34000(PLW *wk) {
    if (phase(wk) != 0) {
        pose_hold(wk);
        return;
    }
    const s16 r = (s16)(r16() & 7);
    anim(wk, r);
    // Poses 0, 2, 6 and 7 stand a little further out.
    if ((197 >> r) & 1) put(wk, ref_at(wk, -113), pos_y(wk));
    phase(wk) = 1;
}

// The paired entrance of fighters 1 and 6 (scene 37 fighter 6, scene 36
// fighter 1), handed over through fighter 6's register 0.
void Appear_36000(PLW *wk) {
    PLW *em = opponent(wk);
    // Until it has landed, the fighter is kept at the opponent's depth; phase 3 gives it back its
    // own priority.
    if (phase(wk) < 4) wk->wu.next_z = em->wu.my_priority;
    switch (phase(wk)) {
    case 0:
        anim(wk, 16);
        phase(wk) = 1;
        break;
    case 1:
        step(wk);
        // Fighter 6's scene writes the 3 at its cue and leaves it there, so the signal is not
        // missed whichever fighter runs first in a frame.
        if (em->wu.cmwk[0] != 3) break;
        anim(wk, 17);
        count_a(wk) = 16;
        phase(wk) = 2;
        break;
    case 2:
        step(wk);
        if (!hold_over(count_a(wk))) break;
        cal_all_speed_data(&wk->wu, 22, mark_x(wk), 0, 2, 0);
        count_a(wk) = 22;
        phase(wk) = 3;
        break;
    case 3:
        if (!flight_frame(wk)) break;
        anim_from(wk, 17, 10);
        wk->wu.next_z = wk->wu.my_priority;
        phase(wk) = 4;
        break;
    default: end_at_255(wk); break;
    }
}

void Appear_37000(PLW *wk) {
    PLW *em = opponent(wk);
    // Repeated each frame through phase 4. Phase 4 restores the fighter's own priority and moves
    // on to 5 in the same frame, or the next frame would overwrite it.
    if (phase(wk) < 5) wk->wu.next_z = em->wu.my_priority;
    switch (phase(wk)) {
    case 0:
        anim(wk, 17);
        effect_M1_init(&wk->wu);
        phase(wk) = 1;
        break;
    case 1:
        if (!step_until(wk, 255)) break;
        wk->wu.cmwk[0] = 1;
        phase(wk) = 2;
        break;
    case 2:
        // Register 0 works as a handshake: this scene writes 1, waits for a 2 that it does not
        // write itself, and later writes 3 to start fighter 1's flight.
        if (wk->wu.cmwk[0] != 2) break;
        anim(wk, 18);
        phase(wk) = 3;
        break;
    case 3:
        if (!step_until(wk, 255)) break;
        anim(wk, 19);
        phase(wk) = 4;
        break;
    case 4:
        step(wk);
        if (type_of(wk) == 9) wk->wu.cmwk[0] = 3;
        if (type_of(wk) != 255) break;
        anim_normal(wk, 3);
        wk->wu.next_z = wk->wu.my_priority;
        fly_to_mark(wk, 42, 0, 0);
        phase(wk) = 5;
        break;
    default:
        // There is no landing animation, so the scene is counted on the frame the 42-frame flight
        // is over.
        if (flight_frame(wk)) end_scene(wk);
        break;
    }
}

void Appear_38000(PLW *wk) {
    if (phase(wk) == 0) {
        anim(wk, side(wk) == 0 ? 19 : 20);
        phase(wk) = 1;
        return;
    }
    end_at_255(wk);
}

// A challenger of the boss on stage 0 walks in by motion row 0.
void Appear_39000(PLW *wk) {
    switch (phase(wk)) {
    case 0: {
        if (Vosk_Appear_Flag) {
            put_at_mark(wk);
            end_scene(wk);
            break;
        }
        anim_normal(wk, 2);
        // Side 1 is moved to 512 pixels from the reference, replacing its row's place; side 0
        // keeps the 448 of row 50.
        if (side(wk) == 1) put(wk, (s16)(ref_x() + 512), 0);
        setup_mvxy_data(&wk->wu, 0);
        // The first step at half speed.
        const s32 full = wk->wu.mvxy.a[0].sp;
        wk->wu.mvxy.a[0].sp = full / 2;
        add_mvxy_speed(&wk->wu);
        // The full speed is put back after the halved step, so cal_mvxy_speed works from the
        // motion row's value on the next frame.
        wk->wu.mvxy.a[0].sp = full;
        phase(wk) = 1;
        break;
    }
    case 1: {
        step(wk);
        cal_mvxy_speed(&wk->wu);
        add_mvxy_speed(&wk->wu);
        const s16 mark = mark_x(wk);
        // Tests for reaching or passing the mark, because a step may not land on it exactly; the
        // next line takes away any overshoot.
        if (side(wk) == 0 ? pos_x(wk) < mark : pos_x(wk) > mark) break;
        put_at_mark(wk);
        phase(wk) = 2;
        break;
    }
    default: end_scene(wk); break;
    }
}

void Appear_41000(PLW *wk) {
    if (phase(wk) == 0) {
        anim_normal(wk, 0);
        effect_M7_init(&wk->wu);
        count_a(wk) = 120;
        phase(wk) = 1;
        return;
    }
    step(wk);
    // Stands in normal animation 0 for 121 frames beside effect M7, then counts.
    if (hold_over_long(count_a(wk))) end_scene(wk);
}

// The position is the scene number stored in appear_data, so the order is fixed. Entries 1, 2 and
// 35 share one function, as do 6, 27 and 40; these read the scene number to tell themselves apart.
const appear_fn appear_jmp_tbl[APPEAR_SCENES] = {
    Appear_00000, Appear_01000, Appear_01000, Appear_03000, Appear_04000, Appear_05000, Appear_06000,
    Appear_07000, Appear_08000, Appear_09000, Appear_10000, Appear_11000, Appear_12000, Appear_13000,
    Appear_14000, Appear_15000, Appear_16000, Appear_17000, Appear_18000, Appear_19000, Appear_20000,
    Appear_21000, Appear_22000, Appear_23000, Appear_24000, Appear_25000, Appear_26000, Appear_06000,
    Appear_28000, Appear_29000, Appear_30000, Appear_31000, Appear_32000, Appear_33000, Appear_34000,
    Appear_01000, Appear_36000, Appear_37000, Appear_38000, Appear_39000, Appear_06000, Appear_41000,
};

void appear_player(PLW *wk) {
    // Streams may write the scene number; one past the table is a data fault.
    const s32 n = char_data_index(&wk->wu, scene(wk), APPEAR_SCENES, "entrance scene number out of range");
    // Done before the dispatch so that a scene can still override it: Appear_06000 hides the
    // fighter again in its phase 0.
    if (phase(wk) == 0) {
        wk->wu.disp_flag = 1;
        bg_app_stop = 1;
    }
    appear_jmp_tbl[n](wk);
}

void razmu_appear(PLW *wk) {
    // While register 0 is 0 the current animation just runs on. Once it is nonzero, routine_no[6]
    // steps through its own sequence.
    if (wk->wu.cmwk[0] == 0) {
        step(wk);
        return;
    }
    switch (wk->wu.routine_no[6]) {
    case 0:
        // Started at once: its first frame ends now.
        set_char_move_init(&wk->wu, 1, 60);
        char_move_z(&wk->wu);
        // Puts the fighter 6 pixels below ground level for this animation.
        wk->wu.xyz[1].cal = -6 << 16;
        wk->wu.routine_no[6] = 1;
        break;
    case 1:
        // State 2 has no case, so after the end the last picture stays.
        if (step_until(wk, 255)) wk->wu.routine_no[6] = 2;
        break;
    }
}
