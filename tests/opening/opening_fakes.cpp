/*
 * Stands in for the stage, sprite-cache and picture calls around the opening driver. Most fakes
 * pass their name and arguments to sf_rec, so they land in one ordered log with the calls of the
 * screen fakes. opening_fakes_reset restores the globals and answers used here but does not empty
 * that log, so a test also needs screen_fakes_reset.
 */
#include "opening_fakes.h"

#include "Game.h"
#include "SYS_sub.h"
#include "MTRANS.h"
#include "OPENING.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "mlt_obj.h"
#include "ramcnt.h"
#include "sound.h"
#include "texcash.h"
#include "screen_fakes.h"

std::vector<SceneFrame> of_scenes;
int of_picture_key;
int of_last_scene_frames;
static unsigned char s_pictures[64];
static Palette s_ghost;


void opening_fakes_reset(void) {
    of_scenes.clear();
    of_picture_key = 5;
    of_last_scene_frames = 132;
    Game_timer = 0;
    bg_w = BG{};
    base_y_pos = bg_stop = 0;
    bg_app = bg_app_stop = aku_flag = akebono_flag = sa_pa_flag = 0;
    op_w = OP_W{};
    op_end_flag = 0;
}

void Family_Init(void) { sf_rec("Family_Init"); }
void Scrn_Pos_Init(void) { sf_rec("Scrn_Pos_Init"); }
void Zoomf_Init(void) { sf_rec("Zoomf_Init"); }
void Zoom_Value_Set(u16 zadd) { sf_rec("Zoom_Value_Set", {zadd}); }
void Scrn_Move_Set(s16 bgnm, s16 x, s16 y) { sf_rec("Scrn_Move_Set", {bgnm, x, y}); }
void Family_Set_W(s16 fmnm, s16 x, s16 y) { sf_rec("Family_Set_W", {fmnm, x, y}); }
void Bg_Off_W(u16 s_prm) { sf_rec("Bg_Off_W", {s_prm}); }
void reset_dma_group(u16 patnum) { sf_rec("reset_dma_group", {patnum}); }
void purge_texcash_work(s16 ix) { sf_rec("purge_texcash_work", {ix}); }
void make_texcash_work(s16 ix) { sf_rec("make_texcash_work", {ix}); }
// Logs the cache's index instead of its address: &mts[2] gives 2. The pointer must therefore point
// into mts.
void mlt_obj_melt2(MultiTexture *mt, u16 cg_number) {
    sf_rec("mlt_obj_melt2", {(int)(mt - mts), cg_number});
}
void TexRelease_OP(void) { sf_rec("TexRelease_OP"); }
void Frame_Up(s16 x, s16 y, s16 add) { sf_rec("Frame_Up", {x, y, add}); }
void Frame_Down(s16 x, s16 y, s16 add) { sf_rec("Frame_Down", {x, y, add}); }
void Disp_Copyright(void) { sf_rec("Disp_Copyright"); }
void OPBG_Trans(void) { sf_rec("OPBG_Trans"); }
Palette *palGetChunkGhostQTX(void) { return &s_ghost; }
s16 Search_ramcnt_type(u8 kokey) {
    sf_rec("Search_ramcnt_type", {kokey});
    return (s16)of_picture_key;
}
// The key is ignored here and in the size query below, so every key leads to the same 64 bytes.
void *Get_ramcnt_address(s16) { return s_pictures; }
u32 Get_size_data_ramcnt_key(s16) { return sizeof s_pictures; }
