// The pause task: watches for a fresh start press or a lost controller, stops
// the fight (Game_pause 0x81), opens the pause menu in slot 3 and flashes the
// pause text, or shows the reconnect message until the controller is back.
#include "PAUSE.h"

#include <string.h>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "PLCNT.h"
#include "PulPul.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "eff66.h"
#include "host/ks_input.h"
#include "host/ks_shim.h"
#include "host/ks_system.h"
#include "host/store/ks_sysmsg.h"
#include "menu.h"
#include "sc_sub.h"
#include "seqs.h"
#include "sound.h"

u8 Game_pause;
u8 Pause_Down;
u8 Pause_Type;
u8 Pause_ID;
u8 PAUSE_X;
u8 Exit_Menu;
u8 Pause;
u8 Stock_Turbo_Timer;
u8 Stock_Process_Counter;

enum { SLOT_MENU = 3, SLOT_SAVER = 6, PAUSE_ORDER = 138 };
enum : u16 { SW_START = 0x4000 };
enum { TEXT_SLEEP = 0, TEXT_HIDDEN = 1, TEXT_SHOWN = 2, TEXT_NONE = 3, TEXT_PAD_GONE = 4 };
enum { TEXT_SHOWN_FRAMES = 60, TEXT_HIDDEN_FRAMES = 30 };

s32 Check_Pause_Term(u16 sw, s16 player) {
    if (mpp_w.xb_player_port[player] == -1 || Demo_Flag == 0 || Allow_a_battle_f == 0 || Extra_Break != 0) return 0;
    if (vm_w.Access != 0 || vm_w.Request != 0) {
        PAUSE_X = 0;
        return 0;
    }
    if (Exec_Wipe != 0) return 0;
    Pause_ID = (u8)player;
    if (Present_Mode == 3) {
        if (Decide_ID != player) return 0;
    } else if (!(Mode_Type == 1 || (Mode_Type == 0 && plw[player].wu.operator_ != 0))) {
        return 0;
    }
    if (Interface_Type[player] == 0) {
        Pause_Type = PAUSE_X = 2;
        return 2;
    }
    if (sw & SW_START) {
        Pause_Type = PAUSE_X = 1;
        return 1;
    }
    return 0;
}

// A start pause flashes the text; a lost controller shows the reconnect
// message instead. Either opens the pause menu over a stopped game.
static void pause_begin(_TASK *task_ptr, u8 text_step) {
    SE_selected();
    task_ptr->r_no[0] = 1;
    task_ptr->r_no[2] = text_step;
    Pause_Down = 1;
    task_ptr->free[0] = 1;
    Game_pause = 0x81;
    Stock_Turbo_Timer = Turbo_Timer;
    Stock_Process_Counter = Process_Counter;
    cpReadyTask(SLOT_MENU, Menu_Task);
    task[SLOT_MENU].r_no[0] = 1;
    Exit_Menu = 0;
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    Order[PAUSE_ORDER] = 3;
    Order_Timer[PAUSE_ORDER] = 1;
    effect_66_init(PAUSE_ORDER, 9, 2, 7, -1, -1, (s16)0xC004);
    SsBgmHalfVolume(1);
    spu_all_off();
}

static void Setup_Pause(_TASK *task_ptr) { pause_begin(task_ptr, TEXT_HIDDEN); }
static void Setup_Come_Out(_TASK *task_ptr) { pause_begin(task_ptr, TEXT_PAD_GONE); }

// Only a press that is new this frame pauses; a missing controller pauses
// without one.
static u16 fresh_presses(int player) { return (u16)(PLsw[player][0] & ~PLsw[player][1]); }

static void Pause_Check(_TASK *task_ptr) {
    PAUSE_X = 0;
    s32 first = Check_Pause_Term(fresh_presses(0), 0);
    if (first == 2) {
        Setup_Come_Out(task_ptr);
        return;
    }
    if (first == 1) {
        Setup_Pause(task_ptr);
        return;
    }
    Check_Pause_Term(fresh_presses(1), 1);
    if (PAUSE_X == 1) Setup_Pause(task_ptr);
    else if (PAUSE_X == 2) Setup_Come_Out(task_ptr);
}

// The pause goes on while the other player's controller is missing; that
// check makes the other player the pausing one.
static void Exit_Pause(_TASK *task_ptr) {
    if (Present_Mode != 3 && Check_Pause_Term(0, (s16)(Pause_ID ^ 1)) != 0) {
        Exit_Menu = 0;
        return;
    }
    SE_selected();
    memset(task_ptr->r_no, 0, sizeof task_ptr->r_no);
    memset(task_ptr->free, 0, sizeof task_ptr->free);
    Game_pause = 0;
    Pause = 0;
    Pause_Down = 0;
    Turbo_Timer = Stock_Turbo_Timer;
    Process_Counter = Stock_Process_Counter;
    memset(Menu_Suicide, 1, sizeof Menu_Suicide);
    pulpul_request_again();
    cpExitTask(SLOT_SAVER);
    cpExitTask(SLOT_MENU);
    SsBgmHalfVolume(0);
}

static void Pause_Move(_TASK *task_ptr) {
    if (Exit_Menu != 0) Exit_Pause(task_ptr);
}

// free[0] counts the frames of the text's phase; the frame it was 1 turns
// the phase over.
static void Flash_Pause_1st(_TASK *task_ptr) {
    u8 was = task_ptr->free[0];
    task_ptr->free[0] = (u8)(was - 1);
    if (was != 1) return;
    task_ptr->r_no[2] = TEXT_SHOWN;
    task_ptr->free[0] = TEXT_SHOWN_FRAMES;
}

static void Flash_Pause_2nd(_TASK *task_ptr) {
    u8 was = task_ptr->free[0];
    task_ptr->free[0] = (u8)(was - 1);
    if (was == 1) {
        task_ptr->r_no[2] = TEXT_HIDDEN;
        task_ptr->free[0] = TEXT_HIDDEN_FRAMES;
        return;
    }
    SSPutStr2(20, 9, 9, Pause_ID == 1 ? "2P PAUSE" : "1P PAUSE");
}

// Once the controller is back the pause becomes a start pause, with the
// menu readied again.
static void Flash_Pause_4th(_TASK *task_ptr) {
    if (Interface_Type[Pause_ID] == 0) {
        dispControllerWasRemovedMessage(132, 70, 16, Pause_ID);
        return;
    }
    Pause_Type = 1;
    Setup_Pause(task_ptr);
}

void Pause_Task(_TASK *task_ptr) {
    if (nowSoftReset() || Mode_Type == 2 || Mode_Type == 3 || Mode_Type == 4 || xb_GetOnlineFlag()) return;
    if (task_ptr->r_no[0] == 0) Pause_Check(task_ptr);
    else if (task_ptr->r_no[0] == 1) Pause_Move(task_ptr);
    if (Pause_Down == 0) return;
    if (task_ptr->r_no[2] == TEXT_HIDDEN) Flash_Pause_1st(task_ptr);
    else if (task_ptr->r_no[2] == TEXT_SHOWN) Flash_Pause_2nd(task_ptr);
    else if (task_ptr->r_no[2] == TEXT_PAD_GONE) Flash_Pause_4th(task_ptr);
}

// The Japanese lines are Shift-JIS, as the printer takes them.
static const char *const pad_gone_jpn[4] = {
    "\x83\x52\x83\x93\x83\x67\x83\x8d\x81\x5b\x83\x89\x82\xf0\x83\x52\x83\x93\x83\x67",  // コントローラをコント
    "\x83\x8d\x81\x5b\x83\x89\x92\x5b\x8e\x71%s\x82\xc9\x90\xda\x91\xb1\x82\xb5\x81\x41",  // ローラ端子%sに接続し、
    "START\x83\x7b\x83\x5e\x83\x93\x82\xf0\x89\x9f\x82\xb5\x82\xc4",                     // STARTボタンを押して
    "\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42",                                          // ください。
};
static const char *const pad_gone_digit[4] = {"\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53"};  // １ to ４

void dispControllerWasRemovedMessage(s16 x, s16 y, s16 step, s16 player) {
    (void)x;
    (void)y;
    (void)step;
    s32 port = mpp_w.xb_player_port[player];
    xb_PrintSetScale(PrioBase[2]);
    xb_PrintSetColor(22, 22);
    if (Country == 1) {
        // A player without a port has no digit to show.
        const char *digit = (port >= 0 && port <= 3) ? pad_gone_digit[port] : "";
        xb_PrintSetPos(208, 152);
        xb_PrintString(pad_gone_jpn[0]);
        xb_PrintSetPos(208, 184);
        xb_PrintString(pad_gone_jpn[1], digit);
        xb_PrintSetPos(208, 216);
        xb_PrintString(pad_gone_jpn[2]);
        xb_PrintSetPos(208, 248);
        xb_PrintString(pad_gone_jpn[3]);
        return;
    }
    xb_PrintSetPos(224, 136);
    xb_PrintString("Please reconnect");
    xb_PrintSetPos(224, 168);
    xb_PrintString("the controller to");
    xb_PrintSetPos(224, 200);
    xb_PrintString("controller port %d", port + 1);
    xb_PrintSetPos(224, 232);
    xb_PrintString("and press START");
    xb_PrintSetPos(224, 264);
    xb_PrintString("to continue.");
}
