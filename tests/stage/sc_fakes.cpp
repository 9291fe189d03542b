/*
 * Stands in for the neighbours of the stage code: calls are written down as text lines, quads or
 * texture queries, and answered from data the test supplies. The current data list, set by
 * ppgSetupCurrentDataList, is shared state, because the texture fakes and quad writers fall back
 * on it when they are handed null. The matrix functions do real arithmetic, so recorded corners
 * are transformed positions. A test calls sc_fakes_reset first and supplies blocks, file and
 * random numbers afterwards, since the reset clears them.
 */
#include "sc_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <set>

#include "ENDING.h"
#include "Game.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "host/ks_matrix.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "seqs.h"
#include "support/ks_test_exit.h"

std::vector<sc_quad> g_sc_quads;
std::vector<std::string> g_sc_calls;
std::vector<std::pair<std::string, s32>> g_sc_checks;
std::string g_sc_file;
std::vector<int> g_sc_random;

static std::map<int, std::string> s_blocks;
// Holds the loaded file, so the pointer given out by load_it_use_any_key2 stays good until the
// next load.
static std::string s_loaded;
// Image numbers that went through ppgSetupTexChunk_3rd, per texture; ppgCheckTextureNumber answers
// from this.
static std::map<const Texture *, std::set<s32>> s_present;
static size_t s_random_at;
static PPGDataList *s_cur;
static Palette s_ghost;

static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_sc_calls.push_back(buf);
}

// Matches the bare start of the line, so "pal" also finds "palrel" and "palnum" lines; end the
// prefix with a space to get one call name.
std::vector<std::string> sc_calls_with(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : g_sc_calls)
        if (c.compare(0, strlen(prefix), prefix) == 0) out.push_back(c);
    return out;
}

void sc_set_block(u8 type, const std::string &bytes) { s_blocks[type] = bytes; }

// ---- Neighbours' globals -------------------------------------------------------------

u8 G_No[4];
u8 No_Trans;
s16 Bonus_Game_Flag;
u8 Game_pause;
s16 EXE_flag;
s8 judge_flag;
float Frame_Zoom_X, Frame_Zoom_Y;
f32 PrioBase[128];
PLW plw[2];
END_W end_w;

// The current matrix s_cmtx is not reset, so it carries over until njUnitMatrix or njSetMatrix
// replaces it.
void sc_fakes_reset(void) {
    g_sc_quads.clear();
    g_sc_calls.clear();
    g_sc_checks.clear();
    g_sc_file.clear();
    g_sc_random.clear();
    s_random_at = 0;
    s_blocks.clear();
    s_present.clear();
    s_cur = NULL;
    memset(G_No, 0, sizeof G_No);
    No_Trans = 0;
    Bonus_Game_Flag = 0;
    Game_pause = 0;
    EXE_flag = 0;
    judge_flag = 0;
    Frame_Zoom_X = Frame_Zoom_Y = 1.0f;
    for (int i = 0; i < 128; i++) PrioBase[i] = (f32)i;
    memset(plw, 0, sizeof plw);
    plw[0].player_number = 0;
    plw[1].player_number = 1;
    memset(&end_w, 0, sizeof end_w);
    for (Texture *t : {&ppgBgTex[0], &ppgBgTex[1], &ppgBgTex[2], &ppgBgTex[3], &ppgRwBgTex, &ppgAkeTex, &ppgAkaneTex})
        memset(t, 0, sizeof *t);
    memset(&ppgAkePal, 0, sizeof ppgAkePal);
    memset(&ppgAkanePal, 0, sizeof ppgAkanePal);
}

// ---- PPG layer ----------------------------------------------------------------------

static std::string tex_name(const Texture *t) {
    for (int i = 0; i < 4; i++)
        if (t == &ppgBgTex[i]) return "bg" + std::to_string(i);
    if (t == &ppgRwBgTex) return "rw";
    if (t == &ppgAkeTex) return "ake";
    if (t == &ppgAkaneTex) return "akane";
    return "?";
}

static std::string pal_name(const Palette *p) {
    if (p == &ppgAkePal) return "ake";
    if (p == &ppgAkanePal) return "akane";
    if (p == &s_ghost) return "ghost";
    return "?";
}

// Null means the current list's texture, or null again when no list is current. The set-up fakes
// write through the result, so they need a texture or a current list.
static Texture *cur_tex(Texture *t) { return t ? t : s_cur ? s_cur->tex : NULL; }

Palette *palGetChunkGhostQTX(void) { return &s_ghost; }

// Starts the texture afresh: the entry count returns to 0 and image numbers from an earlier set-up
// no longer count as present.
s32 ppgSetupTexChunk_1st(Texture *tex, void *, s32 size, s32 ixNum1st, s32 ixNums, s32, s32) {
    tex = cur_tex(tex);
    rec("tex1st %s %d %d size %d", tex_name(tex).c_str(), ixNum1st, ixNums, size);
    tex->be = 1;
    tex->ixNum1st = ixNum1st;
    tex->total = (u16)ixNums;
    tex->accnum = 0;
    s_present[tex].clear();
    return 1;
}
s32 ppgSetupTexChunk_1st_Accnum(Texture *tex, u16 accnum) {
    tex = cur_tex(tex);
    rec("accnum %s %d", tex_name(tex).c_str(), accnum);
    tex->accnum = accnum;
    return 0;
}
// Logs the entry before counting it: with accnum 0 the line says entry 0 and the call returns 1.
s32 ppgSetupTexChunk_2nd(Texture *tex, s32 ixNum) {
    tex = cur_tex(tex);
    rec("tex2nd %s %d entry %d", tex_name(tex).c_str(), ixNum, tex->accnum);
    return ++tex->accnum;
}
s32 ppgSetupTexChunk_3rd(Texture *tex, s32 ixNum, u32) {
    tex = cur_tex(tex);
    rec("tex3rd %s %d", tex_name(tex).c_str(), ixNum);
    s_present[tex].insert(ixNum);
    return 1;
}
s32 ppgSetupPalChunk(Palette *pal, void *, s32, s32 ixNum1st, s32 num, s32) {
    rec("pal %s %d %d", pal_name(pal).c_str(), ixNum1st, num);
    pal->be = 1;
    return 1;
}
// Queries go to g_sc_checks, not the call log. Using find keeps a query from adding an empty
// record for the texture.
s32 ppgCheckTextureNumber(Texture *tex, s32 num) {
    tex = cur_tex(tex);
    g_sc_checks.push_back({tex_name(tex), num});
    auto it = s_present.find(tex);
    return it != s_present.end() && it->second.count(num);
}
// Drops the whole record, whichever ixNum is given. Null is not replaced by the current texture
// here.
s32 ppgReleaseTextureHandle(Texture *tex, s32 ixNum) {
    rec("texrel %s %d", tex_name(tex).c_str(), ixNum);
    s_present.erase(tex);
    tex->be = 0;
    return 0;
}
s32 ppgReleasePaletteHandle(Palette *pal, s32 ixNum) {
    rec("palrel %s %d", pal_name(pal).c_str(), ixNum);
    pal->be = 0;
    return 0;
}
void ppgSourceDataReleased(PPGDataList *list) { rec("srcrel %s", tex_name(list->tex).c_str()); }
void ppgSetupCurrentDataList(PPGDataList *list) { s_cur = list; }
void ppgSetupCurrentPaletteNumber(Palette *, s32 num) { rec("palnum %d", num); }

s32 ppgWriteQuadUseTrans(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32, s32, s32 pal) {
    if (!list) list = s_cur;
    sc_quad q;
    q.list = list ? tex_name(list->tex) : "?";
    q.tix = tix, q.colour = col, q.pal = pal;
    // Corners 0 and 3 are taken as opposite ones, so the two between them are not recorded; depth
    // comes from corner 0.
    q.x0 = pv[0].v.x, q.y0 = pv[0].v.y, q.x1 = pv[3].v.x, q.y1 = pv[3].v.y, q.z = pv[0].v.z;
    g_sc_quads.push_back(q);
    return 1;
}

// There is no palette argument, so pal stays 0 in the record, and the colour is that of the first
// corner.
void njDrawTexture(Polygon *p, s32, s32 tex, s32) {
    sc_quad q;
    q.list = s_cur ? tex_name(s_cur->tex) : "?";
    q.tix = tex;
    q.x0 = p[0].x, q.y0 = p[0].y, q.x1 = p[3].x, q.y1 = p[3].y, q.z = p[0].z;
    q.colour = p[0].col;
    g_sc_quads.push_back(q);
}

void setFilterMode(s32 mode) { rec("filter %d", mode); }

// ---- Matrices, as the 2D layer keeps them -----------------------------------------------

static MTX s_cmtx;
static MTX *or_cur(MTX *m) { return m ? m : &s_cmtx; }
// The cast relies on MTX and D3DXMATRIX having the same layout.
static D3DXMATRIX *dx(MTX *m) { return (D3DXMATRIX *)m; }
void njUnitMatrix(MTX *m) { D3DXMatrixScaling(dx(or_cur(m)), 1.0f, 1.0f, 1.0f); }
void njSetMatrix(MTX *md, MTX *ms) { *or_cur(md) = *or_cur(ms); }
// The new matrix is the left factor, so it acts on a point before the earlier ones. After a
// translation by 10, a scale by 2 takes x = 3 to 3 * 2 + 10 = 16.
void njScale(MTX *m, f32 x, f32 y, f32 z) {
    D3DXMATRIX s;
    D3DXMatrixScaling(&s, x, y, z);
    D3DXMatrixMultiply(dx(or_cur(m)), &s, dx(or_cur(m)));
}
void njTranslate(MTX *m, f32 x, f32 y, f32 z) {
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, x, y, z);
    D3DXMatrixMultiply(dx(or_cur(m)), &t, dx(or_cur(m)));
}
// Each point is copied before it is written, so ps and pd may be the same array. w is dropped
// without a division.
void njCalcPoints(MTX *m, Vec3 *ps, Vec3 *pd, s32 num) {
    for (s32 i = 0; i < num; i++) {
        D3DXVECTOR3 in = {ps[i].x, ps[i].y, ps[i].z};
        D3DXVECTOR4 out;
        D3DXVec3Transform(&out, &in, dx(or_cur(m)));
        pd[i] = {out.x, out.y, out.z};
    }
}

// ---- Memory keys and files ------------------------------------------------------------------

s16 Search_ramcnt_type(u8 kokey) {
    auto it = s_blocks.find(kokey);
    return it == s_blocks.end() || it->second.empty() ? 0 : (s16)(100 + kokey);
}
void *Get_ramcnt_address(s16 key) { return &s_blocks[key - 100][0]; }
u32 Get_size_data_ramcnt_key(s16 key) { return (u32)s_blocks[key - 100].size(); }
void Push_ramcnt_key(s16 key) { rec("Push_ramcnt_key %d", key); }

// An empty file gives a null address and size 0. The fixed key 77 lies below the block keys, so it
// never names a block from sc_set_block.
s32 load_it_use_any_key2(u16 fnum, void **adrs, s16 *key, u8 kokey, u8 group) {
    rec("load %d %d %d", fnum, kokey, group);
    s_loaded = g_sc_file;
    *adrs = s_loaded.empty() ? NULL : &s_loaded[0];
    *key = 77;
    return (s32)s_loaded.size();
}

// ---- Other neighbours ----------------------------------------------------------------------

int random_16_bg(void) { return s_random_at < g_sc_random.size() ? g_sc_random[s_random_at++] : 0; }

// Accelerating from rest onto the chase target in tm frames.
static void chase_axis(s16 bg_num, s16 tm, s32 axis, s16 target) {
    XY *at = &bg_w.bgw[bg_num].chase_xy[axis];
    at->disp.low = 0;
    // The difference is cut to 16 bits and moved into the upper half, giving a signed 16.16
    // distance: 500 to 600 gives 100 * 65536 = 6553600.
    s32 dist = (s32)((u32)(u16)(target - at->disp.pos) << 16);
    // The sum 1 + 2 + ... + tm, so 21 for tm 6. tm must be at least 1, because 0 would make the
    // divisor 0.
    s32 n = tm + tm * (tm - 1) / 2;
    // Speed and acceleration start equal, at one nth of the way: 6553600 / 21 = 312076. The
    // remainder, here 4, is added to the position at once so that rounding loses no distance. It
    // has the sign of dist, so leftward moves work alike.
    bg_mvxy.a[axis].sp = bg_mvxy.d[axis].sp = dist / n;
    at->cal += dist % n;
}
// The target comes from the global chase_x, which must be set before the call; the vertical one
// uses chase_y.
void cal_bg_speed_data_x(s16 bg_num, s16 tm) { chase_axis(bg_num, tm, 0, chase_x); }
void cal_bg_speed_data_y(s16 bg_num, s16 tm) { chase_axis(bg_num, tm, 1, chase_y); }

// Also enters the call log, under "log ", so tests can look for messages with sc_calls_with.
int32_t flLogOut(const char *format, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    fprintf(stderr, "game: %s", buf);
    g_sc_calls.push_back(std::string("log ") + buf);
    return 1;
}

void ks_fatal(const char *fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", msg);
    // Flushed before the exit call, so the message is not left in a buffer if the process ends
    // there.
    fflush(stderr);
    ks_test_exit_now(1);
}
