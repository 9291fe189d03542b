#include "sprite_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "CHARID.h"
#include "EFFECT.h"
#include "Game.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PLCNT.h"
#include "bg.h"
#include "color_ram.h"
#include "host/ks_files.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "sel_pl.h"
#include "seqs.h"
#include "texcash.h"
#include "OPENING.h"
#include "sc_sub.h"
#include "support/ks_test_exit.h"

std::vector<std::string> g_calls;
std::map<int, std::string> g_members;
std::deque<int32_t> g_read_stats;
std::vector<const void *> g_texture_ptr;
std::vector<fake_chip_quad> g_chip_quads;
int g_state_changes;
int16_t g_free_effect;
// Last value set for FLRENDER_TEXSTAGE0; it is stored with each captured chip quad, so a test can
// tell which texture was current when the quad was drawn.
static uint32_t s_stage;

// Neighbours' globals.
BG bg_w;
s16 base_y_pos;
MTX BgMATRIX[9];
s8 judge_flag;
u16 Game_timer;
u8 No_Trans;
uint32_t Interrupt_Timer;
MPP mpp_w;
u16 ColorRAM[512][64];
PLW plw[2];
u8 My_char[2];
uintptr_t frw[128][448];

// Lines longer than 255 characters are cut, not refused.
static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

// Matches by plain prefix and keeps call order, so "upload" finds "upload 3", but "read 1" would
// also find "read 12".
std::vector<std::string> calls_of(const char *prefix) {
    std::vector<std::string> out;
    for (auto &c : g_calls)
        if (c.compare(0, strlen(prefix), prefix) == 0) out.push_back(c);
    return out;
}

alignas(64) static uint8_t s_ppg_heap[0x60000];
static uint8_t *s_key_heap;

void sprite_publish_members(void) {
    // Cleared first so that a member dropped from g_members goes back to size 0.
    memset(appFileSizes, 0, sizeof appFileSizes);
    for (auto &m : g_members) appFileSizes[m.first] = (s32)m.second.size();
}

void sprite_reset(size_t heap_bytes) {
    g_calls.clear();
    g_members.clear();
    g_read_stats.clear();
    // Entry 0 is a placeholder, which makes the first created texture handle 1 and keeps the
    // handle equal to the index.
    g_texture_ptr.assign(1, nullptr);
    g_chip_quads.clear();
    g_state_changes = 0;
    g_free_effect = -1;
    s_stage = 0;
    memset(&ppg_w, 0, sizeof ppg_w);
    ppg_Initialize(s_ppg_heap, sizeof s_ppg_heap);
    ppgMakeConvTableTexDC();
    // The previous test's heap is released here, and on the first call the pointer is null, which
    // free accepts. The size decides what fits: with 1 MiB, setting up sprite cache 9 stops with a
    // refused memory key.
    free(s_key_heap);
    s_key_heap = (uint8_t *)aligned_alloc(64, heap_bytes);
    Init_ram_control_work(s_key_heap, (s32)heap_bytes);
    Init_Load_Request_Queue_1st();
    memset(appFileSizes, 0, sizeof appFileSizes);
    memset(mts, 0, sizeof mts);
    memset(&bg_w, 0, sizeof bg_w);
    // Identity rather than zero, because a zero matrix would collapse all points onto the origin.
    for (auto &m : BgMATRIX) xb_MatrixIdentity(&m);
    xb_MatrixIdentity(&cmtx);
    judge_flag = 0;
    Game_timer = 0;
    No_Trans = 0;
    Interrupt_Timer = 0;
    base_y_pos = 0;
    memset(&mpp_w, 0, sizeof mpp_w);
    memset(plt_req, 0, sizeof plt_req);
    omSelObjNowOnMemoryType = 255;
    init_texcash_1st();
    Init_texgrplds_work();
    // Static, so the chip buffer is still there after this function returns.
    static uint8_t chips[0xD000];
    seqsInitialize(chips);
    appSetupBasePriority();
    appSetupTempPriority();
    // Leaves a pass open, so a test may store chips straight after a reset.
    seqsBeforeProcess();
    njdp2d_init();
}

// ---- Archive ----------------------------------------------------------------

static afs_handle s_handle;
static int s_member = -1;

int32_t ADXF_LoadPartitionNw(int32_t, const char *, void *, void *) { return 0; }
int32_t ADXF_GetPtStat(int32_t) { return ADXF_STAT_READEND; }
// There is a single shared handle, so reads serve whichever member was opened last. An absent
// number is still logged but returns null and leaves that selection alone.
ADXF ADXF_OpenAfs(int32_t, int32_t n) {
    rec("open %d", n);
    if (!g_members.count(n)) return nullptr;
    s_member = n;
    return &s_handle;
}
int32_t ADXF_ReadNw(ADXF, int32_t nsct, void *buf) {
    rec("read %d", nsct);
    const std::string &m = g_members[s_member];
    // Sectors are 2048 bytes. For a 3000-byte member and nsct 2, n is 4096 and 3000 bytes are
    // copied; the last 1096 bytes of buf stay untouched.
    size_t n = (size_t)nsct * 2048;
    memcpy(buf, m.data(), m.size() < n ? m.size() : n);
    return nsct;
}
// Each poll uses up one scripted status. The data was already copied by ADXF_ReadNw, so a scripted
// status changes only what the caller is told.
int32_t ADXF_GetStat(ADXF) {
    if (g_read_stats.empty()) return ADXF_STAT_READEND;
    int32_t s = g_read_stats.front();
    g_read_stats.pop_front();
    return s;
}
int32_t ADXF_StopNw(ADXF) { return 0; }
void ADXF_Close(ADXF) { rec("close"); }
int ks_afs_member(int32_t n, int32_t *start, int32_t *size) {
    if (!g_members.count(n)) return -1;
    *start = 0;
    *size = (int32_t)g_members[n].size();
    return 0;
}

// ---- Stops and log ----------------------------------------------------------

void xb_ShowDiskReadError(void) {
    fprintf(stderr, "disk read error\n");
    fflush(stderr);
    // Status 3 tells a disk read stop apart from ks_fatal, which exits with 1.
    ks_test_exit_now(3);
}
// The message must reach stderr before the exit, as the death tests match both its text and status
// 1.
void ks_fatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "stopped: ");
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    fflush(stderr);
    ks_test_exit_now(1);
}
int32_t flLogOut(const char *format, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    fprintf(stderr, "game: %s", buf);
    rec("log %s", buf);
    return 0;
}

// ---- Frame list -------------------------------------------------------------

uint32_t flCreateTextureHandle(plContext *ctx, uint32_t) {
    g_texture_ptr.push_back(ctx->ptr);
    // The index of the page just pushed is its handle.
    return (uint32_t)g_texture_ptr.size() - 1;
}
int32_t flReleaseTextureHandle(uint32_t handle) {
    rec("release texture %u", handle);
    return 1;
}
// Only logs the upload; the zeroed context carries no pixel pointer.
int32_t flLockTexture(const int16_t *, uint32_t handle, plContext *out, int32_t) {
    rec("upload %u", handle);
    memset(out, 0, sizeof *out);
    return 0;
}
int32_t flUnlockTexture(uint32_t) { return 1; }
int32_t xb_GetTextureHandleInfo(plContext *, uint32_t) { return 0; }
uint32_t flCreatePaletteHandle(plContext *, int32_t) { return 1; }
int32_t flReleasePaletteHandle(uint32_t) { return 1; }
int32_t flSetRenderState(uint32_t state, uint32_t value) {
    if (state == FLRENDER_TEXSTAGE0) {
        s_stage = value;
        // Counts every set, even to the value already current. Pages 0, 0, 0 therefore give 1 only
        // if the chip pass itself skips repeats, while 0, 1, 0, 1 give 4.
        g_state_changes++;
    }
    return 1;
}
void ps2SeqsRenderQuadInit_A(void) { rec("InitA"); }
void ps2SeqsRenderQuadInit_B(void) {}
void ps2SeqsRenderQuadEnd(void) { rec("End"); }
void ps2SeqsRenderQuad_A(Sprite *, uint32_t) {}
void ps2SeqsRenderQuad_A2(Sprite *, uint32_t) {}
void ps2SeqsRenderQuad_Ax(corner_quad *quad) { g_chip_quads.push_back({*quad, s_stage}); }
void ps2SeqsRenderQuad_B(Quad *, uint32_t) {}
void xb_DrawColoredQuad(colour_rect *) {}
void xb_SetViewportRect(int32_t, int32_t, int32_t, int32_t) {}
void flmatMakeViewport(MTX *, int32_t, int32_t, int32_t, int32_t, float, float) {}
void xb_MatrixIdentity(MTX *m) {
    memset(m, 0, sizeof *m);
    m->m._11 = m->m._22 = m->m._33 = m->m._44 = 1.0f;
}
int32_t getQTXtoFullScreenDrawFlag(void) { return 0; }

// ---- Game neighbours --------------------------------------------------------

void load_any_color(u16 ix, u8 kokey) { rec("load_any_color %d %d", ix, kokey); }
void push_color_trans_req(s16 from_col, s16 to_col) { rec("push_color_trans_req %d %d", from_col, to_col); }
// Ghost palettes whose handles name their palette: DC 1 + n, QTX 2000 + n.
static u16 s_dc_handles[512], s_qtx_handles[512];
static Palette s_dc, s_qtx;
// Rebuilds the whole palette on each call, so a caller's edits to it do not last past the next
// request.
static Palette *ghost(Palette *p, u16 *handles, u16 base) {
    for (int i = 0; i < 512; i++) handles[i] = (u16)(base + i);
    memset(p, 0, sizeof *p);
    p->be = 1;
    p->total = 512;
    p->handle = handles;
    return p;
}
Palette *palGetChunkGhostDC(void) { return ghost(&s_dc, s_dc_handles, 1); }
Palette *palGetChunkGhostQTX(void) { return ghost(&s_qtx, s_qtx_handles, 2000); }
void palCopyGhostDC(s32, s32, u16 *) {}
void palUpdateGhostDC(void) {}
s16 pull_effect_work(s16 list) {
    rec("pull_effect_work %d", list);
    // The same index is returned on every call, as no pool is kept; after a reset it is -1.
    return g_free_effect;
}
void push_effect_work(WORK *) { rec("push_effect_work"); }
void q_ldreq_color_data(REQ *) {}
void xb_PurgeListEntry(int32_t) {}

// Objects of the stage and opening screens that the PPG start-up names.
Texture ppgBgTex[4], ppgRwBgTex, ppgAkeTex, ppgAkaneTex, ppgScrTex;
ColEmb_W colEmb_w;  // its palettes are cleared by the PPG start-up reset
Palette ppgAkePal, ppgAkanePal, ppgScrPal, ppgScrPalFace, ppgScrPalShot, ppgScrPalOpt;
Texture ppgOpnBgTex, ppgTitleTex, ppgWarTex, ppgMorLogoTex, ppgLoadMsgTex;
Palette ppgWarPal, ppgAdxPal, ppgMorLogoPal;
// The bare ellipsis accepts any arguments; nothing is decoded and no output is written.
int decLZ77withSizeCheck(...) { return 0; }
