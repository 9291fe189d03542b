// Opening movie driver.
#pragma once
#include "types.h"
#include "ppg.h"
#include "CALDIR.h"

// One cell of an opening layer: the texture drawn (0 empty), the writer's
// trans flag, flip bits (1 horizontal, 2 vertical), the released-on-write
// mark and the tint (0xAARRGGBB).
typedef struct OPTW_Small {
    u32 g_no;
    s32 trans;
    u16 hv;
    s16 ok;
    u32 col;
} OPTW_Small;
KS_SIZE(OPTW_Small, 16);

// One opening layer: routine steps, layer and last block numbers, depth
// index and its 4 by 4 cells, [column][row].
typedef struct OPBW {
    s8 r_no_0;
    s8 r_no_1;
    s8 dir;
    s8 ctr;
    s16 bg_no;
    u16 blk_no;
    s32 prio;
    OPTW_Small map[4][4];
} OPBW;
KS_SIZE(OPBW, 268);
KS_OFFSET(OPBW, map, 12);

// The opening work: phase, sub-step or scene, scene step, shot number,
// frame counter, start-up countdown and the three layers.
typedef struct OP_W {
    s8 r_no_0;
    s8 r_no_1;
    s8 r_no_2;
    s8 old_rno;
    s16 index;
    s16 mv_ctr;
    s16 free_work;
    s16 dummy;
    OPBW bgw[3];
} OP_W;
KS_SIZE(OP_W, 816);
KS_OFFSET(OP_W, bgw, 12);

extern OP_W op_w;

// The opening clock, the next beat-table entry, the beat mark and its value
// one frame earlier, and the end of the opening.
extern s16 op_plmove_timer;
extern s16 music_scene;
// The opening music's beat mark.
extern u8 gSeqStatus;
extern s16 op_sound_status;
extern s16 op_end_flag;
// Copies n 16-colour palettes of the colour RAM from palette colcd into the
// current palette buffer from palette dst.
void COLOR_COPYn(s16 dst, s16 colcd, s16 n);
// Signals between the opening's scenes and objects.
extern s16 op_obj_disp;
extern s8 op_scrn_end;

// Beat times, the mark of each beat, and the mark that ends each scene.
extern const s16 sound_time_tbl[257];
extern const s16 sound_trg_tbl[257];
extern const s16 op_change_sound_tbl[18];
// The scene routines in scene order.
extern void (*const opening_move_jp[19])(void);

// Pictures of the opening, the title, the warning and maker-logo screens, and
// the loading message.
extern Texture ppgOpnBgTex;
extern PPGDataList ppgOpnBgList;
extern Texture ppgTitleTex;
extern Texture ppgWarTex;
extern Palette ppgWarPal;
extern Palette ppgAdxPal;
extern Texture ppgMorLogoTex;
extern Palette ppgMorLogoPal;
extern Texture ppgLoadMsgTex;

// The opening once a frame (step 0 starts it, step 1 runs it).
s16 opening_demo(void);
void OPBG_Init(void);
void opening_init(void);
void opening_init2(void);
void opening_move(void);
void sound_trg_init(void);
void sound_trg_move(void);
void op_work_clear(void);
void Bg_Family_Set_op(void);
s16 OPBG_Move(void);
// Draws the three layers.
void OPBG_Trans(void);
// Runs the three layers' routines for one shot: layer 0's from
// op_bg0_move_jp, then layer 1's and layer 2's by shot.
void op_bg_move(s16 r_index);
void op_bg0_move(s16 r_index);
void op_bg1_move(s16 r_index);
void op_bg2_move(s16 r_index);
extern void (*const op_bg0_move_jp[94])(s16 r_index);
// Stage screen bg_no from stage layer bg_no's position, less the camera offset.
void op_scrn_pos_set2(s16 bg_no);
// Draws one layer's visible cells for its drawing offsets.
void opbg_trans(OPBW *opbw, s16 x, s16 y);

// The layer the current routine works on, and the layer-1 pans' speeds and
// accelerations by family.
extern OPBW *opw_ptr;
extern MVXY op_bg_mvxy[3];
// The resident blocks 34 to 91, ended by -1; the shake, the bounce and the
// two five-colour flashes.
extern const s16 optsr_tbl[59];
extern const s16 op_quake_y_tbl0[16];
extern const s16 op_bg0_0005_tbl[16];
extern const u32 ot_bg0_0004_tbl[6];
extern const u32 ot_bg0_0015_tbl[6];

// Block writers: block blk_no (texture 601 + blk_no) into cell [mapx][mapy]
// with no flip, a horizontal, a vertical or both flips; the release part of
// a write alone; 1 when a block is resident.
void oh_bg_blk_w(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans);
void oh_bg_blk_wh(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans);
void oh_bg_blk_wv(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans);
void oh_bg_blk_whv(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans);
void oh_reload_tex(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy);
s32 oh_tsr_ck(s32 blk_no);

// The scenes.
void op_100_move(void);
void op_101_move(void);
void op_102_move(void);
void op_103_move(void);
void op_104_move(void);
void op_105_move(void);
void op_106_move(void);
void op_107_move(void);
void op_108_move(void);
void op_109_move(void);
void op_110_move(void);
void op_111_move(void);
void op_112_move(void);
void op_113_move(void);
void op_114_move(void);
void op_115_move(void);
void op_116_move(void);

// The title screen: non-zero when it has ended; once the title is up after start.
s32 Title(void);
s32 Title_At_a_Dash(void);
void TITLE_Move(s16 type);
// Loads the title's picture.
void TITLE_Init(void);
