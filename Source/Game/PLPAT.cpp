// Attack state: per-frame clears, the common attack routines (normals, jump
// attacks with their early return to the jump, leap attacks, throw attempts)
// and the dispatch of routines 16 and above to the fighter's own table.
#include "PLPAT.h"

#include "CHARSET.h"
#include "Game.h"
#include "Grade.h"
#include "PLCNT2.h"
#include "PLPNM.h"
#include "PLS00.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PLS03.h"
#include "effg6.h"

// Carries an attacking fighter through one frame. Player_attack first puts the per-frame flags
// back to their defaults, then runs the routine chosen by routine_no[2], and last derives the draw
// depth from the opponent's. Most routines are small state machines on routine_no[3]: phase 0 sets
// facing, floor and animation, and later phases animate, take off, fly and land. The animation
// steers them through cg_type, whose values act as signals to move, turn or change routine. The
// closing helpers give the fighters' own moves the same start, motion cursor and taunt skeleton.
static PLW *opponent(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
static s16 pos_y(const PLW *wk) { return wk->wu.xyz[1].disp.pos; }
// Returns a reference, so assigning to phase(wk) writes routine_no[3]. The routines switch on it
// once per call, so a new phase normally begins on the next frame.
static s16 &phase(PLW *wk) { return wk->wu.routine_no[3]; }

// The fraction is cleared with the whole part; otherwise the fighter would rest a part of a unit
// off the floor.
static void set_floor(PLW *wk, s16 y) {
    wk->wu.xyz[1].disp.pos = y;
    wk->wu.xyz[1].disp.low = 0;
}

static bool on_car(const PLW *wk) { return Bonus_Game_Flag == 20 && wk->bs2_on_car; }

void hoken_muriyari_chakuchi(PLW *wk) { set_floor(wk, on_car(wk) ? bs2_floor[2] : 0); }

// Sets the timer rather than returning it: 2 normally, 0 when tc_1st_flag is set.
void get_cancel_timer(PLW *wk) { wk->cancel_timer = wk->tc_1st_flag ? 0 : 2; }

void Att_DUMMY(PLW *wk) { (void)wk; }

static void start_anim(PLW *wk, s16 koc) { set_char_move_init(&wk->wu, koc, wk->as->char_ix); }

// Phase 1, the fighter on the floor facing the way the move was chosen, the
// cancel window open and the move's animation started.
static void common_start(PLW *wk, s16 koc, bool lever) {
    phase(wk) = 1;
    hoken_muriyari_chakuchi(wk);
    wk->wu.rl_flag = wk->wu.rl_waza;
    if (lever) setup_lvdir_after_autodir(wk);
    get_cancel_timer(wk);
    start_anim(wk, koc);
}

static void move_then_accelerate(PLW *wk) {
    add_mvxy_speed(&wk->wu);
    cal_mvxy_speed(&wk->wu);
}

// The row is read first and the index written back last, so the cursor ends one past the loaded
// row whatever the setup call does to it: row 7 is loaded and 8 is stored.
void load_next(PLW *wk) {
    const u16 row = wk->wu.mvxy.index;
    setup_mvxy_data(&wk->wu, row);
    wk->wu.mvxy.index = (u16)(row + 1);
}

void add_next(PLW *wk) {
    const u16 row = wk->wu.mvxy.index;
    add_to_mvxy_data(&wk->wu, row);
    wk->wu.mvxy.index = (u16)(row + 1);
}

// True while the flight goes on. Landing is noticed as a change of phase made by
// jumping_union_process, so callers must not already be in landing_phase, and they do their in-air
// work only on true.
bool fly(PLW *wk, s16 landing_phase) {
    const s16 before = phase(wk);
    jumping_union_process(wk, landing_phase);
    return phase(wk) == before;
}

// Consumes the signal: cg_type is zeroed on a match, so a second test in the same frame fails.
bool take_type(PLW *wk, u8 type) {
    if (wk->wu.cg_type != type) return false;
    wk->wu.cg_type = 0;
    return true;
}

void Attack_00000(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (phase(wk)) {
    case 0: common_start(wk, 4, true); break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 20) {
            // Only the routine number changes and the phase stays 1, so Attack_04000 takes over
            // next frame in the middle of the animation instead of restarting it.
            wk->wu.routine_no[2] = 4;
            wk->scr_pos_set_flag = 1;
        }
        break;
    }
}

static void start_with_motion(PLW *wk, s16 koc, bool lever) {
    common_start(wk, koc, lever);
    setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
}

// Phase 1 of a move that takes off on a type-1 frame.
static void take_off_on_type_1(PLW *wk) {
    char_move(&wk->wu);
    if (wk->wu.cg_type != 1) return;
    // The first step of motion is made on the signal frame itself; flight through phase 2 starts
    // on the next one.
    add_mvxy_speed(&wk->wu);
    phase(wk) = 2;
}

void Attack_01000(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_with_motion(wk, 4, true); break;
    case 1: take_off_on_type_1(wk); break;
    case 2: fly(wk, 3); break;
    case 3: char_move(&wk->wu); break;
    }
}

static void animate_stop_on_type_1(PLW *wk) {
    char_move(&wk->wu);
    if (wk->wu.cg_type == 1) reset_mvxy_data(&wk->wu);
}

void Attack_02000(PLW *wk) {
    switch (phase(wk)) {
    case 0: start_with_motion(wk, 4, true); break;
    case 1: take_off_on_type_1(wk); break;
    case 2:
        // Accelerates before moving, the reverse of move_then_accelerate: with speed 4 and
        // acceleration -1 this frame covers 3, not 4.
        cal_mvxy_speed(&wk->wu);
        add_mvxy_speed(&wk->wu);
        animate_stop_on_type_1(wk);
        break;
    case 3: animate_stop_on_type_1(wk); break;
    }
}

// ---------------------------------------------------------------------------
// Jump attack and its early return to the jump

s16 ja_nmj_rno_change(WORK *wk) {
    const u8 ps = wk->pat_status;
    if (ps < 14 || ps > 30 || (ps & 1)) return 0;
    wk->routine_no[2] = (s16)(18 + (ps - 14) / 2);
    return 1;
}

// Gives the delay in frames before a jump attack may return to the jump. The column is the even
// part from kind_of_waza plus 1 for a result in 0xA2, so kind 4 with result 0x02 reads column 5 of
// the hits table. The tests are ordered: 0x50 takes the defense table although it also holds a
// 0x30 bit. A result that matches no test, such as 0x04, stays with the first table.
u8 get_cjdR(PLW *wk) {
    const u8 got = wk->wu.hf.hit.player;
    const int column = (wk->wu.kind_of_waza & 6) + ((got & 0xA2) ? 1 : 0);
    const u8 *const *table = cjdr_karaburi_table;
    if (wk->wu.att_hit_ok || got == 0) table = cjdr_karaburi_table;
    else if (got & 0x03) table = cjdr_hits_table;
    else if (got > 0x3F) table = cjdr_defense_table;
    else if (got & 0x30) table = cjdr_blocking_table;
    return table[wk->player_number][column];
}

static bool has_box(const PLW *wk) { return wk->wu.cg_ja.atix != 0 || wk->wu.cg_ja.caix != 0; }

// Decides when a jump attack may turn back into a plain jump. State 0 waits for the first box, 1
// lasts while the box is live, 2 counts the delay from get_cjdR, and 3 signals with cg_type 64
// once no box is left. A new live box sends 2 or 3 back to 1, so the delay is then read afresh. At
// height 0 or below the machine starts over.
void check_ja_nmj_dummy_RTNM(PLW *wk) {
    if (pos_y(wk) < 1) {
        wk->ja_nmj_rno = 0;
        return;
    }
    const bool box = has_box(wk);
    const bool live = box && wk->wu.att_hit_ok;
    switch (wk->ja_nmj_rno) {
    case 0:
        if (box) wk->ja_nmj_rno = 1;
        break;
    case 1:
        if (live) break;
        wk->ja_nmj_cnt = get_cjdR(wk);
        wk->ja_nmj_rno = 2;
        break;
    case 2:
        if (live) {
            wk->ja_nmj_rno = 1;
            break;
        }
        if (wk->ja_nmj_cnt != 0) wk->ja_nmj_cnt--;
        // Tested after the decrement, so delays of 0 and 1 both finish on the first counting
        // frame.
        if (wk->ja_nmj_cnt == 0) wk->ja_nmj_rno = 3;
        break;
    case 3:
        if (!box) {
            // Only an empty cg_type is overwritten, so a signal from the animation itself is not
            // lost.
            if (wk->wu.cg_type == 0) wk->wu.cg_type = 64;
        } else if (wk->wu.att_hit_ok) {
            wk->ja_nmj_rno = 1;
        }
        break;
    }
}

static void jump_attack_start(PLW *wk) {
    phase(wk) = 1;
    get_cancel_timer(wk);
    // A fighter already in the air keeps its motion and facing and only changes animation. From
    // the floor or the car the jump itself has to be set up as well.
    if (pos_y(wk) > 0 && !wk->bs2_on_car) {
        start_anim(wk, 4);
        return;
    }
    hoken_muriyari_chakuchi(wk);
    wk->wu.rl_flag = wk->wu.rl_waza;
    setup_lvdir_after_autodir(wk);
    Normal_18000_init_unit(wk, wk->wu.pat_status);
    start_anim(wk, 4);
}

static void jump_attack_flight(PLW *wk) {
    if (!fly(wk, 3)) return;
    check_ja_nmj_dummy_RTNM(wk);
    if (wk->wu.cg_type != 64) return;
    // With the return allowed, state group 0 takes over at phase 1 and skips the start of the jump
    // routine. The signal is cleared in either case, so a refused return lets the attack play on.
    if (!(wk->spmv_ng_flag & 0x100000) && ja_nmj_rno_change(&wk->wu)) {
        wk->wu.routine_no[1] = 0;
        phase(wk) = 1;
    }
    wk->wu.cg_type = 0;
}

void Attack_03000(PLW *wk) {
    switch (phase(wk)) {
    case 0: jump_attack_start(wk); break;
    case 1:
        // The first rise below 16 moves without fly, so the landing phase cannot be entered right
        // after take-off.
        if (wk->wu.mvxy.a[1].sp > 0 && pos_y(wk) < 16) move_then_accelerate(wk);
        else phase(wk) = 2;
        break;
    case 2: jump_attack_flight(wk); break;
    case 3: char_move(&wk->wu); break;
    }
}

void Attack_04000(PLW *wk) {
    switch (phase(wk)) {
    case 0: common_start(wk, 4, true); break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 20) {
            wk->wu.routine_no[2] = 1;
            wk->scr_pos_set_flag = 0;
        }
        break;
    }
}

void Attack_05000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        wk->wu.rl_flag = wk->wu.rl_waza;
        start_anim(wk, 5);
        // Started in the air, the move has no ground phase to wait through and goes straight to
        // flight.
        if (pos_y(wk) > 0) {
            char_move_wca(&wk->wu);
            phase(wk) = 2;
        } else {
            hoken_muriyari_chakuchi(wk);
            phase(wk) = 1;
        }
        wk->cancel_timer = 0;
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 1) break;
        add_mvxy_speed(&wk->wu);
        effect_G6_init(wk, wk->wu.weight_level);
        phase(wk) = 2;
        break;
    case 2: fly(wk, 3); break;
    case 3: char_move(&wk->wu); break;
    }
}

static void turn_on_type_20(PLW *wk) {
    if (wk->wu.cg_type == 20) wk->wu.rl_flag = wk->wu.rl_waza;
}

// The facing test follows the start as well as the later frames, so an animation that opens on a
// type-20 frame turns at once.
static void turning_move(PLW *wk) {
    switch (phase(wk)) {
    case 0: common_start(wk, 5, false); break;
    case 1: char_move(&wk->wu); break;
    default: return;
    }
    turn_on_type_20(wk);
}

void Attack_06000(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    turning_move(wk);
}

void Attack_07000(PLW *wk) { turning_move(wk); }

void Attack_08000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        phase(wk) = 1;
        if (pos_y(wk) < 1) {
            wk->wu.rl_flag = wk->wu.rl_waza;
            set_floor(wk, 0);
            // Picks the motion row from the jump status: 20, 22 and 24 give rows 9, 10 and 11, and
            // 26 falls back to 10.
            const int b = ((wk->wu.pat_status - 20) / 2) & 3;
            setup_mvxy_data(&wk->wu, (u16)(b == 3 ? 10 : b + 9));
        }
        get_cancel_timer(wk);
        start_anim(wk, 4);
        // Set after the setup call, because index now serves as the cursor for load_next on the
        // ground and add_next in the air.
        wk->wu.mvxy.index = (u16)wk->as->data_ix;
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 1) phase(wk) = 2;
        else if (wk->wu.cg_type == 20) load_next(wk);
        break;
    case 2:
        if (fly(wk, 3) && wk->wu.cg_type == 20) add_next(wk);
        break;
    case 3: char_move(&wk->wu); break;
    }
}

void Attack_09000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        start_with_motion(wk, 5, false);
        turn_on_type_20(wk);
        break;
    case 1:
        take_off_on_type_1(wk);
        if (phase(wk) == 1) turn_on_type_20(wk);
        break;
    case 2: fly(wk, 3); break;
    case 3: char_move(&wk->wu); break;
    }
}

// ---------------------------------------------------------------------------
// Leap attack

static void leap_flight(PLW *wk) {
    if (!fly(wk, 4)) return;
    const u8 got = wk->wu.hf.hit.player;
    MVXY *m = &wk->wu.mvxy;
    if (got & 0x03) {
        m->a[0].sp /= 4;
        phase(wk) = 4;
    } else if (got & 0x30) {
        m->a[1].sp = 0;
        m->a[0].sp /= 4;
        phase(wk) = 3;
    } else if (got > 0x3F) {
        m->a[1].sp = 0;
        m->a[0].sp = -(m->a[0].sp / 2);
        phase(wk) = 4;
    }
}

void Attack_10000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        phase(wk) = 1;
        hoken_muriyari_chakuchi(wk);
        wk->wu.rl_flag = wk->wu.rl_waza;
        start_anim(wk, 5);
        setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
        wk->cancel_timer = 0;
        // Used up by phase 3, which decrements before testing: two frames hang still and the third
        // flies.
        wk->wu.dir_timer = 3;
        if (wk->wu.cg_type == 20) phase(wk) = 2;
        grade_add_leap_attack(wk->wu.id);
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 20) {
            phase(wk) = 2;
            leap_flight(wk);
        }
        break;
    case 2: leap_flight(wk); break;
    case 3:
        // Held in the air after a guard; flight resumes on the frame the
        // timer runs out.
        if (--wk->wu.dir_timer != 0) break;
        phase(wk) = 4;
        fly(wk, 5);
        break;
    case 4: fly(wk, 5); break;
    case 5: char_move(&wk->wu); break;
    }
}

// ---------------------------------------------------------------------------
// Throw attempts

static void hold_break_window(PLW *wk) {
    if (wk->cat_break_ok_timer != 0) wk->cat_break_reserve = 1;
}

void Attack_14000(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (phase(wk)) {
    case 0:
        phase(wk) = 1;
        hoken_muriyari_chakuchi(wk);
        wk->cat_break_ok_timer = 6;
        wk->wu.rl_flag = wk->wu.rl_waza;
        setup_lvdir_after_autodir(wk);
        start_anim(wk, 4);
        break;
    case 1: char_move(&wk->wu); break;
    }
    hold_break_window(wk);
}

void Attack_15000(PLW *wk) {
    switch (phase(wk)) {
    case 0:
        phase(wk) = 1;
        if (pos_y(wk) < 1) {
            wk->wu.rl_flag = wk->wu.rl_waza;
            setup_lvdir_after_autodir(wk);
            set_floor(wk, 0);
            Normal_18000_init_unit(wk, wk->wu.pat_status);
        }
        wk->cat_break_ok_timer = 6;
        start_anim(wk, 4);
        break;
    case 1:
        if (wk->wu.mvxy.a[1].sp > 0 && pos_y(wk) < 0) move_then_accelerate(wk);
        else phase(wk) = 2;
        hold_break_window(wk);
        break;
    case 2:
        fly(wk, 3);
        hold_break_window(wk);
        break;
    case 3: char_move(&wk->wu); break;
    }
}

// ---------------------------------------------------------------------------
// The state routine

const plpat_fn plpat_lv_00[16] = {
    Attack_00000, Attack_01000, Attack_02000, Attack_03000, Attack_04000, Attack_05000,
    Attack_06000, Attack_07000, Attack_08000, Attack_09000, Attack_10000, Attack_00000,
    Attack_00000, Attack_00000, Attack_14000, Attack_15000,
};

// Routine numbers 16 to 33 map to entries 0 to 17, so 20 runs entry 4. The table passed in must
// hold all 18.
void run_extra_attack(PLW *wk, const plpat_fn table[18]) {
    table[char_data_index(&wk->wu, wk->wu.routine_no[2] - 16, 18, "attack routine number out of range")](wk);
}

// Runs ahead of the routine, so these are defaults: a routine that writes scr_pos_set_flag or
// cat_break_reserve afterwards has the last word for the frame.
static void clear_frame_flags(PLW *wk) {
    wk->running_f = 0;
    if (wk->py != nullptr) wk->py->flag = 0;
    wk->tsukami_f = wk->tsukamare_f = 0;
    wk->dm_hos_flag = 0;
    wk->zuru_timer = 0;
    wk->zuru_ix_counter = 0;
    wk->sa_stop_flag = 0;
    wk->ukemi_ok_timer = 0;
    wk->uot_cd_ok_flag = wk->ukemi_success = 0;
    wk->cat_break_reserve = wk->hazusenai_flag = 0;
    wk->wu.swallow_no_effect = 0;
    wk->guard_flag = 3;
    wk->scr_pos_set_flag = 1;
}

static void clear_first_frame(PLW *wk) {
    wk->caution_flag = 1;
    wk->dm_vital_backup = 0;
    wk->dm_vital_use = 0;
    wk->total_att_hit_ok = 0;
    wk->hsjp_ok = 0;
    if (wk->wu.routine_no[2] < 16) clear_chainex_check(wk->wu.id);
}

static void run_routine(PLW *wk) {
    const s16 r = wk->wu.routine_no[2];
    if (r >= 16) {
        plxx_extra_attack_table[wk->player_number](wk);
        return;
    }
    const s32 ix = char_data_index(&wk->wu, r, 16, "attack routine number out of range");
    // Cleared for the common routines only; the fighters' own tables return above with both values
    // untouched.
    if (wk->sa != nullptr) wk->sa->saeff_ok = wk->sa->saeff_mp = 0;
    plpat_lv_00[ix](wk);
}

static void set_draw_priority(PLW *wk) {
    const s16 em = opponent(wk)->wu.my_priority;
    // The opponent's priority is the base: with 40 there, cg_prio 0 gives 37, 1 gives 41 and
    // anything else 33.
    const int step = wk->wu.cg_prio == 0 ? -3 : wk->wu.cg_prio == 1 ? 1 : -7;
    wk->wu.next_z = (s16)(em + step);
}

void Player_attack(PLW *wk) {
    clear_frame_flags(wk);
    check_em_tk_power_off(wk, opponent(wk));
    // Must come before run_routine, since the start phase moves routine_no[3] on and the first
    // frame could no longer be told apart.
    if (wk->wu.routine_no[3] == 0) clear_first_frame(wk);
    jumping_guard_type_check(wk);
    run_routine(wk);
    set_draw_priority(wk);
}

// ---------------------------------------------------------------------------
// Taunts: the common skeleton

s16 tk_cap_add(s16 v, s16 n, s16 cap) {
    const s16 r = (s16)(v + n);
    return r > cap ? cap : r;
}

s16 tk_cap(s16 v, s16 cap) { return v > cap ? cap : v; }

void tk_count(PLW *wk) { grade_add_personal_action(wk->wu.id); }

void tk_recover_up(PLW *wk, s32 percent) {
    // The product is formed in 64 bits so a large value cannot overflow, and the division drops
    // the fraction: 205 at 110 percent becomes 225.
    wk->py->recover = (s32)((s64)wk->py->recover * percent / 100);
}

// The powerup callback must not be null: it runs on each phase 1 frame, after the animation step,
// and finds cg_type already 0 on a gauge frame. on_gauge may be null and runs only on type 40,
// after the gauge is added. Past phase 1 the animation advances only with animate_later.
void taunt_frame(PLW *wk, void (*powerup)(PLW *wk), bool animate_later, void (*on_gauge)(PLW *wk)) {
    wk->scr_pos_set_flag = 0;
    switch (wk->wu.routine_no[3]) {
    case 0:
        wk->wu.routine_no[3] = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        hoken_muriyari_chakuchi(wk);
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 40) {
            wk->wu.cg_type = 0;
            add_sp_arts_gauge_tokushu(wk);
            if (on_gauge != nullptr) on_gauge(wk);
        }
        powerup(wk);
        break;
    default:
        if (animate_later) char_move(&wk->wu);
        break;
    }
}

// ---------------------------------------------------------------------------
// Helpers of the fighters' own moves

void plpat_special_start(PLW *wk) {
    phase(wk) = 1;
    wk->wu.rl_flag = wk->wu.rl_waza;
    hoken_muriyari_chakuchi(wk);
    start_anim(wk, 5);
}

void plpat_start_cursor(PLW *wk, s16 row) {
    plpat_special_start(wk);
    // The reset comes before the index is stored, so it cannot disturb the starting row that
    // load_next or add_next will use.
    reset_mvxy_data(&wk->wu);
    wk->wu.mvxy.index = (u16)row;
}

// Aims at a point d short of the opponent on the near side: with the opponent at 300 and d 40, x
// is 260 when rl_flag is set and 340 when it is clear. Motion runs relative to the facing, so for
// a clear rl_flag the horizontal speed and acceleration are negated.
void aim_at_opponent(PLW *wk, s16 d, s16 h, s16 frames, s16 xmode, s16 ymode) {
    const PLW *em = opponent(wk);
    const s16 x = (s16)(wk->wu.rl_flag ? em->wu.position_x - d : em->wu.position_x + d);
    wk->wu.mvxy.a[0].sp = 0;
    cal_delta_speed(&wk->wu, frames, x, h, xmode, ymode);
    if (wk->wu.rl_flag) return;
    wk->wu.mvxy.a[0].sp = -wk->wu.mvxy.a[0].sp;
    wk->wu.mvxy.d[0].sp = -wk->wu.mvxy.d[0].sp;
}

// Borrows another facing for a single step, because the horizontal direction of the motion follows
// rl_flag; the fighter's own facing is put back at once.
void move_along(PLW *wk, s16 facing) {
    const s8 keep = wk->wu.rl_flag;
    wk->wu.rl_flag = (s8)facing;
    add_mvxy_speed(&wk->wu);
    wk->wu.rl_flag = keep;
}

// Swaps the catch box only on frames that already have one, so the animation still decides when
// the catch is active. set_jugde_area has to follow the new index for the change to take effect.
void use_catch_box(PLW *wk, s16 box) {
    if (wk->wu.cg_ja.caix == 0) return;
    wk->wu.cg_ja.caix = (u16)box;
    set_jugde_area(&wk->wu);
}
