// The boot task (slot 0): over its first frames it sets up the game's caches,
// work records and option sets, starts the reset task, runs the warning
// screen, switches the arcade-screen copy on, then starts the entry and game
// tasks and ends itself.
#include "Init.h"

#include <string.h>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "MORLOGO.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "PulPul.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "bg.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "menu.h"
#include "sc_sub.h"
#include "texcash.h"

u8 CC_Value[2];
const u8 Difficult_V_Data[2][2] = {{0, 0}, {1, 2}};
u8 No_Death;
u8 Usage;
u8 reset_NG_flag;
u8 ixbfw_cut;
f32 Keep_Zoom_X;

enum { SLOT_BOOT = 0, SLOT_ENTRY = 1, SLOT_RESET = 2, SLOT_GAME = 5, BOOT_LAST_STEP = 3 };

void Setup_Difficult_V(void) {
    const u8 *row = Difficult_V_Data[Country == 1 ? 0 : 1];
    CC_Value[0] = row[0];
    CC_Value[1] = row[1];
}

static void boot_caches_init(void) {
    init_texcash_1st();
    Init_texgrplds_work();
    Init_load_on_memory_data();
    Pause_Family_On();
    Bg_TexInit();
    Scrscreen_Init();
    effect_work_init();
}

static void boot_variables_init(void) {
    Usage = 7;
    Max_vitality = 160;
    reset_NG_flag = 0;
    Break_Into = 0;
    Forbid_Break = 0;
    Extra_Break = 0;
    Demo_Flag = 0;
    test_flag = 0;
    ixbfw_cut = 0;
    PB_Music_Off = 0;
    No_Death = 0;
    Pause_Down = 0;
    Disp_Attack_Data = 0;
    aurvin_flag = 0;
    No_Trans = 0;
    Play_Game = 0;
    Random_ix16 = 0;
    Random_ix32 = 0;
    memset(Request_Break, 0, sizeof Request_Break);
    memset(Replay_Status, 0, sizeof Replay_Status);
    DE_X[0] = 2;
    DE_X[1] = 27;
    Present_Mode = 1;
    memset(G_No, 0, sizeof G_No);
    memset(E_No, 0, sizeof E_No);
    memset(S_No, 0, sizeof S_No);
    memset(Unsubstantial_BG, 0, sizeof Unsubstantial_BG);
}

// Every option set starts from set 0's extra options, all fighters but
// fighter 0 selectable, handicaps in the middle and no direction working.
static void boot_option_copies(void) {
    for (int set = 0; set < 6; set++) system_dir[set] = Dir_Default_Data;
    for (int set = 1; set < 6; set++) save_w[set].extra_option = save_w[0].extra_option;
    for (int set = 0; set < 6; set++) {
        Permission *perm = &permission_player[set];
        perm->ok[0] = 0;
        for (int fighter = 1; fighter < 20; fighter++) perm->ok[fighter] = 1;
        perm->cursor_infor[0].first_x = 1;
        perm->cursor_infor[0].first_y = 0;
        perm->cursor_infor[1].first_x = 5;
        perm->cursor_infor[1].first_y = 2;
    }
    for (int set = 0; set < 6; set++) Vital_Handicap[set][0] = Vital_Handicap[set][1] = 7;
    memset(Direction_Working, 0, sizeof Direction_Working);
}

static void Init_Task_1st(_TASK *task_ptr) {
    task_ptr->r_no[0] = 1;
    boot_caches_init();
    boot_variables_init();
    init_pulpul_work();
    Init_Load_Request_Queue_1st();
    Game_Data_Init();
    boot_option_copies();
    Copy_Check_w();
    Direction_Working[2] = 1;
    // The first training select takes the training defaults; nothing else
    // asks for them, and without them the training pages show damage and
    // difficulty of one star while the dummy fights at the options' level.
    mpp_w.initTrainingData = 1;
    save_w[4].Time_Limit = -1;
    save_w[5].Time_Limit = -1;
    Setup_Difficult_V();
    Setup_Limit_Time();
    Keep_Zoom_X = Screen_Zoom_X;
    cpReadyTask(SLOT_RESET, Reset_Task);
    Switch_Type = 0;
    Reset_Status[0] = Reset_Status[1] = 0;
    pulpul_stop();
    Warning_Init();
    QTXtoPS2DrawOff();
}

// Soft resets stay refused until the boot task has ended.
static void Init_Task_Aload(_TASK *task_ptr) {
    if (task_ptr->r_no[1] > 2) return;
    task_ptr->r_no[0] = 2;
    task_ptr->r_no[1] = 0;
    mpp_w.cutAnalogStickData = 0;
    Forbid_Reset = 1;
}

static void Init_Task_2nd(_TASK *task_ptr) {
    if (Warning() == 0) return;
    task_ptr->r_no[0] = 3;
    Setup_Disp_Size(0);
    Screen_Zoom_X = Keep_Zoom_X;
    QTXtoPS2DrawOn();
}

// Step 4 (a 50/60 Hz choice) never runs: the slot ends here.
static void Init_Task_End(_TASK *task_ptr) {
    cpReadyTask(SLOT_GAME, Game_Task);
    task_ptr->r_no[0] = 4;
    task_ptr->r_no[1] = 0;
    G_No[0] = 1;
    cpReadyTask(SLOT_ENTRY, Entry_Task);
    cpExitTask(SLOT_BOOT);
    Forbid_Reset = 0;
}

static void (*const init_task_steps[BOOT_LAST_STEP + 1])(_TASK *) = {
    Init_Task_1st, Init_Task_Aload, Init_Task_2nd, Init_Task_End};

void Init_Task(_TASK *task_ptr) {
    if (task_ptr->r_no[0] <= BOOT_LAST_STEP) init_task_steps[task_ptr->r_no[0]](task_ptr);
}
