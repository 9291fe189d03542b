// Stage textures, chip animations and layer drawing: loads the chips of a
// stage, a menu background or an ending, sets up the chip animations and the
// stage's drawing mode, and each frame turns the visible 128x128 chips of a
// textured layer into quads with the layer's view matrix.
#include <string.h>

#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"
#include "ENDING.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "color_ram.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "seqs.h"

#define BG_TEX_MISSING "背景用テクスチャが読み込まれていませんでした。\n"

// Memory-key types of the stage, dawn and menu-background files.
enum { KEY_STAGE = 18, KEY_MENU_BG = 24, KEY_DAWN = 31 };

// The chip range of the layer being drawn, in chip-space pixels.
typedef struct BG_VIS {
    s32 x0, x1, y0, y1;
} BG_VIS;
static BG_VIS bg_vis;

// Ending 14's chips that the replacement sets swap.
static const u8 razmu_gbix[16] = {100, 101, 102, 103, 108, 109, 110, 111, 116, 117, 118, 119, 124, 125, 126, 127};

// ---- Loading ---------------------------------------------------------------------

void Bg_TexInit(void) {
    Palette *ghost = palGetChunkGhostQTX();
    for (int i = 0; i < 4; i++) ppgBgList[i].tex = &ppgBgTex[i], ppgBgList[i].pal = ghost;
    ppgRwBgList.tex = &ppgRwBgTex, ppgRwBgList.pal = ghost;
    ppgAkeList.tex = &ppgAkeTex, ppgAkeList.pal = &ppgAkePal;
    ppgAkaneList.tex = &ppgAkaneTex, ppgAkaneList.pal = &ppgAkanePal;
}

[[noreturn]] static void textures_missing(void) {
    flLogOut(BG_TEX_MISSING);
    ks_fatal("%s", BG_TEX_MISSING);
}

// The block of a memory-key type, or the fatal stop when none is loaded.
static u8 *key_block(u8 type, s32 *size) {
    s16 key = Search_ramcnt_type(type);
    if (key == 0) textures_missing();
    u8 *adrs = (u8 *)Get_ramcnt_address(key);
    if (adrs == NULL) textures_missing();
    *size = (s32)Get_size_data_ramcnt_key(key);
    return adrs;
}

static void setup_chip(Texture *tex, s32 number) {
    ppgSetupTexChunk_2nd(tex, number);
    ppgSetupTexChunk_3rd(tex, number, 1);
}

// The file's run of entries for count numbers from first, then each number
// whose mask bit is set (bit 31 first); the file's entry counter carries on.
static u16 setup_masked(Texture *tex, u8 *adrs, s32 size, s32 first, s32 count, u32 mask, u16 accnum) {
    ppgSetupTexChunk_1st(tex, adrs, size, first, count, 0, 0);
    ppgSetupTexChunk_1st_Accnum(tex, accnum);
    for (s32 b = 0; b < 32 && b < count; b++)
        if (mask & (0x80000000u >> b)) setup_chip(tex, first + b);
    return tex->accnum;
}

// Palette entry 0 and textures 0-2 of a file into a list, the textures read
// from the file's entry accnum on.
static void setup_three(PPGDataList *list, u8 *adrs, s32 size, u16 accnum) {
    ppgSetupPalChunk(list->pal, adrs, size, 0, 0, 1);
    ppgSetupTexChunk_1st(list->tex, adrs, size, 0, 3, 0, 0);
    if (accnum != 0) ppgSetupTexChunk_1st_Accnum(list->tex, accnum);  // the set-up starts at entry 0
    for (s32 i = 0; i < 3; i++) setup_chip(list->tex, i);
}

static u16 setup_rewrite_chips(u8 *adrs, s32 size, s32 d, s32 count, u16 accnum) {
    if (count == 0) return accnum;
    s32 first = d * 64 + 100;
    ppgSetupTexChunk_1st(&ppgRwBgTex, adrs, size, first, count, 0, 0);
    ppgSetupTexChunk_1st_Accnum(&ppgRwBgTex, accnum);
    for (s32 i = 0; i < count; i++) setup_chip(&ppgRwBgTex, first + i);
    return ppgRwBgTex.accnum;
}

void Bg_Texture_Load_EX(void) {
    s8 s = bg_w.stage;
    Bg_TexInit();
    for (int i = 0; i < 8; i++) bgPalCodeOffset[i] = 300;
    ending_flag = 0;
    s32 d = stage_bgw_number[s][0] ? 0 : stage_bgw_number[s][1] ? 1 : stage_bgw_number[s][2] ? 2 : 3;
    for (s32 i = 0; i < use_real_scr[s] && d + i < 4; i++) scr_bcm[d + i] = NULL;
    if (stage_bgw_number[s][0]) Screen_Switch |= 1;
    if (stage_bgw_number[s][1]) Screen_Switch |= 2;
    if (stage_bgw_number[s][2]) Screen_Switch |= 4;
    if (s == 7) Screen_Switch |= 4;
    Screen_Switch_Buffer = Screen_Switch;
    s32 size;
    u8 *adrs = key_block(KEY_STAGE, &size);
    u32 pri = stage_priority[s];
    bg_priority[0] = (u8)(pri >> 24), bg_priority[1] = (u8)(pri >> 16), bg_priority[2] = (u8)(pri >> 8);
    bg_priority[3] = 70;
    u16 accnum = 0;
    for (s32 i = 0; i < bg_w.scrno && i < 3 && d < 3; i++, d++)
        accnum = setup_masked(&ppgBgTex[d], adrs, size, d * 64 + 132, 32, bgtex_stage_gbix[s][i], accnum);
    accnum = setup_rewrite_chips(adrs, size, d, rewrite_scr[s], accnum);
    // The red sky's pictures follow the chips in the stage file: the layers
    // take its entries from the first on.
    if (s == 7) setup_three(&ppgAkaneList, adrs, size, accnum);
    if (s > 19) return;
    u8 *dawn = key_block(KEY_DAWN, &size);
    setup_three(&ppgAkeList, dawn, size, 0);
}

void Bg_Texture_Load2(u8 type) {
    Bg_TexInit();
    ending_flag = tokusyu_stage = rw_num = 0;
    memset(rw_bg_flag, 0, sizeof rw_bg_flag);
    if (bg_w.scno) {
        s32 n = bg_w.scno > 4 ? 4 : bg_w.scno;
        for (s32 i = 0; i < n; i++) scr_bcm[i] = NULL;
        Screen_Switch |= (u16)((1 << n) - 1);
        Screen_Switch_Buffer = Screen_Switch;
    }
    ppgReleaseTextureHandle(&ppgBgTex[0], -1);
    s32 size;
    u8 *adrs = key_block(KEY_MENU_BG, &size);
    ppgSetupTexChunk_1st(&ppgBgTex[0], adrs, size, 132, 32, 0, 0);
    s32 j = 0;
    for (s32 b = 0; b < 32; b++) {
        if (!(bgtex_etc_gbix[type] & (0x80000000u >> b))) continue;
        ppgSetupTexChunk_1st_Accnum(&ppgBgTex[0], (u16)etcBgGixCnvTable[type][j++ & 15]);
        setup_chip(&ppgBgTex[0], 132 + b);
    }
    bg_priority[0] = (u8)(etc_bg_priority[type] >> 24);
    bgPalCodeOffset[0] = etcBgPalCnvTable[type] + 144;
}

void Bg_Texture_Load_Ending(s16 type) {
    Bg_TexInit();
    rw_num = 0;
    ending_flag = 1;
    for (s32 i = 0; i < end_use_real_scr[type] && i < 3; i++) scr_bcm[i] = ending_map_tbl[type][i];
    void *file = NULL;
    s16 key = 0;
    s32 size = load_it_use_any_key2(bgtex_ending_file[type], &file, &key, 2, 0);
    if (size <= 0 || file == NULL) textures_missing();
    u8 *adrs = (u8 *)file;
    for (int i = 0; i < 4; i++) bg_priority[i] = (u8)(ending_priority >> (8 * i));
    u16 accnum = 0;
    s32 j = 0;
    for (; j < bg_w.scrno && j < 3; j++) {
        Texture *tex = &ppgBgTex[j];
        s32 first = j * 64 + 100;
        ppgSetupTexChunk_1st(tex, adrs, size, first, 64, 0, 0);
        ppgSetupTexChunk_1st_Accnum(tex, accnum);
        for (s32 b = 0; b < 64; b++)
            if (bgtex_ending_gbix[type][2 * j + b / 32] & (0x80000000u >> (b & 31))) setup_chip(tex, first + b);
        accnum = tex->accnum;
    }
    accnum = setup_rewrite_chips(adrs, size, j, ending_rewrite_scr[type], accnum);
    if (type == 15) {
        tokusyu_stage = 6;
    } else if (type == 19) {
        tokusyu_stage = 7;
        ppgSetupPalChunk(&ppgAkePal, adrs, size, 0, 0, 1);
        ppgSetupTexChunk_1st(&ppgAkeTex, adrs, size, 228, 1, 0, 0);
        ppgSetupTexChunk_1st_Accnum(&ppgAkeTex, accnum);
        setup_chip(&ppgAkeTex, 228);
    } else if (type == 14) {
        tokusyu_stage = 5;
        memcpy(razmu_end_gbix, razmu_gbix, sizeof razmu_end_gbix);
        ppgSetupPalChunk(&ppgAkePal, adrs, size, 0, 0, 1);
        ppgSetupTexChunk_1st(&ppgAkeTex, adrs, size, 416, 24, 0, 0);
        ppgSetupTexChunk_1st_Accnum(&ppgAkeTex, accnum);
        for (s32 i = 0; i < 24; i++) setup_chip(&ppgAkeTex, 416 + i);
    } else {
        tokusyu_stage = 7;
    }
    Push_ramcnt_key(key);
    Ed_Kakikae_Set(type);
    ppgSourceDataReleased(&ppgBgList[0]);
    ppgSourceDataReleased(&ppgBgList[1]);
    ppgSourceDataReleased(&ppgBgList[2]);
    ppgSourceDataReleased(&ppgRwBgList);
    ppgSourceDataReleased(&ppgAkeList);
}

void Bg_Close(void) {
    tokusyu_stage = 0;
    rw_num = 0;
    for (int i = 0; i < 4; i++) ppgReleaseTextureHandle(&ppgBgTex[i], -1);
    ppgReleaseTextureHandle(&ppgRwBgTex, -1);
    ppgReleaseTextureHandle(&ppgAkeTex, -1);
    ppgReleasePaletteHandle(&ppgAkePal, -1);
    ppgReleaseTextureHandle(&ppgAkaneTex, -1);
    ppgReleasePaletteHandle(&ppgAkanePal, -1);
    Screen_Switch = Screen_Switch_Buffer = 0;
    bg_disp_off = 0;
}

// ---- Chip animations -----------------------------------------------------------------

static void plain_entry(RW_DATA *e, u8 layer, s16 chip, const s16 *script) {
    e->bg_num = layer;
    e->rwgbix = chip;
    e->brw_ptr = script;
    e->rw_cnt = script[0];
    e->gbix = script[1];
    e->rwd_ptr = script + 2;
}

static void row_entry(RW_DATA *e, s32 row) {
    const BGRW_ROW *r = &bgrw_data_tbl[row];
    plain_entry(e, r->layer, r->chip, r->script);
}

static void group_entry(const s16 *script, s16 cnt) {
    rw_dat[0].brw_ptr = rw_dat[0].rwd_ptr = script;
    rw_dat[0].rw_cnt = cnt;
}

void Bg_Kakikae_Set(void) {
    s8 s = bg_w.stage;
    if (s == 10) {
        tokusyu_stage = 2;
        tirro_ix = 0, tirro_ix_plus = 0, tirro_timer = 4;
    } else if (s == 19) {
        tokusyu_stage = 3;
        stage_flash = 0, stage_ftimer = 2;
        group_entry(rw190, 2);
        for (int k = 0; k < 4; k++) rw_gbix[k] = stage19rw_data_tbl[k];
        row_entry(&rw_dat[1], 19);
    } else if (s == 3) {
        tokusyu_stage = 1;
        stage_flash = stage_ftimer = 0;
        group_entry(rw30, 2);
        for (int k = 0; k < 13; k++) rw_gbix[k] = stage03rw_data_tbl[k];
        rw3col_ptr = rw30col;
        for (int k = 0; k < 4; k++) row_entry(&rw_dat[1 + k], 14 + k);
    } else {
        tokusyu_stage = s == 7 ? 4 : 0;
        rw_num = 0;
        memset(rw_bg_flag, 0, sizeof rw_bg_flag);
        s32 k = 0;
        for (; k < 8 && bgrw_on[s][k] != -1; k++) {
            row_entry(&rw_dat[k], bgrw_on[s][k]);
            rw_bg_flag[rw_dat[k].bg_num & 3] = 1;
        }
        rw_num = (u8)k;
    }
}

static void selector_entry(RW_DATA *e, s16 chip, const s16 *script) {
    e->rwgbix = chip;
    e->rwd_ptr = e->brw_ptr = script;
}

void Ed_Kakikae_Set(s16 type) {
    rw_num = 0;
    memset(rw_bg_flag, 0, sizeof rw_bg_flag);
    if (type == 14) {
        for (int k = 0; k < 16; k++)
            selector_entry(&rw_dat[k], (s16)gedrw_data_tbl[k][0], (const s16 *)gedrw_data_tbl[k][1]);
        const s16 *const more[4] = {gerw10, gerw11, gerw12, gerw13};
        for (int k = 0; k < 4; k++) selector_entry(&rw_dat[16 + k], (s16)(160 + k), more[k]);
    } else if (type == 15) {
        for (int k = 0; k < 16; k++)
            selector_entry(&rw_dat[k], (s16)cedrw_data_tbl[k][0], (const s16 *)cedrw_data_tbl[k][1]);
    } else {
        s8 first = edrw_num[type][0], count = edrw_num[type][1];
        if ((u8)first == 255 || count <= 0) return;
        s32 k = 0;
        for (; k < count && k < 20 && first + k < 40; k++) {
            const uintptr_t *r = edrw_data_tbl[first + k];
            plain_entry(&rw_dat[k], (u8)r[0], (s16)r[1], (const s16 *)r[2]);
            rw_bg_flag[r[0] & 3] = 1;
        }
        rw_num = (u8)k;
    }
}

static void step_plain(RW_DATA *e) {
    if (e->rw_cnt-- != 1) return;
    const s16 *at = *e->rwd_ptr == -1 ? e->brw_ptr : e->rwd_ptr;
    e->rw_cnt = at[0];
    e->gbix = at[1];
    e->rwd_ptr = at + 2;
}

void bgRWWorkUpdate(void) {
    for (int i = 0; i < rw_num && i < 20; i++) step_plain(&rw_dat[i]);
}

// Animation holds on frames without logic and while paused; drawing goes on.
static s32 animation_holds(void) { return EXE_flag != 0 || Game_pause != 0; }

// Stage 3's group: the next record, and after the last one the lit picture
// again or a run of flashes.
static void step_group_03(void) {
    RW_DATA *g = &rw_dat[0];
    if (g->rw_cnt-- != 1) return;
    const s16 *next = g->rwd_ptr + 14;
    if (*next != -1) {
        g->rwd_ptr = next;
        g->rw_cnt = *next;
        rw3col_ptr++;
        return;
    }
    if (stage_flash) {
        if (--stage_ftimer <= 0) {
            stage_flash = 0;
            group_entry(rw30, 2);
            rw3col_ptr = rw30col;
        } else {
            group_entry(rw31, 2);
            rw3col_ptr = rw31col;
        }
        return;
    }
    stage_flash = stage03_flash_tbl[random_16_bg() & 15];
    if (stage_flash) {
        group_entry(rw31, 2);
        stage_ftimer = stage_flash;
        rw3col_ptr = rw31col;
    } else {
        group_entry(rw30, rw30[0]);
        rw3col_ptr = rw30col;
    }
}

// Stage 19's group: the next record, and after the last one a new pattern
// for a random number of passes.
static void step_group_19(void) {
    RW_DATA *g = &rw_dat[0];
    if (g->rw_cnt-- == 1) {
        const s16 *next = g->rwd_ptr + 5;
        if (*next != -1) {
            g->rwd_ptr = next;
            g->rw_cnt = *next;
        } else if (stage_ftimer-- == 1) {
            stage_flash = (s8)random_16_bg();
            s32 r = random_16_bg() & 15;
            if (stage_flash >= 0 && stage_flash <= 1) {
                group_entry(rw191, 1);
                stage_ftimer = stage19_loop_tbl2[r];
            } else if (stage_flash >= 2 && stage_flash <= 3) {
                group_entry(rw192, 1);
                stage_ftimer = stage19_loop_tbl2[r];
            } else {
                group_entry(rw190, 2);
                stage_ftimer = stage19_loop_tbl1[r];
            }
        } else {
            g->rwd_ptr = g->brw_ptr;
            g->rw_cnt = *g->brw_ptr;
        }
    }
    step_plain(&rw_dat[1]);
}

static void step_cycle_10(void) {
    if (tirro_timer-- != 1) return;
    tirro_timer = 4;
    tirro_ix = (s8)((tirro_ix + 1) & 3);
    tirro_ix_plus = tirro_ix * 32;
}

// ---- Matrices and quads ------------------------------------------------------------------

static void layer_matrix(MTX *m, const BackgroundParameters *prm) {
    njUnitMatrix(m);
    njScale(m, Frame_Zoom_X, Frame_Zoom_Y, 1.0f);
    njScale(m, scr_sc, scr_sc, 1.0f);
    njTranslate(m, 0.0f, 224.0f, 0.0f);
    njScale(m, 1.0f, -1.0f, 1.0f);
    njTranslate(m, (f32)-(s16)prm->bg_h_shift, (f32)-(s16)prm->bg_v_shift, 0.0f);
}

void scr_calc(u8 bgnm) {
    if (bgnm > 7) return;
    layer_matrix(&BgMATRIX[bgnm + 1], &bg_prm[bgnm]);
}

void scr_calc2(u8 bgnm) {
    if (bgnm > 7) return;
    layer_matrix(&BgMATRIX[bgnm + 1], &end_prm[bgnm]);
}

void ppgCalScrPosition(s32 x, s32 y, s32 xs, s32 ys) {
    Vec3 src[2] = {{(f32)x, (f32)y, 0.0f}, {(f32)(x + xs), (f32)(y + ys), 0.0f}};
    Vec3 dst[2];
    njCalcPoints(NULL, src, dst, 2);
    f32 u0 = (f32)(x & 127) / 128.0f, v0 = (f32)(y & 127) / 128.0f;
    f32 u1 = (f32)((x & 127) + xs) / 128.0f, v1 = (f32)((y & 127) + ys) / 128.0f;
    const f32 px[4] = {dst[0].x, dst[1].x, dst[0].x, dst[1].x};
    const f32 py[4] = {dst[0].y, dst[0].y, dst[1].y, dst[1].y};
    const f32 pu[4] = {u0, u1, u0, u1}, pv[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; i++) {
        scrDrawPos[i].v.x = px[i];
        scrDrawPos[i].v.y = py[i];
        scrDrawPos[i].v.z = dst[0].z;
        scrDrawPos[i].t.s = pu[i];
        scrDrawPos[i].t.t = pv[i];
    }
}

static s32 quad_on_screen(void) {
    return scrDrawPos[0].v.x < 384.0f && scrDrawPos[3].v.x >= 0.0f && scrDrawPos[0].v.y < 224.0f &&
           scrDrawPos[3].v.y >= 0.0f;
}

// One chip from list at chip-space (x, y) unless nothing is drawn this pass or
// the list lacks it.
static void draw_chip(PPGDataList *list, s32 x, s32 y, s32 number, u32 colour, s32 ofsPal) {
    if (No_Trans || !ppgCheckTextureNumber(list->tex, number)) return;
    ppgCalScrPosition(x, y, 128, 128);
    if (quad_on_screen()) ppgWriteQuadUseTrans(scrDrawPos, colour, list, number, 0, 0, ofsPal);
}

void bgDrawOneChip(f32 x, f32 y, f32 xs, f32 ys, s32 gbix, u32 vtxCol, s32 ofsPal) {
    if (No_Trans || !ppgCheckTextureNumber(NULL, gbix)) return;
    ppgCalScrPosition((s32)x, (s32)y, (s32)xs, (s32)ys);
    if (quad_on_screen()) ppgWriteQuadUseTrans(scrDrawPos, vtxCol, NULL, gbix, 0, 0, ofsPal);
}

// The list that holds a number: the layer's own, else the animation set.
static PPGDataList *list_for(PPGDataList *own, s32 number) {
    if (ppgCheckTextureNumber(own->tex, number)) return own;
    return &ppgRwBgList;
}

// Only a chip an animation replaced may come from the animation set: its
// numbers follow the last textured layer's, so a layer drawn without
// textures of its own (stage 7's layer 2 under the red sky) must not show
// the animation chips as its own picture.
static PPGDataList *list_for_replaced(PPGDataList *own, s32 number, s32 was) {
    return number == was ? own : list_for(own, number);
}

static s32 plain_replacement(u8 bgnum, s32 number) {
    if (!rw_bg_flag[bgnum & 3]) return number;
    for (int i = 0; i < rw_num && i < 20; i++)
        if (rw_dat[i].bg_num == bgnum && rw_dat[i].rwgbix == number) return rw_dat[i].gbix;
    return number;
}

void bgDrawOneScreen(u8 bgnum, s32 gixbase, s32 xx, s32 yy, s32 ofsPal, PPGDataList *curDataList) {
    for (s32 y = yy; y < bg_vis.y1; y += 128)
        for (s32 x = xx; x < bg_vis.x1; x += 128) {
            s32 chip = gixbase + (y / 128) * 8 + x / 128;
            s32 number = plain_replacement(bgnum, chip);
            PPGDataList *list = list_for_replaced(curDataList, number, chip);
            ppgSetupCurrentDataList(list);
            draw_chip(list, x, y, number, 0xFFFFFFFF, ofsPal);
            ppgSetupCurrentDataList(curDataList);
        }
}

// Draws the visible chips with a chooser that gives each chip's number,
// colour and list.
typedef struct CHIP_PICK {
    s32 number;
    u32 colour;
    PPGDataList *list;
} CHIP_PICK;

static void draw_picked(u8 bgnm, s32 base, s32 ofsPal, PPGDataList *own, void (*pick)(u8, s32, CHIP_PICK *)) {
    for (s32 y = bg_vis.y0; y < bg_vis.y1; y += 128)
        for (s32 x = bg_vis.x0; x < bg_vis.x1; x += 128) {
            CHIP_PICK p = {base + (y / 128) * 8 + x / 128, 0xFFFFFFFF, own};
            pick(bgnm, p.number, &p);
            ppgSetupCurrentDataList(p.list);
            draw_chip(p.list, x, y, p.number, p.colour, ofsPal);
            ppgSetupCurrentDataList(own);
        }
}

static PPGDataList *own_list(u8 bgnm) { return &ppgBgList[bgnm & 3]; }

// Stage 3: layer 0's four plain chips; the other layers' group chips take
// the current record's texture and colour.
static void pick_03(u8 bgnm, s32 number, CHIP_PICK *p) {
    if (bgnm == 0) {
        for (int k = 1; k <= 4; k++)
            if (rw_dat[k].rwgbix == number) p->number = rw_dat[k].gbix;
    } else {
        for (int k = 0; k < 13; k++)
            if (rw_gbix[k] == number) {
                p->number = rw_dat[0].rwd_ptr[k + 1];
                p->colour = *rw3col_ptr;
            }
    }
    p->list = list_for_replaced(own_list(bgnm), p->number, number);
}

static void pick_10(u8 bgnm, s32 number, CHIP_PICK *p) {
    p->number = number + tirro_ix_plus;
    p->colour = judge_flag == 1 ? 0xFFA0A0A0 : 0xFFFFFFFF;
    p->list = list_for(own_list(bgnm), p->number);
}

static void pick_19(u8 bgnm, s32 number, CHIP_PICK *p) {
    if (rw_dat[1].rwgbix == number) p->number = rw_dat[1].gbix;
    for (int k = 0; k < 4; k++)
        if (rw_gbix[k] == number) p->number = rw_dat[0].rwd_ptr[k + 1];
    p->list = list_for_replaced(own_list(bgnm), p->number, number);
}

// Ending 14: the replacement set, then on layer 0 the two selector groups;
// a replaced number comes from the animation set or else the dawn set.
static void pick_ending_14(u8 bgnm, s32 number, CHIP_PICK *p) {
    if (nosekae >= 1 && nosekae <= 2)
        for (int k = 0; k < 16; k++)
            if (razmu_end_gbix[k] == number) p->number = razmu_end_nosekae[nosekae - 1][k];
    if (bgnm == 0) {
        for (int f = 0; f < 20; f++) {
            s32 grp = f < 12 ? 0 : 1;
            if (g_kakikae[grp] && rw_dat[f].rwgbix == number && rw_dat[f].brw_ptr)
                p->number = rw_dat[f].brw_ptr[g_number[grp]];
        }
    }
    if (p->number == number) return;
    if (ppgCheckTextureNumber(own_list(bgnm)->tex, p->number)) return;
    p->list = ppgCheckTextureNumber(ppgRwBgList.tex, p->number) ? &ppgRwBgList : &ppgAkeList;
}

static void pick_ending_15(u8 bgnm, s32 number, CHIP_PICK *p) {
    if (bgnm != 0 || (c_kakikae != 1 && c_kakikae != 2)) return;
    s32 first = c_kakikae == 1 ? 0 : 8;
    for (int f = first; f < first + 8; f++)
        if (rw_dat[f].rwgbix == number && rw_dat[f].brw_ptr) p->number = rw_dat[f].brw_ptr[c_number];
    p->list = list_for_replaced(own_list(bgnm), p->number, number);
}

// ---- Layer drawing ---------------------------------------------------------------------

static s32 clamp_chip(s32 v) { return v < 0 ? 0 : v > 1023 ? 1023 : v; }

static void visible_range(s16 h, s16 v) {
    f32 sx = Frame_Zoom_X * scr_sc, sy = Frame_Zoom_Y * scr_sc;
    f32 left = (f32)h, right = (f32)h + 648.0f / sx;
    f32 top = (f32)(800 - v), bottom = (f32)(800 - v) + 488.0f / sy;
    bg_vis.x0 = clamp_chip((s32)left & ~127);
    bg_vis.x1 = clamp_chip(((s32)right + 127) & ~127);
    bg_vis.y0 = clamp_chip((s32)top & ~127);
    bg_vis.y1 = clamp_chip(((s32)bottom + 127) & ~127);
}

void bgAkebonoDraw(void) {
    ppgSetupCurrentDataList(&ppgAkeList);
    f32 z = PrioBase[bg_priority[3]];
    for (s32 i = 0; i < 3; i++) {
        if (No_Trans || !ppgCheckTextureNumber(ppgAkeList.tex, i)) continue;
        const f32 x0 = (f32)(i * 128), x1 = (f32)(i * 128 + 128);
        const f32 px[4] = {x0, x1, x0, x1}, py[4] = {0.0f, 0.0f, 224.0f, 224.0f};
        const f32 pu[4] = {0.0f, 1.0f, 0.0f, 1.0f}, pv[4] = {0.0f, 0.0f, 0.875f, 0.875f};
        for (int c = 0; c < 4; c++) {
            scrDrawPos[c].v.x = px[c], scrDrawPos[c].v.y = py[c], scrDrawPos[c].v.z = z;
            scrDrawPos[c].t.s = pu[c], scrDrawPos[c].t.t = pv[c];
        }
        ppgWriteQuadUseTrans(scrDrawPos, 0xFFFFFFFF, &ppgAkeList, i, i, 0, 0);
    }
}

void scr_trans_sub2(s32 x, s32 y, s32 suzi) {
    Vec3 src[4] = {{(f32)(x + suzi), (f32)(y + 512), 0.0f},
                   {(f32)(x + suzi + 256), (f32)(y + 512), 0.0f},
                   {(f32)x, (f32)(y + 768), 0.0f},
                   {(f32)(x + 256), (f32)(y + 768), 0.0f}};
    Vec3 dst[4];
    njCalcPoints(NULL, src, dst, 4);
    const f32 pu[4] = {0.0f, 1.0f, 0.0f, 1.0f}, pv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; i++) {
        bgpoly[i].x = dst[i].x, bgpoly[i].y = dst[i].y, bgpoly[i].z = dst[i].z;
        bgpoly[i].u = pu[i], bgpoly[i].v = pv[i];
        bgpoly[i].col = 0xFFFFFFFF;
    }
}

// Stage 7's red sky: the top edge slides with the scroll, the bottom stays.
static void red_sky_draw(void) {
    ppgSetupCurrentDataList(&ppgAkaneList);
    s32 skew = bg_pos[2].scr_x_buff.disp.pos - 320;
    for (s32 i = 0; i < 3; i++) {
        scr_trans_sub2(i * 256 + 128, 128, skew);
        if (No_Trans) continue;
        ppgSetupCurrentPaletteNumber(NULL, i);
        njDrawTexture(bgpoly, 4, i, 0);
    }
}

void scr_trans(u8 bgnm) {
    if (bgnm > 3) return;
    setFilterMode(0);
    s16 h = (s16)bg_prm[bgnm].bg_h_shift, v = (s16)bg_prm[bgnm].bg_v_shift;
    visible_range(h, v);
    MTX *m = &BgMATRIX[bgnm + 1];
    layer_matrix(m, &bg_prm[bgnm]);
    MTX chip;
    njSetMatrix(&chip, m);
    njTranslate(&chip, 0.0f, 1024.0f, PrioBase[bg_priority[bgnm]]);
    njScale(&chip, 1.0f, -1.0f, 1.0f);
    njSetMatrix(NULL, &chip);
    s32 pal = bgPalCodeOffset[bgnm];
    if (ending_flag == 0 && bgnm == 3) {
        bgAkebonoDraw();
        return;
    }
    s32 base = bgnm * 64 + 100;
    PPGDataList *own = own_list(bgnm);
    ppgSetupCurrentDataList(own);
    u8 mode = tokusyu_stage > 7 ? 0 : tokusyu_stage;
    s32 step = !animation_holds();
    switch (mode) {
    case 1:
        draw_picked(bgnm, base, pal, own, pick_03);
        if (!step) break;
        if (bgnm == 0) {
            for (int k = 1; k <= 4; k++) step_plain(&rw_dat[k]);
        } else {
            step_group_03();
        }
        break;
    case 2:
        if (bgnm != 1) {
            bgDrawOneScreen(bgnm, base, bg_vis.x0, bg_vis.y0, pal, own);
            break;
        }
        draw_picked(bgnm, base, pal, own, pick_10);
        if (step) step_cycle_10();
        break;
    case 3:
        if (bgnm != 1) {
            bgDrawOneScreen(bgnm, base, bg_vis.x0, bg_vis.y0, pal, own);
            break;
        }
        draw_picked(bgnm, base, pal, own, pick_19);
        if (step) step_group_19();
        break;
    case 5:
        draw_picked(bgnm, base, pal, own, pick_ending_14);
        scr_calc2(bgnm);
        break;
    case 6:
        draw_picked(bgnm, base, pal, own, pick_ending_15);
        scr_calc2(bgnm);
        break;
    default:
        if (mode == 4 && bgnm == 2) {
            red_sky_draw();
            njSetMatrix(NULL, &chip);
            ppgSetupCurrentDataList(own);
        }
        bgDrawOneScreen(bgnm, base, bg_vis.x0, bg_vis.y0, pal, own);
        if (step && rw_bg_flag[bgnm]) bgRWWorkUpdate();
        if (mode == 7) scr_calc2(bgnm);
        break;
    }
}
