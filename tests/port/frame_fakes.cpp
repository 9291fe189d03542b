// Recording fakes of the host frame's neighbours, and the game globals it
// works on (the test owns them, so nothing else is linked in).
#include "frame_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "PAUSE.h"
#include "TASK.h"
#include "Source/Game/bg.h"
#include "Source/Game/bgm.h"
#include "Source/Game/njdp2d.h"
#include "Source/Game/seqs.h"
#include "VelSDK/common/flPAD.h"
#include "ks_frame.h"
#include "ks_files.h"
#include "ks_input.h"
#include "ks_se.h"
#include "ks_sound.h"
#include "ks_system.h"
#include "ks_video.h"
#include "menu.h"
#include "net/ks_net.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"
#include "render/ks_render_state.h"
#include "store/ks_menu_ext.h"
#include "store/ks_save.h"
#include "store/ks_sysmsg.h"

// Each fake appends one line to a shared log, so a test can check the order of a frame's calls as
// text. Some lines also carry globals as they stood at the call, which shows whether the frame had
// changed them by then. Answers and key words come from variables that a test sets after
// frame_fakes_reset, since the reset zeroes them.
std::vector<std::string> g_frame_calls;
uint16_t g_key_words[4];
int g_net_active, g_net_waiting;

MPP mpp_w;
_TASK task[11];
u8 Play_Mode, Game_pause, Mode_Type;
uint16_t p1sw_buff, p2sw_buff, p3sw_buff, p4sw_buff;
uint16_t p1sw_0, p2sw_0, p3sw_0, p4sw_0;
uint16_t p1sw_1, p2sw_1, p3sw_1, p4sw_1;
uint16_t PLsw[2][2];
s16 Correct_X[4], Correct_Y[4];
s32 X_Adjust, Y_Adjust;
uint32_t Interrupt_Timer;

// These globals outlive a single test, so values left by one would reach the next without this.
// ks_port_frame is zeroed too because the njdp2d_init line prints it.
void frame_fakes_reset(void) {
    g_frame_calls.clear();
    memset(g_key_words, 0, sizeof g_key_words);
    g_net_active = g_net_waiting = 0;
    memset(&mpp_w, 0, sizeof mpp_w);
    memset(task, 0, sizeof task);
    Play_Mode = Game_pause = Mode_Type = 0;
    p1sw_buff = p2sw_buff = p3sw_buff = p4sw_buff = 0;
    p1sw_0 = p2sw_0 = p3sw_0 = p4sw_0 = 0;
    p1sw_1 = p2sw_1 = p3sw_1 = p4sw_1 = 0;
    memset(PLsw, 0, sizeof PLsw);
    memset(Correct_X, 0, sizeof Correct_X);
    memset(Correct_Y, 0, sizeof Correct_Y);
    X_Adjust = Y_Adjust = 0;
    Interrupt_Timer = 0;
    ks_port_frame = 0;
}

static void record(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
static void record(const char *fmt, ...) {
    // A longer line is cut to 159 characters and its terminator instead of overrunning the buffer.
    char line[160];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    g_frame_calls.push_back(line);
}

// This answer and the next are not logged, so the frame may ask repeatedly without changing the
// expected log.
int ks_net_active(void) { return g_net_active; }
int ks_net_waiting(void) { return g_net_waiting; }
void ks_net_tick(void) { record("ks_net_tick"); }

void njdp2d_init(void) { record("njdp2d_init frame %u", ks_port_frame); }
void initRenderState(s32 flag) { record("initRenderState %d", flag); }
void appViewSetItems(VPRM *prm) {
    // Compares addresses, not contents: a copy of the view parameters logs as "other". The ds
    // values are read from mpp_w whichever pointer came in.
    record("appViewSetItems %s %g %g %g %g %g %g; ds %d %d %d %d", prm == &mpp_w.vprm ? "mpp_w" : "other",
           prm->x0, prm->y0, prm->x1, prm->y1, prm->ne, prm->fa, mpp_w.ds_h[0], mpp_w.ds_h[1], mpp_w.ds_v[0],
           mpp_w.ds_v[1]);
}
void appViewMatrix(void) { record("appViewMatrix"); }
void ks_video_set_offset(int32_t x, int32_t y) { record("ks_video_set_offset %d %d", x, y); }
void setBackGroundColor(u32 colour) { record("setBackGroundColor %08x", colour); }
void appSetupTempPriority(void) { record("appSetupTempPriority"); }
void flPADGetALL(void) { record("flPADGetALL"); }
// Overwrites the four buffers, so a test sets its input in g_key_words; words put straight into
// the buffers are lost here.
void keyConvert(void) {
    record("keyConvert");
    p1sw_buff = g_key_words[0];
    p2sw_buff = g_key_words[1];
    p3sw_buff = g_key_words[2];
    p4sw_buff = g_key_words[3];
}
// Shows how far the input had travelled when drawing began: p1sw_0 at 0x10 with PLsw[0][0] still 0
// logs "p1sw_0 0010 PLsw 0000".
void render_start(void) { record("render_start p1sw_0 %04x PLsw %04x", p1sw_0, PLsw[0][0]); }
int32_t njUserMain(void) {
    record("njUserMain inGame %d", mpp_w.inGame);
    return 0;
}
void ks_save_startup(void) { record("ks_save_startup"); }
void ks_menu_ext_frame(void) { record("ks_menu_ext_frame"); }
void seqsBeforeProcess(void) { record("seqsBeforeProcess"); }
void njdp2d_draw(u32 mask) { record("njdp2d_draw %u", mask); }
void seqsAfterProcess(void) { record("seqsAfterProcess"); }
void QTXtoPS2Draw(void) { record("QTXtoPS2Draw"); }
void ks_button_images_draw(void) { record("ks_button_images_draw"); }
void render_end(void) { record("render_end"); }
// Scrn_Renew prints the same counter, so 0 here and 1 there places the timer's step between the
// two calls.
void ks_video_present(void) { record("ks_video_present timer %u", Interrupt_Timer); }
void Scrn_Renew(void) { record("Scrn_Renew timer %u", Interrupt_Timer); }
void Irl_Family(void) { record("Irl_Family"); }
void Irl_Scrn(void) { record("Irl_Scrn"); }
void BGM_Server(void) { record("BGM_Server"); }
void ks_se_frame(void) { record("ks_se_frame"); }
void ks_sound_pump(void) { record("ks_sound_pump"); }
void ks_files_sync(void) { record("ks_files_sync"); }
void ks_state_test_frame(void) { record("ks_state_test_frame"); }
void ks_sync_frame(void) { record("ks_sync_frame"); }
