// Effect 13: a projectile, with its row table and the kind routines.
#pragma once
#include "EFFECT.h"

// One row of the projectile table.
typedef struct TAMA {
    s16 my_wkid;      // work id the shot takes: 4 projectile, 2 hit-capable object
    u8 waza_num;      // move number (the owner's live-shot test)
    u8 vs_refrect;    // 1: cannot be reflected
    u16 koa;          // attack class
    u8 kind_of_tama;  // kind routine 0..16
    u8 kage_index;    // shadow row of kage_tbl, 0 none
    u8 chix;          // flight animation
    u8 ernm;          // ends normally
    u8 erht;          // hits a fighter
    u8 erdf;          // guarded or parried
    u8 erex;          // meets an effect, is struck or lands
    u8 col_1p;        // colour entry of tcct for side 0, 0 the owner's
    u8 col_2p;        // the same for side 1
    u8 data00;        // motion row at the start (kind-specific for kinds 2, 13)
    u8 data01;        // kind-specific
    u8 disp_type;     // display flag at the start
    s16 def_power;    // strength, 256 a hit
    s16 life_time;    // flight frames
    s16 hos_x;        // spawn offset x (negative in front)
    s16 hos_y;        // spawn offset y (up positive)
    u8 kz_blocking;
    u8 free;
} TAMA;
KS_SIZE(TAMA, 28);
KS_OFFSET(TAMA, kind_of_tama, 6);
KS_OFFSET(TAMA, def_power, 18);
KS_OFFSET(TAMA, kz_blocking, 26);

#define TAMA_ROWS 243
// Motion rows of the projectile set when its extent is not recorded.
#define TAMA_MOTION_ROWS 154

// The projectile animation set (built-in character data set 11).
extern u32 _ef13_char_table[];
// The row table (a test binds its own rows).
extern const TAMA (&tama_data)[TAMA_ROWS];
// Colour codes by colour entry.
extern const s16 tcct[36];
// Shadows {x offset, y offset, priority, sprite}.
extern const s16 kage_tbl[6][4];
// Strength a kind-7 shot loses to a fighter's attack, by attack kind / 2.
extern const s16 kotp_07_dm_vital[4];
// Aim offsets on each target fighter (kind 15), spawn distance in front of
// the target (kind 13), homing aim point by the owner's fighter number.
extern const s16 X_F_L_A_T_pos_hos[1][20][2];
extern const s16 enemy_pos_hos[1][20][2];
extern const s16 homing_empos_hos[1][20][2];

// Creates a projectile of data row `row` for its owner and enters it in the
// owner's projectile slots; -1 when the pool is full or the row is past the
// table (nothing made, the slots unchanged).
s32 effect_13_init(WORK *wk, s16 row);
// Fighter 9's orbiting stones: three (data 0) or five projectiles.
s32 set_felskiwa(PLW *wk, s16 data);

// 1 when the work's x lies outside the camera centre +- 256.
s32 screen_x_range_check(WORK *wk);
// 1 when outside that x range or above the camera height + 288.
s32 screen_range_check(WORK *wk);
// 1 when outside the camera centre +- 512 or the camera height - 288 .. + 512.
s32 tama15_screen_check(WORK *wk);

// Shared shapes of the kind routines.
void tama_display(WORK_Other *ewk);
void set_felsk_init_pos(WORK_Other *ewk);
void set_felsk_my_home(WORK_Other *ewk, s16 *x, s16 *y);
s32 check_felsk_attack(WORK_Other *ewk);
void make_speed_xy_att(WORK_Other *ewk, s16 time);
void make_speed_xy_back(WORK_Other *ewk);

// The kind routines by kind_of_tama.
typedef void (*kotp_fn)(WORK_Other *ewk);
extern const kotp_fn kind_of_tama_process[17];
