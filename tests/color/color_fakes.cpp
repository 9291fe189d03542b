/*
 * Each fake here stands in for a call the colour loader makes and appends one line to g_calls, so
 * a test can check which calls happened and in what order. File bytes come from g_members: fsOpen
 * puts the member's size in the request, fsRequestFileRead copies the bytes, and fsCheckFileReaded
 * then says whether the read is still running, done or failed. Since the state is global and
 * outlives a test, color_reset has to run before each one. The helpers at the top build loaded
 * keys, read back the renderer's palettes and run code that is expected to stop the program.
 */
#include "color_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "fakes/stop_fakes.h"

#include "PLCNT.h"
#include "ks_files.h"
#include "ks_gheap.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_shim.h"
#include "ks_zlib.h"
#include "bg.h"
#include "OPENING.h"
#include "MORLOGO.h"
#include "sc_sub.h"
#include "ks_sdbk.h"
#include "ks_se.h"
#include "ldreq.h"
#include "texcash.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "render/ks_render_state.h"
#include "sel_pl.h"
#include "support/ks_test_run.h"
#include "texcash.h"
#include "Source/PS2/mseDataFiles/mseDataFiles.h"

std::vector<std::string> g_calls;
std::map<unsigned, std::string> g_members;
std::deque<s32> g_read_status;
int g_open_fails;
int g_command_busy;
s16 g_any_key_answer;
s32 g_list_entry[3];
// The contents stay zero because only the addresses matter: an element's position in this array is
// the bank number that mseTsbSetBankAddr records.
const SoundEvent g_tsb[21] = {};

alignas(64) static u8 s_key_heap[4 << 20];
alignas(64) static u8 s_ppg_heap[0x60000];

// A line holds at most 255 characters; vsnprintf cuts anything longer.
static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

// Clearing colEmb_w also drops the ghost palettes, so a test that looks at uploaded colours must
// call palCreateGhost afterwards. Until then ghost finds no handles and answers an empty vector.
void color_reset(void) {
    g_calls.clear();
    g_members.clear();
    g_read_status.clear();
    g_open_fails = g_command_busy = 0;
    g_any_key_answer = 0;
    // -1 matches no bank number, so a wave bank is not taken to be in place already unless a test
    // sets the entry.
    for (s32 &e : g_list_entry) e = -1;
    Init_ram_control_work(s_key_heap, sizeof s_key_heap);
    memset(&ppg_w, 0, sizeof ppg_w);
    ppg_Initialize(s_ppg_heap, sizeof s_ppg_heap);
    memset(s_pal, 0, sizeof s_pal);
    memset(ColorRAM, 0, sizeof ColorRAM);
    memset(colPalBuffDC, 0, sizeof colPalBuffDC);
    memset(&colEmb_w, 0, sizeof colEmb_w);
    memset(hi_meta, 0, sizeof hi_meta);
    memset(metamor_original, 0, sizeof metamor_original);
    memset(D_009CA4C0, 0, sizeof D_009CA4C0);
    My_char[0] = My_char[1] = 0;
    Player_Color[0] = Player_Color[1] = 0;
    DskDrvErrBe = D_00C7F4FA = 0;
}

std::vector<std::string> calls_of(const char *prefix) {
    std::vector<std::string> out;
    for (auto &c : g_calls)
        if (c.compare(0, strlen(prefix), prefix) == 0) out.push_back(c);
    return out;
}

s16 key_with(const std::string &bytes, u8 kokey) {
    // The room is the size rounded up to 2048 plus another 2048, so 5000 bytes get 6144 + 2048 =
    // 8192. The key then records the exact 5000, which is the size the loader's length checks have
    // to see.
    s16 key = Pull_ramcnt_key((u32)((bytes.size() + 2047) & ~(size_t)2047) + 2048, kokey, 0, 0);
    memcpy(Get_ramcnt_address(key), bytes.data(), bytes.size());
    Set_size_data_ramcnt_key(key, (u32)bytes.size());
    return key;
}

int keys_in_use(void) {
    // Tests expect 0 here after a load to show that the loader gave its key back. Slot 0 is left
    // out of the count.
    int n = 0;
    for (s32 k = 1; k < 64; k++) n += rckey_work[k].use != 0;
    return n;
}

static std::vector<u32> ghost(const Palette *pal, s32 i) {
    plContext ctx;
    if (!pal->handle || i >= pal->total || !flLockPalette(NULL, pal->handle[i], &ctx, 2)) return {};
    const u32 *p = (const u32 *)ctx.ptr;
    return std::vector<u32>(p, p + 256);
}
std::vector<u32> ghost_qtx(s32 i) { return ghost(&colEmb_w.palQTX, i); }
std::vector<u32> ghost_dc(s32 i) { return ghost(&colEmb_w.palDC, i); }

// Works out the expected colour separately from the renderer: bit 15 becomes alpha 0 or 255, and
// each 5-bit part is multiplied by 8. For example 0x1234 has parts 4, 17 and 20 and gives
// 0x002088A0, while 0x8000 gives 0xFF000000.
std::vector<u32> converted(const u16 *row) {
    std::vector<u32> out;
    for (s32 c = 0; c < 64; c++) {
        u32 v = row[c];
        u32 a = v >> 15 ? 0xFFu : 0u;
        u32 r = ((v >> 10) & 31) * 8, g = ((v >> 5) & 31) * 8, b = (v & 31) * 8;
        out.push_back(a << 24 | r << 16 | g << 8 | b);
    }
    return out;
}

static void run_fn(void *arg) { ((void (*)(void))arg)(); }

// A child killed by a signal answers the negative signal number, so it cannot be mistaken for an
// exit status. The error text also holds the recorded calls, because the stops print g_calls.
stop_result run_stopping(void (*fn)(void)) {
    ks_run_result r = ks_test_child(run_fn, (void *)fn);
    return {r.exited ? r.status : -r.signal, r.err};
}

// ---- the stops and the log line ---------------------------------------------

// The shared stops print this list; the log line records into it.
std::vector<std::string> &stop_fakes_calls(void) { return g_calls; }

// ---- the file layer over g_members --------------------------------------------

s32 fsOpen(REQ *req) {
    rec("fsOpen %u", req->fnum);
    // The attempt is recorded before this check, so failed opens show up in g_calls too.
    if (g_open_fails || !g_members.count(req->fnum)) return 0;
    req->info.number = 1;
    req->info.size = (u32)g_members[req->fnum].size();
    return 1;
}

void fsClose(void) { rec("fsClose"); }

s32 fsGetFileSize(u16 fnum) { return g_members.count(fnum) ? (s32)g_members[fnum].size() : 0; }

s32 fsCalSectorSize(s32 size) { return (size + 2047) >> 11; }

s32 fsRequestFileRead(REQ *req, s32 sect, void *buf) {
    rec("fsRequestFileRead %u %d", req->fnum, sect);
    const std::string &m = g_members[req->fnum];
    // Copies no more than the member holds, even when the sectors cover more: 768 bytes read as 1
    // sector copy 768, not 2048. The bytes are in place at once; only fsCheckFileReaded can make
    // the read look slow or failed.
    size_t n = m.size() < (size_t)sect * 2048 ? m.size() : (size_t)sect * 2048;
    memcpy(buf, m.data(), n);
    return 1;
}

s32 fsCheckFileReaded(void) {
    if (g_read_status.empty()) return 1;
    s32 s = g_read_status.front();
    g_read_status.pop_front();
    return s;
}

s32 fsCheckCommandExecuting(void) { return g_command_busy; }

s16 load_it_use_any_key(u16 fnum, u8 kokey, u8 group) {
    rec("load_it_use_any_key %u %u %u", fnum, kokey, group);
    // Checked before the member lookup, so a test can imitate a refused key without supplying a
    // file.
    if (g_any_key_answer != 0) return g_any_key_answer;
    if (!g_members.count(fnum)) xb_ShowDiskReadError();
    s16 key = key_with(g_members[fnum], kokey);
    return key;
}

// ---- sound banks and sound events ----------------------------------------------

void xb_PurgeListEntry(int32_t entry) { rec("xb_PurgeListEntry %d", entry); }

int32_t xb_SetColorRamEntry(const void *data, int32_t size, int32_t entry, int32_t bank) {
    // Records the offset inside D_009CA4C0 instead of the pointer, which keeps the line the same
    // from run to run. The data must therefore lie in that buffer.
    int at = (int)((const u8 *)data - D_009CA4C0);
    rec("xb_SetColorRamEntry %d %d %d %d", at, size, entry, bank);
    return 0;
}

int32_t xb_GetColorRamEntry(int32_t entry) { return entry >= 0 && entry < 3 ? g_list_entry[entry] : -1; }

const SoundEvent *const mseTSBDataTable[TSB_BANKS] = {
    &g_tsb[0],  &g_tsb[1],  &g_tsb[2],  &g_tsb[3],  &g_tsb[4],  &g_tsb[5],  &g_tsb[6],
    &g_tsb[7],  &g_tsb[8],  &g_tsb[9],  &g_tsb[10], &g_tsb[11], &g_tsb[12], &g_tsb[13],
    &g_tsb[14], &g_tsb[15], &g_tsb[16], &g_tsb[17], &g_tsb[18], &g_tsb[19], &g_tsb[20],
};

s32 mseTsbSetBankAddr(s32 slot, const SoundEvent *table) {
    rec("mseTsbSetBankAddr %d %d", slot, (int)(table - g_tsb));
    return 0;
}

// ---- the 2D layer's palette upload, as it is built ------------------------------

void njSetPaletteData(s32 offset, s32 count, void *data) {
    rec("njSetPaletteData %d %d", offset, count);
    // The upload is carried out as well as recorded, so ghost_dc can show the resulting colours.
    palCopyGhostDC(offset, count, (u16 *)data);
    palUpdateGhostDC();
}

// ---- what the memory keys, the PPG layer and the frame list call ----------------

PLW plw[2];
u8 My_char[2];
s8 Player_Color[2];
// The queue test expects these same masks as the result bits for request ids 0, 1 and 2.
u8 lpr_wrdata[3] = {0x03, 0xC0, 0x3C};
void purge_texture_group(u8 grp) {}
void purge_texcash_work(s16 ix) {}
void make_texcash_work(s16 ix) {}
void purge_player_texture(s16 id) {}
void *ks_alloc(size_t size) { return calloc(1, size); }
void ks_free(void *p) { free(p); }
void *ks_gheap_alloc(size_t size) { return calloc(1, size); }
void ks_gheap_free(void *p) { free(p); }
void ks_render_state_reset(void) {}
void *ks_realloc(void *p, size_t size) { return realloc(p, size); }
// The colour RAM's palettes are raw: no decoder is ever reached.
int decLZ77withSizeCheck(...) { return -1; }
uint32_t zlib_Decompress(const void *src, uint32_t srcLen, void *dst, uint32_t dstCap) { return 0; }

// Game objects of the screens that the PPG start-up marks unused.
Texture ppgBgTex[4], ppgRwBgTex, ppgAkeTex, ppgAkaneTex, ppgScrTex;
MultiTexture mts[MTS_CACHES];  // cleared by the PPG start-up reset
Palette ppgAkePal, ppgAkanePal, ppgScrPal, ppgScrPalFace, ppgScrPalShot, ppgScrPalOpt;
Texture ppgOpnBgTex, ppgTitleTex, ppgWarTex, ppgMorLogoTex, ppgLoadMsgTex;
Palette ppgWarPal, ppgAdxPal, ppgMorLogoPal;
