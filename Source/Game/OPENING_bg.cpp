// The opening's three picture layers: planes of 4 by 4 cells of 256-pixel
// picture blocks, filled, placed and moved by one small routine per layer
// and shot, positioned through the stage's screens and drawn by the
// opening's own cell drawer; the release of the opening's data and the
// palette copy its overlay objects use.
#include "OPENING.h"

#include "Game.h"
#include "MTRANS.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "mlt_obj.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "seqs.h"
#include "texcash.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

// Fills, moves and draws the three picture layers of the opening. op_bg_move takes a shot number
// and, for each layer in turn, points opw_ptr (cells and step) and bgw_ptr (position) at it, runs
// the routine chosen for the shot and sets the screen from the new position. The routines share
// one pattern: while r_no_0 is 0 they set up the shot, and later calls move it or hold it;
// op_work_clear starts the pattern over. OPBG_Trans then draws the cells that the view covers.
OPBW *opw_ptr;
MVXY op_bg_mvxy[3];

// Blocks 1 to 33 are absent, so a cell gives their textures back when another block outside this
// list replaces them. The -1 is what stops the search in oh_tsr_ck.
const s16 optsr_tbl[59] = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
                           54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73,
                           74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, -1};
// The sixteen steps add up to 0, which brings the shaken layer back to its height. A changed entry
// needs another to balance it, or the picture creeps with each cycle.
const s16 op_quake_y_tbl0[16] = {4, -8, 2, 1, -6, -3, 9, -3, 8, -2, 6, 3, -4, -9, 3, -1};
// These sum to 0 as well; op_bg0_0005 applies the first 8 itself and reads the table from entry 1.
const s16 op_bg0_0005_tbl[16] = {8, -8, 7, -7, 5, -5, 4, -4, 2, -2, 1, -1, 0, 0, 0, 0};
// Both flash tables are read from entry 1, because the counter goes up before the read. Entry 5 is
// black, so a flash ends dark.
const u32 ot_bg0_0004_tbl[6] = {0xFF00A0B0, 0xFF005888, 0xFF00A0B0, 0xFF005888, 0xFF000058, 0xFF000000};
const u32 ot_bg0_0015_tbl[6] = {0xFF00A0B0, 0xFF005888, 0xFF00A0B0, 0xFF005888, 0xFF000058, 0xFF000000};

enum {
    OPENING_TEX_BASE = 601, OPENING_KEY_KIND = 29, OPENING_CACHE = 9, OPENING_SPRITES = 35904,
    CELL = 256, PLANE = 1024, VIEW_W = 384, VIEW_H = 224, HOME_X = 512, BLACK_PRIO = 75,
    RECT_ATTR = 0x20, RECT_KIND = 2, FLASH_ENTRIES = 5, QUAKE_STEPS = 16, DRAW_PAL = 300,
    ZOOM_ONE = 64, FLIP_H = 1, FLIP_V = 2, EMPTY = -1,
};
static const u32 WHITE = 0xFFFFFFFFu, BLACK = 0xFF000000u;

// ---- positions ----------------------------------------------------------------

static s16 layer_x(void) { return bgw_ptr->wxy[0].disp.pos; }
static s16 layer_y(void) { return bgw_ptr->xy[1].disp.pos; }
// Positions are 16.16 fixed point, so writing cal this way also clears the fraction.
static void set_x(s32 x) { bgw_ptr->wxy[0].cal = x << 16; }
static void set_y(s32 y) { bgw_ptr->xy[1].cal = y << 16; }
static void place(s32 x, s32 y) {
    set_x(x);
    set_y(y);
}

void op_scrn_pos_set2(s16 bg_no) {
    BGW *b = &bg_w.bgw[bg_no];
    // With the offset of 192 set at start-up, home x 512 becomes screen x 320.
    Scrn_Move_Set(bg_no, (s16)(b->wxy[0].disp.pos - bg_w.pos_offset), b->xy[1].disp.pos);
}

// ---- block writers -----------------------------------------------------------

s32 oh_tsr_ck(s32 blk_no) {
    for (const s16 *p = optsr_tbl; *p >= 0; p++)
        if (*p == blk_no) return 1;
    return 0;
}

// The release part of a block write: a cell about to take a new
// non-resident block gives back its old texture unless that is resident.
void oh_reload_tex(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy) {
    OPTW_Small *c = &opbw->map[mapx][mapy];
    // With block 5 (texture 606) in the cell, writing block 13 goes on to release 606 and mark the
    // cell, while writing block 5 again stops here.
    if (oh_tsr_ck(blk_no) || c->g_no == (u32)(OPENING_TEX_BASE + blk_no)) return;
    // A g_no of 0 is an empty cell, which has no texture to give back.
    if (c->g_no != 0 && !oh_tsr_ck((s32)c->g_no - OPENING_TEX_BASE)) ppgReleaseTextureHandle(&ppgOpnBgTex, (s32)c->g_no);
    c->ok = 1;
}

static void block_write(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans, u16 hv) {
    // Must run before g_no is overwritten, since it reads the old texture from the cell.
    oh_reload_tex(opbw, blk_no, mapx, mapy);
    OPTW_Small *c = &opbw->map[mapx][mapy];
    c->hv = hv;
    c->g_no = (u32)(OPENING_TEX_BASE + blk_no);
    c->trans = trans;
    // Each write resets the tint to white, so a caller that wants a dark or coloured picture has
    // to set col afterwards.
    c->col = WHITE;
    opbw->blk_no = (u16)blk_no;
}

void oh_bg_blk_w(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans) { block_write(opbw, blk_no, mapx, mapy, trans, 0); }
void oh_bg_blk_wh(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans) {
    block_write(opbw, blk_no, mapx, mapy, trans, FLIP_H);
}
void oh_bg_blk_wv(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans) {
    block_write(opbw, blk_no, mapx, mapy, trans, FLIP_V);
}
void oh_bg_blk_whv(OPBW *opbw, s32 blk_no, s16 mapx, s16 mapy, s32 trans) {
    block_write(opbw, blk_no, mapx, mapy, trans, FLIP_H | FLIP_V);
}

// Two blocks side by side in the middle of the top row, no flip.
static void middle_pair(s32 left, s32 right, s16 row) {
    // Columns 1 and 2 cover x 256 to 767 of the plane. At home the 384-pixel view runs from 320 to
    // 703, which leaves 64 pixels to spare on either side.
    oh_bg_blk_w(opw_ptr, left, 1, row, 1);
    oh_bg_blk_w(opw_ptr, right, 2, row, 1);
}

static void three_across(s32 first) {
    for (s16 c = 0; c < 3; c++) oh_bg_blk_w(opw_ptr, first + c, c, 0, 1);
}

// ---- the black rectangle ------------------------------------------------------

static void full_screen_rect(u32 colour) {
    if (No_Trans) return;
    // Scaled by the frame zoom just as the cells are in opbg_trans, so a zoom still set from an
    // earlier shot changes the size of the rectangle.
    f32 w = (f32)VIEW_W * Frame_Zoom_X, h = (f32)VIEW_H * Frame_Zoom_Y;
    PAL_CURSOR_P p[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    PAL_CURSOR_COL c[4];
    for (s32 i = 0; i < 4; i++) c[i].color = colour;
    PAL_CURSOR cur = {p, c, NULL, 4, {0, 0, 0, 0}};
    njDrawPolygon2D(&cur, 4, PrioBase[BLACK_PRIO], RECT_ATTR, RECT_KIND);
}

// ---- layer-0 routines ---------------------------------------------------------

static void setup_done(void) { opw_ptr->r_no_0 = 1; }
// True until setup_done, and true again once op_work_clear has zeroed the step.
static s32 first_call(void) { return opw_ptr->r_no_0 == 0; }

// Off and at home: the layer holds.
static void op_bg0_0000(s16 r_index) {
    if (!first_call()) return;
    Bg_Off_W(1);
    place(HOME_X, 0);
    setup_done();
}
static void op_bg0_0014(s16 r_index) { op_bg0_0000(r_index); }

// The blocks of the shaking shots: left in cell [1][0], right in [2][0].
typedef struct {
    s16 shot;
    s16 left, left_hv;
    s16 right, right_hv;
    u8 black;  // both tinted black
} ShakeBlocks;

// A mirrored picture needs its halves swapped as well as flipped: shot 73 shows 83 and 84, shot 75
// shows 84 and 83 with both flips.
static const ShakeBlocks shake_blocks[] = {
    {1, 48, 0, 49, 0, 0},        {3, 69, FLIP_V, 70, FLIP_V, 1}, {4, 53, FLIP_H, 52, FLIP_H, 0},
    {22, 53, FLIP_H, 52, FLIP_H, 0}, {33, 53, FLIP_H, 52, FLIP_H, 0}, {7, 63, 0, 64, 0, 0},
    {9, 54, 0, 55, 0, 0},        {72, 54, 0, 55, 0, 0},          {11, 51, FLIP_H, 50, FLIP_H, 0},
    {30, 51, FLIP_H, 50, FLIP_H, 0}, {12, 67, 0, 68, 0, 0},      {15, 61, FLIP_H, 60, FLIP_H, 0},
    {18, 50, FLIP_V, 51, FLIP_V, 0}, {19, 71, 0, 72, 0, 0},      {21, 56, 0, EMPTY, 0, 0},
    {31, 73, 0, 74, 0, 0},       {32, 75, 0, 76, 0, 0},          {35, 89, 0, 90, 0, 0},
    {36, 34, 0, 35, 0, 0},       {38, 61, 0, 62, 0, 0},          {39, 61, 0, 62, 0, 0},
    {55, 77, 0, 78, 0, 0},       {56, 77, 0, 78, 0, 0},          {60, 87, 0, 88, 0, 0},
    {62, 87, 0, 88, 0, 0},       {80, 87, 0, 88, 0, 0},          {82, 87, 0, 88, 0, 0},
    {65, 79, 0, 80, 0, 0},       {66, 81, 0, 82, 0, 0},          {73, 83, 0, 84, 0, 0},
    {75, 84, FLIP_H | FLIP_V, 83, FLIP_H | FLIP_V, 0}, {76, 85, 0, 86, 0, 0},
};

// Shots 5 and 67 run the shake without a row in the table, so they shake whatever the cells
// already hold.
static void write_shake_blocks(s16 shot) {
    for (const ShakeBlocks &b : shake_blocks) {
        if (b.shot != shot) continue;
        block_write(opw_ptr, b.left, 1, 0, 1, (u16)b.left_hv);
        // opbg_trans skips a cell whose texture is 0, so shot 21 shows its left block alone.
        if (b.right == EMPTY) opw_ptr->map[2][0].g_no = 0;
        else block_write(opw_ptr, b.right, 2, 0, 1, (u16)b.right_hv);
        // Has to follow the writes above, which turn both tints white.
        if (b.black) opw_ptr->map[1][0].col = opw_ptr->map[2][0].col = BLACK;
        return;
    }
    // Shots without blocks of their own keep the previous picture.
}

// On and at home with the shot's two blocks, then a jitter that returns
// every 16 frames.
static void op_bg0_0001(s16 r_index) {
    if (first_call()) {
        Bg_On_W(1);
        place(HOME_X, 0);
        write_shake_blocks(r_index);
        bgw_ptr->free = 1;
        bgw_ptr->frame_deff = 0;
        setup_done();
    }
    // The index moves before it is read, so the shake opens with entry 1 (-8) and uses entry 0 on
    // the sixteenth frame. Within a cycle y runs between -14 and 7.
    bgw_ptr->frame_deff = (s16)((bgw_ptr->frame_deff + 1) % QUAKE_STEPS);
    set_y(layer_y() + op_quake_y_tbl0[bgw_ptr->frame_deff]);
}

// Off, with the whole screen black over it.
static void op_bg0_0002(s16 r_index) {
    if (first_call()) {
        Bg_Off_W(1);
        place(HOME_X, 0);
        // Shot 86 ends with a zoom of 12 steps still on; it is taken off here before the rectangle
        // is sized.
        if (r_index == 87) Zoomf_Init();
        setup_done();
    }
    // Drawn anew on each call, because nothing of it is kept in the cells.
    full_screen_rect(BLACK);
}

// On, at home, with the still shot's two blocks.
static void op_bg0_0003(s16 r_index) {
    if (!first_call()) return;
    Bg_On_W(1);
    place(HOME_X, 0);
    // The shots sent here are the even ones from 42 to 52, each with its own pair: shot 46 gives
    // 36 + 4, so blocks 40 and 41.
    s32 left = 36 + (r_index - 42);
    middle_pair(left, left + 1, 0);
    setup_done();
}

// Black, flashing through five colours once an overlay has ended its move.
static void op_bg0_0004(s16 r_index) {
    if (first_call()) {
        Bg_Off_W(1);
        place(HOME_X, 0);
        bgw_ptr->free = 0;
        setup_done();
    }
    full_screen_rect(BLACK);
    // The counter stops at 5, after which only the black rectangle remains.
    if (!op_scrn_end || bgw_ptr->free >= FLASH_ENTRIES) return;
    bgw_ptr->free++;
    full_screen_rect(ot_bg0_0004_tbl[bgw_ptr->free]);
}

// A zoom settling in from 12 steps, then a bounce of both axes back home.
static void op_bg0_0005(s16 r_index) {
    switch (opw_ptr->r_no_0) {
    case 0:
        Bg_On_W(1);
        place(HOME_X, 0);
        middle_pair(5, 6, 0);
        Zoom_Value_Set(ZOOM_ONE);
        Frame_Up(192, 224, 12);
        bgw_ptr->frame_deff = 12;
        opw_ptr->r_no_0 = 1;
        break;
    case 1:
        // From 12 in twos: five calls take the zoom back by 2 each, and the sixth reaches 0 and
        // resets the zoom outright.
        bgw_ptr->frame_deff -= 2;
        if (bgw_ptr->frame_deff > 0) {
            Frame_Down(192, 224, 2);
            break;
        }
        Zoomf_Init();
        Zoom_Value_Set(ZOOM_ONE);
        // This 8 is entry 0 of the bounce table. Entries 1 to 15 add up to -8, so the next step
        // brings both axes exactly home.
        place(layer_x() + 8, layer_y() + 8);
        bgw_ptr->free = 0;
        opw_ptr->r_no_0 = 2;
        break;
    case 2: {
        s16 d = op_bg0_0005_tbl[++bgw_ptr->free];
        place(layer_x() + d, layer_y() + d);
        if (bgw_ptr->free >= 15) opw_ptr->r_no_0 = 3;
        break;
    }
    default: break;
    }
}

// A pan to the right over three blocks.
static void op_bg0_0006(s16 r_index) {
    if (first_call()) {
        Bg_On_W(1);
        place(192, 0);
        three_across(13);
        setup_done();
        return;
    }
    // The test comes before the step, so the pan ends at 708 rather than 704, after 129 steps from
    // 192.
    if (layer_x() <= 704) set_x(layer_x() + 4);
}

// Drifts of three quarters of a pixel a frame towards home, the picture
// sinking a quarter pixel a frame from 16 above.
static void drift_y(void) {
    if (bgw_ptr->xy[1].cal >= 0) return;
    // The 16 pixels take 64 calls, the same time op_bg0_0007 needs for its 48 pixels at three
    // quarters each, so both axes arrive together.
    bgw_ptr->xy[1].cal += 0x4000;
    if (bgw_ptr->xy[1].cal >= 0) bgw_ptr->xy[1].cal = 0;
}

static void op_bg0_0007(s16 r_index) {
    if (first_call()) {
        Bg_On_W(1);
        place(464, -16);
        middle_pair(22, 23, 0);
        setup_done();
        return;
    }
    bgw_ptr->wxy[0].cal += 0xC000;
    // Once home, a further step gives 512.75 and is set back to 512, so the layer stands still
    // without a separate end state.
    if (layer_x() > 511) set_x(HOME_X);
    drift_y();
}

static void op_bg0_0008(s16 r_index) {
    if (first_call()) {
        Bg_On_W(1);
        place(560, -16);
        middle_pair(24, 25, 0);
        setup_done();
    }
    bgw_ptr->wxy[0].cal -= 0xC000;
    // Compared with 513 because 512.75 already reads as 512: the 63rd step snaps home. Unlike
    // op_bg0_0007, the set-up call takes a step too.
    if (layer_x() < 513) set_x(HOME_X);
    drift_y();
}

static void zoom_reset(void) {
    Zoomf_Init();
    Zoom_Value_Set(ZOOM_ONE);
}

// A still picture zoomed in by 12 steps on its third frame.
static void op_bg0_0010(s16 r_index) {
    switch (opw_ptr->r_no_0) {
    case 0:
        Bg_On_W(1);
        zoom_reset();
        place(HOME_X, 0);
        middle_pair(18, 19, 0);
        opw_ptr->r_no_0 = 1;
        break;
    case 1: opw_ptr->r_no_0 = 2; break;
    case 2:
        Frame_Up(192, 224, 12);
        opw_ptr->r_no_0 = 3;
        break;
    default: break;
    }
}

// Zoomed in by 56 steps and 32 pixels up, then settling back a step and two
// pixels a frame.
static void op_bg0_0011(s16 r_index) {
    switch (opw_ptr->r_no_0) {
    case 0:
        Bg_On_W(1);
        zoom_reset();
        place(HOME_X, 0);
        middle_pair(20, 21, 0);
        opw_ptr->r_no_0 = 1;
        return;
    case 1:
        Frame_Up(192, 64, 56);
        bgw_ptr->frame_deff = 56;
        set_y(-32);
        opw_ptr->r_no_0 = 2;
        // Leaves the switch but not the function, so settling starts in this same call: y goes to
        // -30 and the zoom to 55 steps. Counting this call, y is home after 16 and the zoom after
        // 56.
        break;
    default: break;
    }
    if (layer_y() < 0) set_y(layer_y() + 2);
    if (bgw_ptr->frame_deff > 0) {
        Frame_Down(192, 64, 1);
        bgw_ptr->frame_deff--;
    }
}

// Two rows of blocks, rising into view; and the same scene sinking.
static void four_blocks(s32 lower_first, s32 upper_first) {
    // Row 1 is drawn at a y 256 less than row 0. With the layer at y 256 row 1 fills the view
    // alone; at y 96 the rows meet at 64, before scaling.
    middle_pair(lower_first, lower_first + 1, 1);
    middle_pair(upper_first, upper_first + 1, 0);
}

static void op_bg0_0012(s16 r_index) {
    if (first_call()) {
        Bg_On_W(1);
        zoom_reset();
        place(HOME_X, 256);
        four_blocks(30, 32);
        setup_done();
        return;
    }
    // Eighty calls take y from 256 to 96, the height at which op_bg0_0013 picks the scene up.
    if (layer_y() > 96) set_y(layer_y() - 2);
}

static void op_bg0_0013(s16 r_index) {
    if (first_call()) {
        // Neither switches the layer on nor resets the zoom; both stay as the preceding shot left
        // them.
        place(HOME_X, 96);
        four_blocks(26, 28);
        setup_done();
        return;
    }
    // Equality still steps, so the layer comes to rest at 258.
    if (layer_y() <= 256) set_y(layer_y() + 2);
}

// Two blocks in silhouette, flashing through five tints, then black again.
static void op_bg0_0015(s16 r_index) {
    if (first_call()) {
        Bg_On_W(1);
        place(HOME_X, 0);
        // The dispatch table sends shots 8 and 14 here, so blocks 69 and 70 belong to shot 14.
        s32 left = r_index == 8 ? 65 : 69;
        middle_pair(left, left + 1, 0);
        opw_ptr->map[1][0].col = opw_ptr->map[2][0].col = BLACK;
        bgw_ptr->free = 1;
        bgw_ptr->frame_deff = 0;
        setup_done();
        return;
    }
    // The counter runs from 1 to 5 through the tints, the call that makes it 6 sets black, and
    // later calls return here.
    if (bgw_ptr->frame_deff > FLASH_ENTRIES) return;
    bgw_ptr->frame_deff++;
    u32 tint = bgw_ptr->frame_deff <= FLASH_ENTRIES ? ot_bg0_0015_tbl[bgw_ptr->frame_deff] : BLACK;
    opw_ptr->map[1][0].col = opw_ptr->map[2][0].col = tint;
}

// ---- layer-1 routines ---------------------------------------------------------

static void layer_on(void) { Bg_On_W((u16)(1 << bgw_ptr->fam_no)); }

static void op_bg1_0000(s16 r_index) {
    if (!first_call()) return;
    Bg_Off_W(2);
    place(HOME_X, 0);
    setup_done();
}

static void op_bg1_0001(s16 r_index) {
    if (!first_call()) return;
    layer_on();
    place(HOME_X, 0);
    // Shot 55 shows blocks 1 and 2, and shot 56 shows 3 and 4; layer1_routine sends no other shot
    // here.
    s32 left = r_index == 55 ? 1 : 3;
    middle_pair(left, left + 1, 0);
    setup_done();
}

// The remainder keeps the index within the three entries of op_bg_mvxy.
static MVXY *pan(void) { return &op_bg_mvxy[bgw_ptr->fam_no % 3]; }

static void pan_step(void) {
    MVXY *m = pan();
    // Here d is the speed and a the acceleration, the reverse of move_axis in OBJPOS.cpp, and the
    // speed changes before the move instead of after it.
    m->d[0].sp += m->a[0].sp;
    bgw_ptr->wxy[0].cal += m->d[0].sp;
}

static void op_bg1_0002(s16 r_index) {
    if (first_call()) {
        layer_on();
        place(256, 0);
        three_across(7);
        pan()->d[0].sp = 12 << 16;
        pan()->a[0].sp = 0;
        bgw_ptr->r_limit = 480;
        setup_done();
        return;
    }
    // Eighteen steps of 12 from 256 reach 472, still under 480, so a nineteenth ends the pan at
    // 484.
    if (layer_x() < bgw_ptr->r_limit) pan_step();
}

// Layer 1's leftward pan. Under shot 84 layer 0 runs it too: it then only
// switches layer 0 on and leaves the picture of shot 83 where it was.
static void op_bg1_0003(s16 r_index) {
    if (opw_ptr->bg_no == 0) {
        if (first_call()) {
            Bg_On_W(1);
            setup_done();
        }
        return;
    }
    if (first_call()) {
        layer_on();
        place(480, 0);
        three_across(10);
        pan()->d[0].sp = -(8 << 16);
        pan()->a[0].sp = 0;
        setup_done();
        return;
    }
    // With l_limit at the 0 given at start-up, sixty steps of 8 bring x from 480 down to 0.
    if (bgw_ptr->l_limit < layer_x()) pan_step();
}

// ---- dispatchers ----------------------------------------------------------------

typedef void (*op_bg_routine)(s16 r_index);

#define R0 op_bg0_0000
#define R1 op_bg0_0001
#define R2 op_bg0_0002
#define R3 op_bg0_0003
// op_bg0_move indexes this table directly, so a shot number must lie between 0 and 93. A new shot
// needs its entry here, and one on layer 1 needs a case in layer1_routine too.
void (*const op_bg0_move_jp[94])(s16) = {
    R0, R1, R0, R1, R1, R1, R0, R1, op_bg0_0015, R1,                                       // 0-9
    R0, R1, R1, R0, op_bg0_0015, R1, R0, R0, R1, R1,                                       // 10-19
    R0, R1, R1, R0, R0, R0, R0, R0, R0, R0,                                                // 20-29
    R1, R1, R1, R1, R0, R1, R1, R0, R1, R1,                                                // 30-39
    R0, R2, R3, R2, R3, R2, R3, R2, R3, R2,                                                // 40-49
    R3, R2, R3, R0, op_bg0_0004, R1, R1, op_bg0_0004, op_bg0_0005, R2,                     // 50-59
    R1, R2, R1, R2, op_bg0_0006, R1, R1, R1, op_bg0_0007, op_bg0_0008,                     // 60-69
    R0, R0, R1, R1, R0, R1, R1, R0, R0, op_bg0_0004,                                       // 70-79
    R1, op_bg0_0004, R1, R2, op_bg1_0003, R2, op_bg0_0010, R2, op_bg0_0011, op_bg0_0012,   // 80-89
    op_bg0_0013, op_bg0_0014, R0, R0,                                                      // 90-93
};
#undef R0
#undef R1
#undef R2
#undef R3

static void point_at_layer(s32 n) {
    // Must happen before a routine or a position helper runs, as they reach the layer only through
    // these two pointers. After op_bg_move both are left on layer 2.
    opw_ptr = &op_w.bgw[n];
    bgw_ptr = &bg_w.bgw[n];
}

void op_bg0_move(s16 r_index) {
    point_at_layer(0);
    op_bg0_move_jp[r_index](r_index);
    op_scrn_pos_set2(0);
}

static op_bg_routine layer1_routine(s16 r_index) {
    switch (r_index) {
    case 55:
    case 56: return op_bg1_0001;
    case 60: return op_bg1_0002;
    case 62: return op_bg1_0003;
    default: return op_bg1_0000;
    }
}

void op_bg1_move(s16 r_index) {
    point_at_layer(1);
    layer1_routine(r_index)(r_index);
    op_scrn_pos_set2(1);
}

// Layer 2 holds no blocks and is never shown: its position alone moves the
// family that follows it.
void op_bg2_move(s16 r_index) {
    point_at_layer(2);
    if (first_call()) {
        place(HOME_X, 0);
        setup_done();
    }
    // Runs in the set-up call as well, so the first call of shot 0 already leaves x at 511.
    switch (r_index) {
    case 0:
    case 24: set_x(layer_x() - 1); break;
    case 2: set_y(layer_y() + 1); break;
    case 28: set_x(layer_x() + 1); break;
    default: break;
    }
    op_scrn_pos_set2(2);
}

void op_bg_move(s16 r_index) {
    op_bg0_move(r_index);
    op_bg1_move(r_index);
    op_bg2_move(r_index);
}

// ---- drawing ------------------------------------------------------------------

static s32 clamp_plane(s32 v) { return v < 0 ? 0 : v > PLANE - 1 ? PLANE - 1 : v; }

void opbg_trans(OPBW *opbw, s16 x, s16 y) {
    // The clamped values only choose cells; the true x and y still place them. A shake to y -14
    // therefore picks row 0 and draws it 14 pixels off.
    s32 xc = clamp_plane(x), yc = clamp_plane(y);
    // An x of 320 gives columns 1 to 2, since 703 / 256 is 2. Past x 640 the last column wraps
    // round to 0 or 1, falls below c0, and the test below leaves the layer undrawn.
    s32 c0 = xc / CELL, c1 = ((xc + VIEW_W - 1) / CELL) % 4;
    s32 r0 = yc / CELL, r1 = ((yc + VIEW_H - 1) / CELL) % 4;
    if (c1 < c0 || r1 < r0 || No_Trans) return;
    // The mask keeps the depth index between 0 and 127.
    f32 zx = scr_sc * Frame_Zoom_X, zy = scr_sc * Frame_Zoom_Y, z = PrioBase[opbw->prio & 127];
    for (s32 c = c0; c <= c1; c++) {
        for (s32 r = r0; r <= r1; r++) {
            const OPTW_Small *cell = &opbw->map[c][r];
            if (cell->g_no == 0) continue;
            // At y 0, row 0 spans -32 to 224 before scaling, so it ends exactly at the edge of the
            // 224-pixel view.
            f32 x0 = (f32)(CELL * c - x) * zx, y0 = (f32)(y - 32 - CELL * r) * zy;
            f32 x1 = x0 + (f32)CELL * zx, y1 = y0 + (f32)CELL * zy;
            PPGVertex q[4] = {{{x0, y0, z}, {0, 0}}, {{x1, y0, z}, {1, 0}}, {{x0, y1, z}, {0, 1}}, {{x1, y1, z}, {1, 1}}};
            ppgWriteQuadUseTrans(q, cell->col, NULL, (s32)cell->g_no, -1, cell->hv, DRAW_PAL);
        }
    }
}

void OPBG_Trans(void) {
    if (No_Trans) return;
    setTexAdrsMode(1);
    setFilterMode(0);
    ppgSetupCurrentDataList(&ppgOpnBgList);
    Scrn_Renew();
    Irl_Family();
    Irl_Scrn();
    for (u8 k = 0; k < 3; k++) scr_calc(k);
    // A layer whose bit is clear is passed over but keeps its cells, so it can be switched on
    // again without rewriting them.
    for (s32 k = 0; k < 3; k++)
        if (Screen_Switch & (1 << k)) opbg_trans(&op_w.bgw[k], (s16)bg_prm[k].bg_h_shift, (s16)bg_prm[k].bg_v_shift);
}

// ---- data -----------------------------------------------------------------------

void TexRelease_OP(void) {
    // Undoes OPBG_Init: the picture file's memory, the textures set up from it, the sprite group
    // and the texture cache. opening_demo calls this before it loads the title's picture.
    Purge_memory_of_kind_of_key(OPENING_KEY_KIND);
    ppgSourceDataReleased(&ppgOpnBgList);
    ppgReleaseTextureHandle(&ppgOpnBgTex, -1);
    reset_dma_group(OPENING_SPRITES);
    purge_texcash_work(OPENING_CACHE);
}

void COLOR_COPYn(s16 dst, s16 colcd, s16 n) {
    // Palettes are 16 entries long and the colour RAM is read as one flat run: dst 2, colcd 5 and
    // n 3 copy 48 colours from entry 80 to entry 32.
    njSetPaletteData(dst * 16, n * 16, &ColorRAM[0][0] + colcd * 16);
}
