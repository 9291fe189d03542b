// The round puppet: each frame both CPU sides give their word, then each
// side's puppet walks (2 pixels a frame), crouches (posture 32), jumps (40
// frames, take-off posture 14) or starts an 18-frame attack on a new button
// (caution_flag in frames 4-8, cg_type 64 from frame 12). At frame 8 an attack
// lands on an opponent within 70 pixels: guarded (12 frames of block stun)
// when the opponent holds the lever away from the attacker, else a hit (8
// vitality, 20 frames of damage); every third hit knocks the opponent down
// (posture 38 for 40 frames), after which it gets up.
#include "cpu_round.h"

#include <string.h>

#include <vector>

#include "CPU.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLMAIN.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "net/ks_state.h"
#include "sel_pl.h"

RoundState round_state;
u16 round_words[2];

static const s16 STAGE_LEFT = 100, STAGE_RIGHT = 900, MIN_GAP = 24;
static const s16 ATTACK_FRAMES = 18, JUMP_FRAMES = 40, DAMAGE_FRAMES = 20, BLOCK_FRAMES = 12, DOWN_FRAMES = 40;
static const s16 REACH = 70;

static s16 x_of(int id) { return plw[id].wu.xyz[0].disp.pos; }

// The whole game state as it was before the first round: every round starts
// from it, so nothing of an earlier round carries over.
static std::vector<u8> s_clean_state;

void round_start(int difficulty, s16 f0, s16 f1) {
    if (s_clean_state.empty()) {
        s_clean_state.resize(ks_state_size());
        ks_state_save(s_clean_state.data());
    } else {
        ks_state_restore(s_clean_state.data());
    }
    memset(&round_state, 0, sizeof round_state);
    memset(plw, 0, sizeof plw);
    memset(super_arts, 0, sizeof super_arts);
    const s16 fighter[2] = {f0, f1};
    for (int id = 0; id < 2; id++) {
        PLW &p = plw[id];
        p.wu.id = (s16)id;
        p.wu.target_adrs = &plw[id ^ 1].wu;
        p.player_number = fighter[id];
        p.sa = &super_arts[id];
        p.wu.vital_new = 160;
        p.wu.operator_ = 0;
        p.wu.hit_range = 6;
        p.wu.xyz[0].disp.pos = (s16)(id == 0 ? 400 : 600);
        p.wu.old_pos[0] = p.wu.xyz[0].disp.pos;
        My_char[id] = (u8)fighter[id];
        super_arts[id].kind_of_arts = (s16)id;
        memset(CP_No[id], 0, sizeof CP_No[id]);
        memset(CP_Index[id], 0, sizeof CP_Index[id]);
        Pattern_Index[id] = 0;
    }
    Max_vitality = 160;
    // The fighter engine's lever correction, which the engine's stand-in
    // leaves empty until the engine is built.
    static const u16 correct[16] = {0, 1, 2, 2, 4, 5, 6, 5, 8, 9, 10, 9, 8, 5, 10, 0};
    memcpy(Correct_Lv_Data, correct, sizeof correct);
    memset(&bg_w, 0, sizeof bg_w);
    bg_w.bgw[1].l_limit2 = STAGE_LEFT;
    bg_w.bgw[1].r_limit2 = STAGE_RIGHT;
    for (_SAVE_W &s : save_w) s.Difficulty = (u8)difficulty;
    Play_Mode = 0;
    Present_Mode = 1;
    Allow_a_battle_f = 1;
    Demo_Flag = 1;
    Control_Time = 0;
    Break_Into_CPU = 0;
    EM_Rank = 0;
    CC_Value[0] = CC_Value[1] = 0;
}

static void face_each_other(void) {
    for (int id = 0; id < 2; id++) plw[id].wu.rl_waza = (s8)(x_of(id ^ 1) > x_of(id));
}

static void move_to(int id, s16 x) {
    s16 other = x_of(id ^ 1);
    if (x < STAGE_LEFT) x = STAGE_LEFT;
    if (x > STAGE_RIGHT) x = STAGE_RIGHT;
    if (x > other - MIN_GAP && x < other + MIN_GAP) return;
    plw[id].wu.xyz[0].disp.pos = x;
}

// Whether the side holds the lever away from the other side.
static bool holds_back(int id, u16 word) {
    u16 away = x_of(id ^ 1) > x_of(id) ? 4 : 8;
    return (word & away) != 0;
}

static void land_attack(int id) {
    RoundSide &me = round_state.side[id], &op = round_state.side[id ^ 1];
    PLW &o = plw[id ^ 1];
    s16 gap = (s16)(x_of(id) - x_of(id ^ 1));
    if (gap < 0) gap = (s16)-gap;
    if (gap > REACH || op.down_t || op.stun_t || op.jump_t) return;
    // Only a side free to guard counts the attack as one it could guard.
    if (!op.attack_t) op.reached++;
    if (holds_back(id ^ 1, round_words[id ^ 1]) && !op.attack_t) {
        op.guards++;
        op.block_t = BLOCK_FRAMES;
        return;
    }
    me.hits++;
    op.hits_taken++;
    o.wu.vital_new = (s16)(o.wu.vital_new - 8);
    if (o.wu.vital_new <= 0) o.wu.vital_new = 160;
    o.wu.hf.hit.player = 1;
    op.attack_t = 0;
    o.caution_flag = 0;
    o.wu.cg_type = 0;
    if (op.hits_taken % 3 == 0) {
        op.down_t = DOWN_FRAMES;
        o.wu.pat_status = 38;
    } else {
        op.stun_t = DAMAGE_FRAMES;
    }
    o.wu.routine_no[1] = 1;
}

static void puppet_side(int id, u16 w) {
    RoundSide &me = round_state.side[id];
    PLW &p = plw[id];
    p.wu.old_pos[0] = x_of(id);
    p.wu.hf.hit.player = 0;
    // A free side may taunt (0x80) and store a charge (0x02).
    p.permited_koa = (u16)((me.down_t || me.stun_t || me.block_t || me.attack_t || me.jump_t) ? 0 : 0x82);
    u16 pressed = (u16)(w & 0x770 & ~(me.prev_word & 0x770));
    bool up_again = (w & 1) && !(me.prev_word & 1);
    me.prev_word = w;
    if (me.down_t) {
        if (--me.down_t == 0) {
            p.wu.pat_status = 0;
            p.wu.routine_no[1] = 0;
            me.got_up++;
        }
        return;
    }
    if (me.stun_t) {
        if (--me.stun_t == 0) p.wu.routine_no[1] = 0;
        return;
    }
    if (me.block_t) {
        me.block_t--;
        return;
    }
    if (me.attack_t) {
        me.attack_t++;
        p.caution_flag = (u8)(me.attack_t >= 4 && me.attack_t <= 8);
        if (me.attack_t >= 12) p.wu.cg_type = 64;
        if (me.attack_t == 8) land_attack(id);
        if (me.attack_t > ATTACK_FRAMES) {
            me.attack_t = 0;
            p.caution_flag = 0;
            p.wu.cg_type = 0;
            p.wu.routine_no[1] = 0;
        }
        return;
    }
    if (me.jump_t) {
        // Fighter 9 jumps a second time in the air.
        if (up_again && p.player_number == 9 && me.jump_t < JUMP_FRAMES / 2) me.jump_t = 1;
        me.jump_t++;
        s16 t = me.jump_t;
        p.wu.xyz[1].disp.pos = (s16)(t * (JUMP_FRAMES - t) / 4);
        p.wu.position_y = p.wu.xyz[1].disp.pos;
        p.wu.mvxy.a[1].sp = t < JUMP_FRAMES / 2 ? 0x10000 : -0x10000;
        if (w & 4) move_to(id, (s16)(x_of(id) - 2));
        if (w & 8) move_to(id, (s16)(x_of(id) + 2));
        if (me.jump_t >= JUMP_FRAMES) {
            me.jump_t = 0;
            p.wu.xyz[1].disp.pos = 0;
            p.wu.position_y = 0;
            p.wu.mvxy.a[1].sp = 0;
            p.wu.pat_status = 0;
        }
        return;
    }
    if (pressed) {
        me.attacks++;
        me.attack_t = 1;
        p.wu.routine_no[1] = 4;
        p.wu.kind_of_waza = (u8)((pressed & 0x700) ? 4 : 0);
        return;
    }
    if (w & 1) {
        me.jumps++;
        me.jump_t = 1;
        p.wu.pat_status = 14;
        return;
    }
    if (w & 2) {
        if (p.wu.pat_status != 32) me.crouches++;
        p.wu.pat_status = 32;
        return;
    }
    p.wu.pat_status = 0;
    if (w & 0xC) {
        s16 dir = (w & 4) ? -2 : 2;
        bool toward = (x_of(id ^ 1) > x_of(id)) == (dir > 0);
        s16 before = x_of(id);
        move_to(id, (s16)(before + dir));
        if (x_of(id) != before) (toward ? me.walked_forward : me.walked_back)++;
    }
}

void round_frame_words(const u16 words[2]) {
    round_words[0] = words[0];
    round_words[1] = words[1];
    for (int id = 0; id < 2; id++) puppet_side(id, words[id]);
    face_each_other();
    round_state.frame++;
}

void round_frame(void) {
    u16 words[2];
    face_each_other();
    for (int id = 0; id < 2; id++) {
        words[id] = cpu_algorithm(&plw[id]);
        round_state.side[id].modes |= 1u << (CP_No[id][0] & 31);
    }
    round_frame_words(words);
}
