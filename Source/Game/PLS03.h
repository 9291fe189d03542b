// Action selection: turning this frame's input into the start of an action
// (super art, full-gauge move, special move, taunt, throw, leap attack,
// normal attack) and the chains inside an attack (rapid-fire repeat, target
// combo).
#pragma once
#include "types.h"

// Action-select record: the attack routine number, the animation it starts
// and a move-specific datum (motion row, projectile kind and the like).
typedef struct AS {
    s16 r_no;
    s16 char_ix;
    s16 data_ix;
} AS;
KS_SIZE(AS, 6);

// Records per special-move and super-art table of a fighter: four strengths
// of up to ten command slots.
enum { ASS_SLOT_RECORDS = 40 };

// The action-select tables of all fighters (index: fighter number).
typedef struct ASSTBL {
    u16 lv_0000[20][6][2]; // standing normals: condition pair per button
    AS lv_0010[20][6][3];  // standing normals: three variants per button
    u16 lv_1000[20][6][2]; // crouching
    AS lv_1010[20][6][3];
    u16 lv_2000[20][6][2]; // straight jumps
    AS lv_2010[20][6][3];
    u16 lv_3000[20][6][2]; // forward jumps
    AS lv_3010[20][6][3];
    u16 lv_4000[20][6][2]; // backward jumps
    AS lv_4010[20][6][3];
    // [0] ground super arts (slots 20-27), [1] ground specials (28-37),
    // [2] air super arts (38-45), [3] air specials (46-55).
    AS lv_9900[20][4][ASS_SLOT_RECORDS];
    AS lv_A010[3]; // ground throw by lever: neutral, forward, back
    AS lv_B010[3]; // air throw by lever
    AS lv_D010[20]; // leap attack per fighter
    AS lv_E010[20]; // taunt per fighter
} ASSTBL;

// The project's own tables, and the pointer every check reads them through
// (tests install their own rows).
extern const ASSTBL asstbl_data;
extern const ASSTBL *asstbl;

// Chain-cancel marks per side (slot minus 20).
extern u8 chainex_check[2][36];
// Lever for a target-combo lever index, and CPU button code to button bits.
extern const s16 gml_real_lever_data[16];
extern const s16 rc_shot_conv[16];
extern const s16 cmdshot_conv_tbl[32];
extern const s16 cmdixconv_table[36];
extern const u8 renda_status_table[4];
extern const u8 nml_catch_h2_ok[2][20];
extern const s16 cnmc_conv_data[16];
extern const s16 _cnmc_z_lever_data[16][8];
extern const s16 cnmc_Z_lever_data[16][6];
extern const u16 shot_refresh[6];

struct WORK;
struct PLW;
// Each check returns 1 when it started an action.
s32 check_full_gauge_attack(struct PLW *wk, s16 always);
s32 check_full_gauge_attack2(struct PLW *wk, s16 always);
s32 check_super_arts_attack(struct PLW *wk);
s32 check_super_arts_attack_dc(struct PLW *wk);
s32 execute_super_arts(struct PLW *wk);
s32 check_special_attack(struct PLW *wk);
s32 check_nm_attack(struct PLW *wk);
s32 check_catch_attack(struct PLW *wk);
s32 check_leap_attack(struct PLW *wk);
s32 check_chouhatsu(struct PLW *wk);
s32 check_nagenuke_cmd(struct PLW *wk);
s32 check_renda_cancel(struct PLW *wk);
s32 check_meoshi_cancel(struct PLW *wk);
// The condition test of the normal-attack tables (0 when cmd is 0).
s32 decode_wst_data(struct PLW *wk, u16 cmd, u16 cmd_ex);
// Horizontal distance from the fighter to the opponent's body.
s16 get_em_body_range(struct WORK *wk);
// 1 when the fighter falls below height 16.
s32 hikusugi_check(struct PLW *wk);
