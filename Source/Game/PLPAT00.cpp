// Fighter 0's move table and its dispatch.
#include "PLPAT00.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "bg.h"
#include "bg_sub.h"
#include "Game.h"
#include "PLPDM.h"
#include "effi3.h"

// Runs attack routines 16 to 33 for this fighter: the entry point picks a routine by
// routine_no[2], and the routine keeps its progress between frames in routine_no[3]. Phase 0
// starts the animation, and later phases step it and move on when a frame of a certain cg_type
// comes up or when fly lands the fighter. The taunt, the resurrection, the knee drop and the super
// art are written here, and the other entries are shared with other fighters. The resurrection and
// the super art are linked by resurrection_resv, which cuts the super art's flight short and is
// cleared when the resurrection starts.
const plpat_fn pl00_exatt_table[18] = {
    Att_VORLOBAST,
    Att_MOONSALT_KNEE_DROP,
    Att_SLIDE_and_JUMP,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_RESURRECTION,
    Att_SELVANE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL00_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl00_extra_attack(PLW *wk) { run_extra_attack(wk, pl00_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl00_taunt_powerup(PLW *wk) {
    // Moving to phase 2 ends the power-up, because taunt_frame calls this only in phase 1.
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    wk->wu.routine_no[3] = 2;
    // Step and limit are equal, so one taunt fills each counter: tk_dageki goes from 0 to 16, and
    // a second taunt leaves it at 16.
    wk->tk_kizetsu = tk_cap_add(wk->tk_kizetsu, 2, 2);
    wk->tk_dageki = tk_cap_add(wk->tk_dageki, 16, 16);
    wk->tk_nage = tk_cap_add(wk->tk_nage, 8, 8);
    tk_count(wk);
}

// The true keeps the animation running once the power-up has set phase 2.
void Att_PL00_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl00_taunt_powerup, true, nullptr); }

// Vitality step per frame of the resurrection by frame type 20/21 ... 28.
const s16 glap_table[5] = {1, 2, 3, 4, 0};

// Integer halving pairs the types: 22 and 23 both give index 1, a step of 2, while 28 gives index
// 4, a step of 0 that holds the vitality still. Any other type returns ori_add, so the step in
// force goes on.
s16 get_life_add_point(s16 num, s16 ori_add) {
    if (num < 20 || num > 28) return ori_add;
    return glap_table[(num - 20) / 2];
}

static void resurrection_climb(PLW *wk) {
    char_move(&wk->wu);
    if (wk->wu.cg_type != 0) {
        // Here direction holds the vitality step, not a facing. It stays in force over the
        // following frames until another type replaces it.
        wk->wu.direction = get_life_add_point(wk->wu.cg_type, wk->wu.direction);
        wk->wu.cg_type = 0;
    }
    // The climb ends on the frame that would reach or pass vitality. With vital_new 158, a step of
    // 3 and vitality 160 the sum is 161, so the code below stores exactly 160.
    const s16 sum = (s16)(wk->wu.vital_new + wk->wu.direction);
    if (sum < wk->wu.vitality) {
        wk->wu.vital_new = sum;
        return;
    }
    wk->wu.routine_no[3] = 2;
    wk->wu.direction = 0;
    // Sets the fall for phase 2: half a pixel a frame squared, starting from rest because phase 0
    // cleared the motion.
    wk->wu.mvxy.d[1].sp = -32768;
    wk->wu.vital_new = wk->wu.vitality < 0 ? 0 : wk->wu.vitality;
    char_move_cmja(&wk->wu);
}

void Att_RESURRECTION(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (wk->wu.routine_no[3]) {
    case 0:
        wk->wu.direction = 0;
        wk->wu.routine_no[3] = 1;
        reset_mvxy_data(&wk->wu);
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        round_slow_flag = 0;
        wk->resurrection_resv = 0;
        break;
    case 1: resurrection_climb(wk); break;
    case 2: fly(wk, 3); break;
    default: char_move(&wk->wu); break;
    }
}

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

// Where the knee drop lands on each opponent: {distance before it, height}.
const s16 mnd_em_tall[21][2] = {
    {28, 56}, {24, 44}, {24, 40}, {20, 32}, {24, 48}, {24, 40}, {28, 60}, {16, 44}, {32, 32}, {28, 24}, {20, 32},
    {24, 40}, {24, 40}, {28, 56}, {24, 40}, {24, 40}, {24, 40}, {24, 40}, {24, 40}, {24, 40}, {24, 40},
};

// `tall` is indexed by the target's player_number, so it needs a row for every possible opponent.
void knee_drop(PLW *wk, const s16 (*tall)[2]) {
    switch (own_phase(wk)) {
    case 0: {
        own_phase(wk) = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
        const s16 *aim = tall[((PLW *)wk->wu.target_adrs)->player_number];
        // Aimed after the motion row is loaded, since loading later would overwrite these speeds.
        // Against opponent 7 the goal is 16 before it at height 44. The aim is taken once, so an
        // opponent who moves afterwards is not followed.
        aim_at_opponent(wk, aim[0], aim[1], wk->as->r_no, 2, 2);
        break;
    }
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        add_mvxy_speed(&wk->wu);
        own_phase(wk) = 2;
        break;
    case 2: fly(wk, 3); break;
    case 3: char_move(&wk->wu); break;
    }
}

void Att_MOONSALT_KNEE_DROP(PLW *wk) { knee_drop(wk, mnd_em_tall); }

// The super art's flight to the camera layer's x at `height` in 20 frames.
static void selvane_flight(PLW *wk, s16 height, s16 ymode) {
    cal_delta_speed(&wk->wu, 20, bg_w.bgw[1].wxy[0].disp.pos, height, 1, ymode);
    // The stored motion is relative to the facing, so for rl_flag 0 the x speed and x acceleration
    // change sign together; flipping one alone would bend the path the wrong way.
    if (wk->wu.rl_flag) return;
    wk->wu.mvxy.a[0].sp = -wk->wu.mvxy.a[0].sp;
    wk->wu.mvxy.d[0].sp = -wk->wu.mvxy.d[0].sp;
}

static void selvane_start(PLW *wk) {
    wk->wu.rl_flag = wk->wu.rl_waza;
    set_char_move_init(&wk->wu, 5, wk->as->char_ix);
    // With Bonus_Game_Flag at 20 the move runs phases 10, 11 and 12 in place of 1, 2 and 3, flies
    // to height 80 instead of 40 and also shifts background layer 1. Both paths meet in phase 4.
    if (Bonus_Game_Flag != 20) {
        own_phase(wk) = 1;
        selvane_flight(wk, 40, 1);
    } else {
        own_phase(wk) = 10;
        selvane_flight(wk, 80, 2);
        wk->kswing_pos = 88;
        Bg_Y_Sitei(1, 88);
    }
    effect_I3_init(wk, 3);
}

// The fall after the hold: three eighths of a pixel a frame squared.
static void selvane_drop(PLW *wk) {
    own_phase(wk) = 4;
    wk->wu.mvxy.d[1].sp = -0x6000;
    add_mvxy_speed(&wk->wu);
}

void Att_SELVANE(PLW *wk) {
    wk->wu.swallow_no_effect = 1;
    switch (own_phase(wk)) {
    case 0: selvane_start(wk); break;
    case 1:
    case 10:
        if (setup_kuzureochi(wk)) break;
        char_move(&wk->wu);
        // Adding one serves both paths: 1 becomes 2 and 10 becomes 11.
        if (wk->wu.cg_type == 20) own_phase(wk) = (s16)(own_phase(wk) + 1);
        break;
    case 2:
        // Tested before the movement, so a reserved resurrection stops the flight on this very
        // frame and goes to the hold with another animation.
        if (wk->resurrection_resv) {
            set_char_move_init2(&wk->wu, 5, 60, 8, 1);
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 3;
            break;
        }
        char_move(&wk->wu);
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        if (wk->wu.cg_type != 30) break;
        // Without motion the fighter hangs in the air through phase 3 until a type 20 frame starts
        // the fall.
        reset_mvxy_data(&wk->wu);
        own_phase(wk) = 3;
        break;
    case 3:
    case 12:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 20) selvane_drop(wk);
        break;
    case 4: fly(wk, 5); break;
    case 5: char_move(&wk->wu); break;
    case 11:
        // The layer position grows by 2 a frame from the 88 set at the start, so it is 108 after
        // ten frames of flight.
        wk->kswing_pos = (s16)(wk->kswing_pos + 2);
        char_move(&wk->wu);
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        if (wk->wu.cg_type == 30) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 12;
        }
        Bg_Y_Sitei(1, wk->kswing_pos);
        break;
    }
}
