// The normal state group: one routine per state number, each starting its
// movement animation (and motion) on its first step and animating, moving or
// flying on the later ones.
#include "PLPNM.h"

#include "CHARSET.h"
#include "Game.h"
#include "Grade.h"
#include "LOSE_PL.h"
#include "PLCNT.h"
#include "PLPDM.h"
#include "PLS00.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PulPul.h"
#include "appear.h"
#include "effg6.h"
#include "effi3.h"
#include "win_pl.h"

// Animation and motion of each jump, one row for each of states 18 to 26, so the row is the state
// number minus 18. State 22, for example, reads row 4: animation 15 and motion 10.
const u16 jpdat_tbl[9][2] = {{17, 6},  {18, 7},  {19, 8},  {14, 9}, {15, 10},
                             {16, 11}, {20, 12}, {21, 13}, {22, 14}};
// Rows for states 42 to 46: animation, motion, and a flag. A flag of 1 puts the fighter at height
// 0 at the start and adds the G6 effect when the movement begins; 0 keeps the current height.
const s16 nmPB_data[5][3] = {{38, 23, 1}, {39, 23, 1}, {40, 24, 1}, {41, 25, 0}, {42, 25, 0}};
// Same columns as nmPB_data, for states 47 to 50. Normal_47000 picks its row by state number,
// while states 48 and 50 name rows 1 and 3 directly, so the row order matters to both.
const s16 nmCE_data[4][3] = {{43, 26, 1}, {44, 27, 1}, {45, 28, 0}, {46, 29, 0}};

// Drawing priorities of the parries and reactions, and of the poses.
enum { PRIO_REACTION = 32, PRIO_WIN = 38, PRIO_LOSE = 34, CG_ENDED = 255 };

// Maps an even id to slot 1 and an odd id to slot 0.
static inline PLW *opponent_of(const PLW *wk) { return &plw[(wk->wu.id & 1) ^ 1]; }

// Two fighters of the same character stay apart in drawing order.
static void same_players_prio(PLW *wk, s16 sign) {
    // With different characters next_z keeps the my_priority that setup_normal_process_flags
    // stored earlier in the frame.
    if (wk->the_same_players) wk->wu.next_z = (s16)(wk->wu.my_priority + sign);
}

// Drawn at the reaction priority unless the opponent's frame asks otherwise.
static void reaction_prio(PLW *wk) {
    if (opponent_of(wk)->wu.cg_prio != 2) wk->wu.next_z = PRIO_REACTION;
}

// Leaves the state at step 1, so the state's start branch is not taken again on the next frame.
static void start_anim(PLW *wk, s16 anim) {
    set_char_move_init(&wk->wu, 0, anim);
    wk->wu.routine_no[3] = 1;
}

// Loads the motion but does not move the fighter. A state that must travel on its first frame adds
// the speed itself afterwards.
static void start_anim_motion(PLW *wk, s16 anim, s16 motion) {
    set_char_move_init(&wk->wu, 0, anim);
    setup_mvxy_data(&wk->wu, (u16)motion);
    wk->wu.routine_no[3] = 1;
}

static void face_opponent(PLW *wk) { wk->wu.rl_flag = wk->wu.rl_waza; }
// Turns the fighter against the hit direction: dm_rl 0 gives facing 1, and any other value gives
// 0.
static void face_attacker(PLW *wk) { wk->wu.rl_flag = (s8)(wk->wu.dm_rl == 0); }

// Recalculates the speed before adding it. First frames call add_mvxy_speed alone, so they move by
// the speed exactly as the motion data loaded it.
static void move_with_speed(WORK *w) {
    cal_mvxy_speed(w);
    add_mvxy_speed(w);
}

// A state that plays one animation: start it, then animate.
static void plain_state(PLW *wk, s16 anim) {
    if (wk->wu.routine_no[3] == 0) {
        start_anim(wk, anim);
    } else {
        char_move(&wk->wu);
    }
}

// ---------------------------------------------------------------------------
// Standing, walking, crouching

static void Normal_00000(PLW *wk) { appear_player(wk); }

static void Normal_01000(PLW *wk) {
    same_players_prio(wk, 1);
    plain_state(wk, 0);
}

static void Normal_02000(PLW *wk) {
    same_players_prio(wk, 1);
    if (wk->wu.routine_no[3] == 0) face_opponent(wk);
    plain_state(wk, 1);
}

// Also serves states 11, 13, 14 and 15 through the state table, which all play animation 2 with
// motion 0.
static void Normal_03000(PLW *wk) {
    WORK *w = &wk->wu;
    same_players_prio(wk, -1);
    if (w->routine_no[3] == 0) {
        start_anim_motion(wk, 2, 0);
        // The first step of a walk goes half as far.
        add_mvxy_speed_exp(w, 2);
        return;
    }
    move_with_speed(w);
    char_move(w);
}

static void Normal_04000(PLW *wk) {
    WORK *w = &wk->wu;
    same_players_prio(wk, 1);
    if (w->routine_no[3] == 0) {
        start_anim_motion(wk, 3, 1);
        // The first step goes the full distance here, unlike the halved first step of
        // Normal_03000.
        add_mvxy_speed(w);
        return;
    }
    move_with_speed(w);
    char_move(w);
}

static void Normal_07000(PLW *wk) {
    same_players_prio(wk, -1);
    plain_state(wk, 11);
}

static void Normal_08000(PLW *wk) {
    same_players_prio(wk, -1);
    plain_state(wk, 6);
}

static void Normal_09000(PLW *wk) {
    same_players_prio(wk, -1);
    plain_state(wk, 7);
}

static void Normal_10000(PLW *wk) {
    same_players_prio(wk, -1);
    if (wk->wu.routine_no[3] == 0) face_opponent(wk);
    plain_state(wk, 8);
}

static void Normal_39000(PLW *wk) {
    same_players_prio(wk, -1);
    plain_state(wk, 23);
}

// Recoveries keep the animation that brought the fighter here.
static void Normal_36000(PLW *wk) {
    same_players_prio(wk, 1);
    // No animation is started, so the step number only records that the state has begun, and the
    // running animation advances on this same frame.
    if (wk->wu.routine_no[3] == 0) wk->wu.routine_no[3] = 1;
    char_move(&wk->wu);
}

static void Normal_38000(PLW *wk) {
    same_players_prio(wk, 1);
    if (wk->wu.routine_no[3] == 0) wk->wu.routine_no[3] = 1;
    // Tested again rather than with an else, so the first frame already flies. Step 2, passed as
    // the landing step, then falls to the plain animation branch.
    if (wk->wu.routine_no[3] == 1) {
        jumping_union_process(wk, 2);
    } else {
        char_move(&wk->wu);
    }
}

// ---------------------------------------------------------------------------
// Dashes

// A hop: one move at signal 1, then a flight.
static void dash_hop(PLW *wk, s16 anim, s16 motion) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0:
        face_opponent(wk);
        start_anim_motion(wk, anim, motion);
        break;
    case 1:
        char_move(w);
        if (w->cg_type == 1) {
            // The signal is consumed at once, so that it cannot be taken for a new one on a later
            // frame.
            w->cg_type = 0;
            add_mvxy_speed(w);
            w->routine_no[3] = 2;
        }
        break;
    case 2:
        jumping_union_process(wk, 3);
        break;
    default:
        char_move(w);
        break;
    }
}

// A slide: moves every frame between two signals 1. Unlike the hop it keeps
// the facing it started with.
static void dash_slide(PLW *wk, s16 anim, s16 motion) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0:
        start_anim_motion(wk, anim, motion);
        break;
    case 1:
        char_move(w);
        if (w->cg_type == 1) {
            // Without this reset a signal left standing could satisfy the test in step 2 and end
            // the slide after a single frame.
            w->cg_type = 0;
            add_mvxy_speed(w);
            w->routine_no[3] = 2;
        }
        break;
    case 2:
        // The animation advances before the signal is tested, and the movement is done in between,
        // so the frame that carries the closing signal still moves.
        char_move(w);
        move_with_speed(w);
        if (w->cg_type == 1) {
            w->cg_type = 0;
            w->routine_no[3] = 3;
        }
        break;
    default:
        char_move(w);
        break;
    }
}

static void nm_05_0000(PLW *wk) { dash_hop(wk, 4, 2); }
static void nm_05_0100(PLW *wk) { dash_slide(wk, 4, 2); }
// Plays the animation without loading a motion or adding any speed, unlike the hop and slide forms
// of the same state.
static void nm_06_0000(PLW *wk) {
    if (wk->wu.routine_no[3] == 0) {
        start_anim(wk, 5);
    } else {
        char_move(&wk->wu);
    }
}
static void nm_06_0100(PLW *wk) { dash_hop(wk, 5, 3); }
static void nm_06_0200(PLW *wk) { dash_slide(wk, 5, 3); }

// These fighters use the slide in state 5; the rest hop. The list for state 6 in normal_06
// differs: fighter 8 slides here but only animates there, so the two must be kept separately.
static s32 slides_forward(s16 fighter) {
    return fighter == 2 || fighter == 8 || fighter == 11 || fighter == 12 || fighter == 14 || fighter == 16;
}

static void normal_05(PLW *wk) {
    if (slides_forward(wk->player_number)) {
        nm_05_0100(wk);
    } else {
        nm_05_0000(wk);
    }
}

static void normal_06(PLW *wk) {
    s16 f = wk->player_number;
    if (f == 3 || f == 8 || f == 10 || f == 15) {
        nm_06_0000(wk);
    } else if (f == 2 || f == 11 || f == 12 || f == 14 || f == 16) {
        nm_06_0200(wk);
    } else {
        nm_06_0100(wk);
    }
}

static void Normal_05000(PLW *wk) {
    same_players_prio(wk, -1);
    wk->running_f = 1;
    // Set on each frame, because setup_normal_process_flags zeroes guard_flag and running_f before
    // the state routine runs.
    wk->guard_flag = 3;
    normal_05(wk);
    jumping_guard_type_check(wk);
}

static void Normal_06000(PLW *wk) {
    same_players_prio(wk, 1);
    wk->running_f = 2;
    wk->guard_flag = 3;
    normal_06(wk);
    jumping_guard_type_check(wk);
}

// ---------------------------------------------------------------------------
// Jumps

static void Normal_16000(PLW *wk) {
    same_players_prio(wk, 1);
    wk->guard_flag = 3;
    // Starting from the ground clears the mark that states 52, 53 and 55 set when they begin an
    // air jump.
    if (wk->wu.routine_no[3] == 0) wk->extra_jump = 0;
    plain_state(wk, 12);
}

static void Normal_17000(PLW *wk) {
    same_players_prio(wk, 1);
    wk->guard_flag = 3;
    if (wk->wu.routine_no[3] == 0) wk->extra_jump = 0;
    plain_state(wk, 13);
}

// Loads the animation and motion and moves the fighter on the same frame. The row must be 0 to 8,
// as nothing checks it here; the step number is left to the caller.
static void start_jump_row(PLW *wk, s16 row) {
    set_char_move_init(&wk->wu, 0, (s16)jpdat_tbl[row][0]);
    setup_mvxy_data(&wk->wu, jpdat_tbl[row][1]);
    add_mvxy_speed(&wk->wu);
}

static void Normal_18000(PLW *wk) {
    WORK *w = &wk->wu;
    same_players_prio(wk, 1);
    switch (w->routine_no[3]) {
    case 0:
        // State 18 gives row 0 (animation 17, motion 6) and state 26 gives row 8 (animation 22,
        // motion 14).
        start_jump_row(wk, (s16)(w->routine_no[2] - 18));
        wk->air_jump_ok_time = 4;
        wk->bs2_on_car = 0;
        w->routine_no[3] = 1;
        break;
    case 1:
        jumping_union_process(wk, 2);
        break;
    default:
        char_move(w);
        break;
    }
}

void Normal_18000_init_unit(PLW *wk, s16 ps) {
    if (ps >= 14 && ps <= 30) {
        // Two neighbouring pattern numbers share a row: 14 and 15 give row 0, 22 gives row 4, and
        // 30 gives row 8, the last one.
        start_jump_row(wk, (s16)((ps - 14) / 2));
        return;
    }
    // Outside the jump patterns: the straight jump's motion.
    set_char_move_init(&wk->wu, 0, 15);
    setup_mvxy_data(&wk->wu, jpdat_tbl[22 - 18][1]);
    add_mvxy_speed(&wk->wu);
}

// ---------------------------------------------------------------------------
// Guards and parries

static void Normal_27000(PLW *wk) {
    same_players_prio(wk, 1);
    // States 27 to 30 play animations 29 to 32.
    plain_state(wk, (s16)(wk->wu.routine_no[2] + 2));
}

// Common start of the ground and air parries. It turns the fighter before anything else, so a
// caller that needs the old facing must save it beforehand.
static void parry_first_step(PLW *wk, s16 anim) {
    WORK *w = &wk->wu;
    face_attacker(wk);
    set_char_move_init(w, 0, anim);
    // Only a positive value is negated, so 8 becomes -8 while a value that is already negative
    // keeps its sign. This happens before set_hit_stop_hit_quake runs.
    if (w->dm_stop > 0) w->dm_stop = (s16)-w->dm_stop;
    set_hit_stop_hit_quake(w);
    add_sp_arts_gauge_paring(wk);
    // A parry still goes through the vitality, knock-out and stun step of the damage routine.
    subtract_dm_vital(wk);
    pp_pulpara_blocking(w);
    w->routine_no[3] = 1;
}

static void Normal_31000(PLW *wk) {
    WORK *w = &wk->wu;
    // States 31 to 33 read entries 4 to 6 of guard_kind, and the air parries 34 and 35 read
    // entries 7 and 8. It is stored again each frame because the group routine clears guard_chuu.
    wk->guard_chuu = guard_kind[w->routine_no[2] - 27];
    reaction_prio(wk);
    // Overrides the 1 that setup_normal_process_flags stores at the start of each frame, so it
    // holds for the whole state.
    wk->scr_pos_set_flag = 0;
    switch (w->routine_no[3]) {
    case 0:
        // States 31, 32 and 33 play animations 24, 25 and 26.
        parry_first_step(wk, (s16)(w->routine_no[2] - 7));
        break;
    case 1:
        char_move_wca(w);
        w->routine_no[3] = 2;
        break;
    default:
        char_move(w);
        break;
    }
}

static void Normal_35000(PLW *wk) {
    WORK *w = &wk->wu;
    wk->guard_chuu = guard_kind[w->routine_no[2] - 27];
    same_players_prio(wk, -1);
    switch (w->routine_no[3]) {
    case 0: {
        // Remembered before parry_first_step turns the fighter towards the attacker.
        s8 facing = w->rl_flag;
        parry_first_step(wk, 27);
        // Horizontal speed is relative to the facing, so a turn would reverse the flight on
        // screen. Negating both horizontal terms keeps its direction: 4 before the turn becomes -4
        // after it.
        if (w->rl_flag != facing) {
            w->mvxy.a[0].sp = -w->mvxy.a[0].sp;
            w->mvxy.d[0].sp = -w->mvxy.d[0].sp;
        }
        remake_mvxy_PoSB(w);
        break;
    }
    case 1:
        char_move_wca_init(w);
        w->routine_no[3] = 2;
        break;
    case 2:
        // The reaction priority applies only during the flight; the other steps keep the priority
        // set by same_players_prio.
        reaction_prio(wk);
        jumping_union_process(wk, 3);
        break;
    default:
        char_move(w);
        break;
    }
}

// ---------------------------------------------------------------------------
// Reactions with their own animations (42-46) and throw escapes (47-50)

static void hos_flag_by_attacker(PLW *wk) {
    // Tests bits 0, 1 and 3 of dm_work_id. A value of 8 sets the flag, while 4 alone leaves it at
    // the 0 stored by the group routine.
    if (wk->wu.dm_work_id & 0xB) wk->dm_hos_flag = 1;
}

static void start_row(PLW *wk, const s16 *row) {
    // Grounds the fighter before the motion starts; rows for the air leave the height alone.
    if (row[2]) wk->wu.xyz[1].cal = 0;
    start_anim_motion(wk, row[0], row[1]);
}

// Steps 1-4 shared by the reactions and the escaper.
static void reaction_steps(PLW *wk, const s16 *row) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 1:
        char_move_wca(w);
        w->routine_no[3] = 2;
        break;
    case 2:
        char_move(w);
        if (w->cg_type == 1) {
            w->cg_type = 0;
            w->routine_no[3] = 3;
            // The first movement of the reaction: until the signal arrives the loaded speed is not
            // applied, so the fighter stays in place through steps 1 and 2.
            add_mvxy_speed(w);
            if (row[2]) effect_G6_init(wk, w->weight_level);
        }
        break;
    case 3:
        jumping_union_process(wk, 4);
        break;
    default:
        char_move(w);
        break;
    }
}

static void Normal_42000(PLW *wk) {
    WORK *w = &wk->wu;
    const s16 *row = nmPB_data[w->routine_no[2] - 42];
    reaction_prio(wk);
    hos_flag_by_attacker(wk);
    if (w->routine_no[3] != 0) {
        reaction_steps(wk, row);
        return;
    }
    face_attacker(wk);
    start_row(wk, row);
    add_sp_arts_gauge_paring(wk);
    set_hit_stop_hit_quake(w);
    // Done after set_hit_stop_hit_quake, so that the sign change applies to the value that call
    // leaves behind.
    if (w->hit_stop > 0) w->hit_stop = (s16)-w->hit_stop;
}

static void Normal_47000(PLW *wk) {
    WORK *w = &wk->wu;
    const s16 *row = nmCE_data[w->routine_no[2] - 47];
    reaction_prio(wk);
    hos_flag_by_attacker(wk);
    if (w->routine_no[3] != 0) {
        reaction_steps(wk, row);
        return;
    }
    face_opponent(wk);
    start_row(wk, row);
    // Fixed stop values replace whatever the hit left. The thrower's side gets -17 with a quake of
    // 8 in escaped_thrower, while the escaper gets -18 and no quake.
    w->hit_stop = -18;
    w->hit_quake = 0;
    w->dm_stop = w->dm_quake = 0;
    // Only the escaper is given gauge and a grade entry; escaped_thrower does neither.
    add_sp_arts_gauge_nagenuke(wk);
    grade_add_grap_def(w->id);
}

// The thrower whose throw was broken: 48 on the ground, 50 in the air.
static void escaped_thrower(PLW *wk, const s16 *row, s16 last_step) {
    WORK *w = &wk->wu;
    wk->guard_flag = 3;
    switch (w->routine_no[3]) {
    case 0:
        face_opponent(wk);
        start_row(wk, row);
        w->hit_stop = -17;
        w->hit_quake = 8;
        w->dm_stop = w->dm_quake = 0;
        break;
    case 1:
        char_move_wca(w);
        w->routine_no[3] = 2;
        break;
    case 2:
        char_move(w);
        if (w->cg_type == 1) {
            w->cg_type = 0;
            w->routine_no[3] = 3;
            // Besides the steps in reaction_steps, the thrower makes one more char_move_wca call
            // at the signal, and the G6 effect starts whatever the row's flag says.
            char_move_wca(w);
            add_mvxy_speed(w);
            effect_G6_init(wk, w->weight_level);
        }
        break;
    case 3:
        // With a last step of 3 the fighter keeps animating and moving in step 3, and this routine
        // does not advance it further. With 4 it flies, and step 4 then animates in the default
        // branch.
        if (last_step == 3) {
            char_move(w);
            move_with_speed(w);
        } else {
            jumping_union_process(wk, 4);
        }
        break;
    default:
        char_move(w);
        break;
    }
}

static void Normal_48000(PLW *wk) { escaped_thrower(wk, nmCE_data[1], 3); }
static void Normal_50000(PLW *wk) { escaped_thrower(wk, nmCE_data[3], 4); }

// ---------------------------------------------------------------------------
// Win and lose

static s32 standing_anim_plays(const WORK *w) { return w->now_koc == 0 && w->char_index == 0; }

static void pose_in_training(PLW *wk, s32 loser) {
    WORK *w = &wk->wu;
    if (w->routine_no[3] == 0) {
        // A loser with negative vitality keeps its present animation instead of being stood up. A
        // winner returns to the standing animation whatever its vitality, unless it is already
        // playing.
        if (!standing_anim_plays(w) && (!loser || w->vital_new >= 0)) set_char_move_init(w, 0, 0);
        w->routine_no[3] = 9;
    }
    char_move(w);
}

static void Normal_40000(PLW *wk) {
    wk->wu.next_z = PRIO_WIN;
    // These two modes skip the full win and lose routines and only hold the fighter in a pose;
    // Normal_41000 makes the same choice.
    if (Mode_Type == 3 || Mode_Type == 4) {
        pose_in_training(wk, 0);
    } else {
        win_player(wk);
    }
}

static void Normal_41000(PLW *wk) {
    wk->wu.next_z = PRIO_LOSE;
    if (Mode_Type == 3 || Mode_Type == 4) {
        pose_in_training(wk, 1);
    } else {
        lose_player(wk);
    }
}

// ---------------------------------------------------------------------------
// Air jumps and the car stage

static void Normal_51000(PLW *wk) {
    if (wk->wu.routine_no[3] == 0) start_anim(wk, 12);
}

// Enters a jump state at step 1, past the start step of Normal_18000. The caller must therefore
// load the animation and speed itself, and air_jump_ok_time is not refilled.
static void to_jump_state(PLW *wk, s16 state) {
    WORK *w = &wk->wu;
    w->routine_no[1] = 0;
    w->routine_no[2] = state;
    w->routine_no[3] = 1;
}

static void Normal_52000(PLW *wk) {
    WORK *w = &wk->wu;
    same_players_prio(wk, 1);
    wk->guard_flag = 3;
    if (w->routine_no[3] == 0) {
        wk->extra_jump = 1;
        // The speed is prepared now but first added when animation 48 has ended. No motion is
        // loaded at that point, since doing so would overwrite this speed.
        remake_sankaku_tobi_mvxy(w, wk->micchaku_flag);
        start_anim(wk, 48);
        effect_I3_init(wk, 2);
        return;
    }
    char_move(w);
    if (w->cg_type != CG_ENDED) return;
    to_jump_state(wk, 21);
    // The jump's animation starts at once: its first frame ends now.
    set_char_move_init(w, 0, (s16)jpdat_tbl[21 - 18][0]);
    char_move_z(w);
    add_mvxy_speed(w);
}

// Integer part of a speed scaled by num/den, truncating toward zero.
static void scale_speed(Reg32SpReal *r, s16 num, s16 den) { r->real.h = (s16)(r->real.h * num / den); }

// The jump state an air jump ends in, by jump direction (straight, forward,
// back).
static const s16 air_jump_state_by_dir[3] = {22, 21, 23};

static void Normal_53000(PLW *wk) {
    WORK *w = &wk->wu;
    same_players_prio(wk, 1);
    if (w->routine_no[3] == 0) {
        wk->extra_jump = 1;
        start_anim(wk, 49);
        return;
    }
    char_move(w);
    // Runs on each frame of the animation after the first, so the direction used for the jump is
    // the one held in jpdir when the animation ends.
    set_new_jpdir(wk);
    if (w->cg_type != CG_ENDED) return;
    check_jump_rl_dir(wk);
    // A direction outside 0 to 2 falls back to the straight jump. Direction 1 gives state 21,
    // hence row 3 with animation 14 and motion 9.
    s16 state = air_jump_state_by_dir[(wk->jpdir >= 0 && wk->jpdir < 3) ? wk->jpdir : 0];
    to_jump_state(wk, state);
    set_char_move_init(w, 0, (s16)jpdat_tbl[state - 18][0]);
    char_move_z(w);
    setup_mvxy_data(w, jpdat_tbl[state - 18][1]);
    // Must follow setup_mvxy_data, which loads the full speeds. Horizontal speed drops to 60
    // percent and vertical to 80: an integer part of 7 becomes 42 / 10 = 4 across and 56 / 10 = 5
    // up.
    scale_speed(&w->mvxy.a[0], 6, 10);
    scale_speed(&w->mvxy.a[1], 8, 10);
    add_mvxy_speed(w);
}

static void Normal_54000(PLW *wk) {
    WORK *w = &wk->wu;
    same_players_prio(wk, 1);
    if (w->routine_no[3] == 0) {
        start_anim(wk, 12);
        return;
    }
    char_move(w);
    if (w->cg_type != CG_ENDED) return;
    w->routine_no[1] = 0;
    w->routine_no[2] = (s16)(w->rl_flag == w->rl_waza ? 18 : 20);
    // Step 0 lets Normal_18000 do its complete start, so unlike states 52 and 53 nothing is loaded
    // here.
    w->routine_no[3] = 0;
    w->cg_type = 0;
}

// The centre of the car's push box for this fighter; the fighter's own x
// when there is no car object.
static s16 car_centre(const PLW *wk) {
    // The car is reached through the opponent's slot, not through the fighter's own.
    const WORK *car = opponent_of(wk)->wu.my_effadrs;
    if (car == nullptr || car->hosei_adrs == nullptr) return wk->wu.xyz[0].disp.pos;
    s16 f = wk->player_number;
    // Row 1 is the fallback for a fighter number outside 0 to 19.
    s16 row = (s16)(((f >= 0 && f < 20) ? sel_hosei_tbl_ix[f] : 0) + 1);
    const s16 *box = car->hosei_adrs[row].hos_box;
    // The box holds an offset and a width. With the car at 400, an offset of -50 and a width of
    // 120, the centre is 400 - 50 + 60 = 410.
    return (s16)(car->xyz[0].disp.pos + box[0] + box[1] / 2);
}

// Expects the motion to be loaded already, as it cuts that vertical speed to a third and replaces
// the horizontal one.
void make_nm55_init_sp(PLW *wk) {
    WORK *w = &wk->wu;
    w->mvxy.a[1].sp /= 3;
    // Four fifths of move_power, but at least 3: a power of 10 gives 8, 4 gives 16 / 5 = 3, and 3
    // or less gives 3.
    s16 speed = wk->move_power > 3 ? (s16)(wk->move_power * 4 / 5) : 3;
    // Away from the car's centre, along the facing.
    s32 away_right = w->xyz[0].disp.pos >= car_centre(wk);
    // Facing 1 is right, and a positive speed follows the facing. A fighter right of the centre
    // but facing left gets a negative speed and so still moves right. Standing exactly on the
    // centre counts as right, which is also the result without a car.
    s32 along = (away_right == (w->rl_flag == 1));
    // Clears the fraction as well, since the next line writes only the integer part.
    w->mvxy.a[0].sp = 0;
    w->mvxy.a[0].real.h = along ? speed : (s16)-speed;
}

void nm56_char_select(PLW *wk) {
    WORK *w = &wk->wu;
    s32 car_right = car_centre(wk) > w->xyz[0].disp.pos;
    s32 forward = car_right == (w->rl_flag == 1);
    // Loaded before the choice, because the backward case reverses the horizontal speed that this
    // call sets.
    setup_mvxy_data(w, 17);
    if (forward) {
        set_char_move_init(w, 0, 16);
    } else {
        set_char_move_init(w, 0, 14);
        w->mvxy.a[0].sp = -w->mvxy.a[0].sp;
    }
}

// Turns the fighter towards the car's centre. When the two positions are equal, as they are
// without a car, the facing becomes 1.
void nm57_dir_select(PLW *wk) { wk->wu.rl_flag = (s8)(car_centre(wk) < wk->wu.xyz[0].disp.pos ? 0 : 1); }

// Steps below the landing step fly and the rest only animate, so the state needs no switch of its
// own once step 0 is done.
static void fly_then_animate(PLW *wk, s16 landing_step) {
    if (wk->wu.routine_no[3] < landing_step) {
        jumping_union_process(wk, landing_step);
    } else {
        char_move(&wk->wu);
    }
}

static void Normal_55000(PLW *wk) {
    WORK *w = &wk->wu;
    wk->bs2_on_car = 0;
    if (w->routine_no[3] == 0) {
        wk->extra_jump = 1;
        start_anim_motion(wk, 18, 7);
        // Comes after the motion is loaded and before the first movement, so that the first frame
        // already uses the adjusted speeds.
        make_nm55_init_sp(wk);
        add_mvxy_speed(w);
        return;
    }
    fly_then_animate(wk, 2);
}

static void Normal_56000(PLW *wk) {
    WORK *w = &wk->wu;
    wk->bs2_on_car = 0;
    if (w->routine_no[3] == 0) {
        nm56_char_select(wk);
        w->routine_no[3] = 1;
        add_mvxy_speed(w);
        return;
    }
    fly_then_animate(wk, 2);
}

static void Normal_57000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0:
        nm57_dir_select(wk);
        // Puts the fighter at height 0 before motion 18 is loaded; the movement itself waits for
        // the signal in step 1.
        w->xyz[1].cal = 0;
        start_anim_motion(wk, 50, 18);
        break;
    case 1:
        char_move(w);
        if (w->cg_type == 1) {
            w->cg_type = 0;
            w->routine_no[3] = 2;
            add_mvxy_speed(w);
            effect_G6_init(wk, w->weight_level);
        }
        break;
    case 2:
        jumping_union_process(wk, 3);
        break;
    default:
        char_move(w);
        break;
    }
}

static void Normal_58000(PLW *wk) {
    if (wk->wu.routine_no[3] == 0) {
        // Uses the animation and motion of state 55 unchanged: no car-based speed, no movement on
        // the first frame, and extra_jump is left as it was.
        start_anim_motion(wk, 18, 7);
        return;
    }
    fly_then_animate(wk, 2);
}

// ---------------------------------------------------------------------------
// The group routine

typedef void (*NormalState)(PLW *wk);

// Indexed by routine_no[2]. Shared routines subtract a fixed base from that number to find their
// data row, so moving an entry also shifts the rows it reads.
static const NormalState plpnm_lv_00[59] = {
    Normal_00000, Normal_01000, Normal_02000, Normal_03000, Normal_04000, Normal_05000, Normal_06000,
    Normal_07000, Normal_08000, Normal_09000, Normal_10000, Normal_03000, Normal_04000, Normal_03000,
    Normal_03000, Normal_03000, Normal_16000, Normal_17000, Normal_18000, Normal_18000, Normal_18000,
    Normal_18000, Normal_18000, Normal_18000, Normal_18000, Normal_18000, Normal_18000, Normal_27000,
    Normal_27000, Normal_27000, Normal_27000, Normal_31000, Normal_31000, Normal_31000, Normal_35000,
    Normal_35000, Normal_36000, Normal_36000, Normal_38000, Normal_39000, Normal_40000, Normal_41000,
    Normal_42000, Normal_42000, Normal_42000, Normal_42000, Normal_42000, Normal_47000, Normal_48000,
    Normal_47000, Normal_50000, Normal_51000, Normal_52000, Normal_53000, Normal_54000, Normal_55000,
    Normal_56000, Normal_57000, Normal_58000,
};

// Runs before the state routine on each frame of the group, so a flag set by a state lasts only
// until the next frame unless the state sets it again.
void setup_normal_process_flags(PLW *wk) {
    WORK *w = &wk->wu;
    w->next_z = w->my_priority;
    wk->running_f = 0;
    wk->py->flag = 0;
    wk->guard_flag = 0;
    wk->guard_chuu = 0;
    wk->tsukami_f = 0;
    wk->tsukamare_f = 0;
    wk->dm_hos_flag = 0;
    wk->ukemi_success = 0;
    wk->zuru_timer = 0;
    wk->zuru_ix_counter = 0;
    wk->sa_stop_flag = 0;
    wk->atemi_flag = 0;
    wk->caution_flag = 0;
    wk->sa->saeff_ok = 0;
    wk->sa->saeff_mp = 0;
    wk->ukemi_ok_timer = 0;
    wk->uot_cd_ok_flag = 0;
    wk->cancel_timer = 0;
    wk->cat_break_reserve = 0;
    wk->hazusenai_flag = 0;
    wk->cmd_request = 0;
    wk->hsjp_ok = 0;
    w->swallow_no_effect = 0;
    // State 17 alone keeps the flag; any other state of the group clears it before its own routine
    // runs.
    if (w->routine_no[2] != 17) wk->high_jump_flag = 0;
    wk->scr_pos_set_flag = 1;
}

void Player_normal(PLW *wk) {
    WORK *w = &wk->wu;
    PLW *em = opponent_of(wk);
    setup_normal_process_flags(wk);
    // Step 0 marks the first frame of a state, so this is not repeated while the state goes on.
    if (w->routine_no[3] == 0) clear_chainex_check(w->id);
    check_my_tk_power_off(wk);
    check_em_tk_power_off(wk, em);
    // The state number is checked against the 59 entries of the table before it is used as an
    // index.
    plpnm_lv_00[char_data_index(w, w->routine_no[2], 59, "normal state out of range")](wk);
    // Comes last, so a frame that asks for a priority overrides what the state chose. With the
    // opponent at 30, a cg_prio of 1 gives 31 and any other non-zero value gives 27.
    if (w->cg_prio) w->next_z = (s16)(em->wu.my_priority + (w->cg_prio == 1 ? 1 : -3));
}
