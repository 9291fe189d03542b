// Object position and effect-hit helpers: range checks against an object's
// background layer, one-axis movement steps, drawing entries, the
// stage-object hit counts and boxes, the chase motion of the layers, layer
// placing with the quake, and the win and lose pose words.
#pragma once
#include "types.h"

struct WORK;

// Hits counted per stage-object type.
extern s16 eff_hit_flag[11];
// Hit box {x offset, width, y offset, height} of each stage-object type.
// Types 0 to 3 are the game's own; types 4 to 10 read theirs from the
// console image at 0x333084 + type * 8, and the zero rows here serve them
// when no image is held.
extern const s16 eff_hit_data[11][4];
// Each fighter's box against stage objects.
extern const s16 pl_hit_eff[25][4];
// Win and lose pose words.
extern s16 a_rno;
extern s16 win_rno[2];
extern s16 win_free[2];
extern s16 lose_rno[3];
extern s16 lose_free[2];

// 1 when the object's x lies within 193 pixels of its layer's reference x
// (225 to the right when its hit_stop is -77), else 0.
s32 range_x_check(struct WORK *ewk);
// 1 within r + 192 pixels either side.
s32 range_x_check3(struct WORK *ewk, s16 r);
// 1 from 32 pixels below to 256 above the reference y.
s32 range_y_check(struct WORK *ewk);
// Position += speed, then speed += acceleration, on one axis.
void add_x_sub(struct WORK *ewk);
void add_x_sub2(struct WORK *ewk);
void add_y_sub(struct WORK *ewk);
void add_y_sub2(struct WORK *ewk);
// Non-zero while a screen-wide scene hides stage and effect objects.
s32 obr_no_disp_check(void);
// Drawing entries: display position from the position, then the sprite
// queued; nothing while objects are hidden.
void disp_pos_trans_entry(struct WORK *ewk);
void disp_pos_trans_entry5(struct WORK *ewk);
void disp_pos_trans_entry_r(struct WORK *ewk);
void disp_pos_trans_entry_r4(struct WORK *ewk);
void disp_pos_trans_entry_s(struct WORK *ewk);
void disp_pos_trans_entry_rs(struct WORK *ewk);
void pl_eff_trans_entry(struct WORK *ewk);
// Stage-object hit counting against fighters.
s16 eff_hit_check(struct WORK *ewk, s16 type);
s16 eff_hit_check_sub(struct WORK *ewk, s16 pl);
s16 eff_hit_check_sub2(struct WORK *ewk, s16 pl, s16 where_type);
s16 eff_hit_check2(struct WORK *ewk, s16 type, s16 where_type);
void eff_hit_flag_clear(void);
// 1 when stage objects are being removed and this one may be.
s32 compel_dead_check(struct WORK *ewk);
void win_lose_work_clear(void);
// Chase motion of layer bg_num onto chase_x or chase_y in tm frames.
void cal_bg_speed_data_x(s16 bg_num, s16 tm);
void cal_bg_speed_data_y(s16 bg_num, s16 tm);
// Places layer my_fam (counted from 0) with the screen quake.
void sync_fam_set3(s16 my_fam);
