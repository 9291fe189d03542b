// The stage driver and background work.
#pragma once
#include "types.h"
#include "njdp2d.h"

// Per-frame bookkeeping after presenting, in this order: take over the next
// screen state, keep each background family's position as its previous one,
// and compute the layers' offsets and matrices for the next frame.
void Scrn_Renew(void);
void Irl_Family(void);
void Irl_Scrn(void);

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
// Screen-quake offsets by index.
extern s8 quake_x_tbl[130];
extern s8 quake_y_tbl[130];
