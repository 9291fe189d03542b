/*
 * Answers the load queue's outside calls from scripts that a test sets, and records what was
 * called. The lines go into fake_calls in call order; archive statuses are taken from the front of
 * their script and fall back to a default once it is empty. Both loader entry points share
 * fake_loader, which finishes a request after fake_loader_calls calls by setting the result bits
 * of its id and freeing its slot. All of this state is global, so fake_reset has to run before a
 * test writes its script.
 */
#include "ldreq_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "fakes/stop_fakes.h"

#include "PLCNT.h"
#include "color_ram.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_se.h"
#include "ldreq.h"
#include "render/ks_render_state.h"
#include "sel_pl.h"
#include "texcash.h"

std::vector<std::string> fake_calls;
std::deque<s32> fake_stats;
s32 fake_stat_default;
std::deque<s32> fake_pt_stats;
int fake_open_fails;
std::vector<s32> fake_toc;
s32 fake_loader_calls;
int fake_loader_reads;

// Neighbours' globals.
PLW plw[2];
u8 My_char[2];
// Result bits by request id: 0x03 for side 0, 0xC0 for side 1, 0x3C for id 2. The masks do not
// overlap, so one result byte can hold all three.
u8 lpr_wrdata[3] = {0x03, 0xC0, 0x3C};
u8 lpt_seldat[4] = {3, 4, 5, 0};

static afs_handle s_handle;

static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    fake_calls.push_back(buf);
}

void fake_reset(void) {
    fake_calls.clear();
    fake_stats.clear();
    fake_stat_default = ADXF_STAT_READEND;
    fake_pt_stats.clear();
    fake_open_fails = 0;
    fake_toc.clear();
    fake_loader_calls = 1;
    fake_loader_reads = 0;
    Init_Load_Request_Queue_1st();
    memset(ldreq_result, 0, sizeof ldreq_result);
    memset(plt_req, 0, sizeof plt_req);
    memset(appFileSizes, 0, sizeof appFileSizes);
    // The handle is dropped without fsClose; left set, it would make the next fsOpen log a "close"
    // first.
    adxf = NULL;
    My_char[0] = My_char[1] = 0;
}

std::vector<std::string> fake_calls_of(const char *prefix) {
    std::vector<std::string> out;
    for (auto &c : fake_calls)
        if (c.compare(0, strlen(prefix), prefix) == 0) out.push_back(c);
    return out;
}

// ---- Archive calls ----------------------------------------------------------

int32_t ADXF_LoadPartitionNw(int32_t ptid, const char *fname, void *dir, void *ptinfo) {
    rec("partition");
    return 0;
}

int32_t ADXF_GetPtStat(int32_t ptid) {
    if (fake_pt_stats.empty()) return ADXF_STAT_READEND;
    s32 s = fake_pt_stats.front();
    fake_pt_stats.pop_front();
    return s;
}

ADXF ADXF_OpenAfs(int32_t ptid, int32_t n) {
    rec("open %d", n);
    return fake_open_fails ? NULL : &s_handle;
}

int32_t ADXF_ReadNw(ADXF h, int32_t nsct, void *buf) {
    rec("read %d", nsct);
    return h ? nsct : 0;
}

int32_t ADXF_GetStat(ADXF h) {
    rec("stat");
    if (fake_stats.empty()) return fake_stat_default;
    s32 s = fake_stats.front();
    fake_stats.pop_front();
    return s;
}

int32_t ADXF_StopNw(ADXF h) {
    rec("stop");
    return 0;
}

void ADXF_Close(ADXF h) { rec("close"); }

int ks_afs_member(int32_t n, int32_t *start, int32_t *size) {
    if (n < 0 || (size_t)n >= fake_toc.size()) return -1;
    *start = n * 2048;
    *size = fake_toc[n];
    return 0;
}

// The shared stops print this list; the log line records into it.
std::vector<std::string> &stop_fakes_calls(void) { return fake_calls; }

// ---- Loaders ----------------------------------------------------------------

static void fake_loader(const char *name, REQ *req) {
    // Logged on the first call alone, so a request that takes several calls leaves one line. The
    // row is the distance of its result byte from the start of ldreq_result.
    if (req->rno == 0) rec("%s %d %d %d", name, (int)(req->result - ldreq_result), req->id, req->kokey);
    if (req->rno == 0 && fake_loader_reads) {
        req->fnum = req->ix;
        fsOpen(req);
        req->be = 1;
    }
    req->rno += 1;
    // With fake_loader_calls at 2, the first call leaves rno at 1 and returns; the second makes it
    // 2, sets the bits and frees the slot.
    if (req->rno < fake_loader_calls) return;
    *req->result |= lpr_wrdata[req->id];
    req->be = 0;
}

void q_ldreq_texture_group(REQ *req) { fake_loader("tex", req); }
void q_ldreq_color_data(REQ *req) { fake_loader("col", req); }

// ---- What the memory keys call ----------------------------------------------

void purge_texture_group(u8 grp) {}
void purge_texcash_work(s16 ix) {}
void make_texcash_work(s16 ix) {}
void purge_player_texture(s16 id) {}
void xb_PurgeListEntry(int32_t entry) {}
void *ks_alloc(size_t size) { return malloc(size); }
void ks_free(void *p) { free(p); }
