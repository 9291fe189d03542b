/*
 * Captures what the drawing code sends to the screen, so a test can check it without a renderer.
 * Draws go to g_sb_draws as structured records, while other logged calls go to g_sb_calls as text.
 * Palette, filter and texture stage setters draw nothing; they leave a current value that is
 * stamped on the draws that follow. File loads are served from g_sb_file. A test calls
 * sb_fakes_reset, sets the globals it needs, runs the code and then reads both lists.
 */
#include "sb_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "MORLOGO.h"
#include "OPENING.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLMAIN.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "bg.h"
#include "VITAL.h"
#include "color_ram.h"
#include "spgauge.h"
#include "stun.h"
#include "count.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "host/ks_zlib.h"
#include "host/store/ks_buttons.h"
#include "ldreq.h"
#include "menu.h"
#include "mlt_obj.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "seqs.h"
#include "texcash.h"
#include "support/ks_test_exit.h"

std::vector<sb_draw> g_sb_draws;
std::vector<std::string> g_sb_calls;
std::string g_sb_file;
s32 g_sb_sa_stop;
// Read only when plnum is 14: with this set, chkNameIskarn returns rnum, so 14 and 3 give 3. Other
// cases give 0.
s16 g_sb_iskarn;

// The bank and mode last set, copied into each new draw; -1 means none was set since the reset.
static s32 s_palette = -1;
static s32 s_filter = -1;
static std::string s_loaded;  // the copy handed over, alive until the next reset
// Static because the PPG and zlib layers keep working in this memory after sb_fakes_reset returns.
// Each reset hands the same blocks over again, so pointers into them from an earlier test are
// stale.
alignas(64) static uint8_t s_heap[0x80000];
alignas(64) static uint8_t s_zheap[0x10000];

static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_sb_calls.push_back(buf);
}

std::vector<std::string> sb_calls_with(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : g_sb_calls)
        if (c.compare(0, strlen(prefix), prefix) == 0) out.push_back(c);
    return out;
}

// The kinds recorded here are sprite, texture, poly, quad and queue; the result holds copies in
// draw order.
std::vector<sb_draw> sb_draws_of(const char *kind) {
    std::vector<sb_draw> out;
    for (const sb_draw &d : g_sb_draws)
        if (d.kind == kind) out.push_back(d);
    return out;
}

// ---- Game globals owned by neighbours ------------------------------------------

u8 No_Trans;
float Frame_Zoom_X, Frame_Zoom_Y;
f32 PrioBase[128];
s16 omop_cockpit, omop_round_timer;
s16 omop_vt_bar_disp[2], omop_st_bar_disp[2], omop_sa_bar_disp[2], omop_use_ex_gauge_ix[2];
u8 cmd_sel[2], no_sa[2];
u8 Game_pause;
u8 My_char[2];
s8 Player_Color[2], Super_Arts[2];
u8 Play_Type, Present_Mode, Mode_Type, Allow_a_battle_f;
s8 Champion, Demo_Time_Stop, Break_Into;
s16 Bonus_Game_Flag;
u16 Keep_Grade[2];
u8 Training_ID, Disp_Attack_Data;
s8 sa_pa_flag;
u8 SA_shadow_on;
s8 Fade_Flag, Exec_Wipe, Stop_SG;
u8 Fade_Number;
uint32_t D_007A9AA8;
s16 EXE_flag;
u8 Conclusion_Flag, count_end;
s8 Time_Over, Time_Stop;
_SAVE_W save_w[6];
PLW plw[2];
SA_WORK super_arts[2];
PiyoriType piyori_type[2];
// Objects the PPG layer's release-all names.
Texture ppgBgTex[4], ppgRwBgTex, ppgAkeTex, ppgAkaneTex;
Palette ppgAkePal, ppgAkanePal;
MultiTexture mts[MTS_CACHES];
ColEmb_W colEmb_w;
Texture ppgOpnBgTex, ppgTitleTex, ppgWarTex, ppgMorLogoTex, ppgLoadMsgTex;
Palette ppgWarPal, ppgAdxPal, ppgMorLogoPal;

void sb_fakes_reset(void) {
    g_sb_draws.clear();
    g_sb_calls.clear();
    g_sb_file.clear();
    g_sb_sa_stop = 0;
    g_sb_iskarn = 0;
    s_palette = s_filter = -1;
    // Cleared before ppg_Initialize, since clearing it afterwards would undo that setup.
    memset(&ppg_w, 0, sizeof ppg_w);
    ppg_Initialize(s_heap, sizeof s_heap);
    zlib_Initialize(s_zheap, sizeof s_zheap);
    memset(&ppgScrTex, 0, sizeof ppgScrTex);
    memset(&ppgScrPal, 0, sizeof ppgScrPal);
    memset(&ppgScrPalFace, 0, sizeof ppgScrPalFace);
    memset(&ppgScrPalShot, 0, sizeof ppgScrPalShot);
    memset(&ppgScrPalOpt, 0, sizeof ppgScrPalOpt);
    Sa_frame_Clear();
    memset(&round_timer, 0, sizeof round_timer);
    memset(vit, 0, sizeof vit);
    memset(sdat, 0, sizeof sdat);
    memset(gauge_stop_flag, 0, sizeof gauge_stop_flag);
    memset(spg_dat, 0, sizeof spg_dat);
    for (int s = 0; s < 2; s++)
        sa_gauge_flash[s] = time_flag[s] = time_operate[s] = sast_now[s] = max2[s] = max_rno2[s] = time_clear[s] = 0;
    time_num = time_timer = 0;
    col = 0;
    Old_Stop_SG = Exec_Wipe_F = 0;
    Counter_hi = Counter_low = hoji_counter = 0;
    mugen_flag = flash_r_num = 0;
    flash_timer = flash_col = 0;
    counter_color = 0;
    FadeLimit = WipeLimit = 0;
    Hnc_Num = 0;
    memset(tr_data, 0, sizeof tr_data);
    No_Trans = 0;
    Frame_Zoom_X = Frame_Zoom_Y = 1.0f;
    // Each entry equals its index, so a priority read straight from the table shows which entry
    // was used: PrioBase[5] gives 5.0.
    for (int i = 0; i < 128; i++) PrioBase[i] = (f32)i;
    omop_cockpit = omop_round_timer = 1;
    for (int s = 0; s < 2; s++) {
        omop_vt_bar_disp[s] = omop_st_bar_disp[s] = omop_sa_bar_disp[s] = 1;
        omop_use_ex_gauge_ix[s] = 0;
        cmd_sel[s] = no_sa[s] = 0;
        My_char[s] = 1;
        Player_Color[s] = Super_Arts[s] = 0;
        Keep_Grade[s] = 0;
    }
    Game_pause = 0;
    Play_Type = Present_Mode = Mode_Type = 0;
    Allow_a_battle_f = 1;
    Champion = Demo_Time_Stop = Break_Into = 0;
    Bonus_Game_Flag = 0;
    Training_ID = 0, Disp_Attack_Data = 1;
    sa_pa_flag = 0;
    SA_shadow_on = 0;
    Fade_Flag = Exec_Wipe = Stop_SG = 0;
    Fade_Number = 0;
    D_007A9AA8 = 0;
    EXE_flag = 0;
    Conclusion_Flag = count_end = 0;
    Time_Over = Time_Stop = 0;
    memset(save_w, 0, sizeof save_w);
    memset(plw, 0, sizeof plw);
    memset(super_arts, 0, sizeof super_arts);
    memset(piyori_type, 0, sizeof piyori_type);
    // Comes after the memsets, which would otherwise leave these pointers null.
    for (int s = 0; s < 2; s++) {
        plw[s].wu.id = (s16)s;
        plw[s].wu.work_id = 1;
        plw[s].sa = &super_arts[s];
        plw[s].py = &piyori_type[s];
    }
}

// ---- 2D layer -------------------------------------------------------------------

static sb_draw draw_of(const char *kind, s32 page) {
    sb_draw d;
    d.kind = kind;
    d.page = page;
    d.palette = s_palette;
    d.filter = s_filter;
    return d;
}

// The vertices are copied, so the caller may reuse its array. The copy has the fixed size of d.v,
// so p must point to at least that much data.
void njDrawSprite(Polygon *p, s32, s32 tex, s32) {
    sb_draw d = draw_of("sprite", tex);
    memcpy(d.v, p, sizeof d.v);
    g_sb_draws.push_back(d);
}

void njDrawTexture(Polygon *p, s32, s32 tex, s32) {
    sb_draw d = draw_of("texture", tex);
    memcpy(d.v, p, sizeof d.v);
    g_sb_draws.push_back(d);
}

void njDrawPolygon2D(PAL_CURSOR *p, s32, f32 pri, u32 attr, s32 flag) {
    sb_draw d = draw_of("poly", 0);
    // Four points are read whatever count was passed, and the colour comes from the first one
    // only.
    for (int i = 0; i < 4; i++) d.px[i] = p->p[i].x, d.py[i] = p->p[i].y;
    d.colour = p->col[0].color;
    d.pri = pri, d.attr = attr, d.flag = flag;
    g_sb_draws.push_back(d);
}

void njSetPaletteBankNumG(u32, s32 bank) { s_palette = bank; }
void setFilterMode(s32 mode) { s_filter = mode; }
void njColorBlendingMode(s32, s32) { rec("njColorBlendingMode"); }

// The current matrix moves points by (1000, 2000).
void njCalcPoint(MTX *, Vec3 *ps, Vec3 *pd) {
    // Copied first so that ps and pd may be the same point. An input of (10, 20) comes out as
    // (1010, 2020), which shows in a draw that the point went through the matrix; z is unchanged.
    Vec3 v = *ps;
    pd->x = v.x + 1000, pd->y = v.y + 2000, pd->z = v.z;
}

void mlt_obj_matrix(struct WORK *wk, s32 base_y) { rec("mlt_obj_matrix %d", base_y); }

// ---- Renderer below the PPG layer --------------------------------------------------

static u32 s_stage;

// Keeps only the value for texture stage 0, which quad copies into its draws; other states are
// accepted and dropped. sb_fakes_reset does not clear it.
int32_t flSetRenderState(uint32_t state, uint32_t value) {
    if (state == FLRENDER_TEXSTAGE0) s_stage = value;
    return 1;
}
void ps2SeqsRenderQuadInit_A(void) { rec("InitA"); }
void ps2SeqsRenderQuadInit_B(void) { rec("InitB"); }
void ps2SeqsRenderQuadEnd(void) { rec("End"); }

static void quad(const char *kind, Sprite *s, uint32_t colour) {
    sb_draw d = draw_of(kind, 0);
    d.sprite = *s;
    d.colour = colour;
    d.stage = s_stage;
    g_sb_draws.push_back(d);
}
void ps2SeqsRenderQuad_A(Sprite *s, uint32_t colour) { quad("quad", s, colour); }
// Recorded with the same kind as ps2SeqsRenderQuad_A, so a test cannot tell the two apart in
// g_sb_draws. The three empty functions below record nothing.
void ps2SeqsRenderQuad_A2(Sprite *s, uint32_t colour) { quad("quad", s, colour); }
void ps2SeqsRenderQuad_Ax(corner_quad *) {}
void ps2SeqsRenderQuad_B(Quad *, uint32_t) {}
void xb_DrawColoredQuad(colour_rect *) {}

void xb_QueueButtonImage(struct Sprite *s, uint32_t colour) { quad("queue", s, colour); }

// Shared by textures and palettes, so a texture and a palette do not get the same number. The
// first handle is 1, not 0. The count runs on across resets, so a test should not expect fixed
// numbers.
static u32 s_handles;
uint32_t flCreateTextureHandle(plContext *, uint32_t attribute) {
    rec("flCreateTextureHandle %u", attribute);
    return ++s_handles;
}
int32_t flReleaseTextureHandle(uint32_t) { return 1; }
// Logs the first two bytes of the palette data as one little-endian value, which identifies the
// palette: bytes 0x34 0x12 are logged as 0x1234. ctx->ptr must therefore hold at least two bytes.
uint32_t flCreatePaletteHandle(plContext *ctx, int32_t) {
    rec("flCreatePaletteHandle 0x%04X", ((const u8 *)ctx->ptr)[0] | ((const u8 *)ctx->ptr)[1] << 8);
    return ++s_handles;
}
int32_t flReleasePaletteHandle(uint32_t) { return 1; }
int32_t flLockTexture(const int16_t *, uint32_t, plContext *, int32_t) { return 0; }
int32_t flUnlockTexture(uint32_t) { return 1; }
int32_t xb_GetTextureHandleInfo(plContext *, uint32_t) { return 0; }
int decLZ77withSizeCheck(...) { return 0; }

// Goes to stderr and not to g_sb_calls, so game messages do not disturb checks on the log.
int32_t flLogOut(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    fputs("game: ", stderr);
    vfprintf(stderr, format, ap);
    va_end(ap);
    return 1;
}

void ks_fatal(const char *fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", msg);
    // Pushes the message out before the exit call, so it does not depend on that call flushing the
    // stream.
    fflush(stderr);
    ks_test_exit_now(1);
}

// ---- File load and memory keys ---------------------------------------------------

s32 load_it_use_any_key2(u16 fnum, void **adrs, s16 *key, u8 kokey, u8 group) {
    rec("load_it_use_any_key2 %d %d %d", fnum, kokey, group);
    // The caller gets a pointer into this private copy, so it may change the data without touching
    // g_sb_file. The next load replaces the copy and ends the life of the earlier pointer. An
    // empty g_sb_file gives a null address and size 0. The key is a fixed 77, so releasing it logs
    // "Push_ramcnt_key 77".
    s_loaded = g_sb_file;
    *adrs = s_loaded.empty() ? NULL : &s_loaded[0];
    *key = 77;
    return (s32)s_loaded.size();
}

void Push_ramcnt_key(s16 key) { rec("Push_ramcnt_key %d", key); }

// ---- Neighbours' calls -----------------------------------------------------------

s16 chkNameIskarn(s16 plnum, s16 rnum) { return plnum == 14 && g_sb_iskarn ? rnum : 0; }
s32 sa_stop_check(void) { return g_sb_sa_stop; }
// Fills the gauge for real as well as logging, so code that reads store afterwards finds it equal
// to store_max.
void demo_set_sa_full(struct SA_WORK *sa) {
    rec("demo_set_sa_full");
    sa->store = sa->store_max;
}
void Sound_SE(s16 code) { rec("Sound_SE %d", code); }
