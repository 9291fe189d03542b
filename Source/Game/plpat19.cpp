// Fighter 18's move table and its dispatch.
#include "plpat19.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "bg.h"
#include "Game.h"
#include "effi3.h"
#include "effk7.h"
#include "effl0.h"

// Attack routines of one fighter: a taunt, several dives, an air dash that can cling to the screen
// edge, and the start of a transformation. Each keeps its phase in routine_no[3] and follows the
// frame types of its animation. The three diving kicks share dive_flight for the air and
// dive_slide for the floor, passing in the phase to enter when that part ends. The dash hands over
// to airdash_cling when kabe_check3 holds, then starts again facing the other way.
const plpat_fn pl19_exatt_table[18] = {
    Att_VORLOBAST,
    Att_AIRDASH,
    Att_KUUCHUUHISSATU,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_EX__K_V_T,
    Att_METAMORPHOSE,
    Att_AIR_O_M_Z,
    Att_VORLOBAST,
    Att_SKORNWADE,
    Att_SLIDE_and_JUMP,
    Att_SA__K_V_T,
    Att_DUMMY,
    Att_DUMMY,
    Att_pl19_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl19_extra_attack(PLW *wk) { run_extra_attack(wk, pl19_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static bool plainly_displayed(const PLW *wk) { return wk->wu.disp_flag == 1 && wk->wu.my_col_mode == 0x4200; }

void Att_pl19_TOKUSHUKOUDOU(PLW *wk) {
    switch (wk->wu.routine_no[3]) {
    case 0: {
        wk->wu.routine_no[3] = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        hoken_muriyari_chakuchi(wk);
        s16 anim = 63;
        // A value of -1 takes precedence over the display test. Only animation 63 stays in phase
        // 1, where the gauge is added; 62 and 64 go to phase 2 and just play.
        if (wk->sa->ok == -1) anim = 62;
        else if (!plainly_displayed(wk)) anim = 64;
        if (anim != 63) wk->wu.routine_no[3] = 2;
        set_char_move_init(&wk->wu, 5, anim);
        break;
    }
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 40) {
            // Cleared so that the gauge is added once for this frame.
            wk->wu.cg_type = 0;
            add_sp_arts_gauge_tokushu(wk);
        } else if (wk->wu.cg_type == 255) {
            tk_count(wk);
            effect_L0_init(&wk->wu, 180);
        }
        break;
    case 2: char_move(&wk->wu); break;
    }
}

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

// Where the aimed kick lands on each opponent: {distance before it, height}.
const s16 kvt_em_tall[20][2] = {
    {24, 16}, {28, 16}, {16, 16}, {16, 16}, {20, 16}, {20, 16}, {18, 16}, {18, 16}, {28, 16}, {25, 16},
    {16, 16}, {16, 16}, {16, 16}, {24, 16}, {16, 16}, {16, 16}, {16, 16}, {24, 16}, {20, 16}, {20, 16},
};

// A dive's flight: type 20 loads the next row; on landing a horizontal mode
// 2 slows to rest and the vertical motion stops.
static void dive_flight(PLW *wk, s16 landing_phase) {
    // A false result means the flight ended on this call, so the code below prepares the speeds
    // for the slide on the floor.
    if (fly(wk, landing_phase)) {
        if (take_type(wk, 20)) load_next(wk);
        return;
    }
    MVXY *m = &wk->wu.mvxy;
    if (m->kop[0] == 2) m->kop[0] = 1;
    m->a[1].sp = m->d[1].sp = 0;
}

// On the floor after a dive: move and accelerate; type 20 the next row; 64
// or 255 stop the horizontal motion.
static bool dive_slide(PLW *wk, s16 stop_phase) {
    char_move(&wk->wu);
    // The position takes the current speed before cal_mvxy_speed changes it, so a newly loaded row
    // first moves the fighter on the next call.
    add_mvxy_speed(&wk->wu);
    cal_mvxy_speed(&wk->wu);
    if (take_type(wk, 20)) load_next(wk);
    if (wk->wu.cg_type != 64 && wk->wu.cg_type != 255) return false;
    wk->wu.mvxy.a[0].sp = wk->wu.mvxy.d[0].sp = 0;
    own_phase(wk) = stop_phase;
    // Tells the caller that the phase has changed, so it must not act on further frame types.
    return true;
}

void Att_KUUCHUUHISSATU(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        own_phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        setup_mvxy_data(&wk->wu, (u16)wk->as->r_no);
        // The first flight step is made in the starting call, so the dive loses no frame.
        dive_flight(wk, 2);
        break;
    case 1: dive_flight(wk, 2); break;
    case 2:
        if (dive_slide(wk, 3)) break;
        if (take_type(wk, 21)) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 3;
        }
        break;
    default: char_move(&wk->wu); break;
    }
}

void Att_EX__K_V_T(PLW *wk) {
    switch (own_phase(wk)) {
    case 0: {
        own_phase(wk) = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        setup_mvxy_data(&wk->wu, (u16)wk->as->r_no);
        const s16 *aim = kvt_em_tall[((PLW *)wk->wu.target_adrs)->player_number];
        // Comes after setup_mvxy_data so that the aimed speeds are not overwritten by the row. The
        // opponent's number must be 0 to 19; opponent 1 gives a distance of 28 and a height of 16.
        aim_at_opponent(wk, aim[0], aim[1], 8, 2, 2);
        break;
    }
    case 1:
        char_move(&wk->wu);
        // The aim was fixed in phase 0, but nothing applies its speeds until this frame type, so
        // an opponent who moves meanwhile is not followed.
        if (!take_type(wk, 20)) break;
        add_mvxy_speed(&wk->wu);
        wk->wu.mvxy.kop[1] = 2;
        own_phase(wk) = 2;
        break;
    case 2: dive_flight(wk, 3); break;
    case 3: dive_slide(wk, 4); break;
    default: char_move(&wk->wu); break;
    }
}

void Att_SA__K_V_T(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        own_phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        // Only remembered here; phase 1 sets up this row when type 20 releases the dive.
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        break;
    case 1:
        char_move(&wk->wu);
        if (!take_type(wk, 20)) break;
        setup_mvxy_data(&wk->wu, wk->wu.mvxy.index);
        own_phase(wk) = 2;
        break;
    case 2: dive_flight(wk, 3); break;
    case 3: {
        // After a stop the phase is already 5, and leaving here keeps types 21 and 30 from
        // replacing it.
        if (dive_slide(wk, 5)) break;
        if (take_type(wk, 21)) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 5;
        } else if (take_type(wk, 30)) {
            // At the opponent's x, 224 pixels below its height but never
            // under the floor.
            load_next(wk);
            const PLW *em = (const PLW *)wk->wu.target_adrs;
            const s16 y = (s16)(em->wu.xyz[1].disp.pos - 224);
            wk->wu.xyz[0].disp.pos = em->wu.xyz[0].disp.pos;
            // An opponent at height 300 puts the fighter at 76; one at 100 would give -124, which
            // becomes 0. Phase 4 then flies the second dive from there with the row loaded above.
            wk->wu.xyz[1].disp.pos = y < 0 ? 0 : y;
            own_phase(wk) = 4;
        }
        break;
    }
    case 4: dive_flight(wk, 5); break;
    default: char_move(&wk->wu); break;
    }
}

void Att_AIR_O_M_Z(PLW *wk) {
    switch (own_phase(wk)) {
    case 0: {
        own_phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        MVXY *m = &wk->wu.mvxy;
        // Falling with the fall row's acceleration unless already falling.
        if (m->d[1].sp >= 0) m->d[1].sp = move_xy_row(&wk->wu, 10)[4] * 256;
        m->kop[1] = 0;
        break;
    }
    case 1:
        char_move(&wk->wu);
        // Phase 1 applies no speeds, so the fighter hangs in the air until type 1 starts the
        // flight; type 20 can change the row before that.
        if (take_type(wk, 1)) own_phase(wk) = 2;
        else if (take_type(wk, 20)) load_next(wk);
        break;
    case 2:
        if (!fly(wk, 3)) break;
        // The flight adds the next row with add_next where phase 1 loads it, and type 30 starts
        // over from the row data_ix.
        if (take_type(wk, 20)) add_next(wk);
        else if (take_type(wk, 30)) setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
        break;
    case 3: char_move(&wk->wu); break;
    }
}

u8 get_lever_dir(PLW *wk) {
    // A stunned fighter steers nothing.
    if (wk->py != nullptr && wk->py->flag) return 0;
    return wk->cp->lever_dir;
}

// Needs lever direction 1 and a height above 32. The sum is 2 for rl_flag 1 with micchaku_flag 1,
// or rl_flag 0 with micchaku_flag 2; touching the edge behind gives 1 or 3 and fails.
s32 kabe_check3(PLW *wk) {
    if (get_lever_dir(wk) != 1) return 0;
    if (wk->wu.xyz[1].disp.pos <= 32) return 0;
    // Facing the edge it touches.
    return wk->wu.rl_flag + wk->micchaku_flag == 2;
}

static void airdash_cling(PLW *wk) {
    const BGW *layer = &bg_w.bgw[1];
    // Taken before the flip below, because the side to cling to is the one faced until now.
    const bool faced_right = wk->wu.rl_flag != 0;
    wk->wu.rl_flag = (s8)!wk->wu.rl_flag;
    // The edge is 192 pixels outside the layer's limit: r_limit2 of 600 gives x 792, l_limit2 of
    // 400 gives 208.
    wk->wu.xyz[0].disp.pos = (s16)(faced_right ? layer->r_limit2 + 192 : layer->l_limit2 - 192);
    set_char_move_init(&wk->wu, 5, 65);
    wk->wu.routine_no[3] = 5;
    effect_I3_init(wk, 4);
}

void Att_AIRDASH(PLW *wk) {
    switch (wk->wu.routine_no[3]) {
    case 0:
        wk->wu.routine_no[3] = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        reset_mvxy_data(&wk->wu);
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        break;
    case 1:
        char_move(&wk->wu);
        // Tested before the speeds are applied, so the call that clings does not also move the
        // fighter off the edge.
        if (kabe_check3(wk)) {
            airdash_cling(wk);
            break;
        }
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        if (take_type(wk, 25)) add_next(wk);
        else if (take_type(wk, 30)) {
            setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
            wk->wu.routine_no[3] = 3;
        } else if (take_type(wk, 20)) {
            load_next(wk);
        }
        break;
    case 3:
        fly(wk, 4);
        // Runs whatever fly returned, and a cling replaces the phase with 5.
        if (kabe_check3(wk)) airdash_cling(wk);
        break;
    case 4: char_move(&wk->wu); break;
    case 5:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 255) wk->wu.routine_no[3] = 6;
        break;
    // Phase 0 is not reused, since it would set rl_flag from rl_waza again and could undo the turn
    // made at the wall. Speeds are reset and the index returns to the first row.
    case 6:
        // The dash starts again from the wall.
        wk->wu.routine_no[3] = 1;
        char_move_cmj4(&wk->wu);
        reset_mvxy_data(&wk->wu);
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        break;
    }
}

void Att_METAMORPHOSE(PLW *wk) {
    switch (wk->wu.routine_no[3]) {
    case 0:
        wk->wu.routine_no[3] = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        hoken_muriyari_chakuchi(wk);
        reset_mvxy_data(&wk->wu);
        // Both flags are cleared before effect_K7_init runs, and also when the transformation does
        // not take place.
        wk->metamorphose = 0;
        wk->metamor_over = 0;
        // The effect is not even tried in bonus game 20. There, or when it returns a negative
        // value, another animation plays in phase 9, which never leads to the transformation.
        if (Bonus_Game_Flag != 20 && effect_K7_init(wk) >= 0) {
            set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        } else {
            set_char_move_init(&wk->wu, 5, (s16)(wk->as->char_ix + 2));
            wk->wu.routine_no[3] = 9;
        }
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        // Routine 32 is table entry 16, Att_METAMOR_WAIT. It is entered at phase 1, so its phase 0
        // is skipped.
        wk->wu.routine_no[2] = 32;
        wk->wu.routine_no[3] = 1;
        break;
    case 9: char_move(&wk->wu); break;
    }
}
