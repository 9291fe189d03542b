// Stage textures, layer drawing and the camera.
#pragma once
#include "types.h"
#include "CALDIR.h"
#include "njdp2d.h"
#include "ppg.h"

// Ending chip replacement set.
extern u8 nosekae;
// Ending rewrite groups and their frames.
extern u8 g_kakikae[2];
extern u8 g_number[2];
extern u8 c_kakikae;
extern u8 c_number;
// A second scroll position.
extern XY gxy[2];

// ---- Camera --------------------------------------------------------------------

// The horizontal target worked out this frame (only iw[0] is used).
typedef struct Ideal_W {
    XY iw[2];
} Ideal_W;
KS_SIZE(Ideal_W, 8);

extern Ideal_W ideal_w;
// Chase motion.
extern MVXY bg_mvxy;
// Chase target point and frame counters.
extern s16 chase_x;
extern s16 chase_y;
extern s16 chase_time_x;
extern s16 chase_time_y;
// This frame's request from the fighters' zoom words (0x100 horizontal
// target, 0x1000 vertical target, bit 0 zoom), last frame's, the level wanted
// and the requested point.
extern s16 zoom_request_flag;
extern s16 zoom_req_flag_old;
extern s16 zoom_request_level;
extern s16 scr_req_x;
extern s16 scr_req_y;
// Camera scale and zoom counter (64 at rest; the scale is 64 / counter).
extern f32 scr_sc;
extern u16 zoom_add;
extern s32 sca_x;
extern s32 sca_y;
// Offsets that keep the zoom centre in place.
extern s16 scrn_adgjust_x;
extern s16 scrn_adgjust_y;
// A forced camera height.
extern u8 y_sitei_flag;
extern s16 y_sitei_pos;

// Every read of the quake tables goes through here: indexes come from
// character and effect data, and anything outside the 130 entries reads the
// nearest end.
static inline s8 bg_quake_offset(const s8 *tbl, s32 ix) {
    if (ix < 0) ix = 0;
    if (ix > 129) ix = 129;
    return tbl[ix];
}

// Base layer (on bgw_ptr): follow in x and y with the chase, each half alone,
// and the chase alone.
void bg_base_move_common(void);
void bg_base_x_move_check(void);
void bg_base_y_move_check(void);
void bg_chase_move(void);
// Following layers (on bgw_ptr).
void bg_move_common(void);
void bg_x_move_check(void);
void bg_y_move_check(void);
// The fighters' zoom words into this frame's request and follow points.
void check_cg_zoom(void);
// One zoom step.
void zoom_ud_check(void);
// Positions of the positioned layers with quake; of one layer with and
// without quake.
void bg_pos_hosei2(void);
void bg_pos_hosei_sub2(s16 bg_no);
void bg_pos_hosei_sub3(s16 bg_no);
// A fixed camera height on or off.
void Bg_Y_Sitei(u8 on_off, s16 pos);
// The zoom scale of a counter, and the adjustments for the current one.
void Zoom_Value_Set(u16 zadd);
void Frame_Adgjust(s16 pos_x, s16 pos_y);
s16 remake_x_mvstep(s16 mvstep);
void x_right_check(s16 d1);
void x_left_check(s16 a);
void scr_x_dummy(void);
void scr_10_20(void);

// ---- Textures and chip animations -------------------------------------------------

// One animated chip.
typedef struct RW_DATA {
    u8 bg_num;
    u8 reserved_1[7];
    const s16 *rwd_ptr;
    const s16 *brw_ptr;
    s16 rw_cnt;
    s16 rwgbix;
    s16 gbix;
    u8 reserved_30[2];
} RW_DATA;
KS_SIZE(RW_DATA, 32);

extern RW_DATA rw_dat[20];
extern u8 rw_num;
extern u8 rw_bg_flag[4];
// Depth class of layers 0-2 and the dawn overlay; palette offsets per layer.
extern u8 bg_priority[4];
extern s32 bgPalCodeOffset[8];
// 1 while an ending's background is loaded.
extern u8 ending_flag;
// The drawing mode, 0-7.
extern u8 tokusyu_stage;
// Group scripts of stages 3 and 19 and stage 10's picture cycle.
extern s32 rw_gbix[13];
extern const u32 *rw3col_ptr;
extern s8 stage_flash;
extern s8 stage_ftimer;
extern s8 tirro_ix;
extern s32 tirro_ix_plus;
extern s8 tirro_timer;
extern u8 razmu_end_gbix[16];
// Scratch quads.
extern PPGVertex scrDrawPos[4];
extern Polygon bgpoly[4];

// Advances all plain animations by one frame.
void bgRWWorkUpdate(void);
// Drawing steps of a layer.
void bgDrawOneScreen(u8 bgnum, s32 gixbase, s32 xx, s32 yy, s32 ofsPal, PPGDataList *curDataList);
void bgDrawOneChip(f32 x, f32 y, f32 xs, f32 ys, s32 gbix, u32 vtxCol, s32 ofsPal);
void ppgCalScrPosition(s32 x, s32 y, s32 xs, s32 ys);
void scr_trans_sub2(s32 x, s32 y, s32 suzi);
void bgAkebonoDraw(void);
