// Score-screen drawing.
#pragma once
#include <stdint.h>
#include "types.h"
#include "ppg.h"

// The colour of the button pictures (start-up passes 0xffffff).
void xb_SetScreenShotColor(uint32_t colour);

// Fade step counter.
extern u8 FadeLimit;
// Corners of the whole picture.
extern s16 Fade_Pos_tbl[8];
// The table fades by Fade_Number: {kind, step, priority}.
extern s16 fade_data_tbl[10][3];
// Button-picture cells.
extern u8 scrnAddTex1UV[9][4];

// Loads the score-screen font and pictures (start-up).
void Scrscreen_Init(void);
// A text in the score-screen font at cell (x, y) for this frame.
void SSPutStr2(u16 x, u16 y, u8 atr, const char *str);
// Starts a fade; one frame of it (non-zero once complete); a darkening
// quad for this frame only (255 black).
void FadeInit(void);
s32 FadeOut(u8 type, u8 step, u8 priority);
void ToneDown(u8 tone, u8 priority);

// The score-screen font and pictures with the palettes of the HUD, the faces,
// the screenshot pictures and the option screens.
extern Texture ppgScrTex;
extern Palette ppgScrPal;
extern Palette ppgScrPalFace;
extern Palette ppgScrPalShot;
extern Palette ppgScrPalOpt;

// Training damage panel, one record per side: the dummy's record shows what
// the player deals.
typedef struct TrainingData2 {
    u8 max_hitcombo;
    u8 new_max_flag; // flash toggles still to show after a new longest combo
    u8 frash_flag;   // flash phase: 0 or 255
    u8 frash_switch; // frames left in the flash phase
    s16 damage;      // last hit, at most 999
    s16 total_damage;
    s16 disp_total_damage; // at most 999
} TrainingData2;
KS_SIZE(TrainingData2, 10);
KS_OFFSET(TrainingData2, damage, 4);
KS_OFFSET(TrainingData2, disp_total_damage, 8);

extern TrainingData2 tr_data[2];

// The combo window's count and text, and its points (digits pts[digit] down
// to pts[0]; num counts the cells shown).
void combo_message_set(u8 pl, u8 kind, u8 x, u8 num, u8 hi, u8 low);
void combo_pts_set(u8 pl, u8 x, u8 num, const s8 *pts, s8 digit);
