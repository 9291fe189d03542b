// The game layer's system start-up and per-frame entry, the work pool and
// the arcade-screen copy switch.
#include "ks_system.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
#include "ks_mem.h"
#include "ks_mm.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "ks_zlib.h"
#include "menu.h"
#include "render/ks_gfx.h"
#include "render/ks_render_state.h"
#include "store/ks_language.h"

enum : uint32_t {
    POOL_SIZE = 0xE00000,
    POOL_ALIGN = 64,
    PPG_HEAP_SIZE = 0x60000,
    ZLIB_HEAP_SIZE = 0x10000,
    SPARE_SIZE = 0xD400,
};

// Game state: restored with the pool's contents.
KS_GAME_BSS MPP mpp_w;
KS_GAME_BSS _SYSTEM_W sys_w;
KS_GAME_BSS uint8_t Country;
KS_GAME_BSS uint32_t Interrupt_Timer;
KS_GAME_BSS float Screen_Zoom_X, Screen_Zoom_Y;
KS_GAME_BSS float SA_Zoom_X, SA_Zoom_Y;
KS_GAME_BSS float Frame_Zoom_X, Frame_Zoom_Y;
KS_GAME_BSS uint8_t Screen_PAL;
static KS_GAME_BSS int32_t s_qtx_on;
static KS_GAME_BSS uint8_t *s_pool_front;
static KS_GAME_BSS uint8_t *s_pool_back;

// A block from the front of the pool, its size rounded up to 64. The fixed
// sizes always fit; a block that does not is a stop, since its user would
// have no memory to work with.
static void *pool_take(uint32_t size) {
    uint64_t rounded = ((uint64_t)size + POOL_ALIGN - 1) & ~(uint64_t)(POOL_ALIGN - 1);
    if (rounded > (uint64_t)(s_pool_back - s_pool_front)) {
        fprintf(stderr, "port: work pool full (0x%X bytes asked)\n", (unsigned)rounded);
        ks_fatal("port: the game's work pool cannot hold its blocks");
    }
    void *block = s_pool_front;
    s_pool_front += rounded;
    return block;
}

static void view_set(float x1, float y1) {
    mpp_w.vprm.x0 = 0.0f;
    mpp_w.vprm.y0 = 0.0f;
    mpp_w.vprm.x1 = x1;
    mpp_w.vprm.y1 = y1;
    mpp_w.vprm.ne = -1.0f;
    mpp_w.vprm.fa = 1.0f;
    appViewSetItems(&mpp_w.vprm);
    appViewMatrix();
}

static void work_pool_carve(void) {
    uint8_t *pool = (uint8_t *)ks_arena_alloc(POOL_SIZE, POOL_ALIGN);
    memset(pool, 0, POOL_SIZE);
    mpp_w.fmsFrame.heapnum = 0;
    mpp_w.fmsFrame.pFrame = pool;
    s_pool_front = pool;
    s_pool_back = pool + POOL_SIZE;
    uint32_t chips = seqsGetUseMemorySize();
    seqsInitialize(pool_take(chips));
    ppg_Initialize(pool_take(PPG_HEAP_SIZE), PPG_HEAP_SIZE);
    zlib_Initialize(pool_take(ZLIB_HEAP_SIZE), ZLIB_HEAP_SIZE);
    pool_take(SPARE_SIZE);  // two blocks nothing uses, kept so the layout stays
    pool_take(SPARE_SIZE);
    uint32_t rest = (uint32_t)(s_pool_back - s_pool_front);
    mpp_w.ramcntBuff = pool_take(rest);
    Init_ram_control_work(mpp_w.ramcntBuff, (s32)rest);
}

// KS_COUNTRY names the country when it is exactly one digit 1 to 4.
static void country_set(void) {
    Country = 4;
    Turbo = 0;
    Screen_PAL = 0;
    const char *env = getenv("KS_COUNTRY");
    if (env && env[0] >= '1' && env[0] <= '4' && env[1] == 0) Country = (uint8_t)(env[0] - '0');
    ks_language_init();
}

void xb_ResetInputState(void) {
    ks_input_reset();
    memset(&io_w, 0, sizeof io_w);
    Interface_Type[0] = Interface_Type[1] = 0;
    p1sw_0 = p1sw_1 = p2sw_0 = p2sw_1 = 0;
    p3sw_0 = p3sw_1 = p4sw_0 = p4sw_1 = 0;
}

void njUserInit(void) {
    mpp_w.ctrDemo = 0;
    mpp_w.language = 0;
    mpp_w.sysStop = 0;
    mpp_w.inGame = 0;
    mpp_w.langload = -1;
    mpp_w.xb_unk35 = 0;
    view_set(384.0f, 224.0f);
    mmSystemInitialize();
    work_pool_carve();
    appSetupBasePriority();
    appSetupTempPriority();
    initRenderState(0);
    view_set(640.0f, 448.0f);
    ks_video_set_offset(0, 0);
    setBackGroundColor(0xff000000);
    xb_SetViewportRect(0, 0, 640, 448);

    memset(mpp_w.useChar, 0, sizeof mpp_w.useChar);
    Interrupt_Timer = 0;
    mpp_w.ds_h[0] = mpp_w.ds_h[1] = 100;
    mpp_w.ds_v[0] = mpp_w.ds_v[1] = 100;
    SA_Zoom_X = SA_Zoom_Y = 0.0f;
    Disp_Size_H = Disp_Size_V = 100;
    country_set();
    Turbo_Timer = 1;
    Screen_Zoom_X = Screen_Zoom_Y = 1.0f;
    Setup_Disp_Size(0);
    Frame_Zoom_X = Screen_Zoom_X + SA_Zoom_X;
    Correct_X[0] = 0;
    Correct_Y[0] = 0;
    Frame_Zoom_Y = Screen_Zoom_Y + SA_Zoom_Y;

    sys_w.disp.now = sys_w.disp.new_ = 1;
    sys_w.pause = 0;
    sys_w.reset = 0;
    xb_ResetInputState();
    Init_sound_system();
    Init_bgm_work();
    Setup_Directory_Record_Data();
    sndInitialLoad();
    memset(task, 0, sizeof task);
    cpReadyTask(0, Init_Task);
}

// A replay being recorded gets an empty word for a CPU side that handed
// nothing to the recorder this frame.
static void replay_clear_cpu_sides(void) {
    if (Game_pause == 0x81 || Mode_Type != 1 || Play_Mode != 1) return;
    for (int16_t p = 0; p < 2; p++) {
        if (plw[p].wu.operator_ != 0 || CPU_Rec[p] != 0 || Replay_Status[p] != 1) continue;
        if (p == 0) p1sw_0 = 0;
        else p2sw_0 = 0;
        Check_Replay_Status(p, 1);
    }
}

int32_t njUserMain(void) {
    CPU_Time_Lag[0] = CPU_Time_Lag[1] = 0;
    CPU_Rec[0] = CPU_Rec[1] = 0;
    Check_Replay_Status(0, Replay_Status[0]);
    Check_Replay_Status(1, Replay_Status[1]);
    Frame_Zoom_X = Screen_Zoom_X + SA_Zoom_X;
    Frame_Zoom_Y = Screen_Zoom_Y + SA_Zoom_Y;
    if (sys_w.disp.new_ != sys_w.disp.now) {
        sys_w.disp.now = sys_w.disp.new_;
        return 0;
    }
    cpLoopTask();
    replay_clear_cpu_sides();
    return 0;
}

void QTXtoPS2DrawOn(void) { s_qtx_on = 1; }
void QTXtoPS2DrawOff(void) { s_qtx_on = 0; }
int32_t getQTXtoFullScreenDrawFlag(void) { return s_qtx_on; }

void QTXtoPS2Draw(void) {
    if (mpp_w.sysStop == 2 || s_qtx_on == 0) return;
    dspwhUnpack(save_w[1].Screen_Size, &Disp_Size_H, &Disp_Size_V);
    ks_gfx_copy_screen(0, 0, 583 - 2 * Disp_Size_H, 423 - 2 * Disp_Size_V);
    // Single precision on purpose: in double 97 and 85 would give one less.
    float w = (100.0f - (float)Disp_Size_H) * -3.3333333f;
    xb_SetViewportRect(0, 0, 638 - (int32_t)w, 847 - 4 * Disp_Size_V);
}
