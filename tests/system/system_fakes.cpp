/*
 * Stands in for the neighbours that system start-up and the frame entry call, so that a test can
 * compare a whole run of calls as text. Most fakes append one formatted line to g_calls through
 * rec; those handed a block of the work pool also keep its address, from which a test works out
 * the offset in the pool. The game globals are plain storage here. Nothing in these fakes empties
 * g_calls, so a test that compares the list clears it first.
 */
#include "system_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "CPU.h"
#include "Game.h"
#include "Init.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "Source/Common/ppg.h"
#include "Source/Game/ldreq.h"
#include "Source/Game/njdp2d.h"
#include "Source/Game/ramcnt.h"
#include "Source/Game/seqs.h"
#include "Source/Game/sound.h"
#include "TASK.h"
#include "ks_input.h"
#include "ks_port.h"
#include "ks_system.h"
#include "menu.h"
#include "render/ks_gfx.h"
#include "render/ks_render_state.h"
#include "store/ks_language.h"

std::vector<std::string> g_calls;
void *g_chip_block, *g_ppg_block, *g_ramcnt_block;
int32_t g_ppg_size, g_ramcnt_size;
int g_country_at_language;
void (*g_in_task_loop)(void);

// Cuts a line at 255 characters. The tests compare whole lines, so a change to a format string
// here must be made in their expected lists too.
static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

// Game globals owned by neighbours.
uint16_t p1sw_0, p2sw_0, p3sw_0, p4sw_0, p1sw_1, p2sw_1, p3sw_1, p4sw_1;
uint8_t Interface_Type[2];
_IO_W io_w;
_TASK task[11];
u8 Turbo, Turbo_Timer, Game_pause, Mode_Type, Play_Mode;
PLW plw[2];
_SAVE_W save_w[6];
u8 Replay_Status[2], CPU_Rec[2], CPU_Time_Lag[2];
u8 Disp_Size_H, Disp_Size_V;
s16 Correct_X[4], Correct_Y[4];

void appViewSetItems(VPRM *p) { rec("appViewSetItems %g %g %g %g %g %g", p->x0, p->y0, p->x1, p->y1, p->ne, p->fa); }
void appViewMatrix(void) { rec("appViewMatrix"); }
// This size decides where the next pool block starts: CarvesTheWorkPool expects the ppg block at
// 0xD000 for this reason.
u32 seqsGetUseMemorySize(void) {
    rec("seqsGetUseMemorySize");
    return 0xD000;
}
void seqsInitialize(void *adrs) {
    rec("seqsInitialize");
    g_chip_block = adrs;
}
void ppg_Initialize(void *adrs, s32 size) {
    rec("ppg_Initialize");
    g_ppg_block = adrs;
    g_ppg_size = size;
}
void Init_ram_control_work(void *adrs, s32 size) {
    rec("Init_ram_control_work");
    g_ramcnt_block = adrs;
    g_ramcnt_size = size;
}
void appSetupBasePriority(void) { rec("appSetupBasePriority"); }
void appSetupTempPriority(void) { rec("appSetupTempPriority"); }
void initRenderState(s32 flag) { rec("initRenderState %d", flag); }
void ks_video_set_offset(int32_t x, int32_t y) { rec("ks_video_set_offset %d %d", x, y); }
void setBackGroundColor(u32 colour) { rec("setBackGroundColor %08x", colour); }
void xb_SetViewportRect(int32_t l, int32_t t, int32_t r, int32_t b) { rec("xb_SetViewportRect %d %d %d %d", l, t, r, b); }
void ks_gfx_copy_screen(int32_t l, int32_t t, int32_t r, int32_t b) { rec("ks_gfx_copy_screen %d %d %d %d", l, t, r, b); }
// Copies Country at the moment of the call, so a test can tell that it was already settled by then
// and not just later.
void ks_language_init(void) {
    rec("ks_language_init");
    g_country_at_language = Country;
}
void Setup_Disp_Size(s16 mode) { rec("Setup_Disp_Size %d", mode); }
void ks_input_reset(void) { rec("ks_input_reset"); }
void Init_sound_system(void) { rec("Init_sound_system"); }
void Init_bgm_work(void) { rec("Init_bgm_work"); }
s32 Setup_Directory_Record_Data(void) {
    rec("Setup_Directory_Record_Data");
    return 1;
}
void sndInitialLoad(void) { rec("sndInitialLoad"); }
void Init_Task(_TASK *t) {}
void cpReadyTask(u16 num, void (*func)(_TASK *)) { rec("cpReadyTask %u %s", num, func == Init_Task ? "Init_Task" : "?"); }
void cpLoopTask(void) {
    rec("cpLoopTask");
    // The hook outlives the test that set it, which is why frame_setup puts it back to null.
    if (g_in_task_loop) g_in_task_loop();
}
void Check_Replay_Status(s16 id, u8 status) { rec("Check_Replay_Status %d %u", id, status); }
// As the game modes do it.
void dspwhUnpack(u8 src, u8 *h, u8 *v) {
    *h = (u8)(100 - (src >> 4));
    *v = (u8)(100 - (src & 15));
}
// Exits with status 1, so a fatal stop ends the whole test program and not just the case that ran
// into it.
void ks_fatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fputs("stopped: ", stderr);
    vfprintf(stderr, fmt, ap);
    fputs("\n", stderr);
    va_end(ap);
    exit(1);
}
