// The stage driver and background work.
#pragma once
#include "types.h"
#include "njdp2d.h"
#include "ppg.h"
#include "CALDIR.h"

struct WORK;

// One background layer: its routine numbers, scroll position, parallax
// ratio, the camera copies of its position, and its bounds.
typedef struct BGW {
    s8 be_flag;
    s8 disp_flag;
    s16 fam_no;
    s16 r_no_0;
    s16 r_no_1;
    s16 r_no_2;
    s16 position_x;
    s16 position_y;
    u8 reserved_14[2];
    s32 speed_x;
    s32 speed_y;
    XY xy[2];
    XY wxy[2];
    u16 *bg_address;
    u16 *suzi_adrs;
    s16 old_pos_x;
    u8 reserved_58[2];
    s32 zuubun;
    s16 no_suzi_line;
    u8 reserved_66[6];
    u16 *start_suzi;
    s16 u_line;
    s16 d_line;
    s16 bg_adrs_c_no;
    s16 suzi_c_no;
    s16 pos_x_work;
    s16 pos_y_work;
    s8 rewrite_flag;
    s8 suzi_base_flag;
    u8 reserved_94[2];
    XY hos_xy[2];
    XY chase_xy[2];
    s16 free;
    s16 frame_deff;
    s16 r_limit;
    s16 l_limit;
    s16 r_limit2;
    s16 l_limit2;
    s16 y_limit;
    s16 y_limit2;
    u16 *suzi_adrs2;
    u16 *start_suzi2;
    s16 suzi_c_no2;
    u8 reserved_146[2];
    s32 max_x_limit;
    s16 *deff_rl;
    s16 *deff_plus;
    s16 *deff_minus;
    s16 abs_x;
    s16 abs_y;
    u8 reserved_180[4];
} BGW;
KS_SIZE(BGW, 184);
KS_OFFSET(BGW, speed_x, 16);
KS_OFFSET(BGW, xy, 24);
KS_OFFSET(BGW, bg_address, 40);
KS_OFFSET(BGW, zuubun, 60);
KS_OFFSET(BGW, start_suzi, 72);
KS_OFFSET(BGW, hos_xy, 96);
KS_OFFSET(BGW, chase_xy, 104);
KS_OFFSET(BGW, suzi_adrs2, 128);
KS_OFFSET(BGW, max_x_limit, 148);
KS_OFFSET(BGW, abs_x, 176);

// The stage's background work: driver steps, camera and chase state, the
// quake countdowns and the seven layers.
typedef struct BG {
    s8 bg_routine;
    s8 bg_r_1;
    s8 bg_r_2;
    s8 stage;
    s8 area;
    s8 compel_flag;
    u8 reserved_6[2];
    s32 scroll_cg_adr;
    s32 ake_cg_adr;
    u8 scno;
    u8 scrno;
    s16 bg2_sp_x;
    s16 bg2_sp_y;
    s16 scr_stop;
    s8 frame_flag;
    s8 chase_flag;
    s8 old_chase_flag;
    s8 old_frame_flag;
    s16 pos_offset;
    s16 quake_x_index;
    s16 quake_y_index;
    s16 bg_f_x;
    s16 bg_f_y;
    s16 bg2_sp_x2;
    s16 bg2_sp_y2;
    s16 frame_deff;
    s16 center_x;
    s16 center_y;
    s16 bg_index;
    s8 frame_vol;
    u8 reserved_51;
    s16 max_x;
    u8 bg_opaque;
    u8 reserved_55;
    BGW bgw[7];
} BG;
KS_SIZE(BG, 1344);
KS_OFFSET(BG, scroll_cg_adr, 8);
KS_OFFSET(BG, chase_flag, 25);
KS_OFFSET(BG, pos_offset, 28);
KS_OFFSET(BG, bg_index, 48);
KS_OFFSET(BG, bgw, 56);

// The stage's background work.
extern BG bg_w;

// One scroll entry: the position written this frame and the copy that the
// drawing reads (16.16, pixels in the high half).
typedef XY POS_FLOAT;
typedef struct BG_POS {
    POS_FLOAT scr_x;
    POS_FLOAT scr_x_buff;
    POS_FLOAT scr_y;
    POS_FLOAT scr_y_buff;
} BG_POS;
KS_SIZE(BG_POS, 16);

// Draw offsets of one scroll entry.
typedef struct BackgroundParameters {
    u16 bg_h_shift;
    u16 bg_v_shift;
} BackgroundParameters;
KS_SIZE(BackgroundParameters, 4);

// Layer scrolls, object families, and the offsets derived from their
// buffered copies.
extern BG_POS bg_pos[8];
extern BG_POS fm_pos[8];
extern BackgroundParameters bg_prm[8];
extern BackgroundParameters end_prm[8];

// The stage driver, once per frame.
void TATE00(void);
// Battle set-up of the driver and the stage flags.
void bg_work_clear(void);
// Set-up of a battle's stage, of its dawn layer, and of a menu background.
void bg_initialize(void);
void akebono_initialize(void);
void bg_etc_write(s16 type);

// Layer bgnm's scroll position: x, y + 16.
void Scrn_Move_Set(s16 bgnm, s16 x, s16 y);
// Family fmnm's position (write and read copies).
void Family_Set_W(s16 fmnm, s16 x, s16 y);
void Family_Set_R(s16 fmnm, s16 x, s16 y);
// An object's drawn position from its position, shifted by its line scroll.
void suzi_sync_pos_set(struct WORK *ewk);
void suzi_offset_set(struct WORK *ewk);

// Per-frame bookkeeping after presenting, in this order: take over the next
// screen state, keep each background family's position as its previous one,
// and compute the layers' offsets for the next frame.
void Scrn_Renew(void);
void Irl_Family(void);
void Irl_Scrn(void);

// Scroll and family of the positioned layers (and of one layer); the _2
// forms lie 8 pixels lower.
void Bg_Family_Set(void);
BGW *Bg_Family_Set_appoint(s16 n);
void Bg_Family_Set_2(void);
void Bg_Family_Set_2_appoint(s16 n);
void ake_Family_Set2(void);
// Matrices of the untextured layers that carry stage objects.
void Family_Move(void);
void Ending_Family_Move(void);
// Layers shown or only computed.
void Bg_On_R(u16 s_prm);
void Bg_Off_R(u16 s_prm);
void Bg_Disp_Switch(u8 on_off);

// Floor line for sprites.
extern s16 base_y_pos;
// View matrix of each drawing family.
extern MTX BgMATRIX[9];
// Layer display bits.
extern u16 Screen_Switch;
// The copy that drawing reads.
extern u16 Screen_Switch_Buffer;
// Layers calculated, not drawn.
extern u8 bg_disp_off;
// The camera neither follows nor chases.
extern s16 bg_stop;
// An opening camera demo runs.
extern s8 bg_app;
// Set by the entrance scenes.
extern s8 bg_app_stop;
// While any of these is set, stage and effect objects are not drawn.
extern s8 aku_flag;
extern s8 akebono_flag;
extern s8 sa_pa_flag;
// 1 when fighter 0's special entrance does not play.
extern s8 Vosk_Appear_Flag;
// Stage 9's winner scene: 0 none, 2 rising, 3 done.
extern u8 win_sp_flag;
// Screen-quake offsets by index (read through bg_quake_offset).
extern s8 quake_x_tbl[130];
extern s8 quake_y_tbl[130];

// The plain screen frame used while paused; binds the background lists to
// their textures and palettes.
void Pause_Family_On(void);
void Bg_TexInit(void);

// Background textures and palettes over the loaded stage container: the
// layers, the rewrite texture, the dawn overlay and the red-sky strip.
extern Texture ppgBgTex[4];
extern Texture ppgRwBgTex;
extern Texture ppgAkeTex;
extern Palette ppgAkePal;
extern Texture ppgAkaneTex;
extern Palette ppgAkanePal;
extern PPGDataList ppgBgList[4];
extern PPGDataList ppgRwBgList;
extern PPGDataList ppgAkaneList;
// The camera centre x and height in stage pixels.
s16 get_center_position(void);
s16 get_height_position(void);
// 1 when an object has left the view of layer BG_No by more than R.
s32 Ck_Range_Out_S(struct WORK *ewk, s16 BG_No, s16 R);
// Moves the running layer by (value_x, value_y), 16.16.
void Bg_mv_tw(s32 value_x, s32 value_y);

// The layer the running layer routine works on.
extern BGW *bgw_ptr;
// The chip map of each textured layer.
extern u16 *scr_bcm[4];
// The dawn texture's data list.
extern PPGDataList ppgAkeList;
// Layer bits on and off (Screen_Switch and its buffer).
void Bg_On_W(u16 s_prm);
void Bg_Off_W(u16 s_prm);
// Releases every background texture and palette and clears the layer bits.
void Bg_Close(void);
// Loads the stage's textures, a menu background, an ending background.
void Bg_Texture_Load_EX(void);
void Bg_Texture_Load2(u8 type);
void Bg_Texture_Load_Ending(s16 type);
// Chip animations and drawing mode of the stage or of an ending.
void Bg_Kakikae_Set(void);
void Ed_Kakikae_Set(s16 type);
// Families, screen positions and camera zoom to their defaults.
void Family_Init(void);
void Scrn_Pos_Init(void);
void Zoomf_Init(void);
// Zoom in or out by `add` steps keeping (x, y + 21) fixed on screen.
void Frame_Up(s16 x, s16 y, s16 add);
void Frame_Down(s16 x, s16 y, s16 add);
// Matrix of layer bgnm from its play or ending offsets.
void scr_calc(u8 bgnm);
void scr_calc2(u8 bgnm);
// Draws textured layer bgnm.
void scr_trans(u8 bgnm);
// Puts the camera and layers back to their starting positions.
void compel_bg_init_position(void);
// One layer's position with the quake (the camera's, bg_sub.h).
void bg_pos_hosei_sub2(s16 bg_no);
// Layer set-up of the player-select face board.
void Bg_Family_Set_Ex(s16 bgnm);
// Per stage: which of layers 0-2 carry chips.
extern u8 stage_bgw_number[22][3];

// Stage programs by background index.
extern void (*const ta_move_tbl[22])(void);
void BG000(void);
void BG010(void);
void BG020(void);
void BG030(void);
void BG040(void);
void BG050(void);
void BG060(void);
void BG070(void);
void BG080(void);
void BG090(void);
void BG100(void);
void BG120(void);
void BG130(void);
void BG140(void);
void BG150(void);
void BG160(void);
void BG180(void);
void BG190(void);
void Bonus_bg(void);
void Bonus_bg2(void);
