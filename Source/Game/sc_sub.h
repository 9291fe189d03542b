// Score-screen drawing: the score-screen texture set and its primitives
// (cells, blocks, fixed-pitch, proportional and scaled text, digits), the
// bottom-row cell map, the screen transitions (fades, wipes, tone-down,
// panel, red band), faces, names, marks and panels, and the training damage
// panel with the button pictures.
#pragma once
#include <stdint.h>
#include "types.h"
#include "ppg.h"
#include "njdp2d.h"

struct WORK;

// ---- Texture set ------------------------------------------------------------

// The score-screen texture pages with the palettes of the HUD, the faces,
// the button pictures and the option screens.
extern Texture ppgScrTex;
extern Palette ppgScrPal;
extern Palette ppgScrPalFace;
extern Palette ppgScrPalShot;
extern Palette ppgScrPalOpt;
extern PPGDataList ppgScrList;
extern PPGDataList ppgScrListFace;
extern PPGDataList ppgScrListShot;
extern PPGDataList ppgScrListOpt;

// Pages of the texture set bound at load (the save/load title is the last).
enum { SCR_TEX_PAGES = 7 };

// Loads the score-screen texture file and clears the cell map (start-up).
void Scrscreen_Init(void);

// ---- Cells and the cell map -------------------------------------------------

// One cell of the bottom rows' map: attribute (0 = empty), page, texture cell.
typedef struct SAFrame {
    u8 atr;
    u8 page;
    u8 cx;
    u8 cy;
} SAFrame;
KS_SIZE(SAFrame, 4);

// Screen rows 25, 26 and 27, columns 0-47 (0-23 side 0, 24-47 side 1).
extern SAFrame sa_frame[3][48];
// The quad every primitive fills (vertices 0 and 3 for a two-corner sprite).
extern Polygon scrscrntex[4];

void scfont_put(u16 x, u16 y, u8 atr, u8 page, u8 cx, u8 cy, u16 priority);
void scfont_sqput(u16 x, u16 y, u8 atr, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2, u16 priority);
void scfont_sqput3(u16 x, u16 y, u8 atr, u8 page, u16 cx1, u16 cy1, u16 cx2, u16 cy2, u16 gr, u16 priority);
void sc_ram_to_vram_opc(s8 sc_num, s8 x, s8 y, u8 atr);

// The gauges' pieces: page `page` texels (u0, v0)-(u1, v1) handed over as
// they are, stretched over game pixels (x0, y0)-(x1, y1) times the frame
// zoom; and a translucent base polygon (attribute 96, first pass). Both draw
// nothing on logic passes.
void scr_gauge_piece(f32 x0, f32 y0, f32 x1, f32 y1, f32 u0, f32 v0, f32 u1, f32 v1, u8 atr, u8 page,
                     u16 priority);
void scr_gauge_base(f32 x0, f32 y0, f32 x1, f32 y1, u32 colour, u16 priority);

void scfont_put2(u16 x, u16 y, u8 atr, u8 page, u8 cx, u8 cy);
void scfont_sqput2(u16 x, u16 y, u8 atr, u8 inverse, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2);
void sc_clear(u16 sposx, u16 sposy, u16 eposx, u16 eposy);
void sq_paint_chenge(u16 x, u16 y, u16 sx, u16 sy, u8 atr);
void sc_ram_to_vram(s8 sc_num);
void Sa_frame_Clear(void);
void Sa_frame_Clear2(u8 pl);
void Sa_frame_Write(void);

// ---- Text and digits --------------------------------------------------------

// Proportional trims by code & 0x7F: left in the high nibble, right in the low.
extern const u8 ascProData[128];
// Four corner colours (top left, bottom left, top right, bottom right).
extern const u32 bigger_col_tbl[11][4];
// Predefined cell blocks: positions (column, row), textures (count, then
// cx, cy pairs), and their attribute and page.
typedef struct SC_RAM_VRAM {
    const u8 *pos;
    const u8 *uv;
} SC_RAM_VRAM;
extern const SC_RAM_VRAM sc_ram_vram_tbl[8];
extern const u16 sa_ram_vram_col[8][2];
extern const u8 sa_uv_pos[1 + 14 * 2];
extern const u8 sa1p_pos[14 * 2];
extern const u8 sa2p_pos[14 * 2];
extern const u8 bns_pos[55 * 2];
extern const u8 bp_uv_pos[1 + 55 * 2];
extern const u8 bb_uv_pos[1 + 55 * 2];

void SSPutStr(u16 x, u16 y, u8 atr, const char *str);
// A text in the score-screen font at cell (x, y) for this frame.
void SSPutStr2(u16 x, u16 y, u8 atr, const char *str);
s32 SSPutStrPro(u16 flag, u16 x, u16 y, u8 atr, u32 col, const char *str);
s32 SSGetDrawSizePro(const char *str);
void SSPutStr_Bigger(u16 x, u16 y, u8 atr, const char *str, f32 sc, u16 gr, u16 priority);
void SSPutDec(u16 x, u16 y, u8 atr, u8 dec, u8 size);
void SSPutDec3(u16 x, u16 y, u8 atr, s16 dec, u8 size, u16 gr, u16 priority);
void score8x16_put(u16 x, u16 y, u8 atr, u8 chr);
void score16x24_put(u16 x, u16 y, u8 atr, u8 chr);

// ---- Transitions ------------------------------------------------------------

typedef struct FadeData {
    s16 fade;       // alpha added per step
    s16 fade_kind;  // 0 in from black, 1 out to black, 2 in from white, 3 out to white
    u8 fade_prio;
    u8 reserved_5;
} FadeData;
KS_SIZE(FadeData, 6);

// Fade step counter (1 after an initialisation).
extern u8 FadeLimit;
// Wipe step counter (0-9).
extern u8 WipeLimit;
extern FadeData fd_dat;
// Corners of the whole picture and of the red band (x, y pairs).
extern const s16 Fade_Pos_tbl[8];
extern const s16 Akaobi_Pos_tbl[8];
// The table fades by Fade_Number: {kind, step, priority}.
extern const s16 fade_data_tbl[10][3];

// Starts a fade; one frame of it (non-zero once complete); the same picture
// again without counting.
void FadeInit(void);
s32 FadeOut(u8 type, u8 step, u8 priority);
s32 FadeIn(u8 type, u8 step, u8 priority);
s32 xb_FadeOutRedraw(u8 type, u8 step, u8 priority);
s32 xb_FadeInRedraw(u8 type, u8 step, u8 priority);
void fade_cont_init(void);
void fade_cont_main(void);
void WipeInit(void);
s32 WipeOut(u8 type);
s32 WipeIn(u8 type);
void xb_WipeOutRedraw(u8 type);
void xb_WipeInRedraw(u8 type);
// A darkening quad for this frame only (255 black).
void ToneDown(u8 tone, u8 priority);
void overwrite_panel(u32 color, u8 priority);
void Akaobi(void);

// ---- Faces, names, marks and panels -------------------------------------------

// HUD tables: texture cells (cx, cy) by fighter, name index and grade;
// message pictures (cx1, cy1, cx2, cy2, x, y) with their pages; name windows
// (cx1, cy1, width, x, page, x2); combo texts (cx, cy, width); name-entry
// letters; the challenger panel's slanted pieces (four texel corners each).
extern const u8 Face_Pos_TBL[21][2];
extern const u8 Player_Name_Pos_TBL[21][2];
extern const u8 Grade_Pos_TBL[32][2];
extern const u8 ci_tbl[7][6];
extern const u8 cip_tbl[7];
extern const u8 nwdata_tbl[21][6];
extern const u8 combo_mtbl[7][3];
extern const u8 rankname_pos_tbl[48][2];
extern const s16 hnc_wipe_tbl1[26][8];

// The challenger panel's closing step.
extern s16 Hnc_Num;

void player_face_init(void);
void player_face(void);
void player_name(void);
void face_base_put(void);
void scfont_sqput_face(u16 x, u16 y, u16 atr, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2, u16 priority);
void ci_set(u8 type, u8 atr);
void nw_set(u8 PL_num, u8 atr);
void combo_message_set(u8 pl, u8 kind, u8 x, u8 num, u8 hi, u8 low);
void combo_pts_set(u8 pl, u8 x, u8 num, const s8 *pts, s8 digit);
void hnc_set(u8 num, u8 atr);
void hnc_wipeinit(u8 atr);
s32 hnc_wipeout(u8 atr);
void naming_set(u8 pl, u8 place, u8 atr, u8 chr);
void KSE_logo(u16 step);

// ---- Training panel and button pictures ---------------------------------------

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

// Button-picture cells {u, v, w, h} in 1/128 of the page.
extern const u8 scrnAddTex1UV[9][4];

void Training_Disp_Work_Clear(void);
void Training_Damage_Set(s16 damage, s16 unused, u8 kezuri);
void Training_Data_Disp(void);
void dispButtonImage(f32 px, f32 py, f32 pz, f32 sx, f32 sy, s32 cl, s32 ix);
void dispButtonImage2(f32 px, f32 py, f32 pz, f32 sx, f32 sy, s32 cl, s32 ix);
void dispSaveLoadTitle(struct WORK *ewk);
// The colour the queued button pictures take (start-up passes 0xffffff).
void xb_SetScreenShotColor(uint32_t colour);
// The text layer's letter stack: letters queued this frame and the index of
// the next free entry (emptied by the entry task each frame).
extern s16 letter_counter;
extern s16 letter_ptr;
