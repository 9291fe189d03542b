// Shared special-move routines: each starts the move's animation and reacts to
// the frame types the animation places on its frames, loading motion rows,
// flying, landing and aiming at the opponent.
#include "PLPATUNI.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "PLS01.h"

// Runs the special moves as small state machines whose phase lives in routine_no[3], so writing
// the phase in one call picks the branch of the next. Phase 0 starts the animation; later phases
// step it, then act on cg_type by loading rows at the motion cursor, moving or changing phase. The
// number given to fly is the phase taken on landing, and its result is true while the fighter is
// still in the air. Aimed jumps replace the loaded row's speeds with ones worked out from the
// opponent's position.
static s16 &phase(PLW *wk) { return wk->wu.routine_no[3]; }
static u8 type_of(const PLW *wk) { return wk->wu.cg_type; }
static PLW *opponent(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
static void animate(PLW *wk) { char_move(&wk->wu); }

// Phase 1, facing the way the move was chosen, on the floor, animation of the
// special-move set started.
static void special_start(PLW *wk) {
    phase(wk) = 1;
    wk->wu.rl_flag = wk->wu.rl_waza;
    hoken_muriyari_chakuchi(wk);
    set_char_move_init(&wk->wu, 5, wk->as->char_ix);
}

// Only places the cursor; no row is loaded until a frame type asks for one. The cursor is written
// last, so it holds whatever the reset does to the motion data.
static void start_cursor(PLW *wk, s16 row, bool clear_motion) {
    special_start(wk);
    if (clear_motion) reset_mvxy_data(&wk->wu);
    wk->wu.mvxy.index = (u16)row;
}

// Moves with the present speed and then changes it. With speed 4 and acceleration 1 the first step
// is 4, where accel_move makes it 5, so swapping the two alters a move's reach.
static void move_accel(PLW *wk) {
    add_mvxy_speed(&wk->wu);
    cal_mvxy_speed(&wk->wu);
}

static void accel_move(PLW *wk) {
    cal_mvxy_speed(&wk->wu);
    add_mvxy_speed(&wk->wu);
}

static void load_row(PLW *wk, s16 row) { setup_mvxy_data(&wk->wu, (u16)row); }

static void stand_still(PLW *wk, bool camera_off) {
    if (camera_off) wk->scr_pos_set_flag = 0;
    switch (phase(wk)) {
    case 0: special_start(wk); break;
    case 1: animate(wk); break;
    }
}

void Att_VORLOBAST(PLW *wk) { stand_still(wk, true); }
void Att_VORLOBAST2(PLW *wk) { stand_still(wk, false); }

// Unlike special_start, this keeps the present facing and does not force the fighter to the floor.
void Att_NM_OKIAGARI(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        break;
    case 1: animate(wk); break;
    }
}

void Att_STRUVENDA(PLW *wk) {
    if (phase(wk) == 0) {
        start_cursor(wk, wk->as->r_no, true);
        return;
    }
    // The type is read after the step, so a row loaded on type 20 first moves the fighter on the
    // next call, and type 21 stops it from then on.
    animate(wk);
    accel_move(wk);
    if (type_of(wk) == 20) load_next(wk);
    else if (type_of(wk) == 21) reset_mvxy_data(&wk->wu);
}

void Att_TEMBRADOL(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_cursor(wk, wk->as->r_no, true); break;
    case 1:
        animate(wk);
        move_accel(wk);
        switch (type_of(wk)) {
        case 25: add_next(wk); break;
        case 20: load_next(wk); break;
        case 30:
            // The jump's row comes straight from data_ix, not from the cursor that feeds the
            // ground steps.
            load_row(wk, wk->as->data_ix);
            phase(wk) = 3;
            break;
        }
        break;
    case 3: fly(wk, 4); break;
    case 4: animate(wk); break;
    }
}

// Exactly the three punches newly pressed, no kick.
static bool three_punches(const PLW *wk) { return (wk->cp->sw_new & 0x770) == 0x70; }

void Att_TEMBRAREPPA(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_cursor(wk, wk->as->r_no, true); break;
    case 1:
        animate(wk);
        if (type_of(wk) == 20) {
            load_next(wk);
            phase(wk) = 2;
        } else if (type_of(wk) == 30) {
            load_row(wk, wk->as->data_ix);
            phase(wk) = 3;
        } else if (type_of(wk) == 40 && three_punches(wk)) {
            // Leaves the attack state for routine 6 of state 0. The phase must return to 0 so that
            // routine begins at its start. The punches count only if they are pressed on a call
            // whose frame type is 40.
            wk->wu.routine_no[1] = 0;
            wk->wu.routine_no[2] = 6;
            phase(wk) = 0;
        }
        break;
    case 2:
        // Landing returns to phase 1, where the stream can start another hop; a type 30 in the air
        // goes to the last flight instead, which ends in phase 4.
        if (fly(wk, 1) && type_of(wk) == 30) {
            load_row(wk, wk->as->data_ix);
            phase(wk) = 3;
        }
        break;
    case 3: fly(wk, 4); break;
    case 4: animate(wk); break;
    }
}

void Att_SHINTEMBRADOL(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        special_start(wk);
        reset_mvxy_data(&wk->wu);
        break;
    case 1:
        animate(wk);
        if (type_of(wk) != 20) break;
        load_next(wk);
        phase(wk) = 2;
        break;
    case 2:
        // Loads the row at the cursor itself rather than through load_next.
        if (fly(wk, 1) && type_of(wk) == 30) load_row(wk, (s16)wk->wu.mvxy.index);
        break;
    }
}

void Att_GYRMALD(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_cursor(wk, wk->as->data_ix, true); break;
    case 1:
        animate(wk);
        if (type_of(wk) != 20) break;
        load_next(wk);
        // Phase 2 first flies on the next call; without this step the fighter would not move on
        // the take-off frame.
        add_mvxy_speed(&wk->wu);
        phase(wk) = 2;
        break;
    case 2:
        if (fly(wk, 3) && type_of(wk) == 20) add_next(wk);
        break;
    case 3: animate(wk); break;
    }
}

void Att_GYRMALD2(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        special_start(wk);
        load_row(wk, wk->as->data_ix);
        // Here r_no is an input to the speed calculation, not a row number. It follows the load
        // because the row would overwrite the vertical speed.
        cal_initial_speed_y(&wk->wu, wk->as->r_no, 0);
        break;
    case 1:
        animate(wk);
        if (type_of(wk) != 20) break;
        add_mvxy_speed(&wk->wu);
        phase(wk) = 2;
        break;
    case 2: fly(wk, 3); break;
    case 3: animate(wk); break;
    }
}

void Att_PLUNVAR(PLW *wk) {
    MVXY *m = &wk->wu.mvxy;
    switch (phase(wk)) {
    case 0:
        special_start(wk);
        // Loaded early but not applied: phase 1 only animates, so the speeds wait for the type 20
        // frame.
        load_row(wk, wk->as->r_no);
        break;
    case 1:
        animate(wk);
        if (type_of(wk) != 20) break;
        add_mvxy_speed(&wk->wu);
        phase(wk) = 2;
        break;
    case 2:
        // False means landed, with phase 3 already set; the lines below run once, on that frame.
        if (fly(wk, 3)) break;
        // Slides on after the landing, slowing to rest.
        if (m->kop[0] == 2) m->kop[0] = 1;
        // Without this the slide would keep the fall's vertical speed.
        m->a[1].sp = m->d[1].sp = 0;
        break;
    case 3:
        accel_move(wk);
        animate(wk);
        // Either type ends the slide; the horizontal motion is cleared and phase 4 only animates.
        if (type_of(wk) != 64 && type_of(wk) != 255) break;
        m->a[0].sp = m->d[0].sp = 0;
        phase(wk) = 4;
        break;
    default: animate(wk); break;
    }
}

static void air_special_flight(PLW *wk) {
    if (!fly(wk, 2)) return;
    // Adds the row to the current motion instead of replacing it, so the jump's momentum is kept.
    if (type_of(wk) == 20) add_to_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
    else if (type_of(wk) == 30) add_to_mvxy_data(&wk->wu, (u16)wk->as->r_no);
}

void Att_KUUCHUUSOLKARN(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        // Flies in the starting call too, so a fighter already in the air does not hang for a
        // frame.
        air_special_flight(wk);
        break;
    case 1: air_special_flight(wk); break;
    case 2: animate(wk); break;
    }
}

void Att_KUUCHUUSKORNWADE(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        break;
    case 1:
        animate(wk);
        // A one-way switch from hanging in place to flight. The type need not be consumed, as
        // phase 2 does not test for 1.
        if (type_of(wk) == 1) phase(wk) = 2;
        else if (type_of(wk) == 20) load_next(wk);
        break;
    case 2:
        if (!fly(wk, 3)) break;
        if (type_of(wk) == 20) add_next(wk);
        else if (type_of(wk) == 30) load_row(wk, wk->as->data_ix);
        break;
    case 3: animate(wk); break;
    }
}

// The frame types shared by the rush's phases 1 and 4.
static void rush_types(PLW *wk) {
    switch (type_of(wk)) {
    case 20: load_next(wk); break;
    case 30:
        // Moves the cursor instead of loading the row directly, so the type 30 loads in phase 2
        // carry on from data_ix.
        wk->wu.mvxy.index = (u16)wk->as->data_ix;
        load_next(wk);
        phase(wk) = 2;
        break;
    case 40: reset_mvxy_data(&wk->wu); break;
    }
}

void Att_TORVANDEL(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_cursor(wk, wk->as->r_no, true); break;
    case 1:
        animate(wk);
        // Handled before the move, so a row loaded on this frame already drives this frame's step.
        rush_types(wk);
        if (type_of(wk) == 50) phase(wk) = 4;
        move_accel(wk);
        // Stopped by the field edge or the opponent: on to the wall entry.
        if (phase(wk) != 4 && (wk->hos_fi_flag || wk->hos_em_flag)) {
            char_move_cmj4(&wk->wu);
            phase(wk) = 4;
        }
        break;
    case 2:
        if (fly(wk, 3) && type_of(wk) == 30) load_next(wk);
        break;
    case 3: animate(wk); break;
    case 4:
        animate(wk);
        rush_types(wk);
        move_accel(wk);
        break;
    }
}

// The next row with its vertical part cleared: a slide along the floor.
static void load_next_flat(PLW *wk) {
    load_next(wk);
    MVXY *m = &wk->wu.mvxy;
    m->a[1].sp = m->d[1].sp = 0;
    m->kop[1] = 0;
}

// Phase 1 waits, phase 2 flies and lands back in phase 1, and phase 3 slides. A slide can turn
// into a jump on type 20 or stop and wait again on type 21, so the stream may chain these in any
// order.
void Att_SLIDE_and_JUMP(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_cursor(wk, wk->as->r_no, true); break;
    case 1:
        animate(wk);
        if (type_of(wk) == 20) {
            load_next(wk);
            phase(wk) = 2;
        } else if (type_of(wk) == 30) {
            load_next_flat(wk);
            phase(wk) = 3;
        }
        // Whoever moved the phase on, a frame type or the stream, the new
        // phase starts with one step of its speeds.
        if (phase(wk) != 1) add_mvxy_speed(&wk->wu);
        break;
    case 2:
        if (fly(wk, 1) && type_of(wk) == 20) load_next(wk);
        break;
    case 3:
        animate(wk);
        accel_move(wk);
        switch (type_of(wk)) {
        case 20:
            // Loads the full row, vertical part included. No extra step is needed, since
            // accel_move has already moved the fighter on this call.
            load_next(wk);
            phase(wk) = 2;
            break;
        case 21:
            reset_mvxy_data(&wk->wu);
            phase(wk) = 1;
            break;
        case 30: load_next_flat(wk); break;
        }
        break;
    }
}

// After a row is loaded on an aiming frame: the next phase with the speeds
// applied once.
static void take_off(PLW *wk) {
    // Relative on purpose of its callers' numbering: phase 1 leads to 2, and a reader called in
    // phase 2 leads to 3.
    phase(wk) += 1;
    // Some callers read the type before their animation step and would otherwise take off twice on
    // one frame.
    wk->wu.cg_type = 0;
    add_mvxy_speed(&wk->wu);
}

static void face_forward(PLW *wk) {
    // Aimed speeds point towards a screen position, while motion data counts forward as positive.
    // Facing left, a speed of -3 towards the left becomes 3 forward.
    if (wk->wu.rl_flag) return;
    wk->wu.mvxy.a[0].sp = -wk->wu.mvxy.a[0].sp;
    wk->wu.mvxy.d[0].sp = -wk->wu.mvxy.d[0].sp;
}

void att_ahj_table_reader(PLW *wk) {
    if (type_of(wk) == 20) {
        load_next(wk);
        take_off(wk);
        return;
    }
    if (type_of(wk) != 30) return;
    // The row is loaded first because the aim then overwrites its speeds; with a non-zero kop[0]
    // it is flown as loaded.
    load_next(wk);
    const s32 r = char_data_index(&wk->wu, wk->as->r_no, 3, "aimed jump row out of range");
    const s16 *kop = ahj_kop[r];
    if (kop[0] == 0) {
        const PLW *em = opponent(wk);
        const s16 *pos = ahj_empos_hos[r][em->player_number];
        // Stops short on the side the fighter comes from: with the opponent at 300 and a distance
        // of 24, the target is 276 facing right and 324 facing left.
        const s16 x = (s16)(wk->wu.rl_flag ? em->wu.position_x - pos[0] : em->wu.position_x + pos[0]);
        wk->wu.mvxy.a[0].sp = 0;
        cal_delta_speed(&wk->wu, kop[1], x, pos[1], kop[2], kop[3]);
        face_forward(wk);
    }
    take_off(wk);
}

// Fighter 9's aim: the point g short of the opponent on the fighter's side
// (mirrored about the fighter when it faces away), or the midpoint.
static s16 homing_target_x(s16 kind, s16 e, s16 o, s16 g, bool right) {
    // The half is rounded towards the fighter: from 100 to 201 gives 150, from 201 to 100 gives
    // 151.
    if (kind == 1) return (s16)(e < o ? e + (o - e) / 2 : e - (e - o) / 2);
    // With e 100, o 200 and g 30, facing right gives 170. Facing left gives 30, which is the same
    // 70 away on the other side. Equal positions fall to the line below.
    if (e < o) return (s16)(right ? o - g : e + e + g - o);
    return (s16)(right ? e + e - o - g : o + g);
}

void mvxy_table_reader(PLW *wk) {
    if (type_of(wk) == 20) {
        load_next(wk);
        take_off(wk);
        return;
    }
    if (type_of(wk) != 30) return;
    load_next(wk);
    // A stream with more aim frames than rows aims by the last row again.
    const u16 k = wk->pl09_dat_index > 1 ? 1 : wk->pl09_dat_index;
    const PLW *em = opponent(wk);
    const s16 *hos = homing_hos[k][em->player_number];
    const s16 x = homing_target_x(homing_kop[k][0], wk->wu.xyz[0].disp.pos, em->wu.xyz[0].disp.pos, hos[0],
                                  wk->wu.rl_flag != 0);
    wk->wu.mvxy.a[0].sp = 0;
    cal_initial_speed(&wk->wu, homing_kop[k][1], x, hos[1]);
    wk->pl09_dat_index++;
    face_forward(wk);
    take_off(wk);
}

bool take_type_one_switch(PLW *wk) { return take_type(wk, 1); }

void Att_SKORNWADE(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_cursor(wk, wk->as->data_ix, false); break;
    case 1:
        animate(wk);
        att_ahj_table_reader(wk);
        break;
    case 2:
        // Acts on the type left by the previous call, because fly makes this call's animation
        // step.
        if (type_of(wk) == 20) load_next(wk);
        // On a switch the call neither flies nor animates. Phase 3 serves both as the hold in the
        // air and as the landing.
        if (take_type_one_switch(wk)) phase(wk) = 3;
        else fly(wk, 3);
        break;
    case 3:
        animate(wk);
        if (take_type_one_switch(wk)) phase(wk) = 2;
        break;
    }
}

void Att_HOMING_JUMP(PLW *wk) {
    // The reader's take_off adds 1 to the phase, so an aim made in flight ends at 3; this folds it
    // back into the flight phase.
    if (phase(wk) == 3) phase(wk) = 2;
    switch (phase(wk)) {
    case 0: start_cursor(wk, wk->as->data_ix, false); break;
    case 1:
        animate(wk);
        att_ahj_table_reader(wk);
        break;
    case 2:
        if (fly(wk, 1)) att_ahj_table_reader(wk);
        break;
    }
}

// The stream may have just left the attack state: then land to phase 2.
static s16 ex_target(PLW *wk, s16 phase_no) { return wk->wu.routine_no[1] == 0 ? 2 : phase_no; }

void Att_SKORNWADE_EX(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        start_cursor(wk, wk->as->data_ix, false);
        // r_no picks the first aim row; a value of 1 starts at the second.
        wk->pl09_dat_index = (u16)wk->as->r_no;
        break;
    case 1:
        animate(wk);
        mvxy_table_reader(wk);
        break;
    case 2:
        // Reads the type before fly animates. A take-off here sets phase 3, and fly still runs in
        // the same call.
        mvxy_table_reader(wk);
        fly(wk, 3);
        break;
    case 3:
        if (type_of(wk) == 1) {
            wk->wu.cg_type = 0;
            phase(wk) = ex_target(wk, 4);
        } else {
            // The target phase is worked out before fly steps the stream, so it reflects the state
            // on entry. Phase 4 works it out after its own step.
            fly(wk, ex_target(wk, 4));
        }
        break;
    case 4:
        animate(wk);
        if (type_of(wk) != 1) break;
        wk->wu.cg_type = 0;
        phase(wk) = ex_target(wk, 3);
        break;
    }
}

// Motion of a fall from rest: no speed, half a pixel a frame of downward
// acceleration.
static void start_fall(PLW *wk) {
    MVXY *m = &wk->wu.mvxy;
    m->a[0].sp = m->a[1].sp = 0;
    m->d[0].sp = 0;
    // Speed grows by this much per frame: after four frames it is -131072, two pixels a frame
    // downwards.
    m->d[1].sp = -32768;
    m->kop[0] = m->kop[1] = 0;
}

// There is no case 0, so the routine must be entered with the phase already at 1.
void Att_METAMOR_WAIT(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (phase(wk)) {
    case 1:
        animate(wk);
        if (type_of(wk) == 30) phase(wk) = 2;
        break;
    case 2:
        animate(wk);
        // Stays here while the type remains 30; the first frame with another type begins the fall.
        if (type_of(wk) == 30) break;
        start_fall(wk);
        phase(wk) = 3;
        break;
    case 3: fly(wk, 4); break;
    case 4: animate(wk); break;
    }
}

static void rebirth_start(PLW *wk) {
    phase(wk) = 1;
    wk->wu.rl_flag = wk->wu.rl_waza;
    reset_mvxy_data(&wk->wu);
    XY *x = &wk->wu.xyz[0];
    XY *y = &wk->wu.xyz[1];
    // Near or below the floor a fixed height is used. Higher up the table shifts the fighter down
    // and forward: {10, 20} takes x 100, y 50 facing right to x 110, y 30.
    if (y->disp.pos < 3) {
        y->disp.pos = -8;
    } else {
        const s16 *p = metareb_pos[wk->player_number];
        y->disp.pos = (s16)(y->disp.pos - p[1]);
        x->disp.pos = (s16)(wk->wu.rl_flag ? x->disp.pos + p[0] : x->disp.pos - p[0]);
    }
    set_char_move_init(&wk->wu, 5, 1);
    wk->metamor_over = 0;
}

void Att_METAMOR_REBIRTH(PLW *wk) {
    // Taken from the phase on entry, so the call that starts the fall still has 0 and the next one
    // sets 1.
    wk->scr_pos_set_flag = phase(wk) < 2 ? 0 : 1;
    switch (phase(wk)) {
    case 0: rebirth_start(wk); break;
    case 1:
        animate(wk);
        if (type_of(wk) == 31) {
            wk->wu.cg_type = 0;
            wk->caution_flag = 0;
            // The hit index must be chosen before set_jugde_area, which follows to bring the areas
            // into line with it.
            wk->wu.cg_ja = wk->wu.hit_ix_table[wk->wu.cg_hit_ix];
            set_jugde_area(&wk->wu);
        } else if (type_of(wk) == 40) {
            start_fall(wk);
            phase(wk) = 2;
        }
        break;
    case 2: fly(wk, 3); break;
    case 3: animate(wk); break;
    }
}
