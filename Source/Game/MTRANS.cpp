// Sprite draw requests, shadows, boxes and the start-up sprite loads.
#include "MTRANS.h"

#include <string.h>

#include "CHARID.h"
#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PLCNT.h"
#include "bg.h"
#include "color_ram.h"
#include "host/ks_system.h"
#include "mlt_obj.h"
#include "njdp2d.h"
#include "seqs.h"
#include "texcash.h"

// Turns the draw requests of game objects into sprite transfers. A sort_push_request function
// settles colour, blinking and brightness, then Mtrans_use_trans_mode hands the work to the
// routine for its cache's mode, and shadow_setup queues a shadow to be drawn later from the 2D
// list. Glyph strings and shadows own no work per sprite: they are drawn through the shared
// dmwk_moji and dmwk_kage, which Init_load_on_memory_data must prepare first. Box objects bypass
// the caches and are drawn as plain polygons.
WORK dmwk_moji;
WORK dmwk_kage;

const u32 box_color_attr[4][2] = {
    {0xFF000000, 0x60}, {0x90000000, 0x60}, {0x00555555, 0x60}, {0x00FFFFFF, 0x60},
};

// Indexed by height / 4, so it covers heights 0 to 255; callers must handle anything outside that
// range themselves.
const s8 gkw_table[64] = {
    0,  1,  2,  3,  4,  4,  5,  5,  5,  6,  6,  6,  7,  7,  7,  7,  8,  8,  8,  8,  9,  9,
    9,  9,  10, 10, 10, 10, 10, 11, 11, 11, 11, 11, 11, 12, 12, 12, 12, 12, 12, 12, 13, 13,
    13, 13, 13, 13, 13, 14, 14, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15, 15, 15, 15,
};

const u16 effk8k9_pattern[18] = {
    36896, 36897, 36898, 36899, 36900, 36901, 36902, 36903, 36905,
    36906, 36907, 36908, 36909, 36910, 36912, 36914, 36916, 36918,
};

enum { SHADOW_FIRST = 29448, SHADOW_LAST_STEP = 28, SHADOW_CACHE = 17 };

static WORK *master_of(WORK *wk) { return ((WORK_Other *)wk)->my_master; }

static s32 blinked_off(const WORK *wk) {
    // Drawn every other frame. The parity of blink_timing decides which one: with 0 the work is
    // hidden while Game_timer is odd, with 1 while it is even.
    return wk->disp_flag == 2 && ((wk->blink_timing + Game_timer) & 1) != 0;
}

static s16 chosen_colcd(const WORK *wk, s16 c) {
    // Zero means no override, and extra_col wins over extra_col_2.
    if (wk->extra_col != 0) return wk->extra_col;
    if (wk->extra_col_2 != 0) return wk->extra_col_2;
    return c;
}

// The rest of a fighter request once it is known to draw: facing colour
// set, blink test, transfer and shadow.
static s32 fighter_steps(WORK *wk) {
    s16 c = wk->my_col_code;
    WORK *m = wk->work_id == 32 ? master_of(wk) : NULL;
    // Facing and sprite flip cancel each other out; when only one is set, bit 3 selects the second
    // colour set, so code 2 becomes 10. A part follows only while it wears its master's colour
    // code.
    if (wk->work_id == 1 || (m != NULL && c == m->my_col_code)) c |= (s16)(((wk->rl_flag + wk->cg_flip) & 1) << 3);
    wk->current_colcd = chosen_colcd(wk, c);
    if (wk->disp_flag == 0 || wk->cg_number == 0 || blinked_off(wk)) return 1;
    Mtrans_use_trans_mode(wk, base_y_pos);
    if (wk->kage_flag) shadow_setup(wk, base_y_pos);
    return 2;
}

s32 sort_push_request(WORK *wk) {
    if (wk->my_mts == 0) return 0;
    return fighter_steps(wk);
}

s32 sort_push_request8(WORK *wk) {
    // Cache 2 needs both a sprite number from 29839 up and a colour code with bits 5 to 8 clear;
    // everything else goes to cache 14. The cache is chosen anew on each request.
    wk->my_mts = wk->cg_number >= 29839 && (wk->my_col_code & 0x1E0) == 0 ? 2 : 14;
    wk->current_colcd = wk->my_col_code;
    if (wk->disp_flag == 0 || wk->cg_number == 0) return 1;
    return fighter_steps(wk);
}

s32 sort_push_request4(WORK *wk) {
    if (wk->my_mts == 0) return 0;
    if (wk->disp_flag == 0 || wk->cg_number == 0 || blinked_off(wk)) return 1;
    wk->current_colcd = chosen_colcd(wk, wk->my_col_code);
    if (wk->id != 70 && wk->id != 76) {
        if (judge_flag == 0) {
            // Undoes the dimming below once the judgement is over. Works 70 and 76 keep whatever
            // brightness they were given.
            wk->my_bright_type = 0;
            wk->my_bright_level = 0;
        } else if (wk->position_z <= 71) {
            wk->my_bright_type = 1;
            wk->my_bright_level = 7;
        }
    }
    Mtrans_use_trans_mode(wk, 0);
    if (wk->kage_flag) shadow_setup(wk, 0);
    return 2;
}

s32 sort_push_request3(WORK *wk) {
    if (wk->my_mts == 0) return 0;
    wk->current_colcd = chosen_colcd(wk, wk->my_col_code);
    if (wk->disp_flag == 0 || blinked_off(wk)) return 1;
    WORK_Other_CONN *cw = (WORK_Other_CONN *)wk;
    if (cw->num_of_conn == 0) return 1;
    return set_conn_sprite(cw, base_y_pos);
}

s32 set_conn_sprite(WORK_Other_CONN *cw, s16 base_y) {
    WORK *wk = &cw->wu;
    wk->current_colcd = wk->my_col_code;
    // The drawing state is copied once for the whole string; the loop then changes only position,
    // colour and sprite number for each glyph.
    dmwk_moji.my_family = wk->my_family;
    dmwk_moji.my_bright_type = wk->my_bright_type;
    dmwk_moji.my_bright_level = wk->my_bright_level;
    dmwk_moji.my_clear_level = wk->my_clear_level;
    dmwk_moji.my_mts = wk->my_mts;
    dmwk_moji.my_mr_flag = wk->my_mr_flag;
    dmwk_moji.my_mr = wk->my_mr;
    dmwk_moji.my_roll_flag = wk->my_roll_flag;
    dmwk_moji.my_roll = wk->my_roll;
    dmwk_moji.rl_flag = wk->rl_flag;
    dmwk_moji.cg_flip = 0;
    // The count is read again after every glyph; it never passes the array.
    for (s32 i = 0; i < cw->num_of_conn && i < 108; i++) {
        const CONN *c = &cw->conn[i];
        dmwk_moji.position_x = (s16)(wk->position_x + c->nx);
        dmwk_moji.position_y = (s16)(wk->position_y + base_y + c->ny);
        // With prio_reverse 1 each glyph lies one step below the one before: from depth 50, glyph
        // 3 is at 47. With 0 they share one depth.
        dmwk_moji.position_z = (s16)(wk->position_z - cw->prio_reverse * i);
        dmwk_moji.current_colcd = (s16)(wk->current_colcd + c->col);
        dmwk_moji.cg_number = c->chr;
        Mtrans_use_trans_mode(&dmwk_moji, 0);
    }
    return 2;
}

void Mtrans_use_trans_mode(WORK *wk, s16 base_y) {
    // my_mts indexes both mts_ok and mts, so it has to be checked before either is read.
    if (wk->my_mts < 0 || wk->my_mts >= MTS_CACHES) return;
    if (!mts_ok[wk->my_mts].be || No_Trans) return;
    setTexAdrsMode(1);
    setFilterMode(0);
    // Only nine bits are kept, so 0x208 becomes 8.
    wk->current_colcd &= 0x1FF;
    if (wk->my_col_mode & 0x400) wk->my_clear_level = 144;
    MultiTexture *mt = &mts[wk->my_mts];
    switch (mt->mode) {
    case 17:
        // Only mode 17 goes through the exchange; the other modes use the colour code as it is.
        wk->colcd = exchange_current_colcd(wk);
        mlt_obj_trans(mt, wk, base_y);
        break;
    case 18:
        wk->colcd = wk->current_colcd;
        mlt_obj_trans_qtx(mt, wk, base_y);
        break;
    case 20:
        wk->colcd = wk->current_colcd;
        mlt_obj_trans_rgb(mt, wk, base_y);
        break;
    case 33:
        wk->colcd = wk->current_colcd;
        mlt_obj_disp(mt, wk, base_y);
        break;
    case 36:
        wk->colcd = wk->current_colcd;
        mlt_obj_disp_rgb(mt, wk, base_y);
        break;
    default:
        break;
    }
}

s16 exchange_current_colcd(WORK *wk) {
    s16 c = wk->current_colcd;
    switch (wk->work_id) {
    case 1:
        // Each fighter owns a block of eight sets starting at id * 8. The chosen colour is sent
        // there, and the sprite then refers to the block instead of the original code.
        push_color_trans_req(c, (s16)(wk->id * 8));
        return (s16)(wk->id * 8);
    case 32:
    case 64: {
        WORK *m = master_of(wk);
        if (m == NULL || wk->my_col_code != m->my_col_code) return c;
        // A part in its master's colour borrows the master's block and needs no transfer of its
        // own: for master 1 that is set 8, or 9 for work_id 64.
        return (s16)(m->id * 8 + (wk->work_id == 64 ? 1 : 0));
    }
    case 8:
    case 16: {
        if (wk->id != 147 && wk->id != 148) return c;
        WORK *m = master_of(wk);
        return m == NULL ? c : (s16)(m->id * 8 + 4);
    }
    default:
        return c;
    }
}

// ---- Shadows ----------------------------------------------------------------

void shadow_setup(WORK *wk, s16 base_y) {
    // The 2D list gets the work's address, not a copy, and pos[0] carries base_y along. The work
    // must therefore still be valid when the list is drawn.
    f32 pos[8] = {(f32)base_y, 0, 0, 0, 0, 0, 0, 0};
    njdp2d_sort(pos, PrioBase[wk->kage_prio & 127], (uintptr_t)wk, 1);
}

s8 get_kage_width(s16 height) {
    if (height < 1) return 0;
    if (height > 255) return 16;
    return gkw_table[height / 4];
}

void shadow_drawing(WORK *wk, s16 base_y) {
    dmwk_kage.position_x = (s16)(wk->position_x + (wk->rl_flag ? -wk->kage_hx : wk->kage_hx));
    dmwk_kage.position_y = wk->kage_hy;
    dmwk_kage.position_z = wk->kage_prio;
    dmwk_kage.my_family = wk->my_family;
    s32 d = wk->xyz[1].disp.pos - wk->kage_hy;
    s32 s = wk->kage_char;
    // The shadow shrinks with height: at d = 100 the index is 25 and the table gives 10, so
    // kage_char 20 becomes 10 and sprite 29458. At or below the shadow's own height nothing is
    // taken off.
    if (d > 0) s -= d > 255 ? 16 : gkw_table[d / 4];
    if (s < 0) s = 0;
    if (s > SHADOW_LAST_STEP) s = SHADOW_LAST_STEP;
    dmwk_kage.cg_number = (u16)(SHADOW_FIRST + s);
    Mtrans_use_trans_mode(&dmwk_kage, base_y);
}

// ---- Boxes ------------------------------------------------------------------

// Alpha of a pulsing box: up over half a period, then down.
static u32 pulse_alpha(u32 l, u32 t, s32 kind) {
    u32 half = kind == 0 ? 64 : kind == 1 ? 128 : 32;
    // The half bit tells the rising part from the falling one. Kind 0 with l = 20 and t = 70 is 6
    // frames into the fall: 20 + 64 - 6 = 78. A sum above 255 wraps.
    u32 a = (t & half) == 0 ? l + (t & (half - 1)) : l + half - (t & (half - 1));
    return a & 0xFF;
}

static s32 box_request(WORK *wk, s16 base_y) {
    if (No_Trans) return 2;
    if (wk->disp_flag == 0) return 1;
    u32 k = box_color_attr[(wk->my_col_code & 0x1FF) & 3][0];
    u32 l = (u32)wk->my_clear_level & 0xFF;
    // A level of 0 keeps the table's alpha. Rows 2 and 3 have alpha 0 there, so they depend on
    // this level or on the pulse below.
    if (l != 0) k = (k & 0xFFFFFF) | l << 24;
    if (wk->disp_flag == 2 && wk->blink_timing <= 2) k = (k & 0xFFFFFF) | pulse_alpha(l, Interrupt_Timer, wk->blink_timing) << 24;
    mlt_obj_matrix(wk, base_y);
    f64 d = wk->rl_flag ? -1.0 : 1.0;
    const s16 *s = wk->shell_ix;
    draw_box(s[0] * d, s[2], s[1] * d, s[3], k, 0x60, wk->position_z);
    f64 p = 1.0;
    for (s32 i = 1; i <= wk->charset_id; i++) {
        p *= 2.0;
        // Each step adds a wider, lower box and a narrower, taller one, giving stepped corners.
        // For i = 1 the first is 4 wider and 4 lower, the second 4 narrower and 4 taller; for i =
        // 2 both figures are 8.
        draw_box((s[0] - 2 * i) * d, s[2] + p, (s[1] + 4 * i) * d, s[3] - 2 * p, k, 0x60, wk->position_z);
        draw_box((s[0] + p) * d, s[2] - 2 * i, (s[1] - 2 * p) * d, s[3] + 4 * i, k, 0x60, wk->position_z);
    }
    return 2;
}

s32 sort_push_requestA(WORK *wk) { return box_request(wk, base_y_pos); }
s32 sort_push_requestB(WORK *wk) { return box_request(wk, 0); }

void draw_box(f64 x, f64 y, f64 w, f64 h, u32 colour, u32 attr, s16 priority) {
    Vec3 in[2] = {{(f32)x, (f32)y, 0.0f}, {(f32)(x + w), (f32)(y + h), 0.0f}};
    Vec3 out[2];
    // Only two opposite corners are transformed and the other two are built from them, so the box
    // stays upright even under a rotated matrix.
    njCalcPoints(NULL, in, out, 2);
    PAL_CURSOR_P pt[4] = {{out[0].x, out[0].y}, {out[1].x, out[0].y}, {out[0].x, out[1].y}, {out[1].x, out[1].y}};
    PAL_CURSOR_COL col[4] = {{colour}, {colour}, {colour}, {colour}};
    PAL_CURSOR pc;
    memset(&pc, 0, sizeof pc);
    pc.p = pt;
    pc.col = col;
    pc.tex = NULL;
    pc.num = 4;
    s32 z = priority & 127;
    njDrawPolygon2D(&pc, 0, PrioBase[z], attr, 2);
    PrioBase[z] = cmtx.m._43;
}

// ---- Start-up and small operations ------------------------------------------

void Init_load_on_memory_data(void) {
    copy_char_base_data();
    load_any_color(156, 24);
    load_any_color(157, 31);
    load_any_color(20, 2);
    reservMemKeySelObj();
    load_any_texture_patnum(29344, 15, 0);
    load_any_texture_patnum(32560, 12, 0);
    memset(&dmwk_kage, 0, sizeof dmwk_kage);
    memset(&dmwk_moji, 0, sizeof dmwk_moji);
    // With work_id 16 and id 0, exchange_current_colcd passes the colour code through and never
    // looks for a master.
    dmwk_kage.work_id = 16;
    dmwk_moji.work_id = 16;
    dmwk_kage.current_colcd = 511;
    dmwk_kage.my_clear_level = 144;
    dmwk_kage.my_mts = SHADOW_CACHE;
}

s32 setup_VOSK_exsa_obj(void) {
    s16 ix = pull_effect_work(5);
    if (ix < 0 || ix >= 128) return -1;
    WORK *wk = (WORK *)frw[ix];
    wk->disp_flag = 1;
    wk->my_mts = 6;
    wk->my_col_code = 2;
    for (s32 i = 0; i < 18; i++) {
        // The first eight patterns are requested with colour code 2, the remaining ten with 10.
        if (i == 8) wk->my_col_code = 10;
        wk->cg_number = effk8k9_pattern[i];
        fighter_steps(wk);
    }
    // The work was only borrowed to carry the requests, so it goes back to the pool at once.
    push_effect_work(wk);
    return 1;
}

s32 setup_VOSK_Opening_Ceremony(void) { return 1; }
void setup_bonus_car_parts(void) {}
void setup_dma_group(u16 patnum, u32 ignored) {
    (void)ignored;
    load_any_texture_patnum(patnum, 2, 0);
}
void reset_dma_group(u16 patnum) { purge_texture_group_of_this(patnum); }
void all_cgps_put_back(WORK *wk) { (void)wk; }
