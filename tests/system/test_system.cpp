// System start-up, the per-frame entry and the arcade-screen copy request.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "CPU.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "ks_input.h"
#include "ks_mm.h"
#include "ks_system.h"
#include "ks_zlib.h"
#include "menu.h"
#include "system_fakes.h"

typedef std::vector<std::string> calls;

// The full list is compared, so an added, dropped or moved call fails. The view is set twice, to
// 384 by 224 and then, after initRenderState, to 640 by 448; the second is the one that
// ResetsTheSystemState finds in mpp_w.vprm.
TEST(NjUserInit, StepsInOrder) {
    unsetenv("KS_COUNTRY");
    g_calls.clear();
    njUserInit();
    calls want = {
        "appViewSetItems 0 0 384 224 -1 1", "appViewMatrix",
        "seqsGetUseMemorySize", "seqsInitialize", "ppg_Initialize", "Init_ram_control_work",
        "appSetupBasePriority", "appSetupTempPriority", "initRenderState 0",
        "appViewSetItems 0 0 640 448 -1 1", "appViewMatrix",
        "ks_video_set_offset 0 0", "setBackGroundColor ff000000", "xb_SetViewportRect 0 0 640 448",
        "ks_language_init", "Setup_Disp_Size 0", "ks_input_reset",
        "Init_sound_system", "Init_bgm_work", "Setup_Directory_Record_Data", "sndInitialLoad",
        "cpReadyTask 0 Init_Task",
    };
    EXPECT_EQ(g_calls, want);
}

// Checks the layout as offsets from pFrame, since the pool's address can differ from run to run.
// The blocks follow one another: 0xD000 + 0x60000 = 0x6D000 for the zlib heap, and the two spare
// blocks end at 0x8A400 + 0xD400 = 0x97800, where the last block begins.
TEST(NjUserInit, CarvesTheWorkPool) {
    njUserInit();
    uint8_t *pool = (uint8_t *)mpp_w.fmsFrame.pFrame;
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ((uintptr_t)pool % 64, 0u);
    EXPECT_EQ(mpp_w.fmsFrame.heapnum, 0);
    EXPECT_EQ((uint8_t *)g_chip_block - pool, 0);
    EXPECT_EQ((uint8_t *)g_ppg_block - pool, 0xD000);
    EXPECT_EQ(g_ppg_size, 0x60000);
    // The zlib heap lies at 0x6D000: its first block follows its head unit.
    void *z = zlib_Malloc(16);
    EXPECT_EQ((uint8_t *)z - pool, 0x6D000 + 32);
    zlib_Free(z);
    // Two spare blocks of 0xD400 at 0x7D000 and 0x8A400, then the key heap.
    EXPECT_EQ((uint8_t *)g_ramcnt_block - pool, 0x97800);
    EXPECT_EQ(mpp_w.ramcntBuff, g_ramcnt_block);
    EXPECT_EQ(g_ramcnt_size, 0xD68800);
    // Constants only: the last block's start plus its size shows that it ends exactly 14 MiB from
    // the start of the pool.
    EXPECT_EQ(0x97800 + 0xD68800, 0xE00000);
}

TEST(NjUserInit, ResetsTheSystemState) {
    // The state is dirtied before the call, so that a pass shows a real reset and not values that
    // happened to be right already.
    memset(&io_w, 0x5A, sizeof io_w);
    memset(mpp_w.useChar, 1, sizeof mpp_w.useChar);
    p1sw_0 = p2sw_1 = p4sw_0 = 0x40;
    Interface_Type[1] = 2;
    task[5].condition = 1;
    Interrupt_Timer = 77;
    SA_Zoom_X = 0.5f;
    mpp_w.langload = 3;
    njUserInit();
    EXPECT_EQ(mpp_w.langload, -1);
    EXPECT_EQ(mpp_w.ds_h[0], 100);
    EXPECT_EQ(mpp_w.ds_v[1], 100);
    EXPECT_EQ(mpp_w.vprm.x1, 640.0f);
    EXPECT_EQ(mpp_w.vprm.y1, 448.0f);
    for (uint8_t c : mpp_w.useChar) EXPECT_EQ(c, 0);
    _IO_W zero;
    memset(&zero, 0, sizeof zero);
    // The comparison takes in padding bytes too, so the 0x5A fill must be gone from the whole
    // structure and not only from its named fields.
    EXPECT_EQ(memcmp(&io_w, &zero, sizeof zero), 0);
    EXPECT_EQ(p1sw_0 | p2sw_1 | p4sw_0, 0);
    EXPECT_EQ(Interface_Type[1], 0);
    EXPECT_EQ(task[5].condition, 0);
    EXPECT_EQ(Interrupt_Timer, 0u);
    // The 0.5 put in SA_Zoom_X before the call must not show up in the frame zoom.
    EXPECT_EQ(Frame_Zoom_X, 1.0f);
    EXPECT_EQ(Turbo_Timer, 1);
    EXPECT_EQ(Disp_Size_H, 100);
    EXPECT_EQ(sys_w.disp.now, 1);
    EXPECT_EQ(sys_w.disp.new_, 1);
}

// A lone "1", "2" or "4" is taken as it is, while "0", "5" or no variable at all gives 4. The "12"
// row shows that the whole text counts and not just its first digit.
TEST(NjUserInit, CountryFromTheEnvironment) {
    struct { const char *env; int country; } cases[] = {
        {"2", 2}, {"1", 1}, {"4", 4}, {"5", 4}, {"0", 4}, {"12", 4}, {"", 4}, {nullptr, 4},
    };
    for (auto &c : cases) {
        if (c.env) setenv("KS_COUNTRY", c.env, 1);
        else unsetenv("KS_COUNTRY");
        // No row expects 9, so a Country that was not set before ks_language_init shows up as a
        // failure.
        Country = 9;
        njUserInit();
        EXPECT_EQ(g_country_at_language, c.country) << (c.env ? c.env : "unset");
    }
    // The environment is shared by the whole process, so the variable is removed for the tests
    // that follow.
    unsetenv("KS_COUNTRY");
}

// A settled frame: now equals new_, no pause, and both sides played by people. Both pads hold
// 0x10, so that a test can see when one is cleared to 0.
static void frame_setup(void) {
    g_calls.clear();
    g_in_task_loop = nullptr;
    sys_w.disp.now = sys_w.disp.new_ = 1;
    Game_pause = 0;
    Mode_Type = 1;
    Play_Mode = 1;
    plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
    Replay_Status[0] = Replay_Status[1] = 0;
    p1sw_0 = p2sw_0 = 0x10;
}

TEST(NjUserMain, DisplayChangeSkipsTheTaskLoop) {
    frame_setup();
    Replay_Status[0] = 3;
    CPU_Rec[1] = CPU_Time_Lag[0] = 1;
    Screen_Zoom_Y = 2.0f;
    SA_Zoom_Y = 0.25f;
    sys_w.disp.new_ = 2;
    njUserMain();
    EXPECT_EQ(g_calls, (calls{"Check_Replay_Status 0 3", "Check_Replay_Status 1 0"}));
    EXPECT_EQ(sys_w.disp.now, 2);
    EXPECT_EQ(CPU_Rec[1] | CPU_Time_Lag[0], 0);
    EXPECT_EQ(Frame_Zoom_Y, 2.25f);
    g_calls.clear();
    njUserMain();  // settled: the loop runs again
    EXPECT_EQ(g_calls.back(), "cpLoopTask");
}

static u8 s_cpu_rec_in_loop[2];
// The test above shows njUserMain clearing CPU_Rec, so a row's values are set from inside the
// loop, where they count as recorded during this frame.
static void cpu_records(void) {
    CPU_Rec[0] = s_cpu_rec_in_loop[0];
    CPU_Rec[1] = s_cpu_rec_in_loop[1];
}

// Each row after the first changes one condition of it. A side's pad is cleared when the CPU plays
// it, its CPU_Rec stayed 0, its replay status is 1, and both mode and play are 1. A pause value of
// 0x81 prevents this; 0x80 does not.
TEST(NjUserMain, ReplayClearsCpuSidesThatRecordedNothing) {
    struct {
        const char *what;
        u8 pause, mode, play, op0, op1, rec0, rec1, st0, st1;
        int cleared0, cleared1;
    } cases[] = {
        {"both CPU sides", 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1},
        {"player 1 human", 0, 1, 1, 1, 0, 0, 0, 1, 1, 0, 1},
        {"player 2 recorded by the CPU", 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0},
        {"player 1 not recording", 0, 1, 1, 0, 0, 0, 0, 3, 1, 0, 1},
        {"paused", 0x81, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0},
        {"other pause value", 0x80, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1},
        {"mode type 2", 0, 2, 1, 0, 0, 0, 0, 1, 1, 0, 0},
        {"play mode 3", 0, 1, 3, 0, 0, 0, 0, 1, 1, 0, 0},
    };
    for (auto &c : cases) {
        frame_setup();
        Game_pause = c.pause;
        Mode_Type = c.mode;
        Play_Mode = c.play;
        plw[0].wu.operator_ = c.op0;
        plw[1].wu.operator_ = c.op1;
        s_cpu_rec_in_loop[0] = c.rec0;
        s_cpu_rec_in_loop[1] = c.rec1;
        g_in_task_loop = cpu_records;
        Replay_Status[0] = c.st0;
        Replay_Status[1] = c.st1;
        njUserMain();
        EXPECT_EQ(p1sw_0 == 0, c.cleared0 == 1) << c.what;
        EXPECT_EQ(p2sw_0 == 0, c.cleared1 == 1) << c.what;
        calls want = {"Check_Replay_Status 0 " + std::to_string(c.st0),
                      "Check_Replay_Status 1 " + std::to_string(c.st1), "cpLoopTask"};
        // A cleared side gets a second status check after the loop, player 1 before player 2.
        if (c.cleared0) want.push_back("Check_Replay_Status 0 1");
        if (c.cleared1) want.push_back("Check_Replay_Status 1 1");
        EXPECT_EQ(g_calls, want) << c.what;
    }
}

// The high half of the packed byte is taken from 100 for the width, the low half for the height.
// Each percent lost adds 2 to the copy's edge: at 95 by 95, 383 + 10 = 393 and 223 + 10 = 233. The
// viewport grows in proportion: 640 * 394 / 384 is 656, less 2 gives 654, and 448 * 234 / 224 is
// 468, less 1 gives 467.
TEST(QtxToPs2Draw, CopyAndViewportFromTheScreenSize) {
    struct {
        const char *what;
        int on, stop;
        u8 packed;
        const char *copy, *viewport;
    } cases[] = {
        {"off", 0, 0, 0x00, nullptr, nullptr},
        {"stopped", 1, 2, 0x00, nullptr, nullptr},
        {"full size", 1, 0, 0x00, "ks_gfx_copy_screen 0 0 383 223", "xb_SetViewportRect 0 0 638 447"},
        {"sysStop 1 copies", 1, 1, 0x00, "ks_gfx_copy_screen 0 0 383 223", "xb_SetViewportRect 0 0 638 447"},
        {"95 by 95", 1, 0, 0x55, "ks_gfx_copy_screen 0 0 393 233", "xb_SetViewportRect 0 0 654 467"},
        // Single precision: in double these viewports would be 647 and 687.
        {"97 by 100", 1, 0, 0x30, "ks_gfx_copy_screen 0 0 389 223", "xb_SetViewportRect 0 0 648 447"},
        {"85 by 100", 1, 0, 0xF0, "ks_gfx_copy_screen 0 0 413 223", "xb_SetViewportRect 0 0 688 447"},
    };
    for (auto &c : cases) {
        g_calls.clear();
        if (c.on) QTXtoPS2DrawOn();
        else QTXtoPS2DrawOff();
        EXPECT_EQ(getQTXtoFullScreenDrawFlag(), c.on);
        mpp_w.sysStop = (int8_t)c.stop;
        save_w[1].Screen_Size = c.packed;
        QTXtoPS2Draw();
        calls want;
        // Where no copy is expected the list stays empty, so the viewport must not be touched
        // either.
        if (c.copy) want = {c.copy, c.viewport};
        EXPECT_EQ(g_calls, want) << c.what;
    }
    mpp_w.sysStop = 0;
}
