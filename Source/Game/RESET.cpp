// The reset task watches both players for start and back held together and
// performs the soft reset; the screen-saver task dims the screen after five
// minutes without input.
#include "RESET.h"

#include "EFFECT.h"
#include "Game.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "bgm.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "sc_sub.h"
#include "sound.h"
#include "texcash.h"

u8 Forbid_Reset;
u8 Reset_Status[2];
s8 Switch_Type;
u8 RESET_X;

enum : u16 { SW_START = 0x4000, SW_BACK = 0x8000, SW_START_BACK = 0xC000 };
enum : u8 { RESET_IDLE = 0, RESET_START_FIRST = 98, RESET_BOTH = 99 };
// 18,000 frames are about five minutes; the frame after them starts dimming.
enum { SAVER_IDLE_FRAMES = 18000, SAVER_FADE_FRAMES = 50 };

s32 nowSoftReset(void) { return RESET_X != 0 ? 1 : 0; }

static u16 reset_word(int player) {
    if (Switch_Type != 0) return PLsw[player][0];
    return player == 0 ? p1sw_0 : p2sw_0;
}

// Back first and then start (or both at once) arms the reset; start first
// does not until it is let go. Once armed, anything but exactly start and
// back disarms it.
static void reset_status_update(u8 *status, u16 w) {
    if ((w & SW_START_BACK) == 0) {
        *status = RESET_IDLE;
        return;
    }
    if (*status == RESET_IDLE) {
        if ((w & SW_START_BACK) == SW_START_BACK) *status = RESET_BOTH;
        else if (w & SW_START) *status = RESET_START_FIRST;
    } else if (*status == RESET_START_FIRST) {
        if ((w & SW_START) == 0) *status = RESET_IDLE;
    } else if (*status == RESET_BOTH) {
        if (w != SW_START_BACK) *status = RESET_IDLE;
    }
}

static void Reset_Init(_TASK *task_ptr) {
    RESET_X = 0;
    task_ptr->r_no[0] = 1;
}

static void Reset_Move(_TASK *task_ptr) {
    RESET_X = 0;
    if (Forbid_Reset != 0 || Present_Mode == 2) return;
    Switch_Type = 1;
    int player;
    if (Reset_Status[0] == RESET_BOTH) player = 0;
    else if (Reset_Status[1] == RESET_BOTH) player = 1;
    else return;
    RESET_X = 1;
    Game_pause = 0x81;
    Pause_ID = (u8)player;
    ToneDown(255, 0);
    sound_all_off();
    task_ptr->r_no[0] = 2;
    task_ptr->r_no[1] = 0;
    Request_LDREQ_Break();
    effect_work_init();
}

// The soft reset itself waits until the load queue has dropped its loads and
// no archive read is writing game memory.
static void Reset_Wait(_TASK *task_ptr) {
    ToneDown(255, 0);
    if (task_ptr->r_no[1] == 0) {
        sound_all_off();
        if (Check_LDREQ_Break() == 0) task_ptr->r_no[1] = 1;
    } else if (task_ptr->r_no[1] == 1) {
        Soft_Reset_Sub();
        task_ptr->r_no[0] = 3;
    }
}

static void Reset_Sleep(_TASK *task_ptr) {
    ToneDown(255, 0);
    u16 held = Pause_ID == 0 ? p1sw_0 : p2sw_0;
    if (held & SW_START) return;
    task_ptr->r_no[0] = 0;
    checkAdxFileLoaded();
    checkSelObjFileLoaded();
}

static void (*const reset_steps[4])(_TASK *) = {Reset_Init, Reset_Move, Reset_Wait, Reset_Sleep};

void Reset_Task(_TASK *task_ptr) {
    reset_status_update(&Reset_Status[0], reset_word(0));
    reset_status_update(&Reset_Status[1], reset_word(1));
    if (task_ptr->r_no[0] < 4) reset_steps[task_ptr->r_no[0]](task_ptr);
}

static void saver_count_again(_TASK *task_ptr) {
    task_ptr->r_no[0] = 1;
    task_ptr->r_no[1] = task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    task_ptr->timer = 0;
}

static int saver_input_seen(void) { return PLsw[0][0] != 0 || PLsw[1][0] != 0; }

static void Saver_Check(_TASK *task_ptr) {
    if (Demo_Flag == 0 || saver_input_seen()) {
        task_ptr->timer = 0;
        return;
    }
    task_ptr->timer += 1;
    if (task_ptr->timer > SAVER_IDLE_FRAMES) task_ptr->r_no[0] = 2;
}

// Fifty frames of fading, then held dim; any input brings the picture back
// at once, since nothing darkens it any more.
static void Saver_Move(_TASK *task_ptr) {
    if (saver_input_seen()) {
        saver_count_again(task_ptr);
        return;
    }
    if (task_ptr->r_no[1] == 0) {
        task_ptr->r_no[1] = 1;
        task_ptr->free[0] = 0;
        FadeInit();
    }
    if (task_ptr->r_no[1] == 1) {
        FadeOut(1, 4, 0);
        if (task_ptr->free[0] == SAVER_FADE_FRAMES - 1) task_ptr->r_no[1] = 2;
        task_ptr->free[0] += 1;
    } else if (task_ptr->r_no[1] == 2) {
        ToneDown(200, 0);
    }
}

void Saver_Task(_TASK *task_ptr) {
    if (nowSoftReset()) return;
    if (task_ptr->r_no[0] == 0) saver_count_again(task_ptr);
    else if (task_ptr->r_no[0] == 1) Saver_Check(task_ptr);
    else if (task_ptr->r_no[0] == 2) Saver_Move(task_ptr);
}
