/*
 * Stands in for the game functions and globals around the task code, so that the real tasks can
 * run in a test without graphics, sound or loading. Nearly every fake does no work beyond adding a
 * line with its name and arguments to g_calls, which tests search or compare as a whole. A few
 * also give answers that a test can steer, or run a hook in the middle of a step to plant or
 * inspect state. The globals are plain definitions that the tasks and the tests share. fakes_reset
 * must run before each test, and before any task is registered, because it clears the task table
 * as well.
 */
#include "tasks_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Init.h"
#include "MORLOGO.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "bg.h"
#include "bgm.h"
#include "eff66.h"
#include "host/ks_input.h"
#include "host/ks_shim.h"
#include "host/ks_system.h"
#include "host/store/ks_sysmsg.h"
#include "ldreq.h"
#include "menu.h"
#include "sc_sub.h"
#include "seqs.h"
#include "sound.h"
#include "texcash.h"

std::vector<std::string> g_calls;
int g_warning_calls;
int g_warning_ends_on;
std::vector<int> g_ldreq_break_answers;
void (*g_game_data_init)(void);
void (*g_copy_check)(void);

// Formats one call and appends it as a string of its own, so the shared buffer size matters only
// for length: text past 255 characters is cut.
static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

// Game globals owned by neighbours.
uint8_t Country;
MPP mpp_w;
float Screen_Zoom_X;
uint16_t p1sw_0, p2sw_0, PLsw[2][2];
uint8_t Interface_Type[2];
s16 Max_vitality, Random_ix16, Random_ix32;
u8 test_flag;
s8 Break_Into, Forbid_Break, Demo_Flag, PB_Music_Off, aurvin_flag;
u8 Extra_Break, Disp_Attack_Data, No_Trans, Play_Game, Present_Mode;
s8 Request_Break[2];
u8 Replay_Status[2];
s16 DE_X[2];
u8 G_No[4], E_No[4], S_No[4], Unsubstantial_BG[4];
SystemDir system_dir[6], Dir_Default_Data;
_SAVE_W save_w[6];
Permission permission_player[6];
s8 Vital_Handicap[6][2];
u8 Direction_Working[6];
PLW plw[2];
u8 Mode_Type, Allow_a_battle_f, Decide_ID;
s8 Exec_Wipe;
_VM_W vm_w;
u8 Menu_Suicide[4];
u8 Order[148], Order_Timer[148];
f32 PrioBase[128];

void init_texcash_1st(void) { rec("init_texcash_1st"); }
void Init_texgrplds_work(void) { rec("Init_texgrplds_work"); }
void checkSelObjFileLoaded(void) { rec("checkSelObjFileLoaded"); }
void Init_load_on_memory_data(void) { rec("Init_load_on_memory_data"); }
void Pause_Family_On(void) { rec("Pause_Family_On"); }
void Bg_TexInit(void) { rec("Bg_TexInit"); }
void Scrscreen_Init(void) { rec("Scrscreen_Init"); }
void effect_work_init(void) { rec("effect_work_init"); }
void init_pulpul_work(void) { rec("init_pulpul_work"); }
void pulpul_stop(void) { rec("pulpul_stop"); }
void pulpul_request_again(void) { rec("pulpul_request_again"); }
void Init_Load_Request_Queue_1st(void) { rec("Init_Load_Request_Queue_1st"); }
void Request_LDREQ_Break(void) { rec("Request_LDREQ_Break"); }
s32 Check_LDREQ_Break(void) {
    int answer = 0;
    if (!g_ldreq_break_answers.empty()) {
        // The answer is taken before the call is recorded, so the record can show it. With answers
        // {0, 1} the calls leave "Check_LDREQ_Break 0", then "Check_LDREQ_Break 1", then 0 again
        // from there on.
        answer = g_ldreq_break_answers.front();
        g_ldreq_break_answers.erase(g_ldreq_break_answers.begin());
    }
    rec("Check_LDREQ_Break %d", answer);
    return answer;
}
void Game_Data_Init(void) {
    rec("Game_Data_Init");
    // The hook runs after the call is recorded, so anything the hook itself calls would appear
    // after this entry.
    if (g_game_data_init) g_game_data_init();
}
void Copy_Check_w(void) {
    rec("Copy_Check_w");
    if (g_copy_check) g_copy_check();
}
void Setup_Limit_Time(void) { rec("Setup_Limit_Time"); }
void Setup_Disp_Size(s16 mode) { rec("Setup_Disp_Size %d", mode); }
void Soft_Reset_Sub(void) { rec("Soft_Reset_Sub"); }
void Warning_Init(void) { rec("Warning_Init"); }
s16 Warning(void) {
    g_warning_calls += 1;
    rec("Warning");
    // Compares with >=, so once the screen has ended it stays ended. With the start value of 2 the
    // first call answers 0 and the second 1.
    return g_warning_calls >= g_warning_ends_on ? 1 : 0;
}
void QTXtoPS2DrawOn(void) { rec("QTXtoPS2DrawOn"); }
void QTXtoPS2DrawOff(void) { rec("QTXtoPS2DrawOff"); }
// The tasks started by the code under test only leave a record, which shows in which frame they
// first ran. Their addresses also serve to check which function a task slot holds.
void Game_Task(_TASK *) { rec("Game_Task"); }
void Entry_Task(_TASK *) { rec("Entry_Task"); }
void Menu_Task(_TASK *) { rec("Menu_Task"); }
void ToneDown(u8 tone, u8 priority) { rec("ToneDown %d %d", tone, priority); }
void FadeInit(void) { rec("FadeInit"); }
// Answers 0 on each call, so code that waits for a nonzero result would go on waiting.
s32 FadeOut(u8 type, u8 step, u8 priority) {
    rec("FadeOut %d %d %d", type, step, priority);
    return 0;
}
void sound_all_off(void) { rec("sound_all_off"); }
void spu_all_off(void) { rec("spu_all_off"); }
void SsBgmHalfVolume(int16_t flag) { rec("SsBgmHalfVolume %d", flag); }
void SE_selected(void) { rec("SE_selected"); }
void checkAdxFileLoaded(void) { rec("checkAdxFileLoaded"); }
s32 effect_66_init(s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix, s16 char_ix2,
                   s16 option) {
    rec("effect_66_init %d %d %d %d %d %d %d", order_index, id, master_player, target_bg, char_ix, char_ix2,
        option);
    return 0;
}
void SSPutStr2(u16 x, u16 y, u8 atr, const char *str) { rec("SSPutStr2 %d %d %d %s", x, y, atr, str); }
// Leaves no record, so it does not show up where a test compares the full list of calls.
int xb_GetOnlineFlag(void) { return 0; }
void xb_PrintSetAttr(int32_t attr) { rec("xb_PrintSetAttr %d", attr); }
// %g drops trailing zeros: a scale of 1.0 is recorded as "1" and 1.5 as "1.5".
void xb_PrintSetScale(float scale) { rec("xb_PrintSetScale %g", scale); }
void xb_PrintSetColor(int32_t c1, int32_t c2) { rec("xb_PrintSetColor %d %d", c1, c2); }
void xb_PrintSetPos(int32_t x, int32_t y) { rec("xb_PrintSetPos %d %d", x, y); }
int32_t xb_PrintString(const char *format, ...) {
    char buf[128];
    va_list ap;
    va_start(ap, format);
    // The result is the full length of the formatted text, as vsnprintf gives it, even where the
    // record holds only the first 127 characters.
    int32_t n = vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    rec("xb_PrintString %s", buf);
    return n;
}

// Called at the start of each test, since globals outlive the test that changed them. Most values
// are zero; the others are the state the tasks are expected to start from.
void fakes_reset(void) {
    g_calls.clear();
    g_warning_calls = 0;
    g_warning_ends_on = 2;
    g_ldreq_break_answers.clear();
    g_game_data_init = nullptr;
    g_copy_check = nullptr;
    // Empties all task slots, so a test registers its tasks after this call and not before.
    memset(task, 0, sizeof task);
    Process_Counter = Turbo = Turbo_Timer = 0;
    Game_pause = Pause_Down = Pause_ID = Pause_Type = PAUSE_X = Exit_Menu = Pause = 0;
    Stock_Turbo_Timer = Stock_Process_Counter = 0;
    Mode_Type = 1;
    Allow_a_battle_f = 1;
    Decide_ID = 0;
    Exec_Wipe = 0;
    Extra_Break = 0;
    memset(&vm_w, 0, sizeof vm_w);
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    memset(Order, 0, sizeof Order);
    memset(Order_Timer, 0, sizeof Order_Timer);
    // The value decides what the difficulty set-up writes: for 4 the boot test expects CC_Value to
    // be 1 and 2.
    Country = 4;
    memset(&mpp_w, 0, sizeof mpp_w);
    mpp_w.xb_player_port[0] = 0;
    mpp_w.xb_player_port[1] = 1;
    // Players 0 and 1 sit on ports 0 and 1; the other two entries are set to -1, which is no port
    // number.
    mpp_w.xb_player_port[2] = mpp_w.xb_player_port[3] = -1;
    Screen_Zoom_X = 1.0f;
    p1sw_0 = p2sw_0 = 0;
    memset(PLsw, 0, sizeof PLsw);
    Interface_Type[0] = Interface_Type[1] = 2;
    Forbid_Reset = 0;
    Reset_Status[0] = Reset_Status[1] = 0;
    Switch_Type = 0;
    RESET_X = 0;
    Present_Mode = 1;
    Demo_Flag = 1;
    memset(plw, 0, sizeof plw);
}
