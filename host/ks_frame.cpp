// One host frame: the network tick, or one game frame in its fixed order.
#include "ks_frame.h"

#include <stdio.h>
#include <stdlib.h>

#include "Game.h"
#include "PAUSE.h"
#include "TASK.h"
#include "Source/Game/bg.h"
#include "Source/Game/bgm.h"
#include "Source/Game/njdp2d.h"
#include "Source/Game/seqs.h"
#include "VelSDK/common/flPAD.h"
#include "ks_files.h"
#include "ks_input.h"
#include "ks_sections.h"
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

uint32_t ks_port_frame KS_PORT_BSS;

enum { KS_TASK_BOOT = 0, KS_TASK_ENTRY = 1, KS_TASK_MENU = 3 };
enum { KS_TASK_RUNNING = 1 };
enum { KS_GAME_PAUSED = 0x81 };
enum { KS_MODE_BLOCKING_TRAINING = 4 };

void ks_frame(void) {
    if (ks_net_active() || ks_net_waiting()) ks_net_tick();
    else ks_game_frame();
}

// The percentages asked for last frame become the ones in use, and the view
// is built from them; nothing else changes them, so the view is always the
// whole 384 x 224 game screen.
static void set_up_view(void) {
    int32_t h = mpp_w.ds_h[1], v = mpp_w.ds_v[1];
    mpp_w.ds_h[0] = mpp_w.ds_h[1];
    mpp_w.ds_v[0] = mpp_w.ds_v[1];
    mpp_w.vprm.x0 = 0.0f;
    mpp_w.vprm.y0 = 0.0f;
    mpp_w.vprm.x1 = (float)(h * 384) / 100.0f;
    mpp_w.vprm.y1 = (float)(v * 224) / 100.0f;
    mpp_w.vprm.ne = -1.0f;
    mpp_w.vprm.fa = 1.0f;
    mpp_w.ds_h[1] = 100;
    mpp_w.ds_v[1] = 100;
    appViewSetItems(&mpp_w.vprm);
    appViewMatrix();
}

static void shift_word(uint16_t *prev, uint16_t *cur, uint16_t buff) {
    *prev = *cur;
    *cur = buff;
}

// While a replay records or plays back under a pause, the game's words stay
// frozen so the replay does not see the presses that work the pause; PLsw
// always follows the live words, so the pause and reset tasks still do.
static void advance_switch_history(void) {
    int frozen = (Play_Mode == 1 || Play_Mode == 3) && Game_pause == KS_GAME_PAUSED;
    if (!frozen) {
        shift_word(&p1sw_1, &p1sw_0, p1sw_buff);
        shift_word(&p2sw_1, &p2sw_0, p2sw_buff);
        shift_word(&p3sw_1, &p3sw_0, p3sw_buff);
        shift_word(&p4sw_1, &p4sw_0, p4sw_buff);
        // Blocking training under the menu: each player works the other side.
        if (task[KS_TASK_MENU].condition == KS_TASK_RUNNING && Mode_Type == KS_MODE_BLOCKING_TRAINING &&
            Play_Mode == 1) {
            p1sw_0 = p2sw_buff;
            p2sw_0 = p1sw_buff;
        }
    }
    shift_word(&PLsw[0][1], &PLsw[0][0], p1sw_buff);
    shift_word(&PLsw[1][1], &PLsw[1][0], p2sw_buff);
}

static void trace_input(void) {
    if (!getenv("KS_INPUT_DEBUG") || (p1sw_0 == 0 && p2sw_0 == 0)) return;
    const _TASK *entry = &task[KS_TASK_ENTRY];
    fprintf(stderr, "frame %d: p1sw %04X p2sw %04X; entry task condition %u r_no %u %u %u\n",
            (int)ks_port_frame, p1sw_0, p2sw_0, entry->condition, entry->r_no[0], entry->r_no[1],
            entry->r_no[2]);
}

// Everything up to the game's own logic: view, offset, pads, switch words.
static void begin_game_frame(void) {
    ks_port_frame += 1;
    njdp2d_init();
    initRenderState(0);
    set_up_view();
    ks_video_set_offset(Correct_X[0] + X_Adjust, Correct_Y[0] + Y_Adjust);
    setBackGroundColor(0xff000000);
    appSetupTempPriority();
    flPADGetALL();
    keyConvert();
    advance_switch_history();
    trace_input();
}

// The sprite and 2D drawing after the game's logic, and the presentation.
static void draw_and_present(void) {
    seqsBeforeProcess();
    njdp2d_draw(7);
    seqsAfterProcess();
    QTXtoPS2Draw();
    ks_button_images_draw();
    njdp2d_draw(24);
    render_end();
    ks_video_present();
}

void ks_game_frame(void) {
    begin_game_frame();
    render_start();
    mpp_w.inGame = 0;
    njUserMain();
    // Saved options load once the boot task has passed its first step.
    if (task[KS_TASK_BOOT].r_no[0] != 0) ks_save_startup();
    ks_menu_ext_frame();
    draw_and_present();
    Interrupt_Timer += 1;
    Scrn_Renew();
    Irl_Family();
    Irl_Scrn();
    BGM_Server();
    ks_se_frame();
    ks_sound_pump();
    // Archive reads the frame started land before anything looks at the
    // state: between frames no worker is writing game memory, so hashes,
    // saves and comparisons see the same bytes however the workers ran.
    ks_files_sync();
    ks_state_test_frame();
    ks_sync_frame();
}
