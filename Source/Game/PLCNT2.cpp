// Bonus-stage player control: the frame of both bonus stages (bonus type 21
// and the car stage), their ordering, phases and push remainders.
#include "PLCNT2.h"

#include <string.h>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Init.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLMAIN.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "appear.h"
#include "bg.h"
#include "bg_sub.h"

// Runs one frame of both fighters in the two bonus stages. Each stage hands bonus_frame a table of
// three phases; pcon_rno[0] picks set-up, play or finish, while pcon_rno[1] and pcon_rno[2] hold
// the steps inside set-up and finish. Each phase calls move_player_work_bonus, which moves the
// sides in turn and checks each against its pair of edges in bs_scrrrl. Body contact, push
// remainders and drawing positions follow in that order, before the hit requests go out.
s16 bs_scrrrl[4];

enum { CAR_BONUS_STAGE = 20 };

static inline s32 car_stage(void) { return Bonus_Game_Flag == CAR_BONUS_STAGE; }

void setup_bs_scrrrl_bs(void) {
    static_assert(sizeof bs_scrrrl == 8);
    s32 h0 = plw[0].wu.operator_ != 0, h1 = plw[1].wu.operator_ != 0;
    const s16 only0[4] = {576, 320, 736, 648};
    const s16 only1[4] = {400, 288, 728, 472};
    const s16 both[4] = {704, 320, 704, 320};
    // One human gets separate ranges: with side 0 alone it has 320..576 and side 1 has 648..736.
    // Two humans, or none, share 320..704.
    memcpy(bs_scrrrl, (h0 && !h1) ? only0 : (h1 && !h0) ? only1 : both, sizeof bs_scrrrl);
}

void setup_bs_scrrrl_bs2(void) {
    s16 centre = get_center_position();
    bs_scrrrl[0] = bs_scrrrl[2] = (s16)(centre + 192);
    bs_scrrrl[1] = bs_scrrrl[3] = (s16)(centre - 192);
}

s32 footwork_check_bns(s16 side) {
    PLW *wk = &plw[side & 1];
    if (car_stage() && wk->wu.operator_ == 0) return 1;
    return footwork_check(wk);
}

// ---------------------------------------------------------------------------
// Ordering

static void clamp_bonus(PLW *wk) {
    s16 side = wk->wu.id & 1;
    // The left edge is tested only when the call for the right edge returns non-zero.
    if (set_field_hosei_flag(wk, bs_scrrrl[side * 2], 1)) set_field_hosei_flag(wk, bs_scrrrl[side * 2 + 1], 0);
}

static void move_bonus_one(PLW *wk, s32 hide) {
    s16 side = wk->wu.id & 1;
    Player_move_bonus(wk, (u16)processed_lvbt(Convert_User_Setting(side)));
    clamp_bonus(wk);
    // Cleared after the move, so whatever the move did to disp_flag is overridden.
    if (hide) wk->wu.disp_flag = 0;
}

void move_player_work_bonus(void) {
    // The relative position and both rl_waza settings are taken before either side moves, so the
    // second mover's are not based on the first one's new position.
    ichikannkei = (u8)check_work_position(&plw[0].wu, &plw[1].wu);
    set_rl_waza(&plw[0]);
    set_rl_waza(&plw[1]);
    Timer_Freeze = 0;
    // The car stage's edges follow the camera, so they are refilled each frame before the clamps
    // read them.
    if (car_stage()) setup_bs_scrrrl_bs2();
    s16 first = plw[0].wu.operator_ == 1 ? 0 : 1;
    move_bonus_one(&plw[first], 0);
    // In the car stage the side that moves second stands in for the car and
    // is never drawn.
    move_bonus_one(&plw[first ^ 1], car_stage());
}

// ---------------------------------------------------------------------------
// Phases

void plcnt_b_init(void) {
    plw[0].reserv_add_y = plw[1].reserv_add_y = 0;
    switch (pcon_rno[1]) {
    case 0:
        // Must come before the set-up calls and the flags below, since it wipes both records
        // whole.
        memset(plw, 0, sizeof plw);
        setup_base_and_other_data();
        plw[0].scr_pos_set_flag = plw[1].scr_pos_set_flag = 1;
        clear_round_flags();
        clear_super_arts_point(&plw[0]);
        clear_super_arts_point(&plw[1]);
        // The car stage is left out because move_player_work_bonus fills its edges each frame.
        if (!car_stage()) setup_bs_scrrrl_bs();
        pcon_rno[1] = 2;
        break;
    case 2:
        set_parry_counters();
        pcon_rno[1] = 3;
        break;
    case 3:
        pcon_rno[1] = 1;
        break;
    default:
        pli_1000();
        break;
    }
    move_player_work_bonus();
}

static void no_death_bonus(void) {
    // Zeroed ahead of the move, so neither fighter enters it with damage pending.
    if (No_Death || Break_Into) plw[0].wu.dm_vital = plw[1].wu.dm_vital = 0;
}

void plcnt_b_move(void) {
    no_death_bonus();
    move_player_work_bonus();
    aiuchi_trade_rule();
    if (Bonus_Stage_RNO[0] == 2) pcon_rno[0] = 2;
}

void plcnt_b2_move(void) {
    no_death_bonus();
    move_player_work_bonus();
    if (Bonus_Stage_RNO[0] == 2) {
        Time_Stop = 1;
        // bonus_die switches on pcon_rno[2], so a leftover value here would skip its opening step.
        pcon_rno[0] = 2, pcon_rno[1] = 0, pcon_rno[2] = 0;
    }
    if (Time_Over) pcon_rno[0] = 2, pcon_rno[1] = 0, pcon_rno[2] = 0;
}

static void bonus_pose(PLW *wk, s32 to_pose) {
    if (to_pose) {
        wk->wu.routine_no[1] = 0;
        wk->wu.routine_no[2] = 40;
        wk->wu.routine_no[3] = 0;
    } else {
        // 9 is the value step 3 of bonus_die waits for, so a side that takes no pose counts as
        // finished at once.
        wk->wu.routine_no[3] = 9;
    }
    wk->wu.cg_type = 0;
}

static void bonus_die(s32 car) {
    plw[0].wu.dm_vital = plw[1].wu.dm_vital = 0;
    switch (pcon_rno[2]) {
    case 0:
        plw[0].wkey_flag = plw[1].wkey_flag = 1;
        plw[0].image_setup_flag = plw[1].image_setup_flag = 0;
        pcon_rno[2] = 1;
        break;
    case 1:
        if (car ? (footwork_check_bns(0) && footwork_check_bns(1))
                : (footwork_check(&plw[0]) && footwork_check(&plw[1]))) {
            pcon_rno[2] = 2;
        }
        break;
    case 2:
        complete_victory_pause();
        for (int s = 0; s < 2; s++) bonus_pose(&plw[s], !car || plw[s].wu.operator_ != 0);
        pcon_rno[2] = 3;
        break;
    case 3:
        if (plw[0].wu.routine_no[3] == 9 && plw[1].wu.routine_no[3] == 9) pcon_rno[2] = 4;
        break;
    default:
        break;
    }
    move_player_work_bonus();
}

void plcnt_b_die(void) { bonus_die(0); }
void plcnt_b2_die(void) { bonus_die(1); }

// ---------------------------------------------------------------------------
// Push remainders

void check_damage_hosei_bonus(void) {
    PLW *p0 = &plw[0], *p1 = &plw[1];
    s16 a = p1->hosei_amari, b = p0->hosei_amari;
    p0->muriyari_ugoku = b;
    p1->muriyari_ugoku = a;
    if (a && !b) {
        if ((p1->tsukami_f && p1->kind_of_catch == 1) || p1->tsukamare_f || p1->dm_hos_flag) {
            p0->wu.xyz[0].disp.pos = (s16)(p0->wu.xyz[0].disp.pos + a);
            p0->muriyari_ugoku = (s16)(a + b);
        }
    } else if (b && !a) {
        if ((p0->tsukami_f && p0->kind_of_catch == 1) || p0->tsukamare_f || p0->dm_hos_flag) {
            p1->wu.xyz[0].disp.pos = (s16)(p1->wu.xyz[0].disp.pos + b);
            p1->muriyari_ugoku = (s16)(a + b);
        }
    } else if (a && b && p0->hos_fi_flag == p1->hos_fi_flag) {
        if (p0->tsukamare_f) {
            p1->wu.xyz[0].disp.pos = (s16)(p1->wu.xyz[0].disp.pos + b);
            p1->muriyari_ugoku = (s16)(a + b);
        } else if (p1->tsukamare_f) {
            p0->wu.xyz[0].disp.pos = (s16)(p0->wu.xyz[0].disp.pos + a);
            p0->muriyari_ugoku = (s16)(a + b);
        }
    }
    // Cleared in all cases, so a remainder is not applied again next frame.
    p0->hosei_amari = p1->hosei_amari = 0;
}

// ---------------------------------------------------------------------------
// The frame

typedef void (*BonusPhase)(void);
static const BonusPhase player_bonus_process[3] = {plcnt_b_init, plcnt_b_move, plcnt_b_die};
static const BonusPhase player_bonus2_process[3] = {plcnt_b_init, plcnt_b2_move, plcnt_b2_die};

static s8 bonus_frame(const BonusPhase *phases, s32 car) {
    // With both step words at 0 the pause test is skipped, so the first set-up step runs even
    // during a pause.
    if (pcon_rno[0] + pcon_rno[1] != 0 && (Game_pause != 0 || EXE_flag != 0)) {
        if (Game_pause != 0x81) store_player_after_image_data();
        // True once finish step 1 has found both sides standing. The next unpaused frame moves
        // pcon_rno[2] on to 3, so the result then drops back to 0, but it repeats while a pause
        // holds the step.
        return pcon_rno[0] == 2 && pcon_rno[1] == 0 && pcon_rno[2] == 2;
    }
    players_timer = (u16)((players_timer + 1) & 0x7FFF);
    phases[char_data_index(&plw[0].wu, pcon_rno[0], 3, "player control phase out of range")]();
    if (car) {
        // The contact test is skipped once the car object is gone.
        if (check_be_car_object()) check_body_touch2();
    } else {
        check_body_touch();
    }
    check_damage_hosei_bonus();
    // Both sides get their quake and next position before either is queued for hits by the loop
    // below.
    for (int s = 0; s < 2; s++) {
        set_quake(&plw[s]);
        add_next_position(&plw[s]);
    }
    for (int s = 0; s < 2; s++) {
        if (!plw[s].zuru_flag && !plw[s].zettai_muteki_flag) hit_push_request(&plw[s].wu);
    }
    check_cg_zoom();
    if (Game_pause != 0x81) store_player_after_image_data();
    return pcon_rno[0] == 2 && pcon_rno[1] == 0 && pcon_rno[2] == 2;
}

s8 Player_control_bonus(void) { return bonus_frame(player_bonus_process, 0); }
s8 Player_control_bonus2(void) { return bonus_frame(player_bonus2_process, 1); }
